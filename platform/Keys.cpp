/*
 * A single process-wide handler slot backs both functions; sendTab() calls whatever function it
 * holds and skips an empty one.
 */
#include "platform/Keys.h"

namespace platform {

namespace {
std::function<void()>& handler() {
    static std::function<void()> h;
    return h;
}
}  // namespace

void sendTab() {
    if (auto& h = handler()) h();
}

std::function<void()> setSendTabHandler(std::function<void()> h) {
    std::function<void()> previous = std::move(handler());
    handler() = std::move(h);
    return previous;
}

}  // namespace platform
