#pragma once
// Fixed-format numbers: seven digits and a control letter, optionally preceded by one type
// character.
#include <cstdint>
#include <string>

#include "checks/clsValidacion.h"
#include "runtime/Variant.h"

namespace checks {

class clsValNumFijo {
public:
    int16_t intError() const { return m_estado.intError(); }
    std::string strValor() const { return m_estado.strValor(); }
    bool booValCorrecto() const { return m_estado.booValor_Correcto(); }
    bool booAutoFormato() const { return m_booAutoFormato; }
    // Takes effect on the next value.
    void booAutoFormato(bool v) { m_booAutoFormato = v; }
    bool booFmtCorrecto() const { return m_estado.booFormato_Correcto(); }
    std::string strLetraControl() const { return booFmtCorrecto() ? m_strLetraControl : std::string(); }
    // Trimmed and upper-cased, zero-filled when asked, then analysed.
    void strValor(const std::string& v);
    vb::Variant strTipo() const { return m_strTipo; }

private:
    // The control letter of seven digits.
    static std::string strCalcularLetra(const std::string& p_strDigitos);
    bool Analizar();
    bool Comprobar();

    clsValidacion m_estado;
    bool m_booAutoFormato = false;
    std::string m_strTipo;
    std::string m_strLetraControl;
};

}  // namespace checks
