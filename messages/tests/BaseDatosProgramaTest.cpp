// The message catalogue over the program database that the build assembles.
#include <gtest/gtest.h>

#include "messages/clsGestorMensajes.h"
#include "platform/MessageBox.h"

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

TEST(BaseDatosPrograma, HoldsEveryMessageInBothLanguages) {
    platform::ScopedMessageRecorder boxes;
    clsGestorMensajes gestor;
    ASSERT_TRUE(gestor.booInicializar(std::string(ZEPRA_APP_DIR) + "/ZEPRAR11.MDB", "CON", "CON"));
    for (const auto& g : kMensajes)
        for (int32_t codigo : g.codigos) {
            std::string cas = gestor.strMensaje(g.objeto, codigo, "C");
            std::string eus = gestor.strMensaje(g.objeto, codigo, "E");
            EXPECT_FALSE(cas.empty()) << g.objeto << " " << codigo;
            EXPECT_FALSE(eus.empty()) << g.objeto << " " << codigo;
            EXPECT_NE(cas, eus) << g.objeto << " " << codigo;
        }
    EXPECT_TRUE(boxes.boxes().empty());
}

}  // namespace
