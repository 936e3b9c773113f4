/*
 * Loads the definition of one printed list with its fields, and prints a collection of data
 * through them. booCargar reads the list's settings from a database row and then its fields, by
 * one of two queries depending on booNuevaVersion. booImprimir checks the shape of the data, walks
 * the sub-lists and their elements, and hands each element to booImprimirElementoLista, which lets
 * the matching fields print their values. The settings and the field collection are the state both
 * halves share, so a successful load must come before printing. Field order matters, because
 * values may be matched to fields by position.
 */
#include "printx/clsListaImpresion.h"

#include <limits>

#include "common/UTL_BAS.h"
#include "platform/ErrorTrap.h"
#include "platform/MessageBox.h"
#include "printx/B_FUN_IMAGEN.h"
#include "printx/ClsProcesadorImpresion.h"
#include "printx/Definiciones.h"
#include "printx/clsCampoImpresion.h"
#include "printx/clsPaginaImpresion.h"

namespace printx {

using definiciones::lngNumero;
using definiciones::strColumna;
using definiciones::strTU;
using platform::Buttons;
using platform::Icon;

bool clsListaImpresion::booListaConAnexoPersonalizado() const {
    return strTU(m_strID_Pagina) != strTU(m_strID_PaginaAnexo);
}

// The stored number counts the sub-lists beyond the first, hence the 1 added: 2 with 10 lines each
// gives 30 elements. The product is made in 64 bits, and one that does not fit 32 bits gives 0.
int32_t clsListaImpresion::lngCapacidad() const {
    int64_t capacidad = (int64_t(m_lngSublista_Numero) + 1) * int64_t(m_lngLineas);
    if (capacidad > std::numeric_limits<int32_t>::max() || capacidad < std::numeric_limits<int32_t>::min()) return 0;
    return static_cast<int32_t>(capacidad);
}

// The message does not stop the caller: the empty handle is still returned, so it has to be tested
// before use.
vb::Collection clsListaImpresion::colCampos() const {
    if (m_colCampos.isNothing())
        platform::MsgBox("No se ha cargado la colección de campos de la lista '" + m_strID_Lista + "' de la página '" +
                             m_strID_Pagina + "'.",
                         Buttons::OK, Icon::Information);
    return m_colCampos;
}

// Each setting is read in a step of its own, so a column that fails does not keep the others from
// being read, but it does make the result false and the fields are then not loaded.
bool clsListaImpresion::booCargar(const clsPaginaImpresion& p_Pagina, const vb::Collection& p_colPropiedades,
                                  const platform::DatabaseRef& p_Dtb, const std::string& p_strTablaCampos) {
    const std::string titulo = "booCargar";
    const vb::Collection& fila = p_colPropiedades;
    platform::TrapSteps paso(titulo);
    // Dropped first, so a load that fails early leaves no fields of an earlier one behind.
    m_colCampos = vb::Collection();
    paso([&] {
        m_strID_Documento = strTU(p_Pagina.strDocumento());
        m_strID_Pagina = strTU(p_Pagina.strCodigo());
    });
    paso([&] { m_strID_Lista = strTU(strColumna(fila, "ID_LISTA")); });
    // Two page codes are kept: the page being printed and the page the row names. The newer field
    // query searches by the second, the older one by the first.
    paso([&] { m_strID_PaginaDefinicion = strTU(strColumna(fila, "ID_PAGINA")); });
    paso([&] { m_lngContador = lngNumero(strColumna(fila, "CONTADOR")); });
    paso([&] { m_lngLineas = lngNumero(strColumna(fila, "NUM_LINEAS")); });
    paso([&] { m_lngSalto = lngNumero(strColumna(fila, "SALTO")); });
    // Anything other than "C" becomes "F". The choice decides whether the newer query sorts fields
    // by PY or by PX.
    paso([&] { m_strOrientacion = strTU(strColumna(fila, "ORIENTACION")) == "C" ? "C" : "F"; });
    paso([&] {
        m_strID_PaginaAnexo = strTU(strColumna(fila, "ID_PAGINA_ADICIONAL"));
        // A null mark or the page's own code is stored as empty, so a filled code means a
        // different page.
        if (B_FUN_IMAGEN::booEsValorNulo(m_strID_PaginaAnexo) || m_strID_PaginaAnexo == m_strID_Pagina)
            m_strID_PaginaAnexo.clear();
    });
    paso([&] { m_lngAdi_Px = lngNumero(strColumna(fila, "ADI_PX")); });
    paso([&] { m_lngAdi_Py = lngNumero(strColumna(fila, "ADI_PY")); });
    paso([&] { m_lngAdi_NumLineas = lngNumero(strColumna(fila, "ADI_NUM_LINEAS")); });
    // Must follow the reading of both line counts: an external list takes the additional one in
    // place of NUM_LINEAS, and capacity and printing then use that.
    if (booExterna()) m_lngLineas = m_lngAdi_NumLineas;
    paso([&] { m_lngSublista_Numero = lngNumero(strColumna(fila, "SUBL_NUMERO")); });
    // Set before the column is read, so a failed reading leaves a valid subtype instead of the
    // value of an earlier load.
    m_strSublista_Tipo = "SIMPLE";
    paso([&] { m_lngSublista_Salto = lngNumero(strColumna(fila, "SUBL_SALTO")); });
    paso([&] { m_strSublista_Tipo = strTU(strColumna(fila, "SUBL_TIPO")); });
    // An external list is printed as a simple one even when its row says DETALLE. An unknown
    // subtype is announced but does not by itself fail the load.
    if (m_strSublista_Tipo == "DETALLE" || m_strSublista_Tipo == "SIMPLE") {
        if (booExterna()) m_strSublista_Tipo = "SIMPLE";
    } else {
        platform::MsgBox("Error al cargar el subtipo de lista: '" + m_strSublista_Tipo + "'.");
    }
    paso([&] { m_strCampoLibre = strTU(strColumna(fila, "CAMPO_LIBRE")); });
    if (paso.ok() && !booCargarCampos(p_Dtb, p_strTablaCampos)) paso.fail();
    return paso.ok();
}

// Succeeds only with at least one usable field. AgregarCampos may skip rows, so the query can
// return rows and the count still be 0, which is why it is tested here and not in the two loaders.
bool clsListaImpresion::booCargarCampos(const platform::DatabaseRef& p_Dtb, const std::string& p_strTablaCampos) {
    bool ok = false;
    platform::trapShow("booCargarCampos", [&] {
        m_colCampos = vb::Collection::New();
        ok = booNuevaVersion() ? booCargarCamposNuevos(p_Dtb, p_strTablaCampos)
                               : booCargarCamposAntiguos(p_Dtb, p_strTablaCampos);
        if (ok && m_colCampos.Count() == 0) {
            platform::MsgBox("La tabla '" + m_strID_Lista + "' de la página '" + m_strID_PaginaDefinicion +
                                 "' no tiene campos asociados.",
                             Buttons::OK, Icon::Information);
            ok = false;
        }
    });
    return ok;
}

// The sort follows the list's direction, and the fields keep that order in the collection. The
// table name has to be part of the text because SQL parameters stand for values, not for names.
bool clsListaImpresion::booCargarCamposNuevos(const platform::DatabaseRef& p_Dtb, const std::string& T) {
    const std::string orden = m_strOrientacion == "C" ? "PY" : "PX";
    // The codes are bound, never pasted into the text.
    const std::string sql = "SELECT [" + T +
                            "].*, [PARTIDAS MAESTRO].PARTIDA AS PARTIDA_NUMERO,"
                            "[PARTIDAS MAESTRO].TIPO AS PARTIDA_TIPO FROM [" +
                            T +
                            "],[PARTIDAS MAESTRO] "
                            "WHERE LST_ID=? AND ID_DOCUMENTO=? AND ID_PAGINA=? "
                            "AND [" +
                            T + "].CONTADORPARTIDA = [PARTIDAS MAESTRO].CONTADOR ORDER BY " + orden;
    vb::Collection filas =
        UTL_BAS::colConsultaDAOParametros(p_Dtb, sql, {m_strID_Lista, m_strID_Documento, m_strID_PaginaDefinicion});
    if (filas.isNothing()) {
        platform::MsgBox("La tabla '" + m_strID_Lista + "' de la página '" + m_strID_PaginaDefinicion +
                             "' no tiene campos asociados.",
                         Buttons::OK, Icon::Information);
        return false;
    }
    // An external list keeps only its DETALLE fields.
    AgregarCampos(filas, booExterna());
    if (booExterna() && m_colCampos.Count() > 0) {
        // Moves the whole group so that its first field lands on the additional position. With
        // that field at 100, 200 and a target of 40, 500 the offsets are -60 and 300, so a field
        // at 180, 200 goes to 120, 500. The offsets are taken before the loop because the loop
        // moves the first field as well.
        auto primero = m_colCampos.Item(1).as<clsCampoImpresion>();
        const int32_t dx = m_lngAdi_Px - primero->lngPx(), dy = m_lngAdi_Py - primero->lngPy();
        for (const auto& e : m_colCampos) {
            auto campo = e.value.as<clsCampoImpresion>();
            campo->lngPx(campo->lngPx() + dx);
            campo->lngPy(campo->lngPy() + dy);
        }
    }
    return true;
}

// In this layout fields carry no list code. The list's counter leads to one guide field, and the
// table fields of the page at the same PY as the guide make up the list, from left to right by PX.
bool clsListaImpresion::booCargarCamposAntiguos(const platform::DatabaseRef& p_Dtb, const std::string& T) {
    const std::string prefijo = "La tabla '" + m_strID_Lista + "' de la página '" + m_strID_PaginaDefinicion + "'";
    vb::Collection guias = UTL_BAS::colConsultaDAOParametros(
        p_Dtb, "SELECT PY FROM [" + T + "] WHERE CONTADORPARTIDA=? AND ID_DOCUMENTO=? AND ID_PAGINA=? AND TABLA='S'",
        {m_lngContador, m_strID_Documento, m_strID_Pagina});
    if (guias.isNothing()) {
        platform::MsgBox(prefijo + ": No se pudo recuperar el campo guía.", Buttons::OK, Icon::Information);
        return false;
    }
    // Exactly one guide is required, since its height alone decides which fields belong to the
    // list.
    if (guias.Count() != 1) {
        platform::MsgBox(
            prefijo + ": Hay varios campos tipo tabla con el mismo contador: " + std::to_string(m_lngContador),
            Buttons::OK, Icon::Information);
        return false;
    }
    const std::string py = strColumna(guias.Sub(1), "PY");
    // Joined to the box table as the new kind is, so that the fields get their box number and kind.
    vb::Collection filas =
        UTL_BAS::colConsultaDAOParametros(p_Dtb,
                                          "SELECT [" + T +
                                              "].*, [PARTIDAS MAESTRO].PARTIDA AS PARTIDA_NUMERO,"
                                              "[PARTIDAS MAESTRO].TIPO AS PARTIDA_TIPO FROM [" +
                                              T +
                                              "],[PARTIDAS MAESTRO] "
                                              "WHERE ID_DOCUMENTO=? AND ID_PAGINA=? AND PY=? AND TABLA='S' "
                                              "AND [" +
                                              T + "].CONTADORPARTIDA = [PARTIDAS MAESTRO].CONTADOR ORDER BY PX",
                                          {m_strID_Documento, m_strID_Pagina, lngNumero(py)});
    if (filas.isNothing()) {
        platform::MsgBox("No se pudo recuperar los campos de la tabla '" + m_strID_Lista + "' de la página '" +
                             m_strID_PaginaDefinicion + "'.",
                         Buttons::OK, Icon::Information);
        return false;
    }
    AgregarCampos(filas, false);
    return true;
}

// Turns rows into fields in the order of the rows. With the filter on, a row whose LST_TIPO cannot
// be read keeps an empty type and is skipped like one that is not DETALLE.
void clsListaImpresion::AgregarCampos(const vb::Collection& p_colFilas, bool p_booSoloDetalle) {
    for (const auto& e : p_colFilas) {
        vb::Collection fila = vb::Collection::from(e.value);
        if (p_booSoloDetalle) {
            std::string tipo;
            platform::trapQuiet([&] { tipo = strTU(strColumna(fila, "LST_TIPO")); });
            if (tipo != "DETALLE") continue;
        }
        auto campo = std::make_shared<clsCampoImpresion>();
        // A row whose filling fails is left out; the list still loads.
        if (campo->booAsignarPropiedades(fila, false, {})) m_colCampos.Add(campo);
    }
}

namespace {
const char* const kSalto = "\r\n";
void Informar(const std::string& p_strTexto) { platform::MsgBox(p_strTexto, Buttons::OK, Icon::Information); }
// The tests run in this order so that the item is read only from a real collection that has the
// key. A plain value under the key does not count.
bool booTieneColeccion(const vb::Collection& p_colDatos, const char* p_strClave) {
    return !p_colDatos.isNothing() && p_colDatos.Exists(p_strClave) && p_colDatos.Item(p_strClave).isObject();
}
}  // namespace

// A detail list needs DATOS and TOTALES in each group, any other list in the collection itself; a
// detail list with no groups passes. A missing part is announced, while an unexpected error gives
// false without a message.
bool clsListaImpresion::booComprobarParametros(const vb::Collection& p_colDatos) {
    bool ok = false;
    platform::trapQuiet([&] {
        const std::string sufijo =
            "para imprimir la Lista '" + m_strID_Lista + "' de la página '" + m_strID_Pagina + "'.";
        if (m_strSublista_Tipo == "DETALLE") {
            long n = 0;
            for (const auto& e : p_colDatos) {
                ++n;
                vb::Collection grupo = vb::Collection::from(e.value);
                for (const char* clave : {"DATOS", "TOTALES"})
                    if (!booTieneColeccion(grupo, clave)) {
                        Informar(std::string("No se pasó la colección '") + clave + "' en la sublista '" +
                                 std::to_string(n) + "'" + sufijo);
                        return;
                    }
            }
        } else {
            for (const char* clave : {"DATOS", "TOTALES"})
                if (!booTieneColeccion(p_colDatos, clave)) {
                    Informar(std::string("No se pasó la colección '") + clave + "' " + sufijo);
                    return;
                }
        }
        ok = true;
    });
    return ok;
}

// Only announces the cut; the loop limits in booImprimir are what leave the surplus out.
void clsListaImpresion::AvisarCapacidad(long p_lngElementos, long p_lngCapacidad, const char* p_strUnidad) {
    Informar("Página: " + m_strID_Pagina + kSalto + "Lista: " + m_strID_Lista + kSalto + p_strUnidad + " " +
             std::to_string(p_lngCapacidad) + kSalto +
             "Elementos solicitados para imprimir: " + std::to_string(p_lngElementos) + kSalto +
             "Aviso: " + "Solo se imprimirán los " + std::to_string(p_lngCapacidad) + " primeros elementos.");
}

// A simple list runs on from one sub-list to the next, while a detail list starts a new group in
// each. An element or total that fails marks the result false, but the rest is still printed.
bool clsListaImpresion::booImprimir(ClsProcesadorImpresion& p_objPi, const vb::Collection& p_colDatos,
                                    bool p_booRecuperarDatosPorContador) {
    if (!booComprobarParametros(p_colDatos)) return false;
    // A sub-list that cannot be read ends the printing; an element that cannot be read is
    // printed empty without failing the list.
    platform::TrapSteps paso("booImprimir");
    const bool detalle = m_strSublista_Tipo == "DETALLE";
    paso([&] {
        if (!detalle) {
            long elementos = vb::Collection::from(p_colDatos.Item("DATOS")).Count();
            if (elementos > lngCapacidad()) AvisarCapacidad(elementos, lngCapacidad(), "Tamaño (núm.elementos):");
            return;
        }
        // A detail list shows as many groups as it has sub-lists and as many elements of each
        // group as a sub-list holds: anything more is announced, as for a plain list.
        long grupos = p_colDatos.Count();
        if (grupos > int64_t(m_lngSublista_Numero) + 1)
            AvisarCapacidad(grupos, m_lngSublista_Numero + 1L, "Tamaño (núm.sublistas):");
        long n = 0;
        for (const auto& e : p_colDatos) {
            // Groups past the last sub-list are not measured, as they are not printed and the
            // warning above has covered them.
            if (++n > m_lngSublista_Numero + 1L) break;
            long elementos = vb::Collection::from(vb::Collection::from(e.value).Item("DATOS")).Count();
            if (elementos > m_lngLineas) AvisarCapacidad(elementos, m_lngLineas, "Tamaño (núm.elementos):");
        }
    });
    // Counts from 0 up to and including the stored number, so a value of 2 gives three passes.
    // Groups in the collection count from 1, hence s + 1 below.
    for (int32_t s = 0; s <= m_lngSublista_Numero; ++s) {
        vb::Collection datos, totales;
        // A return inside the step ends only the step and counts as success, so running out of
        // groups needs this flag to leave the loop.
        bool fin = false;
        if (!paso([&] {
                vb::Collection origen = p_colDatos;
                if (detalle) {
                    if (s + 1 > p_colDatos.Count()) {
                        fin = true;
                        return;
                    }
                    origen = vb::Collection::from(p_colDatos.Item(s + 1));
                }
                datos = vb::Collection::from(origen.Item("DATOS"));
                totales = vb::Collection::from(origen.Item("TOTALES"));
            }))
            break;
        if (fin) break;
        bool conElementos = false;
        for (int32_t e = 1; e <= m_lngLineas; ++e) {
            // With 10 lines, element 3 of the second sub-list (s = 1) is number 13 of a simple
            // list, but number 3 of its own group in a detail list.
            int64_t numero = detalle ? e : int64_t(s) * m_lngLineas + e;
            if (numero > datos.Count()) break;
            conElementos = true;
            vb::Collection elemento;
            // An element that cannot be read stays an empty handle; booImprimirElementoLista
            // announces that and returns false, and the loop goes on with the next one.
            platform::trapShow("booImprimir",
                               [&] { elemento = vb::Collection::from(datos.Item(static_cast<long>(numero))); });
            if (!booImprimirElementoLista(p_objPi, elemento, s, e, p_booRecuperarDatosPorContador, "DETALLE"))
                paso.fail();
        }
        // Totals go out only for sub-lists that had an element: 13 elements over three sub-lists
        // of 10 give totals in the first two. Number 0 sets the total line apart from the
        // elements, which start at 1.
        if (conElementos && !booImprimirElementoLista(p_objPi, totales, s, 0, p_booRecuperarDatosPorContador, "TOTAL"))
            paso.fail();
    }
    return paso.ok();
}

// Prints the fields whose type equals the one asked for, "DETALLE" or "TOTAL", so one field
// collection serves both kinds of line. A missing data collection, or a missing or empty field
// collection, is announced with its context and gives false.
bool clsListaImpresion::booImprimirElementoLista(ClsProcesadorImpresion& p_objPi, const vb::Collection& p_colDatos,
                                                 int32_t p_lngSubLista, int32_t p_lngNumElemento,
                                                 bool p_booRecuperarDatosPorContador,
                                                 const std::string& p_strTipoElemento) {
    const std::string titulo = "booImprimirElementoLista";
    const std::string contexto = "Documento: " + m_strID_Documento + kSalto + "Página: " + m_strID_Pagina + kSalto +
                                 "Lista: " + m_strID_Lista + kSalto +
                                 "Fila/Columna: " + std::to_string(p_lngNumElemento);
    if (p_colDatos.isNothing()) {
        Informar(std::string("La colección de datos de impresión es nula.") + kSalto + contexto);
        return false;
    }
    if (m_colCampos.isNothing()) {
        Informar(std::string("La colección de campos de la lista es nula.") + kSalto + contexto);
        return false;
    }
    if (m_colCampos.Count() == 0) {
        Informar(std::string("La colección de campos de la lista está vacía.") + kSalto + contexto);
        return false;
    }
    // A value not found by its counter ends the element; an unprintable field fails it and the
    // others are still printed.
    platform::TrapSteps paso(titulo);
    long k = 0;
    for (const auto& e : m_colCampos) {
        // Counts the fields of the other type too. If a TOTAL field stands third in the
        // collection, it takes the third value of the data passed, not the first.
        ++k;
        auto campo = e.value.as<clsCampoImpresion>();
        if (campo->strLST_Tipo() != p_strTipoElemento) continue;
        std::string valor;
        if (p_booRecuperarDatosPorContador) {
            // Values are keyed by the field's counter here, so counter 57 looks for "K_57". Fields
            // printed before a missing key stay printed.
            if (!paso([&] { valor = vb::CStr(p_colDatos.Item("K_" + std::to_string(campo->lngContador()))); })) {
                Informar(std::string("No se encontró el valor impresión de ...") + kSalto + contexto + kSalto +
                         "Contador: " + std::to_string(campo->lngContador()));
                break;
            }
        } else if (k <= p_colDatos.Count()) {
            // Data shorter than the field collection is accepted: the fields beyond its end print
            // an empty value. A value that cannot be converted is announced and also printed
            // empty, without failing the element.
            platform::trapShow(titulo, [&] { valor = vb::CStr(p_colDatos.Item(k)); });
        }
        paso([&] {
            campo->ImprimirCampoListaImpresion(p_objPi, *this, p_lngSubLista, p_lngNumElemento, valor, m_lngNumBarra,
                                               false, vb::Collection());
        });
    }
    return paso.ok();
}

}  // namespace printx
