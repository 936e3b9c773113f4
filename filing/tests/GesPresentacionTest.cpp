/*
 * Checks the manager behind the list of returns: it reads fields, filters and messages from a
 * configuration database, builds a SELECT from them and the user's choices, and loads the rows
 * from a working database. The order is the same throughout: set the names and paths, call
 * booCargarConfiguracion, change the selection or the ordering on the shared field objects, then
 * ask for the statement or the rows. The user's choices travel through an INI file, which Cerrar
 * writes and the next load reads. Message boxes are recorded, so most tests also check which
 * failures are announced. The last test does the same over the built databases.
 */
#include "filing/clsGesPresentacion.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/UTL_BAS.h"
#include "filing/tests/TablasConfiguracion.h"
#include "platform/IniFile.h"
#include "platform/MessageBox.h"
#include "platform/tests/TestDir.h"
#include "runtime/Regional.h"

using filing::campoDe;
using filing::clsGesPresentacion;

namespace {

// A configuration database of the name "X" and a working database with the list query Q.
class GesPresentacionTest : public ::testing::Test {
protected:
    // Both databases are closed again here, so each manager opens them by path as it would in use.
    void SetUp() override {
        auto c = platform::Database::create(config);
        c->executeScript(filing::testing::kTablasConfiguracionX);
        // The values are irregular in blanks, case and decimal sign, and the load has to normalise
        // them: ' a ' becomes A, 'str' becomes STR, and '12,5' and '2.5' are both read as
        // decimals.
        c->executeScript(R"(
            INSERT INTO X_CAMPOS VALUES
                (1, ' a ', 'str', '12', 'd', 'Nombre', 'Izena', ' s ', 'S', '2', '', '', 'TA', 'TAE', ''),
                (2, 'B', 'LNG', '12,5', 'D', 'Periodo', 'Aldia', 'S', 'SI', '1', 'B', 'B_EUS', 'TB', 'TBE', ''),
                (3, 'C', 'IMP', '2.5', 'C', 'Importe', 'Zenbatekoa', 'SI', 'N', '1', '', '', 'TC', 'TCE', 'importe'),
                (4, 'D', 'STR', '', 'D', 'D', 'D', 'N', 'N', '0', '', '', 'TD', 'TDE', ''),
                (5, 'E', 'STR', '3.5', 'I', 'E', 'E', 'S', 'N', '7', '', '', 'TE', 'TEE', '');
            INSERT INTO X_COMBOS VALUES (1, ' fa ', 'Filtro A', 'A iragazkia', 'A', 'E', ' s ', '1500,7');
            INSERT INTO X_MENSAJES VALUES ('M_NORTELO_PREGUNTA', '¿Pregunta?', 'Galdera?'),
                ('M_NORTELO_CHECK', 'Check', 'Check E'), ('M_NORTELO_AVISO', 'Aviso', 'Abisua'),
                ('(TODOS)', '(Todos)', '(Guztiak)');
        )");
        c->close();
        auto w = platform::Database::create(trabajo);
        // The two 'v' rows are stored with B = 2 before B = 1, so an ORDER BY shows. O'Brien tests
        // the quoting, and the last row has NULL in an amount and in two texts.
        w->executeScript(R"(
            CREATE TABLE Q (A TEXT, B INTEGER, B_EUS INTEGER, C CURRENCY, D TEXT, E TEXT);
            INSERT INTO Q VALUES ('v', 2, 20, 1234.5, 'x', 'uve'), ('v', 1, 10, 0, 'y', 'uve'),
                ('O''Brien', 3, 30, -7.25, 'z', 'o'), ('w', 4, 40, NULL, NULL, NULL);
        )");
        w->close();
    }

    // A manager configured as the filing menu configures it.
    void preparar(clsGesPresentacion& g) {
        // The name is the prefix of the configuration tables (X_CAMPOS, X_COMBOS, X_MENSAJES) and
        // part of the INI section names. All four fields have to be set before
        // booCargarConfiguracion.
        g.strNombre = "X";
        g.strBD = trabajo;
        g.strConsulta = "Q";
        g.strFicConfiguracion = ini;
    }

