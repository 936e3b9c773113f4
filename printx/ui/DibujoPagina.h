#pragma once
// A page image read from its SVG description and painted with QPainter: rectangles (square or
// rounded, filled and outlined, dashed), lines and texts in the styles of its style sheet. The
// suite's page images use only these, so their labels reach a PDF as real text in embedded
// fonts, not as glyph outlines, and a page stays small. A file using anything else is refused
// (the caller then paints it as a general SVG).
#include <QColor>
#include <QFont>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <QVector>
#include <string>
#include <vector>

class QPainter;

namespace printx::ui {

class DibujoPagina {
public:
    // False when the file cannot be read or uses something beyond the subset.
    bool booCargar(const QString& p_strFichero);
    // The drawing's own area (its viewBox).
    QRectF Marco() const { return m_Marco; }
    // Paints the drawing into the rectangle, in the painter's units.
    void Pintar(QPainter& p_Painter, const QRectF& p_Destino) const;

    enum class Forma { Rectangulo, Linea, Texto };
    struct Trazo {
        Forma forma = Forma::Rectangulo;
        QRectF rect;
        double radio = 0;
        QLineF linea;
        QColor relleno;  // invalid: not filled
        QColor borde;    // invalid: not outlined
        double grosor = 1;
        QVector<qreal> guiones;  // dash and gap lengths, in the drawing's units
        QPointF punto;           // a text's anchor on its base line
        QString texto;
        QFont fuente;
        int alineacion = 0;  // a text's anchor: 0 start, 1 middle, 2 end
    };

private:
    QRectF m_Marco;
    std::vector<Trazo> m_Trazos;
};

}  // namespace printx::ui
