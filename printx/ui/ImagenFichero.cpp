#include "printx/ui/ImagenFichero.h"

#include <QPainter>
#include <QSvgRenderer>

#include "platform/Files.h"

namespace printx::ui {

ImagenFichero::ImagenFichero() = default;
ImagenFichero::~ImagenFichero() = default;

bool ImagenFichero::booCargar(const std::string& p_strFichero) {
    m_Dibujo.reset();
    m_Svg.reset();
    m_Imagen = QImage();
    m_Tamaño = {};
    QString ruta = QString::fromStdString(platform::nativePath(p_strFichero));
    if (ruta.endsWith(".svg", Qt::CaseInsensitive)) {
        auto dibujo = std::make_unique<DibujoPagina>();
        if (dibujo->booCargar(ruta)) {
            m_Tamaño = dibujo->Marco().size();
            m_Dibujo = std::move(dibujo);
            return true;
        }
        auto svg = std::make_unique<QSvgRenderer>(ruta);
        if (!svg->isValid()) return false;
        m_Tamaño = svg->viewBoxF().size();
        if (m_Tamaño.isEmpty()) m_Tamaño = QSizeF(svg->defaultSize()) * 15.0;
        m_Svg = std::move(svg);
        return true;
    }
    if (!m_Imagen.load(ruta)) return false;
    double ppmX = m_Imagen.dotsPerMeterX() > 0 ? m_Imagen.dotsPerMeterX() : 3780.0;
    double ppmY = m_Imagen.dotsPerMeterY() > 0 ? m_Imagen.dotsPerMeterY() : 3780.0;
    // Pixels over pixels per metre, in inches (0.0254 m), at 1440 twips per inch.
    m_Tamaño = QSizeF(m_Imagen.width() / ppmX / 0.0254 * 1440.0, m_Imagen.height() / ppmY / 0.0254 * 1440.0);
    return true;
}

void ImagenFichero::Pintar(QPainter& p_Painter, const QRectF& p_Destino) const {
    if (m_Dibujo) {
        m_Dibujo->Pintar(p_Painter, p_Destino);
    } else if (m_Svg) {
        m_Svg->render(&p_Painter, p_Destino);
    } else if (!m_Imagen.isNull()) {
        p_Painter.drawImage(p_Destino, m_Imagen);
    }
}

}  // namespace printx::ui
