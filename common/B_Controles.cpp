/*
 * Reads, writes and prepares window controls through a type code that decides which named property
 * is used. A caller finds the control with booAsignarControl, sets it up with InicializarControl
 * and then moves its value in or out as text. Property access runs inside traps that show a box on
 * failure, so errors of a control do not reach the caller as exceptions.
 */
#include "common/B_Controles.h"

#include "platform/ErrorTrap.h"
#include "platform/MessageBox.h"
#include "runtime/Strings.h"

namespace B_Controles {

using platform::Buttons;
using platform::Icon;
using platform::MsgBox;
using platform::trapShow;

namespace {
// Used on type codes, alignments and S/N flags before they are compared. booAsignarControl and
// InicializarControl compare the type code as given, so there it must match exactly.
std::string tipoNormal(const std::string& t) { return vb::trimKey(t); }
}  // namespace

bool booAsignarControl(const std::shared_ptr<platform::Form>& p_Form, const std::string& p_strNombre,
                       int32_t p_lngIndice, const std::string& p_strTipo, platform::ControlRef& p_Control) {
    // The window is its own control here, so name and index are not used.
    if (p_strTipo == "FORM") {
        p_Control = p_Form;
        return true;
    }
    // The search result goes into a local first. If the search raises, the trap returns false and
    // the caller's reference still holds what it had.
    platform::ControlRef encontrado;
    if (!trapShow("Asignar control", [&] { encontrado = platform::findControl(*p_Form, p_strNombre, p_lngIndice); }))
        return false;
    p_Control = encontrado;
    return true;
}

void AsignarDescripcion(platform::Control& p_Control, const std::string& p_strTipo, const std::string& p_strCaption) {
    std::string t = tipoNormal(p_strTipo);
    trapShow("Control: Asignar Descripción", [&] {
        if (t == "LABEL" || t == "CHECK" || t == "OPTION" || t == "FORM" || t == "BOTON" || t == "FRAME" ||
            t == "MENU") {
            p_Control.Caption(p_strCaption);
        } else if (t != "TEXTBOX" && t != "CUSTOM_TEXTBOX" && t != "CUSTOM_SINO" && t != "COMBO") {
            // Reached just for an unknown type code; text boxes, the yes/no control and combos are
            // passed over in silence. The name is read in its own trap, so a failure there leaves
            // it blank and the message still appears.
            std::string nombre;
            platform::trapIgnore([&] { nombre = p_Control.Name(); });
            MsgBox("No se encuentra el tipo de control '" + p_strTipo + "' del control '" + nombre + "'", Buttons::OK,
                   Icon::Information, "Asignar Descripcion");
        }
    });
}

void RecuperarValorControl(platform::Control& p_Control, const std::string& p_strTipo, std::string& p_strValor) {
    std::string t = tipoNormal(p_strTipo);
    // Cleared before the trap, so a failure, an unknown type or a combo without a selection all
    // give an empty text.
    p_strValor.clear();
    trapShow("Control: Recuperar valor", [&] {
        if (t == "COMBO") {
            // An index of -1 means nothing is selected. Otherwise the result is the item's code,
            // not the text the user sees.
            int32_t i = vb::CLng(p_Control.get("ListIndex"));
            if (i > -1) p_strValor = vb::CStr(p_Control.get("ItemData", i));
        } else if (t == "TEXTBOX" || t == "CUSTOM_TEXTBOX" || t == "CUSTOM_SINO") {
            p_strValor = vb::Trim(vb::CStr(p_Control.get("Text")));
        } else if (t == "CHECK") {
            // A check box holds a number and just 1 counts as yes, while an option button holds a
            // true/false value and is converted as such.
            p_strValor = vb::CLng(p_Control.get("Value")) == 1 ? "S" : "N";
        } else if (t == "OPTION") {
            p_strValor = vb::CBool(p_Control.get("Value")) ? "S" : "N";
        } else if (t == "LABEL") {
            p_strValor = vb::Trim(p_Control.Caption());
        } else {
            MsgBox("Tipo de control no tratable: '" + p_strTipo + "'", Buttons::OK, Icon::Information,
                   "Recuperar Valor");
        }
    });
}

void AsignarValorControl(platform::Control& p_Control, const std::string& p_strTipo, const std::string& p_strValor) {
    std::string t = tipoNormal(p_strTipo);
    trapShow("Control: Asignar Valor", [&] {
        if (t == "COMBO") {
            // A blank or non-numeric code leaves the current selection as it is, without a
            // message.
            if (vb::Trim(p_strValor).empty() || !vb::IsNumeric(vb::Variant(p_strValor))) return;
            int32_t codigo = vb::CLng(vb::Variant(p_strValor));
            int32_t n = vb::CLng(p_Control.get("ListCount"));
            // The first item with the code is selected. With item codes 3, 7 and 9, the value "7"
            // sets the index to 1; a code that is not in the list leaves the selection unchanged.
            for (int32_t i = 0; i < n; ++i) {
                if (vb::CLng(p_Control.get("ItemData", i)) == codigo) {
                    p_Control.set("ListIndex", i);
                    break;
                }
            }
        } else if (t == "TEXTBOX" || t == "CUSTOM_TEXTBOX" || t == "CUSTOM_SINO") {
            p_Control.set("Text", p_strValor);
        } else if (t == "CHECK") {
            // A check box is set just by "S", whereas an option button is set by anything other
            // than "N".
            p_Control.set("Value", tipoNormal(p_strValor) == "S" ? 1 : 0);
        } else if (t == "OPTION") {
            p_Control.set("Value", tipoNormal(p_strValor) != "N");
        } else if (t == "LABEL") {
            p_Control.Caption(p_strValor);
        } else {
            MsgBox("Tipo de control no tratable: '" + p_strTipo + "'", Buttons::OK, Icon::Information, "Asignar Valor");
        }
    });
}

void InicializarControl(platform::Control& c, const std::string& p_strTipo, const std::string& p_strAlineacion,
                        const std::string& p_strFormatoGenerico, bool p_booSigno, bool p_booMayusculas,
                        int32_t p_lngLongitud, const std::string& p_strToolTip, int32_t p_lngDecimales,
                        int32_t p_lngNumeroMaximoDigitos, bool p_booCualquierCaracter, bool p_booAlfabeticos,
                        bool p_booDigitos, bool p_booEspacios, const std::string& p_strOtrosCaracteres,
                        const std::string& p_strProhibidos) {
    const std::string titulo = "Inicializar Control";
    const bool texto = p_strTipo == "TEXTBOX", propio = p_strTipo == "CUSTOM_TEXTBOX";
    // Sets one property inside its own trap, so a control that refuses one of them shows a box and
    // still receives the rest.
    auto paso = [&](const char* propiedad, const vb::Variant& valor) {
        trapShow(titulo, [&] { c.set(propiedad, valor); });
    };
    // The plain text box and the program's own one take the same length under different property
    // names; other types get no length.
    if (texto) paso("MaxLength", p_lngLongitud);
    if (propio) paso("lngMaxLength", p_lngLongitud);
    std::string a = tipoNormal(p_strAlineacion);
    // "DER" gives 1, "CEN" gives 2 and anything else gives 0.
    int32_t alineacion = a == "DER" ? 1 : a == "CEN" ? 2 : 0;
    if (propio) {
        paso("strFormato", p_strFormatoGenerico);
        paso("booSigno", p_booSigno);
        paso("booMayusculas", p_booMayusculas);
        paso("lngDecimales", p_lngDecimales);
        paso("lngNumeroMaximoDigitos", p_lngNumeroMaximoDigitos);
    }
    // This step applies to all types, but the program's own controls expose the tip under another
    // name.
    paso(propio || p_strTipo == "CUSTOM_SINO" ? "strToolTipText" : "ToolTipText", p_strToolTip);
    if (propio) paso("intAlineacion", alineacion);
    if (texto) paso("Alignment", alineacion);
    if (propio) {
        paso("booCualquierCaracter", p_booCualquierCaracter);
        paso("booAlfabeticos", p_booAlfabeticos);
        paso("booDigitos", p_booDigitos);
        paso("booEspacios", p_booEspacios);
        paso("strOtrosCaracteres", p_strOtrosCaracteres);
        paso("strProhibidos", p_strProhibidos);
    }
}

}  // namespace B_Controles
