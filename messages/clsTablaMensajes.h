#pragma once
// The messages of one group, in Spanish and in Basque, by code.
#include <cstdint>
#include <string>

#include "runtime/Collection.h"

namespace messages {

class clsTablaMensajes : public vb::Object {
public:
    const std::string& strNombre() const { return m_strNombre; }
    void strNombre(const std::string& v) { m_strNombre = v; }

    // Empties the table and its name.
    void Inicializar();
    // Adds both texts of a code; False (after a box) when the code is already in the table.
    bool booAgregarMensaje(int32_t p_lngIndice, const std::string& p_strMensaje_CAS,
                           const std::string& p_strMensaje_EUS);
    // The text in the language ("E" Basque, any other Spanish); "" after a box when missing.
    std::string strMensaje(int32_t p_lngIndice, const std::string& p_strIdioma) const;

    // The code written with at least six digits, a minus sign before the zeros ("000003",
    // "1234567", "-000005").
    static std::string strCodigoRelleno(int32_t p_lngCodigo);

private:
    std::string m_strNombre;
    vb::Collection m_colTextos = vb::Collection::New();
};

}  // namespace messages
