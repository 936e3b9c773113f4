// The print module STELPA: started by the filing manager with the path of a run's parameters
// file (the whole command line), it runs the filing run and ends with its exit status.
#include <cstdlib>
#include <string>

#include <QApplication>

#include "platform/App.h"
#include "printmodule/Principal.h"

int main(int argc, char** argv) {
    // The program's folder is its executable's, never one inherited from the program that
    // started it.
    ::unsetenv("ZEPRA_PROGRAM_DIR");
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    std::string lineaComandos;
    for (int i = 1; i < argc; ++i) lineaComandos += (i > 1 ? " " : "") + std::string(argv[i]);
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    platform::App::instance().title("STELPA");
    return printmodule::Principal::Main(lineaComandos, platform::App::instance().path(), {});
}
