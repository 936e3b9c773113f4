#pragma once
// The checks a document passes before it is stored: mandatory data, the tax identifiers of
// taxpayer (appellant) and representative, the appeal's bank account, the allegations and
// documentation texts, the representative's block and the contested act. Each reads the values
// of the document's instance through the library's object manager; a fault appends one error
// record {"COD", "OBJ", "CMP1", "CMP2", "TIP"} to the caller's list, writes the property at
// fault into p_strProp and gives False. A run-time failure shows a box under the check's title.
#include <string>
#include <vector>

#include "runtime/Collection.h"

namespace attached {

class clsValidaciones {
public:
    // First mandatory property of the window p_strForm (every window when empty) that is empty.
    bool booCamposObligatorios(const std::string& p_strObjeto, std::string& p_strProp, const std::string& p_strForm,
                               const vb::Collection& p_colDatos, vb::Collection& p_colErrores);
    // The same, passing over the properties named (a document without year and period).
    bool booCamposObligatorios(const std::string& p_strObjeto, std::string& p_strProp, const std::string& p_strForm,
                               const vb::Collection& p_colDatos, vb::Collection& p_colErrores,
                               const std::vector<std::string>& p_colExcluidas);
    // The one property p_strProp, whatever window edits it.
    bool booCampoObligatorio(const std::string& p_strObjeto, const std::string& p_strProp,
                             const vb::Collection& p_colDatos, vb::Collection& p_colErrores);
    // The taxpayer's identifier (always) or the representative's (when given).
    bool booNIF_Correcto(const std::string& p_strObjeto, std::string& p_strProp, const vb::Collection& p_colDatos,
                         vb::Collection& p_colErrores, bool p_booContribuyente);
    // The appellant's account, when any of its parts is given.
    bool booDatosBancarios_Correctos(const std::string& p_strObjeto, std::string& p_strProp,
                                     const vb::Collection& p_colDatos, vb::Collection& p_colErrores);
    // Warning "AVI" 1 when neither text is written.
    bool booAlegDocRellenas(const std::string& p_strObjeto, std::string& p_strProp, const vb::Collection& p_colDatos,
                            vb::Collection& p_colErrores);
    bool booDatosRepresentanteCorrectos(const std::string& p_strObjeto, std::string& p_strProp,
                                        const vb::Collection& p_colDatos, vb::Collection& p_colErrores);
    // Exactly one of the seven act marks of RECURSO is set ("S" or "X", case ignored).
    bool booActoRecurrido(std::string& p_strProp, const vb::Collection& p_colDatos, vb::Collection& p_colErrores);

private:
    bool booCampoRepresentanteVacio(const std::string& p_strPropiedad, const std::string& p_strObjeto,
                                    const vb::Collection& p_colDatos, vb::Collection& p_colErrores);
    void AñadirError(int32_t p_lngCodigo, const std::string& p_strObjeto, const std::string& p_strTipo,
                     vb::Collection& p_colErrores, const std::string& p_strCampo1 = {},
                     const std::string& p_strCampo2 = {});
    bool booExisteDatoRepresentante(const std::string& p_strObjeto, const std::string& p_strPrefijo,
                                    const vb::Collection& p_colDatos);
};

}  // namespace attached
