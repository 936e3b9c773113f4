/*
 * Runs a SELECT with bound values and copies its recordset into nested collections, so callers
 * never handle the cursor.
 */
#include "attached/ConsultaDA.h"

#include "dbase/clsInterfazAlmacDAO36.h"
#include "platform/ErrorTrap.h"
#include "runtime/Strings.h"

namespace attached {

vb::Collection colFilasSQL(dbase::clsInterfazAlmacDAO36& p_BD, const std::string& p_strSQL,
                           const platform::Params& p_Params) {
    vb::Collection resultado = vb::Collection::New();
    bool ok = platform::trapShow("booRecuperarDatos", [&] {
        auto rs = vb::existing(p_BD.Dtb()).query(p_strSQL, p_Params);
        for (; !rs->eof(); rs->moveNext()) {
            vb::Collection fila = vb::Collection::New();
            for (int i = 0; i < rs->fieldCount(); ++i) {
                const vb::Variant& v = rs->value(i);
                fila.Add(v.isNull() ? std::string() : vb::Trim(vb::CStr(v)));
            }
            resultado.Add(fila);
        }
    });
    // A failure halfway drops the rows already gathered, so callers get Nothing, not a partial
    // list; a query without rows gives an existing, empty collection.
    return ok ? resultado : vb::Collection();
}

}  // namespace attached
