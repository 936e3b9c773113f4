/*
 * Opens a shared library with dlopen on the first symbol() call and looks functions up with dlsym,
 * one mutex being shared by the instances.
 */
#include "platform/LazyLibrary.h"

#include <dlfcn.h>

#include <mutex>

#include "platform/Texts.h"
#include "runtime/Error.h"

namespace platform {

namespace {

constexpr long kErrorLoadingLibrary = 48;

std::mutex& openLock() {
    static std::mutex m;
    return m;
}

}  // namespace

void* LazyLibrary::handle() {
    std::lock_guard<std::mutex> lock(openLock());
    // A failed open is remembered in m_error, so later calls raise the same reason without trying
    // again.
    if (!m_handle && m_error.empty()) {
        m_handle = ::dlopen(m_soname, RTLD_NOW | RTLD_LOCAL);
        if (!m_handle) {
            const char* why = ::dlerror();
            m_error = why ? why : m_soname;
        }
    }
    if (!m_handle) vb::raise(kErrorLoadingLibrary, text(Txt::BibliotecaNoSeCarga, m_soname, m_error));
    return m_handle;
}

void* LazyLibrary::symbol(const char* name) {
    // handle() takes and releases the same non-recursive mutex, so it must run before the lock
    // below.
    void* h = handle();
    std::lock_guard<std::mutex> lock(openLock());
    ::dlerror();
    void* f = ::dlsym(h, name);
    if (!f) {
        const char* why = ::dlerror();
        vb::raise(kErrorLoadingLibrary, std::string("No se encuentra ") + name + " en " + m_soname +
                                            (why ? std::string(": ") + why : std::string()));
    }
    return f;
}

bool LazyLibrary::loaded() const {
    std::lock_guard<std::mutex> lock(openLock());
    return m_handle != nullptr;
}

}  // namespace platform
