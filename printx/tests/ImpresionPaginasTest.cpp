// Pages, lists, listings and pages with annexes printed on a recording printer, from a small
// fixture document of the program database.
#include <gtest/gtest.h>

#include "platform/App.h"
#include "platform/MessageBox.h"
#include "printx/ClsProcesadorImpresion.h"
#include "printx/clsListaImpresion.h"
#include "printx/clsPaginaImpresion.h"
#include "printx/tests/BaseDatosPrueba.h"
#include "printx/tests/SalidaGrabada.h"

namespace {

// The boxes shown, for a failure message.
std::string cajas(const platform::ScopedMessageRecorder& r) {
    // One line a box, so a wrong count of boxes shows in the test output which ones came up. No
    // boxes gives an empty string.
    std::string s;
    for (const auto& b : r.boxes()) s += "[" + b.title + "] " + b.text + "\n";
    return s;
}

using platform::ScopedMessageRecorder;
using printx::ClsProcesadorImpresion;
using namespace printx::testing;

// N1 a page with a plain list in two sub-lists; N2 a detail list with its annex page N3; N4 a
// plain list with its annex page N5; N6 two plain lists without annex; N7 mixed annexes; N8 a
// listing page; N9 a test sheet; N11 a list whose annex page does not exist.
const char* const kDocumento = R"SQL(
INSERT INTO [PARTIDAS MAESTRO] (CONTADOR, PARTIDA, TIPO, DES_CAS, DES_EUS) VALUES (123, 0, 'TEXTO', 'Prueba', 'Proba');
INSERT INTO MI_DEFIMP_DOCUMENTOS VALUES ('AN', 'Anexos', 'Eranskinak', '');
INSERT INTO MI_DEFIMP_PAGINAS VALUES
  ('AN', 'N1', 1, '', '1', '', 'Uno', 'Bat', 'n1', 'n1', 'V', '', '', 'N', ''),
  ('AN', 'N2', 2, '', '2', '', 'Dos', 'Bi', 'n2', 'n2', 'H', '', '', 'N', ''),
  ('AN', 'N3', 3, '', '3', '', 'Tres', 'Hiru', 'n3', 'n3', 'V', 'A', '', 'N', ''),
  ('AN', 'N4', 4, '', '4', '', 'Cuatro', 'Lau', 'n4', 'n4', 'V', '', '', 'S', ''),
  ('AN', 'N5', 5, '', '5', '', 'Cinco', 'Bost', 'n5', 'n5', 'V', 'A', '', 'N', ''),
  ('AN', 'N6', 6, '', '6', '', 'Seis', 'Sei', 'n6', 'n6', 'V', '', '', 'S', ''),
  ('AN', 'N7', 7, '', '7', '', 'Siete', 'Zazpi', 'n7', 'n7', 'V', '', '', 'S', ''),
  ('AN', 'N8', 8, '', '8', '', 'Ocho', 'Zortzi', 'n8', 'n8', 'V', '', '', 'S', ''),
  ('AN', 'N9', 9, '', '9', '', 'Nueve', 'Bederatzi', 'n9', 'n9', 'V', '', '', 'S', ''),
  ('AN', 'N10', 10, '', '10', '', 'Diez', 'Hamar', 'n10', 'n10', 'V', 'A', '', 'N', ''),
  ('AN', 'N11', 11, '', '11', '', 'Once', 'Hamaika', 'n11', 'n11', 'V', '', '', 'S', '');
INSERT INTO MI_DEFIMP_CAMPOS (ID_DOCUMENTO, ID_PAGINA, PX, PY, CONTADORPARTIDA, NUM, TIPO, ALINEACION, VITAL, TABLA,
                              LST_ID, LST_TIPO) VALUES
  ('AN', 'N1', 1000, 1000, 1, 9, 'T', 'I', 'S', 'N', '', ''),
  ('AN', 'N1', 3000, 1000, 2, 9, 'T', 'I', 'N', 'N', '', ''),
  ('AN', 'N1', 1000, 3000, 3, 9, 'T', 'I', 'S', 'N', 'LS', 'DETALLE'),
  ('AN', 'N1', 4000, 3000, 4, 9, 'T', 'I', 'S', 'N', 'LS', 'TOTAL'),
  ('AN', 'N2', 1000, 3000, 5, 9, 'T', 'I', 'S', 'N', 'LD', 'DETALLE'),
  ('AN', 'N2', 4000, 3000, 6, 9, 'T', 'I', 'S', 'N', 'LD', 'TOTAL'),
  ('AN', 'N3', 4000, 8000, 6, 9, 'T', 'I', 'N', 'N', '', ''),
  ('AN', 'N4', 1000, 3000, 7, 9, 'T', 'I', 'S', 'N', 'LP', 'DETALLE'),
  ('AN', 'N4', 4000, 3000, 8, 9, 'T', 'I', 'S', 'N', 'LP', 'TOTAL'),
  ('AN', 'N6', 1000, 3000, 1, 9, 'T', 'I', 'S', 'N', 'LQ', 'DETALLE'),
  ('AN', 'N6', 5000, 3000, 2, 9, 'T', 'I', 'S', 'N', 'LR', 'DETALLE'),
  ('AN', 'N7', 1000, 3000, 3, 9, 'T', 'I', 'S', 'N', 'LX', 'DETALLE'),
  ('AN', 'N7', 5000, 3000, 4, 9, 'T', 'I', 'S', 'N', 'LY', 'DETALLE'),
  ('AN', 'N8', 1000, 1000, 1, 9, 'T', 'I', 'N', 'N', '', ''),
  ('AN', 'N8', 1000, 4000, 2, 9, 'T', 'I', 'N', 'S', '', ''),
  ('AN', 'N9', 2000, 2000, 123, 6, 'T', 'I', 'S', 'N', '', ''),
  ('AN', 'N11', 1000, 3000, 9, 9, 'T', 'I', 'S', 'N', 'LZ', 'DETALLE');
INSERT INTO MI_DEFIMP_LISTAS VALUES
  ('AN', 'LS', 'N1', 0, 3, 250, 'F', '', 0, 0, 0, 1, 2000, 'SIMPLE', ''),
  ('AN', 'LD', 'N2', 0, 2, 250, 'F', 'N3', 500, 600, 2, 1, 2000, 'DETALLE', ''),
  ('AN', 'LP', 'N4', 0, 5, 100, 'F', 'N5', 500, 600, 20, 1, 1000, 'SIMPLE', ''),
  ('AN', 'LQ', 'N6', 0, 10, 100, 'F', '', 0, 0, 0, 0, 0, 'SIMPLE', ''),
  ('AN', 'LR', 'N6', 0, 10, 100, 'F', '', 0, 0, 0, 0, 0, 'SIMPLE', ''),
  ('AN', 'LX', 'N7', 0, 10, 100, 'F', 'N10', 0, 0, 10, 0, 0, 'SIMPLE', ''),
  ('AN', 'LY', 'N7', 0, 10, 100, 'F', '', 0, 0, 0, 0, 0, 'SIMPLE', ''),
  ('AN', 'LZ', 'N11', 0, 1, 100, 'F', 'NOPAG', 0, 0, 5, 0, 0, 'SIMPLE', '');
)SQL";

