// STELPA printing to the queues of a print service the test starts: a queue that takes the job
// puts the same A4 pages on paper, at the same place, as the PDF printer; a queue that refuses
// it, or a printer that is not installed, fails the return with the cause and the run.
#include <algorithm>
#include <filesystem>

#include "platform/tests/ServidorCups.h"
#include "printmodule/tests/ModuloProceso.h"

namespace printmodule {
namespace {

namespace fs = std::filesystem;
using platform::testing::ServidorCups;
using testing::Linea;

class ColaImpresora : public testing::ModuloProceso {
protected:
    // The run's parameters with the printer and the copies asked for.
    std::string ficherosPara(const std::string& p_strImpresora, int p_intInteresado, int p_intAdministracion) {
        std::string par = ficheros({registros()});
        std::string texto = platform::testing::readFile(par);
        auto cambiar = [&](const std::string& clave, const std::string& valor) {
            const size_t i = texto.find(clave + "=");
            texto.replace(i, texto.find("\r\n", i) - i, clave + "=" + valor);
        };
        cambiar("IMPRESORA", p_strImpresora);
        cambiar("COPIASINTERESADO", std::to_string(p_intInteresado));
        cambiar("COPIASADMINISTRACION", std::to_string(p_intAdministracion));
        return dir.put("par.ini", texto);
    }
    std::vector<std::string> codigosUnidos() {
        std::vector<std::string> c;
        for (const Linea& l : lineasUnidas()) c.push_back(l.codigo);
        return c;
    }
};

TEST_F(ColaImpresora, EachCopyReachesTheQueueAsThePdfPrintersPagesAtTheSamePlace) {
    ServidorCups cups;
    if (!cups.disponible()) GTEST_SKIP() << "no print service of the test's own: " << cups.razon();
    const std::string salida = cups.colaPdf("Oficina");
    ASSERT_EQ(ejecutar(ficherosPara("PDF", 1, 1)), 0) << ::testing::PrintToString(codigosRun());
    const std::vector<std::string> pdfs = pdfsRun();
    ASSERT_EQ(pdfs.size(), 2u);
    // One copy a run, as each job of the queue replaces its file.
    const struct {
        const char* copia;
        int interesado, administracion;
        const std::string& pdf;
    } copias[] = {{"administracion", 0, 1, pdfs[0]}, {"interesado", 1, 0, pdfs[1]}};
    for (const auto& c : copias) {
        SCOPED_TRACE(c.copia);
        fs::remove(salida);
        EXPECT_EQ(ejecutar(ficherosPara("Oficina", c.interesado, c.administracion)), 0)
            << ::testing::PrintToString(codigosRun());
        EXPECT_EQ(codigosUnidos(), (std::vector<std::string>{"094", "098", "101"}));
        ASSERT_TRUE(cups.esperarCola("Oficina")) << cups.registro();
        ASSERT_TRUE(fs::exists(salida)) << cups.registro();
        EXPECT_EQ(pdfsRun().size(), 2u) << "nothing more in the PDF folder";
        std::string info = platform::testing::capture("pdfinfo '" + salida + "'");
        EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
        EXPECT_EQ(platform::testing::diferenciaPaginas(c.pdf, salida, dir.path()), "");
    }
}

TEST_F(ColaImpresora, AJobThatDoesNotPrintFailsItsReturnAndTheRunWithTheCause) {
    ServidorCups cups;
    if (!cups.disponible()) GTEST_SKIP() << "no print service of the test's own: " << cups.razon();
    cups.colaQueRechaza("Rechaza");
    const struct {
        const char* impresora;
        const char* causa;
    } casos[] = {
        {"Rechaza", "La impresora 'Rechaza' no ha admitido el trabajo: "},
        {"Ausente", "La impresora 'Ausente' no está instalada."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.impresora);
        EXPECT_NE(ejecutar(ficherosPara(c.impresora, 1, 1)), 0);
        EXPECT_EQ(codigosUnidos(), (std::vector<std::string>{"094", "099", "102"}));
        const std::vector<Linea> l = lineasUnidas();
        ASSERT_EQ(l.size(), 3u);
        EXPECT_NE(l[1].descripcion.find(c.causa), std::string::npos) << l[1].descripcion;
        EXPECT_TRUE(pdfsRun().empty());
    }
    EXPECT_EQ(cups.paginasImpresas(), "");
}

}  // namespace
}  // namespace printmodule
