#include "platform/StopPoint.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <string>

namespace platform {
namespace {

// Whether this is the moment's N-th passage named in the list ("a,b#3").
bool named(std::string_view list, std::string_view moment, int passage) {
    while (!list.empty()) {
        const size_t comma = list.find(',');
        std::string_view item = list.substr(0, comma);
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
        int wanted = 1;
        if (const size_t hash = item.find('#'); hash != std::string_view::npos) {
            wanted = std::atoi(std::string(item.substr(hash + 1)).c_str());
            item = item.substr(0, hash);
        }
        if (item == moment && wanted == passage) return true;
    }
    return false;
}

// Writes the process number where the test waits for it, then stops the whole process.
void stopHere() {
    if (const char* notice = std::getenv("ZEPRA_PARADA_AVISO"); notice && *notice) {
        const std::string temporary = std::string(notice) + ".part";
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd >= 0) {
            const std::string pid = std::to_string(::getpid()) + "\n";
            [[maybe_unused]] const ssize_t n = ::write(fd, pid.data(), pid.size());
            ::close(fd);
            ::rename(temporary.c_str(), notice);
        }
    }
    ::raise(SIGSTOP);
}

}  // namespace

void stopPoint(std::string_view moment) {
    // Read at each call: a test's forked child may set it after its parent passed a moment.
    const char* const list = std::getenv("ZEPRA_PARADA");
    if (list == nullptr || *list == '\0') return;
    static std::mutex guard;
    static std::map<std::string, int, std::less<>> passages;
    int passage;
    {
        std::lock_guard lock(guard);
        passage = ++passages[std::string(moment)];
    }
    if (!named(list, moment, passage)) return;
    const char* action = std::getenv("ZEPRA_PARADA_ACCION");
    if (action != nullptr && std::string_view(action) == "stop")
        stopHere();
    else
        ::raise(SIGKILL);
}

}  // namespace platform
