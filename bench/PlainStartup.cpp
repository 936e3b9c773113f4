// The fair plain side of the start-up figure: a bare Qt program that does the start-up's kinds of
// work plainly. It shows a splash, reads every row of every table of the program database
// (sqlite3), checks the working database and writes to it in a transaction, runs the backup
// program on its parameters file as a process and waits for it, then opens a main window with
// an MDI area and four menus, closes the splash and stays open, as the suite's main window does.
// Usage: PlainStartup <program database> <working database> <backup program> <its parameters file>
#include <sqlite3.h>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QSplashScreen>
#include <QTimer>

#include <string>
#include <vector>

#include "bench/FilasSqlite.h"

namespace {

// Every row of every table of the database as texts; false when it cannot be read.
bool leerTodo(const char* fichero, std::vector<std::vector<std::string>>& filas) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(fichero, &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return false;
    std::vector<std::string> tablas;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        tablas.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    for (const std::string& t : tablas) {
        if (sqlite3_prepare_v2(db, ("SELECT * FROM \"" + t + "\"").c_str(), -1, &st, nullptr) != SQLITE_OK) continue;
        bench::leerFilas(st, filas);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return !filas.empty();
}

// The working database checked and written to in one transaction.
bool comprobarYEscribir(const char* fichero) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(fichero, &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return false;
    sqlite3_stmt* st = nullptr;
    bool ok = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK &&
              sqlite3_step(st) == SQLITE_ROW &&
              std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
    sqlite3_finalize(st);
    ok = ok && sqlite3_exec(db,
                            "BEGIN IMMEDIATE; CREATE TABLE IF NOT EXISTS ARRANQUE_PLANO (N INTEGER);"
                            " DELETE FROM ARRANQUE_PLANO; INSERT INTO ARRANQUE_PLANO VALUES (1); COMMIT",
                            nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

QPixmap dibujoPresentacion() {
    QPixmap p(480, 300);
    p.fill(QColor(0xf4, 0xf7, 0xfb));
    QPainter painter(&p);
    painter.setPen(QColor(0x34, 0x46, 0x5e));
    QFont font = painter.font();
    font.setPixelSize(22);
    painter.setFont(font);
    painter.drawText(p.rect(), Qt::AlignCenter, QStringLiteral("Pago Fraccionado\n\nModelo 130\n2012"));
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) return 2;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QSplashScreen presentacion(dibujoPresentacion());
    presentacion.show();
    presentacion.showMessage(QStringLiteral("Cargando ..."));
    QCoreApplication::processEvents();
    std::vector<std::vector<std::string>> definiciones;
    if (!leerTodo(argv[1], definiciones) || !comprobarYEscribir(argv[2])) return 1;
    if (QProcess::execute(QString::fromLocal8Bit(argv[3]), {QString::fromLocal8Bit(argv[4])}) != 0) return 1;
    QMainWindow ventana;
    ventana.setWindowTitle(QStringLiteral("MDI"));
    for (const char* menu : {"&Archivo", "&Declaraciones", "&Utilidades", "A&yuda"}) {
        QMenu* m = ventana.menuBar()->addMenu(QString::fromUtf8(menu));
        for (int i = 1; i <= 6; ++i) m->addAction(QStringLiteral("Opción %1").arg(i));
    }
    ventana.setCentralWidget(new QMdiArea);
    ventana.resize(1024, 768);
    ventana.show();
    presentacion.finish(&ventana);
    // A program never ended from outside ends itself.
    QTimer::singleShot(20000, &app, [] { QApplication::exit(3); });
    return app.exec();
}
