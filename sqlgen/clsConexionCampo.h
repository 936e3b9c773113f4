#pragma once
// One column of a table of an SQL connection: its name, its database type ("TXT", "NUM" or
// "FEC"), whether it is a key, and the object and property whose value it holds.
#include <string>

#include "runtime/Collection.h"

namespace objects {
class clsgestorObjetos;
}

namespace sqlgen {

class clsConexionCampo : public vb::Object {
public:
    const std::string& strTipo() const { return m_strTipo; }
    const std::string& strObjeto() const { return m_strObjeto; }
    const std::string& strPropiedad() const { return m_strPropiedad; }
    bool booClave() const { return m_booClave; }
    // The column's SQL literal of the property's value in p_Datos (instances keyed by object):
    // NULL for an empty value, a number checked to be one, a text quoted with its quotes
    // doubled, a date as 'YYYY-MM-DD'. A value that is missing, or that a number column cannot
    // take, shows its box, gives NULL and sets p_booValido False.
    std::string strValorBAS(const vb::Collection& p_Datos, objects::clsgestorObjetos& p_GestorObjetos,
                            bool& p_booValido) const;
    std::string strNombreSQL() const { return "[" + m_strNombre + "]"; }
    const std::string& strNombre() const { return m_strNombre; }
    // Fields of a map row after the connection and table names: CAMPO, CLAVE, OBJETO,
    // PROPIEDAD, TIPO_BAS; each upper-cased and trimmed. An unknown type fails the load.
    bool booCargarPropiedades(const std::string& p_strConexion, const std::string& p_strTabla,
                              const vb::Collection& p_Fila);

private:
    std::string m_strTipo;
    std::string m_strObjeto;
    std::string m_strPropiedad;
    bool m_booClave = false;
    std::string m_strNombre;
};

}  // namespace sqlgen
