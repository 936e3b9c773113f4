#pragma once
// Answers a window, as a user would, once it is up: a timer of the event loop (which the
// caller's wait, a modal window or a polling loop, keeps running) looks every 20 milliseconds
// for the first visible window of type W, top-level or inside another (an MDI child), and runs
// the answer on it once. Header-only, for the tests of every windowed component.
#include <functional>

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace platform::testing {

template <class W>
void alAbrirse(std::function<void(W&)> paso) {
    auto* t = new QTimer;
    t->setInterval(20);
    QObject::connect(t, &QTimer::timeout, [t, paso] {
        for (QWidget* w : QApplication::allWidgets())
            if (auto* v = qobject_cast<W*>(w); v && v->isVisible()) {
                t->stop();
                t->deleteLater();
                paso(*v);
                return;
            }
    });
    t->start();
}

}  // namespace platform::testing
