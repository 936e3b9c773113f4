#include "platform/SharedFolder.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "platform/Files.h"

namespace platform {

namespace {

struct Setting {
    std::mutex lock;
    Installation kind = Installation::Local;
    std::filesystem::path folder;  // canonical, for a network installation
};

Setting& setting() {
    static Setting s;
    return s;
}

std::filesystem::path canonical(const std::string& path) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::weakly_canonical(std::filesystem::absolute(nativePath(path), ec), ec);
    if (ec) p = std::filesystem::path(nativePath(path)).lexically_normal();
    if (p.has_relative_path() && p.filename().empty()) p = p.parent_path();  // no trailing separator
    return p;
}

}  // namespace

// The variable that tells the programs this one starts which folder is the installation's shared
// one, so that what they make there is the group's too.
constexpr const char* kSharedFolderVariable = "ZEPRA_CARPETA_COMPARTIDA";

void setInstallation(Installation kind, const std::string& sharedFolder) {
    Setting& s = setting();
    std::lock_guard<std::mutex> guard(s.lock);
    s.kind = kind;
    // Everything is its user's alone; only what is made in the shared folder is given to its
    // group, by the functions that make it (creationMaskFor).
    ::umask(077);
    s.folder =
        kind == Installation::Network && !sharedFolder.empty() ? canonical(sharedFolder) : std::filesystem::path();
    if (s.folder.empty())
        ::unsetenv(kSharedFolderVariable);
    else
        ::setenv(kSharedFolderVariable, s.folder.c_str(), 1);
}

void keepFromOtherUsers() {
    ::umask(077);
    if (const char* folder = std::getenv(kSharedFolderVariable); folder && *folder)
        setInstallation(Installation::Network, folder);
}

unsigned creationMaskFor(const std::string& path) {
    // A link at the name says nothing of where the file is made: its folder decides.
    struct stat st {};
    const bool link = ::lstat(nativePath(path).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
    const std::string place = link ? std::filesystem::path(nativePath(path)).parent_path().string() : path;
    return inSharedFolder(place) ? 007 : fileCreationMask();
}

Installation installation() {
    Setting& s = setting();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.kind;
}

bool inSharedFolder(const std::string& path) {
    std::filesystem::path folder;
    {
        Setting& s = setting();
        std::lock_guard<std::mutex> guard(s.lock);
        if (s.kind != Installation::Network || s.folder.empty()) return false;
        folder = s.folder;
    }
    const std::filesystem::path file = canonical(path);
    return std::mismatch(folder.begin(), folder.end(), file.begin(), file.end()).first == folder.end();
}

}  // namespace platform
