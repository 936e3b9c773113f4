#pragma once
// One field of a printed form: where on its page (twips from the top-left corner) one value of
// the print data is written, with the length, alignment and kind the value takes and the box of
// the model it belongs to. The print data already holds the texts to print: the field only finds
// its value under "K_" and its counter, fits it to its length and alignment ("BMP" paths are
// never fitted) and sends it to the processor's output (SalidaImpresion.h) by the output mode.
//
// Every member traps its own failures: a box with the failure's description under the member's
// title ("Valor Campo", "Imprimir Campo", "Imprimir Anexo", "ImprimirCampoListaImpresion",
// "Valor Prueba", "strAjustarValorImpresion", "Asignar Propiedades"), then the next step; the
// sending itself and the read-only members report nothing.
#include <cstdint>
#include <string>

#include "runtime/Collection.h"

namespace printx {

class ClsProcesadorImpresion;
class clsListaImpresion;

class clsCampoImpresion : public vb::Object {
public:
    const std::string& strDescripcion() const { return m_strDescripcion; }
    void strDescripcion(const std::string& v) { m_strDescripcion = v; }
    const std::string& strPagina() const { return m_strPagina; }
    void strPagina(const std::string& v) { m_strPagina = v; }
    int32_t lngPx() const { return m_lngPx; }
    void lngPx(int32_t v) { m_lngPx = v; }
    int32_t lngPy() const { return m_lngPy; }
    void lngPy(int32_t v) { m_lngPy = v; }
    int32_t lngLongitud() const { return m_lngLongitud; }
    void lngLongitud(int32_t v) { m_lngLongitud = v; }
    // "TXT", "NUM", "IMP" or "BMP".
    const std::string& strTipo() const { return m_strTipo; }
    void strTipo(const std::string& v) { m_strTipo = v; }
    // "I" left, "D" right, "C" centred.
    const std::string& strAlineacion() const { return m_strAlineacion; }
    void strAlineacion(const std::string& v) { m_strAlineacion = v; }
    int32_t lngContador() const { return m_lngContador; }
    void lngContador(int32_t v) { m_lngContador = v; }
    int32_t lngPartida_Numero() const { return m_lngPartida_Numero; }
    void lngPartida_Numero(int32_t v) { m_lngPartida_Numero = v; }
    const std::string& strPartida_Tipo() const { return m_strPartida_Tipo; }
    void strPartida_Tipo(const std::string& v) { m_strPartida_Tipo = v; }
    const std::string& strObjeto() const { return m_strObjeto; }
    void strObjeto(const std::string& v) { m_strObjeto = v; }
    const std::string& strPropiedad() const { return m_strPropiedad; }
    void strPropiedad(const std::string& v) { m_strPropiedad = v; }
    const std::string& strVital() const { return m_strVital; }
    void strVital(const std::string& v) { m_strVital = v; }
    const std::string& strTag() const { return m_strTag; }
    void strTag(const std::string& v) { m_strTag = v; }
    bool booTabla() const { return m_booTabla; }
    void booTabla(bool v) { m_booTabla = v; }
    const std::string& strLST_ID() const { return m_strLST_ID; }
    void strLST_ID(const std::string& v) { m_strLST_ID = v; }
    // "DETALLE" (every element) or "TOTAL" (with the totals).
    const std::string& strLST_Tipo() const { return m_strLST_Tipo; }
    void strLST_Tipo(const std::string& v) { m_strLST_Tipo = v; }
    const std::string& strLST_FtoComun() const { return m_strLST_FtoComun; }
    void strLST_FtoComun(const std::string& v) { m_strLST_FtoComun = v; }
    // Line step in twips between listing rows.
    int32_t lngSalto() const { return m_lngSalto; }
    void lngSalto(int32_t v) { m_lngSalto = v; }
    bool booListaConAnexoPersonalizado() const { return true; }

