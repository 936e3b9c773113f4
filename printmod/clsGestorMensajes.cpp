/*
 * Loads a message table through a query into m_tabla and answers lookups from that memory alone,
 * so booCargarMensajes has to run before strMensaje can find a text.
 */
#include "printmod/clsGestorMensajes.h"

#include "common/UTL_BAS.h"
#include "platform/ErrorTrap.h"

namespace printmod {

bool clsGestorMensajes::booCargarMensajes(const platform::DatabaseRef& p_Dtb, const std::string& p_strTabla) {
    bool todas = true;
    bool ok = platform::trapShow("Cargar Tabla", [&] {
        m_tabla.Clear();
        m_tabla.strCampoCas("DES_CAS");
        m_tabla.strCampoEus("DES_EUS");
        vb::Collection filas = UTL_BAS::colConsultaDAO(p_Dtb, "SELECT * FROM [" + p_strTabla + "] ORDER BY [CODIGO]");
        // Returning leaves only the lambda, which counts as a success for the trap; todas carries
        // the failure to the result.
        if (filas.isNothing()) {
            todas = false;
            return;
        }
        for (const auto& e : filas) {
            vb::Collection fila = vb::Collection::from(e.value);
            // The add stands left of && so that it still runs for the rows after one that was
            // refused.
            todas = m_tabla.booAgregarMensaje(UTL_BAS::strTextoCampo(fila.Item("TIPO")),
                                              UTL_BAS::strTextoCampo(fila.Item("CODIGO")), fila) &&
                    todas;
        }
    });
    return ok && todas;
}

std::string clsGestorMensajes::strMensaje(const std::string& p_strCodigo, const std::string& p_strTipo,
                                          const std::string& p_strIdioma) {
    std::string texto;
    platform::trapShow("Obtener Mensaje", [&] { texto = m_tabla.strMensaje(p_strTipo, p_strCodigo, p_strIdioma); });
    return texto;
}

}  // namespace printmod
