#pragma once
// One page of a printable document: its background image, orientation, sheet number, marks,
// printable lists (filled with the page) and printable fields (loaded on first use and kept).
//
// Marks: the page's MARCAS column is a comma-separated list of NAME=VALUE items (blanks ignored,
// names and values upper-cased; an item without "=" gives the empty value, one with two "=" is a
// syntax error). Every name must be registered by the page's document; registered marks the
// page does not mention hold the empty value.
//
// Fields: those of the fields table on this page that join [PARTIDAS MAESTRO] on their counter
// (a field without a box row is never loaded), top to bottom and left to right (PY, PX), less the
// fields that belong to a list, which their list prints.
//
// Printing: every way of printing starts with the background (ImprimirPreImpreso) and draws in
// the processor's output mode. A normal page prints only when it has something to show and ends
// with a page break; a listing sheet, an annex page and the test sheet leave the break (and the
// orientation) to their caller. Failures are trapped and shown under "Asignar
// Propiedades", "booCargarListas", "booAsignarMarcas", "objListaImpresion" and "colCampos"; the
// mark messages are fixed Spanish texts in both languages.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Database.h"
#include "runtime/Collection.h"

namespace printx {

class ClsProcesadorImpresion;
class clsDocumentoImpresion;
class clsListaImpresion;

class clsPaginaImpresion : public vb::Object {
public:
    const std::string& strDocumento() const { return m_strDocumento; }
    void strDocumento(const std::string& v) { m_strDocumento = v; }
    const std::string& strCodigo() const { return m_strCodigo; }
    void strCodigo(const std::string& v) { m_strCodigo = v; }
    const std::string& strDescripcion() const { return m_strDescripcion; }
    void strDescripcion(const std::string& v) { m_strDescripcion = v; }
    // File name of the background image in the processor's images folder, upper-cased.
    const std::string& strFichero() const { return m_strFichero; }
    void strFichero(const std::string& v) { m_strFichero = v; }
    // Printed even when none of its data is filled.
    bool booVital() const { return m_booVital; }
    void booVital(bool v) { m_booVital = v; }
    const std::string& strTag() const { return m_strTag; }
    void strTag(const std::string& v) { m_strTag = v; }
    // "H" landscape, "V" portrait.
    const std::string& strOrientacion() const { return m_strOrientacion; }
    void strOrientacion(const std::string& v) { m_strOrientacion = v; }
    const std::string& strNumHoja() const { return m_strNumHoja; }
    void strNumHoja(const std::string& v) { m_strNumHoja = v; }
    // "A" for an annex page.
    const std::string& strAnexo() const { return m_strAnexo; }
    void strAnexo(const std::string& v) { m_strAnexo = v; }
    const std::string& strEspecial() const { return m_strEspecial; }
    void strEspecial(const std::string& v) { m_strEspecial = v; }
    // The page's identifier in the common transmission format; the sheet number when empty.
    const std::string& strIdPagFtoComun() const { return m_strIdPagFtoComun; }
    void strIdPagFtoComun(const std::string& v) { m_strIdPagFtoComun = v; }
    // Breakdown page number handed to every field the page prints; the engine never changes it.
    int32_t lngNumBarra() const { return m_lngNumBarra; }
    void lngNumBarra(int32_t v) { m_lngNumBarra = v; }
    // 2 landscape, 1 portrait: the printer's codes.
    int32_t lngOrientacion() const;
    // The page's lists, each under "K_" + its identifier (the same collection twice).
    vb::Collection colListasImpresion() const { return m_colListas; }
    vb::Collection colListas() const { return m_colListas; }
    bool booEsAnexo() const;
    // The list of that identifier (upper-cased, trimmed); nothing, after two boxes, when there is none.
    std::shared_ptr<clsListaImpresion> objListaImpresion(const std::string& p_strCodigo) const;
    // The mark's value; a mark the page does not hold is reported ("No se encuentra la marca ...")
    // and reads as the empty text / is not set. The setter stores the value as given.
    std::string strMarca(const std::string& p_strNombre) const;
    void strMarca(const std::string& p_strNombre, const std::string& p_strValor);
    // Code TAB description TAB file TAB "S"/"N" (vital) TAB tag.
    std::string strPropiedadesGrid() const;
    // The grid line of field number p_lngNum (from 1) of colCampos; empty when there is none.
    std::string strPropiedadesCampos(ClsProcesadorImpresion& p_objPi, int32_t p_lngNum);

