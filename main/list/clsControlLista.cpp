#include "main/list/clsControlLista.h"

#include "platform/ErrorTrap.h"
#include "runtime/Strings.h"

namespace list {

const vb::Variant& clsControlLista::Propiedad(const std::string& p_varClave) const {
    return m_colPropiedades.Item(p_varClave);
}

bool clsControlLista::booExiste(const std::string& p_varClave, vb::Variant* p_varValor) const {
    bool existe = false;
    platform::trapQuiet([&] {
        const vb::Variant& valor = m_colPropiedades.Item(p_varClave);
        if (p_varValor) *p_varValor = valor;
        existe = true;
    });
    return existe;
}

bool clsControlLista::booTieneValor(const std::string& p_varClave, vb::Variant* p_varValor) const {
    vb::Variant valor;
    if (!booExiste(p_varClave, &valor) || valor.isEmpty() || valor.isNull()) return false;
    if (p_varValor) *p_varValor = valor;
    return true;
}

std::string clsControlLista::strPropiedad(const std::string& p_varClave) const {
    vb::Variant valor;
    return booTieneValor(p_varClave, &valor) ? vb::CStr(valor) : std::string();
}

int32_t clsControlLista::lngPropiedad(const std::string& p_varClave) const {
    vb::Variant valor;
    return booTieneValor(p_varClave, &valor) ? vb::CLng(valor) : 0;
}

int16_t clsControlLista::intPropiedad(const std::string& p_varClave) const {
    vb::Variant valor;
    return booTieneValor(p_varClave, &valor) ? vb::CInt(valor) : int16_t{0};
}

vb::Currency clsControlLista::curPropiedad(const std::string& p_varClave) const {
    vb::Variant valor;
    return booTieneValor(p_varClave, &valor) ? vb::CCur(valor) : vb::Currency();
}

double clsControlLista::dblPropiedad(const std::string& p_varClave) const {
    vb::Variant valor;
    return booTieneValor(p_varClave, &valor) ? vb::CDbl(valor) : 0.0;
}

bool clsControlLista::booTexto() const {
    return m_strTipoDato == "STR" || m_strTipoDato == "TXT" || m_strTipoDato == "TX";
}

bool clsControlLista::booNumerico() const {
    return booNumericoEntero() || booNumericoDecimal() || booNumericoDoble() || booImporte() ||
           booNumericoNum() || booNumericoLng() || booNumericoCur();
}

bool clsControlLista::booPorcentaje() const {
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
    ok = platform::trapShow(titulo, [&] { p_colOrden.Add(entrada); }) && ok;
    return ok;
}

clsControlLista clsControlLista::DesdeDefinicion(const vb::Collection& p_colFila,
                                                 const std::string& p_strCodIdioma) {
    clsControlLista lector;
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
