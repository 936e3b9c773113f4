/*
 * Decides from INI settings whether a silent update search is due, and builds, runs and discards
 * the update wizard for both the silent search and the visible one. Both entry points go through
 * objFormFTP, which loads message texts and settings and leaves a filled wizard in m_frmFTP; they
 * drop it when they finish. The silent path also loads the settings beforehand, because it tests
 * them before building any window. Results go back through reference parameters that are first set
 * to false or empty.
 */
#include "tools/ui/clsGesActualiz.h"

#include <cmath>

#include "common/UTL_FINI.h"
#include "platform/Clock.h"
#include "platform/ErrorTrap.h"
#include "platform/Folders.h"
#include "platform/ui/Formulario.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"
#include "tools/B_MAIN.h"
#include "tools/ui/F_OLM_FTP.h"
#include "tools/ui/frmAviso.h"

namespace tools::ui {

namespace {

constexpr const char* kSeccion = "Actualizacion";
constexpr const char* kCRLF2 = "\r\n\r\n";

std::string dos(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

clsGesActualiz::clsGesActualiz() : mostrarModal([](QWidget& w) { platform::ui::mostrarModal(w); }) {}
// Defined here because the unique_ptr needs the complete F_OLM_FTP to delete it, and the header
// only forward-declares that type.
clsGesActualiz::~clsGesActualiz() = default;

// Each key is read in its own trap, so one that fails does not stop the others. Only "S" turns the
// automatic search on.
void clsGesActualiz::CargarParametrosINI(const std::string& p_strINI) {
    platform::trapIgnore(
        [&] { m_booAutomat = vb::trimKey(UTL_FINI::strLeerINI(p_strINI, kSeccion, "Automatica", "N")) == "S"; });
    platform::trapIgnore([&] {
        // Cleared first, so a failed read or conversion leaves 0 instead of the period from an
        // earlier load.
        m_lngPeriodo = 0;
        m_lngPeriodo = vb::CLng(vb::Variant(vb::Val(UTL_FINI::strLeerINI(p_strINI, kSeccion, "Periodo", "0"))));
    });
    // A missing date reads as today: no automatic search until a search writes the key.
    platform::trapIgnore([&] {
        const vb::Date hoy = platform::Now();
        // The default is built day first with padded fields: 5 March 2024 gives "05/03/2024".
        m_strUltimaF = UTL_FINI::strLeerINI(p_strINI, kSeccion, "FechaUltimaComprobacion",
                                            dos(hoy.day()) + "/" + dos(hoy.month()) + "/" + std::to_string(hoy.year()));
    });
    platform::trapIgnore([&] {
        vb::Date ahora = platform::Now();
        m_strUltimaH = UTL_FINI::strLeerINI(p_strINI, kSeccion, "HoraUltimaComprobacion",
                                            dos(ahora.hour()) + ":" + dos(ahora.minute()) + ":" + dos(ahora.second()));
    });
}

// Separate traps again: a key that cannot be written does not keep the remaining ones from being
// saved.
void clsGesActualiz::GuardarParametrosINI(const std::string& p_strINI) {
    platform::trapIgnore([&] { UTL_FINI::EscribirINI(p_strINI, kSeccion, "Automatica", m_booAutomat ? "S" : "N"); });
    platform::trapIgnore([&] { UTL_FINI::EscribirINI(p_strINI, kSeccion, "Periodo", std::to_string(m_lngPeriodo)); });
    platform::trapIgnore([&] { UTL_FINI::EscribirINI(p_strINI, kSeccion, "FechaUltimaComprobacion", m_strUltimaF); });
    platform::trapIgnore([&] { UTL_FINI::EscribirINI(p_strINI, kSeccion, "HoraUltimaComprobacion", m_strUltimaH); });
}

// With a period of 7 and a last search on 1 March, 7 March is 6 days away and not due, while 8
// March is 7 days away and due. A period of 0 is due even on the same day, since 0 is not below 0.
bool clsGesActualiz::booBusquedaPendiente(int32_t p_lngPeriodo, const std::string& p_strUltimaF,
                                          const vb::Date& p_datHoy) {
    std::optional<vb::Date> ultima = vb::parseDate(p_strUltimaF);
    if (!ultima) return true;
    // Both sides are cut to whole days, so the hour plays no part. The absolute value makes a last
    // date in the future count by its distance too: 3 days ahead is the same as 3 days ago.
    double dias = std::fabs(std::floor(p_datHoy.dateOnly().toSerial()) - std::floor(ultima->dateOnly().toSerial()));
    return !(dias < p_lngPeriodo);
}

void clsGesActualiz::objFormFTP(bool p_booPruebas, const std::string& p_strIdioma, const std::string& p_strArchivoINI,
                                int32_t p_lngAppMajor, int32_t p_lngAppMinor, int32_t p_lngAppRevision,
                                const std::string& p_strCarpetaTrabajo) {
    platform::trapShow("objFormFTP", [&] {
        m_objGesMsg = std::make_shared<clsGesMsgDll>();
        m_objGesMsg->strIdioma(p_strIdioma);
        // Has its own trap so that a failure to load the texts does not prevent the wizard from
        // being built.
        platform::trapShow("CargarMensajes", [&] { B_MAIN::CargarMensajesGESACTS(*m_objGesMsg); });
        CargarParametrosINI(p_strArchivoINI);
        // If building the new wizard fails, m_frmFTP stays null, which is what both callers test
        // for.
        m_frmFTP.reset();
        m_frmFTP = std::make_unique<F_OLM_FTP>();
        m_frmFTP->strArchivoINI = p_strArchivoINI;
        m_frmFTP->lngAppMajor = p_lngAppMajor;
        m_frmFTP->lngAppMinor = p_lngAppMinor;
        m_frmFTP->lngAppRevision = p_lngAppRevision;
        m_frmFTP->strCarpetaTrabajo = p_strCarpetaTrabajo;
        m_frmFTP->strArchivoActualizaciones = UTL_FINI::strLeerINI(p_strArchivoINI, "GesAct", "Archivo", "");
        m_frmFTP->booLogActivado = true;
        m_frmFTP->booPruebas = p_booPruebas;
        m_frmFTP->objGesMsg = m_objGesMsg;
        m_frmFTP->objGesActualiz = this;
        // Runs last, so the hook sees the fields already filled and can still replace them.
        if (prepararAsistente) prepararAsistente(*m_frmFTP);
    });
}

void clsGesActualiz::GestionarActualizaciones(bool p_booPruebas, const std::string& p_strIdioma,
                                              const std::string& p_strArchivoINI, int32_t p_lngAppMajor,
                                              int32_t p_lngAppMinor, int32_t p_lngAppRevision,
                                              const std::string& p_strCarpetaTrabajo, bool& p_booTerminarAplicacion,
                                              bool& p_booLanzarCopiaSeguridad) {
    p_booTerminarAplicacion = false;
    p_booLanzarCopiaSeguridad = false;
    // The wizard downloads and unpacks into the user's folders: none may be another user's.
    if (platform::userFoldersRefused("GestionarActualizaciones")) return;
    objFormFTP(p_booPruebas, p_strIdioma, p_strArchivoINI, p_lngAppMajor, p_lngAppMinor, p_lngAppRevision,
               p_strCarpetaTrabajo);
    platform::trapShow("GestionarActualizaciones", [&] {
        if (!m_frmFTP) return;
        mostrarModal(*m_frmFTP);
        // The two requests must be copied out before the reset below destroys the wizard that
        // holds them.
        p_booTerminarAplicacion = m_frmFTP->booTerminarAplicacion();
        p_booLanzarCopiaSeguridad = m_frmFTP->booLanzarCopiaSeguridad();
    });
    m_frmFTP.reset();
}

void clsGesActualiz::ComprobarActualizaciones(bool p_booPruebas, const std::string& p_strIdioma,
                                              const std::string& p_strArchivoINI, int32_t p_lngAppMajor,
                                              int32_t p_lngAppMinor, int32_t p_lngAppRevision,
                                              const std::string& p_strCarpetaTrabajo, bool& p_booHayNuevaVersion,
                                              std::string& p_strMensajeVersion) {
    p_booHayNuevaVersion = false;
    p_strMensajeVersion.clear();
    CargarParametrosINI(p_strArchivoINI);
    if (!m_booAutomat) return;
    if (!booBusquedaPendiente(m_lngPeriodo, m_strUltimaF, platform::Today())) return;
    objFormFTP(p_booPruebas, p_strIdioma, p_strArchivoINI, p_lngAppMajor, p_lngAppMinor, p_lngAppRevision,
               p_strCarpetaTrabajo);
    platform::trapShow("ComprobarActualizaciones", [&] {
        bool buscar = true;
        // A missing key reads as "S", so the first search runs without the warning. "N" is written
        // before searching; if the search never finishes, it stays for the next due start to find.
        if (vb::trimKey(UTL_FINI::strLeerINI(p_strArchivoINI, kSeccion, "CheckAuto", "S")) != "N") {
            UTL_FINI::EscribirINI(p_strArchivoINI, kSeccion, "CheckAuto", "N");
        } else {
            frmAviso aviso;
            aviso.objGesMsg = m_objGesMsg;
            mostrarModal(aviso);
            // Option 1 turns the automatic search off in memory and in the INI file; any other
            // answer goes on to search.
            if (aviso.intOpcion == 1) {
                m_booAutomat = false;
                UTL_FINI::EscribirINI(p_strArchivoINI, kSeccion, "Automatica", "N");
                buscar = false;
            }
        }
        if (buscar && m_frmFTP) {
            m_frmFTP->ProcesoBusqueda(true, p_booHayNuevaVersion, p_strMensajeVersion);
            // The question is put together whether or not a version was found, so the caller must
            // test p_booHayNuevaVersion before showing it.
            p_strMensajeVersion =
                m_objGesMsg->strMensaje(62, "Tiene disponible una nueva versión de la aplicación") + kCRLF2 +
                p_strMensajeVersion + kCRLF2 +
                m_objGesMsg->strMensaje(63, "¿Desea acceder al módulo de búsqueda y descarga de actualizaciones?");
            UTL_FINI::EscribirINI(p_strArchivoINI, kSeccion, "CheckAuto", "S");
        }
    });
    m_frmFTP.reset();
}

}  // namespace tools::ui
