/*
 * Keeps the loaded definitions of business objects and answers, by object and property name,
 * questions about their properties and operations on their instances. Loading asks for the
 * distinct object names, then for the rows of each one, builds a definition from them and indexes
 * the nonzero box numbers across all objects. Until that has run the queries find no object.
 * Queries go through consultar, which finds the definition and hands it to a lambda, or returns a
 * fixed fallback when the look-up fails. An instance is a collection of values under their
 * property names, owned by the caller and passed into each call.
 */
#include "objects/clsgestorObjetos.h"

#include "platform/App.h"
#include "platform/ErrorTrap.h"
#include "platform/TextFile.h"
#include "runtime/Error.h"
#include "runtime/Format.h"
#include "runtime/Regional.h"
#include "runtime/Strings.h"

using platform::Buttons;
using platform::Icon;
using platform::MsgBox;
using platform::trapShow;

namespace objects {

namespace {

// The caller's variable has the memory type's run-time type; other memory types pass untested.
bool booTipoCorrecto(const std::string& p_strTipo, const vb::Variant& p_valor) {
    // The codes are compared exactly, case and blanks included, so a code such as "lng" matches
    // none of the four and lets a variable of whatever type through.
    if (p_strTipo == "CUR") return p_valor.type() == vb::VarType::Currency;
    if (p_strTipo == "LNG") return p_valor.type() == vb::VarType::Long;
    if (p_strTipo == "BOO") return p_valor.type() == vb::VarType::Boolean;
    if (p_strTipo == "STR") return p_valor.type() == vb::VarType::String;
    return true;
}

// The type test of a read or write, with its box when the variable does not fit.
bool booTipoAdmitido(clsDefinicionObjeto& p_def, const vb::CollectionImpl::HashedKey& p_clave,
                     const std::string& p_strObjeto, const std::string& p_strPropiedad, const vb::Variant& p_valor,
                     const char* p_strAccion, const char* p_strTitulo) {
    // The type read at load settles the usual case without building a string. Empty stands for a
    // memory type outside the four and so accepts every variable. A null result or a mismatch goes
    // on to the text below, which decides again and gives the box the code to name.
    if (const vb::VarType* leido = p_def.tipoVariableLeido(p_clave, p_strPropiedad);
        leido && (*leido == vb::VarType::Empty || *leido == p_valor.type()))
        return true;
    std::string tipo = p_def.strTipoMemoria(p_strPropiedad);
    if (booTipoCorrecto(tipo, p_valor)) return true;
    MsgBox(std::string("Intenta ") + p_strAccion + " '" + p_strPropiedad + "' del objeto '" + p_strObjeto +
               "' una variable que no es del tipo '" + tipo + "'",
           Buttons::OK, Icon::Information, p_strTitulo);
    return false;
}

// An empty variable of a memory type, or Empty for a type outside the four.
vb::Variant varVacia(const std::string& p_strTipo) {
    // The run-time type matters here as much as the zero value: RecuperarValor refuses a target
    // variable that does not have the property's memory type, so booVacio and booCopiarObjeto must
    // start from a value made here.
    if (p_strTipo == "CUR") return vb::Currency();
    if (p_strTipo == "LNG") return int32_t{0};
    if (p_strTipo == "BOO") return false;
    if (p_strTipo == "STR") return std::string();
    // Callers take isEmpty() as the sign of an unknown type code, so a newly supported type must
    // get a typed value above.
    return {};
}

// Box 12 gets the key "K_12". Load, look-up and existence test all build the key here, so they
// cannot drift apart, and a text key is not mistaken for a position in the collection.
std::string strClavePartida(int32_t p_lngPartida) { return "K_" + std::to_string(p_lngPartida); }

}  // namespace

// Both collections start empty instead of Nothing, so a query made before loading has a collection
// to search.
clsgestorObjetos::clsgestorObjetos() : m_Objetos(vb::Collection::New()), m_colIndicePartidas(vb::Collection::New()) {}

// The result is a reference to m_ultima itself, so a later call for another object changes what it
// refers to. Callers therefore copy it into a Definicion or, as consultar does, take the pointer
// out at once. The look-up can raise, which is why each caller runs it inside trapShow.
const clsgestorObjetos::Definicion& clsgestorObjetos::definicion(const std::string& p_strObjeto) const {
    const vb::CollectionImpl& objetos = m_Objetos.impl();
    // Runs of calls ask about one object: while the collection of definitions stays as it was,
    // the name last asked for needs no look-up. (Its version moves with every change and every
    // writable access, so only a reference kept from ItemRef and written later would go unseen.)
    if (m_ultima && m_ultimaColeccion.get() == &objetos && m_ultimaVersion == objetos.version() &&
        vb::foldedSame(p_strObjeto, m_strUltima))
        return m_ultima;
    // Nothing of the remembered state changes before the look-up and the cast have succeeded, so a
    // failed name leaves the previous entry valid.
    const vb::Variant& item = objetos.Item(p_strObjeto);
    // When the collection changed but the name still leads to the same definition, the cast is
    // skipped and just the name, collection and version below are refreshed.
    if (!m_ultima || item.objectPtr() != m_ultima.get()) {
        auto def = item.as<clsDefinicionObjeto>();
        if (!def) vb::raise(vb::errTypeMismatch);
        m_ultima = std::move(def);
    }
    m_strUltima = p_strObjeto;
    // Holding the collection, not merely its address, keeps that address from being reused, so the
    // comparison above cannot match a different collection by accident after booCargar replaces
    // m_Objetos.
    m_ultimaColeccion = m_Objetos.ptr();
    m_ultimaVersion = objetos.version();
    return m_ultima;
}

// Only the look-up is trapped here. The query runs outside the trap, so an error it raises has to
// be handled inside the lambda or the definition's method, or else it reaches the caller. T is
// deduced from p_fallo, so a text query must pass std::string() and not a literal.
template <class T, class F>
T clsgestorObjetos::consultar(const std::string& p_strObjeto, const char* p_strTitulo, T p_fallo, F&& p_consulta) {
    // The definition stays held by the manager while the query runs.
    clsDefinicionObjeto* def = nullptr;
    // A nested query, such as the booVacio call inside booErrorDatoObligatorio, may move m_ultima
    // to another definition. The raw pointer stays good because m_Objetos owns the definition too.
    if (!trapShow(p_strTitulo, [&] { def = definicion(p_strObjeto).get(); })) return p_fallo;
    return p_consulta(*def);
}

// ---- Load ---------------------------------------------------------------------------------

bool clsgestorObjetos::booCargarGestorObjetos(const BaseDatos& p_Dtb, const std::string& p_strTabla) {
    // The database is turned into a function from SQL text to a collection of rows, so the loading
    // itself depends on nothing but that function.
    return booCargar(consultaDAO(p_Dtb), p_strTabla);
}

// One failed object makes the result false, yet loading goes on with the next, so false may still
// leave usable definitions behind. Only a failure to get the list of names stops everything, and
// by then the previous definitions are gone.
bool clsgestorObjetos::booCargar(const ConsultaFilas& p_consulta, const std::string& p_strTabla) {
    bool ok = true;
    // The index and the definitions are emptied together, otherwise a box number could lead to a
    // property of a definition that no longer exists.
    m_colIndicePartidas = vb::Collection::New();
    m_Objetos = vb::Collection::New();
    vb::Collection nombres;
    // ORDER BY fixes the order in which the definitions are added, and with it the numbers that
    // strNombreObjeto answers to. A list that comes back as Nothing ends the load without a box
    // from this method.
    if (!trapShow(
            "Cargar Gestor Objetos",
            [&] { nombres = p_consulta("SELECT DISTINCT [OBJETO] FROM [" + p_strTabla + "] ORDER BY [OBJETO]"); }) ||
        nombres.isNothing())
        return false;
    for (long i = 1; i <= nombres.Count(); ++i) {
        std::string nombre;
        vb::Collection filas;
        if (!trapShow("Cargar Gestor Objetos", [&] {
                // A name such as A'B is asked for as 'A''B'. The ORDEN sort decides the order of
                // the properties in the definition, which the property lists and positions then
                // follow.
                nombre = vb::CStr(nombres.Sub(i).Item("OBJETO"));
                // The name comes from the table itself; its quotes are doubled so it stays one literal.
                filas = p_consulta("SELECT * FROM [" + p_strTabla + "] WHERE [OBJETO]='" +
                                   vb::Replace(nombre, "'", "''") + "' ORDER BY [ORDEN]");
            })) {
            ok = false;
            continue;
        }
        // Nothing means the rows could not be obtained; a collection with no rows passes this test
        // and produces a definition without properties.
        if (filas.isNothing()) {
            MsgBox("Error al recuperar las propiedades del objeto '" + nombre + "'.", Buttons::OK, Icon::Information,
                   kNombreComponente);
            ok = false;
            continue;
        }
        if (!booCrearDefinicionObjeto(nombre, filas)) {
            MsgBox("Error al cargar el objeto '" + nombre + "'.", Buttons::OK, Icon::None, kNombreComponente);
            ok = false;
        }
    }
    return ok;
}

// A row that fails to load ends the loop, so the properties with a later ORDEN are missing from
// the definition. A box number that cannot be indexed only marks the result as failed, and the
// remaining rows are still read.
bool clsgestorObjetos::booCrearDefinicionObjeto(const std::string& p_strObjeto, const vb::Collection& p_Filas) {
    // The definition is added also when one of its properties failed.
    platform::TrapSteps paso("Crear Definicion Objeto");
    auto def = std::make_shared<clsDefinicionObjeto>();
    paso([&] {
        def->strNombre(p_strObjeto);
        for (long i = 1; i <= p_Filas.Count(); ++i) {
            vb::Collection fila = p_Filas.Sub(i);
            if (!def->booCargarPropiedad(fila)) {
                paso.fail();
                break;
            }
            // A box number that does not read shows its "Partida" box and counts as none.
            const std::string campo = vb::CStr(fila.Item("CAMPO"));
            if (!booAgregarIndicePartida(def->lngPartida(campo), p_strObjeto, campo)) paso.fail();
        }
    });
    // This is a step of its own, because an error raised among the rows ends the step above and
    // must not skip the addition.
    paso([&] { m_Objetos.Add(def, p_strObjeto); });
    return paso.ok();
}

bool clsgestorObjetos::booAgregarIndicePartida(int32_t p_lngPartida, const std::string& p_strObjeto,
                                               const std::string& p_strPropiedad) {
    // Zero means the property has no box. Many properties may share it, so it succeeds without an
    // entry.
    if (p_lngPartida == 0) return true;
    std::string clave = strClavePartida(p_lngPartida);
    // The index spans all objects, so the clash may be between two different ones. The first
    // property loaded keeps the number; the second stays in its definition but cannot be found by
    // box.
    if (m_colIndicePartidas.Exists(clave)) {
        MsgBox("Hay dos propiedades con el mismo número de partida '" + std::to_string(p_lngPartida) + "'", Buttons::OK,
               Icon::Information, "Agregar Indice");
        return false;
    }
    return trapShow("Agregar Indice", [&] {
        // The box leads to names and not to the definition, so whoever looks it up goes back
        // through the ordinary queries.
        vb::Collection item = vb::Collection::New();
        item.Add(p_strObjeto, "OBJETO");
        item.Add(p_strPropiedad, "PROPIEDAD");
        item.Add(p_lngPartida, "PARTIDA");
        m_colIndicePartidas.Add(item, clave);
    });
}

// ---- Metadata queries ---------------------------------------------------------------------

bool clsgestorObjetos::booAdmiteNegativo(const std::string& o, const std::string& p) {
    // In this and the following queries the title given to consultar serves only the box of a
    // failed look-up. The fallback is also a legitimate answer (false, 0 or empty text), so the
    // returned value alone does not tell an unknown object from a property that really has that
    // value.
    return consultar(o, "Comprobar Admite Negativos", false,
                     [&](clsDefinicionObjeto& d) { return d.booAdmiteNegativo(p); });
}
int32_t clsgestorObjetos::lngContadorAlternativo(const std::string& o, const std::string& p) {
    return consultar(o, "Contador Alternativo", int32_t{0},
                     [&](clsDefinicionObjeto& d) { return d.lngContadorAlternativo(p); });
}
std::string clsgestorObjetos::strTipoMemoria(const std::string& o, const std::string& p) {
    return consultar(o, "Tipo", std::string(), [&](clsDefinicionObjeto& d) { return d.strTipoMemoria(p); });
}
std::string clsgestorObjetos::strTipoExterno(const std::string& o, const std::string& p) {
    return consultar(o, "Tipo externo", std::string(), [&](clsDefinicionObjeto& d) { return d.strTipoExterno(p); });
}
std::string clsgestorObjetos::strTipoSalida(const std::string& o, const std::string& p) {
    return consultar(o, "Tipo salida", std::string(), [&](clsDefinicionObjeto& d) { return d.strTipoSalida(p); });
}
std::string clsgestorObjetos::strModalidad(const std::string& o, const std::string& p) {
    return consultar(o, "Modalidad", std::string(), [&](clsDefinicionObjeto& d) { return d.strModalidad(p); });
}
std::string clsgestorObjetos::strTag(const std::string& o, const std::string& p) {
    return consultar(o, "TAG", std::string(), [&](clsDefinicionObjeto& d) { return d.strTag(p); });
}
bool clsgestorObjetos::booSubPartida(const std::string& o, const std::string& p) {
    return consultar(o, "SubPartida", false, [&](clsDefinicionObjeto& d) { return d.booSubPartida(p); });
}
int32_t clsgestorObjetos::lngContador(const std::string& o, const std::string& p) {
    return consultar(o, "Contador", int32_t{0}, [&](clsDefinicionObjeto& d) { return d.lngContador(p); });
}
int32_t clsgestorObjetos::lngPartida(const std::string& o, const std::string& p) {
    return consultar(o, "Partida", int32_t{0}, [&](clsDefinicionObjeto& d) { return d.lngPartida(p); });
}
int32_t clsgestorObjetos::intDecimales(const std::string& o, const std::string& p) {
    // The definition answers with an int16_t; the braces widen it without loss to the type that
    // the fallback fixes for the result.
    return consultar(o, "Decimales", int32_t{0}, [&](clsDefinicionObjeto& d) { return int32_t{d.intDecimales(p)}; });
}
std::string clsgestorObjetos::strTipoDato(const std::string& o, const std::string& p) {
    return consultar(o, "Tipo Dato", std::string(), [&](clsDefinicionObjeto& d) { return d.strTipoDato(p); });
}
int32_t clsgestorObjetos::lngNumero(const std::string& o, const std::string& p) {
    return consultar(o, "Numero", int32_t{0}, [&](clsDefinicionObjeto& d) { return d.lngNumero(p); });
}
int32_t clsgestorObjetos::lngLongitudExterna(const std::string& o, const std::string& p) {
    return consultar(o, "Longitud externa", int32_t{0},
                     [&](clsDefinicionObjeto& d) { return d.lngLongitudExterna(p); });
}
int32_t clsgestorObjetos::lngLongitudSalida(const std::string& o, const std::string& p) {
    return consultar(o, "Longitud salida", int32_t{0}, [&](clsDefinicionObjeto& d) { return d.lngLongitudSalida(p); });
}
std::string clsgestorObjetos::strDescripcion(const std::string& o, const std::string& p, const std::string& idioma) {
    return consultar(o, "Obtener Descripción", std::string(),
                     [&](clsDefinicionObjeto& d) { return d.strDescripcion(p, idioma); });
}

int16_t clsgestorObjetos::VersionMajor() const { return 1; }
int16_t clsgestorObjetos::VersionMinor() const { return 0; }
int16_t clsgestorObjetos::VersionRevision() const { return 0; }
std::string clsgestorObjetos::VersionPath() const { return platform::App::instance().path(); }

void clsgestorObjetos::ObtenerListaPropiedades(const std::string& p_strObjeto, vb::Collection& p_Lista) {
    // consultar has to return a value, so this method looks the definition up by itself. When that
    // fails, p_Lista stays as the caller passed it.
    Definicion def;
    if (!trapShow("Obtener Lista Propiedades", [&] { def = definicion(p_strObjeto); })) return;
    def->ObtenerListaPropiedades(p_Lista);
}

std::vector<int32_t> clsgestorObjetos::lngContadoresConTag(const std::string& p_strObjeto,
                                                           const std::string& p_strTag) {
    // An unknown object and a tag that no property carries both give an empty vector; the box is
    // what sets them apart.
    return consultar(p_strObjeto, "Obtener Lista Propiedades", std::vector<int32_t>(),
                     [&](clsDefinicionObjeto& d) { return d.lngContadoresConTag(p_strTag); });
}

std::vector<std::string> clsgestorObjetos::strPropiedadesObligatorias(const std::string& p_strObjeto) {
    // The fallback is an empty vector, so a caller that loops over the names to check them checks
    // nothing when the object is unknown.
    return consultar(p_strObjeto, "Obtener Lista Propiedades", std::vector<std::string>(),
                     [&](clsDefinicionObjeto& d) { return d.strPropiedadesObligatorias(); });
}

// ---- Instances and values -----------------------------------------------------------------

bool clsgestorObjetos::booCrearObjeto(const std::string& p_strObjeto, vb::Collection& p_Objeto) {
    // When the object is not found the lambda does not run and p_Objeto is left untouched.
    return consultar(p_strObjeto, "Crear Objeto", false,
                     [&](clsDefinicionObjeto& d) { return d.booCrearObjeto(p_Objeto); });
}

// p_valor is input as well as output: its current type is tested against the property's memory
// type before it receives anything. An LNG property, for instance, needs a variable that already
// holds a Long, and a Currency one gets a box and false. When the type does not fit or the
// instance lacks the property, p_valor keeps its content.
bool clsgestorObjetos::RecuperarValor(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                      vb::Variant& p_valor, const vb::Collection& p_Objeto) {
    const char* titulo = "Recuperar Valor";
    return consultar(p_strObjeto, titulo, false, [&](clsDefinicionObjeto& d) {
        // The name is hashed once for the definition and the instance.
        const vb::CollectionImpl::HashedKey clave(p_strPropiedad);
        if (!booTipoAdmitido(d, clave, p_strObjeto, p_strPropiedad, p_valor, "recuperar la propiedad", titulo))
            return false;
        return trapShow(titulo, [&] {
            const vb::Variant* valor = p_Objeto.impl().Find(clave);
            // Find reports an absent name with null; raising here turns that into a box and a
            // false result through the surrounding trap.
            if (!valor) vb::raise(vb::errInvalidCall);
            p_valor = *valor;
        });
    });
}

bool clsgestorObjetos::AsignarValor(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                    const vb::Variant& p_valor, vb::Collection& p_Objeto) {
    const char* titulo = "Asignar Valor";
    // The test comes before the write, so a refused value leaves the instance unchanged. It is the
    // run-time type that counts: a Currency of 5 is refused for an LNG property although the
    // number would fit.
    return consultar(p_strObjeto, titulo, false, [&](clsDefinicionObjeto& d) {
        const vb::CollectionImpl::HashedKey clave(p_strPropiedad);
        if (!booTipoAdmitido(d, clave, p_strObjeto, p_strPropiedad, p_valor, "asignar a la propiedad", titulo))
            return false;
        // ReplaceAtEnd takes its own copy first, so a value held by the object itself is safe.
        return trapShow(titulo, [&] { p_Objeto.impl().ReplaceAtEnd(clave, p_valor); });
    });
}

bool clsgestorObjetos::booVacio(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                const vb::Collection& p_Objeto) {
    bool vacio = false;
    trapShow("Comprobar campo vacío", [&] {
        std::string tipo = strTipoMemoria(p_strObjeto, p_strPropiedad);
        // For a Boolean, false is a value like true, so such a property is never reported as empty
        // and a mandatory one cannot fail the check.
        if (tipo == "BOO") return;
        vb::Variant v = varVacia(tipo);
        // An unknown object ends here as well: strTipoMemoria has shown its box and returned empty
        // text, which is none of the four codes. The answer is then "not empty".
        if (v.isEmpty()) {
            MsgBox("La propiedad '" + p_strPropiedad + "' del objeto '" + p_strObjeto +
                       "' tiene un tipo desconocido '" + tipo + "'",
                   Buttons::OK, Icon::Information, "Gestor de Objetos");
            return;
        }
        // The result is not examined. If the instance lacks the property, v keeps the zero or
        // empty text it started with, and the property counts as empty.
        RecuperarValor(p_strObjeto, p_strPropiedad, v, p_Objeto);
        // Zero counts as empty, and so does text made of blanks: an LNG of 0 and a STR of three
        // spaces both give true. A mandatory amount is therefore not satisfied by 0.
        if (tipo == "CUR")
            vacio = v.asCurrency() == vb::Currency();
        else if (tipo == "LNG")
            vacio = v.asLong() == 0;
        else
            vacio = vb::Trim(v.asString()).empty();
    });
    return vacio;
}

bool clsgestorObjetos::booErrorDatoObligatorio(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                               const vb::Collection& p_Objeto) {
    return consultar(p_strObjeto, "Comprobar campo vacío", false, [&](clsDefinicionObjeto& d) {
        // True means an error: the property is mandatory and empty. For an optional property the
        // value is not read at all. booVacio looks the object up again by name, which costs little
        // because it is the last one asked for.
        return d.booObligatorio(p_strPropiedad) && booVacio(p_strObjeto, p_strPropiedad, p_Objeto);
    });
}

bool clsgestorObjetos::booContador(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                   const vb::Collection&, std::string& p_strKey) {
    bool r = false;
    trapShow("Campo con contador", [&] {
        // lngContador gives 0 for an unknown object after showing its box, so that case ends like
        // a property without a counter: the result is false and p_strKey keeps the caller's text.
        int32_t contador = lngContador(p_strObjeto, p_strPropiedad);
        if (contador != 0) {
            // Counter 7 gives "K_7". The form is the same as in the box index but the number is
            // the counter, so the key must not be used to search m_colIndicePartidas.
            p_strKey = "K_" + std::to_string(contador);
            r = true;
        }
    });
    return r;
}

vb::Variant clsgestorObjetos::varValorDefecto(const std::string& p_strObjeto, const std::string& p_strPropiedad) {
    // When the object is not found the caller gets a String variant with no text, whatever the
    // property's own type is, and not an Empty one.
    return consultar(p_strObjeto, "Valor Por defecto de una Propiedad", vb::Variant(std::string()),
                     [&](clsDefinicionObjeto& d) { return d.varValorDefecto(p_strPropiedad); });
}

vb::Variant clsgestorObjetos::ListaValores(const std::string& p_strObjeto, const vb::Collection& p_Valores,
                                           vb::Collection& p_Lista, const std::string& p_strIdioma) {
    const char* titulo = "Lista Valores";
    // The returned Variant is Empty on every path; the answer is p_Lista. Clearing it first means
    // that an unknown object leaves an empty list and not the entries of an earlier call.
    if (!trapShow(titulo, [&] { p_Lista.Clear(); })) return {};
    Definicion def;
    if (!trapShow(titulo, [&] { def = definicion(p_strObjeto); })) return {};
    long n = def->Propiedades().Count();
    for (long i = 1; i <= n; ++i) {
        // Each property has its own trap: one whose value is missing from p_Valores shows a box
        // and is left out, while the others are still listed. The entry joins p_Lista last, so a
        // half-filled one never gets in.
        trapShow(titulo, [&] {
            std::string nombre = def->strPropiedad(static_cast<int16_t>(i));
            vb::Collection item = vb::Collection::New();
            item.Add(nombre, "PROPIEDAD");
            item.Add(def->strDescripcion(nombre, p_strIdioma), "DESCRIPCION");
            const vb::Variant& valor = p_Valores.Item(nombre);
            // Booleans are written with the words of the regional settings, so the text can differ
            // between machines; other types go through CStr.
            std::string texto = valor.type() == vb::VarType::Boolean
                                    ? (valor.asBool() ? vb::regional().trueWord : vb::regional().falseWord)
                                    : vb::CStr(valor);
            item.Add(vb::Trim(texto), "VALOR");
            p_Lista.Add(item);
        });
    }
    return {};
}

// ---- Print and file collections, box numbers and box tables -------------------------------

bool clsgestorObjetos::booObtenerMAC_IMP(const vb::Collection& p_ValoresObjeto, const std::string& p_strNombreObjeto,
                                         vb::Collection& p_MAC_IMP, bool p_booUtilizarContadorAlternativo,
                                         const std::string& p_strIdioma) {
    return consultar(p_strNombreObjeto, "Obtener MAC_IMP", false, [&](clsDefinicionObjeto& d) {
        return d.booObtenerMAC_IMP(p_ValoresObjeto, p_MAC_IMP, p_booUtilizarContadorAlternativo, p_strIdioma);
    });
}

bool clsgestorObjetos::booObtenerMAC_FIC(const vb::Collection& p_ValoresObjeto, const std::string& p_strNombreObjeto,
                                         vb::Collection& p_MAC_FIC,
                                         const vb::Variant& p_booUtilizarContadorAlternativo) {
    bool alternativo = false;
    // The flag arrives as a Variant, so its conversion has a trap of its own. A value that does
    // not convert ends in a box and false before the object is looked up or p_MAC_FIC is touched.
    if (!trapShow("Obtener MAC_FIC", [&] { alternativo = vb::CBool(p_booUtilizarContadorAlternativo); })) return false;
    return consultar(p_strNombreObjeto, "Obtener MAC_FIC", false, [&](clsDefinicionObjeto& d) {
        return d.booObtenerMAC_FIC(p_ValoresObjeto, p_MAC_FIC, alternativo);
    });
}

bool clsgestorObjetos::booObtenerObjetoyPropiedadPorPartida(int32_t p_lngPartida, std::string& p_strObjeto,
                                                            std::string& p_strPropiedad) {
    // Both outputs are cleared first, so a box that is not found does not leave the names of an
    // earlier call in them.
    p_strObjeto.clear();
    p_strPropiedad.clear();
    std::string clave = strClavePartida(p_lngPartida);
    // Here a missing number is an ordinary answer and shows no box. Box 0 is not found either,
    // since loading does not index it.
    if (!m_colIndicePartidas.Exists(clave)) return false;
    vb::Collection item = m_colIndicePartidas.Sub(clave);
    p_strObjeto = vb::CStr(item.Item("OBJETO"));
    p_strPropiedad = vb::CStr(item.Item("PROPIEDAD"));
    return true;
}

bool clsgestorObjetos::booExisteNumeroPartida(int32_t p_lngPartida) {
    return m_colIndicePartidas.Exists(strClavePartida(p_lngPartida));
}

bool clsgestorObjetos::booObtenerTablaPartidas(const vb::Collection& p_ValoresObjeto,
                                               const std::string& p_strNombreObjeto, vb::Collection& p_TablaPartidas,
                                               bool p_booTexto) {
    return consultar(p_strNombreObjeto, "Obtener Tabla de Partidas", false, [&](clsDefinicionObjeto& d) {
        return d.booObtenerTablaPartidas(p_ValoresObjeto, p_TablaPartidas, p_booTexto);
    });
}

bool clsgestorObjetos::booAgregarItemTablaPartidas(int16_t p_intPartida, const std::string& p_strObjeto,
                                                   const std::string& p_strPropiedad,
                                                   const vb::Collection& p_colValoresObjeto,
                                                   vb::Collection& p_colPartidas) {
    Definicion def;
    if (!trapShow("booAgregarItemTablaPartidas", [&] { def = definicion(p_strObjeto); })) {
        MsgBox("No se encuentra el objeto '" + p_strObjeto + "'.", Buttons::OK, Icon::Information, kNombreComponente);
        return false;
    }
    // Text properties do not go into the table of boxes; skipping one counts as success, so a
    // caller can pass every property without filtering.
    if (def->strTipoMemoria(p_strPropiedad) == "STR") return true;
    std::string valor = def->strValorTablaPartidas(p_strPropiedad, p_colValoresObjeto, false);
    // The number is the caller's p_intPartida and not the property's own lngPartida, so a value
    // can be entered under another box.
    return def->booAgregarItemTablaPartidas(p_intPartida, valor, p_colPartidas);
}

// ---- Copying and gathering instances, object list, value dump -----------------------------

bool clsgestorObjetos::booCopiarObjeto(const std::string& p_strObjeto, const vb::Collection& p_ObjOrigen,
                                       vb::Collection& p_objDestino) {
    const char* titulo = "Copiar Objeto";
    // The destination is emptied in place, so whoever else holds that collection sees the copy.
    // The origin must be a different collection, because emptying it here would also remove the
    // values about to be copied.
    if (!trapShow(titulo, [&] {
            while (p_objDestino.Count() > 0) p_objDestino.Remove(1);
        }))
        return false;
    Definicion def;
    if (!trapShow(titulo, [&] { def = definicion(p_strObjeto); })) {
        MsgBox("No se encuentra el objeto '" + p_strObjeto + "' en la lista de objetos.", Buttons::OK, Icon::None,
               kNombreComponente);
        return false;
    }
    return trapShow(titulo, [&] {
        // The new instance is laid down first and then overwritten value by value. A property of
        // unknown type, or one that cannot be read from the origin, keeps what booCrearObjeto gave
        // it, and the result is still true.
        def->booCrearObjeto(p_objDestino);
        vb::Collection lista = vb::Collection::New();
        def->ObtenerListaPropiedades(lista);
        for (const auto& entrada : lista) {
            std::string nombre = vb::CStr(entrada.value);
            std::string tipo = vb::trimKey(def->strTipoMemoria(nombre));
            vb::Variant v = varVacia(tipo);
            if (v.isEmpty()) {
                MsgBox("La propiedad '" + nombre + "' del objeto '" + p_strObjeto + "' tiene un tipo no tratable '" +
                           tipo + "'.",
                       Buttons::OK, Icon::Information, titulo);
                continue;
            }
            // The copy goes through the same type tests as a caller's own read and write, and a
            // failed read shows its box there and skips the write.
            if (RecuperarValor(p_strObjeto, nombre, v, p_ObjOrigen)) AsignarValor(p_strObjeto, nombre, v, p_objDestino);
        }
    });
}

bool clsgestorObjetos::booAgregarObjeto_Col(const std::string& p_strObjeto, const vb::Collection& p_colObjetosOrigen,
                                            vb::Collection& p_colObjetosDestino) {
    const char* titulo = "Agregar Objeto";
    vb::Collection origen;
    // The origin collection holds instances under their object names. The one name selects the
    // instance, its definition and the key of the copy in the destination.
    if (!trapShow(titulo, [&] { origen = vb::Collection::from(p_colObjetosOrigen.Item(p_strObjeto)); })) {
        MsgBox("No se encuentra el objeto '" + p_strObjeto + "' en la colección origen de objetos." + vb::vbCrLf +
                   "Compruebe que lo ha insertado con la clave correspondiente: '" + p_strObjeto + "'",
               Buttons::OK, Icon::Information, titulo);
        return false;
    }
    vb::Collection nueva = vb::Collection::New();
    if (!booCopiarObjeto(p_strObjeto, origen, nueva)) return false;
    // The copy is complete before it is added, so a failure on the way leaves no partial object in
    // the destination. An object already there is not replaced.
    if (!trapShow(titulo, [&] { p_colObjetosDestino.Add(nueva, p_strObjeto); })) {
        MsgBox("No se puedo agregar el objeto '" + p_strObjeto + "' a la colección destino de objetos." + vb::vbCrLf +
                   "Compruebe que no le ha agregado antes.",
               Buttons::OK, Icon::Information, titulo);
        return false;
    }
    return true;
}

bool clsgestorObjetos::booAgregarObjetos(vb::Collection& p_colDestino) {
    platform::TrapSteps paso("Agregar Objetos");
    for (const auto& entrada : m_Objetos) {
        auto def = entrada.value.as<clsDefinicionObjeto>();
        // An entry that is not a definition is passed over without marking the result as failed.
        if (!def) continue;
        vb::Collection instancia = vb::Collection::New();
        if (def->booCrearObjeto(instancia)) {
            // The key is the definition's own name, the one booAgregarObjeto_Col searches by. A
            // failure in one object is recorded and the loop goes on, so false may come with a
            // partly filled destination.
            paso([&] { p_colDestino.Add(instancia, def->strNombre()); });
        } else {
            MsgBox("No se pudo crear la definición del objeto '" + def->strNombre() + "'.", Buttons::OK,
                   Icon::Information, kNombreComponente);
            paso.fail();
        }
    }
    return paso.ok();
}

int32_t clsgestorObjetos::lngNumObjetos() {
    return m_Objetos.isNothing() ? 0 : static_cast<int32_t>(m_Objetos.Count());
}

std::string clsgestorObjetos::strNombreObjeto(int32_t p_lngNum) {
    std::string r;
    // Positions run from 1 to lngNumObjetos(). With three objects loaded, 0 and 4 both give empty
    // text, and no error is shown.
    platform::trapIgnore([&] {
        if (p_lngNum >= 1 && p_lngNum <= lngNumObjetos())
            r = m_Objetos.Item(p_lngNum).as<clsDefinicionObjeto>()->strNombre();
    });
    return r;
}

void clsgestorObjetos::MostrarValoresObjeto(const std::string& p_strRuta, const vb::Collection& p_Valores,
                                            const std::string& p_strObjeto) {
    platform::trapIgnore([&] {
        // The separator is added here: folder "datos" and object "X" give "datos/OLM_X.TXT".
        std::string ruta = p_strRuta + "/OLM_" + p_strObjeto + ".TXT";
        std::string texto;
        vb::Collection lista = vb::Collection::New();
        // An unknown object shows its box and leaves the list empty, and the file is then written
        // with no lines.
        ObtenerListaPropiedades(p_strObjeto, lista);
        for (const auto& entrada : lista) {
            std::string nombre = vb::CStr(entrada.value);
            std::string linea;
            // The first value that is missing or does not convert ends the listing, but the lines
            // gathered so far are still written. With properties A, B and C and no value for B,
            // the file holds only A.
            if (!platform::trapQuiet([&] { linea = nombre + "=" + vb::CStr(p_Valores.Item(nombre)); })) break;
            texto += linea + vb::vbCrLf;
        }
        // Written whole in the file code page; a character it cannot hold becomes "?".
        platform::writeTextFile(ruta, texto);
    });
}

// ---- XML variables ------------------------------------------------------------------------

vb::Collection clsgestorObjetos::colObtenerCamposVariableXML(const std::string& p_strObjeto) {
    const char* titulo = "colObtenerCamposVariableXML";
    vb::Collection lista = vb::Collection::New();
    Definicion def;
    if (!trapShow(titulo, [&] { def = definicion(vb::trimKey(p_strObjeto)); })) {
        MsgBox("No se pudo recuperar la definición del objeto '" + p_strObjeto + "'.", Buttons::OK, Icon::Information,
               kNombreComponente);
        // Nothing means failure, while an empty list means that no property has an XML variable;
        // booAsignarVariablesXML depends on that difference.
        return {};
    }
    // One trap covers all the rows, so an error in a single row discards the entries already
    // gathered and returns Nothing instead of a partial list.
    if (!trapShow(titulo, [&] {
            for (const auto& entrada : def->Propiedades()) {
                vb::Collection fila = vb::Collection::from(entrada.value);
                std::string variable = vb::CStr(fila.Item("VAR_XML"));
                if (vb::Trim(variable).empty()) continue;
                vb::Collection item = vb::Collection::New();
                item.Add(vb::CStr(fila.Item("CAMPO")), "CAMPO");
                // The variable's name is kept as the row has it, blanks included;
                // booAsignarVariablesXML trims it when it builds the marker.
                item.Add(variable, "VAR_XML");
                lista.Add(item);
            }
        }))
        return {};
    return lista;
}

bool clsgestorObjetos::booAsignarVariablesXML(const std::string& p_strObjeto, int32_t p_lngDeclaracion,
                                              vb::Collection& p_colObjeto) {
    vb::Collection lista = colObtenerCamposVariableXML(p_strObjeto);
    if (lista.isNothing()) {
        MsgBox("No se pudo recuperar la lista de campos variable XML", Buttons::OK, Icon::Information,
               kNombreComponente);
        return false;
    }
    return trapShow("booAsignarVariablesXML", [&] {
        // The format pads to four digits, so 12 becomes "0012"; a longer number such as 12345
        // keeps all its digits.
        std::string numero = vb::Format(vb::Variant(p_lngDeclaracion), "0000");
        for (const auto& entrada : lista) {
            vb::Collection item = vb::Collection::from(entrada.value);
            // Declaration 12 and variable "ABC" give the marker "($0012$ABC$)".
            std::string marca = "($" + numero + "$" + vb::trimKey(vb::CStr(item.Item("VAR_XML"))) + "$)";
            // The marker is a String, so a property of memory type CUR, LNG or BOO refuses it with
            // a box and keeps its value. That result is not examined and the loop continues, so
            // true means that no error was raised, not that every marker was written.
            AsignarValor(p_strObjeto, vb::CStr(item.Item("CAMPO")), vb::Variant(marca), p_colObjeto);
        }
    });
}

}  // namespace objects
