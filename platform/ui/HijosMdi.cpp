#include "platform/ui/HijosMdi.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStyle>
#include <QTimer>

namespace platform::ui {

namespace {

// Gives the front back to the opener once the child is closed or hidden by itself (not when
// the whole main window hides).
class VueltaAlAbridor : public QObject {
public:
    VueltaAlAbridor(QMdiSubWindow* p_hijo, QMdiArea* p_area, QMdiSubWindow* p_abridor)
        : QObject(p_hijo), m_hijo(p_hijo), m_area(p_area), m_abridor(p_abridor) {
        p_hijo->installEventFilter(this);
    }
    bool eventFilter(QObject* p_objeto, QEvent* p_evento) override {
        if (p_objeto == m_hijo && p_evento->type() == QEvent::Hide && m_hijo->isHidden()) {
            // After the area has made its own choice of the next child.
            QTimer::singleShot(0, m_area.data(), [area = m_area, abridor = m_abridor] {
                if (area && abridor && abridor->isVisible() && !abridor->isHidden()) area->setActiveSubWindow(abridor);
            });
        }
        return false;
    }

private:
    QMdiSubWindow* m_hijo;
    QPointer<QMdiArea> m_area;
    QPointer<QMdiSubWindow> m_abridor;
};

// The next cascade place: one step below and to the right of the last child open, or the top
// left when there is none or the frame would run past the area there.
QPoint lugarCascada(QMdiArea& p_area, const QMdiSubWindow& p_marco) {
    const int paso = p_marco.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &p_marco) + 2;
    const QMdiSubWindow* ultimo = nullptr;
    for (QMdiSubWindow* w : p_area.subWindowList(QMdiArea::CreationOrder))
        if (w != &p_marco && w->isVisible() && !(w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)))
            ultimo = w;
    QPoint lugar = ultimo ? ultimo->pos() + QPoint(paso, paso) : QPoint(0, 0);
    const QRect vista = p_area.viewport()->rect();
    if (!vista.contains(QRect(lugar, p_marco.size()))) lugar = QPoint(0, 0);
    return lugar;
}

}  // namespace

void abrirHijo(QMdiArea& p_area, QMdiSubWindow* p_marco, QMdiSubWindow* p_abridor) {
    if (!p_abridor) p_abridor = p_area.activeSubWindow();
    p_area.addSubWindow(p_marco);
    p_marco->move(lugarCascada(p_area, *p_marco));
    if (p_abridor && p_abridor != p_marco) new VueltaAlAbridor(p_marco, &p_area, p_abridor);
    p_marco->show();
    p_area.setActiveSubWindow(p_marco);
}

}  // namespace platform::ui
