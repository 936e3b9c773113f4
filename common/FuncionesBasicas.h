#pragma once
// Cleaning of typed texts into the restricted character set of the treasury's host: every
// character is judged by its Windows-1252 code; accented letters become plain capitals, ñ
// becomes Ñ, and signs the host refuses become blanks.
#include <string>

namespace FuncionesBasicas {

// Rewrites the text in place; the four options blank "*", turn "<" ">" into "(" ")", blank "#"
// and upper-case a to z. True unless a step failed.
bool booConvertir_Cadena_HOST(std::string& p_strTexto, bool p_booAsterisco, bool p_booAngulos, bool p_booAlmohadilla,
                              bool p_booMayusculas);
// The screens' form: "*" and "#" blanked, nothing else optional.
bool booConvertir_Cadena_HOST_Pantalla(std::string& p_strTexto);
// Every option on: the form the attached documents print their long texts in. False, without a
// box, when a step failed.
bool booConvertir_Cadena_HOST_Completa(std::string& p_strTexto);

}  // namespace FuncionesBasicas
