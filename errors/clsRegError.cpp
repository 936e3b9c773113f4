/*
 * Turns a stored finding into readable text by looking its code, object and field up in the
 * registry at the time of the call, so the same record can be read in either language. The public
 * methods build one message, separate parts or a full property object. They run the lookups as
 * small trapped steps but treat a failure differently: strMsgBox gives up the whole text,
 * ObtenerPartesError keeps the parts that succeeded, and objPropiedades skips the failed group
 * without a box.
 */
#include "errors/clsRegError.h"

#include "errors/clsGestorErrores.h"
#include "platform/ErrorTrap.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"

namespace errors {

namespace {

// Serves error, object and field definitions alike, as each has both texts. The result refers into
// the definition, so copy it while the definition is still held.
template <class T>
const std::string& descripcion(const T& def, bool euskera) {
    return euskera ? def.strDesEus() : def.strDesCas();
}

bool booEsBlanco(const std::string& s) { return vb::Trim(s).empty(); }

}  // namespace

std::string clsRegError::strMsgBox(const std::shared_ptr<clsGestorErrores>& p_objGesErrores,
                                   const std::string& p_strIdioma, std::string& p_strCampo) const {
    const std::string kTitulo = "strMsgBox";
    platform::TrapSteps paso(kTitulo);

    const bool euskera = clsGestorErrores::booEuskera(p_strIdioma);
    const std::string etiquetaAviso = euskera ? "Oharra:" : "Aviso:";
    const std::string etiquetaCampo = euskera ? "Eremua:" : "Campo:";
    const std::string etiquetaError = euskera ? "Akatsa:" : "Error:";

    // Filled by one step and read by a later one, so the steps keep their order: the first assigns
    // texto, the third appends to it and the last puts the heading in front. Code 7 on the field
    // NIF gives "NIF incorrecto" first and "Campo: NIF", a carriage return and "NIF incorrecto" at
    // the end.
    std::string texto;
    std::string nombre;
    std::string desCampo;
    paso([&] {
        const auto& gestor = vb::existing(p_objGesErrores);
        texto = descripcion(vb::existing(gestor.objDefError(m_lngCodigo)), euskera);
    });
    paso([&] {
        const auto& gestor = vb::existing(p_objGesErrores);
        nombre = vb::existing(m_objCampo).strNombre();
        // objDefCampo shows a box for a field it cannot find, so generic and blank names are kept
        // away from it. p_strCampo then stays as the caller passed it.
        if (!gestor.booCampoGenerico(nombre) && !booEsBlanco(nombre)) {
            // Copies, because objDefCampo normalises the names it is given and this method is
            // const.
            std::string objeto = m_strObjeto;
            std::string campo = nombre;
            auto def = gestor.objDefCampo(objeto, campo);
            desCampo = descripcion(vb::existing(def), euskera);
            p_strCampo = nombre;
        }
    });
    paso([&] {
        if (!booEsBlanco(m_strTextoComplementario)) texto += ". " + m_strTextoComplementario;
    });
    paso([&] {
        const auto& gestor = vb::existing(p_objGesErrores);
        // The order of these branches matters: a warning on the generic error field must meet the
        // first one, or it would be headed "Error:". Only the field heading goes on a line of its
        // own.
        std::string clave = vb::trimKey(nombre);
        // A warning about no field in particular reads as a warning, whichever generic field it names.
        if (clave == gestor.strCampoGenerico_Aviso() ||
            (clave == gestor.strCampoGenerico_Error() && gestor.booEsAviso(*this)))
            texto = etiquetaAviso + " " + texto;
        else if (clave == gestor.strCampoGenerico_Error())
            texto = etiquetaError + " " + texto;
        else
            texto = etiquetaCampo + " " + desCampo + vb::vbCr + texto;
    });
    return paso.ok() ? texto : std::string();
}

void clsRegError::ObtenerPartesError(const std::shared_ptr<clsGestorErrores>& p_objGesErrores,
                                     const std::string& p_strIdioma, std::string& p_strDescripcionCampo,
                                     std::string& p_strDescripcionError, std::string& p_strTipo) const {
    const std::string kTitulo = "ObtenerPartesError";
    // Cleared first, so that a failed step leaves "" and not the text of an earlier call.
    p_strDescripcionCampo.clear();
    p_strDescripcionError.clear();
    p_strTipo.clear();
    const bool euskera = clsGestorErrores::booEuskera(p_strIdioma);
    platform::trapShow(kTitulo, [&] {
        const auto& def = vb::existing(vb::existing(p_objGesErrores).objDefError(m_lngCodigo));
        p_strTipo = def.strTipo();
        p_strDescripcionError = descripcion(def, euskera);
        if (!booEsBlanco(m_strTextoComplementario)) p_strDescripcionError += ". " + m_strTextoComplementario;
    });
    // Trapped apart from the error's texts, so an unknown code does not keep the field description
    // from being found.
    platform::trapShow(kTitulo, [&] {
        const auto& gestor = vb::existing(p_objGesErrores);
        if (!m_objCampo) return;
        std::string campo = m_objCampo->strNombre();
        if (gestor.booCampoGenerico(campo) || booEsBlanco(campo)) return;
        std::string objeto = m_strObjeto;
        auto def = gestor.objDefCampo(objeto, campo);
        p_strDescripcionCampo = descripcion(vb::existing(def), euskera);
    });
}

std::shared_ptr<clsPropiedadesError> clsRegError::objPropiedades(
    const std::shared_ptr<clsGestorErrores>& p_objGesErrores, const std::string& p_strIdioma) const {
    auto prop = std::make_shared<clsPropiedadesError>();
    const bool euskera = clsGestorErrores::booEuskera(p_strIdioma);

    // Looks a field's description up without the registry's not-found boxes.
    auto desCampo = [&](const std::string& nombre) -> std::string {
        // Without a registry, an object or an ordinary field name there is nothing to look up. The
        // additional field goes through here too, under the same m_strObjeto.
        if (!p_objGesErrores || booEsBlanco(m_strObjeto) || booEsBlanco(nombre) ||
            p_objGesErrores->booCampoGenerico(nombre))
            return {};
        auto campo = p_objGesErrores->objBuscarCampo(m_strObjeto, nombre);
        return campo ? descripcion(*campo, euskera) : std::string();
    };

    platform::trapQuiet([&] { prop->strObjeto_Nombre(m_strObjeto); });
    platform::trapQuiet([&] {
        if (!p_objGesErrores || booEsBlanco(m_strObjeto)) return;
        if (auto objeto = p_objGesErrores->objBuscarObjeto(m_strObjeto))
            prop->strObjeto_Descripcion(descripcion(*objeto, euskera));
    });
    platform::trapQuiet([&] { prop->strObjeto_Index(std::to_string(m_lngObjetoNdx)); });
    platform::trapQuiet([&] {
        const auto& campo = vb::existing(m_objCampo);
        prop->strCampo_Nombre(campo.strNombre());
        prop->strCampo_Index(std::to_string(campo.lngNdx()));
        prop->strCampo_Valor(campo.strValor());
        // Comes last in its group, so a failure in the lookup costs the description but not the
        // name, index and value.
        prop->strCampo_Descripcion(desCampo(campo.strNombre()));
    });
    platform::trapQuiet([&] {
        const auto& campo = vb::existing(m_objCampoAdicional);
        prop->strCampoAdicional_Nombre(campo.strNombre());
        prop->strCampoAdicional_Index(std::to_string(campo.lngNdx()));
        prop->strCampoAdicional_Valor(campo.strValor());
        prop->strCampoAdicional_Descripcion(desCampo(campo.strNombre()));
    });
    platform::trapQuiet([&] {
        if (!p_objGesErrores) return;
        if (auto def = p_objGesErrores->objBuscarError(m_lngCodigo)) {
            prop->strError_Tipo(def->strTipo());
            prop->strError_Descripcion(descripcion(*def, euskera));
        }
    });
    // Taken from the record itself, so a code the registry does not know is still reported: 99
    // gives strError_Codigo 99 with an empty kind and description.
    prop->strError_Codigo(m_lngCodigo);
    prop->strTextoComplementario(m_strTextoComplementario);
    prop->colValoresAdicionales(m_colValoresAdicionales);
    return prop;
}

}  // namespace errors
