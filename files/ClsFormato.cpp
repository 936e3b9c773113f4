/*
 * Keeps a record layout as one ordered, keyed collection of fields and tables, and handles whole
 * records by walking it from first to last and handing each element its own part. Elements are
 * loaded first; booAgregar_LngIni_Campos must then give them their start positions, because
 * identifying, splitting and single-field access cut the record by those positions. Building a
 * record instead appends the elements one after another, so collection order alone decides its
 * layout. Loops that run once per record go through a cache of typed pointers, filled by
 * piezaNueva, while the others cast each element. Most operations trap their failures and report
 * them as false, zero or an empty text.
 */
#include "files/ClsFormato.h"

#include "files/Avisos.h"
#include "files/clsInformeErrores.h"
#include "platform/ErrorTrap.h"
#include "platform/Texts.h"
#include "runtime/Strings.h"

namespace files {

using platform::trapQuiet;
using platform::trapShow;
using platform::trapShowOr;

ClsFormato::ClsFormato() : m_colCampos(vb::Collection::New()) {}

void ClsFormato::strNombre(const std::string& v) { m_strNombre = vb::trimKey(v); }

// Adds the lengths with markers: a field of 10 whose markers take 2 adds 12. There is no trap
// here, so a failure reaches the caller; PieInforme calls it inside its own.
int32_t ClsFormato::lnglongitud() const {
    int32_t suma = 0;
    for (const auto& e : m_colCampos) {
        if (auto c = ClsCampo::de(e.value))
            suma += c->lngLongRealCampo();
        else if (auto t = clsTabla::de(e.value))
            suma += t->lngLongRealTabla();
    }
    return suma;
}

// Whatever is not a field counts as a table. A trapped failure leaves the answer reached so far.
bool ClsFormato::booTieneTabla() const {
    bool tiene = false;
    trapShow("booTieneTabla", [&] {
        for (const auto& e : m_colCampos)
            if (!ClsCampo::de(e.value)) tiene = true;
    });
    return tiene;
}

// The caller needs both results: false with an empty text means the format has no elements, true
// with an empty text means fields only, and true with "TAB" means at least one table.
bool ClsFormato::booExiste_Si_No_Tabla(std::string& p_strTabla) const {
    p_strTabla.clear();
    bool existe = false;
    trapShow("Formato-Tabla", [&] {
        if (m_colCampos.Count() == 0) return;
        p_strTabla = booTieneTabla() ? "TAB" : "";
        existe = true;
    });
    return existe;
}

// Gives the declared length, without the markers that lnglongitud includes. With an empty
// p_strTabla the name is looked up among the top-level elements; if it belongs to a table, the
// result is 0 without a box.
int32_t ClsFormato::lngLongitudCampo(const std::string& p_strTabla, const std::string& p_strCampo) const {
    int32_t longitud = 0;
    trapShow("Longitud Campo", [&] {
        if (p_strTabla.empty()) {
            if (auto c = ClsCampo::de(m_colCampos.Item(p_strCampo))) longitud = c->intLongCampo();
        } else {
            longitud = objetoEn<clsTabla>(m_colCampos, p_strTabla)->lngLongitudCampo(p_strCampo);
        }
    });
    return longitud;
}

// Looks at top-level elements only, so the counter of a field inside a table is not reached from
// here. 0 also stands for a name that is no field.
int32_t ClsFormato::lngContadorCampo(const std::string& p_strCampo) const {
    int32_t contador = 0;
    trapShow("Contador Campo", [&] {
        if (auto c = ClsCampo::de(m_colCampos.Item(p_strCampo))) contador = c->lngContador();
    });
    return contador;
}

int32_t ClsFormato::lngNumFilasTabla(const std::string& p_strTabla) const {
    // An empty name is answered with its own message before any lookup. The 0 returned is the same
    // as for a failed lookup.
    if (p_strTabla.empty()) {
        avisar("Nombre de Tabla vácio", "Número de Filas Tabla");
        return 0;
    }
    return trapShowOr("Número filas Tabla", 0,
                      [&]() -> int32_t { return objetoEn<clsTabla>(m_colCampos, p_strTabla)->lngFilas(); });
}

// ---- Loading --------------------------------------------------------------------------------

bool ClsFormato::booAgregarCampo(const vb::Collection& p_Datos, const std::string& p_strFormato,
                                 const std::string& p_strTabla, bool, const std::string& p_strCampoPosterior) {
    bool agregado = false;
    trapShow("Agregar Campo", [&] {
        auto campo = std::make_shared<ClsCampo>();
        // A definition that the field rejects ends the load here, before the collection is
        // touched.
        if (!campo->booAsignarPropiedades(p_Datos, p_strFormato, p_strTabla)) return;
        // The field's own name becomes its key, which every later lookup by name depends on. Its
        // place in the collection is its place in the record, so a field inserted before another
        // shifts those after it once positions are assigned again.
        if (p_strCampoPosterior.empty())
            m_colCampos.Add(campo, campo->strNombreCampo());
        else
            m_colCampos.AddBefore(campo, campo->strNombreCampo(), p_strCampoPosterior);
        // Set last, so an insertion that fails leaves the result false.
        agregado = true;
    });
    return agregado;
}

bool ClsFormato::AgregarTabla(const std::shared_ptr<clsTabla>& p_Tabla) {
    bool agregada = false;
    trapShow("Agregar Tabla", [&] {
        // A table without a name is refused without a box, since the name is its key. Tables and
        // top-level fields share one set of keys.
        if (p_Tabla->strNombre().empty()) return;
        m_colCampos.Add(p_Tabla, p_Tabla->strNombre());
        agregada = true;
    });
    return agregada;
}

bool ClsFormato::AgregarCampoTabla(const std::string& p_strTabla, const vb::Collection& p_Datos,
                                   const std::string& p_strNomFto, const std::string& p_strNomTablaBD,
                                   int16_t& p_intRestantes) {
    bool guardado = false;
    trapShow("Agregar Tabla_Campo ", [&] {
        auto tabla = objetoEn<clsTabla>(m_colCampos, p_strTabla);
        guardado = tabla->AgregarCampo(p_Datos, p_strNomFto, p_strNomTablaBD, false);
        // Updated even when the table returned false for the field; a trapped failure leaves the
        // caller's count as it was.
        p_intRestantes = static_cast<int16_t>(tabla->intCamposEsperados());
    });
    return guardado;
}

bool ClsFormato::booAgregar_LngIni_Campos() {
    bool ok = true;
    if (!trapShow("Longitud Inicial Campo", [&] {
            // Positions count from 1, and each element moves the running position past itself. Two
            // fields with real lengths 5 and 8 start at 1 and 6, and the next element starts at
            // 14. The walk stops at the first element that fails, so those after it keep the
            // positions they had.
            int32_t posicion = 1;
            for (long i = 1; i <= m_colCampos.Count() && ok; ++i) {
                const vb::Variant& item = m_colCampos.Item(i);
                if (auto c = ClsCampo::de(item))
                    ok = c->booAgregar_LngIni_Campos(false, posicion, 0);
                else if (auto t = clsTabla::de(item))
                    ok = t->booAgregar_LngIni_Campos(posicion);
            }
        }))
        ok = false;
    return ok;
}

// ---- Editing --------------------------------------------------------------------------------

void ClsFormato::AgregarCampoVacio(const std::string& p_strCampoPosterior) {
    // The empty field goes in under the fixed key kCampoVacio, so a second one collides while the
    // first is still there. An empty target name is raised as an error so that it ends in the same
    // message as a failed insertion.
    bool ok = trapQuiet([&] {
        if (p_strCampoPosterior.empty()) vb::raise(vb::errInvalidCall);
        m_colCampos.AddBefore(std::make_shared<ClsCampo>(), kCampoVacio, p_strCampoPosterior);
    });
    ++m_intCamposVacios;
    if (!ok) avisar("No puede insertar dos Campos vacíos a la vez", "Agregar Vacío");
}

bool ClsFormato::booBorrarCampo(const std::string& p_strNombre) {
    // The empty field has no name of its own, so an empty argument selects it by its fixed key
    // once m_intCamposVacios is above zero. Otherwise the text is used as given.
    std::string clave = p_strNombre.empty() && m_intCamposVacios > 0 ? kCampoVacio : p_strNombre;
    if (!trapQuiet([&] { m_colCampos.Remove(clave); })) {
        avisar("No existe ' " + clave + "' en la Colección de Formato", "Error del Campo");
        return false;
    }
    // The remaining fields keep their start positions.
    return true;
}

// ---- Records --------------------------------------------------------------------------------

namespace {

// Returns a view into the argument, valid only while that text lives. Only blanks at the ends go:
// in "  AB " the first other character is at 2 and the last at 3, so 3 + 1 - 2 = 2 characters
// remain. A text of blanks gives an empty view.
std::string_view sinEspacios(std::string_view s) {
    size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') + 1 - b);
}

// ASCII texts equal once upper-cased.
bool mismaClaveAscii(std::string_view a, std::string_view b) {
    // Equal sizes are required first, which also keeps b[i] within its text.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        // Lower-case ASCII letters lie 32 above their capitals: 'a' is 97 and 'A' is 65. Other
        // characters are compared as they are.
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
        if (x != y) return false;
    }
    return true;
}

}  // namespace

