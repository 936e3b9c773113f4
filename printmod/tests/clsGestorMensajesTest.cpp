// The print module's message table: the shipped rows in both languages, lookups by code and
// kind without regard to case or blanks, the language rule, and the failures of a load.
#include <gtest/gtest.h>

#include "printmod/clsGestorMensajes.h"
#include "printmod/tests/Programa.h"

namespace printmod {
namespace {

class GestorMensajes : public testing::ConPrograma, public ::testing::Test {
protected:
    // A table of the cases: blanks stored around texts and codes, one code under two kinds.
    void tablaDeCasos(bool duplicada) {
        db->execute("CREATE TABLE CASOS (TIPO TEXT, CODIGO TEXT, DES_CAS TEXT, DES_EUS TEXT)");
        db->execute(
            "INSERT INTO CASOS VALUES ('GRV', '010', '  NIF incorrecto  ', ' IFZ okerra '),"
            "('AVI', '010', 'Aviso 10', 'Oharra 10'), ('MEN', '  7 ', 'Siete', 'Zazpi')");
        if (duplicada) db->execute("INSERT INTO CASOS VALUES ('grv', '010 ', 'Otro', 'Beste')");
    }
    clsGestorMensajes mensajes;
};

TEST_F(GestorMensajes, ShippedTableHoldsEveryCodeInBothLanguages) {
    ASSERT_TRUE(mensajes.booCargarMensajes(db, "MI_MENSAJES"));
    const std::pair<const char*, std::vector<const char*>> codigos[] = {
        {"MEN", {"094", "098", "099", "101", "102", "111", "112", "113", "114", "115", "116", "117", "118", "119",
                 "123", "143", "144", "145", "146", "150", "151", "152", "153", "155", "156", "204", "205", "534"}},
        {"GRV", {"005", "006", "010", "012", "013", "025", "050", "051", "095", "105", "106", "107", "108", "109",
                 "110", "120", "121", "122", "147", "148", "157", "158", "160", "161", "163", "164", "203"}},
        {"AVI", {"026", "028", "166"}},
    };
    for (const auto& [tipo, lista] : codigos) {
        for (const char* c : lista) {
            SCOPED_TRACE(std::string(tipo) + " " + c);
            std::string cas = mensajes.strMensaje(c, tipo, "C"), eus = mensajes.strMensaje(c, tipo, "E");
            EXPECT_FALSE(cas.empty());
            EXPECT_FALSE(eus.empty());
            EXPECT_NE(cas, eus);
        }
    }
    EXPECT_TRUE(recorder.boxes().empty()) << cajas().front();
}

TEST_F(GestorMensajes, LookupsIgnoreCaseAndBlanks) {
    tablaDeCasos(false);
    ASSERT_TRUE(mensajes.booCargarMensajes(db, "CASOS"));
    struct Caso {
        const char* codigo;
        const char* tipo;
        const char* idioma;
        const char* texto;
    };
    const Caso casos[] = {
        {" 010 ", "grv", "C", "NIF incorrecto"}, {"010", "GRV", " e ", "IFZ okerra"},
        {"010", "GRV", "X", "NIF incorrecto"},   {"010", "GRV", "", "NIF incorrecto"},
        {"010", "AVI", "E", "Oharra 10"},        {"7", "men", "c", "Siete"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + "/" + c.tipo + "/" + c.idioma);
        EXPECT_EQ(mensajes.strMensaje(c.codigo, c.tipo, c.idioma), c.texto);
    }
    EXPECT_TRUE(recorder.boxes().empty());

    EXPECT_EQ(mensajes.strMensaje(" 011", "grv", "C"), "");
    ASSERT_EQ(recorder.boxes().size(), 1u);
    EXPECT_EQ(recorder.boxes()[0].text, "No se encuentra el mensaje Tipo: 'GRV', Código: '011'");
    EXPECT_EQ(recorder.boxes()[0].title, "Mensaje");
    EXPECT_EQ(recorder.boxes()[0].icon, platform::Icon::Exclamation);
}

TEST_F(GestorMensajes, AFailedLoadIsReported) {
    // A second row of one kind and code: the first stays.
    tablaDeCasos(true);
    EXPECT_FALSE(mensajes.booCargarMensajes(db, "CASOS"));
    EXPECT_EQ(mensajes.strMensaje("010", "GRV", "C"), "NIF incorrecto");
    ASSERT_EQ(recorder.boxes().size(), 1u);
    EXPECT_EQ(recorder.boxes()[0].title, "Agregar Mensaje");

    // A table that is not there: the load fails and leaves the table empty.
    EXPECT_FALSE(mensajes.booCargarMensajes(db, "NO_EXISTE"));
    size_t antes = recorder.boxes().size();
    EXPECT_EQ(mensajes.strMensaje("010", "GRV", "C"), "");
    EXPECT_EQ(recorder.boxes().size(), antes + 1);
}

}  // namespace
}  // namespace printmod
