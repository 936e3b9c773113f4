// The returns grid of the main program on a working database with returns of its own: rows,
// headers, the row selected again, the dependent buttons, the refused query and the load asked
// for during another; and the grid printed as a listing on the recording printer and to PDF.
#include "screens/ui/clsControladorGrid.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTimer>

#include "platform/LinePrinter.h"
#include "platform/ui/Formulario.h"
#include "platform/ui/QtLinePrinter.h"
#include "platform/ui/WindowShot.h"
#include "screens/tests/Entorno.h"

namespace {

using platform::ScopedMessageRecorder;
using platform::ui::nombrar;
using screens::clsControladorGrid;
using screens::FlexGrid;

// The counters are inserted out of order, so rows coming back as 101, 102, 103 show that the
// requested order was applied. The first taxpayer's totals add up to 1234.56, the figure the
// printed listings expect; the other taxpayer has a single return, 104, with an empty date.
const char* const kDeclaraciones = R"(
INSERT INTO [DECLARACION 130] (NIF, EJERCICIO, PERIODO, CONTADOR, GP10_TOTAL, FECHA) VALUES
  ('12345678Z', 2012, '2T', 102, 200, '20-07-2012'),
  ('12345678Z', 2012, '1T', 101, 1000, '20-04-2012'),
  ('12345678Z', 2012, '3T', 103, 34.56, '20-10-2012'),
  ('87654321X', 2012, '1T', 104, 5, '');
)";

// A form with the grid and four indexed buttons. Qt deletes the widgets along with the window,
// their parent, so the raw pointers need no release.
struct Ventana : platform::ui::Formulario {
    Ventana() {
        grid = nombrar(new FlexGrid(this), "grdDeclaraciones");
        grid->Cols(8);
        grid->Rows(2);
        grid->resize(600, 200);
        for (int i = 0; i < 4; ++i) cmd[i] = nombrar(new QPushButton(this), "cmd", i);
    }
    FlexGrid* grid;
    QPushButton* cmd[4];
};

// Sets up the controller as a screen would, leaving the load itself to each test. Derived fixtures
// pass other SQL, which replaces the default returns instead of adding to them. Members are built
// in declaration order, so rec is already listening when the constructor body configures the
// controller.
struct ControladorGrid : ::testing::Test {
    explicit ControladorGrid(const std::string& extraTrabajo = kDeclaraciones) : e({}, extraTrabajo) {
        // Field 1 is the counter, the value that ValoresSeleccion_ADD is later matched against.
        c.AddCampoSeleccion(1);
        // Button 0 is left out on purpose: it must stay enabled when the list is empty.
        for (int16_t i = 1; i <= 3; ++i) c.AddControlDependiente("Cmd", i);
        c.AddCondicionConsulta("NIF", "=", vb::Variant("12345678Z"));
        // Each pair is width and alignment. A width of 0 hides the column. AddColumna counts from
        // 1 and the grid from 0, so the pair {0, 1} at index 1 is added as column 2 and checked as
        // grid column 1.
        const int32_t columnas[8][2] = {{750, 4}, {0, 1}, {0, 1}, {1000, 3}, {2000, 0}, {0, 0}, {1000, 6}, {1500, 3}};
        for (int32_t i = 0; i < 8; ++i) c.AddColumna(i + 1, columnas[i][0], columnas[i][1]);
        c.Inicializar(e.pantallas, e.conexiones, e.trabajo, e.objetos, v.formRef(), "LISTA_DECLARACIONES", "LST02_ITEM",
                      "C", *v.grid);
        // The counter comes first in the order, so the row numbers expected by the tests follow
        // the counters.
        for (const char* campo : {"CONTADOR", "NIF", "EJERCICIO", "PERIODO"}) orden.Add(campo);
    }
    std::vector<std::string> fila(int32_t r) {
        std::vector<std::string> celdas;
        for (int32_t col = 0; col < v.grid->Cols(); ++col) celdas.push_back(v.grid->TextMatrix(r, col));
        return celdas;
    }
    screens::testing::Entorno e;
    Ventana v;
    clsControladorGrid c;
    vb::Collection orden = vb::Collection::New();
    ScopedMessageRecorder rec;
};

