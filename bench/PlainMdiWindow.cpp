// The plain side of the start-up figure: a bare Qt program that opens a main window holding an
// MDI area, shows it and ends once it has been painted. With an argument, it first keeps a copy
// of that file beside it (a temporary file synced, then renamed), as the suite's start-up keeps
// its automatic copy of the working database.
#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QSaveFile>
#include <QTimer>

namespace {

// Ends the program once the widget it watches has been painted (the MDI area's viewport, the
// last of the window's widgets to paint).
class FinAlPintar : public QObject {
protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Paint) QTimer::singleShot(0, qApp, &QApplication::quit);
        return QObject::eventFilter(object, event);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 1) {
        QFile in(QString::fromLocal8Bit(argv[1]));
        QSaveFile copy(in.fileName() + QStringLiteral(".copia"));
        if (!in.open(QIODevice::ReadOnly) || !copy.open(QIODevice::WriteOnly) || copy.write(in.readAll()) < 0 ||
            !copy.commit())
            return 1;
    }
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("MDI"));
    auto* area = new QMdiArea;
    window.setCentralWidget(area);
    FinAlPintar fin;
    area->viewport()->installEventFilter(&fin);
    window.resize(1024, 768);
    window.show();
    // A window that is never painted ends the program as a failure.
    QTimer::singleShot(10000, &app, [] { QApplication::exit(3); });
    return app.exec();
}
