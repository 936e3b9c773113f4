/*
 * Paints small pixmaps at run time with QPainter, so no image files are loaded. Each public
 * function takes a transparent square from one helper, draws on it in pixel coordinates with y
 * growing downwards, and returns it by value. Sheet and magnifier helpers are shared by the
 * page-list and search pictures. Nothing is cached: every call draws again.
 */
#include "printx/ui/IconosImpresion.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cstring>

namespace printx::ui {

namespace {

QPixmap lienzo(int p_intLado) {
    QPixmap p(p_intLado, p_intLado);
    // A new pixmap's pixels are undefined until filled, and the drawings leave parts of the square
    // untouched.
    p.fill(Qt::transparent);
    return p;
}

void hoja(QPainter& g, const QRectF& r) {
    g.setPen(QPen(Qt::black, 1));
    g.setBrush(Qt::white);
    g.drawRect(r);
    g.setPen(QPen(Qt::gray, 1));
    // Grey text lines every 2 units, kept off the border: a sheet from y 1 to 11 gets them at 3,
    // 5, 7 and 9.
    for (double y = r.top() + 2; y < r.bottom() - 1; y += 2)
        g.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
}

void lupa(QPainter& g, QPointF centro, double radio) {
    g.setPen(QPen(QColor(0x80, 0x40, 0x00), 3));
    // The handle goes first so the lens covers its inner end; 0.7 of the radius on both axes lies
    // just inside the rim.
    g.drawLine(centro + QPointF(radio * 0.7, radio * 0.7), centro + QPointF(radio * 1.8, radio * 1.8));
    g.setPen(QPen(Qt::black, 2));
    g.setBrush(QColor(0xC0, 0xE0, 0xFF, 0xB0));
    g.drawEllipse(centro, radio, radio);
}

}  // namespace

QPixmap iconoSeleccionPaginas() {
    QPixmap p = lienzo(32);
    QPainter g(&p);
    for (int f = 0; f < 2; ++f)
        for (int c = 0; c < 3; ++c) hoja(g, QRectF(1 + c * 10, 1 + f * 12, 8, 10));
    lupa(g, QPointF(19, 19), 6);
    return p;
}

QPixmap iconoFlecha(int p_intIndice, bool p_booResaltada) {
    QPixmap p = lienzo(16);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor color = p_booResaltada ? QColor(0x00, 0x50, 0xE0) : QColor(0x40, 0x40, 0x40);
    g.setPen(Qt::NoPen);
    g.setBrush(color);
    // The centre must leave before the table lookup, where 4 & 3 is 0 and would give the left
    // arrow.
    if (p_intIndice == 4) {
        g.drawEllipse(QPointF(8, 8), 5, 5);
        return p;
    }
    // The arrow pointing up, turned to its direction.
    QPolygonF flecha({QPointF(8, 1), QPointF(15, 9), QPointF(10.5, 9), QPointF(10.5, 15), QPointF(5.5, 15),
                      QPointF(5.5, 9), QPointF(1, 9)});
    const int giro[4] = {270, 0, 90, 180};
    // Turns about the centre (8, 8), not the corner. Angles run clockwise: 270 takes the tip from
    // (8, 1) to (1, 8).
    g.translate(8, 8);
    g.rotate(giro[p_intIndice & 3]);
    g.translate(-8, -8);
    g.drawPolygon(flecha);
    return p;
}

QPixmap iconoArrastre() {
    QPixmap p = lienzo(32);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::black, 1.5));
    g.setBrush(QColor(0xFF, 0xE0, 0xC0));
    QPainterPath mano;
    mano.addRoundedRect(QRectF(8, 14, 16, 14), 4, 4);
    for (int i = 0; i < 4; ++i) mano.addRoundedRect(QRectF(8 + i * 4, 5 + (i == 0 || i == 3 ? 3 : 0), 4, 12), 2, 2);
    mano.addRoundedRect(QRectF(2, 15, 8, 4), 2, 2);
    // Merges palm, fingers and thumb into one outline; otherwise their overlaps would show inner
    // edges and unfilled patches.
    g.drawPath(mano.simplified());
    return p;
}

// Keys match exactly, case included, and must not be null; an unknown key gives a blank
// transparent picture.
QPixmap iconoBarra(const char* p_strClave) {
    QPixmap p = lienzo(24);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    if (std::strcmp(p_strClave, "ABRIR") == 0) {
        g.setPen(QPen(QColor(0x80, 0x60, 0x00), 1.5));
        g.setBrush(QColor(0xF0, 0xD0, 0x60));
        g.drawPolygon(
            QPolygonF({QPointF(2, 6), QPointF(9, 6), QPointF(11, 8), QPointF(21, 8), QPointF(21, 20), QPointF(2, 20)}));
    } else if (std::strcmp(p_strClave, "GUARDAR") == 0) {
        g.setPen(QPen(Qt::black, 1.5));
        g.setBrush(QColor(0x30, 0x50, 0xA0));
        g.drawRect(QRectF(3, 3, 18, 18));
        g.setBrush(Qt::white);
        g.drawRect(QRectF(7, 3, 10, 7));
        g.drawRect(QRectF(6, 14, 12, 7));
    } else if (std::strcmp(p_strClave, "BUSCAR") == 0) {
        hoja(g, QRectF(2, 2, 13, 17));
        lupa(g, QPointF(14, 13), 5);
    } else if (std::strcmp(p_strClave, "IMPRIMIR") == 0) {
        g.setPen(QPen(Qt::black, 1.5));
        g.setBrush(Qt::white);
        g.drawRect(QRectF(6, 2, 12, 8));
        g.setBrush(QColor(0xA0, 0xA0, 0xA0));
        g.drawRoundedRect(QRectF(2, 9, 20, 9), 2, 2);
        g.setBrush(Qt::white);
        g.drawRect(QRectF(6, 15, 12, 7));
    } else if (std::strcmp(p_strClave, "SALIR") == 0) {
        g.setPen(QPen(QColor(0xC0, 0x20, 0x20), 3));
        g.drawLine(QPointF(5, 5), QPointF(19, 19));
        g.drawLine(QPointF(19, 5), QPointF(5, 19));
    }
    return p;
}

}  // namespace printx::ui
