#pragma once
// Spanish vehicle registration plates typed as free text: a prefix of up to two characters, a
// number of one to six digits and a suffix of up to three characters, with an optional separator
// after the prefix and the number. Names the layout the parts form and, for provincial layouts,
// checks the province code.
#include <cstdint>
#include <string>

#include "checks/clsValidacion.h"
#include "runtime/Collection.h"

namespace checks {

class clsValMatricula {
public:
    clsValMatricula();

    // The plate rebuilt with separators ("-" when it had none).
    std::string strMatriculaS() const;
    std::string strMatricula() const;
    int16_t intNum_Car_Prefijo() const { return fmt() ? m_intNum_Car_Prefijo : int16_t{0}; }
    int16_t intNum_Digitos() const { return fmt() ? m_intNum_Digitos : int16_t{0}; }
    int16_t intNum_Car_Sufijo() const { return fmt() ? m_intNum_Car_Sufijo : int16_t{0}; }
    // A new list analyses the plate held again.
    void strSeparadores_Validos(const std::string& v);
    const std::string& strSeparadores_Validos() const { return m_strSeparadores_Validos; }
    // Layout and province of the last analysis, whatever the state.
    const std::string& strFormato() const { return m_strFormato; }
    const std::string& strProvincia() const { return m_strProvincia; }
    std::string strPrefijo() const { return fmt() ? m_strPrefijo : std::string(); }
    bool booFmt_Correcto() const { return m_estado.booFormato_Correcto(); }
    bool booVal_Correcto() const { return m_estado.booValor_Correcto(); }
    bool booHay_Separador() const { return fmt() && m_booHay_Separador; }
    bool booHay_Espacio_Sufijo() const { return fmt() && m_booHay_Espacio_Sufijo; }
    bool booHay_Espacio_Prefijo() const { return fmt() && m_booHay_Espacio_Prefijo; }
    std::string strDigitos() const { return fmt() ? m_strDigitos : std::string(); }
    std::string strSeparador() const { return fmt() ? m_strSeparador : std::string(); }
    std::string strSufijo() const { return fmt() ? m_strSufijo : std::string(); }
    void strValor(const std::string& v);
    std::string strValor() const { return m_estado.strValor(); }
    int16_t intError() const { return m_estado.intError(); }

private:
    bool fmt() const { return m_estado.booFormato_Correcto(); }
    void Iniciar_Propiedades();
    bool Analizar();
    long Analizar_Prefijo(long p_lngInicio);
    long Analizar_Digitos(long p_lngInicio);
    long Analizar_Sufijo(long p_lngInicio);
    bool Validar();
    bool ValidarProvincia();

    clsValidacion m_estado;
    vb::Collection m_colProvincias = vb::Collection::New();
    std::string m_strSeparadores_Validos = "-";
    bool m_booFallo = false;
    int16_t m_intNum_Car_Prefijo = 0;
    std::string m_strPrefijo;
    bool m_booHay_Espacio_Prefijo = false;
    int16_t m_intNum_Digitos = 0;
    std::string m_strDigitos;
    int16_t m_intNum_Car_Sufijo = 0;
    std::string m_strSufijo;
    bool m_booHay_Espacio_Sufijo = false;
    bool m_booHay_Separador = false;
    std::string m_strSeparador = "0";
    std::string m_strFormato;
    std::string m_strProvincia;
};

}  // namespace checks
