#pragma once
// PDF417 and Macro PDF417 symbols written as bitmap files, over libzint. The calls keep the order
// the suite's payload code makes them in: set the dimensions and the error correction, enable
// Macro PDF417, name the input file, encode once to learn the block count, name the output
// files and write one picture per block.
//
// What the values mean here:
// - Dimension type 0: the symbol's size is given as rows and data columns (the only type).
// - Rows and columns: every symbol has exactly that many rows (3 to 90); the data columns are
//   1 to 30, or 0 for as few as the block needs, at most 30. The data is cut into as many blocks
//   as it takes for each to fit a symbol of that size.
// - Error-correction percent (0 to 100): the lowest PDF417 error-correction level whose
//   correction codewords are at least that share of the symbol's data codewords.
// - Macro block count: -1 for as many blocks as the data needs; a number from 1 up caps the
//   blocks made. A payload that fits one symbol becomes a plain PDF417 symbol (a Macro PDF417
//   sequence has at least two segments); more become the segments 1 to n of one Macro PDF417
//   file, numbered from 0 in the symbols, with one file identifier.
// - Bitmap output options: the low word 1 selects bitmap files (the only output); the high word
//   is the scale in percent, 100 giving a module two pixels wide and rows ten pixels high. The
//   second value is reserved (0). The picture is a 1-bit bitmap whose stored resolution gives its
//   printed size: a module 1/60 inch wide whatever the scale (a whole number of dots at 300,
//   600, 1200 and 1440 dpi), less for a symbol that would then be wider than 4800 twips or
//   higher than 2500 (the frame of the printed form), which is printed to fit it.
// Results follow the old encoder's habits: 0 for a refused setting, 1 for a usable file object,
// 0 for a picture written, a block number from PDFEncode.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class Pdf417Encoder {
public:
    // A file named for the encoder: the input (mode 1) or one block's picture (mode 2).
    struct FileObject {
        int16_t mode = 0;
        std::string path;
        std::vector<std::string> blocks;  // the input cut into blocks, made by the first encode
        size_t next = 0;                  // blocks already encoded
    };

    int16_t setDimType(int16_t type);
    int16_t setRowCol(int16_t rows, int16_t columns);
    int16_t setEccPercent(int16_t percent);
    void macroEnable();
    void macroBlockCount(int16_t count);

    // 1 when the object is usable: an input file that can be read, or an output path.
    int16_t makeFilenameObject(FileObject& object, int16_t mode, const std::string& path);
    // Encodes the next block of the input: its number (from 1), 0 when every block was made,
    // -1 when the data cannot be cut into symbols of the size set (or the settings are incomplete).
    int16_t encode(FileObject& input, int16_t flags);
    // Blocks the last input needs, known after its first encode.
    int16_t macroQueryBlockCount() const { return m_lastCount; }
    void abort(FileObject& object);

    // 1 when the options select bitmap files.
    int16_t outputAsBitmapFiles(int32_t options, int16_t reserved);
    // Writes the picture of the block last encoded into the output object's file, whole or not
    // at all; 0 on success (info then holds the picture's width in modules), else a number above 0.
    int16_t makeImage(FileObject& output, int32_t& info);

private:
    bool fits(const std::string& data, int index, int count) const;
    // Encodes into a new zint symbol with the current settings; null when it does not fit.
    struct Symbol;
    Symbol* build(const std::string& data, int index, int count) const;
    bool split(const std::string& data, std::vector<std::string>& blocks) const;

    int16_t m_rows = 0, m_columns = 0, m_percent = -1;
    bool m_dimensions = false, m_macro = false;
    int16_t m_maxBlocks = -1;
    int16_t m_lastCount = 0;
    int16_t m_scale = 0;
    // The block last encoded, for makeImage.
    std::string m_current;
    int m_currentIndex = 0, m_currentCount = 0;
    std::string m_fileId;
    // The block last built into a symbol, with the settings then, and the level it got.
    struct Intento {
        std::string data, fileId;
        int index = 0, count = 0;
        int16_t rows = 0, columns = 0, percent = 0;
        bool operator==(const Intento&) const = default;
    };
    mutable Intento m_ultimoIntento;
    mutable int m_ultimoNivel = -1;
};

}  // namespace platform
