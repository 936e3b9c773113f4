// The stop-point seam: a program ends (or stops) exactly at the named passage of a moment.
#include "platform/StopPoint.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/tests/StopPointWait.h"
#include "platform/tests/TestDir.h"

namespace {

// A child that passes the moments in order with the variables set, writing a byte per passage.
pid_t hijo(const std::vector<std::string>& env, const std::vector<const char*>& momentos, int p_fd) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    // putenv keeps the pointer rather than a copy, so the strings must outlive the loop; env does,
    // as the child leaves through _exit.
    for (const auto& e : env) ::putenv(const_cast<char*>(e.c_str()));
    int pasados = 0;
    for (const char* m : momentos) {
        platform::stopPoint(m);
        ++pasados;
        // Written only once stopPoint has returned, so the passage where the program ends is not
        // counted: "a#2" over a, b, a leaves 2 bytes.
        [[maybe_unused]] const ssize_t n = ::write(p_fd, "x", 1);
    }
    ::_exit(0);
}

// A single read suffices because callers wait until the child has ended or stopped, with its few
// bytes already in the pipe.
int pasadosPor(int p_fd) {
    char buf[64];
    const ssize_t n = ::read(p_fd, buf, sizeof buf);
    return n < 0 ? 0 : static_cast<int>(n);
}

TEST(StopPoint, EndsTheProgramAtTheNamedPassageAsAKillWould) {
    struct Caso {
        const char* parada;
        int pasados;
        bool matado;
    } casos[] = {
        {"", 3, false}, {"b", 1, true}, {"a#2", 2, true}, {"c", 3, false}, {"c,a", 0, true}, {"b#2", 3, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.parada);
        int tubo[2];
        ASSERT_EQ(::pipe(tubo), 0);
        const pid_t pid = hijo({std::string("ZEPRA_PARADA=") + c.parada}, {"a", "b", "a"}, tubo[1]);
        ::close(tubo[1]);
        int estado = 0;
        ::waitpid(pid, &estado, 0);
        // With the parent's write end closed and the child reaped, a child killed before its first
        // byte ("c,a") gives end of file, hence 0, instead of blocking.
        EXPECT_EQ(pasadosPor(tubo[0]), c.pasados);
        ::close(tubo[0]);
        EXPECT_EQ(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL, c.matado);
    }
}

TEST(StopPoint, StopsTheProgramAndSaysWhichOneForTheTestToLookAndKill) {
    platform::testing::TestDir dir;
    const std::string aviso = dir.path() + "/aviso";
    int tubo[2];
    ASSERT_EQ(::pipe(tubo), 0);
    const pid_t pid = hijo(platform::testing::stopAtEnvironment("b", aviso), {"a", "b", "a"}, tubo[1]);
    ::close(tubo[1]);
    ASSERT_EQ(platform::testing::waitForStopPoint(aviso, pid), pid);
    // The stopped child still holds its write end, so this read returns only because the byte for
    // the first "a" is already there.
    EXPECT_EQ(pasadosPor(tubo[0]), 1);
    platform::testing::killStopped(pid, pid);
    ::close(tubo[0]);
}

}  // namespace
