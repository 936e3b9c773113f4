/*
 * Holds the definition rows of one kind of object and uses them to create instances and to turn
 * their values into text for the screen, files and partida tables. Rows are loaded first; the
 * first request for a property parses its row quietly into a Lectura, kept for later calls.
 * Getters answer from that record and go back to the row, now with message boxes, only for a field
 * left unset. The maps and tables walk the properties by position on top of those getters. Loading
 * a row drops the prototype instance, so the next creation builds it again.
 */
#include "objects/clsDefinicionObjeto.h"

#include <charconv>

#include "common/FCC.h"
#include "platform/ErrorTrap.h"
#include "runtime/Error.h"
#include "runtime/Format.h"
#include "runtime/Strings.h"

using platform::Buttons;
using platform::Icon;
using platform::MsgBox;
using platform::trapShow;

namespace objects {

namespace {

// An object holds at most this many properties: positions in it are 16-bit numbers.
constexpr long kMaxPropiedades = 32767;

// The run-time's "value = 0" test: a text that is no number is a type mismatch.
bool esCero(const vb::Variant& v) { return vb::CDbl(v) == 0; }

// vb::Mid counts from 1, so day, month and year start at 1, 4 and 7: "25-12-2023" gives
// "2023-12-25" with "-" and "20231225" with an empty separator.
std::string fechaEnPartes(const std::string& ddmmyyyy, const std::string& sep) {
    // "DD-MM-YYYY" written year first.
    return vb::Mid(ddmmyyyy, 7, 4) + sep + vb::Mid(ddmmyyyy, 4, 2) + sep + vb::Mid(ddmmyyyy, 1, 2);
}

// Multiplies in Currency all the way, with no floating-point rounding: 12.34 with exponent 2
// becomes 1234. An exponent of zero or less leaves the amount as it is.
vb::Currency potenciaDiez(vb::Currency c, int16_t exponente) {
    for (int16_t i = 0; i < exponente; ++i) c = c * int64_t{10};
    return c;
}

}  // namespace

// One property's row after parsing. An unset field means that its column could not be read or
// converted quietly, not that it was blank or zero; the getters then repeat the read with a
// message box. Deriving from vb::Object lets a vb::Variant in m_lecturas own the record.
struct clsDefinicionObjeto::Lectura : vb::Object {
    // Empty stands for a TIPO that was read but is none of CUR, LNG, BOO and STR; unset means that
    // TIPO itself could not be read.
    std::optional<vb::VarType> tipoVariable;
    std::optional<int32_t> num, lonExt, lonSal, contador, contadorAlt, partida;
    std::optional<std::string> tipo, tipoDato, tipoExt, tipoSal, modalidad, tag, desCas, desEus;
    std::optional<bool> obligatorio, admiteNeg, subPartida;
    std::optional<int16_t> decimales;
    // Converted according to tipo, and for CUR also decimales, so it is filled in after both.
    std::optional<vb::Variant> valDef;
};

namespace {
// An integer text that reads the same under any regional settings: plain digits and a sign.
bool enteroSimple(const std::string& t) {
    size_t i = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
    // Refuses an empty text and a lone sign. Nine digits are the most that surely fit in an
    // int32_t: 999999999 does, 9999999999 does not. Longer texts are left to vb::CLng in the boxed
    // read.
    if (i == t.size() || t.size() - i > 9) return false;
    for (; i < t.size(); ++i)
        if (t[i] < '0' || t[i] > '9') return false;
    return true;
}
}  // namespace

clsDefinicionObjeto::clsDefinicionObjeto() : m_Propiedades(vb::Collection::New()), m_lecturas(vb::Collection::New()) {}

// Everything derived from the rows goes at once. m_lecturasEn holds plain pointers to records
// owned by m_lecturas, so clearing one without the other would leave pointers to freed records.
void clsDefinicionObjeto::olvidarLecturas() {
    m_lecturas.Clear();
    m_nombres.clear();
    m_lecturasEn.clear();
    m_prototipo.reset();
}

const clsDefinicionObjeto::Lectura* clsDefinicionObjeto::lectura(const std::string& p_strPropiedad) {
    return lectura(vb::CollectionImpl::HashedKey(p_strPropiedad), p_strPropiedad);
}

// Saves the look-up by name when a property is reached by its position. On a hit the name is not
// looked at, so the caller must pass the one that belongs to p_intNdx.
const clsDefinicionObjeto::Lectura* clsDefinicionObjeto::lecturaEn(int16_t p_intNdx,
                                                                   const std::string& p_strPropiedad) {
    // Position 0 wraps round to a huge index here, which is why each use of it is guarded by
    // p_intNdx >= 1.
    size_t at = static_cast<size_t>(p_intNdx) - 1;
    if (p_intNdx >= 1 && at < m_lecturasEn.size() && m_lecturasEn[at]) return m_lecturasEn[at];
    const Lectura* l = lectura(p_strPropiedad);
    // A null result is not kept, so a property that could not be read is tried again on the next
    // call.
    if (l && p_intNdx >= 1) {
        if (m_lecturasEn.size() <= at) m_lecturasEn.resize(at + 1);
        m_lecturasEn[at] = l;
    }
    return l;
}

// Returns the record already parsed, or parses the row now. The result is null only when the row
// itself cannot be reached; one bad column leaves just its own field unset. Nothing is shown here,
// because each getter reports a failed read under its own title.
const clsDefinicionObjeto::Lectura* clsDefinicionObjeto::lectura(const vb::CollectionImpl::HashedKey& p_clave,
                                                                 const std::string& p_strPropiedad) {
    if (const vb::Variant* leida = m_lecturas.impl().Find(p_clave))
        return static_cast<const Lectura*>(leida->objectPtr());
    vb::Collection fila;
    // A row that is Nothing is treated like a failed look-up, before any column is asked of it.
    if (!platform::trapQuiet([&] { fila = m_Propiedades.Sub(p_strPropiedad); }) || fila.isNothing()) return nullptr;
    auto l = std::make_shared<Lectura>();
    auto texto = [&](const char* columna) {
        std::optional<std::string> r;
        platform::trapQuiet([&] { r = vb::CStr(fila.Item(columna)); });
        return r;
    };
    // For codes and marks, compared after vb::trimKey. Descriptions and the default value use
    // texto instead and keep the stored text.
    auto limpia = [&](const char* columna) {
        std::optional<std::string> t = texto(columna);
        if (t) *t = vb::trimKey(*t);
        return t;
    };
    // Takes plain digits, or a blank where vacioEsCero allows it. Anything else stays unset, so
    // that the getter tries vb::CLng on it and shows the message box if that fails too.
    auto entero = [&](const char* columna, bool vacioEsCero) {
        std::optional<int32_t> r;
        std::optional<std::string> t = limpia(columna);
        if (t && t->empty() && vacioEsCero)
            r = 0;
        else if (t && enteroSimple(*t))
            platform::trapQuiet([&] { r = vb::CLng(vb::Variant(*t)); });
        return r;
    };
    // A text other than valor is a False that was read; only an unreadable column leaves the mark
    // unset.
    auto marca = [&](const char* columna, const char* valor) {
        std::optional<bool> r;
        if (std::optional<std::string> t = limpia(columna)) r = *t == valor;
        return r;
    };
    l->num = entero("NUM", false);
    l->lonExt = entero("LON_EXT", false);
    l->lonSal = entero("LON_SAL", false);
    l->contador = entero("CONTADOR", false);
    l->contadorAlt = entero("CONTADOR_ALTERNATIVO", false);
    // The one number that may be blank, meaning 0; lngPartida passes the same permission to its
    // boxed read.
    l->partida = entero("PARTIDA", true);
    l->tipo = limpia("TIPO");
    l->tipoDato = limpia("TIPO_DATO");
    l->tipoExt = limpia("TIPO_EXT");
    l->tipoSal = limpia("TIPO_SAL");
    l->modalidad = limpia("MODALIDAD");
    l->tag = limpia("TAG");
    l->desCas = texto("DES_CAS");
    l->desEus = texto("DES_EUS");
    l->obligatorio = marca("OBLIGATORIO", "S");
    l->admiteNeg = marca("ADMITE_NEG", "S");
    l->subPartida = marca("SUBPARTIDA", "X");
    // vb::Val takes the leading number, so a text without one counts as 0 decimals, as a blank
    // does. A number too large for 16 bits leaves the field unset.
    if (std::optional<std::string> t = limpia("DECIMALES"))
        platform::trapQuiet([&] { l->decimales = t->empty() ? int16_t{0} : vb::CInt(vb::Variant(vb::Val(*t))); });
    std::optional<std::string> porDefecto = texto("VAL_DEF");
    // A CUR default cannot be converted without its decimals, so it stays unset if they are. A
    // TIPO outside the four known ones gets an empty string here, which booCrearObjeto has to tell
    // apart by the type.
    if (porDefecto && l->tipo && (*l->tipo != "CUR" || l->decimales)) {
        const std::string t = vb::Trim(*porDefecto);
        const std::string& tipo = *l->tipo;
        // Its own trap: a default that cannot be converted leaves only valDef unset, and the rest
        // of the record remains usable.
        platform::trapQuiet([&] {
            if (tipo == "CUR")
                l->valDef = t.empty() ? vb::Currency() : FCC::currencyBAS_MEM(t, *l->decimales);
            else if (tipo == "LNG")
                l->valDef = t.empty() ? int32_t{0} : vb::CLng(vb::Variant(vb::Val(t)));
            else if (tipo == "BOO")
                l->valDef = vb::Variant(t == "S");
            else if (tipo == "STR")
                l->valDef = t;
            else
                l->valDef = std::string();
        });
    }
    if (l->tipo) {
        const std::string& tipo = *l->tipo;
        l->tipoVariable = tipo == "CUR"   ? vb::VarType::Currency
                          : tipo == "LNG" ? vb::VarType::Long
                          : tipo == "BOO" ? vb::VarType::Boolean
                          : tipo == "STR" ? vb::VarType::String
                                          : vb::VarType::Empty;
    }
    // Taken before the move below leaves l empty.
    const Lectura* r = l.get();
    if (!p_strPropiedad.empty()) m_lecturas.Add(vb::Variant(std::move(l)), p_strPropiedad);
    return r;
}

// Reads the row afresh, past the parsed records, and lets errors through; the callers wrap it in
// trapShow.
std::string clsDefinicionObjeto::strColumna(const std::string& p_strPropiedad, const char* p_strColumna) const {
    vb::Collection fila = m_Propiedades.Sub(p_strPropiedad);
    return vb::CStr(fila.Item(p_strColumna));
}

// Accepts whatever vb::CLng accepts, which is more than the plain digits of enteroSimple. A
// failure gives 0 after the message box, which the caller cannot tell from a stored 0.
int32_t clsDefinicionObjeto::lngLeerEntero(const std::string& p_strPropiedad, const char* p_strColumna,
                                           const char* p_strTitulo, bool p_booVacioEsCero) {
    int32_t r = 0;
    bool leido = trapShow(p_strTitulo, [&] {
        std::string t = vb::trimKey(strColumna(p_strPropiedad, p_strColumna));
        r = (p_booVacioEsCero && t.empty()) ? 0 : vb::CLng(vb::Variant(t));
    });
    return leido ? r : 0;
}

// An empty result may be a blank column or a failed read; only the message box tells them apart.
std::string clsDefinicionObjeto::strLeerTexto(const std::string& p_strPropiedad, const char* p_strColumna,
                                              const char* p_strTitulo) {
    std::string r;
    if (!trapShow(p_strTitulo, [&] { r = vb::trimKey(strColumna(p_strPropiedad, p_strColumna)); })) return {};
    return r;
}

// False both for a text other than the mark and, after a message box, for a column that cannot be
// read.
bool clsDefinicionObjeto::booLeerMarca(const std::string& p_strPropiedad, const char* p_strColumna,
                                       const char* p_strMarca, const char* p_strTitulo) {
    bool r = false;
    if (!trapShow(p_strTitulo, [&] { r = vb::trimKey(strColumna(p_strPropiedad, p_strColumna)) == p_strMarca; }))
        return false;
    return r;
}

bool clsDefinicionObjeto::booCargarPropiedad(const vb::Collection& p_Propiedad) {
    return trapShow("Cargar Propiedad", [&] {
        // The text as stored becomes the key, so a second row with the same CAMPO is refused and
        // reported.
        std::string campo = vb::CStr(p_Propiedad.Item("CAMPO"));
        // The walks below cast positions to int16_t; this limit keeps those casts from wrapping.
        if (m_Propiedades.Count() >= kMaxPropiedades) vb::raise(vb::errOverflow);
        m_Propiedades.Add(p_Propiedad, campo);
        // The prototype would lack the new property. Parsed records and names can stay, because
        // the row goes in at the end and moves no earlier one.
        m_prototipo.reset();
    });
}

// The getters that follow share this pattern: the parsed record first, the boxed read if the field
// is unset. A good row is thus parsed once, while a bad column shows its message box at each call.
int32_t clsDefinicionObjeto::lngNumero(const std::string& p) {
    if (const Lectura* l = lectura(p); l && l->num) return *l->num;
    return lngLeerEntero(p, "NUM", "Longitud del campo", false);
}
int32_t clsDefinicionObjeto::lngLongitudExterna(const std::string& p) {
    if (const Lectura* l = lectura(p); l && l->lonExt) return *l->lonExt;
    return lngLeerEntero(p, "LON_EXT", "Longitud externa del campo", false);
}
int32_t clsDefinicionObjeto::lngLongitudSalida(const std::string& p) {
    if (const Lectura* l = lectura(p); l && l->lonSal) return *l->lonSal;
    return lngLeerEntero(p, "LON_SAL", "Longitud salida del campo", false);
}
int32_t clsDefinicionObjeto::lngContador(const std::string& p) {
    if (const Lectura* l = lectura(p); l && l->contador) return *l->contador;
    return lngLeerEntero(p, "CONTADOR", "Contador", false);
}
int32_t clsDefinicionObjeto::lngContadorAlternativo(const std::string& p) {
    if (const Lectura* l = lectura(p); l && l->contadorAlt) return *l->contadorAlt;
    return lngLeerEntero(p, "CONTADOR_ALTERNATIVO", "Contador", false);
}
int32_t clsDefinicionObjeto::lngPartida(const std::string& p) {
    if (const Lectura* l = lectura(p); l && l->partida) return *l->partida;
    return lngLeerEntero(p, "PARTIDA", "Partida", true);
}

const vb::VarType* clsDefinicionObjeto::tipoVariableLeido(const std::string& p) {
    return tipoVariableLeido(vb::CollectionImpl::HashedKey(p), p);
}

// Null when the row or its TIPO cannot be read, with no message box. The pointer leads into the
// parsed record, so it must not be kept beyond olvidarLecturas.
const vb::VarType* clsDefinicionObjeto::tipoVariableLeido(const vb::CollectionImpl::HashedKey& k,
                                                          const std::string& p) {
    const Lectura* l = lectura(k, p);
    return l && l->tipoVariable ? &*l->tipoVariable : nullptr;
}

std::string clsDefinicionObjeto::strTipoMemoria(const std::string& p) {
    if (const Lectura* l = lectura(p); l && l->tipo) return *l->tipo;
    return strLeerTexto(p, "TIPO", "Tipo Memoria");
}
std::string clsDefinicionObjeto::strTipoDato(const std::string& p) { return strTipoDato(p, lectura(p)); }
// The caller supplies the record, which it may have found by position. Null is accepted and leads
// to the boxed read.
std::string clsDefinicionObjeto::strTipoDato(const std::string& p, const Lectura* l) {
    if (l && l->tipoDato) return *l->tipoDato;
    return strLeerTexto(p, "TIPO_DATO", "Tipo Dato");
}
std::string clsDefinicionObjeto::strTipoExterno(const std::string& p) {
    if (const Lectura* l = lectura(p); l && l->tipoExt) return *l->tipoExt;
    return strLeerTexto(p, "TIPO_EXT", "Tipo Externo");
}
std::string clsDefinicionObjeto::strTipoSalida(const std::string& p) {
    if (const Lectura* l = lectura(p); l && l->tipoSal) return *l->tipoSal;
    return strLeerTexto(p, "TIPO_SAL", "Tipo Salida");
}
std::string clsDefinicionObjeto::strModalidad(const std::string& p) {
    if (const Lectura* l = lectura(p); l && l->modalidad) return *l->modalidad;
    return strLeerTexto(p, "MODALIDAD", "Modalidad");
}
std::string clsDefinicionObjeto::strTag(const std::string& p) {
    if (const Lectura* l = lectura(p); l && l->tag) return *l->tag;
    return strLeerTexto(p, "TAG", "Tag");
}

bool clsDefinicionObjeto::booObligatorio(const std::string& p) {
    if (const Lectura* l = lectura(p); l && l->obligatorio) return *l->obligatorio;
    return booLeerMarca(p, "OBLIGATORIO", "S", "Obligatorio");
}
bool clsDefinicionObjeto::booAdmiteNegativo(const std::string& p) {
    if (const Lectura* l = lectura(p); l && l->admiteNeg) return *l->admiteNeg;
    return booLeerMarca(p, "ADMITE_NEG", "S", "Admite Negativo");
}
bool clsDefinicionObjeto::booSubPartida(const std::string& p) {
    if (const Lectura* l = lectura(p); l && l->subPartida) return *l->subPartida;
    return booLeerMarca(p, "SUBPARTIDA", "X", "SubPartida");
}

// Gives CAMPO after vb::trimKey and remembers it by position, whereas booCrearObjeto and
// ObtenerListaPropiedades use the text as stored. A failed read shows its message box, gives an
// empty name and is not remembered.
std::string clsDefinicionObjeto::strPropiedad(int16_t p_intNdx) {
    size_t at = static_cast<size_t>(p_intNdx) - 1;
    if (p_intNdx >= 1 && at < m_nombres.size() && m_nombres[at]) return *m_nombres[at];
    std::string r;
    if (!trapShow("Propiedad", [&] { r = vb::trimKey(vb::CStr(m_Propiedades.Sub(p_intNdx).Item("CAMPO"))); }))
        return {};
    if (p_intNdx >= 1) {
        if (m_nombres.size() <= at) m_nombres.resize(at + 1);
        m_nombres[at] = r;
    }
    return r;
}

// "E" picks the Basque column and any other language the Spanish one. If the chosen column cannot
// be read, the other is not used in its place. The text is returned as stored, blanks included.
std::string clsDefinicionObjeto::strDescripcion(const std::string& p_strPropiedad, const std::string& p_strIdioma) {
    if (const Lectura* l = lectura(p_strPropiedad)) {
        const std::optional<std::string>& d = vb::trimKey(p_strIdioma) == "E" ? l->desEus : l->desCas;
        if (d) return *d;
    }
    std::string r;
    if (!trapShow("Descripcion",
                  [&] { r = strColumna(p_strPropiedad, vb::trimKey(p_strIdioma) == "E" ? "DES_EUS" : "DES_CAS"); }))
        return {};
    return r;
}

// A blank or non-numeric text counts as 0 without a message box; the box comes when the column
// cannot be read or the number does not fit in 16 bits.
int16_t clsDefinicionObjeto::intDecimales(const std::string& p_strPropiedad) {
    if (const Lectura* l = lectura(p_strPropiedad); l && l->decimales) return *l->decimales;
    int16_t r = 0;
    if (!trapShow("Decimales", [&] {
            std::string t = vb::trimKey(strColumna(p_strPropiedad, "DECIMALES"));
            r = t.empty() ? 0 : vb::CInt(vb::Variant(vb::Val(t)));
        }))
        return 0;
    return r;
}

// Repeats with message boxes the conversion that lectura does quietly. The type and the decimals
// come from getters that trap their own errors, so an unreadable DECIMALES shows its box and the
// amount is converted with 0 decimals. For BOO only a capital "S" gives True, since vb::Trim keeps
// the case. A failed conversion gives an empty string whatever the type.
vb::Variant clsDefinicionObjeto::varValorDefecto(const std::string& p_strPropiedad) {
    if (const Lectura* l = lectura(p_strPropiedad); l && l->valDef) return *l->valDef;
    vb::Variant r = std::string();
    if (!trapShow("Valor por defecto", [&] {
            std::string texto = vb::Trim(strColumna(p_strPropiedad, "VAL_DEF"));
            std::string tipo = strTipoMemoria(p_strPropiedad);
            if (tipo == "CUR")
                r = texto.empty() ? vb::Currency() : FCC::currencyBAS_MEM(texto, intDecimales(p_strPropiedad));
            else if (tipo == "LNG")
                r = texto.empty() ? int32_t{0} : vb::CLng(vb::Variant(vb::Val(texto)));
            else if (tipo == "BOO")
                r = texto == "S";
            else if (tipo == "STR")
                r = texto;
            else
                r = std::string();
        }))
        return std::string();
    return r;
}

// Fills the caller's collection with the default of each property, keyed by CAMPO. When all the
// definitions are good, a prototype built once is copied; otherwise the instance is made property
// by property, so that each fault is reported.
bool clsDefinicionObjeto::booCrearObjeto(vb::Collection& p_Objeto) {
    // No instance to fill: one box, and nothing else is tried.
    if (!trapShow("Crear Objeto", [&] { p_Objeto.Clear(); })) return false;
    if (!m_prototipo) {
        // Read once: each property's name and default, unless one of them fails or is of an
        // unknown type; the instance is then made step by step with the boxes.
        Prototipo p;
        // The first raise ends the whole walk, so valido is True only if each property was added.
        p.valido = platform::trapQuiet([&] {
            for (long i = 1; i <= m_Propiedades.Count(); ++i) {
                std::string campo = vb::CStr(m_Propiedades.Sub(i).Item("CAMPO"));
                const Lectura* l = lectura(campo);
                if (!l || !l->tipo || !l->valDef) vb::raise(vb::errInvalidCall);
                const std::string& tipo = *l->tipo;
                // Needed although valDef is set: lectura gives an unknown type an empty default,
                // and the prototype would hide it.
                if (tipo != "CUR" && tipo != "LNG" && tipo != "BOO" && tipo != "STR") vb::raise(vb::errInvalidCall);
                p.instancia.Add(*l->valDef, campo);
            }
        });
        // The half-filled instance is dropped, but the invalid prototype is kept, so later calls
        // go straight to the step-by-step way until a load or olvidarLecturas resets it.
        if (!p.valido) p.instancia.Clear();
        m_prototipo = std::move(p);
    }
    if (m_prototipo->valido) {
        // The prototype itself stays here for the next call.
        p_Objeto.impl().CopyOf(m_prototipo->instancia.impl());
        return true;
    }
    platform::TrapSteps paso("Crear Objeto");
    for (long i = 1; i <= m_Propiedades.Count(); ++i) {
        paso([&] {
            // An unknown type shows a message but raises nothing: the property is just left out of
            // the instance.
            std::string campo = vb::CStr(m_Propiedades.Sub(i).Item("CAMPO"));
            std::string tipo = strTipoMemoria(campo);
            if (tipo == "CUR" || tipo == "LNG" || tipo == "BOO" || tipo == "STR")
                p_Objeto.Add(varValorDefecto(campo), campo);
            else
                MsgBox("Propiedad de tipo desconocido '" + tipo + "'", Buttons::OK, Icon::Information, "Crear Objeto");
        });
    }
    return paso.ok();
}

// Gives the names as stored, in load order. A row whose CAMPO cannot be read is dropped without a
// message, and from there on places in the list no longer match positions in the definition.
void clsDefinicionObjeto::ObtenerListaPropiedades(vb::Collection& p_Lista) {
    platform::trapIgnore([&] { p_Lista.Clear(); });
    for (long i = 1; i <= m_Propiedades.Count(); ++i)
        platform::trapIgnore([&] { p_Lista.Add(vb::CStr(m_Propiedades.Sub(i).Item("CAMPO"))); });
}

std::string clsDefinicionObjeto::strTipoDesconocido(const std::string& p_strPropiedad,
                                                    const std::string& p_strTipo) const {
    return "La propiedad '" + p_strPropiedad + "' del objeto '" + m_strNombre + "' tiene un tipo desconocido '" +
           p_strTipo + "'";
}

std::string clsDefinicionObjeto::strValorPAN(const std::string& p_strPropiedad, const vb::Collection& p_ValoresObjeto,
                                             const std::string& p_strIdioma) {
    return strValorPAN(p_strPropiedad, p_ValoresObjeto, p_strIdioma, lectura(p_strPropiedad));
}

// The format depends on TIPO_DATO, not on the TIPO that governs defaults. p_lectura may be null.
// The result is empty after a message box when the instance lacks the property, the conversion
// fails or the type is unknown.
std::string clsDefinicionObjeto::strValorPAN(const std::string& p_strPropiedad, const vb::Collection& p_ValoresObjeto,
                                             const std::string& p_strIdioma, const Lectura* p_lectura) {
    const char* titulo = "Valor PAN";
    std::string r;
    // The value read where the instance holds it, not copied.
    const vb::Variant* valor = nullptr;
    if (!trapShow(titulo, [&] { valor = &p_ValoresObjeto.Item(p_strPropiedad); })) return {};
    const vb::Variant& v = *valor;
    std::string tipo = strTipoDato(p_strPropiedad, p_lectura);
    // IMPORTE is asked for with 2 decimals, ENTERO_EDIT with none, REAL and PORCENTAJE with those
    // of the definition. An ENTERO of zero is shown as an empty text.
    if (!trapShow(titulo, [&] {
            if (tipo == "IMPORTE")
                r = FCC::str_currencyMEM_PAN(vb::CCur(v), true, 2, false);
            else if (tipo == "ENTERO_EDIT")
                r = FCC::str_currencyMEM_PAN(vb::CCur(v), true, 0, false);
            else if (tipo == "REAL" || tipo == "PORCENTAJE")
                r = FCC::str_currencyMEM_PAN(vb::CCur(v), false, intDecimales(p_strPropiedad), false);
            else if (tipo == "FECHA") {
                r = FCC::strFechaFormateada(vb::CStr(v));
                // In Basque the year goes first: "25-12-2023" becomes "2023-12-25". Without the
                // empty test, a missing date would come out as "--".
                if (!r.empty() && vb::trimKey(p_strIdioma) == "E") r = fechaEnPartes(r, "-");
            } else if (tipo == "TEXTO" || tipo == "EPIGRAFE" || tipo == "MARCA")
                r = vb::Trim(vb::CStr(v));
            else if (tipo == "LOGICO")
                r = vb::CBool(v) ? "X" : "";
            else if (tipo == "CODIGO") {
                // NUM is the width to pad to: the value 5 with NUM 3 gives "005". With 0 or less,
                // also after a failed read, the value is written unpadded.
                int32_t num = lngNumero(p_strPropiedad);
                r = num > 0 ? vb::Format(v, vb::String(num, "0")) : vb::CStr(v);
            } else if (tipo == "ENTERO")
                r = esCero(v) ? std::string() : vb::Trim(vb::CStr(v));
            else
                MsgBox(strTipoDesconocido(p_strPropiedad, tipo), Buttons::OK, Icon::Information, titulo);
        }))
        return {};
    return r;
}

std::string clsDefinicionObjeto::strValorFIC(const std::string& p_strPropiedad, const vb::Collection& p_ValoresObjeto) {
    return strValorFIC(p_strPropiedad, p_ValoresObjeto, lectura(p_strPropiedad));
}

// The file form differs from the screen form: no language, dates as YYYYMMDD, codes without
// padding, and numbers that are never empty unless the read or conversion fails.
std::string clsDefinicionObjeto::strValorFIC(const std::string& p_strPropiedad, const vb::Collection& p_ValoresObjeto,
                                             const Lectura* p_lectura) {
    const char* titulo = "Valor FIC";
    std::string r;
    // The value read where the instance holds it, not copied.
    const vb::Variant* valor = nullptr;
    if (!trapShow(titulo, [&] { valor = &p_ValoresObjeto.Item(p_strPropiedad); })) return {};
    const vb::Variant& v = *valor;
    std::string tipo = strTipoDato(p_strPropiedad, p_lectura);
    // Applied to amounts, numbers and codes; texts, dates and marks may stay empty.
    auto ceroSiVacio = [](std::string s) { return s.empty() ? std::string("0") : s; };
    if (!trapShow(titulo, [&] {
            if (tipo == "IMPORTE")
                r = ceroSiVacio(FCC::str_currencyMEM_FIC(vb::CCur(v), 2));
            else if (tipo == "ENTERO_EDIT")
                r = ceroSiVacio(FCC::str_currencyMEM_FIC(vb::CCur(v), 0));
            else if (tipo == "REAL" || tipo == "PORCENTAJE")
                r = ceroSiVacio(FCC::str_currencyMEM_FIC(vb::CCur(v), intDecimales(p_strPropiedad)));
            else if (tipo == "FECHA") {
                r = FCC::strFechaFormateada(vb::CStr(v));
                // An empty separator joins the parts: "25-12-2023" becomes "20231225".
                if (!r.empty()) r = fechaEnPartes(r, "");
            } else if (tipo == "TEXTO" || tipo == "EPIGRAFE" || tipo == "MARCA")
                r = vb::Trim(vb::CStr(v));
            else if (tipo == "LOGICO")
                r = vb::CBool(v) ? "X" : "";
            else if (tipo == "CODIGO" || tipo == "ENTERO")
                r = ceroSiVacio(vb::Trim(vb::CStr(v)));
            else
                MsgBox(strTipoDesconocido(p_strPropiedad, tipo), Buttons::OK, Icon::Information, titulo);
        }))
        return {};
    return r;
}

// An empty result matters to the caller: booAgregarItemTablaPartidas then adds no entry. That is
// how an ENTERO or CODIGO of zero, a False LOGICO and, unless p_booValorRenta is set, any date
// stay out of the table.
std::string clsDefinicionObjeto::strValorTablaPartidas(const std::string& p_strPropiedad,
                                                       const vb::Collection& p_ValoresObjeto, bool p_booValorRenta) {
    const char* titulo = "Valor Tabla Partidas";
    std::string r;
    vb::Variant v;
    if (!trapShow(titulo, [&] { v = p_ValoresObjeto.Item(p_strPropiedad); })) return {};
    std::string tipo = strTipoDato(p_strPropiedad);
    if (!trapShow(titulo, [&] {
            if (tipo == "IMPORTE") {
                // Written with two decimals and then passed on to have the decimal point removed.
                // REAL and PORCENTAJE instead are scaled by their DECIMALES and written with none:
                // 12.34 with 2 decimals is written from 1234.
                std::string fic = FCC::str_currencyMEM_FIC(vb::CCur(v), 2);
                r = FCC::strQuitarPuntoDecimal(fic);
            } else if (tipo == "ENTERO_EDIT")
                r = FCC::str_currencyMEM_FIC(vb::CCur(v), 0);
            else if (tipo == "REAL" || tipo == "PORCENTAJE")
                r = FCC::str_currencyMEM_FIC(potenciaDiez(vb::CCur(v), intDecimales(p_strPropiedad)), 0);
            else if (tipo == "FECHA")
                r = p_booValorRenta ? FCC::strFechaFD_FA(vb::CStr(v)) : std::string();
            else if (tipo == "TEXTO")
                r = vb::Trim(vb::CStr(v));
            else if (tipo == "LOGICO")
                r = vb::CBool(v) ? "1" : "";
            else if (tipo == "ENTERO" || tipo == "CODIGO")
                r = esCero(v) ? std::string() : vb::Trim(vb::CStr(v));
            else
                MsgBox(strTipoDesconocido(p_strPropiedad, tipo), Buttons::OK, Icon::Information, titulo);
        }))
        return {};
    return r;
}

// Returns the names as stored in CAMPO, in load order.
std::vector<std::string> clsDefinicionObjeto::strPropiedadesObligatorias() {
    std::vector<std::string> nombres;
    const long n = m_Propiedades.Count();
    for (long i = 1; i <= n; ++i) {
        std::string campo;
        // A row without a readable name is passed over before strPropiedad could show a message
        // box for it.
        if (!platform::trapQuiet([&] { campo = vb::CStr(m_Propiedades.Sub(i).Item("CAMPO")); })) continue;
        const Lectura* l = lecturaEn(static_cast<int16_t>(i), strPropiedad(static_cast<int16_t>(i)));
        // If the mark is unset, booObligatorio reads it again with a message box, and a second
        // failure counts as not mandatory.
        if (l && l->obligatorio ? *l->obligatorio : booObligatorio(campo)) nombres.push_back(std::move(campo));
    }
    return nombres;
}

// Returns the counters in load order, repeated ones and zeros included.
std::vector<int32_t> clsDefinicionObjeto::lngContadoresConTag(const std::string& p_strTag) {
    std::vector<int32_t> contadores;
    const long n = m_Propiedades.Count();
    for (long i = 1; i <= n; ++i) {
        const std::string nombre = strPropiedad(static_cast<int16_t>(i));
        // Read by position once, as the print collections read it.
        const Lectura* l = lecturaEn(static_cast<int16_t>(i), nombre);
        // The stored tag has gone through vb::trimKey but p_strTag is compared as received, so the
        // caller must pass it in that same form.
        if ((l && l->tag ? *l->tag : strTag(nombre)) != p_strTag) continue;
        contadores.push_back(l && l->contador ? *l->contador : lngContador(nombre));
    }
    return contadores;
}

// Shared by the printing and the file maps: a language selects strValorPAN, a null pointer
// strValorFIC. Entries already in p_MAC are kept, and a counter whose key is already there is
// refused with a message box.
bool clsDefinicionObjeto::booObtenerMAC(const vb::Collection& p_ValoresObjeto, vb::Collection& p_MAC,
                                        bool p_booUtilizarContadorAlternativo, const std::string* p_strIdioma) {
    const char* titulo = p_strIdioma ? "Obtener MAC" : "Obtener MAC FIC";
    platform::TrapSteps paso(titulo);
    // Count is called only to find out whether the map can be used: if not, there is one message
    // box here instead of one for each property.
    if (!paso([&] { p_MAC.Count(); })) return false;
    long n = m_Propiedades.Count();
    // One key buffer for the whole map: each key is "K_" and the counter written in place.
    std::string clave = "K_";
    for (long i = 1; i <= n; ++i) {
        std::string nombre = strPropiedad(static_cast<int16_t>(i));
        // The property's row is read once by position: its counter and type need no look-up by name.
        const Lectura* l = lecturaEn(static_cast<int16_t>(i), nombre);
        // Unset when there is no record or its column could not be parsed; the getter with the
        // message box is then asked.
        const std::optional<int32_t> leido =
            l ? (p_booUtilizarContadorAlternativo ? l->contadorAlt : l->contador) : std::nullopt;
        int32_t contador = leido                              ? *leido
                           : p_booUtilizarContadorAlternativo ? lngContadorAlternativo(nombre)
                                                              : lngContador(nombre);
        // A counter of 0 keeps the property out of the map. A counter that could not be read also
        // arrives here as 0.
        if (contador == 0) continue;
        std::string texto = p_strIdioma ? strValorPAN(nombre, p_ValoresObjeto, *p_strIdioma, l)
                                        : strValorFIC(nombre, p_ValoresObjeto, l);
        // An int32_t needs 11 characters at most, sign included, so to_chars has room enough.
        char cifras[16];
        const auto fin = std::to_chars(cifras, cifras + sizeof cifras, contador).ptr;
        // Replaces everything after "K_", so no digits of a longer counter remain: after "K_120",
        // counter 7 gives "K_7".
        clave.replace(2, std::string::npos, cifras, static_cast<size_t>(fin - cifras));
        paso([&] { p_MAC.Add(vb::Variant(std::move(texto)), clave); });
    }
    return paso.ok();
}

bool clsDefinicionObjeto::booObtenerMAC_IMP(const vb::Collection& p_ValoresObjeto, vb::Collection& p_MAC_IMP,
                                            bool p_booUtilizarContadorAlternativo, const std::string& p_strIdioma) {
    return booObtenerMAC(p_ValoresObjeto, p_MAC_IMP, p_booUtilizarContadorAlternativo, &p_strIdioma);
}

bool clsDefinicionObjeto::booObtenerMAC_FIC(const vb::Collection& p_ValoresObjeto, vb::Collection& p_MAC_FIC,
                                            bool p_booUtilizarContadorAlternativo) {
    return booObtenerMAC(p_ValoresObjeto, p_MAC_FIC, p_booUtilizarContadorAlternativo, nullptr);
}

// Goes through the properties and adds an entry for each one with a partida number and a value.
// p_booTexto does two things: it lets properties of type STR in, and it is passed on as
// p_booValorRenta, which lets dates through.
bool clsDefinicionObjeto::booObtenerTablaPartidas(const vb::Collection& p_ValoresObjeto,
                                                  vb::Collection& p_TablaPartidas, bool p_booTexto) {
    if (!trapShow("Obtener Tabla de Partidas", [&] { p_TablaPartidas.Count(); })) return false;
    bool ok = true;
    for (long i = 1; i <= m_Propiedades.Count(); ++i) {
        std::string nombre = strPropiedad(static_cast<int16_t>(i));
        // The property's row is read once by position: its box and type need no look-up by name.
        const Lectura* l = lecturaEn(static_cast<int16_t>(i), nombre);
        int32_t partida = l && l->partida ? *l->partida : lngPartida(nombre);
        // The type is asked only when texts are unwanted. It is the memory type, TIPO, and not the
        // TIPO_DATO that chooses the format.
        if (partida <= 0 || (!p_booTexto && (l && l->tipo ? *l->tipo : strTipoMemoria(nombre)) == "STR")) continue;
        std::string valor = strValorTablaPartidas(nombre, p_ValoresObjeto, p_booTexto);
        // A refused entry makes the result False, but the remaining properties are still added.
        if (!booAgregarItemTablaPartidas(partida, valor, p_TablaPartidas)) ok = false;
    }
    return ok;
}

// A number below 1 or an empty value is no error: nothing is added and the result is True.
bool clsDefinicionObjeto::booAgregarItemTablaPartidas(int32_t p_lngPartida, const std::string& p_strValor,
                                                      vb::Collection& p_colTablaPartidas) {
    if (p_lngPartida < 1 || p_strValor.empty()) return true;
    return trapShow("booAgregarItemTablaPartidas", [&] {
        // Each entry is a small collection of its own, so number and value can be read by name. It
        // is stored under a key such as "K_25", and a second value for the same partida is refused
        // with a message box.
        vb::Collection item = vb::Collection::New();
        item.Add(std::to_string(p_lngPartida), "PARTIDA");
        item.Add(p_strValor, "VALOR");
        p_colTablaPartidas.Add(item, "K_" + std::to_string(p_lngPartida));
    });
}

}  // namespace objects
