#include "printx/clsB64.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

#include "runtime/Error.h"
#include "runtime/Strings.h"

namespace printx {

namespace fs = std::filesystem;

namespace {

// Characters of the bytes 80 to 9F; 0 where the code page leaves the byte undefined.
constexpr char32_t kHigh1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char32_t charOfByte(uint8_t b) {
    if (b < 0x80 || b >= 0xA0) return b;
    char32_t c = kHigh1252[b - 0x80];
    return c ? c : b;
}

std::string osPath(std::string p) {
    for (char& c : p)
        if (c == '\\') c = '/';
    return p;
}

constexpr size_t kLinea = 76;
constexpr size_t kBloqueCodificar = 3000;
constexpr size_t kBloqueDecodificar = 4000;

}  // namespace

std::string ansiBytes(const std::string& text) {
    std::string out;
    for (char32_t c : vb::toU32(text)) {
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF) || (c >= 0x80 && c < 0xA0 && kHigh1252[c - 0x80] == 0)) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        char b = '?';
        for (int i = 0; i < 32; ++i)
            if (kHigh1252[i] == c) b = static_cast<char>(0x80 + i);
        out.push_back(b);
    }
    return out;
}

std::string ansiText(const std::string& bytes) {
    std::u32string u;
    u.reserve(bytes.size());
    for (char b : bytes) u.push_back(charOfByte(static_cast<uint8_t>(b)));
    return vb::toUtf8(u);
}

long fileErrorNumber(int e) {
    switch (e) {
    case ENOENT: return vb::errFileNotFound;
    case ENOTDIR: return vb::errPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return vb::errPermissionDenied;
    case EEXIST: return vb::errFileExists;
    default: return 75;  // path/file access error
    }
}

std::string errorDescription(long number) {
    switch (number) {
    case errInputPastEnd: return "Input past end of file";
    case errBadRecordNumber: return "Bad record number";
    case 75: return "Path/File access error";
    default: return vb::errorText(number);
    }
}

// Codes bytes as they come, breaking lines after every 76 characters but the last.
class clsB64::Encoder {
public:
    Encoder(const std::array<char, 64>& codes, bool breaks, std::string& out)
        : m_codes(codes), m_breaks(breaks), m_out(out) {}
    void add(const uint8_t* p, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            m_group[m_count++] = p[i];
            if (m_count == 3) {
                put(m_group[0] >> 2);
                put(((m_group[0] & 3) << 4) | (m_group[1] >> 4));
                put(((m_group[1] & 15) << 2) | (m_group[2] >> 6));
                put(m_group[2] & 63);
                m_count = 0;
            }
        }
    }
    void finish() {
        if (m_count == 0) return;
        if (m_count == 1) m_group[1] = 0;
        put(m_group[0] >> 2);
        put(((m_group[0] & 3) << 4) | (m_group[1] >> 4));
        if (m_count == 2) put((m_group[1] & 15) << 2);
        else emit('=');
        emit('=');
        m_count = 0;
    }

private:
    void put(unsigned v) { emit(m_codes[v]); }
    void emit(char c) {
        if (m_breaks && m_column == kLinea) {
            m_out += "\r\n";
            m_column = 0;
        }
        m_out.push_back(c);
        ++m_column;
    }
    const std::array<char, 64>& m_codes;
    bool m_breaks;
    std::string& m_out;
    uint8_t m_group[3] = {0, 0, 0};
    int m_count = 0;
    size_t m_column = 0;
};

// Decodes symbols as they come; line ends and "=" are skipped.
class clsB64::Decoder {
public:
    Decoder(const std::array<int16_t, 256>& values, std::string& out) : m_values(values), m_out(out) {}
    // False at the first character outside the alphabet.
    bool add(const char* p, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            uint8_t c = static_cast<uint8_t>(p[i]);
            if (c == '\r' || c == '\n' || c == '=') continue;
            int v = m_values[c];
            if (v < 0) {
                m_bad = static_cast<char>(c);
                return false;
            }
            ++m_symbols;
            m_group[m_count++] = static_cast<uint8_t>(v);
            if (m_count == 4) {
                m_out.push_back(static_cast<char>((m_group[0] << 2) | (m_group[1] >> 4)));
                m_out.push_back(static_cast<char>(((m_group[1] & 15) << 4) | (m_group[2] >> 2)));
                m_out.push_back(static_cast<char>(((m_group[2] & 3) << 6) | m_group[3]));
                m_count = 0;
            }
        }
        return true;
    }
    // A last group of 2 or 3 symbols gives 1 or 2 bytes; a single last symbol is ignored.
    void finish() {
        if (m_count >= 2) m_out.push_back(static_cast<char>((m_group[0] << 2) | (m_group[1] >> 4)));
        if (m_count == 3) m_out.push_back(static_cast<char>(((m_group[1] & 15) << 4) | (m_group[2] >> 2)));
        m_count = 0;
    }
    char bad() const { return m_bad; }
    size_t symbols() const { return m_symbols; }

