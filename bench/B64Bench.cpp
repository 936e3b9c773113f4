// Base64 of a text in memory against OpenSSL's block coder, the peer the figures are taken
// against (OpenSSL is used here only).
#include <openssl/evp.h>

#include <string>
#include <vector>

#include "bench/BenchPair.h"
#include "printx/clsB64.h"

namespace {

// 48 KB of record-like text.
const std::string& texto() {
    // Built once, at the first call, so both coders work on the same bytes.
    static const std::string t = [] {
        std::string s;
        // Whole records are added until the size reaches 49,152 bytes, so the text can end
        // slightly longer. With at least 54 bytes a record, i stays below 1,000 and the product
        // well within an int.
        for (int i = 0; s.size() < 48 * 1024; ++i)
            s += "130 2012 1T 12345678Z APELLIDO NOMBRE " + std::to_string(i * 7919) + " 000001234567\r\n";
        return s;
    }();
    return t;
}

void registerFigures() {
    bench::pair(
        "Base64 encode 48 KB", 2,
        [](benchmark::State& s) {
            printx::clsB64 b;
            b.booInicializarModoStandard();
            std::string out;
            for (auto _ : s) benchmark::DoNotOptimize(b.booCodificarCadena(texto(), out, false));
        },
        [](benchmark::State& s) {
            // Each started group of 3 bytes gives 4 characters, and EVP_EncodeBlock adds a final
            // NUL: a 4-byte text needs 8 + 1 = 9, and 4 / 3 * 4 + 8 gives 12.
            std::vector<unsigned char> out(texto().size() / 3 * 4 + 8);
            for (auto _ : s) {
                int n = EVP_EncodeBlock(out.data(), reinterpret_cast<const unsigned char*>(texto().data()),
                                        static_cast<int>(texto().size()));
                // The copy is timed too, so the peer also ends with a std::string.
                benchmark::DoNotOptimize(std::string(reinterpret_cast<char*>(out.data()), static_cast<size_t>(n)));
            }
        });

    bench::pair(
        "Base64 decode 48 KB", 2,
        [](benchmark::State& s) {
            printx::clsB64 b;
            b.booInicializarModoStandard();
            std::string code, out;
            // Coded before the loop, so that only the decoding is timed.
            b.booCodificarCadena(texto(), code, false);
            for (auto _ : s) benchmark::DoNotOptimize(b.booDecodificarCadena(code, out));
        },
        [](benchmark::State& s) {
            std::vector<unsigned char> code(texto().size() / 3 * 4 + 8), out(texto().size() + 8);
            int n = EVP_EncodeBlock(code.data(), reinterpret_cast<const unsigned char*>(texto().data()),
                                    static_cast<int>(texto().size()));
            for (auto _ : s) {
                // EVP_DecodeBlock also counts the bytes that stand for padding: a 4-byte text,
                // coded as 8 characters, gives 6, so out needs room past the text's own size.
                int m = EVP_DecodeBlock(out.data(), code.data(), n);
                benchmark::DoNotOptimize(std::string(reinterpret_cast<char*>(out.data()), static_cast<size_t>(m)));
            }
        });
}

}  // namespace

ZEPRA_BENCH_MAIN(registerFigures)
