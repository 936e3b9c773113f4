#include "platform/ui/Colocacion.h"

#include "platform/ui/Delante.h"
#include "platform/ui/DelegadoFila.h"

#include <xcb/xcb.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QSet>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "platform/ui/DelegadoFila.h"

namespace platform::ui {

namespace {

// The frame the window manager puts round a window. A window shown before knows its own; one
// not shown yet takes that of a window of the program that has one, or a title bar and thin
// borders where windows get frames at all.
QMargins margenes(const QWidget* p_ventana) {
    // A window without a frame gets none.
    if (p_ventana && p_ventana->windowFlags().testFlag(Qt::FramelessWindowHint)) return {};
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

// Puts the frame's top left corner there. A window being shown has no frame yet, and the
// window system then takes the position for that of its client area: the client goes where
// the frame's estimate puts it.
void ponerMarco(QWidget* p_ventana, const QPoint& p_marco) {
    QWindow* h = p_ventana->windowHandle();
    QPoint destino = p_marco;
    if (h && !h->isVisible() && h->frameMargins().isNull()) {
        const QMargins m = margenes(p_ventana);
        destino += QPoint(m.left(), m.top());
    }
    if (destino != p_ventana->pos()) p_ventana->move(destino);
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

constexpr const char* kSobre = "zepraCentrarSobre";

// The window a window opens centred on: the one it was given, while it is open, else its owner.
QWidget* propietario(QWidget* p_ventana) {
    if (auto* sobre = qobject_cast<QWidget*>(p_ventana->property(kSobre).value<QObject*>())) return sobre;
    return p_ventana->parentWidget();
}

// A window placed before the window manager gave it a frame was placed by an estimate of the
// frame; once the real one is known, a window whose frame then runs past the screen is brought
// back within it, once.
class MarcoReal : public QObject {
public:
    explicit MarcoReal(QWidget* p_ventana) : QObject(p_ventana), m_ventana(p_ventana), m_h(p_ventana->windowHandle()) {
        m_h->installEventFilter(this);
    }

protected:
    // The frame is known as the window is first drawn or moved by the window manager.
    bool eventFilter(QObject* p_objeto, QEvent* p_evento) override {
        if (p_objeto != m_h || (p_evento->type() != QEvent::Move && p_evento->type() != QEvent::Expose)) return false;
        if (m_h->frameMargins().isNull()) return false;
        m_h->removeEventFilter(this);
        deleteLater();
        const QRect area = areaPantalla(m_ventana);
        if (!area.isEmpty() && !(m_ventana->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) &&
            !area.contains(m_ventana->frameGeometry()))
            dentroDePantalla(m_ventana);
        return false;
    }

private:
    QWidget* m_ventana;
    QPointer<QWindow> m_h;
};

class Colocador : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* p_objeto, QEvent* p_evento) override {
        if (p_evento->type() != QEvent::Show || !p_objeto->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(p_objeto);
        // Every list shows its rows whole.
        if (auto* vista = qobject_cast<QAbstractItemView*>(w)) filasEnteras(*vista);
        if (!booColocable(w) || m_enCurso.contains(w)) return false;
        // The window's own show handling first (it may still size itself), then its place,
        // before it appears.
        m_enCurso.insert(w);
        alMostrarVentana(*w);
        QPointer<QWidget> vive(w);
        QCoreApplication::sendEvent(w, p_evento);
        m_enCurso.remove(w);
        if (vive && !(w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
            // A window that did not place itself opens centred on its owner, or on the screen.
            const bool estimado = w->windowHandle() && w->windowHandle()->frameMargins().isNull() &&
                                  !w->windowFlags().testFlag(Qt::FramelessWindowHint);
            if (!w->testAttribute(Qt::WA_Moved))
                centrarSobre(w, propietario(w));
            else
                dentroDePantalla(w);
            if (estimado && QGuiApplication::platformName() == "xcb") new MarcoReal(w);
        }
        return true;
    }

private:
    QSet<QWidget*> m_enCurso;
};

}  // namespace

QMargins margenesMarco(const QWidget* p_ventana) { return margenes(p_ventana); }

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

namespace {

// A resizable window larger than the area is made to fit it, its frame included.
void caberEn(QWidget* p_ventana, const QRect& p_area) {
    const QMargins m = margenes(p_ventana);
    const QSize cabe = p_area.size() - QSize(m.left() + m.right(), m.top() + m.bottom());
    const QSize tamaño = p_ventana->size().boundedTo(cabe).expandedTo(p_ventana->minimumSize());
    if (tamaño != p_ventana->size()) p_ventana->resize(tamaño);
}

// Puts the frame there, or the least away from there that keeps it on the screen.
void colocarMarco(QWidget* p_ventana, const QRect& p_area, const QPoint& p_marco) {
    const QRect marco(p_marco, tamañoMarco(p_ventana));
    ponerMarco(p_ventana, posicionDentro(p_area, marco, marco));
}

}  // namespace

void dentroDePantalla(QWidget* p_ventana) {
    if (!p_ventana) return;
    const QRect area = areaPantalla(p_ventana);
    if (area.isEmpty()) return;
    caberEn(p_ventana, area);
    // A window's position is that of its frame.
    colocarMarco(p_ventana, area, p_ventana->pos());
}

void centrarEnPantalla(QWidget* p_ventana, int p_desplazamientoY) {
    if (!p_ventana) return;
    const QRect area = areaPantalla(p_ventana);
    if (area.isEmpty()) return;
    caberEn(p_ventana, area);
    const QSize marco = tamañoMarco(p_ventana);
    colocarMarco(p_ventana, area,
                 QPoint(area.x() + (area.width() - marco.width()) / 2,
                        area.y() + (area.height() - marco.height()) / 2 + p_desplazamientoY));
}

namespace {

// Where a shown window's client area is on the screen. On an X server with a window manager the
// toolkit's record of a window's place can lag behind it (a frameless window it may take for
// one at the top left corner): the server is asked.
QPoint origenEnPantalla(const QWidget* p_ventana) {
    const QPoint propio = p_ventana->geometry().topLeft();
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection() || !p_ventana->windowHandle()) return propio;
    xcb_connection_t* c = x11->connection();
    const auto ventana = static_cast<xcb_window_t>(p_ventana->winId());
    xcb_get_geometry_reply_t* geometria = xcb_get_geometry_reply(c, xcb_get_geometry(c, ventana), nullptr);
    if (!geometria) return propio;
    xcb_translate_coordinates_reply_t* sitio =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, ventana, geometria->root, 0, 0), nullptr);
    const QPoint origen = sitio ? QPoint(sitio->dst_x, sitio->dst_y) : propio;
    free(sitio);
    free(geometria);
    return origen;
}

}  // namespace

