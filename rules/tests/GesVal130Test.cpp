// The model-130 rules over instances of the program database's objects, reporting into error
// lists of the program database's registry.
#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>
#include <vector>

#include "errors/clsGestorErrores.h"
#include "errors/clsListaErrores.h"
#include "errors/clsRegError.h"
#include "objects/clsgestorObjetos.h"
#include "platform/App.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "platform/tests/DatabaseTestSupport.h"
#include "rules/clsGesVal130.h"
#include "runtime/Regional.h"

using rules::clsGesVal130;

namespace {

using Hallazgo = std::tuple<int, std::string, std::string>;  // code, field, value
using Hallazgos = std::vector<Hallazgo>;

// Fixture that loads a real object manager and error registry, binds the rules to them and turns
// each error list into comparable tuples. Tests compare whole lists, so both the findings and
// their order are part of what is checked.
class GesVal130 : public ::testing::Test {
protected:
    // Loads the manager and the registry from a copy of the program database, changed first by
    // the given statements.
    void preparar(const std::string& cambios = {}) {
        // Working on a copy in the test's own folder lets a fixture change the definitions without
        // touching the program's database.
        ruta = carpeta / "ZEPRAR11.MDB";
        std::filesystem::copy_file(std::string(ZEPRA_APP_DIR) + "/ZEPRAR11.MDB", ruta);
        // The changes must be in the file before the manager loads OBJETOS below, since the rules
        // take widths and defaults from the manager. They run through a separate connection,
        // opened before the one the tests keep.
        if (!cambios.empty()) platform::Database::open(ruta)->executeScript(cambios);
        db = platform::Database::open(ruta, false, true);
        gestor = std::make_shared<objects::clsgestorObjetos>();
        ASSERT_TRUE(gestor->booCargarGestorObjetos(db, "OBJETOS"));
        registro = std::make_shared<errors::clsGestorErrores>();
        // The registry gets its table names and database path before booInicializar, which loads
        // from them.
        registro->strTablaErrores("LISTA_ERRORES");
        registro->strTablaMaestroObjetos("MAESTRO_OBJETOS");
        registro->strTablaObjetos("OBJETOS");
        registro->strBDL(ruta);
        ASSERT_TRUE(registro->booInicializar());
        // Binds the object names used by all the tests of this fixture; the builders below assign
        // values under the same two names.
        ASSERT_TRUE(reglas.booInicializar(gestor, "DECLARANTE", "DEC130"));
    }
    // Statements that change the program database's copy before the load.
    virtual std::string cambios() const { return {}; }
    // Calling the virtual cambios from SetUp, and not from a constructor, lets a derived fixture
    // supply its own statements.
    void SetUp() override { preparar(cambios()); }

    // Builds a taxpayer from a newly created object. The bank parts default to empty, which the
    // account rule accepts, so tests about the name or identifier can leave them out.
    vb::Collection declarante(const std::string& nif, const std::string& nombre, const std::string& entidad = "",
                              const std::string& sucursal = "", const std::string& dc = "",
                              const std::string& cuenta = "") {
        vb::Collection d = vb::Collection::New();
        EXPECT_TRUE(gestor->booCrearObjeto("DECLARANTE", d));
        std::pair<const char*, std::string> valores[] = {{"NIF", nif},         {"NOMBRE", nombre},
                                                         {"ENTIDAD", entidad}, {"SUCURSAL", sucursal},
                                                         {"DC", dc},           {"CUENTA", cuenta}};
        for (const auto& [campo, valor] : valores) EXPECT_TRUE(gestor->AsignarValor("DECLARANTE", campo, valor, d));
        return d;
    }

    // A correct return: year, period and one amount; percentages at their defaults.
    vb::Collection declaracion() {
        vb::Collection d = vb::Collection::New();
        EXPECT_TRUE(gestor->booCrearObjeto("DEC130", d));
        // This non-zero amount keeps the return from being reported as empty with error 18.
        importe(d, "GP1_RENDIMIENTO", "1000");
        EXPECT_TRUE(gestor->AsignarValor("DEC130", "EJERCICIO", int32_t{2012}, d));
        EXPECT_TRUE(gestor->AsignarValor("DEC130", "PERIODO", "1T", d));
        return d;
    }
    void importe(vb::Collection& d, const char* campo, const char* valor) {
        // The text is written with a decimal point here, while findings show a comma: "4.99" goes
        // in and "4,99" comes out.
        EXPECT_TRUE(gestor->AsignarValor("DEC130", campo, vb::Currency::fromDecimalText(valor), d));
    }