// Keys are "K_" plus the counter, the form the processor looks values up by: {6, "T1"} becomes the
// entry K_6. An empty list gives an empty collection, not Nothing.
vb::Collection datos(const std::vector<std::pair<int, std::string>>& valores) {
    vb::Collection c = vb::Collection::New();
    for (const auto& [contador, valor] : valores) c.Add(vb::Variant(valor), "K_" + std::to_string(contador));
    return c;
}

// Rows of one counter, valued prefix + number from 1.
vb::Collection filas(int contador, int n, const std::string& prefijo = "R") {
    // Each row is a collection of its own with one entry, so filas(3, 2) holds two rows, K_3 =
    // "R1" and K_3 = "R2". With n = 0 the result is an empty collection.
    vb::Collection c = vb::Collection::New();
    for (int i = 1; i <= n; ++i) c.Add(datos({{contador, prefijo + std::to_string(i)}}));
    return c;
}

// The form in which a plain list takes its data. A detail list takes a collection of these, one
// for each group, added without a key.
vb::Collection lista(const vb::Collection& p_Filas, const vb::Collection& p_Totales) {
    vb::Collection c = vb::Collection::New();
    c.Add(p_Filas, "DATOS");
    c.Add(p_Totales, "TOTALES");
    return c;
}

// gtest builds a new fixture for each test, so the database, the processor, the recording and the
// boxes start afresh. A test that makes several calls clears the recording itself between them.
class ImpresionPaginas : public ::testing::Test {
protected:
    // The fixture rows must be in the database before booIniciar, which is given the names of the
    // tables to read. The printer is swapped for the recording one only after a successful start.
    void SetUp() override {
        base.ejecutar(kDocumento);
        ScopedMessageRecorder rec;
        // A failed ASSERT here ends SetUp and gtest then skips the test body, so no test runs with
        // salida still null.
        ASSERT_TRUE(pi.booIniciar(base.db, "C", "AN", base.carpetaWMF(), "STELPA", 1, 0, 0, "MI_DEFIMP_DOCUMENTOS",
                                  "MI_DEFIMP_PAGINAS", "MI_DEFIMP_CAMPOS", "MI_DEFIMP_LISTAS", "MI_MENSAJES_PROIMP"));
        // The local rec hides the member of the same name: these are the boxes of the start, and
        // each one counts as a failure with its own text.
        for (const auto& b : rec.boxes()) ADD_FAILURE() << b.title << ": " << b.text;
        salida = enModoImpresora(pi);
    }
    // The recording, values trimmed, backgrounds by page file.
    std::vector<std::string> registro() const {
        // Works on copies, so salida->registro keeps the raw lines. A background line such as
        // "PREIMPRESO folder/N4" becomes "[N4]": what follows the last slash, in brackets.
        // Trailing blanks go because printed values may come padded to the width of their field.
        std::vector<std::string> r;
        for (std::string s : salida->registro) {
            while (!s.empty() && s.back() == ' ') s.pop_back();
            if (s.rfind("PREIMPRESO ", 0) == 0) s = "[" + s.substr(s.rfind('/') + 1) + "]";
            r.push_back(s);
        }
        return r;
    }
    // Pages of the recording: each background opens one, holding its values in order.
    std::vector<std::vector<std::string>> hojas() const {
        // Element 0 of a sheet is its background, so its values start at index 1 and a sheet of
        // ten values has size 11. The "PAGINA" marks are dropped, as is anything recorded before
        // the first background.
        std::vector<std::vector<std::string>> r;
        for (const auto& s : registro()) {
            if (s.front() == '[')
                r.push_back({s});
            else if (!r.empty() && s != "PAGINA")
                r.back().push_back(s);
        }
        return r;
    }
    // Members are destroyed in reverse order, so the database declared here outlives the processor
    // that was started on it.
    BaseDatosPrueba base;
    ClsProcesadorImpresion pi;
    std::shared_ptr<SalidaImpresoraGrabada> salida;
    ScopedMessageRecorder rec;
};

