// The taxpayer list ("LST01_ITEM" in the list control, offscreen) over a working database of
// 100,000 taxpayers and 400,000 returns, made through the suite's own records (taxpayer and
// return saves) and kept beside the program for later runs: the time to show the first page,
// to go to the last page and to search by name, each against the raw query of that page through
// the sqlite3 C API; and the peak memory of the process with the list open against the size of
// the database file.
// Usage: ListFigures [taxpayers]   (ListFigures --crear <file> <taxpayers> makes the database)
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

#include "bench/ProgramRuns.h"
#include "dbase/clsInterfazAlmacDAO36.h"
#include "main/list/ui/ctrlLista.h"
#include "main/list/ui/frmListaBuscar.h"
#include "main/returns/clsDeclaracion.h"
#include "main/returns/clsDeclarante.h"
#include "main/startup/ZEPRA_MAIN.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "platform/Transaction.h"
#include "printmodule/tests/RegistrosDeclaracion.h"
#include "runtime/Currency.h"
#include "runtime/Regional.h"

namespace {

namespace fs = std::filesystem;
namespace Z = startup::ZEPRA_MAIN;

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

// The globals the records save through, on the program database and that working database.
bool conectar(const std::string& trabajo) {
    Z::gobjBDLectura = std::make_shared<dbase::clsInterfazAlmacDAO36>();
    Z::gobjBDEscritura = std::make_shared<dbase::clsInterfazAlmacDAO36>();
    Z::gobjGestorObjetos = std::make_shared<objects::clsgestorObjetos>();
    Z::gobjGestorConexSQL = std::make_shared<sqlgen::clsGestorConexSQL>();
    Z::gobjGestorMensajes = std::make_shared<messages::clsGestorMensajes>();
    return Z::gobjBDLectura->booConectar(kApp + "/ZEPRAR11.MDB", false, true) &&
           Z::gobjBDEscritura->booConectar(trabajo, false, false) &&
           Z::gobjGestorObjetos->booCargarGestorObjetos(Z::gobjBDLectura->Dtb(), "OBJETOS") &&
           Z::gobjGestorConexSQL->booCargarConexiones(*Z::gobjBDLectura) &&
           vb::CBool(Z::gobjGestorMensajes->booInicializar(kApp + "/ZEPRAR11.MDB", "CON", "CON"));
}

vb::Collection instancia(const std::string& objeto, std::initializer_list<std::pair<const char*, vb::Variant>> v) {
    vb::Collection c = vb::Collection::New();
    Z::gobjGestorObjetos->booCrearObjeto(objeto, c);
    for (const auto& [p, x] : v) Z::gobjGestorObjetos->AsignarValor(objeto, p, x, c);
    return c;
}

// n taxpayers, each with the four returns of 2012, saved as the taxpayer and return windows save
// them, a thousand taxpayers to a transaction.
int crear(const std::string& fichero, long n) {
    vb::ScopedRegional regional{vb::RegionalSettings{}};
    platform::setMessageBoxService(std::make_shared<platform::ConsoleMessageBox>());
    const std::string parte = fichero + ".part";
    fs::remove(parte);
    fs::copy_file(kApp + "/ZEPRAW11VB.mdb", parte);
    if (!conectar(parte)) return 1;
    returns::clsDeclarante declarante;
    returns::clsDeclaracion declaracion;
    const char* periodos[] = {"1T", "2T", "3T", "4T"};
    for (long i = 0; i < n;) {
        platform::Transaction lote(Z::gobjBDEscritura->Dtb());
        for (long fin = std::min(n, i + 1000); i < fin; ++i) {
            const std::string nif = printmodule::testing::strNifValido(10000000 + i);
            vb::Collection d = vb::Collection::New();
            d.Add(instancia("DECLARANTE", {{"NIF", nif}, {"NOMBRE", nombre(i)}, {"ENTIDAD", std::string("2095")}}),
                  "DECLARANTE");
            bool importacion = false;
            if (!declarante.booMEM_BAS(d, true, "C", importacion)) return 1;
            for (const char* periodo : periodos) {
                vb::Collection r = vb::Collection::New();
                r.Add(instancia("DEC130", {{"EJERCICIO", int32_t{2012}},
                                           {"PERIODO", std::string(periodo)},
                                           {"GP1_RENDIMIENTO", vb::Currency::fromDecimalText("1000")}}),
                      "DEC130");
                r.Add(d.Sub("DECLARANTE"), "DECLARANTE");
                if (!declaracion.booMEM_BAS(r, true, "C")) return 1;
            }
        }
        lote.commit();
    }
    Z::LiberarGlobales();
    fs::rename(parte, fichero);
    return 0;
}

// The raw query of a page: its rows read as texts through the sqlite3 C API.
double pagina(sqlite3* db, const std::string& sql) {
    double t = cpuMs();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql.c_str(), sqlite3_errmsg(db));
        std::exit(1);
    }
    std::vector<std::vector<std::string>> filas;
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::vector<std::string> fila;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            const unsigned char* x = sqlite3_column_text(st, c);
            fila.emplace_back(x ? reinterpret_cast<const char*>(x) : "");
        }
        filas.push_back(std::move(fila));
    }
    sqlite3_finalize(st);
    return cpuMs() - t;
}

