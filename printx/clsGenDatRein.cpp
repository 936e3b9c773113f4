/*
 * Builds a fixed table of 28 rows and uses it to append generated box blocks to a page's output.
 * The constructor fills m_Conversiones with one list per origin box, and m_colTabla maps an
 * origin's key to the index of its list. ControlDatosReinvesion reads the box number of a block,
 * finds its list and hands each conversion to GenerarPartida, which skips boxes already noted in
 * m_colGeneradas. The caller has to run ClearRegistroPagina for each new page, or rows already
 * produced stay suppressed.
 */
#include "printx/clsGenDatRein.h"

#include <cmath>

#include "common/UTL_STR.h"
#include "platform/ErrorTrap.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"

namespace printx {

clsGenDatRein::clsGenDatRein() { ConfigurarInfoGenerable(); }

void clsGenDatRein::ConfigurarInfoGenerable() {
    static const char* const kCoeficientes[] = {"2.372", "2.155", "1.989", "1.873", "1.784", "1.704", "1.622",
                                                "1.559", "1.507", "1.462", "1.449", "1.421", "1.356", "1.308",
                                                "1.286", "1.338", "1.290", "1.204", "1.186", "1.166", "1.149",
                                                "1.135", "1.115", "1.093", "1.067", "1.034", "1.012", "1.000"};
    platform::trapShow("ConfigurarInfoGenerable", [&] {
        for (int32_t i = 0; i < 28; ++i) {
            // Each row takes six consecutive numbers: a is the label, a + 3 the coefficient, the
            // other four the origins. Row 1 gives label box 1820 ("1984"), coefficient box 1823
            // and origins 1821, 1822, 1824 and 1825; row 2 starts at 1826, so rows share no
            // number.
            int32_t a = 1814 + 6 * i;
            std::string etiqueta = i == 0 ? std::string("Hasta 31-12-1983") : std::to_string(1983 + i);
            std::string origenes = std::to_string(a + 1) + "," + std::to_string(a + 2) + "," + std::to_string(a + 4) +
                                   "," + std::to_string(a + 5);
            AgregarCON(etiqueta, a, "TXT", kCoeficientes[i], a + 3, "PCT", origenes);
        }
    });
}

void clsGenDatRein::AgregarCON(const std::string& p_strEtiqueta, int32_t p_lngPartidaEtiqueta,
                               const std::string& p_strTipoEtiqueta, const std::string& p_strCoeficiente,
                               int32_t p_lngPartidaCoeficiente, const std::string& p_strTipoCoeficiente,
                               const std::string& p_strOrigenes) {
    platform::trapShow("AgregarCON", [&] {
        vb::Collection piezas = vb::Collection::New();
        UTL_STR::DescomponerCadena(p_strOrigenes, ",", piezas, 0, true, false);
        for (const auto& p : piezas) {
            auto origen = static_cast<int32_t>(vb::Val(vb::CStr(p.value)));
            // This call creates the origin's list, so it has to precede the coefficient's call,
            // which only looks the list up. The same order puts the label block before the
            // coefficient block in the output.
            AgregarCONV(origen, p_lngPartidaEtiqueta, p_strEtiqueta, p_strTipoEtiqueta, true);
            AgregarCONV(origen, p_lngPartidaCoeficiente, p_strCoeficiente, p_strTipoCoeficiente, false);
        }
    });
}

void clsGenDatRein::AgregarCONV(int32_t p_lngOrigen, int32_t p_lngGenerar, const std::string& p_strValor,
                                const std::string& p_strTipo, bool p_booNuevoOrigen) {
    platform::trapShow("AgregarCONV", [&] {
        std::string clave = "K_" + std::to_string(p_lngOrigen);
        if (p_booNuevoOrigen) {
            m_colTabla.Add(vb::Variant(static_cast<int32_t>(m_Conversiones.size())), clave);
            m_Conversiones.emplace_back();
        }
        m_Conversiones.at(static_cast<size_t>(vb::CLng(m_colTabla.Item(clave))))
            .push_back({p_lngOrigen, p_lngGenerar, p_strValor, p_strTipo});
    });
}

// "<CODIGO>1815</CODIGO>" gives CODIGO and 1815. Both results stay empty if the line does not
// start with "<" or has no name before ">"; the content also stays empty when no "<" follows it.
void clsGenDatRein::SepararEtiqueta(const std::string& p_strLinea, std::string& p_strEtiqueta,
                                    std::string& p_strContenido) {
    p_strEtiqueta.clear();
    p_strContenido.clear();
    std::string linea = vb::Trim(p_strLinea);
    if (linea.empty() || linea[0] != '<') return;
    linea = vb::Trim(linea.substr(1));
    size_t cierre = linea.find('>');
    if (cierre == std::string::npos || cierre == 0) return;
    p_strEtiqueta = vb::trimKey(linea.substr(0, cierre));
    std::string resto = vb::LTrim(linea.substr(cierre + 1));
    size_t fin = resto.find('<');
    if (fin != std::string::npos) p_strContenido = resto.substr(0, fin);
}

std::string clsGenDatRein::strCodigoPartida(const vb::Collection& p_colPartida) {
    std::string codigo;
    for (const auto& e : p_colPartida) {
        std::string etiqueta, contenido;
        SepararEtiqueta(vb::CStr(e.value), etiqueta, contenido);
        // The loop goes on after a match, so the last CODIGO line of a block wins.
        if (etiqueta == "CODIGO") codigo = contenido;
    }
    return codigo;
}

void clsGenDatRein::ControlDatosReinvesion(const vb::Collection& p_colPartida, vb::Collection& p_colRegistrosExtras) {
    platform::trapIgnore([&] {
        // A block without CODIGO gives 0 here, and "K_0" is not in the table, so it brings no
        // lines.
        auto partida = static_cast<int32_t>(std::trunc(vb::Val(vb::Trim(strCodigoPartida(p_colPartida)))));
        std::string clave = "K_" + std::to_string(partida);
        if (!m_colTabla.Exists(clave)) return;
        for (const auto& c : m_Conversiones.at(static_cast<size_t>(vb::CLng(m_colTabla.Item(clave)))))
            GenerarPartida(c, p_colRegistrosExtras);
    });
}

void clsGenDatRein::GenerarPartida(const Conversion& p_Conversion, vb::Collection& p_colRegistrosExtras) {
    platform::trapShow("GenerarPartida", [&] {
        std::string clave = "K_" + std::to_string(p_Conversion.generar);
        if (m_colGeneradas.Exists(clave)) return;
        // The four origins of a row carry the same two conversions. Once 1815 has noted 1814 and
        // 1817, box 1816 on the same page adds nothing.
        m_colGeneradas.Add(vb::Variant(p_Conversion.generar), clave);
        auto linea = [&](const std::string& t) { p_colRegistrosExtras.Add(vb::Variant(t)); };
        linea("   <PARTIDA>");
        linea("      <CODIGO>" + std::to_string(p_Conversion.generar) + "</CODIGO>");
        if (m_strModelo == "220") linea("      <DESGLOSE>0</DESGLOSE>");
        linea("      <SECUENCIA>0</SECUENCIA>");
        linea("      <VALOR>" + p_Conversion.valor + "</VALOR>");
        linea("      <TIPO>" + p_Conversion.tipo + "</TIPO>");
        linea("      <PX>0</PX>");
        linea("      <PY>0</PY>");
        linea("   </PARTIDA>");
    });
}

}  // namespace printx
