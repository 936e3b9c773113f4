#pragma once
// The periods manager of one document: the models of the program database with their exercises,
// the periods each model and exercise allows (texts from the library's definitions database, in
// the start-up language), the tax concepts and the organ. Filled once by Inicializar; it then
// fills and re-selects the three lists of the header windows and translates stored concept and
// organ texts. Every operation shows its own run-time failures under its title and goes on; a
// text result is then empty.
#include <cstdint>
#include <string>

#include "attached/ListaCombo.h"
#include "runtime/Collection.h"

namespace dbase {
class clsInterfazAlmacDAO36;
}

namespace attached {

class clsGestorPeriodos {
public:
    clsGestorPeriodos();

    // Reads the lists: models, exercises and periods of the program database behind
    // p_objInterfazBaseDatos (the period texts from the shared definitions database), the
    // concepts and the organ (only when DA_ORGANO holds exactly one row).
    void Inicializar(dbase::clsInterfazAlmacDAO36& p_objInterfazBaseDatos, const std::string& p_strIdioma);
    // The concept's text in the language, found by its text in either language; "" when none.
    std::string strDescripcionConcepto(const std::string& p_strConceptoOrigen, const std::string& p_strIdioma);
    std::string strDescripcionOrgano(const std::string& p_strIdioma) const;
    // Model of the concept at that position of the concept list (from 0); "" after a box when none.
    std::string strObtenerModeloporIndice(int32_t p_lngIndex);

    // The header windows' lists.
    void CargarListaConceptos(VentanaCombos& p_Form, const std::string& p_strModelo, const std::string& p_strIdioma);
    void CargarListaEjercicios(VentanaCombos& p_Form, const std::string& p_strEjercicio,
                               const std::string& p_strModelo);
    void CargarListaPeriodos(VentanaCombos& p_Form, const std::string& p_strPeriodo, const std::string& p_strModelo,
                             const std::string& p_strEjercicio);
    // Selects the stored concept's model, exercise and period (by ORDEN) in the three lists; a
    // value that no item holds leaves its list as it is.
    void MostrarValoresCombo(VentanaCombos& p_Form, const std::string& p_strModelo, const std::string& p_strEjercicio,
                             const std::string& p_strPeriodo, bool p_booSinEjercicioyPeriodo);

    // The lists as read: exercises by model, periods ({"ORDEN", "VALOR"} under their text) by
    // model and exercise, concepts ({"CAS", "EUS", "MOD", "INDEX"}) under "K_" and their number.
    const vb::Collection& colEjercicios() const { return m_colEjercicios; }
    const vb::Collection& colPeriodos() const { return m_colPeriodos; }
    const vb::Collection& colConceptos() const { return m_colConceptos; }

private:
    void LeerModelo(dbase::clsInterfazAlmacDAO36& p_BD, const std::string& p_strModelo, const std::string& p_strIdioma);

    vb::Collection m_colEjercicios = vb::Collection::New();
    vb::Collection m_colPeriodos = vb::Collection::New();
    vb::Collection m_colConceptos = vb::Collection::New();
    std::string m_strOrganoCas;
    std::string m_strOrganoEus;
};

}  // namespace attached