// The result counts only when p_booSabido comes back true; false with p_booSabido false means
// undecided, and the caller must take the general path. Every field that defines the type has to
// match, and the first mismatch settles it. A format with no such field matches any ASCII record.
bool ClsFormato::booIdentificarAscii(const std::string& p_strRegistro, bool& p_booSabido) const {
    p_booSabido = false;
    size_t i = 0;
    for (const auto& e : m_colCampos) {
        // The index advances for every element, skipped ones included, because it must stay in
        // step with the collection for the cache to return the right entry.
        const Pieza& p = pieza(i++, e.value);
        const ClsCampo* c = p.campo;
        if (!c || !c->booDefineTipo()) continue;
        int32_t inicio = c->lngPosicionBase(), largo = c->lngLongRealCampo();
        // These cases are left undecided: a field within a table, a negative length, which would
        // turn into a huge count in the cut below, and an expected text that is not ASCII and so
        // cannot be compared byte by byte.
        if (c->booEnTabla() || largo < 0 || !vb::isAscii(c->strCampoCiego())) return false;
        std::string_view valor;
        // A field that starts beyond the record keeps an empty value, which matches only a blank
        // expected text. One that the record cuts short gives what is there: in a record of 10, a
        // field at 9 with length 4 yields 2 characters.
        if (inicio >= 1 && static_cast<size_t>(inicio) <= p_strRegistro.size())
            valor = std::string_view(p_strRegistro).substr(static_cast<size_t>(inicio - 1), static_cast<size_t>(largo));
        if (!mismaClaveAscii(sinEspacios(valor), sinEspacios(c->strCampoCiego()))) {
            p_booSabido = true;
            return false;
        }
    }
    p_booSabido = true;
    return true;
}

