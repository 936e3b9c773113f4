#include "main/list/pasosEn.h"

#include <gtest/gtest.h>

#include "platform/MessageBox.h"

// A failed step boxes its description and where it failed, each on a line of its own, and the
// procedure goes on with its next step.
TEST(PasosEnTest, BoxesWhereTheStepFailedAndGoesOn) {
    platform::ScopedMessageRecorder cajas;
    platform::TrapSteps paso = list::pasosEn("ctrlLista.Buscar");
    EXPECT_FALSE(paso([] { vb::raise(vb::errInvalidCall, "Campo desconocido: X"); }));
    bool siguiente = false;
    EXPECT_TRUE(paso([&] { siguiente = true; }));
    EXPECT_TRUE(siguiente);
    ASSERT_EQ(cajas.boxes().size(), 1u);
    EXPECT_EQ(cajas.boxes()[0].text, "Campo desconocido: X\r\nen ctrlLista.Buscar.\r\n");
    EXPECT_EQ(cajas.boxes()[0].title, "Error");
    EXPECT_EQ(cajas.boxes()[0].icon, platform::Icon::Information);
}
