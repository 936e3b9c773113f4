// The list control offscreen on real databases: its definition, its pages and counters, typed
// page numbers, selection and positioning, a refused query, the layout of its top row and list,
// and the taxpayer list on a copy of the working template.
#include "main/list/ui/ctrlLista.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <QComboBox>
#include <functional>
#include "main/list/clsControlLista.h"
#include "main/list/ui/frmListaBuscar.h"
#include "main/list/ui/frmListaOrdenar.h"
#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/LinePrinter.h"
#include "platform/MessageBox.h"
#include "platform/tests/StandardReader.h"
#include "platform/tests/TestDir.h"
#include "platform/ui/Formulario.h"
#include "platform/ui/QtApp.h"
#include "platform/ui/QtControl.h"
#include "platform/ui/WindowShot.h"
#include "runtime/Regional.h"
#include "runtime/Strings.h"

using list::ctrlLista;
using platform::testing::TestDir;

namespace {

const std::string kFuente = ZEPRA_SOURCE_DIR;

int32_t tw(int px) { return px * 15; }

// A definition "FIX" over the table T_FIX: a key, a name, an amount, a date, a hidden (0) and a
// left-out (negative) column, then one more shown column.
const char* kDefinicionFix = R"(
INSERT INTO DefGListas VALUES
('FIX', 1, 'I', 5, 1000, 'ID', 'TXT', 'T_FIX', 'x', 'Clave', 'Gakoa'),
('FIX', 2, 'I', 30, 2000, 'NOMBRE', 'TXT', 'T_FIX', NULL, 'Nombre', 'Izena'),
('FIX', 3, 'D', 12, 1200, 'IMPORTE', 'IMP', 'T_FIX', NULL, 'Importe', 'Zenbatekoa'),
('FIX', 4, 'C', 10, 1000, 'FECHA', 'FE', 'T_FIX', NULL, 'Fecha', 'Data'),
('FIX', 5, 'I', 5, 0, 'OCULTO', 'TXT', 'T_FIX', NULL, 'Oculto', 'Ezkutua'),
('FIX', 6, 'I', 5, -1, 'FUERA', 'TXT', 'T_FIX', NULL, 'Fuera', 'Kanpoan'),
('FIX', 7, 'I', 5, 1000, 'OTRO', 'TXT', 'T_FIX', NULL, 'Otro', 'Beste');
)";

struct ListaTest : ::testing::Test {
    bool aplicacion = (platform::ui::ensureApplication(), true);
    vb::ScopedRegional regional{vb::RegionalSettings{}};
    TestDir dir;
    platform::ScopedMessageRecorder cajas;
    platform::DatabaseRef programa;
    platform::DatabaseRef trabajo;

    void SetUp() override {
        programa = platform::Database::create(dir / "programa.mdb");
        programa->executeScriptFile(kFuente + "/data/program/75_listas.sql");
        programa->executeScript(kDefinicionFix);
        trabajo = platform::Database::create(dir / "trabajo.mdb");
        trabajo->executeScript(
            "CREATE TABLE T_FIX (ID TEXT COLLATE NOCASE, NOMBRE TEXT, IMPORTE NUMERIC, FECHA TEXT, OCULTO TEXT,"
            " FUERA TEXT, OTRO TEXT);");
    }
    // n records R01, R02, ...; the ones given replace an identifier.
    void filas(int n, std::map<int, std::string> ids = {}) {
        for (int i = 1; i <= n; ++i) {
            char id[16];
            std::snprintf(id, sizeof id, "R%02d", i);
            trabajo->execute("INSERT INTO T_FIX VALUES (?, ?, ?, '01/02/2011', 'h', 'f', ?)",
                             {ids.count(i) ? ids[i] : std::string(id), "Nombre " + std::to_string(i),
                              i == 2 ? vb::Variant(vb::Null) : vb::Variant(1234.5 * i), "o" + std::to_string(i)});
        }
    }
    // The stored properties, when given, apply first, as the host window loads them.
    std::unique_ptr<ctrlLista> lista(const std::string& nombre = "FIX", int32_t filasPagina = 10,
                                     const vb::Collection& propiedades = {}) {
        auto l = std::make_unique<ctrlLista>();
        if (!propiedades.isNothing()) l->AplicarPropiedades(propiedades);
        l->BDRead(programa);
        l->BDWrite(trabajo);
        l->FicheroINI(dir / "ZEPRA_2011.ini");
        l->ConfigurarLista(nombre);
        l->FilasPagina(filasPagina);
        l->resize(600, 300);
        l->show();
        return l;
    }
    // The list definitions of the program database and a copy of the working template.
    std::pair<platform::DatabaseRef, platform::DatabaseRef> plantilla() {
        platform::createDatabaseFromScripts(dir / "ZEPRAR11.MDB", {kFuente + "/data/program/75_listas.sql"});
        std::vector<std::string> guiones;
        for (const char* s : {"10_declarantes.sql", "20_tablas_auxiliares.sql", "30_listas.sql"})
            guiones.push_back(kFuente + "/data/working/" + s);
        platform::createDatabaseFromScripts(dir / "ZEPRAW11.MDB", guiones);
        return {platform::Database::open(dir / "ZEPRAR11.MDB", false, true),
                platform::Database::open(dir / "ZEPRAW11.MDB")};
    }
    // The taxpayers' list over the template, by name.
    void declarantes(ctrlLista& l, const platform::DatabaseRef& r, const platform::DatabaseRef& w,
                     const char* idioma = nullptr) {
        l.BDRead(r);
        l.BDWrite(w);
        if (idioma) l.Idioma(idioma);
        l.ConfigurarLista("LST01_ITEM");
        l.FicheroINI(dir / "ZEPRA_2011.ini");
        l.booEstablecerOrden("C020_NOMBRE", {}, "ASC");
    }
    static QTreeWidget& vista(ctrlLista& l) { return *l.lsvLista(); }
    // The headings that show an order (" +" ascending, " -" descending).
    static std::vector<std::string> marcadas(ctrlLista& l) {
        std::vector<std::string> r;
        for (int c = 0; c < vista(l).columnCount(); ++c) {
            const QString t = vista(l).headerItem()->text(c);
            if (t.endsWith(" +") || t.endsWith(" -")) r.push_back(t.toStdString());
        }
        return r;
    }
    static std::string celda(ctrlLista& l, int fila, int columna) {
        return vista(l).topLevelItem(fila - 1)->text(columna - 1).toStdString();
    }
    static std::string contador(ctrlLista& l) { return l.findChild<QLineEdit*>("txtPag")->text().toStdString(); }
    static QWidget* hijo(ctrlLista& l, const char* nombre) { return l.findChild<QWidget*>(nombre); }
};