    // Has to stay above the paths, because members are initialised in the order of their
    // declaration and the paths are built from it.
    platform::testing::TestDir tmp;
    std::string config = tmp / "CONFIG.MDB", trabajo = tmp / "TRABAJO.MDB", ini = tmp / "ZEPRA_2011.INI";
    // Fixes the regional settings, so that amounts such as 1.234,50 come out the same on any
    // machine.
    vb::ScopedRegional regional{vb::RegionalSettings{}};
};

// Gives one column of all the rows as text, in list order.
std::vector<std::string> columna(const vb::Collection& filas, const std::string& clave) {
    std::vector<std::string> v;
    for (const auto& e : filas) v.push_back(vb::CStr(vb::Collection::from(e.value).Item(clave)));
    return v;
}

TEST_F(GesPresentacionTest, LoadsFieldsFiltersMessagesAndInitialOrdering) {
    platform::ScopedMessageRecorder rec;
    clsGesPresentacion g;
    preparar(g);
    ASSERT_TRUE(g.booCargarConfiguracion(config));
    EXPECT_TRUE(rec.boxes().empty());
    ASSERT_EQ(g.colCampos.Count(), 5);
    EXPECT_TRUE(g.dtbW && g.dtbW->isOpen());

    struct Caso {
        const char* campo;
        int32_t longitud;
        const char* alineacion;
        int32_t colAlignment;
        bool visible, ordenable;
        const char* campoTabla;
    };
    // Lengths round half to even: 12,5 gives 12, 2.5 gives 2 and 3.5 gives 4, while an empty one
    // gives 0. Flags hold only for a single S, trimmed and in either case, so 'SI' counts as no.
    // C's alignment code 'C' is read as left, and so is field D, which has no length, although its
    // row says 'D'.
    const Caso casos[] = {
        {"A", 12, "D", 1, true, true, "A"},  {"B", 12, "D", 1, true, false, "B"}, {"C", 2, "I", 0, false, false, "C"},
        {"D", 0, "I", 0, false, false, "D"}, {"E", 4, "I", 0, true, false, "E"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        auto f = campoDe(g.colCampos.Item(c.campo));
        ASSERT_TRUE(f);
        EXPECT_EQ(f->lngLongitud, c.longitud);
        EXPECT_EQ(f->strAlinecion, c.alineacion);
        EXPECT_EQ(f->lngColAlignment(), c.colAlignment);
        EXPECT_EQ(f->booVisible, c.visible);
        EXPECT_EQ(f->booOrdenable, c.ordenable);
        EXPECT_EQ(f->strCampoTabla(), c.campoTabla);
    }
    EXPECT_EQ(campoDe(g.colCampos.Item("A"))->strTipo, "STR");
    EXPECT_EQ(campoDe(g.colCampos.Item("C"))->strFormateo, "IMPORTE");
    // The field is 12 wide and aligned right, so two characters get ten blanks before them.
    EXPECT_EQ(campoDe(g.colCampos.Item("A"))->strValorFormateado("ab"), std::string(10, ' ') + "ab");

    // ORDEN_INICIAL 2, 1, 1, 0, 7: B, then A.
    ASSERT_EQ(g.colOrden.Count(), 2);
    // B takes position 1 although C asks for it too, and A follows at 2. The 0 of D and the 7 of E
    // leave them out. B is in the initial ordering even though its booOrdenable is false.
    EXPECT_EQ(g.colOrden.KeyAt(1), "B");
    EXPECT_EQ(g.colOrden.KeyAt(2), "A");
    EXPECT_EQ(g.strListaOrdenacion(), "Periodo, Nombre");

    // The filter is stored as ' fa ' and found under the trimmed key in capitals.
    auto combo = filing::comboDe(g.colCombos.Item("FA"));
    ASSERT_TRUE(combo);
    EXPECT_TRUE(combo->booOpcionTodos);
    // The width drops its decimals: '1500,7' gives 1500, where rounding would give 1501.
    EXPECT_EQ(combo->lngAnchura, 1500);
    EXPECT_EQ(combo->strDescripcion, "Filtro A");
    EXPECT_EQ(g.strMensajePregunta(), "¿Pregunta?");
    EXPECT_EQ(g.strMensajeAviso(), "Aviso");
}

TEST_F(GesPresentacionTest, SelectionQueryQuotesTextsAndChecksNumbers) {
    platform::ScopedMessageRecorder rec;
    clsGesPresentacion g;
    preparar(g);
    ASSERT_TRUE(g.booCargarConfiguracion(config));
    // These are the same field objects that the manager holds, so a value set through a or b shows
    // in the next statement.
    auto a = campoDe(g.colCampos.Item("A")), b = campoDe(g.colCampos.Item("B"));

    EXPECT_EQ(g.strSQL_SELECT(), "SELECT A,B,C,D,E FROM Q ORDER BY B,A");
    // The example of two fields A and B, a text value v on A and the ordering B.
    for (const char* n : {"C", "D", "E"}) g.colCampos.Remove(n);
    g.colOrden.Remove("A");
    a->strValorSeleccion = "v";
    EXPECT_EQ(g.strSQL_SELECT(), "SELECT A,B FROM Q WHERE A='v' ORDER BY B");
    ASSERT_TRUE(g.booCargarDeclaraciones());
    // Only the two 'v' rows are left, and the ordering by B turns their stored order round.
    EXPECT_EQ(columna(g.colDeclaraciones, "B"), (std::vector<std::string>{"1", "2"}));

    a->strValorSeleccion = "O'Brien";
    EXPECT_EQ(g.strSQL_SELECT(), "SELECT A,B FROM Q WHERE A='O''Brien' ORDER BY B");
    ASSERT_TRUE(g.booCargarDeclaraciones());
    EXPECT_EQ(columna(g.colDeclaraciones, "A"), (std::vector<std::string>{"O'Brien"}));

    // A value made only of blanks restricts nothing, and a number is trimmed before it enters the
    // statement.
    a->strValorSeleccion = "   ";
    b->strValorSeleccion = " 2 ";
    EXPECT_EQ(g.strSQL_SELECT(), "SELECT A,B FROM Q WHERE B=2 ORDER BY B");
    a->strValorSeleccion = "v";
    EXPECT_EQ(g.strSQL_SELECT(), "SELECT A,B FROM Q WHERE A='v' AND B=2 ORDER BY B");
    EXPECT_TRUE(rec.boxes().empty());

    // A value that is no number never reaches the statement: it restricts nothing and is said.
    b->strValorSeleccion = "1 OR 1=1";
    EXPECT_EQ(g.strSQL_SELECT(), "SELECT A,B FROM Q WHERE A='v' ORDER BY B");
    ASSERT_TRUE(g.booCargarDeclaraciones());
    EXPECT_EQ(columna(g.colDeclaraciones, "A"), (std::vector<std::string>{"v", "v"}));
    // The statement is built once by the direct call and again by the load, so the test asks for
    // at least one message and reads the last.
    ASSERT_FALSE(rec.boxes().empty());
    EXPECT_NE(rec.boxes().back().text.find("1 OR 1=1"), std::string::npos);

    // "NULL" on a number field is no restriction; on a text field it is the text NULL.
    b->strValorSeleccion = "NULL";
    a->strValorSeleccion = "NULL";
    EXPECT_EQ(g.strSQL_SELECT(), "SELECT A,B FROM Q WHERE A='NULL' ORDER BY B");

    // Basque: the Basque columns.
    g.strIdioma = "E";
    a->strValorSeleccion.clear();
    // With the ordering gone there is no ORDER BY, and there is no WHERE either, as b still holds
    // "NULL". A has no Basque column in the configuration and keeps its usual name.
    g.colOrden.Remove("B");
    EXPECT_EQ(g.strSQL_SELECT(), "SELECT A,B_EUS FROM Q");
}

TEST_F(GesPresentacionTest, AmountsAreListedInScreenTextInTheirPlace) {
    platform::ScopedMessageRecorder rec;
    clsGesPresentacion g;
    preparar(g);
    ASSERT_TRUE(g.booCargarConfiguracion(config));
    // With an empty ordering the rows are expected in the order they were stored.
    g.colOrden.Clear();
    ASSERT_TRUE(g.booCargarDeclaraciones());
    ASSERT_EQ(g.colDeclaraciones.Count(), 4);
    // Amounts become text with two decimals. Both 0 and NULL are shown as an empty text.
    EXPECT_EQ(columna(g.colDeclaraciones, "C"), (std::vector<std::string>{"1.234,50", "", "-7,25", ""}));
    vb::Collection fila = g.colDeclaraciones.Sub(1);
    ASSERT_EQ(fila.Count(), 5);
    // The formatted amount keeps its third place in the row, with D still fourth, so code that
    // reads cells by position gets the right ones.
    EXPECT_EQ(fila.KeyAt(3), "C");
    EXPECT_EQ(vb::CStr(fila.Item(4)), "x");
    EXPECT_EQ(vb::CStr(g.colDeclaraciones.Sub(4).Item("D")), "");
    EXPECT_TRUE(rec.boxes().empty());

    // A list query without a field's column fails and keeps no row.
    g.strConsulta = "(SELECT A, B FROM Q)";
    // The query text goes straight after FROM, so a subquery in brackets is accepted. This one has
    // no columns C, D and E, and the four rows loaded before are dropped as well.
    EXPECT_FALSE(g.booCargarDeclaraciones());
    EXPECT_EQ(g.colDeclaraciones.Count(), 0);
}

TEST_F(GesPresentacionTest, FilterOffersDistinctCodesAndStoresTheChoice) {
    platform::ScopedMessageRecorder rec;
    clsGesPresentacion g;
    preparar(g);
    ASSERT_TRUE(g.booCargarConfiguracion(config));
    auto combo = filing::comboDe(g.colCombos.Item("FA"));
    auto a = campoDe(g.colCampos.Item("A"));
    // The all-values entry, then (code, description) in code order.
    ASSERT_EQ(combo->colValores.Count(), 4);
    // The all-values entry is an empty collection. The codes follow it once each, O'Brien, v and
    // w, although v is stored twice.
    EXPECT_EQ(combo->colValores.Sub(1).Count(), 0);
    EXPECT_EQ(vb::CStr(combo->colValores.Sub(2).Item("A")), "O'Brien");

    // Records what a drop-down list is told, so the filter can be tested without a window. Clear
    // also resets the index to -1, as in a list with nothing chosen.
    struct Doble : filing::ListaDesplegable {
        std::string tip;
        std::vector<std::string> entradas;
        int32_t actual = -1;
        void ToolTipText(const std::string& t) override { tip = t; }
        void Clear() override {
            entradas.clear();
            actual = -1;
        }
        void AddItem(const std::string& t) override { entradas.push_back(t); }
        int32_t ListCount() const override { return static_cast<int32_t>(entradas.size()); }
        void ListIndex(int32_t i) override { actual = i; }
    } cmb;
    combo->CargarComboBox(cmb);
    EXPECT_EQ(cmb.tip, "E");
    // The list shows the descriptions from column E, not the codes. The row 'w' has none there and
    // gives an empty entry.
    EXPECT_EQ(cmb.entradas, (std::vector<std::string>{"(Todos)", "o", "uve", ""}));
    EXPECT_EQ(cmb.actual, 0);

    // List positions count from 0 and colValores from 1, so position 2 is the third entry, code v.
    combo->lngValorSeleccionado(2);
    EXPECT_EQ(a->strValorSeleccion, "v");
    a->strValorSeleccion = " V ";
    combo->CargarComboBox(cmb);
    // The stored " V " is matched trimmed and without regard to case, so the list opens on v.
    EXPECT_EQ(cmb.actual, 2);
    // Position 0 is the all-values entry: choosing it empties the field's value.
    combo->lngValorSeleccionado(0);
    EXPECT_EQ(a->strValorSeleccion, "");
    EXPECT_TRUE(rec.boxes().empty());
    // There are only four entries. The position out of range selects nothing and gives one
    // message.
    combo->lngValorSeleccionado(9);
    EXPECT_EQ(a->strValorSeleccion, "");
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].title, "Property let Valor Seleccionado");
}

