#pragma once
// One printable document of the print definitions: its code, its description and the names of
// the marks its pages may set. The processor fills one per row of its documents table and
// keeps it under its code; each page asks it which marks are registered (clsPaginaImpresion).
#include <string>

#include "runtime/Collection.h"

namespace printx {

class clsDocumentoImpresion : public vb::Object {
public:
    const std::string& strCodigo() const { return m_strCodigo; }
    void strCodigo(const std::string& p_strCodigo) { m_strCodigo = p_strCodigo; }
    const std::string& strDescripcion() const { return m_strDescripcion; }
    void strDescripcion(const std::string& p_strDescripcion) { m_strDescripcion = p_strDescripcion; }
    // Each registered name under itself; Nothing until the document is filled.
    const vb::Collection& colMarcasRegistradas() const { return m_colMarcasRegistradas; }

    // From one row of the documents query (ID_DOCUMENTO, DESCRIPCION, MARCAS): the code upper-cased
    // and trimmed, the description trimmed, MARCAS upper-cased, split at "," and each name
    // trimmed. A missing column is reported ("booAsignarPopiedades"), the other steps still run,
    // and the result is false.
    bool booAsignarPopiedades(const vb::Collection& p_Datos);
    // The name, upper-cased and trimmed, is registered. An empty name is never registered.
    bool booMarcaRegistrada(const std::string& p_strMarca) const;

private:
    std::string m_strCodigo;
    std::string m_strDescripcion;
    vb::Collection m_colMarcasRegistradas;
};

}  // namespace printx
