#pragma once
// The bilingual message catalogue: texts by group and code from a message table. Two groups
// are held in memory; other groups are read one message at a time and kept in a bounded cache.
#include <cstdint>
#include <memory>
#include <string>

#include "messages/clsTablaMensajes.h"
#include "runtime/Collection.h"

namespace platform {
class Database;
}

namespace messages {

class clsGestorMensajes : public vb::Object {
public:
    // Messages of groups read on demand that the cache keeps, dropped oldest first.
    static constexpr long kMaxCache = 500;

    clsGestorMensajes();
    ~clsGestorMensajes() override;
    clsGestorMensajes(const clsGestorMensajes&) = delete;
    clsGestorMensajes& operator=(const clsGestorMensajes&) = delete;

    const std::string& strCampoCas() const { return m_strCampoCas; }
    void strCampoCas(const std::string& v) { m_strCampoCas = v; }
    const std::string& strCampoEus() const { return m_strCampoEus; }
    void strCampoEus(const std::string& v) { m_strCampoEus = v; }
    const std::string& strCampoObjeto() const { return m_strCampoObjeto; }
    void strCampoObjeto(const std::string& v) { m_strCampoObjeto = v; }
    const std::string& strCampoCodigo() const { return m_strCampoCodigo; }
    void strCampoCodigo(const std::string& v) { m_strCampoCodigo = v; }
    const std::string& strTabla() const { return m_strTabla; }
    void strTabla(const std::string& v) { m_strTabla = v; }

    // Opens the database read-only and loads the global and the local group.
    bool booInicializar(const std::string& p_strBaseDatos, const std::string& p_strTablaGlobal,
                        const std::string& p_strTablaLocal);
    // The same through a connection the caller has open and keeps: this one never closes it.
    bool booInicializar(const std::shared_ptr<platform::Database>& p_db, const std::string& p_strTablaGlobal,
                        const std::string& p_strTablaLocal);
    // Puts another group into the local table.
    bool booCargarTablaMensajes(const std::string& p_strNombre);
    // The text, trimmed; "" when there is none.
    std::string strMensaje(const std::string& p_strObjeto, int32_t p_lngCodigo, const std::string& p_strIdioma);
    // The text from the cache or the database, trimmed; "" when no row matches.
    std::string strMensajeInmediato(const std::string& p_strObjeto, int32_t p_lngCodigo,
                                    const std::string& p_strIdioma);

    // Number of texts in the cache.
    long lngNumCache() const { return m_colCache.Count(); }

private:
    bool booCargarTabla(clsTablaMensajes& p_tabla, const std::string& p_strGrupo);
    // The two groups loaded through m_db, once it is set.
    bool booCargarGrupos(const std::string& p_strTablaGlobal, const std::string& p_strTablaLocal);
    void Desconectar();

    std::string m_strCampoCas = "TXT_CAS";
    std::string m_strCampoEus = "TXT_EUS";
    std::string m_strCampoObjeto = "OBJETO";
    std::string m_strCampoCodigo = "CODIGO";
    std::string m_strTabla = "MENSAJES";
    std::shared_ptr<platform::Database> m_db;
    bool m_booConexionPropia = false;  // m_db was opened here, and is closed here
    clsTablaMensajes m_tablaGlobal;
    clsTablaMensajes m_tablaLocal;
    vb::Collection m_colCache = vb::Collection::New();
};

}  // namespace messages
