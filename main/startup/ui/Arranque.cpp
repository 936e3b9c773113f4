#include "main/startup/ui/Arranque.h"

#include <memory>
#include <utility>

#include "backup/ConversorTrabajo.h"
#include "common/B_Utilidades_Comun.h"
#include "common/UTL_ConfigRegional.h"
#include "common/UTL_FIC.h"
#include "common/UTL_FINI.h"
#include "import/clsGestorMarImpPA.h"
#include "main/startup/ClsConfInstalacion.h"
#include "main/startup/ClsImportador.h"
#include "main/startup/FicherosPrograma.h"
#include "main/startup/ZEPRA_MAIN.h"
#include "platform/App.h"
#include "platform/DatabaseFile.h"
#include "platform/ErrorTrap.h"
#include "platform/MessageBox.h"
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

// The automatic backup refused the working database: the previous archive stays, and the user
// learns why (the same check the helper made).
void AvisoCopiaAutomaticaRechazada(const std::string& p_strBD, const std::string& p_strArchivo) {
    std::string motivo = platform::databaseFault(p_strBD, platform::suite::workingTableNames());
    if (motivo.empty()) motivo = "no ha superado la comprobación";
    MsgBox("No se ha hecho la copia de seguridad automática de la base de datos de trabajo: " + motivo + "." +
               vb::vbCrLf + "Se conserva la copia anterior '" + p_strArchivo + "'.",
           Buttons::OK, Icon::Exclamation, kTituloAplicacion);
}

MostrarVentanaPrincipal& ventanaPrincipal() {
    static MostrarVentanaPrincipal v;
    return v;
}

}  // namespace

MostrarVentanaPrincipal instalarVentanaPrincipal(MostrarVentanaPrincipal p_mostrar) {
    return std::exchange(ventanaPrincipal(), std::move(p_mostrar));
}

