// The file writer's states and the statistics mark.
#include <gtest/gtest.h>

#include "platform/MessageBox.h"
#include "platform/tests/TestDir.h"
#include "printmod/clsManejadorFichero.h"
#include "printmod/clsMarcasEspeciales.h"

namespace printmod {
namespace {

TEST(clsManejadorFichero, OpenWriteClose) {
    platform::testing::TestDir dir;
    platform::ScopedMessageRecorder cajas;
    // The old text is there so that the next check proves that opening with true empties the file
    // before anything is written.
    std::string f = dir.put("f.txt", "antiguo");
    clsManejadorFichero m;
    EXPECT_EQ(m.intApuntador(), -1);
    ASSERT_TRUE(m.booAbrir(f, true));
    EXPECT_TRUE(platform::testing::readFile(f).empty());
    EXPECT_TRUE(m.booEscribirFichero(m.intApuntador(), "año"));
    // The "ñ" goes out as the single byte F1 and the line gets a CR LF ending; "o" is no hex
    // digit, so the escape stops after F1.
    EXPECT_EQ(platform::testing::readFile(f), "a\xF1o\r\n");
    // A second file open at the same time gets its own number.
    clsManejadorFichero otro;
    ASSERT_TRUE(otro.booAbrir(f, false));
    EXPECT_NE(otro.intApuntador(), m.intApuntador());
    m.Cerrar();
    m.Cerrar();
    EXPECT_EQ(m.intApuntador(), -1);
    EXPECT_TRUE(cajas.boxes().empty());

    // Both failures give false and add one box each, in the order of the calls.
    EXPECT_FALSE(m.booEscribirFichero(-1, "x"));
    EXPECT_FALSE(m.booAbrir(dir / "no/existe.txt", false));
    ASSERT_EQ(cajas.boxes().size(), 2u);
    EXPECT_EQ(cajas.boxes()[0].title, "Escritura De Fichero Errores");
    EXPECT_EQ(cajas.boxes()[1].title, "booAbrir");
}

TEST(clsMarcasEspeciales, MarkByOriginAndImport) {
    struct Caso {
        bool olm;
        const char* origen;
        bool importado;
        const char* marca;
    };
    // The cases expect M without OLM; with it, origin C gives U or V and another origin W or X,
    // the first of each pair when imported. " c " shows that blanks and case do not count.
    const Caso casos[] = {
        {false, "C", true, "M"}, {false, "I", false, "M"}, {true, " c ", true, "U"},
        {true, "C", false, "V"}, {true, "I", true, "W"},   {true, "", false, "X"},
    };
    clsMarcasEspeciales m;
    for (const Caso& c : casos)
        EXPECT_EQ(m.strMarcaEstadistica(c.olm, c.origen, c.importado), c.marca) << c.olm << c.origen << c.importado;
}

}  // namespace
}  // namespace printmod
