#pragma once
// The definition of one business object: its property rows in ORDEN order, keyed by CAMPO, and
// every question about a property answered from the row's column texts.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/Collection.h"
#include "runtime/Strings.h"

namespace objects {

// Title of the boxes that name the component itself.
inline constexpr const char* kNombreComponente = "KALD_OBJECTS";

class clsDefinicionObjeto : public vb::Object {
public:
    clsDefinicionObjeto();

    const std::string& strNombre() const { return m_strNombre; }
    void strNombre(const std::string& p_strNombre) { m_strNombre = p_strNombre; }
    vb::Collection Propiedades() const { return m_Propiedades; }
    void Propiedades(const vb::Collection& p_Propiedades) {
        m_Propiedades = p_Propiedades;
        olvidarLecturas();
    }

    bool booCrearObjeto(vb::Collection& p_Objeto);
    bool booCargarPropiedad(const vb::Collection& p_Propiedad);
    int32_t lngNumero(const std::string& p_strPropiedad);
    int32_t lngLongitudExterna(const std::string& p_strPropiedad);
    int32_t lngLongitudSalida(const std::string& p_strPropiedad);
    int32_t lngContador(const std::string& p_strPropiedad);
    int32_t lngContadorAlternativo(const std::string& p_strPropiedad);
    std::string strTipoMemoria(const std::string& p_strPropiedad);
    // The run-time type a variable of the property's memory type has (Empty when the memory type
    // is none of the four, so any variable passes), as read at load; nullptr when it must be read again.
    const vb::VarType* tipoVariableLeido(const std::string& p_strPropiedad);
    const vb::VarType* tipoVariableLeido(const vb::CollectionImpl::HashedKey& p_clave,
                                         const std::string& p_strPropiedad);
    std::string strTipoDato(const std::string& p_strPropiedad);
    std::string strTipoExterno(const std::string& p_strPropiedad);
    std::string strTipoSalida(const std::string& p_strPropiedad);
    std::string strModalidad(const std::string& p_strPropiedad);
    std::string strTag(const std::string& p_strPropiedad);
    std::string strPropiedad(int16_t p_intNdx);
    bool booObligatorio(const std::string& p_strPropiedad);
    bool booAdmiteNegativo(const std::string& p_strPropiedad);
    std::string strDescripcion(const std::string& p_strPropiedad, const std::string& p_strIdioma);
    vb::Variant varValorDefecto(const std::string& p_strPropiedad);
    void ObtenerListaPropiedades(vb::Collection& p_Lista);
    // The counters of the properties whose tag is the one given, in the properties' order.
    std::vector<int32_t> lngContadoresConTag(const std::string& p_strTag);
    // The names of the mandatory properties, as their rows give them, in the properties' order.
    std::vector<std::string> strPropiedadesObligatorias();
    int32_t lngPartida(const std::string& p_strPropiedad);
    bool booSubPartida(const std::string& p_strPropiedad);
    std::string strValorPAN(const std::string& p_strPropiedad, const vb::Collection& p_ValoresObjeto,
                            const std::string& p_strIdioma);
    bool booObtenerMAC_IMP(const vb::Collection& p_ValoresObjeto, vb::Collection& p_MAC_IMP,
                           bool p_booUtilizarContadorAlternativo, const std::string& p_strIdioma);
    std::string strValorFIC(const std::string& p_strPropiedad, const vb::Collection& p_ValoresObjeto);
    std::string strValorTablaPartidas(const std::string& p_strPropiedad, const vb::Collection& p_ValoresObjeto,
                                      bool p_booValorRenta);
    bool booObtenerMAC_FIC(const vb::Collection& p_ValoresObjeto, vb::Collection& p_MAC_FIC,
                           bool p_booUtilizarContadorAlternativo);
    bool booObtenerTablaPartidas(const vb::Collection& p_ValoresObjeto, vb::Collection& p_TablaPartidas,
                                 bool p_booTexto);
    bool booAgregarItemTablaPartidas(int32_t p_lngPartida, const std::string& p_strValor,
                                     vb::Collection& p_colTablaPartidas);
    int16_t intDecimales(const std::string& p_strPropiedad);

private:
    friend class clsgestorObjetos;
    // The column's text in the property's row; a missing property or column is an error.
    std::string strColumna(const std::string& p_strPropiedad, const char* p_strColumna) const;
    int32_t lngLeerEntero(const std::string& p_strPropiedad, const char* p_strColumna, const char* p_strTitulo,
                          bool p_booVacioEsCero);
    std::string strLeerTexto(const std::string& p_strPropiedad, const char* p_strColumna, const char* p_strTitulo);
    bool booLeerMarca(const std::string& p_strPropiedad, const char* p_strColumna, const char* p_strMarca,
                      const char* p_strTitulo);
    bool booObtenerMAC(const vb::Collection& p_ValoresObjeto, vb::Collection& p_MAC,
                       bool p_booUtilizarContadorAlternativo, const std::string* p_strIdioma);
    std::string strTipoDesconocido(const std::string& p_strPropiedad, const std::string& p_strTipo) const;

    // A property row read once into typed members. A member is empty when its text gives a
    // failure (or depends on the regional settings): the read then takes the row again, so the
    // failure's box is shown as before.
    struct Lectura;
    const Lectura* lectura(const std::string& p_strPropiedad);
    const Lectura* lectura(const vb::CollectionImpl::HashedKey& p_clave, const std::string& p_strPropiedad);
    // The Lectura of the property at a position, kept by position once read.
    const Lectura* lecturaEn(int16_t p_intNdx, const std::string& p_strPropiedad);
    // The printed and the file value, the type taken from the property's Lectura when it has one.
    std::string strValorPAN(const std::string& p_strPropiedad, const vb::Collection& p_ValoresObjeto,
                            const std::string& p_strIdioma, const Lectura* p_lectura);
    std::string strValorFIC(const std::string& p_strPropiedad, const vb::Collection& p_ValoresObjeto,
                            const Lectura* p_lectura);
    std::string strTipoDato(const std::string& p_strPropiedad, const Lectura* p_lectura);
    void olvidarLecturas();
    // The new instance's properties and default values, when every one of them has a known type.
    struct Prototipo {
        bool valido = false;
        vb::Collection instancia = vb::Collection::New();  // copied into each new instance
    };

    std::string m_strNombre;
    vb::Collection m_Propiedades;
    vb::Collection m_lecturas;                          // the Lectura of each property read so far, under its name
    std::vector<std::optional<std::string>> m_nombres;  // strPropiedad by position
    std::vector<const Lectura*> m_lecturasEn;           // lecturaEn by position (nullptr: not read yet)
    std::optional<Prototipo> m_prototipo;
};

}  // namespace objects
