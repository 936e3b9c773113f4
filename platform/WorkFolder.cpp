#include "platform/WorkFolder.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "runtime/Error.h"

namespace platform {

namespace {

constexpr const char* kPrefix = "zepra-";
constexpr const char* kLock = ".zepra-lock";
constexpr const char* kLockNew = ".zepra-lock.new";
constexpr const char* kBesidePrefix = ".zepra-";
constexpr const char* kBesideSuffix = ".tmp";
constexpr size_t kBesideDigits = 16;
// A file beside its target whose writer no lock shows: a leftover once unchanged this long.
constexpr std::time_t kBesideAge = 600;
// A work folder whose run was ended before its lock was in place: a leftover once this old.
constexpr std::time_t kUnlockedAge = 60;

std::string withoutFinalSlash(std::string p) {
    p = nativePath(p);
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p.empty() ? "." : p;
}

// The program's name as the work folders carry it: letters, digits and "_" only.
std::string programName() {
    std::string n;
    for (const char* c = program_invocation_short_name; c && *c && n.size() < 16; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)) || *c == '_') n += *c;
    return n.empty() ? "run" : n;
}

bool isWorkFolderName(const std::string& name) {
    const size_t p = std::strlen(kPrefix);
    if (name.size() < p + 1 + 1 + 6 || name.compare(0, p, kPrefix) != 0 || name[name.size() - 7] != '-') return false;
    const std::string program = name.substr(p, name.size() - 7 - p);
    const std::string random = name.substr(name.size() - 6);
    auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    auto alnum = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    return program.size() <= 16 && std::all_of(program.begin(), program.end(), word) &&
           std::all_of(random.begin(), random.end(), alnum);
}

std::vector<std::string> entriesOf(int folderFd) {
    std::vector<std::string> names;
    const int copy = ::dup(folderFd);
    if (copy < 0) return names;
    DIR* d = ::fdopendir(copy);
    if (!d) {
        ::close(copy);
        return names;
    }
    ::rewinddir(d);
    while (const dirent* e = ::readdir(d)) {
        const std::string n = e->d_name;
        if (n != "." && n != "..") names.push_back(n);
    }
    ::closedir(d);
    return names;
}

bool removeContents(int folderFd, const std::string& except = {}) {
    bool ok = true;
    for (const std::string& n : entriesOf(folderFd))
        if (n != except && !removeTreeAt(folderFd, n)) ok = false;
    return ok;
}

struct flock wholeFile(short type) {
    struct flock l {};
    l.l_type = type;
    l.l_whence = SEEK_SET;
    return l;
}

