/*
 * Finds the program's folder and name once, on the first call of instance, and routes the
 * immediate end of the process through a replaceable hook, which ScopedExitTrap sets for its
 * lifetime.
 */
#include "platform/App.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace platform {

App& App::instance() {
    static App app;
    return app;
}

App::App() {
    char buf[PATH_MAX];
    // readlink writes no terminating zero, so the text is built from the returned length.
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    std::string exe = n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
    size_t slash = exe.rfind('/');
    m_path = slash == std::string::npos ? "." : exe.substr(0, slash);
    m_exeName = slash == std::string::npos ? exe : exe.substr(slash + 1);
    if (const char* dir = std::getenv("ZEPRA_PROGRAM_DIR"); dir && *dir) {
        m_path = dir;
        while (m_path.size() > 1 && m_path.back() == '/') m_path.pop_back();
    }
    m_title = m_exeName;
}

void App::exitNow(int code) {
    // A hook that throws keeps _Exit from running; one that returns does not.
    if (m_exitHook) m_exitHook(code);
    std::_Exit(code);
}

App::ExitHook App::exitHook(ExitHook hook) {
    ExitHook previous = std::move(m_exitHook);
    m_exitHook = std::move(hook);
    return previous;
}

ScopedExitTrap::ScopedExitTrap() : m_previous(App::instance().exitHook([](int code) { throw ProcessExit{code}; })) {}

ScopedExitTrap::~ScopedExitTrap() { App::instance().exitHook(m_previous); }

}  // namespace platform
