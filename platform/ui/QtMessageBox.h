#pragma once
// Message boxes on Qt: the icon, buttons, title and text of each box exactly as given; the
// default button as numbered by the caller; Escape answers Cancel (or No) where the box has it;
// the box is wide enough for its title and shows its whole text within the screen (long lines
// wrapped between words, a path kept whole where it fits); the buttons' texts follow the
// program's language.
#include <QString>
#include <memory>

#include "platform/MessageBox.h"

namespace platform::ui {

class QtMessageBox : public MessageBoxService {
public:
    Answer show(const Box& box) override;
};

// The width a window needs for the window manager to show its title whole: the title in a bold
// face as title bars use, the icon and the title bar's buttons beside it.
int anchoParaTitulo(const QString& p_strTitulo);

// Installs the Qt service for the whole program and returns the previous one.
std::shared_ptr<MessageBoxService> installQtMessageBox();

}  // namespace platform::ui
