#pragma once
// One column of a list of the list control: heading, width, alignment, maximum length, data
// source field, table and data type code. The same class reads one row of the list definition
// table through its property bag (typed getters with neutral defaults for missing or null
// cells), classifies a data type code, and appends a sort key to an order.
//
// The bag getters raise their failures (missing key, no bag, a value that does not convert) to
// the caller and show nothing; booExiste and booTieneValor turn every failure into False;
// booEstablecerOrden shows its own box and answers False.
#include <cstdint>
#include <string>

#include "checks/clsColPropiedades.h"
#include "runtime/Collection.h"

namespace list {

// The bag reader is the one the validation component reads its property collections with; a
// column is also an object, so that the list control's collection of columns can hold it.
class clsControlLista : public checks::clsColPropiedades, public vb::Object {
public:
    const std::string& strTabla() const { return m_strTabla; }
    void strTabla(const std::string& v) { m_strTabla = v; }
    const std::string& strOrigenDato() const { return m_strOrigenDato; }
    void strOrigenDato(const std::string& v) { m_strOrigenDato = v; }
    // Width in twips: 0 read but not shown, negative left out of the list view.
    int32_t lngAncho() const { return m_lngAncho; }
    void lngAncho(int32_t v) { m_lngAncho = v; }
    const std::string& strEtiqueta() const { return m_strEtiqueta; }
    void strEtiqueta(const std::string& v) { m_strEtiqueta = v; }
    // "I" left, "D" right, "C" centre.
    const std::string& strAlineacion() const { return m_strAlineacion; }
    void strAlineacion(const std::string& v) { m_strAlineacion = v; }
    int16_t intMaxLong() const { return m_intMaxLong; }
    void intMaxLong(int16_t v) { m_intMaxLong = v; }
    const std::string& strTipoDato() const { return m_strTipoDato; }
    void strTipoDato(const std::string& v) { m_strTipoDato = v; }

    // Data type codes, compared exactly (upper case).
    bool booTexto() const;
    bool booNumerico() const;
    bool booNumericoEntero() const { return m_strTipoDato == "NE"; }
    bool booNumericoNum() const { return m_strTipoDato == "NUM"; }
    bool booNumericoLng() const { return m_strTipoDato == "LNG"; }
    bool booNumericoCur() const { return m_strTipoDato == "CUR"; }
    bool booNumericoDecimal() const { return m_strTipoDato == "ND"; }
    bool booNumericoDoble() const { return m_strTipoDato == "NB"; }
    bool booImporte() const { return m_strTipoDato == "IMP" || m_strTipoDato == "IM"; }
    // Any code of three characters that begins with "PR".
    bool booPorcentaje() const;
    bool booFecha() const { return m_strTipoDato == "FE"; }
    bool booBooleano() const { return m_strTipoDato == "BO"; }

    // Appends the entry {"CAMPO": field, "TIPO_ORDEN": direction} to the order, without a key.
    // A failure (an order that is no collection) shows the box "Establecer Orden"; False.
    bool booEstablecerOrden(const std::string& p_strCampo, vb::Collection& p_colOrden,
                            const std::string& p_strTipoOrden);

    // The column that one row of the list definition table describes, read through a reader
    // whose bag is the row; the heading is the cell "dgTexto" followed by the language code
    // ("CAS" or "EUS"). A null or missing cell reads as "" or 0; a maximum length that is not
    // positive becomes 0. A cell that does not convert raises to the caller.
    static clsControlLista DesdeDefinicion(const vb::Collection& p_colFila, const std::string& p_strCodIdioma);

private:
    std::string m_strOrigenDato;
    std::string m_strTabla;
    int32_t m_lngAncho = 0;
    std::string m_strAlineacion;
    int16_t m_intMaxLong = 0;
    std::string m_strEtiqueta;
    std::string m_strTipoDato;
};

}  // namespace list