void centrarSobre(QWidget* p_ventana, const QWidget* p_propietario) {
    if (!p_ventana) return;
    const QWidget* dueño = p_propietario ? p_propietario->window() : nullptr;
    if (!dueño || dueño == p_ventana || !dueño->isVisible()) {
        centrarEnPantalla(p_ventana);
        return;
    }
    const QRect area = areaPantalla(p_ventana);
    if (area.isEmpty()) return;
    caberEn(p_ventana, area);
    // A child window of the main window (an MDI child) is the owner as the screen shows it.
    const QWidget* hijo = nullptr;
    for (const QWidget* w = p_propietario; w && w != dueño; w = w->parentWidget())
        if (qobject_cast<const QMdiSubWindow*>(w)) hijo = w;
    const QPoint origen = origenEnPantalla(dueño);
    QRect suyo = dueño->frameGeometry();
    suyo.moveTopLeft(origen - (dueño->geometry().topLeft() - suyo.topLeft()));
    if (hijo && hijo->isVisible()) suyo = QRect(origen + hijo->mapTo(dueño, QPoint(0, 0)), hijo->size());
    const QSize marco = tamañoMarco(p_ventana);
    colocarMarco(
        p_ventana, area,
        QPoint(suyo.x() + (suyo.width() - marco.width()) / 2, suyo.y() + (suyo.height() - marco.height()) / 2));
}

QWidget* ventanaActual() {
    QWidget* activa = QApplication::activeWindow();
    QWidget* foco = QApplication::focusWidget();
    for (QWidget* w = foco; w && activa && w != activa; w = w->parentWidget())
        if (qobject_cast<QMdiSubWindow*>(w)) return w;
    return activa;
}

void centrarAlMostrarSobre(QWidget* p_ventana, QWidget* p_sobre) {
    if (p_ventana) p_ventana->setProperty(kSobre, QVariant::fromValue<QObject*>(p_sobre));
}

void instalarColocacion() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || app->property("zepraColocacion").toBool()) return;
    app->setProperty("zepraColocacion", true);
    app->installEventFilter(new Colocador(app));
}

}  // namespace platform::ui
