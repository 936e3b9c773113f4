/*
 * Checks that a file compressed in the PKWARE format expands back to the same bytes, and that
 * failures show only in the return value. Both tests record message boxes and expect none, and a
 * failed call must not leave a destination file or create its folder.
 */
#include "tools/clsCompresorPkware.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/MessageBox.h"
#include "platform/tests/TestDir.h"

namespace fs = std::filesystem;

using namespace platform::testing;

TEST(clsCompresorPkware, CompressesInTheSuitesSettingAndExpandsBack) {
    TestDir dir;
    platform::ScopedMessageRecorder boxes;
    std::string data;
    for (int i = 0; i < 300; ++i) data += "130|2012|1T|12345678Z|" + std::to_string(i * 37) + "\r\n";
    writeFile(dir / "datos.txt", data);
    tools::clsCompresorPkware pk;
    ASSERT_TRUE(pk.bPKWCompress(dir / "datos.txt", dir / "datos.pk"));
    std::string packed = readFile(dir / "datos.pk");
    ASSERT_GE(packed.size(), 2u);
    // In this format the first byte, 1, selects coded literals and the second, 6, a dictionary of
    // 64 << 6 = 4096 bytes.
    EXPECT_EQ(packed.substr(0, 2), std::string("\x01\x06", 2));
    EXPECT_LT(packed.size(), data.size() / 2);
    ASSERT_TRUE(pk.bPKWExtract(dir / "datos.pk", dir / "vuelta.txt"));
    EXPECT_EQ(readFile(dir / "vuelta.txt"), data);
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST(clsCompresorPkware, FailuresGiveFalseAndLeaveNoDestination) {
    TestDir dir;
    platform::ScopedMessageRecorder boxes;
    tools::clsCompresorPkware pk;
    writeFile(dir / "datos.txt", "abc");
    // The source is good here; only the destination folder is missing, and it must not be created
    // on the way.
    EXPECT_FALSE(pk.bPKWCompress(dir / "datos.txt", dir / "no_existe/datos.pk"));
    EXPECT_FALSE(fs::exists(dir / "no_existe"));
    EXPECT_FALSE(pk.bPKWCompress(dir / "falta.txt", dir / "falta.pk"));
    EXPECT_FALSE(fs::exists(dir / "falta.pk"));
    // Not in the format: the header names no known coding.
    writeFile(dir / "texto.pk", "esto no es un fichero comprimido");
    EXPECT_FALSE(pk.bPKWExtract(dir / "texto.pk", dir / "texto.txt"));
    EXPECT_FALSE(fs::exists(dir / "texto.txt"));
    EXPECT_TRUE(boxes.boxes().empty());
}
