#pragma once
// Captions shown whole whatever the face and the language: a window laid out in twips for one
// face shows its captions in another (and in Basque, often longer), so a caption that does not
// fit its place takes the free room beside it.
class QWidget;

namespace platform::ui {

// For every label, check box and option button of the window whose caption does not fit:
// widens it into the free room to its right (never over another control nor past its frame),
// gives a wrapped label the free room below and above it, breaks a check box's caption onto
// a second line where there is room for it, and as a last resort draws the caption in a
// face up to two points smaller, and then the labels of its row in that face too. Controls inside
// lists and text boxes are left alone.
void ajustarRotulos(QWidget& p_Ventana);

// Buttons of one row (the same frame, top and height) that stand fewer than p_lngHueco pixels
// apart give up the missing pixels from their facing edges, so that they never seem one.
void apartarBotones(QWidget& p_Ventana, int p_lngHueco = 4);

}  // namespace platform::ui
