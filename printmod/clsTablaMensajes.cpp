/*
 * Adding and looking up build the key through the same function, so a message is found whatever
 * the case or outer blanks of its kind and code. Each row is stored whole, and the language picks
 * the column only at lookup.
 */
#include "printmod/clsTablaMensajes.h"

#include "common/UTL_BAS.h"
#include "platform/ErrorTrap.h"
#include "runtime/Strings.h"

namespace printmod {

std::string clsTablaMensajes::strClave(const std::string& p_strTipo, const std::string& p_strCodigo) {
    return "K_" + vb::trimKey(p_strTipo) + "_" + vb::trimKey(p_strCodigo);
}

void clsTablaMensajes::Inicializar() {
    while (m_colMensajes.Count() > 0) m_colMensajes.Remove(1);
}

bool clsTablaMensajes::booAgregarMensaje(const std::string& p_strTipoMensaje, const std::string& p_strCodigoMensaje,
                                         const vb::Collection& p_Mensaje) {
    // The add throws when the key is already present; the trap turns that into the box and false.
    return platform::trapShow("Agregar Mensaje",
                              [&] { m_colMensajes.Add(p_Mensaje, strClave(p_strTipoMensaje, p_strCodigoMensaje)); });
}

std::string clsTablaMensajes::strMensaje(const std::string& p_strTipo, const std::string& p_strCodigo,
                                         const std::string& p_strIdioma) const {
    const std::string clave = strClave(p_strTipo, p_strCodigo);
    const std::string& columna = vb::trimKey(p_strIdioma) == "E" ? m_strCampoEus : m_strCampoCas;
    if (m_colMensajes.Exists(clave)) {
        // A row that lacks the wanted column falls through to the same box as a missing row.
        vb::Collection fila = m_colMensajes.Sub(clave);
        if (fila && fila.Exists(columna)) return vb::Trim(UTL_BAS::strTextoCampo(fila.Item(columna)));
    }
    platform::MsgBox(
        "No se encuentra el mensaje Tipo: '" + vb::trimKey(p_strTipo) + "', Código: '" + vb::trimKey(p_strCodigo) + "'",
        platform::Buttons::OK, platform::Icon::Exclamation, "Mensaje");
    return {};
}

}  // namespace printmod
