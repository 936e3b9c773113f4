#pragma once
// A return of a filing run as the print module holds it: the collection of its four object
// instances ("DECLARANTE", "DEC130", "OTROS", "XMLIMP", keyed by object name), the file map and
// the print map derived from them (texts keyed "K_" and the property's counter; the file map
// also holds the box table under "TABLA_PARTIDAS"), and the validation of the taxpayer and the
// return, which writes its findings as lines of the run's error file.
//
// The class keeps no values between calls: every collection is the caller's. Each operation
// traps its own failures (a box under its title) and then returns False; a False of the object
// manager only makes the operation fail. The four manager pointers are the caller's and must
// be set before booValidar.
#include <cstdint>
#include <string>
#include <vector>

#include "objects/clsgestorObjetos.h"
#include "printmod/ClsGestorErrores.h"
#include "printmod/clsGestorMensajes.h"
#include "printmod/clsGestorParametros.h"
#include "runtime/Collection.h"
#include "runtime/Currency.h"

namespace printmodule {

class clsDeclaracion130 {
public:
    printmod::ClsGestorErrores* objGestorErrores = nullptr;
    objects::clsgestorObjetos* objGestorObjetos = nullptr;
    printmod::clsGestorMensajes* objGestorMensajes = nullptr;
    printmod::clsGestorParametros* objGestorParametros = nullptr;

    // The number of the return in the run, written into every error line.
    void lngNumeroDeclaracionProceso(int32_t p_lngNumeroDeclaracion);

    // The four instances at their defaults, in that order, added while none fails; a collection
    // that already holds one of them makes the addition fail ("Agregar Objeto").
    bool booNuevo(objects::clsgestorObjetos& p_GestorObjetos, vb::Collection& p_colDeclaracion);
    // The file map, rebuilt from scratch: file texts by counter (PDF_RESULTADO without its "."),
    // then the box table of the four objects under "TABLA_PARTIDAS" when nothing failed.
    bool booObtenerMAC_FIC(objects::clsgestorObjetos& p_GestorObjetos, const vb::Collection& p_colValoresDeclaracion,
                           vb::Collection& p_colMAC_FIC);
    // The taxpayer, then the return (also when the taxpayer failed); True when both pass.
    bool booValidar(objects::clsgestorObjetos& p_GestorObjetos, vb::Collection& p_colDeclaracion);
    // The print map, rebuilt from scratch: screen texts by counter (language "C"); a non-empty
    // "%"-tagged value of "DEC130" ends with "%" unless the map is for the internet sheet.
    bool booObtenerMAC_IMP(objects::clsgestorObjetos& p_GestorObjetos, const vb::Collection& p_colValoresDeclaracion,
                           vb::Collection& p_colMAC_IMP, bool p_booInternet);
    // A print map for paper made the internet sheet's: the "%" that ends each non-empty
    // "%"-tagged value of "DEC130" taken off, the items in their order.
    static void QuitarMarcas(objects::clsgestorObjetos& p_GestorObjetos, vb::Collection& p_colMAC_IMP);

    // One "095" line per mandatory property left empty, in definition order.
    bool booValidarDatosObligatorios(objects::clsgestorObjetos& p_GestorObjetos, const vb::Collection& p_colObjeto,
                                     const std::string& p_strObjeto, const std::string& p_strReferenciaDeclaracion);
    bool booValidarDeclarante(objects::clsgestorObjetos& p_GestorObjetos, vb::Collection& p_colDeclaracion);
    bool booValidarDeclaracion(objects::clsgestorObjetos& p_GestorObjetos, vb::Collection& p_colDeclaracion);

    // Words separated by blanks and commas.
    static int16_t intObtenerNumeroPalabras(const std::string& p_strTexto);
    // The declared amount lies within one cent of the computed one, both bounds included. A
    // failure of the arithmetic is no agreement.
    static bool booImporteEnTolerancia(vb::Currency p_curDeclarado, vb::Currency p_curCalculado);
    // The text without every occurrence of the trimmed character (a blank removes nothing).
    static std::string strEliminarCaracter(const std::string& p_strTexto, const std::string& p_strCaracter);

private:
    bool booAgregarObjeto(objects::clsgestorObjetos& p_GestorObjetos, const std::string& p_strObjeto,
                          vb::Collection& p_colDeclaracion);
    static void SustituirValor(vb::Collection& p_col, const std::string& p_strClave, const std::string& p_strValor);

