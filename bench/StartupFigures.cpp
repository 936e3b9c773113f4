// The main program's start-up on a copy of the assembled program folder (a local installation
// past its first start, offscreen), against a bare Qt program that keeps a copy of the same
// working database (as the automatic backup does) and opens an MDI window. A
// program that stays in its main window is measured until it goes idle there, then ended.
// Usage: StartupFigures [runs]
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/ProgramRuns.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
    bench::Scratch s("zepra-bench-startup");
    const std::string program = s / "Programa";
    fs::create_directories(program);
    for (const char* f : {"ZEPRAR11.MDB", "ZEPRAW11.MDB", "ZEPRAW11VB.mdb", "VAVUZI11.DID", "QSV", "ZEPRA_2011"})
        fs::copy_file(std::string(ZEPRA_APP_DIR) + "/" + f, program + "/" + f);
    fs::copy(std::string(ZEPRA_APP_DIR) + "/ModImp", program + "/ModImp", fs::copy_options::recursive);
    std::ofstream(program + "/ZEPRA_2011.ini", std::ios::binary)
        << "[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=LOCAL\r\n";
    const std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen", "ZEPRA_DESATENDIDO=1",
                                          "ZEPRA_PROGRAM_DIR=" + program, "HOME=" + s.path().string(),
                                          "ZEPRA_WINDOWS_DIR=" + (s / "Windows")};
    bench::Run suite = bench::bestOf(
        runs, [] {}, [&] { return bench::runProgram({program + "/ZEPRA_2011"}, "", env, 1500); });
    if (suite.status != 0) {
        std::fprintf(stderr, "ZEPRA_2011 ended with %d\n", suite.status);
        return 1;
    }
    bench::Run plain = bench::bestOf(
        runs, [] {},
        [&] {
            return bench::runProgram({std::string(ZEPRA_BENCH_DIR) + "/PlainMdiWindow", program + "/ZEPRAW11.MDB"}, "",
                                     {"QT_QPA_PLATFORM=offscreen"});
        });
    if (plain.status != 0) return 1;
    std::printf("# start-up to %s: wall %.0f ms against %.0f ms (best of %d)\n",
                suite.idle ? "the main window" : "the end of the start-up (no main window)", suite.wallMs, plain.wallMs,
                runs);
    const bool ok = bench::printFigure("main program start-up", suite.cpuMs, plain.cpuMs, 1.5);
    const char* wall[2] = {"wall", "plain wall"};
    return bench::printFigure("main program start-up, wall time", suite.wallMs, plain.wallMs, 1.5, "ms", wall) && ok
               ? 0
               : 1;
}
