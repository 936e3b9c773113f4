/*
 * Checks the helpers that run a callable and turn a raised error into a fallback value or a false
 * result, with a message box or quietly. Each test opens a ScopedMessageRecorder first and then
 * compares the boxes it collected. TrapSteps carries a failure from step to step, so the order of
 * calls matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ErrorTrap.h"
#include "platform/MessageBox.h"
#include "runtime/Error.h"

using namespace platform;

namespace {

TEST(ErrorTrap, ValueFormsGiveTheValueOrTheFailureValue) {
    ScopedMessageRecorder rec;
    EXPECT_EQ(trapShowOr("T", std::string("fallo"), [] { return std::string("bien"); }), "bien");
    // The return type is written out because a body that only raises would be deduced as void.
    EXPECT_EQ(trapShowOr("T", "fallo", []() -> std::string { vb::raise(vb::errTypeMismatch); }), "fallo");
    EXPECT_EQ(trapQuietOr(-1, [] { return 7; }), 7);
    EXPECT_EQ(trapQuietOr(-1, []() -> int { vb::raise(vb::errOverflow); }), -1);
    ASSERT_EQ(rec.boxes().size(), 1u);  // only the shown form's failure
    EXPECT_EQ(rec.boxes()[0].title, "T");
    EXPECT_EQ(rec.boxes()[0].icon, Icon::Information);
}

TEST(ErrorTrap, StepsGoOnAfterAFailureAndRememberIt) {
    ScopedMessageRecorder rec;
    TrapSteps paso("Proceso", Icon::Critical);
    int ran = 0;
    EXPECT_TRUE(paso([&] { ++ran; }));
    EXPECT_TRUE(paso.ok());
    EXPECT_FALSE(paso([&] { vb::raise(vb::errTypeMismatch); }));
    EXPECT_TRUE(paso([&] { ++ran; }));
    EXPECT_EQ(ran, 2);
    // The success of the last step does not clear the earlier failure.
    EXPECT_FALSE(paso.ok());
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].title, "Proceso");
    EXPECT_EQ(rec.boxes()[0].icon, Icon::Critical);

    TrapSteps otro("Otro");
    otro.fail();
    EXPECT_FALSE(otro.ok());
}

TEST(ErrorTrap, StepsStopAtTheFirstFailureAndShowTheirOwnText) {
    ScopedMessageRecorder rec;
    TrapSteps paso("Proceso", Icon::Critical, AfterFailure::Stop,
                   [](long numero, const std::string& texto) { return "[" + std::to_string(numero) + "]:" + texto; });
    int ran = 0;
    EXPECT_TRUE(paso([&] { ++ran; }));
    EXPECT_FALSE(paso([&] { vb::raise(vb::errTypeMismatch, "malo"); }));
    EXPECT_FALSE(paso([&] { ++ran; }));  // not run
    EXPECT_EQ(ran, 1);
    // Returns this step's own result, while ok() below stays false from the earlier failure.
    EXPECT_TRUE(paso.always([&] { ++ran; }));  // run in every case
    EXPECT_EQ(ran, 2);
    EXPECT_FALSE(paso.ok());
    EXPECT_EQ(paso.lastNumber(), vb::errTypeMismatch);
    // The skipped step returned false without a box of its own.
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].text, "[" + std::to_string(vb::errTypeMismatch) + "]:malo");
    EXPECT_EQ(rec.boxes()[0].title, "Proceso");
}

}  // namespace
