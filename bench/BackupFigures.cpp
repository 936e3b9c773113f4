// The backup's memory: the peak resident set of a program that saves a working database of 10 MB
// and one of 300 MB into an archive, each run as a process of its own. The backup streams the
// database through the packer into its data file, reads each block back from there to prove it
// and copies it into the archive, so the larger database may take at most 100 MB more than the
// smaller one.
// Usage: BackupFigures (and, as the measured child, BackupFigures --salvar <working folder>)
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backup/ConversorTrabajo.h"
#include "backup/clsGestorCopiaSeguridad.h"
#include "backup/tests/AyudasCopia.h"
#include "bench/BaseTrabajoLlena.h"
#include "bench/ProgramRuns.h"
#include "platform/MessageBox.h"

namespace fs = std::filesystem;

namespace {

constexpr double kMb = 1e6;
constexpr double kLimiteMb = 100;

// One save of the working database in the folder into "copia.OLM" beside it.
int salvar(const std::string& trabajo) {
    platform::setMessageBoxService(std::make_shared<platform::ConsoleMessageBox>());
    auto g = backup::testing::gestorConArchivo(trabajo, trabajo + "/copia.OLM");
    g->booAgregarFichero("", "ZEPRAW11.MDB");
    std::string elegido;
    bool cancelado = false;
    return g->booSalvar(elegido, cancelado) && !cancelado ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--salvar") == 0) return salvar(argv[2]);
    double carga[3] = {0, 0, 0};
    ::getloadavg(carga, 3);
    std::printf("# %ld processors, load %.2f %.2f %.2f; each figure the lowest peak of 3 runs\n",
                ::sysconf(_SC_NPROCESSORS_ONLN), carga[0], carga[1], carga[2]);
    bench::Scratch s("zepra-bench-memoria-copia");
    const std::string self = fs::canonical("/proc/self/exe").string();
    std::vector<double> picos;
    for (const double tamano : {10 * kMb, 300 * kMb}) {
        const std::string trabajo = s / ("Trabajo-" + std::to_string(static_cast<long>(tamano / kMb)));
        fs::create_directories(trabajo);
        bench::baseTrabajoLlena(trabajo + "/ZEPRAW11.MDB", tamano);
        // The best of three runs: the resident set of one run is what it took at most.
        double pico = 0;
        for (int i = 0; i < 3; ++i) {
            fs::remove(trabajo + "/copia.OLM");
            const bench::Run r = bench::runProgram({self, "--salvar", trabajo});
            if (r.status != 0) {
                std::printf("backup of a %.0f MB working database failed\n", tamano / kMb);
                return 1;
            }
            const double mb = static_cast<double>(r.peakKb) * 1024 / kMb;
            pico = i == 0 ? mb : std::min(pico, mb);
        }
        std::printf("%-45s %12.1f MB  archive %8.1f MB\n",
                    ("backup peak memory, " + std::to_string(static_cast<long>(tamano / kMb)) + " MB database").c_str(),
                    pico, static_cast<double>(fs::file_size(trabajo + "/copia.OLM")) / kMb);
        picos.push_back(pico);
    }
    const double mas = picos[1] - picos[0];
    const bool ok = mas <= kLimiteMb;
    std::printf("%-45s %12.1f MB  (at most %.0f)  %s\n", "backup peak memory, 300 MB over 10 MB", mas, kLimiteMb,
                ok ? "ok" : "OVER");
    return ok ? 0 : 1;
}
