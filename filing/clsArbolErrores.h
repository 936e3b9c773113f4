#pragma once
// The error tree of a filing run: groups of validation errors, each error three texts (message,
// field, value), every group of every level in one keyed collection in the order of addition,
// parents and children linked by key. The tree accepts at most lngNumeroMaximoErrores errors
// (500 when created); the ones refused beyond it are counted and announced in the window, so
// none is dropped unseen.
//
// Conditions the tree checks itself (a duplicate key, a missing parent, a missing group) show
// their own message; unexpected failures show their description under the operation's title.
// Nothing is raised to the caller.
#include <cstdint>
#include <memory>
#include <string>

#include "common/clsGesMSG.h"
#include "runtime/Collection.h"

namespace filing {

class clsArbolErrores {
public:
    clsArbolErrores();

    int32_t lngNumErrores() const { return m_lngNumErrores; }
    void lngNumErrores(int32_t p_lng) { m_lngNumErrores = p_lng; }
    int32_t lngNumeroMaximoErrores() const { return m_lngNumeroMaximoErrores; }
    void lngNumeroMaximoErrores(int32_t p_lng) { m_lngNumeroMaximoErrores = p_lng; }
    // Every group (clsGrupoErrores) under its key, in the order of addition.
    const vb::Collection& colErrores() const { return m_colErrores; }
    void colErrores(const vb::Collection& p_col) { m_colErrores = p_col; }
    bool booDemasiadosErrores() const { return m_booDemasiadosErrores; }
    void booDemasiadosErrores(bool p_boo) { m_booDemasiadosErrores = p_boo; }
    // Errors refused since Inicializar because the maximum was reached.
    int32_t lngErroresDescartados() const { return m_lngErroresDescartados; }
    // Model code printed in the header of the listing.
    const std::string& strModelo() const { return m_strModelo; }
    void strModelo(const std::string& p_str) { m_strModelo = p_str; }

    // Empties the tree; the maximum stays.
    void Inicializar();
    // Adds a group (key and parent key trimmed and upper-cased) and links it to its parent when
    // the parent is in the tree already. A taken key leaves the tree unchanged.
    void AgregarGrupo(const std::string& p_strTexto, const std::string& p_strClave, const std::string& p_strClavePadre,
                      bool p_booDesplegado, const std::string& p_strTipoGrupo);
    // Adds each item (a collection of up to three texts, filled up with empty texts in place, and
    // a fourth, kAviso, for a warning) as an error of the group; stops at the first that is not
    // added.
    void AgregarColeccionErrores(const std::string& p_strClaveGrupo, const vb::Collection& p_colErrores);
    // Adds one error to the group found by the key (any case, blanks count). Beyond the maximum
    // nothing is added, booDemasiadosErrores is set and the answer is True; False only when
    // there is no such group.
    bool booAgregarError(const std::string& p_strClaveGrupo, const std::string& p_strDescripcion,
                         const std::string& p_strCampo, const std::string& p_strValor, bool p_booAviso = false);
    // Shows the tree in its window (nothing when it has no group), after removing the empty
    // groups when asked.
    void MostrarVentana(const std::shared_ptr<common::clsGesMSG>& p_objGesMensajes, bool p_booEliminarNodosVacios);
    // Removes every group without errors and without child groups, pass after pass, so that
    // chains of empty groups go from the leaves up. Ends in every case.
    void EliminarNodosVacios(const std::shared_ptr<common::clsGesMSG>& p_objGesMensajes);

private:
    int32_t m_lngNumErrores = 0;
    int32_t m_lngNumeroMaximoErrores = 500;
    vb::Collection m_colErrores = vb::Collection::New();
    bool m_booDemasiadosErrores = false;
    int32_t m_lngErroresDescartados = 0;
    std::string m_strModelo;
};

}  // namespace filing
