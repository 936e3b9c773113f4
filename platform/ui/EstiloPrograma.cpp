/*
 * Lays a proxy style over the platform's so that a standard icon costs nothing until it is used.
 * standardIcon() returns a QIcon around an engine that holds just the base style and which picture
 * is wanted. The first call that paints, measures or tests the icon goes through icono(), which
 * reads the real one and keeps it for later calls.
 */
#include "platform/ui/EstiloPrograma.h"

#include <QApplication>
#include <QIconEngine>
#include <QPointer>
#include <QProxyStyle>
#include <QWidget>

#include <optional>

namespace platform::ui {

namespace {

// A standard picture of the style, asked of it the first time it is drawn or measured.
class IconoDiferido : public QIconEngine {
public:
    IconoDiferido(QStyle* estilo, QStyle::StandardPixmap cual) : m_estilo(estilo), m_cual(cual) {}

    QIconEngine* clone() const override { return new IconoDiferido(*this); }
    void paint(QPainter* pintor, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        icono().paint(pintor, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icono().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icono().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icono().availableSizes(mode, state);
    }
    bool isNull() override { return icono().isNull(); }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        // The size comes in device pixels, while QIcon::pixmap takes logical ones with the ratio
        // apart: 64 at scale 2 is asked for as 32 at ratio 2.
        return icono().pixmap(size / scale, scale, mode, state);
    }

private:
    const QIcon& icono() {
        // A style destroyed before the first use leaves an empty icon, which is kept like a real
        // one.
        if (!m_icono) m_icono = m_estilo ? m_estilo->standardIcon(m_cual) : QIcon();
        return *m_icono;
    }
    QPointer<QStyle> m_estilo;
    QStyle::StandardPixmap m_cual;
    std::optional<QIcon> m_icono;
};

class EstiloPrograma : public QProxyStyle {
    Q_OBJECT
public:
    QIcon standardIcon(StandardPixmap cual, const QStyleOption* opcion, const QWidget* ventana) const override {
        // With an option or a window the picture may depend on them: asked at once.
        if (opcion || (ventana && ventana->layoutDirection() != QGuiApplication::layoutDirection()))
            return QProxyStyle::standardIcon(cual, opcion, ventana);
        // The base style is passed, not this one, whose standardIcon() would answer with another
        // deferred icon without end.
        return QIcon(new IconoDiferido(baseStyle(), cual));
    }
};

}  // namespace

void ponerEstiloPrograma() {
    if (!qobject_cast<EstiloPrograma*>(QApplication::style())) QApplication::setStyle(new EstiloPrograma);
}

}  // namespace platform::ui

#include "EstiloPrograma.moc"
