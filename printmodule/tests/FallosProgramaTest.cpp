// STELPA when its run cannot finish: a disk that fills while the documents are written (a file
// size limit on the process, so every write past it fails) and a run killed part-way. The user
// is told, the run does not end "101", and no file left where the user takes the results from
// is a partial one.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

#include <QImage>

#include "printmodule/tests/ModuloProceso.h"

namespace printmodule {
namespace {

namespace fs = std::filesystem;
using testing::Linea;

class FallosPrograma : public testing::ModuloProceso {
protected:
    // Starts STELPA on the parameters file; with a limit, no file of the process grows past
    // that many bytes. Its standard error goes to a file of the test.
    pid_t lanzar(const std::string& parametros, rlim_t limite = RLIM_INFINITY) {
        const std::string programa = dir / "app/ModImp/STELPA", salida = dir / "stderr.txt";
        pid_t pid = ::fork();
        if (pid == 0) {
            int fd = ::open(salida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd >= 0) ::dup2(fd, 2);
            struct rlimit r {
                limite, limite
            };
            ::setrlimit(RLIMIT_FSIZE, &r);
            ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the process
            ::execl(programa.c_str(), programa.c_str(), parametros.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        return pid;
    }
    // The exit status; -1 when the process did not end by itself.
    static int esperar(pid_t pid) {
        int estado = 0;
        ::waitpid(pid, &estado, 0);
        return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    }
    std::vector<std::string> pdfs() {
        std::vector<std::string> r;
        if (fs::exists(dir / "app/PDF"))
            for (const auto& e : fs::directory_iterator(dir / "app/PDF")) r.push_back(e.path().filename());
        std::sort(r.begin(), r.end());
        return r;
    }
    // A file the user would take for a document: every visible PDF file must read whole.
    void soloEnteros() {
        for (const std::string& f : pdfs()) {
            if (f.front() == '.') continue;  // a hidden file of a job being written
            SCOPED_TRACE(f);
            const std::string ruta = dir / ("app/PDF/" + f);
            std::string bytes = platform::testing::readFile(ruta);
            EXPECT_NE(bytes.find("%%EOF", bytes.size() > 64 ? bytes.size() - 64 : 0), std::string::npos);
            EXPECT_EQ(std::system(("pdfinfo '" + ruta + "' >/dev/null 2>&1").c_str()), 0);
        }
    }
    std::vector<std::string> codigosRun() {
        std::vector<std::string> c;
        for (const Linea& x : lineasRun()) c.push_back(x.codigo);
        return c;
    }
};

TEST_F(FallosPrograma, ADiskThatFillsLeavesNoPartialDocumentAndTellsTheUser) {
    struct Caso {
        const char* nombre;
        std::string internet;
        rlim_t limite;
        const char* aviso;  // the box of the step that failed, when it is the document's end
    } casos[] = {
        // Above the size of the run's pictures and files, below that of a printed copy.
        {"paper run", "", 512 * 1024, "No se puede terminar el documento"},
        {"internet run", dir / "salida.130", 96 * 1024, nullptr},
    };
    // The copies printed over a page image like a photograph, each far larger than the run's
    // pictures and files: the paper run's own page images make small copies.
    QImage ruido(794, 1123, QImage::Format_RGB32);
    std::mt19937 azar(130);
    for (int y = 0; y < ruido.height(); ++y)
        for (int x = 0; x < ruido.width(); ++x) ruido.setPixel(x, y, azar() & 0xFFFFFF);
    for (const std::string nombre : {"M130_ADM_C", "M130_INT_C"}) {
        fs::remove(dir / ("app/ModImp/_WMF/" + nombre + ".svg"));
        ASSERT_TRUE(ruido.save(QString::fromStdString(dir / ("app/ModImp/_WMF/" + nombre + ".png"))));
    }
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        fs::remove_all(dir / "app/PDF");
        const std::string par = ficheros({registros("12345678Z"), registros("00000000T")}, c.internet);
        EXPECT_NE(esperar(lanzar(par, c.limite)), 0);
        // No document is whole at this size: none is published, and no part file stays.
        EXPECT_EQ(pdfs(), std::vector<std::string>{}) << ::testing::PrintToString(pdfs());
        std::vector<std::string> codigos = codigosRun();
        ASSERT_FALSE(codigos.empty()) << platform::testing::readFile(dir / "stderr.txt");
        EXPECT_EQ(codigos.back(), "102") << ::testing::PrintToString(codigos);
        EXPECT_EQ(std::count(codigos.begin(), codigos.end(), "101"), 0);
        // The error file tells the filing manager the return was not processed.
        EXPECT_EQ(std::count(codigos.begin(), codigos.end(), "099"), static_cast<long>(codigos.size()) - 2);
        if (c.aviso) {
            EXPECT_NE(platform::testing::readFile(dir / "stderr.txt").find(c.aviso), std::string::npos)
                << platform::testing::readFile(dir / "stderr.txt");
        }
        if (!c.internet.empty()) {
            EXPECT_FALSE(fs::exists(c.internet));  // no filing file of a failed run
        }
    }
}

TEST_F(FallosPrograma, ARunKilledPartWayLeavesOnlyWholeDocuments) {
    std::vector<vb::Collection> declaraciones;
    for (long i = 0; i < 12; ++i) declaraciones.push_back(registros(testing::strNifValido(10000000 + i)));
    const std::string par = ficheros(declaraciones);
    pid_t pid = lanzar(par);
    // Killed as soon as its first document is out, while the next ones are being written.
    auto hasta = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    auto publicados = [&] {
        std::vector<std::string> p = pdfs();
        return std::count_if(p.begin(), p.end(), [](const std::string& f) { return f.front() != '.'; });
    };
    while (publicados() == 0 && std::chrono::steady_clock::now() < hasta)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ::kill(pid, SIGKILL);
    EXPECT_EQ(esperar(pid), -1) << "the run ended before it could be killed";
    EXPECT_GT(publicados(), 0);
    EXPECT_LT(publicados(), 24);
    soloEnteros();
    std::vector<std::string> codigos = codigosRun();
    EXPECT_EQ(std::count(codigos.begin(), codigos.end(), "101"), 0) << ::testing::PrintToString(codigos);
}

}  // namespace
}  // namespace printmodule
