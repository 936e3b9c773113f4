/*
 * Tests the temporary file and unique file classes against real folders. The cases cover how names
 * are built from prefix, number and extension, which properties survive between calls, and when
 * files are deleted. The unique file cases also hold files open, in this process and in a forked
 * one, to show that a code in use is passed over. Several steps rely on objects created earlier in
 * the same test still being alive.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "checks/clsFicheroTemporal.h"
#include "checks/clsFicheroUnico.h"
#include "platform/Files.h"
#include "platform/LockedFile.h"
#include "platform/WorkFolder.h"
#include "platform/tests/TestDir.h"

using namespace checks;
using platform::testing::TestDir;

namespace {

std::string nameOf(const std::string& p) { return std::filesystem::path(p).filename().string(); }

TEST(clsFicheroTemporal, CreatesRemembersAndDeletes) {
    TestDir dir;
    clsFicheroTemporal t;
    EXPECT_FALSE(t.booReCrear());
    std::string a = t.strCrear("");
    EXPECT_EQ(a.rfind(platform::runFolderPath() + "_$$", 0), 0u) << a;
    EXPECT_EQ(a.substr(a.size() - 4), ".TMP");
    EXPECT_TRUE(platform::isFile(a));
    EXPECT_EQ(t.strNF_Temporal(), a);
    EXPECT_TRUE(t.booCreado());

    std::string b = t.strCrear(dir / "ignored", std::string("OLM"), int16_t(0));
    EXPECT_NE(a, b);
    EXPECT_EQ(b.rfind(platform::runFolderPath() + "OLM", 0), 0u) << b;  // strPath was set by the first call
    EXPECT_TRUE(platform::isFile(a));

    platform::writeFileBytes(b, "data");
    // Creating again empties the file under the same name: the four bytes written above are gone.
    EXPECT_TRUE(t.booReCrear());
    EXPECT_EQ(platform::fileLength(b), 0u);
    t.Borrar();
    EXPECT_FALSE(platform::pathExists(b));
    EXPECT_EQ(t.strNF_Temporal(), "");
    // A second deletion, with no name remembered, must do no harm.
    t.Borrar();

    clsFicheroTemporal u;
    // The prefix is cut to three characters and the number written as four hexadecimal digits.
    // With a number other than 0 only the name is made, so no file exists afterwards.
    std::string c = u.strCrear(dir.path(), std::string("XYZW"), int16_t(0x2b));
    EXPECT_EQ(c, platform::runFolderIn(dir.path()).heldName("") + "XYZ002B.TMP");
    EXPECT_FALSE(platform::pathExists(c));
    clsFicheroTemporal v;
    v.strPath(dir / "none");
    EXPECT_EQ(v.strCrear(""), "");
    EXPECT_FALSE(v.booCreado());
}

TEST(clsFicheroUnico, PropertiesAndPattern) {
    TestDir dir;
    clsFicheroUnico u;
    struct Ext {
        const char* in;
        const char* stored;
    } exts[] = {{"TXT", ".TXT"}, {".TXT", ".TXT"}, {".", ".TXT"}, {".A.B", ".TXT"}, {"A.B", ".A.B"}, {" ", ".A.B"}};
    // The rows share one object and their order matters: a rejected extension leaves the one
    // stored by an earlier row.
    for (const auto& e : exts) {
        u.strFileExt(e.in);
        EXPECT_EQ(u.strFileExt(), e.stored) << e.in;
    }
    u.strPath("c:\\tmp");
    EXPECT_EQ(u.strPath(), "c:/tmp/");
    u.strPath("  ");
    EXPECT_EQ(u.strPath(), "c:/tmp/");

    // The number is the length of the name without extension, prefix included: 2 leaves "PR" no
    // room for a code, while 5 leaves three digits.
    EXPECT_EQ(u.strCrear(dir.path(), std::string("PR"), int16_t(2), std::string("LCK")), "");  // no digits
    EXPECT_EQ(u.strCrear(std::nullopt, std::nullopt, int16_t(0)), "");
    EXPECT_EQ(u.strCrear(dir / "none", std::nullopt, int16_t(5)), "");  // not a folder
    // The prefix and extension come from the first call above, which stored them although it
    // created nothing.
    std::string p = u.strCrear(dir.path(), std::nullopt, int16_t(5));
    EXPECT_EQ(p, dir / "PR000.LCK");
    EXPECT_EQ(u.strCodigo(), "000");
    EXPECT_EQ(u.strFileName(), "PR000.LCK");
    EXPECT_TRUE(u.booAbierto());
    EXPECT_EQ(u.strCrear(), "");  // one file at a time

    clsFicheroUnico v;
    // u still holds PR000.LCK, so the search moves on to the next code.
    EXPECT_EQ(nameOf(v.strCrear(dir.path(), std::string("PR"), int16_t(5), std::string("LCK"))), "PR001.LCK");
    clsFicheroUnico w;  // a start above the highest code: one attempt with its last digits
    EXPECT_EQ(nameOf(w.strCrear(dir.path(), std::string("Q"), int16_t(3), std::string("L"), 150)), "Q50.L");
    clsFicheroUnico x;
    // Three digits end at 999, so 1000 gets a single attempt with code 000, which u still holds.
    EXPECT_EQ(x.strCrear(dir.path(), std::string("PR"), int16_t(5), std::string("LCK"), 1000), "");
}

TEST(clsFicheroUnico, AllCodesHeldGivesEmptyAndDestroyDeletes) {
    TestDir dir;
    std::vector<std::unique_ptr<platform::LockedFile>> held;
    // Length 3 with prefix "PR" leaves one digit, so these ten files use up all the codes.
    for (int i = 0; i < 10; ++i) {
        held.push_back(std::make_unique<platform::LockedFile>());
        ASSERT_EQ(held.back()->open(dir / ("PR" + std::to_string(i) + ".LCK")), platform::LockedFile::Result::Held);
    }
    clsFicheroUnico u;
    EXPECT_EQ(u.strCrear(dir.path(), std::string("PR"), int16_t(3), std::string("LCK")), "");
    held.clear();

    std::string p;
    {
        clsFicheroUnico v;
        p = v.strCrear(dir.path(), std::string("PR"), int16_t(3), std::string("LCK"));
        ASSERT_FALSE(p.empty());
        EXPECT_TRUE(platform::isFile(p));
    }
    EXPECT_FALSE(platform::pathExists(p));
    {
        clsFicheroUnico v;
        p = v.strCrear(dir.path(), std::string("PR"), int16_t(3), std::string("LCK"));
        // Closing leaves the file on disk; it goes when the object is destroyed.
        v.booCerrar();
        EXPECT_TRUE(platform::isFile(p));
    }
    EXPECT_FALSE(platform::pathExists(p));

    // A folder that cannot take files ends the search at once.
    std::filesystem::create_directories(dir / "ro");
    std::filesystem::permissions(dir / "ro", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // Root may write regardless of the folder's permissions, so the check would not hold there.
    if (::geteuid() != 0) {
        clsFicheroUnico r;
        EXPECT_EQ(r.strCrear(dir / "ro", std::string("P"), int16_t(9), std::string("L")), "");
    }
}

TEST(clsFicheroUnico, TwoProcessesGetDifferentCodes) {
    TestDir dir;
    int toParent[2], toChild[2];
    ASSERT_EQ(::pipe(toParent), 0);
    ASSERT_EQ(::pipe(toChild), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        clsFicheroUnico u;
        std::string code =
            u.strCrear(dir.path(), std::string("PR"), int16_t(5), std::string("LCK")).empty() ? "none" : u.strCodigo();
        // The code is sent only after the file is taken, so the parent's read returns when the
        // child already holds it.
        ssize_t ignored = ::write(toParent[1], code.data(), code.size());
        char c;
        ignored = ::read(toChild[0], &c, 1);  // hold the file until the parent has taken its own
        (void)ignored;
        // Ends the child without running destructors, so it neither cleans up the folder shared
        // with the parent nor goes on with the remaining tests.
        std::_Exit(0);
    }
    char buf[16] = {};
    ASSERT_GT(::read(toParent[0], buf, sizeof buf - 1), 0);
    // The child is still blocked on its read here, which is what makes the parent's code 001
    // certain.
    clsFicheroUnico mine;
    ASSERT_FALSE(mine.strCrear(dir.path(), std::string("PR"), int16_t(5), std::string("LCK")).empty());
    ssize_t ignored = ::write(toChild[1], "x", 1);
    (void)ignored;
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_EQ(std::string(buf), "000");
    EXPECT_EQ(mine.strCodigo(), "001");
    for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]}) ::close(fd);
}

}  // namespace
