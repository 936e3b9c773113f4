#include "platform/Folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/Files.h"

namespace platform {

namespace {

std::string stripFinalSlash(std::string p) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

std::string dataFolder() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return stripFinalSlash(x) + "/zepra";
    const char* home = std::getenv("HOME");
    return stripFinalSlash(home && *home ? home : "/tmp") + "/.local/share/zepra";
}

// Creates the folder and the folders above it; the result is the folder either way.
std::string ensure(const std::string& folder) {
    // The usual case, a folder already there, is one look.
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return folder;
    for (size_t pos = 1; pos <= folder.size(); ++pos) {
        if (pos == folder.size() || folder[pos] == '/') ::mkdir(folder.substr(0, pos).c_str(), 0700);
    }
    return folder;
}

// The folder a variable names, or the fallback under the user's data folder.
std::string pathFromEnvironment(const char* var, const char* fallback) {
    if (const char* v = std::getenv(var); v && *v) return stripFinalSlash(nativePath(v));
    return dataFolder() + "/" + fallback;
}

std::string fromEnvironment(const char* var, const char* fallback) {
    return ensure(pathFromEnvironment(var, fallback));
}

}  // namespace

std::string windowsFolder() { return fromEnvironment("ZEPRA_WINDOWS_DIR", "Windows"); }

std::string systemFolder() { return fromEnvironment("ZEPRA_SYSTEM_DIR", "Windows/System"); }

std::string tempFolder() {
    std::string t = fromEnvironment("TMPDIR", "Temp");
    return t == "/" ? t : t + "/";
}

bool isInTempFolder(const std::string& path) {
    const std::string temp = pathFromEnvironment("TMPDIR", "Temp");
    return temp.size() > 1 && path.size() > temp.size() + 1 && path.compare(0, temp.size(), temp) == 0 &&
           path[temp.size()] == '/';
}

std::string computerName() {
    char buf[256] = {};
    if (::gethostname(buf, sizeof buf - 1) != 0) return {};
    return buf;
}

}  // namespace platform
