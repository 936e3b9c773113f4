/*
 * Passes each call on to the function of the same name in FuncionesBasicas and returns its result
 * unchanged. Arguments taken by non-const reference are handed through, so arrays and collections
 * are changed in the caller's own variables even though the methods are const. Behaviour is
 * changed in FuncionesBasicas; a changed parameter list has to be changed here too.
 */
#pragma once
// The public service class of the validation library: every general function of
// FuncionesBasicas, for other components. It holds no state; General::instance() is the one
// object a caller uses.
#include "checks/FuncionesBasicas.h"

namespace checks {

class General {
public:
    // The object is built at the first call, once even when several threads call together, and the
    // reference stays good until the program's static objects are destroyed.
    static General& instance() {
        static General g;
        return g;
    }

    // Blocks the calling thread for the whole time.
    void Parar(int32_t p_lngMilliseconds) const { FuncionesBasicas::Parar(p_lngMilliseconds); }
    std::string strGetTempPath() const { return FuncionesBasicas::strGetTempPath(); }
    std::string strGetShortFileName(const std::string& p_strFileName) const {
        return FuncionesBasicas::strGetShortFileName(p_strFileName);
    }
    bool booStrVacio(const std::string& p_strString) const { return FuncionesBasicas::booStrVacio(p_strString); }
    std::string strAddBS(const std::string& p_strPath) const { return FuncionesBasicas::strAddBS(p_strPath); }
    // The width includes the sign, and a number that is too long loses its leading digits without
    // notice. Callers that must not lose digits have to check the length first.
    std::string strAlinNumeroDer(const std::string& p_strNumero, int16_t p_intLong,
                                 const std::string& p_strCarRelleno) const {
        return FuncionesBasicas::strAlinNumeroDer(p_strNumero, p_intLong, p_strCarRelleno);
    }
    std::string strAlinNumeroIzq(const std::string& p_strNumero, int16_t p_intLong,
                                 const std::string& p_strCarRelleno) const {
        return FuncionesBasicas::strAlinNumeroIzq(p_strNumero, p_intLong, p_strCarRelleno);
    }
    // For left alignment a text that is too long keeps its beginning, for strAlinCadenaDer its
    // end.
    std::string strAlinCadenaIzq(const std::string& p_strCadena, int16_t p_longitud,
                                 const std::string& p_strCarRelleno) const {
        return FuncionesBasicas::strAlinCadenaIzq(p_strCadena, p_longitud, p_strCarRelleno);
    }
    std::string strAlinCadenaCen(const std::string& p_strCadena, int16_t p_longitud,
                                 const std::string& p_strCarRelleno) const {
        return FuncionesBasicas::strAlinCadenaCen(p_strCadena, p_longitud, p_strCarRelleno);
    }
    std::string strAlinCadenaDer(const std::string& p_strCadena, int16_t p_longitud,
                                 const std::string& p_strCarRelleno) const {
        return FuncionesBasicas::strAlinCadenaDer(p_strCadena, p_longitud, p_strCarRelleno);
    }
    double dblMax(double p_dblNumero1, double p_dblNumero2) const {
        return FuncionesBasicas::dblMax(p_dblNumero1, p_dblNumero2);
    }
    double dblMin(double p_dblNumero1, double p_dblNumero2) const {
        return FuncionesBasicas::dblMin(p_dblNumero1, p_dblNumero2);
    }
    // Differs from dblTruncar in the direction of the last digit: -1.25 at 1 decimal gives -1.2
    // here and -1.3 there.
    double dblRound(double p_dblNumero, int16_t p_intDecimales) const {
        return FuncionesBasicas::dblRound(p_dblNumero, p_intDecimales);
    }
    double dblTruncar(double p_dblNumero, int16_t p_intDecimales) const {
        return FuncionesBasicas::dblTruncar(p_dblNumero, p_intDecimales);
    }
    // A result of zero can also mean that the calculation failed.
    vb::Currency curRound(vb::Currency p_curNumero, int16_t p_intDecimales) const {
        return FuncionesBasicas::curRound(p_curNumero, p_intDecimales);
    }
    bool booExisteFile(const std::string& p_strFile) const { return FuncionesBasicas::booExisteFile(p_strFile); }
    // The former content of p_strEntradas is lost in every case.
    int16_t INI_intLeerSeccion(const std::string& p_strFichero, const std::string& p_strSeccion,
                               std::vector<std::string>& p_strEntradas) const {
        return FuncionesBasicas::INI_intLeerSeccion(p_strFichero, p_strSeccion, p_strEntradas);
    }
    std::string INI_strLeerString(const std::string& p_strFichero, const std::string& p_strSeccion,
                                  const std::string& p_strEntrada, const std::string& p_strDefecto) const {
        return FuncionesBasicas::INI_strLeerString(p_strFichero, p_strSeccion, p_strEntrada, p_strDefecto);
    }
    // The result is a number, 1 or 0, and an error raised while writing also gives 0.
    int16_t INI_intEscribirString(const std::string& p_strFichero, const std::string& p_strSeccion,
                                  const std::string& p_strEntrada, const std::string& p_strValor) const {
        return FuncionesBasicas::INI_intEscribirString(p_strFichero, p_strSeccion, p_strEntrada, p_strValor);
    }
    // Loop up to the returned count, not to the size of p_strDestino, which is 1 for an empty
    // line.
    int16_t intTrocear(const std::string& p_strLinea, const std::string& p_strSeparador,
                       std::vector<std::string>& p_strDestino) const {
        return FuncionesBasicas::intTrocear(p_strLinea, p_strSeparador, p_strDestino);
    }
    std::string strGetWindowsDirectory() const { return FuncionesBasicas::strGetWindowsDirectory(); }
    std::string strGetSystemDirectory() const { return FuncionesBasicas::strGetSystemDirectory(); }
    // Clears the collection and then puts a default-constructed one in p_col, while
    // lngClearColeccion leaves the same, emptied collection there. Both return the number of
    // elements held before, and 0 for a collection that is Nothing.
    int32_t lngBorrarColeccion(vb::Collection& p_col) const { return FuncionesBasicas::lngBorrarColeccion(p_col); }
    int32_t lngClearColeccion(vb::Collection& p_col) const { return FuncionesBasicas::lngClearColeccion(p_col); }
    std::string strOemToAnsi(const std::string& p_strOEM) const { return FuncionesBasicas::strOemToAnsi(p_strOEM); }
    std::string strAnsiToOem(const std::string& p_strANSI) const { return FuncionesBasicas::strAnsiToOem(p_strANSI); }
    std::string strGetComputerName() const { return FuncionesBasicas::strGetComputerName(); }
    // A caller has to be ready for an overflow error, above all with a negative count and a
    // substitute that contains the searched text: "a" replaced by "aa" grows until the limit is
    // passed.
    std::string strSustituirString(const std::string& p_strDonde, const std::string& p_strOrigen,
                                   const std::string& p_strDestino, bool p_booCaseSensitive, int16_t p_intVeces) const {
        return FuncionesBasicas::strSustituirString(p_strDonde, p_strOrigen, p_strDestino, p_booCaseSensitive,
                                                    p_intVeces);
    }
    // Both ends belong to the range: 5 lies between 5 and 9. A start above the end gives false for
    // every value.
    bool booBetween(int16_t p_intValor, int16_t p_intInicio, int16_t p_intFinal) const {
        return FuncionesBasicas::booBetween(p_intValor, p_intInicio, p_intFinal);
    }
    // The id is taken by non-const reference, so the caller needs an int32_t variable; a literal
    // does not compile.
    int32_t lngGetWinHandle(int32_t& p_hInstanceShell) const {
        return FuncionesBasicas::lngGetWinHandle(p_hInstanceShell);
    }
    // Looks for a window, not for the process, so a program running without one counts as not
    // running.
    bool booIsAppRunning(int32_t& p_hInstanceShell) const {
        return FuncionesBasicas::booIsAppRunning(p_hInstanceShell);
    }
    bool booExisteClave(vb::Collection& p_col, const std::string& p_strClave) const {
        return FuncionesBasicas::booExisteClave(p_col, p_strClave);
    }
    // Former elements of p_Partes are removed first, so parts of several texts cannot be gathered
    // in one collection by repeated calls.
    bool booDescomponerCadena(const std::string& p_strCadena, vb::Collection& p_Partes,
                              const std::string& p_strSeparador, bool p_booAgregarPartesVacias,
                              bool p_booUtilizarValorComoClave) const {
        return FuncionesBasicas::booDescomponerCadena(p_strCadena, p_Partes, p_strSeparador, p_booAgregarPartesVacias,
                                                      p_booUtilizarValorComoClave);
    }
};

}  // namespace checks