TEST_F(GesPresentacionTest, PersonalConfigurationRoundTripsThroughTheIniFile) {
    platform::ScopedMessageRecorder rec;
    {
        // This manager lives in its own block, so it is gone before the second one reads the file.
        clsGesPresentacion g;
        preparar(g);
        ASSERT_TRUE(g.booCargarConfiguracion(config));
        // E then C replaces the initial B, A, so finding E, C after the reload can only come from
        // the file.
        g.colOrden.Clear();
        g.colOrden.Add(g.colCampos.Item("E"), "E");
        g.colOrden.Add(g.colCampos.Item("C"), "C");
        campoDe(g.colCampos.Item("A"))->strValorSeleccion = "O'Brien";
        g.Cerrar();
        g.Cerrar();  // the second call stores nothing
    }
    const std::string general = "Gestion de Presentaciones - X";
    EXPECT_EQ(platform::iniRead(ini, general, "Numero Campos"), "5");
    EXPECT_EQ(platform::iniRead(ini, general, "Numero Campos Ordenacion"), "2");
    EXPECT_EQ(platform::iniRead(ini, general, "Campo Ordenacion 1"), "E");
    // The field sections are numbered from 1 in the order of colCampos.
    EXPECT_EQ(platform::iniRead(ini, "X - Campo 1", "Nombre"), "A");
    EXPECT_EQ(platform::iniRead(ini, "X - Campo 1", "Valor Seleccion"), "O'Brien");

    clsGesPresentacion g;
    preparar(g);
    ASSERT_TRUE(g.booCargarConfiguracion(config));
    ASSERT_EQ(g.colOrden.Count(), 2);
    EXPECT_EQ(g.colOrden.KeyAt(1), "E");
    EXPECT_EQ(g.colOrden.KeyAt(2), "C");
    EXPECT_EQ(campoDe(g.colCampos.Item("A"))->strValorSeleccion, "O'Brien");
    // The restored text value reaches the statement only quoted.
    ASSERT_TRUE(g.booCargarDeclaraciones());
    // One row is O'Brien's, so the restored value does restrict the list and its quote does not
    // break the statement.
    EXPECT_EQ(g.colDeclaraciones.Count(), 1);
    EXPECT_TRUE(rec.boxes().empty());

    // A stored name in lower case finds its field.
    platform::iniWrite(ini, general, "Campo Ordenacion 1", "b");
    g.CargarConfiguracionPersonal();
    // Reading again replaces the ordering and does not add to it: B now stands where E was, and C
    // stays second.
    ASSERT_EQ(g.colOrden.Count(), 2);
    EXPECT_EQ(g.colOrden.KeyAt(1), "B");
    EXPECT_TRUE(rec.boxes().empty());
}

