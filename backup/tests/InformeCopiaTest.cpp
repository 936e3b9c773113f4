// The backup contents report: column definitions and the heap sort as tables of cases, the
// list-view wrapper's widths and print, and the contents window offscreen on a backup's database
// with three taxpayers, answered as a user would.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "backup/TextosInforme.h"
#include "backup/clsCampoConsulta.h"
#include "backup/clsOrdenacion.h"
#include "backup/tests/AyudasCopia.h"
#include "backup/tests/AyudasVentanas.h"
#include "backup/ui/ClsLLamarInforme.h"
#include "backup/ui/F_INFORME_CS.h"
#include "backup/ui/clsListView.h"
#include "common/UTL_FINI.h"
#include "platform/LinePrinter.h"
#include "platform/MessageBox.h"
#include "platform/tests/TestDir.h"
#include "platform/ui/Colocacion.h"
#include "platform/ui/QtApp.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowShot.h"
#include "runtime/Regional.h"
#include "runtime/Strings.h"

namespace {

namespace fs = std::filesystem;
using backup::clsCampoConsulta;
using backup::clsOrdenacion;
using backup::testing::sql;
using backup::ui::F_INFORME_CS;
using platform::Answer;
using platform::ScopedMessageRecorder;
using platform::testing::TestDir;
using platform::ui::pixelsToTwips;

// Handed to the window as strBDL and to ClsLLamarInforme in the same field; the tests pass the
// path as it stands and make no copy.
const std::string kPrograma = std::string(ZEPRA_APP_DIR) + "/ZEPRAR11.MDB";
// Copied into each test's own directory before rows are inserted, so the template keeps its
// contents from one test to the next.
const std::string kPlantilla = std::string(ZEPRA_APP_DIR) + "/ZEPRAW11VB.mdb";

// Builds a row the way booCargar takes it: a collection whose keys are the column names.
// Collection.Add takes the value first and the key second, the reverse of the pairs passed in.
vb::Collection fila(const std::vector<std::pair<std::string, std::string>>& valores) {
    vb::Collection c = vb::Collection::New();
    for (const auto& [k, v] : valores) c.Add(v, k);
    return c;
}

TEST(clsCampoConsulta, LoadsEachFieldOnItsOwn) {
    // A complete row that loads without a message. Its stray blanks and lower-case letters are
    // deliberate: they show which fields are trimmed and put in capitals (CAMPO, TIPO) and which
    // keep their text as it is (the titles and descriptions). VISIBLE has to stay last, because
    // the end of the test removes it with pop_back.
    const std::vector<std::pair<std::string, std::string>> base = {
        {"ORDEN", "1"},       {"CAMPO", " nif "},   {"TIPO", "im"},
        {"LONGITUD", "1500"}, {"ALINEACION", "D"},  {"DES_CAS", " NIF del "},
        {"DES_EUS", "IFZ"},   {"TIT_CAS", " NIF "}, {"TIT_EUS", "IFZ titulua"},
        {"VISIBLE", "S"}};
    // One column of the base row is replaced by valor, then comprobar looks at the loaded object.
    // Lengths round to the nearest whole number with halves going to the even one, so 1500.6 gives
    // 1501 but 2.5 gives 2; text that is no number, or an empty value, gives 0 without a message.
    struct Caso {
        // The language is compared exactly: "C" takes the _CAS texts, while "E" and even a
        // lower-case "c" take the _EUS ones.
        std::string columna, valor, idioma;
        std::function<void(const clsCampoConsulta&)> comprobar;
    } casos[] = {
        {"LONGITUD", "1500", "C", [](auto& c) { EXPECT_EQ(c.lngLongitud, 1500); }},
        {"LONGITUD", "1500.6", "C", [](auto& c) { EXPECT_EQ(c.lngLongitud, 1501); }},
        {"LONGITUD", "2.5", "C", [](auto& c) { EXPECT_EQ(c.lngLongitud, 2); }},
        {"LONGITUD", "ancho", "C", [](auto& c) { EXPECT_EQ(c.lngLongitud, 0); }},
        {"LONGITUD", "", "C", [](auto& c) { EXPECT_EQ(c.lngLongitud, 0); }},
        {"ALINEACION", " d ", "C",
         [](auto& c) {
             // The letter is trimmed and put in capitals before it is read. D gives 1 and C gives
             // 2; I, an empty value and an unknown letter such as X all give 0.
             EXPECT_EQ(c.strAlinecion, "D");
             EXPECT_EQ(c.lngColAlignment(), 1);
         }},
        {"ALINEACION", "c", "C", [](auto& c) { EXPECT_EQ(c.lngColAlignment(), 2); }},
        {"ALINEACION", "I", "C", [](auto& c) { EXPECT_EQ(c.lngColAlignment(), 0); }},
        {"ALINEACION", "", "C", [](auto& c) { EXPECT_EQ(c.lngColAlignment(), 0); }},
        {"ALINEACION", "X", "C", [](auto& c) { EXPECT_EQ(c.lngColAlignment(), 0); }},
        {"VISIBLE", "s", "C", [](auto& c) { EXPECT_TRUE(c.booVisible); }},
        {"VISIBLE", " S ", "C", [](auto& c) { EXPECT_TRUE(c.booVisible); }},
        {"VISIBLE", "N", "C", [](auto& c) { EXPECT_FALSE(c.booVisible); }},
        {"VISIBLE", "SI", "C", [](auto& c) { EXPECT_FALSE(c.booVisible); }},
        {"VISIBLE", "", "C", [](auto& c) { EXPECT_FALSE(c.booVisible); }},
        {"TIT_CAS", " NIF ", "C",
         [](auto& c) {
             // Titles and descriptions keep their outer blanks, unlike the field's name and type.
             EXPECT_EQ(c.strTitulo, " NIF ");
             EXPECT_EQ(c.strDescripcion, " NIF del ");
         }},
        {"TIT_CAS", " NIF ", "E", [](auto& c) { EXPECT_EQ(c.strTitulo, "IFZ titulua"); }},
        {"TIT_CAS", " NIF ", "c", [](auto& c) { EXPECT_EQ(c.strTitulo, "IFZ titulua"); }},
        {"CAMPO", " nif ", "C",
         [](auto& c) {
             // " nif " and "im" come out as "NIF" and "IM". The capitals matter for the type,
             // since clsOrdenacion treats a lower-case "im" as text.
             EXPECT_EQ(c.strNombre, "NIF");
             EXPECT_EQ(c.strTipo, "IM");
         }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.columna + "=" + caso.valor + " " + caso.idioma);
        auto valores = base;
        // The pairs are taken by reference, so the change lands in this case's copy and the base
        // row stays intact for the next case.
        for (auto& [k, v] : valores)
            if (k == caso.columna) v = caso.valor;
        clsCampoConsulta c;
        // The language must be set before loading, because booCargar picks the Spanish or Basque
        // columns while it reads the row.
        c.strIdioma = caso.idioma;
        ScopedMessageRecorder rec;
        EXPECT_TRUE(c.booCargar(fila(valores)));
        // Odd values are not errors: a length of "ancho" or an empty alignment loads with its
        // default and shows no box.
        EXPECT_TRUE(rec.boxes().empty());
        caso.comprobar(c);
    }
    // A row without VISIBLE: one box, every other field loaded, False.
    auto sinVisible = base;
    // VISIBLE is the last pair of the base row, so this removes exactly that column.
    sinVisible.pop_back();
    clsCampoConsulta c;
    c.strIdioma = "C";
    ScopedMessageRecorder rec;
    EXPECT_FALSE(c.booCargar(fila(sinVisible)));
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].title, "Cargar Valores de Campo");
    EXPECT_EQ(c.strNombre, "NIF");
    EXPECT_EQ(c.strTitulo, " NIF ");
    EXPECT_EQ(c.lngLongitud, 1500);
}

