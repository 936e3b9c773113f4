#pragma once
// The form of a VAT identification number of another member state: a known country code, an
// allowed length for that country and, for most countries, digits only. No check digit.
#include <string>

namespace checks {

class ClsValNifIntra {
public:
    bool booValidarNifIntracomunitario() const;
    void strCodPais(const std::string& v) { m_strCodPais = v; }
    const std::string& strCodPais() const { return m_strCodPais; }
    void strNifIntraComunitario(const std::string& v) { m_strNifIntraComunitario = v; }
    const std::string& strNifIntraComunitario() const { return m_strNifIntraComunitario; }

private:
    std::string m_strCodPais = "DK";
    std::string m_strNifIntraComunitario;
};

}  // namespace checks