// A section left half-written (a program killed while it wrote it key by key, as earlier
// versions did) or naming what is no field is read as the initial settings, with a message in
// the user's language; the next save writes it whole again.
TEST_F(GesPresentacionTest, ADamagedPersonalConfigurationReadsAsTheInitialOne) {
    const std::string general = "Gestion de Presentaciones - X";
    const std::string entero = "[" + general + "]\r\nNumero Campos=5\r\n";
    // The four kinds of damage: a file cut in the middle of a key, an ordering that announces two
    // fields and names one, a name that is no field, and the same field twice, as E and e differ
    // only in case.
    const struct {
        const char* caso;
        std::string texto;
    } casos[] = {
        {"cortada", entero + "[X - Campo 1]\r\nNombre=A\r\nValor Seleccion=O'Brien\r\n[X - Campo 2]\r\nNom"},
        {"sin campo", "[" + general + "]\r\nNumero Campos Ordenacion=2\r\nCampo Ordenacion 1=E\r\n"},
        {"campo ajeno", "[" + general + "]\r\nNumero Campos Ordenacion=1\r\nCampo Ordenacion 1=NADA\r\n"},
        {"repetido", "[" + general +
                         "]\r\nNumero Campos Ordenacion=2\r\nCampo Ordenacion 1=E\r\n"
                         "Campo Ordenacion 2=e\r\n"},
    };
    for (const char* idioma : {"C", "E"})
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.caso) + " " + idioma);
            platform::testing::writeFile(ini, c.texto);
            platform::ScopedMessageRecorder rec;
            clsGesPresentacion g;
            preparar(g);
            g.strIdioma = idioma;
            ASSERT_TRUE(g.booCargarConfiguracion(config));
            std::vector<std::string> orden;
            for (long k = 1; k <= g.colOrden.Count(); ++k) orden.push_back(g.colOrden.KeyAt(k));
            clsGesPresentacion inicial;
            preparar(inicial);
            // The file is emptied so that this second manager loads without personal settings; its
            // ordering is the one the damaged file must lead to. The first manager's ordering was
            // copied before this.
            platform::testing::writeFile(ini, "");
            ASSERT_TRUE(inicial.booCargarConfiguracion(config));
            std::vector<std::string> ordenInicial;
            for (long k = 1; k <= inicial.colOrden.Count(); ++k) ordenInicial.push_back(inicial.colOrden.KeyAt(k));
            EXPECT_EQ(orden, ordenInicial);
            // In the cut file field 1 is complete and holds O'Brien, yet the value is not taken: a
            // damaged configuration is dropped as a whole.
            EXPECT_EQ(campoDe(g.colCampos.Item("A"))->strValorSeleccion, "");
            // One message for both loads together: the damaged file gives it, and the empty file
            // gives none.
            ASSERT_EQ(rec.boxes().size(), 1u);
            EXPECT_EQ(rec.boxes()[0].title, "Cargar Configuracion Personal");
            EXPECT_NE(rec.boxes()[0].text.find(std::string(idioma) == "E" ? "hondatuta" : "está dañada"),
                      std::string::npos)
                << rec.boxes()[0].text;
            // Saved again whole: it reads back without a message.
            g.Cerrar();
            inicial.Cerrar();
            // None of the damaged files had a section for field 5, so finding it shows that saving
            // wrote the sections through to the last field.
            EXPECT_EQ(platform::iniRead(ini, "X - Campo 5", "Nombre"), "E");
        }
}

