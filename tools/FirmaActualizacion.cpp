/*
 * Verifies detached Ed25519 signatures over whole files and computes SHA-256 digests of files.
 * booFirmaValida reads both files into memory and checks them with the key held by clave, which
 * setClavePublica can replace for the rest of the process. Failures come back as false or an empty
 * text.
 */
#include "tools/FirmaActualizacion.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace tools::FirmaActualizacion {

namespace {

constexpr const char* kClavePublica =
    "-----BEGIN PUBLIC KEY-----\n"
    "MCowBQYDK2VwAyEAfHTRLEF/wyMOB07v+6j+ZrhBiztm78ICp7vLcYtuzjw=\n"
    "-----END PUBLIC KEY-----\n";

std::string& clave() {
    static std::string s = kClavePublica;
    return s;
}

bool leer(const std::string& p_strRuta, std::string& p_strBytes) {
    std::ifstream in(p_strRuta, std::ios::binary);
    if (!in) return false;
    p_strBytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

std::string strRutaFirma(const std::string& p_strDescriptor) { return p_strDescriptor + ".sig"; }

bool booFirmaValida(const std::string& p_strDescriptor, const std::string& p_strFirma) {
    std::string datos, firma;
    // An Ed25519 signature is exactly 64 bytes, so any other length is refused before the key is
    // loaded.
    if (!leer(p_strDescriptor, datos) || !leer(p_strFirma, firma) || firma.size() != 64) return false;
    // The BIO reads the key text in place, so that string must not change while the BIO is in use.
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(clave().data(), int(clave().size())), BIO_free);
    if (!bio) return false;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr),
                                                             EVP_PKEY_free);
    // A PEM text can hold other key types; the length test and the null digest below fit only
    // Ed25519.
    if (!pkey || EVP_PKEY_id(pkey.get()) != EVP_PKEY_ED25519) return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // The digest stays null because Ed25519 does its own hashing, which is also why the data is
    // verified in one call.
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, pkey.get()) != 1) return false;
    // Only 1 means valid; 0 and negative results both count as failure.
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(firma.data()), firma.size(),
                            reinterpret_cast<const unsigned char*>(datos.data()), datos.size()) == 1;
}

std::string strSha256Fichero(const std::string& p_strFichero) {
    std::ifstream in(p_strFichero, std::ios::binary);
    if (!in) return {};
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1) return {};
    std::vector<char> bloque(65536);
    while (in) {
        in.read(bloque.data(), std::streamsize(bloque.size()));
        // The last, shorter read ends the loop but still delivers bytes, so the count is tested
        // rather than the stream.
        if (in.gcount() > 0) EVP_DigestUpdate(ctx.get(), bloque.data(), size_t(in.gcount()));
    }
    // A read error gives an empty text, not the digest of a partial file.
    if (in.bad()) return {};
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (EVP_DigestFinal_ex(ctx.get(), md, &n) != 1) return {};
    std::string hex;
    // Two hexadecimal digits and the terminator.
    char dos[3];
    for (unsigned i = 0; i < n; ++i) {
        std::snprintf(dos, sizeof dos, "%02X", md[i]);
        hex += dos;
    }
    return hex;
}

std::string setClavePublica(const std::string& p_strPem) {
    std::string anterior = clave();
    clave() = p_strPem.empty() ? std::string(kClavePublica) : p_strPem;
    return anterior;
}

}  // namespace tools::FirmaActualizacion
