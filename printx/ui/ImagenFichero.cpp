#include "printx/ui/ImagenFichero.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>

#include <map>
#include <mutex>

#include "platform/Files.h"

namespace printx::ui {

namespace {

// A page image is read once however many pages show it: its drawing is kept with the file's
// size and time of last change, and read again when either has changed.
std::shared_ptr<const DibujoPagina> DibujoDe(const QString& p_strRuta) {
    struct Guardado {
        qint64 tamaño = -1;
        QDateTime cambio;
        std::shared_ptr<const DibujoPagina> dibujo;
    };
    static std::mutex cerrojo;
    static std::map<QString, Guardado> guardados;
    const QFileInfo info(p_strRuta);
    if (!info.isFile()) return nullptr;
    const qint64 tamaño = info.size();
    const QDateTime cambio = info.lastModified();
    {
        std::lock_guard<std::mutex> bloqueo(cerrojo);
        auto e = guardados.find(p_strRuta);
        if (e != guardados.end() && e->second.tamaño == tamaño && e->second.cambio == cambio) return e->second.dibujo;
    }
    auto dibujo = std::make_shared<DibujoPagina>();
    if (!dibujo->booCargar(p_strRuta)) return nullptr;
    std::lock_guard<std::mutex> bloqueo(cerrojo);
    guardados[p_strRuta] = Guardado{tamaño, cambio, dibujo};
    return dibujo;
}

}  // namespace

ImagenFichero::ImagenFichero() = default;
ImagenFichero::~ImagenFichero() = default;

bool ImagenFichero::booCargar(const std::string& p_strFichero) {
    m_Dibujo.reset();
    m_Svg.reset();
    m_Imagen = QImage();
    m_Tamaño = {};
    QString ruta = QString::fromStdString(platform::nativePath(p_strFichero));
    if (ruta.endsWith(".svg", Qt::CaseInsensitive)) {
        if (auto dibujo = DibujoDe(ruta)) {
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
    // A bitmap file (a barcode's picture, whatever its name ends with) goes straight to the
    // bitmap reader, without asking every image plugin whether it knows the bytes.
    QFile fichero(ruta);
    if (!fichero.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = fichero.readAll();
    if (!m_Imagen.loadFromData(bytes, bytes.startsWith("BM") ? "BMP" : nullptr)) return false;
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
