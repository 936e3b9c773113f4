// The bare plain side of the start-up figure: a Qt program that opens a main window holding an
// MDI area, shows it and stays open, as the suite's main window does. With an argument, it first
// keeps a copy of that file beside it (a temporary file synced, then renamed), as the suite's
// start-up keeps its automatic copy of the working database.
#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QSaveFile>
#include <QTimer>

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
    window.setCentralWidget(new QMdiArea);
    window.resize(1024, 768);
    window.show();
    // A program never ended from outside ends itself.
    QTimer::singleShot(20000, &app, [] { QApplication::exit(3); });
    return app.exec();
}
