#include "main/startup/ui/Arranque.h"

#include <cerrno>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "backup/ConversorTrabajo.h"
#include "backup/clsGestorCopiaSeguridad.h"
#include "common/B_Utilidades_Comun.h"
#include "common/UTL_ConfigRegional.h"
#include "common/UTL_FIC.h"
#include "common/UTL_FINI.h"
#include "filing/RegistroPresentacion.h"
#include "import/clsGestorMarImpPA.h"
#include "main/startup/ClsConfInstalacion.h"
#include "main/startup/ClsImportador.h"
#include "main/startup/DeclaracionesHuerfanas.h"
#include "main/startup/FicherosPrograma.h"
#include "main/startup/ZEPRA_MAIN.h"
#include "main/startup/clsGestorRed.h"
#include "platform/App.h"
#include "platform/DatabaseFile.h"
#include "platform/ErrorTrap.h"
#include "platform/FailureCause.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/LinePrinter.h"
#include "platform/MessageBox.h"
#include "platform/StopPoint.h"
#include "platform/Texts.h"
#include "platform/WorkFolder.h"
#include "platform/ui/TextosQt.h"
#include "qsv/CopiaQSV.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"
#include "tools/clsInstalacionKPQ.h"
#include "tools/ui/clsGesActualiz.h"

namespace startup::ZEPRA_MAIN {

namespace {

using platform::Buttons;
using platform::Icon;
using platform::MsgBox;

// The automatic backup could not be made: the user learns why, and whether an earlier copy stays.
// The start goes on.
void AvisoCopiaAutomatica(const std::string& p_strMotivo, const std::string& p_strArchivo) {
    using platform::text;
    using platform::Txt;
    const std::string anterior = platform::isFile(p_strArchivo) ? text(Txt::CopiaAutomaticaAnterior, p_strArchivo)
                                                                : text(Txt::CopiaAutomaticaSinAnterior);
    MsgBox(text(Txt::CopiaAutomaticaNoHecha, p_strMotivo) + vb::vbCrLf + anterior, Buttons::OK, Icon::Exclamation,
           kTituloAplicacion);
}

// Why the helper refused the working database (the same check it made).
std::string MotivoRechazo(const std::string& p_strBD) {
    std::string motivo = platform::databaseFault(p_strBD, platform::suite::workingTableNames());
    if (motivo.empty()) motivo = platform::text(platform::Txt::CopiaAutomaticaSinComprobar);
    return motivo;
}

MostrarVentanaPrincipal& ventanaPrincipal() {
    static MostrarVentanaPrincipal v;
    return v;
}

}  // namespace

MostrarVentanaPrincipal instalarVentanaPrincipal(MostrarVentanaPrincipal p_mostrar) {
    return std::exchange(ventanaPrincipal(), std::move(p_mostrar));
}

namespace {

// What the steps of the start share. A run-time error of a step is shown under "Main" and fails
// the start like a False result; the steps after a failure are skipped except those run always.
struct Arranque {
    const std::string strAplicacion = "Pago Fraccionado", strModelo = "Modelo 130",
                      strEjercicio = platform::suite::kYearText;
    platform::App& app = platform::App::instance();
    const std::string programa = app.path();
    // The program's INI file, one file whatever spelling refers to it.
    const std::string ficheroINI = kFicheroINI;
    bool booPrimeraVez = false, booPrimerPuesto = false, booNuevaVersion = false, booPruebas = false;
    std::string strIdioma, strMensajeVersion, iniQSV;
    std::shared_ptr<screens::PantallaInicio> inicio;
    platform::TrapSteps paso{"Main", platform::AfterFailure::Stop};

