#include "common/UTL_COL.h"

#include "platform/ErrorTrap.h"
#include "runtime/Strings.h"

namespace UTL_COL {

void VaciarColeccion(vb::Collection& p_col) {
    platform::trapIgnore([&] {
        if (p_col.isNothing()) return;
        while (p_col.Count() > 0) p_col.Remove(1);
    });
}

bool booPertenece(const std::string& p_strClave, vb::Collection& p_col) {
    bool result = false;
    platform::trapIgnore([&] {
        std::string key = vb::UCase(vb::Trim(p_strClave));
        try {
            p_col.Add(vb::Variant(std::string()), key);
        } catch (const vb::RuntimeError&) {
            result = true;
            return;
        }
        p_col.Remove(p_col.Count());
    });
    return result;
}

}  // namespace UTL_COL
