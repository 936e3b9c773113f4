/*
 * Owns the identifier change window, sets it up and answers its questions. The constructor tells
 * the window which tables and database to rewrite and hands it a pointer back to this object;
 * ModificarNif then shows it, and on a click the window calls booCargarMensajes and, on Accept,
 * booValidarNif. The caller sets the window's fields and reads its result through frmNif.
 */
#include "main/returns/ui/clsModNifPrivada.h"

#include "common/UTL_FIC.h"
#include "main/returns/ui/F_NIF.h"
#include "main/startup/FicherosPrograma.h"
#include "main/startup/ZEPRA_MAIN.h"
#include "platform/ErrorTrap.h"
#include "platform/ui/Formulario.h"
#include "runtime/Strings.h"

namespace returns::ui {

namespace Z = startup::ZEPRA_MAIN;

clsModNifPrivada::clsModNifPrivada() {
    platform::TrapSteps paso("");
    paso([&] { m_frmNif = std::make_unique<F_NIF>(); });
    // The rest only configures the window, so it is skipped when the window could not be created.
    if (!m_frmNif) return;
    paso([&] {
        auto& publica = m_frmNif->objModNifPublica;
        publica.booAgregarTabla("DECLARANTES", "NIF");
        publica.strTablaPersonas = "PERSONAS";
        publica.strCampoNifPersonas = "NIF";
        publica.strCampoNombrePersonas = "NOMBRE";
    });
    paso([&] { m_frmNif->strBaseDatos = UTL_FIC::strComponerRuta(Z::gstrCarpetaTrabajo, startup::kBDTrabajo); });
    // Not an owning pointer: the window lives inside this object. Accept is refused while it is
    // null.
    m_frmNif->objModNifPrivada = this;
}

// Defined here, where F_NIF is a complete type, as unique_ptr needs in order to delete it.
clsModNifPrivada::~clsModNifPrivada() = default;

std::string clsModNifPrivada::strIdioma() const { return m_frmNif ? m_frmNif->strIdioma : std::string("C"); }

void clsModNifPrivada::ModificarNif() {
    // The window takes the old identifier at its first showing only, so each change needs a new
    // object of this class.
    platform::trapShow("Modificar Nif", [&] { platform::ui::mostrarModal(*m_frmNif); });
}

bool clsModNifPrivada::booCargarMensajes() {
    return platform::trapShow("Cargar Mensajes", [&] {
        // Read at every call, so the texts follow the language the window has at the time of the
        // click.
        const std::string idioma = strIdioma();
        m_frmNif->objModNifPublica.strMSG_NifCoincidente = Z::varObtenerMensaje("NIF", 1, idioma);
        m_frmNif->objModNifPublica.strMSG_DeseaContinuar = Z::varObtenerMensaje("NIF", 2, idioma);
        m_frmNif->strMSG_NoSeModificoNif = Z::varObtenerMensaje("VAL", 19, idioma);
        m_frmNif->strMSG_NifIncorrecto = Z::varObtenerMensaje("VAL", 7, idioma);
    });
}

bool clsModNifPrivada::booValidarNif(const std::string& p_strTabla, const std::string& p_strNif,
                                     std::string& p_strMensaje) {
    return platform::trapShowOr("Validar Nif", false, [&] {
        if (p_strTabla != "DECLARANTES") {
            p_strMensaje = "No se puede modificar Nif del objeto '" + p_strTabla + "'.";
            return false;
        }
        // Compared without outer blanks and in capitals, so " x0000000t " is refused too.
        if (vb::UCase(vb::Trim(p_strNif)) == "X0000000T") {
            p_strMensaje = Z::varObtenerMensaje("PAN", 70, strIdioma());
            return false;
        }
        if (booExisteNifDeclarante(p_strNif)) {
            p_strMensaje = Z::varObtenerMensaje("CLS", 3, strIdioma());
            return false;
        }
        return true;
    });
}

bool clsModNifPrivada::booExisteNifDeclarante(const std::string& p_strNif) {
    return platform::trapShowOr("Existe Nif Declarante", false, [&] {
        auto rs = Z::gobjBDEscritura->Dtb()->query("SELECT NIF FROM DECLARANTES WHERE NIF = ?", {p_strNif});
        // One row is enough to know that the identifier is taken.
        return !rs->eof();
    });
}

}  // namespace returns::ui
