// The taxpayer record on a copy of the working template: loads by identifier, the insert cases
// the template's relation allows, updates and deletes that change both rows or neither, and the
// check against the rules.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <atomic>
#include <thread>

#include "import/clsGestorMarImpPA.h"
#include "main/returns/clsDeclarante.h"
#include "main/returns/tests/Entorno.h"

namespace {

using platform::ScopedMessageRecorder;
using returns::testing::cajas;
namespace Z = startup::ZEPRA_MAIN;

class DeclaranteTest : public returns::testing::Entorno {
protected:
    vb::Collection conjunto(const std::string& nif, const std::string& nombre, const std::string& entidad = "") {
        vb::Collection datos = vb::Collection::New();
        datos.Add(instancia("DECLARANTE", {{"NIF", nif}, {"NOMBRE", nombre}, {"ENTIDAD", entidad}}), "DECLARANTE");
        return datos;
    }
    bool grabar(vb::Collection datos, bool alta) {
        bool importacion = false;
        return registro.booMEM_BAS(datos, alta, "C", importacion);
    }
    std::string nombre(const std::string& nif) { return valor("SELECT NOMBRE FROM PERSONAS WHERE NIF = ?", {nif}); }
    std::string entidad(const std::string& nif) {
        return valor("SELECT ENTIDAD FROM DECLARANTES WHERE NIF = ?", {nif});
    }
    returns::clsDeclarante registro;
};

TEST_F(DeclaranteTest, LoadsByTheTrimmedUpperCasedIdentifier) {
    declarante("11111111H", "PEREZ", "2095");
    persona("22222222J", "SOLO PERSONA");
    ScopedMessageRecorder rec;
    vb::Collection datos = vb::Collection::New();
    datos.Add(std::string("basura"), "X");
    ASSERT_TRUE(registro.booBAS_MEM(datos, "  11111111h "));
    EXPECT_FALSE(datos.Exists("X"));
    EXPECT_EQ(vb::CStr(datos.Item("NOMBRE")), "PEREZ");
    EXPECT_EQ(vb::CStr(datos.Item("ENTIDAD")), "2095");

    // Empty: a new instance with defaults, no read.
    Z::gobjBDEscritura->CerrarBD();
    ASSERT_TRUE(registro.booBAS_MEM(datos, "   "));
    EXPECT_EQ(vb::CStr(datos.Item("NOMBRE")), "");
    ASSERT_TRUE(Z::gobjBDEscritura->booConectar(trabajo, false, false));
    db = Z::gobjBDEscritura->Dtb();

    // A person row alone: False, with the person's values.
    EXPECT_FALSE(registro.booBAS_MEM(datos, "22222222J"));
    EXPECT_EQ(vb::CStr(datos.Item("NOMBRE")), "SOLO PERSONA");
    EXPECT_FALSE(registro.booBAS_MEM(datos, "33333333P"));
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
}

TEST_F(DeclaranteTest, InsertsOverAnExistingPersonButNotOverAnExistingTaxpayer) {
    ScopedMessageRecorder rec;
    // Neither row: both inserted.
    ASSERT_TRUE(grabar(conjunto("11111111H", "NUEVO", "2095"), true)) << cajas(rec);
    EXPECT_EQ(nombre("11111111H"), "NUEVO");
    EXPECT_EQ(entidad("11111111H"), "2095");

    // A person without taxpayer row: the taxpayer row is added and the person row brought up to
    // date, silently.
    persona("22222222J", "VIEJO");
    ASSERT_TRUE(grabar(conjunto("22222222J", "RENOVADO", "3035"), true)) << cajas(rec);
    EXPECT_EQ(nombre("22222222J"), "RENOVADO");
    EXPECT_EQ(entidad("22222222J"), "3035");
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);

    // Both rows: message "CLS" 3, nothing changes.
    EXPECT_FALSE(grabar(conjunto("11111111H", "OTRO", "9999"), true));
    ASSERT_EQ(rec.boxes().size(), 1u) << cajas(rec);
    EXPECT_EQ(rec.boxes()[0].text, "Ya existe un declarante con ese NIF.");
    EXPECT_EQ(rec.boxes()[0].title, "Tirvalako Foru Aldundia");
    EXPECT_EQ(nombre("11111111H"), "NUEVO");
    EXPECT_EQ(entidad("11111111H"), "2095");
    EXPECT_EQ(filas("PERSONAS"), 2);
}

