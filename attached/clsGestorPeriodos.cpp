/*
 * Loads models, exercises, periods, concepts and the organ's name into memory, then fills and
 * positions a window's three combos from there. Inicializar has to run first, since the other
 * members only read what it collected. Combo 0 holds the concepts, 1 the exercises of a model and
 * 2 the periods of a model and exercise, so they are filled in that order. Concepts and organ are
 * kept in both languages and chosen at each request, while period texts are kept only in the
 * language given to Inicializar. MostrarValoresCombo then selects a document's values among items
 * already loaded.
 */
#include "attached/clsGestorPeriodos.h"

#include "attached/ConsultaDA.h"
#include "attached/UTL_FOR.h"
#include "attached/VARGLOBAL.h"
#include "dbase/clsInterfazAlmacDAO36.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/ErrorTrap.h"
#include "runtime/Strings.h"

namespace attached {

namespace {

// Rows of a query with bound values; none when it failed (after its box).
vb::Collection filas(dbase::clsInterfazAlmacDAO36& p_BD, const std::string& p_strSQL,
                     const platform::Params& p_Params = {}) {
    vb::Collection r = colFilasSQL(p_BD, p_strSQL, p_Params);
    // An empty collection in place of Nothing lets callers loop or count without a test of their
    // own.
    return r.isNothing() ? vb::Collection::New() : r;
}

// Columns count from 1, in the order of the SELECT list, so reordering a query means changing its
// texto calls.
std::string texto(const vb::Collection& p_Fila, long p_lngColumna) { return vb::CStr(p_Fila.Item(p_lngColumna)); }

// Only the exact text "E" selects the EUS texts; anything else, a longer name or an empty text
// included, falls to the CAS ones.
bool booEuskera(const std::string& p_strIdioma) { return p_strIdioma == "E"; }

// The rows of LISTA_PERIODOS that a kind of period stands for.
std::string strConsultaPeriodos(const std::string& p_strTipo, const std::string& p_strColumna) {
    // LeerModelo reads the text as column 1 and ORDEN as column 2, so this order has to stay.
    std::string sql = "SELECT " + p_strColumna + ",ORDEN FROM LISTA_PERIODOS WHERE ";
    if (p_strTipo == "A") return sql + "VALOR = '0'";
    if (p_strTipo == "T") return sql + "VAL(VALOR) > '0' ORDER BY ORDEN";
    if (p_strTipo == "M") return sql + "NOT ISNUMERIC(VALOR) ORDER BY ORDEN";
    // An unknown kind gives no SQL, which LeerModelo takes as a kind to skip.
    return {};
}

}  // namespace

clsGestorPeriodos::clsGestorPeriodos() = default;

void clsGestorPeriodos::Inicializar(dbase::clsInterfazAlmacDAO36& p_objInterfazBaseDatos,
                                    const std::string& p_strIdioma) {
    // A second call reads the lists again from empty ones.
    m_colEjercicios.Clear();
    m_colPeriodos.Clear();
    m_colConceptos.Clear();
    m_strOrganoCas.clear();
    m_strOrganoEus.clear();
    // Models, concepts and organ are read under separate traps, so a failure in one shows its box
    // and leaves the others to load.
    platform::trapShow("Inicializar", [&] {
        vb::Collection modelos =
            filas(p_objInterfazBaseDatos, "SELECT DISTINCT MODELO FROM DA_MOD_EJ_PER ORDER BY MODELO");
        // The inner trap confines a failure to its model; the remaining ones are still read.
        for (const auto& fila : modelos)
            platform::trapShow("Inicializar", [&] {
                LeerModelo(p_objInterfazBaseDatos, texto(vb::Collection::from(fila.value), 1), p_strIdioma);
            });
    });
    platform::trapShow("Inicializar", [&] {
        vb::Collection conceptos =
            filas(p_objInterfazBaseDatos, "SELECT INDEX, CONC_CAS, CONC_EUS, MODELO FROM DA_CONCEPTOS ORDER BY INDEX");
        for (const auto& v : conceptos) {
            vb::Collection fila = vb::Collection::from(v.value);
            platform::trapShow("Inicializar", [&] {
                vb::Collection concepto = vb::Collection::New();
                int32_t numero = UTL_FOR::lngBAS_VAL(texto(fila, 1));
                concepto.Add(texto(fila, 2), "CAS");
                concepto.Add(texto(fila, 3), "EUS");
                concepto.Add(texto(fila, 4), "MOD");
                concepto.Add(std::to_string(numero), "INDEX");
                // INDEX 3 is filed as "K_3", the key that strObtenerModeloporIndice builds from a
                // combo position. A repeated INDEX is refused by the collection and shows a box,
                // and the first concept stays.
                m_colConceptos.Add(concepto, "K_" + std::to_string(numero));
            });
        }
    });
    platform::trapShow("Inicializar", [&] {
        vb::Collection organo = filas(p_objInterfazBaseDatos, "SELECT ORG_CAS, ORG_EUS FROM DA_ORGANO ORDER BY INDEX");
        // The organ is taken only when the table has exactly one row; with none or several, both
        // names stay empty as cleared above.
        if (organo.Count() != 1) return;
        m_strOrganoCas = texto(organo.Sub(1), 1);
        m_strOrganoEus = texto(organo.Sub(1), 2);
    });
}

// One model: its exercises in order and, per exercise, the periods of the kinds it allows.
void clsGestorPeriodos::LeerModelo(dbase::clsInterfazAlmacDAO36& p_BD, const std::string& p_strModelo,
                                   const std::string& p_strIdioma) {
    vb::Collection ejercicios = vb::Collection::New();
    // The language is settled here for the stored periods, so changing it for them takes another
    // call to Inicializar.
    const std::string columna = booEuskera(p_strIdioma) ? "TXTEUS" : "TXTCAS";
    vb::Collection filasEjercicio =
        filas(p_BD, "SELECT DISTINCT EJERCICIO FROM DA_MOD_EJ_PER WHERE MODELO = ? ORDER BY EJERCICIO", {p_strModelo});
    for (const auto& v : filasEjercicio) {
        const std::string ejercicio = texto(vb::Collection::from(v.value), 1);
        ejercicios.Add(ejercicio);
        vb::Collection periodos = vb::Collection::New();
        // Quarters first, then months, then the year.
        vb::Collection tipos =
            filas(p_BD,
                  "SELECT DISTINCT TIPO_PERIODO FROM DA_MOD_EJ_PER WHERE MODELO = ? AND EJERCICIO = ? "
                  "ORDER BY TIPO_PERIODO DESC",
                  {p_strModelo, UTL_FOR::lngBAS_VAL(ejercicio)});
        for (const auto& t : tipos) {
            const std::string sql = strConsultaPeriodos(texto(vb::Collection::from(t.value), 1), columna);
            if (sql.empty()) continue;
            // The list of periods comes from BDLectura, while the model's exercises and kinds come
            // from the database passed in; both must be open.
            for (const auto& p : filas(VARGLOBAL::BDLectura(), sql)) {
                vb::Collection fila = vb::Collection::from(p.value);
                platform::trapShow("Inicializar", [&] {
                    vb::Collection periodo = vb::Collection::New();
                    periodo.Add(texto(fila, 2), "ORDEN");
                    periodo.Add(texto(fila, 1), "VALOR");
                    // Keyed by the visible text, so two periods with the same text cannot both
                    // enter: the second shows a box and the loop goes on.
                    periodos.Add(periodo, texto(fila, 1));
                });
            }
        }
        // The key is model and exercise run together, such as "M1" and "2005" giving "M12005".
        // CargarListaPeriodos has to build it in the same way.
        m_colPeriodos.Add(periodos, p_strModelo + ejercicio);
    }
    // Added last, so a model whose reading raised midway offers no exercises at all, not a partial
    // list.
    m_colEjercicios.Add(ejercicios, p_strModelo);
}

std::string clsGestorPeriodos::strDescripcionConcepto(const std::string& p_strConceptoOrigen,
                                                      const std::string& p_strIdioma) {
    return platform::trapShowOr("Descripción concepto", std::string(), [&]() -> std::string {
        for (const auto& v : m_colConceptos) {
            vb::Collection c = vb::Collection::from(v.value);
            // The text may come in either language, whatever p_strIdioma says, because a document
            // may have been filled in using the other one. The comparison is exact, the first
            // match wins, and no match gives an empty text.
            if (vb::CStr(c.Item("CAS")) == p_strConceptoOrigen || vb::CStr(c.Item("EUS")) == p_strConceptoOrigen)
                return vb::CStr(c.Item(booEuskera(p_strIdioma) ? "EUS" : "CAS"));
        }
        return {};
    });
}

std::string clsGestorPeriodos::strDescripcionOrgano(const std::string& p_strIdioma) const {
    return booEuskera(p_strIdioma) ? m_strOrganoEus : m_strOrganoCas;
}

// Turns a combo position, counted from 0, into a concept key counted from 1: position 0 reads
// "K_1". This holds only while DA_CONCEPTOS numbers its rows 1, 2, 3 and so on without gaps, in
// the order that combo 0 was filled.
std::string clsGestorPeriodos::strObtenerModeloporIndice(int32_t p_lngIndex) {
    return platform::trapShowOr("strObtenerModeloporIndice", std::string(), [&] {
        return vb::CStr(m_colConceptos.Sub("K_" + std::to_string(p_lngIndex + 1)).Item("MOD"));
    });
}

void clsGestorPeriodos::CargarListaConceptos(VentanaCombos& p_Form, const std::string& p_strModelo,
                                             const std::string& p_strIdioma) {
    platform::trapShow("Cargar lista conceptos", [&] {
        if (m_colConceptos.Count() == 0) return;
        // Items are added to whatever combo 0 holds, without the Clear that the other two lists
        // get, so it is expected to be empty.
        ListaCombo& lista = p_Form.cbo(0);
        int32_t elegido = -1;
        for (const auto& v : m_colConceptos) {
            vb::Collection c = vb::Collection::from(v.value);
            lista.AddItem(vb::CStr(c.Item(booEuskera(p_strIdioma) ? "EUS" : "CAS")));
            // The search does not stop at a match, so the last concept of the model is the one
            // selected; without a match it is the first in the list.
            if (vb::CStr(c.Item("MOD")) == p_strModelo) elegido = lista.ListCount() - 1;
        }
        lista.ListIndex(elegido < 0 ? 0 : elegido);
    });
}

void clsGestorPeriodos::CargarListaEjercicios(VentanaCombos& p_Form, const std::string& p_strEjercicio,
                                              const std::string& p_strModelo) {
    platform::trapShow("Cargar lista ejercicios", [&] {
        ListaCombo& lista = p_Form.cbo(1);
        // Cleared before the test of the model, so calling with an empty model leaves an empty
        // combo and not the exercises of the previous one.
        lista.Clear();
        if (p_strModelo.empty()) return;
        const std::string actual = std::to_string(platform::Today().year());
        int32_t posEjercicio = -1, posActual = -1;
        for (const auto& v : m_colEjercicios.Sub(p_strModelo)) {
            const std::string ejercicio = vb::CStr(v.value);
            lista.AddItem(ejercicio);
            if (ejercicio == p_strEjercicio) posEjercicio = lista.ListCount() - 1;
            if (ejercicio == actual) posActual = lista.ListCount() - 1;
        }
        const int32_t n = lista.ListCount();
        // A sole exercise is selected whatever was asked for; otherwise the requested one comes
        // first. With 2003, 2004 and 2005 loaded, "2004" selects position 1; if neither the
        // requested nor the current year is listed, the last, position 2, is taken. An empty list
        // gets no selection.
        if (n == 1)
            lista.ListIndex(0);
        else if (posEjercicio >= 0)
            lista.ListIndex(posEjercicio);
        else if (posActual > 0)
            lista.ListIndex(posActual);
        else if (n > 1)
            lista.ListIndex(n - 1);
    });
}

void clsGestorPeriodos::CargarListaPeriodos(VentanaCombos& p_Form, const std::string& p_strPeriodo,
                                            const std::string& p_strModelo, const std::string& p_strEjercicio) {
    platform::trapShow("Cargar lista períodos", [&] {
        ListaCombo& lista = p_Form.cbo(2);
        lista.Clear();
        if (p_strModelo.empty() || p_strEjercicio.empty()) return;
        int32_t elegido = -1;
        for (const auto& v : m_colPeriodos.Sub(p_strModelo + p_strEjercicio)) {
            vb::Collection periodo = vb::Collection::from(v.value);
            lista.AddItem(vb::CStr(periodo.Item("VALOR")));
            const std::string orden = vb::CStr(periodo.Item("ORDEN"));
            // The item shows VALOR but carries ORDEN as its number, which is how
            // MostrarValoresCombo finds it again.
            lista.ItemData(lista.ListCount() - 1, UTL_FOR::lngBAS_VAL(orden));
            // The requested period is compared with ORDEN as text, not with the visible VALOR, so
            // "01" does not match "1" here.
            if (orden == p_strPeriodo) elegido = lista.ListCount() - 1;
        }
        if (lista.ListCount() > 0) lista.ListIndex(elegido < 0 ? 0 : elegido);
    });
}

// Each search stops at its first match, and a value that is not found leaves that combo's
// selection as it was. The lists must be loaded beforehand, as nothing is added here.
void clsGestorPeriodos::MostrarValoresCombo(VentanaCombos& p_Form, const std::string& p_strModelo,
                                            const std::string& p_strEjercicio, const std::string& p_strPeriodo,
                                            bool p_booSinEjercicioyPeriodo) {
    platform::trapShow("Mostrar valores combo", [&] {
        // A matching item is selected wherever it stands, the first position included.
        ListaCombo& conceptos = p_Form.cbo(0);
        for (int32_t p = 0; p < conceptos.ListCount(); ++p)
            if (strObtenerModeloporIndice(p) == p_strModelo) {
                conceptos.ListIndex(p);
                break;
            }
        // Without year and period only the concept is selected; combos 1 and 2 are not even
        // requested from the window.
        if (p_booSinEjercicioyPeriodo) return;
        ListaCombo& ejercicios = p_Form.cbo(1);
        for (int32_t p = 0; p < ejercicios.ListCount(); ++p)
            if (ejercicios.List(p) == p_strEjercicio) {
                ejercicios.ListIndex(p);
                break;
            }
        ListaCombo& periodos = p_Form.cbo(2);
        // Converted by the same function that produced the ItemData, so the match is between
        // numbers and not between texts.
        const int32_t periodo = UTL_FOR::lngBAS_VAL(p_strPeriodo);
        for (int32_t p = 0; p < periodos.ListCount(); ++p)
            if (periodos.ItemData(p) == periodo) {
                periodos.ListIndex(p);
                break;
            }
    });
}

}  // namespace attached
