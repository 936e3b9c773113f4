// Jobs on the queues of a print service the test starts: a job counts as printed only once its
// queue reports it done; a job the queue aborts, a queue that stops while the job waits, a job
// still not done at the time limit or one the user stops waiting for fails with its cause, in
// the program's language, and is not left on the queue.
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/FailureCause.h"
#include "platform/PrintService.h"
#include "platform/tests/ServidorCups.h"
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

TEST(PrintService, AJobCountsOnlyOnceItsQueueHasPrintedIt) {
    ServidorCups cups;
    if (!cups.disponible()) GTEST_SKIP() << "no print service of the test's own: " << cups.razon();
    testing::TestDir dir;
    ::setenv("TMPDIR", dir.path().c_str(), 1);
    const std::string salida = cups.colaPdf("Buena");
    cups.colaQueFalla("Anula", "abort-job");
    cups.colaQueFalla("Detiene", "stop-printer");
    cups.colaLenta("Lenta");
    setPrintWaitLimit(3);
    const struct {
        const char* cola;
        const char* idioma;
        bool seguir;  // what the user answers while the job is waited for
        const char* causa;
    } casos[] = {
        {"Buena", "C", true, ""},
        {"Anula", "C", true, "La impresora 'Anula' ha anulado el trabajo "},
        {"Anula", "E", true, "'Anula' inprimagailuak baliogabetu egin du "},
        {"Detiene", "C", true, "La impresora 'Detiene' está detenida y no ha impreso el trabajo "},
        {"Detiene", "E", true, "'Detiene' inprimagailua geldituta dago, eta ez du "},
        {"Lenta", "C", true, " en 3 segundos."},
        {"Lenta", "E", true, " 3 segundotan."},
        {"Lenta", "C", false, "Se ha dejado de esperar a la impresora 'Lenta': el trabajo "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.cola) + " " + c.idioma);
        setCauseLanguage(c.idioma);
        std::vector<int> esperas;
        setPrintWaitNotice([&](const std::string& cola, int esperado, int limite) {
            EXPECT_EQ(cola, c.cola);
            EXPECT_EQ(limite, 3);
            esperas.push_back(esperado);
            return c.seguir;
        });
        const PrintJob trabajo = imprimir(c.cola);
        setPrintWaitNotice(nullptr);
        EXPECT_GT(trabajo.id, 0);
        EXPECT_EQ(trabajo.accepted, *c.causa == 0) << trabajo.cause;
        if (*c.causa) {
            EXPECT_NE(trabajo.cause.find(c.causa), std::string::npos) << trabajo.cause;
            EXPECT_NE(trabajo.cause.find(std::to_string(trabajo.id)), std::string::npos) << trabajo.cause;
        } else {
            EXPECT_NE(testing::readFile(salida).find("%PDF"), std::string::npos) << cups.registro();
        }
        // The user saw the wait, and a job that did not print is not left to print later.
        if (std::string(c.cola) == "Lenta") {
            ASSERT_FALSE(esperas.empty());
            EXPECT_TRUE(!c.seguir || esperas.back() >= 2);
        }
        EXPECT_TRUE(cups.esperarCola(c.cola)) << cups.registro();
    }
    setCauseLanguage("C");
    setPrintWaitLimit(300);
    ::unsetenv("TMPDIR");
}

TEST(PrintService, AStoppedServiceIsNamedAsSuchInBothLanguages) {
    ServidorCups cups;
    if (!cups.disponible()) GTEST_SKIP() << "no print service of the test's own: " << cups.razon();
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

}  // namespace
}  // namespace platform
