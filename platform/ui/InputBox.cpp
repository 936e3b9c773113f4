/*
 * Asks for one line of text in a modal Qt dialogue and waits for the answer, telling a cancel
 * apart from an empty answer only through the optional flag.
 */
#include "platform/ui/InputBox.h"

#include <QApplication>
#include <QInputDialog>
#include <QTimer>

#include "platform/App.h"
#include "platform/ui/Delante.h"
#include "platform/ui/QtApp.h"

namespace platform::ui {

std::string InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText,
                     bool* cancelled) {
    ensureApplication();
    QWidget* parent = ventanaEncima();
    QInputDialog dlg(parent ? parent : QApplication::activeWindow());
    prepararDelante(dlg);
    // The zero timer fires inside the event loop that exec starts, so this runs with the dialogue
    // already shown.
    QTimer::singleShot(0, &dlg, [&dlg] { traerDelante(dlg); });
    dlg.setInputMode(QInputDialog::TextInput);
    dlg.setWindowTitle(QString::fromStdString(title.empty() ? App::instance().title() : title));
    dlg.setLabelText(QString::fromStdString(prompt));
    dlg.setTextValue(QString::fromStdString(defaultText));
    bool ok = dlg.exec() == QDialog::Accepted;
    if (cancelled) *cancelled = !ok;
    return ok ? dlg.textValue().toStdString() : std::string();
}

}  // namespace platform::ui
