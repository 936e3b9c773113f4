/*
 * Takes in a document's print records one at a time, keeping the raw line for output beside a
 * parsed tree of properties, pages and fields. The record file is written from the raw lines,
 * while the page images are found through the tree. Order matters: a field joins the last page
 * added, and the variables must be filled before the pages, because BORRADOR is consulted as a
 * page arrives. Saving chains temporary files: records, document file with images, Base64 text,
 * and finally the zip at the caller's path.
 */
#include "printx/clsDocOLM.h"
#include "printx/clsB64.h"
#include "printx/clsFicIMP.h"
#include "printx/clsGesDocOLM.h"

#include "common/UTL_FIC.h"
#include "platform/Encoding.h"
#include "platform/ErrorTrap.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"
#include "printx/B_FUN_IMAGEN.h"
#include "runtime/Strings.h"

namespace printx {

clsDocOLM::clsDocOLM()
    : colPaginas(vb::Collection::New()),
      colVariablesInternet(vb::Collection::New()),
      m_colRegistrosRIM(vb::Collection::New()) {}

bool clsDocOLM::booAgregarRegistroImpresion(const std::string& p_strRegistro) {
    bool ok = false;
    platform::trapShow("booAgregarRegistroImpresion", [&] {
        std::string tipo;
        std::string datos;
        // Checked before anything is stored, so a refused record enters neither the raw lines nor
        // the tree.
        if (!B_FUN_IMAGEN::booDescomponerRegistroImpresion(p_strRegistro, tipo, datos)) return;
        // The line is kept whatever its type: a type other than the three below still counts in
        // lngNumRegsRIM, is written out and gives true.
        m_colRegistrosRIM.Add(p_strRegistro);
        if (tipo == "DOC") {
            vb::Collection propiedades = B_FUN_IMAGEN::colObtenerValoresRegistro(datos);
            // A "DOC" record that yields no values leaves the earlier properties in place.
            if (propiedades) colPropiedades = propiedades;
        } else if (tipo == "PAG") {
            vb::Collection pagina = B_FUN_IMAGEN::colNuevaPagina();
            // The new page comes with a property set of its own, which has to go before the
            // record's set can be added under the same key.
            pagina.Remove("PROPIEDADES");
            vb::Collection propiedades = B_FUN_IMAGEN::colObtenerValoresRegistro(datos);
            if (propiedades) {
                // The tree keeps just the file name of the preprinted image; the raw line stored
                // above still has the value as it came.
                B_FUN_IMAGEN::strPropiedadObjeto(
                    propiedades, "PREIMPRESO_WMF",
                    UTL_FIC::strExtraerNombreFichero(B_FUN_IMAGEN::strPropiedadObjeto(propiedades, "PREIMPRESO_WMF")));
                pagina.Add(propiedades, "PROPIEDADES");
                if (strVariableInternet("BORRADOR") == "S") {
                    vb::Collection campos = pagina.Sub("CAMPOS");
                    AgregarCampo(campos, "TXT", 10, 10, strTextoCopiaNoValida());
                    AgregarCampo(campos, "MBO", 3000, 14400, strTextoCopiaNoValida());
                }
            }
            colPaginas.Add(pagina);
        } else if (tipo == "CAM") {
            // A field that comes before the first page has nowhere to go in the tree. It is
            // accepted all the same, and its raw line has already been kept.
            if (colPaginas.Count() == 0) {
                ok = true;
                return;
            }
            vb::Collection propiedades = B_FUN_IMAGEN::colObtenerValoresRegistro(datos);
            // Collections count from 1, so the item at Count() is the page added last.
            if (propiedades) colPaginas.Sub(colPaginas.Count()).Sub("CAMPOS").Add(propiedades);
        }
        ok = true;
    });
    return ok;
}

void clsDocOLM::AgregarCampo(vb::Collection& p_colCampos, const std::string& p_strTipo, int32_t p_lngX, int32_t p_lngY,
                             const std::string& p_strValor) {
    platform::trapShow("AgregarCampo", [&] {
        // Starts from the standard field property set and overwrites four of its values;
        // strPropiedadObjeto with a third argument sets the property instead of just reading it.
        vb::Collection campo = B_FUN_IMAGEN::colPropiedadesCAM();
        B_FUN_IMAGEN::strPropiedadObjeto(campo, "TIPO", p_strTipo);
        B_FUN_IMAGEN::strPropiedadObjeto(campo, "PX", std::to_string(p_lngX));
        B_FUN_IMAGEN::strPropiedadObjeto(campo, "PY", std::to_string(p_lngY));
        B_FUN_IMAGEN::strPropiedadObjeto(campo, "VALOR", p_strValor);
        p_colCampos.Add(campo);
    });
}

bool clsDocOLM::booContieneClave(const vb::Collection& p_col, const std::string& p_strClave) {
    return p_col && p_col.Exists(vb::trimKey(p_strClave));
}

std::string clsDocOLM::strTextoCopiaNoValida() const {
    // Empty for a document that is not a draft, so the text can be asked for without testing
    // BORRADOR first.
    if (vb::trimKey(strVariableInternet("BORRADOR")) != "S") return {};
    return strVariableInternet("IDIOMA") == "E" ? "Paperan Aurkezteko Kopia Baliogaea"
                                                : "Copia no válida para presentación en papel";
}

std::string clsDocOLM::strVariableInternet(const std::string& p_strNombre) const {
    const std::string nombre = vb::trimKey(p_strNombre);
    std::string valor;
    // An unknown name, or an entry without a readable VALOR, ends as an empty text and shows no
    // box.
    platform::trapIgnore([&] {
        if (colVariablesInternet && colVariablesInternet.Exists(nombre))
            valor = vb::CStr(colVariablesInternet.Sub(nombre).Item("VALOR"));
    });
    // Applied after the trap, so the default also covers a VERSION whose lookup failed.
    if (nombre == "VERSION" && valor.empty()) valor = "V0100";
    return valor;
}

std::string clsDocOLM::strCodigoDocumento() const {
    return vb::trimKey(B_FUN_IMAGEN::strPropiedadObjeto(colPropiedades, "CODIGO_APLICACION"));
}

std::string clsDocOLM::strVersionDocumento() const {
    return vb::trimKey(B_FUN_IMAGEN::strPropiedadObjeto(colPropiedades, "VERSION_APLICACION"));
}

bool clsDocOLM::booGenerarFicheroRIM(std::string& p_strFichero, vb::Collection& p_colInforme) const {
    std::string descripcion;
    const bool ok = platform::trapQuiet(
        [&] {
            // The new name goes back through the caller's variable before anything is written, so
            // booGuardar can delete the file even when the writing fails.
            if (p_strFichero.empty()) p_strFichero = UTL_FIC::strNombreFicheroTemporal("OLM");
            // No temporary name could be obtained: raising here sends this case through the same
            // error log as a failed write.
            if (p_strFichero.empty()) vb::raise(vb::errPathFileAccess);
            std::string bytes;
            bool perdido = false;
            // The whole content is built in memory first, so a record that fails to convert stops
            // the work before the file writer exists. The loss flag is taken per record and
            // accumulated, giving one notice however many records lost characters.
            for (const auto& e : m_colRegistrosRIM) {
                bool linea = false;
                bytes += platform::toCp1252(vb::CStr(e.value), &linea) + "\r\n";
                perdido = perdido || linea;
            }
            // Lost characters are reported as information and do not change the result.
            if (perdido)
                B_FUN_IMAGEN::AgregarLogInformacion("Caracteres no representables escritos como '?'.",
                                                    "booGenerarFicheroRIM", p_colInforme);
            platform::WholeFileWriter fichero(platform::nativePath(p_strFichero));
            if (!fichero.write(bytes) || !fichero.commit()) platform::raiseFromErrno(fichero.error());
        },
        descripcion);
    if (!ok) B_FUN_IMAGEN::AgregarLogError(descripcion, "booGenerarFicheroRIM", p_colInforme, true);
    return ok;
}

vb::Collection clsDocOLM::colPreimpresosWMF(const std::string& p_strBiblioteca) const {
    vb::Collection resultado = vb::Collection::New();
    bool completo = true;
    const bool ok = platform::trapShow("colPreimpresosWMF", [&] {
        for (const auto& e : colPaginas) {
            vb::Collection pagina = vb::Collection::from(e.value);
            const std::string codigo = vb::trimKey(vb::CStr(pagina.Sub("PROPIEDADES").Sub("COD_PAGINA").Item("VALOR")));
            // Pages sharing a code share one image, so codes A, B, A give two entries.
            if (booContieneClave(resultado, codigo)) continue;
            std::string fichero;
            if (!B_FUN_IMAGEN::booObtenerPreimpreso(colPropiedades, pagina, p_strBiblioteca, fichero, true)) {
                platform::MsgBox("No se pudo recuperar el preimpreso de la página '" + codigo + "'.",
                                 platform::Buttons::OK, platform::Icon::Information);
                // The loop goes on after a missing image so that the remaining pages are checked
                // and reported in the same pass. The code is not stored, so a later page with the
                // same code is tried again.
                completo = false;
                continue;
            }
            vb::Collection entrada = vb::Collection::New();
            entrada.Add(fichero, "FICHERO");
            entrada.Add(codigo, "CODIGO");
            resultado.Add(entrada, codigo);
        }
    });
    // A partial set is discarded: the caller gets an image for each page code or Nothing.
    return ok && completo ? resultado : vb::Collection();
}

bool clsDocOLM::booGuardar(const std::string& p_strFichero, clsGesDocOLM& p_objGesDoc) {
    const char* kOp = "booGuardar";
    vb::Collection informe = vb::Collection::New();
    bool ok = false;
    std::string rim, ol3, ol4;
    std::string descripcion;
    // A step that fails returns from the lambda with ok still false; ok becomes true after the
    // last step. Both early returns and raised errors then reach the clean-up and the log below.
    if (!platform::trapQuiet(
            [&] {
                ol3 = UTL_FIC::strNombreFicheroTemporal("OL3");
                if (ol3.empty() || !booGenerarFicheroRIM(rim, informe)) return;
                // Nothing means that an image was missing or the search failed, and the save stops
                // before a document file is written.
                vb::Collection imagenes = colPreimpresosWMF(p_objGesDoc.strBiblioteca);
                if (imagenes.isNothing()) {
                    B_FUN_IMAGEN::AgregarLogError("Error al obtener los preimpresos", kOp, informe, false);
                    return;
                }
                {
                    // The inner block destroys the writer before the encoder opens ol3, the file
                    // it has just produced.
                    clsFicIMP escritor;
                    if (!escritor.booCargarFormato(p_objGesDoc.objDTB, informe, "FORMATO_OLM")) return;
                    // The count passed matches the file in rim, since both come from the same
                    // stored records.
                    if (!escritor.booGenerarFichero(rim, lngNumRegsRIM(), imagenes, colVariablesInternet, ol3, informe))
                        return;
                }
                ol4 = UTL_FIC::strNombreFicheroTemporal("OL4");
                if (ol4.empty()) return;
                B_FUN_IMAGEN::AgregarLogInformacion("Codificación Base 64", kOp, informe);
                clsB64 b64;
                if (!b64.booInicializarModoVarmek()) {
                    B_FUN_IMAGEN::AgregarLogError("Error al inicializar", kOp, informe, false);
                    return;
                }
                if (!b64.booCodificarFichero(ol3, ol4, true)) {
                    B_FUN_IMAGEN::AgregarLogError("Error al codificar B64", kOp, informe, false);
                    return;
                }
                B_FUN_IMAGEN::AgregarLogInformacion("Compresion", kOp, informe);
                // Without the zip service an error with its own text is raised, which the trap
                // catches and the code after it logs.
                if (!p_objGesDoc.objInterfaz)
                    vb::raise(vb::errObjectNotSet, platform::text(platform::Txt::SinServicioCompresion));
                vb::Collection p = vb::Collection::New();
                p.Add(vb::Variant(ol4), "FICHERO");
                p.Add(vb::Variant(p_strFichero), "FIC_ZIP");
                if (!p_objGesDoc.objInterfaz->booEjecutarServicio("ZIP", "COMPRIMIR", p, informe)) {
                    B_FUN_IMAGEN::AgregarLogError("Error al comprimir", kOp, informe, false);
                    return;
                }
                ok = true;
            },
            descripcion)) {
        B_FUN_IMAGEN::AgregarLogError(descripcion, kOp, informe, false);
        ok = false;
    }
    // Runs after success and failure alike, since the three files are intermediate steps and the
    // result is the zip. After an early exit the names not yet reached are empty.
    for (const std::string& f : {rim, ol3, ol4}) UTL_FIC::booBorrarFichero(f);
    // Written last so that the log holds the messages of all the steps that ran.
    B_FUN_IMAGEN::GrabarLog(informe, "OLM-SAVE");
    return ok;
}

}  // namespace printx