    static std::string ruta(const std::string& carpeta, const std::string& nombre) {
        return UTL_FIC::strComponerRuta(carpeta, nombre);
    }
    // The start window puts " ..." after the text itself.
    void progreso(std::string_view texto) {
        if (texto.ends_with(" ...")) texto.remove_suffix(4);
        if (inicio) inicio->strMensaje(std::string(texto));
    }
};

// The language, the regional settings, the database converter and the completed installation.
void Instalar(Arranque& a) {
    a.paso.always([&] {
        a.strIdioma = B_Utilidades_Comun::strLeerValorINI(a.programa, a.ficheroINI, "Opciones", "Idioma", "C");
    });
    platform::ui::idiomaTextosQt(vb::UCase(vb::Trim(a.strIdioma)));
    // The user's own folders (data, temporary) must be no one else's before anything goes there.
    a.paso([&] {
        if (platform::userFoldersRefused(kTituloAplicacion)) a.paso.fail();
    });
    if (!a.paso.ok()) return;
    // A filing run killed while its print module worked: its earlier internet file back in its
    // place and its error file kept, before any sweep; the user is told once the program is up.
    a.paso.always([] { filing::RegistroPresentacion::Recoger(); });
    // What ended runs of the suite left in the temporary folder, and only that.
    a.paso.always([] { platform::removeEndedRuns(platform::tempFolder()); });
    a.booPruebas = a.app.isTestBuild();
    UTL_ConfigRegional::ComprobarConfiguracionRegional();
    a.paso.always([&] {
        gobjConversionBD = backup::objCrearConversorTrabajo();
        gobjConversionBD->fnComprobarFilas(strFalloNifs);
        gobjConversionBD->fnAmpararFilas(strAmpararFilasHuerfanas);
    });
    a.paso.always([&] {
        ClsConfInstalacion inst;
        inst.strBDVacia = kBDPlantilla;
        inst.clsConverBD = gobjConversionBD;
        inst.AgregarArchivosRed(Arranque::ruta(a.programa, kBDTrabajo), "BD_ESCRITURA");
        inst.AgregarArchivosRed(Arranque::ruta(a.programa, kBDRed), "");
        inst.StrFicheroINI = Arranque::ruta(a.programa, a.ficheroINI);
        // The workstation's marker is there before the upgrade and the automatic backup, so that
        // a workstation starting meanwhile sees this one.
        inst.fnRegistrarPuesto = [&inst] {
            gobjGestorRed = std::make_shared<clsGestorRed>();
            std::string usuarios = inst.strCarpetaTrabajo() + "/" + kCarpetaUsuarios;
            return gobjGestorRed->booInicializar(usuarios);
        };
        if (!inst.booCompletarInstalacion()) a.paso.fail();
        a.booPrimeraVez = inst.booPrimeraVez();
        a.booPrimerPuesto = inst.booPrimerPuesto();
        // A shared folder whose mount does not carry the locks is not this start's to touch (its
        // left runs are not told from live ones): no working folder, so no step goes there.
        if (!inst.booCarpetaSinBloqueos()) gstrCarpetaTrabajo = inst.strCarpetaTrabajo();
    });
}

// What this user's ended runs left in the working folder, its "_bak" and the program folder:
// their work folders and files beside a target (platform/WorkFolder.h), and nothing else.
void QuitarRestos(const Arranque& a) {
    if (vb::Trim(gstrCarpetaTrabajo).empty()) return;
    // The upgrade of the start is over: its own work folder there goes too.
    platform::endRunFolderIn(gstrCarpetaTrabajo);
    platform::removeEndedRuns(gstrCarpetaTrabajo);
    platform::removeEndedRuns(gstrCarpetaTrabajo, backup::kCarpetaBak);
    platform::removeEndedRuns(a.programa);
}

// What the suite kept of the taxpayers' data before the installation's file-creation mask was
// set (an earlier version, a copied program folder) is kept from other users as what it makes now.
void ProtegerDatos(const Arranque& a) {
    if (!vb::Trim(gstrCarpetaTrabajo).empty()) {
        for (const char* bd : {kBDTrabajo, kBDRed, "ZEPRA_2011.qsv"})
            platform::applyCreationMaskToDatabase(Arranque::ruta(gstrCarpetaTrabajo, bd));
        platform::applyCreationMaskToFolder(Arranque::ruta(gstrCarpetaTrabajo, backup::kCarpetaBak));
    }
    platform::applyCreationMaskToFolder(platform::pdfFolder());
    platform::applyCreationMaskToFolder(Arranque::ruta(a.programa, kCarpetaNorteLo));
}

// The automatic backup: its keys, then the helper, waited for.
void CopiaAutomatica(Arranque& a) {
    a.iniQSV = Arranque::ruta(a.programa, kFicheroINI);
    const std::string archivoQSV = Arranque::ruta(gstrCarpetaTrabajo, "ZEPRA_2011.qsv");
    const std::string bdQSV = Arranque::ruta(gstrCarpetaTrabajo, kBDTrabajo);
    const std::string programaQSV = Arranque::ruta(a.programa, "QSV");
    // The helper copies only what the keys name: keys that could not be written stop the copy,
    // and the user is told so.
    std::string sinClaves;
    a.paso([&] {
        errno = 0;
        B_Utilidades_Comun::strEscribirValorINIRuta(a.iniQSV, "QSV", "ArchivoQSV", archivoQSV);
        B_Utilidades_Comun::strEscribirValorINIRuta(a.iniQSV, "QSV_AGREGAR", "Archivo", bdQSV);
        const int error = errno;
        if (UTL_FINI::strLeerINI(a.iniQSV, "QSV", "ArchivoQSV", "") != archivoQSV ||
            UTL_FINI::strLeerINI(a.iniQSV, "QSV_AGREGAR", "Archivo", "") != bdQSV)
            sinClaves = platform::text(platform::Txt::CopiaAutomaticaSinIni, a.iniQSV) +
                        (error != 0 ? " (" + platform::causeOfErrno(error) + ")" : std::string());
    });
    a.paso.always([&] {
        const std::string activa = UTL_FINI::strLeerINI(a.iniQSV, "QSV", "Activa", "S");
        if (activa == "N" || !a.paso.ok()) return;
        if (!sinClaves.empty()) {
            AvisoCopiaAutomatica(sinClaves, archivoQSV);
            return;
        }
        platform::stopPoint("copia-automatica");
        std::string error, salidaError;
        int estado = 0;
        if (!B_Utilidades_Comun::booLanzarProceso("\"" + programaQSV + "\" \"" + a.iniQSV + "\"", true, 1, error,
                                                  &estado, &salidaError)) {
            a.paso.fail();
        } else if (estado == qsv::kEstadoRechazada) {
            AvisoCopiaAutomatica(MotivoRechazo(bdQSV), archivoQSV);
        } else if (estado != 0) {
            std::string motivo = qsv::strMotivo(salidaError);
            if (motivo.empty()) motivo = platform::text(platform::Txt::CopiaAutomaticaEstado, estado);
            AvisoCopiaAutomatica(motivo, archivoQSV);
        }
    });
}

// The program's files, the help archive, the start screen and the search for updates.
void PantallaInicio(Arranque& a) {
    a.paso([&] {
        if (!booCompletarInstalacionFicheros()) a.paso.fail();
    });
    a.paso([&] { tools::clsInstalacionKPQ().GestionarArchivoKPQ(Arranque::ruta(a.programa, "_HTML.KPQ")); });
    a.paso.always([&] { gobjGestorPantallas = std::make_shared<screens::clsGestorPantallas>(); });
    a.paso([&] {
        gobjGestorPantallas->ObtenerPantallaInicio(a.inicio);
        if (!a.inicio) return;
        a.inicio->strAplicacion(a.strAplicacion + "\r\n\r\n" + a.strModelo + "\r\n");
        a.inicio->strEjercicio(a.strEjercicio);
        a.inicio->Show();
    });
    a.paso([&] {
        a.progreso("Buscando actualizaciones ...");
        tools::ui::clsGesActualiz().ComprobarActualizaciones(a.booPruebas, a.strIdioma, a.iniQSV, a.app.major(),
                                                             a.app.minor(), a.app.revision(), gstrCarpetaTrabajo,
                                                             a.booNuevaVersion, a.strMensajeVersion);
    });
}

// The network interface and the two databases.
void AbrirBasesDatos(Arranque& a) {
    a.paso([&] {
        a.progreso("Abriendo el Interfaz de Red ...");
        if (!gobjGestorRed || !gobjGestorRed->booActivo()) {
            a.paso.fail();
            return;
        }
        gobjGestorRed->strBD_RED(Arranque::ruta(gstrCarpetaTrabajo, kBDRed));
        if (!gobjGestorRed->booConectarAccesoCompartido()) {
            if (gobjGestorRed->booBloqueada())
                MsgBox("El programa está bloqueado por otro usuario.", Buttons::OK, Icon::Information,
                       kTituloAplicacion);
            a.paso.fail();
        }
    });
    a.paso([&] {
        a.progreso("Abriendo base de datos de lectura");
        gobjBDLectura = std::make_shared<dbase::clsInterfazAlmacDAO36>();
        if (!gobjBDLectura->booConectar(Arranque::ruta(a.programa, kBDPrograma), false, true)) a.paso.fail();
    });
    a.paso([&] {
        a.progreso("Abriendo base de datos de escritura");
        gobjBDEscritura = std::make_shared<dbase::clsInterfazAlmacDAO36>();
        if (!gobjBDEscritura->booConectar(Arranque::ruta(gstrCarpetaTrabajo, kBDTrabajo), false, false)) a.paso.fail();
    });
    a.paso([&] { import::clsGestorMarImpPA().booComprobarBD(gobjBDEscritura->Dtb()); });
}

// The managers of messages, screens, objects, lists, errors, validations, SQL links and files.
void CargarGestores(Arranque& a) {
    a.paso([&] {
        a.progreso("Cargando el gestor de mensajes");
        gobjGestorMensajes = std::make_shared<messages::clsGestorMensajes>();
        // Through the program database's connection, already open read-only.
        if (!gobjGestorMensajes->booInicializar(gobjBDLectura->Dtb(), "CON", "CON")) a.paso.fail();
    });
    a.paso([&] {
        a.progreso("Cargando el gestor de pantallas");
        if (!gobjGestorPantallas->booCargarGestorPantallas(*gobjBDLectura)) a.paso.fail();
    });
    a.paso([&] {
        a.progreso("Cargando el gestor de objetos");
        gobjGestorObjetos = std::make_shared<objects::clsgestorObjetos>();
        if (!gobjGestorObjetos->booCargarGestorObjetos(gobjBDLectura->Dtb(), "OBJETOS")) a.paso.fail();
    });
    a.paso([&] {
        gcolListas = vb::Collection::New();
        if (!booCargarListas()) a.paso.fail();
    });
    a.paso([&] {
        a.progreso("Cargando el gestor de errores");
        gobjGestorErrores = std::make_shared<errors::clsGestorErrores>();
        gobjGestorErrores->strTablaErrores("LISTA_ERRORES");
        gobjGestorErrores->strTablaMaestroObjetos("MAESTRO_OBJETOS");
        gobjGestorErrores->strTablaObjetos("OBJETOS");
        gobjGestorErrores->strBDL(Arranque::ruta(a.programa, kBDPrograma));
        if (!gobjGestorErrores->booInicializar(gobjBDLectura->Dtb())) a.paso.fail();
    });
    a.paso([&] {
        a.progreso("Cargando el gestor de validaciones");
        gobjGesVal130 = std::make_shared<rules::clsGesVal130>();
        if (!gobjGesVal130->booInicializar(gobjGestorObjetos, "DECLARANTE", "DEC130")) a.paso.fail();
    });
    a.paso([&] {
        a.progreso("Cargando el gestor de conexiones SQL");
        gobjGestorConexSQL = std::make_shared<sqlgen::clsGestorConexSQL>();
        if (!gobjGestorConexSQL->booCargarConexiones(*gobjBDLectura)) {
            a.paso.fail();
            return;
        }
        vb::Collection externas = gobjGestorConexSQL->colTablasExternas();
        if (externas.isNothing()) externas = vb::Collection::New();
        externas.Add(std::string("T_PERSONAS"));
        gobjGestorConexSQL->colTablasExternas(externas);
        vb::Collection diseño = vb::Collection::New();
        gobjGestorConexSQL->DiseñoBaseDatos(diseño);
        if (!vb::CBool(gobjBDEscritura->booValidarDiseñoBaseDatos(diseño))) a.paso.fail();
    });
    a.paso([&] {
        a.progreso("Cargando el gestor de ficheros");
        gobjProcesadorFicheros = std::make_shared<files::clsProcesadorFicheros>();
        if (!gobjProcesadorFicheros->booFormatos_Cargar(gobjBDLectura->Dtb(), "MI_FORMATO_ENTRADA")) a.paso.fail();
    });
}

}  // namespace

bool Main() {
    Arranque a;
    Instalar(a);
    a.paso.always([&] { ProtegerDatos(a); });
    CopiaAutomatica(a);
    PantallaInicio(a);
    AbrirBasesDatos(a);
    a.paso.always([&] { QuitarRestos(a); });
    CargarGestores(a);
    if (a.paso.ok() && a.booPrimeraVez && a.booPrimerPuesto) {
        platform::trapShow("Main", [&] {
            ClsImportador imp;
            imp.strBaseDestino = Arranque::ruta(gstrCarpetaTrabajo, kBDTrabajo);
            imp.strNombreBaseDatosAnterior = std::string("ZEPRAW") + platform::suite::kPreviousDbYear + ".mdb";
            imp.booRecuperarDeclarantes();
        });
    }
    a.paso.always([&] {
        if (a.inicio) a.inicio->Descargar();
        a.inicio.reset();
    });
    if (!a.paso.ok()) {
        MsgBox("No se pudo iniciar correctamente la carga de la aplicación '" + a.strAplicacion + "-" + a.strEjercicio +
                   "'.",
               Buttons::OK, Icon::Critical, kTituloAplicacion);
        LiberarGlobales();
        return false;
    }
    a.paso.always(
        [&] { B_Utilidades_Comun::strEscribirValorINI(a.programa, a.ficheroINI, "Instalacion", "PrimeraVez", "N"); });
    a.paso.always([&] {
        if (ventanaPrincipal()) ventanaPrincipal()(a.strIdioma, a.strMensajeVersion, a.booNuevaVersion);
    });
    return true;
}

}  // namespace startup::ZEPRA_MAIN
