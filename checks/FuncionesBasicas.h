#pragma once
// General functions of the validation library: blank test, alignment in fixed fields,
// rounding, path helpers, INI access, the folders and the computer's name, OEM/ANSI texts,
// splitting and substitution, keyed-collection helpers. General (General.h) offers them to
// other components. Arrays of texts are 1-based in their callers' terms: element i is at
// index i - 1.
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Collection.h"
#include "runtime/Currency.h"

namespace checks::FuncionesBasicas {

void Parar(int32_t p_lngMilliseconds);
std::string strGetTempPath();
// The path itself: there are no short names. A blank path gives an empty text.
std::string strGetShortFileName(const std::string& p_strFileName);
bool booStrVacio(const std::string& p_strString);
// Trimmed, with one final "/" (an empty path gives "/"). The case is kept.
std::string strAddBS(const std::string& p_strPath);

std::string strAlinNumeroDer(const std::string& p_strNumero, int16_t p_intLong, const std::string& p_strCarRelleno);
std::string strAlinNumeroIzq(const std::string& p_strNumero, int16_t p_intLong, const std::string& p_strCarRelleno);
std::string strAlinCadenaIzq(const std::string& p_strCadena, int16_t p_longitud, const std::string& p_strCarRelleno);
std::string strAlinCadenaCen(const std::string& p_strCadena, int16_t p_longitud, const std::string& p_strCarRelleno);
std::string strAlinCadenaDer(const std::string& p_strCadena, int16_t p_longitud, const std::string& p_strCarRelleno);

double dblMax(double p_dblNumero1, double p_dblNumero2);
double dblMin(double p_dblNumero1, double p_dblNumero2);
// Half up (towards plus infinity) at a number of decimals.
double dblRound(double p_dblNumero, int16_t p_intDecimales);
// Towards minus infinity; a whole number is kept as it is.
double dblTruncar(double p_dblNumero, int16_t p_intDecimales);
vb::Currency curRound(vb::Currency p_curNumero, int16_t p_intDecimales);

bool booExisteFile(const std::string& p_strFile);
// Names of the keys of a section; none gives 0 and one empty element.
int16_t INI_intLeerSeccion(const std::string& p_strFichero, const std::string& p_strSeccion,
                           std::vector<std::string>& p_strEntradas);
// At most 254 characters of the value, as the fixed buffer gave them.
std::string INI_strLeerString(const std::string& p_strFichero, const std::string& p_strSeccion,
                              const std::string& p_strEntrada, const std::string& p_strDefecto);
// 1 when written, 0 when not.
int16_t INI_intEscribirString(const std::string& p_strFichero, const std::string& p_strSeccion,
                              const std::string& p_strEntrada, const std::string& p_strValor);
// Splits at every separator: a leading or doubled one gives an empty part, a final one none.
int16_t intTrocear(const std::string& p_strLinea, const std::string& p_strSeparador,
                   std::vector<std::string>& p_strDestino);

std::string strGetWindowsDirectory();
std::string strGetSystemDirectory();
int32_t lngBorrarColeccion(vb::Collection& p_col);
int32_t lngClearColeccion(vb::Collection& p_col);
// Texts whose Windows-1252 bytes are code page 850, to the text they mean, and back.
std::string strOemToAnsi(const std::string& p_strOEM);
std::string strAnsiToOem(const std::string& p_strANSI);
std::string strGetComputerName();

// Replaces up to p_intVeces occurrences (all with a negative count).
std::string strSustituirString(const std::string& p_strDonde, const std::string& p_strOrigen,
                               const std::string& p_strDestino, bool p_booCaseSensitive, int16_t p_intVeces);
bool booBetween(int16_t p_intValor, int16_t p_intInicio, int16_t p_intFinal);
// The first top-level window of the process of that id on the display; 0 when it shows none.
int32_t lngGetWinHandle(int32_t& p_hInstanceShell);
// The process of that id shows a top-level window.
bool booIsAppRunning(int32_t& p_hInstanceShell);
// The collection holds the key (without regard to case); without a collection the answer is
// True, as a key that cannot be added counts as taken.
bool booExisteClave(vb::Collection& p_col, const std::string& p_strClave);
bool booDescomponerCadena(const std::string& p_strCadena, vb::Collection& p_Partes, const std::string& p_strSeparador,
                          bool p_booAgregarPartesVacias, bool p_booUtilizarValorComoClave);

}  // namespace checks::FuncionesBasicas
