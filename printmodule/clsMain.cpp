#include "printmodule/clsMain.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>

#include "checks/FuncionesBasicas.h"
#include "common/FuncionesBasicas.h"
#include "common/UTL_FIC.h"
#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/ErrorTrap.h"
#include "platform/FailureCause.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/Process.h"
#include "platform/StopPoint.h"
#include "platform/TextFile.h"
#include "platform/Texts.h"
#include "platform/WorkFolder.h"
#include "printmodule/FicherosModulo.h"
#include "printmodule/Principal.h"
#include "printmodule/clsMI130.h"
#include "printx/ClsProcesadorImpresion.h"
#include "progress/ui/clsGestorProgreso.h"
#include "runtime/Error.h"
#include "runtime/Format.h"
#include "runtime/Strings.h"

namespace printmodule {

namespace {
const char* const kAnio = "2012";
const char* const kSinReferencia = "----------";
const char* const kModelo = "130";  // the model of the returns the module files

void ProcesarEventos() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}
}  // namespace

clsMain::clsMain(platform::DatabaseRef p_BD, std::string p_strLineaComandos, std::string p_strCarpetaModulo)
    : m_BD(std::move(p_BD)),
      m_strLineaComandos(std::move(p_strLineaComandos)),
      m_strCarpetaModulo(std::move(p_strCarpetaModulo)) {}

clsMain::~clsMain() {
    platform::trapIgnore([&] {
        if (m_objProcesadorImpresion) m_objProcesadorImpresion->DestruirCarpetasTemporales();
    });
}

bool clsMain::booCerrarPendientes(progress::clsGestorProgreso& p_GestorProgreso, bool p_booTodos) {
    if (!m_objTrabajos) return true;
    if (p_GestorProgreso.booCancelado()) m_objTrabajos->Detener();
    m_objTrabajos->Enviar(p_booTodos);
    bool correctas = true;
    while (!m_colPendientes.empty() && m_colPendientes.front()->booCopiasEnviadas()) {
        correctas = m_colPendientes.front()->booCerrarPendiente() && correctas;
        m_colPendientes.pop_front();
    }
    return correctas;
}

std::string clsMain::strVersion() const {
    const platform::App& app = platform::App::instance();
    std::string v = std::to_string(app.major()) + "." + std::to_string(app.minor());
    if (app.revision() > 0) v += "." + std::to_string(app.revision());
    return v;
}

std::string clsMain::strMensaje(const std::string& p_strCodigo, const std::string& p_strTipo) {
    return m_objGestorMensajes.strMensaje(p_strCodigo, p_strTipo, m_objGestorParametros.strParametro("IDIOMA"));
}

bool clsMain::booRealizarDeclaraciones(progress::clsGestorProgreso& p_GestorProgreso) {
    platform::removeEndedRuns(platform::tempFolder());
    if (!booInicializarObjetos()) {
        const std::string error = platform::text(platform::Txt::ModuloErrorInicializacion);
        platform::MsgBox(error, platform::Buttons::OK, platform::Icon::Exclamation, "Inicializar Objetos");
        const std::string motivo = m_strMotivoFallo.empty() ? error : m_strMotivoFallo;
        // Without the definitions of the program database the error file is found in the
        // parameters file itself.
        if (!AnotarRunSinProceso("102", "GRV", motivo)) Principal::AnotarFalloInicio(m_strLineaComandos, motivo);
        return false;
    }
    if (!m_booAceptado) return false;
    std::string detalle;
    if (!booExisteFicheroDatos(detalle)) {
        AnotarRunSinProceso("534", "MEN", strMensaje("534", "MEN") + detalle);
        return false;
    }
    auto copia = [&](const std::string& origen, const char* nombre) {
        Principal::booRealizarCopia(origen, UTL_FIC::strComponerRuta(m_strCarpetaModulo, nombre));
    };
    copia(m_objGestorParametros.strFicheroParametros, kCopiaParametros);
    copia(m_objGestorParametros.strParametro("F_DATOS"), kCopiaDatos);
    bool correcto = booLeerFicheroDatos(p_GestorProgreso);
    copia(m_objGestorParametros.strParametro("F_ERRORES"), kCopiaErrores);
    return correcto;
}

