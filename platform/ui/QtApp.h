#pragma once
// The application object of a windowed program or test: one per process, made on first use.
#include <functional>

class QApplication;
class QWidget;

namespace platform::ui {

QApplication& ensureApplication();

// What every program sets up once it has its application: the program's style, the suite's icon
// on every window and Qt's own texts in Spanish until the program chooses its language.
void prepararAplicacion();

// Ends the program on a request of the system to end (SIGTERM, SIGINT: logout, shutdown),
// whatever it shows, at once: the open dialogues and message boxes are cancelled as their
// Cancel (Esc) would, without the program going on past their answer; then p_liberar runs (it
// releases what the program holds: locks, user files, databases) and the process ends with
// status 0, waits still running in the windows' handlers not waited for. Call with the
// application made; a later call replaces the earlier. p_fin, when given, is called in place of
// the end of the process (tests).
void terminarAlPedirlo(std::function<void()> p_liberar, std::function<void()> p_fin = {});

// Takes such a request from the first moment of the program, before its application is made
// (which can take seconds on a busy machine): it is kept and acted on once terminarAlPedirlo is
// in place. Called by terminarAlPedirlo too.
void oirPeticionDeFin();

// Ends the application's message loops (the main one and any nested one still open) once
// p_ventana is closed: no other window, hidden or left open, keeps the program running after
// its main window. Minimizing the window ends nothing.
void terminarAlCerrarse(QWidget& p_ventana);

// True once a request to end has come.
bool booTerminando();

}  // namespace platform::ui