// Rows of one value each, tagged so that the order of equal values shows.
vb::Collection filas(const std::vector<std::string>& valores) {
    vb::Collection c = vb::Collection::New();
    for (size_t i = 0; i < valores.size(); ++i) {
        vb::Collection f = vb::Collection::New();
        f.Add(valores[i]);
        // The second value is the row's starting position, counted from 1. It plays no part in the
        // order, so it can tell apart two rows whose first values are equal.
        f.Add(std::to_string(i + 1));
        // The keys let a test see whether the sorted collection can still be looked up by key.
        c.Add(f, "K" + std::to_string(i));
    }
    return c;
}

// Reads one value from each row in the collection's present order. The position n counts from 1,
// as in Item, unlike the list's columns in columnaLista.
std::vector<std::string> columna(const vb::Collection& c, long n) {
    std::vector<std::string> r;
    for (const auto& e : c) r.push_back(vb::CStr(vb::Collection::from(e.value).Item(n)));
    return r;
}

// Ordenar sorts the collection in place by the value at a given position, and the type decides the
// comparison: IM and IMPORTE compare as numbers, anything else here compares as text by character
// code.
TEST(clsOrdenacion, SortsByNumberOrByCharacterCode) {
    using V = std::vector<std::string>;
    // In the thousands case "1.234,56" comes before "2" because its number stops at the second
    // mark and is 1.234, not 1234.56. In the empty amount case "" lies between -1 and 3 because it
    // counts as 0; as text it would come first. As texts, "10" comes before "9", and capitals
    // before small letters.
    struct Caso {
        const char* nombre;
        V valores;
        // The type is matched exactly as written: "im" and " IM" are not amounts, so with them 10
        // sorts before 9.
        std::string tipo;
        bool descendente;
        V esperado;
    } casos[] = {
        {"amounts", {"1500,5", "200", "1.5"}, "IM", false, {"1.5", "200", "1500,5"}},
        {"an empty amount is 0", {"3", "", "-1"}, "IMPORTE", false, {"-1", "", "3"}},
        {"thousands marks read up to the second point", {"2", "1.234,56"}, "IM", false, {"1.234,56", "2"}},
        {"texts by character code", {"9", "10", "b", "a", "Z"}, "TX", false, {"10", "9", "Z", "a", "b"}},
        {"dates as texts by their day", {"02/01/2012", "01/12/2012"}, "FE", false, {"01/12/2012", "02/01/2012"}},
        {"lower-case im is text", {"9", "10"}, "im", false, {"10", "9"}},
        {"a blank before IM is text", {"9", "10"}, " IM", false, {"10", "9"}},
        {"descending", {"3", "1", "2"}, "IM", true, {"3", "2", "1"}},
        {"ascending", {"3", "1", "2"}, "TX", false, {"1", "2", "3"}},
        {"one row", {"x"}, "TX", false, {"x"}},
        {"no row", {}, "TX", false, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        vb::Collection col = filas(c.valores);
        ScopedMessageRecorder rec;
        // The collection passed in is itself reordered; the 1 is the position of the value to
        // compare, counted from 1.
        clsOrdenacion().Ordenar(col, c.tipo, 1, c.descendente);
        EXPECT_EQ(columna(col, 1), c.esperado);
        EXPECT_TRUE(rec.boxes().empty());
    }
    {
        SCOPED_TRACE("equal values come out reversed, and no longer by key");
        vb::Collection col = filas({"a", "a"});
        clsOrdenacion().Ordenar(col, "TX", 1, false);
        // The heap sort is not stable: tags 1 and 2 come back as 2 and 1. Code that needs a fixed
        // order among equal rows cannot rely on the order they had before.
        EXPECT_EQ(columna(col, 2), (V{"2", "1"}));
        // Sorting drops the rows' keys, so after Ordenar they can be reached by position but not
        // by the key they were added with.
        EXPECT_FALSE(col.Exists("K0"));
    }
    {
        SCOPED_TRACE("a column beyond the row's values");
        vb::Collection col = filas({"b", "a", "c"});
        ScopedMessageRecorder rec;
        // Each row holds two values, so position 5 does not exist and the comparisons fail.
        clsOrdenacion().Ordenar(col, "TX", 5, false);
        ASSERT_FALSE(rec.boxes().empty());
        // How many boxes appear depends on how many comparisons the heap makes, so the test fixes
        // their title and not their number.
        for (const auto& b : rec.boxes()) EXPECT_EQ(b.title, "Método de ordenación del montículo:Criba");
        // A failed sort must not lose rows: all three are still in the collection, in whatever
        // order.
        EXPECT_EQ(col.Count(), 3);
    }
}

TEST(InformeCopiaListView, KeepsOnlyTheWidthsAndPrintsWithItsOwnLabels) {
    platform::ui::ensureApplication();
    TestDir dir;
    const std::string ini = dir / "ZEPRA_2011.ini";
    QTreeWidget lista;
    lista.setObjectName("LtCS");
    {
        backup::ui::clsListView lv;
        // The name becomes the first part of the ini sections, as in "LtCS - Columna1", so lists
        // that share one ini file need different names.
        lv.strNombre("LtCS");
        lv.strFicheroConfiguracion(ini);
        lv.Conectar(&lista, true, false);
        EXPECT_EQ(lista.selectionMode(), QAbstractItemView::ExtendedSelection);
        // Widths are given in twips, and they reach the ini file in the same unit.
        lv.booAgregarColumna("Nombre", 1440, 1, true, 0);
        lv.booAgregarColumna("Importe", 2000, 1, true, 0);
        lv.GuardarConfiguracion({});
        EXPECT_EQ(UTL_FINI::strLeerINI(ini, "LtCS - Configuracion", "Columnas", ""), "2");
        EXPECT_EQ(UTL_FINI::strLeerINI(ini, "LtCS - Columna1", "Ancho", ""), "1440");
        EXPECT_EQ(UTL_FINI::strLeerINI(ini, "LtCS - Columna2", "Ancho", ""), "2000");
        // The default "ninguno" comes back only if the key is absent or holds that very word. An
        // empty default could not be told from a key written blank.
        EXPECT_EQ(UTL_FINI::strLeerINI(ini, "LtCS - Configuracion", "Sorted", "ninguno"), "ninguno");
        // The mask drops the vertical part of the alignment, leaving the horizontal side to
        // compare.
        EXPECT_EQ(lista.headerItem()->textAlignment(0) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);

        ScopedMessageRecorder rec;
        // Takes the place of the printer while it is in scope, so the printed lines can be read
        // back as text.
        platform::ScopedLinePrinter impresora;
        vb::Collection fila = vb::Collection::New();
        fila.Add(std::string("UNO"));
        fila.Add(std::string("12,00"));
        lv.booAgregarFila(fila);
        vb::Collection anchos = vb::Collection::New();
        // Print widths are in characters, one for each column. A width of 0 leaves the column out
        // of the print: neither "Importe" nor "12,00" appears in the lines below.
        anchos.Add(10);
        anchos.Add(0);
        lv.Imprimir("Contenido", anchos, 1, "Courier New", 9);
        ASSERT_EQ(impresora->documents.size(), 1u);
        const auto lineas = impresora->texts(0);
        // The rule is 5 blanks of margin and 21 dashes. The 21 are 5 blanks, the 10 of the column,
        // 1 separator and 5 closing blanks, so a change of width moves the rule as well as the
        // headings.
        const std::string regla = std::string(5, ' ') + std::string(21, '-');
        ASSERT_EQ(lineas.size(), 13u);
        EXPECT_EQ(lineas[0], regla);
        EXPECT_EQ(lineas[2], std::string(5, ' ') + "     Listado: Contenido");
        // Just the label is compared, 5 + 14 = 19 characters, because the rest of the line depends
        // on the moment of printing.
        EXPECT_EQ(lineas[3].substr(0, 19), std::string(5, ' ') + "     Fecha  : ");
        EXPECT_EQ(lineas[4].substr(0, 19), std::string(5, ' ') + "     Hora   : ");
        EXPECT_EQ(lineas[6], regla);
        EXPECT_EQ(lineas[7], std::string(10, ' ') + "Nombre    " + " " + std::string(5, ' '));
        // 10 + 10 + 1 + 5 = 26 characters, the same as the rule's 5 + 21, so the heading ends
        // where the dashes end.
        EXPECT_EQ(lineas[7].size(), 26u);
        EXPECT_EQ(lineas[8], regla);
        // The value is padded to its 10 characters and followed by the separator. Unlike the
        // heading, a row has no closing blanks.
        EXPECT_EQ(lineas[10], std::string(10, ' ') + "UNO        ");
        EXPECT_EQ(lineas.back(), regla);
        EXPECT_TRUE(rec.boxes().empty());
    }
}

// A backup's database with three taxpayers, and the window shown on it.
class InformeCopiaTest : public ::testing::Test {
protected:
    // The third taxpayer has two declarations, 600 and 400, so its row must show a count of 2 and
    // a total of 1.000,00, while the others show a single declaration.
    void SetUp() override {
        platform::ui::ensureApplication();
        fs::copy_file(kPlantilla, bde);
        sql(bde,
            "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'UNO'), ('22222222J', 'DOS'), "
            "('33333333P', 'TRES');"
            "INSERT INTO DECLARANTES (NIF) VALUES ('11111111H'), ('22222222J'), ('33333333P');"
            "INSERT INTO [DECLARACION 130] (NIF, EJERCICIO, PERIODO, CONTADOR, GP10_TOTAL) VALUES "
            "('11111111H', 2012, '1T', 1, 1234567.5), ('22222222J', 2012, '1T', 2, 99), "
            "('33333333P', 2012, '1T', 3, 600), ('33333333P', 2012, '2T', 4, 400);");
        // One byte is enough for the archive, since the window shows its path and date and takes
        // the rows from bde.
        dir.put("copia.OLM", "x");
    }
    // Must run before show(), because the window reads its databases, language and queries while
    // it is first shown.
    void preparar(F_INFORME_CS& w, const std::string& idioma = "C") {
        w.strBDE = bde;
        w.strBDL = kPrograma;
        w.strConfiguracion = ini;
        w.strRutaCs = dir / "copia.OLM";
        w.strIdioma(idioma);
        // The key is the fixed name the window looks for and the value is the query to run. They
        // coincide here, but another query can be put under the same key.
        w.colConsultas.Add(std::string("RESUMEN_DECLARANTES"), "RESUMEN_DECLARANTES");
    }
    // Reads a column as displayed, from top to bottom. Here c counts from 0, as Qt does.
    std::vector<std::string> columnaLista(F_INFORME_CS& w, int c) {
        std::vector<std::string> r;
        for (int i = 0; i < w.LtCS->topLevelItemCount(); ++i)
            r.push_back(w.LtCS->topLevelItem(i)->text(c).toStdString());
        return r;
    }

    // Must stay declared before bde and ini: members are initialised in this order and both paths
    // are built from it.
    TestDir dir;
    std::string bde = dir / "BDE.MDB";
    std::string ini = dir / "ZEPRA_2011.ini";
};

TEST_F(InformeCopiaTest, ListsTheTaxpayersAndOrdersAmountsAsNumbers) {
    vb::ScopedRegional regional{vb::RegionalSettings{}};  // the amounts in the Spanish marks
    ScopedMessageRecorder rec;
    F_INFORME_CS w;
    preparar(w);
    w.show();
    platform::ui::saveWindowPng(w, "/tmp/F_INFORME_CS_C.png");
    EXPECT_TRUE(w.BooActivo);
    EXPECT_TRUE(rec.boxes().empty()) << ::testing::PrintToString(backup::testing::textos(rec));
    EXPECT_EQ(w.windowTitle().toStdString(), "Informe de la Copia de Seguridad");
    EXPECT_EQ(w.Lbl[4]->text().toStdString(), "Nº Declarantes: 3");
    EXPECT_EQ(w.LblDato[0]->text().toStdString(), dir / "copia.OLM");
    EXPECT_FALSE(w.LblDato[1]->text().isEmpty());
    ASSERT_EQ(w.LtCS->columnCount(), 4);
    EXPECT_EQ(w.LtCS->headerItem()->text(3).toStdString(), "Importe");
    // No presenter line: the heading and the list move up into its place.
    EXPECT_FALSE(w.Lbl[3]->isVisibleTo(&w));
    // Positions are compared in twips, so the pixel positions Qt gives are converted first.
    EXPECT_EQ(pixelsToTwips(w.Lbl[2]->y()), 1305);
    EXPECT_EQ(pixelsToTwips(w.LtCS->y()), 1590);
    EXPECT_EQ(pixelsToTwips(w.LtCS->height()), 3510);

    using V = std::vector<std::string>;
    EXPECT_EQ(columnaLista(w, 3), (V{"1.234.567,50", "99,00", "1.000,00"}));
    // Only the amount column is an amount: the count stays a count.
    EXPECT_EQ(columnaLista(w, 2), (V{"1", "1", "2"}));
    // Emitting the header's signal stands for a user's click without needing a mouse position. The
    // first click on a column sorts upwards and each further click on it turns the order round.
    emit w.LtCS->header()->sectionClicked(3);
    // As text, "1.000,00" would come first and "99,00" last. Cut at the second mark, the way
    // clsOrdenacion reads displayed amounts, they would be 1, 1.234 and 99, again with 99 last.
    // This order needs the full amounts.
    EXPECT_EQ(columnaLista(w, 3), (V{"99,00", "1.000,00", "1.234.567,50"}));
    emit w.LtCS->header()->sectionClicked(3);
    EXPECT_EQ(columnaLista(w, 3), (V{"1.234.567,50", "1.000,00", "99,00"}));
    emit w.LtCS->header()->sectionClicked(3);
    EXPECT_EQ(columnaLista(w, 3), (V{"99,00", "1.000,00", "1.234.567,50"}));
    // The direction belongs to the column: the last click left the amounts ascending, yet a first
    // click on another column starts ascending instead of turning round.
    emit w.LtCS->header()->sectionClicked(1);
    EXPECT_EQ(columnaLista(w, 1), (V{"DOS", "TRES", "UNO"}));
    // A larger window: the list grows, the buttons and the count keep to their edges.
    const int ancho = w.LtCS->width(), boton = w.Cmd[0]->x(), cuenta = w.Lbl[4]->y();
    w.resize(w.width() + 90, w.height() + 60);
    EXPECT_EQ(w.LtCS->width(), ancho + 90);
    EXPECT_EQ(w.Cmd[0]->x(), boton + 90);
    EXPECT_EQ(w.Lbl[4]->y(), cuenta + 60);
    EXPECT_TRUE(rec.boxes().empty()) << ::testing::PrintToString(backup::testing::textos(rec));
}

// On a real X server with a window manager (scripts/en-xvfb), the window, widened for its
// columns while it is first shown, opens centred on the screen like every other window.
TEST_F(InformeCopiaTest, OpensCentredOnTheScreen) {
    // The offscreen platform has no window manager to place or frame the window, so there is
    // nothing to measure there.
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs a real X server with a window manager (scripts/en-xvfb)";
    // Has to be installed before the window is shown, since it acts on windows as they open.
    platform::ui::instalarColocacion();
    F_INFORME_CS w;
    preparar(w);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, 5000));
    const QRect pantalla = platform::ui::areaPantalla(&w);
    QRect marco;
    // The window manager puts the frame round it a moment after it is mapped: a moment that a
    // loaded machine may stretch to seconds, so the wait ends when the frame is there. Qt may have
    // read that frame while the manager had not sized it yet (1x1): the window itself is then the
    // frame's best measure, a title bar's height off at most.
    (void)QTest::qWaitFor(
        [&] {
            // marco is captured by reference, so the last reading made while waiting is the one
            // the checks below use.
            marco = w.frameGeometry();
            if (marco.width() < w.width() || marco.height() < w.height()) marco = w.geometry();
            return std::abs(marco.center().x() - pantalla.center().x()) <= 24 &&
                   std::abs(marco.center().y() - pantalla.center().y()) <= 24;
        },
        60000);
    // The result of the wait is ignored on purpose: if time runs out, these checks fail and print
    // where the frame was.
    EXPECT_NEAR(marco.center().x(), pantalla.center().x(), 24) << "frame at " << marco.x() << "," << marco.y();
    EXPECT_NEAR(marco.center().y(), pantalla.center().y(), 24) << "frame at " << marco.x() << "," << marco.y();
    EXPECT_TRUE(pantalla.contains(marco));
}

