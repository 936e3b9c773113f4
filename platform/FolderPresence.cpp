#include "platform/FolderPresence.h"

#include <fcntl.h>
#include <unistd.h>

#include <map>
#include <mutex>

#include "platform/Files.h"

namespace platform {

namespace {

std::mutex g_mutex;
// The folders this process is at work in, each open once for the rest of its life.
std::map<std::string, int>& abiertas() {
    static std::map<std::string, int> m;
    return m;
}

std::string clave(const std::string& folder) {
    std::string c = nativePath(folder);
    while (c.size() > 1 && c.back() == '/') c.pop_back();
    return c.empty() ? "." : c;
}

struct flock byteDe(int kind, short type) {
    struct flock l {};
    l.l_type = type;
    l.l_whence = SEEK_SET;
    l.l_start = kind;
    l.l_len = 1;
    return l;
}

// The folder's descriptor of this process, opened when first asked for.
int abierta(const std::string& c) {
    auto it = abiertas().find(c);
    if (it != abiertas().end()) return it->second;
    int fd = ::open(c.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) abiertas()[c] = fd;
    return fd;
}

}  // namespace

bool announcePresence(const std::string& folder, int kind) {
    if (kind < 0 || kind > 63) return false;
    std::lock_guard<std::mutex> guard(g_mutex);
    const int fd = abierta(clave(folder));
    if (fd < 0) return false;
    struct flock l = byteDe(kind, F_RDLCK);
    return ::fcntl(fd, F_OFD_SETLK, &l) == 0;
}

bool othersPresent(const std::string& folder, int kind) {
    if (kind < 0 || kind > 63) return true;
    std::lock_guard<std::mutex> guard(g_mutex);
    // Asked through this process's own descriptor, its own lock is no conflict.
    const int fd = abierta(clave(folder));
    if (fd < 0) return true;
    struct flock l = byteDe(kind, F_WRLCK);
    if (::fcntl(fd, F_OFD_GETLK, &l) != 0) return true;
    return l.l_type != F_UNLCK;
}

}  // namespace platform
