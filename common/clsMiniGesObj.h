#pragma once
// A small in-memory dictionary of objects and their typed properties ("STR" text, "CUR" amount,
// "LNG" 32-bit whole number, "BOO" flag), with typed access to instances that callers keep in
// their own collections. Every member traps its own failures, shows them in a box and answers
// with its failure value (false, the empty text, 0).
//
// One class serves every component. What differed between the components' builds is the
// Convencion passed in: how a flag's default text is read and how the database delimiter of a
// property is defaulted. The print windows' extra members (strValorSQL, possible values, the
// check of obligatory values) are part of the one class.
#include <cstdint>
#include <string>

#include "runtime/Collection.h"
#include "runtime/Currency.h"
#include "runtime/Variant.h"

namespace common {

class clsMiniGesObj {
public:
    struct Convencion {
        // "BOO" defaults: false reads the text as the run-time does (True/False or a number);
        // true takes only "S" or "X" (any case, blanks around) as true, anything else as false.
        bool booVerdaderoSoloSX = false;
        // Database delimiter: false turns an empty one into "'" and hands it back to the caller;
        // true turns "SIN_DEFINIR" into "'" for STR and BOO and into the empty text for CUR and
        // LNG, keeps an empty one empty and leaves the caller's variable alone.
        bool booSeparadorSinDefinir = false;

        // The common library's and the screens component's build.
        static Convencion Comun() { return {}; }
        // The print component's build.
        static Convencion Impresion() { return {true, true}; }
    };

    explicit clsMiniGesObj(Convencion convencion = Convencion::Comun());

    // The object definitions, keyed by normalised object name.
    vb::Collection colObjetos;

    bool booAgregarObjeto(const std::string& p_strNombre, const std::string& p_strDescripcion,
                          const std::string& p_strTabla);
    // The column name (when empty) and the delimiter are handed back in the caller's variables.
    bool booAgregarPropiedad(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                             const std::string& p_strDescripcion, const std::string& p_strTipo, bool p_booObligatorio,
                             const std::string& p_strValorDefecto, std::string& p_strCampoBD,
                             std::string& p_strSeparadorBD);
    bool booAgregarPropiedad(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                             const std::string& p_strDescripcion, const std::string& p_strTipo, bool p_booObligatorio,
                             const std::string& p_strValorDefecto, const std::string& p_strCampoBD = {},
                             const std::string& p_strSeparadorBD = {});

    std::string strTipoString() const { return "STR"; }
    std::string strTipoCurrency() const { return "CUR"; }
    std::string strTipoLong() const { return "LNG"; }
    std::string strTipoBoolean() const { return "BOO"; }

    bool booCrearObjeto(const std::string& p_strObjeto, vb::Collection& p_colValores);

    void booValor(vb::Collection& p_colValores, const std::string& p_strObjeto, const std::string& p_strPropiedad,
                  bool p_booValor);
    void strValor(vb::Collection& p_colValores, const std::string& p_strObjeto, const std::string& p_strPropiedad,
                  const std::string& p_strValor);
    void curValor(vb::Collection& p_colValores, const std::string& p_strObjeto, const std::string& p_strPropiedad,
                  vb::Currency p_curValor);
    void lngValor(vb::Collection& p_colValores, const std::string& p_strObjeto, const std::string& p_strPropiedad,
                  int32_t p_lngValor);
    bool booValor(const vb::Collection& p_colValores, const std::string& p_strObjeto,
                  const std::string& p_strPropiedad) const;
    std::string strValor(const vb::Collection& p_colValores, const std::string& p_strObjeto,
                         const std::string& p_strPropiedad) const;
    vb::Currency curValor(const vb::Collection& p_colValores, const std::string& p_strObjeto,
                          const std::string& p_strPropiedad) const;
    int32_t lngValor(const vb::Collection& p_colValores, const std::string& p_strObjeto,
                     const std::string& p_strPropiedad) const;
    // The value as SQL text, without its delimiter: STR trimmed, CUR and LNG with "." as the
    // decimal mark, BOO "S" or empty.
    std::string strValorSQL(const vb::Collection& p_colValores, const std::string& p_strObjeto,
                            const std::string& p_strPropiedad) const;

    // Metadata; the names are used as passed (only their case is forgiven).
    std::string strObjetoTabla(const std::string& p_strObjeto) const;
    vb::Collection colPropiedades(const std::string& p_strObjeto) const;
    // The property by name or by 1-based position.
    std::string strPropiedadDescripcion(const std::string& p_strObjeto, const vb::Variant& p_strPropiedad) const;
    std::string strPropiedadValorDefecto(const std::string& p_strObjeto, const vb::Variant& p_strPropiedad) const;
    std::string strPropiedadCampoBD(const std::string& p_strObjeto, const std::string& p_strPropiedad) const;
    std::string strPropiedadSeparadorBD(const std::string& p_strObjeto, const std::string& p_strPropiedad) const;
    std::string booPropiedadObligatorio(const std::string& p_strObjeto, const std::string& p_strPropiedad) const;
    std::string strPropiedadTipo(const std::string& p_strObjeto, const std::string& p_strPropiedad) const;
    vb::Collection colValoresPosibles(const std::string& p_strObjeto, const std::string& p_strPropiedad) const;

    bool booAgregarValorPosible(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                const std::string& p_strCodigo, const std::string& p_strDescripcion);
    // Records "Falta dato obligatorio." for every obligatory property without a value.
    bool booValidarDatosObligatorios(const std::string& p_strObjeto, const vb::Collection& p_colValores,
                                     vb::Collection& p_colErrores);
    void AgregarError(const std::string& p_strCampo, const std::string& p_strDescripcionCampo,
                      const std::string& p_strError, vb::Collection& p_colErrores);
    void MostrarError(const std::string& p_strTitulo, const vb::Collection& p_colError) const;

    const Convencion& convencion() const { return m_convencion; }

private:
    bool booTipoCorrecto(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                         const std::string& p_strTipo) const;
    bool agregarPropiedad(const std::string& objeto, const std::string& propiedad, const std::string& descripcion,
                          const std::string& tipo, bool obligatorio, const std::string& valorDefecto,
                          std::string& campoBD, std::string& separadorBD);
    void escribir(vb::Collection& valores, const std::string& objeto, const std::string& propiedad,
                  const std::string& tipo, const std::string& titulo, const vb::Variant& valor);
    vb::Variant leer(const vb::Collection& valores, const std::string& objeto, const std::string& propiedad,
                     const std::string& tipo, const std::string& titulo) const;
    vb::Collection propiedad(const std::string& objeto, const vb::Variant& propiedad) const;
    std::string atributo(const std::string& objeto, const vb::Variant& propiedad, const char* clave,
                         const std::string& titulo) const;

    Convencion m_convencion;
};

}  // namespace common