    // Each call gets a new error list, so findings do not build up between calls in one test. The
    // boolean is handed back only when asked for, as most tests care about the findings alone.
    Hallazgos validarDeclarante(vb::Collection datos, int16_t revision = 0, bool* resultado = nullptr) {
        auto lista = registro->objCrearListaErrores();
        bool r = reglas.booValidarDeclarante(datos, lista, revision);
        if (resultado) *resultado = r;
        return hallazgos(*lista);
    }
    Hallazgos validarDeclaracion(vb::Collection datos, bool* resultado = nullptr) {
        auto lista = registro->objCrearListaErrores();
        bool r = reglas.booValidarDeclaracion(datos, lista);
        if (resultado) *resultado = r;
        return hallazgos(*lista);
    }
    // Reduces each recorded error to code, field name and value, in list order, so that a plain
    // vector comparison covers the whole outcome.
    static Hallazgos hallazgos(const errors::clsListaErrores& lista) {
        Hallazgos h;
        for (const auto& e : lista.colErrores()) {
            auto reg = e.value.as<errors::clsRegError>();
            h.emplace_back(reg->lngCodigo(), reg->objCampo()->strNombre(), reg->objCampo()->strValor());
        }
        return h;
    }

    // Fixes the regional settings while a test runs; the expected texts with a decimal comma
    // depend on them.
    vb::ScopedRegional regional{vb::RegionalSettings{}};
    platform::ScopedMessageRecorder cajas;
    // Members are destroyed in reverse order, so the rules, registry, manager and database
    // connection declared below are released before the folder that holds the file.
    platform::testing::TestDir carpeta;
    std::string ruta;
    platform::DatabaseRef db;
    rules::GestorObjetosRef gestor;
    std::shared_ptr<errors::clsGestorErrores> registro;
    clsGesVal130 reglas;
};

TEST_F(GesVal130, DeclaranteCorrecto) {
    bool r = false;
    // The identifier, a three-word name and a consistent bank account satisfy all four steps, so
    // no finding and no message box may appear.
    EXPECT_EQ(
        validarDeclarante(declarante("12345678Z", "GARCIA LOPEZ JUAN", "1234", "5678", "06", "1234567890"), 0, &r),
        Hallazgos{});
    EXPECT_TRUE(r);
    EXPECT_TRUE(cajas.boxes().empty());
}

TEST_F(GesVal130, DeclaranteConTodosLosErrores) {
    bool r = true;
    // The empty NIF is reported twice, as missing (1) and as invalid (7), because the steps are
    // independent. The one-word name gives 3, and the letter in 56A8 puts error 9 on SUCURSAL.
    EXPECT_EQ(validarDeclarante(declarante("", "JUAN", "1234", "56A8", "06", "1234567890"), 0, &r),
              (Hallazgos{{1, "NIF", ""}, {7, "NIF", ""}, {3, "NOMBRE", "JUAN"}, {9, "SUCURSAL", ""}}));
    EXPECT_FALSE(r);
    // This identifier passes the identifier check but is not a natural person's, so it gets 8 and
    // not 7.
    EXPECT_EQ(validarDeclarante(declarante("A12345674", "GARCIA LOPEZ JUAN")), (Hallazgos{{8, "NIF", "A12345674"}}));
}

TEST_F(GesVal130, NombreSegunElTitular) {
    // Each row gives an identifier, a name and whether the name is accepted. Two words are enough
    // only in the rows with a foreign person's identifier, and one word is too few even there.
    const std::tuple<const char*, const char*, bool> casos[] = {
        {"12345678Z", "GARCIA LOPEZ JUAN", true},
        {"12345678Z", "GARCIA  LOPEZ   JUAN", true},
        {"12345678Z", "GARCIA JUAN", false},
        {"X1234567L", "SMITH JOHN", true},
        {"Y1234567X", "SMITH JOHN", true},
        {"M1234567L", "SMITH JOHN", true},
        {"T1234567A", "SMITH JOHN", true},  // foreign person with a wrong control letter
        {"X1234567L", "SMITH", false},
        {"12345678Z", "", false},
    };
    for (const auto& [nif, nombre, aceptado] : casos) {
        SCOPED_TRACE(std::string(nif) + " " + nombre);
        bool hay3 = false;
        // Only error 3 is looked for, since a row may bring others: T1234567A also fails the
        // identifier check, yet still counts as foreign for the name.
        for (const auto& h : validarDeclarante(declarante(nif, nombre)))
            if (std::get<0>(h) == 3) hay3 = true;
        EXPECT_EQ(hay3, !aceptado);
    }
}

TEST_F(GesVal130, CuentaBancaria) {
    // The last column is the field expected to carry error 9, or null when the account is
    // accepted. The rows cover an account left blank, a correct one, a non-digit, wrong control
    // digits that are still numeric, and blank parts beside filled ones.
    const std::tuple<const char*, const char*, const char*, const char*, const char*> casos[] = {
        {"", "", "", "", nullptr},
        {"1234", "5678", "06", "1234567890", nullptr},
        {"1234", "56A8", "06", "1234567890", "SUCURSAL"},
        {"1234", "5678", "07", "1234567890", "DC"},
        {"   ", "5678", "06", "1234567890", "ENTIDAD"},
        {"1234", "5678", "06", "", "CUENTA"},
        {"1234", "5678", "06", "12345678X0", "CUENTA"},
    };
    for (const auto& [entidad, sucursal, dc, cuenta, culpable] : casos) {
        SCOPED_TRACE(std::string(entidad) + "|" + sucursal + "|" + dc + "|" + cuenta);
        Hallazgos esperados;
        // The value of the finding is empty because the rule names the field without repeating its
        // content.
        if (culpable) esperados.emplace_back(9, culpable, "");
        EXPECT_EQ(validarDeclarante(declarante("12345678Z", "GARCIA LOPEZ JUAN", entidad, sucursal, dc, cuenta)),
                  esperados);
    }
}

// The same identifier is accepted or refused depending on two revisions: the one the application
// reports and the one passed to the rule. It passes when both are 1, and gets error 7 when either
// differs.
TEST_F(GesVal130, IdentificadorDePrueba) {
    auto& app = platform::App::instance();
    int major = app.major(), minor = app.minor(), revision = app.revision();
    // The application object is shared by the whole process, so the real version is kept above and
    // put back below. The checks in between are EXPECT, which do not end the test, so the
    // restoring line is reached even if they fail.
    app.version(major, minor, 1);
    EXPECT_EQ(validarDeclarante(declarante("QZUX12345", "GARCIA LOPEZ JUAN"), 1), Hallazgos{});
    EXPECT_EQ(validarDeclarante(declarante("QZUX12345", "GARCIA LOPEZ JUAN"), 0), (Hallazgos{{7, "NIF", "QZUX12345"}}));
    app.version(major, minor, revision);
    EXPECT_EQ(validarDeclarante(declarante("QZUX12345", "GARCIA LOPEZ JUAN"), 1), (Hallazgos{{7, "NIF", "QZUX12345"}}));
}

TEST_F(GesVal130, DeclaracionCorrecta) {
    bool r = false;
    // The percentages stay at their defaults, which are also their minimums, so this shows that a
    // value equal to the minimum passes.
    EXPECT_EQ(validarDeclaracion(declaracion(), &r), Hallazgos{});
    EXPECT_TRUE(r);
    EXPECT_TRUE(cajas.boxes().empty());
}

// Puts errors into three of the four checks to show that one call runs them all and lists the
// findings in the order of the checks. The empty-return check stays silent because some amounts
// are not 0.
TEST_F(GesVal130, DeclaracionConTodosLosErroresEnUnaLlamada) {
    vb::Collection d = declaracion();
    EXPECT_TRUE(gestor->AsignarValor("DEC130", "PERIODO", "", d));
    // Width 15 allows up to 9999999999999.99, so this amount is just beyond the limit.
    importe(d, "GP2_RENDIMIENTO", "10000000000000");   // beyond 15 digits, two of them decimals
    importe(d, "GP4_RENDIMIENTO", "-20000000000000");  // later: not reported
    importe(d, "GP1_PORCENTAJE", "4.99");
    importe(d, "GP2_PORCENTAJE", "100.01");
    // Exactly 100 is still allowed, so no finding is expected for this one.
    importe(d, "GP4_PORCENTAJE", "100");
    bool r = true;
    EXPECT_EQ(validarDeclaracion(d, &r), (Hallazgos{{1, "PERIODO", ""},
                                                    {16, "GP2_RENDIMIENTO", "10000000000000"},
                                                    {2, "GP1_PORCENTAJE", "4,99"},
                                                    {4, "GP2_PORCENTAJE", "100,01"}}));
    EXPECT_FALSE(r);
}

TEST_F(GesVal130, DeclaracionVaciaYPorcentajes) {
    vb::Collection d = declaracion();
    // Takes away the only amount that declaracion sets, which leaves the return empty and brings
    // error 18.
    importe(d, "GP1_RENDIMIENTO", "0");
    importe(d, "GP7_PORCENTAJE", "0.4");
    importe(d, "GP8_PORCENTAJE", "150");
    // For this mandatory property a year of 0 counts as missing and gives error 1.
    EXPECT_TRUE(gestor->AsignarValor("DEC130", "EJERCICIO", int32_t{0}, d));
    EXPECT_EQ(
        validarDeclaracion(d),
        (Hallazgos{
            {1, "EJERCICIO", ""}, {18, "$GENERAL", "0"}, {2, "GP7_PORCENTAJE", "0,4"}, {4, "GP8_PORCENTAJE", "150"}}));
}

// An amount of width 5 and a percentage whose default is 0.
class GesVal130Ancho5 : public GesVal130 {
protected:
    // Runs through SetUp before the manager loads, so the rules see the narrower width and the
    // zero default as if the program defined them.
    std::string cambios() const override {
        return "UPDATE OBJETOS SET NUM = 5 WHERE OBJETO = 'DEC130' AND CAMPO = 'GP1_RENDIMIENTO';"
               "UPDATE OBJETOS SET VAL_DEF = '0' WHERE OBJETO = 'DEC130' AND CAMPO = 'GP1_PORCENTAJE';";
    }
};

TEST_F(GesVal130Ancho5, LimiteSegunElAnchoDelImporte) {
    // Width 5 sets the limit at 999.99 for both signs. The row 999.991 shows that the comparison
    // uses the stored decimals without rounding; rounded to two, it would pass.
    const std::tuple<const char*, bool> casos[] = {
        {"999.99", true}, {"-999.99", true}, {"1000", false}, {"-1000", false}, {"999.991", false},
    };
    for (const auto& [valor, pasa] : casos) {
        SCOPED_TRACE(valor);
        vb::Collection d = declaracion();
        importe(d, "GP1_RENDIMIENTO", valor);
        Hallazgos h = validarDeclaracion(d);
        EXPECT_EQ(h.empty(), pasa);
        if (!pasa) {
            // The expected text is made by the same money conversion the rule uses, so the row
            // values need not be written again with a comma.
            EXPECT_EQ(h, (Hallazgos{{16, "GP1_RENDIMIENTO", vb::CStr(vb::Currency::fromDecimalText(valor))}}));
        }
    }
    // A percentage of 0 under a default of 0 passes.
    vb::Collection d = declaracion();
    // The amount has to be non-zero and within the narrow limit, or errors 18 or 16 would hide
    // what the percentage does.
    importe(d, "GP1_RENDIMIENTO", "100");
    importe(d, "GP1_PORCENTAJE", "0");
    EXPECT_EQ(validarDeclaracion(d), Hallazgos{});
}

TEST_F(GesVal130, ValorIlegibleEsUnFalloDeSuComprobacion) {
    // A text where an amount belongs: the manager says so, the check fails and nothing is judged
    // on another property's value.
    vb::Collection d = declaracion();
    // An out-of-range value is placed in the property before the unreadable one. If it were
    // carried over, GP2_PORCENTAJE would be reported with error 4 too.
    importe(d, "GP1_PORCENTAJE", "150");
    // The entry is replaced directly in the collection, under the same key, so the text gets in
    // without passing through AsignarValor.
    d.Remove("GP2_PORCENTAJE");
    d.Add(std::string("mucho"), "GP2_PORCENTAJE");
    bool r = true;
    Hallazgos h = validarDeclaracion(d, &r);
    EXPECT_FALSE(r);
    // The unreadable percentage leaves no finding of its own; it shows only in the false result
    // and in the message box checked below.
    EXPECT_EQ(h, (Hallazgos{{4, "GP1_PORCENTAJE", "150"}}));
    EXPECT_FALSE(cajas.boxes().empty());
}

// Needs no database, since the digit test uses neither the manager nor the object names. Blanks
// and signs count as non-digits, and the empty text is accepted.
TEST(GesVal130SinGestor, SoloNumeros) {
    clsGesVal130 reglas;
    const std::pair<const char*, bool> casos[] = {
        {"", true}, {"0123", true}, {"12 3", false}, {"-12", false}, {"1a", false}};
    for (const auto& [texto, esperado] : casos) EXPECT_EQ(reglas.booSoloNumeros(texto), vb::Variant(esperado));
}

// The list pointer is null and booInicializar was not called. The failure is caught inside the
// validation: the call returns false and shows a box titled after the method, with no exception
// reaching the caller.
TEST(GesVal130SinGestor, SinListaEsUnFallo) {
    platform::ScopedMessageRecorder cajas;
    clsGesVal130 reglas;
    vb::Collection datos = vb::Collection::New();
    rules::ListaErroresRef lista;
    EXPECT_FALSE(reglas.booValidarDeclaracion(datos, lista));
    // An ASSERT, because the next line indexes the first box and must not run on an empty list.
    ASSERT_FALSE(cajas.boxes().empty());
    EXPECT_EQ(cajas.boxes()[0].title, "booValidarDeclaracion");
}

}  // namespace
