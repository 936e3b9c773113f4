#pragma once
// The print component's run log, and three small tools of its engine: the "NULL:" marker of
// definition values, the size of a picture read from its file name, and the test-build test.
//
// Run log: a collection of lines "[" level "]:[" origin "]:" text, owned by the caller (it may
// start as Nothing; the first line added creates it). Lines are added only while the run-log
// switch is on (off when the component starts). GrabarLog writes the lines, each ended by CR LF,
// coded in Base64 with the component's own alphabet (clsB64) to NAME.LOG in the program's folder.
// None of these routines reports a failure: a line that cannot be added is left out, a log that
// cannot be written leaves the previous file as it was.
#include <cstdint>
#include <string>

#include "runtime/Collection.h"

namespace printx::B_FUN_IMAGEN {

bool booLogActivo();
void booLogActivo(bool p_booActivo);

// Level upper-cased and trimmed; origin and text as given.
void AgregarLog(const std::string& p_strTexto, const std::string& p_strNivel, const std::string& p_strOrigen,
                vb::Collection& p_colLog);
// Level "ERR"; the text follows "[EJEC]:" when it reports a trapped run-time failure.
void AgregarLogError(const std::string& p_strTexto, const std::string& p_strOrigen, vb::Collection& p_colLog,
                     const bool& p_booErrorEjecucion);
void AgregarLogInformacion(const std::string& p_strTexto, const std::string& p_strOrigen, vb::Collection& p_colLog);
// One error line per message, first to last.
void AgregarLogErrores(const std::string& p_strOrigen, const vb::Collection& p_colMensajes, vb::Collection& p_colLog);
// Replaces NAME.LOG beside the program; a log that is Nothing writes the coding of an empty text.
void GrabarLog(const vb::Collection& p_colLog, const std::string& p_strNombre);

// The component's own revision is above 0 (not the calling program's: see booDesarrollo).
bool booVersionPruebas();
// The value, upper-cased and trimmed, holds "NULL:" anywhere: a definition value so marked is absent.
bool booEsValorNulo(const std::string& p_strValor);
// A file name (without folder and extension, upper-cased and trimmed) "OLMBMPRBC_x_W_H[_...]"
// gives the picture's width W and height H in twips (the numbers the parts begin with, rounded
// half to even). False, with both 0, for any other name.
bool booObtenerDimensionesImagen(const std::string& p_strFichero, int32_t& p_lngAncho, int32_t& p_lngAlto);

}  // namespace printx::B_FUN_IMAGEN