private:
    const std::array<int16_t, 256>& m_values;
    std::string& m_out;
    uint8_t m_group[4] = {0, 0, 0, 0};
    int m_count = 0;
    size_t m_symbols = 0;
    char m_bad = 0;
};

clsB64::clsB64() : colErrores(vb::Collection::New()) { booInicializar(kAlfabetoPropio); }

void clsB64::AgregarError(const std::string& p_strProcedimiento, const std::string& p_strMensaje) {
    if (!colErrores) colErrores = vb::Collection::New();
    colErrores.Add(p_strProcedimiento + ": " + p_strMensaje);
}

bool clsB64::booInicializar(const std::string& p_strTabla) {
    colErrores = vb::Collection::New();
    m_valores.fill(-1);
    for (size_t i = 0; i < 64; ++i) {
        m_codigos[i] = p_strTabla[i];
        m_valores[static_cast<uint8_t>(p_strTabla[i])] = static_cast<int16_t>(i);
    }
    return true;
}

bool clsB64::booInicializarModoVarmek() { return booInicializar(kAlfabetoPropio); }

bool clsB64::booInicializarModoStandard() { return booInicializar(kAlfabetoStandard); }

bool clsB64::booInicializarModoPersonalizado(const std::string& p_strTabla) {
    std::string tabla = ansiBytes(vb::Trim(p_strTabla));
    if (tabla.size() != 64) {
        AgregarError("booInicializarModoPersonalizado", "La tabla debe tener 64 posiciones.");
        return false;
    }
    return booInicializar(tabla);
}

bool clsB64::booCodificarByteArray(const std::string& p_bytes, std::string& p_strCodificado, bool p_booSaltos) {
    std::string out;
    out.reserve(p_bytes.size() / 3 * 4 + p_bytes.size() / 28 + 4);
    Encoder enc(m_codigos, p_booSaltos, out);
    enc.add(reinterpret_cast<const uint8_t*>(p_bytes.data()), p_bytes.size());
    enc.finish();
    p_strCodificado = std::move(out);
    return true;
}

bool clsB64::booDecodificarEnByteArray(const std::string& p_strCodificado, std::string& p_bytes) {
    std::string out;
    Decoder dec(m_valores, out);
    if (!dec.add(p_strCodificado.data(), p_strCodificado.size())) {
        AgregarError("booDecodificarEnByteArray",
                     std::string("Carácter ajeno al alfabeto: ") + ansiText(std::string(1, dec.bad())));
        return false;
    }
    dec.finish();
    if (dec.symbols() == 1) {  // symbols that yield no byte
        AgregarError("booDecodificarEnByteArray", vb::errorText(vb::errSubscript));
        return false;
    }
    p_bytes = std::move(out);
    return true;
}

bool clsB64::booCodificarCadena(const std::string& p_strTexto, std::string& p_strCodificado, bool p_booSaltos) {
    p_strCodificado.clear();
    return booCodificarByteArray(ansiBytes(p_strTexto), p_strCodificado, p_booSaltos);
}

bool clsB64::booDecodificarCadena(const std::string& p_strCodificado, std::string& p_strTexto) {
    std::string bytes;
    if (!booDecodificarEnByteArray(p_strCodificado, bytes)) return false;
    p_strTexto = ansiText(bytes);
    return true;
}

bool clsB64::booBorrarDestino(const std::string& p_strRuta, const std::string& p_strProcedimiento) {
    std::string ruta = osPath(vb::Trim(p_strRuta));
    std::error_code ec;
    if (ruta.empty() || !fs::exists(fs::symlink_status(ruta, ec))) return true;
    if (::unlink(ruta.c_str()) != 0) {
        ::chmod(ruta.c_str(), 0644);
        ::unlink(ruta.c_str());
    }
    if (fs::exists(fs::symlink_status(ruta, ec))) {
        AgregarError(p_strProcedimiento, "No se pudo eliminar: " + p_strRuta);
        return false;
    }
    return true;
}

bool clsB64::booGrabarCadenaB64(std::string& p_strPendiente, std::ofstream& p_out) {
    if (p_strPendiente.empty()) return true;
    p_out.write(p_strPendiente.data(), static_cast<std::streamsize>(p_strPendiente.size()));
    p_strPendiente.clear();
    if (!p_out) {
        AgregarError("booGrabarCadenaB64", errorDescription(fileErrorNumber(errno)));
        return false;
    }
    return true;
}

