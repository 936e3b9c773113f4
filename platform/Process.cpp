#include "platform/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/Files.h"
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
          const std::vector<std::string>& removed = {}) {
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
    std::vector<char*> env = environmentWithout(removed);
    int rc = program.find('/') == std::string::npos
                 ? ::posix_spawnp(&pid, program.c_str(), nullptr, &attr, args.data(), env.data())
                 : ::posix_spawn(&pid, program.c_str(), nullptr, &attr, args.data(), env.data());
    posix_spawnattr_destroy(&attr);
    if (rc != 0) error = "Cannot start " + program + ": " + std::strerror(rc);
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

ProcessResult runAndWait(const std::vector<std::string>& argv, const std::vector<std::string>& removedVariables) {
    ProcessResult r;
    pid_t pid = 0;
    if (spawn(argv, pid, r.error, removedVariables) != 0) return r;
    r.started = true;
    int status = 0;
    pid_t w;
    do w = ::waitpid(pid, &status, 0);
    while (w < 0 && errno == EINTR);
    if (w < 0) {
        r.error = std::string("Cannot wait for the program: ") + std::strerror(errno);
    } else if (WIFEXITED(status)) {
        r.exited = true;
        r.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        r.signal = WTERMSIG(status);
        r.error = "The program ended through signal " + std::to_string(r.signal) + " (" + strsignal(r.signal) + ")";
    }
    return r;
}

long startProcess(const std::vector<std::string>& argv, std::string* error) {
    pid_t pid = 0;
    std::string err;
    if (spawn(argv, pid, err) != 0) {
        if (error) *error = err;
        return 0;
    }
    std::thread([pid] {
        int status;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    }).detach();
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
    return startProcess({"xdg-open", what}, error) != 0;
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
    return startProcess({"xdg-open", what}, error) != 0;
}

long currentProcessId() { return static_cast<long>(::getpid()); }

bool processEnded(long pid) {
    if (pid <= 0) return false;
    // A process of another user answers EPERM: it runs.
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

}  // namespace platform
