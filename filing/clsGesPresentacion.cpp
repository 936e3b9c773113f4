/*
 * Keeps the state of the list of returns and takes it from configuration to SQL, printed pages and
 * file names. booCargarConfiguracion loads messages, fields and filters, lays the user's saved
 * order and selections over them and opens the working database, on which the filters and
 * booCargarDeclaraciones depend. The fields in colCampos, colOrden and the filters are the same
 * shared objects, so a choice made in a filter shows in the next strSQL_SELECT and in the saved
 * settings. Cerrar saves those settings and releases what the manager holds; the destructor calls
 * it too.
 */
#include "filing/clsGesPresentacion.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <vector>

#include "common/FCC.h"
#include "common/UTL_BAS.h"
#include "common/UTL_COL.h"
#include "common/UTL_FIC.h"
#include "common/UTL_FINI.h"
#include "common/UTL_FOR.h"
#include "filing/VentanasArbol.h"
#include "filing/VentanasPresentacion.h"
#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/ErrorTrap.h"
#include "platform/FailureCause.h"
#include "platform/IniFile.h"
#include "platform/LinePrinter.h"
#include "platform/MessageBox.h"
#include "platform/Process.h"
#include "platform/Texts.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"

namespace filing {

using platform::trapIgnore;
using platform::trapShow;
using platform::TrapSteps;

namespace {

const char* const kTituloCargar = "Cargar Configuracion Gestor de Presentacion";
const char* const kTituloPersonal = "Cargar Configuracion Personal";

// The field under a name of colCampos; a name that is no field is an error.
CampoRef campoExistente(const vb::Collection& campos, const std::string& nombre) {
    CampoRef c = campoDe(campos.Item(nombre));
    if (!c) vb::raise(vb::errObjectNotSet);
    return c;
}

// Val takes the number at the start of the text, so "3x" gives 3 and a text without digits gives
// 0, which the callers take as no entries.
int16_t numeroINI(const std::string& texto) { return vb::CInt(vb::Val(texto)); }

}  // namespace

// Each group is trapped by itself, so a failure leaves the rest of its own group unset without
// stopping the construction. Without a window factory, plain objects are created for printing,
// progress and payment; frmAvance has none and stays null, which MostrarFormularioAvance
// tolerates.
clsGesPresentacion::clsGesPresentacion() {
    trapIgnore([&] {
        strFicConfiguracion =
            UTL_FIC::strComponerRuta(platform::App::instance().path(), std::string(kNombreComponente) + ".INI");
    });
    trapIgnore([&] {
        auto ventanas = ventanasPresentacion();
        frmImpresora = ventanas ? ventanas->NuevaImpresora() : std::make_shared<ParametrosImpresion>();
    });
    trapIgnore([&] {
        auto ventanas = ventanasPresentacion();
        frmProgreso = ventanas ? ventanas->NuevoProgreso() : std::make_shared<Progreso>();
        frmCambiarFP = ventanas ? ventanas->NuevoCambiarFP() : std::make_shared<VentanaFormaPago>();
        frmAvisoCartaPago = ventanas ? ventanas->NuevoAvisoCartaPago() : std::make_shared<VentanaFormaPago>();
    });
    trapIgnore([&] {
        if (auto arbol = ventanasArbol()) frmAvance = arbol->crearAvance();
    });
    trapIgnore([&] { objArbolErrores->strModelo(strModelo); });
}

clsGesPresentacion::~clsGesPresentacion() { Cerrar(); }

std::string clsGesPresentacion::strSeccionGeneral() const { return "Gestion de Presentaciones - " + strNombre; }

// The number is only the field's position in colCampos when the settings were saved; loading goes
// by the name stored inside the section. Field 3 of a manager named LISTA is kept under "LISTA -
// Campo 3".
std::string clsGesPresentacion::strSeccionCampo(long p_lngCampo) const {
    return strNombre + " - Campo " + std::to_string(p_lngCampo);
}

bool clsGesPresentacion::booCargarConfiguracion(const std::string& p_strBDL) {
    TrapSteps paso(kTituloCargar);
    // Stays false until the load has finished, so that Cerrar after a failed load does not save
    // over the user's settings.
    m_booConfiguracionCargada = false;
    auto ventanas = ventanasPresentacion();
    if (ventanas) trapIgnore([&] { ventanas->Ocupado(true); });
    platform::DatabaseRef config;
    paso([&] { config = platform::Database::open(p_strBDL, false, true); });
    if (config) {
        objGestorMensajes->strIdioma = strIdioma;
        objGestorMensajes->strTabla = strNombre + "_MENSAJES";
        objGestorMensajes->strCampoCas = "DES_CAS";
        objGestorMensajes->strCampoEus = "DES_EUS";
        bool ok = false;
        paso([&] { ok = objGestorMensajes->booCargar(config); });
        // The order matters: filters look up their fields in colCampos, so booCargarCombos has to
        // follow booCargarCampos. A loader that returns false holds back the ones after it.
        if (ok) paso([&] { ok = booCargarCampos(config); });
        if (ok) paso([&] { ok = booCargarCombos(config); });
        if (ok) paso([&] { vb::existing(objArbolErrores).strModelo(strModelo); });
        if (ok) {
            // The initial order goes first because the personal settings replace it only when they
            // hold a sound order of their own.
            CargarOrdenacionInicial();
            CargarConfiguracionPersonal();
        }
        // A loader that returns false has raised nothing that paso could record, so the failure is
        // entered by hand.
        if (!ok) paso.fail();
        trapIgnore([&] { config->close(); });
    }
    // The manager lets go of its former connection before opening again, since one held
    // exclusively could block the next. The opening must also precede the loop below, because
    // CargarValores queries through dtbW. Both run even when the configuration failed, for
    // whatever filters were loaded.
    dtbW.reset();
    paso([&] { dtbW = platform::Database::open(strBD, booExclusivo, false); });
    for (const auto& e : colCombos) {
        ComboRef c = comboDe(e.value);
        if (c) c->CargarValores();
    }
    // Kept as texts for booMostrarConexionNorteLo, which hands them to the connection window; they
    // can be read only once the messages are loaded.
    m_strMensajePregunta = objGestorMensajes->strMensaje("M_NORTELO_PREGUNTA");
    m_strMensajeCheck = objGestorMensajes->strMensaje("M_NORTELO_CHECK");
    m_strMensajeAviso = objGestorMensajes->strMensaje("M_NORTELO_AVISO");
    if (ventanas) trapIgnore([&] { ventanas->Ocupado(false); });
    m_booConfiguracionCargada = paso.ok();
    return paso.ok();
}

namespace {

// One object per row of the configuration table, in ORDEN order, added under its name; a row
// that does not load, or repeats a name, is left out and fails the load.
template <class T>
bool cargarTabla(clsGesPresentacion* g, const platform::DatabaseRef& db, const std::string& tabla, const char* titulo,
                 vb::Collection& destino) {
    bool ok = true;
    vb::Collection filas = vb::Collection::New();
    if (!UTL_BAS::booConsultaBaseDatos(db, filas, "SELECT * FROM " + tabla + " ORDER BY ORDEN")) return false;
    for (const auto& e : filas) {
        auto objeto = std::make_shared<T>();
        // Set before booCargar, because a field or filter takes the language from its manager, and
        // a filter finds its fields there.
        objeto->objGesPresentacion = g;
        if (!objeto->booCargar(vb::Collection::from(e.value))) {
            ok = false;
            continue;
        }
        // The call stands to the left of && on purpose: with ok first, one failed row would keep
        // all later rows from being added.
        ok = trapShow(titulo, [&] { destino.Add(vb::Variant(objeto), objeto->strNombre); }) && ok;
    }
    return ok;
}

}  // namespace

bool clsGesPresentacion::booCargarCampos(const platform::DatabaseRef& p_Dtb) {
    return cargarTabla<clsCampoConsulta>(this, p_Dtb, strNombre + "_CAMPOS", "Cargar Campos", colCampos);
}

bool clsGesPresentacion::booCargarCombos(const platform::DatabaseRef& p_Dtb) {
    return cargarTabla<clsComboConsulta>(this, p_Dtb, strNombre + "_COMBOS", "Cargar Combos", colCombos);
}

void clsGesPresentacion::CargarOrdenacionInicial() {
    trapShow("Cargar Ordenacion Inicial", [&] {
        UTL_COL::VaciarColeccion(colOrden);
        // intOrdenInicial is the field's place in the order, counted from 1; 0 matches no k and
        // leaves the field out. Gaps are skipped, and of two fields claiming one place only the
        // first in colCampos is taken. With A=2, B=0 and C=1 the order becomes C, A.
        const long n = colCampos.Count();
        for (long k = 1; k <= n; ++k) {
            for (const auto& e : colCampos) {
                CampoRef c = campoDe(e.value);
                if (c && c->intOrdenInicial == k) {
                    colOrden.Add(vb::Variant(c), c->strNombre);
                    break;
                }
            }
        }
    });
}

void clsGesPresentacion::CargarConfiguracionPersonal() {
    trapShow(kTituloPersonal, [&] {
        // Read whole first: a section that names fields this list does not have, or fewer
        // than it counts, was left half-written, and the list keeps its initial settings.
        const std::string general = strSeccionGeneral();
        std::vector<CampoRef> orden;
        std::vector<std::pair<CampoRef, std::string>> valores;
        bool danada = false;
        // Returns null for an empty or unknown name and marks the section as damaged. The mark is
        // never taken back, and it ends both loops below.
        auto campo = [&](const std::string& nombre) {
            CampoRef c = !nombre.empty() && colCampos.Exists(nombre) ? campoDe(colCampos.Item(nombre)) : CampoRef();
            danada = danada || !c;
            return c;
        };
        // The default "0" makes a first run, with no settings saved yet, read as no order and no
        // values instead of as damage.
        const int16_t n =
            numeroINI(UTL_FINI::strLeerINI(strFicConfiguracion, general, "Numero Campos Ordenacion", "0"));
        for (int16_t k = 1; k <= n && !danada; ++k)
            if (CampoRef c = campo(
                    UTL_FINI::strLeerINI(strFicConfiguracion, general, "Campo Ordenacion " + std::to_string(k), ""))) {
                // A field ordered twice is no order this program wrote.
                danada = std::find(orden.begin(), orden.end(), c) != orden.end();
                orden.push_back(c);
            }
        const int16_t m = numeroINI(UTL_FINI::strLeerINI(strFicConfiguracion, general, "Numero Campos", "0"));
        for (int16_t i = 1; i <= m && !danada; ++i) {
            const std::string seccion = strSeccionCampo(i);
            CampoRef c = campo(UTL_FINI::strLeerINI(strFicConfiguracion, seccion, "Nombre", ""));
            // An unknown name puts a null field in valores, but it also sets danada, so the
            // function returns before the pair is used.
            valores.emplace_back(c, UTL_FINI::strLeerINI(strFicConfiguracion, seccion, "Valor Seleccion", ""));
        }
        if (danada) {
            platform::MsgBox(
                platform::textIn(strIdioma == "E", platform::Txt::SeleccionConfiguracionDanada, strFicConfiguracion),
                platform::Buttons::OK, platform::Icon::Exclamation, kTituloPersonal);
            return;
        }
        // Nothing has been changed up to here, so a damaged section cannot leave a mixture of old
        // and new settings. A count of 0 keeps the order that CargarOrdenacionInicial built.
        if (n > 0) {
            UTL_COL::VaciarColeccion(colOrden);
            for (const CampoRef& c : orden) colOrden.Add(vb::Variant(c), c->strNombre);
        }
        for (const auto& [c, valor] : valores) c->strValorSeleccion = valor;
    });
}

void clsGesPresentacion::GuardarConfiguracionPersonal() {
    trapShow("Guardar Configuracion Personal", [&] {
        // The whole section in one replacement of the file, so that a run cut off never leaves
        // part of it.
        const std::string general = strSeccionGeneral();
        std::vector<platform::IniEntry> claves;
        // The counts let the loader notice missing entries: with a count of 3 and only two names
        // present, the third reads as empty and marks the section as damaged. Count and entries
        // therefore have to come from the same collection.
        claves.push_back({general, "Numero Campos", std::to_string(colCampos.Count())});
        for (long i = 1; i <= colCampos.Count(); ++i) {
            CampoRef c = campoExistente(colCampos, colCampos.KeyAt(i));
            claves.push_back({strSeccionCampo(i), "Nombre", c->strNombre});
            claves.push_back({strSeccionCampo(i), "Valor Seleccion", c->strValorSeleccion});
        }
        claves.push_back({general, "Numero Campos Ordenacion", std::to_string(colOrden.Count())});
        // The key is enough, because fields enter colOrden under their strNombre, the name the
        // loader looks up in colCampos.
        for (long k = 1; k <= colOrden.Count(); ++k)
            claves.push_back({general, "Campo Ordenacion " + std::to_string(k), colOrden.KeyAt(k)});
        // Cleared so that the cause given in the error belongs to this write and not to some
        // earlier call.
        errno = 0;
        if (!platform::iniWriteAll(strFicConfiguracion, claves))
            vb::raise(75, platform::cannotWriteFile(strFicConfiguracion, errno));
    });
}

bool clsGesPresentacion::booComprobarCampoComun(const std::string& p_strCampo,
                                                const vb::Collection& p_colDeclaraciones) {
    return platform::trapShowOr({}, false, [&] {
        // No row or a single one has nothing to differ from, so the answer is true without looking
        // up the column. With more rows the first is the reference and the first difference ends
        // the search; an error, such as an unknown column, gives false.
        if (p_colDeclaraciones.Count() <= 1) return true;
        auto valor = [&](const vb::Variant& fila) {
            return vb::trimKey(vb::CStr(vb::Collection::from(fila).Item(p_strCampo)));
        };
        const std::string referencia = valor(p_colDeclaraciones.Item(1));
        for (const auto& e : p_colDeclaraciones)
            if (valor(e.value) != referencia) return false;
        return true;
    });
}

void clsGesPresentacion::Cerrar() {
    // Settings are saved only after a load that succeeded in full, and before the collections are
    // released, since they are read from them. Clearing the flag keeps a second call, such as the
    // destructor's after an explicit one, from writing again.
    if (colCampos && m_booConfiguracionCargada) GuardarConfiguracionPersonal();
    m_booConfiguracionCargada = false;
    // The fields and filters refer back to this manager: they end with the collections.
    for (vb::Collection* c : {&colCampos, &colCombos}) {
        trapIgnore([&] {
            if (!*c) return;
            // One loop serves both collections: an item that is a field gives no filter and the
            // other way round, so at most one of the two tests applies. An object still held
            // elsewhere then has a null manager instead of a dangling one.
            for (const auto& e : *c) {
                if (CampoRef f = campoDe(e.value)) f->objGesPresentacion = nullptr;
                if (ComboRef f = comboDe(e.value)) f->objGesPresentacion = nullptr;
            }
        });
    }
    // A default-built Collection tests as false, unlike the empty one from Collection::New(); the
    // checks above use this to recognise a manager already closed.
    colCampos = vb::Collection();
    colCombos = vb::Collection();
    colDeclaraciones = vb::Collection();
    colOrden = vb::Collection();
    objPresentacion.reset();
    objGrabDatosBanco.reset();
    frmImpresora.reset();
    frmAvance.reset();
    frmProgreso.reset();
    frmCambiarFP.reset();
    frmAvisoCartaPago.reset();
    objArbolErrores.reset();
    frmSeleccion.reset();
    m_frmSeleccion.reset();
    rsLista.reset();
    // The message object is emptied but not released, so code that shares it still has a valid
    // object, only without texts.
    trapIgnore([&] { objGestorMensajes->colMensajes.Clear(); });
    // Comes after rsLista is released, so that the manager holds no open row set when its
    // connection closes.
    if (dtbW) trapIgnore([&] { dtbW->close(); });
    dtbW.reset();
}

std::string clsGesPresentacion::strListaCampos(const vb::Collection& p_colCampos) {
    // One item that is no field raises, and the result is then an empty text, not a list lacking a
    // column.
    return platform::trapShowOr("Lista Campos", std::string(), [&] {
        std::string lista;
        for (const auto& e : p_colCampos) {
            if (!lista.empty()) lista += ",";
            lista += vb::existing(campoDe(e.value)).strCampoTabla();
        }
        return lista;
    });
}

std::string clsGesPresentacion::strListaOrden() {
    return platform::trapShowOr("Lista Campos", std::string(), [&] {
        std::string lista;
        for (const auto& e : colOrden) {
            const clsCampoConsulta& c = vb::existing(campoDe(e.value));
            // A field can have a companion that supplies its sort column: FECHA is ordered by the
            // column of FECHA_ORDEN when colCampos holds a field of that name, and by its own
            // column otherwise.
            const std::string clave = c.strNombre + "_ORDEN";
            if (!lista.empty()) lista += ",";
            lista += colCampos.Exists(clave) ? vb::existing(campoDe(colCampos.Item(clave))).strCampoTabla()
                                             : c.strCampoTabla();
        }
        return lista;
    });
}

std::string clsGesPresentacion::strClausulaWhere() {
    return platform::trapShowOr("Clausula Where", std::string(), [&] {
        std::string texto;
        for (const auto& e : colCampos) {
            const clsCampoConsulta& c = vb::existing(campoDe(e.value));
            const std::string valor = c.strValorSQL();
            // "NULL" without quotes means no restriction, and it is also what a refused value
            // gives. A field of type "STR" whose selection is the word NULL comes with quotes
            // around it and still restricts.
            if (valor != "NULL") texto += c.strCampoTabla() + "=" + valor + " AND ";
        }
        // Each condition ends in " AND ", five characters, and the last of these is cut off: "A=1
        // AND B='x' AND " becomes " WHERE A=1 AND B='x'". With no condition the text stays empty
        // and the statement has no WHERE.
        if (!texto.empty()) texto = " WHERE " + texto.substr(0, texto.size() - 5);
        return texto;
    });
}

std::string clsGesPresentacion::strSQL_SELECT() {
    return platform::trapShowOr("strSQL_SELECT", std::string(), [&] {
        // The clause brings its own leading blank, or is empty, so it joins on directly. ORDER BY
        // is added only when colOrden has fields, as SQL does not accept it without a column.
        std::string sql = "SELECT " + strListaCampos(colCampos) + " FROM " + strConsulta + strClausulaWhere();
        if (colOrden.Count() > 0) sql += " ORDER BY " + strListaOrden();
        return sql;
    });
}

bool clsGesPresentacion::booCargarDeclaraciones() {
    TrapSteps paso("Cargar Declaraciones");
    paso([&] { UTL_COL::VaciarColeccion(colDeclaraciones); });
    if (!UTL_BAS::booConsultaBaseDatos(dtbW, colDeclaraciones, strSQL_SELECT())) paso.fail();
    // The amount columns are collected once, so that the formats of the fields need not be checked
    // again for each row.
    std::vector<std::string> importes;
    paso([&] {
        for (const auto& e : colCampos) {
            const clsCampoConsulta& c = vb::existing(campoDe(e.value));
            if (c.strFormateo == "IMPORTE") importes.push_back(c.strCampoTabla());
        }
    });
    for (const auto& e : colDeclaraciones) {
        vb::Collection fila = vb::Collection::from(e.value);
        // The amount's screen text under the same key and at the same place in the row.
        for (const std::string& columna : importes)
            paso([&] {
                // Each amount is a step of its own: one that cannot be converted is reported,
                // keeps its former text and turns the result false, while the others are still
                // formatted.
                vb::Variant& valor = fila.ItemRef(columna);
                valor = UTL_FOR::strCurrencyBAS_PAN(vb::CStr(valor), "E");
            });
    }
    return paso.ok();
}

// A text for people to read, with descriptions where strListaOrden gives columns, so it must not
// go into a statement.
std::string clsGesPresentacion::strListaOrdenacion() const {
    return platform::trapQuietOr(std::string(), [&] {
        std::string lista;
        for (const auto& e : colOrden) {
            if (!lista.empty()) lista += ", ";
            lista += vb::existing(campoDe(e.value)).strDescripcion;
        }
        return lista;
    });
}

namespace {

// Titles a progress window with "M_TRANSMISION", its cancel command "M_CANCELAR", and shows it.
template <class Ventana>
void mostrarProgreso(const std::shared_ptr<Ventana>& p_ventana,
                     const std::shared_ptr<common::clsGesMSG>& p_objMensajes) {
    // A template because the two progress windows are of different types and need share only
    // strTitulo, strCancelar and Show. A missing window or message object ends the step silently
    // and nothing is shown.
    trapIgnore([&] {
        Ventana& ventana = vb::existing(p_ventana);
        ventana.strTitulo(vb::existing(p_objMensajes).strMensaje("M_TRANSMISION"));
        ventana.strCancelar(p_objMensajes->strMensaje("M_CANCELAR"));
        ventana.Show();
    });
}

}  // namespace

void clsGesPresentacion::MostrarFormularioAvance() { mostrarProgreso(frmAvance, objGestorMensajes); }

void clsGesPresentacion::MostrarFormularioProgreso() { mostrarProgreso(frmProgreso, objGestorMensajes); }

bool clsGesPresentacion::booMostrarPantallaSeleccion() {
    auto ventanas = ventanasPresentacion();
    const bool mostrada = trapShow("Mostrar Pantalla Seleccion", [&] {
        m_frmSeleccion.reset();
        if (ventanas) m_frmSeleccion = ventanas->NuevaSeleccion(*this);
        if (!m_frmSeleccion) vb::raise(vb::errObjectNotSet);
        // Two references to one window: m_frmSeleccion is dropped as soon as the selection ends,
        // while frmSeleccion stays until the next selection or Cerrar, for
        // booActivarFormularioSeleccion.
        frmSeleccion = m_frmSeleccion;
        m_frmSeleccion->Mostrar();
    });
    if (!mostrada) {
        m_frmSeleccion.reset();
        return false;
    }
    // Holds the caller until the window is no longer active, with a call to Esperar between
    // checks. ventanas cannot be null here: without it no window would have been created and the
    // first step would have failed.
    const bool esperada = trapShow("Mostrar Pantalla Seleccion", [&] {
        while (m_frmSeleccion->booActivo()) ventanas->Esperar(100);
    });
    m_frmSeleccion.reset();
    return esperada;
}

// The result is an empty Variant in every case and does not tell whether a window was activated.
vb::Variant clsGesPresentacion::booActivarFormularioSeleccion() {
    trapIgnore([&] {
        if (frmSeleccion) frmSeleccion->Activar();
    });
    return {};
}

// Goes by m_frmSeleccion, so unlike the function above it does nothing once the selection has
// ended.
void clsGesPresentacion::ActivarFormularioSeleccion() {
    trapIgnore([&] {
        if (m_frmSeleccion) m_frmSeleccion->Activar();
    });
}

namespace {

// The visible fields' texts of a line, each through the field's formatting with a width: the
// title (no row) or the row's value.
std::string lineaListado(const vb::Collection& p_colCampos, const vb::Collection* p_colFila,
                         const std::function<int32_t(const clsCampoConsulta&, size_t)>& p_ancho) {
    return platform::trapShowOr("", std::string(), [&] {
        std::string texto;
        size_t columna = 0;
        for (const auto& e : p_colCampos) {
            const clsCampoConsulta& c = vb::existing(campoDe(e.value));
            if (!c.booVisible) continue;
            const std::string valor = p_colFila ? vb::CStr(p_colFila->Item(c.strCampoTabla())) : c.strTitulo;
            // columna counts visible fields only, in step with the widths LineasLista collects
            // under the same test; counting a hidden field would give later columns their
            // neighbour's width. One blank precedes each column, the first included, so widths 5
            // and 3 make a line of 10 characters.
            texto += " " + c.strValorFormateado(valor, p_ancho(c, columna++));
        }
        return texto;
    });
}

// Ignores the position and gives the configured width, for single lines where there are no other
// rows to measure.
int32_t anchoPropio(const clsCampoConsulta& c, size_t) { return c.lngLongitud; }

}  // namespace

// Lines up with strLineaRegistro, which uses the same configured widths, but not with the lines of
// LineasLista, whose columns may have grown.
std::string clsGesPresentacion::strCabeceraListado() const { return lineaListado(colCampos, nullptr, anchoPropio); }

std::string clsGesPresentacion::strLineaRegistro(const vb::Collection& p_colFila) const {
    return lineaListado(colCampos, &p_colFila, anchoPropio);
}

std::vector<std::string> clsGesPresentacion::LineasLista(const std::vector<vb::Collection>& p_vecFilas) const {
    // Each visible column grows to its title and to its widest value.
    std::vector<int32_t> anchos;
    platform::trapShow("Imprimir Lista", [&] {
        for (const auto& e : colCampos) {
            const clsCampoConsulta& c = vb::existing(campoDe(e.value));
            if (!c.booVisible) continue;
            // Starts from the larger of configured width and title, and the rows can only raise
            // it: width 6, title "Importe" (7) and a widest value of 9 characters give 9.
            int32_t ancho = std::max<int32_t>(c.lngLongitud, static_cast<int32_t>(vb::Len(c.strTitulo)));
            for (const vb::Collection& fila : p_vecFilas)
                ancho = std::max(ancho, static_cast<int32_t>(vb::Len(vb::CStr(fila.Item(c.strCampoTabla())))));
            anchos.push_back(ancho);
        }
    });
    auto ancho = [&](const clsCampoConsulta& c, size_t columna) {
        // If measuring stopped on an error, anchos covers only the first visible columns; the
        // remaining ones fall back to their configured width.
        return columna < anchos.size() ? anchos[columna] : c.lngLongitud;
    };
    std::vector<std::string> lineas;
    for (const vb::Collection& fila : p_vecFilas) lineas.push_back(lineaListado(colCampos, &fila, ancho));
    return LineasListado(lineaListado(colCampos, nullptr, ancho), lineas);
}

std::vector<std::string> clsGesPresentacion::LineasListado(const std::string& p_strCabecera,
                                                           const std::vector<std::string>& p_vecLineas) const {
    const std::string blancos(5, ' ');
    // The blanks on the right only lengthen the rule, which then reaches five characters past the
    // header on both sides: a header of 40 characters gets a rule of 50.
    const std::string cabecera = blancos + p_strCabecera + blancos;
    // As long as the header in characters, not bytes ("Número").
    const std::string regla(static_cast<size_t>(vb::Len(cabecera)), '-');
    // A text that cannot be read becomes empty, so a missing message does not stop the listing.
    auto mensaje = [&](const char* codigo) {
        return platform::trapQuietOr(std::string(), [&] { return objGestorMensajes->strMensaje(codigo); });
    };
    std::vector<std::string> lineas = {regla, blancos + mensaje("M_IMPRESO_TITULO"), regla, cabecera, regla, ""};
    for (const std::string& l : p_vecLineas) lineas.push_back(blancos + l);
    // The total counts the rows passed in, not lineas, which by now also holds the heading and the
    // rules.
    lineas.insert(
        lineas.end(),
        {"", regla, blancos + mensaje("M_IMPRESO_NUMERO") + ": " + std::to_string(p_vecLineas.size()), regla});
    return lineas;
}

void clsGesPresentacion::ImprimirLineas(const std::vector<std::string>& p_vecLineas,
                                        const std::string& p_strTitulo) const {
    auto impresora = platform::linePrinter();
    // Ends silently when there is no printer. The true given on an error treats a printer list
    // that cannot be read in the same way.
    if (platform::trapQuietOr(true, [&] { return impresora->printers().empty(); })) return;
    auto ventanas = ventanasPresentacion();
    if (ventanas) trapIgnore([&] { ventanas->Ocupado(true); });
    // A refused step ends the printing: the document is not ended, so nothing half is sent.
    trapShow(p_strTitulo, [&] {
        // Named as the window that prints it: the saved file and the box that names it.
        impresora->setJobName(strCaption);
        // Set before the font, because the letter size is fitted to this printer and a landscape
        // page takes longer lines.
        impresora->setOrientation(platform::Orientation::Landscape);
        // A list too wide for the page prints smaller.
        size_t ancho = 0;
        for (const std::string& linea : p_vecLineas) ancho = std::max(ancho, static_cast<size_t>(vb::Len(linea)));
        // The columns are aligned with blanks, which works only in a fixed-pitch font like this
        // one. The size is fitted to the longest line, so one wide row makes the whole list
        // smaller.
        impresora->setFont({"Courier New", platform::fittingPoints(*impresora, 8, ancho), false});
        // The pages of a long list are numbered at their foot.
        impresora->setPageNumbers(strIdioma == "E" ? "Orria" : "Página");
        for (const std::string& linea : p_vecLineas) impresora->printLine(linea);
        impresora->endDoc();
    });
    // Reached after a refused step too, since trapShow has taken the error; otherwise the windows
    // would stay busy.
    if (ventanas) trapIgnore([&] { ventanas->Ocupado(false); });
}

std::vector<vb::Collection> clsGesPresentacion::colRegistrosRecordset(platform::RowSet& p_rs,
                                                                      int32_t p_lngMaximo) const {
    std::vector<vb::Collection> filas;
    int32_t cuenta = 0;
    // Reads from the current row, not from the first, and a maximum of 0 means no limit. The row
    // set is left on the first row not read, so repeated calls fetch it in portions: 250 rows with
    // a maximum of 100 come as 100, 100 and 50.
    while (!p_rs.eof() && !(p_lngMaximo != 0 && cuenta >= p_lngMaximo)) {
        ++cuenta;
        vb::Collection fila = vb::Collection::New();
        for (int i = 0; i < p_rs.fieldCount(); ++i) {
            // A null becomes an empty text, so that code formatting the row always has a text to
            // work on. The keys are trimmed and in upper case, and lookups in these rows go by
            // those names.
            const vb::Variant& v = p_rs.value(i);
            fila.Add(v.isNull() ? vb::Variant(std::string()) : v, vb::UCase(vb::Trim(p_rs.fieldName(i))));
        }
        filas.push_back(fila);
        p_rs.moveNext();
    }
    return filas;
}

void clsGesPresentacion::ImprimirLista() {
    if (!rsLista) return;
    platform::RowSet& rs = *rsLista;
    // Up to and including 500 records the list prints without a question. Beyond that only a clear
    // yes goes on: an error while asking counts as no.
    if (rs.recordCount() > 500) {
        const std::string texto = strIdioma == "E" ? "Erregistro guztiak inprimatuko dituzu. Ziur al zaude?"
                                                   : "Va a imprimir todos los registros. ¿Está Vd. seguro?";
        const std::string titulo =
            platform::trapQuietOr(std::string(), [&] { return objGestorMensajes->strMensaje("M_IMPRESO_TITULO"); });
        const bool si = platform::trapQuietOr(false, [&] {
            return platform::MsgBox(texto, platform::Buttons::YesNo, platform::Icon::None, titulo) ==
                   platform::Answer::Yes;
        });
        if (!si) return;
    }
    // Remembered because reading runs to the end of the row set; it is restored below whether or
    // not the reading and printing succeeded.
    const long posicion = rs.absolutePosition();
    std::vector<vb::Collection> filas;
    const bool leidas = trapShow("Imprimir Lista", [&] {
        rs.moveFirst();
        filas = colRegistrosRecordset(rs, 0);
    });
    // A reading that failed midway prints nothing, so a partial list cannot be taken for the
    // whole.
    if (leidas) ImprimirLineas(LineasLista(filas), "Imprimir Lista");
    trapIgnore([&] {
        // An empty row set has no position to return to.
        if (rs.recordCount() > 0) rs.absolutePosition(posicion);
    });
}

void clsGesPresentacion::MostrarFormularioImpresion() {
    // Without a window, existing raises and the trap absorbs it, so the call simply does nothing.
    trapIgnore([&] { vb::existing(frmImpresora).Mostrar(); });
}

void clsGesPresentacion::MostrarFormularioCambiarFP() {
    trapIgnore([&] { vb::existing(frmCambiarFP).Mostrar(); });
}

void clsGesPresentacion::MostrarFormularioAvisoCartaPago(Progreso* p_Formulario) {
    // The progress window, when there is one, is hidden while the notice is up. The three steps
    // are trapped apart so that it comes back even if the notice fails.
    if (p_Formulario) trapIgnore([&] { p_Formulario->Visible(false); });
    trapIgnore([&] { vb::existing(frmAvisoCartaPago).Mostrar(); });
    if (p_Formulario) trapIgnore([&] { p_Formulario->Visible(true); });
}

namespace {

// The manager's language and bank-data object, read when the windows ask for them.
class GestorVentanas : public GestorPresentacion {
public:
    explicit GestorVentanas(clsGesPresentacion& p_gestor) : m_gestor(p_gestor) {}
    std::string strIdioma() const override { return m_gestor.strIdioma; }
    std::shared_ptr<DatosBanco> objGrabDatosBanco() const override { return m_gestor.objGrabDatosBanco; }

private:
    clsGesPresentacion& m_gestor;
};

}  // namespace

// Each call makes a new adapter that refers to this manager without keeping it alive, so whoever
// holds the result must drop it before the manager ends.
std::shared_ptr<GestorPresentacion> clsGesPresentacion::objGestorVentanas() {
    return std::make_shared<GestorVentanas>(*this);
}

void clsGesPresentacion::MostrarMensajeDomiciliacionCartaPago(int16_t p_intDomi, int16_t p_intCP, bool& p_booCancelado,
                                                              Progreso* p_Formulario) {
    auto visible = [&](bool v) {
        if (p_Formulario) trapIgnore([&] { p_Formulario->Visible(v); });
    };
    visible(false);
    // With both counts at 0 no question is asked and the answer stays not cancelled.
    p_booCancelado = false;
    std::string texto, titulo;
    trapIgnore([&] {
        titulo = objGestorMensajes->strMensaje("M_MENTITULO");
        // The first line assigns the text and the second appends to it, so either can stand alone:
        // counts 2 and 1 give two lines, counts 0 and 1 only the second.
        if (p_intDomi > 0) texto = objGestorMensajes->strMensaje("M_MENSAJE1") + std::to_string(p_intDomi) + vb::vbCrLf;
        if (p_intCP > 0) texto += objGestorMensajes->strMensaje("M_MENSAJE2") + std::to_string(p_intCP);
    });
    if (p_intDomi != 0 || p_intCP != 0) {
        bool respondido = platform::trapQuiet([&] {
            p_booCancelado = platform::MsgBox(texto, platform::Buttons::OKCancel, platform::Icon::Information,
                                              titulo) == platform::Answer::Cancel;
        });
        // A question that could not be put counts as cancelled, so the caller does not go on
        // without the user's consent.
        if (!respondido) p_booCancelado = true;
    }
    visible(true);
}

void clsGesPresentacion::MostrarMensajeSinOpcionCambioFP(const std::string& p_strMensaje) {
    trapIgnore([&] {
        const std::string titulo = objGestorMensajes->strMensaje("M_MENTITULO2");
        // p_strMensaje is the code of a message, not its text; it is trimmed before the lookup
        // because blanks around it would belong to the key.
        const std::string texto = vb::Trim(objGestorMensajes->strMensaje(vb::Trim(p_strMensaje)));
        platform::MsgBox(texto, platform::Buttons::OK, platform::Icon::Information, titulo);
    });
}

bool clsGesPresentacion::booLlamarModuloImpresion(const std::vector<std::string>& p_vecComando) {
    // No command, or a blank program name, means there is no module to run and counts as success.
    if (p_vecComando.empty() || vb::Trim(p_vecComando.front()).empty()) return true;
    // The print module finds its own folder from its path, never from the caller's variable; it
    // ends with this program, so that nothing is printed or filed that no one will mark.
    platform::ProcessResult r = platform::runChildAndWait(p_vecComando, {"ZEPRA_PROGRAM_DIR"});
    // Covers both a module that never started and one that did not end properly; r.started tells
    // them apart, and only the second gets the sentence in the user's language.
    if (!r.ok()) {
        // A module that was killed or crashed did not finish its run: the user is told so in the
        // program's language, the system's account of its end after it.
        std::string texto = r.error;
        if (r.started)
            texto = platform::textIn(strIdioma != "C", platform::Txt::ModuloImpresionDetenido) + vb::vbCrLf +
                    vb::vbCrLf + r.error;
        platform::MsgBox(texto, platform::Buttons::OK, platform::Icon::Information, "booLanzarProceso");
        return false;
    }
    // A module that ran to its end answers by its exit code; any code but 0 gives false without a
    // box from here.
    return r.exitCode == 0;
}

void clsGesPresentacion::booMostrarFichero(const std::string& p_strFichero, const std::string& p_strTitulo) {
    trapShow("Mostrar Fichero", [&] {
        // Without a window factory nothing is shown and no error is reported. An empty title is
        // replaced by the manager's caption.
        if (auto ventanas = ventanasPresentacion())
            ventanas->MostrarFichero(p_strFichero, p_strTitulo.empty() ? strCaption : p_strTitulo);
    });
}

bool clsGesPresentacion::booMostrarConexionNorteLo() {
    return platform::trapQuietOr(false, [&] {
        auto ventanas = ventanasPresentacion();
        return ventanas && ventanas->booConectarNortelo(strIdioma, m_strMensajePregunta, m_strMensajeCheck,
                                                        m_strMensajeAviso, strFicConfiguracion);
    });
}

// Builds the name from year, periodicity letter, two-digit period and "i" for one return or "c"
// for any other number. Year 2023, "T", period 2 and model 100 give 2023T02i12345678.100 for a
// single return of 12345678Z, and 2023T02cE000001.100 for several. Values out of range are
// reported and replaced, not refused, so a name still results.
std::string clsGesPresentacion::strNombreFicheroInternet(int16_t p_intEjercicio, const std::string& p_strPeriodicidad,
                                                         int16_t p_intNumeroPeriodo, int32_t p_lngNumDeclaraciones,
                                                         const std::string& p_strNif, const std::string& p_strModelo,
                                                         const std::string& p_strRuta) {
    auto aviso = [](const std::string& texto) { platform::MsgBox(texto, platform::Buttons::OK, platform::Icon::None); };
    // Pads with zeros on the left and never cuts: 7 at width 2 gives "07", while 123 stays "123".
    // The range checks below keep year and period within their widths.
    auto cifras = [](long n, int ancho) {
        std::string t = std::to_string(n);
        return t.size() < static_cast<size_t>(ancho) ? std::string(ancho - t.size(), '0') + t : t;
    };
    std::string tipo = vb::trimKey(p_strPeriodicidad);
    int32_t ejercicio = p_intEjercicio;
    if (ejercicio < 0 || ejercicio > 9999) {
        const int32_t actual = platform::Today().year();
        aviso("Ejercicio incorrecto '" + std::to_string(ejercicio) + "' se asume '" + std::to_string(actual) + "'");
        ejercicio = actual;
    }
    const bool una = p_lngNumDeclaraciones == 1;
    // Only the first eight characters go into the name, so 12345678Z loses its final letter. For
    // several returns no single number applies and the part stays empty.
    const std::string nif = una ? vb::Left(vb::trimKey(p_strNif), 8) : std::string();
    const std::string modelo = vb::trimKey(p_strModelo);
    if (tipo != "M" && tipo != "T" && tipo != "S" && tipo != "A") {
        aviso("Periodicidad para el nombre del fichero de internet incorrecta: '" + tipo + "'");
        tipo = "X";
    }
    int32_t periodo = p_intNumeroPeriodo;
    if (periodo < 0 || periodo > 12) {
        aviso("Número de periodo erróneo '" + std::to_string(periodo) + "' se asume 0");
        periodo = 0;
    } else if (tipo == "A") {
        // A yearly return has no period, so a number from 1 to 12 is dropped without a notice; one
        // outside 0 to 12 has already been reported above.
        periodo = 0;
    } else if (tipo != "X") {
        // Twelve months, four quarters or two half-years: period 5 is valid for "M" but is
        // reported and becomes 0 for "T". Type "X" skips this check and keeps its number, having
        // no known maximum.
        const int32_t maximo = tipo == "M" ? 12 : tipo == "T" ? 4 : 2;
        if (periodo < 1 || periodo > maximo) {
            aviso("Número de periodo erróneo '" + std::to_string(periodo) + "' para una periodicidad '" + tipo +
                  "'.(Se asume 0).");
            periodo = 0;
        }
    }
    const std::string raiz = cifras(ejercicio, 4) + tipo + cifras(periodo, 2) + (una ? "i" : "c");
    // The name of a single return depends only on its data, and no check is made for an existing
    // file, so the same return gets the same path each time.
    if (una) return UTL_FIC::strComponerRuta(p_strRuta, raiz + nif + "." + modelo);
    // Takes the first free counter from 1 to 4999, so a gap is filled again: with 000001 and
    // 000003 present the result is 000002. The file is not created here, so the name is free only
    // at the moment of the check.
    for (long contador = 1; contador < 5000; ++contador) {
        std::string ruta = UTL_FIC::strComponerRuta(p_strRuta, raiz + "E" + cifras(contador, 6) + "." + modelo);
        if (!UTL_FIC::booExisteFichero(ruta)) return ruta;
    }
    // Every counter is taken: proposing one of them would overwrite a file the user keeps.
    aviso(platform::text(platform::Txt::InternetSinNombreLibre, p_strRuta));
    // An empty path tells the caller that there is no name to write to; it has to be checked
    // before a file is opened.
    return {};
}

}  // namespace filing
