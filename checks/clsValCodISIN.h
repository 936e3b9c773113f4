#pragma once
// International Securities Identification Numbers: two country letters, nine letters or digits
// and a check digit by the Luhn formula over the code with its letters turned into numbers.
#include <string>

namespace checks {

class clsValCodISIN {
public:
    const std::string& strValor() const { return m_strValor; }
    // Country letters, a body of letters and digits only, and the matching check digit.
    bool booValCorrecto() const;
    // Exactly twelve characters.
    bool booFmtCorrecto() const;
    // The check digit that characters 1 to 11 call for; empty while the format is not correct.
    std::string strNumeroControl() const;
    void strValor(const std::string& v) { m_strValor = v; }

private:
    std::string m_strValor;
};

}  // namespace checks