// Field 1 of N1 is vital and field 2 is not. The page prints when a vital value holds more than
// blanks, when its list has a row, or when the caller asks for it in any case.
TEST_F(ImpresionPaginas, ThePageDecision) {
    struct Caso {
        const char* nombre;
        vb::Collection datos;
        int filasLista;
        bool siempre;
        bool impresa;
    };
    // In the first case the "X" belongs to field 2, which is not vital, so the page stays
    // unprinted although it has a value to show. The list's total "T" is present in all five cases
    // and does not count as content either.
    const Caso casos[] = {
        {"nothing to show", datos({{1, ""}, {2, "X"}}), 0, false, false},
        {"a vital value of blanks", datos({{1, "   "}, {2, ""}}), 0, false, false},
        {"a vital value", datos({{1, "A"}, {2, ""}}), 0, false, true},
        {"one list row", datos({{1, ""}, {2, ""}}), 1, false, true},
        {"always", datos({{1, ""}, {2, ""}}), 0, true, true},
    };
    for (const auto& c : casos) {
        salida->registro.clear();
        vb::Collection listas = vb::Collection::New();
        listas.Add(lista(filas(3, c.filasLista), datos({{4, "T"}})), "ls");
        vb::Collection d = c.datos;
        // The flag starts as the opposite of what the case expects, so a call that left it
        // untouched would fail the check below.
        bool siempre = c.siempre, impresa = !c.impresa;
        // The page is asked for as "n1" and its list is keyed "ls", while the tables hold N1 and
        // LS: upper and lower case make no difference to these lookups.
        pi.MAC_ImprimirPagina(d, "n1", siempre, listas, impresa);
        EXPECT_EQ(impresa, c.impresa) << c.nombre;
        // An unprinted page must leave no trace at all, not even its background.
        EXPECT_EQ(salida->registro.empty(), !c.impresa) << c.nombre;
        if (c.impresa) { EXPECT_EQ(registro().back(), "PAGINA") << c.nombre; }
    }
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);

    // A detail list whose rows are only in its second group does not make the page print; the
    // landscape page asks for its orientation before its background.
    vb::Collection grupos = vb::Collection::New();
    // The first group has a total but no rows, and the second has two rows. Neither that total nor
    // those rows make the page print.
    grupos.Add(lista(filas(5, 0), datos({{6, "T1"}})));
    grupos.Add(lista(filas(5, 2), datos({{6, "T2"}})));
    vb::Collection listas = vb::Collection::New();
    listas.Add(grupos, "LD");
    vb::Collection d = datos({});
    bool siempre = false, impresa = true;
    // pasos holds the device steps, the orientation among them, while registro is used for what
    // lands on the paper. It is cleared so that index 0 is the first step of this page.
    salida->pasos.clear();
    pi.MAC_ImprimirPagina(d, "N2", siempre, listas, impresa);
    EXPECT_FALSE(impresa);
    siempre = true;
    pi.MAC_ImprimirPagina(d, "N2", siempre, listas, impresa);
    // Stops the test before the indexing below if the page left fewer than two steps. N2 is the
    // one fixture page defined with 'H'.
    ASSERT_GE(salida->pasos.size(), 2u);
    EXPECT_EQ(salida->pasos[0], "ORIENTACION 2");

    // Missing list data: the failed lookup, then the message; nothing printed.
    salida->registro.clear();
    // siempre is still true from the call above, so the page fails here for its missing list and
    // not for want of something to print.
    vb::Collection vacias = vb::Collection::New();
    pi.MAC_ImprimirPagina(d, "N1", siempre, vacias, impresa);
    EXPECT_FALSE(impresa);
    EXPECT_TRUE(salida->registro.empty());
    ASSERT_EQ(rec.boxes().size(), 2u) << cajas(rec);
    EXPECT_EQ(rec.boxes()[0].title, "Imprimir Pagina");
    EXPECT_EQ(rec.boxes()[1].text, "Página: N1\r\nLista: LS\r\nError: No se encuentran los datos de impresión.");
}

