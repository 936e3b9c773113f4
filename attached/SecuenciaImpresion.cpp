/*
 * Takes a stored document from loading to the printer as a chain of steps under one trap, where a
 * False answer is turned into a failure and skips the steps after it. The loaded data become print
 * values in colMAC, which fill the normal pages; list lines that do not fit are set aside by page
 * code and fill the annex pages. The finished file is then sent once per copy. Results of the
 * copies are kept outside the steps, so the closing boxes can report them even when the last step
 * was cut short.
 */
#include "attached/SecuenciaImpresion.h"

#include <memory>

#include "attached/VARGLOBAL.h"
#include "attached/clsDocumentoAdjunto.h"
#include "attached/clsImpresion.h"
#include "common/UTL_COL.h"
#include "objects/clsgestorObjetos.h"
#include "platform/ErrorTrap.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"
#include "printx/ClsProcesadorImpresion.h"
#include "printx/clsCampoImpresion.h"
#include "printx/clsListaImpresion.h"
#include "printx/clsPaginaImpresion.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"

namespace attached::SecuenciaImpresion {

namespace {

const char* const kTitulo = "Imprimir Documento";

// The lines of every list that overflowed into the annex page, in the order they were set
// aside, each keyed as the detail field of the annex page's own list prints it.
vb::Collection colDetallesAnexo(const vb::Collection& p_colListas, printx::clsPaginaImpresion& p_objPagina) {
    const auto lista = p_objPagina.colListas().Item(1).as<printx::clsListaImpresion>();
    std::string claveDetalle;
    for (const auto& e : lista->colCampos()) {
        const auto campo = e.value.as<printx::clsCampoImpresion>();
        // A detail field with counter 7 makes the key "K_7". If the list has several such fields,
        // the last one read decides.
        if (campo->strLST_Tipo() == "DETALLE") claveDetalle = "K_" + std::to_string(campo->lngContador());
    }
    vb::Collection detalles = vb::Collection::New();
    for (const auto& l : p_colListas)
        for (const auto& f : vb::Collection::from(l.value)) {
            const vb::Collection origen = vb::Collection::from(f.value);
            // Without a detail field there is no key to file the line under, so it is passed on as
            // it came.
            if (claveDetalle.empty()) {
                detalles.Add(origen);
                continue;
            }
            vb::Collection linea = vb::Collection::New();
            // Only the first item of the line is taken over, under the annex field's key instead
            // of its own.
            linea.Add(origen.Item(1), claveDetalle);
            detalles.Add(linea);
        }
    return detalles;
}

}  // namespace

void ImprimirDocumento(clsDocumentoAdjunto& p_objDocumento, clsImpresion& p_objImpresion,
                       const std::string& p_strIdioma, const std::string& p_strTitulo,
                       const std::function<void(bool)>& p_fnOcupado) {
    bool ocupado = false;
    // Every step runs under the one trap; a failure stops what follows.
    platform::TrapSteps paso(kTitulo, platform::AfterFailure::Stop);
    const std::string objeto = p_objDocumento.convenio().strObjeto;
    const std::string firma = p_objDocumento.strPropiedad("FIRMA_FEC");
    vb::Collection colDatos = vb::Collection::New(), colMAC = vb::Collection::New();
    std::string loc, fecha, impresora;
    int16_t copias = 0;
    std::shared_ptr<printx::ClsProcesadorImpresion> procesador;

    // Validation needs the calculated values, and the options are asked only after it, so the user
    // is not questioned about a document that cannot be printed.
    paso([&] {
        if (!p_objDocumento.booBAS_MEM(colDatos)) paso.fail();
    });
    paso([&] { p_objDocumento.ObtenerValoresCalculados(colDatos, p_strIdioma); });
    paso([&] {
        std::string campo;
        if (!p_objDocumento.booValidar(vb::Collection::from(colDatos.Item(objeto)), p_strIdioma, campo, ""))
            paso.fail();
    });
    paso([&] {
        if (!p_objImpresion.booRecuperarDatosImpresion(p_strIdioma, loc, fecha, impresora, copias)) {
            paso.fail();
            return;
        }
        if (p_fnOcupado) p_fnOcupado(true);
        // Remembers that the busy state was switched on, so the end of the sequence switches it
        // off only in that case.
        ocupado = true;
    });
    paso([&] {
        vb::Collection instancia = vb::Collection::from(colDatos.Item(objeto));
        // A place " Bilbao " and a date "X" give "Bilbao X"; with an empty place the outer trim
        // removes the leading blank and the date stands alone.
        VARGLOBAL::GestorObjetos().AsignarValor(objeto, firma, vb::Variant(vb::Trim(vb::Trim(loc) + " " + fecha)),
                                                instancia);
        VARGLOBAL::GestorObjetos().booObtenerMAC_IMP(instancia, objeto, colMAC, false, "C");
    });
    paso([&] {
        vb::Collection ninguna;
        procesador = VARGLOBAL::ProcesadorImpresion().objProcesadorImpresion_ModoFichero("", "", true, "", ninguna);
        if (!procesador) paso.fail();
    });
    std::vector<int16_t> fallidas;
    std::vector<std::string> guardados;
    paso([&] {
        // With no copies asked for, nothing is laid out and no box appears.
        if (copias <= 0) return;
        vb::Collection colListadosAnexos = vb::Collection::New();
        std::vector<std::shared_ptr<printx::clsPaginaImpresion>> paginas;
        // The list is walked twice. The normal pages must come first, because printing them fills
        // colListadosAnexos, which decides the annex pages needed.
        for (const auto& e : procesador->colPaginas()) paginas.push_back(e.value.as<printx::clsPaginaImpresion>());
        for (const auto& pagina : paginas)
            if (pagina->strAnexo() == "N")
                p_objImpresion.ImprimirPaginaNormal(*procesador, *pagina, colMAC, p_strTitulo, colListadosAnexos);
        for (const auto& pagina : paginas) {
            if (pagina->strAnexo() != "S") continue;
            const std::string codigo = vb::UCase(vb::Trim(pagina->strCodigo()));
            // An annex page is printed only when lines were set aside under its code, trimmed and
            // in capitals.
            if (!UTL_COL::booPertenece(codigo, colListadosAnexos)) continue;
            vb::Collection colDetalles =
                colDetallesAnexo(vb::Collection::from(colListadosAnexos.Item(codigo)), *pagina);
            p_objImpresion.ImprimirPaginaAnexo(*procesador, *pagina, colMAC, colDetalles);
        }
        // A document that lost anything on its way is printed in no copy.
        const bool completo = procesador->FinalizarDocumento();
        for (int16_t copia = 1; copia <= copias; ++copia) {
            std::string adicional;
            vb::Collection ninguna;
            // An incomplete document skips the print call, so with three copies asked for the box
            // lists "1, 2, 3". Otherwise a copy that fails is noted and the loop goes on to the
            // next.
            if (!completo ||
                !procesador->booImprimir_DocFichero(procesador->strFicheroDOC(), impresora, true, adicional, ninguna))
                fallidas.push_back(copia);
            else if (printx::SalidaImpresora* salida = procesador->objSalidaImpresora())
                if (const std::string pdf = salida->strUltimoPdf(); !pdf.empty()) guardados.push_back(pdf);
        }
    });
    // The user learns where each copy the PDF printer made went, in a box titled as the job (the
    // document that printed it).
    if (!guardados.empty()) {
        std::string texto;
        for (const std::string& pdf : guardados)
            texto += (texto.empty() ? "" : "\n") +
                     platform::textIn(p_strIdioma == "E", platform::Txt::DocumentoGuardado, pdf);
        platform::MsgBox(texto, platform::Buttons::OK, platform::Icon::Information, p_strTitulo);
    }
    if (!fallidas.empty()) {
        std::string lista;
        for (int16_t c : fallidas) lista += (lista.empty() ? "" : ", ") + std::to_string(c);
        platform::MsgBox(platform::text(platform::Txt::AdjuntoCopiaNoImpresa, lista, copias), platform::Buttons::OK,
                         platform::Icon::Information, kTitulo);
    }
    // Runs outside the steps, so the busy state is lifted after a failure too, once the boxes are
    // closed.
    if (ocupado && p_fnOcupado) platform::trapIgnore([&] { p_fnOcupado(false); });
}

}  // namespace attached::SecuenciaImpresion
