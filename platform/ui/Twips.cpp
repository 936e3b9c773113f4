/*
 * Sets a widget's geometry from twips, rounding each value separately: 22 + 22 twips become 1 + 1
 * pixels, not 3.
 */
#include "platform/ui/Twips.h"

#include <QWidget>

namespace platform::ui {

void colocarTwips(QWidget* widget, int32_t left, int32_t top, int32_t width, int32_t height) {
    widget->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

}  // namespace platform::ui
