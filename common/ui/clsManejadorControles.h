#pragma once
// The form-control manager a window keeps for its lifetime: controls that follow the window's
// size by a share of its change, controls whose value is remembered in an INI file, the
// enabled state of every control saved, all disabled and put back, and controls found by tag.
// Geometry is in the window's twips. No member raises a failure to its caller.
//
// One class serves every component. What differed between the components' builds is expressed
// as Opciones: the INI file of the remembered controls (the program's own, one named after a
// module, or one the caller passes to each load and save) and the small object manager's
// convention for the registrations. The print windows' tag registry is part of the one class.
#include <QWidget>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "common/clsMiniGesObj.h"
#include "platform/Form.h"

namespace common {

class clsManejadorControles {
public:
    struct Opciones {
        // INI file of the controls with memory; empty: beside the program, named after it.
        std::string strFicheroConfiguracion;
        clsMiniGesObj::Convencion convencionObjetos = clsMiniGesObj::Convencion::Comun();

        // The common library's build: the program's INI file.
        static Opciones Comun() { return {}; }
        // A component's build: an INI file named after the module, in the program's folder.
        static Opciones Modulo(const std::string& p_strModulo);
        // The print windows' build: the INI file comes with each load and save.
        static Opciones Impresion() { return {{}, clsMiniGesObj::Convencion::Impresion()}; }
    };

    explicit clsManejadorControles(Opciones p_opciones = Opciones::Comun());

    // Full path of the INI file of the controls with memory.
    std::string strFicheroConfiguracion;

    void InicializarFormularioNormal(const platform::Form& p_Form);
    void InicializarFormularioMdiChild(const platform::Form& p_Form, int32_t p_lngWidth, int32_t p_lngHeight);
    void AsignarControlAdaptable(const platform::Control& p_Control, bool p_booControlarAncho, bool p_booControlarAlto,
                                 bool p_booDesplazarHorizontal, bool p_booDesplazarVertical,
                                 int32_t p_lngProporcionAncho = 1, int32_t p_lngProporcionAlto = 1);
    void AsignarControlConMemoria(const platform::Control& p_Control, const std::string& p_strSeccion,
                                  const std::string& p_strVariable, const std::string& p_strVDefecto);
    void CargarControlesConMemoria(const platform::Form& p_Form);
    void CargarControlesConMemoria(const platform::Form& p_Form, const std::string& p_strFicheroConfiguracion);
    void GuardarControlesConMemoria(const platform::Form& p_Form);
    void GuardarControlesConMemoria(const platform::Form& p_Form, const std::string& p_strFicheroConfiguracion);
    void Resize(const platform::Form& p_Form);
    void GuardarEstadoControles(const platform::Form& p_frmForm);
    void RecuperarEstadoControles(const platform::Form& p_frmForm);
    void DeshabilitarControles(const platform::Form& p_frmForm);
    void RecuperarTagControles(const platform::Form& p_Form);
    std::string strValorControl(const std::string& p_strTag) const;
    void strValorControl(const std::string& p_strTag, const std::string& p_strValor);

    // The same members on Qt widgets.
    void InicializarFormularioNormal(QWidget* p_Form);
    void InicializarFormularioMdiChild(QWidget* p_Form, int32_t p_lngWidth, int32_t p_lngHeight);
    void AsignarControlAdaptable(QObject* p_Control, bool p_booControlarAncho, bool p_booControlarAlto,
                                 bool p_booDesplazarHorizontal, bool p_booDesplazarVertical,
                                 int32_t p_lngProporcionAncho = 1, int32_t p_lngProporcionAlto = 1);
    void AsignarControlConMemoria(QObject* p_Control, const std::string& p_strSeccion, const std::string& p_strVariable,
                                  const std::string& p_strVDefecto);
    void CargarControlesConMemoria(QWidget* p_Form);
    void GuardarControlesConMemoria(QWidget* p_Form);
    void Resize(QWidget* p_Form);
    void GuardarEstadoControles(QWidget* p_frmForm);
    void RecuperarEstadoControles(QWidget* p_frmForm);
    void DeshabilitarControles(QWidget* p_frmForm);
    void RecuperarTagControles(QWidget* p_Form);

    // The registered entries, for windows that inspect them.
    const vb::Collection& colControlesAdaptables() const { return m_colControlesAdaptables; }
    const vb::Collection& colControlesConMemoria() const { return m_colControlesConMemoria; }
    const vb::Collection& colEstadoControles() const { return m_colEstadoControles; }

private:
    bool booFormularioInicializado() const;
    vb::Collection nuevaEntrada(const char* objeto, const platform::Control& control);
    void RedimensionarControl(const platform::Form& form, const vb::Collection& entrada, int32_t dW, int32_t dH);
    void RestaurarControl(const vb::Collection& estado, const platform::Form& form);
    template <class F>
    void recorrerMemoria(const std::string& fichero, const std::string& titulo, F&& paso);
    static std::string strLeerVariable(const std::string& fichero, const std::string& seccion, const std::string& clave,
                                       const std::string& defecto);
    static void GrabarVariable(const std::string& fichero, const std::string& seccion, const std::string& clave,
                               const std::string& valor);

    int32_t m_lngAnchoReferencia = -1;
    int32_t m_lngAltoReferencia = -1;
    clsMiniGesObj m_objGesObj;
    vb::Collection m_colControlesAdaptables;
    vb::Collection m_colControlesConMemoria;
    vb::Collection m_colEstadoControles;
    std::unordered_map<std::string, platform::ControlRef> m_colControlesTag;
};

}  // namespace common
