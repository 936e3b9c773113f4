#pragma once
// The bindings of one screen (rows of INTERFACES_PAN, keyed by object and property) and the
// value traffic between a form's controls and object instances: preparing the controls,
// showing instances, taking typed values back, one grid row as tab-separated text, and the
// texts of a listing. The values collection holds the instances keyed by object name.
// The transfer members never let a failure escape: each failure is shown under "Transferencia"
// (or by the operation that met it), the row is skipped and the answer becomes False.
#include <memory>
#include <string>

#include "platform/Form.h"
#include "runtime/Collection.h"

namespace objects {
class clsgestorObjetos;
}

namespace screens {

class clsGestorPantallas;

class clsInterfazPantalla : public vb::Object {
public:
    // The manager that loaded the interface; not owned.
    clsGestorPantallas* GestorPantallas = nullptr;
    // Binding rows: PANTALLA, OBJETO, PROPIEDAD, CONTROL, INDICE, TIPOCONTROL, FORMATO, ALINEACION.
    vb::Collection Controles = vb::Collection::New();
    std::string strPantalla;

    const std::string& strKey() const { return strPantalla; }

    // One grid row: the screen texts of the bindings joined by one tab each.
    std::string strMEM_GRID(const vb::Collection& p_Valores, objects::clsgestorObjetos& p_GestorObjetos,
                            clsGestorPantallas* p_GestorPantallas, const std::string& p_strIdioma);
    // The screen texts of the bindings appended to p_colValoresListado, one per binding.
    void MEM_LIST(const vb::Collection& p_Valores, objects::clsgestorObjetos& p_GestorObjetos,
                  clsGestorPantallas* p_GestorPantallas, const std::string& p_strIdioma,
                  vb::Collection& p_colValoresListado);
    bool booPAN_INI(const std::shared_ptr<platform::Form>& p_Form, objects::clsgestorObjetos& p_GestorObjetos,
                    const std::string& p_strIdioma);
    bool booMEM_PAN(const std::shared_ptr<platform::Form>& p_Form, const vb::Collection& p_Valores,
                    objects::clsgestorObjetos& p_GestorObjetos, const std::string& p_strIdioma);
    bool booPAN_MEM(const std::shared_ptr<platform::Form>& p_Form, const vb::Collection& p_Valores,
                    objects::clsgestorObjetos& p_GestorObjetos, const std::string& p_strIdioma);
    // The control bound to the property; False (after "Obtener Control") when the screen does
    // not bind it, or when the form lacks the control.
    bool booObtenerControl(const std::shared_ptr<platform::Form>& p_Form, const std::string& p_strObjeto,
                           const std::string& p_strPropiedad, platform::ControlRef& p_Control);

private:
    enum class Direccion { Preparar = 0, MemoriaPantalla = 1, PantallaMemoria = 2, Rejilla = 3, Listado = 4 };
    bool Transferencia(const std::shared_ptr<platform::Form>& p_Form, const vb::Collection& p_Valores,
                       objects::clsgestorObjetos& p_GestorObjetos, Direccion p_Direccion, std::string& p_strFila,
                       const std::string& p_strIdioma, vb::Collection* p_Lista);
};

}  // namespace screens
