// The zip archives' calls into libzip, which opens at the first archive read or written.
#include <zip.h>

#include "platform/LazyLibrary.h"

namespace {
// Shared by the wrappers below. The ".4" is the ABI number in the library's file name and has to
// agree with the zip.h these signatures come from.
platform::LazyLibrary libzip("libzip.so.4");
}

// This is where changes are written out. When it fails the archive stays open, and the caller
// still has to release it with zip_discard.
int zip_close(zip_t* archive) { return ZEPRA_LAZY(libzip, zip_close)(archive); }
// Drops the archive without writing its changes. An archive can only come from zip_open, so while
// the library is not loaded there is none to drop.
void zip_discard(zip_t* archive) {
    if (libzip.loaded()) ZEPRA_LAZY(libzip, zip_discard)(archive);
}
int zip_encryption_method_supported(zip_uint16_t method, int encode) {
    return ZEPRA_LAZY(libzip, zip_encryption_method_supported)(method, encode);
}
int zip_error_code_system(const zip_error_t* error) { return ZEPRA_LAZY(libzip, zip_error_code_system)(error); }
void zip_error_fini(zip_error_t* error) {
    if (libzip.loaded()) ZEPRA_LAZY(libzip, zip_error_fini)(error);
}
// Turns the plain number zip_open leaves in its error argument into an object that
// zip_error_strerror can describe; zip_error_fini must follow, after the text has been used.
void zip_error_init_with_code(zip_error_t* error, int code) {
    ZEPRA_LAZY(libzip, zip_error_init_with_code)(error, code);
}
const char* zip_error_strerror(zip_error_t* error) { return ZEPRA_LAZY(libzip, zip_error_strerror)(error); }
int zip_error_system_type(const zip_error_t* error) { return ZEPRA_LAZY(libzip, zip_error_system_type)(error); }
int zip_fclose(zip_file_t* file) { return ZEPRA_LAZY(libzip, zip_fclose)(file); }
// On success the archive takes over the source. On a negative result the caller still owns it and
// must call zip_source_free; doing so after a success would free it twice.
zip_int64_t zip_file_add(zip_t* archive, const char* name, zip_source_t* source, zip_flags_t flags) {
    return ZEPRA_LAZY(libzip, zip_file_add)(archive, name, source, flags);
}
int zip_file_set_encryption(zip_t* archive, zip_uint64_t index, zip_uint16_t method, const char* password) {
    return ZEPRA_LAZY(libzip, zip_file_set_encryption)(archive, index, method, password);
}
zip_file_t* zip_fopen_index(zip_t* archive, zip_uint64_t index, zip_flags_t flags) {
    return ZEPRA_LAZY(libzip, zip_fopen_index)(archive, index, flags);
}
// Gives the bytes read, 0 at the end of the entry and -1 on an error, so a reading loop has to
// tell the last two apart.
zip_int64_t zip_fread(zip_file_t* file, void* buffer, zip_uint64_t length) {
    return ZEPRA_LAZY(libzip, zip_fread)(file, buffer, length);
}
zip_error_t* zip_get_error(zip_t* archive) { return ZEPRA_LAZY(libzip, zip_get_error)(archive); }
const char* zip_get_name(zip_t* archive, zip_uint64_t index, zip_flags_t flags) {
    return ZEPRA_LAZY(libzip, zip_get_name)(archive, index, flags);
}
zip_int64_t zip_get_num_entries(zip_t* archive, zip_flags_t flags) {
    return ZEPRA_LAZY(libzip, zip_get_num_entries)(archive, flags);
}
zip_t* zip_open(const char* path, int flags, int* error) { return ZEPRA_LAZY(libzip, zip_open)(path, flags, error); }
int zip_set_default_password(zip_t* archive, const char* password) {
    return ZEPRA_LAZY(libzip, zip_set_default_password)(archive, password);
}
// The file is read when zip_close writes the archive, not here, so it must stay in place until
// then.
zip_source_t* zip_source_file(zip_t* archive, const char* path, zip_uint64_t start, zip_int64_t length) {
    return ZEPRA_LAZY(libzip, zip_source_file)(archive, path, start, length);
}
// Only for a source that no archive has taken over; the guard covers a cleanup before libzip was
// ever loaded.
void zip_source_free(zip_source_t* source) {
    if (libzip.loaded()) ZEPRA_LAZY(libzip, zip_source_free)(source);
}
int zip_stat_index(zip_t* archive, zip_uint64_t index, zip_flags_t flags, zip_stat_t* stat) {
    return ZEPRA_LAZY(libzip, zip_stat_index)(archive, index, flags, stat);
}
void zip_stat_init(zip_stat_t* stat) { ZEPRA_LAZY(libzip, zip_stat_init)(stat); }