bool ClsFormato::booIdentificarRegistro(const std::string& p_strRegistro) const {
    // An ASCII record's kind is read from slices of it, without copies; anything else (and any
    // field that needs it) goes the general way, with its boxes.
    if (vb::isAscii(p_strRegistro)) {
        bool sabido = false;
        bool r = false;
        // A failure in the quick path shows nothing and falls through to the general path, which
        // repeats the work and reports it.
        if (platform::trapQuiet([&] { r = booIdentificarAscii(p_strRegistro, sabido); }) && sabido) return r;
    }
    platform::TrapSteps paso("Identificar Registro");
    paso([&] {
        for (const auto& e : m_colCampos) {
            auto c = ClsCampo::de(e.value);
            if (!c || !c->booDefineTipo()) continue;
            std::string valor = vb::trimKey(c->strExtraerValor(p_strRegistro, 0));
            // Both sides go through trimKey, so padding in the record does not prevent a match.
            // One difference is enough to reject the record.
            if (valor != vb::trimKey(c->strCampoCiego())) {
                paso.fail();
                return;
            }
        }
    });
    return paso.ok();
}

// Remembers, for each place in the collection, the object found there and its type, so that the
// casts are not repeated for every record. The reference returned should be used before asking for
// a later index, since growing the list can move its entries.
const ClsFormato::Pieza& ClsFormato::piezaNueva(size_t p_indice, const vb::Variant& p_item) const {
    if (p_indice >= m_piezas.size()) m_piezas.resize(p_indice + 1);
    Pieza& p = m_piezas[p_indice];
    const vb::Object* objeto = p_item.objectPtr();
    // The entry is rebuilt when another object stands at this index, as happens after a field is
    // inserted or removed. An item that holds no object leaves all three pointers null, and the
    // callers then skip it.
    if (!objeto || p.objeto.get() != objeto) {
        p.objeto = objeto ? p_item.asObject() : nullptr;
        p.campo = dynamic_cast<ClsCampo*>(p.objeto.get());
        p.tabla = p.campo ? nullptr : dynamic_cast<clsTabla*>(p.objeto.get());
    }
    return p;
}

