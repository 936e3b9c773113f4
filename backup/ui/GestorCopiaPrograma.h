#pragma once
// The main window's entry point to backups: a new backup manager with the program's windows
// (the file choice windows, the hourglass and the contents report before a restore). The caller
// sets its values, runs one save or restore and releases it.
#include <memory>

#include "backup/clsGestorCopiaSeguridad.h"

namespace backup::ui {

std::unique_ptr<clsGestorCopiaSeguridad> objCrearGestorCopiaSeguridad();

}  // namespace backup::ui
