// One listing line on the application's printer, and the fall-back font of a printer that lacks
// the fixed-pitch one asked for.
#include "common/UTL_IMP.h"

#include <gtest/gtest.h>

#include "platform/LinePrinter.h"

namespace {

// A printer whose only fixed-pitch face is "Courier": any other face comes back as its own.
struct SinCourierNew : platform::RecordingLinePrinter {
    void setFont(const platform::PrintFont& f) override {
        platform::PrintFont g = f;
        if (g.name != "Courier") g.name = "Arial";
        RecordingLinePrinter::setFont(g);
    }
};

TEST(UTL_IMP, PrintsOneLineInTheFixedPitchFont) {
    int32_t tama = 9;
    {
        platform::ScopedLinePrinter impresora;
        UTL_IMP::ImprimirCadena(true, "Total", tama);
        UTL_IMP::ImprimirCadena(false, "", tama);
        ASSERT_EQ(impresora->open.size(), 2u);
        EXPECT_EQ(impresora->open[0].text, "Total");
        EXPECT_EQ(impresora->open[0].font.name, "Courier new");
        EXPECT_EQ(impresora->open[0].font.points, 9);
        EXPECT_TRUE(impresora->open[0].font.bold);
        EXPECT_FALSE(impresora->open[1].font.bold);
    }
    auto sin = std::make_shared<SinCourierNew>();
    auto anterior = platform::setLinePrinter(sin);
    UTL_IMP::ImprimirCadena(false, "x", tama);
    sin->refuse = true;
    UTL_IMP::ImprimirCadena(false, "y", tama);  // refused: lost, nothing raised
    platform::setLinePrinter(anterior);
    ASSERT_EQ(sin->open.size(), 1u);
    EXPECT_EQ(sin->open[0].font.name, "Courier");
    EXPECT_EQ(sin->open[0].font.points, 9);
}

}  // namespace
