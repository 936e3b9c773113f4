// The print module STELPA: started by the filing manager with the path of a run's parameters
// file (the whole command line), it runs the filing run and ends with its exit status: 0 only
// when the run ended with "101".
//
// A run without a user never waits on a box: when the parameters ask for no preview, or the
// environment sets ZEPRA_DESATENDIDO (to anything but "0"), every box goes to standard error
// with its default answer.
#include <cstdlib>
#include <memory>
#include <string>

#include <QApplication>

#include "checks/FuncionesBasicas.h"
#include "common/UTL_FIC.h"
#include "platform/App.h"
#include "platform/FailureCause.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/LinePrinter.h"
#include "platform/MessageBox.h"
#include "platform/Process.h"
#include "platform/SharedFolder.h"
#include "platform/Unattended.h"
#include "platform/ui/Colocacion.h"
#include "platform/ui/QtApp.h"
#include "platform/ui/QtLinePrinter.h"
#include "platform/ui/QtMessageBox.h"
#include "printmodule/Principal.h"
#include "printmodule/clsMain.h"
#include "printx/ui/B_PRINTER.h"
#include "printx/ui/F_PREVIEW.h"
#include "runtime/Strings.h"

namespace {

bool booDesatendido(const std::string& p_strParametros) {
    if (platform::unattended()) return true;
    std::string vista = checks::FuncionesBasicas::INI_strLeerString(p_strParametros, "Parametros", "PREVISUALIZAR", "");
    return vb::trimKey(vista) != "X";
}

}  // namespace

int main(int argc, char** argv) {
    // The run is the main program's: it ends when that program has ended.
    platform::watchParent();
    // The program's folder is its executable's, never one inherited from the program that
    // started it.
    ::unsetenv("ZEPRA_PROGRAM_DIR");
    // The run's files hold taxpayers' data: the mask of the program that started it, and never a
    // permission for other users.
    platform::keepFromOtherUsers();
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    std::string lineaComandos;
    for (int i = 1; i < argc; ++i) lineaComandos += (i > 1 ? " " : "") + std::string(argv[i]);
    // Nothing of the run goes into folders that another user may write: refused, in the run's
    // language, before anything is made there.
    platform::setCauseLanguage(
        vb::trimKey(checks::FuncionesBasicas::INI_strLeerString(lineaComandos, "Parametros", "IDIOMA", "C")));
    const std::string fallo = platform::userFoldersFaultBeforeStart();
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    platform::App::instance().title("STELPA");
    platform::ui::instalarColocacion();
    platform::ui::prepararAplicacion();
    if (booDesatendido(lineaComandos))
        platform::setMessageBoxService(std::make_shared<platform::ConsoleMessageBox>());
    else
        platform::ui::installQtMessageBox();
    if (platform::userFoldersRefused("STELPA", fallo)) return printmodule::Principal::kSalidaErrorInicio;
    platform::ui::installQtLinePrinter();
    printx::ui::InstalarImpresoraQt();
    printx::ui::InstalarVistaPreviaQt();
    const std::string carpeta = platform::App::instance().path();
    // The PDF folder is the program folder's, above the module's own, where the main program's
    // PDF files go too: one folder for every printed job of the suite.
    platform::setPdfFolder(UTL_FIC::strComponerRuta(UTL_FIC::strCarpetaPadre(carpeta), "PDF"));
    platform::applyCreationMask(platform::pdfFolder());
    platform::applyCreationMask(
        UTL_FIC::strComponerRuta(UTL_FIC::strCarpetaPadre(carpeta), platform::suite::kFilingFolder));
    return printmodule::Principal::Main(
        lineaComandos, carpeta, [&](const platform::DatabaseRef& bd, progress::clsGestorProgreso& progreso) {
            return printmodule::clsMain(bd, lineaComandos, carpeta).booRealizarDeclaraciones(progreso);
        });
}