// An archive's path longer than its place keeps its start and its whole file name in view, in
// either language, and the whole path is the label's tip; its date is still the file's.
TEST_F(InformeCopiaTest, ALongArchivePathShowsItsStartAndWholeName) {
    // Long enough not to fit in the label, with blanks in the folders and accented letters in the
    // file's name, so that shortening must work on characters and not on bytes.
    const std::string carpeta = dir / "home/usuario de la oficina/copias de seguridad del ejercicio";
    fs::create_directories(carpeta);
    const std::string archivo = carpeta + "/Copia Peña año.OLM";
    platform::testing::writeFile(archivo, "x");
    for (const char* idioma : {"C", "E"}) {
        ScopedMessageRecorder rec;
        F_INFORME_CS w;
        preparar(w, idioma);
        w.strRutaCs = archivo;
        w.show();
        const QLabel& l = *w.LblDato[0];
        const QString texto = l.text();
        EXPECT_TRUE(texto.endsWith("/Copia Peña año.OLM")) << texto.toStdString();
        // Eight characters of the path are enough to show that the cut falls in the middle; how
        // much more of the start fits depends on the font.
        EXPECT_TRUE(texto.startsWith(QString::fromStdString(dir.path()).left(8))) << texto.toStdString();
        // Measured in pixels with the label's own font, since a count of characters would not tell
        // whether the text fits.
        EXPECT_LE(QFontMetrics(l.font()).horizontalAdvance(texto), l.contentsRect().width()) << texto.toStdString();
        EXPECT_EQ(l.toolTip().toStdString(), archivo);
        EXPECT_FALSE(w.LblDato[1]->text().isEmpty());
        // A window made wide enough shows it whole.
        w.resize(w.width() + QFontMetrics(l.font()).horizontalAdvance(QString::fromStdString(archivo)), w.height());
        // Lets pending resize and layout events run before the label is read again.
        QApplication::processEvents();
        EXPECT_EQ(l.text().toStdString(), archivo);
        w.close();
    }
}