TEST_F(ListaTest, DefinitionColumnsAndDisplayValues) {
    filas(3);
    auto l = lista();
    ASSERT_EQ(l->Definicion().Count(), 7);  // the left-out column stays in the definition
    EXPECT_EQ(l->colClaves().Count(), 1);
    EXPECT_EQ(vb::CStr(l->colClaves()[1]), "ID");
    // Shown headers: the six with a width of 0 or more, less the hidden one, plus the position.
    QTreeWidget& v = vista(*l);
    std::vector<std::string> cabeceras;
    for (int c = 0; c < v.columnCount(); ++c) cabeceras.push_back(v.headerItem()->text(c).toStdString());
    EXPECT_EQ(cabeceras, (std::vector<std::string>{"Clave", "Nombre", "Importe", "Fecha", "Otro", "CLAVE"}));
    // The hidden column is declared to the list view; the left-out one is not.
    std::vector<std::string> declaradas;
    for (const auto& e : l->ListView().colColumnas())
        declaradas.push_back(vb::CStr(vb::Collection::from(e.value)["TITULO"]));
    EXPECT_EQ(declaradas, (std::vector<std::string>{"Clave", "Nombre", "Importe", "Fecha", "Oculto", "Otro", "CLAVE"}));

    l->CargarDatos(true, true);
    EXPECT_EQ(l->strSQLSelect(),
              "Select T_FIX.ID,T_FIX.NOMBRE,T_FIX.IMPORTE,T_FIX.FECHA,T_FIX.OCULTO,T_FIX.FUERA,T_FIX.OTRO from T_FIX");
    ASSERT_EQ(v.topLevelItemCount(), 3);
    EXPECT_EQ(celda(*l, 1, 3), "1.234,50");
    EXPECT_EQ(celda(*l, 2, 3), "0");   // a null amount
    EXPECT_EQ(celda(*l, 2, 5), "o2");  // the value after the left-out column under its own header
    EXPECT_EQ(celda(*l, 3, 6), "3");   // the position
    EXPECT_EQ(l->findChild<QLabel*>("lblNReg1")->text().toStdString(), "3");
    EXPECT_TRUE(cajas.boxes().empty());
}

TEST_F(ListaTest, PagesOfTheResult) {
    struct Caso {
        int registros;
        int paginas;
        int filasPrimera;
        bool barra;
    };
    for (Caso c : {Caso{12, 1, 12, false}, Caso{13, 2, 10, true}}) {
        SCOPED_TRACE(c.registros);
        trabajo->execute("DELETE FROM T_FIX");
        filas(c.registros);
        auto l = lista();
        l->CargarDatos(true, true);
        EXPECT_EQ(l->lngNumPaginas(), c.paginas);
        EXPECT_EQ(vista(*l).topLevelItemCount(), c.filasPrimera);
        EXPECT_EQ(!hijo(*l, "fraBotonera")->isHidden(), c.barra);
        if (c.barra) {
            EXPECT_EQ(contador(*l), "1 / 2");
            if (const char* capturas = std::getenv("ZEPRA_CAPTURAS"))
                platform::ui::saveWindowPng(*l, std::string(capturas) + "/ctrlLista-paginas.png");
            qobject_cast<QPushButton*>(hijo(*l, "cmdSiguiente"))->click();
            EXPECT_EQ(vista(*l).topLevelItemCount(), 3);
            EXPECT_EQ(celda(*l, 1, 1), "R11");
            qobject_cast<QPushButton*>(hijo(*l, "cmdSiguiente"))->click();  // the last page again
            EXPECT_EQ(contador(*l), "2 / 2");
            EXPECT_EQ(vista(*l).topLevelItemCount(), 3);
        }
    }
}

TEST_F(ListaTest, PageSizeFromTheListHeight) {
    filas(30);
    // Columns of 6200 twips: a narrower list loses a row to its scroll bar.
    for (auto [anchoControl, filasPagina] : {std::pair{7000, 11}, std::pair{5000, 10}}) {
        SCOPED_TRACE(anchoControl);
        vb::Collection bolsa = vb::Collection::New();
        bolsa.Add(2500, "HeightLista");
        auto l = lista("FIX", 0, bolsa);
        l->resize(anchoControl / 15, 300);
        l->CargarDatos(true, true);
        EXPECT_EQ(vista(*l).topLevelItemCount(), filasPagina);
    }
}

TEST_F(ListaTest, TypedPageNumbers) {
    filas(50);
    auto l = lista();
    l->CargarDatos(true, true);
    QLineEdit* pag = l->findChild<QLineEdit*>("txtPag");
    auto escribir = [&](const char* texto) {
        pag->clear();
        QTest::keyClicks(pag, texto);
        QTest::keyClick(pag, Qt::Key_Return);
    };
    escribir("7");
    EXPECT_EQ(contador(*l), "5 / 5");
    EXPECT_EQ(celda(*l, 1, 1), "R41");
    escribir("2/5");
    EXPECT_EQ(contador(*l), "2 / 5");
    escribir("0");
    EXPECT_EQ(l->lngPaginaActual(), 2);
    pag->clear();
    QTest::keyClicks(pag, "3a//4");
    EXPECT_EQ(pag->text().toStdString(), "3/4");  // a letter and a second "/" are refused
}

TEST_F(ListaTest, ClickingARowFillsTheSelection) {
    filas(3);
    auto l = lista();
    l->CargarDatos(true, true);
    int cambios = 0;
    QObject::connect(l.get(), &ctrlLista::ItemSelChange, [&] { ++cambios; });
    QTreeWidget& v = vista(*l);
    QTest::mouseClick(v.viewport(), Qt::LeftButton, {}, v.visualItemRect(v.topLevelItem(0)).center());
    EXPECT_EQ(cambios, 1);
    EXPECT_TRUE(l->colElementoAnterior().isNothing());
    EXPECT_EQ(vb::CStr(l->colElementoSeleccionado()["ID"]), "R01");
    EXPECT_EQ(vb::CStr(l->colElementoSiguiente()["ID"]), "R02");
    EXPECT_EQ(vb::CStr(l->colElementoSiguiente()["IMPORTE"]), "0");  // a null amount
    EXPECT_FALSE(l->colElementoSeleccionado().Exists("K_CLAVE"));

    QTest::mouseClick(v.viewport(), Qt::LeftButton, {}, v.visualItemRect(v.topLevelItem(2)).center());
    EXPECT_EQ(cambios, 2);
    EXPECT_TRUE(l->colElementoSiguiente().isNothing());
    EXPECT_EQ(vb::CStr(l->colElementoAnterior()["ID"]), "R02");
}

TEST_F(ListaTest, SelectingAndPositioning) {
    filas(25, {{14, "X1"}, {23, "O'BRIEN"}});
    auto l = lista();
    l->CargarDatos(true, true);
    for (auto [posicion, pagina, fila] : {std::tuple{20, 2, 10}, std::tuple{21, 3, 1}}) {
        SCOPED_TRACE(posicion);
        l->SeleccionarFilaLista(l->lsvLista(), posicion);
        EXPECT_EQ(l->lngPaginaActual(), pagina);
        EXPECT_EQ(l->ListView().lngElementoSeleccionado(), fila);
    }

    int cambios = 0;
    QObject::connect(l.get(), &ctrlLista::ItemSelChange, [&] { ++cambios; });
    for (auto [clave, pagina, fila] :
         {std::tuple{"X1", 2, 4}, std::tuple{"o'brien", 3, 3}, std::tuple{"NADIE", 3, 3}}) {
        SCOPED_TRACE(clave);
        l->SeleccionarFilaLista(l->lsvLista(), 1);
        vb::Collection valores = vb::Collection::New();
        l->InicializarColeccionSeleccion(valores);
        l->ModificarCampoElementoSel(valores, "ID", clave);
        int antes = cambios;
        l->Posicionar(valores);
        EXPECT_EQ(cambios, antes + 1);
        EXPECT_EQ(l->lngPaginaActual(), pagina);  // a key no record has selects the previous position
        EXPECT_EQ(l->ListView().lngElementoSeleccionado(), fila);
    }
    EXPECT_EQ(vb::CStr(l->colElementoSeleccionado()["ID"]), "O'BRIEN");
    EXPECT_TRUE(cajas.boxes().empty());
}