TEST_F(GesPresentacionTest, FailedLoadKeepsTheStoredConfigurationAndOpensTheWorkingDatabase) {
    platform::iniWrite(ini, "Gestion de Presentaciones - X", "Numero Campos Ordenacion", "1");
    platform::iniWrite(ini, "Gestion de Presentaciones - X", "Campo Ordenacion 1", "E");
    // Compared again once the manager is destroyed, so neither the failed load nor the end of the
    // object may write to the file.
    const std::string antes = platform::testing::readFile(ini);
    platform::ScopedMessageRecorder rec;
    {
        clsGesPresentacion g;
        preparar(g);
        EXPECT_FALSE(g.booCargarConfiguracion(tmp / "NOEXISTE.MDB"));
        // The working database is opened even though the configuration could not be read.
        EXPECT_TRUE(g.dtbW && g.dtbW->isOpen());
        EXPECT_EQ(g.colCampos.Count(), 0);
        EXPECT_EQ(g.strMensajePregunta(), "");
        ASSERT_GE(rec.boxes().size(), 4u);  // the database, then each missing hand-off text
        EXPECT_EQ(rec.boxes()[0].title, "Cargar Configuracion Gestor de Presentacion");
    }
    EXPECT_EQ(platform::testing::readFile(ini), antes);

    // A filter naming no field is left out and fails the load.
    auto c = platform::Database::open(config);
    // Z is not among the fields A to E, so the filter has nothing to act on. The fields themselves
    // stay loaded.
    c->execute("UPDATE X_COMBOS SET CAMPO_CODIGO = 'Z'");
    c->close();
    clsGesPresentacion g;
    preparar(g);
    EXPECT_FALSE(g.booCargarConfiguracion(config));
    EXPECT_EQ(g.colCombos.Count(), 0);
    EXPECT_EQ(g.colCampos.Count(), 5);
}

