/*
 * Tells whether a database holds a named table or stored query, either opening the file for a
 * single look-up or using a connection already open.
 */
#include "backup/UTL_BAS.h"

#include "platform/ErrorTrap.h"

namespace backup::UTL_BAS {

bool booComprobarBaseDatos(const std::string& p_strBD, int32_t& p_intTipo, const std::string& p_strNombre) {
    return platform::trapShowOr("Comprobar Base de Datos", false, [&] {
        platform::DatabaseRef db = platform::Database::open(p_strBD, true, true);
        bool hay = p_intTipo == kTabla      ? booExisteTabla(db, p_strNombre)
                   : p_intTipo == kConsulta ? booExisteConsulta(db, p_strNombre)
                                            : false;
        db->close();
        return hay;
    });
}

bool booExisteConsulta(const platform::DatabaseRef& p_Dtb, const std::string& p_strConsulta) {
    // A null reference gives False without a call, and a failed look-up also gives False, so False
    // does not prove the query absent.
    return platform::trapQuietOr(false, [&] { return p_Dtb && p_Dtb->queryDefInfo(p_strConsulta).has_value(); });
}

}  // namespace backup::UTL_BAS
