#include "platform/ui/HijosMdi.h"

#include "platform/ui/Colocacion.h"

#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRect>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWindowStateChangeEvent>
#include <algorithm>

namespace platform::ui {

namespace {

// The control of a child that had the keyboard last. A control that takes the keyboard only
// because the one that had it was disabled (a window disables its buttons while a window it
// opened is open) stands in for it and is not remembered.
class FocoDelHijo : public QObject {
public:
    explicit FocoDelHijo(QMdiSubWindow* p_marco)
        : QObject(p_marco), m_marco(p_marco), m_politica(p_marco->focusPolicy()) {
        connect(qApp, &QApplication::focusChanged, this, &FocoDelHijo::cambio);
        qApp->installEventFilter(this);
    }
    static FocoDelHijo* de(QMdiSubWindow* p_marco) {
        // Without a meta-object of its own, found by its C++ type.
        if (p_marco)
            for (QObject* o : p_marco->children())
                if (auto* foco = dynamic_cast<FocoDelHijo*>(o)) return foco;
        return nullptr;
    }
    QWidget* ultimo() const { return m_ultimo; }

    // Gives the keyboard to the control, now or once it is enabled again.
    void devolver(QWidget* p_control) {
        if (m_esperado) m_esperado->removeEventFilter(this);
        m_esperado = nullptr;
        // From here on the keyboard moves by the user's doing again.
        const auto vuelto = qScopeGuard([this] { m_volviendo = false; });
        if (!p_control || !m_marco->isAncestorOf(p_control) || p_control->focusPolicy() == Qt::NoFocus) return;
        if (p_control->isEnabled()) {
            enfocar(p_control);
            return;
        }
        m_esperado = p_control;
        p_control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* p_objeto, QEvent* p_evento) override {
        // The user works in the child: where the keyboard goes from now on is the user's choice,
        // no stand-in for a control disabled before (a box its window locked for good).
        if (p_evento->type() == QEvent::KeyPress || p_evento->type() == QEvent::MouseButtonPress)
            if (auto* w = qobject_cast<QWidget*>(p_objeto); w && m_marco->isAncestorOf(w))
                m_deshabilitado = m_volviendo = false;
        // Minimizing the frame hides its controls, and the keyboard runs through them on its way
        // out: the control that has it as the frame is minimized is the one it comes back to.
        // Coming back (restored, then maximized where the area shows its children so) runs it
        // through them again, until the frame gives it to that control.
        if (p_objeto == m_marco && p_evento->type() == QEvent::WindowStateChange) {
            const auto* cambio = static_cast<QWindowStateChangeEvent*>(p_evento);
            if (m_marco->isMinimized()) {
                anotar(QApplication::focusWidget());
                m_volviendo = false;
            } else if (cambio->oldState() & Qt::WindowMinimized) {
                m_volviendo = true;
            } else if ((cambio->oldState() & Qt::WindowMaximized) && !m_marco->isMaximized()) {
                // Put back to its size, the frame moves the keyboard on to the next control on its
                // way: the control that had it gets it back once the change has run its course.
                anotar(QApplication::focusWidget());
                m_volviendo = true;
                QTimer::singleShot(0, this, [this] { devolver(m_ultimo); });
            }
        }
        if (p_objeto == m_esperado && p_evento->type() == QEvent::EnabledChange && m_esperado->isEnabled()) {
            QWidget* control = m_esperado;
            control->removeEventFilter(this);
            m_esperado = nullptr;
            if (m_marco->mdiArea() && m_marco->mdiArea()->activeSubWindow() == m_marco) enfocar(control);
        }
        return false;
    }

private:
    void cambio(QWidget* p_antes, QWidget* p_ahora) {
        // A press on the title bar of the child whose control has the keyboard (to minimize or
        // move it) leaves the keyboard in that control, as the platform's frames do: the frame
        // takes it by a click only while none of its controls has it.
        const bool dentro = p_ahora && p_ahora != m_marco && m_marco->isAncestorOf(p_ahora);
        m_marco->setFocusPolicy(dentro ? Qt::FocusPolicy(m_politica & ~Qt::ClickFocus) : m_politica);
        // Where the keyboard goes while the frame is minimized, or on its way back, is none of
        // the user's doing.
        if (!m_marco->isMinimized() && !m_volviendo) anotar(p_antes);
    }
    // Remembers the control that had the keyboard.
    void anotar(QWidget* p_control) {
        if (!p_control || p_control == m_marco || !m_marco->isAncestorOf(p_control)) return;
        // While the control that lost the keyboard by being disabled stays so, and the user has
        // not worked in the child since, the controls the keyboard moves on to stand in for it.
        if (m_deshabilitado && m_ultimo && !m_ultimo->isEnabled()) return;
        m_ultimo = p_control;
        m_deshabilitado = !p_control->isEnabled();
    }
    void enfocar(QWidget* p_control) {
        if (p_control->isVisible() && !p_control->hasFocus()) p_control->setFocus(Qt::OtherFocusReason);
    }

