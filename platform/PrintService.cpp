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
#include <mutex>
#include <thread>

#include "platform/FailureCause.h"
#include "platform/Folders.h"
#include "platform/Texts.h"
#include "runtime/Error.h"

namespace platform {

namespace {

constexpr long kPrinterError = 482;
constexpr auto kIntervalo = std::chrono::milliseconds(500);

std::mutex& cerrojo() {
    static std::mutex m;
    return m;
}
PrintWaitNotice& aviso() {
    static PrintWaitNotice a;
    return a;
}
std::atomic<int>& limite() {
    static std::atomic<int> l{300};
    return l;
}

// The service's last answer: its cause in the program's language, its own text after it.
std::string ultimoError() {
    const char* texto = cupsLastErrorString();
    const std::string propio = texto && *texto ? texto : ippErrorString(cupsLastError());
    std::string causa;
    switch (cupsLastError()) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS: causa = text(Txt::ColaNoAcepta); break;
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
    case IPP_STATUS_ERROR_INTERNAL: causa = text(Txt::ColaNoResponde); break;
    case IPP_STATUS_ERROR_NOT_FOUND: causa = text(Txt::ColaNoInstalada); break;
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED: causa = text(Txt::ColaSinPermiso); break;
    default: causa = text(Txt::ColaRechazo);
    }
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
// knows the job or queue) and its message.
struct Estado {
    int valor = 0;
    std::string motivo;
};

Estado preguntar(ipp_op_t p_operacion, const char* p_strAtributo, const std::string& p_strUri, const char* p_strEstado,
                 const char* p_strMensaje, const char* p_strRazones) {
    ipp_t* peticion = ippNewRequest(p_operacion);
    ippAddString(peticion, IPP_TAG_OPERATION, IPP_TAG_URI, p_strAtributo, nullptr, p_strUri.c_str());
    ippAddString(peticion, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    const char* const pedidos[] = {p_strEstado, p_strMensaje, p_strRazones};
    ippAddStrings(peticion, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, pedidos);
    Respuesta r{cupsDoRequest(CUPS_HTTP_DEFAULT, peticion, "/")};
    Estado e;
    if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND) e.valor = -1;
    if (!r.ipp || e.valor < 0) return e;
    if (ipp_attribute_t* m = ippFindAttribute(r.ipp, p_strMensaje, IPP_TAG_TEXT)) {
        const char* texto = ippGetString(m, 0, nullptr);
        if (texto && *texto) e.motivo = texto;
    }
    if (e.motivo.empty())
        if (ipp_attribute_t* m = ippFindAttribute(r.ipp, p_strRazones, IPP_TAG_KEYWORD))
            if (const char* texto = ippGetString(m, 0, nullptr)) e.motivo = texto;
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

// Sends the PDF read from the descriptor as the job's only document; a job that did not get it
// whole is cancelled.
bool enviarDocumento(int p_fd, const std::string& p_strCola, int p_intTrabajo, const std::string& p_strTitulo) {
    bool enviado = cupsStartDocument(CUPS_HTTP_DEFAULT, p_strCola.c_str(), p_intTrabajo, p_strTitulo.c_str(),
                                     CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE;
    std::array<char, 65536> bloque;
    for (ssize_t leidos; enviado && (leidos = ::read(p_fd, bloque.data(), bloque.size())) != 0;) {
        if (leidos < 0 && errno == EINTR) continue;
        enviado = leidos > 0 && cupsWriteRequestData(CUPS_HTTP_DEFAULT, bloque.data(), static_cast<size_t>(leidos)) ==
                                    HTTP_STATUS_CONTINUE;
    }
    // The document is finished even after a failure, so that the service ends the request.
    const bool terminado = cupsFinishDocument(CUPS_HTTP_DEFAULT, p_strCola.c_str()) <= IPP_STATUS_OK_EVENTS_COMPLETE;
    if (enviado && terminado) return true;
    cupsCancelJob2(CUPS_HTTP_DEFAULT, p_strCola.c_str(), p_intTrabajo, 0);
    return false;
}

std::string conMotivo(const std::string& p_strMotivo) { return p_strMotivo.empty() ? "." : ": " + p_strMotivo + "."; }

// Why the job has not printed at this moment: empty while the queue is still at it; "-" once it
// reports the job completed.
std::string causaDelMomento(const std::string& p_strCola, int p_intTrabajo) {
    const std::string n = std::to_string(p_intTrabajo);
    const Estado trabajo = estadoDelTrabajo(p_intTrabajo);
    switch (trabajo.valor) {
    case IPP_JSTATE_COMPLETED: return "-";
    case IPP_JSTATE_CANCELED: return text(Txt::ImpresoraCancelaTrabajo, p_strCola, n) + conMotivo(trabajo.motivo);
    case IPP_JSTATE_ABORTED: return text(Txt::ImpresoraAnulaTrabajo, p_strCola, n) + conMotivo(trabajo.motivo);
    case IPP_JSTATE_STOPPED: return text(Txt::ImpresoraDetieneTrabajo, p_strCola, n) + conMotivo(trabajo.motivo);
    case -1: return text(Txt::ImpresionTrabajoDesconocido, n, p_strCola);
    case 0: return text(Txt::ImpresionSinRespuestaTrabajo, p_strCola, n);
    default: break;
    }
    // Pending, held or printing: a queue that stopped will not print it.
    const Estado cola = estadoDeLaCola(p_strCola);
    if (cola.valor == IPP_PSTATE_STOPPED) return text(Txt::ImpresoraDetenida, p_strCola, n) + conMotivo(cola.motivo);
    return {};
}

// Follows the job until the queue reports it completed; the cause when it did not print.
std::string seguirTrabajo(const std::string& p_strCola, int p_intTrabajo) {
    PrintWaitNotice notar;
    {
        std::lock_guard<std::mutex> l(cerrojo());
        notar = aviso();
    }
    const int segundos = std::max(1, limite().load());
    const auto inicio = std::chrono::steady_clock::now();
    for (;;) {
        std::string causa = causaDelMomento(p_strCola, p_intTrabajo);
        if (causa == "-") return {};
        if (!causa.empty()) return causa;
        const int esperado = static_cast<int>(
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - inicio).count());
        const std::string n = std::to_string(p_intTrabajo);
        if (esperado >= segundos) return text(Txt::ImpresoraSinImprimir, p_strCola, n, segundos);
        if (notar && !notar(p_strCola, esperado, segundos)) return text(Txt::ImpresoraEsperaCancelada, p_strCola, n);
        std::this_thread::sleep_for(kIntervalo);
    }
}

}  // namespace

void setPrintWaitNotice(PrintWaitNotice p_aviso) {
    std::lock_guard<std::mutex> l(cerrojo());
    aviso() = std::move(p_aviso);
}

void setPrintWaitLimit(int p_intSegundos) { limite() = p_intSegundos; }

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
    std::string plantilla = tempFolder() + "IMP.XXXXXX";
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
    trabajo.id = crearTrabajo(p_strCola, p_strTitulo, p_strPapel);
    const std::string n = std::to_string(trabajo.id);
    if (trabajo.id == 0)
        trabajo.cause = text(Txt::ImpresoraNoAdmite, p_strCola) + ultimoError();
    else if (!enviarDocumento(m_fd, p_strCola, trabajo.id, p_strTitulo))
        trabajo.cause = text(Txt::ImpresoraNoRecibe, p_strCola, n) + ultimoError();
    else if (!(trabajo.cause = seguirTrabajo(p_strCola, trabajo.id)).empty())
        // A job that did not print is not left to print later, uncounted.
        cupsCancelJob2(CUPS_HTTP_DEFAULT, p_strCola.c_str(), trabajo.id, 0);
    trabajo.accepted = trabajo.cause.empty();
    return trabajo;
}

}  // namespace platform
