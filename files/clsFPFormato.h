#pragma once
// A personalised record format: its name, descriptions and fields in record order, kept in a
// section of an INI file, with the derived data the record operations use (field numbers,
// record length, the key fields that identify its records).
#include <cstdint>
#include <memory>
#include <string>

#include "files/clsFPCampo.h"
#include "runtime/Collection.h"

namespace files {

class clsFPFormato : public vb::Object {
public:
    clsFPFormato();
    static std::shared_ptr<clsFPFormato> de(const vb::Variant& p_item) { return objetoDe<clsFPFormato>(p_item); }

    std::string strNombre;
    std::string strDescripcionCAS;
    std::string strDescripcionEUS;
    int32_t lngNumero = 0;
    // The fields (clsFPCampo), keyed by name, in record order.
    vb::Collection colCampos;

    // "Formato" and the number with at least two digits.
    std::string strClaveFormatoINI() const;
    bool booGuardar(const std::string& p_strFichero, int32_t p_lngNumero);
    bool booGuardarCampo(const std::string& p_strFichero, const std::shared_ptr<clsFPCampo>& p_objCampo) const;
    bool booCargar(const std::string& p_strFichero, int32_t p_lngNumero);

    // Empties the collection and adds each field's characters (only the importable ones unless
    // p_booRecuperarNoImportables; the others empty), keyed by name or by "K_" + counter.
    void ObtenerValores(const std::string& p_strRegistro, vb::Collection& p_colValores,
                        bool p_booRecuperarNoImportables, bool p_booRecuperarConNombre) const;
    // True when the format has key fields and the record holds every one's default.
    bool booIdentificarRegistro(const std::string& p_strRegistro) const;
    // Field numbers, record length and the index of key fields.
    void GenerarDatosCalculados();
    // Validates the values keyed by field name, appending a message per fault.
    bool booValidar(const vb::Collection& p_colDatos, vb::Collection& p_colErrores,
                    bool p_booValidarCamposNoImportables, bool p_booValidarCamposObligatorios) const;
    // The largest last position of any field.
    int32_t lnglongitud() const { return m_lngLongitud; }
    // Appends one description row (13 items) per field.
    void ObtenerDatosFormato(vb::Collection& p_colDatos) const;

private:
    vb::Collection m_colCamposClave;
    int32_t m_lngLongitud = 0;
};

}  // namespace files
