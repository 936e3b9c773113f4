/*
 * Loads error definitions and business objects with their fields from database tables into keyed
 * collections, then answers lookups and kind tests from memory. Initialising normalises the table
 * names first, then reads the errors, then the objects, each of which fetches its own fields with
 * a further query. Errors are keyed by the decimal text of their code, objects and fields by name.
 * The objBuscar lookups return null silently, whereas the objDef ones also show a box.
 */
#include "errors/clsGestorErrores.h"

#include "common/UTL_BAS.h"
#include "common/UTL_COL.h"
#include "errors/clsListaErrores.h"
#include "errors/clsRegError.h"
#include "platform/Database.h"
#include "platform/ErrorTrap.h"
#include "runtime/Strings.h"

namespace errors {

namespace {

void aviso(const std::string& texto, const std::string& titulo) {
    platform::MsgBox(texto, platform::Buttons::OK, platform::Icon::Information, titulo);
}

// The text of column n (1 = the first of the SELECT) of a row of UTL_BAS.
const std::string& columna(const vb::Collection& fila, long n) { return fila.Item(n).asString(); }

// Rows of a SELECT whose values are bound, read through the common query module.
bool booConsultaParametros(const platform::DatabaseRef& db, vb::Collection& filas, const std::string& sql,
                           const platform::Params& params) {
    // The values are bound when the recordset opens here; booConsultaDAO then receives that open
    // recordset along with the statement.
    std::unique_ptr<platform::Recordset> rs;
    if (!platform::trapShow("Consulta Base Datos", [&] { rs = db->openRecordset(sql, params); })) return false;
    bool ok = UTL_BAS::booConsultaDAO(db, filas, sql, 0, {}, false, false, rs.get());
    // Runs whether or not the reading worked, and a failure to close leaves the result as it was.
    platform::trapIgnore([&] { rs->close(); });
    return ok;
}

// Loads the rows one by one, each under the load's trap. cargar(fila, fallo) returns false to
// stop the load at once (its box shown); after a row whose step failed, the later rows are
// still checked (fallo is then true) but no longer added.
template <class F>
bool booCargarFilas(const vb::Collection& filas, const std::string& titulo, F&& cargar) {
    platform::TrapSteps paso(titulo);
    for (const auto& entrada : filas) {
        const vb::Collection fila = vb::Collection::from(entrada.value);
        // Stays true when cargar raises, because the assignment is never reached. A row that
        // raises therefore lets the loop go on, while one that returns false ends it.
        bool seguir = true;
        paso([&] { seguir = cargar(fila, !paso.ok()); });
        if (!seguir) return false;
    }
    // If the second of three rows raises, the first stays loaded, the third is checked without
    // being added, and the result is false.
    return paso.ok();
}

std::string strMensajeConsulta(const std::string& sql) {
    return "No se ha podido ejecutar la consulta [ " + sql + " ] en la base de datos";
}

// Reads every row of a table that must exist, in ORDEN order; each failure shows its box
// under the load's title.
bool booLeerTabla(const platform::DatabaseRef& db, const std::string& titulo, const std::string& tabla,
                  const std::string& mensajeSinTabla, const std::string& columnas, vb::Collection& filas) {
    // A check that fails and a table that is absent are told apart: the first shows the trapped
    // error, the second the caller's own message.
    bool existe = false;
    if (!platform::trapShow(titulo, [&] { existe = UTL_BAS::booExisteTabla(db, tabla); })) return false;
    if (!existe) {
        aviso(mensajeSinTabla + tabla + " en la base de datos", titulo);
        return false;
    }
    // The order of the names in columnas fixes the positions that the loaders later pass to
    // columna, so both must change together.
    const std::string sql = "SELECT " + columnas + " FROM " + tabla + " ORDER BY ORDEN";
    if (!UTL_BAS::booConsultaBaseDatos(db, filas, sql, 0, {}, false, false)) {
        aviso(strMensajeConsulta(sql), titulo);
        return false;
    }
    return true;
}

}  // namespace

// " e " counts as Basque; any other text, the empty one included, does not.
bool clsGestorErrores::booEuskera(const std::string& p_strIdioma) { return vb::trimKey(p_strIdioma) == "E"; }

// The key must be built exactly as booCargarErrores builds it: code 12 is stored and sought as
// "12".
std::shared_ptr<clsDefError> clsGestorErrores::objBuscarError(int32_t p_lngCodigo) const {
    std::string clave = std::to_string(p_lngCodigo);
    if (m_colErrores.isNothing() || !m_colErrores.Exists(clave)) return nullptr;
    return m_colErrores.Item(clave).as<clsDefError>();
}

std::shared_ptr<clsDefObjeto> clsGestorErrores::objBuscarObjeto(const std::string& p_strNombre) const {
    std::string clave = vb::trimKey(p_strNombre);
    if (m_colObjetos.isNothing() || !m_colObjetos.Exists(clave)) return nullptr;
    return m_colObjetos.Item(clave).as<clsDefObjeto>();
}

// An unknown object, an object without a field collection and an unknown field all give null, with
// no box.
std::shared_ptr<clsDefCampo> clsGestorErrores::objBuscarCampo(const std::string& p_strObjeto,
                                                              const std::string& p_strCampo) const {
    auto objeto = objBuscarObjeto(p_strObjeto);
    if (!objeto) return nullptr;
    const vb::Collection& campos = objeto->colCampos();
    std::string clave = vb::trimKey(p_strCampo);
    if (campos.isNothing() || !campos.Exists(clave)) return nullptr;
    return campos.Item(clave).as<clsDefCampo>();
}

// The box does not interrupt the caller, who still gets null and has to test for it.
std::shared_ptr<clsDefError> clsGestorErrores::objDefError(int32_t p_lngCodigoError) const {
    auto def = objBuscarError(p_lngCodigoError);
    if (!def)
        aviso("No existe el error con código " + std::to_string(p_lngCodigoError) + " en la tabla de errores " +
                  vb::UCase(m_strTablaErrores),
              "Propiedad Obtener Error");
    return def;
}

std::shared_ptr<clsDefObjeto> clsGestorErrores::objDefObjeto(std::string& p_strNombreObjeto) const {
    p_strNombreObjeto = vb::trimKey(p_strNombreObjeto);
    auto def = objBuscarObjeto(p_strNombreObjeto);
    if (!def)
        aviso("No existe el objeto " + p_strNombreObjeto + " en la tabla de objetos " + vb::UCase(m_strTablaObjetos),
              "Propiedad Obtener Objeto");
    return def;
}

// Shows at most one box: a missing object returns before objCampo can report the field. Both names
// are normalised first, so the caller gets them back in that form even when the object is unknown.
std::shared_ptr<clsDefCampo> clsGestorErrores::objDefCampo(std::string& p_strNombreObjeto,
                                                           std::string& p_strNombreCampo) const {
    p_strNombreObjeto = vb::trimKey(p_strNombreObjeto);
    p_strNombreCampo = vb::trimKey(p_strNombreCampo);
    auto objeto = objDefObjeto(p_strNombreObjeto);
    if (!objeto) return nullptr;
    return objeto->objCampo(p_strNombreCampo);
}

// The argument alone is normalised; the generic names are compared as they stand, so they match
// only if they are already trimmed and in upper case.
bool clsGestorErrores::booCampoGenerico(const std::string& p_strCampo) const {
    std::string campo = vb::trimKey(p_strCampo);
    return campo == strCampoGenerico_Aviso() || campo == strCampoGenerico_Error();
}

// A code with no definition shows the box of objDefError and belongs to no kind.
bool clsGestorErrores::booEsDelTipo(const clsRegError& p_objRegError, const std::string& p_strTipo) const {
    auto def = objDefError(p_objRegError.lngCodigo());
    if (!def) return false;
    std::string clase = clsDefError::strClaseTipo(def->strTipo());
    // Without the empty test, two unrecognised kinds would both become "" and pass as equal.
    return !clase.empty() && clase == clsDefError::strClaseTipo(p_strTipo);
}

bool clsGestorErrores::booEsGrave(const clsRegError& r) const { return booEsDelTipo(r, strCodigoGRAVE()); }
bool clsGestorErrores::booEsAviso(const clsRegError& r) const { return booEsDelTipo(r, strCodigoAVISO()); }
bool clsGestorErrores::booEsMensaje(const clsRegError& r) const { return booEsDelTipo(r, strCodigoMENSAJE()); }

std::shared_ptr<clsListaErrores> clsGestorErrores::objCrearListaErrores() {
    return platform::trapShowOr("Crear Lista Errores", {}, [&]() -> std::shared_ptr<clsListaErrores> {
        auto nueva = std::make_shared<clsListaErrores>();
        // shared_from_this requires this manager to be owned by a shared_ptr already, so one
        // created on the stack cannot produce lists.
        nueva->objGestorErrores(shared_from_this());
        return nueva;
    });
}

// Must run before the loaders, which take these names straight into their statements and messages.
void clsGestorErrores::NormalizarNombres() {
    m_strTablaErrores = vb::trimKey(m_strTablaErrores);
    m_strTablaObjetos = vb::trimKey(m_strTablaObjetos);
    m_strTablaMaestroObjetos = vb::trimKey(m_strTablaMaestroObjetos);
}

bool clsGestorErrores::booInicializar() {
    platform::DatabaseRef db;
    bool abierta = false;
    bool ok = platform::trapShow("Inicializar Gestor de Errores", [&] {
        NormalizarNombres();
        // File names are case-sensitive here: the path is trimmed, never upper-cased.
        m_strBDL = vb::Trim(m_strBDL);
        // The inner trap absorbs a failed opening, so ok stays true in that case; abierta carries
        // the outcome out for the test below.
        abierta = platform::trapShow("Abrir Base Datos", [&] { db = platform::Database::open(m_strBDL, false, true); });
    });
    if (!abierta || !db) return false;

    // Each load has its own variable so that the objects are read even after the errors failed,
    // and one run reports the problems of both.
    bool errores = booCargarErrores(db);
    bool objetos = booCargarObjetos(db);
    // A failure to close is shown and changes nothing else.
    platform::trapShow("CerrarBD", [&] { db->close(); });
    return ok && errores && objetos;
}

// Works on a connection the caller already holds and leaves it open afterwards.
bool clsGestorErrores::booInicializar(const platform::DatabaseRef& p_db) {
    bool ok = platform::trapShow("Inicializar Gestor de Errores", [&] {
        NormalizarNombres();
        // Raised inside the trap, so a null database ends in a box and a false result before any
        // loading starts.
        if (!p_db) vb::raise(vb::errObjectNotSet);
    });
    if (!ok) return false;
    bool errores = booCargarErrores(p_db);
    bool objetos = booCargarObjetos(p_db);
    return errores && objetos;
}

bool clsGestorErrores::booCargarErrores(const platform::DatabaseRef& p_db) {
    const std::string kTitulo = "Cargar Errores";
    const std::string tabla = m_strTablaErrores;
    vb::Collection filas = vb::Collection::New();
    if (!booLeerTabla(p_db, kTitulo, tabla, "No existe la tabla de errores ", "CODIGO, TXT_CAS, TXT_EUS, TIPO, ORDEN",
                      filas))
        return false;
    return booCargarFilas(filas, kTitulo, [&](const vb::Collection& fila, bool fallo) {
        auto def = std::make_shared<clsDefError>();
        // Text that is not a number makes CLng raise, which fails this row but lets the later ones
        // be checked. An invalid kind or a repeated code stops the load instead.
        def->lngCodigo(vb::CLng(vb::Variant(columna(fila, 1))));
        def->strDesCas(columna(fila, 2));
        def->strDesEus(columna(fila, 3));
        def->lngOrden(vb::CLng(vb::Variant(columna(fila, 5))));
        // A Variant is needed because booValidarTipoError writes the normal form back into it.
        // TIPO is the fourth column of the SELECT and ORDEN the fifth.
        vb::Variant tipo(columna(fila, 4));
        if (!def->booValidarTipoError(tipo)) {
            aviso("El tipo de error " + vb::trimKey(columna(fila, 4)) + " es inválido", kTitulo);
            return false;
        }
        // Kept in its normal form, so every kind test agrees on it.
        def->strTipo(vb::CStr(tipo));
        if (fallo) return true;
        std::string clave = std::to_string(def->lngCodigo());
        // The collection is not emptied before a load, so codes left by an earlier load count as
        // repeated too. Rows added before a stop remain.
        if (UTL_COL::booPertenece(clave, m_colErrores)) {
            aviso(
                "El error con código " + clave + " ya existe en la tabla de errores " + tabla + " de la base de datos",
                kTitulo);
            return false;
        }
        m_colErrores.Add(def, clave);
        return true;
    });
}

bool clsGestorErrores::booCargarObjetos(const platform::DatabaseRef& p_db) {
    const std::string kTitulo = "Cargar Objetos - Campos";
    const std::string tabla = m_strTablaMaestroObjetos;
    vb::Collection filas = vb::Collection::New();
    if (!booLeerTabla(p_db, kTitulo, tabla, "No existe la tabla maestro ", "OBJETO, DES_CAS, DES_EUS, ORDEN", filas))
        return false;
    return booCargarFilas(filas, kTitulo, [&](const vb::Collection& fila, bool fallo) {
        auto def = std::make_shared<clsDefObjeto>();
        def->strNombre(columna(fila, 1));
        def->strDesCas(columna(fila, 2));
        def->strDesEus(columna(fila, 3));
        def->lngOrden(vb::CLng(vb::Variant(columna(fila, 4))));
        // Fetched before fallo is looked at, so field problems of later objects are still reported
        // after a failed row. The object rows are already in memory when this query runs.
        vb::Collection campos = colCargarCampos(p_db, def->strNombre());
        // Nothing means the fields failed to load and the user has been told; an object with no
        // field rows gets an empty collection and is accepted.
        if (campos.isNothing()) return false;
        def->colCampos(campos);
        if (fallo) return true;
        if (UTL_COL::booPertenece(def->strNombre(), m_colObjetos)) {
            aviso(
                "El objeto " + def->strNombre() + " ya existe en la tabla de maestro " + tabla + " de la base de datos",
                kTitulo);
            return false;
        }
        m_colObjetos.Add(def, def->strNombre());
        return true;
    });
}

// Returns Nothing for every failure, including one caught by the trap, which is what stops the
// object load.
vb::Collection clsGestorErrores::colCargarCampos(const platform::DatabaseRef& p_db, const std::string& p_strObjeto) {
    const std::string kTitulo = "Cargar Campos";
    return platform::trapShowOr(kTitulo, {}, [&]() -> vb::Collection {
        const std::string objeto = vb::trimKey(p_strObjeto);
        const std::string tabla = m_strTablaObjetos;
        if (!UTL_BAS::booExisteTabla(p_db, tabla)) {
            aviso("No existe la tabla de objetos " + tabla + " en la base de datos", kTitulo);
            return {};
        }
        // The object's name is bound, never pasted into the statement.
        const std::string sql =
            "SELECT CAMPO, DES_CAS, DES_EUS, ORDEN FROM " + tabla + " WHERE OBJETO = ? ORDER BY ORDEN";
        vb::Collection filas = vb::Collection::New();
        if (!booConsultaParametros(p_db, filas, sql, platform::Params{vb::Variant(objeto)})) {
            aviso(strMensajeConsulta(sql), kTitulo);
            return {};
        }
        // Created afresh on each call, so two objects may have fields of the same name.
        vb::Collection nuevos = vb::Collection::New();
        for (const auto& entrada : filas) {
            const vb::Collection fila = vb::Collection::from(entrada.value);
            auto def = std::make_shared<clsDefCampo>();
            def->strNombre(columna(fila, 1));
            def->strDesCas(columna(fila, 2));
            def->strDesEus(columna(fila, 3));
            def->lngOrden(vb::CLng(vb::Variant(columna(fila, 4))));
            // One repeated name discards the whole set: fields A, B, A give Nothing, not A and B,
            // and the object itself is then not added.
            if (UTL_COL::booPertenece(def->strNombre(), nuevos)) {
                aviso("El campo " + def->strNombre() + " del objeto " + objeto + " ya existe en la tabla de objetos " +
                          tabla + " de la base de datos",
                      kTitulo);
                return {};
            }
            nuevos.Add(def, def->strNombre());
        }
        return nuevos;
    });
}

}  // namespace errors
