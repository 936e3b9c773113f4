// The main program ZEPRA_2011: takes no arguments; runs the start-up and, once the main window
// has been handed over, lives in its message loop.
#include <QApplication>

#include "main/servicios/ui/ServiciosQt.h"
#include "main/startup/ui/Arranque.h"
#include "platform/App.h"

int main(int, char** argv) {
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    platform::App::instance().title("ZEPRA_2011");
    programa::ui::InstalarServiciosQt();
    if (!startup::ZEPRA_MAIN::Main()) return 1;
    // Without a window left open the program has nothing more to do.
    if (QApplication::topLevelWidgets().isEmpty()) return 0;
    return app.exec();
}
