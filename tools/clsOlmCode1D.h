#pragma once
// The three one-dimensional barcode records of a printed return and their EAN-128 pictures:
// F01 identification (issuer, tax identifier, name anagram), F02 receipt (model, origin, receipt
// number, check digit) and F03 accounting data (full receipt number, amount in cents, model,
// year, identifier, period, anagram). The receipt number is drawn from the digest of the
// identifier, the clock and a random number; the constants of each record can be replaced
// through "OLMCODE1D.INI" in the Windows folder, read once when the instance is made.
//
// Every procedure traps its own failures and shows them in a box under its name;
// booGenerarEtiquetas then returns False with its six outputs empty and no pictures left.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "runtime/Currency.h"

namespace tools {

class clsOlmCode1D {
public:
    clsOlmCode1D();

    // The records F01 and F03, the 13-digit receipt number and the paths of the three pictures
    // (in the temporary folder, named after the record and the receipt number). False when a
    // record or a picture could not be made: the outputs are then empty.
    bool booGenerarEtiquetas(const std::string& p_strModelo, const std::string& p_strNif, bool p_booPF,
                             const std::string& p_strNombre, int32_t p_lngEjDevengo, const std::string& p_strPeriodo,
                             vb::Currency p_curResultado, std::string& p_strIdentificativo_REG,
                             std::string& p_strIdentificativo_BMP, std::string& p_strJustificante_REG,
                             std::string& p_strJustificante_BMP, std::string& p_strDatosContables_REG,
                             std::string& p_strDatosContables_BMP);
    // True: booGenerarEtiquetas draws the pictures to check them and names them, and writes no
    // file (for a run whose copies name the pictures and never read them).
    void booSoloNombres(bool p_booSoloNombres) { m_booSoloNombres = p_booSoloNombres; }
    // Draws any record as an EAN-128 picture with the control p_lngAnchoOCX twips wide; the print
    // width and height only enter the file name ("OLMBMPRBC_D_" width "_" height "_" yyyymmddhhmmss
    // ".BMP" in the temporary folder), which the print engine reads them from.
    bool booObtenerBMP_EAN128(const std::string& p_strRegistro, std::string& p_strArchivo, int32_t p_lngAnchoImpresion,
                              int32_t p_lngAltoImpresion, int32_t p_lngAnchoOCX);

    // Field alignments and kinds of the record formats.
    static constexpr int16_t kDerecha = 10, kIzquierda = 11, kCentro = 12;
    static constexpr int16_t kTexto = 31, kNumerico = 33;

private:
    struct Campo {
        std::string NOMBRE;
        int32_t LONGITUD = 0;
        int16_t ALINEACION = kDerecha;
        int16_t TIPO = kNumerico;
        bool VALOR_CONSTANTE = false;
        std::string VALOR_DEFECTO;
    };
    struct Formato {
        std::string NOMBRE, CODIGO_BMP;
        int32_t ANCHO_BMP = 0, ALTO_BMP = 0, ANCHO_OCX = 0;
        std::vector<Campo> CAMPOS;
    };
    using Valores = std::map<std::string, std::string>;

    void CargarFormatos();
    void AgregarFormato(const std::string& p_strNombre, const std::string& p_strCodigo, int32_t p_lngAncho,
                        int32_t p_lngAlto, int32_t p_lngAnchoOCX);
    void AgregarCampo(const std::string& p_strFormato, const std::string& p_strNombre, int32_t p_lngLongitud,
                      int16_t p_intAlineacion, int16_t p_intTipo, const std::string& p_strDefecto, bool p_booConstante);
    std::string strGenerarRegistro(const std::string& p_strFormato, const Valores& p_colValores);
    std::string strValorDefecto(const std::string& p_strFormato, const std::string& p_strCampo);
    std::string strGenerarClaveMD5(const std::string& p_strIdentificador, const std::string& p_strFecha,
                                   const std::string& p_strHora, int p_intDigitos);
    int32_t lngResto(double p_dblDividendo, double p_dblDivisor);
    bool booObtenerBMP(const std::string& p_strFormato, const std::string& p_strJustificante,
                       const std::string& p_strRegistro, std::string& p_strFichero);
    // The digit of the twelve-digit text and the issuer: 1 to 7.
    std::string strDigitoControl(const std::string& p_strDoce);

    std::map<std::string, Formato> m_colFormatos;
    bool m_booSoloNombres = false;
    std::string m_strFicheroIni;  // the override file, when it exists
};

}  // namespace tools
