// The taxpayer list ("LST01_ITEM" in the list control, offscreen, in the order of the names as
// the taxpayer window opens it) over working databases of 100,000 and 1,000,000 taxpayers with
// four returns each, made once with the engine from the working template and kept beside the
// program: the time to show the first page (counting included), to go to the last page and to
// search by name (the hit in the middle of the order and near its end), each against the plain
// queries of that page through the sqlite3 C API (a keyset page and the count of the taxpayers'
// table, its rows shown in a plain QTreeWidget of the same size; for the search SQLite's own LIKE
// on the names' key the list searches, the hit's place counted from the nearer end on that key's
// index, and the hit's page); and the peak memory of the list open on ten times the taxpayers.
// Each size runs in a process of its own; each figure is the median of the ratios of seven pairs
// of runs, one of each side in turn, with the ratios' spread. Without sizes: the first page and
// the searches at 10,000 taxpayers (where the fixed costs of opening and searching the list
// show), every figure at 100,000 and 1,000,000.
// Usage: ListFigures [taxpayers ...]   (ListFigures --crear <file> <taxpayers> makes a database,
// ListFigures --una <taxpayers> [--sin-ultima] measures one size, every figure or all but the
// last page)
#include <sqlite3.h>
#include <sys/resource.h>
#include <time.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/FilasSqlite.h"
#include "bench/ProgramRuns.h"
#include "main/list/ui/ctrlLista.h"
#include "main/list/ui/frmListaBuscar.h"
#include "platform/Database.h"
#include "platform/JetSql.h"
#include "platform/MessageBox.h"
#include "runtime/Regional.h"

namespace {

namespace fs = std::filesystem;

const std::string kApp = ZEPRA_APP_DIR;
constexpr int kFilasPagina = 20;

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

std::string nombre(long i) {
    char n[64];
    std::snprintf(n, sizeof n, "CONTRIBUYENTE %06ld, NOMBRE", i);
    return n;
}

// n taxpayers with their persons and the four returns of 2012 each, written by the engine in
// one transaction (the list reads the persons and taxpayers alone).
int crear(const std::string& fichero, long n) {
    const std::string parte = fichero + ".part";
    fs::remove(parte);
    fs::copy_file(kApp + "/ZEPRAW11VB.mdb", parte);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(parte.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return 1;
    platform::JetSql::registerJet(db);
    // The names' keys are written as the engine writes them, by the connection's own triggers.
    platform::JetSql::keepStoredKeys(db);
    const std::string k =
        "WITH RECURSIVE k(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM k WHERE i < " + std::to_string(n - 1) + ") ";
    const std::string sql =
        "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN;" + k +
        "INSERT INTO PERSONAS (NIF, NOMBRE, DOMICILIO, MUNICIPIO, TELEFONO) SELECT printf('%08dT', 10000000 + i),"
        " printf('CONTRIBUYENTE %06d, NOMBRE', i), 'KALEA 1', 'BILBAO', '944000000' FROM k;"
        "INSERT INTO DECLARANTES (NIF, ENTIDAD) SELECT NIF, '2095' FROM PERSONAS;"
        "INSERT INTO [DECLARACION 130] (NIF, EJERCICIO, PERIODO, CONTADOR, GP1_RENDIMIENTO)"
        " SELECT P.NIF, 2012, T.PERIODO, 4 * P.rowid + T.N, 1000 FROM PERSONAS AS P,"
        " (SELECT '1T' AS PERIODO, 0 AS N UNION ALL SELECT '2T', 1 UNION ALL SELECT '3T', 2"
        " UNION ALL SELECT '4T', 3) AS T; COMMIT;";
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) std::fprintf(stderr, "%s\n", error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
    if (rc != SQLITE_OK) return 1;
    fs::rename(parte, fichero);
    return 0;
}

// The raw query of a page: its rows read as texts through the sqlite3 C API; with a view, shown
// in it as a plain Qt program shows them (one item a row, the view painted).
// The first value of the query's first row; empty without one.
std::string primerValor(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql.c_str(), sqlite3_errmsg(db));
        std::exit(1);
    }
    std::string valor;
    if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
        valor = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    return valor;
}

