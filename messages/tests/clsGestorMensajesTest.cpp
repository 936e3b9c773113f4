/*
 * Runs the message catalogue against a small database built afresh for each test, and the message
 * table on its own. A recorder captures the message boxes, so the tests check the returned text
 * and the boxes together. Several tests change the stored rows after a first lookup: an answer
 * that stays the same came from memory, one that changes was read from the database.
 */
#include "messages/clsGestorMensajes.h"

#include <gtest/gtest.h>

#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "platform/tests/TestDir.h"

using namespace messages;

namespace {

struct Catalogo : ::testing::Test {
    platform::testing::TestDir carpeta;
    // Members are built in declaration order, so carpeta has to stay above this line, which uses
    // it.
    std::string ruta = (carpeta / "Mensajes.mdb");
    platform::ScopedMessageRecorder boxes;
    clsGestorMensajes gestor;

    void SetUp() override {
        auto db = platform::Database::create(ruta);
        // Besides plain rows there are blanks around both texts (CON 2), a null Spanish text (NUL
        // 1) and a code longer than six digits (BIG 1234567).
        db->executeScript(R"(
CREATE TABLE MENSAJES (OBJETO TEXT, CODIGO INTEGER, TXT_CAS TEXT, TXT_EUS TEXT, OTRA TEXT);
INSERT INTO MENSAJES VALUES ('CON', 1, 'Aceptar', 'Onartu', NULL),
                            ('CON', 2, '  Con blancos  ', ' Zuriuneekin ', NULL),
                            ('PAN', 6, 'Acceso denegado', 'Sarbidea ukatua', NULL),
                            ('PAN', 7, 'Otro', 'Beste', NULL),
                            ('NUL', 1, NULL, 'Hutsik', NULL),
                            ('BIG', 1234567, 'Largo', 'Luzea', NULL);
)");
        db->close();
    }
    // Changes the stored texts behind the catalogue's back.
    void cambiar(const std::string& sql) {
        auto db = platform::Database::open(ruta);
        db->execute(sql);
        db->close();
    }
};

TEST_F(Catalogo, OnlyEGivesBasque) {
    // The group names come with a blank and in lower case, yet the lookups of "CON" below must
    // find the loaded group.
    ASSERT_TRUE(gestor.booInicializar(ruta, " con", "con "));
    struct Caso {
        std::string grupo, idioma, texto;
    };
    // Code 1 is asked of CON and code 6 of PAN. CON is asked again after other languages and
    // groups, which would show a language or group wrongly remembered from an earlier call.
    for (const Caso& c :
         {Caso{"CON", "E", "Onartu"}, Caso{"con", " e ", "Onartu"}, Caso{"CON", "EUS", "Aceptar"},
          Caso{"CON", "C", "Aceptar"}, Caso{"CON", "", "Aceptar"}, Caso{"CON", "E", "Onartu"},
          Caso{"PAN", "e", "Sarbidea ukatua"}, Caso{"PAN", "EUS", "Acceso denegado"}, Caso{"CON", "C", "Aceptar"}})
        EXPECT_EQ(gestor.strMensaje(c.grupo, c.grupo == "CON" || c.grupo == "con" ? 1 : 6, c.idioma), c.texto)
            << c.grupo << "/" << c.idioma;
    // The row holds blanks around both texts; the catalogue gives them back trimmed.
    EXPECT_EQ(gestor.strMensaje("CON", 2, "C"), "Con blancos");
    EXPECT_EQ(gestor.strMensaje("CON", 2, "E"), "Zuriuneekin");
    // Called directly, the language is not mapped: "EUS" is cached under its own key.
    EXPECT_EQ(gestor.strMensajeInmediato("PAN", 7, "EUS"), "Otro");
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(Catalogo, PreloadedGroupsAnswerFromMemoryAndOthersFromTheCache) {
    ASSERT_TRUE(gestor.booInicializar(ruta, "CON", "CON"));
    EXPECT_EQ(gestor.strMensaje("PAN", 6, "C"), "Acceso denegado");
    // Only the PAN message counts here; the preloaded group does not use the cache.
    EXPECT_EQ(gestor.lngNumCache(), 1);
    // CON 1 is in the loaded table and PAN 6 in the cache, so both must keep the old text.
    cambiar("UPDATE MENSAJES SET TXT_CAS = TXT_CAS & ' (nuevo)'");
    EXPECT_EQ(gestor.strMensaje("CON", 1, "C"), "Aceptar");
    EXPECT_EQ(gestor.strMensaje("PAN", 6, "C"), "Acceso denegado");
    EXPECT_EQ(gestor.strMensaje("PAN", 7, "C"), "Otro (nuevo)");  // read on first request

    // A code missing from a preloaded group: the box; from another group: nothing, not cached.
    EXPECT_EQ(gestor.strMensaje("CON", 99, "e"), "");
    ASSERT_EQ(boxes.boxes().size(), 1u);
    // The request said "e" but the box quotes 'E': the catalogue reduces the language before it
    // asks the table, which quotes what it receives.
    EXPECT_EQ(boxes.boxes()[0].text, "No se encuentra el mensaje número '99':'E' en la tabla 'CON'");
    EXPECT_EQ(boxes.boxes()[0].icon, platform::Icon::Exclamation);
    EXPECT_EQ(boxes.boxes()[0].title, "Mensaje");
    EXPECT_EQ(gestor.strMensaje("PAN", 99, "C"), "");
    // PAN 6 and PAN 7; the failed request for PAN 99 left no entry.
    EXPECT_EQ(gestor.lngNumCache(), 2);
    EXPECT_EQ(gestor.strMensaje("BIG", 1234567, "E"), "Luzea");
    EXPECT_EQ(boxes.boxes().size(), 1u);

    // Another group in the local table; a reload of the same name reads nothing.
    EXPECT_FALSE(gestor.booCargarTablaMensajes("  "));
    EXPECT_TRUE(gestor.booCargarTablaMensajes(" pan"));
    // With the rows gone, the second load of PAN can succeed only by noticing that the group is
    // already there.
    cambiar("DELETE FROM MENSAJES WHERE OBJETO = 'PAN'");
    EXPECT_TRUE(gestor.booCargarTablaMensajes("PAN"));
    EXPECT_EQ(gestor.strMensaje("PAN", 7, "C"), "Otro (nuevo)");
}

TEST_F(Catalogo, TheOldestCachedMessageLeavesFirst) {
    ASSERT_TRUE(gestor.booInicializar(ruta, "CON", "CON"));
    std::string filas;
    // One row more than the cache holds, so that asking for the last one has to push an entry out.
    for (long i = 1; i <= clsGestorMensajes::kMaxCache + 1; ++i)
        filas += std::string(filas.empty() ? "" : ",") + "('LOT', " + std::to_string(i) + ", 'm" + std::to_string(i) +
                 "', 'e')";
    cambiar("INSERT INTO MENSAJES (OBJETO, CODIGO, TXT_CAS, TXT_EUS) VALUES " + filas);
    for (long i = 1; i <= clsGestorMensajes::kMaxCache; ++i)
        ASSERT_EQ(gestor.strMensaje("LOT", static_cast<int32_t>(i), "C"), "m" + std::to_string(i));
    EXPECT_EQ(gestor.lngNumCache(), clsGestorMensajes::kMaxCache);
    // The literal 501 is one past the limit and must change together with kMaxCache.
    EXPECT_EQ(gestor.strMensaje("LOT", 501, "C"), "m501");
    EXPECT_EQ(gestor.lngNumCache(), clsGestorMensajes::kMaxCache);

    cambiar("UPDATE MENSAJES SET TXT_CAS = 'cambiado' WHERE OBJETO = 'LOT'");
    // Message 2 has to be checked before message 1: reading 1 again puts it back into a full cache
    // and would push 2 out.
    EXPECT_EQ(gestor.strMensaje("LOT", 2, "C"), "m2");        // still cached
    EXPECT_EQ(gestor.strMensaje("LOT", 1, "C"), "cambiado");  // dropped, read again
}

TEST_F(Catalogo, FailuresOfLoadingAndLookingUp) {
    // No connection yet.
    EXPECT_EQ(gestor.strMensaje("PAN", 6, "C"), "");
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, "Mensaje Inmediato");

    // A missing file keeps the catalogue unloaded.
    boxes->boxes.clear();
    // Differs from the file made by SetUp only in the case of its first letter, which is enough
    // for it not to be found.
    EXPECT_FALSE(gestor.booInicializar((carpeta / "mensajes.mdb"), "CON", "CON"));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, "Conectar Servidor de Mensajes");

