#pragma once
// A second, plain digest for tests, written from the digest's description alone and sharing no
// code with printx::clsMD5: MD5's registers, rounds (constants from the sine, as RFC 1321 defines
// them) and output order, with the suite's own block feeding and final step. It is the reader of
// every digest and mark the suite writes or checks: the filing file's HASH, the document files'
// marks, the update's control value, the receipt number's text digest.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

namespace printx::testing {

class DigestoDeReferencia {
public:
    // The digest of a text's bytes, taken in at once: every full block is compressed as it fills.
    static std::string texto(const std::string& p_strBytes) {
        DigestoDeReferencia d;
        for (unsigned char c : p_strBytes) {
            d.m_bloque[d.m_cuenta % 64] = c;
            if (++d.m_cuenta % 64 == 0) d.comprimir();
        }
        d.pasoFinal();
        return d.hex();
    }

    // The digest of a file's bytes without their last p_lngMarca: the key block first when a key
    // is given (its first 64 characters, blanks after a shorter key), then the hashed bytes 64 at
    // a time, the last block counted and handed to the final step without being compressed.
    static std::string fichero(const std::string& p_strBytes, const std::optional<std::string>& p_strClave = {},
                               size_t p_lngMarca = 0) {
        DigestoDeReferencia d;
        if (p_strClave) {
            for (size_t i = 0; i < 64; ++i)
                d.m_bloque[i] = i < p_strClave->size() ? static_cast<unsigned char>((*p_strClave)[i]) : ' ';
            d.m_cuenta += 64;
            d.comprimir();
        }
        const size_t hashed = p_strBytes.size() - p_lngMarca;
        const size_t bloques = hashed / 64 + (hashed % 64 >= 1 ? 1 : 0);
        for (size_t i = 1; i <= bloques; ++i) {
            const size_t desde = (i - 1) * 64;
            for (size_t j = 0; j < 64 && desde + j < p_strBytes.size(); ++j)
                d.m_bloque[j] = static_cast<unsigned char>(p_strBytes[desde + j]);
            d.m_cuenta += static_cast<uint32_t>(i == bloques && hashed % 64 > 0 ? hashed % 64 : 64);
            if (i == bloques)
                d.pasoFinal();
            else
                d.comprimir();
        }
        if (bloques == 0) d.pasoFinal();
        return d.hex();
    }

    // The bytes followed by their mark: "Z", the keyed digest of the bytes, CR LF.
    static std::string marcado(const std::string& p_strBytes, const std::optional<std::string>& p_strClave) {
        return p_strBytes + "Z" + fichero(p_strBytes, p_strClave) + "\r\n";
    }

private:
    uint32_t m_reg[4] = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u};
    uint32_t m_cuenta = 0;
    unsigned char m_bloque[64] = {};

    void comprimir() {
        static const int s[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};
        uint32_t m[16];
        for (int j = 0; j < 16; ++j)
            m[j] = uint32_t(m_bloque[4 * j]) | uint32_t(m_bloque[4 * j + 1]) << 8 |
                   uint32_t(m_bloque[4 * j + 2]) << 16 | uint32_t(m_bloque[4 * j + 3]) << 24;
        uint32_t a = m_reg[0], b = m_reg[1], c = m_reg[2], d = m_reg[3];
        for (int i = 0; i < 64; ++i) {
            uint32_t f;
            int g;
            if (i < 16) {
                f = (b & c) | (~b & d);
                g = i;
            } else if (i < 32) {
                f = (d & b) | (~d & c);
                g = (5 * i + 1) % 16;
            } else if (i < 48) {
                f = b ^ c ^ d;
                g = (3 * i + 5) % 16;
            } else {
                f = c ^ (b | ~d);
                g = (7 * i) % 16;
            }
            const uint32_t k = static_cast<uint32_t>(std::floor(std::fabs(std::sin(i + 1.0)) * 4294967296.0));
            const uint32_t x = a + f + k + m[g];
            const int r = s[i / 16][i % 4];
            a = d;
            d = c;
            c = b;
            b = b + ((x << r) | (x >> (32 - r)));
        }
        m_reg[0] += a;
        m_reg[1] += b;
        m_reg[2] += c;
        m_reg[3] += d;
    }

    // n bytes taken in, b = n mod 64 of them held. b up to 55: 0x80, zeros, the bit count, one
    // compression. b from 57 with n below 64: 0x80 and zeros to the end, a compression, then 56
    // zeros and the bit count, another. b of 56, or from 57 with n from 64: the bit count written
    // over bytes 56 to 63 of the buffer as it stands, one compression.
    void pasoFinal() {
        const uint32_t n = m_cuenta, b = n % 64, bits = 8 * n;
        auto escribirCuenta = [&] {
            for (int i = 0; i < 8; ++i) m_bloque[56 + i] = i < 4 ? static_cast<unsigned char>(bits >> (8 * i)) : 0;
        };
        if (b <= 55) {
            m_bloque[b] = 0x80;
            for (uint32_t p = b + 1; p <= 55; ++p) m_bloque[p] = 0;
            escribirCuenta();
            comprimir();
        } else if (b >= 57 && n < 64) {
            m_bloque[b] = 0x80;
            for (uint32_t p = b + 1; p <= 63; ++p) m_bloque[p] = 0;
            comprimir();
            for (int p = 0; p <= 55; ++p) m_bloque[p] = 0;
            escribirCuenta();
            comprimir();
        } else {
            escribirCuenta();
            comprimir();
        }
    }

    // Registers A to D, each least significant byte first, two upper-case digits a byte.
    std::string hex() const {
        static const char* digitos = "0123456789ABCDEF";
        std::string out;
        for (uint32_t r : m_reg)
            for (int i = 0; i < 4; ++i) {
                out += digitos[(r >> (8 * i + 4)) & 15];
                out += digitos[(r >> (8 * i)) & 15];
            }
        return out;
    }
};

}  // namespace printx::testing
