/*
 * Keeps four registries for a window: controls that follow its size, controls whose values live in
 * an INI file, saved enabled states, and controls found by tag. The window first gives its
 * reference size through one of the two initialising methods, and registering a control of the
 * first two kinds is refused with a message until then. Entries of the first three registries hold
 * a control's name and index, so the form passed to a later call is searched again, while the tag
 * map holds the controls themselves. Failures are trapped step by step, so one control's failure
 * lets the rest go on.
 */
#include "common/ui/clsManejadorControles.h"

#include <cmath>

#include "platform/App.h"
#include "platform/ErrorTrap.h"
#include "platform/IniFile.h"
#include "platform/MessageBox.h"
#include "platform/ui/Formulario.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"

namespace common {

using platform::Buttons;
using platform::Icon;
using platform::MsgBox;
using platform::trapIgnore;
using platform::trapQuiet;
using platform::trapQuietOr;
using platform::trapShow;

namespace {

// Object names under which the small object manager knows the two kinds of entry: kObj1 for those
// in m_colControlesAdaptables, kObj2 for those in m_colControlesConMemoria. An entry must be read
// with the same name it was created with.
const char* const kObj1 = "OBJ1";
const char* const kObj2 = "OBJ2";

// The program's folder, a "/" when needed, the name and ".INI".
std::string iniBesideProgram(const std::string& nombre) {
    std::string carpeta = platform::App::instance().path();
    // An empty folder gets no "/", so the result is then the bare file name and not a path at the
    // root.
    if (!carpeta.empty() && carpeta.back() != '/' && carpeta.back() != '\\') carpeta += "/";
    return carpeta + nombre + ".INI";
}

std::string programName() {
    std::string n = platform::App::instance().exeName();
    size_t dot = n.rfind('.');
    size_t slash = n.find_last_of("/\\");
    // The dot is an extension only when it comes after the last slash. "gestor.exe" becomes
    // "gestor", while in "/opt/app.v2/gestor" the dot at 8 lies before the slash at 11 and the
    // name is left whole.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) n.erase(dot);
    return n;
}

}  // namespace

// Only the file path is set; the object convention keeps the default given in the struct, the
// common one.
clsManejadorControles::Opciones clsManejadorControles::Opciones::Modulo(const std::string& p_strModulo) {
    Opciones o;
    o.strFicheroConfiguracion = iniBesideProgram(p_strModulo);
    return o;
}

// Declares the fields of both kinds of entry in the object manager, which must happen before
// nuevaEntrada can create one. An empty path in the options is settled here once, so the public
// member starts with a full file name.
clsManejadorControles::clsManejadorControles(Opciones p_opciones)
    : strFicheroConfiguracion(p_opciones.strFicheroConfiguracion.empty() ? iniBesideProgram(programName())
                                                                         : p_opciones.strFicheroConfiguracion),
      m_objGesObj(p_opciones.convencionObjetos),
      m_colControlesAdaptables(vb::Collection::New()),
      m_colControlesConMemoria(vb::Collection::New()),
      m_colEstadoControles(vb::Collection::New()) {
    auto& g = m_objGesObj;
    const std::string S = g.strTipoString(), L = g.strTipoLong(), B = g.strTipoBoolean();
    // Goes as the last argument of each property registration; it is empty unless the chosen
    // convention asks for the marker.
    const std::string sep = p_opciones.convencionObjetos.booSeparadorSinDefinir ? "SIN_DEFINIR" : "";
    const std::string no = vb::CStr(false);
    auto prop = [&](const char* obj, const char* nombre, const std::string& tipo, bool obligatorio,
                    const std::string& defecto, const char* descripcion) {
        // Each registration is trapped on its own, so one that fails does not keep the following
        // ones from being made.
        trapQuiet([&] { g.booAgregarPropiedad(obj, nombre, descripcion, tipo, obligatorio, defecto, "", sep); });
    };
    trapQuiet([&] {
        g.booAgregarObjeto(kObj1, "Control que cuando cambia de tamaño el fomulario se adapta al nuevo tamaño.", "");
    });
    // These names are the keys that nuevaEntrada, AsignarControlAdaptable and RedimensionarControl
    // use, so a name changed here must change there too. An index of -1 stands for a control
    // without one, and a proportion of 1 passes on the window's whole change.
    prop(kObj1, "strNombre", S, true, "", "Propiedad Name del control");
    prop(kObj1, "lngIndex", L, false, "-1", "Propiedad Index del control");
    prop(kObj1, "lngLeft", L, true, "0", "Propiedad Left del control");
    prop(kObj1, "lngTop", L, true, "0", "Propiedad Top del control");
    prop(kObj1, "lngWidth", L, true, "0", "Propiedad Width del control");
    prop(kObj1, "lngHeight", L, true, "0", "Propiedad Height del control");
    prop(kObj1, "booControlAncho", B, false, no, "Indica si vamos a controlar la anchura del control");
    prop(kObj1, "booControlAlto", B, false, no, "Indica si vamos a controlar la altura del control");
    prop(kObj1, "booControlHorizontal", B, false, no, "Indica si vamos a controlar la posición horizontal del control");
    prop(kObj1, "booControlVertical", B, false, no, "Indica si vamos a controlar la posición vertical del control");
    prop(kObj1, "lngProporcionAncho", L, false, "1", "Indica la proporción del control de anchura.");
    prop(kObj1, "lngProporcionAlto", L, false, "1", "Indica la proporción del control de altura.");
    trapQuiet([&] { g.booAgregarObjeto(kObj2, "Control cuyo valor se guarda/recupera automáticamente", ""); });
    // nuevaEntrada fills the name and the index, and AsignarControlConMemoria the other three, so
    // no field of this object relies on a default.
    prop(kObj2, "strNombre", S, true, "", "Propiedad Name del Control");
    prop(kObj2, "lngIndex", L, true, "", "Propiedad Index del Control");
    prop(kObj2, "strSECCION", S, true, "", "Nombre de la sección donde se guarda.");
    prop(kObj2, "strVARIABLE", S, true, "", "Nombre de la variable donde se guarda.");
    prop(kObj2, "strVDEFECTO", S, true, "", "Valor por defecto para el control.");
}

// Both sizes start at -1, so a negative one means not yet initialised, while 0 counts as a valid
// size. The test has a side effect: each call that fails it shows the message.
bool clsManejadorControles::booFormularioInicializado() const {
    if (m_lngAnchoReferencia >= 0 && m_lngAltoReferencia >= 0) return true;
    MsgBox("No ha inicializado todavía el control", Buttons::OK, Icon::Information, "Desarrollo");
    return false;
}

void clsManejadorControles::InicializarFormularioNormal(const platform::Form& p_Form) {
    // Starts as true so that a form whose MDIChild property cannot be read is refused and not
    // measured.
    bool mdi = true;
    trapQuiet([&] { mdi = p_Form.MDIChild(); });
    if (mdi) {
        MsgBox("Lo formularios MDIChild deben inicilizarse con la función InicializarFormularioMDIChild");
        return;
    }
    trapQuiet([&] {
        // Both sizes are read before either is stored: if one read fails, the earlier reference
        // stays whole and no new width is paired with an old height.
        int32_t w = p_Form.Width(), h = p_Form.Height();
        m_lngAnchoReferencia = w;
        m_lngAltoReferencia = h;
    });
}

// The reference size comes from the caller and is not read from the form. The form serves only to
// check its kind, and one whose MDIChild cannot be read is refused.
void clsManejadorControles::InicializarFormularioMdiChild(const platform::Form& p_Form, int32_t p_lngWidth,
                                                          int32_t p_lngHeight) {
    bool mdi = false;
    if (!trapQuiet([&] { mdi = p_Form.MDIChild(); })) mdi = false;
    if (!mdi) {
        MsgBox("Lo formularios Normales (no MDIchild) deben inicilizarse con la función InicializarFormularioNormal");
        return;
    }
    // The sizes are stored as given; a negative one leaves the manager counting as not
    // initialised.
    m_lngAnchoReferencia = p_lngWidth;
    m_lngAltoReferencia = p_lngHeight;
}

// A new instance of the object for the control, holding its name and index; Nothing when the
// manager is not initialised or the instance cannot be made.
vb::Collection clsManejadorControles::nuevaEntrada(const char* objeto, const platform::Control& control) {
    // The empty collection returned here is the Nothing that both callers test for before they
    // fill in their fields.
    if (!booFormularioInicializado()) return {};
    vb::Collection entrada = vb::Collection::New();
    if (!m_objGesObj.booCrearObjeto(objeto, entrada)) return {};
    std::string nombre;
    // Name and index keep these values, empty and -1, if they cannot be read from the control; the
    // entry is made all the same.
    int32_t indice = -1;
    trapQuiet([&] { platform::nameAndIndex(control, nombre, indice); });
    m_objGesObj.strValor(entrada, objeto, "strNombre", nombre);
    m_objGesObj.lngValor(entrada, objeto, "lngIndex", indice);
    return entrada;
}

// Stores the control's present position and size as the base for later resizes. The control must
// therefore be registered while the window has its reference size, or RedimensionarControl would
// apply the window's change to a base that belongs to another size.
void clsManejadorControles::AsignarControlAdaptable(const platform::Control& p_Control, bool p_booControlarAncho,
                                                    bool p_booControlarAlto, bool p_booDesplazarHorizontal,
                                                    bool p_booDesplazarVertical, int32_t p_lngProporcionAncho,
                                                    int32_t p_lngProporcionAlto) {
    vb::Collection entrada = nuevaEntrada(kObj1, p_Control);
    if (entrada.isNothing()) return;
    auto& g = m_objGesObj;
    // Each measure is trapped alone, so a control that lacks one of them is still registered with
    // the others.
    trapQuiet([&] { g.lngValor(entrada, kObj1, "lngHeight", p_Control.Height()); });
    trapQuiet([&] { g.lngValor(entrada, kObj1, "lngWidth", p_Control.Width()); });
    trapQuiet([&] { g.lngValor(entrada, kObj1, "lngLeft", p_Control.Left()); });
    trapQuiet([&] { g.lngValor(entrada, kObj1, "lngTop", p_Control.Top()); });
    g.booValor(entrada, kObj1, "booControlAncho", p_booControlarAncho);
    g.booValor(entrada, kObj1, "booControlAlto", p_booControlarAlto);
    g.booValor(entrada, kObj1, "booControlHorizontal", p_booDesplazarHorizontal);
    g.booValor(entrada, kObj1, "booControlVertical", p_booDesplazarVertical);
    g.lngValor(entrada, kObj1, "lngProporcionAncho", p_lngProporcionAncho);
    g.lngValor(entrada, kObj1, "lngProporcionAlto", p_lngProporcionAlto);
    // Added without a key: a control registered twice has two entries, and Resize applies them in
    // the order they were added.
    m_colControlesAdaptables.Add(entrada);
}

// Needs an initialised form as well, since nuevaEntrada checks it, although no geometry is kept
// here. Section and variable are trimmed so that stray spaces do not make another INI key; the
// default is stored as given.
void clsManejadorControles::AsignarControlConMemoria(const platform::Control& p_Control,
                                                     const std::string& p_strSeccion, const std::string& p_strVariable,
                                                     const std::string& p_strVDefecto) {
    std::string seccion = vb::Trim(p_strSeccion), variable = vb::Trim(p_strVariable);
    vb::Collection entrada = nuevaEntrada(kObj2, p_Control);
    if (entrada.isNothing()) return;
    auto& g = m_objGesObj;
    g.strValor(entrada, kObj2, "strSECCION", seccion);
    g.strValor(entrada, kObj2, "strVARIABLE", variable);
    g.strValor(entrada, kObj2, "strVDEFECTO", p_strVDefecto);
    m_colControlesConMemoria.Add(entrada);
}

std::string clsManejadorControles::strLeerVariable(const std::string& fichero, const std::string& seccion,
                                                   const std::string& clave, const std::string& defecto) {
    // Stays empty when the read fails. The cut comes before the trim, so a text of 3 spaces and
    // 300 letters is cut to 255 characters and comes back as 252 letters.
    std::string valor;
    // The old platform's 256-character buffer: at most 255 characters come back.
    trapQuiet([&] { valor = vb::Trim(vb::Left(platform::iniRead(fichero, seccion, clave, defecto), 255)); });
    return valor;
}

void clsManejadorControles::GrabarVariable(const std::string& fichero, const std::string& seccion,
                                           const std::string& clave, const std::string& valor) {
    // A write that fails ends here and does not reach the trap of recorrerMemoria, so saving moves
    // on to the next control.
    trapIgnore([&] { platform::iniWrite(fichero, seccion, clave, valor); });
}

void clsManejadorControles::CargarControlesConMemoria(const platform::Form& p_Form) {
    // The member is public and read at each call, so a path changed between loading and saving
    // takes effect at once.
    CargarControlesConMemoria(p_Form, strFicheroConfiguracion);
}

// Each registered control with memory, with the value the INI file holds for it (or its
// default). A control that fails is reported under the title and passed over; the others go on.
template <class F>
void clsManejadorControles::recorrerMemoria(const std::string& fichero, const std::string& titulo, F&& paso) {
    // The template can be defined in this source file because its only users, the load and the
    // save below, are here too. The step runs inside the trap, so a failure in it is also reported
    // for that control alone.
    for (const auto& e : m_colControlesConMemoria) {
        vb::Collection entrada = vb::Collection::from(e.value);
        trapShow(titulo, [&] {
            auto& g = m_objGesObj;
            std::string nombre = g.strValor(entrada, kObj2, "strNombre");
            int32_t indice = g.lngValor(entrada, kObj2, "lngIndex");
            std::string seccion = g.strValor(entrada, kObj2, "strSECCION");
            std::string clave = g.strValor(entrada, kObj2, "strVARIABLE");
            // The stored value is read for saving too, where it serves as the fallback for a
            // control that cannot be read.
            std::string valor = strLeerVariable(fichero, seccion, clave, g.strValor(entrada, kObj2, "strVDEFECTO"));
            paso(nombre, indice, seccion, clave, valor);
        });
    }
}

void clsManejadorControles::CargarControlesConMemoria(const platform::Form& p_Form,
                                                      const std::string& p_strFicheroConfiguracion) {
    // Section and key go unnamed because loading needs only the value. A control that is not found
    // fails inside the trap of recorrerMemoria, and the next entry follows.
    recorrerMemoria(p_strFicheroConfiguracion, "Cargar Controles con Memoria",
                    [&](const std::string& nombre, int32_t indice, const std::string&, const std::string&,
                        const std::string& valor) { platform::findControl(p_Form, nombre, indice)->value(valor); });
}

void clsManejadorControles::GuardarControlesConMemoria(const platform::Form& p_Form) {
    GuardarControlesConMemoria(p_Form, strFicheroConfiguracion);
}

void clsManejadorControles::GuardarControlesConMemoria(const platform::Form& p_Form,
                                                       const std::string& p_strFicheroConfiguracion) {
    const std::string titulo = "Guardar Controles con Memoria";
    recorrerMemoria(p_strFicheroConfiguracion, titulo,
                    [&](const std::string& nombre, int32_t indice, const std::string& seccion, const std::string& clave,
                        std::string valor) {
                        // The search is outside the inner trap on purpose of order: a control that
                        // is not found ends the step before GrabarVariable, so its stored value is
                        // left alone. The value comes in by copy, so that it can be replaced by
                        // the control's own.
                        platform::ControlRef control = platform::findControl(p_Form, nombre, indice);
                        // When the control's value cannot be read, the stored value is written back.
                        trapShow(titulo, [&] { valor = vb::CStr(control->value()); });
                        GrabarVariable(p_strFicheroConfiguracion, seccion, clave, valor);
                    });
}

void clsManejadorControles::Resize(const platform::Form& p_Form) {
    // Tested before the initialisation check, so a window that registered no adaptable control can
    // be resized without getting the message.
    if (m_colControlesAdaptables.Count() == 0) return;
    if (!booFormularioInicializado()) return;
    // Starting from the reference sizes makes the change 0 for a dimension that cannot be read,
    // which leaves the controls at their base in that direction.
    int32_t ancho = m_lngAnchoReferencia, alto = m_lngAltoReferencia;
    trapQuiet([&] { ancho = p_Form.Width(); });
    trapQuiet([&] { alto = p_Form.Height(); });
    int32_t dW = 0, dH = 0;
    // The change is reference minus present size, so it is negative when the window has grown:
    // from 6000 to 7000 gives -1000. The subtraction is done in double so that it cannot overflow
    // int32_t.
    trapQuiet([&] { dW = vb::CLng(static_cast<double>(m_lngAnchoReferencia) - ancho); });
    trapQuiet([&] { dH = vb::CLng(static_cast<double>(m_lngAltoReferencia) - alto); });
    for (const auto& e : m_colControlesAdaptables)
        trapIgnore([&] { RedimensionarControl(p_Form, vb::Collection::from(e.value), dW, dH); });
}

// Works from the geometry stored at registration and not from the control's present one. Repeated
// resizes therefore do not add up rounding errors, and a window back at its reference size gives
// each followed measure its stored value again.
void clsManejadorControles::RedimensionarControl(const platform::Form& form, const vb::Collection& entrada, int32_t dW,
                                                 int32_t dH) {
    const std::string titulo = "Resize Control";
    auto& g = m_objGesObj;
    std::string nombre = g.strValor(entrada, kObj1, "strNombre");
    int32_t indice = g.lngValor(entrada, kObj1, "lngIndex");
    platform::ControlRef control;
    // Without the control there is nothing to adjust, so the method tells which one is missing and
    // leaves. The index is named only when it is 0 or more, as -1 means the control has none.
    if (!trapShow(titulo, [&] { control = platform::findControl(form, nombre, indice); })) {
        std::string texto = "No se pudo recuperar el control '" + nombre + "'";
        if (indice >= 0) texto += " de índice '" + std::to_string(indice) + "'";
        MsgBox(texto + ".", Buttons::OK, Icon::Information);
        return;
    }
    int32_t propAncho = g.lngValor(entrada, kObj1, "lngProporcionAncho");
    int32_t propAlto = g.lngValor(entrada, kObj1, "lngProporcionAlto");
    // Sizes below 1 are not applied; positions of 0 are, so a control can return to the edge.
    auto ajustar = [&](const char* flag, const char* medida, int32_t cambio, int32_t proporcion, bool posicion,
                       void (platform::Control::*poner)(int32_t)) {
        // A measure the control was not registered to follow is left untouched, and its proportion
        // is then not looked at.
        if (!g.booValor(entrada, kObj1, flag)) return;
        int32_t guardado = g.lngValor(entrada, kObj1, medida);
        trapShow(titulo, [&] {
            // A floating-point division by zero raises nothing in C++ and would give an infinity
            // or NaN, so the error is raised by hand; the trap reports it and the measure stays as
            // it is.
            if (proporcion == 0) vb::raise(vb::errDivisionByZero);
            // A width of 2000 with a change of -1000 and a proportion of 2 becomes 2000 + 500 =
            // 2500. A left of 200 with a change of 600 becomes 0 at proportion 3, which is
            // applied, and -100 at proportion 2, which is not, so the control stays where it was
            // last put.
            int32_t nuevo = vb::CLng(guardado - static_cast<double>(cambio) / proporcion);
            if (nuevo > 0 || (posicion && nuevo == 0)) ((*control).*poner)(nuevo);
        });
    };
    // Height and top share the vertical change and proportion, width and left the horizontal ones.
    // The type of the last parameter of ajustar picks the setter among the overloads of each name.
    ajustar("booControlAlto", "lngHeight", dH, propAlto, false, &platform::Control::Height);
    ajustar("booControlVertical", "lngTop", dH, propAlto, true, &platform::Control::Top);
    ajustar("booControlAncho", "lngWidth", dW, propAncho, false, &platform::Control::Width);
    ajustar("booControlHorizontal", "lngLeft", dW, propAncho, true, &platform::Control::Left);
}

// Records the state of the form's controls for RecuperarEstadoControles. It has to run before
// DeshabilitarControles, or it would record the controls as already disabled.
void clsManejadorControles::GuardarEstadoControles(const platform::Form& p_frmForm) {
    const std::string titulo = "Guardar Estado Controles";
    // The earlier record is emptied first, so a new call replaces it. Positions count from 1 and
    // the rest move down, which is why the first is removed each time.
    trapShow(titulo, [&] {
        while (m_colEstadoControles.Count() > 0) m_colEstadoControles.Remove(1);
    });
    std::vector<platform::ControlRef> controles;
    trapShow(titulo, [&] { controles = p_frmForm.Controls(); });
    for (auto& c : controles) {
        // An index left empty marks a control without one; RestaurarControl relies on this to
        // choose how it searches.
        std::string indice, nombre;
        bool enabled = false;
        trapQuiet([&] {
            if (c->hasIndex()) indice = std::to_string(c->Index());
        });
        trapQuiet([&] { nombre = c->Name(); });
        // A control whose enabled state cannot be read is left out of the record, so restoring
        // does not touch it.
        if (!trapQuiet([&] { enabled = c->Enabled(); })) continue;
        trapShow(titulo, [&] {
            vb::Collection estado = vb::Collection::New();
            // RestaurarControl reads the entry back by these three keys.
            estado.Add(indice, "INDEX");
            estado.Add(nombre, "NAME");
            estado.Add(enabled, "ENABLED");
            m_colEstadoControles.Add(estado);
        });
    }
}

void clsManejadorControles::RestaurarControl(const vb::Collection& estado, const platform::Form& form) {
    const std::string titulo = "Restaurar Control";
    std::string indice, nombre;
    bool enabled = false;
    trapShow(titulo, [&] { indice = vb::CStr(estado.Item("INDEX")); });
    trapShow(titulo, [&] { nombre = vb::CStr(estado.Item("NAME")); });
    trapShow(titulo, [&] { enabled = vb::CBool(estado.Item("ENABLED")); });
    platform::ControlRef control;
    // An empty index means searching by name alone; otherwise the text is turned back into a
    // number to pick the element.
    trapShow(titulo,
             [&] { control = indice.empty() ? form.find(nombre) : form.find(nombre, vb::CLng(vb::Variant(indice))); });
    trapShow(titulo, [&] {
        // The pointer is still empty when the search failed or found nothing; raising here reports
        // that and avoids a dereference of null.
        if (!control) vb::raise(vb::errObjectNotSet);
        control->Enabled(enabled);
    });
}

void clsManejadorControles::RecuperarEstadoControles(const platform::Form& p_frmForm) {
    trapShow("Recuperar estado controles", [&] {
        // RestaurarControl traps its own failures, so the loop goes on past a control that is
        // gone. The record is not emptied, and the same state can be restored again.
        for (const auto& e : m_colEstadoControles) RestaurarControl(vb::Collection::from(e.value), p_frmForm);
    });
}

// Keeps no record of the earlier states, so a caller that wants them back must call
// GuardarEstadoControles first.
void clsManejadorControles::DeshabilitarControles(const platform::Form& p_frmForm) {
    std::vector<platform::ControlRef> controles;
    trapQuiet([&] { controles = p_frmForm.Controls(); });
    for (auto& c : controles) trapIgnore([&] { c->Enabled(false); });
}

// Rebuilds the tag map that both strValorControl methods search. It must be called before them,
// and again when controls or their tags change, since the map is not refreshed elsewhere.
void clsManejadorControles::RecuperarTagControles(const platform::Form& p_Form) {
    m_colControlesTag.clear();
    std::vector<platform::ControlRef> controles;
    trapQuiet([&] { controles = p_Form.Controls(); });
    for (auto& c : controles) {
        std::string clave;
        // Controls without a readable tag or with an empty one are skipped. The key goes through
        // the same trimKey as the later searches, so both sides compare in the same form.
        if (!trapQuiet([&] { clave = vb::trimKey(c->Tag()); }) || clave.empty()) continue;
        // The first control with a tag keeps it; a later one with the same tag is reported and
        // cannot be reached through the map.
        if (m_colControlesTag.count(clave)) {
            MsgBox("Hay valor de Tag duplicado: '" + clave + "'.");
            continue;
        }
        m_colControlesTag.emplace(clave, c);
    }
}

// Returns an empty string for an unknown tag, after a message, and also for a value that cannot be
// read, without one. An empty result alone therefore does not tell that the control is empty.
std::string clsManejadorControles::strValorControl(const std::string& p_strTag) const {
    std::string clave = vb::trimKey(p_strTag);
    auto it = m_colControlesTag.find(clave);
    if (it == m_colControlesTag.end()) {
        MsgBox("No se pudo encontrar ningún control con el TAG: '" + clave + "'", Buttons::OK, Icon::Information);
        return {};
    }
    return trapQuietOr({}, [&]() -> std::string {
        auto& c = *it->second;
        // Text is preferred, and Caption serves controls without it, such as labels.
        return vb::Trim(vb::CStr(c.has("Text") ? c.get("Text") : c.get("Caption")));
    });
}

void clsManejadorControles::strValorControl(const std::string& p_strTag, const std::string& p_strValor) {
    std::string clave = vb::trimKey(p_strTag);
    // An empty tag is passed over silently here, while the reading method reports it as not found.
    if (clave.empty()) return;
    auto it = m_colControlesTag.find(clave);
    if (it == m_colControlesTag.end()) {
        MsgBox("No se pudo encontrar ningún control con el TAG: '" + clave + "'", Buttons::OK, Icon::Information);
        return;
    }
    trapQuiet([&] {
        auto& c = *it->second;
        // Picks the property by the same rule as the reading method. The value is written
        // untrimmed but read back trimmed, so " 5 " returns as "5".
        c.set(c.has("Text") ? "Text" : "Caption", p_strValor);
    });
}

// Qt widgets as windows and controls.
using platform::ui::controlOf;
using platform::ui::formOf;

// The Qt overloads only wrap the widget and pass on to the overload of the same name, so checks
// and traps belong there and not here.
void clsManejadorControles::InicializarFormularioNormal(QWidget* f) { InicializarFormularioNormal(*formOf(f)); }
void clsManejadorControles::InicializarFormularioMdiChild(QWidget* f, int32_t w, int32_t h) {
    InicializarFormularioMdiChild(*formOf(f), w, h);
}
// The four flags stand for width, height, horizontal and vertical, then come the proportions for
// width and height. Flags swapped by mistake would still compile, so their order must match the
// main overload.
void clsManejadorControles::AsignarControlAdaptable(QObject* c, bool a, bool b, bool h, bool v, int32_t pa,
                                                    int32_t pb) {
    AsignarControlAdaptable(*controlOf(c), a, b, h, v, pa, pb);
}
void clsManejadorControles::AsignarControlConMemoria(QObject* c, const std::string& s, const std::string& k,
                                                     const std::string& d) {
    AsignarControlConMemoria(*controlOf(c), s, k, d);
}
// Loading and saving through a widget use the configured INI file; a path for a single call can be
// given only with the platform::Form overloads.
void clsManejadorControles::CargarControlesConMemoria(QWidget* f) { CargarControlesConMemoria(*formOf(f)); }
void clsManejadorControles::GuardarControlesConMemoria(QWidget* f) { GuardarControlesConMemoria(*formOf(f)); }
void clsManejadorControles::Resize(QWidget* f) { Resize(*formOf(f)); }
void clsManejadorControles::GuardarEstadoControles(QWidget* f) { GuardarEstadoControles(*formOf(f)); }
void clsManejadorControles::RecuperarEstadoControles(QWidget* f) { RecuperarEstadoControles(*formOf(f)); }
void clsManejadorControles::DeshabilitarControles(QWidget* f) { DeshabilitarControles(*formOf(f)); }
void clsManejadorControles::RecuperarTagControles(QWidget* f) { RecuperarTagControles(*formOf(f)); }

}  // namespace common
