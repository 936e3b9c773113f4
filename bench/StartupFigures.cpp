// The main program's start-up on a copy of the assembled program folder (a local installation
// past its first start, offscreen), against two plain Qt programs: one that does the start-up's
// kinds of work plainly (a splash, every table of the program database read, the working database
// checked and written, the backup program run as a process, a main window with an MDI area and
// four menus) and a bare one that keeps a copy of the working database (as the automatic backup
// does) and opens an MDI window. Every program stays in its main window: each is measured alike,
// up to its last work before it goes idle there, then ended; its processor time is the kernel's
// count for the process and the children it waited for.
// Usage: StartupFigures
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/ProgramRuns.h"

namespace fs = std::filesystem;

namespace {

constexpr double kIdleMs = 1000;

// The bound holds against the plain start-up; the bare window is shown for its own sake.
bool figures(const char* peer, const bench::Pair& runs, double bound) {
    const std::string name = std::string("start-up, ") + peer;
    const bool ok = bench::printFigure(name, bench::values(runs.a, &bench::Run::cpuMs),
                                       bench::values(runs.b, &bench::Run::cpuMs), bound);
    const char* wall[2] = {"wall", "plain wall"};
    return bench::printFigure(name + ", wall", bench::values(runs.a, &bench::Run::wallMs),
                              bench::values(runs.b, &bench::Run::wallMs), bound, "ms", wall) &&
           ok;
}

}  // namespace

int main() {
    bench::printMachine();
    bench::Scratch s("zepra-bench-startup");
    const std::string program = s / "Programa", plain = s / "Plano";
    fs::create_directories(program);
    fs::create_directories(plain);
    for (const char* f : {"ZEPRAR11.MDB", "ZEPRAW11.MDB", "ZEPRAW11VB.mdb", "VAVUZI11.DID", "QSV", "ZEPRA_2011"})
        fs::copy_file(std::string(ZEPRA_APP_DIR) + "/" + f, program + "/" + f);
    fs::copy(std::string(ZEPRA_APP_DIR) + "/ModImp", program + "/ModImp", fs::copy_options::recursive);
    std::ofstream(program + "/ZEPRA_2011.ini", std::ios::binary)
        << "[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=LOCAL\r\n";
    // The plain programs' own copy of the working database and the backup's parameters for it.
    fs::copy_file(std::string(ZEPRA_APP_DIR) + "/ZEPRAW11.MDB", plain + "/ZEPRAW11.MDB");
    std::ofstream(plain + "/QSV.ini", std::ios::binary)
        << "[QSV]\r\nArchivoQSV=" << plain << "/ZEPRA_2011.qsv\r\n[QSV_AGREGAR]\r\nArchivo=" << plain
        << "/ZEPRAW11.MDB\r\n";
    const std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen", "ZEPRA_DESATENDIDO=1",
                                          "ZEPRA_PROGRAM_DIR=" + program, "HOME=" + s.path().string(),
                                          "ZEPRA_WINDOWS_DIR=" + (s / "Windows")};
    auto suite = [&] { return bench::runProgram({program + "/ZEPRA_2011"}, "", env, kIdleMs); };
    auto fair = [&] {
        return bench::runProgram({std::string(ZEPRA_BENCH_DIR) + "/PlainStartup", program + "/ZEPRAR11.MDB",
                                  plain + "/ZEPRAW11.MDB", program + "/QSV", plain + "/QSV.ini"},
                                 "", {"QT_QPA_PLATFORM=offscreen", "HOME=" + s.path().string()}, kIdleMs);
    };
    auto bare = [&] {
        return bench::runProgram({std::string(ZEPRA_BENCH_DIR) + "/PlainMdiWindow", plain + "/ZEPRAW11.MDB"}, "",
                                 {"QT_QPA_PLATFORM=offscreen"}, kIdleMs);
    };
    const bench::Pair withFair = bench::interleaved(
        bench::kRuns, [] {}, suite, fair);
    const bench::Pair withBare = bench::interleaved(
        bench::kRuns, [] {}, suite, bare);
    if (withFair.status != 0 || withBare.status != 0) {
        std::fprintf(stderr, "a run of the start-up figure ended with %d\n",
                     withFair.status != 0 ? withFair.status : withBare.status);
        return 1;
    }
    const bool idle = withFair.a.front().idle && withFair.b.front().idle && withBare.b.front().idle;
    std::printf("# start-up to %s\n",
                idle ? "the main window, each program gone idle there" : "the end of a program that did not stay open");
    const bool ok = figures("against a plain start-up", withFair, 1.3);
    return figures("against a bare MDI window", withBare, 0) && ok ? 0 : 1;
}
