#pragma once
// The multi-file container: several files kept in one, each preceded by an entry head that
// gives its size, its name and a description. No file stays open between operations.
#include <cstdint>
#include <string>

#include "runtime/Collection.h"

namespace files {

class clsFicheroMultiple {
public:
    clsFicheroMultiple();

    // The open container's path; empty when none is open.
    const std::string& strNombre() const { return m_strNombre; }
    // Appends the file at the end of the open container and reads its index again. A file the
    // container cannot take is refused whole: the container stays as it was.
    bool booAgregarFichero(const std::string& p_strFichero, const std::string& p_strDescripcion);
    bool booAbrir(const std::string& p_strFichero);
    // Creates (or empties) the container and opens it.
    bool booCrear(const std::string& p_strFichero);
    void Cerrar();
    // Copies item p_lngFichero (every item for 0) into the folder p_strNuevaRuta (the
    // container's own when empty; it receives the folder used), under its stored name or, for a
    // single item, p_strNuevoNombre when given. A stored name that is no plain file name is
    // refused; an existing file is replaced only when the user agrees.
    bool booExtraerFichero(int32_t p_lngFichero, std::string& p_strNuevaRuta, const std::string& p_strNuevoNombre);

    // The item readers: an empty text or 0 for a number outside the list.
    std::string strItemNombre(int32_t p_lngFichero) const;
    int32_t lngItemPosicion(int32_t p_lngFichero) const;
    int32_t lngItemTamaño(int32_t p_lngFichero) const;
    std::string strItemDescripcion(int32_t p_lngFichero) const;
    int32_t lngItemNumero() const { return static_cast<int32_t>(m_colItems.Count()); }

private:
    bool booCargarIndice();
    vb::Variant valorItem(int32_t p_lngFichero, const char* p_strClave) const;
    bool booCopiarItem(int32_t p_lngFichero, const std::string& p_strDestino) const;

    std::string m_strNombre;
    vb::Collection m_colItems;
};

}  // namespace files