// Whether the open folder is this user's, private, and a work folder whose run has ended: its lock
// is free (then taken into lockFd, held while the folder goes), or, under a work folder's name, it
// never got one and is old.
bool ended(int folderFd, bool workFolderName, int& lockFd) {
    struct stat st {};
    if (::fstat(folderFd, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0)
        return false;
    lockFd = ::openat(folderFd, kLock, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (lockFd >= 0) {
        struct stat ls {};
        struct flock l = wholeFile(F_WRLCK);
        return ::fstat(lockFd, &ls) == 0 && S_ISREG(ls.st_mode) && ls.st_uid == ::geteuid() &&
               ::fcntl(lockFd, F_OFD_SETLK, &l) == 0;
    }
    if (errno != ENOENT || !workFolderName) return false;
    for (const std::string& n : entriesOf(folderFd))
        if (n != kLockNew) return false;
    return st.st_mtime <= std::time(nullptr) - kUnlockedAge;
}

bool sameEntry(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The name the open folder has in the parent: the one given when it still is that folder's, else
// the one someone renamed it to there; empty when it is no longer in the parent.
std::string nameIn(int parentFd, const std::string& name, int folderFd) {
    struct stat mine {
    }, now{};
    if (::fstat(folderFd, &mine) != 0) return {};
    if (::fstatat(parentFd, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && sameEntry(mine, now)) return name;
    for (const std::string& n : entriesOf(parentFd))
        if (::fstatat(parentFd, n.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && sameEntry(mine, now)) return n;
    return {};
}

// Empties the open folder and releases its lock, then removes its name from the parent. The lock's
// file goes last and only once closed: removed while open, a FUSE or NFS mount would keep it under
// another name (".fuse_hidden...", ".nfs...") and the folder could not go. A file that someone
// still held open when it was removed may linger so for a moment; it is removed once more.
void removeWhole(int parentFd, const std::string& name, int folderFd, int& lockFd) {
    removeContents(folderFd, kLock);
    if (lockFd >= 0) ::close(lockFd);
    lockFd = -1;
    for (int attempt = 0; attempt < 20; ++attempt) {
        removeContents(folderFd);
        const std::string now = nameIn(parentFd, name, folderFd);
        if (now.empty() || ::unlinkat(parentFd, now.c_str(), AT_REMOVEDIR) == 0 ||
            (errno != ENOTEMPTY && errno != EEXIST))
            return;
        ::usleep(10000);
    }
}

void removeIfEnded(int parentFd, const std::string& name, bool workFolderName) {
    const int f = ::openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (f < 0) return;
    int lockFd = -1;
    if (ended(f, workFolderName, lockFd)) removeWhole(parentFd, name, f, lockFd);
    if (lockFd >= 0) ::close(lockFd);
    ::close(f);
}

// A folder of this user's that only its user may enter: what a work folder renamed by someone
// else still is.
bool privateFolderOfMine(int parentFd, const std::string& name) {
    struct stat st {};
    return ::fstatat(parentFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

void removeIfOldBeside(int parentFd, const std::string& name) {
    struct stat st {};
    if (::fstatat(parentFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return;
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_nlink != 1 ||
        st.st_mtime > std::time(nullptr) - kBesideAge)
        return;
    ::unlinkat(parentFd, name.c_str(), 0);
}

// The work folders of this process, by parent folder; those a process started by fork finds
// are its parent's and stay theirs.
struct Registry {
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<WorkFolder>> folders;
};

Registry& registry() {
    static Registry r;
    return r;
}

// Every work folder of this process while it lives, those made outside the registry included;
// never destroyed, since the registry's folders go at the program's end after it.
struct Live {
    std::mutex mutex;
    std::vector<const WorkFolder*> folders;
};

Live& live() {
    static Live* l = new Live;
    return *l;
}

const WorkFolder& folderIn(const std::string& key, const std::string& parent) {
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.mutex);
    // A work folder of this run is its own work folder there.
    for (const auto& [k, w] : r.folders)
        if (w && w->ownedByThisProcess() && (w->heldName("") == key + "/" || withoutFinalSlash(w->shownName()) == key))
            return *w;
    std::unique_ptr<WorkFolder>& slot = r.folders[key];
    if (slot && !slot->ownedByThisProcess()) slot.reset();
    if (!slot) slot = std::make_unique<WorkFolder>(parent);
    return *slot;
}

}  // namespace

WorkFolder::WorkFolder(const std::string& parent) : m_pid(::getpid()) {
    const std::string dir = withoutFinalSlash(parent);
    m_parentFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_parentFd < 0) raiseFromErrno(errno);
    std::string tmpl = (dir == "/" ? "" : dir) + "/" + kPrefix + programName() + "-XXXXXX";
    if (::mkdtemp(tmpl.data()) == nullptr) {
        const int e = errno;
        ::close(m_parentFd);
        raiseFromErrno(e);
    }
    m_name = tmpl.substr(tmpl.rfind('/') + 1);
    m_shown = tmpl + "/";
    auto fail = [&](int e) {
        if (m_lockFd >= 0) ::close(m_lockFd);
        if (m_fd >= 0) {
            removeContents(m_fd);
            ::close(m_fd);
        }
        ::unlinkat(m_parentFd, m_name.c_str(), AT_REMOVEDIR);
        ::close(m_parentFd);
        raiseFromErrno(e);
    };
    m_fd = ::openat(m_parentFd, m_name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0) fail(errno);
    if (st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) fail(EACCES);
    m_inTemp = isTempFolder(dir);
    // The lock is in place before the file has the name a sweep looks for.
    m_lockFd = ::openat(m_fd, kLockNew, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    struct flock l = wholeFile(F_WRLCK);
    if (m_lockFd < 0 || ::fcntl(m_lockFd, F_OFD_SETLK, &l) != 0 || ::renameat(m_fd, kLockNew, m_fd, kLock) != 0)
        fail(errno);
    std::lock_guard<std::mutex> guard(live().mutex);
    live().folders.push_back(this);
}

WorkFolder::~WorkFolder() {
    {
        std::lock_guard<std::mutex> guard(live().mutex);
        std::erase(live().folders, this);
    }
    if (m_pid == ::getpid() && m_fd >= 0) removeWhole(m_parentFd, m_name, m_fd, m_lockFd);
    // In a process started by fork these are copies: closing them leaves the parent's lock held.
    for (int fd : {m_lockFd, m_fd, m_parentFd})
        if (fd >= 0) ::close(fd);
}

bool WorkFolder::ownedByThisProcess() const { return m_pid == ::getpid(); }

std::string WorkFolder::heldName(const std::string& entry) const {
    return "/proc/self/fd/" + std::to_string(m_fd) + "/" + entry;
}

int WorkFolder::openAt(const std::string& entry, int flags, unsigned mode) const {
    return ::openat(m_fd, entry.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, static_cast<mode_t>(mode));
}

bool WorkFolder::makeFolderAt(const std::string& entry) const { return ::mkdirat(m_fd, entry.c_str(), 0700) == 0; }

const WorkFolder& runFolder() {
    const std::string t = tempFolder();
    return folderIn(withoutFinalSlash(t), t);
}

std::string runFolderPath() { return runFolder().shownName(); }

const WorkFolder& runFolderIn(const std::string& folder) {
    if (isTempFolder(folder)) return runFolder();
    return folderIn(withoutFinalSlash(folder), folder);
}

void endRunFolders() {
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.mutex);
    r.folders.clear();
}

namespace {

// The work folder of this run that the path lies in, by a held name or (in the temporary folder
// only) by name, and the length of that folder's part of the path; none when it lies in none.
const WorkFolder* runFolderHolding(const std::string& path, size_t& prefix) {
    const std::string p = withoutFinalSlash(path) + "/";
    std::lock_guard<std::mutex> guard(live().mutex);
    for (const WorkFolder* w : live().folders) {
        if (!w->ownedByThisProcess()) continue;
        for (const std::string& name : {w->heldName(""), w->inTemporaryFolder() ? w->shownName() : std::string()}) {
            if (!name.empty() && p.compare(0, name.size(), name) == 0) {
                prefix = name.size();
                return w;
            }
        }
    }
    return nullptr;
}

}  // namespace

bool isInRunFolder(const std::string& path) {
    size_t prefix = 0;
    return runFolderHolding(path, prefix) != nullptr;
}

bool isOwnWorkFolder(const std::string& path) {
    struct stat st {};
    if (::lstat(nativePath(path).c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    std::lock_guard<std::mutex> guard(live().mutex);
    for (const WorkFolder* w : live().folders) {
        struct stat held {};
        if (::fstat(w->fd(), &held) == 0 && held.st_dev == st.st_dev && held.st_ino == st.st_ino) return true;
    }
    return false;
}

std::string shownName(const std::string& path) {
    size_t prefix = 0;
    const WorkFolder* w = runFolderHolding(path, prefix);
    return w ? w->shownName() + path.substr(std::min(prefix, path.size())) : path;
}

std::string shownNamesIn(const std::string& text) {
    const std::string proc = "/proc/", self = "self/fd/", pid = std::to_string(::getpid()) + "/fd/";
    std::string out;
    size_t from = 0;
    for (size_t at; (at = text.find(proc, from)) != std::string::npos;) {
        size_t p = at + proc.size();
        if (text.compare(p, self.size(), self) == 0)
            p += self.size();
        else if (text.compare(p, pid.size(), pid) == 0)
            p += pid.size();
        else
            p = std::string::npos;
        const size_t digits = p;
        while (p != std::string::npos && p < text.size() && p - digits < 7 &&
               std::isdigit(static_cast<unsigned char>(text[p])))
            ++p;
        std::string folder;
        if (p != std::string::npos && p > digits && p < text.size() && text[p] == '/') {
            const int fd = std::stoi(text.substr(digits, p - digits));
            {
                std::lock_guard<std::mutex> guard(live().mutex);
                for (const WorkFolder* w : live().folders)
                    if (w->ownedByThisProcess() && w->fd() == fd) folder = w->shownName();
            }
            struct stat st {};
            char link[4096];
            if (folder.empty() && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
                const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), link, sizeof link - 1);
                if (n > 0 && link[0] == '/')
                    folder = withoutFinalSlash(std::string(link, static_cast<size_t>(n))) + "/";
            }
        }
        if (folder.empty()) {
            out += text.substr(from, at + proc.size() - from);
            from = at + proc.size();
            continue;
        }
        out += text.substr(from, at - from) + folder;
        from = p + 1;
    }
    return out + text.substr(from);
}

void endRunFolderIn(const std::string& folder) {
    if (isTempFolder(folder)) return;
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.mutex);
    r.folders.erase(withoutFinalSlash(folder));
}

bool isTempFolder(const std::string& folder) {
    const std::string t = tempFolder();
    if (withoutFinalSlash(folder) == withoutFinalSlash(t)) return true;
    struct stat a {
    }, b{};
    return ::stat(withoutFinalSlash(folder).c_str(), &a) == 0 && ::stat(withoutFinalSlash(t).c_str(), &b) == 0 &&
           a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

void removeEndedRuns(const std::string& folder, const std::string& subfolder) {
    int fd = ::open(withoutFinalSlash(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    if (!subfolder.empty()) {
        const int sub = ::openat(fd, subfolder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ::close(fd);
        if (sub < 0) return;
        fd = sub;
    }
    for (const std::string& n : entriesOf(fd)) {
        if (isWorkFolderName(n))
            removeIfEnded(fd, n, true);
        else if (isBesideName(n))
            removeIfOldBeside(fd, n);
        else if (privateFolderOfMine(fd, n))
            removeIfEnded(fd, n, false);
    }
    ::close(fd);
}

bool removeTreeAt(int folderFd, const std::string& name) {
    if (::unlinkat(folderFd, name.c_str(), 0) == 0 || errno == ENOENT) return true;
    if (errno != EISDIR && errno != EPERM) return false;
    const int f = ::openat(folderFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (f < 0) return false;
    const bool ok = removeContents(f);
    ::close(f);
    return ::unlinkat(folderFd, name.c_str(), AT_REMOVEDIR) == 0 && ok;
}

bool removeTempTree(const std::string& path) {
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    const size_t slash = p.rfind('/');
    if (p.empty() || slash == std::string::npos || slash + 1 >= p.size()) return false;
    const int parent = ::open(slash == 0 ? "/" : p.substr(0, slash).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0) return errno == ENOENT;
    const bool ok = removeTreeAt(parent, p.substr(slash + 1));
    ::close(parent);
    return ok;
}

std::string besideName() {
    std::string hex = unpredictableHex(kBesideDigits / 2);
    std::transform(hex.begin(), hex.end(), hex.begin(), [](unsigned char c) { return std::tolower(c); });
    return kBesidePrefix + hex + kBesideSuffix;
}

bool isBesideName(const std::string& name) {
    const size_t p = std::strlen(kBesidePrefix), s = std::strlen(kBesideSuffix);
    if (name.size() != p + kBesideDigits + s || name.compare(0, p, kBesidePrefix) != 0 ||
        name.compare(p + kBesideDigits, s, kBesideSuffix) != 0)
        return false;
    return std::all_of(name.begin() + static_cast<long>(p), name.begin() + static_cast<long>(p + kBesideDigits),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace platform
