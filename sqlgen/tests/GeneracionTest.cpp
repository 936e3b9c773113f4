// Statements and filter queries generated from the map and the instances' values.
#include <functional>

#include "runtime/Currency.h"
#include "sqlgen/tests/Mapa.h"

namespace sqlgen::test {
namespace {

using platform::ScopedMessageRecorder;

// Fixture that loads a map covering the shapes the generator tells apart, and sets values for the
// two instances the statements draw on.
class GeneracionTest : public Mapa {
protected:
    void SetUp() override {
        Mapa::SetUp();
        // CUENTA is a number column in DOS, although its property holds text. SIN_CLAVE has no
        // key, SOLO_CLAVE has nothing but a key, and LISTA has the single table that a filter
        // query needs.
        ASSERT_TRUE(cargar(conBancarios({
            {"DOS", "PERSONAS", "NIF", "S", "DECLARANTE", "NIF", "TXT"},
            {"DOS", "PERSONAS", "NOMBRE", "", "DECLARANTE", "NOMBRE", "TXT"},
            {"DOS", "DECLARANTES", "NIF", "S", "DECLARANTE", "NIF", "TXT"},
            {"DOS", "DECLARANTES", "CUENTA", "", "DEC130", "CUENTA", "NUM"},
            {"SIN_CLAVE", "T", "NIF", "", "DECLARANTE", "NIF", "TXT"},
            {"SOLO_CLAVE", "T", "NIF", "S", "DECLARANTE", "NIF", "TXT"},
            {"LISTA", "DECLARANTES", "NIF", "S", "DECLARANTE", "NIF", "TXT"},
            {"LISTA", "DECLARANTES", "NOMBRE", "", "DECLARANTE", "NOMBRE", "TXT"},
        })));
        valores();
    }

    // Builds new instances on each call, so a test that removes or blanks values can start again
    // from the full set. The name carries a quote to show the doubling in literals.
    void valores() {
        dec130 = instancia({{"CONTADOR", int32_t{7}},
                            {"CUENTA", "1234567890"},
                            {"DC", ""},
                            {"ENTIDAD", "2095"},
                            {"SUCURSAL", "0001"}});
        declarante = instancia({{"NIF", "12345678Z"}, {"NOMBRE", "O'Brien Ibáñez"}});
        // datos shares the two instances, so a later change to dec130 or declarante reaches the
        // generator without rebuilding datos.
        datos = instancia({{"DEC130", dec130}, {"DECLARANTE", declarante}});
    }

