#include "platform/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include "platform/FailureCause.h"
#include "platform/Files.h"
#include "platform/Texts.h"
#include "runtime/Strings.h"

extern char** environ;

namespace platform {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

AssociatedOpener& associatedOpener() {
    static AssociatedOpener opener;
    return opener;
}

// The variable by which a program tells the one it starts which process it must outlive.
const char* const kParentVariable = "ZEPRA_PROGRAMA_PADRE";

// The environment without the removed variables.
std::vector<char*> environmentWithout(const std::vector<std::string>& removed) {
    std::vector<char*> env;
    for (char** e = environ; e && *e; ++e) {
        std::string_view entry(*e);
        bool drop = false;
        for (const auto& name : removed)
            drop = drop || (entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 &&
                            entry[name.size()] == '=');
        if (!drop) env.push_back(*e);
    }
    env.push_back(nullptr);
    return env;
}

// The environment for a program that must end with this process: the variable naming it.
std::vector<char*> environmentForChild(const std::vector<std::string>& removed, std::string& variable) {
    std::vector<std::string> quitar = removed;
    quitar.push_back(kParentVariable);
    std::vector<char*> env = environmentWithout(quitar);
    variable = std::string(kParentVariable) + "=" + std::to_string(::getpid());
    env.insert(env.end() - 1, variable.data());
    return env;
}

// Spawns argv with default signal handling and an empty signal mask in the child.
int spawn(const std::vector<std::string>& argv, pid_t& pid, std::string& error,
          const std::vector<std::string>& removed = {}, int errorFd = -1, bool child = false) {
    if (argv.empty() || argv[0].empty()) {
        error = "No program to start";
        return EINVAL;
    }
    std::string program = resolveProgram(argv[0]);
    std::vector<char*> args;
    args.push_back(program.data());
    std::vector<std::string> rest(argv.begin() + 1, argv.end());
    for (auto& a : rest) args.push_back(a.data());
    args.push_back(nullptr);

    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (errorFd >= 0) posix_spawn_file_actions_adddup2(&actions, errorFd, STDERR_FILENO);
    std::string variable;
    std::vector<char*> env = child ? environmentForChild(removed, variable) : environmentWithout(removed);
    int rc = program.find('/') == std::string::npos
                 ? ::posix_spawnp(&pid, program.c_str(), &actions, &attr, args.data(), env.data())
                 : ::posix_spawn(&pid, program.c_str(), &actions, &attr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) error = text(Txt::ProgramaNoSeInicia, program, describeErrno(rc));
    return rc;
}

}  // namespace

std::vector<std::string> splitCommandLine(const std::string& commandLine) {
    std::vector<std::string> out;
    size_t i = 0, n = commandLine.size();
    while (i < n && isBlank(commandLine[i])) ++i;
    if (i == n) return out;

    // The program name: quotes group, backslashes are plain.
    std::string program;
    if (commandLine[i] == '"') {
        size_t close = commandLine.find('"', i + 1);
        program = commandLine.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
        i = close == std::string::npos ? n : close + 1;
    }
    while (i < n && !isBlank(commandLine[i])) program += commandLine[i++];
    out.push_back(program);

    while (true) {
        while (i < n && isBlank(commandLine[i])) ++i;
        if (i == n) break;
        std::string arg;
        bool quoted = false;
        while (i < n && (quoted || !isBlank(commandLine[i]))) {
            size_t slashes = 0;
            while (i < n && commandLine[i] == '\\') ++slashes, ++i;
            if (i < n && commandLine[i] == '"') {
                arg.append(slashes / 2, '\\');
                if (slashes % 2 == 1) {
                    arg += '"';
                    ++i;
                } else if (quoted && i + 1 < n && commandLine[i + 1] == '"') {
                    arg += '"';  // "" inside quotes is one quote
                    i += 2;
                } else {
                    quoted = !quoted;
                    ++i;
                }
            } else {
                arg.append(slashes, '\\');
                if (i < n && (quoted || !isBlank(commandLine[i]))) arg += commandLine[i++];
            }
        }
        out.push_back(arg);
    }
    return out;
}

std::string resolveProgram(const std::string& program) {
    std::string p = nativePath(program);
    if (p.size() > 4 && vb::UCase(p.substr(p.size() - 4)) == ".EXE" && !isFile(p)) {
        std::string bare = p.substr(0, p.size() - 4);
        if (isFile(bare) || bare.find('/') == std::string::npos) return bare;
    }
    return p;
}

ProcessResult runAndWait(const std::vector<std::string>& argv) { return runAndWait(argv, {}); }

namespace {

ProcessResult waitFor(const std::vector<std::string>& argv, const std::vector<std::string>& removedVariables,
                      int errorFd, bool child = false) {
    ProcessResult r;
    pid_t pid = 0;
    if (spawn(argv, pid, r.error, removedVariables, errorFd, child) != 0) return r;
    r.started = true;
    int status = 0;
    pid_t w;
    do w = ::waitpid(pid, &status, 0);
    while (w < 0 && errno == EINTR);
    if (w < 0) {
        r.error = text(Txt::ProgramaNoSeEspera) + describeErrno(errno);
    } else if (WIFEXITED(status)) {
        r.exited = true;
        r.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        r.signal = WTERMSIG(status);
        r.error =
            withCause(causeOfSignal(r.signal), "signal " + std::to_string(r.signal) + ", " + ::strsignal(r.signal));
    }
    return r;
}

}  // namespace

ProcessResult runAndWait(const std::vector<std::string>& argv, const std::vector<std::string>& removedVariables) {
    return waitFor(argv, removedVariables, -1);
}