bool Main() {
    const std::string strAplicacion = "Pago Fraccionado", strModelo = "Modelo 130",
                      strEjercicio = platform::suite::kYearText;
    auto& app = platform::App::instance();
    const std::string programa = app.path();
    // The program's INI file, one file whatever spelling refers to it.
    const std::string ficheroINI = kFicheroINI;
    bool booFallo = false, booPrimeraVez = false, booPrimerPuesto = false, booNuevaVersion = false;
    std::string strIdioma, strMensajeVersion;
    std::shared_ptr<screens::PantallaInicio> inicio;
    auto ruta = [](const std::string& carpeta, const std::string& nombre) {
        return UTL_FIC::strComponerRuta(carpeta, nombre);
    };
    // A run-time error of a step is shown under "Main" and fails the start like a False result.
    auto paso = [&](auto&& cuerpo) {
        if (!platform::trapShow("Main", cuerpo)) booFallo = true;
    };
    auto siguiente = [&](auto&& cuerpo) {
        if (!booFallo) paso(cuerpo);
    };
    auto progreso = [&](const char* texto) {
        if (inicio) inicio->strMensaje(texto);
    };

    paso([&] { strIdioma = B_Utilidades_Comun::strLeerValorINI(programa, ficheroINI, "Opciones", "Idioma", "C"); });
    platform::ui::idiomaTextosQt(vb::UCase(vb::Trim(strIdioma)));
    const bool booPruebas = app.isTestBuild();
    UTL_ConfigRegional::ComprobarConfiguracionRegional();
    paso([&] { gobjConversionBD = backup::objCrearConversorTrabajo(); });
    paso([&] {
        ClsConfInstalacion inst;
        inst.strBDVacia = kBDPlantilla;
        inst.clsConverBD = gobjConversionBD;
        inst.AgregarArchivosRed(ruta(programa, kBDTrabajo), "BD_ESCRITURA");
        inst.AgregarArchivosRed(ruta(programa, kBDRed), "");
        inst.StrFicheroINI = ruta(programa, ficheroINI);
        if (!inst.booCompletarInstalacion()) booFallo = true;
        booPrimeraVez = inst.booPrimeraVez();
        booPrimerPuesto = inst.booPrimerPuesto();
        gstrCarpetaTrabajo = inst.strCarpetaTrabajo();
    });
    // The automatic backup: its keys, then the helper, waited for.
    const std::string iniQSV = ruta(programa, kFicheroINI);
    const std::string archivoQSV = ruta(gstrCarpetaTrabajo, "ZEPRA_2011.qsv");
    const std::string bdQSV = ruta(gstrCarpetaTrabajo, kBDTrabajo);
    const std::string programaQSV = ruta(programa, "QSV");
    siguiente([&] {
        B_Utilidades_Comun::strEscribirValorINIRuta(iniQSV, "QSV", "ArchivoQSV", archivoQSV);
        B_Utilidades_Comun::strEscribirValorINIRuta(iniQSV, "QSV_AGREGAR", "Archivo", bdQSV);
    });
    paso([&] {
        const std::string activa = UTL_FINI::strLeerINI(iniQSV, "QSV", "Activa", "S");
        if (activa == "N" || booFallo) return;
        std::string error;
        int estado = 0;
        if (!B_Utilidades_Comun::booLanzarProceso("\"" + programaQSV + "\" \"" + iniQSV + "\"", true, 1, error,
                                                  &estado))
            booFallo = true;
        else if (estado == qsv::kEstadoRechazada)
            AvisoCopiaAutomaticaRechazada(bdQSV, archivoQSV);
    });
    siguiente([&] {
        if (!booCompletarInstalacionFicheros()) booFallo = true;
    });
    siguiente([&] { tools::clsInstalacionKPQ().GestionarArchivoKPQ(ruta(programa, "_HTML.KPQ")); });
    paso([&] { gobjGestorPantallas = std::make_shared<screens::clsGestorPantallas>(); });
    siguiente([&] {
        gobjGestorPantallas->ObtenerPantallaInicio(inicio);
        if (!inicio) return;
        inicio->strAplicacion(strAplicacion + "\r\n\r\n" + strModelo + "\r\n");
        inicio->strEjercicio(strEjercicio);
        inicio->Show();
    });
    siguiente([&] {
        progreso("Buscando actualizaciones ...");
        tools::ui::clsGesActualiz().ComprobarActualizaciones(booPruebas, strIdioma, iniQSV, app.major(), app.minor(),
                                                             app.revision(), gstrCarpetaTrabajo, booNuevaVersion,
                                                             strMensajeVersion);
    });
    siguiente([&] {
        progreso("Abriendo el Interfaz de Red ...");
        gobjGestorRed = std::make_shared<clsGestorRed>();
        std::string usuarios = gstrCarpetaTrabajo + "/" + kCarpetaUsuarios;
        if (!gobjGestorRed->booInicializar(usuarios)) {
            booFallo = true;
            return;
        }
        gobjGestorRed->strBD_RED(ruta(gstrCarpetaTrabajo, kBDRed));
        if (!gobjGestorRed->booConectarAccesoCompartido()) {
            MsgBox("El programa está bloqueado por otro usuario.", Buttons::OK, Icon::Information, kTituloAplicacion);
            booFallo = true;
        }
    });
    siguiente([&] {
        progreso("Abriendo base de datos de lectura");
        gobjBDLectura = std::make_shared<dbase::clsInterfazAlmacDAO36>();
        if (!gobjBDLectura->booConectar(ruta(programa, kBDPrograma), false, true)) booFallo = true;
    });
    siguiente([&] {
        progreso("Abriendo base de datos de escritura");
        gobjBDEscritura = std::make_shared<dbase::clsInterfazAlmacDAO36>();
        if (!gobjBDEscritura->booConectar(ruta(gstrCarpetaTrabajo, kBDTrabajo), false, false)) booFallo = true;
    });
    siguiente([&] { import::clsGestorMarImpPA().booComprobarBD(gobjBDEscritura->Dtb()); });
    siguiente([&] {
        progreso("Cargando el gestor de mensajes");
        gobjGestorMensajes = std::make_shared<messages::clsGestorMensajes>();
        if (!gobjGestorMensajes->booInicializar(ruta(programa, kBDPrograma), "CON", "CON")) booFallo = true;
    });
    siguiente([&] {
        progreso("Cargando el gestor de pantallas");
        if (!gobjGestorPantallas->booCargarGestorPantallas(*gobjBDLectura)) booFallo = true;
    });
    siguiente([&] {
        progreso("Cargando el gestor de objetos");
        gobjGestorObjetos = std::make_shared<objects::clsgestorObjetos>();
        if (!gobjGestorObjetos->booCargarGestorObjetos(gobjBDLectura->Dtb(), "OBJETOS")) booFallo = true;
    });
    siguiente([&] {
        gcolListas = vb::Collection::New();
        if (!booCargarListas()) booFallo = true;
    });
    siguiente([&] {
        progreso("Cargando el gestor de errores");
        gobjGestorErrores = std::make_shared<errors::clsGestorErrores>();
        gobjGestorErrores->strTablaErrores("LISTA_ERRORES");
        gobjGestorErrores->strTablaMaestroObjetos("MAESTRO_OBJETOS");
        gobjGestorErrores->strTablaObjetos("OBJETOS");
        gobjGestorErrores->strBDL(ruta(programa, kBDPrograma));
        if (!gobjGestorErrores->booInicializar()) booFallo = true;
    });
    siguiente([&] {
        progreso("Cargando el gestor de validaciones");
        gobjGesVal130 = std::make_shared<rules::clsGesVal130>();
        if (!gobjGesVal130->booInicializar(gobjGestorObjetos, "DECLARANTE", "DEC130")) booFallo = true;
    });
    siguiente([&] {
        progreso("Cargando el gestor de conexiones SQL");
        gobjGestorConexSQL = std::make_shared<sqlgen::clsGestorConexSQL>();
        if (!gobjGestorConexSQL->booCargarConexiones(*gobjBDLectura)) {
            booFallo = true;
            return;
        }
        vb::Collection externas = gobjGestorConexSQL->colTablasExternas();
        if (externas.isNothing()) externas = vb::Collection::New();
        externas.Add(std::string("T_PERSONAS"));
        gobjGestorConexSQL->colTablasExternas(externas);
        vb::Collection diseño = vb::Collection::New();
        gobjGestorConexSQL->DiseñoBaseDatos(diseño);
        if (!vb::CBool(gobjBDEscritura->booValidarDiseñoBaseDatos(diseño))) booFallo = true;
    });
    siguiente([&] {
        progreso("Cargando el gestor de ficheros");
        gobjProcesadorFicheros = std::make_shared<files::clsProcesadorFicheros>();
        if (!gobjProcesadorFicheros->booFormatos_Cargar(gobjBDLectura->Dtb(), "MI_FORMATO_ENTRADA")) booFallo = true;
    });
    if (!booFallo && booPrimeraVez && booPrimerPuesto) {
        platform::trapShow("Main", [&] {
            ClsImportador imp;
            imp.strBaseDestino = ruta(gstrCarpetaTrabajo, kBDTrabajo);
            imp.strNombreBaseDatosAnterior = std::string("ZEPRAW") + platform::suite::kPreviousDbYear + ".mdb";
            imp.booRecuperarDeclarantes();
        });
    }
    paso([&] {
        if (inicio) inicio->Descargar();
        inicio.reset();
    });
    if (booFallo) {
        MsgBox(
            "No se pudo iniciar correctamente la carga de la aplicación '" + strAplicacion + "-" + strEjercicio + "'.",
            Buttons::OK, Icon::Critical, kTituloAplicacion);
        LiberarGlobales();
        return false;
    }
    paso([&] { B_Utilidades_Comun::strEscribirValorINI(programa, ficheroINI, "Instalacion", "PrimeraVez", "N"); });
    paso([&] {
        if (ventanaPrincipal()) ventanaPrincipal()(strIdioma, strMensajeVersion, booNuevaVersion);
    });
    return true;
}

}  // namespace startup::ZEPRA_MAIN