// LS holds 3 rows 250 apart and has one further sub-list 2000 lower, so its capacity is 3 x 2 = 6
// rows.
TEST_F(ImpresionPaginas, APlainListInTwoSubLists) {
    vb::Collection listas = vb::Collection::New();
    listas.Add(lista(filas(3, 5), datos({{4, "TOT"}})), "LS");
    vb::Collection d = datos({{1, "A"}, {2, ""}});
    bool siempre = false, impresa = false;
    pi.MAC_ImprimirPagina(d, "N1", siempre, listas, impresa);
    // R4 opens the second sub-list at 3000 + 2000 = 5000 and R5 follows at 5250. The same total is
    // printed beside both sub-lists, at 3000 and 5000. Field 2 is empty and leaves no line.
    EXPECT_EQ(registro(),
              (std::vector<std::string>{"[N1]", "1000,1000 A", "1000,3000 R1", "1000,3250 R2", "1000,3500 R3",
                                        "4000,3000 TOT", "1000,5000 R4", "1000,5250 R5", "4000,5000 TOT", "PAGINA"}));
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);

    // Seven elements: the capacity warning, six printed.
    salida->registro.clear();
    listas = vb::Collection::New();
    listas.Add(lista(filas(3, 7), datos({{4, "TOT"}})), "LS");
    pi.MAC_ImprimirPagina(d, "N1", siempre, listas, impresa);
    // Too many rows bring one warning and the page still prints, with the seventh row left out.
    ASSERT_EQ(rec.boxes().size(), 1u) << cajas(rec);
    EXPECT_EQ(rec.boxes()[0].text,
              "Página: N1\r\nLista: LS\r\nTamaño (núm.elementos): 6\r\nElementos solicitados para "
              "imprimir: 7\r\nAviso: Solo se imprimirán los 6 primeros elementos.");
    // Row values follow their coordinates as " R1", " R2" and so on, so the text " R" tells them
    // from field A and from the totals.
    EXPECT_EQ(std::count_if(salida->registro.begin(), salida->registro.end(),
                            [](const std::string& s) { return s.find(" R") != std::string::npos; }),
              6);
}

