// A save of a taxpayer or of a return cut off by the end of its process: the process is killed
// right after one of the save's statements has changed a row, before the save is committed.
// The working database then opens whole and holds the records as they were before the save,
// never a part of the new ones.
#include <signal.h>
#include <sqlite3.h>

#include <gtest/gtest.h>

#include "main/returns/clsDeclaracion.h"
#include "main/returns/clsDeclarante.h"
#include "main/returns/tests/Entorno.h"
#include "runtime/Currency.h"

namespace {

namespace Z = startup::ZEPRA_MAIN;

class CorteGrabacionTest : public returns::testing::Entorno {
protected:
    void SetUp() override {
        Entorno::SetUp();
        declarante("11111111H", "PEREZ", "2095");
        db->execute(
            "INSERT INTO [DECLARACION 130] (NIF, EJERCICIO, PERIODO, CONTADOR, GP1_RENDIMIENTO) "
            "VALUES ('11111111H', 2012, '1T', 1, 100)");
    }

    // In the process that runs the save (a death test's child): the working database on a
    // connection of its own, on which the first change of a row of the table ends the process.
    static void morirTrasCambiar(const std::string& trabajo, const char* suceso, const char* tabla) {
        // The parent's connection is kept as it is, never closed here.
        static auto heredada = Z::gobjBDEscritura;
        Z::gobjBDEscritura = std::make_shared<dbase::clsInterfazAlmacDAO36>();
        if (!Z::gobjBDEscritura->booConectar(trabajo, false, false)) std::abort();
        sqlite3* h = Z::gobjBDEscritura->Dtb()->handle();
        sqlite3_create_function(
            h, "morir", 0, SQLITE_UTF8, nullptr, [](sqlite3_context*, int, sqlite3_value**) { ::raise(SIGKILL); },
            nullptr, nullptr);
        std::string disparador = std::string("CREATE TEMP TRIGGER corte AFTER ") + suceso + " ON main.[" + tabla +
                                 "] BEGIN SELECT morir(); END;";
        if (sqlite3_exec(h, disparador.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
    }

    // Every row of the taxpayer and its returns, on a connection opened after the process died.
    std::string estado() {
        auto bd = platform::Database::open(trabajo);
        EXPECT_EQ(vb::CStr(bd->scalar("PRAGMA integrity_check")), "ok");
        std::string r;
        for (const char* sql :
             {"SELECT NIF || '|' || NOMBRE FROM PERSONAS ORDER BY NIF", "SELECT NIF || '|' || ENTIDAD FROM DECLARANTES",
              "SELECT NIF || '|' || PERIODO || '|' || CONTADOR || '|' || GP1_RENDIMIENTO FROM [DECLARACION 130] "
              "ORDER BY CONTADOR"})
            for (auto rs = bd->query(sql); !rs->eof(); rs->moveNext()) r += vb::CStr(rs->value(0)) + "\n";
        return r;
    }
};

TEST_F(CorteGrabacionTest, AKilledSaveLeavesTheOldRecords) {
    const std::string antes = estado();
    ASSERT_EQ(antes, "11111111H|PEREZ\n11111111H|2095\n11111111H|1T|1|100\n");
    struct Caso {
        const char* nombre;
        const char* suceso;
        const char* tabla;
        std::function<bool()> grabar;
    } casos[] = {
        {"taxpayer, after its person row", "UPDATE", "PERSONAS",
         [&] {
             vb::Collection d = vb::Collection::New();
             d.Add(instancia("DECLARANTE", {{"NIF", std::string("11111111H")},
                                            {"NOMBRE", std::string("PEREZ GIL")},
                                            {"ENTIDAD", std::string("0049")}}),
                   "DECLARANTE");
             bool importacion = false;
             return returns::clsDeclarante().booMEM_BAS(d, false, "C", importacion);
         }},
        {"new return, after its row", "INSERT", "DECLARACION 130",
         [&] {
             vb::Collection d = vb::Collection::New();
             d.Add(instancia("DEC130", {{"EJERCICIO", int32_t{2012}},
                                        {"PERIODO", std::string("2T")},
                                        {"GP1_RENDIMIENTO", vb::Currency::fromDecimalText("250")}}),
                   "DEC130");
             d.Add(instancia("DECLARANTE", {{"NIF", std::string("11111111H")}}), "DECLARANTE");
             return returns::clsDeclaracion().booMEM_BAS(d, true, "C");
         }},
        {"changed return, after its row", "UPDATE", "DECLARACION 130",
         [&] {
             vb::Collection d = vb::Collection::New();
             d.Add(instancia("DEC130", {{"EJERCICIO", int32_t{2012}},
                                        {"PERIODO", std::string("1T")},
                                        {"CONTADOR", int32_t{1}},
                                        {"GP1_RENDIMIENTO", vb::Currency::fromDecimalText("999")}}),
                   "DEC130");
             d.Add(instancia("DECLARANTE", {{"NIF", std::string("11111111H")}}), "DECLARANTE");
             return returns::clsDeclaracion().booMEM_BAS(d, false, "C");
         }},
    };
    ::testing::FLAGS_gtest_death_test_style = "fast";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EXIT(
            {
                morirTrasCambiar(trabajo, c.suceso, c.tabla);
                c.grabar();
                std::exit(0);  // the save never reached its change
            },
            ::testing::KilledBySignal(SIGKILL), "");
        EXPECT_EQ(estado(), antes);
        // Without the cut the same save goes through whole.
        EXPECT_TRUE(c.grabar());
        EXPECT_NE(estado(), antes);
        db->execute("UPDATE PERSONAS SET NOMBRE = 'PEREZ'");
        db->execute("UPDATE DECLARANTES SET ENTIDAD = '2095'");
        db->execute("DELETE FROM [DECLARACION 130] WHERE CONTADOR > 1");
        db->execute("UPDATE [DECLARACION 130] SET GP1_RENDIMIENTO = 100");
        ASSERT_EQ(estado(), antes);
    }
}

}  // namespace