TEST_F(ListaTest, RowMarksAreOneRowsEach) {
    filas(3);
    auto l = lista();
    QObject::connect(l.get(), &ctrlLista::BeforeShow, [](vb::Collection& fila, std::string& marca) {
        if (vb::CStr(fila["ID"]) == "R01") marca = "*";
    });
    l->CargarDatos(true, true);
    EXPECT_FALSE(vista(*l).topLevelItem(0)->icon(0).isNull());
    EXPECT_TRUE(vista(*l).topLevelItem(1)->icon(0).isNull());
}

TEST_F(ListaTest, ARefusedQueryEmptiesAndDisablesTheList) {
    filas(13);
    auto l = lista();
    l->CargarDatos(true, true);
    ASSERT_EQ(l->lngNumRegistros(), 13);
    l->strSQLSelect("Select NADA from NINGUNA");
    l->CargarDatos(true, true);
    EXPECT_EQ(l->lngNumRegistros(), 0);
    EXPECT_EQ(vista(*l).topLevelItemCount(), 0);
    EXPECT_FALSE(vista(*l).isEnabled());
    EXPECT_EQ(l->findChild<QLabel*>("lblNReg1")->text().toStdString(), "");
    ASSERT_EQ(cajas.boxes().size(), 1u);
    EXPECT_EQ(cajas.boxes()[0].title, "Error");
    EXPECT_NE(cajas.boxes()[0].text.find("en ctrlLista.CargarDatos."), std::string::npos);
}

TEST_F(ListaTest, TablesOfTheQueryAreWholeNames) {
    programa->executeScript(
        "INSERT INTO DefGListas VALUES ('DOS', 1, 'I', 5, 1000, 'X', 'TXT', 'AB', 'X', 'X', 'X'),"
        " ('DOS', 2, 'I', 5, 1000, 'Y', 'TXT', 'A', NULL, 'Y', 'Y');");
    trabajo->executeScript(
        "CREATE TABLE AB (K INTEGER, X TEXT); CREATE TABLE A (K INTEGER, Y TEXT);"
        " INSERT INTO AB VALUES (1, 'ab1'); INSERT INTO A VALUES (1, 'a1');");
    auto l = lista("DOS");
    l->strSQLWhere("AB.K = A.K");
    l->CargarDatos(true, true);
    EXPECT_EQ(l->strSQLSelect(), "Select AB.X,A.Y from AB,A");
    ASSERT_EQ(l->lngNumRegistros(), 1);
    EXPECT_EQ(celda(*l, 1, 2), "a1");
}

TEST_F(ListaTest, DefinitionFailures) {
    programa->executeScript(
        "INSERT INTO DefGListas VALUES ('REP', 1, 'I', 5, 1000, 'X', 'TXT', 'T', 'X', 'X', 'X'),"
        " ('REP', 2, 'I', 5, 1000, 'x', 'TXT', 'T', NULL, 'Y', 'Y');");
    ctrlLista l;
    l.BDRead(programa);
    l.ConfigurarLista("REP");
    ASSERT_EQ(cajas.boxes().size(), 2u);
    EXPECT_EQ(cajas.boxes()[1].text, "Error en la configuración de la lista: REP");
    EXPECT_TRUE(l.Definicion().isNothing());
    EXPECT_EQ(l.lsvLista()->columnCount(), 0);

    l.ConfigurarLista("NINGUNA");  // no rows: only the position column
    EXPECT_EQ(l.Definicion().Count(), 0);
    EXPECT_EQ(l.lsvLista()->columnCount(), 1);
    EXPECT_EQ(cajas.boxes().size(), 2u);
}

TEST_F(ListaTest, ButtonSlotsAndTheTopRow) {
    ctrlLista l;
    l.resize(5610 / 15, 2970 / 15);
    l.show();
    auto x = [&](const char* n) { return tw(hijo(l, n)->x()); };
    const int32_t b = x("cmdBuscar"), o = x("cmdOrden"), i = x("cmdImprimirLista");
    struct Caso {
        bool ordenar, imprimir;
        int32_t buscar;
    };
    for (Caso c : {Caso{true, false, o}, Caso{false, true, o}, Caso{false, false, i}, Caso{true, true, b}}) {
        l.VisibleOrdenar(c.ordenar);
        l.VisibleImprimir(c.imprimir);
        EXPECT_EQ(x("cmdBuscar"), c.buscar) << c.ordenar << c.imprimir;
    }
    l.VisibleBuscar(false);
    EXPECT_EQ(x("cmdOrden"), o);  // hiding the search button moves nothing

    // Hiding the other two buttons and the counter collapses the top row.
    const int32_t alto = tw(l.height()), arribaLista = tw(hijo(l, "lsvLista")->y());
    l.VisibleOrdenar(false);
    l.VisibleImprimir(false);
    l.VisibleNReg(false);
    EXPECT_EQ(tw(hijo(l, "lsvLista")->y()), arribaLista - 315);
    EXPECT_EQ(tw(l.height()), alto - 315);
    l.VisibleNReg(true);
    EXPECT_EQ(tw(hijo(l, "lsvLista")->y()), arribaLista);
    EXPECT_NEAR(tw(l.height()), alto + 100, 15);  // twips on a grid of 15
    // With the counter alone the height fit counts no button row.
    l.resize(l.width(), 3000 / 15);
    EXPECT_EQ(l.HeightLista(), 3000 - 390 - 30);
    l.VisibleBuscar(true);
    l.resize(l.width(), 3300 / 15);
    EXPECT_EQ(l.HeightLista(), 3300 - 315 - 390 - 30);

    l.HeightLista(2000);
    EXPECT_NEAR(tw(hijo(l, "fraBotonera")->y()), tw(hijo(l, "lsvLista")->y()) + 2000 + 30, 15);

    const int32_t antes = x("cmdBuscar"), izquierdaLista = tw(hijo(l, "lsvLista")->x());
    l.resize(l.width() + 510 / 15, l.height());
    EXPECT_EQ(x("cmdBuscar"), antes + 510);
    EXPECT_EQ(tw(hijo(l, "lsvLista")->width()), tw(l.width()));
    EXPECT_EQ(tw(hijo(l, "lsvLista")->x()), izquierdaLista);
    QWidget* barra = hijo(l, "fraBotonera");
    EXPECT_NEAR(tw(barra->x()) + tw(barra->width()) / 2, (tw(l.width()) + izquierdaLista) / 2, 15);
}

