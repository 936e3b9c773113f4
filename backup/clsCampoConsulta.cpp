/*
 * Loads a list column from its descriptive row, one trapped step per field, and turns its
 * alignment letter into the list's number.
 */
#include "backup/clsCampoConsulta.h"

#include "platform/ErrorTrap.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"

namespace backup {

bool clsCampoConsulta::booCargar(const vb::Collection& p_colFila) {
    platform::TrapSteps paso("Cargar Valores de Campo");
    auto texto = [&](const char* columna) { return vb::CStr(p_colFila.Item(columna)); };
    // The language must be set before loading; an empty one picks the Basque columns.
    const bool cas = strIdioma == "C";
    paso([&] { strNombre = vb::trimKey(texto("CAMPO")); });
    paso([&] { strTipo = vb::trimKey(texto("TIPO")); });
    // Val takes the leading number and gives 0 for text without one, so a blank width loads as 0
    // instead of failing the step.
    paso([&] { lngLongitud = vb::CLng(vb::Variant(vb::Val(texto("LONGITUD")))); });
    paso([&] { strAlinecion = vb::trimKey(texto("ALINEACION")); });
    paso([&] { strDescripcion = texto(cas ? "DES_CAS" : "DES_EUS"); });
    paso([&] { strTitulo = texto(cas ? "TIT_CAS" : "TIT_EUS"); });
    paso([&] { booVisible = vb::trimKey(texto("VISIBLE")) == "S"; });
    return paso.ok();
}

int32_t clsCampoConsulta::lngColAlignment() const {
    if (strAlinecion == "C") return 2;
    if (strAlinecion == "D") return 1;
    return 0;
}

}  // namespace backup
