#pragma once
// A number typed as text: an optional sign ("+", "-" or a blank), integer digits, and optionally
// a decimal separator of a configurable list followed by decimal digits. No thousands marks,
// exponents or trailing blanks.
#include <cstdint>
#include <string>

#include "checks/clsValidacion.h"
#include "runtime/Variant.h"

namespace checks {

class clsValNumero {
public:
    // The integer part with a thousands mark ("." when none is given) every three digits.
    std::string strEntero_con_miles(const vb::Variant& p_strSeparador_de_miles = vb::Variant());
    int16_t intError() const { return m_estado.intError(); }
    bool booVal_Correcto() const { return m_estado.booValor_Correcto(); }
    bool booFmt_Correcto() const { return m_estado.booFormato_Correcto(); }
    std::string strValor() const { return m_estado.strValor(); }
    bool booEs_Cero() const { return fmt() && m_booEs_Cero; }
    bool booEs_Decimal() const { return fmt() && m_booEs_Decimal; }
    std::string strSeparador_Decimal() const { return fmt() ? m_strSeparador_Decimal : std::string(); }
    double dblValor_Entero() const { return fmt() ? m_dblValor_Entero : 0; }
    double dblValor_Numerico() const { return fmt() ? m_dblValor_Numerico : 0; }
    double dblValor_Decimal() const { return fmt() ? m_dblValor_Decimal : 0; }
    std::string strValor_Entero() const { return fmt() ? m_strValor_Entero : std::string(); }
    std::string strValor_Decimal() const { return fmt() ? m_strValor_Decimal : std::string(); }
    int16_t intNum_Enteros() const { return fmt() ? m_intNum_Enteros : int16_t{0}; }
    int16_t intNum_Decimales() const { return fmt() ? m_intNum_Decimales : int16_t{0}; }
    std::string strSigno() const { return fmt() && m_booTiene_Signo ? m_strSigno : std::string(); }
    bool booNegativo() const { return fmt() && m_booNegativo; }
    bool booPositivo() const { return fmt() && m_booPositivo; }
    int16_t intNum_Ceros_Izquierda() const { return fmt() ? m_intNum_Ceros_Izquierda : int16_t{0}; }
    bool booTiene_Signo() const { return fmt() && m_booTiene_Signo; }
    // Takes the text exactly as given and analyses it.
    void strValor(const std::string& v);
    // A new list analyses the present text again.
    void strSeparadores_Decimales_Validos(const std::string& v);
    const std::string& strSeparadores_Decimales_Validos() const { return m_strSeparadores_Decimales_Validos; }

private:
    bool fmt() const { return m_estado.booFormato_Correcto(); }
    void Iniciar_Propiedades();
    void Analizar();

    clsValidacion m_estado;
    std::string m_strSeparadores_Decimales_Validos = ".,";
    bool m_booTiene_Signo = false;
    std::string m_strSigno = " ";
    bool m_booPositivo = false;
    bool m_booNegativo = false;
    int16_t m_intNum_Ceros_Izquierda = 0;
    int16_t m_intNum_Enteros = 0;
    double m_dblValor_Entero = 0;
    std::string m_strValor_Entero;
    bool m_booEs_Decimal = false;
    std::string m_strSeparador_Decimal = " ";
    int16_t m_intNum_Decimales = 0;
    double m_dblValor_Decimal = 0;
    std::string m_strValor_Decimal;
    bool m_booEs_Cero = false;
    double m_dblValor_Numerico = 0;
};

}  // namespace checks
