// The main program ZEPRA_2011: takes no arguments; runs the start-up and, once the main window
// has been handed over, lives in its message loop until the main window closes. A request of
// the system to end (SIGTERM) ends it whatever is open: its windows cancelled, its locks and
// user file released, its databases closed, status 0.
// With ZEPRA_DESATENDIDO set every box goes to standard error with its default answer.
#include <memory>

#include <QApplication>

#include "common/B_Utilidades_Comun.h"
#include "main/filing/ClsPresentacion.h"
#include "main/servicios/ui/ServiciosQt.h"
#include "main/startup/FicherosPrograma.h"
#include "main/startup/ZEPRA_MAIN.h"
#include "main/startup/ui/Arranque.h"
#include "platform/App.h"
#include "platform/FailureCause.h"
#include "platform/Folders.h"
#include "platform/MessageBox.h"
#include "platform/SharedFolder.h"
#include "platform/StopPoint.h"
#include "platform/Unattended.h"
#include "platform/ui/Colocacion.h"
#include "platform/ui/QtApp.h"
#include "runtime/Strings.h"

int main(int, char** argv) {
    // Nothing the program makes before the installation is known is open to other users.
    platform::keepFromOtherUsers();
    platform::ui::oirPeticionDeFin();
    // Folders of the user's that another may write are refused before anything goes there, the
    // application object's own run-time folder included; the start refuses them again itself.
    platform::setCauseLanguage(vb::UCase(vb::Trim(B_Utilidades_Comun::strLeerValorINI(
        platform::App::instance().path(), startup::kFicheroINI, "Opciones", "Idioma", "C"))));
    const std::string fallo = platform::userFoldersFaultBeforeStart();
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    platform::App::instance().title("ZEPRA_2011");
    platform::ui::instalarColocacion();
    platform::ui::prepararAplicacion();
    platform::ui::terminarAlPedirlo([] { startup::ZEPRA_MAIN::TerminarPorPeticion(); });
    programa::ui::InstalarServiciosQt();
    // A run without a user never waits on a box.
    if (platform::unattended()) platform::setMessageBoxService(std::make_shared<platform::ConsoleMessageBox>());
    if (platform::userFoldersRefused(startup::kTituloAplicacion, fallo)) return 1;
    if (!startup::ZEPRA_MAIN::Main()) return 1;
    // A filing run that the end of the program cut short is told now.
    presentacion::AvisarPresentacionesInterrumpidas();
    // Without a window left open the program has nothing more to do.
    if (QApplication::topLevelWidgets().isEmpty()) return 0;
    platform::stopPoint("ventana-principal");
    return app.exec();
}
