#pragma once
// A record format: the fields and repeated tables of one record kind, in record order, with
// the record's length, the identification of its records, its builder and its splits.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "files/ClsCampo.h"
#include "files/clsTabla.h"
#include "runtime/Collection.h"

namespace files {

class ClsFormato : public vb::Object {
public:
    // Key of the placeholder field that editing inserts.
    static inline const std::string kCampoVacio = "CPO_KKK";

    ClsFormato();
    static std::shared_ptr<ClsFormato> de(const vb::Variant& p_item) { return objetoDe<ClsFormato>(p_item); }

    const std::string& strNombre() const { return m_strNombre; }
    // Stored upper-cased and trimmed.
    void strNombre(const std::string& v);
    // The live collection of fields (ClsCampo) and tables (clsTabla), keyed by name.
    const vb::Collection& colCampos() const { return m_colCampos; }
    int16_t intCamposVacios() const { return m_intCamposVacios; }

    // The record length: real lengths of the fields plus real lengths of the tables.
    int32_t lnglongitud() const;
    bool booTieneTabla() const;
    // False for a format without items; otherwise p_strTabla is "TAB" when it holds a table.
    bool booExiste_Si_No_Tabla(std::string& p_strTabla) const;
    // Declared length of a top-level field (p_strTabla empty) or of a field of a table.
    int32_t lngLongitudCampo(const std::string& p_strTabla, const std::string& p_strCampo) const;
    int32_t lngContadorCampo(const std::string& p_strCampo) const;
    int32_t lngNumFilasTabla(const std::string& p_strTabla) const;

    // ---- Loading ------------------------------------------------------------------------------
    // A field from a row, at the end or before the item p_strCampoPosterior; false when dropped.
    bool booAgregarCampo(const vb::Collection& p_Datos, const std::string& p_strFormato, const std::string& p_strTabla,
                         bool p_booConClave, const std::string& p_strCampoPosterior = {});
    // Adds the table at the end; false when it was not added (an empty name, a name in use).
    bool AgregarTabla(const std::shared_ptr<clsTabla>& p_Tabla);
    // Hands a row to the table p_strTabla; p_intRestantes receives the fields it still expects.
    // False when the row was not kept.
    bool AgregarCampoTabla(const std::string& p_strTabla, const vb::Collection& p_Datos, const std::string& p_strNomFto,
                           const std::string& p_strNomTablaBD, int16_t& p_intRestantes);
    // Assigns the start positions of every item from position 1.
    bool booAgregar_LngIni_Campos();

    // ---- Editing ------------------------------------------------------------------------------
    void AgregarCampoVacio(const std::string& p_strCampoPosterior);
    bool booBorrarCampo(const std::string& p_strNombre);

    // ---- Records ------------------------------------------------------------------------------
    // Whether the record's identifying fields hold this format's kind.
    bool booIdentificarRegistro(const std::string& p_strRegistro) const;
    // The record built in the mode "COL", "MAC", "MAO" or "VAC"; p_booAjustado is cleared when a
    // value did not fit its field.
    std::string strConstruirRegistro(const vb::Collection& p_Datos, const std::string& p_strModo,
                                     bool* p_booAjustado = nullptr);
    // Positional split (the collection is emptied first).
    bool booObtenerValorCampoTabla(const std::string& p_strRegistro, vb::Collection& p_Datos);
    // Name/value split, appended.
    bool booFTO_CamposValoresCOL(const std::string& p_strRegistro, vb::Collection& p_Datos);
    // Master collection of the mode "MAO", "MAC" or "MAP".
    bool booCargar_Maestro(const std::string& p_strRegistro, vb::Collection& p_Maestro,
                           const std::string& p_strTipoMaestro);
    // Lists a "MAO" master collection as lines, consuming its values.
    bool booLstbox_Maestro_For(vb::Collection& p_Datos, vb::Collection& p_colLst);

    // ---- Single fields --------------------------------------------------------------------------
    // Whether the format has the field (top-level when p_strTabla is blank), after a box when not.
    bool booExisteCampo(const std::string& p_strCampo, const std::string& p_strTabla) const;
    // The field's characters as they stand; the empty text for a top-level field the record
    // does not hold whole.
    std::string strExtraerCampo(const std::string& p_strRegistro, const std::string& p_strCampo,
                                const std::string& p_strTabla, int16_t p_intFila) const;
    // Splices the value into the record at the field. A value that does not fit its field, or a
    // row the table does not have, is refused: False, the record as it was, the reason in
    // p_strMensajeError.
    bool BooAsignarValor(std::string& p_strRegistro, const std::string& p_strValor, const std::string& p_strCampo,
                         const std::string& p_strTabla, int16_t p_intFila, bool p_booMostrarMensajeError,
                         std::string& p_strMensajeError);

    // ---- Checks -------------------------------------------------------------------------------
    // Every item's checks; a report, when given, receives the notes and corrects its copy.
    bool booVerificarRegistro(const std::string& p_strRegistro, vb::Collection& p_Errores,
                              clsInformeErrores* p_objInforme, bool p_booValidarNum);
    void EliminarErroresTipo(const std::string& p_strRegistro, vb::Collection& p_colModificaciones);

    // ---- Descriptions -------------------------------------------------------------------------
    // Grid rows of the fields; a repeated table adds none and makes the result False.
    bool booGridCampos(vb::Collection& p_Lista) const;
    void ObtenerResumen(vb::Collection& p_Lista) const;
    // The format report: heading, one line per field and row, closing lines.
    void ObtenerInforme(vb::Collection& p_Datos) const;
    // One definition (13 items) per field and row.
    void ObtenerDatosFormato(vb::Collection& p_Datos) const;

private:
    void CabeceraInforme(vb::Collection& p_Datos) const;
    void PieInforme(vb::Collection& p_Datos) const;

    // An item of m_colCampos with its class worked out: the cast is redone only when the slot
    // holds another object than when it was last seen (the reference keeps that object alive).
    struct Pieza {
        vb::ObjectRef objeto;
        ClsCampo* campo = nullptr;
        clsTabla* tabla = nullptr;
    };
    const Pieza& pieza(size_t p_indice, const vb::Variant& p_item) const {
        // The item seen last time needs no call.
        const vb::Object* objeto = p_item.objectPtr();
        if (p_indice < m_piezas.size() && objeto && m_piezas[p_indice].objeto.get() == objeto)
            return m_piezas[p_indice];
        return piezaNueva(p_indice, p_item);
    }
    const Pieza& piezaNueva(size_t p_indice, const vb::Variant& p_item) const;
    // The identification of an ASCII record by slices of it: false in p_booSabido when a field
    // that defines the kind needs the general path (a table field, a value that is not ASCII).
    bool booIdentificarAscii(const std::string& p_strRegistro, bool& p_booSabido) const;

    std::string m_strNombre;
    vb::Collection m_colCampos;
    mutable std::vector<Pieza> m_piezas;
    size_t m_lngUltimoRegistro = 0;  // length of the last record built, to reserve the next
    int16_t m_intCamposVacios = 0;
};

}  // namespace files