template <typename F>
double mejor(int n, F f) {
    double m = 1e300;
    for (int i = 0; i < n; ++i) m = std::min(m, f());
    return m;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--crear") return crear(argv[2], std::atol(argv[3]));
    const long n = argc > 1 ? std::atol(argv[1]) : 100000;
    const std::string fichero = std::string(ZEPRA_BENCH_DIR) + "/lista-" + std::to_string(n) + ".MDB";
    if (!fs::exists(fichero)) {
        std::printf("# making the working database of %ld taxpayers and %ld returns through the records\n", n, 4 * n);
        std::fflush(stdout);
        bench::Run r = bench::runProgram({argv[0], "--crear", fichero, std::to_string(n)});
        if (r.status != 0) return 1;
        std::printf("# made in %.0f s\n", r.wallMs / 1000);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    vb::ScopedRegional regional{vb::RegionalSettings{}};
    platform::ScopedMessageRecorder cajas;
    platform::DatabaseRef programa = platform::Database::open(kApp + "/ZEPRAR11.MDB", false, true);
    platform::DatabaseRef trabajo = platform::Database::open(fichero);
    const int veces = 3;
    bench::Scratch carpeta("zepra-bench-lista");
    const std::string ini = carpeta / "ZEPRA_2011.ini";

    // The first page: the list made, its query run and its first page shown.
    std::unique_ptr<list::ctrlLista> l;
    double primera = mejor(veces, [&] {
        l = std::make_unique<list::ctrlLista>();
        l->BDRead(programa);
        l->BDWrite(trabajo);
        l->FicheroINI(ini);
        l->ConfigurarLista("LST01_ITEM");
        l->FilasPagina(kFilasPagina);
        l->resize(800, 400);
        l->show();
        double t = cpuMs();
        l->CargarDatos(true, true);
        QCoreApplication::processEvents();
        return cpuMs() - t;
    });
    if (l->lngNumRegistros() != n) {
        std::fprintf(stderr, "the list shows %d records of %ld\n", l->lngNumRegistros(), n);
        return 1;
    }
    const std::string select = l->strSQLSelect();
    double ultima = mejor(veces, [&] {
        l->findChild<QPushButton*>("cmdPrimero")->click();
        double t = cpuMs();
        l->findChild<QPushButton*>("cmdUltimo")->click();
        QCoreApplication::processEvents();
        return cpuMs() - t;
    });
    // The search by name through the search window: from the search button of the window to
    // the hit selected in the list.
    const std::string buscado = nombre(n - 2).substr(14, 6);
    double busqueda = 1e300;
    for (int i = 0; i < veces; ++i) {
        double t = 0, hallado = 0;
        auto conexion = QObject::connect(l.get(), &list::ctrlLista::ItemSelChange, [&] {
            if (t > 0 && hallado == 0) hallado = cpuMs() - t;
        });
        QTimer reloj;
        int paso = 0;
        QObject::connect(&reloj, &QTimer::timeout, [&] {
            auto* w = l->findChild<list::frmListaBuscar*>();
            if (!w || w->Estado() != 4) return;
            if (paso++ == 0) {
                w->txtBuscar()->setText(QString::fromStdString(buscado));
                w->cboBuscar(0)->setCurrentIndex(1);  // the name
                t = cpuMs();
                w->cmdBuscar(0)->click();
            } else {
                w->cmdBuscar(2)->click();
            }
        });
        reloj.start(5);
        l->findChild<QPushButton*>("cmdBuscar")->click();
        reloj.stop();
        QObject::disconnect(conexion);
        if (hallado == 0) {
            std::fprintf(stderr, "the search found nothing\n");
            return 1;
        }
        busqueda = std::min(busqueda, hallado);
    }
    struct rusage uso {};
    getrusage(RUSAGE_SELF, &uso);
    const double picoMb = uso.ru_maxrss / 1024.0, baseMb = fs::file_size(fichero) / 1048576.0;

    // The raw queries of the same pages.
    sqlite3* db = nullptr;
    sqlite3_open_v2(fichero.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    const std::string s = std::to_string(kFilasPagina);
    double crudaPrimera = mejor(veces, [&] { return pagina(db, select + " LIMIT " + s); });
    double crudaUltima = mejor(veces, [&] {
        return pagina(db, "SELECT COUNT(*) FROM (" + select + ")") +
               pagina(db, select + " LIMIT " + s + " OFFSET " + std::to_string(n - n % kFilasPagina));
    });
    std::string dondeNombre = select.find(" where ") == std::string::npos ? " WHERE " : " AND ";
    double crudaBusqueda = mejor(veces, [&] {
        return pagina(db, select + dondeNombre + "UPPER(C020_NOMBRE) LIKE '%" + buscado + "%' LIMIT " + s);
    });
    sqlite3_close(db);

    std::printf("# list of %ld taxpayers (%ld returns), %d rows a page; the list's query: %s\n", n, 4 * n, kFilasPagina,
                select.c_str());
    bool ok = bench::printFigure("taxpayer list, first page", primera, crudaPrimera, 2);
    ok = bench::printFigure("taxpayer list, last page", ultima, crudaUltima, 2) && ok;
    ok = bench::printFigure("taxpayer list, search by name", busqueda, crudaBusqueda, 2) && ok;
    const char* memoria[2] = {"peak RSS", "database"};
    bench::printFigure("taxpayer list open, memory", picoMb, baseMb, 0, "MB", memoria);
    if (!cajas.boxes().empty()) std::fprintf(stderr, "box: %s\n", cajas.boxes().front().text.c_str());
    l.reset();
    Z::LiberarGlobales();
    return ok ? 0 : 1;
}
