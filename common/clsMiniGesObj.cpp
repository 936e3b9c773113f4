/*
 * Keeps object definitions in nested collections and reads and writes instance values against
 * them. colObjetos maps an object name to its entry, whose OBJ_PROPIEDADES holds an entry per
 * property with its type, default and database details. An object has to be registered before its
 * properties, and both before booCrearObjeto fills a caller's collection with the defaults. From
 * then on the typed setters go through escribir and the typed getters through leer, and both ask
 * booTipoCorrecto first. Property attributes are read as text through atributo, on which the check
 * of obligatory values builds.
 */
#include "common/clsMiniGesObj.h"

#include "platform/ErrorTrap.h"
#include "platform/MessageBox.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"

namespace common {

using platform::Buttons;
using platform::Icon;
using platform::MsgBox;
using platform::trapShow;
using platform::trapShowOr;

namespace {

// Marker a caller passes as delimiter to ask for the one that suits the type. It is compared
// exactly, and only when booSeparadorSinDefinir is set; otherwise it is stored like any other
// delimiter.
const char* const kSinDefinir = "SIN_DEFINIR";

}  // namespace

clsMiniGesObj::clsMiniGesObj(Convencion convencion) : colObjetos(vb::Collection::New()), m_convencion(convencion) {}

// The entry is filled completely before it goes into colObjetos, so a failure halfway leaves no
// partial definition behind. The normalised name serves both as OBJ_NOMBRE and as the key.
bool clsMiniGesObj::booAgregarObjeto(const std::string& p_strNombre, const std::string& p_strDescripcion,
                                     const std::string& p_strTabla) {
    std::string nombre = vb::trimKey(p_strNombre);
    return trapShow("Agregar Objeto", [&] {
        vb::Collection objeto = vb::Collection::New();
        objeto.Add(nombre, "OBJ_NOMBRE");
        objeto.Add(p_strDescripcion, "OBJ_DESCRIPCION");
        objeto.Add(p_strTabla, "OBJ_TABLA");
        // Starts empty but must exist: agregarPropiedad fetches this collection and adds to it,
        // and takes a failed fetch to mean that the object was not created.
        objeto.Add(vb::Collection::New(), "OBJ_PROPIEDADES");
        colObjetos.Add(objeto, nombre);
    });
}

// Chosen when both database arguments are modifiable strings; the column name and delimiter that
// were settled on can then come back through them.
bool clsMiniGesObj::booAgregarPropiedad(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                        const std::string& p_strDescripcion, const std::string& p_strTipo,
                                        bool p_booObligatorio, const std::string& p_strValorDefecto,
                                        std::string& p_strCampoBD, std::string& p_strSeparadorBD) {
    return agregarPropiedad(p_strObjeto, p_strPropiedad, p_strDescripcion, p_strTipo, p_booObligatorio,
                            p_strValorDefecto, p_strCampoBD, p_strSeparadorBD);
}

// Takes literals, constants and omitted arguments. The work is done on local copies, so whatever
// agregarPropiedad hands back is dropped here.
bool clsMiniGesObj::booAgregarPropiedad(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                        const std::string& p_strDescripcion, const std::string& p_strTipo,
                                        bool p_booObligatorio, const std::string& p_strValorDefecto,
                                        const std::string& p_strCampoBD, const std::string& p_strSeparadorBD) {
    std::string campo = p_strCampoBD, separador = p_strSeparadorBD;
    return agregarPropiedad(p_strObjeto, p_strPropiedad, p_strDescripcion, p_strTipo, p_booObligatorio,
                            p_strValorDefecto, campo, separador);
}

// Works in stages: find the object, convert the default text to the declared type, refuse unknown
// types, settle column and delimiter, then store. Nothing is added to the definition until the
// last stage, so every early return leaves it as it was.
bool clsMiniGesObj::agregarPropiedad(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                     const std::string& p_strDescripcion, const std::string& p_strTipo,
                                     bool p_booObligatorio, const std::string& p_strValorDefecto,
                                     std::string& p_strCampoBD, std::string& p_strSeparadorBD) {
    const std::string titulo = "Agregar Propiedad";
    std::string objeto = vb::trimKey(p_strObjeto), nombre = vb::trimKey(p_strPropiedad);
    std::string descripcion = vb::Trim(p_strDescripcion);

    // Refers to the collection inside the object's definition, not to a separate one: the Add at
    // the end has to reach what colObjetos holds.
    vb::Collection propiedades;
    if (!trapShow(titulo, [&] { propiedades = colObjetos.Sub(objeto).Sub("OBJ_PROPIEDADES"); })) {
        MsgBox("Antes de agregar la propiedad '" + nombre + "', debe crear el objeto '" + objeto + "'.", Buttons::OK,
               Icon::Information);
        return false;
    }

    std::string tipo = vb::trimKey(p_strTipo);
    // A working copy, so that the caller's variable changes only where it is assigned explicitly
    // further down.
    std::string separador = p_strSeparadorBD;
    const bool sinDefinir = m_convencion.booSeparadorSinDefinir;
    vb::Variant defecto;
    // Blank default text counts as zero for the two numeric types, so "  " is converted as "0".
    // Text that is not blank goes to the conversion untouched.
    auto vacioCero = [&] { return vb::Trim(p_strValorDefecto).empty() ? std::string("0") : p_strValorDefecto; };
    // Text that cannot be converted fails inside the trap and ends the call below. An unknown type
    // matches no branch and does not fail here; it gets its own message afterwards.
    bool convertido = trapShow(titulo, [&] {
        if (tipo == "STR") {
            defecto = p_strValorDefecto;
            if (sinDefinir && separador == kSinDefinir) separador = "'";
        } else if (tipo == "CUR") {
            defecto = vb::CCur(vb::Variant(vacioCero()));
            if (sinDefinir && separador == kSinDefinir) separador.clear();
        } else if (tipo == "LNG") {
            defecto = vb::CLng(vb::Variant(vacioCero()));
            if (sinDefinir && separador == kSinDefinir) separador.clear();
        } else if (tipo == "BOO") {
            // With booVerdaderoSoloSX, " x " becomes "X" and gives true, while "True" gives false.
            // Without it blank text is answered as false before CBool is reached, and other text
            // is converted as passed.
            std::string t = vb::trimKey(p_strValorDefecto);
            if (m_convencion.booVerdaderoSoloSX)
                defecto = t == "S" || t == "X";
            else
                defecto = t.empty() ? false : vb::CBool(vb::Variant(p_strValorDefecto));
            if (sinDefinir && separador == kSinDefinir) separador = "'";
        }
    });
    if (tipo != "STR" && tipo != "CUR" && tipo != "LNG" && tipo != "BOO") {
        MsgBox("La propiedad '" + nombre + "' tiene un tipo desconocido: '" + tipo + "'.", Buttons::OK,
               Icon::Information);
        return false;
    }
    if (!convertido) return false;

    // The column defaults to the normalised property name, under both conventions. It is written
    // into the caller's variable, and the entry below stores it from there.
    if (p_strCampoBD.empty()) p_strCampoBD = nombre;
    // For a "CUR" property with an empty delimiter, Comun() stores "'" and hands it back, whereas
    // Impresion() stores the empty text. With "SIN_DEFINIR", Impresion() has already cleared it in
    // the conversion step.
    if (sinDefinir) {
        if (separador == kSinDefinir) separador = "'";
    } else if (separador.empty()) {
        separador = "'";
        p_strSeparadorBD = separador;
    }

    // As with objects, the entry is completed before it is added under its name. PR_VDEF holds the
    // converted value, not the text, so new instances start with a value of the declared type.
    return trapShow(titulo, [&] {
        vb::Collection entrada = vb::Collection::New();
        entrada.Add(nombre, "PR_NOMBRE");
        entrada.Add(descripcion, "PR_DESCRIPCION");
        entrada.Add(tipo, "PR_TIPO");
        entrada.Add(defecto, "PR_VDEF");
        entrada.Add(p_booObligatorio, "PR_OBLIGATORIO");
        entrada.Add(p_strCampoBD, "PR_CAMPO_BD");
        entrada.Add(separador, "PR_SEPARADOR_BD");
        entrada.Add(vb::Collection::New(), "PR_VALORES_POSIBLES");
        propiedades.Add(entrada, nombre);
    });
}

// Builds an instance: one value per property, keyed by the normalised name that escribir and leer
// look up later. Those two expect the key to be present, so a collection has to pass through here,
// or be filled alike, before it is used with them.
bool clsMiniGesObj::booCrearObjeto(const std::string& p_strObjeto, vb::Collection& p_colValores) {
    const std::string titulo = "Crear Objeto";
    std::string objeto = vb::trimKey(p_strObjeto);
    if (p_colValores.isNothing()) p_colValores = vb::Collection::New();
    // Removes from the front until nothing is left, since positions start at 1. This comes before
    // the object is looked up, so an unknown object returns false with the caller's earlier values
    // already gone.
    trapShow(titulo, [&] {
        while (p_colValores.Count() > 0) p_colValores.Remove(1);
    });
    vb::Collection propiedades;
    if (!trapShow(titulo, [&] { propiedades = colObjetos.Sub(objeto).Sub("OBJ_PROPIEDADES"); })) {
        MsgBox("No se encuentra la definición del objeto '" + objeto + "'", Buttons::OK, Icon::Information);
        return false;
    }
    return trapShow(titulo, [&] {
        for (const auto& e : propiedades) {
            vb::Collection p = vb::Collection::from(e.value);
            p_colValores.Add(p.Item("PR_VDEF"), vb::CStr(p.Item("PR_NOMBRE")));
        }
    });
}

// Gatekeeper for leer and escribir: the object must exist, the property must exist and its
// declared type must equal p_strTipo exactly. Each failure tells the user which of these it was.
// Names are used as passed; both callers normalise them first.
bool clsMiniGesObj::booTipoCorrecto(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                    const std::string& p_strTipo) const {
    const std::string titulo = "Tipo Correcto";
    vb::Collection objeto;
    if (!trapShow(titulo, [&] { objeto = colObjetos.Sub(p_strObjeto); })) {
        MsgBox("El objeto '" + p_strObjeto + "' no se encuentra definido.");
        return false;
    }
    vb::Collection propiedad;
    if (!trapShow(titulo, [&] { propiedad = objeto.Sub("OBJ_PROPIEDADES").Sub(p_strPropiedad); })) {
        MsgBox("La propiedad '" + p_strPropiedad + "' del objeto '" + p_strObjeto + "' no se encuentra definida.");
        return false;
    }
    std::string tipo;
    if (!trapShow(titulo, [&] { tipo = vb::CStr(propiedad.Item("PR_TIPO")); })) return false;
    if (tipo != p_strTipo) {
        MsgBox("El tipo de la propiedad '" + p_strPropiedad + "' del objeto '" + p_strObjeto + "' es '" + tipo +
               "' pretende utilizarla como '" + p_strTipo + "'");
        return false;
    }
    return true;
}

// Replaces a value by removing the old one and adding the new one under the same key. A refused
// type leaves the collection untouched. The replaced value moves to the end: with A, B, C in that
// order, writing A gives B, C, A, so values should be addressed by key and not by position.
void clsMiniGesObj::escribir(vb::Collection& valores, const std::string& p_strObjeto, const std::string& p_strPropiedad,
                             const std::string& tipo, const std::string& titulo, const vb::Variant& valor) {
    std::string objeto = vb::trimKey(p_strObjeto), propiedad = vb::trimKey(p_strPropiedad);
    if (!booTipoCorrecto(objeto, propiedad, tipo)) return;
    // The removal doubles as the check that the instance has this property, so a setter cannot
    // introduce a key that was missing.
    if (!trapShow(titulo, [&] { valores.Remove(propiedad); })) {
        MsgBox("No se encuentra la propiedad '" + propiedad + "' del objeto '" + objeto + "'.");
        return;
    }
    trapShow(titulo, [&] { valores.Add(valor, propiedad); });
}

// Checks the declared type, then converts the stored value to it, so the getters can use the
// matching accessor on the result. Any failure gives an empty Variant, which they turn into their
// own neutral value.
vb::Variant clsMiniGesObj::leer(const vb::Collection& valores, const std::string& p_strObjeto,
                                const std::string& p_strPropiedad, const std::string& tipo,
                                const std::string& titulo) const {
    std::string objeto = vb::trimKey(p_strObjeto), propiedad = vb::trimKey(p_strPropiedad);
    if (!booTipoCorrecto(objeto, propiedad, tipo)) return {};
    vb::Variant v;
    if (!trapShow(titulo, [&] {
            const vb::Variant& item = valores.Item(propiedad);
            if (tipo == "BOO")
                v = vb::CBool(item);
            else if (tipo == "STR")
                v = vb::CStr(item);
            else if (tipo == "CUR")
                v = vb::CCur(item);
            else
                v = vb::CLng(item);
        })) {
        MsgBox("No se encuentra la propiedad '" + propiedad + "' del objeto '" + objeto + "'.");
        return {};
    }
    return v;
}

// The setters differ in the type code they pass, which must equal the property's declared type.
// They return nothing: a refused write shows up as a message and not in a result.
void clsMiniGesObj::booValor(vb::Collection& c, const std::string& o, const std::string& p, bool v) {
    escribir(c, o, p, "BOO", "Property Let booValor", v);
}
void clsMiniGesObj::strValor(vb::Collection& c, const std::string& o, const std::string& p, const std::string& v) {
    escribir(c, o, p, "STR", "Property Let strValor", v);
}
void clsMiniGesObj::curValor(vb::Collection& c, const std::string& o, const std::string& p, vb::Currency v) {
    escribir(c, o, p, "CUR", "Property Let curValor", v);
}
void clsMiniGesObj::lngValor(vb::Collection& c, const std::string& o, const std::string& p, int32_t v) {
    escribir(c, o, p, "LNG", "Property Let lngValor", v);
}

// The getters replace an empty Variant by false, "", a default Currency or 0. A caller therefore
// cannot tell a failed read from a stored value of that kind by the result alone.
bool clsMiniGesObj::booValor(const vb::Collection& c, const std::string& o, const std::string& p) const {
    vb::Variant v = leer(c, o, p, "BOO", "Property get booValor");
    return v.isEmpty() ? false : v.asBool();
}
std::string clsMiniGesObj::strValor(const vb::Collection& c, const std::string& o, const std::string& p) const {
    vb::Variant v = leer(c, o, p, "STR", "Property get strValor");
    return v.isEmpty() ? std::string() : v.asString();
}
vb::Currency clsMiniGesObj::curValor(const vb::Collection& c, const std::string& o, const std::string& p) const {
    vb::Variant v = leer(c, o, p, "CUR", "Property get curValor");
    return v.isEmpty() ? vb::Currency() : v.asCurrency();
}
int32_t clsMiniGesObj::lngValor(const vb::Collection& c, const std::string& o, const std::string& p) const {
    vb::Variant v = leer(c, o, p, "LNG", "Property get lngValor");
    return v.isEmpty() ? 0 : v.asLong();
}

// Takes the type from the definition instead of from the caller, so one call serves all four
// types, and for that reason it does not go through leer. If the type or the value cannot be read,
// the text stays empty. A flag gives "S" for true and "" for false, not "N".
std::string clsMiniGesObj::strValorSQL(const vb::Collection& c, const std::string& p_strObjeto,
                                       const std::string& p_strPropiedad) const {
    std::string objeto = vb::trimKey(p_strObjeto), propiedad = vb::trimKey(p_strPropiedad);
    std::string tipo = strPropiedadTipo(objeto, propiedad), texto;
    trapShow("Property get strValor", [&] {
        const vb::Variant& v = c.Item(propiedad);
        if (tipo == "STR")
            texto = vb::Trim(vb::CStr(v));
        else if (tipo == "CUR")
            texto = vb::CCur(v).toDecimalText();
        else if (tipo == "LNG")
            texto = std::to_string(vb::CLng(v));
        else if (tipo == "BOO")
            texto = vb::CBool(v) ? "S" : "";
    });
    return texto;
}

// Lets failures escape, so callers have to wrap it in a trap, as atributo, colValoresPosibles and
// booAgregarValorPosible do. Text selects by key and anything else by position: the text "2" looks
// for a property named 2, the number 2 takes the second one.
vb::Collection clsMiniGesObj::propiedad(const std::string& objeto, const vb::Variant& prop) const {
    vb::Collection propiedades = colObjetos.Sub(objeto).Sub("OBJ_PROPIEDADES");
    if (prop.isString()) return propiedades.Sub(prop.asString());
    return propiedades.Sub(vb::CLng(prop));
}

// Reads one stored attribute as text, whatever type it was stored with; a failure is shown and
// gives the empty text. The clave must be one of the PR_ keys that agregarPropiedad writes.
std::string clsMiniGesObj::atributo(const std::string& objeto, const vb::Variant& prop, const char* clave,
                                    const std::string& titulo) const {
    return trapShowOr(titulo, {}, [&]() -> std::string { return vb::CStr(propiedad(objeto, prop).Item(clave)); });
}

std::string clsMiniGesObj::strObjetoTabla(const std::string& p_strObjeto) const {
    return trapShowOr("Tabla del objeto", {},
                      [&]() -> std::string { return vb::CStr(colObjetos.Sub(p_strObjeto).Item("OBJ_TABLA")); });
}

// Returns a new list of names without keys, in the order of the definition. The caller may empty
// it without touching the definition, and booValidarDatosObligatorios does so.
vb::Collection clsMiniGesObj::colPropiedades(const std::string& p_strObjeto) const {
    vb::Collection nombres = vb::Collection::New();
    trapShow("Obtener colPropiedades", [&] {
        for (const auto& e : colObjetos.Sub(p_strObjeto).Sub("OBJ_PROPIEDADES"))
            nombres.Add(vb::Collection::from(e.value).Item("PR_NOMBRE"));
    });
    return nombres;
}

std::string clsMiniGesObj::strPropiedadDescripcion(const std::string& o, const vb::Variant& p) const {
    return atributo(o, p, "PR_DESCRIPCION", "Descripción de Propiedad");
}
std::string clsMiniGesObj::strPropiedadValorDefecto(const std::string& o, const vb::Variant& p) const {
    return atributo(o, p, "PR_VDEF", "Valor por defecto de Propiedad");
}
std::string clsMiniGesObj::strPropiedadCampoBD(const std::string& o, const std::string& p) const {
    return atributo(o, p, "PR_CAMPO_BD", "Campo BD de Propiedad");
}
std::string clsMiniGesObj::strPropiedadSeparadorBD(const std::string& o, const std::string& p) const {
    return atributo(o, p, "PR_SEPARADOR_BD", "Separador BD de Propiedad");
}
// Gives the stored flag as text, because atributo turns everything into text. Convert it with
// CBool, as the validation does, and do not test it for being empty: a false flag is text too.
std::string clsMiniGesObj::booPropiedadObligatorio(const std::string& o, const std::string& p) const {
    return atributo(o, p, "PR_OBLIGATORIO", "Obligatoriedad de la propiedad");
}
std::string clsMiniGesObj::strPropiedadTipo(const std::string& o, const std::string& p) const {
    return atributo(o, p, "PR_TIPO", "Tipo de Propiedad");
}

// Failure gives a default-constructed collection, not an empty one made with New().
vb::Collection clsMiniGesObj::colValoresPosibles(const std::string& o, const std::string& p) const {
    return trapShowOr("Tipo de Propiedad", {},
                      [&]() -> vb::Collection { return propiedad(o, p).Sub("PR_VALORES_POSIBLES"); });
}

// The code is also the key of the new entry. Object and property names are used as passed, without
// the trimming done when they were registered.
bool clsMiniGesObj::booAgregarValorPosible(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                           const std::string& p_strCodigo, const std::string& p_strDescripcion) {
    // Puts the code and description in front of the failure text, so the user sees which value was
    // refused, as in "Agregar Valor  (A,Alta)." followed by the reason on the next line.
    platform::TrapSteps paso(
        "", Icon::Information, platform::AfterFailure::Stop, [&](long, const std::string& descripcion) {
            return "Agregar Valor  (" + p_strCodigo + "," + p_strDescripcion + ")." + vb::vbCrLf + descripcion;
        });
    return paso([&] {
        vb::Collection valor = vb::Collection::New();
        valor.Add(p_strCodigo, "CODIGO");
        valor.Add(p_strDescripcion, "DESCRIPCION");
        propiedad(p_strObjeto, p_strPropiedad).Sub("PR_VALORES_POSIBLES").Add(valor, p_strCodigo);
    });
}

// Empties p_colErrores, then checks each property in a trapped step of its own and records the
// missing ones. The result is true when no step failed and no error was recorded, so a value that
// could not be read also makes it false.
bool clsMiniGesObj::booValidarDatosObligatorios(const std::string& p_strObjeto, const vb::Collection& p_colValores,
                                                vb::Collection& p_colErrores) {
    const std::string titulo = "Validar Datos Obligatorios";
    if (p_colErrores.isNothing()) p_colErrores = vb::Collection::New();
    platform::TrapSteps paso(titulo);
    paso([&] {
        while (p_colErrores.Count() > 0) p_colErrores.Remove(1);
    });
    vb::Collection nombres = colPropiedades(p_strObjeto);
    // Uses the name list as a queue. The name is taken off before the step runs, so a failing step
    // cannot keep the loop on the same property.
    while (nombres.Count() > 0) {
        std::string nombre = vb::CStr(nombres.Item(1));
        nombres.Remove(1);
        paso([&] {
            if (!vb::CBool(vb::Variant(booPropiedadObligatorio(p_strObjeto, nombre)))) return;
            std::string tipo = strPropiedadTipo(p_strObjeto, nombre);
            const vb::Variant& valor = p_colValores.Item(nombre);
            // A text of blanks and a number equal to 0 count as missing, so an obligatory number
            // cannot be zero. A "BOO" property matches neither branch and is never reported, since
            // false is a valid answer.
            bool falta = false;
            // Amounts and whole numbers are tested on their value, so that a regional decimal
            // comma does not make 0,5 read as zero.
            if (tipo == "STR")
                falta = vb::Trim(vb::CStr(valor)).empty();
            else if (tipo == "LNG" || tipo == "CUR")
                falta = vb::CDbl(valor) == 0;
            if (falta)
                AgregarError(nombre, strPropiedadDescripcion(p_strObjeto, nombre), "Falta dato obligatorio.",
                             p_colErrores);
        });
    }
    return paso.ok() && p_colErrores.Count() == 0;
}

// Added without a key, so the same field can have several errors and they keep their order. The
// collection must already exist; unlike the validation, this does not create it.
void clsMiniGesObj::AgregarError(const std::string& p_strCampo, const std::string& p_strDescripcionCampo,
                                 const std::string& p_strError, vb::Collection& p_colErrores) {
    trapShow("Agregar Error", [&] {
        vb::Collection error = vb::Collection::New();
        error.Add(p_strCampo, "CAMPO");
        error.Add(p_strDescripcionCampo, "DESCRIPCION");
        error.Add(p_strError, "ERROR");
        p_colErrores.Add(error);
    });
}

// Expects one entry as built by AgregarError, not the whole list. With description "Importe" it
// shows "Campo: Importe" and below it "Error: Falta dato obligatorio."; without a description just
// the second line appears.
void clsMiniGesObj::MostrarError(const std::string& p_strTitulo, const vb::Collection& p_colError) const {
    auto item = [&](const char* clave) {
        std::string t;
        // A missing key counts as empty text, so an incomplete entry can still be shown.
        platform::trapIgnore([&] { t = vb::CStr(p_colError.Item(clave)); });
        return t;
    };
    std::string texto = "Error: " + item("ERROR");
    std::string descripcion = item("DESCRIPCION");
    if (!descripcion.empty()) texto = "Campo: " + descripcion + vb::vbCrLf + texto;
    platform::trapIgnore([&] { MsgBox(texto, Buttons::OK, Icon::Information, p_strTitulo); });
}

}  // namespace common
