#include "printx/ui/ImagenFichero.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdint>
#include <map>
#include <mutex>

#include "platform/Files.h"
#include "platform/Texts.h"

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

uint32_t u16(const QByteArray& p_Bytes, qsizetype p_Pos) {
    return static_cast<uint8_t>(p_Bytes[p_Pos]) | static_cast<uint32_t>(static_cast<uint8_t>(p_Bytes[p_Pos + 1])) << 8;
}
uint32_t u32(const QByteArray& p_Bytes, qsizetype p_Pos) { return u16(p_Bytes, p_Pos) | u16(p_Bytes, p_Pos + 2) << 16; }

// Whether run-length coded pixels from the position write every pixel of every row before the
// file ends: a delta or a line or picture ended early leaves pixels the file does not give.
bool booRleCompleto(const QByteArray& p_Bytes, qsizetype p_Pos, int64_t p_Ancho, int64_t p_Alto, int p_Bits) {
    int64_t x = 0, y = 0;
    while (y < p_Alto) {
        if (p_Pos + 2 > p_Bytes.size()) return false;
        const uint32_t n = static_cast<uint8_t>(p_Bytes[p_Pos]), c = static_cast<uint8_t>(p_Bytes[p_Pos + 1]);
        p_Pos += 2;
        if (n > 0) {
            x += n;
        } else if (c == 0 || c == 1) {  // end of line, end of picture
            if (x < p_Ancho) return false;
            x = 0;
            ++y;
            if (c == 1) return y == p_Alto;
        } else if (c == 2) {  // delta: skips pixels
            return false;
        } else {  // c pixels as they stand, padded to a whole word
            x += c;
            const qsizetype bytes = p_Bits == 8 ? c : (c + 1) / 2;
            p_Pos += bytes + (bytes & 1);
            if (p_Pos > p_Bytes.size()) return false;
        }
    }
    return true;
}

// Why the BMP file's pixels cannot be painted as they stand, or an empty text: every row its
// header declares must be in the file, and every pixel of a palette picture must name one of
// its colours.
std::string strFalloBmp(const QByteArray& p_Bytes, const QImage& p_Imagen, const std::string& p_strFichero) {
    using platform::Txt;
    const std::string faltan = platform::text(Txt::ImagenFaltanFilas, p_strFichero);
    if (p_Bytes.size() < 26) return faltan;
    const int64_t datos = u32(p_Bytes, 10);
    const uint32_t cabecera = u32(p_Bytes, 14);
    int64_t ancho = 0, alto = 0;
    uint32_t bits = 0, compresion = 0;
    if (cabecera == 12) {
        ancho = u16(p_Bytes, 18);
        alto = u16(p_Bytes, 20);
        bits = u16(p_Bytes, 24);
    } else {
        if (p_Bytes.size() < 34) return faltan;
        ancho = static_cast<int32_t>(u32(p_Bytes, 18));
        alto = static_cast<int32_t>(u32(p_Bytes, 22));
        bits = u16(p_Bytes, 28);
        compresion = u32(p_Bytes, 30);
    }
    ancho = ancho < 0 ? -ancho : ancho;
    alto = alto < 0 ? -alto : alto;
    if (compresion == 1 || compresion == 2) {
        if (!booRleCompleto(p_Bytes, datos, ancho, alto, compresion == 1 ? 8 : 4)) return faltan;
    } else {
        const int64_t fila = (ancho * bits + 31) / 32 * 4;
        if (datos + fila * alto > p_Bytes.size()) return faltan;
    }
    const int colores = p_Imagen.colorCount();
    if (colores > 0) {
        for (int yy = 0; yy < p_Imagen.height(); ++yy) {
            const uchar* linea = p_Imagen.constScanLine(yy);
            for (int xx = 0; xx < p_Imagen.width(); ++xx) {
                const int indice =
                    p_Imagen.format() == QImage::Format_Indexed8 ? linea[xx] : p_Imagen.pixelIndex(xx, yy);
                if (indice >= colores) return platform::text(Txt::ImagenFueraDePaleta, p_strFichero);
            }
        }
    }
    return {};
}

}  // namespace

ImagenFichero::ImagenFichero() = default;
ImagenFichero::~ImagenFichero() = default;

bool ImagenFichero::booCargar(const std::string& p_strFichero) {
    m_Dibujo.reset();
    m_Svg.reset();
    m_Imagen = QImage();
    m_Tamaño = {};
    m_strFallo.clear();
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
    const bool bmp = bytes.startsWith("BM");
    if (!m_Imagen.loadFromData(bytes, bmp ? "BMP" : nullptr)) return false;
    if (bmp) m_strFallo = strFalloBmp(bytes, m_Imagen, p_strFichero);
    if (!m_strFallo.empty()) {
        m_Imagen = QImage();
        return false;
    }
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
