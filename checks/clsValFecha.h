#pragma once
// A date typed as text, day-month-year or year-month-day; days and months of one or two digits,
// years of one to four, parts joined by a separator of a configurable list or run together. A
// short year gets its century by a fixed rule against the clock's year.
#include <cstdint>
#include <string>

#include "checks/clsValidacion.h"
#include "runtime/Variant.h"

namespace checks {

enum tipFormatoFecha : int32_t {
    tipffDDMMAAAA = 0,
    tipffaaaammdd = 1,
};

// The century of a two-digit year yy, with Y the clock's year (2020 when not after 2000):
// 1900 + yy when yy is above the pivot, else 2000 + yy.
enum tipReglaSiglo : int32_t {
    tipsAnoSiguiente = 0,  // pivot (Y + 1) mod 2000: the validation library's rule
    tipsAnoActual = 1,     // pivot Y mod 2000: the filing component's rule
};

class clsValFecha {
public:
    int16_t intDia() const { return fmt() ? m_intDia : int16_t{0}; }
    std::string strFechaS_ddmmaa(const vb::Variant& p_strSeparador = vb::Variant()) const;
    std::string strFechaS_ddmmaaaa(const vb::Variant& p_strSeparador = vb::Variant()) const;
    std::string strFechaS_aammdd(const vb::Variant& p_strSeparador = vb::Variant()) const;
    std::string strFechaS_aaaammdd(const vb::Variant& p_strSeparador = vb::Variant()) const;
    std::string strFecha_ddmmaa() const;
    std::string strFecha_ddmmaaaa() const;
    std::string strFecha() const;
    std::string strFechaS() const;
    // Empty (not an empty text) while the format is not correct.
    vb::Variant strFecha_aammdd() const;
    std::string strFecha_aaaammdd() const;
    int16_t intNum_Digitos_Dia() const { return fmt() ? m_intNum_Digitos_Dia : int16_t{0}; }
    int16_t intNum_Digitos_Mes() const { return fmt() ? m_intNum_Digitos_Mes : int16_t{0}; }
    int16_t intNum_Digitos_Ano() const { return fmt() ? m_intNum_Digitos_Ano : int16_t{0}; }
    int16_t intMes() const { return fmt() ? m_intMes : int16_t{0}; }
    int16_t intAno() const { return fmt() ? m_intAno : int16_t{0}; }
    int16_t intAno_con_siglo() const { return fmt() ? m_intAno_con_siglo : int16_t{0}; }

    void strSeparadores_Validos(const std::string& v);
    void Formato(int32_t v);
    const std::string& strSeparadores_Validos() const { return m_strSeparadores_Validos; }
    int32_t Formato() const { return m_Formato; }
    int16_t intAno_Menor_Valido() const { return m_intAno_Menor_Valido; }
    int16_t intAno_Mayor_Valido() const { return m_intAno_Mayor_Valido; }
    // Limits outside 1500..2500 or on the wrong side of the other limit are ignored.
    void intAno_Mayor_Valido(int16_t v);
    void intAno_Menor_Valido(int16_t v);
    // Which century rule the short years follow; tipsAnoSiguiente unless set.
    int32_t ReglaSiglo() const { return m_ReglaSiglo; }
    void ReglaSiglo(int32_t v);

    std::string strDia() const { return fmt() ? m_strDia : std::string(); }
    bool booFmt_Correcto() const { return m_estado.booFormato_Correcto(); }
    bool booVal_Correcto() const { return m_estado.booValor_Correcto(); }
    bool booHay_Separador() const { return fmt() && m_booHay_Separador; }
    std::string strMes() const { return fmt() ? m_strMes : std::string(); }
    std::string strSeparador() const { return fmt() ? m_strSeparador : std::string(); }
    std::string strAno() const { return fmt() ? m_strAno : std::string(); }
    std::string strMes_mm() const;
    std::string strDia_dd() const;
    std::string strAno_aaaa() const { return strAno_con_Siglo(); }
    std::string strAno_aa() const;
    std::string strAno_con_Siglo() const { return fmt() ? m_strAno_con_Siglo : std::string(); }
    // Takes the text exactly as given and analyses it.
    void strValor(const std::string& v);
    std::string strValor() const { return m_estado.strValor(); }
    int16_t intError() const { return m_estado.intError(); }

private:
    enum class Parte { Dia, Mes, Ano };

    bool fmt() const { return m_estado.booFormato_Correcto(); }
    // After a setting changed: the present text is analysed again.
    void Reanalizar();
    void Iniciar_Propiedades();
    bool Analizar();
    // Scans one part from a 1-based position; the position after it, or 0 on failure.
    long Analizar_Parte(Parte p_parte, long p_lngInicio, bool p_booSeparador);
    void Asignar_Siglo_Ano();
    bool Validar();
    std::string strSeparadorDe(const vb::Variant& p_strSeparador) const;

    clsValidacion m_estado;
    std::string m_strSeparadores_Validos = "/-.";
    int16_t m_intAno_Menor_Valido = 1500;
    int16_t m_intAno_Mayor_Valido = 2500;
    int32_t m_Formato = tipffDDMMAAAA;
    int32_t m_ReglaSiglo = tipsAnoSiguiente;

    bool m_booFallo = false;
    int16_t m_intNum_Digitos_Dia = 0;
    int16_t m_intDia = 0;
    std::string m_strDia;
    int16_t m_intNum_Digitos_Mes = 0;
    int16_t m_intMes = 0;
    std::string m_strMes;
    int16_t m_intNum_Digitos_Ano = 0;
    int16_t m_intAno = 0;
    std::string m_strAno;
    bool m_booHay_Separador = false;
    std::string m_strSeparador = "0";
    int16_t m_intAno_con_siglo = 0;
    std::string m_strAno_con_Siglo;
};

}  // namespace checks