TEST_F(ListaTest, DisabledStateAndDependentControls) {
    platform::ui::Formulario host;
    auto* cmd1 = new QPushButton(&host);
    platform::ui::nombrarControl(cmd1, "cmd", 1);
    auto* cmd2 = new QPushButton(&host);
    platform::ui::nombrarControl(cmd2, "cmd", 2);
    auto l = lista();
    l->objFormulario(host.formRef());
    l->AddControlDependiente("cmd", 1);
    l->AddControlDependiente("NOEXISTE", 0);
    l->AddControlDependiente("cmd", 2);

    const int32_t alto = l->HeightLista();
    l->CargarDatos(true, true);  // no records
    l->CargarDatos(true, true);
    EXPECT_EQ(l->HeightLista(), alto + 390);  // enlarged once
    EXPECT_FALSE(cmd1->isEnabled());
    EXPECT_FALSE(cmd2->isEnabled());
    EXPECT_TRUE(cajas.boxes().empty());

    filas(13);
    l->CargarDatos(true, true);
    EXPECT_EQ(l->HeightLista(), alto);
    EXPECT_TRUE(cmd1->isEnabled());
    EXPECT_TRUE(cmd2->isEnabled());
    EXPECT_FALSE(hijo(*l, "fraBotonera")->isHidden());
}

TEST_F(ListaTest, WaitEndsWhenTheWindowIsGone) {
    auto* ventana = new QWidget;
    ventana->setProperty("Estado", 1);
    QTimer::singleShot(150, ventana, [ventana] { ventana->setProperty("Estado", 2); });
    ctrlLista::EsperaActiva(ventana, 1);
    EXPECT_EQ(ventana->property("Estado").toInt(), 2);
    ventana->setProperty("Estado", 1);
    QTimer::singleShot(150, ventana, [ventana] { ventana->deleteLater(); });
    ctrlLista::EsperaActiva(ventana, 1);  // returns: the window is gone
}

// The saved order of a list: only the list's fields and the two directions reach the query.
TEST_F(ListaTest, SavedOrderFromTheIniFile) {
    filas(3);
    struct Caso {
        const char* nombre;
        std::string ini;
        std::vector<std::string> ids;
        std::vector<std::string> marcadas;  // the heading of the first key shows the order
    };
    const std::string seccion = "[CONF_FIX]\r\n";
    for (const Caso& c : {
             Caso{"two keys",
                  seccion + "NUMEROCAMPOS=2\r\nCAMPO_1=NOMBRE\r\nORDEN_1=DESC\r\nCAMPO_2=ID\r\nORDEN_2=ASC\r\n",
                  {"R03", "R02", "R01"},
                  {"Nombre -"}},
             Caso{"blank direction is ascending",
                  seccion + "NUMEROCAMPOS=1\r\nCAMPO_1=ID\r\nORDEN_1=\r\n",
                  {"R01", "R02", "R03"},
                  {"Clave +"}},
             Caso{"a key after the hidden and the left-out column marks its own heading",
                  seccion + "NUMEROCAMPOS=1\r\nCAMPO_1=OTRO\r\nORDEN_1=DESC\r\n",
                  {"R03", "R02", "R01"},
                  {"Otro -"}},
             Caso{"a missing key reads as 0 and is dropped", seccion + "NUMEROCAMPOS=1\r\n", {"R01", "R02", "R03"}, {}},
             Caso{"SQL in a field is dropped",
                  seccion + "NUMEROCAMPOS=2\r\nCAMPO_1=ID;DELETE FROM "
                            "T_FIX\r\nORDEN_1=ASC\r\nCAMPO_2=NOMBRE\r\nORDEN_2=DESC\r\n",
                  {"R03", "R02", "R01"},
                  {"Nombre -"}},
             Caso{"SQL in a direction is dropped",
                  seccion + "NUMEROCAMPOS=1\r\nCAMPO_1=NOMBRE\r\nORDEN_1=DESC; DROP TABLE T_FIX\r\n",
                  {"R01", "R02", "R03"},
                  {}},
         }) {
        SCOPED_TRACE(c.nombre);
        dir.put("ZEPRA_2011.ini", c.ini);
        auto l = lista();
        l->booEstablecerOrden("ID", {}, "DESC");  // the saved order wins over the host's default
        l->CargarDatos(true, true);
        std::vector<std::string> ids;
        for (int i = 1; i <= vista(*l).topLevelItemCount(); ++i) ids.push_back(celda(*l, i, 1));
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(marcadas(*l), c.marcadas);
        EXPECT_EQ(trabajo->scalar("SELECT COUNT(*) FROM T_FIX"), vb::Variant(3));
    }
    // A list named in CONFIGURACIONLISTAS keeps no default order; without an INI file, a warning.
    dir.put("ZEPRA_2011.ini", "[CONFIGURACIONLISTAS]\r\nFIX=S\r\n");
    auto l = lista();
    l->booEstablecerOrden("ID", {}, "DESC");
    EXPECT_TRUE(l->Orden().isNothing());
    l->FicheroINI("");
    l->booEstablecerOrden("ID", {}, "DESC");
    ASSERT_EQ(cajas.boxes().size(), 1u);
    EXPECT_EQ(cajas.boxes()[0].text, "Debe indicar primero el Fichero INI del programa.");
    EXPECT_EQ(cajas.boxes()[0].title, "CtrlLista");
}

// The search dialogue, driven as a user would while the control waits for its window.
TEST_F(ListaTest, SearchWindowFindsFirstAndNext) {
    filas(25, {{3, "X3"}, {14, "X14"}});
    trabajo->execute("UPDATE T_FIX SET NOMBRE = 'Garcia' WHERE ID = 'X3'");
    trabajo->execute("UPDATE T_FIX SET NOMBRE = 'ALGARA' WHERE ID = 'X14'");
    auto l = lista();
    l->Idioma("E");
    l->CargarDatos(true, true);
    int cambios = 0;
    QObject::connect(l.get(), &ctrlLista::ItemSelChange, [&] { ++cambios; });
    std::vector<std::tuple<int32_t, int32_t, int>> vistos;  // page, position, events so far
    auto anotar = [&] { vistos.emplace_back(l->lngPaginaActual(), l->lngPosicionSeleccion(), cambios); };
    std::vector<std::string> textos;
    std::vector<std::function<void(list::frmListaBuscar&)>> pasos = {
        [&](list::frmListaBuscar& w) {
            textos = {w.windowTitle().toStdString(), w.cboBuscar(0)->currentText().toStdString(),
                      w.cboBuscar(1)->currentText().toStdString()};
            EXPECT_FALSE(w.cmdBuscar(0)->isEnabled());  // nothing to search yet
            w.txtBuscar()->setText("   ");
            EXPECT_FALSE(w.cmdBuscar(0)->isEnabled());
            w.txtBuscar()->setText(" gar ");
            w.cboBuscar(0)->setCurrentIndex(1);  // Nombre
            // Enter in the text box presses the default button, "from the first".
            QTest::keyClick(w.txtBuscar(), Qt::Key_Return);
        },
        [&](list::frmListaBuscar& w) {
            anotar();
            w.cmdBuscar(1)->click();
        },
        [&](list::frmListaBuscar& w) {
            anotar();
            w.cmdBuscar(1)->click();
        },  // after the last hit: nothing
        [&](list::frmListaBuscar& w) {
            anotar();
            w.cmdBuscar(2)->click();
        },
    };
    size_t siguiente = 0;
    QTimer reloj;
    QObject::connect(&reloj, &QTimer::timeout, [&] {
        auto* w = l->findChild<list::frmListaBuscar*>();
        if (w && w->Estado() == 4 && siguiente < pasos.size()) pasos[siguiente++](*w);
    });
    reloj.start(50);
    l->findChild<QPushButton*>("cmdBuscar")->click();  // returns once the window is closed
    reloj.stop();
    EXPECT_EQ(textos, (std::vector<std::string>{"Bilatu", "Clave", "Eremuaren edozein zatia"}));
    ASSERT_EQ(vistos.size(), 3u);
    EXPECT_EQ(vistos[0], std::make_tuple(1, 3, 1));   // each hit tells the host
    EXPECT_EQ(vistos[1], std::make_tuple(2, 14, 2));  // on another page
    EXPECT_EQ(vistos[2], std::make_tuple(2, 14, 2));
    EXPECT_EQ(cambios, 3);  // closing hands the selected row over
    EXPECT_EQ(vb::CStr(l->colElementoSeleccionado()["ID"]), "X14");
    EXPECT_EQ(l->findChild<list::frmListaBuscar*>(), nullptr);

    // Reopening offers the last search; the control's end closes the window.
    std::string ofrecido;
    QTimer::singleShot(100, [&] {
        auto* w = l->findChild<list::frmListaBuscar*>();
        ofrecido = w->txtBuscar()->text().toStdString() + "|" + w->cboBuscar(0)->currentText().toStdString();
        if (const char* capturas = std::getenv("ZEPRA_CAPTURAS"))
            platform::ui::saveWindowPng(*w, std::string(capturas) + "/frmListaBuscar.png");
        l->Terminar();
    });
    l->findChild<QPushButton*>("cmdBuscar")->click();
    EXPECT_EQ(ofrecido, " gar |Nombre");
    EXPECT_TRUE(cajas.boxes().empty());
}

