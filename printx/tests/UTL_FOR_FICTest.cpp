#include "printx/UTL_FOR_FIC.h"

#include <gtest/gtest.h>

#include "platform/MessageBox.h"
#include "platform/tests/TestDir.h"
#include "printx/tests/BaseDatosPrueba.h"

using namespace platform::testing;
namespace FF = printx::UTL_FOR_FIC;

namespace {

// Kinds "A1" (marker "A" then a number of 5 and a text of 5) and "B2" (marker "B" then the rest
// of the line); "Z9" has no marker and so matches every line, but comes last.
vb::Collection formatoPrueba() {
    vb::Collection f = FF::colNuevoFormato(" prueba ");
    vb::Collection a = FF::colNuevoRegistro("A1");
    FF::colNuevoCampo("MARCA", "ALF", 1, "a", true, a);
    FF::colNuevoCampo("NUMERO", "num", 5, "", false, a);
    FF::colNuevoCampo("TEXTO", "ALF", 5, "", false, a);
    vb::Collection b = FF::colNuevoRegistro("B2");
    FF::colNuevoCampo("MARCA", "ALF", 1, "B", true, b);
    FF::colNuevoCampo("RESTO", "ALF", 0, "", false, b);
    vb::Collection z = FF::colNuevoRegistro("Z9");
    FF::colNuevoCampo("TODO", "ALF", 0, "", false, z);
    FF::booAgregarRegistro(f, a);
    FF::booAgregarRegistro(f, b);
    FF::booAgregarRegistro(f, z);
    FF::ObtenerValoresCalculados(f);
    return f;
}

vb::Collection valores(std::initializer_list<std::pair<const char*, const char*>> p) {
    vb::Collection v = vb::Collection::New();
    for (const auto& [k, x] : p) v.Add(std::string(x), k);
    return v;
}

}  // namespace

