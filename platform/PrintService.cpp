#include "platform/PrintService.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/FailureCause.h"
#include "platform/Folders.h"
#include "platform/Process.h"
#include "platform/StopPoint.h"
#include "platform/Texts.h"
#include "platform/WorkFolder.h"
#include "runtime/Error.h"

namespace platform {

namespace {

constexpr long kPrinterError = 482;
// A return's document is a few pages: a printer that is only slow (warming up, other jobs ahead
// of it, a large document through its filter) has printed it within ten minutes. A job not done
// by then waits for someone (paper, a jam, a printer switched off).
constexpr int kLimitePorDefecto = 600;
constexpr int kIntervaloPorDefecto = 500;  // milliseconds between two questions to the service

std::mutex& cerrojo() {
    static std::mutex m;
    return m;
}
PrintWaitNotice& aviso() {
    static PrintWaitNotice a;
    return a;
}
// The wait's limit and interval as ZEPRA_ESPERA_IMPRESION ("seconds[,milliseconds]") gives them
// to a program that a test starts; the defaults otherwise.
std::pair<int, int> esperaDelEntorno() {
    int segundos = kLimitePorDefecto, intervalo = kIntervaloPorDefecto;
    if (const char* v = std::getenv("ZEPRA_ESPERA_IMPRESION")) {
        int s = 0, i = 0;
        const int leidos = std::sscanf(v, "%d,%d", &s, &i);
        if (leidos >= 1 && s > 0) segundos = s;
        if (leidos == 2 && i > 0) intervalo = i;
    }
    return {segundos, intervalo};
}
std::atomic<int>& limite() {
    static std::atomic<int> l{esperaDelEntorno().first};
    return l;
}
std::atomic<int>& intervalo() {
    static std::atomic<int> i{esperaDelEntorno().second};
    return i;
}

// What the user does about a job that may have printed.
std::string comprobarImpresora() { return text(Txt::ImpresoraComprobar); }

// The status of the service's last answer as the number it sent: a service may answer with a
// code that the library's enumeration has no value for, so it is never held in one.
int ultimoEstado() { return static_cast<int>(cupsLastError()); }

// The service's last answer: its cause in the program's language, its own text after it. A
// service that no longer answers is named so, whatever its last answer was.
std::string ultimoError() {
    const int estado = ultimoEstado();
    const char* texto = cupsLastErrorString();
    std::string propio = texto && *texto ? texto : "";
    if (propio.empty() && estado >= IPP_STATUS_CUPS_INVALID && estado <= IPP_STATUS_ERROR_CUPS_UPGRADE_REQUIRED) {
        propio = ippErrorString(static_cast<ipp_status_t>(estado));
    } else if (propio.empty()) {
        char codigo[16];
        std::snprintf(codigo, sizeof codigo, "0x%04x", static_cast<unsigned>(estado) & 0xFFFFu);
        propio = codigo;
    }
    std::string causa;
    switch (estado) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS: causa = text(Txt::ColaNoAcepta); break;
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE: break;
    case IPP_STATUS_ERROR_INTERNAL: causa = text(Txt::ColaErrorInterno); break;
    case IPP_STATUS_ERROR_NOT_FOUND: causa = text(Txt::ColaNoInstalada); break;
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED: causa = text(Txt::ColaSinPermiso); break;
    default: causa = text(Txt::ColaRechazo);
    }
    if (causa.empty() || !printServiceAnswers()) causa = text(Txt::ColaNoResponde);
    return withCause(causa, propio) + ".";
}

struct Opciones {
    int cuantas = 0;
    cups_option_t* lista = nullptr;
    ~Opciones() { cupsFreeOptions(cuantas, lista); }
    void poner(const char* p_strNombre, const std::string& p_strValor) {
        cuantas = cupsAddOption(p_strNombre, p_strValor.c_str(), cuantas, &lista);
    }
};

struct Respuesta {
    ipp_t* ipp;
    ~Respuesta() { ippDelete(ipp); }
};

// A state as the service reports it: its number (0 when it did not answer, -1 when it no longer
// knows the job or queue) and why, in the program's words.
struct Estado {
    int valor = 0;
    std::string motivo;
};

// What a keyword of the service's reasons for a job's or a queue's state says, in the program's
// language, its severity ("-error", "-warning", "-report") aside; empty for one that only tells
// the state itself (queued, printing). An unknown keyword is told as a reason of the service,
// itself in brackets.
std::string motivoDeRazon(std::string p_strRazon) {
    for (const std::string sufijo : {"-error", "-warning", "-report"})
        if (p_strRazon.size() > sufijo.size() && p_strRazon.ends_with(sufijo))
            p_strRazon.resize(p_strRazon.size() - sufijo.size());
    static const std::pair<const char*, Txt> kRazones[] = {
        {"job-hold-until-specified", Txt::MotivoRetenido},
        {"cups-held-for-authentication", Txt::MotivoRetenidoIdentificacion},
        {"job-password-wait", Txt::MotivoRetenidoIdentificacion},
        {"job-canceled-by-user", Txt::MotivoCanceladoUsuario},
        {"job-canceled-by-operator", Txt::MotivoCanceladoAdministrador},
        {"job-canceled-at-device", Txt::MotivoCanceladoEnImpresora},
        {"aborted-by-system", Txt::MotivoAnuladoSistema},
        {"processing-to-stop-point", Txt::MotivoDetenidoAntes},
        {"printer-stopped", Txt::MotivoImpresoraDetenida},
        {"printer-stopped-partly", Txt::MotivoImpresoraDetenidaEnParte},
        {"service-off-line", Txt::MotivoServicioFueraDeLinea},
        {"unsupported-document-format", Txt::MotivoFormatoNoAdmitido},
        {"unsupported-compression", Txt::MotivoFormatoNoAdmitido},
        {"document-format-error", Txt::MotivoErrorFormato},
        {"compression-error", Txt::MotivoErrorFormato},
        {"job-completed-with-errors", Txt::MotivoTerminadoConErrores},
        {"job-completed-with-warnings", Txt::MotivoTerminadoConAvisos},
        {"resources-are-not-ready", Txt::MotivoFaltanRecursos},
        {"paused", Txt::MotivoEnPausa},
        {"moving-to-paused", Txt::MotivoPasandoAPausa},
        {"media-empty", Txt::MotivoSinPapel},
        {"media-needed", Txt::MotivoFaltaPapel},
        {"media-jam", Txt::MotivoAtasco},
        {"toner-empty", Txt::MotivoSinToner},
        {"marker-supply-empty", Txt::MotivoSinToner},
        {"toner-low", Txt::MotivoPocoToner},
        {"marker-supply-low", Txt::MotivoPocoToner},
        {"door-open", Txt::MotivoTapaAbierta},
        {"cover-open", Txt::MotivoTapaAbierta},
        {"interlock-open", Txt::MotivoTapaAbierta},
        {"offline", Txt::MotivoFueraDeLinea},
        {"shutdown", Txt::MotivoApagada},
        {"timed-out", Txt::MotivoNoContesta},
        {"connecting-to-device", Txt::MotivoConectando},
        {"spool-area-full", Txt::MotivoColaLlena},
        {"output-area-full", Txt::MotivoBandejaSalidaLlena},
        {"input-tray-missing", Txt::MotivoFaltaBandeja},
        {"cups-missing-filter", Txt::MotivoFaltaFiltro},
        {"other", Txt::MotivoOtro},
    };
    for (const auto& [razon, texto] : kRazones)
        if (p_strRazon == razon) return textOf(texto);
    static const char* const kDelEstado[] = {"none",
                                             "job-queued",
                                             "job-printing",
                                             "job-incoming",
                                             "job-outgoing",
                                             "job-data-insufficient",
                                             "job-restartable",
                                             "job-transforming",
                                             "job-interpreting",
                                             "job-completed-successfully",
                                             "job-queued-for-marker",
                                             "queued-in-device",
                                             "job-fetchable"};
    for (const char* razon : kDelEstado)
        if (p_strRazon == razon) return {};
    return withCause(textOf(Txt::MotivoOtro), p_strRazon);
}

// Why the job or queue is as it is: the service's reasons in the program's words, its own
// message (a text of the service, or one an administrator gave) in brackets after them.
std::string motivoDe(ipp_t* p_respuesta, const char* p_strMensaje, const char* p_strRazones) {
    std::string mensaje;
    if (ipp_attribute_t* m = ippFindAttribute(p_respuesta, p_strMensaje, IPP_TAG_TEXT))
        if (const char* texto = ippGetString(m, 0, nullptr)) mensaje = texto;
    std::string motivos;
    if (ipp_attribute_t* r = ippFindAttribute(p_respuesta, p_strRazones, IPP_TAG_KEYWORD))
        for (int i = 0; i < ippGetCount(r); ++i) {
            const char* razon = ippGetString(r, i, nullptr);
            const std::string motivo = razon ? motivoDeRazon(razon) : std::string();
            if (motivo.empty() || motivos.find(motivo) != std::string::npos) continue;
            motivos += (motivos.empty() ? "" : ", ") + motivo;
        }
    if (motivos.empty() && !mensaje.empty()) motivos = textOf(Txt::MotivoOtro);
    return withCause(motivos, mensaje);
}

Estado preguntar(ipp_op_t p_operacion, const char* p_strAtributo, const std::string& p_strUri, const char* p_strEstado,
                 const char* p_strMensaje, const char* p_strRazones) {
    ipp_t* peticion = ippNewRequest(p_operacion);
    ippAddString(peticion, IPP_TAG_OPERATION, IPP_TAG_URI, p_strAtributo, nullptr, p_strUri.c_str());
    ippAddString(peticion, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    const char* const pedidos[] = {p_strEstado, p_strMensaje, p_strRazones};
    ippAddStrings(peticion, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, pedidos);
    Respuesta r{cupsDoRequest(CUPS_HTTP_DEFAULT, peticion, "/")};
    Estado e;
    if (ultimoEstado() == IPP_STATUS_ERROR_NOT_FOUND) e.valor = -1;
    if (!r.ipp || e.valor < 0) return e;
    e.motivo = motivoDe(r.ipp, p_strMensaje, p_strRazones);
    ipp_attribute_t* estado = ippFindAttribute(r.ipp, p_strEstado, IPP_TAG_ENUM);
    if (estado) e.valor = ippGetInteger(estado, 0);
    return e;
}

Estado estadoDelTrabajo(int p_intTrabajo) {
    return preguntar(IPP_OP_GET_JOB_ATTRIBUTES, "job-uri", "ipp://localhost/jobs/" + std::to_string(p_intTrabajo),
                     "job-state", "job-state-message", "job-state-reasons");
}

Estado estadoDeLaCola(const std::string& p_strCola) {
    return preguntar(IPP_OP_GET_PRINTER_ATTRIBUTES, "printer-uri", "ipp://localhost/printers/" + p_strCola,
                     "printer-state", "printer-state-message", "printer-state-reasons");
}

// A job on the queue for a document on paper of that size, placed as drawn; 0 when the queue
// refused it.
int crearTrabajo(const std::string& p_strCola, const std::string& p_strTitulo, const std::string& p_strPapel) {
    Opciones opciones;
    if (!p_strPapel.empty()) opciones.poner("media", p_strPapel);
    opciones.poner("print-scaling", "none");
    const int id =
        cupsCreateJob(CUPS_HTTP_DEFAULT, p_strCola.c_str(), p_strTitulo.c_str(), opciones.cuantas, opciones.lista);
    return id > 0 ? id : 0;
}

// Why a job was not printed: empty when it printed.
struct Desenlace {
    Desenlace() = default;
    Desenlace(std::string p_strCausa, bool p_booCancelar, bool p_booDudoso = false, std::string p_strCancelado = {})
        : causa(std::move(p_strCausa)),
          cancelar(p_booCancelar),
          dudoso(p_booDudoso),
          cancelado(std::move(p_strCancelado)) {}
    std::string causa;
    bool cancelar = false;  // it is not to print later, uncounted
    bool dudoso = false;    // it may have printed, or may print still
    std::string cancelado;  // said once it is cancelled
    std::string nota;       // said last
};

// Cancels the job when its end says so. A job that printed meanwhile counts as printed; one that
// cannot be cancelled may still print, and the cause says so.
Desenlace cerrar(const std::string& p_strCola, int p_intTrabajo, Desenlace p_desenlace) {
    if (p_desenlace.causa.empty()) return p_desenlace;
    bool sigue = false;  // the job could not be cancelled
    if (p_desenlace.cancelar) {
        cupsCancelJob2(CUPS_HTTP_DEFAULT, p_strCola.c_str(), p_intTrabajo, 0);
        const bool hecho = ultimoEstado() == IPP_STATUS_OK;
        const int estado = hecho ? IPP_JSTATE_CANCELED : estadoDelTrabajo(p_intTrabajo).valor;
        const std::string n = std::to_string(p_intTrabajo);
        if (estado == IPP_JSTATE_COMPLETED) return {};
        if (estado == IPP_JSTATE_CANCELED || estado == IPP_JSTATE_ABORTED) {
            p_desenlace.causa += p_desenlace.cancelado;
        } else {
            p_desenlace.causa += text(Txt::ImpresoraNoCancela, n) + comprobarImpresora();
            p_desenlace.dudoso = sigue = true;
        }
    }
    if (!sigue) p_desenlace.causa += p_desenlace.nota;
    return p_desenlace;
}

// What became of the job's document.
struct Envio {
    std::string causa;      // empty: the service took it whole
    bool empezado = false;  // some of it reached the service
};

// Sends the PDF read from the descriptor as the job's only document; a failure is told by the
// service's answer to the step that failed, read before anything else is asked of it.
Envio enviarDocumento(int p_fd, const std::string& p_strCola, int p_intTrabajo, const std::string& p_strTitulo) {
    std::string causa;
    bool enviado = cupsStartDocument(CUPS_HTTP_DEFAULT, p_strCola.c_str(), p_intTrabajo, p_strTitulo.c_str(),
                                     CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE;
    const bool empezado = enviado;
    if (!enviado) causa = ultimoError();
    std::array<char, 65536> bloque;
    for (ssize_t leidos; enviado && (leidos = ::read(p_fd, bloque.data(), bloque.size())) != 0;) {
        if (leidos < 0 && errno == EINTR) continue;
        if (leidos < 0) causa = describeErrno(errno) + ".";
        enviado = leidos > 0 && cupsWriteRequestData(CUPS_HTTP_DEFAULT, bloque.data(), static_cast<size_t>(leidos)) ==
                                    HTTP_STATUS_CONTINUE;
    }
    // The document is finished even after a failure, so that the service ends the request; the
    // answer to a request that started says why the service did not take the document.
    cupsFinishDocument(CUPS_HTTP_DEFAULT, p_strCola.c_str());
    const int fin = ultimoEstado();
    const bool terminado = fin <= IPP_STATUS_OK_EVENTS_COMPLETE;
    if (enviado && terminado) return {{}, true};
    if (empezado && causa.empty()) causa = ultimoError();
    const std::string n = std::to_string(p_intTrabajo);
    return {text(Txt::ImpresoraNoRecibe, p_strCola, n) + causa, empezado};
}

std::string conMotivo(const std::string& p_strMotivo) { return p_strMotivo.empty() ? "." : ": " + p_strMotivo + "."; }

// What the user does about a stopped printer or job.
std::string reanudar() { return text(Txt::ImpresoraReanudar); }

// What the service reports of the job at this moment.
struct Momento {
    int estado = 0;    // the job's state; 0 when the service did not answer
    bool fin = false;  // printed, or it will not print: no more waiting
    Desenlace desenlace;
};

Momento momentoDelTrabajo(const std::string& p_strCola, int p_intTrabajo) {
    const std::string n = std::to_string(p_intTrabajo);
    const Estado trabajo = estadoDelTrabajo(p_intTrabajo);
    Momento m{trabajo.valor, true, {}};
    switch (trabajo.valor) {
    case IPP_JSTATE_COMPLETED: return m;
    case IPP_JSTATE_CANCELED:
        m.desenlace.causa = text(Txt::ImpresoraCancelaTrabajo, p_strCola, n) + conMotivo(trabajo.motivo);
        return m;
    case IPP_JSTATE_ABORTED:
        m.desenlace.causa = text(Txt::ImpresoraAnulaTrabajo, p_strCola, n) + conMotivo(trabajo.motivo);
        return m;
    case IPP_JSTATE_STOPPED:
        m.desenlace = {text(Txt::ImpresoraDetieneTrabajo, p_strCola, n) + conMotivo(trabajo.motivo) + reanudar(), true};
        return m;
    case IPP_JSTATE_HELD:
        // Held jobs wait for someone to release them: the queue holds every job, or this one.
        m.desenlace = {
            text(Txt::ImpresoraRetieneTrabajo, p_strCola, n) + conMotivo(trabajo.motivo) + text(Txt::ImpresoraLiberar),
            true};
        return m;
    case -1:
        m.desenlace.causa = text(Txt::ImpresionTrabajoPerdido, n, p_strCola) + comprobarImpresora();
        m.desenlace.dudoso = true;
        return m;
    case 0: m.fin = false; return m;  // the service may be starting again: asked again later
    default: break;
    }
    // Pending or printing: a queue that stopped will not print it.
    m.fin = false;
    const Estado cola = estadoDeLaCola(p_strCola);
    if (cola.valor == IPP_PSTATE_STOPPED) {
        m.fin = true;
        m.desenlace = {text(Txt::ImpresoraDetenida, p_strCola, n) + conMotivo(cola.motivo) + reanudar(), true};
    }
    return m;
}

// The end of a wait that reached its limit, after what the service last said of the job.
Desenlace alLimite(const std::string& p_strCola, int p_intTrabajo, int p_intSegundos, int p_intEstado,
                   bool p_booEmpezado) {
    const std::string n = std::to_string(p_intTrabajo), s = std::to_string(p_intSegundos);
    if (p_intEstado == 0)
        // Nothing can be cancelled: the job may print once the service is back.
        return {text(Txt::ImpresionSinRespuestaPendiente, p_strCola, n) + comprobarImpresora(), false, true};
    if (p_intEstado == IPP_JSTATE_PROCESSING || p_booEmpezado)
        // The printer has the document: cancelling it would not take back what it printed. One
        // waiting again (the service started over) is cancelled, not to print a second time.
        return {
            text(Txt::ImpresoraSinConfirmar, p_strCola, s, n) + text(Txt::ImpresionPuedeHaberse) + comprobarImpresora(),
            p_intEstado != IPP_JSTATE_PROCESSING, true};
    return {text(Txt::ImpresoraSinEmpezar, p_strCola, n, s) + text(Txt::ImpresionNoHecha), true};
}

// Follows the job until the queue reports it completed; why it did not print otherwise.
Desenlace seguirTrabajo(const std::string& p_strCola, int p_intTrabajo) {
    PrintWaitNotice notar;
    {
        std::lock_guard<std::mutex> l(cerrojo());
        notar = aviso();
    }
    const int segundos = std::max(1, limite().load());
    const auto pausa = std::chrono::milliseconds(std::max(1, intervalo().load()));
    const auto inicio = std::chrono::steady_clock::now();
    stopPoint("impresion-seguir");
    bool empezado = false;  // the queue was seen printing it
    for (;;) {
        const Momento m = momentoDelTrabajo(p_strCola, p_intTrabajo);
        if (m.fin) return m.desenlace;
        empezado = empezado || m.estado == IPP_JSTATE_PROCESSING;
        if (m.estado == 0) stopPoint("impresion-sin-respuesta");
        const int esperado = static_cast<int>(
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - inicio).count());
        if (esperado >= segundos) return alLimite(p_strCola, p_intTrabajo, segundos, m.estado, empezado);
        if (notar && !notar(p_strCola, esperado, segundos)) {
            const std::string n = std::to_string(p_intTrabajo);
            Desenlace d{text(Txt::ImpresoraEsperaDejada, p_strCola), true, empezado,
                        text(Txt::ImpresionTrabajoCancelado, n)};
            if (empezado) d.nota = text(Txt::ImpresionEnParte) + comprobarImpresora();
            return d;
        }
        std::this_thread::sleep_for(pausa);
    }
}

}  // namespace

void setPrintWaitNotice(PrintWaitNotice p_aviso) {
    std::lock_guard<std::mutex> l(cerrojo());
    aviso() = std::move(p_aviso);
}

void setPrintWaitLimit(int p_intSegundos) { limite() = p_intSegundos; }

void setPrintWaitInterval(int p_intMilisegundos) { intervalo() = p_intMilisegundos; }

std::string printerMissingCause(const std::string& p_strCola) {
    if (!printServiceAnswers()) return text(Txt::ImpresoraNoDisponible, p_strCola);
    return text(Txt::ImpresoraNoInstalada, p_strCola);
}

bool printServiceAnswers() {
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr);
    if (!http) return false;
    httpClose(http);
    return true;
}

