#pragma once
// The record-format processor: the record formats of one format table of a database, and the
// building, splitting and writing of fixed-width text records in those formats.
//
// Each caller creates its own processor, loads it once with booFormatos_Cargar and keeps it.
// Collections handed in are the caller's: the processor fills or reads them and keeps none.
// Every member traps its own failures (a box under its title) and reports through its result:
// False, 0 or the empty text.
#include <cstdint>
#include <memory>
#include <string>

#include "files/ClsFormato.h"
#include "platform/Database.h"
#include "runtime/Collection.h"
#include "runtime/Currency.h"

namespace files {

class clsProcesadorFicheros {
public:
    clsProcesadorFicheros();

    // A text no operation reads; "|" at creation.
    const std::string& strSeparador() const { return m_strSeparador; }
    void strSeparador(const std::string& v) { m_strSeparador = v; }
    // The name of the format at a 1-based position; Empty when there is none.
    vb::Variant strNombreFormato(int16_t p_intFormato) const;
    // Declared length of a field (of the table p_strTabla when it is not empty); 0 when absent.
    int32_t lngLongitudCampo(const std::string& p_strFormato, const std::string& p_strTabla,
                             const std::string& p_strCampo) const;
    int32_t lngContadorCampo(const std::string& p_strFormato, const std::string& p_strCampo) const;

    // ---- File texts of values -----------------------------------------------------------------
    // The amount with p_intDecimal decimals (halves up), the separator's first character (the
    // regional one when empty), "-" in front of a negative amount that does not round to zero.
    std::string strCUR_FIC(vb::Currency p_curValor, int16_t p_intDecimal, const std::string& p_strSeparadorDecimales,
                           bool p_booConsigno) const;
    std::string strLNG_FIC(int32_t p_lngValor) const;
    std::string strBOO_FIC_SN(bool p_booValor) const;
    std::string strBOO_FIC_X(bool p_booValor) const;

    // One row per format: {name: name, "TAB": "TAB" or ""}; false when a format has no items.
    bool booFormat_Con_Sin_Tabla(vb::Collection& p_Datos) const;
    // The placeholder field of a format editor, before the item p_strCampo.
    void InsertarCampoVacio(const std::string& p_strFormato, const std::string& p_strCampo);

    // ---- Formats --------------------------------------------------------------------------------
    // Replaces the formats by those of the table and assigns their positions. False when a query
    // failed, a row was dropped, a table was left incomplete or positions could not be assigned.
    bool booFormatos_Cargar(const platform::DatabaseRef& p_Dtb, const std::string& p_strTablaBD);
    bool booAgregarFormato(const std::string& p_strFormato);
    bool booBorrarFormato(const std::string& p_strFormato);
    bool booModificarFormato(const std::string& p_strViejo, const std::string& p_strNuevo);
    // The formats' names, in order.
    void ColeccionFormato(vb::Collection& p_Datos) const;
    int32_t lngNumFilasTabla(const std::string& p_strFormato, const std::string& p_strTabla) const;
    // The live collection of formats (ClsFormato), keyed by name, in ascending kind order.
    const vb::Collection& colFormatos() const { return m_colFormatos; }

    // ---- Splitting ------------------------------------------------------------------------------
    bool booFTO_COL(const std::string& p_strRegistro, vb::Collection& p_Datos);
    bool booFTO_CamposValoresCOL(const std::string& p_strRegistro, vb::Collection& p_Datos, std::string& p_strFormato);
    bool booLstbox_Maestro_For(const std::string& p_strFor, vb::Collection& p_Maestro, vb::Collection& p_colList);
    bool booFTO_MAO(const std::string& p_strRegistro, vb::Collection& p_Datos, std::string& p_strFormato);
    bool booFTO_MAC(const std::string& p_strRegistro, vb::Collection& p_Datos, std::string& p_strFormato);
    bool booFTO_MAP(const std::string& p_strRegistro, vb::Collection& p_Datos);