TEST_F(InformeCopiaTest, RemembersTheColumnWidthsInTheIniFile) {
    {
        F_INFORME_CS w;
        preparar(w);
        w.show();
        // Columns count from 1 here and widths are in twips, while columnWidth further down counts
        // from 0 and gives pixels.
        w.objListView().AnchoColumna(1, 1440);
        w.objListView().AnchoColumna(2, 2000);
        // Leaving by the cancel button saves the widths too; accepting is not needed.
        w.Cmd_Click(1);
        EXPECT_FALSE(w.BooActivo);
    }
    EXPECT_EQ(UTL_FINI::strLeerINI(ini, "LtCS - Columna1", "Ancho", ""), "1440");
    EXPECT_EQ(UTL_FINI::strLeerINI(ini, "LtCS - Columna2", "Ancho", ""), "2000");
    F_INFORME_CS otra;
    preparar(otra, "E");
    otra.show();
    platform::ui::saveWindowPng(otra, "/tmp/F_INFORME_CS_E.png");
    EXPECT_EQ(pixelsToTwips(otra.LtCS->columnWidth(0)), 1440);
    // At 15 twips to the pixel, 1440 is exactly 96 pixels and converts back whole, but 2000 is
    // 133.3. That is why this column is compared in pixels and the first one in twips.
    EXPECT_EQ(otra.LtCS->columnWidth(1), platform::ui::twipsToPixels(2000));
    EXPECT_EQ(otra.windowTitle().toStdString(), "Segurtasun-kopiaren txostena");
    EXPECT_EQ(otra.Cmd[1]->text().toStdString(), "&Utzi");
    EXPECT_EQ(otra.LtCS->headerItem()->text(0).toStdString(), "IFZ");
    // Written again as they came, to the twip.
    otra.close();
    // Saving from the pixel width would turn 2000 into 1995, and the columns could shrink a little
    // with each opening. An untouched column must therefore keep its stored twips.
    EXPECT_EQ(UTL_FINI::strLeerINI(ini, "LtCS - Columna2", "Ancho", ""), "2000");
}

