#include "printx/ui/ImagenBitonal.h"

#include <algorithm>
#include <cmath>

#include <QPainter>

namespace printx::ui {

bool booBitonal(const QImage& p_Imagen) {
    if (p_Imagen.isNull()) return false;
    // A 1-bit picture of black and white colours needs no look at its pixels.
    const QList<QRgb> colores = p_Imagen.colorTable();
    const bool unBit = p_Imagen.format() == QImage::Format_Mono || p_Imagen.format() == QImage::Format_MonoLSB;
    if (unBit && colores.size() == 2 && std::all_of(colores.begin(), colores.end(), [](QRgb c) {
            return c == qRgb(0, 0, 0) || c == qRgb(255, 255, 255);
        }))
        return true;
    const QImage rgb = p_Imagen.convertToFormat(QImage::Format_ARGB32);
    const int ancho = rgb.width(), alto = rgb.height();
    for (int y = 0; y < alto; ++y) {
        const auto* fila = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < ancho; ++x) {
            const QRgb c = fila[x];
            if (qAlpha(c) != 255) return false;
            const int r = qRed(c), g = qGreen(c), b = qBlue(c);
            if (!((r == 0 && g == 0 && b == 0) || (r == 255 && g == 255 && b == 255))) return false;
        }
    }
    return true;
}

QImage imagenUnBit(const QImage& p_Imagen) {
    const QImage rgb = p_Imagen.convertToFormat(QImage::Format_RGB32);
    QImage mono(rgb.size(), QImage::Format_Mono);
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    mono.setDotsPerMeterX(p_Imagen.dotsPerMeterX());
    mono.setDotsPerMeterY(p_Imagen.dotsPerMeterY());
    // Row by row, eight pixels a byte, the first the most significant bit.
    const int ancho = rgb.width(), alto = rgb.height();
    for (int y = 0; y < alto; ++y) {
        const auto* fila = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* bits = mono.scanLine(y);
        std::fill(bits, bits + (ancho + 7) / 8, uchar(0));
        for (int x = 0; x < ancho; ++x)
            if (qRed(fila[x]) != 0) bits[x >> 3] |= uchar(0x80 >> (x & 7));
    }
    return mono;
}

namespace {

// Dots per pixel along one side: the whole part of the ratio (a hair below a whole number
// counts as it, for sizes stored at a rounded resolution), at least one.
double puntosPorPixel(double p_dblPuntos, int p_intPixeles) {
    if (p_intPixeles <= 0) return 1;
    const double r = p_dblPuntos / p_intPixeles;
    if (r < 1) return r;
    return std::floor(r + 1e-3);
}

}  // namespace

QRectF rectPuntosEnteros(const QPointF& p_Origen, const QSizeF& p_Caja, const QSize& p_Pixeles) {
    const double kx = puntosPorPixel(p_Caja.width(), p_Pixeles.width());
    const double ky = puntosPorPixel(p_Caja.height(), p_Pixeles.height());
    return QRectF(p_Origen, QSizeF(kx * p_Pixeles.width(), ky * p_Pixeles.height()));
}

void DibujarBitonal(QPainter& p_Painter, const QImage& p_Imagen, const QPointF& p_Origen, const QSizeF& p_Caja) {
    const QImage mono = p_Imagen.format() == QImage::Format_Mono &&
                                p_Imagen.colorTable() == QList<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}
                            ? p_Imagen
                            : imagenUnBit(p_Imagen);
    p_Painter.save();
    p_Painter.setRenderHint(QPainter::LosslessImageRendering, true);
    p_Painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p_Painter.setPen(Qt::black);
    p_Painter.drawImage(rectPuntosEnteros(p_Origen, p_Caja, mono.size()), mono);
    p_Painter.restore();
}

}  // namespace printx::ui