TEST_F(ControladorGrid, ReturnsOfATaxpayerUnderSpanishHeaders) {
    c.ValoresSeleccion_RESET();
    c.ValoresSeleccion_ADD(vb::Variant(int32_t{102}));
    c.CargarGrid(orden, true);
    EXPECT_TRUE(rec.boxes().empty()) << rec.boxes()[0].title << ": " << rec.boxes()[0].text;
    EXPECT_EQ(c.lngFilas(), 3);
    ASSERT_EQ(v.grid->Rows(), 4);
    EXPECT_EQ(fila(0), (std::vector<std::string>{"Número", "NIF", "Periodo", "Ejercicio", "Periodo", "Periodo",
                                                 "Resultado", "Fecha"}));
    EXPECT_EQ(fila(1), (std::vector<std::string>{"101", "12345678Z", "1T", "2012", "Primer trimestre",
                                                 "Lehen hiruhilekoa", "1.000,00", "20-04-2012"}));
    EXPECT_EQ(v.grid->TextMatrix(3, 6), "34,56");
    EXPECT_EQ(c.lngFilaSeleccionada(), 2);  // the remembered counter
    // The selection reaches the last of the eight columns, so the whole row is marked.
    EXPECT_EQ(v.grid->ColSel(), 7);
    EXPECT_TRUE(v.grid->isColumnHidden(1));
    EXPECT_EQ(v.grid->ColAlignment(6), 6);
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(v.cmd[i]->isEnabled()) << i;
    v.resize(640, 220);
    // Leaves a picture of the grid in the test folder; nothing is compared with it.
    platform::ui::saveWindowPng(*v.grid, e.carpeta / "grid.png");

    // Selection values the positions cannot match: the first row.
    c.ValoresSeleccion_ADD(vb::Variant(int32_t{7}));
    c.CargarGrid(orden, true);
    EXPECT_EQ(c.lngFilaSeleccionada(), 1);

    // A taxpayer without returns: the header and one blank row, the buttons disabled.
    c.RemoveCondicionConsulta("NIF");
    c.AddCondicionConsulta("NIF", "=", vb::Variant("00000000T"), "NIF");
    c.CargarGrid(orden, true);
    EXPECT_EQ(c.lngFilas(), 0);
    ASSERT_EQ(v.grid->Rows(), 2);
    EXPECT_EQ(fila(0)[0], "Número");
    EXPECT_EQ(fila(1), std::vector<std::string>(8));
    // The blank row counts as selected although lngFilas is 0, so the selected row alone does not
    // tell whether there is data.
    EXPECT_EQ(c.lngFilaSeleccionada(), 1);
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(v.cmd[i]->isEnabled()) << i;
    EXPECT_TRUE(v.cmd[0]->isEnabled());
    EXPECT_TRUE(rec.boxes().empty());
}

// A load asked for while another yields (another taxpayer chosen meanwhile) runs once the first
// ends: the grid ends with the later query's rows, never mixed with the earlier one's.
TEST_F(ControladorGrid, ALoadAskedForDuringAnotherRunsOnceItEnds) {
    int intentos = 0;
    // A zero timer fires as soon as events are processed. Nothing in the test runs an event loop,
    // so it can only fire while the CargarGrid below yields, which puts the second request inside
    // the first load.
    QTimer::singleShot(0, [&] {
        ++intentos;
        // The fixture's condition has to go first: no return can belong to both taxpayers. It is
        // removed by field name although it was added without a key.
        c.RemoveCondicionConsulta("NIF");
        c.AddCondicionConsulta("NIF", "=", vb::Variant("87654321X"), "NIF");
        c.CargarGrid(orden, false);
    });
    c.CargarGrid(orden, false);
    // Proves that the nested request really took place; without it the row checks would say
    // nothing about overlapping loads.
    EXPECT_EQ(intentos, 1);
    EXPECT_EQ(c.lngFilas(), 1);
    EXPECT_EQ(v.grid->Rows(), 2);
    EXPECT_EQ(v.grid->TextMatrix(1, 0), "104");
    EXPECT_EQ(v.grid->TextMatrix(1, 1), "87654321X");
    EXPECT_TRUE(rec.boxes().empty());
}

