// A paper run of several returns draws its copies on as many workers as it has processors (one
// per two returns at most) and sends them in the order of the data file: the copies are byte for
// byte those of the same run on one processor, the error file is the same, and the jobs reach a
// print queue in the returns' order.
#include <sched.h>

#include <algorithm>
#include <filesystem>
#include <regex>

#include "platform/tests/ServidorCups.h"
#include "printmodule/tests/ModuloProceso.h"

namespace printmodule {
namespace {

namespace fs = std::filesystem;
using testing::Linea;

// The processors this test may run on, and the run started on the first n of them (children
// take the starting thread's processors).
std::vector<int> procesadores() {
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    std::vector<int> r;
    if (sched_getaffinity(0, sizeof cpus, &cpus) == 0)
        for (int i = 0; i < CPU_SETSIZE; ++i)
            if (CPU_ISSET(i, &cpus)) r.push_back(i);
    return r;
}

class EnProcesadores {
public:
    explicit EnProcesadores(size_t n) {
        sched_getaffinity(0, sizeof m_antes, &m_antes);
        cpu_set_t cpus;
        CPU_ZERO(&cpus);
        const std::vector<int> todos = procesadores();
        for (size_t i = 0; i < std::min(n, todos.size()); ++i) CPU_SET(todos[i], &cpus);
        sched_setaffinity(0, sizeof cpus, &cpus);
    }
    ~EnProcesadores() { sched_setaffinity(0, sizeof m_antes, &m_antes); }

private:
    cpu_set_t m_antes;
};

// A PDF file with what its writer takes from the clock and the random source blanked (the
// creation date, the document's identifier), whose lengths do not change.
std::string sinFechaNiIdentificador(std::string p_strPdf) {
    static const std::regex variables(
        R"((/CreationDate \(D:|xmp:CreateDate>|xmp:ModifyDate>|xmp:MetadataDate>|uuid:|/ID \[<)([^)<>]*))");
    std::string r;
    auto fin = p_strPdf.cbegin();
    for (auto m = std::sregex_iterator(p_strPdf.begin(), p_strPdf.end(), variables); m != std::sregex_iterator(); ++m) {
        r.append(fin, (*m)[2].first);
        r.append(static_cast<size_t>((*m)[2].length()), '#');
        fin = (*m)[2].second;
    }
    r.append(fin, p_strPdf.cend());
    return r;
}

class ImpresionParalela : public testing::ModuloProceso {
protected:
    static constexpr int kDeclaraciones = 8;
    std::string ficherosVarias(const std::string& p_strImpresora = "PDF") {
        std::vector<vb::Collection> d;
        for (int i = 0; i < kDeclaraciones; ++i) {
            testing::DatosDeclaracion datos;
            datos.nif = testing::strNifValido(20000000 + i);
            datos.nombre = "CONTRIBUYENTE NUMERO " + std::to_string(i + 1);
            datos.referencia = "REF000000" + std::to_string(i + 1);
            d.push_back(testing::colRegistrosDeclaracion(objetosPrograma, entrada, datos));
        }
        std::string par = ficheros(d);
        std::string texto = platform::testing::readFile(par);
        const size_t i = texto.find("IMPRESORA=");
        texto.replace(i, texto.find("\r\n", i) - i, "IMPRESORA=" + p_strImpresora);
        return dir.put("par.ini", texto);
    }
    // The run on the first n processors: its PDF files' contents in name order, and its error file.
    std::pair<std::vector<std::string>, std::string> imprimir(const std::string& p_strPar, size_t n,
                                                              int p_intSalida = 0) {
        fs::remove_all(dir / "app/PDF");
        int salida;
        {
            EnProcesadores en(n);
            salida = ejecutar(p_strPar);
        }
        EXPECT_EQ(salida, p_intSalida) << ::testing::PrintToString(codigosRun());
        std::vector<std::string> copias;
        for (const std::string& f : pdfsRun()) copias.push_back(platform::testing::readFile(f));
        return {copias, platform::testing::readFile(errores_)};
    }
};

TEST_F(ImpresionParalela, CopiesDrawnOnSeveralWorkersAreByteForByteThoseOfOne) {
    if (procesadores().size() < 2) GTEST_SKIP() << "one processor: the run has a single worker";
    // The printed date, the seals and the symbols come from the clock and the random source: fixed,
    // both runs print alike.
    ::setenv("ZEPRA_RELOJ", "2013-01-21 10:30:00", 1);
    ::setenv("ZEPRA_SEMILLA", "130", 1);
    // Qt's hashing seed, whose hash order places the fonts in a PDF file.
    ::setenv("QT_HASH_SEED", "0", 1);
    const std::string par = ficherosVarias();
    const auto [uno, uno_err] = imprimir(par, 1);
    const auto [varios, varios_err] = imprimir(par, 4);
    ::unsetenv("ZEPRA_RELOJ");
    ::unsetenv("ZEPRA_SEMILLA");
    ::unsetenv("QT_HASH_SEED");
    ASSERT_EQ(uno.size(), 2u * kDeclaraciones);
    ASSERT_EQ(varios.size(), uno.size());
    for (size_t i = 0; i < uno.size(); ++i) {
        SCOPED_TRACE("copy " + std::to_string(i));
        EXPECT_GT(uno[i].size(), 10000u);
        EXPECT_EQ(sinFechaNiIdentificador(varios[i]), sinFechaNiIdentificador(uno[i]));
    }
    // The same lines in the same order: every return closed as "098" after its own lines.
    EXPECT_EQ(varios_err, uno_err);
    std::vector<std::string> codigos = codigosRun();
    EXPECT_EQ(std::count(codigos.begin(), codigos.end(), "098"), kDeclaraciones);
    EXPECT_EQ(codigos.back(), "101");
}

// A queue that refuses every job: each return fails at its first copy with the cause, and the
// second copy is not sent, as on one worker.
TEST_F(ImpresionParalela, AQueueThatRefusesFailsEveryReturnAsOnOneWorker) {
    if (procesadores().size() < 2) GTEST_SKIP() << "one processor: the run has a single worker";
    platform::testing::ServidorCups cups;
    if (!cups.disponible()) GTEST_SKIP() << "no print service of the test's own: " << cups.razon();
    cups.colaQueRechaza("Rechaza");
    ::setenv("ZEPRA_RELOJ", "2013-01-21 10:30:00", 1);
    const std::string par = ficherosVarias("Rechaza");
    const auto uno = imprimir(par, 1, 2).second;
    const auto varios = imprimir(par, 4, 2).second;
    ::unsetenv("ZEPRA_RELOJ");
    EXPECT_EQ(varios, uno);
    const std::vector<Linea> l = lineasUnidas();
    EXPECT_EQ(std::count_if(l.begin(), l.end(),
                            [](const Linea& x) {
                                return x.codigo == "099" &&
                                       x.descripcion.find("La impresora 'Rechaza' no ha admitido el trabajo: ") !=
                                           std::string::npos;
                            }),
              kDeclaraciones);
    EXPECT_TRUE(pdfsRun().empty());
    EXPECT_EQ(cups.paginasImpresas(), "");
}

TEST_F(ImpresionParalela, JobsReachTheQueueInTheOrderOfTheReturns) {
    if (procesadores().size() < 2) GTEST_SKIP() << "one processor: the run has a single worker";
    platform::testing::ServidorCups cups;
    if (!cups.disponible()) GTEST_SKIP() << "no print service of the test's own: " << cups.razon();
    cups.colaPdf("Oficina");
    const std::string par = ficherosVarias("Oficina");
    {
        EnProcesadores en(4);
        EXPECT_EQ(ejecutar(par), 0) << ::testing::PrintToString(codigosRun());
    }
    ASSERT_TRUE(cups.esperarCola("Oficina")) << cups.registro();
    // The queue's jobs by number, each named after its return's reference and copy.
    std::vector<std::string> esperados;
    for (int i = 0; i < kDeclaraciones; ++i)
        for (const char* copia : {"A", "I"})
            esperados.push_back("STELPA_130_REF000000" + std::to_string(i + 1) + "_" + copia);
    // The service's page log: a line per page or job, each naming its job, in the order printed.
    const std::string log = cups.paginasImpresas();
    std::vector<std::string> impresos;
    static const std::regex trabajo(R"(STELPA_130_REF\d+_[AI])");
    for (auto m = std::sregex_iterator(log.begin(), log.end(), trabajo); m != std::sregex_iterator(); ++m)
        if (impresos.empty() || impresos.back() != m->str()) impresos.push_back(m->str());
    EXPECT_EQ(impresos, esperados) << log;
}

}  // namespace
}  // namespace printmodule
