/*
 * Checks the conversions between UTF-8 and code pages 1252 and 850. Expected results come from
 * literal bytes, round trips and the system's iconv. What 1252 cannot hold must become a question
 * mark and set the caller's lossy flag.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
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
    // The flag is still true from the Ω above and would hide a call that fails to set it.
    lossy = false;
    // The literal is split because a hex escape takes in every hex digit after it, the b included.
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

// Every byte read as 1252 gives the character the system's iconv gives it; the five bytes 1252
// leaves undefined come back as C1 controls.
TEST(Encoding, Cp1252BytesReadAsIconvReadsThem) {
    std::string defined;
    for (int c = 1; c < 256; ++c)
        if (c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D) defined += static_cast<char>(c);
    const std::string file = ::testing::TempDir() + "encoding-1252.txt";
    // The unnamed stream closes at the end of this statement, so the bytes are written out before
    // iconv opens the file.
    std::ofstream(file, std::ios::binary) << defined;
    std::string read;
    FILE* iconv = ::popen(("iconv -f WINDOWS-1252 -t UTF-8 '" + file + "'").c_str(), "r");
    ASSERT_NE(iconv, nullptr);
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, iconv)) > 0;) read.append(buf, n);
    ASSERT_EQ(::pclose(iconv), 0);
    std::remove(file.c_str());
    EXPECT_EQ(fromCp1252(defined), read);
    EXPECT_EQ(fromCp1252(std::string(defined)), read);
    EXPECT_EQ(fromCp1252("a\x81\x8D\x8F\x90\x9Dz"), "a\u0081\u008D\u008F\u0090\u009Dz");
}

TEST(Encoding, OemAndAnsi) {
    // "ñ" is 0xA4 in 850 and 0xF1 in 1252; "á" is 0xA0 and 0xE1.
    EXPECT_EQ(oemToAnsi("\xA4\xA0z"), "\xF1\xE1z");
    EXPECT_EQ(ansiToOem("\xF1\xE1z"), "\xA4\xA0z");
    EXPECT_EQ(fromCp850("\xA5"), "Ñ");
    EXPECT_TRUE(isUtf8("ñ"));
    // F1 opens a four-byte UTF-8 sequence, and nothing follows it here.
    EXPECT_FALSE(isUtf8("\xF1"));
}
