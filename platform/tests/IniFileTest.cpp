/*
 * Checks the ini functions byte for byte: a test puts a whole file on disk, calls the functions,
 * then compares the values returned or the file's full contents. Each test works on one path
 * inside a directory the fixture owns. Callers pass and get UTF-8 while the file holds
 * Windows-1252, so ñ is expected on disk as the single byte F1.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/Files.h"
#include "platform/IniFile.h"
#include "platform/tests/TestDir.h"

using namespace platform;

namespace {

class IniFileTest : public ::testing::Test {
protected:
    void put(const std::string& bytes) { dir.put("x.ini", bytes); }
    std::string get() { return dir.read(file); }
    // Must stay declared before file: members are initialised in declaration order, and file is
    // built from dir.
    platform::testing::TestDir dir;
    std::string file = dir / "x.ini";
};

TEST_F(IniFileTest, ReadsByPrivateProfileRules) {
    put("; comment\r\n[Opciones]\r\n  Clave = valor con espacios  \r\nVacia=\r\n"
        "Igual=a=b\r\nQuoted=\" x \"\r\nclave=segunda\r\n[opciones]\r\nOtra=1\r\n"
        "[Latin]\r\nA=\xF1\xD1\x80\r\n");
    // Otra stands only under the second [opciones], so it counts as missing and gives the default.
    // Quoted loses its quotes but keeps the blanks inside them, while a default loses its trailing
    // blanks: "def  " comes back as "def".
    struct Case {
        const char* section;
        const char* key;
        const char* def;
        const char* expected;
    } cases[] = {
        {"Opciones", "Clave", "d", "valor con espacios"},
        {"OPCIONES", "cLAVE", "d", "valor con espacios"},  // case, first key wins
        {"Opciones", "Vacia", "d", ""},                    // present and empty
        {"Opciones", "Igual", "", "a=b"},
        {"Opciones", "Quoted", "", " x "},
        {"Opciones", "Otra", "S", "S"},  // first section only
        {"Opciones", "Falta", "S", "S"},
        {"Opciones", "Falta", "", ""},
        {"Falta", "Clave", "def  ", "def"},
        {"Latin", "a", "", "ñÑ€"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(iniRead(file, c.section, c.key, c.def), c.expected) << c.section << "/" << c.key;
    EXPECT_EQ(iniRead(dir / "missing.ini", "A", "B", "S"), "S");
}

TEST_F(IniFileTest, WriteKeepsEveryOtherLine) {
    const std::string before = "; top\r\n[A]\r\nk1=1\r\n\r\n; about B\r\n[B]\r\nx = old\r\n";
    put(before);
    // The line found keeps the file's spelling of the key, x and not X, but is rebuilt without the
    // blanks around the equals sign.
    ASSERT_TRUE(iniWrite(file, "b", "X", "new"));
    EXPECT_EQ(get(), "; top\r\n[A]\r\nk1=1\r\n\r\n; about B\r\n[B]\r\nx=new\r\n");
    // A new key goes after the section's last line that is not blank, so the blank line and the
    // comment before [B] stay next to [B].
    ASSERT_TRUE(iniWrite(file, "A", "k2", "2"));
    EXPECT_EQ(get(), "; top\r\n[A]\r\nk1=1\r\nk2=2\r\n\r\n; about B\r\n[B]\r\nx=new\r\n");
    ASSERT_TRUE(iniWrite(file, "C", "y", "ñ"));
    EXPECT_EQ(get(),
              "; top\r\n[A]\r\nk1=1\r\nk2=2\r\n\r\n; about B\r\n[B]\r\nx=new\r\n"
              "[C]\r\ny=\xF1\r\n");
    EXPECT_EQ(iniRead(file, "c", "Y"), "ñ");
}

// A line end in a section, key or value would put a line of its own into the file (a section that
// shadows the real one): the write is refused and the file stays as it was.
TEST_F(IniFileTest, ALineEndInAnEntryIsRefused) {
    const std::string before = "[Instalacion]\r\nTipo=Local\r\n";
    // The fourth case closes the bracket itself: put between brackets as it stands, it would give
    // the lines [Otra] and [Instalacion].
    struct Case {
        const char *section, *key, *value;
    } cases[] = {
        {"Instalacion", "Ruta", "x\r\n[Instalacion]\r\nTipo=Red"},
        {"Instalacion", "Ruta", "x\nTipo=Red"},
        {"Instalacion", "Ruta", "x\r"},
        {"Otra]\r\n[Instalacion", "Tipo", "Red"},
        {"Instalacion", "Ruta\r\nTipo", "Red"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section + std::string("/") + c.key + "=" + c.value);
        put(before);
        EXPECT_FALSE(iniWrite(file, c.section, c.key, c.value));
        // The first entry is valid, yet Bien must not reach the file either: one bad entry refuses
        // the whole batch.
        EXPECT_FALSE(iniWriteAll(file, {{"Instalacion", "Bien", "1"}, {c.section, c.key, c.value}}));
        EXPECT_EQ(get(), before);
        EXPECT_EQ(iniRead(file, "Instalacion", "Tipo"), "Local");
    }
    EXPECT_FALSE(iniWrite(dir / "nuevo.ini", "A", "B", "1\n"));
    EXPECT_FALSE(platform::pathExists(dir / "nuevo.ini"));
}

TEST_F(IniFileTest, WriteCreatesFileAndHandlesUnterminatedLastLine) {
    ASSERT_TRUE(iniWrite(file, "S", "k", "v"));
    EXPECT_EQ(get(), "[S]\r\nk=v\r\n");
    // Line feeds alone and no end on the last line: the write must end k=v before adding k2, and
    // follow the file's own line end rather than CR LF.
    put("[S]\nk=v");
    ASSERT_TRUE(iniWrite(file, "S", "k2", "w"));
    EXPECT_EQ(get(), "[S]\nk=v\nk2=w\n");
    EXPECT_FALSE(iniWrite(dir / "no/such.ini", "S", "k", "v"));
    // Ω has no Windows-1252 byte, so it is stored as a question mark; the write still succeeds and
    // only the flag tells of the loss.
    bool lossy = false;
    ASSERT_TRUE(iniWrite(file, "S", "k", "Ω", &lossy));
    EXPECT_TRUE(lossy);
    EXPECT_EQ(iniRead(file, "S", "k"), "?");
}

// A key that already holds the value leaves the file as it stands: the same file, not a copy
// renamed over it; a key, a spelling or a line end that differs is written.
TEST_F(IniFileTest, UnchangedValueLeavesTheFileAlone) {
    put("[S]\r\nk=v\r\n");
    // The inode number tells a file left alone from one replaced by a rename, which equal contents
    // could not show.
    auto inode = [&] {
        struct stat st {};
        return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
    };
    const auto before = inode();
    ASSERT_TRUE(iniWrite(file, "s", "K", "v"));
    EXPECT_EQ(inode(), before);
    EXPECT_EQ(get(), "[S]\r\nk=v\r\n");
    ASSERT_TRUE(iniWrite(file, "S", "k", "w"));
    EXPECT_NE(inode(), before);
    EXPECT_EQ(get(), "[S]\r\nk=w\r\n");
    // Same value but blanks around the equals sign: the line differs from what would be written,
    // so this is not an unchanged key.
    put("[S]\r\nk = w\r\n");
    ASSERT_TRUE(iniWrite(file, "S", "k", "w"));
    EXPECT_EQ(get(), "[S]\r\nk=w\r\n");
}

TEST_F(IniFileTest, LongValueIsWhole) {
    std::string v(300, 'x');
    ASSERT_TRUE(iniWrite(file, "S", "k", v));
    EXPECT_EQ(iniRead(file, "S", "k"), v);
}

TEST_F(IniFileTest, DeleteAndList) {
    put("[A]\r\nk1=1\r\nk2=2\r\n[B]\r\nz=3\r\n");
    EXPECT_EQ(iniSections(file), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(iniKeys(file, "a"), (std::vector<std::string>{"k1", "k2"}));
    // Deletion matches names without regard to case, and deleting a section takes its header and
    // its keys together.
    ASSERT_TRUE(iniDeleteKey(file, "A", "K1"));
    ASSERT_TRUE(iniDeleteSection(file, "b"));
    EXPECT_EQ(get(), "[A]\r\nk2=2\r\n");
}

}  // namespace