// The search window asks for a title and no buttons; a window manager that adds a close button
// anyway ends the search as the window's own close button does, instead of leaving the control
// waiting for a hidden window.
TEST_F(ListaTest, ClosingTheSearchWindowEndsTheSearch) {
    filas(5, {{3, "X3"}});
    auto l = lista();
    l->CargarDatos(true, true);
    Qt::WindowFlags banderas;
    bool visto = false;
    QTimer::singleShot(100, [&] {
        auto* w = l->findChild<list::frmListaBuscar*>();
        ASSERT_NE(w, nullptr);
        visto = true;
        banderas = w->windowFlags();
        w->close();
    });
    l->findChild<QPushButton*>("cmdBuscar")->click();  // returns once the search has ended
    EXPECT_TRUE(visto);
    EXPECT_TRUE(banderas.testFlag(Qt::CustomizeWindowHint));
    for (Qt::WindowType boton : {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint,
                                 Qt::WindowSystemMenuHint})
        EXPECT_FALSE(banderas.testFlag(boton)) << boton;
    EXPECT_EQ(l->findChild<list::frmListaBuscar*>(), nullptr);
    EXPECT_TRUE(cajas.boxes().empty());
}

// The taxpayer list on a copy of the working template, in both languages.
TEST_F(ListaTest, TaxpayerListOnTheTemplate) {
    auto [r, w] = plantilla();
    for (auto [nif, nombre] :
         {std::pair{"11111111H", "Zubiri Alberdi, Miren"}, std::pair{"22222222J", "Arana Goiri, Jon"},
          std::pair{"33333333P", "Martínez López, Ana"}}) {
        w->execute("INSERT INTO PERSONAS (NIF, NOMBRE, MUNICIPIO) VALUES (?, ?, 'Bilbao')", {nif, nombre});
        w->execute("INSERT INTO DECLARANTES (NIF) VALUES (?)", {nif});
    }
    for (auto [idioma, cabecera, contadorTexto] :
         {std::tuple{"C", "Nombre +", "Núm. Registros:"}, std::tuple{"eus", "Izena +", "Erregistro kop.:"}}) {
        SCOPED_TRACE(idioma);
        ctrlLista l;
        declarantes(l, r, w, idioma);
        l.resize(800, 260);
        l.show();
        l.CargarDatos(true, true);
        EXPECT_EQ(l.lsvLista()->headerItem()->text(1).toStdString(), cabecera);  // ordered by name
        EXPECT_EQ(l.findChild<QLabel*>("lblNReg0")->text().toStdString(), contadorTexto);
        ASSERT_EQ(l.lngNumRegistros(), 3);
        EXPECT_EQ(celda(l, 1, 2), "Arana Goiri, Jon");
        EXPECT_EQ(celda(l, 2, 2), "Martínez López, Ana");
        EXPECT_EQ(celda(l, 3, 1), "11111111H");
        EXPECT_EQ(vb::CStr(l.colElementoSeleccionado()["C010_NIF"]), "22222222J");
        EXPECT_TRUE(platform::ui::saveWindowPng(l, dir / (std::string("lista-") + idioma + ".png")));
        if (const char* capturas = std::getenv("ZEPRA_CAPTURAS"))
            platform::ui::saveWindowPng(l, std::string(capturas) + "/ctrlLista-" + idioma + ".png");
    }
    EXPECT_TRUE(cajas.boxes().empty());
}