bool clsMain::booInicializarObjetos() {
    std::string paso;
    // The stages stop at the first that fails. A failure raised shows the stage over the failure
    // and is kept as the reason; a stage that answers false is the reason unless it gave one.
    platform::TrapSteps etapas("Inicializando Aplicación", platform::Icon::Information, platform::AfterFailure::Stop,
                               [&](long, const std::string& error) {
                                   m_strMotivoFallo = paso + " " + error;
                                   return paso + vb::vbCrLf + error;
                               });
    auto etapa = [&](const std::string& texto, auto&& f) {
        if (!etapas.ok()) return;
        paso = texto;
        etapas([&] {
            if (!f()) etapas.fail();
        });
        if (!etapas.ok() && m_strMotivoFallo.empty()) m_strMotivoFallo = paso;
    };
    etapa("Inicializando variables ...", [&] { return true; });
    etapa("Cargando fichero de configuración ...",
          [&] { return m_objGestorParametros.booCargarConfiguracion(m_BD, "MI_PARAMETROS"); });
    etapa("Cargando fichero de parámetros ...", [&] {
        // An empty command line opens the entry window; a named file must be there.
        if (!vb::Trim(m_strLineaComandos).empty() && !UTL_FIC::booExisteFichero(m_strLineaComandos))
            vb::raise(vb::errFileNotFound, platform::text(platform::Txt::ModuloSinParametros, m_strLineaComandos));
        bool aceptado = true;
        if (!m_objGestorParametros.booCargar_FicParametros(m_strLineaComandos, aceptado, false)) return false;
        m_booAceptado = aceptado;
        return true;
    });
    if (!m_booAceptado) return etapas.ok();
    etapa("Validando Fichero de parámetros ...", [&] {
        std::string error;
        if (m_objGestorParametros.booValidarParametros(error)) {
            // The causes of the run's failures are named in the run's language.
            platform::setCauseLanguage(vb::UCase(vb::Trim(m_objGestorParametros.strParametro("IDIOMA"))));
            return true;
        }
        platform::MsgBox(error, platform::Buttons::OK, platform::Icon::Exclamation, "Fichero INI");
        m_strMotivoFallo = error;
        return false;
    });
    etapa("Obteniendo nombre del fichero de datos ...", [&] {
        m_objGestorParametros.strParametro("F_DATOS");
        return true;
    });
    etapa("Cargando el gestor de Objetos ...",
          [&] { return m_objGestorObjetos.booCargarGestorObjetos(m_BD, "MI_OBJETOS"); });
    etapa("Cargando el gestor de Ficheros ...",
          [&] { return m_objProcesadorFicheros.booFormatos_Cargar(m_BD, "MI_FORMATO_ENTRADA"); });
    etapa("Cargando el procesador del PDF ...",
          [&] { return m_objProcesadorPDF.booFormatos_Cargar(m_BD, "MI_FORMATO_PDF"); });
    etapa("Cargando el gestor XML ...", [&] {
        m_objGestorXML.strOLMNET(UTL_FIC::strComponerRuta(m_strCarpetaModulo, kCopiaInternet));
        m_objGestorXML.lngMaxTamaño(2000000);
        m_objGestorXML.lngMaxDeclaraciones(101);
        return m_objGestorXML.booCargarFormato(m_BD, "MI_FORMATO_XML");
    });
    etapa("Cargando el gestor de Errores ...", [&] {
        std::string fichero = m_objGestorParametros.strParametro("F_ERRORES");
        // The run's own input is never emptied to make its error file.
        // Written in the folder its name gives, never in one its name climbs to, as the internet file.
        if (UTL_FIC::booRutaConSaltos(fichero))
            vb::raise(vb::errPermissionDenied, platform::text(platform::Txt::ModuloErroresFueraDeCarpeta, fichero));
        if (!booFicheroErroresAdmisible(fichero))
            vb::raise(vb::errPermissionDenied, platform::text(platform::Txt::ModuloErroresNoAdmisible, fichero));
        m_objGestorErrores.strFicheroErrores(fichero);
        if (UTL_FIC::booExisteFichero(fichero)) UTL_FIC::booBorrarFichero(fichero);
        ComprobarFicheroErrores(fichero);
        return m_objGestorErrores.booInicializar(m_BD, "MI_FORMATO_LOG");
    });
    etapa("Cargando gestor de mensajes ...",
          [&] { return m_objGestorMensajes.booCargarMensajes(m_BD, "MI_MENSAJES"); });
    etapa(platform::text(platform::Txt::EtapaComprobandoIdioma), [&] {
        ComprobarIdioma();
        return true;
    });
    etapa(platform::text(platform::Txt::EtapaComprobandoInternet), [&] { return booPrepararFicheroInternet(); });
    return etapas.ok();
}

