#pragma once
// Geometry in twips, as the suite's forms give it, against Qt's pixels: 15 twips per pixel
// (96 dots per inch).
#include <cmath>
#include <cstdint>

class QWidget;

namespace platform::ui {

inline constexpr int32_t kTwipsPorPixel = 15;

// Nearest pixel; a half goes away from zero.
inline int twipsToPixels(int32_t twips) {
    return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPorPixel));
}

inline int32_t pixelsToTwips(int pixels) { return static_cast<int32_t>(pixels) * kTwipsPorPixel; }

// Places a widget inside its parent at a rectangle given in twips.
void colocarTwips(QWidget* widget, int32_t left, int32_t top, int32_t width, int32_t height);

}  // namespace platform::ui
