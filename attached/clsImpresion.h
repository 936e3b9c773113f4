#pragma once
// Printing of an attached document: the print options (locality, date, printer, copies) through
// the shared options window, a normal page whose long texts become the lines of its lists (the
// lines that do not fit set aside for the list's annex page, the annex sheets they need in the
// list's total fields), and an annex page with the lines set aside for it.
//
// Failures: each member shows a run-time failure under its own title ("Imprimir página normal",
// "Imprimir Página Anexo", "Recuperar Datos impresión", "Calcular nº Hojas", "Texto a colección")
// and goes on with its next step; the print engine reports its own failures.
#include <cstdint>
#include <string>

#include "runtime/Collection.h"

namespace printx {
class ClsProcesadorImpresion;
class clsPaginaImpresion;
}  // namespace printx

namespace attached {

class clsImpresion {
public:
    // Prints the annex page with the lines p_colDetalles in its first list; the engine repeats
    // the sheet as often as the lines need.
    void ImprimirPaginaAnexo(printx::ClsProcesadorImpresion& p_objProcImp, printx::clsPaginaImpresion& p_objPagAnexo,
                             vb::Collection& p_colMAC, vb::Collection& p_colDetalles);
    // Prints the normal page; the overflow of its lists goes to p_colListadosAnexos under the
    // annex page's code, a collection of line collections by list identifier. Several lists
    // (of one page or of several) that overflow into one annex page are all kept there.
    void ImprimirPaginaNormal(printx::ClsProcesadorImpresion& p_objProcImp, printx::clsPaginaImpresion& p_objPagina,
                              vb::Collection& p_colMAC, const std::string& p_strTitulo,
                              vb::Collection& p_colListadosAnexos);
    // Shows the options window (copies for the administration hidden); True when accepted, and
    // then the four values are set. Cancelled: False, the four left as they were.
    bool booRecuperarDatosImpresion(const std::string& p_strIdioma, std::string& p_strLoc, std::string& p_strFecha,
                                    std::string& p_strImpresora, int16_t& p_intCop);

    // Annex sheets for n lines at s lines a sheet; 0 for no lines or no lines per sheet.
    static int16_t intCalcularHojas(int16_t p_intLineas, int16_t p_intLineasHoja);
    // Adds the text's lines at width p_lngAncho to the collection (plain texts, converted to the
    // printed form). CR LF, a lone CR and a lone LF each end a line; a line breaks after its last
    // blank, or is cut at the width when it has none. A width below 1 adds nothing.
    static void TextoAColeccion(vb::Collection& p_colLineas, const std::string& p_strTexto, int32_t p_lngAncho);
    // The document's print definitions as this class needs them: every list with a "DETALLE"
    // field has a width of at least 1, and every list with an annex page has at least 1 line on
    // an annex sheet. Otherwise a box names the list and the result is False.
    static bool booDefinicionesCorrectas(printx::ClsProcesadorImpresion& p_objProcImp);
};

}  // namespace attached