    using Generar = bool (clsGestorConexSQL::*)(const std::string&, const vb::Collection&, objects::clsgestorObjetos&,
                                                vb::Collection&);
    // Starts from an empty list and returns its texts, so an expected V{} means that nothing was
    // appended. Statements kept from a failed call are returned as well.
    std::vector<std::string> generar(Generar miembro, const std::string& conexion, bool esperado = true) {
        vb::Collection sql = vb::Collection::New();
        EXPECT_EQ((gestor.*miembro)(conexion, datos, objetos, sql), esperado) << conexion;
        return textos(sql);
    }
    using V = std::vector<std::string>;

public:
    // Public because the preparation lambdas in RefusedStatements reach these through a
    // GeneracionTest reference, which a test class derived from the fixture could not do with
    // protected members.
    vb::Collection dec130, declarante, datos;
};

TEST_F(GeneracionTest, TheFourStatementsOfAConnection) {
    ScopedMessageRecorder rec;
    // INSERT names all the columns in name order, and the empty DC becomes NULL rather than ''.
    EXPECT_EQ(generar(&clsGestorConexSQL::booGenerarINSERT, "DATOS_BANCARIOS"),
              V{"INSERT INTO [DECLARACION 130] ([CONTADOR], [CUENTA], [DC], [ENTIDAD], [NIF], [SUCURSAL]) "
                "VALUES (7, '1234567890', NULL, '2095', '12345678Z', '0001')"});
    // UPDATE splits the columns: those marked as keys go to WHERE and the rest to SET. The
    // lower-case name shows that case does not matter in the lookup.
    EXPECT_EQ(generar(&clsGestorConexSQL::booGenerarUPDATE, "datos_bancarios"),
              V{"UPDATE [DECLARACION 130] SET [CUENTA]='1234567890', [DC]=NULL, [ENTIDAD]='2095', "
                "[SUCURSAL]='0001' WHERE [CONTADOR]=7 AND [NIF]='12345678Z'"});
    EXPECT_EQ(generar(&clsGestorConexSQL::booGenerarSELECT, "DATOS_BANCARIOS"),
              V{"SELECT [CONTADOR], [CUENTA], [DC], [ENTIDAD], [NIF], [SUCURSAL] FROM [DECLARACION 130] "
                "WHERE [CONTADOR]=7 AND [NIF]='12345678Z'"});
    EXPECT_EQ(generar(&clsGestorConexSQL::booGenerarDELETE, "DATOS_BANCARIOS"),
              V{"DELETE FROM [DECLARACION 130] WHERE [CONTADOR]=7 AND [NIF]='12345678Z'"});
    EXPECT_TRUE(rec.boxes().empty());

    // SELECT and DELETE need only the keys.
    dec130.Remove("CUENTA");
    EXPECT_EQ(generar(&clsGestorConexSQL::booGenerarSELECT, "DATOS_BANCARIOS").size(), 1u);
    EXPECT_EQ(generar(&clsGestorConexSQL::booGenerarDELETE, "DATOS_BANCARIOS").size(), 1u);
    EXPECT_TRUE(rec.boxes().empty());
}

// Tables in name order, appended after what the list holds; a failing second table keeps the
// first statement and fails the member.
TEST_F(GeneracionTest, ATwoTableConnectionInTableOrder) {
    ScopedMessageRecorder rec;
    vb::Collection sql = vb::Collection::New();
    sql.Add(vb::Variant("previa"));
    ASSERT_TRUE(gestor.booGenerarDELETE("DOS", datos, objetos, sql));
    // The map lists PERSONAS first, yet DECLARANTES comes out first.
    EXPECT_EQ(textos(sql), (V{"previa", "DELETE FROM [DECLARANTES] WHERE [NIF]='12345678Z'",
                              "DELETE FROM [PERSONAS] WHERE [NIF]='12345678Z'"}));

    // CUENTA is a number column of DECLARANTES here: a text that is no number is refused.
    dec130.Remove("CUENTA");
    dec130.Add(vb::Variant("1 OR 1=1"), "CUENTA");
    // DECLARANTES is the first table and fails, so the empty list also shows that generation stops
    // there: PERSONAS, whose values are all present, gets no statement.
    EXPECT_EQ(generar(&clsGestorConexSQL::booGenerarUPDATE, "DOS", false), V{});
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].title, "strValorBAS");
    EXPECT_EQ(rec.boxes()[0].text, "El valor '1 OR 1=1' de la columna [CUENTA] no es un número.");

    dec130.Remove("CUENTA");
    dec130.Add(vb::Variant("123"), "CUENTA");
    declarante.Remove("NOMBRE");  // the second table needs it
    // "123" is a text in the instance but comes out without quotes, because the column type
    // decides the form of the literal.
    EXPECT_EQ(generar(&clsGestorConexSQL::booGenerarINSERT, "DOS", false),
              V{"INSERT INTO [DECLARANTES] ([CUENTA], [NIF]) VALUES (123, '12345678Z')"});
}

