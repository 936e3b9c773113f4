#pragma once
// libcurl, loaded at its first use: a program that never goes to the network starts without the
// library and the score of libraries it brings. The calls are libcurl's own, under these names
// (the library's global set-up is done at loading). When the library cannot be loaded,
// easy_init and multi_init give null (as libcurl does when it cannot start a transfer), the other
// calls fail with CURLE_FAILED_INIT or CURLM_INTERNAL_ERROR, and the strerror calls say why.
#include <curl/curl.h>

namespace platform::curl {

CURL* easy_init();
void easy_cleanup(CURL* p_curl);
CURLcode easy_pause(CURL* p_curl, int p_bitmask);
const char* easy_strerror(CURLcode p_code);
// The escaped text, freed with free(); null when it cannot be made.
char* easy_escape(CURL* p_curl, const char* p_text, int p_length);
void free(void* p_text);

using Setopt = CURLcode (*)(CURL*, CURLoption, ...);
Setopt setoptFunction();
// One option with its value (a long, a pointer, a function or a curl_off_t, as libcurl takes it).
template <class T>
CURLcode easy_setopt(CURL* p_curl, CURLoption p_option, T p_value) {
    return setoptFunction()(p_curl, p_option, p_value);
}

using Getinfo = CURLcode (*)(CURL*, CURLINFO, ...);
Getinfo getinfoFunction();
// One piece of information about the last transfer, into the pointer libcurl takes for it.
template <class T>
CURLcode easy_getinfo(CURL* p_curl, CURLINFO p_info, T* p_value) {
    return getinfoFunction()(p_curl, p_info, p_value);
}

CURLM* multi_init();
void multi_cleanup(CURLM* p_multi);
CURLMcode multi_add_handle(CURLM* p_multi, CURL* p_curl);
CURLMcode multi_remove_handle(CURLM* p_multi, CURL* p_curl);
CURLMcode multi_perform(CURLM* p_multi, int* p_running);
CURLMcode multi_poll(CURLM* p_multi, int p_timeoutMs);
CURLMsg* multi_info_read(CURLM* p_multi, int* p_left);
const char* multi_strerror(CURLMcode p_code);

}  // namespace platform::curl
