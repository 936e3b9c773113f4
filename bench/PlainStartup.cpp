// The fair plain side of the start-up figure: a bare Qt program that does the start-up's kinds of
// work plainly. It shows a splash, reads every row of every table of the program database
// (sqlite3), checks the working database and writes to it in a transaction, runs the backup
// program on its parameters file as a process and waits for it, then opens a main window with
// an MDI area and four menus, closes the splash and shows over it the notice the suite shows at
// its main window's first activation (a picture, two titles and four wrapped texts, a button),
// and stays open there, as the suite does.
// Usage: PlainStartup <program database> <working database> <backup program> <its parameters file>
#include <sqlite3.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QSplashScreen>
#include <QTimer>
#include <QVBoxLayout>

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

// The notice: an emblem drawn as a few filled shapes, the Basque and the Spanish title in bold
// over two wrapped texts each, in two framed columns, and its button.
QDialog* aviso(QWidget* padre) {
    auto* d = new QDialog(padre);
    d->setFixedSize(660, 410);
    auto* general = new QVBoxLayout(d);
    QPixmap emblema(120, 150);
    emblema.fill(Qt::transparent);
    {
        QPainter p(&emblema);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath escudo;
        escudo.addRoundedRect(QRectF(12, 28, 96, 118), 30, 30);
        escudo.addEllipse(QPointF(60, 16), 26, 12);
        p.setPen(QPen(QColor(0x1f, 0x3a, 0x6e), 4));
        p.setBrush(QColor(0xb2, 0x22, 0x22));
        p.drawPath(escudo);
    }
    auto* imagen = new QLabel(d);
    imagen->setPixmap(emblema);
    general->addWidget(imagen, 0, Qt::AlignHCenter);
    const char* textos[2][3] = {
        {"P.F.E.Z. 130 EREDUA ", "Programa hau 130 ereduko aitorpena egiten laguntzeko prestatu dugu",
         "Oharra: Indarreko arautegiak besterik balio, lehentasuna emango zaio."},
        {"I.R.P.F. - PAGO FRACCIONADO MODELO 130",
         "Este programa ha sido elaborado con la finalidad de facilitarle la confección de su declaración del "
         "I.R.P.F. - Pago Fracccionado modelo 130",
         "Conviene señalar que en el supuesto de diferencias con la normativa vigente, en todo caso, prevalecerá "
         "ésta."}};
    auto* columnas = new QHBoxLayout;
    for (const auto& t : textos) {
        auto* columna = new QVBoxLayout;
        auto* titulo = new QLabel(QString::fromUtf8(t[0]), d);
        QFont negrita = titulo->font();
        negrita.setBold(true);
        titulo->setFont(negrita);
        titulo->setAlignment(Qt::AlignCenter);
        titulo->setWordWrap(true);
        columna->addWidget(titulo);
        auto* marco = new QFrame(d);
        marco->setFrameShape(QFrame::Box);
        auto* dentro = new QVBoxLayout(marco);
        for (int i = 1; i <= 2; ++i) {
            auto* texto = new QLabel(QString::fromUtf8(t[i]), marco);
            texto->setWordWrap(true);
            dentro->addWidget(texto);
        }
        columna->addWidget(marco, 1);
        columnas->addLayout(columna, 1);
    }
    general->addLayout(columnas, 1);
    auto* aceptar = new QPushButton(QStringLiteral("&Onartu/Aceptar"), d);
    QObject::connect(aceptar, &QPushButton::clicked, d, &QDialog::accept);
    general->addWidget(aceptar, 0, Qt::AlignHCenter);
    d->setModal(true);
    return d;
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
    QTimer::singleShot(0, &ventana, [&ventana] { aviso(&ventana)->show(); });
    // A program never ended from outside ends itself.
    QTimer::singleShot(20000, &app, [] { QApplication::exit(3); });
    return app.exec();
}
