#include <gtest/gtest.h>

#include <string>

#include "platform/Encoding.h"

using namespace platform;

TEST(Encoding, Cp1252RoundTripAndLoss) {
    const std::string text = "ñÑáéíóú€";
    bool lossy = false;
    std::string bytes = toCp1252(text, &lossy);
    EXPECT_FALSE(lossy);
    EXPECT_EQ(bytes, "\xF1\xD1\xE1\xE9\xED\xF3\xFA\x80");
    EXPECT_EQ(fromCp1252(bytes), text);

    EXPECT_EQ(toCp1252("a€Ωb", &lossy), "a\x80?b");
    EXPECT_TRUE(lossy);
    lossy = false;
    EXPECT_EQ(toCp1252("a\xFF"
                       "b",
                       &lossy),
              "a?b");  // not UTF-8
    EXPECT_TRUE(lossy);
}

TEST(Encoding, EveryCp1252ByteSurvivesARoundTrip) {
    std::string all;
    for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
    bool lossy = false;
    EXPECT_EQ(toCp1252(fromCp1252(all), &lossy), all);
    EXPECT_FALSE(lossy);
}

TEST(Encoding, OemAndAnsi) {
    // "ñ" is 0xA4 in 850 and 0xF1 in 1252; "á" is 0xA0 and 0xE1.
    EXPECT_EQ(oemToAnsi("\xA4\xA0z"), "\xF1\xE1z");
    EXPECT_EQ(ansiToOem("\xF1\xE1z"), "\xA4\xA0z");
    EXPECT_EQ(fromCp850("\xA5"), "Ñ");
    EXPECT_TRUE(isUtf8("ñ"));
    EXPECT_FALSE(isUtf8("\xF1"));
}
