#include "platform/PrintService.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "platform/Folders.h"
#include "runtime/Error.h"

namespace platform {

namespace {

constexpr long kPrinterError = 482;

std::string laImpresora(const std::string& p_strCola) { return "La impresora '" + p_strCola + "'"; }

std::string ultimoError() {
    const char* texto = cupsLastErrorString();
    return texto && *texto ? texto : ippErrorString(cupsLastError());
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

// The job's state as the service sees it right after its submission; the state is 0 when the
// service does not say.
int estadoDelTrabajo(int p_intTrabajo, std::string& p_strMotivo) {
    ipp_t* peticion = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const std::string uri = "ipp://localhost/jobs/" + std::to_string(p_intTrabajo);
    ippAddString(peticion, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.c_str());
    ippAddString(peticion, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    static const char* const pedidos[] = {"job-state", "job-state-message", "job-state-reasons"};
    ippAddStrings(peticion, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, pedidos);
    Respuesta r{cupsDoRequest(CUPS_HTTP_DEFAULT, peticion, "/")};
    if (!r.ipp) return 0;
    if (ipp_attribute_t* m = ippFindAttribute(r.ipp, "job-state-message", IPP_TAG_TEXT)) {
        const char* texto = ippGetString(m, 0, nullptr);
        if (texto && *texto) p_strMotivo = texto;
    }
    if (p_strMotivo.empty())
        if (ipp_attribute_t* m = ippFindAttribute(r.ipp, "job-state-reasons", IPP_TAG_KEYWORD))
            if (const char* texto = ippGetString(m, 0, nullptr)) p_strMotivo = texto;
    ipp_attribute_t* estado = ippFindAttribute(r.ipp, "job-state", IPP_TAG_ENUM);
    return estado ? ippGetInteger(estado, 0) : 0;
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

// Why the job will not print, from its state right after its submission: the service cancelled
// or aborted it; empty for a job the queue holds (pending, held, printing, printed).
std::string causaDelEstado(const std::string& p_strCola, int p_intTrabajo) {
    std::string motivo;
    const char* hecho = nullptr;
    switch (estadoDelTrabajo(p_intTrabajo, motivo)) {
    case IPP_JSTATE_CANCELED: hecho = " ha cancelado el trabajo "; break;
    case IPP_JSTATE_ABORTED: hecho = " ha anulado el trabajo "; break;
    default: return {};
    }
    return laImpresora(p_strCola) + hecho + std::to_string(p_intTrabajo) + (motivo.empty() ? "." : ": " + motivo);
}

}  // namespace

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
    if (fd < 0)
        vb::raise(kPrinterError, "No se puede crear el documento de impresión en la carpeta temporal '" + tempFolder() +
                                     "': " + std::strerror(errno) + ".");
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
        trabajo.cause = "No se puede leer el documento de impresión.";
        return trabajo;
    }
    trabajo.id = crearTrabajo(p_strCola, p_strTitulo, p_strPapel);
    if (trabajo.id == 0)
        trabajo.cause = laImpresora(p_strCola) + " no ha admitido el trabajo: " + ultimoError();
    else if (!enviarDocumento(m_fd, p_strCola, trabajo.id, p_strTitulo))
        trabajo.cause =
            laImpresora(p_strCola) + " no ha recibido el trabajo " + std::to_string(trabajo.id) + ": " + ultimoError();
    else
        trabajo.cause = causaDelEstado(p_strCola, trabajo.id);
    trabajo.accepted = trabajo.cause.empty();
    return trabajo;
}

}  // namespace platform
