#pragma once
// The boxes of the reinvestment table that the common-format file carries generated: one row
// per year (up to 1983, then 1984 to 2010), each with a label box, a coefficient box ("PCT")
// and four other boxes. The first of a row's four other boxes met on a page brings the row's
// label and coefficient blocks, written right after that box's own block; later boxes of the
// row on the same page bring nothing. Boxes are in the common numbering. Nothing here fails
// towards the caller: a block without a usable CODIGO, or a box outside the table, gives no
// lines.
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Collection.h"

namespace printx {

class clsGenDatRein {
public:
    clsGenDatRein();

    // Only "220" changes the output (a DESGLOSE line in each generated block).
    const std::string& strModelo() const { return m_strModelo; }
    void strModelo(const std::string& v) { m_strModelo = v; }
    // Forgets the boxes generated on the current page.
    void ClearRegistroPagina() { m_colGeneradas.Clear(); }
    // p_colPartida: the element lines of one box block, without its opening and closing lines;
    // the generated blocks' lines are appended to p_colRegistrosExtras.
    void ControlDatosReinvesion(const vb::Collection& p_colPartida, vb::Collection& p_colRegistrosExtras);

private:
    struct Conversion {
        int32_t origen, generar;
        std::string valor, tipo;
    };

    void ConfigurarInfoGenerable();
    void AgregarCON(const std::string& p_strEtiqueta, int32_t p_lngPartidaEtiqueta,
                    const std::string& p_strTipoEtiqueta, const std::string& p_strCoeficiente,
                    int32_t p_lngPartidaCoeficiente, const std::string& p_strTipoCoeficiente,
                    const std::string& p_strOrigenes);
    void AgregarCONV(int32_t p_lngOrigen, int32_t p_lngGenerar, const std::string& p_strValor,
                     const std::string& p_strTipo, bool p_booNuevoOrigen);
    static std::string strCodigoPartida(const vb::Collection& p_colPartida);
    static void SepararEtiqueta(const std::string& p_strLinea, std::string& p_strEtiqueta, std::string& p_strContenido);
    void GenerarPartida(const Conversion& p_Conversion, vb::Collection& p_colRegistrosExtras);

    std::string m_strModelo;
    // Keyed "K_" + origin box: the place of the origin's conversions in m_Conversiones.
    vb::Collection m_colTabla = vb::Collection::New();
    std::vector<std::vector<Conversion>> m_Conversiones;
    // Keyed "K_" + generated box: the boxes generated on the current page.
    vb::Collection m_colGeneradas = vb::Collection::New();
};

}  // namespace printx
