// The formats the suite ships in its program database: they load, their kinds identify their
// records, their counters and properties are those of the object definitions, and a return's
// records go through a Windows-1252 file and come back with the same values.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>

#include "files/tests/Formatos.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Encoding.h"
#include "platform/TextFile.h"
#include "runtime/Strings.h"

namespace files::test {
namespace {

// The database file is built once for the suite and each test opens its own connection to it, so a
// test that wrote to it would be seen by the tests that run after. The formats of
// MI_FORMATO_ENTRADA are loaded afresh into entrada before each test.
class FormatosPrograma : public ConCajas {
protected:
    static void SetUpTestSuite() {
        s_dir = std::make_unique<platform::testing::TestDir>();
        s_carpeta = s_dir->path();
        std::vector<std::string> guiones;
        for (const auto& e : std::filesystem::directory_iterator(std::string(ZEPRA_SOURCE_DIR) + "/data/program"))
            if (e.path().extension() == ".sql") guiones.push_back(e.path().string());
        // directory_iterator gives no fixed order. Sorting by path makes the scripts run in file
        // name order on every machine, so a script can rely on tables that an earlier name
        // creates.
        std::sort(guiones.begin(), guiones.end());
        platform::createDatabaseFromScripts(s_carpeta + "/ZEPRAR11.MDB", guiones);
    }
    // Releasing the TestDir here ties its lifetime to the suite. s_carpeta is a separate string
    // and still holds the path afterwards, so nothing may use it once this has run.
    static void TearDownTestSuite() { s_dir.reset(); }

    void SetUp() override {
        db = platform::Database::open(s_carpeta + "/ZEPRAR11.MDB", false, true);
        ASSERT_TRUE(entrada.booFormatos_Cargar(db, "MI_FORMATO_ENTRADA"));
        // The streamed text is evaluated only when the assertion fails, so front() is not called
        // on an empty list.
        ASSERT_TRUE(cajas.boxes().empty()) << textosCajas().front();
    }

    // The result follows the order of the format's collection, zero-based, while the collection
    // itself counts from 1. Callers dereference each element without a check, so this is meant for
    // formats whose top-level entries are all fields and not tables.
    std::vector<std::shared_ptr<ClsCampo>> campos(const clsProcesadorFicheros& p, const std::string& fmt) {
        std::vector<std::shared_ptr<ClsCampo>> r;
        for (const auto& e : ClsFormato::de(p.colFormatos().Item(fmt))->colCampos()) r.push_back(ClsCampo::de(e.value));
        return r;
    }
    // Turns a look-up into a yes or no: a null scalar counts as not found. The values travel as
    // parameters, so they need no quoting in the SQL.
    bool hay(const std::string& sql, const platform::Params& p) { return !db->scalar(sql, p).isNull(); }

