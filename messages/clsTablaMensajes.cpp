/*
 * Keeps the two texts of each code as separate entries of one keyed collection. Adding and looking
 * up build the key with the same helper, so a text is found only when both the padded code and the
 * language letter agree. Failures end in a message box plus False or an empty string.
 */
#include "messages/clsTablaMensajes.h"

#include <cstdlib>

#include "platform/ErrorTrap.h"
#include "runtime/Strings.h"

namespace messages {

namespace {
std::string strClave(int32_t codigo, const std::string& idioma) {
    return "K_" + clsTablaMensajes::strCodigoRelleno(codigo) + "_" + idioma;
}
}  // namespace

std::string clsTablaMensajes::strCodigoRelleno(int32_t p_lngCodigo) {
    // Widened to 64 bits first, because the lowest int32_t has no positive counterpart in 32 bits.
    std::string digitos = std::to_string(std::llabs(static_cast<long long>(p_lngCodigo)));
    if (digitos.size() < 6) digitos.insert(0, 6 - digitos.size(), '0');
    return (p_lngCodigo < 0 ? "-" : "") + digitos;
}

void clsTablaMensajes::Inicializar() {
    m_strNombre.clear();
    m_colTextos.Clear();
}

bool clsTablaMensajes::booAgregarMensaje(int32_t p_lngIndice, const std::string& p_strMensaje_CAS,
                                         const std::string& p_strMensaje_EUS) {
    // Each text has its own trap, so a refused Spanish text does not keep the Basque one from
    // being tried: a repeated code shows two boxes.
    bool cas =
        platform::trapShow("Agregar Mensaje", [&] { m_colTextos.Add(p_strMensaje_CAS, strClave(p_lngIndice, "C")); });
    bool eus =
        platform::trapShow("Agregar Mensaje", [&] { m_colTextos.Add(p_strMensaje_EUS, strClave(p_lngIndice, "E")); });
    return cas && eus;
}

std::string clsTablaMensajes::strMensaje(int32_t p_lngIndice, const std::string& p_strIdioma) const {
    const std::string idioma = vb::trimKey(p_strIdioma) == "E" ? "E" : "C";
    const std::string clave = strClave(p_lngIndice, idioma);
    if (m_colTextos.Exists(clave)) return m_colTextos.Item(clave).asString();
    platform::MsgBox("No se encuentra el mensaje número '" + std::to_string(p_lngIndice) + "':'" + p_strIdioma +
                         "' en la tabla '" + m_strNombre + "'",
                     platform::Buttons::OK, platform::Icon::Exclamation, "Mensaje");
    return {};
}

}  // namespace messages
