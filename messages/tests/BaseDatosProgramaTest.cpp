// The message catalogue over the program database that the build assembles.
#include <gtest/gtest.h>

#include "messages/clsGestorMensajes.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "runtime/Variant.h"

using namespace messages;

namespace {

struct Grupo {
    const char* objeto;
    std::vector<int32_t> codigos;
};

// Every message the main program looks up: windows, record classes, identifier change,
// validations and printed texts, with the general group held in memory.
const Grupo kMensajes[] = {
    {"CON", {1, 2, 3, 4, 5, 6, 7, 8}},
    {"PAN", {1, 2, 6, 10, 11, 15, 16, 17, 18, 19, 20, 21, 53, 70}},
    {"CLS", {2, 3, 9}},
    {"NIF", {1, 2}},
    {"VAL", {7, 9, 10, 11, 16, 19, 20, 21}},
    {"IMP", {1}},
};

// Opened by its path, and through the program's own connection as the start-up opens it, which
// the catalogue reads through for groups asked later and leaves open behind it.
TEST(BaseDatosPrograma, HoldsEveryMessageInBothLanguages) {
    const std::string programa = std::string(ZEPRA_APP_DIR) + "/ZEPRAR11.MDB";
    for (bool compartida : {false, true}) {
        SCOPED_TRACE(compartida ? "through the program's connection" : "by its path");
        platform::ScopedMessageRecorder boxes;
        platform::DatabaseRef conexion = compartida ? platform::Database::open(programa, false, true) : nullptr;
        {
            clsGestorMensajes gestor;
            ASSERT_TRUE(compartida ? gestor.booInicializar(conexion, "CON", "CON")
                                   : gestor.booInicializar(programa, "CON", "CON"));
            for (const auto& g : kMensajes)
                for (int32_t codigo : g.codigos) {
                    std::string cas = gestor.strMensaje(g.objeto, codigo, "C");
                    std::string eus = gestor.strMensaje(g.objeto, codigo, "E");
                    EXPECT_FALSE(cas.empty()) << g.objeto << " " << codigo;
                    EXPECT_FALSE(eus.empty()) << g.objeto << " " << codigo;
                    EXPECT_NE(cas, eus) << g.objeto << " " << codigo;
                }
        }
        if (compartida) { EXPECT_GT(vb::CLng(conexion->scalar("SELECT COUNT(*) FROM MENSAJES", {})), 0); }
        EXPECT_TRUE(boxes.boxes().empty());
    }
}

}  // namespace
