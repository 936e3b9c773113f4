// The main program ZEPRA_2011: takes no arguments; runs the start-up and, once the main window
// has been handed over, lives in its message loop.
#include <QApplication>

#include "main/startup/ui/Arranque.h"
#include "main/startup/ui/VentanasInstalacionQt.h"
#include "platform/App.h"
#include "platform/ui/QtMessageBox.h"
#include "screens/ui/VentanasPantallas.h"

int main(int, char** argv) {
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    platform::App::instance().title("ZEPRA_2011");
    platform::ui::installQtMessageBox();
    screens::instalarVentanasQt();
    startup::ui::instalarVentanasInstalacionQt();
    if (!startup::ZEPRA_MAIN::Main()) return 1;
    // Without a window left open the program has nothing more to do.
    if (QApplication::topLevelWidgets().isEmpty()) return 0;
    return app.exec();
}
