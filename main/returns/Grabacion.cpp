/*
 * Runs statements on the program's working database and holds the checks and texts that the record
 * classes use around them. A save first passes its instance through the text check, then may
 * compare the stored record's text with the one taken when it was read, and finally runs its
 * statement. A record that changed in between is refused with a box.
 */
#include "main/returns/Grabacion.h"

#include <algorithm>

#include "main/startup/FicherosPrograma.h"
#include "main/startup/ZEPRA_MAIN.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Encoding.h"
#include "platform/ErrorTrap.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"
#include "runtime/Strings.h"

namespace returns::Grabacion {

namespace Z = startup::ZEPRA_MAIN;

bool booEjecutar(const std::string& p_strSQL, bool p_booMensajeError, bool p_booMensajeSiDuplicado) {
    dbase::clsInterfazAlmacDAO36& bd = vb::existing(Z::gobjBDEscritura);
    if (!bd.booEjecutarSQL(p_strSQL, p_booMensajeError, p_booMensajeSiDuplicado)) return false;
    // Only a text that begins with UPDATE is judged by its affected rows; an INSERT or DELETE is
    // True once the storage interface accepts it, so deleting a row that is already gone counts as
    // done.
    if (vb::Left(vb::trimKey(p_strSQL), 7) != "UPDATE " || bd.lngRegistrosAfectados() > 0) return true;
    if (p_booMensajeError)
        platform::MsgBox(platform::text(platform::Txt::RegistroNoExiste), platform::Buttons::OK,
                         platform::Icon::Information, "Error de grabación en Base de Datos ");
    return false;
}

platform::DatabaseRef dtbEscritura() {
    const platform::DatabaseRef& dtb = vb::existing(Z::gobjBDEscritura).Dtb();
    if (!dtb) vb::raise(vb::errObjectNotSet);
    return dtb;
}

bool booTextosAdmisibles(const vb::Collection& p_colDatos, const std::string& p_strObjeto,
                         const std::string& p_strTitulo) {
    vb::Collection instancia = vb::Collection::from(p_colDatos.Item(p_strObjeto));
    for (const auto& e : instancia) {
        if (!e.value.isString()) continue;
        const std::string texto = vb::CStr(e.value);
        // The cast matters for UTF-8 bytes above 0x7F: the first byte of ñ, 0xC3, is -61 as a
        // signed char and would count as below 0x20.
        const bool control = std::any_of(texto.begin(), texto.end(),
                                         [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
        bool perdido = false;
        if (!control) platform::toCp1252(texto, &perdido);
        if (!control && !perdido && platform::isUtf8(texto)) continue;
        // The field is named by its caption, as the window shows it.
        const std::string campo = platform::trapQuietOr(std::string(), [&] {
            return vb::existing(Z::gobjGestorObjetos).strDescripcion(p_strObjeto, e.key, platform::causeLanguage());
        });
        // A caption that cannot be looked up, or is blank, gives way to the property's own key.
        const std::string nombre = vb::Trim(campo).empty() ? e.key : vb::Trim(campo);
        platform::MsgBox(control ? platform::text(platform::Txt::DatoConControl, nombre)
                                 : platform::text(platform::Txt::DatoNoGuardable, nombre),
                         platform::Buttons::OK, platform::Icon::Information, p_strTitulo);
        return false;
    }
    return true;
}

std::string strHuella(const vb::Collection& p_colInstancia) {
    if (!p_colInstancia) return {};
    // The leading R keeps the text of a stored record from being empty, which stands for no
    // record. The separators after each key, kind and value keep neighbours from running together:
    // AB then C differs from A then BC.
    std::string huella = "R";
    for (const auto& e : p_colInstancia) {
        if (e.value.isObject()) continue;
        // The value's kind with its text, so that an empty text and an empty value differ.
        huella += vb::UCase(e.key) + "\x1f" + std::to_string(static_cast<int>(e.value.type())) + "\x1f" +
                  (e.value.isNull() || e.value.isEmpty() ? std::string() : vb::CStr(e.value)) + "\x1e";
    }
    return huella;
}

void AvisarRegistroCambiado(const std::string& p_strAhora, const std::string& p_strIdioma) {
    platform::MsgBox(p_strAhora.empty()
                         ? platform::textIn(vb::trimKey(p_strIdioma) == "E", platform::Txt::RegistroBorradoNoGuardado)
                         : Z::varObtenerMensaje("PAN", 71, p_strIdioma),
                     platform::Buttons::OK, platform::Icon::Information, startup::kTituloAplicacion);
}

vb::Collection colConjunto(std::initializer_list<std::pair<const char*, vb::Collection>> p_Instancias) {
    vb::Collection conjunto = vb::Collection::New();
    for (const auto& [objeto, instancia] : p_Instancias) conjunto.Add(instancia, objeto);
    return conjunto;
}

}  // namespace returns::Grabacion