// The events of what was just done, and those they post: a view lays its new rows out on a timer
// and only then asks for its paint, so one pass leaves the painting to whoever comes next.
void pintar() {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

double pagina(sqlite3* db, const std::string& sql, QTreeWidget* vista = nullptr, bool pintada = false) {
    if (pintada) pintar();  // what the other side left, outside the measure

    double t = cpuMs();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql.c_str(), sqlite3_errmsg(db));
        std::exit(1);
    }
    std::vector<std::vector<std::string>> filas;
    bench::leerFilas(st, filas);
    sqlite3_finalize(st);
    if (vista) {
        vista->clear();
        for (const auto& fila : filas) {
            QStringList textos;
            for (const std::string& x : fila) textos << QString::fromStdString(x);
            vista->addTopLevelItem(new QTreeWidgetItem(textos));
        }
        if (pintada)
            pintar();
        else
            QCoreApplication::processEvents();
    }
    return cpuMs() - t;
}

// The two sides in turn, a run of each not counted first: the times of each side's counted runs.
template <typename A, typename B>
std::pair<std::vector<double>, std::vector<double>> alternar(A a, B b) {
    std::pair<std::vector<double>, std::vector<double>> t;
    for (int i = 0; i <= bench::kRuns; ++i) {
        double x = a(), y = b();
        if (i == 0) continue;
        t.first.push_back(x);
        t.second.push_back(y);
    }
    return t;
}

std::string ficheroDe(long n) { return std::string(ZEPRA_BENCH_DIR) + "/lista-" + std::to_string(n) + ".MDB"; }

