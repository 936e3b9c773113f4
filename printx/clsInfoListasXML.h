#pragma once
// The registry of grouped lists of the common-format data file. The print engine registers the
// boxes of a grouped list (each a collection of its XML lines, the element lines keyed by their
// element names) under the list key (list name + "_" + breakdown page) and writes one bookmark
// line ">>>LIST-BOOKMARK<<<" + key where the list's first box stands. When the data file is
// closed, booGenerarDatosListas puts every list's boxes at its bookmark with their SECUENCIA
// numbered again: ordinary lists row by row (boxes listed in MI_TOTALES_LISTADOS of the print
// definitions for the model, or for "*", keep their own number); "TFI" lists as entities, each
// followed by its administrators (box 4174), equal entities merged.
//
// The data file is rewritten beside itself and renamed into place only when every list was
// written: any failure (a bookmark without its list, a renumbering or grouping that fails, a
// line that cannot be written) leaves it as it was. Failures show an information box under the
// operation's name and make the result False.
#include <cstdint>
#include <string>

#include "printx/EscritorXMLImpresion.h"
#include "runtime/Collection.h"

namespace printx {

class clsInfoListasXML : public InfoListasXML {
public:
    inline static const std::string kMarcaLista = ">>>LIST-BOOKMARK<<<";

    bool booListaRegistrada(const std::string& p_strkey) override;
    // The box is kept, not copied: its SECUENCIA line is replaced in place when the list is written.
    bool booAgregarDatosLista(const std::string& p_strLista, vb::Collection& p_colDatos,
                              int32_t& p_lngND_Comun) override;
    bool booGenerarDatosListas(const std::string& p_strFicheroRIM_XML, const std::string& p_strBD,
                               const std::string& p_strModelo);

private:
    bool booRecalcularNumerosSecuencia(vb::Collection& p_colLista, const std::string& p_strBD,
                                       const std::string& p_strModelo);
    bool GenerarDatosListaTFI(vb::Collection& p_colLista);
    static void AsignarSecuencia(vb::Collection& p_colDatos, int32_t p_lngNumero, int32_t p_lngSubNumero);
    static int32_t lngValorElementoNumerico(const vb::Collection& p_colDatos, const std::string& p_strElemento);
    static std::string strValorElemento(const vb::Collection& p_colDatos, const std::string& p_strElemento);
    static std::string strClaveDatos(const vb::Collection& p_colEntidad);

    vb::Collection m_colListas = vb::Collection::New();
    vb::Collection m_colNombresListas = vb::Collection::New();
};

}  // namespace printx
