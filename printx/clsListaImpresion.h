#pragma once
// One printable list of a page: a block of the form whose fields repeat once per element of the
// caller's list data, in rows ("F") or columns ("C"), in one or more sub-lists, with a line of
// totals; elements that do not fit continue on an annex page. Defined by one row of the lists
// table and by the fields that name it in LST_ID.
//
// Kinds: a list of the new kind (CONTADOR 0 or empty) takes the fields whose LST_ID is its
// identifier on the page it is defined on; a list of the old kind (any other CONTADOR) takes the
// table fields on the line of its guide field; both kinds join [PARTIDAS MAESTRO] on the field's
// counter, which gives every field its box number and kind. An external list is a list of the new kind loaded
// on its annex page: there it keeps only its "DETALLE" fields, moved so that the first stands at
// (ADI_PX, ADI_PY), takes ADI_NUM_LINEAS elements per sub-list and is of sub-list kind "SIMPLE".
//
// Printing: element by element, each sub-list followed by its totals line; the fields work out
// their places from the sub-list and element numbers. Loading traps its own failures
// ("booCargar", "booCargarCampos") and returns false after any of them.
#include <cstdint>
#include <string>

#include "platform/Database.h"
#include "runtime/Collection.h"

namespace printx {

class ClsProcesadorImpresion;
class clsPaginaImpresion;

class clsListaImpresion : public vb::Object {
public:
    const std::string& strID_Documento() const { return m_strID_Documento; }
    void strID_Documento(const std::string& v) { m_strID_Documento = v; }
    const std::string& strID_Pagina() const { return m_strID_Pagina; }
    void strID_Pagina(const std::string& v) { m_strID_Pagina = v; }
    const std::string& strID_Lista() const { return m_strID_Lista; }
    void strID_Lista(const std::string& v) { m_strID_Lista = v; }
    const std::string& strID_PaginaDefinicion() const { return m_strID_PaginaDefinicion; }
    void strID_PaginaDefinicion(const std::string& v) { m_strID_PaginaDefinicion = v; }
    int32_t lngContador() const { return m_lngContador; }
    void lngContador(int32_t v) { m_lngContador = v; }
    int32_t lngLineas() const { return m_lngLineas; }
    void lngLineas(int32_t v) { m_lngLineas = v; }
    int32_t lngSalto() const { return m_lngSalto; }
    void lngSalto(int32_t v) { m_lngSalto = v; }
    const std::string& strOrientacion() const { return m_strOrientacion; }
    void strOrientacion(const std::string& v) { m_strOrientacion = v; }
    const std::string& strID_PaginaAnexo() const { return m_strID_PaginaAnexo; }
    void strID_PaginaAnexo(const std::string& v) { m_strID_PaginaAnexo = v; }
    int32_t lngAdi_Px() const { return m_lngAdi_Px; }
    void lngAdi_Px(int32_t v) { m_lngAdi_Px = v; }
    int32_t lngAdi_Py() const { return m_lngAdi_Py; }
    void lngAdi_Py(int32_t v) { m_lngAdi_Py = v; }
    int32_t lngAdi_NumLineas() const { return m_lngAdi_NumLineas; }
    void lngAdi_NumLineas(int32_t v) { m_lngAdi_NumLineas = v; }
    int32_t lngSublista_Numero() const { return m_lngSublista_Numero; }
    void lngSublista_Numero(int32_t v) { m_lngSublista_Numero = v; }
    int32_t lngSublista_Salto() const { return m_lngSublista_Salto; }
    void lngSublista_Salto(int32_t v) { m_lngSublista_Salto = v; }
    // "SIMPLE" or "DETALLE".
    const std::string& strSublista_Tipo() const { return m_strSublista_Tipo; }
    void strSublista_Tipo(const std::string& v) { m_strSublista_Tipo = v; }
    const std::string& strCampoLibre() const { return m_strCampoLibre; }
    void strCampoLibre(const std::string& v) { m_strCampoLibre = v; }
    // Breakdown page number handed to every field the list prints.
    int32_t lngNumBarra() const { return m_lngNumBarra; }
    void lngNumBarra(int32_t v) { m_lngNumBarra = v; }

    bool booListaConAnexoPersonalizado() const;
    // (sub-lists + 1) x elements per sub-list; 0 beyond 32 bits.
    int32_t lngCapacidad() const;
    // The fields in query order; Nothing, after a box, for a list never loaded.
    vb::Collection colCampos() const;
    int32_t lngIncrementoX() const { return m_strOrientacion == "C" ? m_lngSalto : 0; }
    int32_t lngIncrementoY() const { return m_strOrientacion == "C" ? 0 : m_lngSalto; }
    bool booNuevaVersion() const { return m_lngContador == 0; }
    bool booExterna() const { return m_strID_PaginaDefinicion != m_strID_Pagina; }

    // Loads the list from its row of the lists table, on the page being filled, and its fields
    // from the fields table (joined to [PARTIDAS MAESTRO] for the new kind).
    bool booCargar(const clsPaginaImpresion& p_Pagina, const vb::Collection& p_colPropiedades,
                   const platform::DatabaseRef& p_Dtb, const std::string& p_strTablaCampos);

    // Prints the list data ("DATOS" and "TOTALES", or for "DETALLE" one such group per sub-list);
    // elements by "K_" + counter when p_booRecuperarDatosPorContador, else by field position.
    // Elements beyond what the list holds are announced and not printed. True when nothing failed.
    bool booImprimir(ClsProcesadorImpresion& p_objPi, const vb::Collection& p_colDatos,
                     bool p_booRecuperarDatosPorContador);
    // Every field of kind p_strTipoElemento ("DETALLE" or "TOTAL") with its value from the element.
    bool booImprimirElementoLista(ClsProcesadorImpresion& p_objPi, const vb::Collection& p_colDatos,
                                  int32_t p_lngSubLista, int32_t p_lngNumElemento, bool p_booRecuperarDatosPorContador,
                                  const std::string& p_strTipoElemento);

private:
    bool booComprobarParametros(const vb::Collection& p_colDatos);
    void AvisarCapacidad(long p_lngElementos, long p_lngCapacidad, const char* p_strAviso);
    bool booCargarCampos(const platform::DatabaseRef& p_Dtb, const std::string& p_strTablaCampos);
    bool booCargarCamposNuevos(const platform::DatabaseRef& p_Dtb, const std::string& p_strTablaCampos);
    bool booCargarCamposAntiguos(const platform::DatabaseRef& p_Dtb, const std::string& p_strTablaCampos);
    void AgregarCampos(const vb::Collection& p_colFilas, bool p_booSoloDetalle);

    std::string m_strID_Documento, m_strID_Pagina, m_strID_Lista, m_strID_PaginaDefinicion;
    int32_t m_lngContador = 0, m_lngLineas = 0, m_lngSalto = 0;
    std::string m_strOrientacion, m_strID_PaginaAnexo;
    int32_t m_lngAdi_Px = 0, m_lngAdi_Py = 0, m_lngAdi_NumLineas = 0;
    int32_t m_lngSublista_Numero = 0, m_lngSublista_Salto = 0;
    std::string m_strSublista_Tipo, m_strCampoLibre;
    int32_t m_lngNumBarra = 0;
    vb::Collection m_colCampos;
};

}  // namespace printx