// Forty returns, more than the 200-pixel grid can show at once. Counter i falls on row i, so the
// remembered counter 35 is also the expected row.
struct MuchasDeclaraciones : ControladorGrid {
    // Static because it is called to build the base's argument, before any object exists. For i =
    // 1 it yields ('12345678Z', 1981, '1T', 1, 1), and later rows are preceded by a comma.
    static std::string filas() {
        std::string sql = "INSERT INTO [DECLARACION 130] (NIF, EJERCICIO, PERIODO, CONTADOR, GP10_TOTAL) VALUES ";
        for (int i = 1; i <= 40; ++i)
            sql += std::string(i > 1 ? ", " : "") + "('12345678Z', " + std::to_string(1980 + i) + ", '1T', " +
                   std::to_string(i) + ", " + std::to_string(i) + ")";
        return sql + ";";
    }
    MuchasDeclaraciones() : ControladorGrid(filas()) {}
};

TEST_F(MuchasDeclaraciones, TheRememberedRowIsBroughtIntoView) {
    v.show();
    c.ValoresSeleccion_ADD(vb::Variant(int32_t{35}));
    c.CargarGrid(orden, false);
    EXPECT_EQ(c.lngFilaSeleccionada(), 35);
    // With false as second argument the row is selected but the grid is not scrolled. The next
    // load passes true and scrolls to it, still using the value remembered before the first.
    EXPECT_FALSE(v.grid->RowIsVisible(35));
    c.CargarGrid(orden, true);
    EXPECT_EQ(c.lngFilaSeleccionada(), 35);
    EXPECT_TRUE(v.grid->RowIsVisible(35));
    EXPECT_GT(v.grid->TopRow(), 1);
}

// Drops the view from the working copy before anything connects to it, so the list's query has
// nothing to read from.
struct SinVista : ControladorGrid {
    SinVista() : ControladorGrid("DROP VIEW V_LISTA_DECLARACIONES;") {}
};

TEST_F(SinVista, ARefusedQueryIsSaidNotShownAsAnEmptyList) {
    c.CargarGrid(orden, false);
    // Whatever the storage said of it, the list says it could not read its rows.
    ASSERT_FALSE(rec.boxes().empty());
    EXPECT_EQ(rec.boxes().back().title, "Cargar Grid");
    EXPECT_EQ(c.lngFilas(), 0);
    // The grid looks just as it does for a taxpayer without returns; the message box is what tells
    // the two cases apart.
    EXPECT_EQ(v.grid->Rows(), 2);
    EXPECT_FALSE(v.cmd[1]->isEnabled());
}

TEST_F(ControladorGrid, PrintsTheRowsAsAListingWithTotals) {
    c.CargarGrid(orden, false);
    vb::Collection totales = vb::Collection::New();
    totales.Add("GP10_TOTAL");
    // Differs in case and by a leading blank, so names must be normalised before they are
    // compared; adding the column twice would print 2.469,12.
    totales.Add(" gp10_total");  // named twice, added once
    int32_t tama = 7;
    platform::ScopedLinePrinter impresora;
    c.ImprimirFlexGrid("Declaraciones", "del declarante", *v.grid, c.Datos(), e.objetos, "LST02_ITEM", "C", totales,
                       true, tama);
    EXPECT_TRUE(rec.boxes().empty()) << rec.boxes()[0].title << ": " << rec.boxes()[0].text;
    ASSERT_EQ(impresora->documents.size(), 1u);
    EXPECT_EQ(impresora->jobs[0].name, "Declaraciones");
    EXPECT_EQ(impresora->jobs[0].orientation, platform::Orientation::Landscape);
    // The listing is 94 characters wide and titles are centred in it: DECLARACIONES has 13,
    // leaving 81 blanks split 40 and 41, and DEL DECLARANTE has 14, leaving 40 on each side.
    const std::string regla(94, '-');
    const std::vector<std::string> esperadas = {
        regla,
        "",
        std::string(40, ' ') + "DECLARACIONES" + std::string(41, ' '),
        "",
        std::string(40, ' ') + "DEL DECLARANTE" + std::string(40, ' '),
        "",
        "        Número   Ejer Periodo                                        Resultado   Fecha   ",
        regla,
        "",
        "   1.    101     2012 Primer trimestre                                1.000,00 20-04-2012",
        "   2.    102     2012 Segundo trimestre                                 200,00 20-07-2012",
        "   3.    103     2012 Tercer trimestre                                   34,56 20-10-2012",
        "",
        regla,
        "                                                                      1.234,56           ",
        regla};
    EXPECT_EQ(impresora->texts(0), esperadas);
    for (const auto& linea : impresora->documents[0]) {
        EXPECT_EQ(linea.font.points, 7);
        EXPECT_EQ(linea.font.name, "Courier new");
    }
    EXPECT_TRUE(impresora->documents[0][0].font.bold);
    EXPECT_FALSE(impresora->documents[0][9].font.bold);
    EXPECT_TRUE(impresora->documents[0][14].font.bold);
}

