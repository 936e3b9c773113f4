#pragma once
// An open DOC file, as the print engine's records are read and written: lines in the ANSI code
// page (Windows-1252) ended by CR LF, UTF-8 in memory, with byte positions counted from 1 so a
// reader can come back to the line it noted.
#include <cstdint>
#include <fstream>
#include <string>

namespace printx {

// A file opened for reading is read whole when it is opened, then served from memory: a DOC file
// is small, and its reader goes back to the lines it noted.
class FicheroDOC {
public:
    enum class Modo { Lectura, Escritura, Anexar };

    // Creates the file (an existing one is emptied), opens it for appending or for reading.
    bool booAbrir(const std::string& p_strRuta, Modo p_Modo);
    bool booAbierto() const { return m_booLeido || m_Fichero.is_open(); }
    // Writes the line and CR LF; false when it could not be written whole.
    bool booEscribirLinea(const std::string& p_strLinea);
    // The next line without its end (a line ends at LF, a CR before it is dropped); false at the
    // end of the file.
    bool booLeerLinea(std::string& p_strLinea);
    bool booFinFichero();
    // Position of the next byte to read, from 1.
    int64_t lngPosicion();
    // The next read starts at that byte (from 1).
    bool booPosicionar(int64_t p_lngPosicion);
    // False when something written could not reach the disk.
    bool booCerrar();
    // The errno value of the first write that failed; 0 when none did.
    int intErrno() const { return m_intErrno; }

private:
    void Anotar(bool p_booBien);

    std::fstream m_Fichero;
    int m_intErrno = 0;
    // A file opened for reading: its bytes and the offset of the next one to read.
    bool m_booLeido = false;
    std::string m_Bytes;
    size_t m_Siguiente = 0;
};

}  // namespace printx