TEST_F(ImpresionPaginas, ListElementFailuresAndMissingCollections) {
    // The list is taken from its page and printed directly, so the recordings below hold neither a
    // background nor a "PAGINA".
    auto ls = pi.objPagina("N1")->objListaImpresion("LS");
    ASSERT_TRUE(ls);
    // The second element lacks its value: reported with its context; the third still prints.
    vb::Collection elementos = filas(3, 3);
    // Items count from 1. from() gives access to the row held in elementos itself, so removing the
    // key here changes what is printed below.
    vb::Collection::from(elementos.Item(2)).Remove("K_3");
    // The last argument chooses how values are found: true by their "K_" key, false by position.
    // One missing value makes the result false although the other rows are printed.
    EXPECT_FALSE(ls->booImprimir(pi, lista(elementos, datos({{4, "T"}})), true));
    // The failed row keeps its place: R3 stands at 3000 + 2 x 250 = 3500, with a gap at 3250.
    // Three rows fill just the first sub-list, so there is a single total.
    EXPECT_EQ(registro(), (std::vector<std::string>{"1000,3000 R1", "1000,3500 R3", "4000,3000 T"}));
    ASSERT_EQ(rec.boxes().size(), 2u) << cajas(rec);
    EXPECT_EQ(rec.boxes()[0].title, "booImprimirElementoLista");
    EXPECT_EQ(rec.boxes()[1].text,
              "No se encontró el valor impresión de ...\r\nDocumento: AN\r\nPágina: N1\r\nLista: "
              "LS\r\nFila/Columna: 2\r\nContador: 3");

    // Values by position: the list's second field (the totals one) takes the element's second entry.
    salida->registro.clear();
    vb::Collection posicional = vb::Collection::New();
    vb::Collection e1 = vb::Collection::New();
    e1.Add(vb::Variant(std::string("P1")));
    posicional.Add(e1);
    vb::Collection tot = vb::Collection::New();
    // A filler: the totals field is second in the list, so it reads entry 2 and this "x" is not
    // printed.
    tot.Add(vb::Variant(std::string("x")));
    tot.Add(vb::Variant(std::string("PT")));
    EXPECT_TRUE(ls->booImprimir(pi, lista(posicional, tot), false));
    EXPECT_EQ(registro(), (std::vector<std::string>{"1000,3000 P1", "4000,3000 PT"}));

    // A detail group without totals: the message for its number, nothing printed.
    rec->boxes.clear();
    salida->registro.clear();
    auto ld = pi.objPagina("N2")->objListaImpresion("LD");
    vb::Collection grupos = vb::Collection::New();
    // This first group is complete and yet must not be printed: the groups are checked before any
    // of them is drawn, so a list is not left half printed.
    grupos.Add(lista(filas(5, 1), datos({{6, "T"}})));
    vb::Collection sinTotales = vb::Collection::New();
    sinTotales.Add(filas(5, 1), "DATOS");
    grupos.Add(sinTotales);
    EXPECT_FALSE(ld->booImprimir(pi, grupos, true));
    EXPECT_TRUE(salida->registro.empty());
    // One box here, against two for the missing row value above: the absent totals are reported
    // without a failed lookup first.
    ASSERT_EQ(rec.boxes().size(), 1u) << cajas(rec);
    EXPECT_EQ(rec.boxes()[0].text,
              "No se pasó la colección 'TOTALES' en la sublista '2'para imprimir la Lista 'LD' de la página 'N2'.");
}

// LD has room for two groups of two rows. Three groups are given and the first has three rows, so
// both limits are exceeded at once.
TEST_F(ImpresionPaginas, ADetailListGivenMoreThanItHoldsWarns) {
    auto ld = pi.objPagina("N2")->objListaImpresion("LD");
    vb::Collection grupos = vb::Collection::New();
    grupos.Add(lista(filas(5, 3), datos({{6, "T1"}})));
    grupos.Add(lista(filas(5, 1), datos({{6, "T2"}})));
    grupos.Add(lista(filas(5, 1), datos({{6, "T3"}})));
    // Exceeding the capacity only warns, and the result stays true. Unlike the missing totals of a
    // group, it does not stop the printing.
    EXPECT_TRUE(ld->booImprimir(pi, grupos, true));
    // R3 of the first group and the whole third group are left out. The second group starts at
    // 3000 + 2000 = 5000.
    EXPECT_EQ(registro(), (std::vector<std::string>{"1000,3000 R1", "1000,3250 R2", "4000,3000 T1", "1000,5000 R1",
                                                    "4000,5000 T2"}));
    ASSERT_EQ(rec.boxes().size(), 2u) << cajas(rec);
    // Both excesses happen to be three against two, groups as well as rows, which is why the two
    // boxes name the same number.
    EXPECT_NE(rec.boxes()[0].text.find("Elementos solicitados para imprimir: 3\r\nAviso: Solo se imprimirán los 2 "),
              std::string::npos)
        << rec.boxes()[0].text;
    EXPECT_NE(rec.boxes()[1].text.find("Elementos solicitados para imprimir: 3"), std::string::npos);
}

// The first page takes 2 sub-lists of 5 rows, 10 in all. The other 35 go to the annex page N5, 20
// to a sheet: 20 and then 15, three sheets altogether.
TEST_F(ImpresionPaginas, APlainListContinuesOnItsAnnexPage) {
    vb::Collection listas = vb::Collection::New();
    listas.Add(lista(filas(7, 45), datos({{8, "TOT"}})), "LP");
    vb::Collection d = datos({});
    bool impresa = false;
    EXPECT_TRUE(pi.booImprimirPagina_y_Anexos("n4", d, listas, false, impresa));
    EXPECT_TRUE(impresa);
    auto h = hojas();
    ASSERT_EQ(h.size(), 3u);
    EXPECT_EQ(h[0][0], "[N4]");
    EXPECT_EQ(h[0].size(), 1u + 10 + 2);  // rows 1-10 and the totals of both sub-lists
    EXPECT_EQ(h[0][1], "1000,3000 R1");
    // Index 7, not 6: the total of the first sub-list stands between R5 and R6. R6 opens the
    // second sub-list at 3000 + 1000 = 4000.
    EXPECT_EQ(h[0][7], "1000,4000 R6");
    EXPECT_EQ(h[0].back(), "4000,4000 TOT");
    // The annex page's list stands at (500, 600) with 20 rows, without totals.
    EXPECT_EQ(h[1], [] {
        // Row i stands at 600 + (i - 11) x 100, so R11 is at 600 and R30 at 2500.
        std::vector<std::string> v{"[N5]"};
        for (int i = 11; i <= 30; ++i)
            v.push_back("500," + std::to_string(600 + (i - 11) * 100) + " R" + std::to_string(i));
        return v;
    }());
    EXPECT_EQ(h[2].size(), 1u + 15);
    // R45 is the fifteenth row of its sheet: 600 + 14 x 100 = 2000.
    EXPECT_EQ(h[2].back(), "500,2000 R45");
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
}