const std::string& SpoolDocument::begin() {
    discard();
    std::string plantilla = runFolderPath() + "IMP.XXXXXX";
    int fd = ::mkostemp(plantilla.data(), O_CLOEXEC);
    if (fd < 0) vb::raise(kPrinterError, text(Txt::ImpresionSinDocumentoTemporal, tempFolder(), describeErrno(errno)));
    m_fd = fd;
    m_path = plantilla;
    return m_path;
}

void SpoolDocument::unlinkName() {
    if (!m_path.empty()) ::unlink(m_path.c_str());
    m_path.clear();
}

void SpoolDocument::discard() {
    unlinkName();
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

PrintJob SpoolDocument::send(const std::string& p_strCola, const std::string& p_strTitulo,
                             const std::string& p_strPapel) {
    struct Fin {
        SpoolDocument& d;
        ~Fin() { d.discard(); }
    } fin{*this};
    PrintJob trabajo;
    if (m_fd < 0 || ::lseek(m_fd, 0, SEEK_SET) != 0) {
        trabajo.cause = text(Txt::ImpresionDocumentoIlegible);
        return trabajo;
    }
    // No job is sent for a starter that has ended.
    endIfParentGone();
    trabajo.id = crearTrabajo(p_strCola, p_strTitulo, p_strPapel);
    if (trabajo.id == 0) {
        trabajo.cause = text(Txt::ImpresoraNoAdmite, p_strCola) + ultimoError();
    } else {
        stopPoint("impresion-documento");
        const Envio envio = enviarDocumento(m_fd, p_strCola, trabajo.id, p_strTitulo);
        Desenlace d;
        if (envio.causa.empty()) {
            d = cerrar(p_strCola, trabajo.id, seguirTrabajo(p_strCola, trabajo.id));
        } else if (!envio.empezado) {
            // Nothing of the document reached the service: the job cannot print; it goes if it can.
            cupsCancelJob2(CUPS_HTTP_DEFAULT, p_strCola.c_str(), trabajo.id, 0);
            d = {envio.causa, false};
        } else {
            // A job that did not get its document whole is not left to print a part of it.
            d = cerrar(p_strCola, trabajo.id, {envio.causa, true});
            if (d.causa.empty()) d.causa = envio.causa;
        }
        trabajo.cause = d.causa;
        trabajo.unconfirmed = d.dudoso;
    }
    trabajo.accepted = trabajo.cause.empty();
    return trabajo;
}

}  // namespace platform
