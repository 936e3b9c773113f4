#pragma once
// A window's controls reached through the screen tables' control type codes ("TEXTBOX",
// "CUSTOM_TEXTBOX", "CUSTOM_SINO", "COMBO", "LABEL", "CHECK", "OPTION", "FORM", "BOTON",
// "FRAME", "MENU") and their named properties: finding a control, its caption, its value as
// text (yes/no as "S"/"N") and its preparation from a field format. A combo's item codes are
// 32-bit whole numbers.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Form.h"

namespace B_Controles {

// The control of that name (index below 0) or element of that array; "FORM" (exactly) gives
// the window itself. p_Control is left alone when nothing is found.
bool booAsignarControl(const std::shared_ptr<platform::Form>& p_Form, const std::string& p_strNombre,
                       int32_t p_lngIndice, const std::string& p_strTipo, platform::ControlRef& p_Control);
void AsignarDescripcion(platform::Control& p_Control, const std::string& p_strTipo, const std::string& p_strCaption);
void RecuperarValorControl(platform::Control& p_Control, const std::string& p_strTipo, std::string& p_strValor);
void AsignarValorControl(platform::Control& p_Control, const std::string& p_strTipo, const std::string& p_strValor);
void InicializarControl(platform::Control& p_Control, const std::string& p_strTipo, const std::string& p_strAlineacion,
                        const std::string& p_strFormatoGenerico, bool p_booSigno, bool p_booMayusculas,
                        int32_t p_lngLongitud, const std::string& p_strToolTip, int32_t p_lngDecimales,
                        int32_t p_lngNumeroMaximoDigitos, bool p_booCualquierCaracter, bool p_booAlfabeticos,
                        bool p_booDigitos, bool p_booEspacios, const std::string& p_strOtrosCaracteres,
                        const std::string& p_strProhibidos);

}  // namespace B_Controles
