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

void ImprimirListado(const Listado& p_Listado, int32_t& p_lngTama) {
    const std::string regla(static_cast<size_t>(vb::Len(p_Listado.cabecera)) + 10, '-');
    ImprimirCadena(true, regla, p_lngTama);
    if (p_Listado.titulo) p_Listado.titulo(regla);
    ImprimirCadena(true, std::string(5, ' ') + p_Listado.cabecera, p_lngTama);
    ImprimirCadena(true, regla, p_lngTama);
    ImprimirCadena(true, "", p_lngTama);
    size_t numero = 0;
    for (const auto& fila : p_Listado.filas) {
        ++numero;
        if (!fila) continue;
        // Row numbers take four places at least and are never cut.
        std::string n = std::to_string(numero);
        if (n.size() < 4) n = std::string(4 - n.size(), ' ') + n;
        ImprimirCadena(false, n + "." + *fila, p_lngTama);
    }
    if (numero > 0 && p_Listado.conTotales) {
        ImprimirCadena(true, "", p_lngTama);
        ImprimirCadena(true, regla, p_lngTama);
        ImprimirCadena(true, std::string(5, ' ') + p_Listado.totales, p_lngTama);
        ImprimirCadena(true, regla, p_lngTama);
    }
}

}  // namespace UTL_IMP
