#pragma once
// A field of a record format: its definition from a row of the format table, its place in the
// record, the encoding of a value into the exact characters it occupies, its value sources and
// its part in splitting records.
//
// Every operation traps its own failures: a box with the failure's description under the
// operation's title, then the next step; callers see only the result.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "files/clsElementoFormato.h"
#include "runtime/Collection.h"

namespace files {

class ClsCampo : public clsElementoFormato {
public:
    // The field an item of a format or table holds; null when the item is no field.
    static std::shared_ptr<ClsCampo> de(const vb::Variant& p_item) { return objetoDe<ClsCampo>(p_item); }

    std::string strTipoObjeto() const override { return "CAMPO"; }

    // ---- Definition (loaded upper-cased and trimmed; the setters store what they are given) ---
    const std::string& strNombreCampo() const { return m_strNombreCampo; }
    void strNombreCampo(const std::string& v) { m_strNombreCampo = v; }
    const std::string& strTipoCampo() const { return m_strTipoCampo; }
    void strTipoCampo(const std::string& v);
    const std::string& strTipoVisor() const { return m_strTipoVisor; }
    void strTipoVisor(const std::string& v) { m_strTipoVisor = v; }
    int16_t intLongCampo() const { return m_intLongCampo; }
    void intLongCampo(int16_t v) { m_intLongCampo = v; }
    const std::string& strCampoCiego() const { return m_strCampoCiego; }
    void strCampoCiego(const std::string& v) { m_strCampoCiego = v; }
    const std::string& strCampoDescripcion() const { return m_strCampoDescripcion; }
    void strCampoDescripcion(const std::string& v) { m_strCampoDescripcion = v; }
    const std::string& strObjeto() const { return m_strObjeto; }
    void strObjeto(const std::string& v) { m_strObjeto = v; }
    const std::string& strPropiedad() const { return m_strPropiedad; }
    void strPropiedad(const std::string& v) { m_strPropiedad = v; }
    int32_t lngContador() const { return m_lngContador; }
    void lngContador(int32_t v) { m_lngContador = v; }
    bool booDefineTipo() const { return m_booDefineTipo; }
    void booDefineTipo(bool v) { m_booDefineTipo = v; }
    bool booObligatorio() const { return m_booObligatorio; }
    void booObligatorio(bool v) { m_booObligatorio = v; }

    // ---- Place in the record (set by position assignment only) -------------------------------
    int32_t lngLongitudFilaTabla() const { return m_lngLongitudFilaTabla; }
    int32_t lngPosicionBase() const { return m_lngPosicionBase; }
    bool booEnTabla() const { return m_booEnTabla; }

    // Declared length plus the lengths of the opening and closing markers.
    int32_t lngLongRealCampo() const;
    // 1-based start in the record; for a field of a repeated table, in row p_lngFila (from 1).
    int32_t lngPosicionInicial(int32_t p_lngFila = 0) const;
    // The position just after the field's last character.
    int32_t lngPosicionFinal(int32_t p_lngFila = 0) const;
    // Stores the start p_lngInicial and moves it past the field.
    bool booAgregar_LngIni_Campos(bool p_booTrue, int32_t& p_lngInicial, int32_t p_lngLongitudFila);

    // Takes the definition from one row of the format table (column values keyed by column name).
    bool booAsignarPropiedades(const vb::Collection& p_Datos, const std::string& p_strFormato,
                               const std::string& p_strTablaBD);

    // ---- Value sources: the field's encoded characters from a caller's collection -------------
    // p_booAjustado, when given, is cleared when the value (or the default) did not fit the field
    // and the zero form was returned instead.
    std::string strValorFichero_PorObjetoyPropiedad(const vb::Collection& p_Datos, bool* p_booAjustado = nullptr);
    std::string strValorFichero_PorContador(const vb::Collection& p_Datos, bool* p_booAjustado = nullptr);
    std::string strValorFichero_Col(const vb::Collection& p_Dato, int16_t p_intNum, bool* p_booAjustado = nullptr);
    std::string strValorFichero_ValDefect(bool* p_booAjustado = nullptr);
    std::string strValorFichero_PorNombre(const vb::Collection& p_Datos, bool* p_booAjustado = nullptr);