TEST_F(ControladorGrid, RowNumbersAndTotalsArePrintedWhole) {
    c.CargarGrid(orden, false);
    vb::Collection filas = vb::Collection::New();
    // Repeats the three loaded rows in turn, which reaches five-digit row numbers without 10000
    // returns in the database.
    for (int i = 0; i < 10000; ++i) filas.Add(c.Datos().Item(1 + i % 3));
    vb::Collection totales = vb::Collection::New();
    totales.Add("EJERCICIO");  // 4 characters wide; its total needs 13
    int32_t tama = 8;
    platform::ScopedLinePrinter impresora;
    c.ImprimirFlexGrid("", "", *v.grid, filas, e.objetos, "LST02_ITEM", "C", totales, false, tama);
    std::vector<std::string> lineas = impresora->texts(0);
    // Four lines stand before the rows and four after them, so row n is at index 3 + n and the
    // total is next to last.
    ASSERT_EQ(lineas.size(), 4u + 10000u + 4u);
    // The year column grows to 13 characters to hold its total, and the year is centred in it: 9
    // spare blanks give 4 before and 5 after. Those 4 and the usual 5 between counter and year
    // make the 9 blanks here.
    EXPECT_EQ(lineas[4].substr(0, 25), "   1.    101" + std::string(9, ' ') + "2012");
    EXPECT_EQ(lineas[4 + 9998].substr(0, 6), "9999. ");
    EXPECT_EQ(lineas[4 + 9999].substr(0, 6), "10000.");
    // 10000 rows of 2012 add up to 20.120.000,00, which has 13 characters and must not be cut to
    // the 4 of the column.
    EXPECT_EQ(lineas[lineas.size() - 2].substr(0, 30), "                 20.120.000,00");
    EXPECT_EQ(impresora->jobs[0].orientation, platform::Orientation::Portrait);
}

TEST_F(ControladorGrid, PrintedToPdfTheListingReads) {
    c.CargarGrid(orden, false);
    vb::Collection totales = vb::Collection::New();
    totales.Add("GP10_TOTAL");
    int32_t tama = 8;
    const std::string pdf = e.carpeta / "listado.pdf";
    // The printer is shared by the whole program, so the previous one is kept and put back as soon
    // as the listing is printed; later tests would otherwise print to this PDF.
    auto anterior = platform::setLinePrinter(std::make_shared<platform::ui::QtLinePrinter>(pdf));
    c.ImprimirFlexGrid("Declaraciones", "", *v.grid, c.Datos(), e.objetos, "LST02_ITEM", "C", totales, false, tama);
    platform::setLinePrinter(anterior);
    // Needs the pdftotext tool on the machine. The -layout option keeps the horizontal spacing, on
    // which the search for "   3." with its leading blanks depends.
    std::string texto = platform::testing::capture("pdftotext -layout '" + pdf + "' -");
    for (const char* s : {"DECLARACIONES", "Primer trimestre", "1.000,00", "1.234,56", "   3."})
        EXPECT_NE(texto.find(s), std::string::npos) << s << "\n" << texto;
}

}  // namespace