// Whether a kept database has the template's design: the names' key of the list's order.
bool deEsteDiseno(const std::string& fichero) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(fichero.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
              sqlite3_exec(db, "SELECT NOMBRE_ORDEN FROM PERSONAS LIMIT 0", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// The list made, opened as the taxpayer window opens it and shown: its first page.
std::unique_ptr<list::ctrlLista> abrir(const platform::DatabaseRef& programa, const platform::DatabaseRef& trabajo,
                                       const std::string& ini) {
    auto l = std::make_unique<list::ctrlLista>();
    l->BDRead(programa);
    l->BDWrite(trabajo);
    l->FicheroINI(ini);
    l->ConfigurarLista("LST01_ITEM");
    l->booEstablecerOrden("C020_NOMBRE", {}, "ASC");
    l->strSQLContar("SELECT COUNT(*) FROM DECLARANTES");
    l->FilasPagina(kFilasPagina);
    l->resize(800, 400);
    l->show();
    return l;
}

// From the search button of the list to the hit selected in it, through the search window.
double buscar(list::ctrlLista& l, const std::string& buscado) {
    double t = 0, hallado = 0;
    auto conexion = QObject::connect(&l, &list::ctrlLista::ItemSelChange, [&] {
        if (t > 0 && hallado == 0) hallado = cpuMs() - t;
    });
    QTimer reloj;
    int paso = 0;
    QObject::connect(&reloj, &QTimer::timeout, [&] {
        auto* w = l.findChild<list::frmListaBuscar*>();
        if (!w || w->Estado() != 4) return;
        if (paso++ == 0) {
            w->txtBuscar()->setText(QString::fromStdString(buscado));
            w->cboBuscar(0)->setCurrentIndex(1);  // the name
            // The window shows what was typed before the measure starts, as a user sees it
            // before pressing the button: the search is measured, not the typing.
            pintar();
            t = cpuMs();
            w->cmdBuscar(0)->click();
        } else {
            w->cmdBuscar(2)->click();
        }
    });
    reloj.start(5);
    l.findChild<QPushButton*>("cmdBuscar")->click();
    reloj.stop();
    QObject::disconnect(conexion);
    return hallado;
}

// The figures of one size, in this process.
int medir(int argc, char** argv, long n, bool sinUltima) {
    const std::string fichero = ficheroDe(n);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    (void)argc;
    vb::ScopedRegional regional{vb::RegionalSettings{}};
    platform::ScopedMessageRecorder cajas;
    platform::DatabaseRef programa = platform::Database::open(kApp + "/ZEPRAR11.MDB", false, true);
    platform::DatabaseRef trabajo = platform::Database::open(fichero, false, true);
    bench::Scratch carpeta("zepra-bench-lista");
    const std::string ini = carpeta / "ZEPRA_2011.ini";

    // The plain queries of the same pages on a plain connection: a keyset page on the names' key
    // with the count of the taxpayers, the last page from the end, and the search with SQLite's
    // LIKE.
    sqlite3* db = nullptr;
    sqlite3_open_v2(fichero.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    const std::string s = std::to_string(kFilasPagina);
    QTreeWidget vista;
    vista.setColumnCount(6);
    vista.resize(800, 400);
    vista.show();
    QCoreApplication::processEvents();

    std::unique_ptr<list::ctrlLista> l = abrir(programa, trabajo, ini);
    QCoreApplication::processEvents();
    l->CargarDatos(true, true);
    QCoreApplication::processEvents();
    if (l->lngNumRegistros() != n) {
        std::fprintf(stderr, "the list shows %d records of %ld\n", l->lngNumRegistros(), n);
        return 1;
    }
    const std::string select = l->strSQLSelect();
    const auto primera = alternar(
        [&] {
            l.reset();
            l = abrir(programa, trabajo, ini);
            pintar();
            double t = cpuMs();
            l->CargarDatos(true, true);
            pintar();
            return cpuMs() - t;
        },
        [&] {
            return pagina(db, "SELECT COUNT(*) FROM DECLARANTES") +
                   pagina(db, select + " ORDER BY C020_NOMBRE_ORDEN, C010_NIF LIMIT " + s, &vista, true);
        });
    std::pair<std::vector<double>, std::vector<double>> ultima;
    if (!sinUltima)
        ultima = alternar(
            [&] {
                l->findChild<QPushButton*>("cmdPrimero")->click();
                pintar();
                double t = cpuMs();
                l->findChild<QPushButton*>("cmdUltimo")->click();
                pintar();
                return cpuMs() - t;
            },
            [&] {
                return pagina(db, select + " ORDER BY C020_NOMBRE_ORDEN DESC, C010_NIF DESC LIMIT " + s, &vista, true);
            });
    // The hit in the middle of the order and two before its end.
    struct Busqueda {
        const char* donde;
        long fila;  // the taxpayer's number; the list shows it one row further down
        std::pair<std::vector<double>, std::vector<double>> tiempos;
    };
    Busqueda busquedas[] = {{"in the middle", n / 2, {}}, {"near the end", n - 2, {}}};
    for (Busqueda& b : busquedas) {
        const std::string buscado = nombre(b.fila).substr(14, 6);
        bool bien = true;
        // The plain search: SQLite's LIKE on the names' key for the first hit in the list's order,
        // its place counted from the nearer end (the rows after it when they are no more than a
        // page, else the rows before it, on the key's index), then the hit's page.
        b.tiempos = alternar(
            [&] {
                double t = buscar(*l, buscado);
                bien = bien && t > 0 && l->lngPosicionSeleccion() == b.fila + 1;
                return t;
            },
            [&] {
                double t = cpuMs();
                const std::string hallado =
                    primerValor(db, "SELECT C020_NOMBRE_ORDEN FROM (" + select + ") WHERE C020_NOMBRE_ORDEN LIKE '%" +
                                        buscado + "%' ORDER BY C020_NOMBRE_ORDEN, C010_NIF LIMIT 1");
                const long despues = std::atol(primerValor(db, "SELECT COUNT(*) FROM (SELECT 1 FROM (" + select +
                                                                   ") WHERE C020_NOMBRE_ORDEN > '" + hallado +
                                                                   "' LIMIT " + std::to_string(kFilasPagina + 1) + ")")
                                                   .c_str());
                t = cpuMs() - t;
                if (despues > kFilasPagina)
                    t +=
                        pagina(db, "SELECT COUNT(*) FROM (" + select + ") WHERE C020_NOMBRE_ORDEN < '" + hallado + "'");
                return t + pagina(db,
                                  select + " WHERE C020_NOMBRE_ORDEN >= '" + hallado +
                                      "' ORDER BY C020_NOMBRE_ORDEN, C010_NIF LIMIT " + s,
                                  &vista);
            });
        if (!bien) {
            std::fprintf(stderr, "the search selected %d, not %ld\n", l->lngPosicionSeleccion(), b.fila + 1);
            return 1;
        }
    }
    sqlite3_close(db);

    const std::string cuantos = std::to_string(n);
    std::printf("# list of %ld taxpayers (%ld returns), %d rows a page, ordered by name; the list's query: %s\n", n,
                4 * n, kFilasPagina, select.c_str());
    bool ok = bench::printFigure("taxpayer list, first page, " + cuantos, primera.first, primera.second, 3);
    if (!sinUltima)
        ok = bench::printFigure("taxpayer list, last page, " + cuantos, ultima.first, ultima.second, 3) && ok;
    for (const Busqueda& b : busquedas)
        ok = bench::printFigure("taxpayer list, search by name, hit " + std::string(b.donde) + ", " + cuantos,
                                b.tiempos.first, b.tiempos.second, 1.5) &&
             ok;
    if (!cajas.boxes().empty()) std::fprintf(stderr, "box: %s\n", cajas.boxes().front().text.c_str());
    l.reset();
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--crear") return crear(argv[2], std::atol(argv[3]));
    if ((argc == 3 || argc == 4) && std::string(argv[1]) == "--una")
        return medir(argc, argv, std::atol(argv[2]), argc == 4 && std::string(argv[3]) == "--sin-ultima");
    std::vector<long> tamanos;
    for (int i = 1; i < argc; ++i) tamanos.push_back(std::atol(argv[i]));
    // The size measured without its last page (there the fixed costs of opening and searching
    // the list show).
    long sinUltima = 0;
    if (tamanos.empty()) {
        tamanos = {10000, 100000, 1000000};
        sinUltima = 10000;
    }
    bench::printMachine();
    bool ok = true;
    std::vector<long> picos;
    for (long n : tamanos) {
        if (!fs::exists(ficheroDe(n)) || !deEsteDiseno(ficheroDe(n))) {
            fs::remove(ficheroDe(n));
            std::printf("# making the working database of %ld taxpayers and %ld returns\n", n, 4 * n);
            std::fflush(stdout);
            bench::Run r = bench::runProgram({argv[0], "--crear", ficheroDe(n), std::to_string(n)});
            if (r.status != 0) return 1;
            std::printf("# made in %.0f s\n", r.wallMs / 1000);
        }
        std::fflush(stdout);
        std::vector<std::string> orden = {argv[0], "--una", std::to_string(n)};
        if (n == sinUltima) orden.push_back("--sin-ultima");
        bench::Run r = bench::runProgram(orden);
        ok = r.status == 0 && ok;
        picos.push_back(r.peakKb);
    }
    // Memory: the peak of the process with the list open, on ten times the taxpayers.
    for (size_t i = 1; i < tamanos.size(); ++i) {
        const char* memoria[2] = {"peak RSS", "peak RSS at a tenth"};
        if (tamanos[i] == 10 * tamanos[i - 1] && tamanos[i - 1] != sinUltima)
            ok = bench::printFigure("taxpayer list open, memory, " + std::to_string(tamanos[i]), {picos[i] / 1024.0},
                                    {picos[i - 1] / 1024.0}, 1.25, "MB", memoria) &&
                 ok;
    }
    return ok ? 0 : 1;
}