// LQ and LR take 10 rows each and name no annex page, so what is left over goes to a further sheet
// of N6 itself.
TEST_F(ImpresionPaginas, ListsWithoutAnnexRepeatThePage) {
    struct Caso {
        int filasQ, filasR;
        std::vector<size_t> porHoja;  // values on each sheet
    };
    // 45 rows: five sheets of 10, 10, 10, 10 and 5; 25 and 5 rows: three sheets, the second
    // list's five rows on the first.
    const Caso casos[] = {{45, 0, {10, 10, 10, 10, 5}}, {25, 5, {15, 10, 5}}};
    for (const auto& c : casos) {
        salida->registro.clear();
        vb::Collection listas = vb::Collection::New();
        listas.Add(lista(filas(1, c.filasQ), datos({})), "LQ");
        listas.Add(lista(filas(2, c.filasR), datos({})), "LR");
        vb::Collection d = datos({});
        bool impresa = false;
        EXPECT_TRUE(pi.booImprimirPagina_y_Anexos("N6", d, listas, false, impresa));
        std::vector<size_t> porHoja;
        // The background is taken off the count, leaving the values.
        for (const auto& h : hojas()) porHoja.push_back(h.size() - 1);
        EXPECT_EQ(porHoja, c.porHoja) << c.filasQ;
    }
    // The recording still holds the last case, 25 and 5 rows. On its first sheet index 0 is the
    // background and 1 to 10 are rows of LQ, so 11 is the first row of LR.
    EXPECT_EQ(hojas()[0][11], "5000,3000 R1");
}

// LX names N10 as its annex page and LY names none. Two rows would fit in either list, so the
// refusal comes from how the lists are defined and not from how many rows they are given.
TEST_F(ImpresionPaginas, MixedAnnexesFailBeforeAnythingPrints) {
    vb::Collection listas = vb::Collection::New();
    listas.Add(lista(filas(3, 2), datos({})), "LX");
    listas.Add(lista(filas(4, 2), datos({})), "LY");
    vb::Collection d = datos({});
    bool impresa = false;
    EXPECT_FALSE(pi.booImprimirPagina_y_Anexos("N7", d, listas, false, impresa));
    EXPECT_TRUE(salida->registro.empty());
    ASSERT_EQ(rec.boxes().size(), 1u) << cajas(rec);
    EXPECT_EQ(rec.boxes()[0].text,
              "Los anexos de las listas de la página deben ser, TODOS IGUALES ó TODOS DIFERENTES "
              "a la primera página.");
}

TEST_F(ImpresionPaginas, MissingPagesAndDataFailTheCall) {
    vb::Collection d = datos({});
    bool impresa = false;
    vb::Collection listas = vb::Collection::New();
    // An unknown page fails both entry points. The boxes they may leave are cleared before the
    // next step, which counts its own.
    EXPECT_FALSE(pi.booImprimirPagina_y_Anexos("NADA", d, listas, false, impresa));
    EXPECT_FALSE(pi.booImprimirPagina("NADA", d, listas, false, impresa));
    // A plain list without its data: the lookup and the message.
    rec->boxes.clear();
    EXPECT_FALSE(pi.booImprimirPagina_y_Anexos("N4", d, listas, false, impresa));
    ASSERT_EQ(rec.boxes().size(), 2u) << cajas(rec);
    EXPECT_EQ(rec.boxes()[0].title, "booImprimirPagina_ConAnexos");
    EXPECT_EQ(rec.boxes()[1].text,
              "No se encontró la colección de datos de la lista 'LP' en la colección "
              "p_colDatosImpresionListas");
    // Rows bound for an annex page that does not exist fail the call instead of vanishing.
    listas.Add(lista(filas(9, 2), datos({})), "LZ");
    // LZ holds one row, so the second needs the page NOPAG, which is not in the tables.
    EXPECT_FALSE(pi.booImprimirPagina_y_Anexos("N11", d, listas, false, impresa));
    listas = vb::Collection::New();
    listas.Add(lista(filas(9, 1), datos({})), "LZ");
    // A single row fits on N11, so the missing annex page is not needed and the same definition
    // prints.
    EXPECT_TRUE(pi.booImprimirPagina_y_Anexos("N11", d, listas, false, impresa));
    EXPECT_TRUE(impresa);
    EXPECT_FALSE(salida->registro.empty());
}