    // The field's characters as they stand in the record (fewer or none where it ends earlier).
    std::string strExtraerValor(const std::string& p_strRegistro, int16_t p_intFila) const;
    // Encodes the value and splices it into the record; a value that does not fit puts the zero
    // form in and leaves the failure text in p_strMensajeError.
    bool BooAsignarValor(std::string& p_strRegistro, const std::string& p_strValor, int16_t p_intFila,
                         bool p_booMostrarMensajeError, std::string& p_strMensajeError);

    // ---- Splitting ----------------------------------------------------------------------------
    // Appends the field's value; a mandatory field without value fails but keeps its slot.
    bool booLlenarColeccion(const std::string& p_strRegistro, int16_t p_intFila, vb::Collection& p_Datos);
    // Appends {"CAMPO": name (+ row), "VALOR": value}.
    bool booFTO_CamposValoresCOL(const std::string& p_strRegistro, int16_t p_intFila, vb::Collection& p_Datos);
    // Adds the value to a master collection of the mode "MAO", "MAC" or "MAP".
    bool booCargar_Maestro(const std::string& p_strRegistro, int16_t p_intFila, vb::Collection& p_Maestro,
                           const std::string& p_strMa);
    // Lists the field's value of a "MAO" master collection, consuming it.
    bool booLstbox_Maestro(vb::Collection& p_Datos, vb::Collection& p_colLst, std::string& p_strObjeto);

    // ---- Building and splitting whole records ---------------------------------------------------
    // The value source of a building mode, worked out once per record.
    enum class ModoValor : uint8_t { Col, Mac, Mao, Vac, Ninguno };
    // Appends the field's characters in the mode, as strValorFichero_Col (item p_intNum),
    // _PorContador, _PorObjetoyPropiedad or _ValDefect would return them. A value that is at hand
    // and fits is encoded straight into the record; any other takes that source's own path.
    void AnexarValorFichero(const vb::Collection& p_Datos, ModoValor p_modo, int16_t p_intNum,
                            std::string& p_strRegistro, bool* p_booAjustado);
    // booLlenarColeccion at the top level of a record whose characters are all ASCII: the value
    // is cut by byte offsets.
    bool booLlenarColeccionAscii(const std::string& p_strRegistro, vb::Collection& p_Datos);

    // ---- Checks -------------------------------------------------------------------------------
    // Mandatory value, markers and content for the field's class; every check runs.
    bool booVerificarRegistro(const std::string& p_strRegistro, int32_t p_lngFila, vb::Collection& p_Errores,
                              clsInformeErrores* p_objInforme, bool p_booValidarNum) override;
    // The viewer attributes: each text of the viewer type that a comma follows, keyed by itself.
    // False when an attribute could not be added.
    bool ObtenerAtributosTipoVisor(vb::Collection& p_colAtributos) const;
    // False for a field marked "FILLER", "OCULTO" or "IMPORTACION_OCULTO".
    bool booImportable() const;
    static bool booTieneAtributo(const vb::Collection& p_colAtributos, const std::string& p_strAtributo);

    // ---- Descriptions -------------------------------------------------------------------------
    // Appends the grid row: 11 columns joined by tabs.
    void PropiedadesGrid(vb::Collection& p_Lista) const;
    // Empties the collection and appends the fifteen type codes.
    void ObtenerListaTipos(vb::Collection& p_Datos) const;
    // The 99-character summary line.
    std::string strResumenPropiedades() const;
    // Appends positions 2 to 13 of the field's definition for the number and row.
    std::string ObtenerDatosCampo(int16_t p_intNumCampo, int16_t p_intFila, vb::Collection& p_Datos) const;
    // Appends the 85-character report line for the row and number.
    void ObtenerInforme(int16_t p_intFila, vb::Collection& p_Datos, int16_t p_intNumCampo) const;