TEST(UTL_FOR_FIC, FormatsValuesToTheirFields) {
    vb::Collection num5 = FF::colNuevoCampo("N", "NUM", 5, "", false);
    vb::Collection txt5 = FF::colNuevoCampo("T", "ALF", 5, "", false);
    vb::Collection txt0 = FF::colNuevoCampo("L", "ALF", 0, "", false);
    struct Caso {
        vb::Collection campo;
        const char* valor;
        const char* esperado;
        bool cabe;
    } casos[] = {
        {num5, "12", "00012", true},
        {num5, "1234567", "34567", false},
        {num5, "-1.5", "00015", true},
        {num5, "", "00000", true},
        {txt5, "  ab ", "ab   ", true},
        {txt5, "abcdefg", "abcde", false},
        {txt5, "AbC", "AbC  ", true},
        {txt0, "  largo texto  ", "largo texto", true},
        {txt0, "dos\r\nlineas", "dos\r\nlineas", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(FF::strValorCampo(c.campo, c.valor), c.esperado);
        EXPECT_EQ(FF::booValorCabe(c.campo, c.valor), c.cabe);
    }
}

TEST(UTL_FOR_FIC, BuildsIdentifiesAndSplitsLines) {
    platform::ScopedMessageRecorder boxes;
    vb::Collection f = formatoPrueba();
    vb::Collection a = FF::colRegistroFormato(f, "a1");
    EXPECT_EQ(vb::CLng(a.Item("REG_LONGITUD")), 11);
    // The marker writes its fixed value whatever the values hold under its name.
    const std::string linea = FF::strGenerarRegistro(a, valores({{"MARCA", "x"}, {"NUMERO", "42"}, {"TEXTO", "hola"}}));
    EXPECT_EQ(linea, "A00042hola ");
    EXPECT_EQ(FF::strGenerarRegistro(FF::colRegistroFormato(f, "B2"), valores({{"RESTO", " a b c "}})), "Ba b c");

    struct Caso {
        const char* linea;
        const char* registro;
    } casos[] = {{"A00042hola ", "A1"}, {"Bcualquier cosa", "B2"}, {"C", "Z9"}, {"", "Z9"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linea);
        std::string registro;
        EXPECT_TRUE(FF::booIdentificarRegistro(f, c.linea, registro));
        EXPECT_EQ(registro, c.registro);
    }

    vb::Collection v = FF::colValoresRegistro("A00042hola ", a);
    EXPECT_EQ(vb::CStr(v.Item("NUMERO")), "00042");
    EXPECT_EQ(vb::CStr(v.Item("TEXTO")), "hola");
    // Short lines: a field past the end is empty, one cut by the end keeps what is there.
    v = FF::colValoresRegistro("A000", a);
    EXPECT_EQ(vb::CStr(v.Item("NUMERO")), "000");
    EXPECT_EQ(vb::CStr(v.Item("TEXTO")), "");
    EXPECT_EQ(vb::CStr(FF::colValoresRegistro("Bhasta el final  ", FF::colRegistroFormato(f, "B2")).Item("RESTO")),
              "hasta el final");
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST(UTL_FOR_FIC, ReportsWhatIsMissing) {
    platform::ScopedMessageRecorder boxes;
    vb::Collection f = formatoPrueba();
    // A missing value is named in a box; the line is still built from the empty text.
    EXPECT_EQ(FF::strGenerarRegistro(FF::colRegistroFormato(f, "A1"), valores({{"TEXTO", "x"}})), "A00000x    ");
    ASSERT_FALSE(boxes.boxes().empty());
    EXPECT_EQ(boxes.boxes().back().text, "No se pudo recuperar el valor del campo 'NUMERO'.");
    EXPECT_FALSE(FF::colRegistroFormato(f, "XX"));
    EXPECT_EQ(boxes.boxes().back().text.rfind("Error al recuperar el registro 'XX' del formato. Error: ", 0), 0u);

    // A name twice in one record is refused; the first field stays.
    vb::Collection r = FF::colNuevoRegistro("R");
    EXPECT_TRUE(FF::colNuevoCampo("C", "ALF", 1, "", false, r));
    EXPECT_FALSE(FF::colNuevoCampo("c", "NUM", 2, "", false, r));
    EXPECT_EQ(FF::colCamposRegistro(r).Count(), 1);
    EXPECT_EQ(boxes.boxes().back().title, "booAgregarCampo");

    // Without record kinds nothing is identified.
    std::string registro;
    EXPECT_FALSE(FF::booIdentificarRegistro(FF::colNuevoFormato("VACIO"), "A", registro));
}

TEST(UTL_FOR_FIC, LoadsTheShippedFormatAndRefusesAFieldNamedTwice) {
    printx::testing::BaseDatosPrueba bd;
    vb::Collection f = FF::colCargarFormato(bd.db, "FORMATO_OLM", "OLM");
    ASSERT_TRUE(f);
    vb::Collection registros = FF::colRegistrosFormato(f);
    ASSERT_EQ(registros.Count(), 5);
    // Ascending record names.
    EXPECT_EQ(registros.KeyAt(1), "CAW");
    EXPECT_EQ(registros.KeyAt(5), "VR:");
    std::string registro;
    EXPECT_TRUE(FF::booIdentificarRegistro(f, "VR:NOMBRE=valor", registro));
    EXPECT_EQ(registro, "VR:");

    bd.ejecutar(R"SQL(
CREATE TABLE FORMATO_DOBLE (REGISTRO TEXT, ORDEN INTEGER, CAMPO TEXT, TIPO TEXT, LONGITUD REAL,
                            VAL_DEFECTO TEXT, DEFINE_REG TEXT, OTRA TEXT);
INSERT INTO FORMATO_DOBLE VALUES ('K', 1, 'M', 'ALF', 1, 'k', ' s ', ''), ('K', 2, 'A', 'NUM', 2.6, '', 'n', ''),
                                 ('K', 3, 'a', 'ALF', 4, '', '', ''), ('K', 4, 'B', 'ALF', 2, '', NULL, '');
)SQL");
    platform::ScopedMessageRecorder boxes;
    EXPECT_FALSE(FF::colCargarFormato(bd.db, "FORMATO_DOBLE", "X"));
    bd.ejecutar("DELETE FROM FORMATO_DOBLE WHERE ORDEN = 3;");
    vb::Collection k = FF::colRegistroFormato(FF::colCargarFormato(bd.db, "FORMATO_DOBLE", "X"), "K");
    ASSERT_TRUE(k);
    // LONGITUD is rounded; DEFINE_REG is compared trimmed and upper-cased.
    EXPECT_EQ(vb::CLng(k.Item("REG_LONGITUD")), 6);
    EXPECT_EQ(FF::colCamposTipoRegistro(k).Count(), 1);
    // A table name that would change the statement is not run.
    EXPECT_FALSE(FF::colCargarFormato(bd.db, "FORMATO_OLM] ; DROP TABLE [X", "X"));

    // A first row without a record name has no record to go into: the load fails and says why,
    // rather than making a record without a name beside the others.
    for (const char* sinNombre : {"''", "NULL"}) {
        SCOPED_TRACE(sinNombre);
        bd.ejecutar(std::string("DROP TABLE IF EXISTS FORMATO_SIN; CREATE TABLE FORMATO_SIN (REGISTRO TEXT, ORDEN ") +
                    "INTEGER, CAMPO TEXT, TIPO TEXT, LONGITUD REAL, VAL_DEFECTO TEXT, DEFINE_REG TEXT); " +
                    "INSERT INTO FORMATO_SIN VALUES (" + sinNombre + ", 1, 'A', 'ALF', 1, '', ''), " +
                    "('R', 1, 'T', 'ALF', 1, 'R', 'S'), ('R', 2, 'B', 'NUM', 2, '', '');");
        boxes->boxes.clear();
        EXPECT_FALSE(FF::colCargarFormato(bd.db, "FORMATO_SIN", "X"));
        ASSERT_FALSE(boxes.boxes().empty());
        EXPECT_NE(boxes.boxes().back().text.find("La tabla de formato 'FORMATO_SIN' tiene filas sin registro."),
                  std::string::npos)
            << boxes.boxes().back().text;
    }
}

TEST(UTL_FOR_FIC, CopiesAStretchInBlocks) {
    platform::ScopedMessageRecorder boxes;
    TestDir dir;
    std::string datos;
    for (int i = 0; i < 12000; ++i) datos.push_back(static_cast<char>(i % 251));
    const std::string fuente = dir.put("fuente.bin", datos);

    std::string destino;
    ASSERT_TRUE(FF::booExtraerCadenadeFichero(fuente, 101, 10000, destino, true));
    EXPECT_EQ(FF::lngLecturasUltimaCopia(), 2);
    EXPECT_EQ(std::filesystem::path(destino).filename().string().rfind("OLM", 0), 0u);
    EXPECT_EQ(readFile(destino), datos.substr(100, 10000));

    std::string texto = "previo";
    ASSERT_TRUE(FF::booExtraerCadenadeFichero(fuente, 11999, 2, texto, false));
    EXPECT_EQ(texto, datos.substr(11998, 2));

    const std::string vacio = dir / "vacio.bin";
    std::string ruta = vacio;
    ASSERT_TRUE(FF::booExtraerCadenadeFichero(fuente, 1, 0, ruta, true));
    EXPECT_EQ(FF::lngLecturasUltimaCopia(), 0);
    EXPECT_TRUE(std::filesystem::exists(vacio));
    EXPECT_EQ(std::filesystem::file_size(vacio), 0u);

    // A stretch past the end fails under the operation's name.
    ruta = dir / "corto.bin";
    EXPECT_FALSE(FF::booExtraerCadenadeFichero(fuente, 11990, 20, ruta, true));
    ASSERT_FALSE(boxes.boxes().empty());
    EXPECT_EQ(boxes.boxes().back().title, "booExtraerCadenadeFichero");
}
