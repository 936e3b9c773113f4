#pragma once
// The treasury's rules of model 130 over a taxpayer and a return: each failure goes into the
// caller's error list as an error code. Values are read through the caller's object manager.
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/Collection.h"
#include "runtime/Currency.h"

namespace objects {
class clsgestorObjetos;
}
namespace errors {
class clsListaErrores;
}

namespace rules {

using GestorObjetosRef = std::shared_ptr<objects::clsgestorObjetos>;
using ListaErroresRef = std::shared_ptr<errors::clsListaErrores>;

class clsGesVal130 {
public:
    clsGesVal130();

    // Binds the object manager and the names of the taxpayer and return objects.
    bool booInicializar(GestorObjetosRef& p_GesObj, const std::string& p_strObjDeclarante,
                        const std::string& p_strObjDeclaracion);
    // Mandatory properties, tax identifier, name and bank account; true when nothing was found.
    bool booValidarDeclarante(vb::Collection& p_colDatos, ListaErroresRef& p_objListaErrores,
                              int16_t& p_intAppRevision);
    // The error code of a taxpayer's tax identifier: 7 when it fails the identifier check, 8 when
    // it is not a natural person's, 0 when it is fine. Sets whether it is a foreigner's when asked.
    static int32_t lngErrorNif(const std::string& p_strNif, int16_t p_intAppRevision, bool* p_booExtranjero = nullptr);
    // The same check adding its error to the list; true when there is none.
    bool booValidarNif(const std::string& p_strNif, errors::clsListaErrores& p_lista, int16_t p_intAppRevision,
                       bool* p_booExtranjero = nullptr);
    // True for a text of decimal digits only, and for the empty text.
    vb::Variant booSoloNumeros(const std::string& p_strCadena);
    // Mandatory properties, amount limits, empty return and percentages; all four always run.
    bool booValidarDeclaracion(vb::Collection& p_colDatos, ListaErroresRef& p_objListaErrores);

private:
    bool booCamposObligatorios(std::string& p_strObjeto, const vb::Collection& p_colDatos,
                               errors::clsListaErrores& p_lista);
    bool booValidarTopesImportes(std::string& p_strObjeto, const vb::Collection& p_colDatos,
                                 errors::clsListaErrores& p_lista);
    bool booValidarImportesVacios(std::string& p_strObjeto, const vb::Collection& p_colDatos,
                                  errors::clsListaErrores& p_lista);
    bool booValidarPorcentaje(std::string& p_strObjeto, const vb::Collection& p_colDatos,
                              errors::clsListaErrores& p_lista);

    // A property's value; false, with a box saying why, when it cannot be read.
    bool booLeerTexto(const char* p_strTitulo, const std::string& p_strObjeto, const std::string& p_strPropiedad,
                      const vb::Collection& p_colDatos, std::string& p_strValor);
    bool booLeerImporte(const char* p_strTitulo, const std::string& p_strObjeto, const std::string& p_strPropiedad,
                        const vb::Collection& p_colDatos, vb::Currency& p_curValor);
    vb::Collection colPropiedades(const std::string& p_strObjeto);
    // Adds one finding with the extras every rule leaves empty.
    void AgregarError(errors::clsListaErrores& p_lista, int32_t p_lngCodigo, std::string& p_strObjeto,
                      const std::string& p_strCampo, const std::string& p_strValor);

    GestorObjetosRef m_GesObj;
    std::string m_strObjDeclarante;
    std::string m_strObjDeclaracion;
};

}  // namespace rules