// A new temporary file beside the destination, renamed over it once it is whole.
struct clsB64::PendingFile {
    std::string target;
    std::string tmp;
    std::ofstream out;
    int error = 0;
    explicit PendingFile(const std::string& path) : target(path), tmp(path + ".XXXXXX") {
        int fd = mkstemp(tmp.data());
        if (fd < 0) {
            error = errno;
            tmp.clear();
            return;
        }
        ::close(fd);
        out.open(tmp, std::ios::binary | std::ios::trunc);
        if (!out) error = errno;
    }
    bool commit() {
        out.close();
        if (!out) return false;
        mode_t mask = umask(0);
        umask(mask);
        ::chmod(tmp.c_str(), 0666 & ~mask);
        if (std::rename(tmp.c_str(), target.c_str()) != 0) {
            error = errno;
            return false;
        }
        tmp.clear();
        return true;
    }
    ~PendingFile() {
        if (!tmp.empty()) ::unlink(tmp.c_str());
    }
};

std::unique_ptr<clsB64::PendingFile> clsB64::abrirFicheros(const char* p_strProcedimiento,
                                                           const std::string& p_strOrigen,
                                                           const std::string& p_strDestino, std::ifstream& p_in) {
    bool ok = booBorrarDestino(p_strDestino, p_strProcedimiento);
    std::error_code ec;
    if (!fs::is_regular_file(osPath(p_strOrigen), ec)) {
        AgregarError(p_strProcedimiento, "No se encuentra: " + p_strOrigen);
        ok = false;
    }
    if (!ok) return nullptr;
    p_in.open(osPath(p_strOrigen), std::ios::binary);
    if (!p_in) {
        AgregarError(p_strProcedimiento, errorDescription(fileErrorNumber(errno)));
        return nullptr;
    }
    auto dest = std::make_unique<PendingFile>(osPath(p_strDestino));
    if (dest->error) {
        AgregarError(p_strProcedimiento, errorDescription(fileErrorNumber(dest->error)));
        return nullptr;
    }
    return dest;
}

bool clsB64::booCodificarFichero(const std::string& p_strOrigen, const std::string& p_strDestino, bool p_booSaltos) {
    const char* proc = "booCodificarFichero";
    std::ifstream in;
    std::unique_ptr<PendingFile> abierto = abrirFicheros(proc, p_strOrigen, p_strDestino, in);
    if (!abierto) return false;
    PendingFile& dest = *abierto;
    std::string pending;
    Encoder enc(m_codigos, p_booSaltos, pending);
    std::vector<char> chunk(kBloqueCodificar);
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        std::streamsize n = in.gcount();
        if (n <= 0) break;
        enc.add(reinterpret_cast<const uint8_t*>(chunk.data()), static_cast<size_t>(n));
        if (!booGrabarCadenaB64(pending, dest.out)) return false;
    }
    if (in.bad()) {
        AgregarError(proc, errorDescription(errInputPastEnd));
        return false;
    }
    enc.finish();
    if (!booGrabarCadenaB64(pending, dest.out)) return false;
    if (!dest.commit()) {
        AgregarError(proc, errorDescription(fileErrorNumber(dest.error ? dest.error : errno)));
        return false;
    }
    return true;
}

bool clsB64::booDecodificarFichero(const std::string& p_strCodificado, const std::string& p_strDestino) {
    const char* proc = "booDecodificarFichero";
    std::ifstream in;
    std::unique_ptr<PendingFile> abierto = abrirFicheros(proc, p_strCodificado, p_strDestino, in);
    if (!abierto) return false;
    PendingFile& dest = *abierto;
    std::string bytes;
    Decoder dec(m_valores, bytes);
    std::vector<char> chunk(kBloqueDecodificar);
    auto flush = [&] {
        dest.out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        bytes.clear();
        if (!dest.out) AgregarError(proc, errorDescription(fileErrorNumber(errno)));
        return static_cast<bool>(dest.out);
    };
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        std::streamsize n = in.gcount();
        if (n <= 0) break;
        if (!dec.add(chunk.data(), static_cast<size_t>(n))) {
            AgregarError(proc, std::string("Carácter ajeno al alfabeto: ") + ansiText(std::string(1, dec.bad())));
            return false;
        }
        if (!flush()) return false;
    }
    if (in.bad()) {
        AgregarError(proc, errorDescription(errInputPastEnd));
        return false;
    }
    dec.finish();
    if (!flush()) return false;
    if (!dest.commit()) {
        AgregarError(proc, errorDescription(fileErrorNumber(dest.error ? dest.error : errno)));
        return false;
    }
    return true;
}

}  // namespace printx
