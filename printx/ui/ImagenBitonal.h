#pragma once
// A picture of black and white only, as a barcode picture is, drawn the way its reader needs:
// as a 1-bit image (never a lossy one) whose pixels are each a whole number of printer dots
// across and down, as large as the size it is given allows and never larger. Any other picture
// is none of this module's business: booBitonal says which is which.
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

class QPainter;

namespace printx::ui {

// True when every pixel of the picture is pure black or pure white (and it has any).
bool booBitonal(const QImage& p_Imagen);

// The picture as a 1-bit image: black at index 0, white at index 1 (what the PDF writer embeds
// as a 1-bit image).
QImage imagenUnBit(const QImage& p_Imagen);

// The place of a picture of p_Pixeles drawn at p_Origen within p_Caja (in dots): each pixel the
// largest whole number of dots that keeps the picture inside the size, one dot at least. A
// picture with more pixels than the size has dots is shrunk to the size instead.
QRectF rectPuntosEnteros(const QPointF& p_Origen, const QSizeF& p_Caja, const QSize& p_Pixeles);

// Draws a black-and-white picture at p_Origen within p_Caja (painter units: dots).
void DibujarBitonal(QPainter& p_Painter, const QImage& p_Imagen, const QPointF& p_Origen, const QSizeF& p_Caja);

}  // namespace printx::ui
