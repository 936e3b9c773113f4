#pragma once
// Texts of the XML files the print component writes and reads: escaping of values, the
// ISO-8859-1 bytes these files are declared in (a character that code page cannot hold is
// written as a character reference, so nothing is lost), the decoding of the five entities and
// character references, and the files themselves read and written line by line. Nothing here
// shows a box: the readers and writers answer a flag.
#include <fstream>
#include <string>

#include "platform/Files.h"

namespace printx::TextoXML {

// Every character XML gives a meaning to, "&" first.
std::string strEscaparXML(const std::string& p_strTexto);
// The five predefined entities and decimal or hexadecimal character references back to their
// characters; anything else (an unknown entity, a lone "&") stays as written.
std::string strDecodificarEntidades(const std::string& p_strTexto);

// UTF-8 to ISO-8859-1 bytes: U+0080 to U+009F and characters beyond U+00FF become "&#N;".
std::string strALatin1(const std::string& p_strTexto);
// UTF-8 to ASCII: every character beyond U+007F becomes "&#N;" (for files without a declaration).
std::string strAASCII(const std::string& p_strTexto);
// ISO-8859-1 bytes to UTF-8: every byte is its own character.
std::string strDeLatin1(const std::string& p_strBytes);

// Reads a file of ISO-8859-1 lines ended by CR LF (or LF alone), as UTF-8, one line at a time.
class LectorLineas {
public:
    bool booAbrir(const std::string& p_strRuta);
    // The next line without its end; false at the end of the file or after a read error.
    bool booLeerLinea(std::string& p_strLinea);
    // A read failed before the end of the file.
    bool booError() const;
    void Cerrar() { m_Fichero.close(); }

private:
    std::ifstream m_Fichero;
};

// Writes lines as ISO-8859-1 bytes, each ended by CR LF, to a new file beside the target; the
// target is replaced only by booConfirmar, so a writer dropped before it leaves the target whole.
class EscritorLineas {
public:
    explicit EscritorLineas(const std::string& p_strDestino) : m_Escritor(p_strDestino) {}

    bool booEscribirLinea(const std::string& p_strLinea = {});
    // The same, raising run-time error 75 with the failure's text when the line cannot be written.
    void EscribirLinea(const std::string& p_strLinea);
    // Renames the new file over the target; false when a line or the rename failed.
    bool booConfirmar();
    // The text of the first failure ("" while none).
    const std::string& strError() const { return m_strError; }

private:
    platform::WholeFileWriter m_Escritor;
    std::string m_strError;
};

// The end of a rewrite of a file into itself: the reading must have reached the end of the file
// and the new file replaces it; otherwise run-time error 75 is raised and the file stays as it was.
void ConfirmarReescritura(LectorLineas& p_Lector, EscritorLineas& p_Escritor);

}  // namespace printx::TextoXML