    QMdiSubWindow* m_marco;
    QPointer<QWidget> m_ultimo, m_esperado;
    bool m_deshabilitado = false;
    bool m_volviendo = false;
    Qt::FocusPolicy m_politica;
};

// Gives the front back to the opener once the child is closed or hidden by itself (not when
// the whole main window hides). A frame hides for a moment while it is maximized, minimized or
// restored: only one still hidden (or gone) after that is closed.
class VueltaAlAbridor : public QObject {
public:
    VueltaAlAbridor(QMdiSubWindow* p_hijo, QMdiArea* p_area, QMdiSubWindow* p_abridor)
        : QObject(p_hijo), m_hijo(p_hijo), m_area(p_area), m_abridor(p_abridor) {
        p_hijo->installEventFilter(this);
    }
    bool eventFilter(QObject* p_objeto, QEvent* p_evento) override {
        if (p_objeto == m_hijo && p_evento->type() == QEvent::Hide && m_hijo->isHidden() && m_area) {
            // A child closed while another one is in front (the window it opened) leaves that one
            // in front: the front is not the closed child's to give.
            QPointer<QMdiSubWindow> delante = m_area->activeSubWindow() != m_hijo ? m_area->activeSubWindow() : nullptr;
            // After the area has made its own choice of the next child.
            QTimer::singleShot(0, m_area.data(),
                               [vuelta = QPointer<VueltaAlAbridor>(this), hijo = QPointer<QMdiSubWindow>(m_hijo),
                                abridor = m_abridor, delante] {
                                   if (hijo && !hijo->isHidden()) return;
                                   // Once: a child closed for good.
                                   if (vuelta) vuelta->deleteLater();
                                   if (delante && delante->isVisible() && !delante->isMinimized()) {
                                       activarHijo(delante);
                                       return;
                                   }
                                   if (abridor && abridor->isVisible() && !abridor->isHidden()) activarHijo(abridor);
                               });
        }
        return false;
    }

private:
    QMdiSubWindow* m_hijo;
    QPointer<QMdiArea> m_area;
    QPointer<QMdiSubWindow> m_abridor;
};

// Whether another child of the area is shown maximized: the area then shows its children so.
bool booOtroMaximizado(QMdiArea& p_area, const QMdiSubWindow* p_marco) {
    for (QMdiSubWindow* otro : p_area.subWindowList())
        if (otro != p_marco && otro->isVisible() && otro->isMaximized()) return true;
    return false;
}

// A child the user restores from its minimized state comes back as the area shows its children
// at that moment (maximized where another is), as the active child, so that the main window's
// title and menu bar follow it.
class RestauradoAlFrente : public QObject {
public:
    explicit RestauradoAlFrente(QMdiSubWindow* p_marco) : QObject(p_marco), m_marco(p_marco) {
        p_marco->installEventFilter(this);
    }
    bool eventFilter(QObject* p_objeto, QEvent* p_evento) override {
        if (p_objeto != m_marco || p_evento->type() != QEvent::WindowStateChange) return false;
        const auto* cambio = static_cast<QWindowStateChangeEvent*>(p_evento);
        if (!(cambio->oldState() & Qt::WindowMinimized) || m_marco->isMinimized()) return false;
        // Once the restore has run its course.
        QTimer::singleShot(0, m_marco, [marco = QPointer<QMdiSubWindow>(m_marco)] {
            if (marco && marco->isVisible() && !marco->isMinimized()) restaurarHijo(marco);
        });
        return false;
    }

private:
    QMdiSubWindow* m_marco;
};

// The child's place: centred on the area's visible part, and wholly within it; a child larger
// than the area keeps its top left corner (and so its title bar) in it.
QPoint lugarHijo(QMdiArea& p_area, const QMdiSubWindow& p_marco) {
    // Less the scroll bar the area shows beside a child that runs past it.
    QRect vista = p_area.viewport()->rect();
    const int barra = p_area.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &p_area);
    if (p_marco.width() > vista.width() && !p_area.horizontalScrollBar()->isVisible())
        vista.setHeight(vista.height() - barra);
    if (p_marco.height() > vista.height() && !p_area.verticalScrollBar()->isVisible())
        vista.setWidth(vista.width() - barra);
    QRect marco(QPoint(0, 0), p_marco.size());
    marco.moveCenter(vista.center());
    return posicionDentro(vista, marco, marco);
}

// The first control of the child that takes the keyboard by Tab.
QWidget* primerControl(QMdiSubWindow* p_marco) {
    QWidget* ventana = p_marco->widget();
    if (!ventana) return nullptr;
    for (QWidget* w = ventana->nextInFocusChain(); w && w != ventana; w = w->nextInFocusChain()) {
        if (!ventana->isAncestorOf(w)) continue;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(ventana)) return w;
    }
    return nullptr;
}

