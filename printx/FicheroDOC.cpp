/*
 * Reads and writes text files line by line, in code page 1252 on disk. Reading mode loads the
 * whole file into m_Bytes and walks it with m_Siguiente, while the writing modes work on the open
 * stream; m_booLeido tells which of the two is in use. The first write error stays in m_intErrno
 * until the next booAbrir, so booCerrar can still report it.
 */
#include "printx/FicheroDOC.h"

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <string_view>

#include "platform/Encoding.h"
#include "platform/Files.h"

namespace printx {

bool FicheroDOC::booAbrir(const std::string& p_strRuta, Modo p_Modo) {
    if (m_Fichero.is_open()) m_Fichero.close();
    m_Fichero.clear();
    m_intErrno = 0;
    m_booLeido = false;
    m_Bytes.clear();
    m_Siguiente = 0;
    if (p_Modo == Modo::Lectura) {
        std::ifstream entrada(platform::nativePath(p_strRuta), std::ios::binary);
        if (!entrada.is_open()) return false;
        // The local stream closes on return, so the file is not held open while its lines are
        // read.
        m_Bytes.assign(std::istreambuf_iterator<char>(entrada), std::istreambuf_iterator<char>());
        m_booLeido = true;
        return true;
    }
    std::ios::openmode modo = std::ios::binary;
    switch (p_Modo) {
    case Modo::Lectura: modo |= std::ios::in; break;
    case Modo::Escritura: modo |= std::ios::out | std::ios::trunc; break;
    case Modo::Anexar: modo |= std::ios::out | std::ios::app; break;
    }
    m_Fichero.open(platform::nativePath(p_strRuta), modo);
    return m_Fichero.is_open();
}

bool FicheroDOC::booEscribirLinea(const std::string& p_strLinea) {
    if (!m_Fichero.is_open()) return false;
    // The stream is binary, so the line end is written exactly as given here.
    std::string bytes = platform::toCp1252(p_strLinea) + "\r\n";
    // Cleared so that Anotar does not pick up an error left by an earlier call.
    errno = 0;
    m_Fichero.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Anotar(static_cast<bool>(m_Fichero));
    return static_cast<bool>(m_Fichero);
}

void FicheroDOC::Anotar(bool p_booBien) {
    // A stream says only that it failed; the system call under it left why.
    if (!p_booBien && m_intErrno == 0) m_intErrno = errno != 0 ? errno : EIO;
}

bool FicheroDOC::booLeerLinea(std::string& p_strLinea) {
    p_strLinea.clear();
    if (booFinFichero()) return false;
    if (!m_booLeido) {
        std::string bytes;
        std::getline(m_Fichero, bytes);
        if (!bytes.empty() && bytes.back() == '\r') bytes.pop_back();
        p_strLinea = platform::fromCp1252(bytes);
        return true;
    }
    // Without a further line feed the rest of the file is the line. In "ab\r\ncd" the first line
    // ends at 3 and the next starts at 4; the second ends at 6, the size.
    const size_t fin = std::min(m_Bytes.find('\n', m_Siguiente), m_Bytes.size());
    std::string_view bytes(m_Bytes.data() + m_Siguiente, fin - m_Siguiente);
    m_Siguiente = std::min(fin + 1, m_Bytes.size());
    if (!bytes.empty() && bytes.back() == '\r') bytes.remove_suffix(1);
    p_strLinea = platform::fromCp1252(std::string(bytes));
    return true;
}

bool FicheroDOC::booFinFichero() {
    if (m_booLeido) return m_Siguiente >= m_Bytes.size();
    return !m_Fichero.is_open() || m_Fichero.peek() == std::char_traits<char>::eof();
}

// Positions count from 1, so the first byte is 1; 0 means no file is open.
int64_t FicheroDOC::lngPosicion() {
    if (m_booLeido) return static_cast<int64_t>(m_Siguiente) + 1;
    if (!m_Fichero.is_open()) return 0;
    return static_cast<int64_t>(m_Fichero.tellg()) + 1;
}

bool FicheroDOC::booPosicionar(int64_t p_lngPosicion) {
    if (!booAbierto() || p_lngPosicion < 1) return false;
    if (m_booLeido) {
        // Past the end, as a seek there: nothing more to read.
        m_Siguiente = static_cast<uint64_t>(p_lngPosicion - 1) < m_Bytes.size() ? static_cast<size_t>(p_lngPosicion - 1)
                                                                                : m_Bytes.size();
        return true;
    }
    // A stream in a failed state would refuse the seek.
    m_Fichero.clear();
    m_Fichero.seekg(static_cast<std::streamoff>(p_lngPosicion - 1));
    return static_cast<bool>(m_Fichero);
}

bool FicheroDOC::booCerrar() {
    if (m_booLeido) {
        m_booLeido = false;
        m_Bytes.clear();
        m_Siguiente = 0;
        return true;
    }
    if (!m_Fichero.is_open()) return true;
    errno = 0;
    // Buffered bytes may reach the disk only now, so a full disk can first show here.
    m_Fichero.flush();
    bool ok = static_cast<bool>(m_Fichero);
    Anotar(ok);
    m_Fichero.close();
    Anotar(!m_Fichero.fail());
    // False also when an earlier write failed, even if the closing itself went well.
    return ok && !m_Fichero.fail() && m_intErrno == 0;
}

}  // namespace printx
