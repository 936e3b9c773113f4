#pragma once
// The journey's stage: a throw-away copy of the assembled program folder (build/app) that the
// main program starts on, with the Windows, system and temporary folders and the user's home
// inside the throw-away folder; the program's own window services; message boxes recorded and
// answered from a script (then with their default button); typing as the user types; and a
// picture of each step's window in build/screens/.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/ui/ctlTextBox.h"
#include "platform/MessageBox.h"
#include "platform/tests/Teclado.h"
#include "platform/tests/TestDir.h"
#include "platform/ui/WindowShot.h"

namespace e2e {

namespace fs = std::filesystem;

// The boxes shown, one a line, for failure messages.
inline std::string cajas(const std::vector<platform::Box>& boxes) {
    std::string r;
    for (const auto& b : boxes) r += "[" + b.title + "] " + b.text + "\n";
    return r;
}

// Types the text into the box (over what it holds) and moves the focus to the next box, as the
// user does with the mouse: the box's leaving handlers run.
inline void teclear(common::ctlTextBox* p_Caja, const QString& p_Texto, common::ctlTextBox* p_Siguiente) {
    QLineEdit* e = p_Caja->txt();
    // A modal window closed before leaves no active window behind on the offscreen platform.
    QApplication::setActiveWindow(e->window());
    e->setFocus();
    QApplication::processEvents();
    e->selectAll();
    // Each character as a Spanish keyboard hands it over: a key with its text, an accented vowel
    // through the dead key's input method.
    platform::testing::teclearComoTeclado(e, p_Texto);
    p_Siguiente->txt()->setFocus();
    QApplication::processEvents();
}

// Lets the event loop run for a while (windows paint, timers of answered windows fire).
inline void esperar(int p_intMs) { QTest::qWait(p_intMs); }
// Lets the event loop run until the condition holds (true) or a generous time is over (false).
template <class F>
bool esperarA(F&& p_Condicion) {
    return QTest::qWaitFor(std::forward<F>(p_Condicion), 10000);
}

class Escenario {
public:
    Escenario();
    ~Escenario();

    platform::testing::TestDir dir;
    const std::string programa = dir / "Programa";
    std::shared_ptr<platform::RecordingMessageBox> cajasGrabadas = std::make_shared<platform::RecordingMessageBox>();

    // The boxes since the last call, forgotten.
    std::vector<platform::Box> cajasNuevas();
    // The picture of the window into build/screens/<nombre>.png.
    static void foto(QWidget& p_Ventana, const std::string& p_strNombre);
    // The folder where the step pictures go.
    static fs::path carpetaFotos();

private:
    std::shared_ptr<platform::MessageBoxService> m_cajasAnteriores;
    std::string m_home;
    bool m_habiaHome = false;
};

}  // namespace e2e
