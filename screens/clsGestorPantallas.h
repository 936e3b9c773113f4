#pragma once
// The screens manager: loads the screen tables of a program database (formats from
// INTERFACES_PAN_FORMATOS, bindings from INTERFACES_PAN, captions from DEFINICIONES_PAN) into
// one screen interface and one screen definition per screen name, and one format per format
// name, all found without regard to case. Forms prepare themselves, and focus, enable,
// disable, empty and fill their bound controls through it; it also hands out the start-up
// window and shows the code-and-description pick list.
//
// Failures are shown under the operation's title and answered with its failure value (False,
// an empty text, nothing done); the control operations are silent once the control is found.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Form.h"
#include "runtime/Collection.h"
#include "screens/Ventanas.h"

namespace dbase {
class clsInterfazAlmacDAO36;
}
namespace objects {
class clsgestorObjetos;
}

namespace screens {

class clsFormato;
class clsInterfazPantalla;

class clsGestorPantallas {
public:
    clsGestorPantallas();
    ~clsGestorPantallas();
    clsGestorPantallas(const clsGestorPantallas&) = delete;
    clsGestorPantallas& operator=(const clsGestorPantallas&) = delete;

    // One clsInterfazPantalla per screen, under its screen name.
    const vb::Collection& Interfaces() const { return m_Interfaces; }
    void Interfaces(const vb::Collection& p) { m_Interfaces = p; }
    const vb::Collection& Interfaces_Campos() const { return m_Interfaces_Campos; }
    void Interfaces_Campos(const vb::Collection& p) { m_Interfaces_Campos = p; }
    const vb::Collection& Interfaces_CamposOrdenacion() const { return m_Interfaces_CamposOrdenacion; }
    void Interfaces_CamposOrdenacion(const vb::Collection& p) { m_Interfaces_CamposOrdenacion = p; }
    const vb::Collection& Interfaces_Tablas() const { return m_Interfaces_Tablas; }
    void Interfaces_Tablas(const vb::Collection& p) { m_Interfaces_Tablas = p; }
    // One clsDefinicionPantalla per screen, under its screen name.
    const vb::Collection& Definiciones() const { return m_Definiciones; }
    void Definiciones(const vb::Collection& p) { m_Definiciones = p; }
    const vb::Collection& Definiciones_Campos() const { return m_Definiciones_Campos; }
    void Definiciones_Campos(const vb::Collection& p) { m_Definiciones_Campos = p; }
    const vb::Collection& Definiciones_CamposOrdenacion() const { return m_Definiciones_CamposOrdenacion; }
    void Definiciones_CamposOrdenacion(const vb::Collection& p) { m_Definiciones_CamposOrdenacion = p; }
    const vb::Collection& Definiciones_Tablas() const { return m_Definiciones_Tablas; }
    void Definiciones_Tablas(const vb::Collection& p) { m_Definiciones_Tablas = p; }
    // One clsFormato per format, under its format name.
    const vb::Collection& Formatos() const { return m_Formatos; }
    void Formatos(const vb::Collection& p) { m_Formatos = p; }
    const vb::Collection& Formatos_Campos() const { return m_Formatos_Campos; }
    void Formatos_Campos(const vb::Collection& p) { m_Formatos_Campos = p; }
    const vb::Collection& Formatos_CamposOrdenacion() const { return m_Formatos_CamposOrdenacion; }
    void Formatos_CamposOrdenacion(const vb::Collection& p) { m_Formatos_CamposOrdenacion = p; }
    const vb::Collection& Formatos_Tablas() const { return m_Formatos_Tablas; }
    void Formatos_Tablas(const vb::Collection& p) { m_Formatos_Tablas = p; }

