#include "platform/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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

// Spawns argv with default signal handling and an empty signal mask in the child.
int spawn(const std::vector<std::string>& argv, pid_t& pid, std::string& error,
          const std::vector<std::string>& removed = {}, int errorFd = -1) {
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
    std::vector<char*> env = environmentWithout(removed);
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
                      int errorFd) {
    ProcessResult r;
    pid_t pid = 0;
    if (spawn(argv, pid, r.error, removedVariables, errorFd) != 0) return r;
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

}  // namespace platform
