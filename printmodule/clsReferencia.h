#pragma once
// The seal of a printed return: a prefix of four characters ("OLM " unless changed), six
// characters standing for the date and time now (second, hour, day, month, minute, year; each a
// letter from A to V or a digit, chosen at random) and random characters up to the length (13
// unless changed). The clock and the random source are the suite's own (platform/Clock.h).
// Nothing here fails.
#include <cstdint>
#include <string>

namespace printmodule {

class clsReferencia {
public:
    clsReferencia();
    // The first four characters of a non-empty text, padded with blanks; an empty text keeps it.
    void strPrefijo(const std::string& p_strPrefijo);
    // Lengths of 10 or less are ignored.
    void intLongitud(int16_t p_intLongitud);
    // A new reference at each read.
    std::string strValor() const;

private:
    static std::string strCaracterNumero(int32_t p_intNumero);
    static std::string strCaracterAleatorio();

    std::string m_strPrefijo;
    int16_t m_intLongitud = 13;
};

}  // namespace printmodule
