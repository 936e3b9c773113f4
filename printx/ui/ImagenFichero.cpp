#include "printx/ui/ImagenFichero.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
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

// A BMP file as the bitmap reader takes it. The reader reads the colour masks and the palette
// right after the headers and the pixels from the header's pixel offset, but never from before
// the end of the palette: an offset inside the headers or the palette (0 included) is passed by.
struct DisposicionBmp {
    int64_t ancho = 0, alto = 0;
    uint32_t bits = 0, compresion = 0;
    int64_t colores = 0;  // palette entries; 0 for a picture without palette
    int64_t pixeles = 0;  // where the reader starts reading pixels
};

bool booDisposicion(const QByteArray& p_Bytes, DisposicionBmp& p_D) {
    if (p_Bytes.size() < 18) return false;
    const uint32_t cabecera = u32(p_Bytes, 14);
    // The reader knows these header sizes; any other it takes as the oldest, 12-byte kind.
    const bool amplia = cabecera == 40 || cabecera == 64 || cabecera == 108 || cabecera == 124;
    if (p_Bytes.size() < (amplia ? 54 : 26)) return false;
    uint32_t usados = 0;
    if (amplia) {
        p_D.ancho = static_cast<int32_t>(u32(p_Bytes, 18));
        p_D.alto = static_cast<int32_t>(u32(p_Bytes, 22));
        p_D.bits = u16(p_Bytes, 28);
        p_D.compresion = u32(p_Bytes, 30);
        usados = u32(p_Bytes, 46);
    } else {
        p_D.ancho = static_cast<int16_t>(u16(p_Bytes, 18));
        p_D.alto = static_cast<int16_t>(u16(p_Bytes, 20));
        p_D.bits = u16(p_Bytes, 24);
    }
    p_D.ancho = p_D.ancho < 0 ? -p_D.ancho : p_D.ancho;
    p_D.alto = p_D.alto < 0 ? -p_D.alto : p_D.alto;
    p_D.colores = p_D.bits <= 8 ? (usados ? usados : int64_t{1} << p_D.bits) : 0;
    const bool mascaras = p_D.compresion == 3 && (p_D.bits == 16 || p_D.bits == 32) && cabecera < 108;
    const int64_t finPaleta = 14 + int64_t{cabecera} + (mascaras ? 12 : 0) + p_D.colores * (cabecera == 12 ? 3 : 4);
    p_D.pixeles = std::max<int64_t>(u32(p_Bytes, 10), finPaleta);
    return true;
}

// What run-length coded pixels give: whether every pixel of every row is in the file, whether
// every run keeps within its row, and the largest colour index they use.
struct RecorridoRle {
    bool completo = false, dentro = true;
    uint32_t mayor = 0;
};

// Walks the runs from the position. A delta or a line or picture ended early leaves pixels the
// file does not give; a run past its row's end is cut by the reader, which then reads the
// following bytes otherwise than they are written.
RecorridoRle Recorrer(const QByteArray& p_Bytes, const DisposicionBmp& p_D) {
    RecorridoRle r;
    const bool cuatro = p_D.compresion == 2;
    auto indices = [&](uint32_t p_Byte, int64_t p_Puntos) {
        r.mayor = std::max(r.mayor, cuatro ? p_Byte >> 4 : p_Byte);
        if (cuatro && p_Puntos > 1) r.mayor = std::max(r.mayor, p_Byte & 0x0F);
    };
    qsizetype pos = p_D.pixeles;
    int64_t x = 0, y = 0;
    while (y < p_D.alto) {
        if (pos + 2 > p_Bytes.size()) return r;
        const uint32_t n = static_cast<uint8_t>(p_Bytes[pos]), c = static_cast<uint8_t>(p_Bytes[pos + 1]);
        pos += 2;
        if (n > 0) {
            indices(c, n);
            x += n;
        } else if (c == 0 || c == 1) {  // end of line, end of picture
            if (x < p_D.ancho) return r;
            x = 0;
            ++y;
            if (c == 1) {
                r.completo = y == p_D.alto;
                return r;
            }
        } else if (c == 2) {  // delta: skips pixels
            return r;
        } else {  // c pixels as they stand, padded to a whole word
            const qsizetype bytes = cuatro ? (c + 1) / 2 : c;
            if (pos + bytes > p_Bytes.size()) return r;
            for (qsizetype i = 0; i < bytes; ++i)
                indices(static_cast<uint8_t>(p_Bytes[pos + i]), cuatro ? int64_t{c} - 2 * i : 1);
            x += c;
            pos += bytes + (bytes & 1);
        }
        if (x > p_D.ancho) {
            r.dentro = false;
            return r;
        }
    }
    r.completo = true;
    return r;
}

// The largest colour index the rows of an uncompressed palette picture use.
uint32_t intMayorIndice(const QByteArray& p_Bytes, const DisposicionBmp& p_D, int64_t p_Fila) {
    const auto* datos = reinterpret_cast<const uint8_t*>(p_Bytes.constData());
    uint32_t mayor = 0;
    for (int64_t y = 0; y < p_D.alto; ++y) {
        const uint8_t* fila = datos + p_D.pixeles + y * p_Fila;
        if (p_D.bits == 8) {
            for (int64_t xx = 0; xx < p_D.ancho; ++xx) mayor = std::max<uint32_t>(mayor, fila[xx]);
        } else if (p_D.bits == 4) {
            for (int64_t xx = 0; xx < p_D.ancho; ++xx)
                mayor = std::max<uint32_t>(mayor, xx % 2 ? fila[xx / 2] & 0x0F : fila[xx / 2] >> 4);
        } else {
            for (int64_t xx = 0; xx < p_D.ancho; ++xx) mayor |= fila[xx / 8] >> (7 - xx % 8) & 1;
        }
    }
    return mayor;
}

// Why the BMP file's pixels cannot be painted as they stand, or an empty text: every row its
// header declares must be in the file from where the reader starts reading pixels, and every
// pixel of a palette picture must name one of its colours. Read from the file's bytes; a palette
// with a colour for every index the pixels can hold (two colours for one bit a pixel) is not
// read pixel by pixel.
std::string strFalloBmp(const QByteArray& p_Bytes, const std::string& p_strFichero) {
    using platform::Txt;
    DisposicionBmp d;
    if (!booDisposicion(p_Bytes, d)) return platform::text(Txt::ImagenFaltanFilas, p_strFichero);
    uint32_t mayor = 0;
    if (d.compresion == 1 || d.compresion == 2) {
        const RecorridoRle r = Recorrer(p_Bytes, d);
        if (!r.dentro) return platform::text(Txt::ImagenFilaFueraDeAncho, p_strFichero);
        if (!r.completo) return platform::text(Txt::ImagenFaltanFilas, p_strFichero);
        mayor = r.mayor;
    } else {
        const int64_t fila = (d.ancho * d.bits + 31) / 32 * 4;
        if (d.pixeles + fila * d.alto > p_Bytes.size()) return platform::text(Txt::ImagenFaltanFilas, p_strFichero);
        if (d.colores > 0 && d.colores < (int64_t{1} << d.bits)) mayor = intMayorIndice(p_Bytes, d, fila);
    }
    if (d.colores > 0 && mayor >= d.colores) return platform::text(Txt::ImagenFueraDePaleta, p_strFichero);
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
    if (bmp) m_strFallo = strFalloBmp(bytes, p_strFichero);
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
