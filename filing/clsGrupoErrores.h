#pragma once
// One group of the error tree: its key, its parent's key, the text of its line, whether it is
// shown expanded, its type (the picture of its node), the keys of its child groups and its own
// errors. An error is a collection of three texts: message, field and value, each trimmed; a
// warning has a fourth, kAviso, and is shown with the warning's picture.
// Groups refer to each other by key only; the tree's collection holds them all.
#include <cstdint>
#include <string>

#include "runtime/Collection.h"

namespace filing {

// The fourth text of an error entry that is only a warning.
inline constexpr const char* kAviso = "AVISO";  // the error kind of a warning

class clsGrupoErrores : public vb::Object {
public:
    const std::string& strClave() const { return m_strClave; }
    void strClave(const std::string& p_str) { m_strClave = p_str; }
    const std::string& strClavePadre() const { return m_strClavePadre; }
    void strClavePadre(const std::string& p_str) { m_strClavePadre = p_str; }
    const std::string& strDescripcion() const { return m_strDescripcion; }
    void strDescripcion(const std::string& p_str) { m_strDescripcion = p_str; }
    bool booDesplegado() const { return m_booDesplegado; }
    void booDesplegado(bool p_boo) { m_booDesplegado = p_boo; }
    const std::string& strTipoGrupo() const { return m_strTipoGrupo; }
    void strTipoGrupo(const std::string& p_str) { m_strTipoGrupo = p_str; }
    // The child groups' keys, each stored under itself, in the order of addition.
    const vb::Collection& colHijos() const { return m_colHijos; }
    void colHijos(const vb::Collection& p_col) { m_colHijos = p_col; }
    // The group's own errors, unkeyed, in the order of addition.
    const vb::Collection& colErrores() const { return m_colErrores; }
    void colErrores(const vb::Collection& p_col) { m_colErrores = p_col; }
    // Picture of the node by type (trimmed, any case): 3 "INFORMATIVO", 2 "GRUPO", 1 "ERROR",
    // 0 any other.
    int16_t intImagen() const;

    // Appends the error (message, field, value), each trimmed, marked kAviso when it is only a
    // warning. Never fails.
    void AgregarError(const std::string& p_strMensaje, const std::string& p_strCampo, const std::string& p_strValor,
                      bool p_booAviso = false);
    // The group's errors and those of every group below it, the children found by key in the
    // tree's collection; 0 after a failure's box (a child key that is not there).
    int32_t lngNumeroErrores(const vb::Collection& p_colErrores) const;
    // Removes the child key (trimmed and upper-cased); a key that is not there shows a box.
    void EliminarHijo(const std::string& p_strClave);

private:
    std::string m_strClave;
    std::string m_strClavePadre;
    std::string m_strDescripcion;
    bool m_booDesplegado = false;
    std::string m_strTipoGrupo;
    vb::Collection m_colHijos = vb::Collection::New();
    vb::Collection m_colErrores = vb::Collection::New();
};

}  // namespace filing
