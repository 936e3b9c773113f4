#pragma once
// The import's text viewer: the filing viewer (lines of a file or of the caller, as text or as a
// list, printable), whose load ends with the normal pointer, so that the opener may set the
// hourglass before it opens the window modally.
//
// Failures: a failing load step shows its description ("Form Load") and the load goes on; the
// pointer is put back in any case.
#include "filing/ui/F_MOSTRAR.h"

namespace import::ui {

class F_MOSTRAR : public filing::ui::F_MOSTRAR {
    Q_OBJECT
public:
    explicit F_MOSTRAR(QWidget* parent = nullptr);

    // The filing viewer's load, then the normal pointer.
    void Form_Load();
    // Loads the window and shows it modally, maximised; returns when it is closed.
    void Mostrar();
};

}  // namespace import::ui
