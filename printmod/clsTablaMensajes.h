#pragma once
// The print module's messages, each row of the message table kept whole under
// "K_" + kind + "_" + code (both trimmed and in capitals), with the names of the columns that
// hold the Spanish and the Basque text.
#include <string>

#include "runtime/Collection.h"

namespace printmod {

class clsTablaMensajes {
public:
    const std::string& strCampoCas() const { return m_strCampoCas; }
    void strCampoCas(const std::string& v) { m_strCampoCas = v; }
    const std::string& strCampoEus() const { return m_strCampoEus; }
    void strCampoEus(const std::string& v) { m_strCampoEus = v; }

    // A new, empty table.
    void Clear() { m_colMensajes = vb::Collection::New(); }
    // Removes the rows one by one.
    void Inicializar();
    // False, after a box titled "Agregar Mensaje", when the key is taken; the first row stays.
    bool booAgregarMensaje(const std::string& p_strTipoMensaje, const std::string& p_strCodigoMensaje,
                           const vb::Collection& p_Mensaje);
    // The text ("E" Basque, any other language Spanish), trimmed; the empty text, after an
    // exclamation box titled "Mensaje", when there is no such row or column.
    std::string strMensaje(const std::string& p_strTipo, const std::string& p_strCodigo,
                           const std::string& p_strIdioma) const;

    long Count() const { return m_colMensajes.Count(); }

private:
    static std::string strClave(const std::string& p_strTipo, const std::string& p_strCodigo);

    vb::Collection m_colMensajes = vb::Collection::New();
    std::string m_strCampoCas = "DES_CAS";
    std::string m_strCampoEus = "DES_EUS";
};

}  // namespace printmod
