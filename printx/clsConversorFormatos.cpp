/*
 * Turns the data of an XRP file, read against four definition tables for one model, into print
 * records: a DOC record, then per written page a PAG record followed by its CAM records.
 * booXRP_to_RIM does the conversion, sending the records to a text file or into a collection, and
 * asks booObtenerValorXRP for the value of each field position. booGenerarXML_RIM runs that
 * conversion in memory and passes the records to booGenerarFicRIM_XML, which wraps them in XML.
 * Failures gather in the caller's collection, and missing values are signalled by a separate flag
 * because they do not fail the conversion.
 */
#include "printx/clsConversorFormatos.h"

#include <cstdio>
#include <vector>

#include "common/UTL_COL.h"
#include "common/UTL_FIC.h"
#include "platform/Clock.h"
#include "platform/ErrorTrap.h"
#include "platform/Texts.h"
#include "printx/B_FUN_IMAGEN.h"
#include "printx/FicheroDOC.h"
#include "printx/TextoXML.h"
#include "printx/VersionLibreria.h"
#include "printx/clsCampoImpresion.h"
#include "printx/clsParserXML.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"

namespace printx {

namespace {

constexpr const char* kProc = "booXRP_to_RIM";

// Has no trap of its own: a failed read or text conversion ends the step of the caller, whose trap
// deals with it.
std::string strDato(const vb::Collection& p_colFila, const std::string& p_strColumna) {
    return vb::CStr(p_colFila.Item(p_strColumna));
}

// The format must take exactly three ints. With 9, 5, 7 and "%02d:%02d:%02d" the result is
// "09:05:07"; anything past 31 characters is cut by the buffer.
std::string strCifras(int p_intA, int p_intB, int p_intC, const char* p_strFormato) {
    char b[32];
    std::snprintf(b, sizeof b, p_strFormato, p_intA, p_intB, p_intC);
    return b;
}

}  // namespace

// Joins two tables: the counter gives a name in the format table, and the name gives the value in
// the XRP data. True means the name was found, even when its value is empty; false means there was
// no value to read, which is logged and, unless m_booOmitirMsg is set, also shown in a message
// box.
bool clsConversorFormatos::booObtenerValorXRP(int32_t p_lngContador, const vb::Collection& p_colFXML,
                                              const vb::Collection& p_colXRP, const std::string& p_strIdioma,
                                              std::string& p_strValor, vb::Collection& p_colErrores) {
    p_strValor.clear();
    std::string nombre;
    // A failure in here is swallowed and counts as a missing value, not as a run-time error. If it
    // comes after the name is read, the unprefixed name is still looked up.
    platform::trapQuiet([&] {
        // Only the first group is consulted, which is enough because booXRP_to_RIM refuses a
        // format table that does not hold exactly one.
        vb::Collection grupo = p_colFXML.Sub(1);
        std::string clave = "K_" + std::to_string(p_lngContador);
        if (!grupo.Exists(clave)) return;
        vb::Collection fila = grupo.Sub(clave);
        nombre = strDato(fila, "NOMBRE_NORTELO");
        // Bilingual fields are held once per language: with prefix "E", a name "X" is looked up as
        // "E_X".
        if (vb::trimKey(strDato(fila, "BILING")) == "S") nombre = p_strIdioma + "_" + nombre;
    });
    if (!nombre.empty() && p_colXRP.Exists(nombre)) {
        // Outside the quiet trap, so a failure here reaches the caller's trap and, during a
        // conversion, ends the page.
        p_strValor = vb::CStr(p_colXRP.Sub(nombre).Item("VALOR"));
        return true;
    }
    std::string texto =
        "Campo de impresión no encontrado. Código Númerico del campo: " + std::to_string(p_lngContador) + ".";
    // The name is added only when the format table gave one, so its absence from the message tells
    // that the counter itself was not resolved.
    if (!nombre.empty()) texto += " Código XML: '" + nombre + "'.";
    B_FUN_IMAGEN::AgregarLogError(texto, "booObtenerValorXRP", p_colErrores, false);
    if (!m_booOmitirMsg) platform::MsgBox(texto, platform::Buttons::OK, platform::Icon::Information);
    return false;
}

// Runs as a chain of steps sharing the flag fallo: the loads, the opening of the output, the DOC
// record and the pages. The result is false once any of them fails. p_booErrorFaltaAlgunDato is
// independent of it, so a true result can still come with missing values.
bool clsConversorFormatos::booXRP_to_RIM(const std::string& p_strFicXRP, const std::string& p_strFic_DOCS,
                                         const std::string& p_strFic_PAGS, const std::string& p_strFic_CPOS,
                                         const std::string& p_strFic_FXML, std::string& p_strFicRIM,
                                         const std::string& p_strCodigoAplicacion,
                                         const std::string& p_strVersionAplicacion, const std::string& p_strModelo,
                                         const std::string& p_strIdioma, bool p_booOnline, vb::Collection& p_colRegsRIM,
                                         vb::Collection& p_colErrores, bool& p_booErrorFaltaAlgunDato) {
    p_booErrorFaltaAlgunDato = false;
    bool fallo = false;
    // Logs and raises the flag but does not leave the running step; a step that must stop has to
    // return after calling it.
    auto fallar = [&](const std::string& p_strTexto) {
        B_FUN_IMAGEN::AgregarLogError(p_strTexto, kProc, p_colErrores, false);
        fallo = true;
    };
    // A trapped run-time failure is reported with its mark and fails the conversion.
    auto trapado = [&](auto&& p_Paso) {
        std::string error;
        if (platform::trapQuiet(p_Paso, error)) return;
        B_FUN_IMAGEN::AgregarLogError(error, kProc, p_colErrores, true);
        fallo = true;
    };
    // A step after a failure is not run.
    auto paso = [&](auto&& p_Paso) {
        if (!fallo) trapado(p_Paso);
    };
    // The language is used in two forms: a column suffix, "EUS" for "E" and "CAS" for anything
    // else, and a name prefix, which is "C" when no language is given.
    const std::string columna = p_strIdioma == "E" ? "EUS" : "CAS";
    const std::string prefijo = p_strIdioma.empty() ? "C" : p_strIdioma;
    vb::Collection xrp, docs, pags, cpos, fxml;
    std::string tipoRegistro;
    FicheroDOC fichero;
    // The output is chosen by whether the collection exists, not by whether it has elements: an
    // empty but created one receives the records, and a null one sends them to the file.
    const bool aFichero = p_colRegsRIM.isNothing();

    // A null result only raises the flag, with no text added here; the parser is handed the error
    // collection itself.
    paso([&] {
        clsParserXML parser;
        xrp = parser.colObtenerDatosXRP(p_strFicXRP, p_colErrores);
        if (!xrp) fallo = true;
    });
    paso([&] {
        docs = UTL_COL::colCargarFicheroGenerico(p_strFic_DOCS, ";", "", true, "", false, "ID_DOCUMENTO", p_strModelo,
                                                 p_colErrores);
        if (!docs) return fallar("Error al cargar " + p_strFic_DOCS);
        if (docs.Count() != 1)
            fallar("Error en la carga del fichero de documentos: Se cargaron " + std::to_string(docs.Count()) +
                   " documentos.");
    });
    // Must run between the two loads: the document row, known by now to be the only one, names the
    // record type that selects the format rows.
    paso([&] { tipoRegistro = vb::trimKey(strDato(docs.Sub(1), "RP_ASOCIADO")); });
    paso([&] {
        pags = UTL_COL::colCargarFicheroGenerico(p_strFic_PAGS, ";", "", true, "", false, "ID_DOCUMENTO", p_strModelo,
                                                 p_colErrores);
        if (!pags) fallar("Error al cargar " + p_strFic_PAGS);
    });
    // Grouped by page, so that the page loop can fetch the positions of one page with "K_" and its
    // identifier.
    paso([&] {
        cpos = UTL_COL::colCargarFicheroGenerico(p_strFic_CPOS, ";", "ID_PAGINA", true, "", false, "ID_DOCUMENTO",
                                                 p_strModelo, p_colErrores);
        if (!cpos) fallar("Error al cargar " + p_strFic_CPOS);
    });
    // Grouped by record type and keyed inside by counter, the two levels booObtenerValorXRP walks.
    paso([&] {
        fxml = UTL_COL::colCargarFicheroGenerico(p_strFic_FXML, ";", "TIPO_REG", true, "CONTADOR", true, "TIPO_REG",
                                                 tipoRegistro, p_colErrores);
        if (!fxml) return fallar("Error al cargar " + p_strFic_FXML);
        if (fxml.Count() != 1)
            fallar("Error en la carga del fichero de formato XML: Se cargaron " + std::to_string(fxml.Count()) +
                   " formatos XML.");
    });
    // Opened only after every load has succeeded, so bad definitions do not touch the output file.
    // An empty name is replaced by a temporary one, which the caller gets back through
    // p_strFicRIM. The raise is caught by the step's own trap and logged as a run-time failure.
    paso([&] {
        if (!aFichero) return;
        if (p_strFicRIM.empty()) p_strFicRIM = UTL_FIC::strNombreFicheroTemporal("OLM");
        if (p_strFicRIM.empty() || !fichero.booAbrir(p_strFicRIM, FicheroDOC::Modo::Escritura))
            vb::raise(vb::errPathNotFound, platform::errorDescription(vb::errPathNotFound) + ": '" + p_strFicRIM + "'");
    });
    // Exactly one of the two destinations is non-null. The result reflects the shared flag, so it
    // is also false after an earlier failure.
    auto registro = [&](const char* p_strTipo, const vb::Collection& p_colPropiedades) {
        if (!B_FUN_IMAGEN::booGenerarRegistro(aFichero ? &fichero : nullptr, p_strTipo, p_colPropiedades,
                                              aFichero ? nullptr : &p_colRegsRIM))
            fallo = true;
        return !fallo;
    };
    paso([&] {
        // The clock is read once, so that date and time belong to the same instant even around
        // midnight.
        vb::Date ahora = platform::Now();
        vb::Collection doc = B_FUN_IMAGEN::colPropiedadesDOC();
        B_FUN_IMAGEN::strPropiedadObjeto(doc, "CODIGO_APLICACION", p_strCodigoAplicacion);
        B_FUN_IMAGEN::strPropiedadObjeto(doc, "VERSION_APLICACION", p_strVersionAplicacion);
        B_FUN_IMAGEN::strPropiedadObjeto(
            doc, "VERSION_LIBRERIA",
            strCifras(kVersionLibreriaMajor, kVersionLibreriaMinor, kVersionLibreriaRevision, "%d.%d.%d"));
        B_FUN_IMAGEN::strPropiedadObjeto(doc, "FECHA",
                                         strCifras(ahora.year(), ahora.month(), ahora.day(), "%04d/%02d/%02d"));
        B_FUN_IMAGEN::strPropiedadObjeto(doc, "HORA",
                                         strCifras(ahora.hour(), ahora.minute(), ahora.second(), "%02d:%02d:%02d"));
        registro("DOC", doc);
    });
    if (!fallo) {
        long pagina = 0;
        for (const auto& e : pags) {
            // Outside online mode only the first page is converted: the counter reaches 2 on the
            // second one and the loop ends.
            if (++pagina > 1 && !p_booOnline) break;
            vb::Collection filaPagina = vb::Collection::from(e.value);
            // A page that fails fails the conversion; later pages are still walked, so their
            // missing values are reported, but nothing more is written.
            bool escribir = !fallo;
            // Uses trapado and not paso, which would skip the page once the flag is up and lose
            // the reports of its missing values.
            trapado([&] {
                std::string idPagina = strDato(filaPagina, "ID_PAGINA");
                std::string clave = "K_" + vb::trimKey(idPagina);
                if (!cpos.Exists(clave)) {
                    fallar("No se pudo recuperar los campos de la página '" + idPagina + "'.");
                    return;
                }
                // Fields are held back because the PAG record goes out before them and carries
                // their number.
                std::vector<vb::Collection> pendientes;
                for (const auto& p : cpos.Sub(clave)) {
                    vb::Collection posicion = vb::Collection::from(p.value);
                    vb::Collection cam = B_FUN_IMAGEN::colPropiedadesCAM();
                    B_FUN_IMAGEN::strPropiedadObjeto(cam, "PX", strDato(posicion, "PX"));
                    B_FUN_IMAGEN::strPropiedadObjeto(cam, "PY", strDato(posicion, "PY"));
                    B_FUN_IMAGEN::strPropiedadObjeto(cam, "TIPO", strDato(posicion, "TIPO"));
                    std::string contador = vb::Trim(strDato(posicion, "CONTADORPARTIDA"));
                    std::string valor;
                    // A missing value marks the flag and leaves the text empty, so the field gets
                    // no CAM record but the page goes on. A counter that fails to convert to a
                    // number, in contrast, ends the page.
                    if (!booObtenerValorXRP(vb::CLng(vb::Variant(contador)), fxml, xrp, prefijo, valor, p_colErrores))
                        p_booErrorFaltaAlgunDato = true;
                    if (!valor.empty()) {
                        clsCampoImpresion campo;
                        // The result is ignored on purpose of continuing: a property whose column
                        // is missing keeps its default and the value is still fitted. Missing
                        // columns are not reported here, though an unknown kind is.
                        campo.booAsignarPropiedades(posicion, true, "");
                        vb::Collection datos = vb::Collection::New();
                        // A one-element collection in the shape strValor expects, so the value is
                        // fitted by the same rules as in printing; the null processor means that
                        // nothing is sent to an output.
                        datos.Add(vb::Variant(valor), "K_" + contador);
                        valor = campo.strValor(datos, nullptr);
                    }
                    B_FUN_IMAGEN::strPropiedadObjeto(cam, "VALOR", valor);
                    // Tested after fitting, so a value made only of blanks is neither written nor
                    // counted in NUM_CAMPOS.
                    if (!vb::Trim(valor).empty()) pendientes.push_back(cam);
                }
                if (!escribir) return;
                vb::Collection pag = B_FUN_IMAGEN::colPropiedadesPAG();
                // Image and description follow the language: "E" reads FIC_EUS and DES_EUS, other
                // values FIC_CAS and DES_CAS.
                std::string imagen = strDato(filaPagina, "FIC_" + columna);
                B_FUN_IMAGEN::strPropiedadObjeto(pag, "COD_PAGINA", UTL_FIC::strNombreFicheroSinExtension(imagen));
                B_FUN_IMAGEN::strPropiedadObjeto(pag, "PREIMPRESO_WMF", UTL_FIC::strExtraerNombreFichero(imagen));
                B_FUN_IMAGEN::strPropiedadObjeto(pag, "DESCRIPCION", strDato(filaPagina, "DES_" + columna));
                B_FUN_IMAGEN::strPropiedadObjeto(pag, "NUM_CAMPOS", std::to_string(pendientes.size()));
                B_FUN_IMAGEN::strPropiedadObjeto(pag, "NUM_HOJA", strDato(filaPagina, "NUM_HOJA"));
                B_FUN_IMAGEN::strPropiedadObjeto(pag, "ORIENTACION", strDato(filaPagina, "ORIENTACION"));
                if (!registro("PAG", pag)) return;
                for (const auto& cam : pendientes)
                    if (!registro("CAM", cam)) break;
            });
        }
    }
    // An open file is closed even after a failure; a failed close is reported only when nothing
    // failed before.
    if (aFichero && fichero.booAbierto() && !fichero.booCerrar() && !fallo)
        fallar(platform::text(platform::Txt::NoSePudoEscribirFichero, p_strFicRIM));
    return !fallo;
}

// Each write depends on the previous one through ok, so the first failure stops the output and
// booConfirmar is reached only when every line, closing tags included, was written.
bool clsConversorFormatos::booGenerarFicRIM_XML(const std::string& p_strFicResultado,
                                                const vb::Collection& p_colRegsRIM, vb::Collection& p_colInforme) {
    TextoXML::EscritorLineas salida(p_strFicResultado);
    bool ok = salida.booEscribirLinea("<IMPRESOS>") && salida.booEscribirLinea("<REG NAME='1'>");
    long orden = 0;
    // Escaping has to come before the ASCII step: in the reverse order the "&" that opens a
    // character reference would itself be escaped and the reference would read as plain text.
    for (const auto& r : p_colRegsRIM) {
        if (!ok) break;
        // The record's text is escaped, and beyond ASCII written as references: the file has no
        // declaration, so it must read the same whatever encoding a reader assumes.
        ok = salida.booEscribirLinea("<SUBREG ORDEN='" + std::to_string(++orden) + "'>" +
                                     TextoXML::strAASCII(TextoXML::strEscaparXML(vb::CStr(r.value))) + "</SUBREG>");
    }
    ok = ok && salida.booEscribirLinea("</REG>") && salida.booEscribirLinea("</IMPRESOS>") && salida.booConfirmar();
    if (!ok)
        p_colInforme.Add(
            vb::Variant(platform::text(platform::Txt::RimXmlErrorEjecucion, salida.strError(), p_strFicResultado)));
    return ok;
}

bool clsConversorFormatos::booGenerarXML_RIM(const std::string& p_strFicXRP,
                                             const std::string& p_strCarpetaFicherosDefinicion,
                                             const std::string& p_strFicResultado,
                                             const std::string& p_strCodigoAplicacion,
                                             const std::string& p_strVersionAplicacion, const std::string& p_strModelo,
                                             const std::string& p_strIdioma, vb::Collection& p_colInforme,
                                             bool& p_booFaltaAlgunDato) {
    p_booFaltaAlgunDato = false;
    bool ok = false;
    std::string error;
    if (!platform::trapQuiet(
            [&] {
                // Created before anything can be reported, so the caller may pass a null
                // collection and still receive the messages.
                if (!p_colInforme) p_colInforme = vb::Collection::New();
                // The order matters: the paths are passed by position to booXRP_to_RIM, the data
                // file first and then documents, pages, positions and formats.
                std::vector<std::string> rutas{p_strFicXRP};
                for (const char* f : {"DOCS.TXT", "PAGS.TXT", "CPOS.TXT", "FXML.TXT"})
                    rutas.push_back(UTL_FIC::strComponerRuta(p_strCarpetaFicherosDefinicion, f));
                bool faltan = false;
                // Goes through the whole list before giving up, so one run names every absent
                // file.
                for (const auto& r : rutas)
                    if (!UTL_FIC::booExisteFichero(r)) {
                        p_colInforme.Add(vb::Variant("No se encuentra: " + r));
                        faltan = true;
                    }
                if (faltan) return;
                std::string rim;
                // Being created, this collection makes the conversion work in memory, and rim
                // stays empty. The online argument is true, so all pages are converted.
                vb::Collection registros = vb::Collection::New();
                if (!booXRP_to_RIM(rutas[0], rutas[1], rutas[2], rutas[3], rutas[4], rim, p_strCodigoAplicacion,
                                   p_strVersionAplicacion, p_strModelo, p_strIdioma, true, registros, p_colInforme,
                                   p_booFaltaAlgunDato))
                    return;
                // Reached only after a successful conversion, so a failed one does not touch the
                // result file. Missing values do not prevent it; the caller learns of them through
                // p_booFaltaAlgunDato.
                ok = booGenerarFicRIM_XML(p_strFicResultado, registros, p_colInforme);
            },
            error)) {
        B_FUN_IMAGEN::AgregarLogError(error, "booGenerarXML_RIM", p_colInforme, true);
        return false;
    }
    return ok;
}

}  // namespace printx