void clsMain::ComprobarIdioma() {
    const std::string idioma = m_objGestorParametros.strParametro("IDIOMA");
    const std::string codigo = vb::trimKey(idioma);
    if (codigo == "C" || codigo == "E") return;
    // Every text of the run has a Spanish form, which any other language takes; the run's error
    // file says so.
    m_strIdiomaDesconocido = "'" + idioma + "'";
    m_objGestorParametros.strParametro("IDIOMA", "C");
}

bool clsMain::booPrepararFicheroInternet() {
    const std::string fichero = vb::Trim(m_objGestorParametros.strParametro("F_INTERNET"));
    if (fichero.empty()) return true;
    // The file is written in the folder its name gives, never in one its name climbs to.
    if (!UTL_FIC::booRutaSinSaltos(fichero)) {
        m_strMotivoFallo = strMensaje("183", "GRV") + " " + fichero;
        return false;
    }
    // The run's own input and error file are never written over.
    if (booFicheroDelProceso(fichero) ||
        Principal::booMismoFichero(fichero, m_objGestorParametros.strParametro("F_ERRORES"))) {
        m_strMotivoFallo = strMensaje("184", "GRV") + " " + fichero;
        return false;
    }
    // A name of another form is refused by the internet stage ("161") and never written: the
    // file found under it is none of the run's and stays.
    if (UTL_FIC::strExtraerExtension(fichero) != kModelo) return true;
    // An earlier run's file under the name goes now: a run that stops before its end leaves none.
    if (UTL_FIC::booExisteFichero(fichero) && !UTL_FIC::booBorrarFichero(fichero)) {
        m_strMotivoFallo = strMensaje("107", "GRV") + " " + fichero;
        return false;
    }
    const std::string carpeta = UTL_FIC::strExtraerRuta(fichero, true);
    const std::string norteLo = UTL_FIC::strComponerRuta(UTL_FIC::strCarpetaPadre(m_strCarpetaModulo), "NorteLo");
    if (Principal::booMismoFichero(carpeta, norteLo)) platform::removeEndedRuns(carpeta);
    return true;
}

bool clsMain::booFicheroDelProceso(const std::string& p_strFichero) {
    return Principal::booMismoFichero(p_strFichero, m_objGestorParametros.strParametro("F_DATOS")) ||
           Principal::booMismoFichero(p_strFichero, m_objGestorParametros.strFicheroParametros) ||
           Principal::booMismoFichero(p_strFichero, m_strLineaComandos);
}

void clsMain::ComprobarFicheroErrores(const std::string& p_strFichero) {
    // An error file that cannot be made stops the run now, with its entry and the cause named,
    // rather than every later line failing without one.
    if (vb::Trim(p_strFichero).empty()) return;
    const std::string ruta = platform::nativePath(p_strFichero);
    const bool habia = platform::pathExists(ruta);
    // Made as every appended file is (following no link, this user's plain file, 0600 when new).
    int fd = platform::openOwnFile(ruta, O_APPEND);
    m_booFicheroErroresImposible = fd < 0;
    if (fd < 0)
        vb::raise(vb::errPathFileAccess, platform::cannotCreateFile(p_strFichero, errno) + " " +
                                             platform::text(platform::Txt::ModuloFicheroErrores));
    ::close(fd);
    if (!habia) ::unlink(ruta.c_str());
}

bool clsMain::booFicheroErroresAdmisible(const std::string& p_strFichero) {
    return vb::Trim(p_strFichero).empty() ||
           (!UTL_FIC::booRutaConSaltos(p_strFichero) && !booFicheroDelProceso(p_strFichero));
}

