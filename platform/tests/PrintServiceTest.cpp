// Jobs on the queues of a print service the test starts: a job counts as printed only once its
// queue reports it done. A job the queue aborts, holds or stops, a queue that stops, a job not
// started at the limit or one the user stops waiting for fails with its cause, in the program's
// language, and is not left on the queue; a job still printing at the limit, or a service that
// does not answer then, is reported as not confirmed; a service that restarts is asked again.
#include <arpa/inet.h>
#include <cups/cups.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/FailureCause.h"
#include "platform/PrintService.h"
#include "platform/tests/ServidorCups.h"
#include "platform/tests/StopPointWait.h"
#include "platform/tests/TestDir.h"

namespace platform {
namespace {

using testing::ServidorCups;

// A one-page A4 PDF document with its cross-reference table.
std::string documentoPdf() {
    const std::vector<std::string> objetos = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R /Resources << >> >>",
        "<< /Length 18 >>\nstream\n0 0 m 100 100 l S\nendstream",
    };
    std::string pdf = "%PDF-1.4\n";
    std::vector<size_t> posiciones;
    for (size_t i = 0; i < objetos.size(); ++i) {
        posiciones.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objetos[i] + "\nendobj\n";
    }
    const size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(objetos.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t p : posiciones) {
        char linea[32];
        std::snprintf(linea, sizeof linea, "%010zu 00000 n \n", p);
        pdf += linea;
    }
    return pdf + "trailer\n<< /Size " + std::to_string(objetos.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
}

PrintJob imprimir(const std::string& p_strCola) {
    SpoolDocument documento;
    const std::string ruta = documento.begin();
    testing::writeFile(ruta, documentoPdf());
    return documento.send(p_strCola, "prueba", "A4");
}

// A print service of the test's own, whose tools and documents use the test's temporary folder.
class PrintService : public ::testing::Test {
protected:
    void SetUp() override {
        if (!cups.disponible()) GTEST_SKIP() << "no print service of the test's own: " << cups.razon();
        ::setenv("TMPDIR", dir.path().c_str(), 1);
    }
    void TearDown() override { ::unsetenv("TMPDIR"); }
    ServidorCups cups;
    testing::TestDir dir;
};

// The text with the job's number in place of "@".
std::string conTrabajo(std::string p_strTexto, int p_intTrabajo) {
    if (const size_t at = p_strTexto.find('@'); at != std::string::npos)
        p_strTexto.replace(at, 1, std::to_string(p_intTrabajo));
    return p_strTexto;
}

// Waits until the file exists (the backend has the whole document); whether it came.
bool esperarFichero(const std::string& p_strFichero) {
    for (int i = 0; i < 600 && ::access(p_strFichero.c_str(), F_OK) != 0; ++i) ::usleep(50000);
    return ::access(p_strFichero.c_str(), F_OK) == 0;
}

// The wait's limit and interval for one test, and the notice, put back at its end.
struct Espera {
    Espera(int p_intSegundos, int p_intMilisegundos) {
        setPrintWaitLimit(p_intSegundos);
        setPrintWaitInterval(p_intMilisegundos);
    }
    ~Espera() {
        setPrintWaitNotice(nullptr);
        setPrintWaitLimit(600);
        setPrintWaitInterval(500);
        setCauseLanguage("C");
    }
};

TEST_F(PrintService, AJobCountsOnlyOnceItsQueueHasPrintedIt) {
    const std::string salida = cups.colaPdf("Buena");
    cups.colaQueFalla("Anula", "abort-job");
    cups.colaQueFalla("Detiene", "stop-printer");
    cups.colaQueRetiene("Retiene");
    cups.colaTardia("Tardia");
    Espera espera(120, 20);
    const struct {
        const char* cola;
        const char* idioma;
        bool seguir;  // what the user answers while the job is waited for
        const char* causa;
        const char* motivo;  // the service's reason, in the user's words
    } casos[] = {
        {"Buena", "C", true, "", ""},
        {"Anula", "C", true, "La impresora 'Anula' ha anulado el trabajo ",
         ": el trabajo se ha detenido antes de terminar."},
        {"Anula", "E", true, "'Anula' inprimagailuak baliogabetu egin du ", ": lana amaitu aurretik gelditu da."},
        {"Detiene", "C", true, "La impresora 'Detiene' está detenida y no ha impreso el trabajo ", ": en pausa ("},
        {"Detiene", "E", true, "'Detiene' inprimagailua geldituta dago, eta ez du ", ": pausatuta ("},
        // Held at the first question: named at once, with what the user can do.
        {"Retiene", "C", true, "La impresora 'Retiene' retiene el trabajo ", ": retenido hasta que alguien lo libere."},
        {"Retiene", "E", true, "'Retiene' inprimagailuak ", ": norbaitek askatu arte atxikita."},
        {"Tardia", "C", false, "Se ha dejado de esperar a la impresora 'Tardia'. El trabajo ", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.cola) + " " + c.idioma);
        setCauseLanguage(c.idioma);
        std::vector<int> esperas;
        setPrintWaitNotice([&](const std::string& cola, int esperado, int limite) {
            EXPECT_EQ(cola, c.cola);
            EXPECT_EQ(limite, 120);
            esperas.push_back(esperado);
            return c.seguir;
        });
        const PrintJob trabajo = imprimir(c.cola);
        setPrintWaitNotice(nullptr);
        EXPECT_GT(trabajo.id, 0);
        EXPECT_EQ(trabajo.accepted, *c.causa == 0) << trabajo.cause;
        // Each of them is known not to have printed (but one the user stopped waiting for).
        if (std::string(c.cola) != "Tardia") { EXPECT_FALSE(trabajo.unconfirmed); }
        if (*c.causa) {
            EXPECT_NE(trabajo.cause.find(c.causa), std::string::npos) << trabajo.cause;
            EXPECT_NE(trabajo.cause.find(c.motivo), std::string::npos) << trabajo.cause;
            EXPECT_NE(trabajo.cause.find(std::to_string(trabajo.id)), std::string::npos) << trabajo.cause;
            // Not the service's own keywords for its reasons.
            for (const char* clave : {"job-", "printer-", "processing-to-stop-point", "paused", "none"})
                EXPECT_EQ(trabajo.cause.find(clave), std::string::npos) << trabajo.cause;
        } else {
            EXPECT_NE(testing::readFile(salida).find("%PDF"), std::string::npos) << cups.registro();
        }
        const std::string cola = c.cola;
        if (cola == "Retiene") {
            EXPECT_TRUE(esperas.empty());
            EXPECT_NE(trabajo.cause.find(*c.idioma == 'C' ? "sin imprimirlo" : "inprimatu gabe"), std::string::npos);
            EXPECT_NE(trabajo.cause.find(*c.idioma == 'C' ? "Pida a quien administra la impresora que la libere"
                                                          : "Eskatu inprimagailuaren administratzaileari"),
                      std::string::npos)
                << trabajo.cause;
        }
        if (cola == "Detiene") {
            EXPECT_NE(trabajo.cause.find(*c.idioma == 'C' ? "Reanude la impresora" : "Berrabiarazi inprimagailua"),
                      std::string::npos)
                << trabajo.cause;
        }
        if (cola == "Tardia") { EXPECT_EQ(esperas.size(), 1u); }
        // A job that did not print is not left to print later.
        EXPECT_TRUE(cups.esperarCola(c.cola)) << cups.registro();
    }
}

// A printer that has the document and confirms late: printed once it confirms within the limit;
// still printing at the limit, the job is reported as not confirmed, neither printed nor not
// printed, and left to the printer (cancelling it would not take back what it printed).
TEST_F(PrintService, AJobStillPrintingAtTheLimitIsNotConfirmedAndLeftToThePrinter) {
    cups.colaTardia("Tardia");
    const struct {
        const char* idioma;
        bool confirma;  // the printer confirms while the job is waited for
        const char* causa;
    } casos[] = {
        {"C", true, ""},
        {"C", false,
         "La impresora 'Tardia' no ha confirmado en 2 segundos que haya impreso el trabajo @: puede haberse impreso; "
         "compruebe la impresora antes de volver a presentar estas declaraciones."},
        {"E", false,
         "'Tardia' inprimagailuak ez du 2 segundotan baieztatu @ lana inprimatu duenik: baliteke inprimatu izana; "
         "egiaztatu inprimagailua aitorpen hauek berriro aurkeztu aurretik."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.idioma) + (c.confirma ? " confirms" : " does not confirm"));
        Espera espera(c.confirma ? 120 : 2, 20);
        setCauseLanguage(c.idioma);
        std::remove(cups.tomado("Tardia").c_str());
        std::remove(cups.confirmar("Tardia").c_str());
        // The wait goes on once the printer has the whole document.
        setPrintWaitNotice([&](const std::string&, int, int) {
            EXPECT_TRUE(esperarFichero(cups.tomado("Tardia")));
            if (c.confirma) testing::writeFile(cups.confirmar("Tardia"), "");
            return true;
        });
        const PrintJob trabajo = imprimir("Tardia");
        EXPECT_EQ(trabajo.accepted, c.confirma) << trabajo.cause;
        EXPECT_EQ(trabajo.unconfirmed, !c.confirma);
        EXPECT_EQ(trabajo.cause, conTrabajo(c.causa, trabajo.id));
        if (!c.confirma) {
            EXPECT_TRUE(cups.tieneTrabajos("Tardia")) << "the job is left to the printer";
            testing::writeFile(cups.confirmar("Tardia"), "");
        }
        EXPECT_TRUE(cups.esperarCola("Tardia")) << cups.registro();
    }
    // A job still waiting behind another one at the limit has not started: it is cancelled and
    // said not printed.
    Espera espera(2, 20);
    std::remove(cups.tomado("Tardia").c_str());
    std::remove(cups.confirmar("Tardia").c_str());
    const std::string otro = dir / "otro.pdf";
    testing::writeFile(otro, documentoPdf());
    testing::capture("TMPDIR=/tmp lp -d Tardia '" + otro + "' 2>&1");
    ASSERT_TRUE(esperarFichero(cups.tomado("Tardia"))) << cups.registro();
    const PrintJob trabajo = imprimir("Tardia");
    EXPECT_FALSE(trabajo.accepted);
    EXPECT_FALSE(trabajo.unconfirmed);
    EXPECT_EQ(
        trabajo.cause,
        conTrabajo("La impresora 'Tardia' no ha empezado a imprimir el trabajo @ en 2 segundos: no se ha impreso.",
                   trabajo.id));
    testing::writeFile(cups.confirmar("Tardia"), "");
    EXPECT_TRUE(cups.esperarCola("Tardia")) << cups.registro();
    cups_job_t* trabajos = nullptr;
    const int cuantos = cupsGetJobs2(CUPS_HTTP_DEFAULT, &trabajos, "Tardia", 0, CUPS_WHICHJOBS_ALL);
    ipp_jstate_t estado = IPP_JSTATE_PENDING;
    for (int i = 0; i < cuantos; ++i)
        if (trabajos[i].id == trabajo.id) estado = trabajos[i].state;
    cupsFreeJobs(cuantos, trabajos);
    EXPECT_EQ(estado, IPP_JSTATE_CANCELED) << "the job waiting behind is cancelled";
}