    // Engine members.
    // Fills the page from its row of the processor's pages query, then its marks and lists.
    // An empty ID_PAG_FTO_COMUN takes the sheet number, in the row too.
    bool booAsignarPropiedades(const platform::DatabaseRef& p_Dtb, const clsDocumentoImpresion& p_Documento,
                               vb::Collection& p_colFila, const std::string& p_strTablaListas,
                               const std::string& p_strTablaCampos);
    // The page's own fields (clsCampoImpresion), loaded on first use from the processor's
    // definitions; Nothing when they cannot be loaded (the next call tries again).
    vb::Collection colCampos(const ClsProcesadorImpresion& p_objPi);
    // The processor's images folder joined with strFichero.
    std::string strRutaPreimpreso(const ClsProcesadorImpresion& p_objPi) const;
    bool booCargarListas(const platform::DatabaseRef& p_Dtb, const clsDocumentoImpresion& p_Documento,
                         const std::string& p_strTablaListas, const std::string& p_strTablaCampos);
    bool booAsignarMarcas(const std::string& p_strMarcas, const clsDocumentoImpresion& p_Documento);
    bool booAgregarMarca(const std::string& p_strNombre, const std::string& p_strValor);

    // The background: the renderer's page record in file mode; the page image in printer mode,
    // with the test-build mark over it when the program is a test build.
    void ImprimirPreImpreso(ClsProcesadorImpresion& p_objPi);
    // Prints the page when it is vital, p_booImprimirSiempre, a list of the new kind has rows or a
    // vital field has a value; p_booPaginaImpresa tells whether it was printed.
    void ImprimirPag(ClsProcesadorImpresion& p_objPi, const vb::Collection& p_Datos, const bool& p_booImprimirSiempre,
                     const vb::Collection& p_colDatosListas, bool& p_booPaginaImpresa);
    // One sheet of a listing: up to p_lngMax rows taken from the front of p_DatosList.
    void ImprimirListado(ClsProcesadorImpresion& p_objPi, const vb::Collection& p_Datos, vb::Collection& p_DatosList,
                         int32_t p_lngMax, const int32_t& p_lngSalto);
    // The background and one free value per row of p_Datos, which is emptied.
    void ImprimirAnexo(ClsProcesadorImpresion& p_objPi, vb::Collection& p_Datos);
    void ImprimirPaginaPrueba(ClsProcesadorImpresion& p_objPi);

private:
    bool booValorVital(ClsProcesadorImpresion& p_objPi, const vb::Collection& p_Datos, const char* p_strTitulo);
    void ImprimirContenidoPagina(ClsProcesadorImpresion& p_objPi, const vb::Collection& p_Datos,
                                 const vb::Collection& p_colDatosListas);
    void ImprimirContenidoListado(ClsProcesadorImpresion& p_objPi, const vb::Collection& p_Datos,
                                  vb::Collection& p_DatosList, int32_t p_lngMax, const int32_t& p_lngSalto);

    std::string m_strDocumento, m_strCodigo, m_strDescripcion, m_strFichero;
    bool m_booVital = false;
    std::string m_strTag, m_strOrientacion = "V", m_strNumHoja, m_strAnexo, m_strEspecial, m_strIdPagFtoComun;
    int32_t m_lngNumBarra = 0;
    vb::Collection m_colListas;
    vb::Collection m_colMarcas;
    vb::Collection m_colCampos = vb::Collection::New();
};

}  // namespace printx