// N2 takes two groups of two rows and its annex page N3 takes two rows a sheet. Group A has five
// rows, so three of them go to annexes; B and C fit in their places.
TEST_F(ImpresionPaginas, DetailGroupsSendTheirRestToAnnexPagesWithTheirTotals) {
    auto grupo = [](int n, const std::string& prefijo, const std::string& total) {
        return lista(filas(5, n, prefijo), datos({{6, total}}));
    };
    vb::Collection grupos = vb::Collection::New();
    grupos.Add(grupo(5, "A", "TA"));
    grupos.Add(grupo(1, "B", "TB"));
    grupos.Add(grupo(2, "C", "TC"));
    vb::Collection listas = vb::Collection::New();
    listas.Add(grupos, "LD");
    // The print data holds its own value under the totals' key; it comes back, at the end.
    vb::Collection d = datos({{6, "PROPIO"}, {1, "X"}});
    bool impresa = false;
    EXPECT_TRUE(pi.booImprimirPagina_y_Anexos("N2", d, listas, false, impresa));
    // The annexes of A come out before the next sheet of N2, where C takes the first group's
    // place. The total TA is printed on both annex sheets through N3's own field 6, which is not
    // part of a list.
    const std::vector<std::vector<std::string>> esperado = {
        {"[N2]", "1000,3000 A1", "1000,3250 A2", "4000,3000 TA", "1000,5000 B1", "4000,5000 TB"},
        {"[N3]", "4000,8000 TA", "500,600 A3", "500,850 A4"},
        {"[N3]", "4000,8000 TA", "500,600 A5"},
        {"[N2]", "1000,3000 C1", "1000,3250 C2", "4000,3000 TC"},
    };
    EXPECT_EQ(hojas(), esperado);
    EXPECT_EQ(vb::CStr(d.Item("K_6")), "PROPIO");
    // Positions count from 1. K_6 was added first, so finding it second shows that it was taken
    // out for the annexes and added again after K_1.
    EXPECT_EQ(d.KeyAt(2), "K_6");
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);

    // The caller's groups are untouched: the same call prints the same again.
    salida->registro.clear();
    // Group A must keep its five rows, and no "ANEXOS" entry may be left in it; otherwise a second
    // call with the same data would print something else.
    EXPECT_EQ(vb::Collection::from(vb::Collection::from(grupos.Item(1)).Item("DATOS")).Count(), 5);
    EXPECT_FALSE(vb::Collection::from(grupos.Item(1)).Exists("ANEXOS"));
    vb::Collection sinClave = datos({});
    EXPECT_TRUE(pi.booImprimirPagina_y_Anexos("N2", sinClave, listas, false, impresa));
    EXPECT_EQ(hojas(), esperado);
    // This data had no K_6 of its own, so the total lent to it for the annex sheets must be gone
    // afterwards.
    EXPECT_FALSE(sinClave.Exists("K_6"));

    // No detail groups: no sheet, the caller's flag unchanged.
    salida->registro.clear();
    vb::Collection ninguna = vb::Collection::New();
    // The list is present but has no groups. That is not an error, unlike a list whose data is
    // absent.
    ninguna.Add(vb::Collection::New(), "LD");
    impresa = true;
    EXPECT_TRUE(pi.booImprimirPagina_y_Anexos("N2", d, ninguna, false, impresa));
    EXPECT_TRUE(impresa);
    EXPECT_TRUE(salida->registro.empty());
}

// N8 has a heading, field 1, repeated on each sheet, and a table field 2 whose rows start at 4000.
// Ten rows go on a sheet.
TEST_F(ImpresionPaginas, AListingTakesItsRowsSheetBySheet) {
    platform::App::instance().title("PROGRAMA");
    struct Caso {
        int filas;
        size_t hojas;
    };
    // 25 rows give sheets of 10, 10 and 5. 20 rows give exactly two, with no empty third sheet.
    // With no rows nothing is printed, although the heading has a value.
    for (const auto& c : {Caso{25, 3}, Caso{20, 2}, Caso{0, 0}}) {
        salida->registro.clear();
        vb::Collection d = datos({{1, "CAB"}});
        vb::Collection filasListado = filas(2, c.filas);
        int32_t salto = 250;
        pi.MAC_ImprimirListado(d, filasListado, "n8", 10, "LISTADO", salto);
        EXPECT_EQ(hojas().size(), c.hojas) << c.filas;
        EXPECT_EQ(std::count(salida->registro.begin(), salida->registro.end(), "PAGINA"), long(c.hojas));
        // The call empties the collection it is given, so a caller that still needs its rows must
        // keep a copy.
        EXPECT_EQ(filasListado.Count(), 0);
        // The program's title must be back as it was before the call, also when there was nothing
        // to print.
        EXPECT_EQ(platform::App::instance().title(), "PROGRAMA");
        if (c.filas == 25) {
            auto h = hojas();
            EXPECT_EQ(h[0][1], "1000,1000 CAB");
            EXPECT_EQ(h[0][2], "1000,4000 R1");
            // Index 0 is the background and 1 the heading, so 11 is the tenth row of the sheet:
            // 4000 + 9 x 250 = 6250.
            EXPECT_EQ(h[1][11], "1000,6250 R20");
            EXPECT_EQ(h[2].size(), 2u + 5);
        }
    }
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
}

