// The list-view wrapper on a real tree widget (offscreen): columns and keys, rows and amount
// detection, ordering and its header marks, the saved layout, selection, and the text listing.
#include "common/ui/clsListView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>

#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/IniFile.h"
#include "platform/LinePrinter.h"
#include "platform/MessageBox.h"
#include "platform/TextFile.h"
#include "platform/tests/TestDir.h"
#include "platform/ui/QtApp.h"
#include "platform/ui/QtLinePrinter.h"
#include "runtime/Error.h"
#include "runtime/Regional.h"

using common::clsListView;

namespace {

// Builds an unkeyed collection in the order given. The tests use it for row values as well as for
// the widths and extra title lines of a listing.
vb::Collection valores(std::initializer_list<vb::Variant> items) {
    vb::Collection c = vb::Collection::New();
    for (const vb::Variant& v : items) c.Add(v);
    return c;
}

// Takes a 1-based position among the columns the widget shows, so hidden ones are not counted. The
// text includes the order mark, as in "NIF +".
std::string cabecera(const clsListView& lv, int indice) {
    return lv.Control()->headerItem()->text(indice - 1).toStdString();
}

// Row and column count from 1 as in the wrapper, and the column is shifted to Qt's 0-based one.
// Rows go by their current position, so the result follows any reordering.
std::string texto(const clsListView& lv, int fila, int columna) {
    return lv.Fila(fila)->text(columna - 1).toStdString();
}

// Reduces the recorded boxes to their titles, in the order shown, so one comparison checks both
// how many there were and where they came from.
std::vector<std::string> titulos(const std::vector<platform::Box>& cajas) {
    std::vector<std::string> r;
    for (const auto& c : cajas) r.push_back(c.title);
    return r;
}

// Shares one widget, one wrapper and one box recorder per test. Tests call Conectar themselves,
// directly or through dosColumnas, because its switches for ordering and multiple selection differ
// between them.
struct ListViewTest : ::testing::Test {
    void SetUp() override {
        vista.setObjectName("lsvLista");
        // Set before any Conectar, which keeps a file name already given. Otherwise the name would
        // come from the widget's object name and a save would land outside the test folder.
        lv.strFicheroConfiguracion(dir / "lista.ini");
    }
    // A list of two visible columns, "Nombre" and "NIF", with the given rows (name, NIF).
    void dosColumnas(std::initializer_list<std::pair<const char*, const char*>> filas, bool ordenar = true) {
        lv.Conectar(&vista, true, ordenar, false);
        // The last argument is the column's tag, which the text listing reads as a width in
        // characters: 5 for the name and 3 for the NIF. The 1500 and 900 are screen widths in
        // twips, at 15 to the pixel, so 100 and 60 pixels.
        lv.booAgregarColumna("Nombre", 1500, -1, true, 0, "5");
        lv.booAgregarColumna("NIF", 900, -1, true, 0, "3");
        int n = 0;
        // Keys number the rows in the order they are added, not as displayed. With ordering on, K1
        // may therefore sit on another row than the first.
        for (const auto& [nombre, nif] : filas) lv.booAgregarFila(valores({nombre, nif}), "K" + std::to_string(++n));
    }
    std::vector<std::string> nombres() const {
        std::vector<std::string> r;
        for (int i = 1; i <= lv.lngElementos(); ++i) r.push_back(texto(lv, i, 1));
        return r;
    }