// Texts no window takes, brought in by an import: control characters (a NUL among them) and
// characters the files' code page cannot hold. The record refuses them with a box naming the
// property, and neither row is written or changed.
TEST_F(DeclaranteTest, TextsTheWindowsRefuseAreRefusedAndNothingIsWritten) {
    const std::string malos[] = {"ANA\x01 PEREZ", std::string("ANA\0PEREZ", 9), "ANA\r\nPEREZ",
                                 "ANA \xE4\xB8\xAD PEREZ", "ANA \xFF PEREZ"};
    ScopedMessageRecorder previo;
    ASSERT_TRUE(grabar(conjunto("22222222J", "BUENO"), true)) << cajas(previo);
    for (const std::string& malo : malos) {
        SCOPED_TRACE(malo);
        for (bool alta : {true, false}) {
            ScopedMessageRecorder rec;
            EXPECT_FALSE(grabar(conjunto(alta ? "11111111H" : "22222222J", malo), alta));
            ASSERT_EQ(rec.boxes().size(), 1u) << cajas(rec);
            EXPECT_NE(rec.boxes()[0].text.find("'Apellidos y nombre o razón social'"), std::string::npos)
                << rec.boxes()[0].text;
        }
        EXPECT_EQ(filas("PERSONAS"), 1);
        EXPECT_EQ(nombre("22222222J"), "BUENO");
    }
}

// A new taxpayer whose identifier the window's check refuses, brought by any other caller: the
// check's message, and nothing written or changed.
TEST_F(DeclaranteTest, AnIdentifierTheCheckRefusesIsNeverInserted) {
    ScopedMessageRecorder rec;
    ASSERT_TRUE(grabar(conjunto("11111111H", "GARCIA LOPEZ, ANA"), true)) << cajas(rec);
    struct Caso {
        const char *nif, *texto;
    };
    for (const Caso& c : {Caso{"10000000G", "Campo: NIF\rEl NIF no es correcto"},
                          Caso{"12345678A", "Campo: NIF\rEl NIF no es correcto"},
                          Caso{"B00000000", "Campo: NIF\rEl NIF no corresponde a una persona física"}}) {
        SCOPED_TRACE(c.nif);
        rec->boxes.clear();
        EXPECT_FALSE(grabar(conjunto(c.nif, "PEREZ ARANA, MIKEL"), true));
        ASSERT_EQ(rec.boxes().size(), 1u) << cajas(rec);
        EXPECT_EQ(rec.boxes()[0].text, c.texto);
        EXPECT_EQ(rec.boxes()[0].title, "Tirvalako Foru Aldundia");
    }
    EXPECT_EQ(filas("PERSONAS"), 1);
    EXPECT_EQ(filas("DECLARANTES"), 1);
    EXPECT_EQ(nombre("11111111H"), "GARCIA LOPEZ, ANA");
    EXPECT_EQ(platform::testing::sqliteIntegrityCheck(trabajo), "ok");
}

TEST_F(DeclaranteTest, AFailureOfTheSecondStatementChangesNoRow) {
    db->execute(
        "CREATE TRIGGER FALLO_INSERT BEFORE INSERT ON DECLARANTES BEGIN SELECT RAISE(ABORT, 'fallo provocado'); END");
    db->execute(
        "CREATE TRIGGER FALLO_UPDATE BEFORE UPDATE ON DECLARANTES BEGIN SELECT RAISE(ABORT, 'fallo provocado'); END");
    ScopedMessageRecorder rec;
    // A new taxpayer: the person row inserted first goes with the failure.
    EXPECT_FALSE(grabar(conjunto("11111111H", "NUEVO"), true));
    EXPECT_EQ(filas("PERSONAS"), 0);
    // Over an existing person: neither the taxpayer row nor the person's update stays.
    persona("22222222J", "VIEJO");
    EXPECT_FALSE(grabar(conjunto("22222222J", "RENOVADO"), true));
    EXPECT_EQ(nombre("22222222J"), "VIEJO");
    // An update: the person row keeps its values.
    db->execute("DROP TRIGGER FALLO_INSERT");
    db->execute("INSERT INTO DECLARANTES (NIF, ENTIDAD) VALUES ('22222222J', '2095')");
    EXPECT_FALSE(grabar(conjunto("22222222J", "RENOVADO", "3035"), false));
    EXPECT_EQ(nombre("22222222J"), "VIEJO");
    EXPECT_EQ(entidad("22222222J"), "2095");
    // Each refusal was reported by the storage interface.
    ASSERT_EQ(rec.boxes().size(), 3u) << cajas(rec);
    for (const auto& b : rec.boxes()) EXPECT_NE(b.text.find("fallo provocado"), std::string::npos);
}

