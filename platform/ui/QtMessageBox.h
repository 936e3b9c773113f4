#pragma once
// Message boxes on Qt: the icon, buttons, title and text of each box exactly as given; the
// default button as numbered by the caller; Escape answers Cancel (or No) where the box has it.
#include <memory>

#include "platform/MessageBox.h"

namespace platform::ui {

class QtMessageBox : public MessageBoxService {
public:
    Answer show(const Box& box) override;
};

// Installs the Qt service for the whole program and returns the previous one.
std::shared_ptr<MessageBoxService> installQtMessageBox();

}  // namespace platform::ui