    // The comma expression runs the call and then yields true. Members are initialised in the
    // order they are declared, so this one must stay above the widget.
    bool aplicacion = (platform::ui::ensureApplication(), true);  // before any widget
    platform::testing::TestDir dir;
    platform::ScopedMessageRecorder cajas;
    QTreeWidget vista;
    clsListView lv;
};

TEST_F(ListViewTest, ColumnsGetKeysAndRowsSkipHiddenValues) {
    lv.Conectar(&vista, true, false, false);
    EXPECT_EQ(vista.columnCount(), 0);  // the widget's own default header is gone
    EXPECT_TRUE(lv.booAgregarColumna("A", -1, 1));
    EXPECT_TRUE(lv.booAgregarColumna("B", 900, -1, false));
    EXPECT_TRUE(lv.booAgregarColumna("C", 1500, 1));
    EXPECT_TRUE(lv.booAgregarColumna("D", -1, -1));

    ASSERT_EQ(lv.colColumnas().Count(), 4);
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        vb::Collection registro = lv.colColumnas().Sub(i);
        // Keys count from 0 while positions count from 1, so the record at position 2 is K_1. The
        // hidden column B keeps its record and its number.
        EXPECT_EQ(registro["KEY"], vb::Variant("K_" + std::to_string(i - 1)));
        EXPECT_EQ(lv.colColumnas().KeyAt(i), "K_" + std::to_string(i - 1));
    }
    EXPECT_EQ(lv.colColumnas().Sub("K_1")["VISIBLE"], vb::Variant(false));
    // Four columns are declared but B is hidden, so the widget has three: C is its column 1 and D
    // its column 2, counted from 0.
    ASSERT_EQ(vista.columnCount(), 3);
    EXPECT_EQ(cabecera(lv, 2), "C");
    // The first column stays left-aligned whatever was asked; the others keep their alignment.
    EXPECT_EQ(vista.headerItem()->textAlignment(0) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(vista.headerItem()->textAlignment(1) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(vista.columnWidth(1), 100);  // 1500 twips
    // A width of -1 leaves the section at the header's default size.
    EXPECT_EQ(vista.columnWidth(2), vista.header()->defaultSectionSize());

    // A row brings one value for each declared column, hidden ones included. "b" is consumed and
    // dropped, so "c" lands in the second visible column.
    EXPECT_TRUE(lv.booAgregarFila(valores({"a", "b", "c", ""}), "Uno", "", true, "etiqueta", false, 0x0000FF));
    ASSERT_EQ(lv.lngElementos(), 1);
    EXPECT_EQ(texto(lv, 1, 1), "a");
    EXPECT_EQ(texto(lv, 1, 2), "c");
    EXPECT_EQ(texto(lv, 1, 3), " ");  // an empty value shows as a blank
    QTreeWidgetItem* fila = lv.Fila(1);
    EXPECT_TRUE(fila->font(0).bold());
    EXPECT_TRUE(fila->font(1).bold());
    // The colour carries red in its lowest byte, so 0x0000FF is pure red. Read in Qt's own RGB
    // order it would come out blue.
    EXPECT_EQ(fila->foreground(1).color(), QColor(255, 0, 0));
    EXPECT_EQ(fila->textAlignment(1) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(lv.strKeyFila(1), "Uno");
    EXPECT_EQ(lv.strTagFila(1), "etiqueta");
    EXPECT_TRUE(cajas.boxes().empty());

    // A key already in the list, whatever its case, adds no row.
    EXPECT_FALSE(lv.booAgregarFila(valores({"x", "y", "z", "w"}), "UNO"));
    EXPECT_EQ(lv.lngElementos(), 1);
    ASSERT_EQ(cajas.boxes().size(), 1u);
    EXPECT_EQ(cajas.boxes()[0].title, "Agregar Fila");

    // Two values more than declared columns: one box for each, neither shown.
    EXPECT_FALSE(lv.booAgregarFila(valores({"p", "q", "r", "s", "t", "u"}), "Dos"));
    // The fifth and sixth values have no column, which adds two boxes to the one before. The
    // result is false, yet the row stays and its key can be looked up.
    EXPECT_EQ(cajas.boxes().size(), 3u);
    EXPECT_EQ(lv.lngElementos(), 2);
    EXPECT_EQ(lv.Fila(2)->columnCount(), 3);
    EXPECT_EQ(lv.lngFilaPorKey("dos"), 2);

    // A collection that cannot be read: one box, no row.
    EXPECT_FALSE(lv.booAgregarFila(vb::Collection()));
    EXPECT_EQ(cajas.boxes().size(), 4u);
    EXPECT_EQ(lv.lngElementos(), 2);

    // Drops rows and their keys but keeps the columns, so the next row needs no new declarations.
    lv.Clear();
    EXPECT_EQ(lv.lngElementos(), 0);
    EXPECT_EQ(vista.columnCount(), 3);
    EXPECT_TRUE(lv.booAgregarFila(valores({"a", "b", "c", "d"}), "Uno"));  // the key is free again

    // Images by key (case ignored) or by 1-based index; an unknown one adds no row.
    QPixmap punto(8, 8);
    punto.fill(Qt::red);
    lv.AgregarImagen("Doc", QIcon(punto));
    EXPECT_TRUE(lv.booAgregarFila(valores({"i", "", "", ""}), "", "doc"));
    EXPECT_TRUE(lv.booAgregarFila(valores({"j", "", "", ""}), "", "1"));
    EXPECT_FALSE(lv.Fila(2)->icon(0).isNull());
    EXPECT_FALSE(lv.Fila(3)->icon(0).isNull());
    EXPECT_FALSE(lv.booAgregarFila(valores({"k", "", "", ""}), "", "nada"));
    // One image is loaded, so index 2 is out of range just as "nada" is an unknown key. Together
    // they bring the boxes from 4 to 6 and leave three rows.
    EXPECT_FALSE(lv.booAgregarFila(valores({"k", "", "", ""}), "", "2"));
    EXPECT_EQ(lv.lngElementos(), 3);
    EXPECT_EQ(cajas.boxes().size(), 6u);
}

TEST_F(ListViewTest, RowBeforeAnyColumnKeepsOnlyItsText) {
    lv.Conectar(&vista, true, false, false);
    EXPECT_FALSE(lv.booAgregarFila(valores({"a", "b"}), "", "", true));
    // With no column declared both values are surplus, so there is one box for each. The first
    // value still ends up as the row's text, while the bold asked for is not applied.
    EXPECT_EQ(cajas.boxes().size(), 2u);
    ASSERT_EQ(lv.lngElementos(), 1);
    EXPECT_EQ(texto(lv, 1, 1), "a");
    EXPECT_EQ(lv.Fila(1)->columnCount(), 1);
    EXPECT_FALSE(lv.Fila(1)->font(0).bold());  // left unstyled
}

TEST_F(ListViewTest, AmountDetectionWithSpanishMarks) {
    // The expected texts use "." for thousands and "," for decimals, so the marks are fixed here
    // rather than taken from the machine running the test.
    vb::ScopedRegional regional(vb::RegionalSettings{});
    struct Case {
        const char* valor;
        const char* detectado;
    };
    const Case cases[] = {
        {"1234,5", "1.234,50"},       {"-7", "-7,00"},        {"0,5", "0,5"}, {"12abc", "12abc"},
        {"01/02/2011", "01/02/2011"}, {"12345", "12.345,00"},
    };
    lv.Conectar(&vista, true, false, false);
    lv.booAgregarColumna("Valor");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.valor);
        lv.Clear();
        // The sixth argument turns amount detection on for the first row and off for the second,
        // which must show the value untouched. Detected amounts get thousands marks and two
        // decimals, so "12345" becomes "12.345,00". "0,5", "12abc" and the date stay as typed even
        // with detection on.
        lv.booAgregarFila(valores({c.valor}), "", "", false, "", true);
        lv.booAgregarFila(valores({c.valor}), "", "", false, "", false);
        EXPECT_EQ(texto(lv, 1, 1), c.detectado);
        EXPECT_EQ(texto(lv, 2, 1), c.valor);
    }
}

TEST_F(ListViewTest, OrderingMarksTheHeader) {
    dosColumnas({{"beta", "2"}, {"Alfa", "3"}, {"gamma", "1"}});
    EXPECT_EQ(nombres(), (std::vector<std::string>{"Alfa", "beta", "gamma"}));  // by text, case ignored

    // The column is counted from 1 here, but lngColumnaOrden and ColumnClick count from 0. Asking
    // for column 2 therefore reads back as 1.
    lv.OrdenarPorColumna(2, true);  // another column: ordered by it, direction unchanged
    EXPECT_EQ(lv.lngColumnaOrden(), 1);
    EXPECT_FALSE(lv.booOrdenDescendente());
    EXPECT_EQ(cabecera(lv, 1), "Nombre");
    EXPECT_EQ(cabecera(lv, 2), "NIF +");
    EXPECT_EQ(nombres(), (std::vector<std::string>{"gamma", "beta", "Alfa"}));

    lv.ColumnClick(1);  // the sort column again: reversed
    EXPECT_TRUE(lv.booOrdenDescendente());
    EXPECT_EQ(cabecera(lv, 2), "NIF -");
    EXPECT_EQ(nombres(), (std::vector<std::string>{"Alfa", "beta", "gamma"}));

    // Clicking a different column moves the mark and keeps the current direction, which is
    // descending here; a click reverses the order only on the column already sorted.
    lv.ColumnClick(0);
    EXPECT_EQ(lv.lngColumnaOrden(), 0);
    EXPECT_TRUE(lv.booOrdenDescendente());
    EXPECT_EQ(cabecera(lv, 1), "Nombre -");
    EXPECT_EQ(cabecera(lv, 2), "NIF");

    // A new row takes its place in the order; keys still find their rows after moves.
    lv.booAgregarFila(valores({"delta", "4"}), "K4");
    EXPECT_EQ(nombres(), (std::vector<std::string>{"gamma", "delta", "beta", "Alfa"}));
    EXPECT_EQ(lv.lngFilaPorKey("k2"), 4);

    // With the switch off the state changes but the headers and rows stay as they are.
    lv.booPermitirOrdenar(false);
    // The state still moves to the second column, and the click then reverses it to ascending. The
    // marks and rows keep showing the earlier descending order by name.
    lv.OrdenarPorColumna(2, true);
    EXPECT_EQ(lv.lngColumnaOrden(), 1);
    lv.ColumnClick(1);
    EXPECT_FALSE(lv.booOrdenDescendente());
    EXPECT_EQ(cabecera(lv, 1), "Nombre -");
    EXPECT_EQ(cabecera(lv, 2), "NIF");
    EXPECT_EQ(nombres(), (std::vector<std::string>{"gamma", "delta", "beta", "Alfa"}));
}

TEST_F(ListViewTest, LayoutSectionsFollowTheName) {
    for (const char* nombre : {"", "LISTA"}) {
        SCOPED_TRACE(nombre);
        clsListView otra;
        QTreeWidget w;
        std::string ini = dir / (std::string("l") + nombre + ".ini");
        otra.strNombre(nombre);
        otra.Conectar(&w, true, false, false);
        otra.booAgregarColumna("A", 1500);
        otra.booAgregarColumna("B", 750);
        otra.GuardarConfiguracion(ini);
        // A list with a name puts it before each section title, as in "[LISTA - Columna1]", so
        // several lists can share one file; without a name the titles stand alone.
        std::string prefijo = *nombre ? std::string(nombre) + " - " : "";
        std::string texto;
        ASSERT_TRUE(platform::readTextFile(ini, texto));
        // Column sections count from 1 and widths are stored in twips, not pixels. An unsorted
        // list writes Sorted=N and leaves SortKey out altogether.
        EXPECT_NE(texto.find("[" + prefijo + "Configuracion]\r\nSorted=N\r\nColumnas=2\r\n"), std::string::npos)
            << texto;
        EXPECT_NE(texto.find("[" + prefijo + "Columna1]\r\nAncho=1500\r\n"), std::string::npos) << texto;
        EXPECT_NE(texto.find("[" + prefijo + "Columna2]\r\nAncho=750\r\n"), std::string::npos) << texto;
        EXPECT_EQ(texto.find("SortKey"), std::string::npos);
    }
}

TEST_F(ListViewTest, SavedSortedLayoutComesBackInANewWrapper) {
    dosColumnas({{"b", "1"}, {"a", "2"}});
    lv.OrdenarPorColumna(2, false);
    // The second column is already the sort column, so this click reverses it. The saved state is
    // then index 1, descending, with a first column of 2250 twips.
    lv.ColumnClick(1);
    lv.AnchoColumna(1, 2250);
    lv.GuardarConfiguracion();

    clsListView nueva;
    QTreeWidget w;
    // Connected with ordering off and widths of 600, or 40 pixels, so the switch, the sort column
    // and the 150 and 60 pixels checked below can come only from the file.
    nueva.Conectar(&w, true, false, false);
    nueva.booAgregarColumna("Nombre", 600);
    nueva.booAgregarColumna("NIF", 600);
    nueva.booAgregarFila(valores({"a", "2"}));
    nueva.booAgregarFila(valores({"b", "1"}));
    // Called once the columns and rows are there, since it sets widths on the columns and orders
    // the rows. Descending by NIF puts "2" before "1", so "a" is first.
    nueva.CargarConfiguracion(lv.strFicheroConfiguracion());
    EXPECT_TRUE(nueva.booPermitirOrdenar());
    EXPECT_EQ(nueva.lngColumnaOrden(), 1);
    EXPECT_TRUE(nueva.booOrdenDescendente());
    EXPECT_EQ(w.columnWidth(0), 150);
    EXPECT_EQ(w.columnWidth(1), 60);
    EXPECT_EQ(cabecera(nueva, 2), "NIF -");
    EXPECT_EQ(w.topLevelItem(0)->text(0), "a");

    // An unsorted layout gives the widths and leaves the switch alone.
    lv.booPermitirOrdenar(false);
    lv.AnchoColumna(2, 1200);
    lv.GuardarConfiguracion(dir / "sin.ini");
    clsListView tercera;
    QTreeWidget w3;
    tercera.Conectar(&w3, true, true, false);
    tercera.booAgregarColumna("Nombre");
    tercera.booAgregarColumna("NIF");
    tercera.CargarConfiguracion(dir / "sin.ini");
    EXPECT_TRUE(tercera.booPermitirOrdenar());
    EXPECT_EQ(w3.columnWidth(1), 80);
    EXPECT_TRUE(cajas.boxes().empty());
}

TEST_F(ListViewTest, LoadingReadsWhatTheFileHolds) {
    dosColumnas({}, false);
    lv.booAgregarColumna("Tercera", 600);
    lv.CargarConfiguracion(dir / "no-existe.ini");
    EXPECT_FALSE(lv.booPermitirOrdenar());
    EXPECT_EQ(vista.columnWidth(0), 100);

    std::string ini = dir.put("hecho.ini",
                              "[Configuracion]\r\nSorted= s \r\nSortKey=2\r\nSortOrder=1\r\n"
                              "[Columna1]\r\nAncho=0\r\n[Columna2]\r\nAncho=abc\r\n[Columna3]\r\nAncho=1200,7\r\n");
    // " s " still counts as yes, since blanks and case are ignored. SortKey is 0-based, so 2 is
    // the third column, and SortOrder=1 means descending. Widths of 0 and "abc" fall back to the
    // 1500 and 900 declared, while "1200,7" is accepted and gives 80 pixels.
    lv.CargarConfiguracion(ini);
    EXPECT_TRUE(lv.booPermitirOrdenar());
    EXPECT_EQ(lv.lngColumnaOrden(), 2);
    EXPECT_TRUE(lv.booOrdenDescendente());
    EXPECT_EQ(cabecera(lv, 3), "Tercera -");
    EXPECT_EQ(vista.columnWidth(0), 100);
    EXPECT_EQ(vista.columnWidth(1), 60);
    EXPECT_EQ(vista.columnWidth(2), 80);
}

// A stored width the screen cannot show (no number, not above 0, infinite, beyond the widest
// screen) leaves the column the width its list gives it, which is what is saved again.
TEST_F(ListViewTest, AStoredWidthNoScreenShowsGivesTheColumnItsOwnWidth) {
    // Each pair is the text in the file and the pixels expected; 100 stands for a refused width,
    // being the column's own 1500 twips. The limit lies between 491505, which is exactly 32767
    // pixels at 15 twips each, and 491506.
    const std::pair<const char*, int> casos[] = {
        {"3000", 200},       {"491505", 32767},   {"491506", 100},     {"1E+300", 100}, {"1D999", 100},
        {"2147483647", 100}, {"2147483648", 100}, {"&H7FFFFFFF", 100}, {"-1500", 100},  {"0", 100},
        {"nan", 100},        {"inf", 100},        {"", 100},
    };
    for (const auto& [ancho, pixeles] : casos) {
        SCOPED_TRACE(ancho);
        // A new widget and wrapper for each case, so a width accepted in one pass cannot pass for
        // the fallback in the next.
        QTreeWidget w;
        clsListView l;
        l.Conectar(&w, true, false, false);
        l.booAgregarColumna("Nombre", 1500);
        l.CargarConfiguracion(dir.put("anchos.ini", std::string("[Columna1]\r\nAncho=") + ancho + "\r\n"));
        EXPECT_EQ(w.columnWidth(0), pixeles);
        l.GuardarConfiguracion(dir / "guardado.ini");
        const std::string guardado = platform::testing::readFile(dir / "guardado.ini");
        // An accepted width is written back as pixels times 15, so 200 gives 3000 again. A refused
        // one is replaced in the file by the declared 1500.
        EXPECT_NE(guardado.find("[Columna1]\r\nAncho=" + std::to_string(pixeles == 100 ? 1500 : pixeles * 15) + "\r\n"),
                  std::string::npos)
            << guardado;
    }
}

TEST_F(ListViewTest, ConnectKeepsTheFileName) {
    clsListView propia;
    QTreeWidget w;
    w.setObjectName("lsvDatos");
    propia.Conectar(&w, false, false, false);
    std::string primero = propia.strFicheroConfiguracion();
    // The default name is the widget's object name plus ".INI"; 13 is the length of the tail
    // compared, slash included.
    EXPECT_EQ(primero.substr(primero.size() - 13), "/lsvDatos.INI");
    w.setObjectName("otro");
    // Connecting again after the widget was renamed must not derive a new name, or the layout
    // would be looked for in another file.
    propia.Conectar(&w, false, false, false);
    EXPECT_EQ(propia.strFicheroConfiguracion(), primero);
    lv.Conectar(&vista, true, false, false);
    EXPECT_EQ(lv.strFicheroConfiguracion(), dir / "lista.ini");
}

TEST_F(ListViewTest, SelectionAndTheRowAfterADeletion) {
    dosColumnas({{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}, {"e", "5"}}, false);
    EXPECT_EQ(lv.lngSigSel_AlBorrar(), 0);  // nothing selected
    struct Case {
        int seleccionada;
        int siguiente;
        const char* clave;
    };
    // The answer is given in row numbers as they are before the deletion: the row below the
    // selected one, or the row above when the last is selected. So 3 gives 4 and 5 also gives 4.
    for (const Case& c : {Case{3, 4, "K4"}, Case{5, 4, "K4"}, Case{1, 2, "K2"}}) {
        SCOPED_TRACE(c.seleccionada);
        lv.SeleccionarFila(c.seleccionada);
        EXPECT_EQ(lv.lngElementoSeleccionado(), c.seleccionada);  // single selection: only it
        EXPECT_EQ(lv.lngSigSel_AlBorrar(), c.siguiente);
        EXPECT_EQ(lv.strSigKey_AlBorrar(), c.clave);
    }

    // The key is trimmed and compared without case. The second argument says what happens when no
    // row matches: with false nothing is selected, with true the first row is, both for an empty
    // key and for an unknown one.
    lv.SeleccionarFilaPorKey(" k3 ", false);
    EXPECT_EQ(lv.strKeyElementoSeleccionado(), "K3");
    vista.clearSelection();
    lv.SeleccionarFilaPorKey("", false);
    EXPECT_EQ(lv.lngElementoSeleccionado(), 0);
    EXPECT_EQ(lv.strKeyElementoSeleccionado(), "");
    lv.SeleccionarFilaPorKey("", true);
    EXPECT_EQ(lv.lngElementoSeleccionado(), 1);
    vista.clearSelection();
    lv.SeleccionarFilaPorKey("nadie", true);
    EXPECT_EQ(lv.lngElementoSeleccionado(), 1);

    lv.SeleccionarTodos();  // single selection: the last one stays
    vb::Collection filas = vb::Collection::New();
    EXPECT_TRUE(lv.booElementosSeleccionados(filas));
    EXPECT_EQ(filas.Count(), 1);
    EXPECT_EQ(filas[1], vb::Variant(5));

    while (lv.lngElementos() > 1) delete lv.Fila(1);
    lv.SeleccionarFila(1);
    EXPECT_EQ(lv.lngSigSel_AlBorrar(), 0);  // one row
    EXPECT_EQ(lv.lngFilaPorKey("K1"), 0);   // a removed row is no longer found
    lv.Clear();
    EXPECT_EQ(lv.lngElementos(), 0);
    EXPECT_TRUE(cajas.boxes().empty());
}

TEST_F(ListViewTest, MultipleSelectionAndCheckBoxes) {
    // The last argument allows several rows to be selected, so the calls to SeleccionarFila below
    // add to the selection instead of replacing it.
    lv.Conectar(&vista, true, false, true);
    lv.booAgregarColumna("N");
    lv.Checkboxes(true);
    for (int i = 1; i <= 5; ++i) lv.booAgregarFila(valores({std::to_string(i).c_str()}), "F" + std::to_string(i));
    lv.SeleccionarFila(2);
    lv.SeleccionarFila(5);
    // The call adds to the collection it is given and does not empty it: the old entry stays first
    // and the row numbers 2 and 5 follow.
    vb::Collection filas = valores({"ya estaba"});
    EXPECT_TRUE(lv.booElementosSeleccionados(filas));
    ASSERT_EQ(filas.Count(), 3);
    EXPECT_EQ(filas[2], vb::Variant(2));
    EXPECT_EQ(filas[3], vb::Variant(5));
    // With several rows selected, the single-row query answers with the topmost.
    EXPECT_EQ(lv.lngElementoSeleccionado(), 2);
    lv.SeleccionarTodos();
    vb::Collection todas = vb::Collection::New();
    lv.booElementosSeleccionados(todas);
    EXPECT_EQ(todas.Count(), 5);

    // Checked in the order 4, 1 to show that the result follows the rows and not the order of
    // checking.
    lv.Fila(4)->setCheckState(0, Qt::Checked);
    lv.Fila(1)->setCheckState(0, Qt::Checked);
    vb::Collection marcadas = vb::Collection::New();
    EXPECT_TRUE(lv.booElementosCheckeados(marcadas));
    ASSERT_EQ(marcadas.Count(), 2);
    EXPECT_EQ(marcadas[1], vb::Variant(1));
    EXPECT_EQ(marcadas[2], vb::Variant(4));

    // Not created with New(), so there is nowhere to put the row numbers: false and one box, even
    // though rows are selected.
    vb::Collection ninguna;
    EXPECT_FALSE(lv.booElementosSeleccionados(ninguna));
    EXPECT_EQ(titulos(cajas.boxes()), std::vector<std::string>{"Elementos seleccionados"});
}

// Without a widget, queries give 0 or an empty text and show nothing, while calls that would
// change columns report through a box and do not crash.
TEST_F(ListViewTest, UnboundWrapperAnswersEmpty) {
    clsListView suelta;
    EXPECT_EQ(suelta.lngElementos(), 0);
    EXPECT_EQ(suelta.lngElementoSeleccionado(), 0);
    EXPECT_EQ(suelta.lngSigSel_AlBorrar(), 0);
    EXPECT_EQ(suelta.strKeyElementoSeleccionado(), "");
    EXPECT_FALSE(suelta.booAgregarColumna("A"));
    EXPECT_EQ(suelta.colColumnas().Count(), 1);  // the record is kept all the same
    suelta.AnchoColumna(1, 100);
    EXPECT_EQ(titulos(cajas.boxes()), (std::vector<std::string>{"Agregar Columna", "Alineacion Columna"}));
}

// ---- The text listing ----

struct ImprimirTest : ListViewTest {
    void SetUp() override {
        ListViewTest::SetUp();
        platform::setClock([] { return vb::Date::fromParts(2026, 3, 9, 8, 5, 7); });
    }
    // The clock is set for the whole process, so an empty one is put back to keep the fixed date
    // out of later tests.
    void TearDown() override { platform::setClock({}); }

