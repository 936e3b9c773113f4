// Black-and-white pictures (barcodes) as the printer draws them: which pictures count as such,
// and the place each pixel of whole dots takes within the size the picture is given.
#include <gtest/gtest.h>

#include <QImage>

#include "printx/ui/ImagenBitonal.h"

namespace {

using printx::ui::booBitonal;
using printx::ui::imagenUnBit;
using printx::ui::rectPuntosEnteros;

TEST(ImagenBitonal, OnlyPureBlackAndWhiteCount) {
    const struct {
        const char* caso;
        QRgb color;
        bool bitonal;
    } casos[] = {
        {"negro", qRgb(0, 0, 0), true},
        {"gris", qRgb(128, 128, 128), false},
        {"casi negro", qRgb(1, 0, 0), false},
        {"color", qRgb(90, 111, 140), false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QImage imagen(8, 2, QImage::Format_RGB32);
        imagen.fill(Qt::white);
        imagen.setPixel(3, 1, c.color);
        EXPECT_EQ(booBitonal(imagen), c.bitonal);
    }
    EXPECT_FALSE(booBitonal(QImage()));
    QImage transparente(4, 4, QImage::Format_ARGB32);
    transparente.fill(Qt::transparent);
    EXPECT_FALSE(booBitonal(transparente));
    // 1-bit pictures in either order of their two colours; another colour counts where it is used.
    QImage unBit(8, 2, QImage::Format_Mono);
    unBit.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    unBit.fill(0);
    unBit.setPixel(3, 1, 1);
    EXPECT_TRUE(booBitonal(unBit));
    unBit.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 200)});
    EXPECT_FALSE(booBitonal(unBit));
    unBit.setPixel(3, 1, 0);
    EXPECT_TRUE(booBitonal(unBit));
}

TEST(ImagenBitonal, OneBitPictureKeepsEveryPixel) {
    QImage imagen(9, 3, QImage::Format_RGB32);
    imagen.fill(Qt::white);
    for (int x = 0; x < 9; x += 2) imagen.setPixel(x, 1, qRgb(0, 0, 0));
    const QImage mono = imagenUnBit(imagen);
    EXPECT_EQ(mono.format(), QImage::Format_Mono);
    EXPECT_EQ(mono.colorTable(), (QList<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 9; ++x) EXPECT_EQ(mono.pixel(x, y), imagen.pixel(x, y)) << x << "," << y;
}

// 1-bit pictures as a barcode file loads them: either bit order, either order of the two colours,
// a width that ends within a byte; the bits past the width (embedded with the row) stay 0.
TEST(ImagenBitonal, OneBitSourceKeepsEveryPixelAndClearsTheRowsEnd) {
    const struct {
        const char* caso;
        QImage::Format formato;
        QList<QRgb> colores;
    } casos[] = {
        {"negro primero", QImage::Format_Mono, {qRgb(0, 0, 0), qRgb(255, 255, 255)}},
        {"blanco primero", QImage::Format_Mono, {qRgb(255, 255, 255), qRgb(0, 0, 0)}},
        {"bit menor primero", QImage::Format_MonoLSB, {qRgb(255, 255, 255), qRgb(0, 0, 0)}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QImage imagen(13, 3, c.formato);
        imagen.setColorTable(c.colores);
        imagen.fill(1);
        for (int x = 0; x < 13; x += 3) imagen.setPixel(x, 1, 0);
        imagen.setPixel(12, 2, 0);
        const QImage mono = imagenUnBit(imagen);
        EXPECT_EQ(mono.format(), QImage::Format_Mono);
        EXPECT_EQ(mono.colorTable(), (QList<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 13; ++x) EXPECT_EQ(mono.pixel(x, y), imagen.pixel(x, y)) << x << "," << y;
            EXPECT_EQ(mono.constScanLine(y)[1] & 0x07, 0) << y;
        }
    }
}

TEST(ImagenBitonal, EachPixelTakesWholeDotsWithinItsSize) {
    const struct {
        const char* caso;
        QSizeF caja;
        QSize pixeles;
        QSizeF dibujado;
    } casos[] = {
        // The receipt's barcode: 4100 x 600 for 427 x 47 pixels gives 9 x 12 dots a pixel.
        {"justificante", {4100, 600}, {427, 47}, {3843, 564}},
        {"exacto", {4800, 1824}, {384, 152}, {4608, 1824}},
        // A size stored at a rounded resolution, a hair above a whole number of dots.
        {"resolucion redondeada", {384 * 12.001, 152 * 12.001}, {384, 152}, {4608, 1824}},
        // More pixels than dots: shrunk to the size instead.
        {"mas pixeles que puntos", {100, 50}, {200, 50}, {100, 50}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QRectF r = rectPuntosEnteros(QPointF(1000, 2000), c.caja, c.pixeles);
        EXPECT_EQ(r.topLeft(), QPointF(1000, 2000));
        EXPECT_DOUBLE_EQ(r.width(), c.dibujado.width());
        EXPECT_DOUBLE_EQ(r.height(), c.dibujado.height());
        EXPECT_LE(r.width(), c.caja.width() + 0.5);
        EXPECT_LE(r.height(), c.caja.height() + 0.5);
    }
}

}  // namespace
