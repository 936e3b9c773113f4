/*
 * Binds an open database to the query function; the returned callable shares ownership and so
 * keeps the database alive.
 */
#include "objects/ConsultaDefiniciones.h"

#include "common/UTL_BAS.h"

namespace objects {

ConsultaFilas consultaDAO(const BaseDatos& p_Dtb) {
    BaseDatos db = p_Dtb;
    return
        [db](const std::string& p_strSQL) { return UTL_BAS::colConsultaDAO(db, p_strSQL, 0, {}, false, false, false); };
}

}  // namespace objects