std::string ClsFormato::strConstruirRegistro(const vb::Collection& p_Datos, const std::string& p_strModo,
                                             bool* p_booAjustado) {
    using Modo = ClsCampo::ModoValor;
    // The mode text is resolved once here so that fields need not compare it again; tables still
    // receive the text. A text that equals none of the four becomes Ninguno.
    Modo modo = p_strModo == kModoMAC   ? Modo::Mac
                : p_strModo == kModoCOL ? Modo::Col
                : p_strModo == kModoVAC ? Modo::Vac
                : p_strModo == kModoMAO ? Modo::Mao
                                        : Modo::Ninguno;
    std::string registro;
    // Reserves the size of the previous record, as records of one format tend to be alike and the
    // text then need not grow piece by piece.
    registro.reserve(m_lngUltimoRegistro);
    platform::TrapSteps paso("Construir Registro");
    long n = 0;
    for (const auto& e : m_colCampos) {
        ++n;
        // Each element is a step of its own, so a failure in one is shown and the following ones
        // still run and can show theirs.
        paso([&] {
            // The cache counts from 0, while the number given to the field counts from 1. Tables
            // are counted as well, so a field in fourth place after a table asks for item 4 in the
            // Col mode.
            const Pieza& p = pieza(static_cast<size_t>(n - 1), e.value);
            if (p.campo)
                p.campo->AnexarValorFichero(p_Datos, modo, static_cast<int16_t>(n), registro, p_booAjustado);
            else if (p.tabla)
                registro += p.tabla->strValorFichero(p_Datos, p_strModo, p_booAjustado);
        });
    }
    // Taken before the text may be cleared, so a failed build still leaves a useful size for the
    // next.
    m_lngUltimoRegistro = registro.size();
    // A record lacking one element would shift everything after it, so any failure returns an
    // empty text instead of a partial record.
    if (!paso.ok()) registro.clear();
    return registro;
}

bool ClsFormato::booObtenerValorCampoTabla(const std::string& p_strRegistro, vb::Collection& p_Datos) {
    bool ok = true;
    if (!trapShow("Llenar_Campo_Tabla ", [&] {
            // Earlier contents are dropped, unlike in booFTO_CamposValoresCOL, which appends to
            // what the caller passes.
            p_Datos.Clear();
            // One look at the record: when its characters are bytes, fields are cut by offsets.
            bool ascii = vb::isAscii(p_strRegistro);
            size_t i = 0;
            for (const auto& e : m_colCampos) {
                const Pieza& p = pieza(i++, e.value);
                if (p.campo) {
                    bool lleno = ascii ? p.campo->booLlenarColeccionAscii(p_strRegistro, p_Datos)
                                       : p.campo->booLlenarColeccion(p_strRegistro, 0, p_Datos);
                    // A field that fails makes the result false but does not stop the split, so
                    // the values that follow are still delivered. An error that reaches the trap
                    // does end the walk, because one trap covers all elements.
                    if (!lleno) ok = false;
                } else if (p.tabla) {
                    if (!p.tabla->booObtenerValorCampo(p_strRegistro, p_Datos)) ok = false;
                }
            }
        }))
        ok = false;
    return ok;
}

