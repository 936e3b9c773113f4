#pragma once
// Implode and explode in the PKWARE Data Compression Library format.
//
// A stream is two header bytes (literal coding: 0 binary, 1 ASCII; dictionary bits: 4, 5 or 6
// for 1024, 2048 or 4096 bytes) and a bit stream read from the low bit of each byte up: a 0 flag
// and a literal (8 plain bits, or a fixed Huffman code in ASCII mode), or a 1 flag and a copy
// (length code, extra length bits, distance code, low distance bits); length 519 ends it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

enum class DclMode : uint8_t { Binary = 0, Ascii = 1 };

enum class DclResult {
    Ok = 0,
    BadParameter,  // a dictionary size other than 1024, 2048 or 4096
    BadHeader,     // unknown literal coding or dictionary size
    BadData,       // a copy reaching before the start of the output
    Truncated,     // the stream ends before its end code
    ReadSource,    // the source file cannot be read
    WriteTarget,   // the destination cannot be written
};

// Compresses bytes into a whole stream, end code included.
std::vector<uint8_t> dclImplode(const uint8_t* data, size_t size, DclMode mode = DclMode::Ascii,
                                unsigned dictSize = 4096);
inline std::vector<uint8_t> dclImplode(const std::vector<uint8_t>& data, DclMode mode = DclMode::Ascii,
                                       unsigned dictSize = 4096) {
    return dclImplode(data.data(), data.size(), mode, dictSize);
}

// Where a stream or a text is read from a piece at a time: fills up to size bytes and answers how
// many it gave, 0 at the end, -1 when it cannot be read (ReadSource).
using DclSource = std::function<ptrdiff_t(uint8_t* data, size_t size)>;
using DclSink = std::function<bool(const uint8_t* data, size_t size)>;
// Compresses what the source gives (at most limit bytes) into a whole stream, the same as the
// call above makes of the same bytes, handed to the sink a piece at a time: its memory does not
// grow with the text. ReadSource or WriteTarget when the source or the sink fails.
DclResult dclImplode(const DclSource& source, const DclSink& sink, DclMode mode = DclMode::Ascii,
                     unsigned dictSize = 4096, uint64_t limit = UINT64_MAX);

// Expands a stream of either coding and any dictionary size. On failure out is empty.
DclResult dclExplode(const uint8_t* data, size_t size, std::vector<uint8_t>& out);
// The same, handing the output on in order, a piece at a time, as it is made, so that a large
// stream goes straight to its file; a sink that returns false stops it with WriteTarget. On a
// failure of the stream, what was handed on so far is not a whole output.
DclResult dclExplode(const uint8_t* data, size_t size, const DclSink& sink);
// The same over a stream read from a source a piece at a time (ReadSource when it fails).
DclResult dclExplode(const DclSource& source, const DclSink& sink);
inline DclResult dclExplode(const std::vector<uint8_t>& data, std::vector<uint8_t>& out) {
    return dclExplode(data.data(), data.size(), out);
}

// File to file. The destination is written whole (a temporary file beside it, then renamed) or
// not at all: a failure leaves no destination behind and an existing one untouched.
DclResult dclImplodeFile(const std::string& source, const std::string& target, DclMode mode = DclMode::Ascii,
                         unsigned dictSize = 4096);
DclResult dclExplodeFile(const std::string& source, const std::string& target);

}  // namespace platform