TEST_F(ImpresionPaginas, TestSheetAnnexAndUnknownPages) {
    // A test sheet needs no data: it shows the counter itself, filled with X to the field's width,
    // so 123 in a field of 6 gives "123XXX". It ends with "FIN" where a normal page ends with
    // "PAGINA".
    pi.ImprimirDePrueba("N9");
    EXPECT_EQ(registro(), (std::vector<std::string>{"[N9]", "2000,2000 123XXX", "FIN"}));

    salida->registro.clear();
    vb::Collection anexo = vb::Collection::New();
    vb::Collection fila = vb::Collection::New();
    // An annex row carries its own position, alignment, length and type as strings, so it needs no
    // field definition: N5 has none in the fixture.
    for (auto [k, v] : {std::pair{"K_PX", "700"},
                        {"K_PY", "900"},
                        {"K_ALIN", "I"},
                        {"K_LON", "5"},
                        {"K_TIP", "T"},
                        {"K_VALOR", "LIBRE"}})
        fila.Add(vb::Variant(std::string(v)), k);
    anexo.Add(fila);
    pi.COL_ImprimirAnexo(anexo, "N5");
    EXPECT_EQ(registro(), (std::vector<std::string>{"[N5]", "700,900 LIBRE", "PAGINA"}));
    // The annex rows are used up by the call, as those of a listing are.
    EXPECT_EQ(anexo.Count(), 0);

    salida->registro.clear();
    vb::Collection d = datos({});
    bool siempre = true, impresa = false;
    // d serves as both the print data and the list data. The page does not exist, so the content
    // of neither matters.
    pi.MAC_ImprimirPagina(d, "N99", siempre, d, impresa);
    pi.ImprimirDePrueba("N99");
    EXPECT_TRUE(salida->registro.empty());
    // Two boxes for each of the two calls, so index 2 is the first box of the test sheet. The
    // earlier calls of this test must have shown none.
    ASSERT_EQ(rec.boxes().size(), 4u) << cajas(rec);
    EXPECT_EQ(rec.boxes()[0].title, "Imprimir Documento");
    EXPECT_EQ(rec.boxes()[1].text, "No se encuentra la página cuyo código es 'N99'");
    EXPECT_EQ(rec.boxes()[2].title, "Impresion de prueba");
}

TEST_F(ImpresionPaginas, TheMasterDrawsNothingAndATestBuildMarksPrinterPages) {
    ClsProcesadorImpresion maestro;
    // Differs from the fixture's own start in one argument, 3 where that one passes 0.
    ASSERT_TRUE(maestro.booIniciar(base.db, "C", "AN", base.carpetaWMF(), "STELPA", 1, 0, 3, "MI_DEFIMP_DOCUMENTOS",
                                   "MI_DEFIMP_PAGINAS", "MI_DEFIMP_CAMPOS", "MI_DEFIMP_LISTAS", "MI_MENSAJES_PROIMP"));
    // No recording output has been set yet. These two calls must simply get through without one.
    maestro.ImprimirDePrueba("N9");
    maestro.FinalizarDocumento();
    auto impresora = enModoImpresora(maestro);
    maestro.ImprimirDePrueba("N9");
    EXPECT_EQ(impresora->pasos.size(), 5u);  // background, the mark three times, end
    EXPECT_EQ(impresora->pasos[1], "TRANSPARENCIA");
    ASSERT_GE(impresora->registro.size(), 2u);
    // The mark is the second entry, straight after the background and so ahead of the page's own
    // values.
    EXPECT_EQ(impresora->registro[1], "0,0 Ejemplar no válido para su presentación.");
    auto doc = enModoFichero(maestro);
    maestro.ImprimirDePrueba("N9");
    // The same processor printing to a file leaves just the background and the end among its
    // steps: the mark belongs to printer output.
    EXPECT_EQ(doc->pasos, (std::vector<std::string>{"PREIMPRESO " + base.carpetaWMF() + "/N9 N9", "FIN"}));
}

}  // namespace
