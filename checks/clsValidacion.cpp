/*
 * Setters that keep the shared flags consistent: a new value or a wrong format withdraws the
 * correct mark, and a confirmed value clears the error code.
 */
#include "checks/clsValidacion.h"

namespace checks {

void clsValidacion::strValor(const std::string& v) {
    // A value still marked as changed is taken again even if equal, which lets Reanalizar force an
    // analysis.
    if (v == m_strValor && m_booValor_Iniciado && !m_booValor_Cambiado) return;
    m_strValor = v;
    booFormato_Correcto(false);
    m_intError = 0;
    if (!v.empty()) {
        m_booValor_Iniciado = true;
        m_booValor_Cambiado = true;
    } else {
        m_booValor_Iniciado = false;
    }
}

void clsValidacion::booFormato_Correcto(bool v) {
    m_booFormato_Correcto = v;
    if (!v) m_booValor_Correcto = false;
}

void clsValidacion::booValor_Correcto(bool v) {
    m_booValor_Correcto = v;
    if (v) m_intError = 0;
}

void clsValidacion::booProvincia_Correcto(bool v) {
    m_booProvincia_Correcto = v;
    if (v) m_intError = 0;
}

}  // namespace checks