    // ---- The encoder and its parts (also used by the engine's checks and listings) ------------
    // The value's characters in the field; on a value that does not fit, the zero form, with the
    // failure text in p_strMensaje (shown too when p_booMostrarMensajes).
    std::string strFormatearValorFichero(const std::string& p_strValor, bool p_booMostrarMensajes,
                                         std::string& p_strMensaje) const;
    // "FTO_TXT", "FTO_NUM", "FTO_NUM+-", "FTO_NUMN", "FTO_DEC3", "FTO_DEC3+", "FTO_CENT", ...
    std::string strTipoFormateo() const;
    // The raw default: VAL_DEF, or for "FILLER" and empty the zero value of the class.
    std::string strValorDefecto() const;
    // The mandatory rule: met unless the field is mandatory and the value is the empty text.
    bool booCampoConValor(const std::string& p_strValor) const;
    static bool booEsNumerico(const std::string& p_strTexto);
    static std::string strQuitarCerosIzquierda(const std::string& p_strTexto);
    static std::string strQuitarCerosDerecha(const std::string& p_strTexto);
    // Sign ("", "+" or "-"), integer and decimal digits of a number written with p_strSeparador.
    static bool booDescomponerNumero(const std::string& p_strValor, const std::string& p_strSeparador,
                                     std::string& p_strSigno, std::string& p_strEntero, std::string& p_strDecimal);

private:
    // The formatting class and the markers, worked out once from the type code.
    enum class Clase : uint8_t {
        Txt,
        Num,
        NumSigno,
        NumN,
        Dec3,
        Dec3Sin,
        Cent,
        CentSigno,
        Cent3,
        Cent3Signo,
        Desconocida
    };
    void CompilarTipo();
    // The class to format with: an unknown type code shows its box and formats as text.
    Clase claseFormateo() const;
    struct Fuente;
    std::string strValorFichero(const Fuente& p_fuente, bool* p_booAjustado);
    const char* strMarcaInicial() const { return m_strMarcaInicial; }
    const char* strMarcaFinal() const { return m_strMarcaFinal; }
    std::string strValorColumna(const vb::Collection& p_Datos, const std::string& p_strColumna,
                                const std::string& p_strFormato, const std::string& p_strTablaBD) const;
    bool booFormatearValorTexto(const std::string& p_strValor, std::string& p_strResultado) const;
    bool booFormatearValorNumerico(const std::string& p_strValor, bool p_booConSigno,
                                   std::string& p_strResultado) const;
    bool booFormatearValorN(const std::string& p_strValor, std::string& p_strResultado) const;
    bool booFormatearValorDecimal(const std::string& p_strValor, int16_t p_intDecimales, bool p_booConSigno,
                                  bool p_booPuntoImplicito, std::string& p_strResultado) const;
    // The fast path of AnexarValorFichero: false, with p_strRegistro as it was, when the value is
    // not at hand, would take a box, or does not fit.
    bool booAnexarRapido(const vb::Collection& p_Datos, ModoValor p_modo, int16_t p_intNum,
                         std::string& p_strRegistro) const;
    // strValorDefecto without copies, for a known class; false when it must be worked out in full.
    bool booValorDefectoRapido(std::string_view& p_strValor) const;
    // strFormatearValorFichero of a value that fits, appended; false (nothing appended) otherwise.
    bool booAnexarCodificado(std::string_view p_strValor, std::string& p_strSalida) const;
    std::string strLineaInforme(int16_t p_intNumCampo, int16_t p_intFila) const;
    void AgregarNota(clsInformeErrores* p_objInforme, int32_t p_lngFila, const std::string& p_strValor,
                     int32_t p_lngError, const std::string& p_strDescripcion);
    std::string strMensajeNoAjusta(Clase p_clase, const std::string& p_strValor) const;

    std::string m_strNombreCampo;
    std::string m_strTipoCampo = " ";
    Clase m_clase = Clase::Desconocida;
    const char* m_strMarcaInicial = "";
    const char* m_strMarcaFinal = "";
    int8_t m_intLongMarcas = 0;  // the markers' lengths together
    std::string m_strTipoVisor;
    int16_t m_intLongCampo = 0;
    std::string m_strCampoCiego;
    std::string m_strCampoDescripcion;
    std::string m_strObjeto;
    std::string m_strPropiedad;
    int32_t m_lngContador = 0;
    bool m_booDefineTipo = false;
    bool m_booObligatorio = false;
    int32_t m_lngLongitudFilaTabla = 0;
    int32_t m_lngPosicionBase = 0;
    bool m_booEnTabla = false;
};

// The text of a collection item that a value source encodes: texts as they are, numbers with
// "." as decimal point and no grouping, Empty and Null as the empty text.
std::string strTextoValor(const vb::Variant& p_valor);

}  // namespace files