// Names that SQLite's NOCASE orders or compares otherwise than the suite ('_' lies between the
// capitals and the small letters; ñ and Ñ, accented capitals): the list shows them in the order
// of their upper-cased letters with Ñ its own letter between N and O, a search finds them
// without regard to case (an n never finding an ñ), and the working database stays sound for the
// standard sqlite3 tool, a REINDEX by it included, which orders them so too.
TEST_F(ListaTest, TaxpayerNamesKeepTheirOrderAndTheDatabaseIsSoundForAnyReader) {
    auto [r, w] = plantilla();
    for (auto [nif, nombre] : {std::pair{"00000001R", "GARCIA_X LOPEZ, ANA"},
                               std::pair{"00000002W", "GARCIAYX LOPEZ, ANA"}, std::pair{"00000003A", "peña, luis"},
                               std::pair{"00000004G", "PEÑA, LUIS"}, std::pair{"00000005M", "Álvarez, Eva"},
                               std::pair{"00000006Y", "álvarez, eva"}, std::pair{"00000007F", "ZABALA, IKER"},
                               std::pair{"00000008P", "Nuvo, Ana"}, std::pair{"00000009D", "Nuñez, Ana"},
                               std::pair{"00000010X", "ñandú, iker"}, std::pair{"00000011B", "Ochoa, Ane"},
                               std::pair{"00000012N", "Muñoz, Ane"}, std::pair{"00000013J", "Zunzunegi, Jon"}}) {
        w->execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (?, ?)", {nif, nombre});
        w->execute("INSERT INTO DECLARANTES (NIF) VALUES (?)", {nif});
    }
    // A name changed afterwards takes its new place.
    w->execute("UPDATE PERSONAS SET NOMBRE = 'zabala, iker' WHERE NIF = '00000007F'");
    ctrlLista l;
    l.BDRead(r);
    l.BDWrite(w);
    l.ConfigurarLista("LST01_ITEM");
    l.FicheroINI(dir / "ZEPRA_2011.ini");
    l.booEstablecerOrden("C020_NOMBRE", {}, "ASC");
    l.resize(800, 600);
    l.show();
    l.CargarDatos(true, true);
    ASSERT_EQ(l.lngNumRegistros(), 13);

    const std::vector<std::string> enOrden = {"00000002W", "00000001R", "00000012N", "00000009D", "00000008P",
                                              "00000010X", "00000011B", "00000003A", "00000004G", "00000007F",
                                              "00000013J", "00000005M", "00000006Y"};
    // The names' key is read, not shown.
    for (int c = 0; c < vista(l).columnCount(); ++c) {
        if (vista(l).isColumnHidden(c) || vista(l).columnWidth(c) == 0) continue;
        EXPECT_NE(vista(l).headerItem()->text(c).toStdString(), "Orden del nombre");
    }
    // Page after page, as the user turns them.
    std::vector<std::string> orden;
    for (int pagina = 0; orden.size() < enOrden.size() && pagina < 13; ++pagina) {
        if (pagina > 0) l.findChild<QPushButton*>("cmdSiguiente")->click();
        for (int i = 1; i <= vista(l).topLevelItemCount(); ++i) orden.push_back(celda(l, i, 1));
    }
    EXPECT_EQ(orden, enOrden);
    // Searches by name, each from the top: the position of the first hit. "un" is in no name
    // with an ñ there (Muñoz, Nuñez), only in Zunzunegi.
    std::vector<std::pair<std::string, int32_t>> busquedas = {{"garcia_x", 0}, {"PEÑA", 0}, {"ÁLVAREZ, EVA", 0},
                                                              {"un", 0},       {"ÑAN", 0},  {"uñ", 0}};
    for (auto& [texto, posicion] : busquedas) {
        QTimer reloj;
        int paso = 0;
        QObject::connect(&reloj, &QTimer::timeout, [&] {
            auto* v = l.findChild<list::frmListaBuscar*>();
            if (!v || v->Estado() != 4) return;
            if (paso++ == 0) {
                v->txtBuscar()->setText(QString::fromStdString(texto));
                v->cboBuscar(0)->setCurrentIndex(1);  // the name
                v->cmdBuscar(0)->click();
            } else {
                posicion = l.lngPosicionSeleccion();
                v->cmdBuscar(2)->click();
            }
        });
        l.findChild<QPushButton*>("cmdPrimero")->click();
        reloj.start(20);
        l.findChild<QPushButton*>("cmdBuscar")->click();
        reloj.stop();
    }
    EXPECT_EQ(busquedas, (std::vector<std::pair<std::string, int32_t>>{
                             {"garcia_x", 2}, {"PEÑA", 8}, {"ÁLVAREZ, EVA", 12}, {"un", 11}, {"ÑAN", 6}, {"uñ", 3}}));
    // The standard tool orders the stored keys alike.
    EXPECT_EQ(platform::testing::standard_reader::listOrder(dir / "ZEPRAW11.MDB"), enOrden);
    EXPECT_TRUE(platform::testing::soundForAnyReader(dir / "ZEPRAW11.MDB"));
    EXPECT_TRUE(cajas.boxes().empty());
}

// The taxpayer list of 100,000 taxpayers reads a page, not the result: opening it, going to its
// last page and back, typing a page, searching by name and positioning on a taxpayer each read
// a few rows from the engine, and show the rows a whole read would.
TEST_F(ListaTest, TaxpayerListOfAHundredThousandReadsPages) {
    auto [r, w] = plantilla();
    // Names run against the identifiers; every tenth has no town, and two share a name.
    constexpr int n = 100000;
    w->executeScript("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < " + std::to_string(n) +
                     ") INSERT INTO PERSONAS (NIF, NOMBRE, MUNICIPIO) SELECT printf('%08dT', i),"
                     " printf('contribuyente %06d', " +
                     std::to_string(n) +
                     " - i), CASE WHEN i % 10 = 0 THEN NULL ELSE 'Bilbao' END FROM k;"
                     "UPDATE PERSONAS SET NOMBRE = 'contribuyente 000001' WHERE NIF = '00099998T';"
                     "INSERT INTO DECLARANTES (NIF) SELECT NIF FROM PERSONAS;");
    ctrlLista l;
    declarantes(l, r, w);
    l.strSQLContar("SELECT COUNT(*) FROM DECLARANTES");
    l.FilasPagina(20);
    l.resize(800, 400);
    l.show();
    const long antes = w->rowsRead();
    auto leidas = [&] { return w->rowsRead() - antes; };
    l.CargarDatos(true, true);
    ASSERT_EQ(l.lngNumRegistros(), n);
    EXPECT_LT(leidas(), 100);
    EXPECT_EQ(l.findChild<QLineEdit*>("txtPag")->text().toStdString(), "1 / 5000");
    // The first names in order, the shared name in the order of the identifiers.
    EXPECT_EQ(celda(l, 1, 2), "contribuyente 000000");
    EXPECT_EQ(celda(l, 2, 1), "00099998T");
    EXPECT_EQ(celda(l, 3, 1), "00099999T");
    EXPECT_EQ(celda(l, 20, 2), "contribuyente 000019");

    l.findChild<QPushButton*>("cmdUltimo")->click();
    EXPECT_EQ(l.findChild<QLineEdit*>("txtPag")->text().toStdString(), "5000 / 5000");
    EXPECT_EQ(celda(l, 20, 2), "contribuyente 099999");
    EXPECT_EQ(celda(l, 20, 1), "00000001T");
    l.findChild<QPushButton*>("cmdAnterior")->click();
    EXPECT_EQ(celda(l, 1, 2), "contribuyente 099960");
    l.findChild<QPushButton*>("cmdSiguiente")->click();
    EXPECT_EQ(celda(l, 1, 2), "contribuyente 099980");
    auto* pagina = l.findChild<QLineEdit*>("txtPag");
    pagina->setText("2501");
    QTest::keyClick(pagina, Qt::Key_Return);
    EXPECT_EQ(celda(l, 1, 2), "contribuyente 050000");
    EXPECT_LT(leidas(), 400);

    // Positioning on a taxpayer near the end of the order.
    vb::Collection seleccion = vb::Collection::New();
    l.InicializarColeccionSeleccion(seleccion);
    l.ModificarCampoElementoSel(seleccion, "C010_NIF", "00000005t");
    l.Posicionar(seleccion);
    EXPECT_EQ(l.lngPosicionSeleccion(), n - 4);
    EXPECT_EQ(vb::CStr(l.colElementoSeleccionado()["C010_NIF"]), "00000005T");
    EXPECT_EQ(vb::CStr(l.colElementoSiguiente()["C010_NIF"]), "00000004T");
    EXPECT_EQ(vb::CStr(l.colElementoAnterior()["C010_NIF"]), "00000006T");
    EXPECT_LT(leidas(), 500);
    EXPECT_TRUE(cajas.boxes().empty());
}

}  // namespace

