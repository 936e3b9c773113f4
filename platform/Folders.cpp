#include "platform/Folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <set>

#include "platform/FailureCause.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"
#include "runtime/Error.h"

namespace platform {

namespace {

std::string stripFinalSlash(std::string p) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

// The user's home folder: HOME, or the password database's entry when HOME is unset (never a
// folder that any local user could have made first).
std::string homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return stripFinalSlash(home);
    struct passwd pw {};
    struct passwd* found = nullptr;
    char buf[4096];
    if (::getpwuid_r(::geteuid(), &pw, buf, sizeof buf, &found) == 0 && found && found->pw_dir && *found->pw_dir)
        return stripFinalSlash(found->pw_dir);
    return "/tmp";
}

std::string dataFolder() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return stripFinalSlash(x) + "/zepra";
    return homeFolder() + "/.local/share/zepra";
}

// The folders the start found missing and judged by the folder they would be made in: each is
// looked at again when it is made, whoever made it first.
std::mutex gJudgedMissingLock;
std::set<std::string> gJudgedMissing;

bool takeJudgedMissing(const std::string& folder) {
    std::lock_guard<std::mutex> guard(gJudgedMissingLock);
    return gJudgedMissing.erase(folder) > 0;
}

// Why a folder made for the run cannot be used, or an empty text: what has its name now must be a
// folder, no link, of this user's, that no one else may write (someone could have made it first,
// between the look at the folder above and the mkdir). What is not there, or no folder at all,
// says nothing here: nothing can go into it, and the use that needs it says why.
std::string madeFolderFault(const std::string& folder) {
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0) return {};
    std::string why;
    if (S_ISLNK(st.st_mode))
        why = text(Txt::CarpetaEsEnlace);
    else if (!S_ISDIR(st.st_mode))
        return {};
    else if (st.st_uid != ::geteuid())
        why = text(Txt::FicheroDeOtroUsuario);
    else if (st.st_mode & (S_IWGRP | S_IWOTH))
        why = text(Txt::CarpetaCambianTambien, otherWritersOf(folder));
    return why.empty() ? why : text(Txt::CarpetaUsuarioInsegura, folder, why);
}

// Creates the folder and the folders above it; the result is the folder either way. A folder that
// was missing is looked at again once made (madeFolderFault), and refused (70) when unsound.
std::string ensure(const std::string& folder) {
    const bool judgedMissing = takeJudgedMissing(folder);
    // The usual case, a folder already there, is one look.
    struct stat st {};
    if (!judgedMissing && ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return folder;
    for (size_t pos = 1; pos <= folder.size(); ++pos) {
        if (pos == folder.size() || folder[pos] == '/') ::mkdir(folder.substr(0, pos).c_str(), 0700);
    }
    if (const std::string fault = madeFolderFault(folder); !fault.empty()) {
        std::lock_guard<std::mutex> guard(gJudgedMissingLock);
        gJudgedMissing.insert(folder);
        vb::raise(vb::errPermissionDenied, fault);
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

namespace {

// Why a folder of the user's own data cannot be used, or an empty text: another user's (who may
// change it at will), or one where others may rename or replace its entries (not sticky), or such
// a folder above it.
std::string folderFault(const std::string& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return {};  // the use that needs it says why
    std::string who;
    if (!S_ISDIR(st.st_mode))
        who = text(Txt::CarpetaNoEsCarpeta);
    else if (!(st.st_mode & S_ISVTX) || (st.st_uid != ::geteuid() && st.st_uid != 0))
        who = otherWritersOf(folder);
    if (!who.empty())
        who = text(Txt::CarpetaCambianTambien, who);
    else
        who = otherWritersAbove(folder);
    if (who.empty()) return {};
    return text(Txt::CarpetaUsuarioInsegura, folder, who);
}

}  // namespace

std::string userFoldersFault() {
    // Looked at as they are, nothing made yet: a folder not there yet is judged by the nearest
    // folder above it that is, where it would be made.
    for (std::string folder :
         {dataFolder(), pathFromEnvironment("TMPDIR", "Temp"), pathFromEnvironment("ZEPRA_WINDOWS_DIR", "Windows"),
          pathFromEnvironment("ZEPRA_SYSTEM_DIR", "Windows/System")}) {
        struct stat st {};
        if (::lstat(folder.c_str(), &st) != 0 && errno == ENOENT) {
            std::lock_guard<std::mutex> guard(gJudgedMissingLock);
            gJudgedMissing.insert(folder);
        }
        while (::lstat(folder.c_str(), &st) != 0 && errno == ENOENT) {
            const size_t slash = folder.rfind('/');
            if (slash == std::string::npos || folder.size() <= 1) break;
            folder = slash == 0 ? std::string("/") : folder.substr(0, slash);
        }
        if (std::string fault = folderFault(folder); !fault.empty()) return fault;
    }
    return {};
}

bool userFoldersRefused(const std::string& title) { return userFoldersRefused(title, userFoldersFault()); }

std::string userFoldersFaultBeforeStart() {
    std::string fault = userFoldersFault();
    // The temporary folder is made now, and looked at again once made, before anything goes there.
    if (fault.empty()) {
        try {
            tempFolder();
        } catch (const vb::RuntimeError& e) { fault = e.description(); }
    }
    if (!fault.empty()) ::unsetenv("TMPDIR");
    return fault;
}

bool userFoldersRefused(const std::string& title, const std::string& fault) {
    if (fault.empty()) return false;
    MsgBox(fault, Buttons::OK, Icon::Critical, title);
    return true;
}

std::string computerName() {
    char buf[256] = {};
    if (::gethostname(buf, sizeof buf - 1) != 0) return {};
    return buf;
}

}  // namespace platform
