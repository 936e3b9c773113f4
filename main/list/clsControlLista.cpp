/*
 * Classifies a column's data type code, appends sort keys to an order, and builds a column from
 * one row of the list definition.
 */
#include "main/list/clsControlLista.h"

#include "platform/ErrorTrap.h"
#include "runtime/Strings.h"

namespace list {

bool clsControlLista::booTexto() const {
    return m_strTipoDato == "STR" || m_strTipoDato == "TXT" || m_strTipoDato == "TX";
}

bool clsControlLista::booNumerico() const {
    return booNumericoEntero() || booNumericoDecimal() || booNumericoDoble() || booImporte() || booNumericoNum() ||
           booNumericoLng() || booNumericoCur();
}

bool clsControlLista::booPorcentaje() const {
    // The length test keeps the match to exactly one character after "PR": "PRC" passes, "PR" and
    // "PRCT" do not.
    return vb::Len(m_strTipoDato) == 3 && vb::Left(m_strTipoDato, 2) == "PR";
}

bool clsControlLista::booEstablecerOrden(const std::string& p_strCampo, vb::Collection& p_colOrden,
                                         const std::string& p_strTipoOrden) {
    const std::string titulo = "Establecer Orden";
    vb::Collection entrada = vb::Collection::New();
    bool ok = platform::trapShow(titulo, [&] {
        entrada.Add(p_strCampo, "CAMPO");
        entrada.Add(p_strTipoOrden, "TIPO_ORDEN");
    });
    // The call stands before "&& ok" so that the append is tried even when filling the entry
    // failed; the answer is True only if both steps succeeded.
    ok = platform::trapShow(titulo, [&] { p_colOrden.Add(entrada); }) && ok;
    return ok;
}

clsControlLista clsControlLista::DesdeDefinicion(const vb::Collection& p_colFila, const std::string& p_strCodIdioma) {
    // The row goes into a separate reader, not into the column itself, so the returned column
    // carries no property bag and booExiste on it answers False.
    checks::clsColPropiedades lector;
    lector.colPropiedades(p_colFila);
    clsControlLista columna;
    columna.strAlineacion(lector.strPropiedad("dgAlineacion"));
    int16_t maxLong = lector.intPropiedad("dgMaxLong");
    columna.intMaxLong(maxLong > 0 ? maxLong : int16_t{0});
    columna.lngAncho(lector.lngPropiedad("dgAncho"));
    columna.strOrigenDato(lector.strPropiedad("dgOrigenDato"));
    columna.strTipoDato(lector.strPropiedad("dgTipoDato"));
    columna.strTabla(lector.strPropiedad("dgTabla"));
    columna.strEtiqueta(lector.strPropiedad("dgTexto" + p_strCodIdioma));
    return columna;
}

}  // namespace list
