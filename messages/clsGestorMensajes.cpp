/*
 * Answers requests for a text by group, code and language, from memory when the group is loaded
 * and otherwise from the database through a cache. booInicializar comes first: it sets the
 * connection, owned or borrowed, and fills the global and local tables. Table and field names must
 * be set before that, since the statements are built from them. strMensaje is the usual entry and
 * falls back to strMensajeInmediato for groups not held. Failures are trapped inside and come back
 * as false or an empty text.
 */
#include "messages/clsGestorMensajes.h"

#include "platform/Database.h"
#include "platform/ErrorTrap.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"

namespace messages {

namespace {
std::string strTexto(const vb::Variant& v) {
    // A Null text is a failure of its own, as the run-time reports it.
    return vb::CStr(v);
}
}  // namespace

clsGestorMensajes::clsGestorMensajes() = default;

clsGestorMensajes::~clsGestorMensajes() { Desconectar(); }

// Closes only a connection opened here; a borrowed one just loses this reference. The reset stands
// outside the trap, so a failing close still leaves the object disconnected and ready to be
// initialised again.
void clsGestorMensajes::Desconectar() {
    platform::trapIgnore([&] {
        if (m_db && m_booConexionPropia) m_db->close();
    });
    m_db.reset();
    m_booConexionPropia = false;
}

bool clsGestorMensajes::booInicializar(const std::string& p_strBaseDatos, const std::string& p_strTablaGlobal,
                                       const std::string& p_strTablaLocal) {
    bool result = false;
    platform::trapShow("Inicializar gestor Mensajes", [&] {
        Desconectar();
        bool conectado = platform::trapShow("Conectar Servidor de Mensajes",
                                            [&] { m_db = platform::Database::open(p_strBaseDatos, false, true); });
        // The inner trap has already dealt with the error, so the method just returns false.
        if (!conectado) return;
        // Set only after a successful open, and before the groups load, so that the connection is
        // closed later even if loading fails.
        m_booConexionPropia = true;
        result = booCargarGrupos(p_strTablaGlobal, p_strTablaLocal);
    });
    return result;
}

bool clsGestorMensajes::booInicializar(const std::shared_ptr<platform::Database>& p_db,
                                       const std::string& p_strTablaGlobal, const std::string& p_strTablaLocal) {
    bool result = false;
    platform::trapShow("Inicializar gestor Mensajes", [&] {
        Desconectar();
        // The ownership flag is already false after Desconectar and must stay so. A null p_db
        // makes the first group load fail, and the result is false.
        m_db = p_db;
        result = booCargarGrupos(p_strTablaGlobal, p_strTablaLocal);
    });
    return result;
}

bool clsGestorMensajes::booCargarGrupos(const std::string& p_strTablaGlobal, const std::string& p_strTablaLocal) {
    if (!booCargarTabla(m_tablaGlobal, vb::trimKey(p_strTablaGlobal))) return false;
    if (!booCargarTabla(m_tablaLocal, vb::trimKey(p_strTablaLocal))) return false;
    // Cached texts may come from the previous connection and would otherwise still be served. This
    // point is reached only when both groups loaded.
    m_colCache.Clear();
    return true;
}

bool clsGestorMensajes::booCargarTabla(clsTablaMensajes& p_tabla, const std::string& p_strGrupo) {
    const std::string kTitulo = "Cargar Tabla";
    const std::string grupo = vb::trimKey(p_strGrupo);
    bool ok = true;
    // The trap runs before the final ok is read, so row failures noted inside the lambda also make
    // the result false. A group without rows loads as an empty table and returns true.
    ok = platform::trapShow(kTitulo,
                            [&] {
                                p_tabla.Inicializar();
                                p_tabla.strNombre(grupo);
                                if (!m_db) vb::raise(vb::errObjectNotSet);
                                // The group is bound, never pasted into the statement.
                                auto rs = m_db->openRecordset(
                                    "SELECT * FROM " + m_strTabla + " WHERE " + m_strCampoObjeto + "=?",
                                    platform::Params{vb::Variant(grupo)});
                                while (!rs->eof()) {
                                    // Each row has its own trap: a Null text or an invalid code
                                    // loses that row, marks the load as failed and lets the rest
                                    // load. The advance to the next row stays outside, or a bad
                                    // row would repeat forever.
                                    bool fila = platform::trapShow(kTitulo, [&] {
                                        int32_t codigo = vb::CLng(rs->value(m_strCampoCodigo));
                                        if (!p_tabla.booAgregarMensaje(codigo, strTexto(rs->value(m_strCampoCas)),
                                                                       strTexto(rs->value(m_strCampoEus))))
                                            ok = false;
                                    });
                                    if (!fila) ok = false;
                                    rs->moveNext();
                                }
                                rs->close();
                            }) &&
         ok;
    return ok;
}

bool clsGestorMensajes::booCargarTablaMensajes(const std::string& p_strNombre) {
    bool result = false;
    platform::trapQuiet([&] {
        const std::string nombre = vb::trimKey(p_strNombre);
        if (nombre.empty()) return;
        // A group already in the local table is not read again, so later changes to its rows are
        // not picked up here.
        if (nombre == m_tablaLocal.strNombre()) {
            result = true;
            return;
        }
        result = booCargarTabla(m_tablaLocal, nombre);
    });
    return result;
}

std::string clsGestorMensajes::strMensaje(const std::string& p_strObjeto, int32_t p_lngCodigo,
                                          const std::string& p_strIdioma) {
    std::string texto;
    platform::trapShow("Obtener Mensaje", [&] {
        const std::string grupo = vb::trimKey(p_strObjeto);
        // A language other than E falls back to C.
        const std::string idioma = vb::trimKey(p_strIdioma) == "E" ? "E" : "C";
        // The global table is asked first and wins if both hold the same group. Once a group is
        // held in memory, its table's answer is final: a code missing there is not looked up in
        // the database.
        if (m_tablaGlobal.strNombre() == grupo)
            texto = m_tablaGlobal.strMensaje(p_lngCodigo, idioma);
        else if (m_tablaLocal.strNombre() == grupo)
            texto = m_tablaLocal.strMensaje(p_lngCodigo, idioma);
        else
            texto = strMensajeInmediato(grupo, p_lngCodigo, idioma);
        texto = vb::Trim(texto);
    });
    return texto;
}

std::string clsGestorMensajes::strMensajeInmediato(const std::string& p_strObjeto, int32_t p_lngCodigo,
                                                   const std::string& p_strIdioma) {
    std::string texto;
    platform::trapShow("Mensaje Inmediato", [&] {
        const std::string grupo = vb::trimKey(p_strObjeto);
        const std::string idioma = vb::trimKey(p_strIdioma);
        // The language is part of the key, so the two texts of one message are cached separately.
        // A direct caller's other language value reads the m_strCampoCas column but is cached
        // under its own key.
        const std::string clave =
            vb::trimKey(grupo + "_" + clsTablaMensajes::strCodigoRelleno(p_lngCodigo) + "_" + idioma);
        if (m_colCache.Exists(clave)) texto = vb::Trim(m_colCache.Item(clave).asString());
        if (!texto.empty()) return;

        if (!m_db) vb::raise(vb::errObjectNotSet);
        std::string leido;
        auto rs = m_db->openRecordset(
            "SELECT * FROM " + m_strTabla + " WHERE " + m_strCampoObjeto + "=? AND " + m_strCampoCodigo + "=?",
            platform::Params{vb::Variant(grupo), vb::Variant(p_lngCodigo)});
        // Only the first matching row is used. A Null in the chosen column raises, and the method
        // then returns an empty text.
        if (!rs->eof()) leido = vb::Trim(strTexto(rs->value(idioma == "E" ? m_strCampoEus : m_strCampoCas)));
        rs->close();
        // Empty results are not cached, so a missing message costs a query on each request.
        if (!leido.empty()) {
            // With 500 texts held, the first one is removed and the new one goes to the end, so
            // the count stays at 500. A cache hit does not move its entry: the order is that of
            // insertion, not of last use.
            if (m_colCache.Count() >= kMaxCache) m_colCache.Remove(1);
            m_colCache.Add(leido, clave);
        }
        texto = leido;
    });
    return texto;
}

}  // namespace messages
