#include "platform/Curl.h"

#include <dlfcn.h>

#include <mutex>

namespace platform::curl {

namespace {

// The library's functions, resolved once; all null when it cannot be loaded.
struct Biblioteca {
    CURL* (*init)() = nullptr;
    void (*cleanup)(CURL*) = nullptr;
    CURLcode (*perform)(CURL*) = nullptr;
    const char* (*strerror)(CURLcode) = nullptr;
    char* (*escape)(CURL*, const char*, int) = nullptr;
    void (*liberar)(void*) = nullptr;
    Setopt setopt = nullptr;
    bool cargada = false;
};

template <class F>
void resolver(void* p_handle, const char* p_nombre, F& p_funcion) {
    p_funcion = reinterpret_cast<F>(dlsym(p_handle, p_nombre));
}

const Biblioteca& biblioteca() {
    static Biblioteca b;
    static std::once_flag una;
    std::call_once(una, [] {
        void* h = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!h) return;
        resolver(h, "curl_easy_init", b.init);
        resolver(h, "curl_easy_cleanup", b.cleanup);
        resolver(h, "curl_easy_perform", b.perform);
        resolver(h, "curl_easy_strerror", b.strerror);
        resolver(h, "curl_easy_escape", b.escape);
        resolver(h, "curl_free", b.liberar);
        resolver(h, "curl_easy_setopt", b.setopt);
        b.cargada = b.init && b.cleanup && b.perform && b.strerror && b.escape && b.liberar && b.setopt;
        // libcurl's global set-up, which easy_init would otherwise do on its first call.
        if (auto global = reinterpret_cast<CURLcode (*)(long)>(dlsym(h, "curl_global_init")))
            b.cargada = b.cargada && global(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    });
    return b;
}

CURLcode sinBiblioteca(CURL*, CURLoption, ...) { return CURLE_FAILED_INIT; }

}  // namespace

CURL* easy_init() { return biblioteca().cargada ? biblioteca().init() : nullptr; }

void easy_cleanup(CURL* p_curl) {
    if (p_curl && biblioteca().cargada) biblioteca().cleanup(p_curl);
}

CURLcode easy_perform(CURL* p_curl) { return biblioteca().cargada ? biblioteca().perform(p_curl) : CURLE_FAILED_INIT; }

const char* easy_strerror(CURLcode p_code) {
    return biblioteca().cargada ? biblioteca().strerror(p_code) : "No se pudo cargar la biblioteca libcurl.so.4.";
}

char* easy_escape(CURL* p_curl, const char* p_text, int p_length) {
    return biblioteca().cargada ? biblioteca().escape(p_curl, p_text, p_length) : nullptr;
}

void free(void* p_text) {
    if (p_text && biblioteca().cargada) biblioteca().liberar(p_text);
}

Setopt setoptFunction() { return biblioteca().cargada ? biblioteca().setopt : sinBiblioteca; }

}  // namespace platform::curl
