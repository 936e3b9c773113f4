#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/FailureCause.h"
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

namespace {

// What a user sees of a program that could not run to its end names why in the program's
// language, the system's own text after it: a program killed (kill -9), one that cannot start,
// a machine without the desktop's opener. A helper's reason on its standard error comes back.
TEST(Process, FailuresAreNamedInTheProgramsLanguage) {
    TestDir dir;
    struct Caso {
        const char* idioma;
        const char* matado;
        const char* sinPrograma;
        const char* sinAbridor;
    } casos[] = {
        {"C", "El sistema o un usuario ha detenido el programa a la fuerza", "No se puede iniciar el programa '",
         "No hay en este equipo ningún programa del escritorio para abrir 'https://example.org/'"},
        {"E", "Sistemak edo erabiltzaile batek programa indarrez gelditu du", "Ezin da '",
         "Ekipo honetan ez dago 'https://example.org/' irekitzeko mahaigaineko programarik"},
    };
    const char* path = std::getenv("PATH");
    const std::string pathAnterior = path ? path : "";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.idioma);
        setCauseLanguage(c.idioma);
        ProcessResult r = runAndWait({"/bin/sh", "-c", "kill -9 $$"});
        EXPECT_EQ(r.error.rfind(c.matado, 0), 0u) << r.error;
        EXPECT_NE(r.error.find("Killed"), std::string::npos) << r.error;
        r = runAndWait({dir / "no-such-program"});
        EXPECT_EQ(r.error.rfind(c.sinPrograma, 0), 0u) << r.error;
        EXPECT_NE(r.error.find("no-such-program"), std::string::npos) << r.error;
        // No desktop opener on the program search path.
        ::setenv("PATH", dir.path().c_str(), 1);
        std::string error;
        EXPECT_FALSE(openWithAssociatedProgram("https://example.org/", &error));
        ::setenv("PATH", pathAnterior.c_str(), 1);
        EXPECT_EQ(error.rfind(c.sinAbridor, 0), 0u) << error;
        EXPECT_NE(error.find("xdg-open"), std::string::npos) << error;
    }
    setCauseLanguage("C");
    const ProcessResult r = runAndWaitCapturing({"/bin/sh", "-c", "echo antes; echo 'QSV: sin sitio' >&2; exit 1"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.errorOutput, "QSV: sin sitio\n");
}

}  // namespace
