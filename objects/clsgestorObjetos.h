/*
 * Keeps one definition for each object name and answers questions about a property by looking up
 * its object's definition. The instances are not kept here: the caller holds them as collections
 * with one entry for each property name and passes them in with the object's name. The table has
 * to be loaded first, then booCrearObjeto fills an instance, AsignarValor and RecuperarValor work
 * on its values, and the booObtener methods turn it into text. Failures reach the user as message
 * boxes as well as the return value. Lookups share a remembered last definition, so even a const
 * query can change the manager's state.
 */
#pragma once
// The object manager: the business objects' definitions loaded from a definition table, their
// instances and typed values, and the print, file and box-table forms of those values.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "objects/ConsultaDefiniciones.h"
#include "objects/clsDefinicionObjeto.h"
#include "runtime/Collection.h"

namespace objects {

class clsgestorObjetos {
public:
    clsgestorObjetos();

    vb::Collection Objetos() const { return m_Objetos; }
    // Only the definitions are assigned. The box index and the remembered definition are not reset
    // here, which is why the collection that definition came from is kept beside it.
    void Objetos(const vb::Collection& p_Objetos) { m_Objetos = p_Objetos; }

    vb::Variant ListaValores(const std::string& p_strObjeto, const vb::Collection& p_Valores, vb::Collection& p_Lista,
                             const std::string& p_strIdioma);
    bool RecuperarValor(const std::string& p_strObjeto, const std::string& p_strPropiedad, vb::Variant& p_valor,
                        const vb::Collection& p_Objeto);
    bool AsignarValor(const std::string& p_strObjeto, const std::string& p_strPropiedad, const vb::Variant& p_valor,
                      vb::Collection& p_Objeto);
    // Call this before AsignarValor, with the collection that is to hold the instance. Entries are
    // keyed by property name, so "B" can be removed from it directly.
    bool booCrearObjeto(const std::string& p_strObjeto, vb::Collection& p_Objeto);
    bool booVacio(const std::string& p_strObjeto, const std::string& p_strPropiedad, const vb::Collection& p_Objeto);
    bool booContador(const std::string& p_strObjeto, const std::string& p_strPropiedad, const vb::Collection& p_Objeto,
                     std::string& p_strKey);
    vb::Variant varValorDefecto(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    bool booErrorDatoObligatorio(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                 const vb::Collection& p_Objeto);
    bool booAdmiteNegativo(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    int32_t lngContadorAlternativo(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    std::string strTipoMemoria(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    std::string strTipoExterno(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    std::string strTipoSalida(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    std::string strModalidad(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    std::string strTag(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    bool booSubPartida(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    int32_t lngContador(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    int32_t lngPartida(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    int32_t intDecimales(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    std::string strTipoDato(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    int32_t lngNumero(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    int32_t lngLongitudExterna(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    int32_t lngLongitudSalida(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    std::string strDescripcion(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                               const std::string& p_strIdioma);
    int16_t VersionMajor() const;
    int16_t VersionMinor() const;
    int16_t VersionRevision() const;
    std::string VersionPath() const;
    bool booCargarGestorObjetos(const BaseDatos& p_Dtb, const std::string& p_strTabla);
    void ObtenerListaPropiedades(const std::string& p_strObjeto, vb::Collection& p_Lista);
    // The counters of the object's properties whose tag is the one given, in their order.
    std::vector<int32_t> lngContadoresConTag(const std::string& p_strObjeto, const std::string& p_strTag);
    // The names of the object's mandatory properties, in their order.
    std::vector<std::string> strPropiedadesObligatorias(const std::string& p_strObjeto);
    void MostrarValoresObjeto(const std::string& p_strRuta, const vb::Collection& p_Valores,
                              const std::string& p_strObjeto);
    bool booObtenerObjetoyPropiedadPorPartida(int32_t p_lngPartida, std::string& p_strObjeto,
                                              std::string& p_strPropiedad);
    bool booExisteNumeroPartida(int32_t p_lngPartida);
    // Adds one text per property under "K_" plus its counter, so counter 2 gives K_2; a counter of
    // 0 gives no entry. With the alternative counter chosen, only properties that have one appear,
    // such as K_51. The language changes the date form: "C" gives 31-12-2011 and "E" gives
    // 2011-12-31.
    bool booObtenerMAC_IMP(const vb::Collection& p_ValoresObjeto, const std::string& p_strNombreObjeto,
                           vb::Collection& p_MAC_IMP, bool p_booUtilizarContadorAlternativo,
                           const std::string& p_strIdioma);
    // Adds to what the collection already holds, so several objects can be merged into one. A key
    // already taken keeps its first text, shows a box and makes the result false, but the
    // remaining properties are still tried.
    bool booObtenerMAC_FIC(const vb::Collection& p_ValoresObjeto, const std::string& p_strNombreObjeto,
                           vb::Collection& p_MAC_FIC, const vb::Variant& p_booUtilizarContadorAlternativo);
    bool booCopiarObjeto(const std::string& p_strObjeto, const vb::Collection& p_ObjOrigen,
                         vb::Collection& p_objDestino);
    bool booAgregarObjeto_Col(const std::string& p_strObjeto, const vb::Collection& p_colObjetosOrigen,
                              vb::Collection& p_colObjetosDestino);
    bool booAgregarObjetos(vb::Collection& p_colDestino);
    int32_t lngNumObjetos();
    std::string strNombreObjeto(int32_t p_lngNum);
    vb::Collection colObtenerCamposVariableXML(const std::string& p_strObjeto);
    bool booAsignarVariablesXML(const std::string& p_strObjeto, int32_t p_lngDeclaracion, vb::Collection& p_colObjeto);
    // Entries are keyed "K_" plus the box number, and each is itself a collection with PARTIDA and
    // VALOR. A value whose box form is empty makes no entry. With p_booTexto false, properties
    // held as text are left out too.
    bool booObtenerTablaPartidas(const vb::Collection& p_ValoresObjeto, const std::string& p_strNombreObjeto,
                                 vb::Collection& p_TablaPartidas, bool p_booTexto);
    // Files the value under p_intPartida instead of the property's own box. Zero or a negative
    // number adds nothing and still gives true. The parameter is 16 bits wide, unlike the other
    // box numbers in this class, so it holds at most 32767.
    bool booAgregarItemTablaPartidas(int16_t p_intPartida, const std::string& p_strObjeto,
                                     const std::string& p_strPropiedad, const vb::Collection& p_colValoresObjeto,
                                     vb::Collection& p_colPartidas);

private:
    using Definicion = std::shared_ptr<clsDefinicionObjeto>;
    // The loaded definition of an object; an object that is not loaded is an error.
    const Definicion& definicion(const std::string& p_strObjeto) const;
    // Runs a query on the object's definition; an object that is not loaded shows the failure box
    // under the manager's title and gives the failure value.
    template <class T, class F>
    T consultar(const std::string& p_strObjeto, const char* p_strTitulo, T p_fallo, F&& p_consulta);
    // Takes the rows through a query object instead of a database, so loading does not depend on
    // an open BaseDatos.
    bool booCargar(const ConsultaFilas& p_consulta, const std::string& p_strTabla);
    bool booAgregarIndicePartida(int32_t p_lngPartida, const std::string& p_strObjeto,
                                 const std::string& p_strPropiedad);
    bool booCrearDefinicionObjeto(const std::string& p_strObjeto, const vb::Collection& p_Filas);

    // Object name to its clsDefinicionObjeto.
    vb::Collection m_Objetos;
    vb::Collection m_colIndicePartidas;
    // Mutable because definicion() is const and still has to replace it when another object is
    // asked for.
    mutable Definicion m_ultima;  // the definition last asked for
    // Its name, and the collection of definitions as it was then (held, so no other takes its place).
    mutable std::string m_strUltima;
    mutable std::shared_ptr<vb::CollectionImpl> m_ultimaColeccion;
    // Goes with m_ultimaColeccion: a collection can change its contents while its pointer stays
    // the same, so the pointer alone would not show that the remembered definition is out of date.
    mutable uint64_t m_ultimaVersion = 0;
};

}  // namespace objects