bool clsMain::AnotarRunSinProceso(const std::string& p_strCodigo, const std::string& p_strTipo,
                                  const std::string& p_strMotivo) {
    bool hecho = false;
    platform::trapQuiet([&] {
        const std::string fichero = vb::Trim(m_objGestorParametros.strParametro("F_ERRORES"));
        if (fichero.empty()) return;
        // The run's own input is never written over; a file found unwritable was named already.
        hecho = !booFicheroErroresAdmisible(fichero) || m_booFicheroErroresImposible;
        if (hecho) return;
        printmod::ClsGestorErrores& errores = m_objGestorErrores;
        errores.strFicheroErrores(fichero);
        if (!errores.booInicializar(m_BD, "MI_FORMATO_LOG") || !errores.booAbrirFicErrores()) return;
        std::string fin;
        platform::trapQuiet([&] {
            m_objGestorMensajes.booCargarMensajes(m_BD, "MI_MENSAJES");
            fin = strMensaje("102", "MEN");
        });
        hecho = errores.booActualizarFicheroErrores(0, p_strCodigo, p_strTipo, p_strMotivo, kSinReferencia);
        errores.booActualizarFicheroErrores(0, "102", "MEN", fin, "");
        errores.booCerrarFicErrores();
    });
    return hecho;
}

bool clsMain::booExisteFicheroDatos(std::string& detalle) {
    const std::string titulo = std::string("Tirvalako Foru Aldundia 130 - ") + kAnio + " V." + strVersion();
    bool existe = false;
    detalle.clear();
    platform::trapShow("", [&] {
        std::string fichero = m_objGestorParametros.strParametro("F_DATOS");
        if (vb::Trim(fichero).empty() || vb::Trim(fichero) == "-") return;
        existe = UTL_FIC::booExisteFichero(fichero);
        if (!existe) detalle = " (" + fichero + ")";
    });
    if (!existe)
        platform::MsgBox(strMensaje("534", "MEN") + detalle, platform::Buttons::OK, platform::Icon::Information,
                         titulo);
    return existe;
}

