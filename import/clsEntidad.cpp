/*
 * Loads an entity from one row of column texts and answers questions about it. booCargar runs a
 * guarded step for each column, so one failure does not stop the rest but still makes the result
 * false. The two queries answer false when they fail.
 */
#include "import/clsEntidad.h"

#include "common/UTL_STR.h"
#include "platform/ErrorTrap.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"

namespace import {

bool clsEntidad::booComprobarExistencia() const {
    return platform::trapQuietOr(false, [&] { return colFrases.Count() > 0 && vb::CStr(colFrases.Item(1)) != "-"; });
}

bool clsEntidad::booEsEntidadAsociada(const std::string& p_strEntidad) const {
    return platform::trapQuietOr(false, [&] { return colEntidadesAsociadas.Exists(p_strEntidad); });
}

std::string clsEntidad::strCampoOpcional(const vb::Collection& p_Dato, const std::string& p_strCampo) {
    return p_Dato.Exists(p_strCampo) ? vb::CStr(p_Dato.Item(p_strCampo)) : std::string();
}

bool clsEntidad::booCargar(const vb::Collection& p_Dato) {
    platform::TrapSteps paso("Cargar Entidad");
    // "E" reads DES_EUS and any other value DES_CAS, so strIdioma must be set before loading.
    const std::string sufijo = strIdioma == "E" ? "_EUS" : "_CAS";
    auto texto = [&](const std::string& p_strCampo) { return vb::CStr(p_Dato.Item(p_strCampo)); };
    paso([&] { strNombre = vb::trimKey(texto("ENTIDAD")); });
    paso([&] { strDescricion = texto("DES" + sufijo); });
    paso([&] { strDescripcionPlural = texto("DES_PLURAL" + sufijo); });
    paso([&] { strPadre = vb::trimKey(texto("PADRE")); });
    paso([&] { strListaMensaje = texto("LISTA_MSG" + sufijo); });
    paso([&] { strListaCodigo = vb::trimKey(texto("LISTA_CODIGO")); });
    paso([&] { strListaCampo = vb::trimKey(texto("LISTA_CAMPO")); });
    paso([&] { strTipoRegistro = vb::trimKey(texto("TIPO_REGISTRO")); });
    paso([&] { strMensajeRechazo = texto("RECHAZO" + sufijo); });
    // Reads FRASE1 to FRASE4 and appends them, so a second load would add four more. If one fails,
    // the later phrases move up a place.
    for (int i = 1; i <= 4; ++i) paso([&] { colFrases.Add(vb::Variant(texto("FRASE" + std::to_string(i) + sufijo))); });
    paso([&] {
        std::string asociadas = strCampoOpcional(p_Dato, "ENTIDAD_ASOCIADA");
        // Without associated names the existing list is left alone.
        if (asociadas.empty()) return;
        colEntidadesAsociadas.Clear();
        UTL_STR::DescomponerCadena(asociadas, ",", colEntidadesAsociadas, 0, true, true);
    });
    return paso.ok();
}

}  // namespace import
