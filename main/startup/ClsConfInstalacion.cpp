#include "main/startup/ClsConfInstalacion.h"

#include "common/UTL_FIC.h"
#include "common/UTL_FINI.h"
#include "main/startup/FicherosPrograma.h"
#include "main/startup/VentanasInstalacion.h"
#include "main/startup/clsGestorRed.h"
#include "platform/App.h"
#include "platform/Database.h"
#include "platform/DatabaseFile.h"
#include "platform/ErrorTrap.h"
#include "platform/FailureCause.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/MessageBox.h"
#include "platform/ShareMount.h"
#include "platform/SharedFolder.h"
#include "platform/StopPoint.h"
#include "platform/TempFile.h"
#include "platform/Texts.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"

namespace startup {

namespace {

using platform::Buttons;
using platform::Icon;
using platform::MsgBox;
using platform::trapShow;

const char* const kTitulo = "OLM";

// The file name of a path: the text after its last separator.
std::string strNombre(const std::string& p_strRuta) { return UTL_FIC::strExtraerNombreFichero(p_strRuta); }

}  // namespace

ClsConfInstalacion::ClsConfInstalacion() = default;

std::string ClsConfInstalacion::strLeer(const std::string& p_strClave, const std::string& p_strDefecto,
                                        const std::string& p_strSeccion) const {
    std::string valor;
    platform::trapQuiet(
        [&] { valor = vb::Trim(UTL_FINI::strLeerINI(StrFicheroINI, p_strSeccion, p_strClave, p_strDefecto)); });
    return valor;
}

bool ClsConfInstalacion::booPrimeraVez() const { return vb::UCase(strLeer("PrimeraVez", "S")) == "S"; }

// The suite's one reading of the key (an empty or unknown value is a local installation), so the
// settings window and the previous-year look-up see what the start-up does.
std::string ClsConfInstalacion::strTipoInstalacion() const {
    std::string tipo;
    platform::trapQuiet([&] { tipo = UTL_FINI::strTipoInstalacion(StrFicheroINI); });
    return tipo;
}

std::string ClsConfInstalacion::strCarpetaTrabajo() const {
    const std::string programa = platform::App::instance().path();
    if (strTipoInstalacion() == "LOCAL") return programa;
    // The folder keeps its letter case: file names on this system are case-sensitive.
    return strLeer("CarpetaRed", programa);
}

std::string ClsConfInstalacion::strIdioma() const { return vb::UCase(strLeer("Idioma", "C", "Opciones")); }

void ClsConfInstalacion::AgregarArchivosRed(const std::string& p_strArchivo, const std::string& p_strkey) {
    trapShow("Agregar Archivo Red", [&] {
        if (p_strArchivo.empty()) return;
        m_colArchivosRed.Add(p_strArchivo, vb::Trim(p_strkey));
    });
}

bool ClsConfInstalacion::booAgregarTabla(const std::string& p_strTabla, bool p_booTraspasarDatos) {
    return platform::trapShowOr("booAgregarTabla", false, [&] {
        if (!clsConverBD) vb::raise(vb::errObjectNotSet);
        return clsConverBD->booAgregarTabla(vb::UCase(vb::Trim(p_strTabla)), p_booTraspasarDatos);
    });
}

bool ClsConfInstalacion::booCompletarInstalacion() {
    bool booFallo = false;
    if (!trapShow("Completar Instalacion", [&] {
            if (booPrimeraVez()) {
                bool booRed = false;
                std::string strRuta;
                for (;;) {
                    const auto& ventanas = ventanasInstalacion();
                    booRed = ventanas.booPreguntarRed ? ventanas.booPreguntarRed() : false;
                    if (!booRed) break;
                    strRuta.clear();
                    // A refused folder is offered again as typed, for the user to correct it.
                    std::string elegida;
                    for (;;) {
                        if (!ventanas.booPedirCarpetaRed || !ventanas.booPedirCarpetaRed(elegida)) break;
                        long existentes = 0;
                        for (long i = 1; i <= m_colArchivosRed.Count(); ++i)
                            if (platform::pathExists(
                                    UTL_FIC::strComponerRuta(elegida, strNombre(vb::CStr(m_colArchivosRed.Item(i))))))
                                ++existentes;
                        const std::string motivo = strMotivoCarpetaRed(elegida);
                        if (motivo.empty() && (existentes == 0 || existentes == m_colArchivosRed.Count())) {
                            strRuta = elegida;
                            break;
                        }
                        // A folder that cannot be shared is refused as at every later start.
                        if (!motivo.empty())
                            MsgBox(motivo, Buttons::OK, Icon::Exclamation, kTituloAplicacion);
                        else
                            MsgBox("La ruta indicada: " + elegida + " no es válida.", Buttons::OK, Icon::Information,
                                   kTitulo);
                    }
                    if (!strRuta.empty() && booInstalarArchivosRed(strRuta)) break;
                }
                UTL_FINI::EscribirINI(StrFicheroINI, "Instalacion", "TipoInstalacion", booRed ? "RED" : "LOCAL");
                UTL_FINI::EscribirINI(StrFicheroINI, "Instalacion", "CarpetaRed", booRed ? strRuta : "");
            }
        }))
        booFallo = true;
    if (!booFallo && !booDisposicionRed()) booFallo = true;
    ComunicarInstalacion();
    if (!booFallo && fnRegistrarPuesto && !fnRegistrarPuesto()) booFallo = true;
    if (!booFallo && !booActualizarVersion()) booFallo = true;
    return !booFallo;
}

// Why a folder cannot be a network installation's shared working folder: every user writes
// there, so it must not be, nor hold, the folder this program runs from. Empty when it can.
// Nor may it lie on a mount that does not carry the locks to the other workstations.
std::string ClsConfInstalacion::strMotivoCarpetaRed(const std::string& p_strCarpeta) const {
    const std::string programa = platform::App::instance().path();
    if (platform::folderHolds(p_strCarpeta, programa))
        return platform::text(platform::Txt::RedCarpetaEsDelPrograma, programa);
    return platform::shareMountFault(p_strCarpeta);
}

// Who else may change what the programs run or load: the program folder, the print module's
// folder, the programs started from there, the program database, and the folders above the
// program folder up to the administrator's. Empty when no one; otherwise what and who, and what
// a network installation needs.
std::string ClsConfInstalacion::strEscritoresPrograma(const std::string& p_strPrograma) {
    const std::string modulo = UTL_FIC::strComponerRuta(p_strPrograma, "ModImp");
    std::string que, otros;
    for (const std::string& ruta :
         {p_strPrograma, modulo, UTL_FIC::strComponerRuta(modulo, "STELPA"),
          UTL_FIC::strComponerRuta(p_strPrograma, "QSV"), UTL_FIC::strComponerRuta(p_strPrograma, kBDPrograma)}) {
        if (!platform::pathExists(ruta)) continue;
        otros = platform::otherWritersOf(ruta);
        if (otros.empty()) continue;
        que = ruta;
        break;
    }
    if (!que.empty()) return platform::text(platform::Txt::RedEscribenEnPrograma, que, p_strPrograma, otros);
    const std::string arriba = platform::otherWritersAbove(p_strPrograma);
    if (arriba.empty()) return {};
    return platform::text(platform::Txt::RedEscribenEncima, p_strPrograma, arriba);
}

// A network installation shares only its working folder: the program folder, which every start
// writes (its INI files, the PDF and filing folders), is this workstation's own, written by its
// user or the administrator alone, so that no user's run writes where another's programs are
// read from. Otherwise the start is refused and the user told what to change.
bool ClsConfInstalacion::booDisposicionRed() {
    if (strTipoInstalacion() != "RED") return true;
    const std::string programa = platform::App::instance().path();
    // A mount that does not carry the locks to the other workstations: nothing of this start may
    // touch the shared folder, where a running workstation's work is not told by its locks. The
    // mount decides; a running workstation's marker whose lock this one can take shows a mount
    // that should have carried them and does not.
    std::string motivo = strMotivoCarpetaRed(strCarpetaTrabajo());
    m_booSinBloqueos = !motivo.empty();
    if (motivo.empty()) motivo = strEscritoresPrograma(programa);
    if (motivo.empty()) {
        motivo = clsGestorRed::strBloqueosSinAlcance(UTL_FIC::strComponerRuta(strCarpetaTrabajo(), kCarpetaUsuarios));
        m_booSinBloqueos = !motivo.empty();
    }
    if (motivo.empty()) return true;
    MsgBox(motivo, Buttons::OK, Icon::Exclamation, kTituloAplicacion);
    return false;
}

// The storage layer keeps the databases of a network installation's shared folder in the
// journal that several machines can share; it learns the installation here, before the version
// check opens the working database.
void ClsConfInstalacion::ComunicarInstalacion() const {
    if (strTipoInstalacion() == "RED")
        platform::setInstallation(platform::Installation::Network, strCarpetaTrabajo());
    else
        platform::setInstallation(platform::Installation::Local);
}

bool ClsConfInstalacion::booInstalarArchivosRed(const std::string& p_strRuta) {
    bool booCorrecto = true;
    // The files copied into the shared folder are its group's from the start.
    platform::setInstallation(platform::Installation::Network, p_strRuta);
    if (!trapShow("Instalar Archivos de Red", [&] {
            for (long i = 1; i <= m_colArchivosRed.Count(); ++i) {
                const std::string origen = vb::CStr(m_colArchivosRed.Item(i));
                const std::string destino = UTL_FIC::strComponerRuta(p_strRuta, strNombre(origen));
                if (platform::pathExists(destino)) {
                    m_booPrimerPuesto = false;
                } else if (!booCopiarArchivoRed(origen, destino)) {
                    booCorrecto = false;
                    break;
                }
            }
        }))
        booCorrecto = false;
    return booCorrecto;
}

bool ClsConfInstalacion::booCopiarArchivoRed(const std::string& p_strOrigen, const std::string& p_strDestino) {
    std::string descripcion;
    if (platform::trapQuiet([&] { platform::copyFile(p_strOrigen, p_strDestino); }, descripcion)) return true;
    MsgBox(descripcion + "\n" + "Origen: " + p_strOrigen + "\n" + "Destino: " + p_strDestino, Buttons::OK,
           Icon::Information, "Copiar Archivo de Red");
    return false;
}

bool ClsConfInstalacion::booActualizarVersion() {
    bool booFallo = false;
    if (!trapShow("booActualizarVersion", [&] {
            if (vb::Trim(strBDVacia).empty()) {
                MsgBox("Falta el Nombre de la BD Vacia", Buttons::OK, Icon::Information, kTitulo);
                booFallo = true;
            }
            std::string plantilla, trabajo;
            if (m_colArchivosRed.Exists("BD_ESCRITURA")) {
                plantilla = UTL_FIC::strComponerRuta(platform::App::instance().path(), strBDVacia);
                trabajo = UTL_FIC::strComponerRuta(strCarpetaTrabajo(),
                                                   strNombre(vb::CStr(m_colArchivosRed.Item("BD_ESCRITURA"))));
            } else {
                MsgBox("Falta el Nombre de la BD Escritura ", Buttons::OK, Icon::Information, kTitulo);
                booFallo = true;
            }
            if (booFallo) return;
            bool booActualizar = false;
            if (!booComprobarVersion(booActualizar, trabajo))
                booFallo = true;
            else if (booActualizar && !booReconstruirBD(plantilla, trabajo))
                booFallo = true;
        }))
        booFallo = true;
    return !booFallo;
}

// The working database rebuilt on the template's design: only while no other program holds it
// (it is kept open exclusively for the whole rebuild), the data carried from a snapshot of it
// into a copy of the template beside it, and that copy renamed over it once complete, so a
// failure at any point leaves the old file as it was.
bool ClsConfInstalacion::booReconstruirBD(const std::string& p_strPlantilla, const std::string& p_strBD) {
    if (!clsConverBD) vb::raise(vb::errObjectNotSet);
    platform::DatabaseRef bloqueo = dtbBloquearParaActualizar(p_strBD);
    if (!bloqueo) return false;
    const std::string carpeta = UTL_FIC::strCarpetaPadre(p_strBD);
    const std::string origen = platform::makeTempFile(platform::tempFolder(), "OLM");
    const std::string nueva = platform::makeTempFile(carpeta, "OLM");
    bool booCorrecto = false;
    std::string descripcion, aviso;
    const bool booSinError = platform::trapQuiet(
        [&] {
            // The snapshot is read through the lock's descriptor: the file checked and locked, never
            // what the name may lead to by now.
            platform::stopPoint("upgrade-locked");
            bloqueo->copyHeldFile(origen);
            platform::stopPoint("upgrade-snapshot-made");
            platform::copyFile(p_strPlantilla, nueva);
            platform::stopPoint("upgrade-template-copied");
            if (!clsConverBD->booTranspasarDatos(origen, nueva)) return;
            aviso = clsConverBD->strAvisoFilasAmparadas();
            platform::replaceDatabaseFile(nueva, p_strBD);
            booCorrecto = true;
        },
        descripcion);
    bloqueo->close();
    platform::trapIgnore([&] { platform::removeDatabaseFile(origen); });
    if (!booCorrecto) platform::trapIgnore([&] { platform::removeDatabaseFile(nueva); });
    if (!booSinError) MsgBox(descripcion, Buttons::OK, Icon::Information, "booActualizarVersion");
    if (booCorrecto && !aviso.empty()) MsgBox(aviso, Buttons::OK, Icon::Information, kTituloAplicacion);
    return booCorrecto;
}

// The working database settled (a cut change's journal applied) and held for its rebuild, open
// exclusively; none when another program has it open (shared or exclusively), which the box says
// in the user's language, naming the file.
platform::DatabaseRef ClsConfInstalacion::dtbBloquearParaActualizar(const std::string& p_strBD) {
    platform::DatabaseRef bloqueo;
    platform::Failure fallo;
    if (platform::trapQuiet(
            [&] {
                platform::settleDatabaseFile(p_strBD);
                bloqueo = platform::Database::open(p_strBD, true, true);
            },
            fallo))
        return bloqueo;
    if (fallo.number != platform::dbErrExclusive) vb::raise(fallo.number, fallo.description);
    MsgBox(platform::text(platform::Txt::BdTrabajoSinActualizar, p_strBD), Buttons::OK, Icon::Exclamation,
           kTituloAplicacion);
    return nullptr;
}

bool ClsConfInstalacion::booComprobarVersion(bool& p_booActualizar, const std::string& p_strBD) {
    bool booFallo = false;
    p_booActualizar = false;
    if (!trapShow("booComprobarVersion", [&] {
            if (!booAsignarValoresBD(strBDVacia)) booFallo = true;
            if (lngVersionBD == 0) {
                MsgBox("La versión de base de datos de escritura no es valida : " + std::to_string(lngVersionBD),
                       Buttons::OK, Icon::Information, kTitulo);
                booFallo = true;
            }
            if (booFallo) return;
            if (!clsConverBD) vb::raise(vb::errObjectNotSet);
            const int32_t w = clsConverBD->lngVersionBD(p_strBD);
            // A version that could not be read (its box said why: a lock, a lost connection) is
            // no older version: nothing is rebuilt, and no upgrade is asked for.
            if (w == 0) {
                booFallo = true;
            } else if (w > lngVersionBD) {
                MsgBox("Está trabajando con una versión de programa inferior, debe instalarse la versión superior",
                       Buttons::OK, Icon::None, kTitulo);
                booFallo = true;
            } else if (w < lngVersionBD) {
                p_booActualizar = true;
            }
        }))
        booFallo = true;
    return !booFallo;
}

bool ClsConfInstalacion::booAsignarValoresBD(const std::string& p_strBDVacia) {
    lngVersionBD = 0;
    strBDVacia = p_strBDVacia;
    return trapShow("booAsignarValoresBD", [&] {
        auto db = platform::Database::open(UTL_FIC::strComponerRuta(platform::App::instance().path(), p_strBDVacia),
                                           false, true);
        auto filas = db->query("SELECT MAX(NUMERO) FROM T_VERSION");
        if (filas->recordCount() != 1) vb::raise(vb::errObjectNotSet, "T_VERSION");
        const vb::Variant& v = filas->value(0);
        lngVersionBD = v.isNull() ? 0 : vb::CLng(v);
    });
}

}  // namespace startup
