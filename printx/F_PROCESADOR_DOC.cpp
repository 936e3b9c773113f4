/*
 * Builds a document page by page and writes each finished page to a DOC file, and to an XML writer
 * when one was asked for. booIniciarDOC sets up the files and page 1; booCargarPreimpreso and
 * booImprimirValor then fill the current page, NuevaPagina stores it and opens the next, and
 * FinDocumento stores the last one and closes the files. m_booPaginaConDatos decides whether a
 * page is worth storing, and m_booFallo gathers losses until the next start. Cerrar deletes the
 * working folder, so the DOC file must have been used by then.
 */
#include "printx/F_PROCESADOR_DOC.h"

#include "common/UTL_FIC.h"
#include "platform/Clock.h"
#include "platform/ErrorTrap.h"
#include "platform/FailureCause.h"
#include "platform/Texts.h"
#include "printx/B_FUN_IMAGEN.h"
#include "printx/ClsProcesadorImpresion.h"
#include "printx/EscritorXMLImpresion.h"
#include "printx/VersionLibreria.h"
#include "runtime/Format.h"
#include "runtime/Strings.h"

namespace printx {

namespace {
void Informar(const std::string& p_strTexto, const std::string& p_strTitulo) {
    platform::MsgBox(p_strTexto, platform::Buttons::OK, platform::Icon::Information, p_strTitulo);
}
}  // namespace

F_PROCESADOR_DOC::F_PROCESADOR_DOC() = default;

// Closes the DOC file but leaves the folder on disk; deleting it is left to Cerrar.
F_PROCESADOR_DOC::~F_PROCESADOR_DOC() { m_Fichero.booCerrar(); }

bool F_PROCESADOR_DOC::booModoGeneracionFicXML() const { return m_objFicXML != nullptr; }

// Empty until booIniciarDOC has set the processor, or when building the path fails.
std::string F_PROCESADOR_DOC::strFicheroDOC() const {
    std::string ruta;
    platform::trapIgnore([&] {
        if (m_objPI) ruta = UTL_FIC::strComponerRuta(m_strCarpeta, m_objPI->strCodigoAplicacion() + ".TXT");
    });
    return ruta;
}

bool F_PROCESADOR_DOC::booIniciarDOC(const std::string& p_strCarpetaTMP, const std::string& p_strTipoEjemplar,
                                     const std::string& p_strReferenciaDocumento, int32_t,
                                     ClsProcesadorImpresion& p_objPi, const std::string& p_strFicheroImpresionXML,
                                     const vb::Collection& p_colValoresObjetoPropiedad) {
    // The steps stop at the first that fails.
    platform::TrapSteps paso("IniciarDOC", platform::AfterFailure::Stop);
    // State of an earlier document is dropped before the first check, so a failed start does not
    // leave the old pages or writer in use.
    m_lngPaginas = 0;
    m_booPaginaConDatos = false;
    m_booFallo = false;
    m_colPagina = vb::Collection::New();
    m_Fichero.booCerrar();
    m_objFicXML.reset();
    paso([&] {
        if (!UTL_FIC::booExisteCarpeta(p_strCarpetaTMP)) {
            platform::MsgBox("No se encuentra la carpeta '" + p_strCarpetaTMP + "'.");
            paso.fail();
        }
    });
    paso([&] {
        // Read once, so FECHA and HORA belong to the same moment.
        vb::Date ahora = platform::Now();
        m_colDOC = B_FUN_IMAGEN::colPropiedadesDOC();
        B_FUN_IMAGEN::strPropiedadObjeto(m_colDOC, "VERSION_LIBRERIA",
                                         std::to_string(kVersionLibreriaMajor) + "." +
                                             std::to_string(kVersionLibreriaMinor) + "." +
                                             std::to_string(kVersionLibreriaRevision));
        B_FUN_IMAGEN::strPropiedadObjeto(m_colDOC, "FECHA", vb::Format(vb::Variant(ahora), "dd/mm/yyyy"));
        B_FUN_IMAGEN::strPropiedadObjeto(m_colDOC, "HORA", vb::Format(vb::Variant(ahora), "hh:mm:ss"));
        B_FUN_IMAGEN::strPropiedadObjeto(m_colDOC, "CODIGO_APLICACION", p_objPi.strCodigoAplicacion());
        B_FUN_IMAGEN::strPropiedadObjeto(m_colDOC, "VERSION_APLICACION", p_objPi.strVersionAplicacion());
        B_FUN_IMAGEN::strPropiedadObjeto(m_colDOC, "TIPO_EJEMPLAR", p_strTipoEjemplar);
        B_FUN_IMAGEN::strPropiedadObjeto(m_colDOC, "REFERENCIA", p_strReferenciaDocumento);
    });
    paso([&] {
        // Must come before the DOC file is opened, because strFicheroDOC builds its path from
        // these two members. The processor is borrowed, not owned, so it has to outlive its use
        // here.
        m_strCarpeta = p_strCarpetaTMP;
        m_objPI = &p_objPi;
    });
    paso([&] {
        if (!B_FUN_IMAGEN::booIniciarFicheroDOC(m_Fichero, strFicheroDOC(), m_colDOC)) paso.fail();
    });
    paso([&] {
        // Without a name m_objFicXML stays null, and that null is what selects text mode in
        // booImprimirValor and booGuardarPagina.
        if (p_strFicheroImpresionXML.empty()) return;
        m_objFicXML = objNuevoEscritorXML();
        if (!m_objFicXML) vb::raise(429, platform::text(platform::Txt::SinGeneradorXml));
        m_objFicXML->strBD(p_objPi.objDTB() ? p_objPi.objDTB()->path() : std::string());
        if (!m_objFicXML->booCrear(p_strFicheroImpresionXML, p_colValoresObjetoPropiedad)) paso.fail();
    });
    // The page count is 0 here, so NuevaPagina opens page 1 although nothing has been drawn.
    paso([&] { NuevaPagina(); });
    if (!paso.ok()) m_booFallo = true;
    return paso.ok();
}

void F_PROCESADOR_DOC::NuevaPagina() {
    platform::trapShow("NuevaPagina", [&] {
        // A page without content is reused: two breaks in a row after page 1 was filled leave the
        // count at 2, not 3. The count of 0 is let through, or the first page would never be
        // created.
        if (!m_booPaginaConDatos && m_lngPaginas != 0) return;
        // Has to run before m_colPagina is replaced, or the finished page would be lost. A failed
        // save is kept in m_booFallo, and the new page is opened all the same.
        booGuardarPagina();
        ++m_lngPaginas;
        m_colPagina = B_FUN_IMAGEN::colNuevaPagina();
    });
}

// The page is stored while the files are still open. Each step has its own trap, so an error in
// one does not keep the next from running.
bool F_PROCESADOR_DOC::FinDocumento() {
    platform::trapIgnore([&] { booGuardarPagina(); });
    platform::trapIgnore([&] {
        // The path is worked out before closing so the message can name the file.
        const std::string fichero = strFicheroDOC();
        if (m_Fichero.booCerrar()) return;
        m_booFallo = true;
        // Where the document's records could not go, and why (a full temporary folder, ...).
        Informar(platform::cannotWriteFile(fichero, m_Fichero.intErrno()), "FinDocumento");
    });
    platform::trapIgnore([&] {
        // The writer is closed even when the DOC file failed.
        if (m_objFicXML && !m_objFicXML->booCerrar()) m_booFallo = true;
    });
    return !m_booFallo;
}

bool F_PROCESADOR_DOC::booCargarPreimpreso(const std::string& p_strFileImagen, const std::string& p_strNumHoja,
                                           const std::string& p_strDescripcion, const std::string& p_strOrientacion,
                                           const std::string& p_strEspecial, const std::string& p_strIdentificativo,
                                           const std::string& p_strIdPagFtoComun) {
    // A background alone makes the page count as filled, so it is stored even without values.
    m_booPaginaConDatos = true;
    bool ok = false;
    platform::trapShow("booCargarPreimpreso", [&] {
        // Without a started document there is no page to describe and no processor to give the
        // group and content identifiers.
        if (m_colPagina.isNothing() || !m_objPI) {
            Informar("Error de Paginación", "booCargarPreimpreso");
            return;
        }
        auto fijar = [&](const char* p_strNombre, const std::string& p_strValor) {
            B_FUN_IMAGEN::strPropiedadPagina(m_colPagina, p_strNombre, p_strValor);
        };
        fijar("COD_PAGINA", UTL_FIC::strNombreFicheroSinExtension(p_strFileImagen));
        fijar("PREIMPRESO_WMF", p_strFileImagen);
        fijar("DESCRIPCION", p_strDescripcion);
        fijar("NUM_HOJA", p_strNumHoja);
        fijar("GRUPO", m_objPI->strGrupo());
        fijar("ID_CONTENIDO", m_objPI->strIDContenido());
        fijar("ORIENTACION", p_strOrientacion);
        fijar("ESPECIAL", p_strEspecial);
        fijar("IDENTIFICATIVO", p_strIdentificativo);
        fijar("ID_PAG_FTO_COMUN", p_strIdPagFtoComun);
        ok = true;
    });
    return ok;
}

bool F_PROCESADOR_DOC::booImprimirValor(const ValorImpresionDOC& p_Valor) {
    m_booPaginaConDatos = true;
    bool ok = false;
    platform::trapShow("booImprimirValor", [&] {
        // The default applies to an empty kind; other kinds pass through unchanged.
        std::string tipo = p_Valor.strTipo.empty() ? std::string("TXT") : p_Valor.strTipo;
        if (m_colPagina.isNothing()) {
            Informar("Error de paginación", "booImprimirValor");
            return;
        }
        std::string valor = p_Valor.strValor;
        if (tipo == "BMP") {
            valor = strCrearImagenTemporal(valor);
            // An empty path means the picture was not copied. Leaving here keeps ok false, which
            // marks the document as failed below.
            if (valor.empty()) return;
        }
        // In text mode the field becomes a finished line at once and waits in m_lineasCampos; with
        // a writer it goes into the page collection, which booGuardarPagina hands to the writer.
        // booTest is passed on only in the second case.
        if (!m_objFicXML)
            m_lineasCampos.push_back(B_FUN_IMAGEN::strRegistroCampo(B_FUN_IMAGEN::valoresCampo(
                p_Valor.lngX, p_Valor.lngY, valor, tipo, p_Valor.strPartida_Contador,
                std::to_string(p_Valor.lngPartida_Numero), p_Valor.lngPartida_Secuencia, p_Valor.strPartida_Tipo,
                p_Valor.strListaMarca, p_Valor.strListaID, p_Valor.strListaTipo, p_Valor.strListaFtoComun,
                p_Valor.lngNumBarra, p_Valor.strTag)));
        else
            B_FUN_IMAGEN::AgregarCampo(m_colPagina, p_Valor.lngX, p_Valor.lngY, valor, tipo,
                                       p_Valor.strPartida_Contador, std::to_string(p_Valor.lngPartida_Numero),
                                       p_Valor.lngPartida_Secuencia, p_Valor.strPartida_Tipo, p_Valor.strListaMarca,
                                       p_Valor.strListaID, p_Valor.strListaTipo, p_Valor.strListaFtoComun,
                                       p_Valor.booTest, p_Valor.lngNumBarra, p_Valor.strTag);
        ok = true;
    });
    // A value that did not reach its page leaves the document incomplete.
    if (!ok) m_booFallo = true;
    return ok;
}

bool F_PROCESADOR_DOC::booGuardarPagina() {
    // Nothing to store counts as success, so callers need not check first.
    if (!m_booPaginaConDatos) return true;
    bool ok = false;
    platform::trapShow("booGuardarPagina", [&] {
        if (m_colPagina.isNothing()) {
            Informar("Error de paginación", "booGuardarPagina");
            return;
        }
        // Text mode passes the waiting lines beside the page, because m_colPagina does not hold
        // its fields there.
        ok = m_objFicXML ? B_FUN_IMAGEN::booAgregarPagina(m_Fichero, m_colPagina, m_objFicXML.get(), m_objPI)
                         : B_FUN_IMAGEN::booAgregarPagina(m_Fichero, m_colPagina, m_lineasCampos);
    });
    // Cleared after a failure too, so values of a lost page cannot turn up on the next one.
    m_lineasCampos.clear();
    m_booPaginaConDatos = false;
    // Callers here ignore the result, so the loss is recorded for FinDocumento to return.
    if (!ok) m_booFallo = true;
    return ok;
}

void F_PROCESADOR_DOC::Cerrar() {
    platform::trapIgnore([&] {
        // Only the folder of the started document: never an empty path, which would name the
        // current folder.
        if (m_strCarpeta.empty() || !m_objPI) return;
        // The DOC file lies in this folder and is closed before its deletion.
        m_Fichero.booCerrar();
        UTL_FIC::VaciarCarpeta(m_strCarpeta);
        UTL_FIC::BorrarCarpeta(m_strCarpeta);
        // With the path empty, a second Cerrar does nothing.
        m_strCarpeta.clear();
    });
}

// Returns the path in the document's folder, or an empty string when the copy fails. As the third
// picture, "logo.bmp" becomes "T0000003_logo.bmp", while "OLMBMP12.bmp" keeps its prefix in front:
// "OLMBMP12_T0000003.bmp".
std::string F_PROCESADOR_DOC::strCrearImagenTemporal(const std::string& p_strRuta) {
    std::string copia;
    platform::trapShow("strCrearImagenTemporal", [&] {
        // The file's name and extension, from one reading of its name ("." is one byte in any text).
        const std::string completo = UTL_FIC::strExtraerNombreFichero(p_strRuta);
        const size_t punto = completo.rfind('.');
        // Without a dot the whole name is kept and the extension is empty, so "logo" gives
        // "T0000001_logo." with a closing dot. For ".bmp" the name is the empty part.
        std::string extension, nombre = punto == std::string::npos ? completo : std::string();
        if (punto != std::string::npos && punto + 1 < completo.size()) extension = completo.substr(punto + 1);
        if (punto != std::string::npos && punto > 0) nombre = vb::Trim(completo.substr(0, punto));
        // Counted before the copy, so a failed one uses up its number. The number keeps apart
        // pictures of the same name from different folders.
        ++m_lngImagenes;
        std::string numero = vb::Format(vb::Variant(m_lngImagenes), "0000000");
        std::string fichero = vb::Left(nombre, 6) == "OLMBMP" ? nombre + "_T" + numero + "." + extension
                                                              : "T" + numero + "_" + nombre + "." + extension;
        std::string destino = UTL_FIC::strComponerRuta(m_strCarpeta, fichero);
        // When the processor wants pictures only named, the copy is skipped and the path is
        // returned although no file was made there.
        if ((m_objPI && m_objPI->booImagenesSoloNombradas()) || UTL_FIC::booCopiarFicheroTemporal(p_strRuta, destino))
            copia = destino;
    });
    return copia;
}

}  // namespace printx