TEST_F(GesPresentacionTest, CommonFieldCheck) {
    platform::ScopedMessageRecorder rec;
    clsGesPresentacion g;
    // Builds rows with the single column PER_COD, one row for each value given.
    auto filas = [](std::initializer_list<const char*> valores) {
        vb::Collection c = vb::Collection::New();
        for (const char* v : valores) {
            vb::Collection fila = vb::Collection::New();
            fila.Add(vb::Variant(std::string(v)), "PER_COD");
            c.Add(fila);
        }
        return c;
    };
    // No rows at all count as having the field in common.
    EXPECT_TRUE(g.booComprobarCampoComun("PER_COD", filas({})));
    EXPECT_TRUE(g.booComprobarCampoComun("PER_COD", filas({"1T"})));
    // Values are compared trimmed and without regard to case, and so is the column's name.
    EXPECT_TRUE(g.booComprobarCampoComun("per_cod", filas({" 1t", "1T ", "1T"})));
    EXPECT_FALSE(g.booComprobarCampoComun("PER_COD", filas({"1T", "2T"})));
    EXPECT_TRUE(rec.boxes().empty());
    // A column the rows do not have also answers false, but with a message; rows that merely
    // differ, as above, give none.
    EXPECT_FALSE(g.booComprobarCampoComun("NIF", filas({"1T", "1T"})));
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_FALSE(rec.boxes()[0].text.empty());
}

