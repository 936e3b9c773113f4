/*
 * Sorts error definitions by kind. A kind test reduces both sides, the stored text and the
 * manager's code, to one long form before comparing, so "GRV" and "GRAVE" count as the same kind.
 */
#include "errors/clsDefError.h"

#include "errors/clsGestorErrores.h"
#include "platform/ErrorTrap.h"
#include "runtime/Strings.h"

namespace errors {

std::string clsDefError::strClaseTipo(const std::string& p_strTipo) {
    std::string tipo = vb::trimKey(p_strTipo);
    if (tipo == "GRAVE" || tipo == "GRV") return "GRAVE";
    if (tipo == "AVISO" || tipo == "AVI") return "AVISO";
    if (tipo == "MENSAJE" || tipo == "MEN") return "MENSAJE";
    return {};
}

// Accepts long forms alone: " aviso " passes and comes back as "AVISO", while "AVI" is refused.
// The caller's value is overwritten even when the answer is false.
bool clsDefError::booValidarTipoError(vb::Variant& p_strTipo) const {
    return platform::trapShowOr("Validar Tipo Error", false, [&] {
        std::string tipo = vb::trimKey(vb::CStr(p_strTipo));
        p_strTipo = tipo;
        return tipo == "GRAVE" || tipo == "AVISO" || tipo == "MENSAJE";
    });
}

bool clsDefError::booEsAviso(const clsGestorErrores& p_objGesErrores) const {
    return strClaseTipo(m_strTipo) == strClaseTipo(p_objGesErrores.strCodigoAVISO());
}

bool clsDefError::booEsGrave(const clsGestorErrores& p_objGesErrores) const {
    return strClaseTipo(m_strTipo) == strClaseTipo(p_objGesErrores.strCodigoGRAVE());
}

bool clsDefError::booEsMensaje(const clsGestorErrores& p_objGesErrores) const {
    return strClaseTipo(m_strTipo) == strClaseTipo(p_objGesErrores.strCodigoMENSAJE());
}

}  // namespace errors