bool ClsFormato::booFTO_CamposValoresCOL(const std::string& p_strRegistro, vb::Collection& p_Datos) {
    bool ok = true;
    if (!trapShow("FTO_Campos ValoresCOL ", [&] {
            // Appends to p_Datos without clearing it. Elements that fail are noted in the result
            // and the walk goes on.
            for (long i = 1; i <= m_colCampos.Count(); ++i) {
                const vb::Variant& item = m_colCampos.Item(i);
                if (auto c = ClsCampo::de(item)) {
                    if (!c->booFTO_CamposValoresCOL(p_strRegistro, 0, p_Datos)) ok = false;
                } else if (auto t = clsTabla::de(item)) {
                    if (!t->booFTO_CamposValoresCOL(p_strRegistro, p_Datos)) ok = false;
                }
            }
        }))
        ok = false;
    return ok;
}

bool ClsFormato::booCargar_Maestro(const std::string& p_strRegistro, vb::Collection& p_Maestro,
                                   const std::string& p_strTipoMaestro) {
    bool ok = true;
    if (!trapShow("Cargar Maestro", [&] {
            long n = m_colCampos.Count();
            // Stops at the first element that fails, leaving in the master collection what was
            // already loaded. Tables take part only in the "MAO" mode; in other modes they are
            // passed over and do not affect the result.
            for (long i = 1; i <= n && ok; ++i) {
                const vb::Variant& item = m_colCampos.Item(i);
                if (auto c = ClsCampo::de(item))
                    ok = c->booCargar_Maestro(p_strRegistro, 0, p_Maestro, p_strTipoMaestro);
                else if (auto t = clsTabla::de(item); t && p_strTipoMaestro == kModoMAO)
                    ok = t->booCargar_Maestro(p_strRegistro, p_Maestro, p_strTipoMaestro);
            }
        }))
        ok = false;
    return ok;
}

bool ClsFormato::booLstbox_Maestro_For(vb::Collection& p_Datos, vb::Collection& p_colLst) {
    bool ok = true;
    if (!trapShow("Listbox Maestro", [&] {
            while (p_colLst.Count() > 0) p_colLst.Remove(1L);
            std::string guiones(100, '-');
            p_colLst.Add(guiones);
            p_colLst.Add("    Formato: " + m_strNombre);
            p_colLst.Add(guiones);
            // One text serves the whole walk and is passed by reference to each element in turn,
            // so an element sees what the one before left in it. Declaring it inside the loop
            // would lose that.
            std::string objeto;
            for (long i = 1; i <= m_colCampos.Count(); ++i) {
                const vb::Variant& item = m_colCampos.Item(i);
                if (auto c = ClsCampo::de(item)) {
                    // Listing consumes the field's value, so p_Datos is not the same afterwards
                    // and a second listing from it would differ.
                    if (!c->booLstbox_Maestro(p_Datos, p_colLst, objeto)) ok = false;
                } else if (auto t = clsTabla::de(item)) {
                    if (!t->booLstbox_Maestro(p_Datos, p_colLst, objeto)) ok = false;
                }
            }
        }))
        ok = false;
    return ok;
}

// ---- Single fields ----------------------------------------------------------------------------

bool ClsFormato::booExisteCampo(const std::string& p_strCampo, const std::string& p_strTabla) const {
    bool existe = false;
    // Lookup errors are kept quiet because the single message below covers them all: missing
    // table, missing field, or a name that belongs to the other kind of element. Callers can
    // therefore return without a message of their own.
    trapQuiet([&] {
        // A table name made only of blanks means a top-level field, and the callers below apply
        // the same test.
        if (vb::Trim(p_strTabla).empty()) {
            existe = m_colCampos.Exists(p_strCampo) && ClsCampo::de(m_colCampos.Item(p_strCampo));
        } else if (m_colCampos.Exists(p_strTabla)) {
            auto t = clsTabla::de(m_colCampos.Item(p_strTabla));
            existe = t && t->colCampos().Exists(p_strCampo) && ClsCampo::de(t->colCampos().Item(p_strCampo));
        }
    });
    if (!existe)
        avisar("El Nombre del Campo " + p_strCampo + " no existe en el Formato " + m_strNombre, "Identificar Campo");
    return existe;
}