// The sort button: the order chosen in the window is saved and the rows come in it, the
// selected row staying selected; a cancel writes nothing but makes later orders the user's.
TEST_F(ListaTest, SortWindowSavesTheChosenOrder) {
    filas(3);
    auto l = lista();
    l->CargarDatos(true, true);
    l->SeleccionarFilaLista(l->lsvLista(), 1);  // R01
    auto ini = [&](const char* clave) { return l->INI_strLeerString(dir / "ZEPRA_2011.ini", "CONF_FIX", clave, "-"); };
    QTimer::singleShot(100, [&] {
        auto* w = l->findChild<list::frmListaOrdenar*>();
        ASSERT_NE(w, nullptr);
        w->SoltarEnOrden("Nombre", nullptr);
        w->lvOrden()->topLevelItem(0)->setSelected(true);
        w->lvOrden_DblClick();  // descending
        w->SoltarEnOrden("Clave", nullptr);
        if (const char* capturas = std::getenv("ZEPRA_CAPTURAS"))
            platform::ui::saveWindowPng(*w, std::string(capturas) + "/frmListaOrdenar_lista.png");
        w->cmdOrdenar(0)->click();
    });
    l->findChild<QPushButton*>("cmdOrden")->click();  // returns once the window is closed
    EXPECT_EQ(
        (std::vector<std::string>{ini("NUMEROCAMPOS"), ini("CAMPO_1"), ini("ORDEN_1"), ini("CAMPO_2"), ini("ORDEN_2")}),
        (std::vector<std::string>{"2", "NOMBRE", "DESC", "ID", "ASC"}));
    EXPECT_EQ((std::vector<std::string>{celda(*l, 1, 1), celda(*l, 2, 1), celda(*l, 3, 1)}),
              (std::vector<std::string>{"R03", "R02", "R01"}));
    EXPECT_EQ(l->lngPosicionSeleccion(), 3);
    EXPECT_EQ(vb::CStr(l->colElementoSeleccionado()["ID"]), "R01");
    ASSERT_NE(vista(*l).currentItem(), nullptr);
    EXPECT_EQ(vista(*l).currentItem()->text(0).toStdString(), "R01");
    EXPECT_EQ(marcadas(*l), std::vector<std::string>{"Nombre -"});
    // Loaded again, as after a restart: the saved order and its sign in the headings.
    auto otra = lista();
    otra->CargarDatos(true, true);
    EXPECT_EQ(celda(*otra, 1, 1), "R03");
    EXPECT_EQ(marcadas(*otra), std::vector<std::string>{"Nombre -"});

    // The window opens with the saved order; cancelling writes nothing.
    std::vector<std::string> ofrecido;
    QTimer::singleShot(100, [&] {
        auto* w = l->findChild<list::frmListaOrdenar*>();
        for (int i = 0; i < w->lvOrden()->topLevelItemCount(); ++i)
            ofrecido.push_back(w->lvOrden()->topLevelItem(i)->text(0).toStdString());
        w->cmdOrden(3)->click();
        w->cmdOrdenar(1)->click();
    });
    l->findChild<QPushButton*>("cmdOrden")->click();
    EXPECT_EQ(ofrecido, (std::vector<std::string>{"Nombre", "Clave"}));
    EXPECT_EQ(ini("NUMEROCAMPOS"), "2");
    // A fresh control: a cancel leaves the file alone, the next order set is saved.
    dir.put("ZEPRA_2011.ini", "");
    auto m = lista();
    QTimer::singleShot(100, [&] { m->findChild<list::frmListaOrdenar*>()->cmdOrdenar(1)->click(); });
    m->findChild<QPushButton*>("cmdOrden")->click();
    EXPECT_EQ(ini("NUMEROCAMPOS"), "-");
    m->booEstablecerOrden("OTRO", {}, "ASC");
    EXPECT_EQ(ini("NUMEROCAMPOS"), "1");
    EXPECT_EQ(ini("CAMPO_1"), "OTRO");
    EXPECT_TRUE(cajas.boxes().empty());
}

// The search window stays within reach: once the sort window has closed it is in front again,
// the search button brings it back rather than opening a second one, and Esc closes it. The
// sort window goes with the control when the host closes it meanwhile.
TEST_F(ListaTest, SearchWindowComesBackAfterTheSortWindowAndEscClosesIt) {
    filas(3);
    auto l = lista();
    l->CargarDatos(true, true);
    QPointer<list::frmListaBuscar> buscar;
    bool activaTrasOrden = false, activaTrasBoton = false;
    int ventanas = 0;
    QTimer::singleShot(100, [&] {
        buscar = l->findChild<list::frmListaBuscar*>();
        if (!buscar) return;
        QTimer::singleShot(100, [&] { l->findChild<list::frmListaOrdenar*>()->cmdOrdenar(1)->click(); });
        l->findChild<QPushButton*>("cmdOrden")->click();  // returns once the sort window is closed
        QApplication::processEvents();
        activaTrasOrden = QApplication::activeWindow() == buscar.data();
        l->findChild<QPushButton*>("cmdBuscar")->click();  // the window open already
        QApplication::processEvents();
        ventanas = static_cast<int>(l->findChildren<list::frmListaBuscar*>().size());
        activaTrasBoton = QApplication::activeWindow() == buscar.data();
        QTest::keyClick(buscar.data(), Qt::Key_Escape);
    });
    l->findChild<QPushButton*>("cmdBuscar")->click();  // returns once the window is closed
    ASSERT_FALSE(buscar.isNull() && !activaTrasOrden && ventanas == 0) << "the search window never opened";
    EXPECT_TRUE(activaTrasOrden);
    EXPECT_EQ(ventanas, 1);
    EXPECT_TRUE(activaTrasBoton);
    EXPECT_TRUE(buscar.isNull());

    // The host closes the control while its sort window is open: the dialogue ends quietly.
    QPointer<ctrlLista> control = l.release();
    QTimer::singleShot(100, [&] { delete control.data(); });
    control->findChild<QPushButton*>("cmdOrden")->click();
    EXPECT_TRUE(control.isNull());
    EXPECT_TRUE(cajas.boxes().empty());
}

// Printing: the worked listing line for line with the clock set, the marks, widths and totals,
// and the runs that print nothing or only the heading.
struct ImprimirTest : ListaTest {
    platform::ScopedLinePrinter impresora;
    void SetUp() override {
        ListaTest::SetUp();
        platform::setClock([] { return vb::Date::fromParts(2026, 12, 17, 9, 5, 7); });
        programa->executeScript(R"(
INSERT INTO DefGListas VALUES
('DECL', 1, 'I', 9, 1000, 'NIF', 'TXT', 'T_DECL', 'x', 'NIF', 'NIF'),
('DECL', 2, 'I', 20, 2000, 'NOMBRE', 'TXT', 'T_DECL', NULL, 'Nombre', 'Izena'),
('DECL', 3, 'I', 5, 0, 'OCULTO', 'TXT', 'T_DECL', NULL, 'Oculto', 'Ezkutua');
)");
        trabajo->executeScript(
            "CREATE TABLE T_DECL (NIF TEXT, NOMBRE TEXT, OCULTO TEXT);"
            "INSERT INTO T_DECL VALUES ('11111111H', 'Zubiri Alberdi, Ane', 'x'),"
            " ('22222222J', 'Arana Goiri, Jon', 'y');");
    }
    void TearDown() override { platform::setClock({}); }
    void imprimir(ctrlLista& l) { l.findChild<QPushButton*>("cmdImprimirLista")->click(); }
};

