// The signatures' and digests' calls into libcrypto, which opens at the first update checked.
#include <openssl/evp.h>
#include <openssl/pem.h>

#include "platform/LazyLibrary.h"

namespace {
// One handle shared by the wrappers below. They carry libcrypto's own names and signatures, so
// callers use the usual headers unchanged. The ".3" selects the ABI that those headers must match.
platform::LazyLibrary libcrypto("libcrypto.so.3");
}

// While the library is not loaded, no BIO can have come from it, so there is nothing to free; 0 is
// returned instead of opening libcrypto just to clean up.
int BIO_free(BIO* bio) { return libcrypto.loaded() ? ZEPRA_LAZY(libcrypto, BIO_free)(bio) : 0; }
// The BIO reads the caller's buffer in place, so the buffer must outlive it.
BIO* BIO_new_mem_buf(const void* buffer, int length) { return ZEPRA_LAZY(libcrypto, BIO_new_mem_buf)(buffer, length); }
int EVP_DigestFinal_ex(EVP_MD_CTX* context, unsigned char* digest, unsigned int* size) {
    return ZEPRA_LAZY(libcrypto, EVP_DigestFinal_ex)(context, digest, size);
}
int EVP_DigestInit_ex(EVP_MD_CTX* context, const EVP_MD* type, ENGINE* engine) {
    return ZEPRA_LAZY(libcrypto, EVP_DigestInit_ex)(context, type, engine);
}
int EVP_DigestUpdate(EVP_MD_CTX* context, const void* data, size_t count) {
    return ZEPRA_LAZY(libcrypto, EVP_DigestUpdate)(context, data, count);
}
// Only 1 means a valid signature. Zero and negative results pass through unchanged, so a caller
// testing for nonzero would take an error for success.
int EVP_DigestVerify(EVP_MD_CTX* context, const unsigned char* signature, size_t signatureLength,
                     const unsigned char* data, size_t dataLength) {
    return ZEPRA_LAZY(libcrypto, EVP_DigestVerify)(context, signature, signatureLength, data, dataLength);
}
int EVP_DigestVerifyInit(EVP_MD_CTX* context, EVP_PKEY_CTX** keyContext, const EVP_MD* type, ENGINE* engine,
                         EVP_PKEY* key) {
    return ZEPRA_LAZY(libcrypto, EVP_DigestVerifyInit)(context, keyContext, type, engine, key);
}
// Returns nothing, so unlike BIO_free the skipped call leaves no trace for the caller.
void EVP_MD_CTX_free(EVP_MD_CTX* context) {
    if (libcrypto.loaded()) ZEPRA_LAZY(libcrypto, EVP_MD_CTX_free)(context);
}
EVP_MD_CTX* EVP_MD_CTX_new(void) { return ZEPRA_LAZY(libcrypto, EVP_MD_CTX_new)(); }
void EVP_PKEY_free(EVP_PKEY* key) {
    if (libcrypto.loaded()) ZEPRA_LAZY(libcrypto, EVP_PKEY_free)(key);
}
int EVP_PKEY_get_id(const EVP_PKEY* key) { return ZEPRA_LAZY(libcrypto, EVP_PKEY_get_id)(key); }
const EVP_MD* EVP_sha256(void) { return ZEPRA_LAZY(libcrypto, EVP_sha256)(); }
EVP_PKEY* PEM_read_bio_PUBKEY(BIO* bio, EVP_PKEY** key, pem_password_cb* callback, void* user) {
    return ZEPRA_LAZY(libcrypto, PEM_read_bio_PUBKEY)(bio, key, callback, user);
}
