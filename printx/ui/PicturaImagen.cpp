/*
 * Holds a page as one in-memory image: loading a background creates the image and fixes its size,
 * and text and pictures are then painted straight onto it. Until a background has loaded there is
 * no image, and the drawing methods do nothing. Callers give twips, which are turned into
 * fractional pixels for placing.
 */
#include "printx/ui/PicturaImagen.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include "platform/ui/PdfPartFile.h"
#include "platform/ui/QtApp.h"
#include "platform/ui/Twips.h"
#include "printx/ui/ImagenFichero.h"

namespace printx::ui {

namespace {
// The cast keeps the fraction: at 15 twips per pixel, 100 twips give 6.67 pixels.
double pixeles(int32_t p_lngTwips) { return static_cast<double>(p_lngTwips) / platform::ui::kTwipsPorPixel; }
}  // namespace

// Wipes the background too, as it shares the image with the text; the size stays.
void PicturaImagen::Limpiar() {
    if (!m_Imagen.isNull()) m_Imagen.fill(Qt::white);
}

bool PicturaImagen::booCargarFondo(const std::string& p_strFichero) {
    platform::ui::ensureApplication();
    ImagenFichero fondo;
    if (!fondo.booCargar(p_strFichero)) return false;
    QSizeF tamaño = fondo.tamañoTwips();
    // At least one pixel each way, since an image of zero size would be null and refuse later
    // drawing.
    QImage imagen(std::max(1, platform::ui::twipsToPixels(static_cast<int32_t>(tamaño.width()))),
                  std::max(1, platform::ui::twipsToPixels(static_cast<int32_t>(tamaño.height()))),
                  QImage::Format_RGB32);
    imagen.fill(Qt::white);
    QPainter painter(&imagen);
    fondo.Pintar(painter, QRectF(0, 0, imagen.width(), imagen.height()));
    painter.end();
    // Replaced only at the end, so a failed load keeps the former page.
    m_Imagen = imagen;
    return true;
}

void PicturaImagen::EscribirTexto(int32_t p_lngX, int32_t p_lngY, const std::string& p_strTexto,
                                  const EstiloTexto& p_Estilo) {
    if (m_Imagen.isNull()) return;
    QFont fuente(QString::fromStdString(platform::ui::printFontFamily(p_Estilo.strFuente)));
    // Points to pixels: 20 twips per point.
    fuente.setPixelSize(std::max(1, static_cast<int>(p_Estilo.dblTamaño * 20.0 / platform::ui::kTwipsPorPixel + 0.5)));
    fuente.setBold(p_Estilo.booNegrita);
    QPainter painter(&m_Imagen);
    painter.setFont(fuente);
    painter.setPen(QColor(p_Estilo.intRojo, p_Estilo.intVerde, p_Estilo.intAzul));
    painter.setBackgroundMode(p_Estilo.booTransparente ? Qt::TransparentMode : Qt::OpaqueMode);
    QFontMetricsF medidas(fuente, &m_Imagen);
    // drawText places the baseline; adding the ascent makes p_lngY the top of the text.
    painter.drawText(QPointF(pixeles(p_lngX), pixeles(p_lngY) + medidas.ascent()), QString::fromStdString(p_strTexto));
}

bool PicturaImagen::booPintarImagen(const std::string& p_strFichero, int32_t p_lngX, int32_t p_lngY, int32_t p_lngAncho,
                                    int32_t p_lngAlto) {
    if (m_Imagen.isNull()) return false;
    ImagenFichero imagen;
    if (!imagen.booCargar(p_strFichero)) return false;
    // Both measures must be positive; with 3000 by 0 the file's own size is used.
    QSizeF tamaño = p_lngAncho > 0 && p_lngAlto > 0 ? QSizeF(p_lngAncho, p_lngAlto) : imagen.tamañoTwips();
    QPainter painter(&m_Imagen);
    imagen.Pintar(painter, QRectF(pixeles(p_lngX), pixeles(p_lngY), tamaño.width() / platform::ui::kTwipsPorPixel,
                                  tamaño.height() / platform::ui::kTwipsPorPixel));
    return true;
}

}  // namespace printx::ui