// Another workstation writes to the working database all the while: every taxpayer save takes
// the write lock at its start, waits for it and none fails as locked.
TEST_F(DeclaranteTest, SavesBesideAnotherWriterWaitForTheLock) {
    std::atomic<bool> fin{false};
    std::thread otro([&] {
        auto otra = platform::Database::open(trabajo);
        for (int i = 0; !fin; ++i) {
            otra->beginTrans();
            otra->execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (?, 'OTRO')",
                          {"Y" + std::to_string(10000000 + i)});
            otra->commitTrans();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    // The transactions the saves begin, as the engine runs them.
    std::vector<std::string> comienzos;
    sqlite3_trace_v2(
        db->handle(), SQLITE_TRACE_STMT,
        [](unsigned, void* c, void*, void* x) {
            const std::string sql = static_cast<const char*>(x);
            if (sql.rfind("BEGIN", 0) == 0) static_cast<std::vector<std::string>*>(c)->push_back(sql);
            return 0;
        },
        &comienzos);
    ScopedMessageRecorder rec;
    int fallos = 0;
    for (int n = 10000000; n < 10000060; ++n) {
        const std::string nif = std::to_string(n) + "TRWAGMYFPDXBNJZSQVHLCKE"[n % 23];
        if (!grabar(conjunto(nif, "NUEVO"), true)) ++fallos;
    }
    fin = true;
    otro.join();
    sqlite3_trace_v2(db->handle(), 0, nullptr, nullptr);
    EXPECT_EQ(fallos, 0) << cajas(rec);
    // Each took the write lock at its start (a deferred one that read first could not wait for
    // it: the engine refuses it at once, "database is locked").
    EXPECT_EQ(comienzos, std::vector<std::string>(60, "BEGIN IMMEDIATE"));
}

TEST_F(DeclaranteTest, UpdatesBothRowsAndFailsWhenTheTaxpayerIsGone) {
    declarante("11111111H", "PEREZ", "2095");
    ScopedMessageRecorder rec;
    ASSERT_TRUE(grabar(conjunto("11111111H", "PEREZ GIL", "3035"), false)) << cajas(rec);
    EXPECT_EQ(nombre("11111111H"), "PEREZ GIL");
    EXPECT_EQ(entidad("11111111H"), "3035");
    EXPECT_TRUE(rec.boxes().empty());

    // No row to update is no success.
    EXPECT_FALSE(grabar(conjunto("33333333P", "NADIE"), false));
    EXPECT_EQ(filas("PERSONAS"), 1);
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].title, "Error de grabación en Base de Datos ");
    EXPECT_NE(rec.boxes()[0].text.find("No existe el registro"), std::string::npos);
}

TEST_F(DeclaranteTest, DeletesBothRowsTheMarkAndTheReturnsOfThatTaxpayerOnly) {
    declarante("11111111H", "PEREZ");
    declarante("11111111HX", "OTRO");
    db->execute(
        "INSERT INTO [DECLARACION 130] (NIF, EJERCICIO, PERIODO, CONTADOR, GP1_RENDIMIENTO) VALUES ('11111111H', "
        "2012, '1T', 1, 5000), ('11111111h', 2012, '2T', 2, 10), ('11111111HX', 2012, '1T', 3, 20)");
    import::clsGestorMarImpPA marcas;
    ASSERT_TRUE(marcas.booMarcar("11111111H", db));
    ASSERT_TRUE(marcas.booMarcar("11111111HX", db));
    ScopedMessageRecorder rec;
    vb::Collection datos = instancia("DECLARANTE", {{"NIF", std::string("11111111H")}});
    ASSERT_TRUE(registro.booEliminar(datos, "C")) << cajas(rec);
    EXPECT_EQ(nombre("11111111H"), "<none>");
    EXPECT_EQ(entidad("11111111H"), "<none>");
    EXPECT_FALSE(marcas.booMarcado("11111111H", db));
    EXPECT_TRUE(marcas.booMarcado("11111111HX", db));
    EXPECT_EQ(nombre("11111111HX"), "OTRO");
    EXPECT_EQ(filas("[DECLARACION 130]"), 1);
    EXPECT_EQ(valor("SELECT CONTADOR FROM [DECLARACION 130]"), "3");
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);

    // A new taxpayer of that identifier starts with no returns.
    ASSERT_TRUE(grabar(conjunto("11111111H", "PEREZ NUEVO"), true)) << cajas(rec);
    EXPECT_EQ(filas("[DECLARACION 130] WHERE NIF = '11111111H'"), 0);
}

TEST_F(DeclaranteTest, AFailedCheckShowsTheFirstGraveErrorAndNamesItsProperty) {
    ScopedMessageRecorder rec;
    std::string propiedad = "sin cambiar";
    vb::Collection datos = conjunto("12345678A", "PEREZ");
    EXPECT_FALSE(registro.booValidar(datos, propiedad, "C", 0));
    EXPECT_EQ(propiedad, "NIF");
    ASSERT_EQ(rec.boxes().size(), 1u) << cajas(rec);
    EXPECT_EQ(rec.boxes()[0].title, "Tirvalako Foru Aldundia");

    propiedad = "sin cambiar";
    vb::Collection bueno = conjunto("12345678Z", "GARCIA LOPEZ JUAN");
    EXPECT_TRUE(registro.booValidar(bueno, propiedad, "C", 0)) << cajas(rec);
    EXPECT_EQ(propiedad, "sin cambiar");
    EXPECT_EQ(rec.boxes().size(), 1u) << cajas(rec);
}

}  // namespace