TEST_F(InformeCopiaTest, TheCallerWaitsForTheAnswer) {
    struct Caso {
        const char* nombre;
        // Serves twice: as the answers given to the boxes, and as the number of boxes expected.
        // Cancelling and closing must ask nothing.
        std::vector<Answer> respuestas;
        std::function<void(F_INFORME_CS&)> paso;
        bool aceptado;
    } casos[] = {
        {"accept then No", {Answer::No}, [](F_INFORME_CS& w) { w.Cmd_Click(0); }, false},
        {"accept then Yes", {Answer::Yes}, [](F_INFORME_CS& w) { w.Cmd[0]->click(); }, true},
        {"cancel", {}, [](F_INFORME_CS& w) { w.Cmd_Click(1); }, false},
        {"the close box", {}, [](F_INFORME_CS& w) { w.close(); }, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ScopedMessageRecorder rec;
        rec->script.assign(c.respuestas.begin(), c.respuestas.end());
        backup::ui::ClsLLamarInforme informe;
        informe.strBDE = bde;
        informe.strBDL = kPrograma;
        informe.strConfiguracion = ini;
        informe.strRutaCs = dir / "copia.OLM";
        informe.strIdioma = "C";
        EXPECT_TRUE(informe.booAgregarConsultas("RESUMEN_DECLARANTES"));
        // Must be set up before the next call, which does not return until the window is closed;
        // the step runs once the window is open and ends that wait.
        backup::testing::alAbrirse<F_INFORME_CS>(c.paso);
        informe.MostrarFormularioInforme();
        // Only accepting and then answering Yes sets it. Answering No also ends the call, with the
        // same result as cancelling.
        EXPECT_EQ(informe.booAceptar, c.aceptado);
        ASSERT_EQ(rec.boxes().size(), c.respuestas.size());
        if (!c.respuestas.empty()) {
            EXPECT_EQ(rec.boxes()[0].text, backup::strTextoInforme(110));
            EXPECT_EQ(rec.boxes()[0].title, backup::strTextoInforme(103));
            EXPECT_EQ(rec.boxes()[0].buttons, platform::Buttons::YesNo);
            // The question replaces every datum: it carries the warning icon.
            EXPECT_EQ(rec.boxes()[0].icon, platform::Icon::Exclamation);
        }
    }
    {
        SCOPED_TRACE("a name registered twice");
        ScopedMessageRecorder rec;
        backup::ui::ClsLLamarInforme informe;
        EXPECT_TRUE(informe.booAgregarConsultas("RESUMEN_DECLARANTES"));
        // The second registration is refused with a message and a False, so a caller can tell that
        // the name was already there.
        EXPECT_FALSE(informe.booAgregarConsultas("RESUMEN_DECLARANTES"));
        ASSERT_EQ(rec.boxes().size(), 1u);
        EXPECT_EQ(rec.boxes()[0].title, "Agregar Consultas");
    }
}

TEST_F(InformeCopiaTest, WithNothingRegisteredItSaysSoOnce) {
    ScopedMessageRecorder rec;
    F_INFORME_CS w;
    preparar(w);
    // Replaces the collection preparar filled, so the window opens with no query under the key it
    // looks for.
    w.colConsultas = vb::Collection::New();
    w.show();
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].text, "Falta la Consulta RESUMEN_DECLARANTES en la base de Datos");
    EXPECT_EQ(rec.boxes()[0].icon, platform::Icon::None);
    EXPECT_EQ(w.LtCS->topLevelItemCount(), 0);
    // The label keeps its caption without a number, which tells "not read" from a count of 0.
    EXPECT_EQ(w.Lbl[4]->text().toStdString(), "Nº Declarantes:");
    EXPECT_TRUE(w.LblDato[0]->text().isEmpty());
    w.close();
}

}  // namespace

