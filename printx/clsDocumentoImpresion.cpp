/*
 * Fills a print document from a query row and answers which marks it has registered, by looking
 * the name up in a collection keyed by mark.
 */
#include "printx/clsDocumentoImpresion.h"

#include "common/UTL_STR.h"
#include "platform/ErrorTrap.h"
#include "runtime/Strings.h"

namespace printx {

bool clsDocumentoImpresion::booAsignarPopiedades(const vb::Collection& p_Datos) {
    const std::string titulo = "booAsignarPopiedades";
    platform::TrapSteps paso(titulo);
    paso([&] { m_strCodigo = vb::trimKey(vb::CStr(p_Datos.Item("ID_DOCUMENTO"))); });
    paso([&] { m_strDescripcion = vb::Trim(vb::CStr(p_Datos.Item("DESCRIPCION"))); });
    // Replaced before its step runs, so filling again drops the old marks and a missing MARCAS
    // column leaves an empty collection, not Nothing.
    m_colMarcasRegistradas = vb::Collection::New();
    paso([&] {
        std::string marcas = vb::trimKey(vb::CStr(p_Datos.Item("MARCAS")));
        UTL_STR::DescomponerCadena(marcas, ",", m_colMarcasRegistradas, 0, true, true);
    });
    return paso.ok();
}

bool clsDocumentoImpresion::booMarcaRegistrada(const std::string& p_strMarca) const {
    std::string nombre = vb::trimKey(p_strMarca);
    // An empty name is no mark: the lookup must not answer for it.
    if (nombre.empty() || m_colMarcasRegistradas.isNothing()) return false;
    std::string encontrado;
    // A failed lookup is swallowed and leaves the text empty, which cannot equal the non-empty
    // name.
    platform::trapQuiet([&] { encontrado = vb::CStr(m_colMarcasRegistradas.Item(nombre)); });
    return encontrado == nombre;
}

}  // namespace printx