TEST(ConsultaBaseDatos, RowKeysJoinKeyValuesAndLimitCounts) {
    platform::testing::TestDir tmp;
    platform::ScopedMessageRecorder rec;
    auto db = platform::Database::create(tmp / "K.MDB");
    db->executeScript(
        "CREATE TABLE T (a TEXT, b TEXT); INSERT INTO T VALUES ('x ', 'y'), ('1','2'), ('3','4'),"
        "('5','6'), ('7','8');");
    vb::Collection filas = vb::Collection::New();
    // The limit of 2 keeps two of the five rows. The alias has blanks around it and the key list
    // is in capitals, yet the columns are found.
    ASSERT_TRUE(UTL_BAS::booConsultaBaseDatos(db, filas, "SELECT a AS [ a ], b FROM T", 2, "A,B"));
    EXPECT_EQ(filas.Count(), 2);
    // The key joins the trimmed values in capitals with an underscore: 'x ' and 'y' give X_Y.
    EXPECT_EQ(filas.KeyAt(1), "X_Y");
    EXPECT_TRUE(rec.boxes().empty());
}

// The built program database and the working template: the configuration loads and the list
// shows a stored return with every column the fields table names.
TEST(GesPresentacionBuilt, ListsAStoredReturnFromTheTemplate) {
    platform::testing::TestDir tmp;
    // This test is outside the fixture and has to fix the regional settings itself; the amount
    // 1.234,50 below depends on them.
    vb::ScopedRegional regional{vb::RegionalSettings{}};
    const std::string programa = tmp / "ZEPRAR11.MDB", trabajo = tmp / "ZEPRAW11.MDB";
    std::filesystem::copy_file(std::string(ZEPRA_APP_DIR) + "/ZEPRAR11.MDB", programa);
    std::filesystem::copy_file(std::string(ZEPRA_APP_DIR) + "/ZEPRAW11VB.mdb", trabajo);
    auto w = platform::Database::open(trabajo);
    // The declarant has entity 0049 and the return 2095, so a list query that mixed up the two
    // would show.
    w->executeScript(R"(
        INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'Pérez, Ana');
        INSERT INTO DECLARANTES (NIF, ENTIDAD) VALUES ('12345678Z', '0049');
        INSERT INTO [DECLARACION 130] (NIF, EJERCICIO, PERIODO, CONTADOR, GP10_TOTAL, ENTIDAD, FECHA, DESTINO)
            VALUES ('12345678Z', 2012, '3T', 1, 1234.5, '2095', '09/03/2012', 'P');
    )");
    w->close();

    platform::ScopedMessageRecorder rec;
    clsGesPresentacion g;
    // strNombre is not set here, so the load runs with the manager's own default name against the
    // built program database.
    g.strBD = trabajo;
    g.strConsulta = "LST03";
    g.strFicConfiguracion = tmp / "ZEPRA_2011.INI";
    ASSERT_TRUE(g.booCargarConfiguracion(programa));
    ASSERT_TRUE(g.booCargarDeclaraciones());
    // Each recorded message becomes a failure with its title and text, which shows why a load went
    // wrong.
    for (const auto& b : rec.boxes()) ADD_FAILURE() << b.title << ": " << b.text;
    ASSERT_EQ(g.colDeclaraciones.Count(), 1);
    vb::Collection fila = g.colDeclaraciones.Sub(1);
    for (const auto& e : g.colCampos) {
        auto c = campoDe(e.value);
        SCOPED_TRACE(c->strNombre);
        // Each configured field must be a key of the row; a column missing from the built list
        // query is reported with the field's name.
        EXPECT_TRUE(fila.Exists(c->strCampoTablaCas));
    }
    EXPECT_EQ(vb::CStr(fila.Item("NOMBRE")), "Pérez, Ana");
    EXPECT_EQ(vb::CStr(fila.Item("PER_COD")), "3T");
    EXPECT_EQ(vb::CStr(fila.Item("PERIODO")), "3T");
    EXPECT_EQ(vb::CStr(fila.Item("DES_PERIODO_CAS")), "Tercer trimestre");
    EXPECT_EQ(vb::CStr(fila.Item("GP10_TOTAL")), "1.234,50");
    EXPECT_EQ(vb::CStr(fila.Item("ENT_DECLARANTE")), "0049");
    EXPECT_EQ(vb::CStr(fila.Item("ENTIDAD")), "2095");
    EXPECT_EQ(vb::CStr(fila.Item("DES_DESTINO_CAS")), "Impresión");
    // The filters offer the stored year and period after their all-values entry.
    auto periodo = filing::comboDe(g.colCombos.Item("PERIODO"));
    // The all-values entry and the single stored period.
    ASSERT_EQ(periodo->colValores.Count(), 2);
    EXPECT_EQ(vb::CStr(periodo->colValores.Sub(2).Item("DES_PERIODO_CAS")), "Tercer trimestre");
    // The printed list: each rule as long as the header in characters, accents and "Número" too.
    const std::string cabecera = g.strCabeceraListado();
    EXPECT_NE(cabecera.find("Número"), std::string::npos) << cabecera;
    const std::vector<std::string> lineas = g.LineasListado(cabecera, {g.strLineaRegistro(fila)});
    ASSERT_GE(lineas.size(), 4u);
    for (size_t i : {size_t{0}, size_t{2}, size_t{4}, lineas.size() - 1}) {
        // vb::Len counts characters, while the size of a std::string counts bytes, and "Número"
        // has more bytes than characters. A rule measured in bytes would come out too long.
        EXPECT_EQ(lineas[i], std::string(static_cast<size_t>(vb::Len(lineas[3])), '-')) << i;
    }

    // Basque: the Basque description columns, the same row keys the filing run reads.
    g.strIdioma = "E";
    // The language is changed on a loaded manager: loading the rows again is enough, without
    // reading the configuration a second time.
    ASSERT_TRUE(g.booCargarDeclaraciones());
    EXPECT_EQ(vb::CStr(g.colDeclaraciones.Sub(1).Item("DES_PERIODO_EUS")), "Hirugarren hiruhilekoa");
    EXPECT_EQ(vb::CStr(g.colDeclaraciones.Sub(1).Item("NIF")), "12345678Z");
}

}  // namespace
