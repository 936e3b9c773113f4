#pragma once
// libcurl, loaded at its first use: a program that never goes to the network starts without the
// library and the score of libraries it brings. The calls are libcurl's own, under these names;
// when the library cannot be loaded, easy_init gives null (as libcurl does when it cannot start
// a transfer) and easy_strerror says why.
#include <curl/curl.h>

namespace platform::curl {

CURL* easy_init();
void easy_cleanup(CURL* p_curl);
CURLcode easy_perform(CURL* p_curl);
const char* easy_strerror(CURLcode p_code);
char* easy_escape(CURL* p_curl, const char* p_text, int p_length);
void free(void* p_text);

using Setopt = CURLcode (*)(CURL*, CURLoption, ...);
Setopt setoptFunction();
// One option with its value (a long, a pointer, a function or a curl_off_t, as libcurl takes it).
template <class T>
CURLcode easy_setopt(CURL* p_curl, CURLoption p_option, T p_value) {
    return setoptFunction()(p_curl, p_option, p_value);
}

}  // namespace platform::curl
