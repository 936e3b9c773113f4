#pragma once
// A field of a personalised record format: its place and length in the record, its type
// ("TXT" text, "NUM" digits), its default and flags, kept in a section of an INI file.
#include <cstdint>
#include <memory>
#include <string>

#include "files/clsElementoFormato.h"
#include "runtime/Collection.h"

namespace files {

class clsFPCampo : public vb::Object {
public:
    static std::shared_ptr<clsFPCampo> de(const vb::Variant& p_item) { return objetoDe<clsFPCampo>(p_item); }

    std::string strNombre;
    std::string strDescripcionCAS;
    std::string strDescripcionEUS = "@";
    std::string strTipo = "TXT";
    int32_t lngPosicionInicial = 0;
    int32_t lnglongitud = 0;
    int32_t lngLongitudMaxima = -1;
    // For a key field, the value that identifies the record's format; key form after loading.
    std::string strValorDefecto;
    std::string strTag;
    bool booImportable = false;
    bool booModificable = true;
    bool booObligatorio = false;
    bool booClave = false;
    int32_t lngContador = 0;
    int32_t lngNumero = 0;

    // Field number p_lngNumero of the format whose section is given.
    bool booGuardar(const std::string& p_strFichero, const std::string& p_strClaveFormato, int32_t p_lngNumero) const;
    bool booCargar(const std::string& p_strFichero, const std::string& p_strClaveFormatoINI, int32_t p_lngNumero);

    // The field's characters in the record, as they stand (fewer where the record ends).
    std::string strExtraerValor(const std::string& p_strRegistro) const;
    // The value as key fields compare it: "NUM" its number, "TXT" upper-cased and trimmed.
    std::string strValorClave(const std::string& p_strValor) const;
    // The flags tell a mandatory value missing and a "NUM" value with other than digits.
    bool booValidar(const std::string& p_strValor, bool& p_booErrorObligatorio, bool& p_booErrorTipo) const;
    // The field's text for a record from the value under its name: "NUM" zero-filled on the
    // left, "TXT" blank-filled on the right. A "NUM" value longer than the field is refused:
    // the empty text after a box, and p_booAjustado, when given, cleared.
    std::string strObtenerValorSalida(const vb::Collection& p_colValores, bool* p_booAjustado = nullptr) const;
    // Appends items 3 to 13 of the format's description row.
    void ObtenerDatosCampo(vb::Collection& p_colValores) const;
    // The last position the field occupies; 0 when it does not fit a Long.
    int32_t lngPosicionFinal() const;

private:
    std::string strClaveCampoINI(const std::string& p_strClaveFormato, int32_t p_lngNumero) const;
    bool booComprobarValorNumerico(const std::string& p_strValor, std::string& p_strDigitos,
                                   bool& p_booTodoCeros) const;
    static std::string strValorColeccion(const vb::Collection& p_colValores, const std::string& p_strNombre);
};

}  // namespace files