    static inline std::unique_ptr<platform::testing::TestDir> s_dir;
    static inline std::string s_carpeta;
    platform::DatabaseRef db;
    clsProcesadorFicheros entrada;
};

TEST_F(FormatosPrograma, CadaTipoIdentificaSusRegistros) {
    std::vector<std::string> tipos;
    for (long i = 1; i <= entrada.colFormatos().Count(); ++i) tipos.push_back(vb::CStr(entrada.strNombreFormato(i)));
    // The kinds come in ascending order, which is also the order in which formats are tried on a
    // record. A new format in the program table has to be added here in its sorted place.
    EXPECT_EQ(tipos, (std::vector<std::string>{"P00FE", "P00IM", "P00P2", "R01", "R02", "R03", "R04", "R05"}));
    for (const auto& tipo : tipos) {
        // The record is made from the format alone, with no values given, so what identifies it
        // can only be what the format itself writes. The length check comes first because a short
        // or long record would shift the fields read back.
        std::string registro = entrada.strMAVAC_FTO(tipo);
        ASSERT_EQ(vb::Len(registro), ClsFormato::de(entrada.colFormatos().Item(tipo))->lnglongitud()) << tipo;
        std::string identificado;
        vb::Collection mac = vb::Collection::New();
        // Since the first format that accepts a record wins, this also shows that no earlier kind
        // claims it. A format without a kind field sorted ahead of the others would take their
        // records and fail here.
        EXPECT_TRUE(entrada.booFTO_MAC(registro, mac, identificado));
        EXPECT_EQ(identificado, tipo);
    }
    // The value of a box record is every field after the box number, joined.
    auto anchoValor = [&](const std::string& tipo) {
        auto cs = campos(entrada, tipo);
        int32_t ancho = 0;
        // Index 0 is the kind and index 1 the box number, so the sum starts at 2. For P00IM that
        // leaves a sign of 1 and an amount of 15, which gives the 16 expected below.
        for (size_t i = 2; i < cs.size(); ++i) ancho += cs[i]->lngLongRealCampo();
        return ancho;
    };
    EXPECT_EQ(anchoValor("P00IM"), 16);
    EXPECT_EQ(anchoValor("P00FE"), 10);
    EXPECT_EQ(anchoValor("P00P2"), 6);
    EXPECT_TRUE(cajas.boxes().empty());
}

TEST_F(FormatosPrograma, ContadoresYPropiedadesDeLasDefiniciones) {
    for (const char* tipo : {"R01", "R02", "R03", "R04", "R05"}) {
        for (const auto& c : campos(entrada, tipo)) {
            // A counter of 0 means the field has none, so there is nothing to look up. The checks
            // in these loops are EXPECT, so one run reports every broken reference with its kind
            // and field name.
            if (c->lngContador() != 0) {
                EXPECT_TRUE(hay("SELECT CAMPO FROM OBJETOS WHERE CONTADOR = ?", {c->lngContador()}))
                    << tipo << " " << c->strNombreCampo();
            }
            // Object and property are looked up as a pair, because a property name alone could
            // belong to another object. Fields tied to no object are skipped.
            if (!c->strObjeto().empty()) {
                EXPECT_TRUE(hay("SELECT CAMPO FROM MI_OBJETOS WHERE OBJETO = ? AND CAMPO = ?",
                                {c->strObjeto(), c->strPropiedad()}))
                    << tipo << " " << c->strNombreCampo();
            }
        }
    }
    clsProcesadorFicheros pdf;
    ASSERT_TRUE(pdf.booFormatos_Cargar(db, "MI_FORMATO_PDF"));
    for (const auto& c : campos(pdf, "PDF130")) {
        if (c->lngContador() == 0) continue;
        // Stricter than for the input records: counter, object and property must meet in one row
        // of MI_OBJETOS, so a counter that exists but belongs to another property fails.
        EXPECT_TRUE(hay("SELECT CAMPO FROM MI_OBJETOS WHERE CONTADOR = ? AND OBJETO = ? AND CAMPO = ?",
                        {c->lngContador(), c->strObjeto(), c->strPropiedad()}))
            << c->strNombreCampo();
    }
}

TEST_F(FormatosPrograma, FicheroDeErrores) {
    clsProcesadorFicheros log;
    ASSERT_TRUE(log.booFormatos_Cargar(db, "MI_FORMATO_LOG"));
    EXPECT_EQ(log.lngLongitudCampo("ERROR", "", "DESCRIPCION_ERROR"), 200);
    vb::Collection valores = vb::Collection::New();
    // Values are matched to fields by position. The four empty strings fill the one-character gaps
    // between the five real fields, and leaving one out would move every later value into the
    // wrong field.
    for (const vb::Variant& v :
         {vb::Variant(int32_t{3}), vb::Variant(""), vb::Variant("REF0000003"), vb::Variant(""), vb::Variant("148"),
          vb::Variant(""), vb::Variant("GRV"), vb::Variant(""), vb::Variant("Falta el NIF")})
        valores.Add(v);
    std::string linea = log.strCOL_FTO("ERROR", valores);
    ASSERT_EQ(vb::Len(linea), 7 + 1 + 13 + 1 + 3 + 1 + 5 + 1 + 200);
    // The number is zero-filled to 7 and texts are blank-filled on the right: 7+1+13+1+3+1+5+1 is
    // 32, so the description starts at character 33 and the first 35 hold three letters of it.
    EXPECT_EQ(vb::Left(linea, 35), "0000003 REF0000003    148 GRV   Fal");
    vb::Collection partes = vb::Collection::New();
    ASSERT_TRUE(log.booFTO_COL(linea, partes));
    // Item 7 counts the gaps as parts too. The field is 5 wide and GRV takes 3, hence the Trim.
    EXPECT_EQ(vb::Trim(vb::CStr(partes.Item(7))), "GRV");
    EXPECT_TRUE(cajas.boxes().empty());
}

// Values are set on objects, gathered into one map, written as records, saved, read again and
// split. Every step uses the result of the one before, which is why the intermediate checks are
// ASSERT.
TEST_F(FormatosPrograma, UnaDeclaracionVaYVuelvePorElFichero) {
    objects::clsgestorObjetos gestor;
    ASSERT_TRUE(gestor.booCargarGestorObjetos(db, "OBJETOS"));
    vb::Collection declarante = vb::Collection::New(), dec130 = vb::Collection::New(), otros = vb::Collection::New();
    ASSERT_TRUE(gestor.booCrearObjeto("DECLARANTE", declarante));
    ASSERT_TRUE(gestor.booCrearObjeto("DEC130", dec130));
    ASSERT_TRUE(gestor.booCrearObjeto("OTROS", otros));
    const std::string nombre = "IBÁÑEZ MUÑOZ, IÑAKI";
    gestor.AsignarValor("DECLARANTE", "NIF", std::string("12345678Z"), declarante);
    gestor.AsignarValor("DECLARANTE", "NOMBRE", nombre, declarante);
    gestor.AsignarValor("DECLARANTE", "MUNICIPIO", std::string("Añana"), declarante);
    gestor.AsignarValor("DEC130", "EJERCICIO", int32_t{2011}, dec130);
    gestor.AsignarValor("DEC130", "PERIODO", std::string("1T"), dec130);
    gestor.AsignarValor("DEC130", "CONTADOR", int32_t{4}, dec130);
    gestor.AsignarValor("DEC130", "COMPLEMENTARIA", true, dec130);
    gestor.AsignarValor("DEC130", "GP1_PORCENTAJE", vb::Currency::fromDecimalText("0.25"), dec130);
    gestor.AsignarValor("OTROS", "REFERENCIA", std::string("REF0000001"), otros);
    ASSERT_TRUE(cajas.boxes().empty());

    // The three calls add to the same map, because the records draw on several objects at once. An
    // object left out here would have no values to give to the records generated below.
    vb::Collection mapa = vb::Collection::New();
    ASSERT_TRUE(gestor.booObtenerMAC_FIC(dec130, "DEC130", mapa, false));
    ASSERT_TRUE(gestor.booObtenerMAC_FIC(declarante, "DECLARANTE", mapa, false));
    ASSERT_TRUE(gestor.booObtenerMAC_FIC(otros, "OTROS", mapa, false));

    vb::Collection lineas = vb::Collection::New();
    for (const char* tipo : {"R01", "R02", "R03", "R04", "R05"}) {
        std::string registro = entrada.strGenerarRegistro(tipo, mapa);
        ASSERT_FALSE(registro.empty()) << tipo;
        lineas.Add(registro);
    }
    // The amount box -1234.56: its sign and its absolute value in cents, by position.
    int32_t casilla = gestor.lngPartida("DEC130", "GP1_RENDIMIENTO");
    vb::Currency importe = vb::Currency::fromDecimalText("-1234.56");
    vb::Collection caja = vb::Collection::New();
    caja.Add(std::string("P00IM"));
    caja.Add(casilla);
    caja.Add(std::string(importe.raw() < 0 ? "-" : "+"));
    // The format keeps the sign in a field of its own, so the amount must go in without it:
    // 1234.56 * 100 is 123456, later filled with zeros to 15 digits.
    caja.Add((importe.raw() < 0 ? -importe : importe) * 100);
    lineas.Add(entrada.strCOL_FTO("P00IM", caja));
    ASSERT_TRUE(cajas.boxes().empty()) << textosCajas().front();

    std::string ruta = s_carpeta + "/datos.txt";
    bool sinSalto = false;
    ASSERT_TRUE(entrada.booCOL_FTX(ruta, lineas, sinSalto));

    // On disk: one byte a character in Windows-1252, every line ended by CR LF.
    std::ifstream f(ruta, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(f), {}};
    // The literal is split after \xD1 where an E or an A follows, since both are hexadecimal
    // digits and would be taken into the escape.
    EXPECT_NE(bytes.find("IB\xC1\xD1"
                         "EZ MU\xD1OZ, I\xD1"
                         "AKI"),
              std::string::npos);
    auto registros = platform::splitLines(platform::fromCp1252(bytes));
    ASSERT_EQ(registros.size(), 6u);
    size_t crlf = 0;
    for (size_t p = bytes.find("\r\n"); p != std::string::npos; p = bytes.find("\r\n", p + 2)) ++crlf;
    EXPECT_EQ(crlf, 6u);
    // The terms are the lengths of R01 to R05, then the 24 of P00IM (5+3+1+15), then two bytes of
    // line end for each of 6 lines: 456. In UTF-8 each accented letter would take two bytes and
    // the total would be higher.
    EXPECT_EQ(bytes.size(), 93 + 107 + 23 + 64 + 133 + 24 + 6 * 2u);  // R04 holds the month's name (10)

    platform::TextFileReader lector;
    ASSERT_TRUE(lector.open(ruta));
    std::vector<std::string> leidos;
    for (std::string l; lector.readLine(l);) leidos.push_back(l);
    ASSERT_EQ(leidos.size(), 6u);
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(leidos[i], vb::CStr(lineas.Item(static_cast<long>(i + 1))));

    // Split by object and property as the print module reads them.
    std::map<std::string, std::string> valores;
    vb::Collection ternas = vb::Collection::New();
    // Only the five R records are split by object and property. The sixth is the box record, which
    // is split by position at the end.
    for (size_t i = 0; i < 5; ++i) {
        ASSERT_TRUE(entrada.booFTO_MAP(leidos[i], ternas));
        for (const auto& t : ternas) {
            vb::Collection c = vb::Collection::from(t.value);
            // A property present in several records keeps the value of the last one read. The
            // blanks that fill each field are trimmed, so the values compare equal to those
            // assigned.
            valores[vb::CStr(c.Item("OBJETO")) + "." + vb::CStr(c.Item("PROPIEDAD"))] =
                vb::Trim(vb::CStr(c.Item("VALOR")));
        }
    }
    // operator[] gives an empty string for a missing key, so a lost property shows up as a failed
    // comparison.
    EXPECT_EQ(valores["DECLARANTE.NOMBRE"], nombre);
    EXPECT_EQ(valores["DECLARANTE.NIF"], "12345678Z");
    EXPECT_EQ(valores["DECLARANTE.MUNICIPIO"], "Añana");
    EXPECT_EQ(valores["DEC130.EJERCICIO"], "2011");
    EXPECT_EQ(valores["DEC130.PERIODO"], "1T");
    EXPECT_EQ(valores["DEC130.CONTADOR"], "0000000004");
    // The flag was set as COMPLEMENTARIA on DEC130 and comes back as an X under OTROS, so the name
    // a value is written from need not be the one it is read under. The reference behaves
    // likewise, returning as IMP_REFERENCIA.
    EXPECT_EQ(valores["OTROS.COMPLEM"], "X");
    EXPECT_EQ(valores["DEC130.MODELO"], "130");
    // 0.25 comes back with three digits before the point and three after, as the counter 4 came
    // back filled to ten digits: the record keeps the formatted text and not the number.
    EXPECT_EQ(valores["DEC130.GP1_PORCENTAJE"], "000.250");
    EXPECT_EQ(valores["OTROS.IMP_REFERENCIA"], "REF0000001");
    EXPECT_EQ(entrada.lngContadorCampo("R04", "REFERENCIA"), 105);

    vb::Collection partes = vb::Collection::New();
    ASSERT_TRUE(entrada.booFTO_COL(leidos[5], partes));
    ASSERT_EQ(partes.Count(), 4);
    EXPECT_EQ(vb::CStr(partes.Item(1)), "P00IM");
    EXPECT_EQ(vb::CStr(partes.Item(2)), "001");
    EXPECT_EQ(vb::CStr(partes.Item(3)) + vb::CStr(partes.Item(4)), "-000000000123456");
    EXPECT_TRUE(cajas.boxes().empty());
}

}  // namespace
}  // namespace files::test
