/*
 * Keeps numbered texts in a collection and finds them by code; adding and looking up build the key
 * with the same clave, and a window's captions go through strMensaje too.
 */
#include "tools/clsGesMsgDll.h"

#include "platform/ErrorTrap.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"

namespace tools {

namespace {

// The whole number at the start of a text; 0 when it does not start with one.
int32_t codigoDe(const std::string& p_strTexto) {
    int32_t codigo = 0;
    // The trap swallows a failed conversion, and codigo then keeps its 0.
    platform::trapIgnore([&] { codigo = vb::CLng(vb::Val(p_strTexto)); });
    return codigo;
}

std::string clave(int32_t p_lngCodigo) { return "M" + std::to_string(p_lngCodigo); }

}  // namespace

void clsGesMsgDll::CargarMensaje(const std::string& p_strMensaje, const std::string& p_strCodigo) {
    platform::trapShow("CargarMensaje", [&] {
        if (!m_colMensajes) m_colMensajes = vb::Collection::New();
        m_colMensajes.Add(p_strMensaje, clave(codigoDe(p_strCodigo)));
    });
}

std::string clsGesMsgDll::strMensaje(int32_t p_lngCodigo, const std::string& p_strMensajeDefecto) const {
    const std::string k = clave(p_lngCodigo);
    // There is no collection before the first CargarMensaje, so that is tested before Exists.
    if (m_colMensajes && m_colMensajes.Exists(k)) return vb::CStr(m_colMensajes.Item(k));
    return "$" + p_strMensajeDefecto;
}

void clsGesMsgDll::CargarMensajesFormulario(platform::Form& p_Form) const {
    std::vector<platform::ControlRef> controles;
    platform::trapIgnore([&] { controles = p_Form.Controls(); });
    for (const auto& control : controles) {
        // Each control has its own trap, so a failure on one leaves the rest to be done. The tag
        // "m65" becomes "M65" and takes text 65.
        platform::trapIgnore([&] {
            std::string tag = vb::trimKey(control->Tag());
            std::string caption = control->Caption();
            if (vb::Len(tag) < 2 || caption.empty() || vb::Left(tag, 1) != "M") return;
            control->Caption(strMensaje(codigoDe(vb::Mid(tag, 2)), caption));
        });
    }
}

}  // namespace tools