TEST_F(ImprimirTest, WorkedListingLineForLine) {
    auto l = lista("DECL");
    int antes = 0;
    QObject::connect(l.get(), &ctrlLista::BeforePrint, [&] {
        ++antes;
        l->strTituloImpresion("Lista de Declarantes");
        l->strTituloModelo("130");
        l->TipoImpresion(1);
        l->intTamañoFuenteImpresion(9);
    });
    imprimir(*l);  // nothing loaded yet: only the event
    EXPECT_EQ(antes, 1);
    EXPECT_TRUE(cajas.boxes().empty());
    l->CargarDatos(true, true);
    platform::App::instance().title("Programa");
    imprimir(*l);
    ASSERT_EQ(cajas.boxes().size(), 1u);
    EXPECT_EQ(cajas.boxes()[0].text, "Va a imprimir los datos. ¿Está Vd. seguro?");
    EXPECT_EQ(cajas.boxes()[0].title, "Lista de Declarantes");
    ASSERT_EQ(impresora->documents.size(), 1u);
    const std::string guiones(41, '-'), b23(23, ' ');
    EXPECT_EQ(impresora->texts(0), (std::vector<std::string>{
                                       guiones,
                                       b23 + "Fecha : 17/12/2026",
                                       "          LISTA DE DECLARANTES   09:05:07",
                                       b23 + "Modelo:        130",
                                       "",
                                       guiones,
                                       "      NIF       Nombre              ",
                                       guiones,
                                       "",
                                       "   1.  11111111H Zubiri Alberdi, Ane ",
                                       "   2.  22222222J Arana Goiri, Jon    ",
                                   }));
    for (size_t i = 0; i < impresora->documents[0].size(); ++i) {
        EXPECT_EQ(impresora->documents[0][i].font.bold, i < 9) << i;
        EXPECT_EQ(impresora->documents[0][i].font.points, 9);
        EXPECT_EQ(impresora->documents[0][i].font.name, "Courier new");
    }
    EXPECT_EQ(impresora->jobs[0].name, "Lista de Declarantes");
    EXPECT_EQ(impresora->jobs[0].orientation, platform::Orientation::Portrait);
    EXPECT_EQ(platform::App::instance().title(), "Programa");

    // No: nothing printed. In Basque with a subtitle, landscape, named after the subtitle.
    cajas->script = {platform::Answer::No};
    imprimir(*l);
    EXPECT_EQ(impresora->documents.size(), 1u);
    QObject::disconnect(l.get(), &ctrlLista::BeforePrint, nullptr, nullptr);
    l->Idioma("E");
    l->strTituloImpresion("   ");
    l->strSubTituloImpresion("azpititulua");
    l->TipoImpresion(0);
    imprimir(*l);
    ASSERT_EQ(impresora->documents.size(), 2u);
    std::vector<std::string> eus = impresora->texts(1);
    ASSERT_GE(eus.size(), 5u);
    EXPECT_EQ(eus[1], b23 + "Data  : 17/12/2026");
    EXPECT_EQ(eus[2], b23 + "Ordua :   09:05:07");  // an empty title covers nothing
    EXPECT_EQ(eus[3], b23 + "Eredua:        130");
    EXPECT_EQ(eus[4], "          AZPITITULUA" + std::string(30, ' '));
    EXPECT_EQ(impresora->jobs[1].name, "azpititulua");
    EXPECT_EQ(impresora->jobs[1].orientation, platform::Orientation::Landscape);
    EXPECT_EQ(cajas.boxes().back().text, "Datuak inprimatuko dituzu. Ziur al zaude?");
}

TEST_F(ImprimirTest, MarksWidthsAndTotals) {
    filas(3);
    trabajo->execute("UPDATE T_FIX SET IMPORTE = 123456789.5 WHERE ID = 'R03'");
    trabajo->execute("UPDATE T_FIX SET OCULTO = '1' WHERE ID = 'R01'");
    auto l = lista();
    l->CargarDatos(true, true);
    vb::Collection totales = vb::Collection::New();
    totales.Add(std::string(" importe "));
    totales.Add(std::string("IMPORTE"));  // named twice, added once
    l->colTotalesImpresion(totales);
    // Only the first row gets a mark; the others start empty.
    QObject::connect(l.get(), &ctrlLista::BeforeShow, [](vb::Collection& fila, std::string& marca) {
        if (vb::CStr(fila.Item(1)) == "R01") marca = "*x";
    });
    imprimir(*l);
    ASSERT_EQ(impresora->documents.size(), 1u);
    std::vector<std::string> t = impresora->texts(0);
    // No title: separator, header, separator, blank, three rows, then the totals block.
    ASSERT_EQ(t.size(), 11u);
    // Widths: Clave 5, Nombre 30, Importe 14 (its widest amount), Fecha 10, Otro 5.
    const std::string cabecera = std::string(" Clave") + " " + std::string("Nombre") + std::string(24, ' ') + " " +
                                 std::string(7, ' ') + "Importe" + " " + "  Fecha   " + " " + "Otro ";
    EXPECT_EQ(t[1], "     " + cabecera);
    EXPECT_EQ(t[0], std::string(vb::Len(cabecera) + 10, '-'));
    EXPECT_EQ(t[4], "   1.* R01   Nombre 1" + std::string(29, ' ') + "1.234,50 01/02/2011 o1   ");
    EXPECT_EQ(t[5], "   2.  R02   Nombre 2" + std::string(37, ' ') + " 01/02/2011 o2   ");
    EXPECT_EQ(t[6], "   3.  R03   Nombre 3" + std::string(23, ' ') + "123.456.789,50 01/02/2011 o3   ");
    EXPECT_EQ(t[7], "");
    EXPECT_EQ(t[9], "     " + std::string(38, ' ') + "123.458.024,00" + std::string(17, ' '));
    EXPECT_EQ(cajas.boxes().size(), 1u);  // the confirmation alone

    // A total over a text that is no number says so and keeps its amount.
    totales.Add(std::string("NOMBRE"));
    imprimir(*l);
    EXPECT_EQ(cajas.boxes().size(), 5u);  // the confirmation and one box per row
    EXPECT_EQ(cajas.boxes()[2].title, "Imprimir ListView");
}

TEST_F(ImprimirTest, EmptyAndLongResults) {
    // Rows the reader cannot give (a field named K_CLAVE): one box, then the header alone.
    programa->executeScript(
        "INSERT INTO DefGListas VALUES ('KCL', 1, 'I', 5, 1000, 'K_CLAVE', 'TXT', 'T_K', 'x', 'K', 'K');");
    trabajo->executeScript("CREATE TABLE T_K (K_CLAVE TEXT); INSERT INTO T_K VALUES ('a');");
    auto k = lista("KCL");
    k->CargarDatos(true, true);
    k->colTotalesImpresion(vb::Collection::New());
    const size_t antes = cajas.boxes().size();
    imprimir(*k);
    ASSERT_EQ(cajas.boxes().size(), antes + 2);  // the confirmation, then the missing rows
    EXPECT_EQ(cajas.boxes().back().title, "Imprimir ListView");
    ASSERT_EQ(impresora->documents.size(), 1u);
    EXPECT_EQ(impresora->texts(0).size(), 4u);

    // 10,000 rows: the last number prints whole.
    auto l = lista();
    trabajo->execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000)"
        " INSERT INTO T_FIX (ID, NOMBRE) SELECT 'R' || i, 'N' FROM n");
    l->CargarDatos(true, true);
    imprimir(*l);
    ASSERT_EQ(impresora->documents.size(), 2u);
    std::vector<std::string> t = impresora->texts(1);
    ASSERT_EQ(t.size(), 4u + 10000u);
    EXPECT_EQ(t[4 + 9998].substr(0, 6), "9999. ");
    EXPECT_EQ(t.back().substr(0, 7), "10000. ");
}