bool clsMain::booLeerFicheroDatos(progress::clsGestorProgreso& p_GestorProgreso) {
    // The run fails (stops reading) or only had a return that failed or was cancelled: either way
    // it does not end as a success.
    platform::TrapSteps paso("Leer Fichero de Datos");
    bool incompleto = false, colectiva = false;
    auto cancelado = [&] { return p_GestorProgreso.booCancelado(); };
    vb::Collection datosInternet = vb::Collection::New(), lineas = vb::Collection::New();
    std::string fichero, idioma;
    platform::TextFileReader lector;
    paso([&] {
        fichero = m_objGestorParametros.strParametro("F_DATOS");
        idioma = m_objGestorParametros.strParametro("IDIOMA");
        p_GestorProgreso.strIdioma(idioma);
        p_GestorProgreso.strTituloProceso(std::string("Tirvalako Foru Aldundia (") + kAnio + ") V." + strVersion());
        p_GestorProgreso.strIconoAplicacion(UTL_FIC::strComponerRuta(m_strCarpetaModulo, "olm.ico"));
        p_GestorProgreso.strMensajeCancelacion(strMensaje("112", "MEN"));
        p_GestorProgreso.curProgreso(vb::Currency());
        p_GestorProgreso.Mostrar();
    });
    paso([&] {
        if (!lector.open(fichero))
            vb::raise(vb::errFileNotFound, platform::text(platform::Txt::ModuloDatosIlegibles, fichero));
        if (!m_objGestorErrores.booAbrirFicErrores())
            vb::raise(vb::errPathFileAccess, platform::text(platform::Txt::ModuloErroresNoSeAbre));
        m_objGestorErrores.booActualizarFicheroErrores(
            0, "094", "MEN",
            strMensaje("094", "MEN") + " " + vb::Format(vb::Variant(platform::Now()), "dd/mm/yyyy hh:nn:ss") + " " +
                fichero,
            kSinReferencia);
        if (!m_strIdiomaDesconocido.empty())
            m_objGestorErrores.booActualizarFicheroErrores(
                0, "181", "AVI", strMensaje("181", "AVI") + " " + m_strIdiomaDesconocido, kSinReferencia);
    });
    platform::stopPoint("modulo-preparado");
    const bool ascii = vb::trimKey(m_objGestorParametros.strParametro("TIPO_CARACTERES")) == "ASCII";
    const bool internet = !m_objGestorParametros.strParametro("F_INTERNET").empty();
    // An internet file takes so many returns: a data file with more is refused before any is
    // processed.
    if (internet && paso.ok())
        paso([&] {
            const int64_t n = lngContarDeclaraciones(fichero);
            if (n <= m_objGestorXML.lngMaxDeclaraciones()) return;
            paso.fail();
            // As the writer would report it: under the run's count of returns.
            m_objGestorErrores.booActualizarFicheroErrores(static_cast<int32_t>(std::min<int64_t>(n, INT32_MAX)), "105",
                                                           "GRV", strMensaje("105", "GRV"), kSinReferencia);
        });
    // A paper run's copies are drawn on the processors the machine gives it.
    if (!internet && paso.ok())
        platform::trapQuiet([&] {
            const int trabajadores = clsTrabajosImpresion::intTrabajadoresPara(lngContarDeclaraciones(fichero));
            if (trabajadores > 1) m_objTrabajos = std::make_unique<clsTrabajosImpresion>(trabajadores);
        });
    // The internet stage reads every return whole (the filing sheet builds each one's print
    // map); a paper run keeps nothing.
    auto guardar = [&](const vb::Collection& valores) {
        if (internet) datosInternet.Add(valores);
    };
    while (paso.ok() && lector.isOpen() && !lector.atEnd() && !cancelado()) {
        paso([&] {
            std::string linea;
            lector.readLine(linea);
            if (ascii) linea = checks::FuncionesBasicas::strOemToAnsi(linea);
            if (!::FuncionesBasicas::booConvertir_Cadena_HOST_Completa(linea)) {
                paso.fail();
                return;
            }
            if (vb::Trim(linea).empty()) return;
            std::string tipo = m_objProcesadorFicheros.strFTO_ExtraerCampo(linea, "TIPO_REG", "", 0, "");
            if (tipo == "R01") {
                colectiva = lineas.Count() > 0;
                vb::Collection valores = vb::Collection::New();
                bool tratada = booTratarDeclaracion(lineas, valores, p_GestorProgreso, colectiva);
                if (!tratada) {
                    incompleto = true;
                    if (internet) paso.fail();
                } else if (valores.Count() > 0) {
                    guardar(valores);
                }
                lineas.Clear();
            }
            if (paso.ok()) lineas.Add(linea);
        });
    }
    lector.close();
    if (!cancelado()) {
        vb::Collection valores = vb::Collection::New();
        paso([&] {
            if (!booTratarDeclaracion(lineas, valores, p_GestorProgreso, colectiva))
                paso.fail();
            else
                guardar(valores);
        });
    }
    // The copies still with the workers are sent (given up after a cancel), their returns closed.
    if (!booCerrarPendientes(p_GestorProgreso, true) || m_booPendienteFallida) incompleto = true;
    m_objTrabajos.reset();
    if (!cancelado() && paso.ok()) {
        paso([&] {
            p_GestorProgreso.curProgreso(vb::Currency());
            if (internet && !booEtapaInternet(datosInternet, p_GestorProgreso)) paso.fail();
        });
    }
    paso([&] {
        std::string texto = strMensaje("114", "MEN");
        if (!cancelado()) p_GestorProgreso.strProcesoEnCurso(texto);
    });
    // A cancelled run did not process every return either.
    if (cancelado()) incompleto = true;
    const bool correcto = paso.ok() && !incompleto;
    // A paper run of no return ends well, and says that it printed nothing.
    if (paso.ok() && !internet && m_lngDeclaraciones == 0 && !cancelado())
        paso([&] {
            m_objGestorErrores.booActualizarFicheroErrores(0, "182", "AVI", strMensaje("182", "AVI"), kSinReferencia);
        });
    paso([&] {
        const char* codigo = correcto ? "101" : "102";
        m_objGestorErrores.booActualizarFicheroErrores(0, codigo, "MEN", strMensaje(codigo, "MEN"), "");
        m_objGestorErrores.booCerrarFicErrores();
    });
    paso([&] {
        if (!cancelado()) p_GestorProgreso.curProgreso(p_GestorProgreso.curProgreso() + vb::Currency::fromLong(50));
        // The run's last state is what the window shows until it closes.
        p_GestorProgreso.Refrescar();
    });
    return correcto && paso.ok();
}

