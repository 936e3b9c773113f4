#pragma once
// The barcode control: draws a one-dimensional barcode of one of seventeen symbologies into a
// picture of its own size and saves that picture as a bitmap file. It needs no window; drawing
// the human-readable text needs a QGuiApplication (fonts).
#include <cstdint>
#include <string>
#include <vector>

#include <QImage>

#include "tools/BarFont.h"
#include "tools/PropertyBag.h"

namespace tools {

class OlmBarCodeX {
public:
    // What the control asks of the container that holds it.
    class Host {
    public:
        virtual ~Host() = default;
        virtual bool userMode() const { return true; }  // false in a form designer
        virtual void refresh() {}                       // repaint request
        virtual void propertyChanged(const std::string& name) { (void)name; }
    };

    // barType codes.
    enum Symbology : int32_t {
        Code39 = 0,
        Code39Ext = 1,
        Interleaved25 = 2,
        Code11 = 3,
        Codabar = 4,
        MSI = 5,
        UPCA = 6,
        Industrial25 = 7,
        Matrix25 = 8,
        Code93 = 9,
        EAN13 = 10,
        EAN8 = 11,
        UPCE = 12,
        Code128 = 13,
        Code93Ext = 14,
        POSTNET = 15,
        EAN128 = 16,
    };

    // State of a painting, read and written by the encoders and the text layout.
    struct State {
        int16_t penX = 0, penY = 0;
        int16_t narrowWidth = 1, wideWidth = 0, barPixelHeight = 0, guardExtra = 0;
        std::string humanText, supplementText;
        int16_t leftDataStart = 0, centreGuardStart = 0, centreGuardEnd = 0, rightDataEnd = 0, symbolEnd = 0,
                supplementStart = 0, supplementEnd = 0;
    };

    // A piece of human-readable text and the top-left corner at which it is drawn.
    struct TextPiece {
        std::string text;
        int16_t x, y;
        bool operator==(const TextPiece&) const = default;
    };

    // Colours: red, green and blue in the three low bytes (red lowest), or a system colour
    // index with the top bit set.
    static constexpr uint32_t kButtonFace = 0x8000000F;
    static constexpr uint32_t kButtonText = 0x80000012;

    OlmBarCodeX();

    void host(Host* h) { m_host = h; }

    // Properties: read with no argument, assign with one.
    const std::string& barcode() const { return m_barcode; }
    void barcode(const std::string& v);
    int16_t barHeight() const { return m_barHeight; }
    void barHeight(int16_t v);
    int16_t barleftMargin() const { return m_barleftMargin; }
    void barleftMargin(int16_t v);
    int16_t bartopMargin() const { return m_bartopMargin; }
    void bartopMargin(int16_t v);
    uint32_t barBackColor() const { return m_barBackColor; }
    void barBackColor(uint32_t v);
    uint32_t barForeColor() const { return m_barForeColor; }
    void barForeColor(uint32_t v);
    uint32_t barFontColor() const { return m_barFontColor; }
    void barFontColor(uint32_t v);
    const BarFont& barFont() const { return m_font; }
    void barFont(const BarFont& v);
    bool barguardBars() const { return m_barguardBars; }
    void barguardBars(bool v);
    const std::string& barCODABARStopChar() const { return m_stopChar; }
    void barCODABARStopChar(const std::string& v);
    const std::string& barCODABARStartChar() const { return m_startChar; }
    void barCODABARStartChar(const std::string& v);
    bool barcheckCharacter() const { return m_barcheckCharacter; }
    void barcheckCharacter(bool v);
    int16_t barsupHeight() const { return m_barsupHeight; }
    void barsupHeight(int16_t v);
    int32_t barCode128Set() const { return m_barCode128Set; }
    void barCode128Set(int32_t v);
    bool bardrawText() const { return m_bardrawText; }
    void bardrawText(bool v);
    int16_t barsuplementTopMargin() const { return m_barsuplementTopMargin; }
    void barsuplementTopMargin(int16_t v);
    int16_t barextraHeight() const { return m_barextraHeight; }
    void barextraHeight(int16_t v);
    int16_t Xsize() const { return m_Xsize; }
    void Xsize(int16_t v);
    double Hsize() const { return m_Hsize; }
    void Hsize(double v);
    int16_t Isize() const { return m_Isize; }
    void Isize(int16_t v);
    int16_t Nsize() const { return m_Nsize; }
    void Nsize(int16_t v);
    int16_t barsupSeparation() const { return m_barsupSeparation; }
    void barsupSeparation(int16_t v);
    bool bartextOnTop() const { return m_bartextOnTop; }
    void bartextOnTop(bool v);
    int32_t barType() const { return m_barType; }
    void barType(int32_t v);
    // The two supplement switches are exchanged as the text of a truth value in the regional
    // language; a text that names no truth value is a type mismatch (13) and changes nothing.
    std::string barUPCEANSupplement2() const;
    void barUPCEANSupplement2(const std::string& v);
    std::string barUPCEANSupplement5() const;
    void barUPCEANSupplement5(const std::string& v);
    int32_t barUPCESytem() const;
    void barUPCESytem(int32_t v);
    int16_t barpostnetHeightShortBar() const { return m_postnetShort; }
    void barpostnetHeightShortBar(int16_t v);
    int16_t barpostnetHeightTallBar() const { return m_postnetTall; }
    void barpostnetHeightTallBar(int16_t v);
    const std::string& barsupplement() const { return m_barsupplement; }
    void barsupplement(const std::string& v);
    int16_t Lsize() const { return m_Lsize; }
    void Lsize(int16_t v);
    bool standAlone() const { return m_standAlone; }
    void standAlone(bool v) { m_standAlone = v; }

