#pragma once
// The print module's own forms of the shared text helpers: the treasury host's character set
// with only the upper-casing option on, that text in the OEM code page, and the program's
// version text as the printed pages carry it.
#include <string>

#include "printmod/clsGestorParametros.h"

namespace printmodule::FuncionesBasicas {

// The text rewritten in place into the host's characters, in capitals ("*", "<", ">" and "#" are
// left alone). False when the conversion failed.
bool booConvertir_Cadena_HOST_Mayusculas(std::string& p_strTexto);
// The same conversion in place; the result is the converted text in the OEM code page, or empty
// when the conversion failed. The caller's text keeps the ANSI form.
std::string strConvertir_Cadena_HOST_OEM(std::string& p_strTexto);
// "V" major "." minor ["." revision, when above 0] " " flag digit (1 when the parameters file
// says OLM=S, else 2) and "-" suffix when the trimmed suffix is not empty (appended as given).
// A failure leaves the text built so far.
std::string strVersionPrograma(printmod::clsGestorParametros& p_GestorParametros, const std::string& p_strSufijo);

}  // namespace printmodule::FuncionesBasicas
