/*
 * Converts text between UTF-8 and the bytes of the XML files, and moves lines through a reader and
 * a writer. Encoding and escaping are separate steps: the writer encodes each line but escapes no
 * markup, so values must be escaped before the line is built. The writer's error text doubles as
 * its failure flag: once set, further lines and the confirmation are refused. A rewrite in place
 * ends in ConfirmarReescritura, which checks the reader, closes it and only then confirms the
 * writer.
 */
#include "printx/TextoXML.h"

#include <cerrno>
#include <cstring>

#include "platform/FailureCause.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"

namespace printx::TextoXML {

namespace {

std::string strReferencia(char32_t p_Car) { return "&#" + std::to_string(static_cast<uint32_t>(p_Car)) + ";"; }

// Each character below the limit as one byte, every other one as a reference.
std::string strBytes(const std::string& p_strTexto, char32_t p_Limite) {
    std::string r;
    r.reserve(p_strTexto.size());
    for (char32_t c : vb::toU32(p_strTexto)) {
        // With limit 0x100 "é" (U+00E9) leaves as the byte E9; with 0x80 the second range is empty
        // and it becomes "&#233;".
        if (c < 0x80 || (c >= 0xA0 && c < p_Limite))
            r += static_cast<char>(c);
        else
            r += strReferencia(c);
    }
    return r;
}

// A character an XML 1.0 document may hold.
bool booCaracterXML(uint32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

}  // namespace

std::string strEscaparXML(const std::string& p_strTexto) {
    std::string r;
    r.reserve(p_strTexto.size());
    // One pass over the input, so the "&" of an entity just added is not escaped again. Going byte
    // by byte is enough, because no byte of a multi-byte UTF-8 character equals one of these five.
    for (char c : p_strTexto) {
        switch (c) {
        case '&': r += "&amp;"; break;
        case '<': r += "&lt;"; break;
        case '>': r += "&gt;"; break;
        case '\'': r += "&apos;"; break;
        case '"': r += "&quot;"; break;
        default: r += c;
        }
    }
    return r;
}

std::string strDecodificarEntidades(const std::string& p_strTexto) {
    static const struct {
        const char* nombre;
        char car;
    } kEntidades[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    std::string r;
    r.reserve(p_strTexto.size());
    for (size_t i = 0; i < p_strTexto.size(); ++i) {
        size_t fin = p_strTexto[i] == '&' ? p_strTexto.find(';', i + 1) : std::string::npos;
        // The ";" may stand at most 10 bytes after the "&", which leaves room for the longest
        // plain references: in "&#x10FFFF;" it stands at 9.
        if (fin == std::string::npos || fin - i > 10) {
            r += p_strTexto[i];
            continue;
        }
        std::string nombre = p_strTexto.substr(i + 1, fin - i - 1);
        bool hecho = false;
        for (const auto& e : kEntidades)
            if (nombre == e.nombre) {
                r += e.car;
                hecho = true;
            }
        if (!hecho && nombre.size() > 1 && nombre[0] == '#') {
            bool hex = nombre[1] == 'x' || nombre[1] == 'X';
            std::string cifras = nombre.substr(hex ? 2 : 1);
            bool valido = !cifras.empty();
            uint32_t codigo = 0;
            for (char c : cifras) {
                int d = (c >= '0' && c <= '9')          ? c - '0'
                        : hex && (c >= 'a' && c <= 'f') ? c - 'a' + 10
                        : hex && (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                        : -1;
                // Testing the code before it is multiplied keeps it within 32 bits however many
                // digits follow; a code that passes the limit on its last digit is refused by
                // booCaracterXML.
                if (d < 0 || codigo > 0x10FFFF) {
                    valido = false;
                    break;
                }
                codigo = codigo * (hex ? 16 : 10) + static_cast<uint32_t>(d);
            }
            if (valido && booCaracterXML(codigo)) {
                r += vb::toUtf8(static_cast<char32_t>(codigo));
                hecho = true;
            }
        }
        if (!hecho) {
            // Only the "&" is copied and the scan goes on right after it, so "&x&lt;" still gives
            // "&x<".
            r += p_strTexto[i];
            continue;
        }
        // Continues after the ";" without scanning the decoded character again: "&amp;lt;" gives
        // "&lt;", not "<".
        i = fin;
    }
    return r;
}

std::string strALatin1(const std::string& p_strTexto) { return strBytes(p_strTexto, 0x100); }

std::string strAASCII(const std::string& p_strTexto) { return strBytes(p_strTexto, 0x80); }

std::string strDeLatin1(const std::string& p_strBytes) {
    std::u32string u;
    u.reserve(p_strBytes.size());
    // Through unsigned char, since a signed char would turn the byte E9 into a negative number and
    // not U+00E9.
    for (char c : p_strBytes) u.push_back(static_cast<unsigned char>(c));
    return vb::toUtf8(u);
}

bool LectorLineas::booAbrir(const std::string& p_strRuta) {
    // Closing a stream that is not open sets its fail flag, so the flags are cleared after the
    // close.
    m_Fichero.close();
    m_Fichero.clear();
    m_Fichero.open(platform::nativePath(p_strRuta), std::ios::binary);
    return m_Fichero.is_open();
}

bool LectorLineas::booLeerLinea(std::string& p_strLinea) {
    std::string bytes;
    if (!m_Fichero.is_open() || !std::getline(m_Fichero, bytes)) return false;
    if (!bytes.empty() && bytes.back() == '\r') bytes.pop_back();
    p_strLinea = strDeLatin1(bytes);
    return true;
}

// Reaching the end sets only the eof and fail flags; bad marks a real read error.
bool LectorLineas::booError() const { return m_Fichero.bad(); }

bool EscritorLineas::booEscribirLinea(const std::string& p_strLinea) {
    if (!m_strError.empty()) return false;
    if (m_Escritor.write(strALatin1(p_strLinea) + "\r\n")) return true;
    // EIO stands in when the writer gives no errno, so there is still a cause to describe.
    m_strError = platform::describeErrno(m_Escritor.error() ? m_Escritor.error() : EIO);
    return false;
}

void EscritorLineas::EscribirLinea(const std::string& p_strLinea) {
    if (!booEscribirLinea(p_strLinea)) vb::raise(vb::errPathFileAccess, m_strError);
}

void ConfirmarReescritura(LectorLineas& p_Lector, EscritorLineas& p_Escritor) {
    // A read cut short would otherwise replace the target with part of its lines. The reader is
    // closed before the rename because some systems refuse to replace an open file.
    if (p_Lector.booError()) vb::raise(vb::errPathFileAccess);
    p_Lector.Cerrar();
    if (!p_Escritor.booConfirmar()) vb::raise(vb::errPathFileAccess, p_Escritor.strError());
}

bool EscritorLineas::booConfirmar() {
    if (!m_strError.empty()) return false;
    if (m_Escritor.commit()) return true;
    m_strError = platform::describeErrno(m_Escritor.error() ? m_Escritor.error() : EIO);
    return false;
}

}  // namespace printx::TextoXML
