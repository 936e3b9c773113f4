#include "platform/ui/Colocacion.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QSet>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace platform::ui {

namespace {

// The frame the window manager puts round a window. A window shown before knows its own; one
// not shown yet takes that of a window of the program that has one, or a title bar and thin
// borders where windows get frames at all.
QMargins margenes(const QWidget* p_ventana) {
    auto propios = [](const QWidget* w) -> QMargins {
        QWindow* h = w ? w->windowHandle() : nullptr;
        return h && h->isVisible() ? h->frameMargins() : QMargins();
    };
    QMargins m = propios(p_ventana);
    if (!m.isNull()) return m;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == p_ventana || !w->isVisible()) continue;
        m = propios(w);
        if (!m.isNull()) return m;
    }
    const QString plataforma = QGuiApplication::platformName();
    if (plataforma == "offscreen" || plataforma == "minimal") return {};
    return {4, 28, 4, 4};
}

QSize tamañoMarco(const QWidget* p_ventana) {
    const QMargins m = margenes(p_ventana);
    return p_ventana->size() + QSize(m.left() + m.right(), m.top() + m.bottom());
}

// Windows that are placed: frames and dialogues, not menus, tooltips or the desktop.
bool booColocable(const QWidget* w) {
    if (!w->isWindow()) return false;
    switch (w->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool:
    case Qt::SplashScreen: return true;
    default: return false;
    }
}

class Colocador : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* p_objeto, QEvent* p_evento) override {
        if (p_evento->type() != QEvent::Show || !p_objeto->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(p_objeto);
        if (!booColocable(w) || m_enCurso.contains(w)) return false;
        // The window's own show handling first (it may still size itself), then its place,
        // before it appears.
        m_enCurso.insert(w);
        QPointer<QWidget> vive(w);
        QCoreApplication::sendEvent(w, p_evento);
        m_enCurso.remove(w);
        if (vive && !(w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
            // A window that did not place itself opens centred on its owner, or on the screen.
            if (!w->testAttribute(Qt::WA_Moved))
                centrarSobre(w, w->parentWidget());
            else
                dentroDePantalla(w);
        }
        return true;
    }

private:
    QSet<QWidget*> m_enCurso;
};

}  // namespace

QRect areaPantalla(const QWidget* p_ventana) {
    QScreen* pantalla = nullptr;
    if (p_ventana) {
        const QWidget* propietario = p_ventana->parentWidget() ? p_ventana->parentWidget()->window() : nullptr;
        pantalla = propietario && propietario->isVisible() ? propietario->screen() : p_ventana->screen();
    }
    if (!pantalla) pantalla = QGuiApplication::primaryScreen();
    return pantalla ? pantalla->availableGeometry() : QRect();
}

QPoint posicionDentro(const QRect& p_area, const QRect& p_cliente, const QRect& p_marco) {
    const QPoint borde = p_cliente.topLeft() - p_marco.topLeft();
    int x = p_marco.x(), y = p_marco.y();
    if (x + p_marco.width() > p_area.x() + p_area.width()) x = p_area.x() + p_area.width() - p_marco.width();
    if (y + p_marco.height() > p_area.y() + p_area.height()) y = p_area.y() + p_area.height() - p_marco.height();
    x = std::max(x, p_area.x());
    y = std::max(y, p_area.y());
    return QPoint(x, y) + borde;
}

void dentroDePantalla(QWidget* p_ventana) {
    if (!p_ventana) return;
    const QRect area = areaPantalla(p_ventana);
    if (area.isEmpty()) return;
    // A window's position is that of its frame.
    const QRect marco(p_ventana->pos(), tamañoMarco(p_ventana));
    const QPoint destino = posicionDentro(area, marco, marco);
    if (destino != p_ventana->pos()) p_ventana->move(destino);
}

void centrarEnPantalla(QWidget* p_ventana, int p_desplazamientoY) {
    if (!p_ventana) return;
    const QRect area = areaPantalla(p_ventana);
    if (area.isEmpty()) return;
    const QSize marco = tamañoMarco(p_ventana);
    p_ventana->move(area.x() + (area.width() - marco.width()) / 2,
                    area.y() + (area.height() - marco.height()) / 2 + p_desplazamientoY);
    dentroDePantalla(p_ventana);
}

void centrarSobre(QWidget* p_ventana, const QWidget* p_propietario) {
    if (!p_ventana) return;
    const QWidget* dueño = p_propietario ? p_propietario->window() : nullptr;
    if (!dueño || dueño == p_ventana || !dueño->isVisible()) {
        centrarEnPantalla(p_ventana);
        return;
    }
    const QRect suyo = dueño->frameGeometry();
    const QSize marco = tamañoMarco(p_ventana);
    p_ventana->move(suyo.x() + (suyo.width() - marco.width()) / 2, suyo.y() + (suyo.height() - marco.height()) / 2);
    dentroDePantalla(p_ventana);
}

void instalarColocacion() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || app->property("zepraColocacion").toBool()) return;
    app->setProperty("zepraColocacion", true);
    app->installEventFilter(new Colocador(app));
}

}  // namespace platform::ui