    // ---- Building: the record, or the empty text when it cannot be built whole ---------------
    std::string strGenerarRegistro(const std::string& p_strRegistro, const vb::Collection& p_Datos);
    std::string strGenerarRegistroValDefecto(const std::string& p_strTipo);
    std::string strMAVAC_FTO(const std::string& p_strTipo);
    std::string strMAO_FTO(const std::string& p_strTipo, const vb::Collection& p_Datos);
    std::string strMAC_FTO(const std::string& p_strTipo, const vb::Collection& p_Datos);
    std::string strCOL_FTO(const std::string& p_strTipo, const vb::Collection& p_Datos);

    // ---- Separated lines and text files --------------------------------------------------------
    bool booDescomponerRegistro(const std::string& p_strRegistro, vb::Collection& p_Datos,
                                const std::string& p_strSeparador, int16_t p_intCampos);
    bool booFSP_COL(const std::string& p_strRegistro, vb::Collection& p_Datos, const std::string& p_strSeparador,
                    int16_t p_intCampos);
    bool booGenerarFichero(const std::string& p_strFichero, const vb::Collection& p_Datos);
    // Writes each item as a line ended by CR LF (the last without one when p_booSinSaltoL), in
    // Windows-1252, the file whole or not at all.
    bool booCOL_FTX(const std::string& p_strFichero, const vb::Collection& p_Datos, bool& p_booSinSaltoL);

    // ---- Single fields ----------------------------------------------------------------------
    // The field's characters as they stand; p_strFormato names the format, or is empty to have
    // the record identified. The empty text when no format accepts the record.
    std::string strFTO_ExtraerCampo(const std::string& p_strRegistro, const std::string& p_strNombre,
                                    const std::string& p_strTabla, int16_t p_intNumFila,
                                    const std::string& p_strFormato);
    // Writes the value into the field of the record. A value that does not fit its field, or a
    // row the table does not have, is refused: False, the record unchanged, the reason in
    // p_strMensajeError (in a box too when p_booMostrarMensajeError).
    bool booFTO_AsignarValor(std::string& p_strRegistro, const std::string& p_strValor,
                             const std::string& p_strNombreCampo, const std::string& p_strTabla, int16_t p_intNumFila,
                             const std::string& p_strFormato, bool p_booMostrarMensajeError,
                             std::string& p_strMensajeError);
    // Typed readers of an identified record's field; numbers are read with "." as the decimal
    // point, whatever the regional settings.
    int32_t lngFTO_ExtraerCampo(const std::string& p_strRegistro, const std::string& p_strNombre,
                                const std::string& p_strTabla, int16_t p_intNumFila);
    // True for "X" and "S", in any case.
    bool booFTO_ExtraerCampo(const std::string& p_strRegistro, const std::string& p_strNombre,
                             const std::string& p_strTabla, int16_t p_intNumFila);
    // The amount; in hundredths when p_booImporte is not 0.
    vb::Currency curFTO_ExtraerCampo(const std::string& p_strRegistro, const std::string& p_strNombre,
                                     const std::string& p_strTabla, int16_t p_intNumFila, vb::Currency p_booImporte);
    vb::Currency curFTO_ExtraerCampoDecimal(const std::string& p_strRegistro, const std::string& p_strNombre,
                                            const std::string& p_strTabla, int16_t p_intNumFila);