    // Builds the top of a listing for the two-column list: a rule, a blank line, the caller's
    // extra lines, then title, date and hour. The rule has 20 dashes because that is the length of
    // the heading line for widths 5 and 3.
    static std::vector<std::string> bloque(const std::vector<std::string>& extra = {}) {
        std::vector<std::string> r{std::string(5, ' ') + std::string(20, '-'), ""};
        for (const auto& t : extra) r.push_back(std::string(10, ' ') + t);
        r.push_back("          Listado     : Clientes");
        r.push_back("          Fecha       : 09/03/2026");
        r.push_back("          Hora        : 08:05:07");
        return r;
    }
    std::vector<std::string> lineas(const std::string& fichero) {
        std::string texto;
        EXPECT_TRUE(platform::readTextFile(fichero, texto));
        return platform::splitLines(texto);
    }
};

TEST_F(ImprimirTest, FileListingLinesUpHeadingsAndCells) {
    dosColumnas({{"Garcia Lopez", "12345678Z"}, {"Ibarra", "X1"}});
    lv.OrdenarPorColumna(1, false);  // marks "Nombre +"
    std::string fichero = dir.put("listado.txt", "lo que habia antes");
    // An empty widths collection makes the listing use the column tags, and a file name sends it
    // to that file instead of the printer. The earlier contents are replaced. Cells are cut or
    // padded to their width, so "Garcia Lopez" becomes "Garci" and "X1" gets one blank.
    lv.Imprimir("Clientes", vb::Collection(), 1, "Courier New", 8, valores({"Primera", "Segunda"}), fichero);

    const std::string guiones = std::string(5, ' ') + std::string(20, '-');
    std::vector<std::string> esperado = bloque({"Primera", "Segunda"});
    // The heading line: 5 blanks, "Nombr", blank, "NIF", blank, 5 blanks (20 characters).
    for (const std::string& l :
         {std::string(""), guiones, std::string(10, ' ') + "Nombr NIF      ", guiones, std::string(""),
          std::string(10, ' ') + "Garci 123 ", std::string(10, ' ') + "Ibarr X1  ", std::string(""), guiones})
        esperado.push_back(l);
    EXPECT_EQ(lineas(fichero), esperado);
    EXPECT_TRUE(cajas.boxes().empty());
}

TEST_F(ImprimirTest, AlignmentsWidthsAndEmptyList) {
    lv.Conectar(&vista, true, false, false);
    lv.booAgregarColumna("Codigo", -1, -1, true, 0, "");  // no width in its tag: left out
    lv.booAgregarColumna("Derecha", -1, 1, true, 0, "8");
    // The leading number of the tag counts, so "8x" gives 8. With the untagged column left out,
    // the rule is 5 + 8 + 1 + 8 + 1 + 5 = 28 dashes long.
    lv.booAgregarColumna("Centro", -1, 2, true, 0, "8x");
    std::string fichero = dir / "vacia.txt";
    lv.Imprimir("Clientes", vb::Collection(), 1, "Courier New", 8, vb::Collection(), fichero);
    std::vector<std::string> vacia = lineas(fichero);
    ASSERT_EQ(vacia.size(), 12u);
    const std::string guiones = std::string(5, ' ') + std::string(28, '-');
    EXPECT_EQ(vacia[0], guiones);
    EXPECT_EQ(vacia[6], guiones);
    // Headings are set to the left whatever the alignment of their column; alignment applies to
    // the cells, as the next listing shows.
    EXPECT_EQ(vacia[7], std::string(10, ' ') + "Derecha  Centro        ");
    EXPECT_EQ((std::vector<std::string>(vacia.begin() + 8, vacia.end())),
              (std::vector<std::string>{guiones, "", "", guiones}));

    lv.booAgregarFila(valores({"C1", "abcde", "abcde"}));
    lv.Imprimir("Clientes", vb::Collection(), 1, "Courier New", 8, vb::Collection(), fichero);
    // In a width of 8, "abcde" gets three blanks before it when right-aligned. Centred, the three
    // spare blanks split into one before and two after. One more blank follows each cell.
    EXPECT_EQ(lineas(fichero)[10], std::string(10, ' ') + "   abcde  abcde   ");

    // Widths given by the caller, one too few: a box for the column without one on each line.
    lv.Imprimir("Clientes", valores({4, 0}), 1, "Courier New", 8, vb::Collection(), fichero);
    std::vector<std::string> corta = lineas(fichero);
    EXPECT_EQ(corta[10], std::string(10, ' ') + "C1   ");
    EXPECT_EQ(titulos(cajas.boxes()), (std::vector<std::string>{"Imprimir", "Imprimir"}));
}

TEST_F(ImprimirTest, MissingFolderShowsTheBoxAndWritesNothing) {
    dosColumnas({{"a", "1"}});
    std::string fichero = dir / "no-hay/listado.txt";
    lv.Imprimir("Clientes", vb::Collection(), 1, "Courier New", 8, vb::Collection(), fichero);
    EXPECT_FALSE(platform::pathExists(dir / "no-hay"));
    ASSERT_EQ(cajas.boxes().size(), 1u);
    EXPECT_EQ(cajas.boxes()[0].title, "Imprimir");
    EXPECT_EQ(cajas.boxes()[0].icon, platform::Icon::Information);
    // The listing puts up a wait pointer, and Qt keeps override cursors on a stack, so a failure
    // that skipped the restore would leave the whole application waiting.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ImprimirTest, CharactersTheFileCannotHoldAreReported) {
    dosColumnas({{"Ωmega", "1"}});
    std::string fichero = dir / "listado.txt";
    lv.Imprimir("Clientes", vb::Collection(), 1, "Courier New", 8, vb::Collection(), fichero);
    // Windows-1252 has no omega, so a "?" takes its place. The cell keeps all five characters,
    // which shows that widths count characters and not the six UTF-8 bytes. The listing is written
    // in full and a single box reports the loss.
    EXPECT_EQ(lineas(fichero)[10], std::string(10, ' ') + "?mega 1   ");
    EXPECT_EQ(titulos(cajas.boxes()), std::vector<std::string>{"Imprimir"});
}

namespace {

// Takes a number of lines and refuses the next one.
struct ImpresoraQueSeCorta : platform::RecordingLinePrinter {
    int quedan = 0;
    bool relojVisto = false;
    void printLine(const std::string& text) override {
        relojVisto = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        // The count is tested before it is lowered, so a value of 4 lets four lines through and
        // the fifth raises. It raises before recording, so the refused line is not in the
        // document.
        if (quedan-- <= 0) vb::raise(482, "La impresora no responde.");
        RecordingLinePrinter::printLine(text);
    }
};

}  // namespace

TEST_F(ImprimirTest, PrinterGetsTheSameLinesWithBoldTitles) {
    dosColumnas({{"Garcia Lopez", "12345678Z"}});
    platform::ScopedLinePrinter impresora;
    // With no file name the listing goes to the installed printer, and 2 asks for landscape. The
    // title also becomes the name of the print job.
    lv.Imprimir("Clientes", vb::Collection(), 2, "Courier New", 10, vb::Collection(), "");
    ASSERT_EQ(impresora->documents.size(), 1u);
    const auto& doc = impresora->documents[0];
    // Twelve fixed lines plus one row. The title is at index 2, the first row at index 10 and the
    // closing rule at 12.
    ASSERT_EQ(doc.size(), 13u);
    EXPECT_EQ(doc[2].text, "          Listado     : Clientes");
    EXPECT_TRUE(doc[2].font.bold);
    EXPECT_FALSE(doc[0].font.bold);
    EXPECT_FALSE(doc[5].font.bold);
    EXPECT_EQ(doc[0].font.name, "Courier New");
    EXPECT_EQ(doc[0].font.points, 10);
    EXPECT_EQ(doc[0].orientation, platform::Orientation::Landscape);
    EXPECT_EQ(impresora->jobs[0].name, "Clientes");
    EXPECT_EQ(doc[10].text, std::string(10, ' ') + "Garci 123 ");
    EXPECT_TRUE(cajas.boxes().empty());

    // A line the printer refuses ends the listing with the box; the document is still ended.
    auto cortada = std::make_shared<ImpresoraQueSeCorta>();
    cortada->quedan = 4;
    auto anterior = platform::setLinePrinter(cortada);
    lv.Imprimir("Clientes", vb::Collection(), 1, "Courier New", 8, vb::Collection(), "");
    // The previous printer goes back before the checks, so a fatal assertion cannot leave the
    // failing one installed for later tests.
    platform::setLinePrinter(anterior);
    EXPECT_EQ(titulos(cajas.boxes()), std::vector<std::string>{"Imprimir"});
    EXPECT_TRUE(cortada->relojVisto);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // the pointer is back after the failure
    ASSERT_EQ(cortada->documents.size(), 1u);
    EXPECT_EQ(cortada->documents[0].size(), 4u);
}

TEST_F(ImprimirTest, PdfPrinterListingReadsBack) {
    dosColumnas({{"Garcia Lopez", "12345678Z"}, {"Ibarra", "X1"}});
    std::string pdf = dir / "listado.pdf";
    auto anterior = platform::ui::installQtLinePrinter(pdf);
    // Widths of 12 and 9 are exactly the lengths of "Garcia Lopez" and "12345678Z", so neither is
    // cut and both can be searched for whole.
    lv.Imprimir("Clientes", valores({12, 9}), 1, "Courier New", 9, vb::Collection(), "");
    platform::setLinePrinter(anterior);
    ASSERT_TRUE(platform::isFile(pdf));
    // Needs the pdftotext program on the machine running the test.
    std::string texto = platform::testing::capture("pdftotext -layout '" + pdf + "' -");
    for (const char* buscado : {"Listado : Clientes", "Fecha : 09/03/2026", "Garcia Lopez", "12345678Z", "Ibarra"}) {
        SCOPED_TRACE(buscado);
        // The spacing of extracted text depends on the layout, so runs of blanks are reduced to
        // one before searching. This is why the texts sought have a single blank before the colon,
        // where the listing itself has several.
        std::string compacto;
        for (char c : texto)
            if (!(c == ' ' && !compacto.empty() && compacto.back() == ' ')) compacto += c;
        EXPECT_NE(compacto.find(buscado), std::string::npos) << texto;
    }
    EXPECT_TRUE(cajas.boxes().empty());
}

}  // namespace
