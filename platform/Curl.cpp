/*
 * Forwards a small set of libcurl calls to function pointers looked up in the shared library the
 * first time one is needed. The wrappers go through cargada(), which triggers the one-time load
 * and gives the table or null; on null a wrapper answers with a failure value of its own. The
 * setopt and getinfo functions are handed out as pointers, since a variadic call cannot be
 * forwarded. The table is written only inside call_once, so threads share it without another lock.
 */
#include "platform/Curl.h"

#include <dlfcn.h>

#include <mutex>
#include <string>

#include "platform/Texts.h"

namespace platform::curl {

namespace {

// The library's functions, resolved once; cargada is false when any is missing.
struct Biblioteca {
    // These types must match libcurl's prototypes: dlsym gives an untyped address, so the compiler
    // cannot check them.
    CURL* (*init)() = nullptr;
    void (*cleanup)(CURL*) = nullptr;
    CURLcode (*pause)(CURL*, int) = nullptr;
    const char* (*strerror)(CURLcode) = nullptr;
    char* (*escape)(CURL*, const char*, int) = nullptr;
    void (*liberar)(void*) = nullptr;
    Setopt setopt = nullptr;
    Getinfo getinfo = nullptr;
    CURLM* (*multiInit)() = nullptr;
    CURLMcode (*multiCleanup)(CURLM*) = nullptr;
    CURLMcode (*multiAdd)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multiRemove)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multiPerform)(CURLM*, int*) = nullptr;
    CURLMcode (*multiPoll)(CURLM*, curl_waitfd*, unsigned int, int, int*) = nullptr;
    CURLMsg* (*multiInfo)(CURLM*, int*) = nullptr;
    const char* (*multiStrerror)(CURLMcode) = nullptr;
    // Set last, after the global set-up; a partly filled table with this false counts as no
    // library.
    bool cargada = false;
};

// Deduces the cast from the field it fills; a missing symbol leaves that field null.
template <class F>
bool resolver(void* p_handle, const char* p_nombre, F& p_funcion) {
    p_funcion = reinterpret_cast<F>(dlsym(p_handle, p_nombre));
    return p_funcion != nullptr;
}

const Biblioteca& biblioteca() {
    static Biblioteca b;
    static std::once_flag una;
    std::call_once(una, [] {
        // RTLD_NOW makes an unresolved dependency fail here and not at a later call. The handle
        // stays open because the pointers must remain valid.
        void* h = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!h) return;
        // The single & runs all the lookups, where && would stop at the first missing name.
        bool todas =
            resolver(h, "curl_easy_init", b.init) & resolver(h, "curl_easy_cleanup", b.cleanup) &
            resolver(h, "curl_easy_pause", b.pause) & resolver(h, "curl_easy_strerror", b.strerror) &
            resolver(h, "curl_easy_escape", b.escape) & resolver(h, "curl_free", b.liberar) &
            resolver(h, "curl_easy_setopt", b.setopt) & resolver(h, "curl_easy_getinfo", b.getinfo) &
            resolver(h, "curl_multi_init", b.multiInit) & resolver(h, "curl_multi_cleanup", b.multiCleanup) &
            resolver(h, "curl_multi_add_handle", b.multiAdd) & resolver(h, "curl_multi_remove_handle", b.multiRemove) &
            resolver(h, "curl_multi_perform", b.multiPerform) & resolver(h, "curl_multi_poll", b.multiPoll) &
            resolver(h, "curl_multi_info_read", b.multiInfo) & resolver(h, "curl_multi_strerror", b.multiStrerror);
        CURLcode (*global)(long) = nullptr;
        b.cargada = todas && resolver(h, "curl_global_init", global) && global(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    });
    return b;
}

const Biblioteca* cargada() { return biblioteca().cargada ? &biblioteca() : nullptr; }

// Having the real signature, these let the setopt and getinfo templates call whatever pointer they
// get without a null test.
CURLcode sinBiblioteca(CURL*, CURLoption, ...) { return CURLE_FAILED_INIT; }
CURLcode sinInformacion(CURL*, CURLINFO, ...) { return CURLE_FAILED_INIT; }

// The text in place of the library's own when the library is not there, in the session's language.
const char* textoSinBiblioteca() {
    // Per thread, so the returned pointer stays valid until this thread's next call rewrites the
    // text.
    static thread_local std::string texto;
    texto = text(Txt::CurlNoSeCarga);
    return texto.c_str();
}

}  // namespace

CURL* easy_init() { return cargada() ? cargada()->init() : nullptr; }

void easy_cleanup(CURL* p_curl) {
    // The null test comes first, so cleaning up a handle that was not made does not load the
    // library.
    if (p_curl && cargada()) cargada()->cleanup(p_curl);
}

CURLcode easy_pause(CURL* p_curl, int p_bitmask) {
    return cargada() ? cargada()->pause(p_curl, p_bitmask) : CURLE_FAILED_INIT;
}

const char* easy_strerror(CURLcode p_code) { return cargada() ? cargada()->strerror(p_code) : textoSinBiblioteca(); }

char* easy_escape(CURL* p_curl, const char* p_text, int p_length) {
    return cargada() ? cargada()->escape(p_curl, p_text, p_length) : nullptr;
}

void free(void* p_text) {
    if (p_text && cargada()) cargada()->liberar(p_text);
}

Setopt setoptFunction() { return cargada() ? cargada()->setopt : sinBiblioteca; }

Getinfo getinfoFunction() { return cargada() ? cargada()->getinfo : sinInformacion; }

CURLM* multi_init() { return cargada() ? cargada()->multiInit() : nullptr; }

void multi_cleanup(CURLM* p_multi) {
    if (p_multi && cargada()) cargada()->multiCleanup(p_multi);
}

CURLMcode multi_add_handle(CURLM* p_multi, CURL* p_curl) {
    return cargada() ? cargada()->multiAdd(p_multi, p_curl) : CURLM_INTERNAL_ERROR;
}

CURLMcode multi_remove_handle(CURLM* p_multi, CURL* p_curl) {
    return cargada() ? cargada()->multiRemove(p_multi, p_curl) : CURLM_INTERNAL_ERROR;
}

CURLMcode multi_perform(CURLM* p_multi, int* p_running) {
    return cargada() ? cargada()->multiPerform(p_multi, p_running) : CURLM_INTERNAL_ERROR;
}

CURLMcode multi_poll(CURLM* p_multi, int p_timeoutMs) {
    return cargada() ? cargada()->multiPoll(p_multi, nullptr, 0, p_timeoutMs, nullptr) : CURLM_INTERNAL_ERROR;
}

CURLMsg* multi_info_read(CURLM* p_multi, int* p_left) {
    return cargada() ? cargada()->multiInfo(p_multi, p_left) : nullptr;
}

const char* multi_strerror(CURLMcode p_code) {
    return cargada() ? cargada()->multiStrerror(p_code) : textoSinBiblioteca();
}

}  // namespace platform::curl
