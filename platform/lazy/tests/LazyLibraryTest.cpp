#include <cups/cups.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <zip.h>

#include <fstream>
#include <string>

#include "platform/LazyLibrary.h"
#include "runtime/Error.h"

namespace {

// Whether a library of that name is mapped into this process.
bool mapped(const std::string& p_strNombre) {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find("/" + p_strNombre) != std::string::npos) return true;
    return false;
}

// This program links the stand-ins in place of the three libraries: none is there before its
// first call; freeing before it stays a no-op; the calls then answer as the library does.
TEST(LazyLibraryTest, EachLibraryOpensAtItsFirstCall) {
    for (const char* l : {"libcups.so.2", "libzip.so.4", "libcrypto.so.3"}) EXPECT_FALSE(mapped(l)) << l;

    cupsFreeOptions(0, nullptr);
    ippDelete(nullptr);
    zip_source_free(nullptr);
    EVP_MD_CTX_free(nullptr);
    EXPECT_EQ(BIO_free(nullptr), 0);
    for (const char* l : {"libcups.so.2", "libzip.so.4", "libcrypto.so.3"}) EXPECT_FALSE(mapped(l)) << l;

    int error = 0;
    EXPECT_EQ(zip_open("/nonexistent/folder/archive.zip", 0, &error), nullptr);
    EXPECT_EQ(error, ZIP_ER_NOENT);
    EXPECT_TRUE(mapped("libzip.so.4"));

    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    ASSERT_NE(context, nullptr);
    ASSERT_EQ(EVP_DigestInit_ex(context, EVP_sha256(), nullptr), 1);
    ASSERT_EQ(EVP_DigestUpdate(context, "abc", 3), 1);
    ASSERT_EQ(EVP_DigestFinal_ex(context, digest, &size), 1);
    EVP_MD_CTX_free(context);
    ASSERT_EQ(size, 32u);
    EXPECT_EQ(digest[0], 0xba);
    EXPECT_EQ(digest[31], 0xad);
    EXPECT_TRUE(mapped("libcrypto.so.3"));

    EXPECT_STREQ(ippErrorString(IPP_STATUS_OK), "successful-ok");
    EXPECT_TRUE(mapped("libcups.so.2"));
}

// A library or a function that cannot be found is run-time error 48, naming what is missing.
TEST(LazyLibraryTest, WhatCannotBeFoundIsError48) {
    struct Case {
        const char* soname;
        const char* function;
        const char* named;
    } cases[] = {
        {"libzepra-inexistente.so.1", "f", "libzepra-inexistente.so.1"},
        {"libzip.so.4", "zip_funcion_inexistente", "zip_funcion_inexistente"},
    };
    for (const Case& c : cases) {
        platform::LazyLibrary library(c.soname);
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                library.symbol(c.function);
                ADD_FAILURE() << c.soname << " " << c.function;
            } catch (const vb::RuntimeError& e) {
                EXPECT_EQ(e.number(), 48);
                EXPECT_NE(e.description().find(c.named), std::string::npos) << e.description();
            }
        }
    }
}

}  // namespace
