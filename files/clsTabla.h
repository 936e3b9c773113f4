#pragma once
// A repeated table of a record format: a group of fields that repeats in consecutive rows
// inside one record.
#include <cstdint>
#include <memory>
#include <string>

#include "files/ClsCampo.h"
#include "files/clsElementoFormato.h"
#include "runtime/Collection.h"

namespace files {

class clsTabla : public clsElementoFormato {
public:
    clsTabla();
    // The table an item of a format holds; null when the item is no table.
    static std::shared_ptr<clsTabla> de(const vb::Variant& p_item) { return objetoDe<clsTabla>(p_item); }

    std::string strTipoObjeto() const override { return "TABLA"; }

    // While loading: how many field rows the table still expects.
    int32_t intCamposEsperados() const { return m_intCamposEsperados; }
    void intCamposEsperados(int32_t v) { m_intCamposEsperados = v; }
    const std::string& strNombre() const { return m_strNombre; }
    // Stored upper-cased and trimmed.
    void strNombre(const std::string& v);
    int32_t lngFilas() const { return m_lngFilas; }
    void lngFilas(int32_t v) { m_lngFilas = v; }
    // The fields of one row, keyed by name, in row order.
    const vb::Collection& colCampos() const { return m_colCampos; }

    int32_t lngCampos() const { return m_colCampos.Count(); }
    int16_t intCampos() const { return static_cast<int16_t>(m_colCampos.Count()); }
    // Sum of the fields' real lengths, and that times the number of rows.
    int32_t lngLongitudFila() const;
    int32_t lngLongRealTabla() const;
    // Declared length of a field of the table; 0 when there is none of that name.
    int32_t lngLongitudCampo(const std::string& p_strCampo) const;

    // Takes NOMBRE, TIPO_DATO (rows) and LONGITUD (fields expected) from the opening row; false
    // when a column could not be read (that member keeps its value).
    bool AsignarPropiedades(const vb::Collection& p_Datos);
    // Takes one field row while fields are expected; false when the row was not kept.
    bool AgregarCampo(const vb::Collection& p_Datos, const std::string& p_strFormato, const std::string& p_strTablaBD,
                      bool p_booConClave);
    // Places row 1 of the table at p_lngInicial and moves it past all rows.
    bool booAgregar_LngIni_Campos(int32_t& p_lngInicial);

    // The table's characters, all rows, from the rows collection keyed by the table's name.
    std::string strValorFichero(const vb::Collection& p_Datos, const std::string& p_strModo,
                                bool* p_booAjustado = nullptr);
    // Positional split: one collection of values per row that received any.
    bool booObtenerValorCampo(const std::string& p_strRegistro, vb::Collection& p_Datos);
    // Name/value split of every row.
    bool booFTO_CamposValoresCOL(const std::string& p_strRegistro, vb::Collection& p_Datos);
    // One row collection per row into a "MAO" master collection.
    bool booCargar_Maestro(const std::string& p_strRegistro, vb::Collection& p_Maestro,
                           const std::string& p_strMaestro);
    bool booLstbox_Maestro(vb::Collection& p_Datos, vb::Collection& p_colLst, std::string& p_strObjeto);

    // The named field's characters in the table's last row.
    std::string strExtraerCampo(const std::string& p_strRegistro, const std::string& p_strCampo) const;
    // Every field of every row, numeric checking on (the row and flag given are not used).
    bool booVerificarRegistro(const std::string& p_strRegistro, int32_t p_lngFila, vb::Collection& p_Errores,
                              clsInformeErrores* p_objInforme, bool p_booValidarNum) override;
    // Report lines and field definitions, row by row; p_intNumCampo runs on and comes back raised.
    void ObtenerInforme(vb::Collection& p_Datos, int16_t& p_intNumCampo) const;
    void ObtenerDatosTabla(vb::Collection& p_Datos, int16_t& p_intNumCampo, const std::string& p_strRegistro) const;

private:
    int32_t m_intCamposEsperados = 0;
    std::string m_strNombre;
    int32_t m_lngFilas = 0;
    vb::Collection m_colCampos;
};

}  // namespace files
