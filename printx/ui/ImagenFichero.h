#pragma once
// A picture file as the print engine paints it: SVG or any image format Qt reads. Its own size
// is in twips: an SVG's viewBox (the suite's page images are drawn in twips), an image's pixels
// at its stored resolution (96 dots per inch when it stores none). An SVG of the page images'
// subset is painted from its own description, its texts as text; any other through Qt's SVG
// renderer. A BMP file is checked before it is taken, since the bitmap reader takes one whose
// rows are cut short or whose pixels name colours beyond its palette and leaves those parts to
// memory that is not the picture's: such a picture is refused, with the reason.
#include <memory>
#include <string>

#include <QImage>
#include <QRectF>
#include <QSizeF>

#include "printx/ui/DibujoPagina.h"

class QPainter;
class QSvgRenderer;

namespace printx::ui {

class ImagenFichero {
public:
    ImagenFichero();
    ~ImagenFichero();
    // False when the file cannot be read as a picture, or is a BMP whose pixels are not all in it.
    bool booCargar(const std::string& p_strFichero);
    // Why the last load refused a file it could read, naming the file; empty otherwise.
    const std::string& strFallo() const { return m_strFallo; }
    QSizeF tamañoTwips() const { return m_Tamaño; }
    // The picture's pixels; null for an SVG.
    const QImage& Imagen() const { return m_Imagen; }
    // Paints the picture into the rectangle, in the painter's units.
    void Pintar(QPainter& p_Painter, const QRectF& p_Destino) const;

private:
    std::shared_ptr<const DibujoPagina> m_Dibujo;
    std::unique_ptr<QSvgRenderer> m_Svg;
    QImage m_Imagen;
    QSizeF m_Tamaño;
    std::string m_strFallo;
};

}  // namespace printx::ui
