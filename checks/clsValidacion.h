#pragma once
// The state every field validator of the library shares: the value last handed in, whether a
// value is present, whether it changed since the owner analysed it, the owner's result flags and
// its error code. Results can only read true while they belong to the present value.
#include <cstdint>
#include <string>

namespace checks {

class clsValidacion {
public:
    int16_t intError() const { return m_intError; }
    void intError(int16_t v) { m_intError = v; }
    int16_t intTag() const { return m_intTag; }
    void intTag(int16_t v) { m_intTag = v; }
    const std::string& strTag() const { return m_strTag; }
    void strTag(const std::string& v) { m_strTag = v; }

    // Takes a new value; the same value again while analysed and unchanged keeps the results.
    void strValor(const std::string& v);
    std::string strValor() const { return m_booValor_Iniciado ? m_strValor : std::string(); }

    bool booValor_Iniciado() const { return m_booValor_Iniciado; }
    void booValor_Iniciado(bool v) { m_booValor_Iniciado = v; }
    bool booValor_Cambiado() const { return m_booValor_Cambiado; }
    void booValor_Cambiado(bool v) { m_booValor_Cambiado = v; }

    bool booFormato_Correcto() const { return m_booValor_Iniciado && m_booFormato_Correcto; }
    void booFormato_Correcto(bool v);
    bool booValor_Correcto() const { return booFormato_Correcto() && m_booValor_Correcto; }
    void booValor_Correcto(bool v);
    bool booProvincia_Correcto() const { return booFormato_Correcto() && m_booProvincia_Correcto; }
    void booProvincia_Correcto(bool v);

    // True when the owner must analyse the value it was just handed.
    bool booPorAnalizar() const { return m_booValor_Iniciado && m_booValor_Cambiado; }

    // The validators' pattern: takes the value and, when it must be analysed, runs the owner's
    // analysis once and marks the value analysed.
    template <class F>
    void Tomar(const std::string& v, F&& p_analisis) {
        strValor(v);
        if (!booPorAnalizar()) return;
        p_analisis();
        m_booValor_Cambiado = false;
    }
    // After one of the owner's settings changed: the value held is handed in again as changed.
    template <class F>
    void Reanalizar(F&& p_asignar) {
        if (!m_booValor_Iniciado) return;
        m_booValor_Cambiado = true;
        p_asignar(m_strValor);
    }

private:
    std::string m_strValor;
    bool m_booValor_Iniciado = false;
    bool m_booValor_Cambiado = false;
    bool m_booFormato_Correcto = false;
    bool m_booValor_Correcto = false;
    bool m_booProvincia_Correcto = false;
    int16_t m_intError = 0;
    int16_t m_intTag = 0;
    std::string m_strTag;
};

}  // namespace checks
