/*
 * Keeps the definitions of a set of printed pages and directs their printing to a DOC file or to a
 * printer. The start loads the definitions from the database, or takes them over from another
 * processor, and clears the output mode, so it has to come before an output is set. The processors
 * for an output are copies that share the definitions and the list of temporary folders with their
 * source. Printing looks a page up by its code and hands it this processor, through which it finds
 * its output. A page whose lists overflow has its rows cut into portions first, then its sheets
 * printed, then its annexes.
 */
#include "printx/ClsProcesadorImpresion.h"

#include <chrono>
#include <filesystem>
#include <limits>
#include <map>
#include <thread>
#include <utility>
#include <vector>

#include <QCoreApplication>

#include "common/UTL_BAS.h"
#include "common/UTL_COL.h"
#include "common/UTL_FIC.h"
#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/ErrorTrap.h"
#include "platform/MessageBox.h"
#include "platform/Process.h"
#include "platform/StopPoint.h"
#include "platform/Texts.h"
#include "printx/B_FUN_IMAGEN.h"
#include "printx/B_Impresion.h"
#include "printx/Definiciones.h"
#include "printx/F_PROCESADOR_DOC.h"
#include "printx/clsCampoImpresion.h"
#include "printx/clsDocumentoImpresion.h"
#include "printx/clsListaImpresion.h"
#include "printx/clsPaginaImpresion.h"
#include "runtime/Format.h"

