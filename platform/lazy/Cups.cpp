// The print service's calls into libcups, which opens at the first print.
#include <cups/cups.h>

#include "platform/LazyLibrary.h"

namespace {
// One handle for the whole file, in an unnamed namespace so that it cannot clash with another
// file's. The wrappers below must keep the exact signatures of cups.h, since they stand in for its
// functions at link time.
platform::LazyLibrary libcups("libcups.so.2");
}

// The result is the new number of options, and the array behind options may move: callers chain
// the calls by passing both back in, then hand both to cupsFreeOptions.
int cupsAddOption(const char* name, const char* value, int num_options, cups_option_t** options) {
    return ZEPRA_LAZY(libcups, cupsAddOption)(name, value, num_options, options);
}
ipp_status_t cupsCancelJob2(http_t* http, const char* name, int job_id, int purge) {
    return ZEPRA_LAZY(libcups, cupsCancelJob2)(http, name, job_id, purge);
}
// Gives the job's id, or 0 on failure. The id then goes to cupsStartDocument, followed by
// cupsWriteRequestData for the content and cupsFinishDocument to get the final status.
int cupsCreateJob(http_t* http, const char* name, const char* title, int num_options, cups_option_t* options) {
    return ZEPRA_LAZY(libcups, cupsCreateJob)(http, name, title, num_options, options);
}
// libcups frees the request itself, even when the exchange fails, so the caller must call
// ippDelete on the answer only.
ipp_t* cupsDoRequest(http_t* http, ipp_t* request, const char* resource) {
    return ZEPRA_LAZY(libcups, cupsDoRequest)(http, request, resource);
}
http_encryption_t cupsEncryption(void) { return ZEPRA_LAZY(libcups, cupsEncryption)(); }
ipp_status_t cupsFinishDocument(http_t* http, const char* name) {
    return ZEPRA_LAZY(libcups, cupsFinishDocument)(http, name);
}
// Options can only have been allocated by cupsAddOption above, which needs the library; while it
// is not loaded there is nothing to release.
void cupsFreeOptions(int num_options, cups_option_t* options) {
    if (libcups.loaded()) ZEPRA_LAZY(libcups, cupsFreeOptions)(num_options, options);
}
// Reports the latest request's outcome, so it has to be read before another request replaces it.
ipp_status_t cupsLastError(void) { return ZEPRA_LAZY(libcups, cupsLastError)(); }
const char* cupsLastErrorString(void) { return ZEPRA_LAZY(libcups, cupsLastErrorString)(); }
const char* cupsServer(void) { return ZEPRA_LAZY(libcups, cupsServer)(); }
http_status_t cupsStartDocument(http_t* http, const char* name, int job_id, const char* docname, const char* format,
                                int last_document) {
    return ZEPRA_LAZY(libcups, cupsStartDocument)(http, name, job_id, docname, format, last_document);
}
const char* cupsUser(void) { return ZEPRA_LAZY(libcups, cupsUser)(); }
http_status_t cupsWriteRequestData(http_t* http, const char* buffer, size_t length) {
    return ZEPRA_LAZY(libcups, cupsWriteRequestData)(http, buffer, length);
}
// A connection comes from httpConnect2, so before the library is loaded there is none to close.
void httpClose(http_t* http) {
    if (libcups.loaded()) ZEPRA_LAZY(libcups, httpClose)(http);
}
http_t* httpConnect2(const char* host, int port, http_addrlist_t* addrlist, int family, http_encryption_t encryption,
                     int blocking, int msec, int* cancel) {
    return ZEPRA_LAZY(libcups, httpConnect2)(host, port, addrlist, family, encryption, blocking, msec, cancel);
}
ipp_attribute_t* ippAddString(ipp_t* ipp, ipp_tag_t group, ipp_tag_t value_tag, const char* name, const char* language,
                              const char* value) {
    return ZEPRA_LAZY(libcups, ippAddString)(ipp, group, value_tag, name, language, value);
}
ipp_attribute_t* ippAddStrings(ipp_t* ipp, ipp_tag_t group, ipp_tag_t value_tag, const char* name, int num_values,
                               const char* language, const char* const* values) {
    return ZEPRA_LAZY(libcups, ippAddStrings)(ipp, group, value_tag, name, num_values, language, values);
}
// Guarded so that cleaning up after a print that never started does not itself open libcups.
void ippDelete(ipp_t* ipp) {
    if (libcups.loaded()) ZEPRA_LAZY(libcups, ippDelete)(ipp);
}
const char* ippErrorString(ipp_status_t error) { return ZEPRA_LAZY(libcups, ippErrorString)(error); }
// The attribute found stays part of the message: it must not be used after ippDelete on that
// message.
ipp_attribute_t* ippFindAttribute(ipp_t* ipp, const char* name, ipp_tag_t value_tag) {
    return ZEPRA_LAZY(libcups, ippFindAttribute)(ipp, name, value_tag);
}
// Bounds the element index of the two getters below, which counts from 0: with a count of 3, the
// valid elements are 0 to 2.
int ippGetCount(ipp_attribute_t* attr) { return ZEPRA_LAZY(libcups, ippGetCount)(attr); }
int ippGetInteger(ipp_attribute_t* attr, int element) { return ZEPRA_LAZY(libcups, ippGetInteger)(attr, element); }
const char* ippGetString(ipp_attribute_t* attr, int element, const char** language) {
    return ZEPRA_LAZY(libcups, ippGetString)(attr, element, language);
}
ipp_t* ippNewRequest(ipp_op_t op) { return ZEPRA_LAZY(libcups, ippNewRequest)(op); }
int ippPort(void) { return ZEPRA_LAZY(libcups, ippPort)(); }