    bool supplement2() const { return m_sup2; }
    bool supplement5() const { return m_sup5; }

    // Persistence in the container's property store.
    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;
    // The store kept for the barcode control of the hidden barcode window: an EAN-128 symbol with
    // a two-pixel module, 35-pixel bars from row 2 and no text, names in lower case.
    static PropertyBag barcodeFormBag();

    // The picture: as large as the control, in pixels.
    int width() const { return m_surface.width(); }
    int height() const { return m_surface.height(); }
    void setSize(int16_t width, int16_t height);
    const QImage& picture() const { return m_surface; }

    // Paints the barcode and its text into the picture. Errors reach the caller; so does a
    // symbol wider than the picture (invalid argument, 5), which is never cut off.
    void paintBarcode();
    // Paints and saves the picture at name + ".bmp"; 0, or the number of the error that stopped it.
    int16_t saveToBMP(const std::string& name);
    // The same at exactly the given path. A picture of two colours (bars and background) is saved
    // with one bit a pixel; any other with its full colours.
    int16_t saveToBMPFile(const std::string& path);
    // Paints the picture as saving it would and keeps nothing: 0, or the number of the error that
    // would have stopped the saving before the file (a symbol wider than the picture, ...).
    int16_t paintOnly();
    // The same answer for a picture of the given size, worked out from the bars' widths alone:
    // the encoder runs as painting would and no pixel is made or painted (the picture is left).
    int16_t measureOnly(int16_t width, int16_t height);
    // Why the last saveToBMP or paintOnly failed (the folder full, not writable, ...); empty after a success.
    const std::string& saveError() const { return m_saveError; }

    // Sizes and drawing primitives, for the encoders.
    void calculateSizes();
    void addBar(int16_t width, bool isBlack, int16_t top);
    void paintChar(std::string_view colours, std::string_view widths);
    void paintChar2(std::string_view colours, std::string_view widths, int16_t top);
    void paintGuardChar(std::string_view colours, std::string_view widths, int16_t third);
    // Fills a bar of the given size in the bar colour at penX (POSTNET bars).
    void fillBar(int16_t width, int16_t top, int16_t rows);
    // Characters of s from the zero-based start, at most length of them.
    static std::string myMid(const std::string& s, int16_t start, int16_t length);

    State& state() { return m_state; }
    const State& state() const { return m_state; }
    // Assignments made by the encoders themselves: no notice and no repaint.
    void completeBarcode(const std::string& v) { m_barcode = v; }
    void setCode128Set(int32_t v) { m_barCode128Set = v; }
    void setSuplementTopMargin(int16_t v) { m_barsuplementTopMargin = v; }

    // Where the human-readable text goes, for the text height th and character width cw.
    std::vector<TextPiece> textLayout(int16_t th, int16_t cw) const;
    // Where the supplement's text goes; none when no supplement text is drawn.
    std::vector<TextPiece> supplementLayout(int16_t cw) const;

    // The colour a colour value shows; invalid argument (5) for an unknown system colour.
    static QRgb resolveColour(uint32_t colour);

private:
    bool isDesignTime() const;
    void changed(const char* name);
    void fillRect(long x, long y, long w, long h, QRgb colour);
    void clearSurface();
    QImage savedPicture() const;
    void runEncoder();
    void drawText();

    // The picture's width for the bars: the surface's, or the size measureOnly works at.
    int surfaceWidth() const { return m_measuring ? m_measureWidth : m_surface.width(); }

    Host* m_host = nullptr;
    QImage m_surface;
    bool m_measuring = false;
    int m_measureWidth = 0;
    std::string m_saveError;
    State m_state;
    bool m_loadingProperties = false;

    std::string m_barcode;
    int16_t m_barHeight, m_barleftMargin, m_bartopMargin;
    uint32_t m_barBackColor, m_barForeColor, m_barFontColor;
    BarFont m_font;
    bool m_barguardBars;
    std::string m_stopChar, m_startChar;
    bool m_barcheckCharacter;
    int16_t m_barsupHeight;
    int32_t m_barCode128Set;
    bool m_bardrawText;
    int16_t m_barsuplementTopMargin, m_barextraHeight, m_Xsize;
    double m_Hsize;
    int16_t m_Isize, m_Nsize, m_barsupSeparation;
    bool m_bartextOnTop;
    int32_t m_barType;
    bool m_sup2, m_sup5;
    std::string m_upceSystem;
    int16_t m_postnetShort, m_postnetTall;
    std::string m_barsupplement;
    int16_t m_Lsize = 0;
    bool m_standAlone = false;
};

}  // namespace tools
