/*
 * Keeps two in-memory lists, simple messages found by code and screen captions scanned in order,
 * and serves both in the language set at the moment of the call. The two database loaders share
 * cargar, which passes each row to the same methods that callers use to add single entries.
 * Loading adds to what is already held and clears nothing, so several queries can be combined.
 * Entries must be in place before a message is asked for or a window is filled.
 */
#include "common/clsGesMsgSencillo.h"

#include "common/UTL_BAS.h"
#include "platform/ErrorTrap.h"
#include "platform/MessageBox.h"
#include "runtime/Strings.h"

namespace common {

using platform::Buttons;
using platform::Icon;
using platform::MsgBox;
using platform::trapIgnore;
using platform::trapQuiet;
using platform::trapShow;
using platform::trapShowOr;

bool clsGesMsgSencillo::cargar(const platform::DatabaseRef& db, const std::string& sql, const std::string& titulo,
                               bool pantalla) {
    vb::Collection filas = vb::Collection::New();
    // The columns are read by position below, so their order in the SELECT matters and their names
    // do not, apart from CODIGO, which is handed to the query.
    if (!UTL_BAS::booConsultaDAO(db, filas, sql, 0, "CODIGO", false, false)) return false;
    bool ok = true;
    for (const auto& e : filas) {
        vb::Collection fila = vb::Collection::from(e.value);
        if (pantalla) {
            int32_t indice = 0;
            // A control index that does not convert to a number is reported under the loader's
            // title and ends the load.
            if (!trapShow(titulo, [&] { indice = vb::CLng(fila.Item(3)); })) return false;
            ok = booAgregarMensajePantalla(vb::CStr(fila.Item(1)), vb::CStr(fila.Item(2)), indice,
                                           vb::CStr(fila.Item(4)), vb::CStr(fila.Item(5)));
        } else {
            ok = booAgregarMensajeSimple(vb::CStr(fila.Item(1)), vb::CStr(fila.Item(2)), vb::CStr(fila.Item(3)));
        }
        // The first entry refused stops the load; those added before it stay.
        if (!ok) return false;
    }
    return true;
}

bool clsGesMsgSencillo::booCargarMensajesSimplesBD(const platform::DatabaseRef& p_Dtb, const std::string& p_strSQL) {
    return trapShowOr("booCargarMensajesSimplesBD", false,
                      [&] { return cargar(p_Dtb, p_strSQL, "booCargarMensajesSimplesBD", false); });
}

bool clsGesMsgSencillo::booCargarMensajesPantallaBD(const platform::DatabaseRef& p_Dtb, const std::string& p_strSQL) {
    return trapShowOr("booCargarMensajesPantallaBD", false,
                      [&] { return cargar(p_Dtb, p_strSQL, "booCargarMensajesPantallaBD", true); });
}

bool clsGesMsgSencillo::booAgregarMensajeSimple(const std::string& p_strCodigo, const std::string& p_strTxtCas,
                                                const std::string& p_strTxtEus) {
    return trapShow("booAgregarMensajeSimple", [&] {
        // The normalised code serves both as the CODIGO field and as the key, so the two agree.
        std::string codigo = vb::trimKey(p_strCodigo);
        vb::Collection entrada = vb::Collection::New();
        entrada.Add(codigo, "CODIGO");
        entrada.Add(p_strTxtCas, "TXT_CAS");
        entrada.Add(p_strTxtEus, "TXT_EUS");
        m_colSimples.Add(entrada, codigo);
    });
}

bool clsGesMsgSencillo::booAgregarMensajePantalla(const std::string& p_strPantalla, const std::string& p_strControl,
                                                  int32_t p_lngIndex, const std::string& p_strTxtCas,
                                                  const std::string& p_strTxtEus) {
    return trapShow("booAgregarMensajePantalla", [&] {
        vb::Collection entrada = vb::Collection::New();
        entrada.Add(vb::trimKey(p_strPantalla), "PANTALLA");
        entrada.Add(p_strControl, "CONTROL_NAME");
        entrada.Add(p_lngIndex, "CONTROL_INDEX");
        entrada.Add(p_strTxtCas, "TXT_CAS");
        entrada.Add(p_strTxtEus, "TXT_EUS");
        // Screen entries are added without a key, because several belong to one screen and are
        // found by going through the list.
        m_colPantalla.Add(entrada);
    });
}

std::string clsGesMsgSencillo::strObtenerMensaje(const std::string& p_strCodigo) const {
    if (!m_colSimples.Exists(p_strCodigo)) {
        MsgBox("No se pudo encontrar el mensaje '" + p_strCodigo + "' en el idioma '" + strIdioma + "'.", Buttons::OK,
               Icon::Information);
        return {};
    }
    // The column is chosen on each call, so changing strIdioma takes effect at once.
    return vb::CStr(m_colSimples.Sub(p_strCodigo).Item(columna()));
}

void clsGesMsgSencillo::Pantalla_CargarMensajes(platform::Form& p_Form, const std::string& p_strPantalla) const {
    // Stored screen names went through the same normalisation, which is what lets the plain
    // comparison below match them.
    std::string pantalla = vb::trimKey(p_strPantalla);
    for (const auto& e : m_colPantalla) {
        // The trap and the returns inside it concern one entry only; the loop always goes on to
        // the next.
        trapIgnore([&] {
            vb::Collection entrada = vb::Collection::from(e.value);
            if (vb::CStr(entrada.Item("PANTALLA")) != pantalla) return;
            std::string nombre = vb::CStr(entrada.Item("CONTROL_NAME"));
            int32_t indice = vb::CLng(entrada.Item("CONTROL_INDEX"));
            std::string texto = vb::CStr(entrada.Item(columna()));
            // An entry with no name but another index is not the window's caption and goes on to
            // the control search.
            if (nombre.empty() && indice == 0) {
                p_Form.Caption(texto);
                return;
            }
            platform::ControlRef control;
            // A control that cannot be found is announced in a box of its own, instead of being
            // passed over by the outer trap.
            if (!trapQuiet([&] { control = platform::findControl(p_Form, nombre, indice); })) {
                MsgBox("No se encuentra el control " + nombre + "(" + std::to_string(indice) + ") de la pantalla '" +
                           pantalla + "'.",
                       Buttons::OK, Icon::Information);
                return;
            }
            // Entries apply in the order they were added, so the last of two for the same control
            // decides its caption.
            control->Caption(texto);
        });
    }
}

}  // namespace common
