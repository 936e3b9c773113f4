#pragma once
// The suite's own pictures, drawn from vector images kept in the program: the suite's icon
// (every window's icon and the emblem of the installation windows) and the printer of the
// picture buttons that print.
#include <QIcon>
#include <QPixmap>

namespace platform::ui {

// The suite's icon: a return form with the model's band, at the usual window-icon sizes.
const QIcon& iconoSuite();
// The suite's icon drawn at the given side in pixels.
QPixmap imagenSuite(int lado);
// A printer, for picture buttons that print.
const QIcon& iconoImpresora();

// Makes the suite's icon the icon of every window of the program that sets none of its own.
void ponerIconoSuite();

}  // namespace platform::ui