// The print service stopped during the wait (as the system stops it, or killed): the job is
// asked about again until the limit, and counts as printed once the service is back and reports
// it done; a service still not back at the limit is named, and the job may still print.
TEST_F(PrintService, AServiceRestartedDuringTheWaitIsAskedAgainUntilTheLimit) {
    cups.colaTardia("Tardia");
    const struct {
        int senal;
        bool vuelve;    // the service is started again during the wait
        bool rendirse;  // the user stops waiting while it does not answer (the cancel fails)
        const char* idioma;
        const char* causa;
    } casos[] = {
        {SIGTERM, true, false, "C", ""},
        {SIGKILL, true, false, "E", ""},
        {SIGKILL, false, true, "C",
         "Se ha dejado de esperar a la impresora 'Tardia'. No se ha podido cancelar el trabajo @: puede imprimirse "
         "todavía; compruebe la impresora antes de volver a presentar estas declaraciones."},
        {SIGKILL, false, true, "E",
         "'Tardia' inprimagailuaren zain egoteari utzi zaio. Ezin izan da @ lana bertan behera utzi: baliteke "
         "oraindik inprimatzea; egiaztatu inprimagailua aitorpen hauek berriro aurkeztu aurretik."},
        {SIGKILL, false, false, "C",
         "El sistema de impresión no responde: no se sabe si la impresora 'Tardia' ha impreso el trabajo @, y puede "
         "imprimirlo todavía; compruebe la impresora antes de volver a presentar estas declaraciones."},
        {SIGKILL, false, false, "E",
         "Inprimatze-sistemak ez du erantzuten: ez dakigu 'Tardia' inprimagailuak @ lana inprimatu duen, eta "
         "baliteke oraindik inprimatzea; egiaztatu inprimagailua aitorpen hauek berriro aurkeztu aurretik."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.idioma) + " " + std::to_string(c.senal) + (c.vuelve ? " back" : " not back"));
        Espera espera(c.vuelve ? 120 : 2, 20);
        setCauseLanguage(c.idioma);
        std::remove(cups.tomado("Tardia").c_str());
        std::remove(cups.confirmar("Tardia").c_str());
        int avisos = 0;
        bool sinRespuesta = false;
        setPrintWaitNotice([&](const std::string&, int, int) {
            ++avisos;
            if (avisos == 1) {
                // The printer has the document; then the service stops.
                EXPECT_TRUE(esperarFichero(cups.tomado("Tardia")));
                cups.parar(c.senal);
            } else if (avisos == 2 && c.vuelve) {
                // It was asked while it did not answer; now it comes back and the job prints.
                sinRespuesta = !printServiceAnswers();
                testing::writeFile(cups.confirmar("Tardia"), "");
                EXPECT_TRUE(cups.reanudar()) << cups.registro();
            }
            return avisos < 2 || !c.rendirse;
        });
        const PrintJob trabajo = imprimir("Tardia");
        EXPECT_EQ(trabajo.accepted, c.vuelve) << trabajo.cause;
        EXPECT_EQ(trabajo.unconfirmed, !c.vuelve);
        EXPECT_EQ(trabajo.cause, conTrabajo(c.causa, trabajo.id));
        if (c.vuelve) {
            EXPECT_TRUE(sinRespuesta);
        } else {
            testing::writeFile(cups.confirmar("Tardia"), "");
            EXPECT_TRUE(cups.reanudar()) << cups.registro();
        }
        EXPECT_TRUE(cups.esperarCola("Tardia")) << cups.registro();
    }
}

