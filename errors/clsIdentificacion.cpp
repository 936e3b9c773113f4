/*
 * Keeps values by key in one collection; both methods normalise the key before the look-up, so a
 * value stored under " ab " is read back with "AB".
 */
#include "errors/clsIdentificacion.h"

#include "common/UTL_COL.h"
#include "platform/ErrorTrap.h"
#include "runtime/Strings.h"

namespace errors {

bool clsIdentificacion::booAgregarClave(std::string& p_strCampo, std::string& p_strValorCampo) {
    return platform::trapShowOr("Agregar Clave", false, [&] {
        // The caller's own strings are rewritten here, even when the key then turns out to be
        // taken.
        p_strCampo = vb::trimKey(p_strCampo);
        p_strValorCampo = vb::trimKey(p_strValorCampo);
        if (UTL_COL::booPertenece(p_strCampo, m_colClaves)) {
            platform::MsgBox("La clave " + p_strCampo + " ya existe en la lista de claves", platform::Buttons::OK,
                             platform::Icon::Information, "Agregar Clave");
            // The value stored first stays; a repeated key never overwrites it.
            return false;
        }
        m_colClaves.Add(p_strValorCampo, p_strCampo);
        return true;
    });
}

std::string clsIdentificacion::strValorClave(std::string& p_strCampo) {
    return platform::trapShowOr("Valor Clave", {}, [&]() -> std::string {
        p_strCampo = vb::trimKey(p_strCampo);
        if (!UTL_COL::booPertenece(p_strCampo, m_colClaves)) {
            platform::MsgBox("La clave " + p_strCampo + " no existe en la lista de claves", platform::Buttons::OK,
                             platform::Icon::Information, "Valor Clave");
            return {};
        }
        // Reached only for a key known to be present, so the missing case stays with the box
        // above.
        return vb::CStr(m_colClaves.Item(p_strCampo));
    });
}

}  // namespace errors