std::string ClsFormato::strExtraerCampo(const std::string& p_strRegistro, const std::string& p_strCampo,
                                        const std::string& p_strTabla, int16_t p_intFila) const {
    const char* titulo = "Extraer Campo";
    if (p_strCampo.empty()) {
        avisar("Nombre de Campo vacío", titulo);
        return {};
    }
    if (!booExisteCampo(p_strCampo, p_strTabla)) return {};
    std::string valor;
    if (!trapShow(titulo, [&] {
            if (vb::Trim(p_strTabla).empty()) {
                auto c = objetoEn<ClsCampo>(m_colCampos, p_strCampo);
                // lngPosicionFinal is the position just after the field, so one less is the length
                // the record must have. A field at 6 with 8 characters ends at 14 and needs a
                // record of 13; a shorter one gives an empty text, not a fragment. Fields of a
                // table skip this test and return whatever characters are there.
                if (vb::Len(p_strRegistro) >= c->lngPosicionFinal(0) - 1) valor = c->strExtraerValor(p_strRegistro, 0);
            } else {
                auto t = objetoEn<clsTabla>(m_colCampos, p_strTabla);
                valor = objetoEn<ClsCampo>(t->colCampos(), p_strCampo)->strExtraerValor(p_strRegistro, p_intFila);
            }
        }))
        valor.clear();
    return valor;
}

bool ClsFormato::BooAsignarValor(std::string& p_strRegistro, const std::string& p_strValor,
                                 const std::string& p_strCampo, const std::string& p_strTabla, int16_t p_intFila,
                                 bool p_booMostrarMensajeError, std::string& p_strMensajeError) {
    const char* titulo = "Asignar Valor";
    // Cleared first, because the text also serves as a signal further down: a leftover from an
    // earlier call must not pass for a failure of this one.
    p_strMensajeError.clear();
    if (p_strCampo.empty()) {
        avisar("Nombre de Campo vacío", titulo);
        return false;
    }
    if (!booExisteCampo(p_strCampo, p_strTabla)) return false;
    bool ok = false;
    trapShow(titulo, [&] {
        std::shared_ptr<ClsCampo> c;
        int16_t fila = 0;
        if (vb::Trim(p_strTabla).empty()) {
            c = objetoEn<ClsCampo>(m_colCampos, p_strCampo);
        } else {
            auto t = objetoEn<clsTabla>(m_colCampos, p_strTabla);
            // A row past the table's last would overwrite the fields that follow it.
            if (p_intFila > t->lngFilas()) {
                p_strMensajeError =
                    platform::text(platform::Txt::FormatoSinFila, t->strNombre(), m_strNombre, p_intFila);
                avisar(p_strMensajeError, titulo);
                return;
            }
            c = objetoEn<ClsCampo>(t->colCampos(), p_strCampo);
            fila = p_intFila;
        }
        // A value that does not fit is not replaced by the field's zero form.
        std::string registro = p_strRegistro;
        // The field may report success and still have put its zero form in, with only the message
        // telling so. Both results are therefore tested, on a copy, and the caller's record
        // changes only when the value itself went in.
        if (!c->BooAsignarValor(registro, p_strValor, fila, p_booMostrarMensajeError, p_strMensajeError)) return;
        if (!p_strMensajeError.empty()) return;
        p_strRegistro = registro;
        ok = true;
    });
    return ok;
}

// ---- Checks ---------------------------------------------------------------------------------