    // Empties and reads formats, bindings and captions, each only after the one before it
    // succeeded. False when any of them failed.
    bool booCargarGestorPantallas(dbase::clsInterfazAlmacDAO36& p_InterfazAlmacenamiento);
    // A new start-up window, neither loaded nor shown; nothing when no windows are installed.
    void ObtenerPantallaInicio(std::shared_ptr<PantallaInicio>& p_Form);
    // Shows the pick list modally. True with the chosen code and description; False with both
    // empty when the user cancels. A blank title is kept; an empty one becomes the council's name.
    bool booDesplegarListaDescripciones(vb::Collection& p_Lista, const std::string& p_strIdioma,
                                        std::string& p_strCodigo, std::string& p_strDescripcion,
                                        std::string& p_strTitulo, int32_t& p_lngAncho, int32_t& p_lngAlto,
                                        bool& p_booOrdenable, std::string& p_strCaptionOption1,
                                        std::string& p_strCaptionOption2);
    void Enfocar(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                 const std::shared_ptr<platform::Form>& p_Form, const std::string& p_strInterfaz);
    void Habilitar(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                   const std::shared_ptr<platform::Form>& p_Form, const std::string& p_strInterfaz);
    // Disables the control; the validating text box turns pale green when special, pale yellow
    // otherwise.
    void DesHabilitar(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                      const std::shared_ptr<platform::Form>& p_Form, const std::string& p_strInterfaz,
                      bool p_booEspecial);
    void Vaciar(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                const std::shared_ptr<platform::Form>& p_Form, const std::string& p_strInterfaz);
    void EnviarValor(const std::string& p_strObjeto, const std::string& p_strPropiedad, const vb::Variant& p_strValor,
                     const std::shared_ptr<platform::Form>& p_Form, const std::string& p_strInterfaz);
    // The control bound to the property on the screen; p_Control is nothing on False.
    bool booObtenerReferenciaControl(const std::shared_ptr<platform::Form>& p_Form, const std::string& p_strInterfaz,
                                     const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                     platform::ControlRef& p_Control);
    // Gives the controls that take one the language, then prepares the screen's bound controls.
    void InicializarInterfaz(const std::shared_ptr<platform::Form>& p_Form, objects::clsgestorObjetos& p_GestorObjetos,
                             const std::string& p_strInterfaz, const std::string& p_strIdioma);
    // OBJETO_PROPIEDAD, both trimmed and upper-cased.
    static std::string strClaveCampoInterfaz(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    // True for a blank name or a loaded format's name (trimmed).
    bool booExisteFormato(const std::string& p_strFormato) const;
    // Copies the loaded format (all but lngNumeroMaximoDigitos) into p_Fto; a name not loaded
    // is shown under an empty title and leaves p_Fto alone.
    void CopiarFormato(const std::string& p_strFto, clsFormato& p_Fto) const;

private:
    bool booLeer(dbase::clsInterfazAlmacDAO36& p_Almacen, vb::Collection& p_Campos, vb::Collection& p_Tablas,
                 vb::Collection& p_Orden, vb::Collection& p_Filas);
    bool booCargarFormatos(dbase::clsInterfazAlmacDAO36& p_Almacen);
    bool booCargarInterfaces(dbase::clsInterfazAlmacDAO36& p_Almacen);
    bool booCargarDefiniciones(dbase::clsInterfazAlmacDAO36& p_Almacen);
    // Runs an operation on the bound control once it is found.
    template <class F>
    void conControl(const std::shared_ptr<platform::Form>& p_Form, const std::string& p_strInterfaz,
                    const std::string& p_strObjeto, const std::string& p_strPropiedad, F&& p_accion);

    vb::Collection m_Interfaces;
    vb::Collection m_Interfaces_Campos;
    vb::Collection m_Interfaces_CamposOrdenacion;
    vb::Collection m_Interfaces_Tablas;
    vb::Collection m_Definiciones;
    vb::Collection m_Definiciones_Campos;
    vb::Collection m_Definiciones_CamposOrdenacion;
    vb::Collection m_Definiciones_Tablas;
    vb::Collection m_Formatos;
    vb::Collection m_Formatos_Campos;
    vb::Collection m_Formatos_CamposOrdenacion;
    vb::Collection m_Formatos_Tablas;
    vb::Collection m_Opciones;  // stays empty: no read is filtered
};

}  // namespace screens
