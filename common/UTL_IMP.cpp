#include "common/UTL_IMP.h"

#include "platform/ErrorTrap.h"
#include "platform/LinePrinter.h"
#include "runtime/Strings.h"

namespace UTL_IMP {

void ImprimirCadena(bool p_booNegrita, const std::string& p_strCadena, int32_t& p_lngTama) {
    platform::trapIgnore([&] {
        auto impresora = platform::linePrinter();
        impresora->setFont({"Courier new", static_cast<int>(p_lngTama), p_booNegrita});
        if (vb::trimKey(impresora->font().name).rfind("COURIER NEW", 0) != 0)
            impresora->setFont({"Courier", static_cast<int>(p_lngTama), p_booNegrita});
        impresora->printLine(p_strCadena);
    });
}

}  // namespace UTL_IMP