    // A null text: reported under the load's title, and the load fails.
    boxes->boxes.clear();
    EXPECT_FALSE(gestor.booInicializar(ruta, "NUL", "CON"));
    ASSERT_FALSE(boxes.boxes().empty());
    // Only the last box is checked, since others may come before it.
    EXPECT_EQ(boxes.boxes().back().title, "Cargar Tabla");

    // A group is a value, never SQL.
    boxes->boxes.clear();
    EXPECT_EQ(gestor.strMensaje("X' OR '1'='1", 6, "C"), "");
    EXPECT_TRUE(boxes.boxes().empty());

    // A code twice in a preloaded group: both texts are refused and the load fails.
    cambiar("INSERT INTO MENSAJES VALUES ('CON', 1, 'Otra vez', 'Berriz', NULL)");
    EXPECT_FALSE(gestor.booInicializar(ruta, "CON", "CON"));
    // One box for each language of the repeated row, and none for the load itself.
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.boxes()[0].title, "Agregar Mensaje");
    EXPECT_EQ(boxes.boxes()[1].title, "Agregar Mensaje");
}

TEST(TablaMensajes, KeysAndTexts) {
    platform::ScopedMessageRecorder boxes;
    // Padding, zero, a code already longer than six digits, and a sign that does not count towards
    // the six.
    for (const auto& [codigo, texto] : std::vector<std::pair<int32_t, std::string>>{
             {3, "000003"}, {0, "000000"}, {1234567, "1234567"}, {-5, "-000005"}})
        EXPECT_EQ(clsTablaMensajes::strCodigoRelleno(codigo), texto);
    clsTablaMensajes tabla;
    tabla.strNombre("CLS");
    EXPECT_TRUE(tabla.booAgregarMensaje(3, " Sí ", "Bai"));
    EXPECT_FALSE(tabla.booAgregarMensaje(3, "x", "y"));
    // The Spanish and the Basque text of the repeated code are refused separately.
    EXPECT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(tabla.strMensaje(3, "c"), " Sí ");  // stored as received
    EXPECT_EQ(tabla.strMensaje(3, "e"), "Bai");
    tabla.Inicializar();
    EXPECT_EQ(tabla.strNombre(), "");
    // The table is empty again, so the lookup fails with a box and gives an empty text.
    EXPECT_EQ(tabla.strMensaje(3, "C"), "");
}

}  // namespace