ProcessResult runChildAndWait(const std::vector<std::string>& argv, const std::vector<std::string>& removedVariables) {
    return waitFor(argv, removedVariables, -1, true);
}

ProcessResult runAndWaitCapturing(const std::vector<std::string>& argv,
                                  const std::vector<std::string>& removedVariables) {
    // An anonymous file in memory: the program's text is kept even on a full or read-only disk.
    const int fd = ::memfd_create("stderr", MFD_CLOEXEC);
    if (fd < 0) return waitFor(argv, removedVariables, -1);
    ProcessResult r = waitFor(argv, removedVariables, fd);
    char buffer[4096];
    ssize_t n;
    ::lseek(fd, 0, SEEK_SET);
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0) r.errorOutput.append(buffer, static_cast<size_t>(n));
    ::close(fd);
    if (!r.errorOutput.empty()) {
        const ssize_t ignored = ::write(STDERR_FILENO, r.errorOutput.data(), r.errorOutput.size());
        (void)ignored;
    }
    return r;
}

namespace {

// Starts the program and has it reaped in the background when it ends; the process id, or 0 with
// the reason and spawn's error code.
long startReaped(const std::vector<std::string>& argv, std::string& error, int& code) {
    pid_t pid = 0;
    code = spawn(argv, pid, error);
    if (code != 0) return 0;
    std::thread([pid] {
        int status;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    }).detach();
    return pid;
}

// The desktop's opener, not waited for. A machine without one is told apart from one that fails.
bool openWithDesktop(const std::string& what, std::string* error) {
    std::string err;
    int code = 0;
    if (startReaped({"xdg-open", what}, err, code) != 0) return true;
    if (error) {
        *error = code == ENOENT ? withCause(text(Txt::SinProgramaEscritorio, what),
                                            "xdg-open: " + std::string(std::strerror(code)))
                                : err;
    }
    return false;
}

}  // namespace

long startProcess(const std::vector<std::string>& argv, std::string* error) {
    std::string err;
    int code = 0;
    const long pid = startReaped(argv, err, code);
    if (pid == 0 && error) *error = err;
    return pid;
}

bool openWithAssociatedProgram(const std::string& target, std::string* error) {
    std::string head = vb::LCase(target.substr(0, 8));
    // A "mailto:" address opens the mail program on a new message to it.
    bool web = head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0 || head.rfind("mailto:", 0) == 0;
    std::string what = web ? target : nativePath(target);
    if (!web && !isFile(what)) {
        if (error) *error = "Only web and e-mail addresses and existing files can be opened: " + target;
        return false;
    }
    if (const AssociatedOpener& opener = associatedOpener()) return opener(what, error);
    return openWithDesktop(what, error);
}

AssociatedOpener setAssociatedOpener(AssociatedOpener opener) {
    std::swap(opener, associatedOpener());
    return opener;
}

bool openFolder(const std::string& folder, std::string* error) {
    std::string what = nativePath(folder);
    if (!isFolder(what)) {
        if (error) *error = "Only existing folders can be shown: " + folder;
        return false;
    }
    return openWithDesktop(what, error);
}

long currentProcessId() { return static_cast<long>(::getpid()); }

bool processEnded(long pid) {
    if (pid <= 0) return false;
    // A process of another user answers EPERM: it runs.
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

namespace {

// The process this program must outlive, and a descriptor that tells when it has ended.
long g_padre = 0;
int g_padreFd = -1;

// The parent of a process by /proc; 0 when it cannot be read.
long padreDe(long pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string linea;
    if (!std::getline(stat, linea)) return 0;
    // "pid (name) state ppid ...": the name may hold blanks and brackets.
    const size_t cierre = linea.rfind(')');
    if (cierre == std::string::npos) return 0;
    char estado = 0;
    long ppid = 0;
    if (std::sscanf(linea.c_str() + cierre + 1, " %c %ld", &estado, &ppid) != 2) return 0;
    return ppid;
}

// Whether the process is this one's parent or a process above it; true when the chain of parents
// cannot be read (the descriptor of the process tells then).
bool esAntecesor(long pid) {
    long p = ::getppid();
    for (int pasos = 0; p > 1 && pasos < 64; ++pasos) {
        if (p == pid) return true;
        p = padreDe(p);
    }
    return p != 1;
}

[[noreturn]] void terminarSinPadre() {
    const std::string linea = text(Txt::ProgramaPadreTerminado) + "\n";
    const ssize_t ignorado = ::write(STDERR_FILENO, linea.data(), linea.size());
    (void)ignorado;
    ::_exit(kExitParentGone);
}

}  // namespace

void watchParent() {
    const char* valor = std::getenv(kParentVariable);
    const long padre = valor ? std::strtol(valor, nullptr, 10) : 0;
    ::unsetenv(kParentVariable);
    if (padre <= 1) return;
    g_padre = padre;
    // Started by the program itself: the system ends this one with it. A parent that ended
    // before the signal was asked for is no longer the parent, which is looked at after.
    if (::getppid() == padre) ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // Started through another program (a script): the program must still be above this one.
    if (!esAntecesor(padre)) terminarSinPadre();
    g_padreFd = static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(padre), 0));
    if (g_padreFd < 0 && errno == ESRCH) terminarSinPadre();
}

bool parentGone() {
    if (g_padre <= 0) return false;
    if (g_padreFd >= 0) {
        pollfd p{g_padreFd, POLLIN, 0};
        return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
    }
    return ::kill(static_cast<pid_t>(g_padre), 0) != 0 && errno == ESRCH;
}

void endIfParentGone() {
    if (parentGone()) terminarSinPadre();
}

}  // namespace platform
