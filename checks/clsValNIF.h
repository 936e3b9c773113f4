#pragma once
// Spanish tax identifiers of nine characters: natural persons (eight digits and a letter),
// foreigners (X, Y or Z, seven digits and a letter), the other personal kinds (K, L, M, T) and
// entities (a kind letter, seven digits and a control digit or letter). Normalises the value,
// checks its form and control character, and tells the kind of holder.
#include <cstdint>
#include <string>

#include "checks/clsValidacion.h"

namespace checks {

class clsValNIF {
public:
    // Kinds of holder: true when the family is recognised and the kind letter is one of its own.
    bool booPFNormal() const { return pf("0"); }
    bool booPFMenorDeEdad() const { return pf("K"); }
    bool booPFResidenteEnExtranjero() const { return pf("L"); }
    bool booPFExtranjeroConNie() const { return pf("XYZ"); }
    bool booPFExtranjeroConNie_X() const { return pf("X"); }
    bool booPFExtranjeroConNie_Y() const { return pf("Y"); }
    bool booPFExtranjeroConNie_Z() const { return pf("Z"); }
    bool booPFExtranjeroConNieNoResidente() const { return pf("M"); }
    bool booPFExtranjeroSinNie() const { return pf("T"); }
    bool booPJSociedadAnonima() const { return pj("A"); }
    bool booPJSociedadLimitada() const { return pj("B"); }
    bool booPJSociedadColectiva() const { return pj("C"); }
    bool booPJSociedadComanditaria() const { return pj("D"); }
    bool booPJComunidadDeBienes() const { return pj("E"); }
    bool booPJSociedadCooperativa() const { return pj("F"); }
    bool booPJAsociacion() const { return pj("G"); }
    bool booPJSociedadCivil() const { return pj("J"); }
    bool booPJComunidadDePropietarios() const { return pj("H"); }
    bool booPJEntidadRegimenAtribucionRentas() const { return pj("EJ"); }
    bool booPJEntidadNoResidente() const { return pj("NW"); }
    bool booPJCorporacionLocal() const { return pj("P"); }
    bool booPJOrganismoAutonomo() const { return pj("Q"); }
    bool booPJOrganoDeLaAdministracion() const { return pj("S"); }
    bool booPJOrganismoEstatalLocal() const { return pj("PQS"); }
    bool booPJUnionTemporalEmpresas() const { return pj("U"); }
    bool booPJOtrasAsociaciones() const { return pj("V"); }
    bool booPJEstablecimientoNOResidente() const { return pj("W"); }
    bool booPJInstitucionReligiosa() const { return pj("R"); }

    bool booDesconocido() const { return m_booDesconocido; }
    // A different value, while a value is held, analyses that value again as of any family.
    void booDesconocido(bool v);
    int16_t intError() const { return m_estado.intError(); }
    std::string strValor() const { return m_estado.strValor(); }
    bool booVal_Correcto() const { return m_estado.booValor_Correcto(); }
    bool booAutoFormato() const { return m_booAutoFormato; }
    void booAutoFormato(bool v) { m_booAutoFormato = v; }
    bool booFmt_Correcto() const { return m_estado.booFormato_Correcto(); }
    bool booPJ() const { return booFmt_Correcto() && m_booPJ; }
    std::string strLetra_Control() const { return booFmt_Correcto() ? m_strLetraControl : std::string(); }
    std::string strDigito_Control() const { return booFmt_Correcto() ? m_strDigitoControl : std::string(); }
    bool booPF() const { return booFmt_Correcto() && m_booPF; }
    // The calling program's revision: above 0, and in a test build only, test identifiers pass.
    void intAppRevision(int16_t v) { m_intAppRevision = v; }
    void strValor(const std::string& v) { Asignar_Valor(v, Familia::Cualquiera); }
    void strValorNIF(const std::string& v) { Asignar_Valor(v, Familia::Persona); }
    void strValorCIF(const std::string& v) { Asignar_Valor(v, Familia::Entidad); }

private:
    enum class Familia { Cualquiera, Persona, Entidad };

    void Asignar_Valor(const std::string& p_strValor, Familia p_familia);
    bool Analizar(Familia p_familia);
    bool Validar(Familia p_familia);
    bool AnalizarComoNif();
    bool AnalizarComoCif();
    bool booIdentificadorPrueba() const;
    bool pf(const char* letras) const;
    bool pj(const char* letras) const;

    clsValidacion m_estado;
    bool m_booAutoFormato = false;
    bool m_booDesconocido = false;
    int16_t m_intAppRevision = 0;
    bool m_booPF = false;
    bool m_booPJ = false;
    std::string m_strLetraControl;
    std::string m_strDigitoControl;
    std::string m_strTipo;  // kind letter within its family
};

}  // namespace checks
