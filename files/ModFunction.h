#pragma once
// Column helpers of the format listings: a text or a whole number fitted into a column.
#include <cstdint>
#include <string>

namespace files::ModFunction {

// The text left-justified in the width: filled with blanks; a longer one cut only with p_booCortar.
std::string strColumnaTexto(int16_t p_intAncho, const std::string& p_strTexto, bool p_booCortar);
// The number right-justified in the width: blanks in front, its first width characters when
// longer, the empty text (all blanks) for 0.
std::string strColumnaNumero(int32_t p_lngNumero, int16_t p_intAncho);

// Personalised format files: a whole number of a key ("-1", "12"; anything else, the empty
// text included, is a conversion failure), and a key written or the write refused with a
// run-time error (a file that cannot be written, a character the file cannot hold).
int32_t lngNumeroINI(const std::string& p_strTexto);
// The most a record format holds: formats in a file, fields in a format, positions in a record.
constexpr int32_t kMaxMedidaFormato = 32767;
// lngNumeroINI of a count, position or length; one beyond kMaxMedidaFormato is an overflow, so a
// damaged file never makes the loader build millions of objects or gigabytes of record.
int32_t lngMedidaINI(const std::string& p_strTexto);
void EscribirClaveINI(const std::string& p_strFichero, const std::string& p_strSeccion, const std::string& p_strClave,
                      const std::string& p_strValor);

// The data-file listing's filter of record kinds: blocks that open with "INI" and close with
// "FIR"; of each block the opening record, the first one after it and the closing one. The
// state (" ", "I" or "D") changes only when the answer is True.
bool booAceptarRegistro(const std::string& p_strTipo, std::string& p_strEstado);

}  // namespace files::ModFunction