// A queue that creates the job and then refuses its document: the cause is the service's own
// answer to the document, not that of the cancel that follows, and the job is not left behind.
TEST_F(PrintService, ADocumentTheServiceRefusesIsNamedWithItsAnswer) {
    cups.colaSinDocumento("SinDoc");
    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        setCauseLanguage(idioma);
        const PrintJob trabajo = imprimir("SinDoc");
        ASSERT_GT(trabajo.id, 0) << trabajo.cause;
        EXPECT_FALSE(trabajo.accepted);
        EXPECT_FALSE(trabajo.unconfirmed);
        const std::string n = std::to_string(trabajo.id);
        EXPECT_EQ(trabajo.cause.rfind(*idioma == 'C' ? "La impresora 'SinDoc' no ha recibido el trabajo " + n +
                                                           ": no hay permiso para imprimir en ella ("
                                                     : "'SinDoc' inprimagailuak ez du " + n +
                                                           " lana jaso: ez dago bertan inprimatzeko baimenik (",
                                      0),
                  0u)
            << trabajo.cause;
        EXPECT_EQ(trabajo.cause.find("successful-ok"), std::string::npos) << trabajo.cause;
        EXPECT_TRUE(cups.esperarCola("SinDoc")) << cups.registro();
    }
    setCauseLanguage("C");
}