    bool booValidarDatosDeclarante(objects::clsgestorObjetos& p_GestorObjetos, vb::Collection& p_colDeclaracion);
    bool booValidarEjercicioModeloPeriodo(objects::clsgestorObjetos& p_GestorObjetos, vb::Collection& p_colDeclaracion);
    bool booValidarDomiciliacionBancaria(objects::clsgestorObjetos& p_GestorObjetos, vb::Collection& p_colDeclaracion);
    bool booValidarFechaLocalidad(objects::clsgestorObjetos& p_GestorObjetos, vb::Collection& p_colDeclaracion);
    bool booValidarPorcentajes(objects::clsgestorObjetos& p_GestorObjetos, vb::Collection& p_colDeclaracion);
    bool booValidarImportes(objects::clsgestorObjetos& p_GestorObjetos, vb::Collection& p_colDeclaracion);
    bool booValidarAplazamientoDeuda(objects::clsgestorObjetos& p_GestorObjetos, vb::Collection& p_colDeclaracion);
    static bool booValidarCuentaBancaria(const std::string& p_strEntidad, const std::string& p_strSucursal,
                                         const std::string& p_strDC, const std::string& p_strCuenta);
    bool booObtenerValoresPorcentajes(std::vector<vb::Currency>& p_Lista, const vb::Collection& p_colDeclaracion);
    bool booObtenerValoresPartidas(std::vector<vb::Currency>& p_Lista, const vb::Collection& p_colDeclaracion);
    std::string strMensajeErrorPartidas(const std::string& p_strPartida);

    // The run's language and the text of a code in it.
    std::string strIdioma();
    std::string strMensaje(const std::string& p_strCodigo, const std::string& p_strTipo);
    // One line of the error file for this return.
    void Anotar(const std::string& p_strCodigo, const std::string& p_strTipo, const std::string& p_strTexto,
                const std::string& p_strReferencia);
    // Properties read through objGestorObjetos in the caller's type.
    std::string strLeer(const vb::Collection& p_colDeclaracion, const std::string& p_strObjeto,
                        const std::string& p_strPropiedad);
    int32_t lngLeer(const vb::Collection& p_colDeclaracion, const std::string& p_strObjeto,
                    const std::string& p_strPropiedad);
    vb::Currency curLeer(const vb::Collection& p_colDeclaracion, const std::string& p_strObjeto,
                         const std::string& p_strPropiedad);
    bool booLeer(const vb::Collection& p_colDeclaracion, const std::string& p_strObjeto,
                 const std::string& p_strPropiedad);
    std::string strReferencia(const vb::Collection& p_colDeclaracion);
    // The sum of the bank fields' numeric values: the account check runs when it is not 0.
    vb::Currency curSumaDomiciliacion(const vb::Collection& p_colDeclaracion);
    // A bank debit for the amount rules: the bank fields add up to more than 0.
    bool booHayDomiciliacion(const vb::Collection& p_colDeclaracion);

    int32_t m_lngNumeroDeclaracion = 0;
};

// The instance of an object in a return collection (shared, so writes reach the return).
vb::Collection colInstancia(const vb::Collection& p_colDeclaracion, const std::string& p_strObjeto);
// A property of the return read in its memory type; a refused read is an error.
vb::Variant varPropiedad(objects::clsgestorObjetos& p_gestor, const vb::Collection& p_colDeclaracion,
                         const std::string& p_strObjeto, const std::string& p_strPropiedad);
// A value written to a property of the return; a refused value is an error.
void AsignarPropiedad(objects::clsgestorObjetos& p_gestor, const vb::Collection& p_colDeclaracion,
                      const std::string& p_strObjeto, const std::string& p_strPropiedad, const vb::Variant& p_valor);

}  // namespace printmodule
