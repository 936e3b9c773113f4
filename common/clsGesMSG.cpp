/*
 * Loads a message table into memory and fills window texts from it. booCargar must run before the
 * other methods, which look a code up in colMensajes and take the entry for strIdioma, so a change
 * of language needs no reload. Both CargarMensajes members go through strMensaje, and thus show
 * its box for a missing code; they differ in how they read a control's tag and in what they show
 * when there is no text.
 */
#include "common/clsGesMSG.h"

#include "common/UTL_BAS.h"
#include "platform/ErrorTrap.h"
#include "platform/MessageBox.h"
#include "runtime/Strings.h"

namespace common {

using platform::trapIgnore;
using platform::trapQuiet;

bool clsGesMSG::booCargar(const platform::DatabaseRef& p_Dtb) {
    // The old messages are dropped before the query, so a failed load leaves none of them behind.
    return platform::trapShowOr("", false, [&] {
        while (colMensajes.Count() > 0) colMensajes.Remove(1);
        vb::Collection filas = vb::Collection::New();
        std::string sql = "SELECT " + strCampoCas + "," + strCampoEus + "," + strCampoCodigo + " FROM " + strTabla;
        if (!UTL_BAS::booConsultaBaseDatos(p_Dtb, filas, sql, 0, "", false, false)) return false;
        std::string cas = vb::trimKey(strCampoCas), eus = vb::trimKey(strCampoEus);
        std::string codigo = vb::trimKey(strCampoCodigo);
        // Rows are moved from the head of the result one at a time. If one raises, for example on
        // a repeated code, the result is false and the messages stored so far remain.
        while (filas.Count() > 0) {
            vb::Collection fila = filas.Sub(1);
            vb::Collection entrada = vb::Collection::New();
            entrada.Add(fila.Item(cas), "C");
            entrada.Add(fila.Item(eus), "E");
            colMensajes.Add(entrada, vb::CStr(fila.Item(codigo)));
            filas.Remove(1);
        }
        return true;
    });
}

std::string clsGesMSG::strMensaje(const std::string& p_strCodigo) const {
    std::string texto;
    // One trap covers both an unknown code and a language that the entry lacks.
    if (!trapQuiet([&] { texto = vb::CStr(colMensajes.Sub(p_strCodigo).Item(strIdioma)); })) {
        platform::MsgBox("No se pudo encontrar el mensaje '" + p_strCodigo + "' en el idioma '" + strIdioma + "'.",
                         platform::Buttons::OK, platform::Icon::Information);
        return {};
    }
    return texto;
}

void clsGesMSG::CargarMensajes(platform::Form& p_Form, const std::string& p_strCodigoCaption) const {
    if (!p_strCodigoCaption.empty()) trapIgnore([&] { p_Form.Caption(strMensaje(p_strCodigoCaption)); });
    std::vector<platform::ControlRef> controles;
    trapIgnore([&] { controles = p_Form.Controls(); });
    for (auto& c : controles) {
        // A trap per control keeps one failing control from stopping the rest.
        trapIgnore([&] {
            std::string tag = c->Tag();
            if (!tag.empty() && c->has("Caption")) c->Caption(strMensaje(tag));
        });
    }
}

void clsGesMSG::CargarMensajes(platform::Form& p_Form, const std::string& p_strCodigoCaption,
                               bool p_booCargarMensajesConPrefijoMSG) const {
    auto conPrefijo = [](const std::string& texto, const char* prefijo) {
        // A tag " msg: a12 " becomes "MSG: A12", its first four characters match, and "A12" is
        // returned. Without the prefix the result is empty, which the callers take as no code.
        std::string t = vb::trimKey(texto);
        return vb::Left(t, 4) == prefijo ? vb::Trim(vb::Mid(t, 5)) : std::string();
    };
    auto mensajeOCodigo = [&](const std::string& codigo) {
        std::string texto = strMensaje(codigo);
        return texto.empty() ? codigo : texto;
    };
    if (!p_strCodigoCaption.empty()) trapIgnore([&] { p_Form.Caption(strMensaje(p_strCodigoCaption)); });
    std::vector<platform::ControlRef> controles;
    trapIgnore([&] { controles = p_Form.Controls(); });
    for (auto& c : controles) {
        trapIgnore([&] {
            std::string codigo =
                p_booCargarMensajesConPrefijoMSG ? conPrefijo(c->Tag(), "MSG:") : vb::trimKey(c->Tag());
            if (!codigo.empty() && c->has("Caption")) c->Caption(mensajeOCodigo(codigo));
        });
        // The tool tip has its own trap, so it is still handled when setting the caption fails.
        trapIgnore([&] {
            if (!c->has("ToolTipText")) return;
            std::string codigo = conPrefijo(vb::CStr(c->get("ToolTipText")), "TTT:");
            if (!codigo.empty()) c->set("ToolTipText", mensajeOCodigo(codigo));
        });
    }
}

}  // namespace common