// The print service gone between the job's creation and its document (the program stopped at that
// moment while the service stops): the document is not called refused, and the job, which got
// nothing to print, is not said to be able to print.
TEST_F(PrintService, AServiceGoneBeforeTheDocumentIsNotCalledARefusal) {
    cups.colaPdf("Buena");
    const std::string aviso = dir / "parada.pid", dicho = dir / "causa.txt";
    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        std::remove(aviso.c_str());
        const pid_t hijo = ::fork();
        if (hijo == 0) {
            for (const std::string& v : testing::stopAtEnvironment("impresion-documento", aviso)) {
                const size_t igual = v.find('=');
                ::setenv(v.substr(0, igual).c_str(), v.substr(igual + 1).c_str(), 1);
            }
            setCauseLanguage(idioma);
            const PrintJob t = imprimir("Buena");
            testing::writeFile(dicho, std::to_string(t.id) + "|" + (t.unconfirmed ? "1" : "0") + "|" + t.cause);
            ::_exit(t.accepted ? 1 : 0);
        }
        ASSERT_GT(hijo, 0);
        EXPECT_EQ(testing::waitForStopPoint(aviso, hijo), hijo);
        cups.parar();
        ::kill(hijo, SIGCONT);
        int estado = 0;
        ::waitpid(hijo, &estado, 0);
        EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
        const std::string visto = testing::readFile(dicho);
        const std::string n = visto.substr(0, visto.find('|'));
        EXPECT_EQ(visto.rfind(n + "|0|" +
                                  (*idioma == 'C' ? "La impresora 'Buena' no ha recibido el trabajo " + n +
                                                        ": el sistema de impresión no responde ("
                                                  : "'Buena' inprimagailuak ez du " + n +
                                                        " lana jaso: inprimatze-sistemak ez du erantzuten ("),
                              0),
                  0u)
            << visto;
        EXPECT_TRUE(cups.reanudar()) << cups.registro();
    }
}