// Literals by value and column type: amounts rounded to the property's number of decimals (at
// most four), texts trimmed, cut to the property's length and quoted with their quotes doubled,
// flags as S/N, dates as YYYY-MM-DD, zero and empty as NULL.
TEST_F(GeneracionTest, ColumnLiterals) {
    struct Caso {
        const char* propiedad;  // of DEC130, bound to column V
        const char* tipo;
        vb::Variant valor;
        const char* literal;
    };
    // Decimals follow the property, with zeros added: 1234.5 becomes 1234.50 for DC and 1234.5000
    // for GP1_RENDIMIENTO. Halves round away from zero, so -0.125 gives -0.13 for DC. A zero
    // number is NULL, but a false flag is still 'N'. Two quotes inside a text become four.
    // "1/8/11" is read day first as 2011-08-01, and 31-02-2011, which is no date, becomes NULL.
    const Caso casos[] = {
        {"DC", "NUM", vb::Currency::fromDecimalText("1234.5"), "1234.50"},
        {"GP1_RENDIMIENTO", "NUM", vb::Currency::fromDecimalText("1234.5"), "1234.5000"},
        {"GP1_PORCENTAJE", "NUM", vb::Currency::fromDecimalText("4.1234"), "4.1234"},
        {"IDIOMA", "NUM", vb::Currency::fromDecimalText("1234.56"), "1234.6"},
        {"GP1_RENDIMIENTO", "NUM", vb::Currency::fromDecimalText("-0.125"), "-0.1250"},
        {"DC", "NUM", vb::Currency::fromDecimalText("-0.125"), "-0.13"},
        {"GP1_RENDIMIENTO", "NUM", vb::Currency::fromDecimalText("123456789012.34"), "123456789012.3400"},
        {"GP1_RENDIMIENTO", "NUM", vb::Currency(), "NULL"},
        {"GP1_ANIO", "NUM", int32_t{0}, "NULL"},
        {"GP1_ANIO", "NUM", int32_t{-2010}, "-2010"},
        {"DES_PERIODO", "TXT", "  ANA  ", "'ANA'"},
        {"ENTIDAD", "TXT", "ABCDEFGHIJK", "'ABCD'"},
        {"DES_PERIODO", "TXT", "", "NULL"},
        {"DES_PERIODO", "TXT", "l'Ibáñez '' x", "'l''Ibáñez '''' x'"},
        {"COMPLEMENTARIA", "TXT", true, "'S'"},
        {"COMPLEMENTARIA", "TXT", false, "'N'"},
        {"DES_PERIODO", "FEC", "20-04-2011", "'2011-04-20'"},
        {"DES_PERIODO", "FEC", "1/8/11", "'2011-08-01'"},
        {"DES_PERIODO", "FEC", "31-02-2011", "NULL"},
    };
    // A column is bound to one property and one type, so each case gets a connection of its own,
    // C0, C1 and so on, whose column V carries the case.
    std::vector<FilaMapa> mapa;
    for (size_t i = 0; i < std::size(casos); ++i) {
        std::string c = "C" + std::to_string(i);
        mapa.push_back({c, "T", "K", "S", "DEC130", "CONTADOR", "NUM"});
        mapa.push_back({c, "T", "V", "", "DEC130", casos[i].propiedad, casos[i].tipo});
    }
    // This map takes the place of the fixture's for the rest of the test.
    ASSERT_TRUE(cargar(mapa));
    ScopedMessageRecorder rec;
    for (size_t i = 0; i < std::size(casos); ++i) {
        // CONTADOR is 1 because an empty or zero key would have the statement refused. K sorts
        // before V, so the literal under test is the second value.
        dec130 = instancia({{"CONTADOR", int32_t{1}}, {casos[i].propiedad, casos[i].valor}});
        datos = instancia({{"DEC130", dec130}});
        EXPECT_EQ(generar(&clsGestorConexSQL::booGenerarINSERT, "C" + std::to_string(i)),
                  V{std::string("INSERT INTO [T] ([K], [V]) VALUES (1, ") + casos[i].literal + ")"})
            << casos[i].propiedad << " " << casos[i].tipo;
    }
    EXPECT_TRUE(rec.boxes().empty());
}