int64_t clsMain::lngContarDeclaraciones(const std::string& p_strFichero) {
    platform::TextFileReader lector;
    if (!lector.open(p_strFichero))
        vb::raise(vb::errFileNotFound, platform::text(platform::Txt::ModuloDatosIlegibles, p_strFichero));
    int64_t n = 0;
    std::string linea;
    while (!lector.atEnd() && lector.readLine(linea))
        if (m_objProcesadorFicheros.strFTO_ExtraerCampo(linea, "TIPO_REG", "", 0, "") == "R01") ++n;
    return n;
}

void clsMain::PrepararProcesador(clsMI130& p_mi, progress::clsGestorProgreso& p_GestorProgreso) {
    p_mi.clsGestorObjetos = &m_objGestorObjetos;
    p_mi.clsProcesadorFicheros = &m_objProcesadorFicheros;
    p_mi.clsProcesadorPDF = &m_objProcesadorPDF;
    p_mi.clsGestorParametros = &m_objGestorParametros;
    p_mi.clsGestorXML = &m_objGestorXML;
    p_mi.clsGestorErrores = &m_objGestorErrores;
    p_mi.clsGestorMensajes = &m_objGestorMensajes;
    p_mi.clsGestorProgreso = &p_GestorProgreso;
}

bool clsMain::booEtapaInternet(vb::Collection& p_colDatosInternet, progress::clsGestorProgreso& p_GestorProgreso) {
    platform::TrapSteps paso("Leer Fichero de Datos");
    auto cancelado = [&] { return p_GestorProgreso.booCancelado(); };
    // The sheet and the file may take long: the window shows this step before they start.
    paso([&] {
        p_GestorProgreso.strProcesoEnCurso(strMensaje("113", "MEN"));
        p_GestorProgreso.Refrescar();
    });
    clsMI130 mi;
    PrepararProcesador(mi, p_GestorProgreso);
    vb::Collection xml = vb::Collection::New();
    ProcesarEventos();
    bool comprobado = false;
    if (!cancelado())
        paso([&] {
            comprobado = true;
            if (!mi.booValidarModeloEjercicioPeriodoXML(p_colDatosInternet, xml)) paso.fail();
        });
    ProcesarEventos();
    if (!m_objProcesadorImpresion)
        paso([&] {
            m_objProcesadorImpresion = std::make_shared<printx::ClsProcesadorImpresion>();
            const platform::App& app = platform::App::instance();
            if (!m_objProcesadorImpresion->booIniciar(m_BD, m_objGestorParametros.strParametro("IDIOMA"), "130",
                                                      UTL_FIC::strComponerRuta(m_strCarpetaModulo, "_WMF"), "STELPA",
                                                      app.major(), app.minor(), app.revision(), "MI_DEFIMP_DOCUMENTOS",
                                                      "MI_DEFIMP_PAGINAS", "MI_DEFIMP_CAMPOS", "MI_DEFIMP_LISTAS",
                                                      "MI_MENSAJES_PROIMP"))
                paso.fail();
        });
    std::string fichero = m_objGestorParametros.strParametro("F_INTERNET");
    // A cancel before the check leaves no model to compare with: the run ends as cancelled, and
    // no line names a cause that did not happen (the steps below do not run either).
    if (comprobado && paso.ok() && !vb::Trim(fichero).empty())
        paso([&] {
            std::string modelo = xml.Count() > 0 ? vb::CStr(xml.Item(1)) : std::string();
            if (UTL_FIC::strExtraerExtension(fichero) == modelo) return;
            paso.fail();
            m_objGestorErrores.booActualizarFicheroErrores(0, "161", "GRV", strMensaje("161", "GRV"), kSinReferencia);
        });
    platform::endIfParentGone();
    if (!cancelado() && paso.ok())
        paso([&] {
            mi.lngNumeroDeclaracionProceso = m_lngNumeroDeclaracionProceso;
            if (!mi.booGenerarFicheroInternet(fichero, p_colDatosInternet, xml)) paso.fail();
        });
    ProcesarEventos();
    if (!cancelado() && paso.ok())
        paso([&] {
            vb::Collection valores;
            auto hoja =
                m_objProcesadorImpresion->objProcesadorImpresion_ModoFichero("I", kSinReferencia, true, "", valores);
            if (!hoja || !mi.booImprimirHojaInternet(p_colDatosInternet, *hoja, kSinReferencia)) paso.fail();
        });
    paso([&] { p_GestorProgreso.curProgreso(p_GestorProgreso.curProgreso() + vb::Currency::fromLong(50)); });
    return paso.ok();
}

