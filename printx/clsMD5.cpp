/*
 * Computes 128-bit digests by feeding bytes through a 64-byte buffer into four 32-bit registers. A
 * digest runs in a fixed order: MD5Init resets the registers and the byte count, MD5Update fills
 * the buffer and compresses it whenever it is full, MD5Final closes the last block and GetValues
 * writes the registers out. The text and file methods run that sequence on the object's own
 * registers, count and buffer, so one object holds one digest at a time. The file method reports
 * failures through m_intError, while MD5Update and MD5Final raise theirs.
 */
#include "printx/clsMD5.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <utility>

#include "platform/Encoding.h"
#include "platform/ErrorTrap.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "runtime/Error.h"
#include "runtime/Format.h"
#include "runtime/Variant.h"

namespace printx {

namespace {

constexpr uint32_t kInit[4] = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u};
constexpr size_t kBloque = 64;
constexpr int32_t kMaxMarca = 64;
// From this many bytes on the bit count is beyond a signed 32-bit number.
constexpr uint64_t kMaxBytes = uint64_t{1} << 28;

// n must lie between 1 and 31, since a shift by 32 is undefined for a 32-bit value. The step
// shifts run from 4 to 23, and LongLeftRotate leaves out 0 itself.
inline uint32_t rotl(uint32_t x, unsigned n) { return (x << n) | (x >> (32 - n)); }

constexpr uint32_t kK[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
constexpr unsigned kS[16] = {7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21};

// Step i of the 64, its function, word and shift fixed when compiled: a takes the new value.
template <int i>
inline void paso(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, const uint32_t* x) {
    constexpr int ronda = i / 16;
    // Picks the message word for the step: step 17 is in round 1 and takes word (5 * 17 + 1) % 16
    // = 6, and step 33 is in round 2 and takes word 104 % 16 = 8.
    constexpr int g = ronda == 0 ? i : ronda == 1 ? (5 * i + 1) % 16 : ronda == 2 ? (3 * i + 5) % 16 : (7 * i) % 16;
    uint32_t f;
    if constexpr (ronda == 0)
        f = (b & c) | (~b & d);
    else if constexpr (ronda == 1)
        f = (d & b) | (~d & c);
    else if constexpr (ronda == 2)
        f = b ^ c ^ d;
    else
        f = c ^ (b | ~d);
    // The sums must wrap modulo 2^32, which is why everything here is unsigned. The shift table
    // holds four values per round, so step 17 uses entry 1 * 4 + 1, a rotation by 9.
    a = b + rotl(a + f + kK[i] + x[g], kS[ronda * 4 + i % 4]);
}

// The 64 steps unrolled, four at a time with the registers' roles turning.
template <size_t... I>
inline void pasos(uint32_t& a, uint32_t& b, uint32_t& c, uint32_t& d, const uint32_t* x, std::index_sequence<I...>) {
    ((paso<4 * I>(a, b, c, d, x), paso<4 * I + 1>(d, a, b, c, x), paso<4 * I + 2>(c, d, a, b, x),
      paso<4 * I + 3>(b, c, d, a, x)),
     ...);
}

}  // namespace

clsMD5::clsMD5() {
    std::memset(m_buffer, 0, sizeof m_buffer);
    MD5Init();
}

std::string clsMD5::strError() const {
    return m_intError == 0 ? std::string() : platform::errorDescription(m_intError);
}

// The cast shows registers from 2^31 up as negative numbers: 0xEFCDAB89 reads as -271733879.
std::string clsMD5::RegisterA() const { return std::to_string(static_cast<int32_t>(m_state[0])); }
std::string clsMD5::RegisterB() const { return std::to_string(static_cast<int32_t>(m_state[1])); }
std::string clsMD5::RegisterC() const { return std::to_string(static_cast<int32_t>(m_state[2])); }
std::string clsMD5::RegisterD() const { return std::to_string(static_cast<int32_t>(m_state[3])); }

void clsMD5::MD5Init() {
    std::memcpy(m_state, kInit, sizeof m_state);
    m_count = 0;
}

void clsMD5::transform(const uint8_t* p) {
    uint32_t x[16];
    // Builds each word with its lowest byte first whatever the machine's byte order: bytes 01 23
    // 45 67 become 0x67452301.
    for (int i = 0; i < 16; ++i)
        x[i] = uint32_t(p[4 * i]) | uint32_t(p[4 * i + 1]) << 8 | uint32_t(p[4 * i + 2]) << 16 |
               uint32_t(p[4 * i + 3]) << 24;
    uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
    pasos(a, b, c, d, x, std::make_index_sequence<16>());
    // The steps worked on copies, and adding them to the old registers chains this block to the
    // ones before it.
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
}

void clsMD5::MD5Update(const uint8_t* data, size_t size) {
    // The place in the buffer comes from the count, so it must be read before the count grows.
    // With 40 bytes held and 100 arriving, 24 complete one block, 64 make another and 12 stay in
    // the buffer.
    size_t fill = static_cast<size_t>(m_count % kBloque);
    m_count += size;
    while (size > 0) {
        size_t take = std::min(size, kBloque - fill);
        std::memcpy(m_buffer + fill, data, take);
        data += take;
        size -= take;
        fill += take;
        if (fill == kBloque) {
            transform(m_buffer);
            fill = 0;
        }
    }
}

void clsMD5::MD5Update(int32_t InputLen, const std::vector<uint8_t>& InputBuffer) {
    if (InputLen < 0 || static_cast<size_t>(InputLen) > InputBuffer.size()) vb::raise(vb::errSubscript);
    MD5Update(InputBuffer.data(), static_cast<size_t>(InputLen));
}

// Not RFC 1321's padding for every length (see the header): the marks and digests that the
// suite's peers check are made this way.
void clsMD5::MD5Final() {
    // The bit count is a signed 32-bit product.
    if (m_count >= kMaxBytes) vb::raise(vb::errOverflow);
    // The limit above keeps the product under 2^31; 3 bytes give 24 bits.
    const uint32_t bits = static_cast<uint32_t>(m_count) * 8;
    const size_t held = static_cast<size_t>(m_count % kBloque);
    if (held <= 55) {
        // With 3 bytes held the marker goes to position 3 and zeros to 4 through 55, leaving the
        // last 8 bytes for the bit count.
        m_buffer[held] = 0x80;
        std::memset(m_buffer + held + 1, 0, 55 - held);
    } else if (held >= 57 && m_count < kBloque) {
        m_buffer[held] = 0x80;
        std::memset(m_buffer + held + 1, 0, kBloque - held - 1);
        transform(m_buffer);
        std::memset(m_buffer, 0, 56);
    }
    // 56 held, or 57 to 63 once a block is in: the count goes over the data, with no 0x80.
    for (int i = 0; i < 8; ++i) m_buffer[56 + i] = i < 4 ? static_cast<uint8_t>(bits >> (8 * i)) : 0;
    // The result stays in the registers and the count is not reset, so MD5Init has to run before
    // another digest.
    transform(m_buffer);
}

std::string clsMD5::GetValues() const {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (uint32_t r : m_state)
        for (int i = 0; i < 4; ++i) {
            // Takes the low byte of the register first, so 0x67452301 is written as 01234567.
            uint8_t b = static_cast<uint8_t>(r >> (8 * i));
            out.push_back(hex[b >> 4]);
            out.push_back(hex[b & 15]);
        }
    return out;
}

int32_t clsMD5::LongLeftRotate(int32_t& value, int32_t& bits) {
    // The remainder keeps its sign: 33 becomes 1 and rotates, while -5 stays -5 and leaves the
    // value unchanged.
    int32_t r = bits % 32;
    bits = r;
    if (r > 0) value = static_cast<int32_t>(rotl(static_cast<uint32_t>(value), static_cast<unsigned>(r)));
    return value;
}

std::string clsMD5::DigestStrToHexStr(const std::string& SourceString) {
    MD5Init();
    std::string bytes = platform::toCp1252(SourceString);
    MD5Update(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    MD5Final();
    return GetValues();
}

// Progress texts repeat for files of many blocks; only a new text is sent.
void clsMD5::enviarProgreso(IControlProceso* p_obj, double p_dblPorcentaje, std::string& p_strUltimo) {
    if (!p_obj) return;
    std::string texto = vb::Format(vb::Variant(p_dblPorcentaje), "##0.00") + "%";
    if (texto == p_strUltimo) return;
    p_strUltimo = texto;
    platform::trapIgnore([&] {
        vb::Collection col = vb::Collection::New();
        col.Add(texto);
        p_obj->ControlProceso(col);
    });
}

bool clsMD5::booCancelado() {
    if (!booSolicitudCancelacion) return false;
    if (platform::MsgBox(strMensajeSolicitudCancelacion, platform::Buttons::YesNo, platform::Icon::Question, "") ==
        platform::Answer::Yes)
        return true;
    // Answering no clears the request, or the question would come back after every block.
    // Answering yes leaves it set until the next file digest starts.
    booSolicitudCancelacion = false;
    return false;
}

std::string clsMD5::DigestFileToHexStr(const std::string& FileName, int32_t p_lngLongitudMarca,
                                       const std::optional<std::string>& p_strClave,
                                       IControlProceso* p_objControlProceso) {
    m_intError = 0;
    m_strMarcaFichero.clear();
    booSolicitudCancelacion = false;

    // Opening at the end lets tellg give the file size; the stream is then rewound for reading.
    std::ifstream in(platform::nativePath(FileName), std::ios::binary | std::ios::ate);
    if (!in) {
        m_intError = static_cast<int16_t>(platform::errorNumberFromErrno(errno));
        return {};
    }
    const std::streamoff size = in.tellg();
    in.seekg(0);
    if (p_lngLongitudMarca < 0) {
        m_intError = vb::errInvalidCall;
        return {};
    }
    if (p_lngLongitudMarca > kMaxMarca) {
        m_intError = vb::errSubscript;
        return {};
    }
    if (size < p_lngLongitudMarca) {
        m_intError = vb::errBadRecordNumber;
        return {};
    }
    // A file of 1000 bytes with a mark of 10 leaves 990 to digest: 15 full blocks and a last one
    // of 30 bytes.
    const uint64_t hashed = static_cast<uint64_t>(size - p_lngLongitudMarca);

    MD5Init();
    if (p_strClave) {
        std::string clave = platform::toCp1252(*p_strClave).substr(0, kBloque);
        // The key always fills exactly one block, which keeps file blocks aligned with the start
        // of m_buffer. An empty key that is present still adds 64 blanks, unlike no key at all.
        clave.resize(kBloque, ' ');
        MD5Update(reinterpret_cast<const uint8_t*>(clave.data()), kBloque);
    }

    // Read in large pieces; progress and the cancel request are seen block by block.
    const uint64_t blocks = (hashed + kBloque - 1) / kBloque;
    // The size must stay a multiple of 64, so that only the last block of the file can be short.
    std::vector<char> buf(1 << 16);
    std::string ultimo;
    uint64_t left = hashed;
    uint64_t block = 0;
    while (left > 0) {
        size_t want = static_cast<size_t>(std::min<uint64_t>(left, buf.size()));
        in.read(buf.data(), static_cast<std::streamsize>(want));
        if (static_cast<size_t>(in.gcount()) != want) {
            m_intError = vb::errInputPastEnd;
            return {};
        }
        for (size_t off = 0; off < want; off += kBloque) {
            ++block;
            enviarProgreso(p_objControlProceso, 100.0 / static_cast<double>(blocks) * static_cast<double>(block),
                           ultimo);
            const uint8_t* datos = reinterpret_cast<const uint8_t*>(buf.data()) + off;
            const size_t tam = std::min(kBloque, want - off);
            if (block == blocks) {
                // The last block is counted but not compressed: the final step writes over it.
                std::memcpy(m_buffer, datos, tam);
                m_count += tam;
            } else {
                MD5Update(datos, tam);
            }
            // A cancelled digest returns an empty text with m_intError still 0, which is how a
            // caller tells it from a failure.
            if (booCancelado()) return {};
        }
        left -= want;
    }
    platform::Failure fallo;
    // Turns the overflow raised for too many bytes into an error number.
    if (!platform::trapQuiet([&] { MD5Final(); }, fallo)) {
        m_intError = static_cast<int16_t>(fallo.number);
        return {};
    }

    if (p_lngLongitudMarca > 0) {
        std::string marca(static_cast<size_t>(p_lngLongitudMarca), '\0');
        // The loop consumed exactly the digested bytes, so the stream now stands at the mark.
        in.read(marca.data(), p_lngLongitudMarca);
        if (in.gcount() != p_lngLongitudMarca) {
            m_intError = vb::errInputPastEnd;
            return {};
        }
        // A mark of 10 bytes gives the 7 from position 1. The length test keeps the unsigned
        // subtraction from wrapping on marks shorter than 3.
        m_strMarcaFichero = marca.size() > 3 ? platform::fromCp1252(marca.substr(1, marca.size() - 3)) : std::string();
    }
    return GetValues();
}

}  // namespace printx