bool ClsFormato::booVerificarRegistro(const std::string& p_strRegistro, vb::Collection& p_Errores,
                                      clsInformeErrores* p_objInforme, bool p_booValidarNum) {
    platform::TrapSteps paso("Verificar Registro");
    paso([&] {
        // Every element is checked even after one fails, so p_Errores can gather the problems of
        // the whole record in one pass. Row 0 marks the call as coming from the top level.
        for (long i = 1; i <= m_colCampos.Count(); ++i)
            if (!objetoEn<clsElementoFormato>(m_colCampos, i)
                     ->booVerificarRegistro(p_strRegistro, 0, p_Errores, p_objInforme, p_booValidarNum))
                paso.fail();
    });
    return paso.ok();
}

void ClsFormato::EliminarErroresTipo(const std::string&, vb::Collection&) {}

// ---- Descriptions ---------------------------------------------------------------------------

bool ClsFormato::booGridCampos(vb::Collection& p_Lista) const {
    platform::TrapSteps paso("Grid Campos");
    paso([&] {
        for (const auto& e : m_colCampos) {
            if (auto c = ClsCampo::de(e.value)) {
                c->PropiedadesGrid(p_Lista);
            } else {
                // Each table in the format brings its own message and makes the result false, but
                // the fields around it are still listed.
                avisar("Esta intentando cargar una Tabla en un Grid Campos", "Carga de Campos");
                paso.fail();
            }
        }
    });
    return paso.ok();
}

void ClsFormato::CabeceraInforme(vb::Collection& p_Datos) const {
    trapQuiet([&] {
        std::string guiones(100, '-');
        p_Datos.Add(guiones);
        p_Datos.Add("    Formato: " + m_strNombre);
        p_Datos.Add(guiones);
    });
}

void ClsFormato::PieInforme(vb::Collection& p_Datos) const {
    // The trap also covers lnglongitud, which has none. If that fails, the blank line is already
    // in the report and the length line is left out.
    trapQuiet([&] {
        p_Datos.Add(std::string());
        p_Datos.Add("    Formato: " + m_strNombre + "  tiene longitud de Registro " + std::to_string(lnglongitud()));
    });
}

void ClsFormato::ObtenerResumen(vb::Collection& p_Lista) const {
    trapQuiet([&] {
        // The heading is written first and has its own trap, so the field lines follow even if it
        // fails.
        CabeceraInforme(p_Lista);
        // A repeated table shows the summary lines of the fields of its row.
        for (const auto& e : m_colCampos) {
            if (auto c = ClsCampo::de(e.value)) {
                p_Lista.Add("    " + c->strResumenPropiedades());
            } else if (auto t = clsTabla::de(e.value)) {
                for (const auto& f : t->colCampos())
                    if (auto ct = ClsCampo::de(f.value)) p_Lista.Add("    " + ct->strResumenPropiedades());
            }
        }
    });
}

void ClsFormato::ObtenerInforme(vb::Collection& p_Datos) const {
    trapShow("Obtener Informe", [&] {
        CabeceraInforme(p_Datos);
        // Report lines number the fields from 1, since the count goes up before use;
        // ObtenerDatosFormato numbers from 0. The running number is handed to tables too.
        int16_t n = 0;
        for (const auto& e : m_colCampos) {
            if (auto c = ClsCampo::de(e.value))
                c->ObtenerInforme(0, p_Datos, ++n);
            else if (auto t = clsTabla::de(e.value))
                t->ObtenerInforme(p_Datos, n);
        }
        PieInforme(p_Datos);
    });
}

void ClsFormato::ObtenerDatosFormato(vb::Collection& p_Datos) const {
    trapShow("Obtener Informe", [&] {
        // Definitions are numbered from 0, one number each, tables' rows included.
        int16_t n = 0;
        for (const auto& e : m_colCampos) {
            if (auto c = ClsCampo::de(e.value)) {
                // Each field gets a new collection of its own. The format's name must go in first,
                // because the field appends its definition from position 2 onwards.
                vb::Collection definicion = vb::Collection::New();
                definicion.Add(m_strNombre);
                c->ObtenerDatosCampo(n++, 0, definicion);
                p_Datos.Add(definicion);
            } else if (auto t = clsTabla::de(e.value)) {
                t->ObtenerDatosTabla(p_Datos, n, m_strNombre);
            }
        }
    });
}

}  // namespace files