TEST_F(PrintService, AStoppedServiceIsNamedAsSuchInBothLanguages) {
    cups.colaPdf("FileQ");
    EXPECT_EQ(printerMissingCause("Ausente"), "La impresora 'Ausente' no está instalada.");
    cups.parar();
    EXPECT_FALSE(printServiceAnswers());
    const struct {
        const char* idioma;
        const char* falta;
        const char* envio;
    } casos[] = {
        {"C", "El sistema de impresión no responde: la impresora 'FileQ' no está disponible.",
         "La impresora 'FileQ' no ha admitido el trabajo: el sistema de impresión no responde ("},
        {"E", "Inprimatze-sistemak ez du erantzuten: 'FileQ' inprimagailua ez dago erabilgarri.",
         "'FileQ' inprimagailuak ez du lana onartu: inprimatze-sistemak ez du erantzuten ("},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.idioma);
        setCauseLanguage(c.idioma);
        EXPECT_EQ(printerMissingCause("FileQ"), c.falta);
        const PrintJob trabajo = imprimir("FileQ");
        EXPECT_FALSE(trabajo.accepted);
        EXPECT_NE(trabajo.cause.find(c.envio), std::string::npos) << trabajo.cause;
    }
    setCauseLanguage("C");
}

// A print service on a loopback port that answers a new job with one status, and everything else
// with success and nothing more.
class ServicioDeUnEstado {
public:
    explicit ServicioDeUnEstado(uint16_t p_intEstado) : m_intEstado(p_intEstado) {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t largo = sizeof a;
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(m_fd, 8) != 0 ||
            ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &largo) != 0)
            return;
        m_servidor = "127.0.0.1:" + std::to_string(ntohs(a.sin_port));
        m_hilo = std::thread([this] {
            for (int c; (c = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC)) >= 0; ::close(c))
                while (responder(c)) {}
        });
        const char* anterior = std::getenv("CUPS_SERVER");
        m_anterior = anterior ? anterior : "";
        ::setenv("CUPS_SERVER", m_servidor.c_str(), 1);
        cupsSetServer(nullptr);
    }
    ~ServicioDeUnEstado() {
        if (m_anterior.empty())
            ::unsetenv("CUPS_SERVER");
        else
            ::setenv("CUPS_SERVER", m_anterior.c_str(), 1);
        cupsSetServer(nullptr);
        if (m_fd >= 0) ::shutdown(m_fd, SHUT_RDWR);
        if (m_hilo.joinable()) m_hilo.join();
        if (m_fd >= 0) ::close(m_fd);
    }
    bool disponible() const { return !m_servidor.empty(); }

