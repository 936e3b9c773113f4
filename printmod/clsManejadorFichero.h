#pragma once
// One text file opened under a file number (printmod/NumerosFichero.h) and the writing of lines
// to a number: the error file of a run is opened and closed through it. A file that cannot be
// opened, and a line that cannot be written, show a box under the operation's title and give
// False. One file at a time; the object closes its file when it goes.
#include <cstdint>
#include <string>

namespace printmod {

class clsManejadorFichero {
public:
    clsManejadorFichero() = default;
    ~clsManejadorFichero();
    clsManejadorFichero(const clsManejadorFichero&) = delete;
    clsManejadorFichero& operator=(const clsManejadorFichero&) = delete;

    // For writing (created, or emptied when it exists) or for reading. Box "booAbrir".
    bool booAbrir(const std::string& p_strFic, bool p_booEscritura);
    // The text and CR LF, in Windows-1252, to the file under the number. Box
    // "Escritura De Fichero Errores".
    bool booEscribirFichero(int16_t p_intNumFile, const std::string& p_strTexto);
    // The number of the open file; -1 while none is open.
    int16_t intApuntador() const { return m_intNumero; }
    // Closes the open file, if any; never shows a box.
    void Cerrar();

private:
    int16_t m_intNumero = -1;
    bool m_booAbierto = false;
};

}  // namespace printmod
