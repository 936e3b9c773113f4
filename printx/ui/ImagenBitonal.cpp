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

namespace {

// A 1-bit picture of two colours taken byte by byte: each byte of its rows mapped through a table
// to the bits of the same pixels, white as 1 (a colour whose red is not 0, as the general way
// reads it), the first pixel the most significant bit; the bits past the width stay 0.
bool booUnBitDirecto(const QImage& p_Imagen, QImage& p_Mono) {
    const bool lsb = p_Imagen.format() == QImage::Format_MonoLSB;
    const QList<QRgb> colores = p_Imagen.colorTable();
    if ((p_Imagen.format() != QImage::Format_Mono && !lsb) || colores.size() != 2) return false;
    const bool blanco[2] = {qRed(colores[0]) != 0, qRed(colores[1]) != 0};
    uchar tabla[256];
    for (int b = 0; b < 256; ++b) {
        uchar salida = 0;
        for (int k = 0; k < 8; ++k) {
            const int indice = lsb ? (b >> k) & 1 : (b >> (7 - k)) & 1;
            if (blanco[indice]) salida |= uchar(0x80 >> k);
        }
        tabla[b] = salida;
    }
    const int ancho = p_Imagen.width(), alto = p_Imagen.height(), bytes = (ancho + 7) / 8;
    const uchar resto = ancho % 8 ? uchar(0xFF << (8 - ancho % 8)) : uchar(0xFF);
    for (int y = 0; y < alto; ++y) {
        const uchar* fila = p_Imagen.constScanLine(y);
        uchar* bits = p_Mono.scanLine(y);
        for (int i = 0; i < bytes; ++i) bits[i] = tabla[fila[i]];
        if (bytes > 0) bits[bytes - 1] &= resto;
    }
    return true;
}

}  // namespace

QImage imagenUnBit(const QImage& p_Imagen) {
    QImage mono(p_Imagen.size(), QImage::Format_Mono);
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    mono.setDotsPerMeterX(p_Imagen.dotsPerMeterX());
    mono.setDotsPerMeterY(p_Imagen.dotsPerMeterY());
    if (booUnBitDirecto(p_Imagen, mono)) return mono;
    const QImage rgb = p_Imagen.convertToFormat(QImage::Format_RGB32);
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
