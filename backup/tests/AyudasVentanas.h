#pragma once
// Answers a window of the backup library as a user would, once it is up: polled every 20
// milliseconds by a timer of the event loop that the caller's wait (a modal window or the
// report's polling) keeps running.
#include <functional>

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace backup::testing {

template <class W>
void alAbrirse(std::function<void(W&)> paso) {
    auto* t = new QTimer;
    t->setInterval(20);
    QObject::connect(t, &QTimer::timeout, [t, paso] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<W*>(w); v && v->isVisible()) {
                t->stop();
                t->deleteLater();
                paso(*v);
                return;
            }
    });
    t->start();
}

}  // namespace backup::testing
