/*
 * Draws two small pictures with a slanted warning text and keeps each after its first drawing.
 * Both public getters go through dibujar, which returns a null image without a running
 * QGuiApplication; that result is not kept as drawn, so a later call tries again. Cerrar ends this
 * for good.
 */
#include "printx/F_IMAGENES.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QString>
#include <QtMath>

#include <cmath>

namespace printx {

namespace {

QImage dibujar(bool p_booDesarrollo) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return {};
    QImage imagen(F_IMAGENES::kAncho, F_IMAGENES::kAlto, QImage::Format_RGB32);
    imagen.fill(Qt::white);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Qt turns clockwise for positive angles, so the minus makes the text rise: about -33.2
    // degrees for 209 x 137.
    const double angulo = -qRadiansToDegrees(std::atan2(double(F_IMAGENES::kAlto), double(F_IMAGENES::kAncho)));
    const double largo = std::hypot(double(F_IMAGENES::kAncho), double(F_IMAGENES::kAlto));
    const QString texto = QString::fromUtf8("Ejemplar no válido para su presentación");
    QFont letra(QStringLiteral("Liberation Sans"));
    letra.setItalic(true);
    // The largest letters whose line fits the diagonal with a margin at both corners.
    for (int tamaño = 16; tamaño > 6; --tamaño) {
        letra.setPixelSize(tamaño);
        if (QFontMetricsF(letra).horizontalAdvance(texto) <= largo * 0.8) break;
    }
    p.setFont(letra);
    p.setPen(QColor(128, 128, 128));
    const double alto = QFontMetricsF(letra).height();
    // Along the diagonal from the lower left to the upper right corner.
    p.translate(F_IMAGENES::kAncho / 2.0, F_IMAGENES::kAlto / 2.0);
    p.rotate(angulo);
    // With two lines the first sits just above the centre and the second just below; a single line
    // is centred.
    const QRectF linea(-largo / 2, p_booDesarrollo ? -alto : -alto / 2, largo, alto);
    p.drawText(linea, Qt::AlignCenter, texto);
    if (p_booDesarrollo)
        p.drawText(linea.translated(0, alto), Qt::AlignCenter, QString::fromUtf8("Versión en Desarrollo"));
    p.end();
    return imagen;
}

}  // namespace

QImage F_IMAGENES::picEjemplarNoValido() {
    if (m_booCerrado) return {};
    if (m_picBorrador.isNull()) m_picBorrador = dibujar(false);
    return m_picBorrador;
}

QImage F_IMAGENES::picEjemplarNoValidoDesarrollo() {
    if (m_booCerrado) return {};
    if (m_picDesarrollo.isNull()) m_picDesarrollo = dibujar(true);
    return m_picDesarrollo;
}

// The flag keeps the getters from drawing again after the pictures are dropped.
void F_IMAGENES::Cerrar() {
    m_booCerrado = true;
    m_picBorrador = QImage();
    m_picDesarrollo = QImage();
}

}  // namespace printx