namespace printx {

using definiciones::strTU;
using platform::Buttons;
using platform::Icon;

namespace {

// Compared through strTU, so "e" counts as "E". Any other code takes the "CAS" columns and the "C"
// messages.
bool booEsEuskera(const std::string& p_strIdioma) {
    const std::string idioma = strTU(p_strIdioma);
    return idioma == "E" || idioma == "EUS";
}

// Pads to two digits and never cuts: 5 gives "05", 12 gives "12" and 123 gives "123". A negative
// number is left as it is.
std::string dosCifras(int32_t n) {
    std::string s = std::to_string(n);
    return n >= 0 && s.size() < 2 ? "0" + s : s;
}

}  // namespace

ClsProcesadorImpresion::ClsProcesadorImpresion() {
    // An error here does not leave the constructor; it leaves the later members unset. That is why
    // the picture getters test m_frmImagenes before using it.
    platform::trapIgnore([&] {
        m_colPaginas = vb::Collection::New();
        m_frmImagenes = std::make_unique<F_IMAGENES>();
        m_colCarpetasTemporales = vb::Collection::New();
    });
}

ClsProcesadorImpresion::~ClsProcesadorImpresion() {
    // The trap keeps an error in closing the images from leaving the destructor. The temporary
    // folders are not touched here, since copies share their list; they go with
    // DestruirCarpetasTemporales.
    platform::trapIgnore([&] {
        m_colPaginas = vb::Collection();
        if (m_frmImagenes) m_frmImagenes->Cerrar();
        m_frmImagenes.reset();
    });
}

bool ClsProcesadorImpresion::booModoGeneracionFicXML() const {
    // The renderer is asked only in file mode and only when there is one, as Cerrar_DOC drops it
    // and leaves the mode unchanged.
    return m_lngModoImpresion == kModoFichero && m_frmProcesadorDOC && m_frmProcesadorDOC->booModoGeneracionFicXML();
}

std::string ClsProcesadorImpresion::strVersionAplicacion() const {
    // Major 3 and minor 7 give "V0307". The revision is not part of it.
    return "V" + dosCifras(m_lngAppMajor) + dosCifras(m_lngAppMinor);
}

bool ClsProcesadorImpresion::booIniciar(
    const platform::DatabaseRef& p_Dtb, const std::string& p_strIdioma, const std::string& p_strDocumento,
    const std::string& p_strCarpetaWMF, const std::string& p_strCodigoAplicacion, int32_t p_lngAppMajor,
    int32_t p_lngAppMinor, int32_t p_lngAppRevision, const std::string& p_strTablaImpresosDocumentos,
    const std::string& p_strTablaImpresosPaginas, const std::string& p_strTablaImpresosCampos,
    const std::string& p_strTablaImpresosListas, const std::string& p_strTablaMensajes) {
    bool ok = false;
    platform::trapShow("booIniciar", [&] {
        m_strGrupo.clear();
        m_strIDContenido.clear();
        // The null at the end stands for "no master definitions" and makes booIniciarObjeto read
        // pages and messages from the database.
        ok = booIniciarObjeto(p_Dtb, p_strIdioma, p_strDocumento, p_strCarpetaWMF, p_strCodigoAplicacion, p_lngAppMajor,
                              p_lngAppMinor, p_lngAppRevision, p_strTablaImpresosDocumentos, p_strTablaImpresosPaginas,
                              p_strTablaImpresosCampos, p_strTablaImpresosListas, p_strTablaMensajes, nullptr);
    });
    return ok;
}

bool ClsProcesadorImpresion::booIniciarCopia(
    const platform::DatabaseRef& p_Dtb, const std::string& p_strIdioma, const std::string& p_strDocumento,
    const std::string& p_strCarpetaWMF, const std::string& p_strCodigoAplicacion, int32_t p_lngAppMajor,
    int32_t p_lngAppMinor, int32_t p_lngAppRevision, const std::string& p_strTablaImpresosDocumentos,
    const std::string& p_strTablaImpresosPaginas, const std::string& p_strTablaImpresosCampos,
    const std::string& p_strTablaImpresosListas, const std::string& p_strTablaMensajes,
    const vb::Collection& p_colPaginas, const vb::Collection& p_colPaginasNormales,
    const vb::Collection& p_colPaginasAnexo, const std::shared_ptr<common::clsGesMSG>& p_objGesMensajes) {
    bool ok = false;
    platform::trapShow("booIniciar", [&] {
        m_strGrupo.clear();
        m_strIDContenido.clear();
        // The bundle lives for this call alone. booIniciarObjeto takes its entries into members
        // and keeps no pointer to it.
        const Definiciones maestro{p_colPaginas, p_colPaginasNormales, p_colPaginasAnexo, p_objGesMensajes};
        ok = booIniciarObjeto(p_Dtb, p_strIdioma, p_strDocumento, p_strCarpetaWMF, p_strCodigoAplicacion, p_lngAppMajor,
                              p_lngAppMinor, p_lngAppRevision, p_strTablaImpresosDocumentos, p_strTablaImpresosPaginas,
                              p_strTablaImpresosCampos, p_strTablaImpresosListas, p_strTablaMensajes, &maestro);
    });
    return ok;
}

bool ClsProcesadorImpresion::booIniciarObjeto(
    const platform::DatabaseRef& p_Dtb, const std::string& p_strIdioma, const std::string& p_strDocumento,
    const std::string& p_strCarpetaWMF, const std::string& p_strCodigoAplicacion, int32_t p_lngAppMajor,
    int32_t p_lngAppMinor, int32_t p_lngAppRevision, const std::string& p_strTablaImpresosDocumentos,
    const std::string& p_strTablaImpresosPaginas, const std::string& p_strTablaImpresosCampos,
    const std::string& p_strTablaImpresosListas, const std::string& p_strTablaMensajes,
    const Definiciones* p_Definiciones) {
    platform::TrapSteps paso("booIniciarObjeto");
    // The outputs of an earlier start are dropped before anything is loaded, so a start that fails
    // leaves the processor without an output and not with an old one.
    m_lngModoImpresion = kModoNinguno;
    m_frmProcesadorDOC.reset();
    m_objSalidaImpresora.reset();
    m_strGrupo.clear();
    m_strIDContenido.clear();
    m_objGesMensajes.reset();

    paso([&] {
        if (!p_Definiciones) {
            if (!booCargarDefinicionImpresos(p_Dtb, p_strIdioma, p_strDocumento, p_strTablaImpresosDocumentos,
                                             p_strTablaImpresosPaginas, p_strTablaImpresosCampos,
                                             p_strTablaImpresosListas)) {
                platform::MsgBox("Error en la carga de la definición de los impresos de '" +
                                     (p_Dtb ? p_Dtb->path() : std::string()) + "'.",
                                 Buttons::OK, Icon::Information);
                paso.fail();
            }
        } else {
            // The definitions come from the source processor without a query. Its page objects are
            // taken as they are, so a change made to one of them is seen by both processors.
            // m_colDocumentos is not among what is taken over.
            m_colPaginas = p_Definiciones->colPaginas;
            m_colPaginasNormales = p_Definiciones->colPaginasNormales;
            m_colPaginasAnexo = p_Definiciones->colPaginasAnexo;
            m_objGesMensajes = p_Definiciones->objGesMensajes;
        }
    });
    // With master definitions the message manager has already come from the source, so there is
    // nothing to load.
    if (paso.ok() && !p_Definiciones) {
        paso([&] {
            auto mensajes = std::make_shared<common::clsGesMSG>();
            mensajes->strTabla = p_strTablaMensajes;
            // The message table holds its texts under "C" and "E" only: "EUS" or "e" must still
            // find the Basque texts.
            mensajes->strIdioma = booEsEuskera(p_strIdioma) ? "E" : "C";
            if (!mensajes->booCargar(p_Dtb)) {
                platform::MsgBox("No se pudo cargar el gestor de mensajes", Buttons::OK, Icon::Information);
                paso.fail();
                return;
            }
            // Stored after it has loaded, so a manager whose load failed does not become the
            // processor's.
            m_objGesMensajes = mensajes;
        });
    }
    if (paso.ok()) {
        paso([&] {
            // Checked for a copy as well, as the folder may have gone since its source was
            // started.
            if (UTL_FIC::booExisteCarpeta(p_strCarpetaWMF)) {
                m_strCarpetaWMF = p_strCarpetaWMF;
            } else {
                platform::MsgBox("No se encuentra la carpeta '" + p_strCarpetaWMF + "'.", Buttons::OK,
                                 Icon::Information);
                paso.fail();
            }
        });
    }
    // These members change once all steps have passed. objCopiaProcesadorImpresion passes them on
    // to start a copy, so a value added here that copies need has to be added to that call too.
    // Code and version also go into job names and strVersionAplicacion.
    if (paso.ok()) {
        m_strCodigoAplicacion = strTU(p_strCodigoAplicacion);
        m_lngAppMajor = p_lngAppMajor;
        m_lngAppMinor = p_lngAppMinor;
        m_lngAppRevision = p_lngAppRevision;
        m_objDTB = p_Dtb;
        m_strTablaImpresosDocumentos = p_strTablaImpresosDocumentos;
        m_strTablaImpresosPaginas = p_strTablaImpresosPaginas;
        m_strTablaImpresosCampos = p_strTablaImpresosCampos;
        m_strTablaImpresosListas = p_strTablaImpresosListas;
        m_strTablaMensajes = p_strTablaMensajes;
        m_strIdioma = p_strIdioma;
        m_strDocumento = p_strDocumento;
    }
    return paso.ok();
}

bool ClsProcesadorImpresion::booCargarDefinicionImpresos(const platform::DatabaseRef& p_Dtb,
                                                         const std::string& p_strIdioma, std::string p_strDocumento,
                                                         const std::string& p_strTablaDocumentos,
                                                         const std::string& p_strTablaPaginas,
                                                         const std::string& p_strTablaCampos,
                                                         const std::string& p_strTablaListas) {
    // Two kinds of failure are kept apart: ok turns false when a document or page refuses its
    // properties, sinFallo when an error was raised. The load succeeds when neither happened.
    bool ok = true;
    bool sinFallo = platform::trapShow("booCargarDefinicionImpresos", [&] {
        m_colDocumentos = vb::Collection::New();
        m_colPaginas = vb::Collection::New();
        m_colPaginasNormales = vb::Collection::New();
        m_colPaginasAnexo = vb::Collection::New();
        const bool euskera = booEsEuskera(p_strIdioma);
        // The language selects the columns. They are read under the fixed aliases DESCRIPCION and
        // FICHERO, so the code that takes the rows need not know the language.
        const std::string descripcion = euskera ? "DES_EUS" : "DES_CAS";
        const std::string fichero = euskera ? "FIC_EUS" : "FIC_CAS";
        p_strDocumento = strTU(p_strDocumento);

        // The codes are bound, never pasted into the text.
        std::string sql =
            "SELECT ID_DOCUMENTO," + descripcion + " AS DESCRIPCION,MARCAS FROM [" + p_strTablaDocumentos + "]";
        platform::Params parametros;
        // Without a document code the condition is left out and all the documents of the table are
        // loaded.
        if (!p_strDocumento.empty()) {
            sql += " WHERE ID_DOCUMENTO=?";
            parametros.add(p_strDocumento);
        }
        vb::Collection documentos = UTL_BAS::colConsultaDAOParametros(p_Dtb, sql, parametros);
        if (documentos.isNothing()) return;
        for (const auto& e : documentos) {
            auto documento = std::make_shared<clsDocumentoImpresion>();
            if (!documento->booAsignarPopiedades(vb::Collection::from(e.value))) {
                platform::MsgBox("Error al cargar los documentos.", Buttons::OK, Icon::Information);
                ok = false;
                // The loop goes on after a bad document so that each of them is reported. The test
                // behind the loop then stops before any page is read.
                continue;
            }
            m_colDocumentos.Add(documento, documento->strCodigo());
        }
        if (!ok) return;

        const std::string sqlPaginas = "SELECT ID_DOCUMENTO,ID_PAGINA,MARCAS,NUM_HOJA,ID_PAG_FTO_COMUN," + descripcion +
                                       " AS DESCRIPCION," + fichero +
                                       " AS FICHERO,"
                                       "ORIENTACION,ANEXO,ESPECIAL,VITAL,TAG FROM [" +
                                       p_strTablaPaginas + "] WHERE ID_DOCUMENTO=? ORDER BY ORDEN";
        // Pages are added document by document, and by ORDEN within each. strCodigoPagina and
        // strPaginaGrid number the pages in this order.
        for (const auto& d : m_colDocumentos) {
            auto documento = d.value.as<clsDocumentoImpresion>();
            vb::Collection paginas = UTL_BAS::colConsultaDAOParametros(p_Dtb, sqlPaginas, {documento->strCodigo()});
            if (paginas.isNothing()) return;
            while (paginas.Count() > 0 && ok) {
                // Collections count from 1. The first row is taken and removed before it is
                // examined, so the "continue" below cannot meet the same row again.
                vb::Collection fila = paginas.Sub(1);
                paginas.Remove(1);
                if (B_FUN_IMAGEN::booEsValorNulo(vb::CStr(fila.Item("ID_PAGINA")))) continue;
                auto pagina = std::make_shared<clsPaginaImpresion>();
                if (!pagina->booAsignarPropiedades(p_Dtb, *documento, fila, p_strTablaListas, p_strTablaCampos)) {
                    // The first page that cannot be set up ends the load, unlike a bad document,
                    // which lets the others be tried.
                    ok = false;
                    break;
                }
                // One object goes into m_colPaginas and into either the annex or the normal
                // collection, under the same code. A change made through one collection is
                // therefore seen through the other.
                m_colPaginas.Add(pagina, pagina->strCodigo());
                (strTU(pagina->strAnexo()) == "A" ? m_colPaginasAnexo : m_colPaginasNormales)
                    .Add(pagina, pagina->strCodigo());
            }
            if (!ok) return;
        }
    });
    return ok && sinFallo;
}

void ClsProcesadorImpresion::strImpresora(const std::string& v) { m_strImpresora = vb::Trim(v); }

void ClsProcesadorImpresion::lngOrientacion(int32_t p_lngOrientacion) {
    // A wrong code is reported and the former orientation stays in force.
    if (p_lngOrientacion == 1 || p_lngOrientacion == 2) {
        m_lngOrientacion = p_lngOrientacion;
        return;
    }
    platform::MsgBox("Código de orientación de página incorrecto: " + std::to_string(p_lngOrientacion), Buttons::OK,
                     Icon::Information);
}

void ClsProcesadorImpresion::TipoLetra(const std::string& p_strTipoLetra) { m_strTipoLetra = vb::Trim(p_strTipoLetra); }

std::string ClsProcesadorImpresion::strTipoLetra() const {
    // The default is given on reading, so m_strTipoLetra itself stays empty when no typeface was
    // set.
    return m_strTipoLetra.empty() ? std::string("COURIER") : m_strTipoLetra;
}

void ClsProcesadorImpresion::TamañoLetra(const std::string& p_strTamaño) {
    if (p_strTamaño.empty()) {
        m_dblTamañoLetra = 0;
        return;
    }
    double tamaño = 0;
    // A text that is not a number leaves the former size as it was, while the empty text above
    // sets it to 0.
    if (vb::parseRegionalNumber(p_strTamaño, tamaño)) m_dblTamañoLetra = tamaño;
}

void ClsProcesadorImpresion::Copias(const std::string& p_strCopias) {
    if (p_strCopias.empty()) {
        m_lngCopias = 0;
        return;
    }
    // CLng fails before the assignment when the text is not a number, so the former count of
    // copies stays and nothing is shown.
    platform::trapIgnore([&] { m_lngCopias = vb::CLng(vb::Variant(p_strCopias)); });
}

int32_t ClsProcesadorImpresion::lngNumPaginas() const {
    int32_t n = 0;
    // Asking before the definitions are loaded must not fail, so an error counts as no pages.
    platform::trapIgnore([&] { n = m_colPaginas.Count(); });
    return n;
}

int32_t ClsProcesadorImpresion::lngNumCampos(const std::string& p_strCodigo) const {
    int32_t n = 0;
    platform::trapIgnore([&] {
        // An unknown page gives 0 in silence, unlike colCamposPagina, which reports it.
        if (!m_colPaginas.Exists(p_strCodigo)) return;
        vb::Collection campos = m_colPaginas.Item(p_strCodigo).as<clsPaginaImpresion>()->colCampos(*this);
        if (!campos.isNothing()) n = campos.Count();
    });
    return n;
}

std::string ClsProcesadorImpresion::strCodigoPagina(int16_t p_intPagina) const {
    std::string codigo;
    platform::trapIgnore([&] {
        // Pages count from 1. With three pages, 0 and 4 give the empty text instead of an error.
        if (p_intPagina >= 1 && p_intPagina <= m_colPaginas.Count())
            codigo = m_colPaginas.Item(p_intPagina).as<clsPaginaImpresion>()->strCodigo();
    });
    return codigo;
}

std::shared_ptr<clsPaginaImpresion> ClsProcesadorImpresion::objPagina(const std::string& p_strCodigo) const {
    std::shared_ptr<clsPaginaImpresion> pagina;
    // An error in the lookup is shown by the trap, and the message below then names the code that
    // was asked for. Callers get null and have to test for it before using the page.
    bool ok = platform::trapShow("objPagina",
                                 [&] { pagina = m_colPaginas.Item(strTU(p_strCodigo)).as<clsPaginaImpresion>(); });
    if (!ok || !pagina) {
        platform::MsgBox("No se pudo recuperar la página '" + p_strCodigo + "'.");
        return nullptr;
    }
    return pagina;
}

vb::Collection ClsProcesadorImpresion::colCamposPagina(const std::string& p_strCodigo) const {
    vb::Collection campos;
    platform::trapShow("colCamposPagina", [&] {
        auto pagina = objPagina(p_strCodigo);
        // objPagina has already told the user, so no second message is needed here.
        if (!pagina) return;
        campos = pagina->colCampos(*this);
        if (campos.isNothing())
            platform::MsgBox("No se pudo recuperar la lista de campos de la página '" + p_strCodigo + "'.", Buttons::OK,
                             Icon::Information);
    });
    return campos;
}

bool ClsProcesadorImpresion::booEsPaginaAnexo(const std::string& p_strCodigoPagina) const {
    bool anexo = false;
    platform::trapIgnore(
        [&] { anexo = !m_colPaginasAnexo.isNothing() && m_colPaginasAnexo.Exists(strTU(p_strCodigoPagina)); });
    return anexo;
}

void ClsProcesadorImpresion::AsignarSalida(int32_t p_lngModo, std::shared_ptr<SalidaDOC> p_objDOC,
                                           std::shared_ptr<SalidaImpresora> p_objImpresora) {
    // Mode and outputs are taken over unchecked, so the caller has to pass the output that belongs
    // to the mode. The page break and the end of the document do nothing when it is null.
    m_lngModoImpresion = p_lngModo;
    m_frmProcesadorDOC = std::move(p_objDOC);
    m_objSalidaImpresora = std::move(p_objImpresora);
}

QImage ClsProcesadorImpresion::picEjemplarNoValido() {
    // An empty picture is given when the constructor could not make the images object.
    return m_frmImagenes ? m_frmImagenes->picEjemplarNoValido() : QImage();
}

QImage ClsProcesadorImpresion::picEjemplarNoValidoDesarrollo() {
    return m_frmImagenes ? m_frmImagenes->picEjemplarNoValidoDesarrollo() : QImage();
}

// ---- Output modes and documents ----

namespace {

void Informar(const std::string& p_strTexto) { platform::MsgBox(p_strTexto, Buttons::OK, Icon::Information); }

// Lets pending window events run, when there is an event loop to run them.
void AtenderEventos() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

}  // namespace

std::shared_ptr<ClsProcesadorImpresion> ClsProcesadorImpresion::objCopiaProcesadorImpresion() {
    std::shared_ptr<ClsProcesadorImpresion> copia;
    platform::trapShow("objCopiaProcesadorImpresion", [&] {
        // The copy starts with no output mode. Printer name, orientation, typeface, size and
        // copies are not handed over, so a caller that needs them sets them on the copy.
        auto nuevo = std::make_shared<ClsProcesadorImpresion>();
        if (!nuevo->booIniciarCopia(m_objDTB, m_strIdioma, m_strDocumento, m_strCarpetaWMF, m_strCodigoAplicacion,
                                    m_lngAppMajor, m_lngAppMinor, m_lngAppRevision, m_strTablaImpresosDocumentos,
                                    m_strTablaImpresosPaginas, m_strTablaImpresosCampos, m_strTablaImpresosListas,
                                    m_strTablaMensajes, m_colPaginas, m_colPaginasNormales, m_colPaginasAnexo,
                                    m_objGesMensajes))
            return;
        // Both processors now hold the same list, so the folder of a document made by the copy is
        // also removed when the source calls DestruirCarpetasTemporales.
        nuevo->m_colCarpetasTemporales = m_colCarpetasTemporales;
        // The pointer is shared and not the text, so the folder made by the first copy is found by
        // the source and by its later copies.
        nuevo->m_carpetaUnica = m_carpetaUnica;
        copia = nuevo;
    });
    return copia;
}

std::shared_ptr<ClsProcesadorImpresion> ClsProcesadorImpresion::objProcesadorImpresion_ModoFichero(
    const std::string& p_strTipoEjemplar, const std::string& p_strReferenciaDocumento, bool p_booSoloDatos,
    const std::string& p_strFicheroImpresionXML, vb::Collection& p_colValoresObjetoPropiedad) {
    std::shared_ptr<ClsProcesadorImpresion> resultado;
    platform::trapShow("objProcesadorImpresion_ModoFichero", [&] {
        // The output is started on a copy, so this processor keeps its own mode and can serve
        // further documents. The copy is given back once it has started; otherwise the result is
        // null.
        auto copia = objCopiaProcesadorImpresion();
        if (copia && copia->booIniciarDOC_ModoFichero(p_strTipoEjemplar, p_strReferenciaDocumento, p_booSoloDatos,
                                                      p_strFicheroImpresionXML, p_colValoresObjetoPropiedad))
            resultado = copia;
    });
    return resultado;
}

std::shared_ptr<ClsProcesadorImpresion> ClsProcesadorImpresion::objProcesadorImpresion_ModoImpresion(
    const std::string& p_strImpresora) {
    std::shared_ptr<ClsProcesadorImpresion> resultado;
    platform::trapShow("objProcesadorImpresion_ModoImpresion", [&] {
        // As in file mode, the printer is attached to a copy and a failed start gives null.
        auto copia = objCopiaProcesadorImpresion();
        if (copia && copia->booIniciarDOC_ModoImpresora(p_strImpresora)) resultado = copia;
    });
    return resultado;
}

bool ClsProcesadorImpresion::booIniciarDOC_ModoImpresora(const std::string& p_strImpresora) {
    bool ok = false;
    platform::trapShow("booIniciarDOC_ModoImpresora", [&] {
        m_strGrupo.clear();
        m_strIDContenido.clear();
        strImpresora(p_strImpresora);
        auto impresora = objNuevaImpresora();
        if (!impresora) vb::raise(482, platform::text(platform::Txt::ImpresoraNingunaInstalada));
        if (!impresora->booSeleccionarImpresora(m_strImpresora)) return;
        if (!impresora->booInicializarImpresora(m_strImpresora, m_lngOrientacion)) return;
        // Printer and mode are set after selection and initialisation have both passed, so a
        // failure leaves the former output in place.
        m_objSalidaImpresora = impresora;
        m_lngModoImpresion = kModoImpresora;
        ok = true;
    });
    return ok;
}

bool ClsProcesadorImpresion::booIniciarDOC_ModoFichero(const std::string& p_strTipoEjemplar,
                                                       const std::string& p_strReferenciaDocumento, bool p_booSoloDatos,
                                                       const std::string& p_strFicheroImpresionXML,
                                                       vb::Collection& p_colValoresObjetoPropiedad) {
    bool ok = false;
    platform::trapShow("booIniciarDOC_ModoFichero", [&] {
        m_strGrupo.clear();
        m_strIDContenido.clear();
        const std::string base = UTL_FIC::strComponerRuta(UTL_FIC::strDirectorioTemporal(), "OLM");
        if (!UTL_FIC::booCrearRuta(base)) {
            Informar("No se pudo crear '" + base + "'.");
            return;
        }
        // The folder is made here, exclusively: a name some other document holds, even one made
        // a moment ago, is never taken, so no clean-up can empty another document's folder. It lies
        // in the run's work folder, which goes whole once the run has ended.
        const std::string propio = "P" + std::to_string(platform::currentProcessId()) + "_";
        std::string carpeta;
        // A folder shared by the run is used again as long as it still exists on disk. If it has
        // been deleted, a new one is made below.
        if (m_carpetaUnica && !m_carpetaUnica->empty() && UTL_FIC::booExisteCarpeta(*m_carpetaUnica))
            carpeta = *m_carpetaUnica;
        // Skipped when the shared folder was found. Process 1234 with the random number 57 on the
        // third try, intento 2, asks for "P1234_057002". A new random number is drawn for each
        // try.
        for (int32_t intento = 0; intento <= 1000 && carpeta.empty(); ++intento) {
            int32_t azar = static_cast<int32_t>(platform::Rnd() * 999 + 1);
            std::string candidata =
                UTL_FIC::strComponerRuta(base, propio + vb::Format(azar, "000") + vb::Format(intento, "000"));
            std::error_code error;
            // create_directory is true only when this call made the folder. When it is false and
            // the name exists, it is taken and the next try follows. When the name does not exist
            // either, the place cannot be written to, and trying further names would not help.
            if (std::filesystem::create_directory(candidata, error))
                carpeta = candidata;
            else if (!std::filesystem::exists(candidata)) {
                Informar("No se pudo crear '" + candidata + "'.");
                return;
            }
        }
        if (carpeta.empty()) {
            Informar("Iniciar impresión a fichero: No se pudo crear la carpeta temporal.");
            return;
        }
        // Only a folder of the document's own goes on the list, so DestruirCarpetasTemporales
        // leaves the shared folder alone.
        if (!m_carpetaUnica) {
            m_colCarpetasTemporales.Add(vb::Variant(carpeta));
        } else if (*m_carpetaUnica != carpeta) {
            // The run's one folder stays for the next document.
            *m_carpetaUnica = carpeta;
        }
        platform::stopPoint("carpeta-documento");
        int32_t modoSalida = p_booSoloDatos ? 1 : 2;
        // The former renderer is let go before the new one is made. The new one is attached before
        // it starts, because booIniciarDOC is handed this processor.
        m_frmProcesadorDOC.reset();
        auto doc = std::make_shared<F_PROCESADOR_DOC>();
        m_frmProcesadorDOC = doc;
        if (!doc->booIniciarDOC(carpeta, p_strTipoEjemplar, p_strReferenciaDocumento, modoSalida, *this,
                                p_strFicheroImpresionXML, p_colValoresObjetoPropiedad))
            return;
        // The mode changes to file after the renderer has started, so after a failure the copy is
        // not taken for a working file-mode processor.
        m_lngModoImpresion = kModoFichero;
        ok = true;
    });
    return ok;
}

void ClsProcesadorImpresion::EstablecerOrientacion(int32_t& p_lngOrientacion) {
    platform::trapShow("Establecer Orientación", [&] {
        if (m_lngModoImpresion != kModoImpresora || !m_objSalidaImpresora) return;
        // -1 asks for the processor's own orientation. It is replaced just for this call, and the
        // caller's variable is not changed.
        m_objSalidaImpresora->EstablecerOrientacion(p_lngOrientacion == -1 ? m_lngOrientacion : p_lngOrientacion);
    });
}

bool ClsProcesadorImpresion::FinalizarDocumento() {
    // With no output attached there is nothing to end and the answer is true. An error gives false
    // without a message.
    bool terminado = true;
    bool ok = platform::trapQuiet([&] {
        if (m_lngModoImpresion == kModoFichero && m_frmProcesadorDOC)
            terminado = m_frmProcesadorDOC->FinDocumento();
        else if (m_lngModoImpresion == kModoImpresora && m_objSalidaImpresora)
            terminado = m_objSalidaImpresora->Impresora_FinDocumento();
    });
    return ok && terminado;
}

void ClsProcesadorImpresion::Cerrar_DOC() {
    platform::trapQuiet([&] {
        // Closed first, then released. The mode stays at file, so a later Preview finds no file
        // name and asks for the document to be printed to file first.
        if (m_lngModoImpresion != kModoFichero || !m_frmProcesadorDOC) return;
        m_frmProcesadorDOC->Cerrar();
        m_frmProcesadorDOC.reset();
    });
}

std::string ClsProcesadorImpresion::strFicheroDOC() const {
    std::string fichero;
    platform::trapQuiet([&] {
        if (m_frmProcesadorDOC) fichero = m_frmProcesadorDOC->strFicheroDOC();
    });
    return fichero;
}

void ClsProcesadorImpresion::Preview(bool p_booMostrarEjemplarNoValido, const std::string& p_strReferencia,
                                     const std::string& p_strImpresora, int32_t p_lngTipoPreview,
                                     bool& p_booImpresionSolicitada) {
    // Set ahead of the checks, so the caller reads false on each of the early exits and after an
    // error.
    p_booImpresionSolicitada = false;
    platform::trapShow("Preview", [&] {
        if (m_lngModoImpresion == kModoImpresora) {
            Informar("La función de previsualización solo está disponible en modo FICHERO");
            return;
        }
        if (m_lngModoImpresion != kModoFichero) return;
        std::string fichero = strFicheroDOC();
        if (fichero.empty() || !UTL_FIC::booExisteFichero(fichero)) {
            Informar("Antes de previsualizar debe realizar la impresión a fichero.");
            return;
        }
        auto ventana = objNuevaVistaPrevia();
        if (!ventana) vb::raise(429, platform::text(platform::Txt::VistaPreviaNoSeMuestra));
        ventana->strImpresora(p_strImpresora);
        ventana->strReferencia(vb::trimKey(p_strReferencia));
        ventana->booMostrarEjemplarNoValido(p_booMostrarEjemplarNoValido);
        // The window gets a bare pointer to this processor, which therefore has to outlive it. The
        // wait below keeps the processor in use until the window is no longer active.
        ventana->objPI(this);
        ventana->strFichero(fichero);
        ventana->lngTipoPreview(p_lngTipoPreview);
        ventana->Mostrar();
        // Blocks the caller until the window is closed. Events are handled after each 200 ms
        // pause, since the window lives on this same thread and would freeze without them. Other
        // event handlers of the program can run during the wait.
        while (ventana->booActivo()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            AtenderEventos();
        }
        // Read before the window is destroyed, as the answer lives in it.
        p_booImpresionSolicitada = ventana->booImprimir();
        ventana.reset();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // A last round of events lets what the closing left pending run before the caller goes on,
        // for instance to print.
        AtenderEventos();
    });
}

void ClsProcesadorImpresion::Preview_ModoBorrador(const std::string& p_strReferenciaDocumento, const std::string&,
                                                  const std::string& p_strImpresora) {
    bool solicitada = false;
    // This caller has no way to receive the print request, so it ends in a local variable.
    Preview(true, p_strReferenciaDocumento, p_strImpresora, 1, solicitada);
}

void ClsProcesadorImpresion::Preview_ModoDeclaracion(const std::string& p_strReferenciaDocumento, const std::string&,
                                                     const std::string& p_strImpresora,
                                                     bool& p_booImpresionSolicitada) {
    Preview(true, p_strReferenciaDocumento, p_strImpresora, 2, p_booImpresionSolicitada);
}

void ClsProcesadorImpresion::Preview_ModoLibre(const std::string&, const std::string& p_strImpresora,
                                               bool& p_booImpresionSolicitada) {
    Preview(false, "", p_strImpresora, 0, p_booImpresionSolicitada);
}

bool ClsProcesadorImpresion::booImprimir_DocFichero(const std::string& p_strFichero, const std::string& p_strImpresora,
                                                    bool p_booEndDoc, std::string& p_strPaginaAdic,
                                                    vb::Collection& p_colDatoAdic) {
    bool ok = false;
    platform::trapShow("booImprimir_DocFichero", [&] {
        // Asked for before the file is opened. The call also attaches the printer to the
        // processor, and the pages are then printed on that same object.
        if (!objImpresoraPaginas()) vb::raise(482, platform::text(platform::Txt::ImpresoraNingunaInstalada));
        ok = B_Impresion::booImprimirDocumentoFichero(*this, p_strFichero, p_strImpresora, p_booEndDoc, p_strPaginaAdic,
                                                      p_colDatoAdic);
    });
    return ok;
}

// The output mode is left alone, so a file-mode processor that gets a printer here still breaks
// its pages in the DOC. The result is null when no printer could be made. The processor keeps
// ownership.
SalidaImpresora* ClsProcesadorImpresion::objImpresoraPaginas() {
    // The printer stays with the processor, so a job left open takes the next files.
    if (!m_objSalidaImpresora) m_objSalidaImpresora = objNuevaImpresora();
    return m_objSalidaImpresora.get();
}

bool ClsProcesadorImpresion::FinImpresionDocFichero() {
    bool terminado = true;
    bool ok = platform::trapQuiet([&] {
        // Ends the job that booImprimir_DocFichero leaves open when it is not asked to end it. The
        // mode is not tested, unlike in FinalizarDocumento, because a file-mode processor can hold
        // such a job. Without a printer the answer is true.
        if (m_objSalidaImpresora) terminado = m_objSalidaImpresora->Impresora_FinDocumento();
    });
    return ok && terminado;
}

bool ClsProcesadorImpresion::booAgregarFicheroImpresion(const std::string& p_strFichero) {
    bool ok = false;
    platform::trapQuiet([&] {
        std::string destino = strFicheroDOC();
        // Needs a DOC of this processor and an existing file to add; if either is missing the
        // answer is false, with no message.
        if (destino.empty() || !UTL_FIC::booExisteFichero(p_strFichero)) return;
        ok = B_FUN_IMAGEN::booAgregarFicImpresion(p_strFichero, destino);
    });
    return ok;
}

void ClsProcesadorImpresion::booCarpetaUnica(bool p_booSi) {
    // Switching on puts an empty text in place, which the first document fills with its folder;
    // switching on again keeps the folder. Switching off drops this processor's hold alone, and
    // copies made before go on sharing the old text.
    if (!p_booSi)
        m_carpetaUnica.reset();
    else if (!m_carpetaUnica)
        m_carpetaUnica = std::make_shared<std::string>();
}

void ClsProcesadorImpresion::DestruirCarpetasTemporales() {
    platform::trapQuiet([&] {
        if (m_colCarpetasTemporales.isNothing()) return;
        while (m_colCarpetasTemporales.Count() > 0) {
            // Each folder has its own trap, and its entry is removed outside it. A folder that
            // cannot be deleted thus neither stops the others nor keeps the loop running for ever.
            // Folders of copies are on the same list, so no document may still be in use.
            platform::trapQuiet([&] {
                std::string carpeta = vb::CStr(m_colCarpetasTemporales.Item(1));
                // A document closed on its own has taken its folder already.
                if (!UTL_FIC::booExisteCarpeta(carpeta)) return;
                // The folder is emptied before it is deleted.
                UTL_FIC::VaciarCarpeta(carpeta);
                UTL_FIC::BorrarCarpeta(carpeta);
            });
            m_colCarpetasTemporales.Remove(1);
        }
    });
}

// ---- Single pages, test sheet and grids ----

std::shared_ptr<clsPaginaImpresion> ClsProcesadorImpresion::objPaginaOInformar(const std::string& p_strPagina,
                                                                               const char* p_strTitulo) {
    std::shared_ptr<clsPaginaImpresion> pagina;
    // A failed lookup is shown under the caller's title, then a message names the page. The caller
    // gets null and returns without printing.
    if (!platform::trapShow(p_strTitulo, [&] { pagina = m_colPaginas.Item(p_strPagina).as<clsPaginaImpresion>(); })) {
        platform::MsgBox("No se encuentra la página cuyo código es '" + p_strPagina + "'", Buttons::OK,
                         Icon::Information, "");
        return nullptr;
    }
    return pagina;
}

void ClsProcesadorImpresion::ImprimirPagina(vb::Collection& p_Datos, const std::string& p_strPagina,
                                            const std::string& p_strTitulo, bool& p_booImprimirSiempre,
                                            vb::Collection& p_colDatosImpresionListas, bool& p_booImpresa) {
    platform::App& app = platform::App::instance();
    // The application's title is changed for the time of the printing. The quiet trap below brings
    // control back here after an error, so the former title is always put back.
    const std::string titulo = app.title();
    platform::trapQuiet([&] {
        app.title(p_strTitulo);
        MAC_ImprimirPagina(p_Datos, p_strPagina, p_booImprimirSiempre, p_colDatosImpresionListas, p_booImpresa);
    });
    app.title(titulo);
}

void ClsProcesadorImpresion::MAC_ImprimirPagina(vb::Collection& p_Datos, const std::string& p_strPagina,
                                                bool& p_booImprimirSiempre, vb::Collection& p_colDatosImpresionListas,
                                                bool& p_booImpresa) {
    auto pagina = objPaginaOInformar(p_strPagina, "Imprimir Documento");
    if (!pagina) return;
    // A failure is shown and ends here, so the caller learns of the printing from p_booImpresa and
    // not from an error.
    platform::trapShow("Imprimir Documento", [&] {
        pagina->ImprimirPag(*this, p_Datos, p_booImprimirSiempre, p_colDatosImpresionListas, p_booImpresa);
    });
}

void ClsProcesadorImpresion::COL_ImprimirAnexo(vb::Collection& p_Datos, const std::string& p_strPagina) {
    auto pagina = objPaginaOInformar(p_strPagina, "Imprimir Documento");
    if (!pagina) return;
    platform::trapShow("Imprimir Documento", [&] { pagina->ImprimirAnexo(*this, p_Datos); });
    // The break follows an annex whose printing failed too. A page that is not found returns above
    // without one.
    B_Impresion::NuevaPagina(*this);
}

void ClsProcesadorImpresion::ImprimirDePrueba(const std::string& p_strPagina) {
    auto pagina = objPaginaOInformar(p_strPagina, "Impresion de prueba");
    if (!pagina) return;
    platform::trapShow("Impresion de prueba", [&] { pagina->ImprimirPaginaPrueba(*this); });
    // Ends the document at once, so the test page comes out without waiting for others.
    FinalizarDocumento();
}

std::string ClsProcesadorImpresion::strPaginaGrid(int16_t p_intPagina) {
    std::string texto;
    // A number without a page is shown as an error here, while strCodigoPagina answers it with the
    // empty text.
    platform::trapShow("Grid Página",
                       [&] { texto = m_colPaginas.Item(p_intPagina).as<clsPaginaImpresion>()->strPropiedadesGrid(); });
    return texto;
}

std::string ClsProcesadorImpresion::strCamposGrid(ClsProcesadorImpresion& p_objPi, const std::string& p_strPagina,
                                                  int32_t p_lngNumCampo) {
    std::string texto;
    platform::trapShow("Grid Campos", [&] {
        texto = m_colPaginas.Item(p_strPagina).as<clsPaginaImpresion>()->strPropiedadesCampos(p_objPi, p_lngNumCampo);
    });
    return texto;
}

// ---- Pages with annexes and listings ----

namespace {

// A detail group the call may change: its rows in a collection of its own, its other entries
// shared with the caller's group.
vb::Collection colCopiaGrupo(const vb::Collection& p_colGrupo) {
    vb::Collection copia = vb::Collection::New();
    for (const auto& e : p_colGrupo.impl()) {
        // RepartirDetalle removes the overflowing rows from "DATOS". Working on a collection of
        // its own keeps the caller's rows complete, so the same data can be printed again.
        if (vb::UCase(e.key) == "DATOS") {
            vb::Collection filas = vb::Collection::New();
            for (const auto& f : vb::Collection::from(e.value)) filas.Add(f.value);
            copia.Add(filas, e.key);
        } else if (vb::UCase(e.key) != "ANEXOS") {
            // "ANEXOS" is left out because RepartirDetalle adds its own under that key.
            copia.Add(e.value, e.key);
        }
    }
    return copia;
}

// Builds what a page expects for one list on one sheet: its rows under "DATOS" and its totals
// under "TOTALES".
vb::Collection colPar(const vb::Variant& p_Datos, const vb::Variant& p_Totales) {
    vb::Collection c = vb::Collection::New();
    c.Add(p_Totales, "TOTALES");
    c.Add(p_Datos, "DATOS");
    return c;
}

// Cuts a detail list's groups into sheets of as many groups as a sheet holds, each group's rows
// past the list's lines into annex portions.
void RepartirDetalle(const clsListaImpresion& p_objLista, const vb::Collection& p_colGrupos,
                     std::vector<vb::Collection>& p_Porciones) {
    // The list holds the number of groups beyond the first: 2 means three groups a sheet, so seven
    // groups make sheets of 3, 3 and 1.
    const long gruposPorHoja = int64_t(p_objLista.lngSublista_Numero()) + 1;
    vb::Collection actual = vb::Collection::New();
    for (const auto& g : p_colGrupos) {
        actual.Add(colCopiaGrupo(vb::Collection::from(g.value)));
        if (actual.Count() == gruposPorHoja) {
            p_Porciones.push_back(actual);
            actual = vb::Collection::New();
        }
    }
    // The last sheet may be part full. Without groups no portion is made at all.
    if (actual.Count() > 0) p_Porciones.push_back(actual);
    for (const auto& porcion : p_Porciones)
        for (const auto& g : porcion) {
            vb::Collection grupo = vb::Collection::from(g.value);
            vb::Collection anexos = vb::Collection::New();
            // The collection is attached while still empty and filled below; the group sees the
            // additions because both hold the same collection. Each group gets one, even without
            // overflow, as ImprimirHojas reads it without asking.
            grupo.Add(anexos, "ANEXOS");
            vb::Collection filas = vb::Collection::from(grupo.Item("DATOS"));
            vb::Collection trozo = vb::Collection::New();
            // With 10 lines on the page, 4 on the annex and 17 rows, rows 1 to 10 stay, 11 to 14
            // make the first annex portion and 15 to 17 the second. Removing at the fixed place 11
            // brings the next row into it.
            while (filas.Count() > std::max(p_objLista.lngLineas(), 0)) {
                trozo.Add(filas.Item(p_objLista.lngLineas() + 1));
                filas.Remove(p_objLista.lngLineas() + 1);
                // An annex size of 0 or less is never met, so all the rows left over go into one
                // portion.
                if (trozo.Count() == p_objLista.lngAdi_NumLineas()) {
                    anexos.Add(trozo);
                    trozo = vb::Collection::New();
                }
            }
            if (trozo.Count() > 0) anexos.Add(trozo);
        }
}

// Cuts a list's rows into the first sheet's capacity, then portions of the annex's lines; a list
// without rows still has its one empty portion.
void RepartirFilas(const vb::Collection& p_colFilas, long p_lngCapacidad, long p_lngLineasAnexo,
                   std::vector<vb::Collection>& p_Porciones) {
    vb::Collection actual = vb::Collection::New();
    // The first portion is as long as the page allows and the later ones as long as the annex
    // allows: capacity 10, annex 4 and 17 rows give 10, 4 and 3.
    long tamaño = p_lngCapacidad;
    for (const auto& f : p_colFilas) {
        actual.Add(f.value);
        // A size of 0 or less cuts nothing more, so the remaining rows stay together and the loop
        // cannot produce empty portions.
        if (tamaño > 0 && actual.Count() == tamaño) {
            p_Porciones.push_back(actual);
            actual = vb::Collection::New();
            tamaño = p_lngLineasAnexo;
        }
    }
    // Rows that fit exactly leave no empty portion behind: 14 rows give 10 and 4. With no rows at
    // all the one empty portion lets the page itself still be printed.
    if (actual.Count() > 0 || p_Porciones.empty()) p_Porciones.push_back(actual);
}

}  // namespace

// What the steps of one page with annexes share.
struct ClsProcesadorImpresion::PaginaConAnexos {
    PaginaConAnexos(const std::string& p_strCodigoPagina, vb::Collection& p_colDatosMAC,
                    vb::Collection& p_colDatosImpresionListas, bool p_booImprimirSiempre, bool& p_booPaginaImpresa)
        : strCodigoPagina(p_strCodigoPagina),
          colDatosMAC(p_colDatosMAC),
          colDatosImpresionListas(p_colDatosImpresionListas),
          booImprimirSiempre(p_booImprimirSiempre),
          booPaginaImpresa(p_booPaginaImpresa) {}
    // The references point at the arguments of booImprimirPagina_y_Anexos, so this object must not
    // outlive that call. Changes to the collections and to the flag reach its caller directly.
    const std::string& strCodigoPagina;
    vb::Collection& colDatosMAC;
    vb::Collection& colDatosImpresionListas;
    bool booImprimirSiempre;
    bool& booPaginaImpresa;
    std::shared_ptr<clsPaginaImpresion> pagina;
    // One trap serves all three stages, so a failure in one of them is seen by the next and
    // decides the final result.
    platform::TrapSteps paso{"booImprimirPagina_ConAnexos"};
    // Portions of each list, under its identifier upper-cased.
    std::map<std::string, std::vector<vb::Collection>> porciones;
    std::vector<std::shared_ptr<clsListaImpresion>> listas;
    // The list of type "DETALLE", null when the page has none. Its annexes are printed along with
    // the sheets and not at the end.
    std::shared_ptr<clsListaImpresion> detalle;
    // Whether some list continues on an annex page, and whether some list continues on the page
    // itself. Both being true is refused in RepartirListas.
    bool conAnexo = false, sinAnexo = false;
    // The longest row of portions among the lists that are not "DETALLE"; it gives the number of
    // sheets when the page repeats itself.
    size_t maxPorciones = 0;
};

bool ClsProcesadorImpresion::booImprimirPagina_y_Anexos(const std::string& p_strCodigoPagina,
                                                        vb::Collection& p_colDatosMAC,
                                                        vb::Collection& p_colDatosImpresionListas,
                                                        bool p_booImprimirSiempre, bool& p_booPaginaImpresa) {
    PaginaConAnexos p{p_strCodigoPagina, p_colDatosMAC, p_colDatosImpresionListas, p_booImprimirSiempre,
                      p_booPaginaImpresa};
    p.pagina = objPagina(vb::trimKey(p_strCodigoPagina));
    if (!p.pagina) return false;
    RepartirListas(p);
    if (p.paso.ok()) ImprimirHojas(p);
    // Annexes of ordinary lists come after the sheets. Those of a detail list have already been
    // printed behind their own sheet.
    if (p.paso.ok() && p.conAnexo && !p.detalle) ImprimirAnexosListas(p);
    return p.paso.ok();
}

void ClsProcesadorImpresion::RepartirListas(PaginaConAnexos& p) {
    p.paso([&] {
        for (const auto& e : p.pagina->colListasImpresion()) p.listas.push_back(e.value.as<clsListaImpresion>());
    });
    for (const auto& lista : p.listas) {
        // The first list that fails ends the cutting, so its error is not followed by others.
        if (!p.paso.ok()) break;
        const std::string id = lista->strID_Lista();
        bool sinDatos = false;
        p.paso([&] {
            lista->lngNumBarra(p.pagina->lngNumBarra());
            const int32_t capacidad = lista->lngCapacidad();
            // A list without an annex page continues on another copy of this same page, so its
            // later portions have the same capacity as the first.
            int32_t lineasAnexo = capacidad;
            if (!lista->strID_PaginaAnexo().empty()) {
                lineasAnexo = lista->lngAdi_NumLineas();
                p.conAnexo = true;
            } else {
                p.sinAnexo = true;
            }
            // The two ways cannot be mixed: either the whole page is repeated or it is printed
            // once and followed by annexes. The test runs for each list, so the first one that
            // differs from those before it stops the page.
            if (p.conAnexo && p.sinAnexo) {
                Informar(
                    "Los anexos de las listas de la página deben ser, TODOS IGUALES ó TODOS DIFERENTES a la "
                    "primera página.");
                p.paso.fail();
                return;
            }
            // The upper-cased key lets the later stages find the portions whatever the case of the
            // identifier.
            std::vector<vb::Collection>& suyas = p.porciones[vb::UCase(id)];
            suyas.clear();
            if (lista->strSublista_Tipo() == "DETALLE") {
                p.detalle = lista;
                // The portions of a detail list are groups and not rows, so they do not count in
                // maxPorciones.
                RepartirDetalle(*lista, vb::Collection::from(p.colDatosImpresionListas.Item(id)), suyas);
                return;
            }
            if (!p.colDatosImpresionListas.Exists(id) ||
                !vb::Collection::from(p.colDatosImpresionListas.Item(id)).Exists("DATOS")) {
                // The flag has to be set before the lookup, because the error raised there leaves
                // the step. The message naming the list follows once the step is over.
                sinDatos = true;
                // The failed lookup, reported as such.
                vb::Collection::from(p.colDatosImpresionListas.Item(id)).Item("DATOS");
            }
            RepartirFilas(vb::Collection::from(vb::Collection::from(p.colDatosImpresionListas.Item(id)).Item("DATOS")),
                          capacidad, lineasAnexo, suyas);
            p.maxPorciones = std::max(p.maxPorciones, suyas.size());
        });
        if (sinDatos) {
            Informar("No se encontró la colección de datos de la lista '" + id +
                     "' en la colección p_colDatosImpresionListas");
            p.paso.fail();
        }
    }
}

void ClsProcesadorImpresion::ImprimirHojas(PaginaConAnexos& p) {
    // One sheet is right when the lists go on in annexes: it takes the first portion of each, and
    // ImprimirAnexosListas takes the rest.
    size_t hojas = 1;
    // The page is repeated as often as its longest list needs. With lists of 3 and 1 portions
    // there are three sheets, and the short list is filled up with two empty portions so that each
    // sheet finds data for it.
    if (p.sinAnexo) {
        hojas = p.maxPorciones;
        for (auto& [id, suyas] : p.porciones)
            while (suyas.size() < hojas) suyas.push_back(vb::Collection::New());
    } else if (p.detalle) {
        hojas = p.porciones[vb::UCase(p.detalle->strID_Lista())].size();
    }
    for (size_t i = 0; i < hojas; ++i) {
        vb::Collection datosHoja = vb::Collection::New();
        // Annex portions of this sheet's groups, held back until the sheet itself has been
        // printed.
        std::vector<vb::Collection> cola;
        for (const auto& lista : p.listas) {
            p.paso([&] {
                const std::string id = lista->strID_Lista();
                const std::vector<vb::Collection>& suyas = p.porciones[vb::UCase(id)];
                if (lista->strSublista_Tipo() == "DETALLE") {
                    // Error 9 is the classic "subscript out of range". Raising it turns a missing
                    // portion into a failed step, where indexing the vector past its end would be
                    // undefined.
                    if (i >= suyas.size()) vb::raise(9);
                    datosHoja.Add(suyas[i], id);
                    for (const auto& g : suyas[i]) {
                        vb::Collection grupo = vb::Collection::from(g.value);
                        // Each annex portion keeps the totals of its own group, since a sheet can
                        // hold several groups.
                        for (const auto& t : vb::Collection::from(grupo.Item("ANEXOS")))
                            cola.push_back(colPar(t.value, grupo.Item("TOTALES")));
                    }
                    return;
                }
                vb::Variant totales = vb::Collection::from(p.colDatosImpresionListas.Item(id)).Item("TOTALES");
                // After an earlier failure no more data is gathered, as the sheet will not be
                // printed.
                if (!p.paso.ok()) return;
                if (i >= suyas.size()) vb::raise(9);
                datosHoja.Add(colPar(suyas[i], totales), id);
            });
        }
        if (p.paso.ok() &&
            !booImprimirPagina(p.strCodigoPagina, p.colDatosMAC, datosHoja, p.booImprimirSiempre, p.booPaginaImpresa))
            p.paso.fail();
        // Once something has failed, neither this sheet's annexes nor the later sheets are
        // printed.
        if (!p.paso.ok()) continue;
        // Only a detail list puts entries in the queue, so p.detalle is set whenever this loop
        // runs.
        for (const auto& entrada : cola) {
            vb::Collection datosAnexo = vb::Collection::New();
            datosAnexo.Add(entrada, p.detalle->strID_Lista());
            vb::Collection restaurar = vb::Collection::New();
            // The annex page takes its fields from the page data, so the totals of this group are
            // put there for the time of its printing.
            CombinarMaestros(*p.detalle, vb::Collection::from(entrada.Item("TOTALES")), p.colDatosMAC, restaurar);
            if (!booImprimirPagina(p.detalle->strID_PaginaAnexo(), p.colDatosMAC, datosAnexo, true, p.booPaginaImpresa))
                p.paso.fail();
            // Runs whether or not the annex was printed, because the next group and the caller
            // must find the page data as it was.
            DeshacerCombinacion(p.colDatosMAC, restaurar);
        }
    }
}

void ClsProcesadorImpresion::ImprimirAnexosListas(PaginaConAnexos& p) {
    for (const auto& lista : p.listas) {
        const std::vector<vb::Collection>& suyas = p.porciones[vb::UCase(lista->strID_Lista())];
        bool filasPendientes = false;
        // Portion 0 went out on the sheet, so only those from 1 on need an annex. A list may have
        // no more than that one, and then a missing annex page does no harm.
        for (size_t k = 1; k < suyas.size(); ++k)
            if (suyas[k].Count() > 0) filasPendientes = true;
        auto anexo = objPagina(vb::trimKey(lista->strID_PaginaAnexo()));
        if (!anexo) {
            // Rows that have no page to go to fail the call rather than vanish.
            if (filasPendientes) p.paso.fail();
            continue;
        }
        p.paso([&] {
            // The bar number goes from the main page to the annex and on to its lists before a row
            // is printed, so sheet and annexes carry the same one.
            anexo->lngNumBarra(p.pagina->lngNumBarra());
            for (const auto& e : anexo->colListasImpresion())
                e.value.as<clsListaImpresion>()->lngNumBarra(anexo->lngNumBarra());
        });
        for (size_t k = 1; k < suyas.size(); ++k) {
            if (suyas[k].Count() == 0) continue;
            vb::Collection datosAnexo = vb::Collection::New();
            // The rows are passed under the identifier of the main page's list. These annexes get
            // empty totals, unlike those of a detail list.
            datosAnexo.Add(colPar(suyas[k], vb::Collection::New()), lista->strID_Lista());
            bool impresa = false;
            // A failure is noted and the other annexes are still tried. The local flag keeps an
            // annex from changing what the caller is told about the page.
            if (!booImprimirPagina(anexo->strCodigo(), p.colDatosMAC, datosAnexo, true, impresa)) p.paso.fail();
        }
    }
}

bool ClsProcesadorImpresion::booImprimirPagina(const std::string& p_strCodigoPagina, vb::Collection& p_colDatosMAC,
                                               vb::Collection& p_colDatosImpresionListas, bool p_booImprimirSiempre,
                                               bool& p_booPaginaImpresa) {
    auto pagina = objPagina(vb::trimKey(p_strCodigoPagina));
    if (!pagina) return false;
    // True means that no error was raised. Whether the page was printed is told by
    // p_booPaginaImpresa.
    return platform::trapShow("booImprimirPagina", [&] {
        const bool siempre = p_booImprimirSiempre;
        pagina->ImprimirPag(*this, p_colDatosMAC, siempre, p_colDatosImpresionListas, p_booPaginaImpresa);
    });
}

void ClsProcesadorImpresion::CombinarMaestros(const clsListaImpresion& p_objLista, const vb::Collection& p_colTotales,
                                              vb::Collection& p_colDatos, vb::Collection& p_colRestaurar) {
    platform::trapShow("CombinarMaestros", [&] {
        vb::Collection campos = p_objLista.colCampos();
        if (campos.isNothing()) return;
        for (const auto& e : campos) {
            auto campo = e.value.as<clsCampoImpresion>();
            // Fields of other types take no part, so the rest of the page data stays as it was.
            if (vb::trimKey(campo->strLST_Tipo()) != "TOTAL") continue;
            // The key comes from the field's counter: 12 gives "K_12". Page data and totals use
            // the same key.
            const std::string clave = "K_" + std::to_string(campo->lngContador());
            vb::Variant valor = std::string();
            bool restaurar = false;
            // A value already under the key is kept and removed, since the total is added under
            // the same key further down.
            if (UTL_COL::booExisteElemento(clave, p_colDatos)) {
                valor = p_colDatos.Item(clave);
                restaurar = true;
                p_colDatos.Remove(clave);
            }
            vb::Collection entrada = vb::Collection::New();
            entrada.Add(vb::Variant(clave), "KEY");
            entrada.Add(valor, "VALOR");
            entrada.Add(vb::Variant(restaurar), "RESTAURAR");
            // Noted before the new value goes in, so DeshacerCombinacion can also undo a merge
            // that was cut short.
            p_colRestaurar.Add(entrada);
            vb::Variant nuevo = valor;
            // The inner trap lets the other fields go on when the group has no such total. The
            // field then keeps its former value, or an empty text if it had none.
            platform::trapShow("CombinarMaestros", [&] { nuevo = p_colTotales.Item(clave); });
            p_colDatos.Add(nuevo, clave);
        }
    });
}

void ClsProcesadorImpresion::DeshacerCombinacion(vb::Collection& p_colDatos, const vb::Collection& p_colRestaurar) {
    for (const auto& e : p_colRestaurar)
        platform::trapShow("DeshacerCombinacion", [&] {
            vb::Collection entrada = vb::Collection::from(e.value);
            const std::string clave = vb::CStr(entrada.Item("KEY"));
            // Takes out what CombinarMaestros put in. The former value returns only where there
            // was one, so a key that was missing before is missing again. Each entry has its own
            // trap, and one that fails does not stop the others.
            if (p_colDatos.Exists(clave)) p_colDatos.Remove(clave);
            if (vb::CBool(entrada.Item("RESTAURAR"))) p_colDatos.Add(entrada.Item("VALOR"), clave);
        });
}

void ClsProcesadorImpresion::MAC_ImprimirListado(vb::Collection& p_Datos, vb::Collection& p_DatosLista,
                                                 const std::string& p_strPagina, int32_t p_lngMax,
                                                 const std::string& p_strTitulo, int32_t& p_lngSalto) {
    platform::App& app = platform::App::instance();
    const std::string tituloAplicacion = app.title();
    app.title(p_strTitulo);
    if (auto pagina = objPaginaOInformar(p_strPagina, "Imprimir Documento")) {
        // A listing that was not given counts as one without rows, which makes no sheet.
        const long filas = p_DatosLista.isNothing() ? 0 : p_DatosLista.Count();
        long hojas = 0;
        // Sheets without a size to divide by: the whole listing on one.
        platform::TrapSteps division("Imprimir Documento");
        division([&] {
            // A zero divisor is raised as an error by hand, because an integer division by zero is
            // undefined in C++ and no trap would catch it. The second step repeats the test for
            // its own division.
            if (p_lngMax == 0) vb::raise(11);
            hojas = filas / p_lngMax;
        });
        division([&] {
            if (p_lngMax == 0) vb::raise(11);
            // A remainder needs one more sheet: 25 rows at 10 a sheet make 2 and then 3, while 20
            // rows make 2.
            if (filas % p_lngMax > 0) ++hojas;
        });
        if (!division.ok()) hojas = 1;
        if (!platform::trapShow("Imprimir Documento", [&] {
                // More than 32767 sheets are reported as an overflow and nothing is printed.
                if (hojas > std::numeric_limits<int16_t>::max()) vb::raise(vb::errOverflow);
            }))
            hojas = 0;
        for (long i = 0; i < hojas; ++i) {
            // The trap lies inside the loop, so a sheet that fails is shown, still gets its page
            // break and does not stop the next. The sheet number is not handed on; each call
            // receives the same list and the same p_lngSalto.
            platform::trapShow("Imprimir Documento",
                               [&] { pagina->ImprimirListado(*this, p_Datos, p_DatosLista, p_lngMax, p_lngSalto); });
            B_Impresion::NuevaPagina(*this);
        }
    }
    // Outside the search for the page, so the title is put back when the page was not found as
    // well.
    app.title(tituloAplicacion);
}

}  // namespace printx