private:
    // Reads one request whole (its length told, or in chunks) and answers it; false once the
    // connection ends.
    bool responder(int c) {
        std::string entrada;
        size_t fin;
        while ((fin = entrada.find("\r\n\r\n")) == std::string::npos)
            if (!leer(c, entrada)) return false;
        const std::string cabeceras = entrada.substr(0, fin);
        std::string cuerpo = entrada.substr(fin + 4);
        if (cabeceras.find("100-continue") != std::string::npos) escribir(c, "HTTP/1.1 100 Continue\r\n\r\n");
        if (const size_t l = cabeceras.find("Content-Length: "); l != std::string::npos) {
            const size_t n = std::strtoul(cabeceras.c_str() + l + 16, nullptr, 10);
            while (cuerpo.size() < n)
                if (!leer(c, cuerpo)) return false;
        } else if (cabeceras.find("chunked") != std::string::npos) {
            while (cuerpo.find("\r\n0\r\n\r\n") == std::string::npos && cuerpo.rfind("0\r\n\r\n", 0) != 0)
                if (!leer(c, cuerpo)) return false;
            const size_t salto = cuerpo.find("\r\n");
            cuerpo = cuerpo.substr(salto + 2);  // the first chunk holds the request's heading
        }
        // The library asks for the queue before it asks for the job: only the job is refused.
        const bool trabajo = cuerpo.size() >= 4 && cuerpo[2] == 0 && cuerpo[3] == IPP_OP_CREATE_JOB;
        const uint16_t estado = trabajo ? m_intEstado : 0;
        std::string ipp = {'\x02', '\x00', static_cast<char>(estado >> 8), static_cast<char>(estado & 0xFF)};
        ipp += cuerpo.size() >= 8 ? cuerpo.substr(4, 4) : std::string(4, '\x01');
        auto atributo = [&](char p_etiqueta, const std::string& p_strNombre, const std::string& p_strValor) {
            ipp += p_etiqueta;
            ipp += {static_cast<char>(p_strNombre.size() >> 8), static_cast<char>(p_strNombre.size())};
            ipp += p_strNombre;
            ipp += {static_cast<char>(p_strValor.size() >> 8), static_cast<char>(p_strValor.size())};
            ipp += p_strValor;
        };
        ipp += '\x01';
        atributo('\x47', "attributes-charset", "utf-8");
        atributo('\x48', "attributes-natural-language", "en");
        if (!trabajo) {
            ipp += '\x04';
            atributo('\x42', "printer-name", "Cola");
            atributo('\x45', "printer-uri-supported", "ipp://localhost/printers/Cola");
        }
        ipp += '\x03';
        escribir(c, "HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\nContent-Length: " +
                        std::to_string(ipp.size()) + "\r\n\r\n" + ipp);
        return true;
    }
    static bool leer(int c, std::string& p_strDestino) {
        char b[4096];
        const ssize_t n = ::recv(c, b, sizeof b, 0);
        if (n <= 0) return false;
        p_strDestino.append(b, static_cast<size_t>(n));
        return true;
    }
    static void escribir(int c, const std::string& p_strTexto) {
        (void)!::send(c, p_strTexto.data(), p_strTexto.size(), MSG_NOSIGNAL);
    }

    uint16_t m_intEstado;
    int m_fd = -1;
    std::string m_servidor, m_anterior;
    std::thread m_hilo;
};

// An answer whose status the library names no value for is a refusal of the service, told with
// its number, in either language.
TEST(PrintServiceAnswer, AStatusOfNoKnownValueIsARefusalWithItsNumber) {
    testing::TestDir dir;
    ::setenv("TMPDIR", dir.path().c_str(), 1);
    {
        ServicioDeUnEstado servicio(0x7FFF);
        ASSERT_TRUE(servicio.disponible());
        for (const auto& [idioma, texto] :
             {std::pair<const char*, std::string>{"C",
                                                  "La impresora 'Cola' no ha admitido el trabajo: el sistema de "
                                                  "impresión lo ha rechazado (0x7fff)."},
              {"E", "'Cola' inprimagailuak ez du lana onartu: inprimatze-sistemak baztertu egin du (0x7fff)."}}) {
            SCOPED_TRACE(idioma);
            setCauseLanguage(idioma);
            const PrintJob t = imprimir("Cola");
            EXPECT_FALSE(t.accepted);
            EXPECT_FALSE(t.unconfirmed);
            EXPECT_EQ(t.id, 0);
            EXPECT_EQ(t.cause, texto);
        }
        setCauseLanguage("C");
    }
    ::unsetenv("TMPDIR");
}

}  // namespace
}  // namespace platform