    // Prints the test value (StrDatoPrueba) at the field's place; reports nothing.
    void ImprimirCampoPrueba(ClsProcesadorImpresion& p_objPi);
    // The value under "K_" + counter, fitted. A missing value is reported once ("Valor Campo")
    // and gives the empty text, so nothing is printed. p_objPi may be null (fitting only).
    std::string strValor(const vb::Collection& p_Datos, const ClsProcesadorImpresion* p_objPi);
    // One free value of an annex page: "K_PX", "K_PY", "K_ALIN", "K_LON", "K_TIP", "K_VALOR".
    void ImprimirAnexo(ClsProcesadorImpresion& p_objPi, const vb::Collection& p_Datos, int32_t p_lngNumBarra);
    void ImprimirCampo(ClsProcesadorImpresion& p_objPi, const vb::Collection& p_Datos, int32_t p_lngNumBarra);
    // One value of a list element (or its totals, for a "TOTAL" field): the value of the element's
    // data when p_booRecuperarValorColeccion, else p_strValor fitted.
    void ImprimirCampoListaImpresion(ClsProcesadorImpresion& p_objPi, const clsListaImpresion& p_objLista,
                                     int32_t p_lngNumSubLista, int32_t p_lngNumElemento, const std::string& p_strValor,
                                     int32_t p_lngNumBarra, const bool& p_booRecuperarValorColeccion,
                                     const vb::Collection& p_colDatos);
    // Row p_lngFila of a listing: y = lngPy + (row - 1) x step; the step becomes lngSalto.
    void ImprimirCampoListado(ClsProcesadorImpresion& p_objPi, const vb::Collection& p_Datos, int32_t p_lngFila,
                              int32_t p_lngNumBarra, const int32_t& p_lngSalto);
    // The counter in decimal, cut to "X" x length when longer, padded with "X" when shorter.
    std::string StrDatoPrueba();
    bool booListaNueva() const { return !m_strLST_ID.empty(); }
    // Description TAB x TAB y TAB counter TAB "S"/"N" (vital).
    std::string strPropiedadesGrid() const;
    bool booVital() const { return m_strVital != "N"; }

    // Engine members.
    // Fills the field from a definition row (PX, PY, NUM, CONTADORPARTIDA, TAG, VITAL,
    // PARTIDA_NUMERO, PARTIDA_TIPO, ALINEACION, TABLA, TIPO, LST_ID, LST_TIPO, LST_FTO_COMUN).
    // Every step runs; a missing column fails its step (reported unless p_booSinMensajes) and
    // leaves its property as it was. A kind outside "T/TXT, N/%/Q/NUM, I/$/IMP, B/BMP" gives
    // "TXT", is always reported and fails the filling.
    bool booAsignarPropiedades(const vb::Collection& p_colPropiedades, bool p_booSinMensajes,
                               const std::string& p_strPagina);
    // A "BMP" value unchanged; a reference value ("($" digits "$" ... "$)", at least 7 long)
    // upper-cased and trimmed; otherwise aligned within the length, except that while the
    // processor writes XML print records a longer value is kept whole. An "IMP" or "NUM" value
    // longer than the field is never cut (that would drop its leading digits): it is reported
    // and kept whole, trimmed.
    std::string strAjustarValorImpresion(const std::string& p_strValor, const ClsProcesadorImpresion* p_objPi);
    // Sends a value that is not blank to the processor's output by its mode; reports nothing.
    void EnviarValorImpresion(ClsProcesadorImpresion& p_objPi, const std::string& p_strValor, int32_t p_lngX,
                              int32_t p_lngY, int32_t p_lngLinea, int32_t p_lngNumBarra);

private:
    bool booRellenar(const vb::Collection& p_colPropiedades, bool p_booSinMensajes, const std::string& p_strPagina,
                     bool p_booConPartidaYLista);

    std::string m_strDescripcion, m_strPagina;
    int32_t m_lngPx = 0, m_lngPy = 0, m_lngLongitud = 0;
    std::string m_strTipo, m_strAlineacion;
    int32_t m_lngContador = 0, m_lngPartida_Numero = 0;
    std::string m_strPartida_Tipo, m_strObjeto, m_strPropiedad, m_strVital, m_strTag;
    bool m_booTabla = false;
    std::string m_strLST_ID, m_strLST_Tipo, m_strLST_FtoComun;
    int32_t m_lngSalto = 200;
};

}  // namespace printx
