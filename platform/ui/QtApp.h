#pragma once
// The application object of a windowed program or test: one per process, made on first use.
class QApplication;

namespace platform::ui {

QApplication& ensureApplication();

// What every program sets up once it has its application: the suite's icon on every window and
// Qt's own texts in Spanish until the program chooses its language.
void prepararAplicacion();

// Makes a request to end the program (SIGTERM, SIGINT) close its windows as their close boxes
// would, from the event loop, so that a window may refuse and the program otherwise ends by its
// own path (releasing what it holds). Call once, with the application made.
void cerrarVentanasAlTerminar();

}  // namespace platform::ui