namespace {

TEST_F(InformeCopiaTest, ARowShortOfValuesReportsEachMissingOne) {
    // The view gives two values where the list has four columns, so the count and the amount are
    // missing.
    sql(bde, "CREATE VIEW V_CORTA AS SELECT NIF, NOMBRE FROM PERSONAS WHERE NIF = '11111111H';");
    ScopedMessageRecorder rec;
    F_INFORME_CS w;
    preparar(w);
    w.colConsultas = vb::Collection::New();
    // The view goes under the key the window looks up, so it is run in place of the usual query.
    w.colConsultas.Add(std::string("V_CORTA"), "RESUMEN_DECLARANTES");
    w.show();
    // One box for each missing value: 4 columns less 2 values makes 2.
    ASSERT_EQ(rec.boxes().size(), 2u) << ::testing::PrintToString(backup::testing::textos(rec));
    for (const auto& b : rec.boxes()) {
        EXPECT_EQ(b.title, "Error");
        EXPECT_NE(b.text.find("\r\nen F_INFORME_CS.FormatearImportes.\r\n"), std::string::npos) << b.text;
    }
    // The errors do not drop the row: it is listed with the values it has.
    ASSERT_EQ(w.LtCS->topLevelItemCount(), 1);
    EXPECT_EQ(w.LtCS->topLevelItem(0)->text(1).toStdString(), "UNO");
    w.close();
}

}  // namespace