// A statement that would match or change the wrong rows is refused and the list stays as it was.
TEST_F(GeneracionTest, RefusedStatements) {
    struct Caso {
        const char* conexion;
        Generar miembro;
        std::function<void(GeneracionTest&)> preparar;
        const char* titulo;
        const char* texto;  // empty: any text
    };
    // A key that is blank or zero is named in the message. A property or a whole instance that is
    // absent fails earlier, while the value is being read, and only the title is checked there.
    // Removing DC stops the UPDATE although DC is no key, since SET needs a value for it. The last
    // case ends its name with a blank, which the statement methods do not trim.
    const Caso casos[] = {
        {"DATOS_BANCARIOS", &clsGestorConexSQL::booGenerarUPDATE,
         [](GeneracionTest& t) { t.declarante.ItemRef("NIF") = vb::Variant(""); }, "Generar Update",
         "Falta el valor de la clave [NIF] de la tabla [DECLARACION 130]."},
        {"DATOS_BANCARIOS", &clsGestorConexSQL::booGenerarSELECT,
         [](GeneracionTest& t) { t.dec130.ItemRef("CONTADOR") = vb::Variant(int32_t{0}); }, "Generar Select",
         "Falta el valor de la clave [CONTADOR] de la tabla [DECLARACION 130]."},
        {"DATOS_BANCARIOS", &clsGestorConexSQL::booGenerarDELETE,
         [](GeneracionTest& t) { t.dec130.Remove("CONTADOR"); }, "strValorBAS", ""},
        {"DATOS_BANCARIOS", &clsGestorConexSQL::booGenerarUPDATE, [](GeneracionTest& t) { t.dec130.Remove("DC"); },
         "strValorBAS", ""},
        {"DATOS_BANCARIOS", &clsGestorConexSQL::booGenerarINSERT, [](GeneracionTest& t) { t.datos.Remove("DEC130"); },
         "strValorBAS", ""},
        {"SIN_CLAVE", &clsGestorConexSQL::booGenerarDELETE, nullptr, "Generar Delete",
         "La tabla [T] no tiene columnas clave."},
        {"SIN_CLAVE", &clsGestorConexSQL::booGenerarSELECT, nullptr, "Generar Select",
         "La tabla [T] no tiene columnas clave."},
        {"SOLO_CLAVE", &clsGestorConexSQL::booGenerarUPDATE, nullptr, "Generar Update",
         "La tabla [T] no tiene columnas que actualizar."},
        {"NINGUNA", &clsGestorConexSQL::booGenerarINSERT, nullptr, "Generar SQL", "No existe la conexión 'NINGUNA'."},
        {"DATOS_BANCARIOS ", &clsGestorConexSQL::booGenerarINSERT, nullptr, "Generar SQL", ""},
    };
    for (const auto& caso : casos) {
        // The case before may have changed the instances, so the values are set again before this
        // one's own change.
        valores();
        // Cases given nullptr hold an empty function, which tests false: their refusal comes from
        // the map or the name, not from the values.
        if (caso.preparar) caso.preparar(*this);
        // A recorder per case makes the count below apply to this case alone.
        ScopedMessageRecorder rec;
        vb::Collection sql = vb::Collection::New();
        sql.Add(vb::Variant("previa"));
        EXPECT_FALSE((gestor.*caso.miembro)(caso.conexion, datos, objetos, sql)) << caso.titulo;
        EXPECT_EQ(textos(sql), V{"previa"}) << caso.titulo;
        // Exactly one box is expected although the traps are nested: an error that an inner trap
        // has shown is not shown again further out.
        ASSERT_EQ(rec.boxes().size(), 1u) << caso.titulo;
        EXPECT_EQ(rec.boxes()[0].title, caso.titulo);
        if (*caso.texto) { EXPECT_EQ(rec.boxes()[0].text, caso.texto); }
    }
    // A table without keys still takes an INSERT.
    ScopedMessageRecorder rec;
    EXPECT_EQ(generar(&clsGestorConexSQL::booGenerarINSERT, "SIN_CLAVE"),
              V{"INSERT INTO [T] ([NIF]) VALUES ('12345678Z')"});
}

