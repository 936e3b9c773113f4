// The main program ZEPRA_2011: takes no arguments; runs the start-up and, once the main window
// has been handed over, lives in its message loop until the main window closes. A request to
// end (SIGTERM) closes the main window as its close box does. With ZEPRA_DESATENDIDO set every
// box goes to standard error with its default answer.
#include <memory>

#include <QApplication>

#include "main/servicios/ui/ServiciosQt.h"
#include "main/startup/ui/Arranque.h"
#include "platform/App.h"
#include "platform/MessageBox.h"
#include "platform/Unattended.h"
#include "platform/ui/QtApp.h"

int main(int, char** argv) {
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    platform::App::instance().title("ZEPRA_2011");
    platform::ui::cerrarVentanasAlTerminar();
    programa::ui::InstalarServiciosQt();
    // A run without a user never waits on a box.
    if (platform::unattended()) platform::setMessageBoxService(std::make_shared<platform::ConsoleMessageBox>());
    if (!startup::ZEPRA_MAIN::Main()) return 1;
    // Without a window left open the program has nothing more to do.
    if (QApplication::topLevelWidgets().isEmpty()) return 0;
    return app.exec();
}
