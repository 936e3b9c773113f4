#include "platform/ui/Iconos.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include <algorithm>
#include <vector>

namespace platform::ui {

namespace {

// A sheet with a folded corner, two lines of text and the blue band with the model's number.
constexpr const char* kSuiteSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
<path d="M10 3 H42 L56 17 V61 H10 Z" fill="#ffffff" stroke="#1f3a6e" stroke-width="3" stroke-linejoin="round"/>
<path d="M42 3 V17 H56" fill="#dbe5f1" stroke="#1f3a6e" stroke-width="3" stroke-linejoin="round"/>
<path d="M17 14 H36 M17 22 H49" stroke="#7f7f7f" stroke-width="3"/>
<rect x="4" y="30" width="56" height="22" rx="3" fill="#1f5fbf"/>
<text x="32" y="48" font-family="sans-serif" font-size="19" font-weight="bold" fill="#ffffff" text-anchor="middle">130</text>
</svg>)";

// A printer: the paper in, the body with its light and the printed sheet out.
constexpr const char* kImpresoraSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">
<rect x="4" y="1.5" width="8" height="5" fill="#ffffff" stroke="#404040"/>
<rect x="1.5" y="6" width="13" height="6" rx="1" fill="#9a9a9a" stroke="#404040"/>
<circle cx="12" cy="8" r="0.9" fill="#30c030"/>
<rect x="4" y="10" width="8" height="4.5" fill="#ffffff" stroke="#404040"/>
<path d="M5.5 12 H10.5" stroke="#404040" stroke-width="0.8"/>
</svg>)";

QPixmap dibujar(const char* svg, int lado) {
    QSvgRenderer r{QByteArray(svg)};
    QPixmap imagen(lado, lado);
    imagen.fill(Qt::transparent);
    QPainter pintor(&imagen);
    pintor.setRenderHint(QPainter::Antialiasing);
    r.render(&pintor);
    return imagen;
}

// An icon drawn at each of its sides the first time that side is asked for: a window system
// that shows no icons (or shows one side only) never draws the others. Other modes than Normal
// are derived from the drawing as the style derives them.
class IconoDibujado : public QIconEngine {
public:
    IconoDibujado(const char* svg, std::initializer_list<int> lados) : m_svg(svg), m_lados(lados) {}

    QIconEngine* clone() const override { return new IconoDibujado(*this); }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> tamanos;
        for (int lado : m_lados) tamanos.append(QSize(lado, lado));
        return tamanos;
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return pixmap(size, mode, state).size();
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        QPixmap imagen = dibujado(ladoPara(size));
        if (imagen.width() > size.width() || imagen.height() > size.height())
            imagen = imagen.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (mode == QIcon::Normal || !qApp) return imagen;
        QStyleOption opcion;
        opcion.palette = QGuiApplication::palette();
        const QPixmap derivada = QApplication::style()->generatedIconPixmap(mode, imagen, &opcion);
        return derivada.isNull() ? imagen : derivada;
    }
    void paint(QPainter* pintor, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const QPixmap imagen = pixmap(rect.size(), mode, state);
        const QSize tam = imagen.size().scaled(rect.size(), Qt::KeepAspectRatio);
        pintor->drawPixmap(QRect(rect.center() - QPoint(tam.width() / 2, tam.height() / 2), tam), imagen);
    }

private:
    // The smallest side that covers the size asked for, else the largest: as an icon of
    // pictures picks the one to scale down.
    int ladoPara(const QSize& size) const {
        const int pedido = std::min(size.width(), size.height());
        int elegido = 0;
        for (int lado : m_lados)
            if (lado >= pedido && (elegido == 0 || lado < elegido)) elegido = lado;
        return elegido ? elegido : *std::max_element(m_lados.begin(), m_lados.end());
    }
    QPixmap dibujado(int lado) {
        auto hecho = m_dibujos.find(lado);
        if (hecho == m_dibujos.end()) hecho = m_dibujos.insert(lado, dibujar(m_svg, lado));
        return *hecho;
    }

    const char* m_svg;
    std::vector<int> m_lados;
    QHash<int, QPixmap> m_dibujos;
};

QIcon icono(const char* svg, std::initializer_list<int> lados) { return QIcon(new IconoDibujado(svg, lados)); }

}  // namespace

QPixmap imagenSuite(int lado) { return dibujar(kSuiteSvg, lado); }

const QIcon& iconoSuite() {
    static const QIcon i = icono(kSuiteSvg, {16, 24, 32, 48, 64});
    return i;
}

const QIcon& iconoImpresora() {
    static const QIcon i = icono(kImpresoraSvg, {16, 32});
    return i;
}

void ponerIconoSuite() { QApplication::setWindowIcon(iconoSuite()); }

}  // namespace platform::ui