TEST_F(GeneracionTest, FilterQuery) {
    ScopedMessageRecorder rec;
    // The keys CAMPO and OPERADOR are the ones the query looks up in a condition; the value itself
    // comes from datos.
    auto condicion = [](const char* campo, const char* operador) {
        return instancia({{"CAMPO", campo}, {"OPERADOR", operador}});
    };
    auto consulta = [&](const vb::Collection& orden, const vb::Collection& donde, bool esperado = true) {
        // Starting from "previa" shows that the query replaces the text instead of appending to
        // it, and that a failure empties it.
        std::string sql = "previa";
        EXPECT_EQ(gestor.booGenerarCONSULTA("LISTA", datos, orden, donde, objetos, sql), esperado);
        return sql;
    };
    vb::Collection donde = vb::Collection::New();
    donde.Add(condicion("NIF", "="));
    vb::Collection orden = vb::Collection::New();
    orden.Add(vb::Variant("NIF"));
    // The column list is bracketed, but WHERE and ORDER BY use the names as the caller wrote them.
    // An order item that is a plain name gets ASC.
    EXPECT_EQ(consulta(orden, donde),
              "SELECT DISTINCT [NIF], [NOMBRE] FROM [DECLARANTES] WHERE NIF = '12345678Z' ORDER BY NIF ASC");

    // Order items as pairs keep their own sort word; conditions join with AND.
    vb::Collection pares = vb::Collection::New();
    pares.Add(instancia({{"CAMPO", "NOMBRE"}, {"TIPO_ORDEN", "DESC"}}));
    pares.Add(instancia({{"CAMPO", "NIF"}, {"TIPO_ORDEN", "ASC"}}));
    // "nombre" matches the column whatever its case and goes into the query as written. LIKE gets
    // the plain value, with no wildcard added.
    donde.Add(condicion("nombre", "LIKE"));
    EXPECT_EQ(consulta(pares, donde),
              "SELECT DISTINCT [NIF], [NOMBRE] FROM [DECLARANTES] WHERE NIF = '12345678Z' "
              "AND nombre LIKE 'O''Brien Ibáñez' ORDER BY NOMBRE DESC, NIF ASC");

    // An empty value leaves its condition out; no order, no ORDER BY.
    declarante.ItemRef("NIF") = vb::Variant("");
    declarante.ItemRef("NOMBRE") = vb::Variant("");
    EXPECT_EQ(consulta(vb::Collection::New(), donde), "SELECT DISTINCT [NIF], [NOMBRE] FROM [DECLARANTES]");
    EXPECT_TRUE(rec.boxes().empty());

    // A column the table lacks, a missing value, several tables, an unknown connection.
    vb::Collection otra = vb::Collection::New();
    // CUENTA has a value in dec130, but LISTA does not map it, so the condition is refused rather
    // than left out.
    otra.Add(condicion("CUENTA", "="));
    EXPECT_EQ(consulta(orden, otra, false), "");
    // Without the instance the value of NIF cannot be read. That is a failure, unlike an empty
    // value, which just drops its condition.
    datos.Remove("DECLARANTE");
    EXPECT_EQ(consulta(orden, donde, false), "");
    std::string sql = "previa";
    // DOS is refused for its two tables and NINGUNA for its name, so the missing instance plays no
    // part in either.
    EXPECT_FALSE(gestor.booGenerarCONSULTA("DOS", datos, orden, donde, objetos, sql));
    EXPECT_FALSE(gestor.booGenerarCONSULTA("NINGUNA", datos, orden, donde, objetos, sql));
    EXPECT_EQ(sql, "");
    // One box for each of the four failing calls, in the order of the calls.
    ASSERT_EQ(rec.boxes().size(), 4u);
    EXPECT_EQ(rec.boxes()[0].title, "Generar CONSULTA");
    EXPECT_EQ(rec.boxes()[1].title, "strValorBAS");
    EXPECT_EQ(rec.boxes()[2].title, "Desarrollo");
    EXPECT_EQ(rec.boxes()[2].text, "Solo pueden efectuarse consultas sobre conexiones con una sola tabla.");
    EXPECT_EQ(rec.boxes()[3].title, "Generar CONSULTA");
}

}  // namespace
}  // namespace sqlgen::test