// When the window that holds the area gets the keyboard back (after a window of its own closed,
// or from the window manager), the child that was in front before it lost it is in front again,
// on the control that had the keyboard, or on its first: the area's own choice on the way back
// may be another child. A child the program opens meanwhile is the one in front then.
class TecladoAlActivar : public QObject {
public:
    explicit TecladoAlActivar(QMdiArea& p_area) : QObject(&p_area), m_area(p_area) {
        if (QWidget* w = p_area.window()) w->installEventFilter(this);
        m_delante = p_area.activeSubWindow();
    }
    static TecladoAlActivar* de(QMdiArea& p_area) {
        for (QObject* o : p_area.children())
            if (auto* t = dynamic_cast<TecladoAlActivar*>(o)) return t;
        return nullptr;
    }
    static void instalar(QMdiArea& p_area) {
        if (!de(p_area)) new TecladoAlActivar(p_area);
    }
    // The child put in front by the program or by the user.
    static void anotar(QMdiSubWindow& p_marco) {
        if (QMdiArea* area = p_marco.mdiArea())
            if (TecladoAlActivar* t = de(*area)) t->m_delante = &p_marco;
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != m_area.window()) return false;
        if (e->type() == QEvent::WindowDeactivate && m_area.activeSubWindow()) m_delante = m_area.activeSubWindow();
        if (e->type() == QEvent::WindowActivate)
            // After the activation has given the keyboard by its own choice.
            QTimer::singleShot(0, this, [this] {
                QMdiSubWindow* activo = m_delante && m_delante->isVisible() && !m_delante->isMinimized()
                                            ? m_delante.data()
                                            : m_area.activeSubWindow();
                if (!activo || !activo->isVisible() || activo->isMinimized() || !m_area.window()->isActiveWindow())
                    return;
                if (activo != m_area.activeSubWindow() || !activo->isAncestorOf(QApplication::focusWidget()))
                    activarHijo(activo);
            });
        return false;
    }

private:
    QMdiArea& m_area;
    QPointer<QMdiSubWindow> m_delante;
};

// A child larger than the area's view (a small screen) is scrolled, as the area shows scroll bars
// wherever a child runs past it, maximized or not; the control that takes the keyboard is
// scrolled into view.
class VistaAlFoco : public QObject {
public:
    explicit VistaAlFoco(QMdiArea& p_area) : QObject(&p_area), m_area(&p_area) {
        p_area.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        p_area.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* p_ahora) { mostrar(p_ahora); });
    }
    static void instalar(QMdiArea& p_area) {
        for (QObject* o : p_area.children())
            if (dynamic_cast<VistaAlFoco*>(o)) return;
        new VistaAlFoco(p_area);
    }