    // ---- Checks and correction --------------------------------------------------------------
    // True when a format accepts the record and every check passes; one message per failed
    // check is appended to p_Errores. Without p_booValidarNum, top-level "NUM" fields are not
    // checked for digits.
    bool booVerificarRegistro(const std::string& p_strRegistro, vb::Collection& p_Errores, bool p_booValidarNum);
    // With p_strFormato given, that format without identification; otherwise the identified one,
    // whose name p_strFormato receives. Numeric checking on.
    bool booVerificarRegistro_Extendida(const std::string& p_strRegistro, vb::Collection& p_Errores,
                                        std::string& p_strFormato);
    bool booFTO_Validar(const std::string& p_strRegistro, vb::Collection& p_Errores, bool p_booValidarNum);
    // The name of the format that identifies the record; empty when none does.
    std::string strFormato(const std::string& p_strReg);
    // The record with every field of wrong content or markers replaced by its default, and the
    // changes appended to p_colModificaciones; the record unchanged when nothing was corrected;
    // the empty text on failure.
    std::string strCorregirErroresFormato(const std::string& p_strRegistro, const std::string& p_strFormato,
                                          vb::Collection& p_colModificaciones);
    bool booFTO_Validar_Extendida(const std::string& p_strRegistro, vb::Collection& p_Errores,
                                  std::string& p_strFormato, bool p_booValidarNum);
    // Checks against the named format; a failure also appends that the record belongs to none.
    bool booFTO_VerificarRegistro(const std::string& p_strRegistro, vb::Collection& p_Errores,
                                  const std::string& p_strFormato);

    // ---- Data-file listing ------------------------------------------------------------------
    // The listing of a file's records of the kinds INI, its first record, and FIR: per record a
    // line of dashes, "    Formato: " + kind, dashes and the record's values.
    void TratarFicheroDatos(const std::string& p_strFichero, vb::Collection& p_Contenedor);
    bool booDescomponerRegistroDatos(const std::string& p_strRegistro, vb::Collection& p_Datos);

    // ---- Descriptions and printing ----------------------------------------------------------
    bool booGridCampos_Formato(const std::string& p_strFormato, vb::Collection& p_Lista);
    void ResumenFormatos(vb::Collection& p_Lista);
    void ListaTiposDeCampo(vb::Collection& p_Col);
    // Appends the format's field definitions (13 items each); the result is always Empty.
    vb::Variant ObtenerDatosFormato(const std::string& p_strFormato, vb::Collection& p_Datos);
    // The report of one format (or, for the empty name, of each format as its own document) on
    // the application's printer.
    bool booFormato_A_Impresora(const std::string& p_strFormato);
    // The report of one format, or of all for an empty name, written to a text file.
    bool booFormato_A_Fichero(const std::string& p_strFormato, const std::string& p_strFichero);
    bool booGenerarImpreso(const vb::Collection& p_Datos, bool p_booFinalizarImpreso);
    // Prints each item as one line in "Courier New" 8; ends the document when asked.
    bool booCOL_IMP(const vb::Collection& p_Datos, bool p_booFinalizarImpreso);

private:
    bool booObtenerInforme(const std::string& p_strFormato, vb::Collection& p_Datos);
    // The format under a name (the key as given); a missing one is an error.
    std::shared_ptr<ClsFormato> formato(const std::string& p_strNombre) const;
    // The first format, in order, that accepts the record; null when none does.
    std::shared_ptr<ClsFormato> formatoDelRegistro(const std::string& p_strRegistro) const;
    std::string strConstruir(const std::string& p_strTipo, const vb::Collection& p_Datos, const std::string& p_strModo,
                             const std::string& p_strTitulo);
    bool booFTO_Maestro(const std::string& p_strRegistro, vb::Collection& p_Datos, std::string* p_strFormato,
                        bool p_booNombreSinBlancos, const std::string& p_strModo, const std::string& p_strTitulo);
    // The rows of a query of the format table, Nothing when it failed (after its box).
    vb::Collection colFilas(const platform::DatabaseRef& p_Dtb, const std::string& p_strTablaBD,
                            const std::string& p_strSQL, const platform::Params& p_params) const;
    bool booCargarFilasFormato(const std::shared_ptr<ClsFormato>& p_Formato, const std::string& p_strTipo,
                               const vb::Collection& p_Filas, const std::string& p_strTablaBD);

    std::string m_strSeparador = "|";
    vb::Collection m_colFormatos;
};

}  // namespace files
