#pragma once
// The access key of a picture button without a caption: Alt with the letter presses it, as the
// underlined letter of a caption does, and its tooltip names the command with its key.
#include <QString>

class QAbstractButton;

namespace platform::ui {

// p_strNombre is the command's name in the window's language ("Buscar"); p_letra a letter a-z
// that no other command of the window (nor its menu bar) uses.
void teclaDeDibujo(QAbstractButton& p_boton, const QString& p_strNombre, char p_letra);

}  // namespace platform::ui
