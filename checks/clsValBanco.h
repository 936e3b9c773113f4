#pragma once
// The two control digits of a Spanish customer account code: entity (4 digits), branch (4),
// control digits (2) and account number (10).
#include <string>

namespace checks {

class clsValBanco {
public:
    // Each part is stored padded with zeros on the left to its width when it is all digits
    // (blanks around it aside), and as given otherwise.
    void strEntidad(const std::string& v) { m_strEntidad = strFormatear(v, 4); }
    void strSucursal(const std::string& v) { m_strSucursal = strFormatear(v, 4); }
    void strDC(const std::string& v) { m_strDC = strFormatear(v, 2); }
    void strCuenta(const std::string& v) { m_strCuenta = strFormatear(v, 10); }
    const std::string& strEntidad() const { return m_strEntidad; }
    const std::string& strSucursal() const { return m_strSucursal; }
    const std::string& strDC() const { return m_strDC; }
    const std::string& strCuenta() const { return m_strCuenta; }

    // True when every part is exactly its width in digits, entity and account are not zero,
    // and the control digits equal the computed ones.
    bool booValidar() const;

private:
    // The control digits the entity, branch and account call for.
    std::string strCalcularDC() const;
    static std::string strFormatear(const std::string& v, size_t ancho);

    std::string m_strEntidad = "0000";
    std::string m_strSucursal = "0000";
    std::string m_strDC = "00";
    std::string m_strCuenta = "0000000000";
};

}  // namespace checks
