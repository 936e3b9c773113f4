/*
 * Keeps one repeating group of a fixed-width record: an ordered, keyed set of fields that occurs a
 * set number of times. AsignarPropiedades sets the name, the row count and the number of fields to
 * expect. AgregarCampo then fills the set, and booAgregar_LngIni_Campos gives the fields their
 * positions once the set is complete, since it needs the full row length. The reading, writing,
 * checking and reporting methods walk rows and, inside each, fields in insertion order, leaving
 * the work on a single value to the field.
 */
#include "files/clsTabla.h"

#include "files/Avisos.h"
#include "platform/ErrorTrap.h"
#include "runtime/Strings.h"

namespace files {

using platform::trapShow;
using platform::trapShowOr;

namespace {

// Serves both kinds of look-up: a string selects by field name, a long by 1-based position.
template <class K>
std::shared_ptr<ClsCampo> campo(const vb::Collection& campos, const K& clave) {
    return objetoEn<ClsCampo>(campos, clave);
}

// Text that is not numeric gives 0, so a blank row count makes a table of no rows instead of a
// conversion error.
int32_t numero(const vb::Variant& valor) {
    std::string texto = vb::CStr(valor);
    return vb::IsNumeric(texto) ? vb::CLng(texto) : 0;
}

}  // namespace

clsTabla::clsTabla() : m_colCampos(vb::Collection::New()) {}

void clsTabla::strNombre(const std::string& v) { m_strNombre = vb::trimKey(v); }

int32_t clsTabla::lngLongitudFila() const {
    int32_t suma = 0;
    for (const auto& e : m_colCampos)
        if (auto c = ClsCampo::de(e.value)) suma += c->lngLongRealCampo();
    return suma;
}

// Fields of 10, 6 and 4 characters in 3 rows give 20 * 3 = 60.
int32_t clsTabla::lngLongRealTabla() const { return lngLongitudFila() * m_lngFilas; }

int32_t clsTabla::lngLongitudCampo(const std::string& p_strCampo) const {
    return trapShowOr("Longitud Campo", 0, [&]() -> int32_t { return campo(m_colCampos, p_strCampo)->intLongCampo(); });
}

// In a table's definition row, TIPO_DATO carries the number of rows and LONGITUD the number of
// fields that must follow.
bool clsTabla::AsignarPropiedades(const vb::Collection& p_Datos) {
    platform::TrapSteps paso("Asignar Propiedades");
    paso([&] { m_lngFilas = numero(p_Datos.Item("TIPO_DATO")); });
    paso([&] { strNombre(vb::CStr(p_Datos.Item("NOMBRE"))); });
    paso([&] { m_intCamposEsperados = numero(p_Datos.Item("LONGITUD")); });
    return paso.ok();
}

// m_intCamposEsperados counts down the definitions still due. With LONGITUD 2, two calls bring it
// to 0 and a third is refused with a notice.
bool clsTabla::AgregarCampo(const vb::Collection& p_Datos, const std::string& p_strFormato,
                            const std::string& p_strTablaBD, bool) {
    if (m_intCamposEsperados <= 0) {
        avisar("La tabla '" + m_strNombre + "' ya tiene los campos que necesita.", "Gestor Ficheros");
        return false;
    }
    bool guardado = false;
    trapShow("Agregar Campo", [&] {
        auto nuevo = std::make_shared<ClsCampo>();
        if (!nuevo->booAsignarPropiedades(p_Datos, p_strFormato, p_strTablaBD)) return;
        m_colCampos.Add(nuevo, nuevo->strNombreCampo());
        guardado = true;
    });
    // The definition counts as used even when its field was rejected, so False with no notice of a
    // full table still lowers the count.
    --m_intCamposEsperados;
    return guardado;
}

// p_lngInicial runs through the fields as they take their positions, then is reset to the first
// position after the whole table. With the first field's base at 11, rows of 20 and 3 rows, it
// ends at 11 + 60 = 71.
bool clsTabla::booAgregar_LngIni_Campos(int32_t& p_lngInicial) {
    const char* titulo = "Longitud Inicial Campo";
    bool ok = true;
    int32_t longitudFila = lngLongitudFila();
    if (!trapShow(titulo, [&] {
            for (long i = 1; i <= m_colCampos.Count() && ok; ++i)
                ok = campo(m_colCampos, i)->booAgregar_LngIni_Campos(true, p_lngInicial, longitudFila);
        }))
        ok = false;
    if (!ok) return false;
    // A table without fields takes no room: the failed look-up is shown, the result stays true.
    trapShow(titulo, [&] { p_lngInicial = campo(m_colCampos, 1L)->lngPosicionBase() + longitudFila * m_lngFilas; });
    return true;
}

// Expects p_Datos to hold, under the table's name, a collection of rows; without it a notice is
// shown and the text is empty.
std::string clsTabla::strValorFichero(const vb::Collection& p_Datos, const std::string&, bool* p_booAjustado) {
    const char* titulo = "Fichero Datos";
    std::string texto;
    vb::Collection filas;
    if (!trapShow(titulo, [&] { filas = p_Datos.Sub(vb::Trim(m_strNombre)); })) {
        avisar("No se encuentra la Tabla '" + m_strNombre + "' en el objeto '" + m_strNombre + "'.", "Valor Fichero");
        return texto;
    }
    trapShow(titulo, [&] {
        for (int32_t r = 1; r <= m_lngFilas; ++r) {
            // Rows the caller did not supply are built from an empty collection, so the declared
            // row count is still walked. With 5 rows declared and 2 given, rows 3 to 5 use empty
            // ones; rows beyond the fifth are ignored.
            vb::Collection fila = filas.Count() >= r ? filas.Sub(r) : vb::Collection::New();
            for (long i = 1; i <= m_colCampos.Count(); ++i)
                texto += campo(m_colCampos, i)->strValorFichero_PorNombre(fila, p_booAjustado);
        }
    });
    return texto;
}

// A field that fails marks the result False but the remaining fields and rows are still read.
bool clsTabla::booObtenerValorCampo(const std::string& p_strRegistro, vb::Collection& p_Datos) {
    platform::TrapSteps paso("Valor Campo");
    paso([&] {
        for (int32_t r = 1; r <= m_lngFilas; ++r) {
            vb::Collection fila = vb::Collection::New();
            for (long i = 1; i <= m_colCampos.Count(); ++i)
                if (!campo(m_colCampos, i)->booLlenarColeccion(p_strRegistro, static_cast<int16_t>(r), fila))
                    paso.fail();
            // Rows that yield nothing are left out, so an item's position in p_Datos can be lower
            // than its row number.
            if (fila.Count() > 0) p_Datos.Add(fila);
        }
    });
    return paso.ok();
}

// Unlike booObtenerValorCampo, the values of all rows go into the same collection, with no
// collection per row.
bool clsTabla::booFTO_CamposValoresCOL(const std::string& p_strRegistro, vb::Collection& p_Datos) {
    platform::TrapSteps paso("FTO CampoValoresCOL");
    paso([&] {
        for (int32_t r = 1; r <= m_lngFilas; ++r)
            for (long i = 1; i <= m_colCampos.Count(); ++i)
                if (!campo(m_colCampos, i)->booFTO_CamposValoresCOL(p_strRegistro, static_cast<int16_t>(r), p_Datos))
                    paso.fail();
    });
    return paso.ok();
}

bool clsTabla::booCargar_Maestro(const std::string& p_strRegistro, vb::Collection& p_Maestro,
                                 const std::string& p_strMaestro) {
    platform::TrapSteps paso("Carga Maestro");
    paso([&] {
        int16_t filas = static_cast<int16_t>(m_lngFilas);
        for (int16_t r = 1; r <= filas; ++r) {
            vb::Collection fila = vb::Collection::New();
            for (long i = 1; i <= m_colCampos.Count(); ++i) {
                if (!campo(m_colCampos, i)->booCargar_Maestro(p_strRegistro, r, fila, p_strMaestro)) {
                    paso.fail();
                    // Ends this row only: the fields already loaded are still added below, and the
                    // next row is tried.
                    break;
                }
            }
            if (fila.Count() > 0) p_Maestro.Add(fila);
        }
    });
    return paso.ok();
}

// The fields receive no row number; whatever distinguishes one row from the next has to travel in
// the three arguments shared by reference.
bool clsTabla::booLstbox_Maestro(vb::Collection& p_Datos, vb::Collection& p_colLst, std::string& p_strObjeto) {
    platform::TrapSteps paso("Listbox_Maestro");
    paso([&] {
        for (int32_t r = 1; r <= m_lngFilas; ++r) {
            for (long i = 1; i <= m_colCampos.Count(); ++i) {
                if (!campo(m_colCampos, i)->booLstbox_Maestro(p_Datos, p_colLst, p_strObjeto)) {
                    paso.fail();
                    break;
                }
            }
        }
    });
    return paso.ok();
}

// Each row overwrites the value of the one before, so the result is the last row's; it is empty
// when the table has no rows or the look-up fails.
std::string clsTabla::strExtraerCampo(const std::string& p_strRegistro, const std::string& p_strCampo) const {
    std::string valor;
    if (!trapShow("Extraer Campo", [&] {
            auto c = campo(m_colCampos, p_strCampo);
            for (int32_t r = 1; r <= m_lngFilas; ++r)
                valor = c->strExtraerValor(p_strRegistro, static_cast<int16_t>(r));
        }))
        valor.clear();
    return valor;
}

// Walks every field of every row even after a failure, so that one pass gathers all the errors.
// The caller's last argument is not used: fields inside a table always get true.
bool clsTabla::booVerificarRegistro(const std::string& p_strRegistro, int32_t, vb::Collection& p_Errores,
                                    clsInformeErrores* p_objInforme, bool) {
    platform::TrapSteps paso("Verificar Registro");
    paso([&] {
        for (int32_t r = 1; r <= m_lngFilas; ++r)
            for (long i = 1; i <= m_colCampos.Count(); ++i)
                if (!campo(m_colCampos, i)->booVerificarRegistro(p_strRegistro, r, p_Errores, p_objInforme, true))
                    paso.fail();
    });
    return paso.ok();
}

// The counter is raised before use, so it enters and leaves holding the last number given:
// entering at 4, two fields in one row get 5 and 6.
void clsTabla::ObtenerInforme(vb::Collection& p_Datos, int16_t& p_intNumCampo) const {
    trapShow("Obtener Informe", [&] {
        for (int32_t r = 1; r <= m_lngFilas; ++r)
            for (long i = 1; i <= m_colCampos.Count(); ++i)
                campo(m_colCampos, i)->ObtenerInforme(static_cast<int16_t>(r), p_Datos, ++p_intNumCampo);
    });
}

// Here the counter holds the next free number, being raised after use: entering at 4, two fields
// in one row get 4 and 5, and it leaves at 6. Each field of each row gets its own collection, with
// p_strRegistro as first item.
void clsTabla::ObtenerDatosTabla(vb::Collection& p_Datos, int16_t& p_intNumCampo,
                                 const std::string& p_strRegistro) const {
    trapShow("Obtener Informe", [&] {
        for (int32_t r = 1; r <= m_lngFilas; ++r)
            for (long i = 1; i <= m_colCampos.Count(); ++i) {
                vb::Collection definicion = vb::Collection::New();
                definicion.Add(p_strRegistro);
                campo(m_colCampos, i)->ObtenerDatosCampo(p_intNumCampo++, static_cast<int16_t>(r), definicion);
                p_Datos.Add(definicion);
            }
    });
}

}  // namespace files
