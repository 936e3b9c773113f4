#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "platform/Files.h"
#include "platform/Process.h"
#include "platform/tests/TestDir.h"

using namespace platform;
using platform::testing::TestDir;

namespace {

TEST(Process, SplitsCommandLinesByTheOldRules) {
    using V = std::vector<std::string>;
    struct Case {
        const char* line;
        V args;
    } cases[] = {
        {"prog a b", {"prog", "a", "b"}},
        {"  \"C:\\Program Files\\x.exe\" \"a b\"  c ", {"C:\\Program Files\\x.exe", "a b", "c"}},
        {"p \"\" x", {"p", "", "x"}},
        {"p a\\\\\"b c\" d", {"p", "a\\b c", "d"}},  // 2n backslashes: n, and the quote groups
        {"p a\\\"b", {"p", "a\"b"}},                 // 2n+1: n and a plain quote
        {"p C:\\dir\\ x", {"p", "C:\\dir\\", "x"}},  // backslashes alone are plain
        {"p \"say \"\"hi\"\"\"", {"p", "say \"hi\""}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(splitCommandLine(c.line), c.args) << c.line;
}

TEST(Process, WaitsReportsSignalsAndFailuresToStart) {
    TestDir dir;
    std::string marker = dir / "done";
    auto started = std::chrono::steady_clock::now();
    ProcessResult r = runAndWait({"/bin/sh", "-c", "sleep 0.2; echo x > '" + marker + "'; exit 3"});
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(200));
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_TRUE(isFile(marker));

    r = runAndWait({"/bin/sh", "-c", "kill -SEGV $$"});
    EXPECT_TRUE(r.started);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.signal, SIGSEGV);

    r = runAndWait({dir / "no-such-program"});
    EXPECT_FALSE(r.started);
    EXPECT_FALSE(r.error.empty());
}

TEST(Process, ExeEndingAndFolderWithBlank) {
    TestDir dir;
    std::string prog = dir.put("with blank/prog", "#!/bin/sh\necho \"$1\" > \"$(dirname \"$0\")/out\"\n");
    ::chmod(prog.c_str(), 0755);
    EXPECT_EQ(resolveProgram(prog + ".exe"), prog);
    std::string winPath = prog + ".EXE";
    std::replace(winPath.begin(), winPath.end(), '/', '\\');
    ProcessResult r = runAndWait(splitCommandLine("\"" + winPath + "\" \"an argument\""));
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(TestDir::read(dir / "with blank/out"), "an argument\n");
}

TEST(Process, StartWithoutWaiting) {
    TestDir dir;
    // The program cannot end before the test lets it (the gate file), so a start that returns
    // at all did not wait for it.
    std::string gate = dir / "gate", marker = dir / "late";
    long pid =
        startProcess({"/bin/sh", "-c", "while [ ! -e '" + gate + "' ]; do sleep 0.01; done; touch '" + marker + "'"});
    EXPECT_GT(pid, 0);
    EXPECT_FALSE(isFile(marker));
    ASSERT_TRUE(writeFileBytes(gate, ""));
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!isFile(marker) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(isFile(marker));  // it ran on by itself
    std::string error;
    EXPECT_EQ(startProcess({dir / "none"}, &error), 0);
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(openWithAssociatedProgram("file:///etc/passwd", &error));
    EXPECT_FALSE(openWithAssociatedProgram(dir / "missing.pdf", &error));
}

// Web and e-mail addresses reach the opener as given; other schemes never do.
TEST(Process, AssociatedOpenerTakesWebAndMailAddressesOnly) {
    std::vector<std::string> opened;
    AssociatedOpener previous = setAssociatedOpener([&](const std::string& target, std::string*) {
        opened.push_back(target);
        return true;
    });
    for (const char* target : {"http://a.example/x", "HTTPS://a.example", "mailto:ayuda@a.example"})
        EXPECT_TRUE(openWithAssociatedProgram(target)) << target;
    for (const char* target : {"javascript:alert(1)", "mailto", "ftp://a.example"})
        EXPECT_FALSE(openWithAssociatedProgram(target)) << target;
    setAssociatedOpener(previous);
    EXPECT_EQ(opened, (std::vector<std::string>{"http://a.example/x", "HTTPS://a.example", "mailto:ayuda@a.example"}));
}

}  // namespace