private:
    void mostrar(QWidget* p_control) {
        // Not while the area is being destroyed (its controls give the keyboard up then).
        auto* area = qobject_cast<QMdiArea*>(m_area);
        if (!area) return;
        QWidget* vista = area->viewport();
        if (!p_control || !vista->isAncestorOf(p_control) || !p_control->isVisible()) return;
        const QRect sitio(p_control->mapTo(vista, QPoint(0, 0)), p_control->size());
        // How far the view must move for the control to lie in it (its top left corner first).
        auto paso = [](int p_desde, int p_hasta, int p_vistaDesde, int p_vistaHasta) {
            if (p_desde < p_vistaDesde) return p_desde - p_vistaDesde;
            if (p_hasta > p_vistaHasta) return std::min(p_hasta - p_vistaHasta, p_desde - p_vistaDesde);
            return 0;
        };
        const QRect v = vista->rect();
        if (const int dx = paso(sitio.left(), sitio.right(), v.left(), v.right()))
            area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->value() + dx);
        if (const int dy = paso(sitio.top(), sitio.bottom(), v.top(), v.bottom()))
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->value() + dy);
    }

    QObject* m_area;
};

}  // namespace

void abrirHijo(QMdiArea& p_area, QMdiSubWindow* p_marco, QMdiSubWindow* p_abridor) {
    // The area does not pass the maximized state on from the child it leaves to the child it
    // activates: a child and its opener would take it from each other for ever. A child opened
    // over a maximized one is maximized here instead.
    p_area.setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    if (!p_abridor) p_abridor = p_area.activeSubWindow();
    const bool maximizado = p_abridor && p_abridor != p_marco && p_abridor->isVisible() && p_abridor->isMaximized();
    p_area.addSubWindow(p_marco);
    TecladoAlActivar::instalar(p_area);
    VistaAlFoco::instalar(p_area);
    new FocoDelHijo(p_marco);
    new RestauradoAlFrente(p_marco);
    if (p_abridor && p_abridor != p_marco) new VueltaAlAbridor(p_marco, &p_area, p_abridor);
    // Placed before it is shown (the area would put it at a place of its own choice), and again
    // where it took another size while being shown. Showing a window may run its load, and
    // events with it, for as long as the windows it opens stay open.
    const QSize tamaño = p_marco->size();
    p_marco->move(lugarHijo(p_area, *p_marco));
    p_marco->show();
    if (p_marco->size() != tamaño && !p_marco->isMaximized()) p_marco->move(lugarHijo(p_area, *p_marco));
    if (maximizado) p_marco->showMaximized();
    p_area.setActiveSubWindow(p_marco);
    TecladoAlActivar::anotar(*p_marco);
    if (p_marco->isVisible() && !p_marco->isAncestorOf(QApplication::focusWidget()) &&
        p_area.window()->isActiveWindow())
        activarHijo(p_marco);
}

void activarHijo(QMdiSubWindow* p_marco) {
    if (!p_marco) return;
    FocoDelHijo* foco = FocoDelHijo::de(p_marco);
    // Read before the area's activation moves the keyboard by its own choice.
    QPointer<QWidget> ultimo = foco ? foco->ultimo() : nullptr;
    if (QMdiArea* area = p_marco->mdiArea()) area->setActiveSubWindow(p_marco);
    TecladoAlActivar::anotar(*p_marco);
    if (foco && ultimo) {
        foco->devolver(ultimo);
        return;
    }
    // A child that never had the keyboard takes it on its first control.
    if (!p_marco->isAncestorOf(QApplication::focusWidget()))
        if (QWidget* primero = primerControl(p_marco)) primero->setFocus(Qt::TabFocusReason);
}

void restaurarHijo(QMdiSubWindow* p_marco) {
    QMdiArea* area = p_marco ? p_marco->mdiArea() : nullptr;
    if (!area || !p_marco->isVisible()) return;
    if (booOtroMaximizado(*area, p_marco)) {
        if (!p_marco->isMaximized()) p_marco->showMaximized();
    } else if (p_marco->isMinimized()) {
        p_marco->showNormal();
    }
    activarHijo(p_marco);
}

}  // namespace platform::ui
