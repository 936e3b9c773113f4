/*
 * Prints a fixed-pitch listing line by line, after choosing a point size at which its widest line
 * fits the page. The size is worked out once, before the first line goes out, and written back to
 * the caller's variable, so the whole listing shares it. Lines go to the listing's own output
 * function when it has one, otherwise to the line printer, where a failure is ignored.
 */
#include "common/UTL_IMP.h"

#include <algorithm>

#include "platform/ErrorTrap.h"
#include "platform/LinePrinter.h"
#include "runtime/Strings.h"

namespace UTL_IMP {

void ImprimirCadena(bool p_booNegrita, const std::string& p_strCadena, int32_t& p_lngTama) {
    platform::trapIgnore([&] {
        auto impresora = platform::linePrinter();
        impresora->setFont({"Courier new", static_cast<int>(p_lngTama), p_booNegrita});
        // The font is read back because the printer may not have taken the one asked for; the test
        // is by prefix.
        if (vb::trimKey(impresora->font().name).rfind("COURIER NEW", 0) != 0)
            impresora->setFont({"Courier", static_cast<int>(p_lngTama), p_booNegrita});
        impresora->printLine(p_strCadena);
    });
}

int32_t lngTamanoQueCabe(const Listado& p_Listado, int32_t p_lngTama) {
    // The rule is the widest line but a row or the totals that run past the header.
    auto largo = [&](const std::string& p_strTexto) {
        return static_cast<size_t>(vb::Len(p_Listado.sangria) + vb::Len(p_strTexto));
    };
    // The rule has five dashes beyond the header on each side, hence 10; a row has five places
    // before it. Without indent, a 60-character header gives 70 and a 68-character row 73, so the
    // row decides.
    size_t ancho = largo(p_Listado.cabecera) + 10;
    for (const auto& fila : p_Listado.filas)
        if (fila) ancho = std::max(ancho, largo(*fila) + 5);
    ancho = std::max(ancho, largo(p_Listado.totales) + 5);
    return platform::trapQuietOr(p_lngTama, [&] {
        return static_cast<int32_t>(platform::fittingPoints(*platform::linePrinter(), p_lngTama, ancho));
    });
}

void ImprimirListado(const Listado& p_Listado, int32_t& p_lngTama) {
    p_lngTama = lngTamanoQueCabe(p_Listado, p_lngTama);
    auto linea = [&](bool negrita, const std::string& texto) {
        if (p_Listado.salida)
            p_Listado.salida(negrita, texto);
        else
            ImprimirCadena(negrita, texto, p_lngTama);
    };
    const std::string margen(5, ' ');
    const std::string& sangria = p_Listado.sangria;
    const std::string regla =
        sangria + std::string(static_cast<size_t>(vb::Len(p_Listado.cabecera)) + 2 * margen.size(), '-');
    linea(true, regla);
    if (p_Listado.titulo) p_Listado.titulo(regla);
    linea(true, sangria + margen + p_Listado.cabecera + (p_Listado.margenDerecho ? margen : ""));
    linea(true, regla);
    linea(true, "");
    size_t numero = 0;
    for (const auto& fila : p_Listado.filas) {
        ++numero;
        // The number has already advanced, so with the second of three rows left out the printed
        // numbers are 1 and 3.
        if (!fila) continue;
        // Row numbers take four places at least and are never cut.
        std::string n = margen;
        if (p_Listado.numerada) {
            n = std::to_string(numero);
            if (n.size() < 4) n = std::string(4 - n.size(), ' ') + n;
            n += ".";
        }
        linea(false, sangria + n + *fila);
    }
    if (numero > 0 && p_Listado.conTotales) {
        linea(true, "");
        linea(true, regla);
        linea(true, sangria + margen + p_Listado.totales);
        linea(true, regla);
    } else if (p_Listado.cierre) {
        linea(true, "");
        linea(true, regla);
    }
}

}  // namespace UTL_IMP