bool clsMain::booTratarDeclaracion(vb::Collection& p_colLineas, vb::Collection& p_colValores,
                                   progress::clsGestorProgreso& p_GestorProgreso, bool p_booColectiva) {
    platform::TrapSteps paso("Tratar Declaración");
    if (!booCerrarPendientes(p_GestorProgreso, false)) m_booPendienteFallida = true;
    auto mi = std::make_unique<clsMI130>();
    mi->objTrabajos = m_objTrabajos.get();
    PrepararProcesador(*mi, p_GestorProgreso);
    mi->objBDPrograma = m_BD;
    mi->strCarpetaModulo = m_strCarpetaModulo;
    mi->booColectiva = p_booColectiva;
    // The print definitions are read once a run: every return after the first prints with an
    // engine of its own made from the driver's, with no printer job of another return.
    if (m_objProcesadorImpresion)
        platform::trapQuiet([&] {
            mi->objProcesadorImpresion = m_objProcesadorImpresion->objCopiaProcesadorImpresion();
            // Drawn beside the run, a return's documents are in folders of its own, removed with
            // it while later returns' copies are still being drawn.
            if (m_objTrabajos && mi->objProcesadorImpresion)
                mi->objProcesadorImpresion->colCarpetasTemporales(vb::Collection::New());
        });
    // The barcode records' formats are loaded once a run.
    mi->objEtiquetas = m_objEtiquetas;
    // No return is begun for a main program that has ended.
    platform::endIfParentGone();
    if (p_colLineas.Count() > 0 && !p_GestorProgreso.booCancelado()) {
        paso([&] {
            if (m_lngDeclaraciones == INT32_MAX) vb::raise(vb::errOverflow);
            lngNumeroDeclaracionProceso(++m_lngDeclaraciones);
            std::string referencia = "REF" + vb::Format(vb::Variant(m_lngNumeroDeclaracionProceso), "0000000");
            p_GestorProgreso.strProcesoGeneral(strMensaje("155", "MEN") + " " +
                                               std::to_string(m_lngNumeroDeclaracionProceso));
            mi->lngNumeroDeclaracionProceso = m_lngNumeroDeclaracionProceso;
            std::string r04 = mi->strReferenciaDeclaracion(p_colLineas, "R04", "REFERENCIA");
            if (!vb::Trim(r04).empty()) referencia = r04;
            if (!mi->booProcesarDeclaracion(p_colLineas, p_colValores, referencia, p_GestorProgreso)) paso.fail();
            platform::stopPoint("declaracion-tratada");
            if (!m_objProcesadorImpresion && mi->objProcesadorImpresion)
                m_objProcesadorImpresion = mi->objProcesadorImpresion->objCopiaProcesadorImpresion();
            if (!m_objEtiquetas) m_objEtiquetas = mi->objEtiquetas;
            // A cancel during the return leaves it unprocessed.
            if (p_GestorProgreso.booCancelado()) paso.fail();
        });
    }
    // A return whose copies are with the workers closes when they are sent.
    if (mi->booCierrePendiente()) m_colPendientes.push_back(std::move(mi));
    ProcesarEventos();
    return paso.ok();
}

}  // namespace printmodule
