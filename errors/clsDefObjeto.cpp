/*
 * Finds a field by its normalised name and tells the user when there is none, leaving callers a
 * null pointer to test.
 */
#include "errors/clsDefObjeto.h"

#include "platform/ErrorTrap.h"
#include "runtime/Strings.h"

namespace errors {

std::shared_ptr<clsDefCampo> clsDefObjeto::objCampo(std::string& p_strNombreCampo) const {
    p_strNombreCampo = vb::trimKey(p_strNombreCampo);
    std::shared_ptr<clsDefCampo> campo;
    platform::trapQuiet([&] {
        if (!m_colCampos.isNothing() && m_colCampos.Exists(p_strNombreCampo))
            campo = m_colCampos.Item(p_strNombreCampo).as<clsDefCampo>();
    });
    // An unset collection, an unknown name and a failed lookup all end here.
    if (!campo)
        platform::MsgBox("No existe el campo " + p_strNombreCampo + " en el objeto " + vb::UCase(m_strNombre),
                         platform::Buttons::OK, platform::Icon::Information, "Propiedad Obtener Campo");
    return campo;
}

}  // namespace errors
