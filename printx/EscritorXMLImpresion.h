#pragma once
// What the print engine needs of the common-format XML writer, its common-format generator and
// its registry of grouped lists. The common-format writer clsFicFC_XML stands behind them;
// tests may install another maker with EstablecerFabricaEscritorXML.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/Collection.h"

namespace printx {

class GeneradorFtoComun {
public:
    virtual ~GeneradorFtoComun() = default;
    // The common-format model of the return being written ("130", "220"...).
    virtual std::string strModelo() const = 0;
    // The province's box number and sequence to the common ones, with the common value type and
    // the value to write when the box's value does not fit that type. Not found: the common
    // numbers equal the own ones and the two texts stay as handed in.
    virtual void ConversionTirvala_Comun(int32_t p_lngNumParTirvala, int32_t p_lngNumSecTirvala,
                                         int32_t& p_lngNumParComun, int32_t& p_lngNumSecComun,
                                         std::string& p_strTipoComun, std::string& p_strValorErrorConversion) = 0;
};

class InfoListasXML {
public:
    virtual ~InfoListasXML() = default;
    // A list is registered under that key (trimmed, upper-cased).
    virtual bool booListaRegistrada(const std::string& p_strClave) = 0;
    // Registers the list under identifier + "_" + breakdown when new and adds the row (its XML
    // lines keyed "CODIGO", "DESGLOSE", "SECUENCIA", "VALOR", "TIPO", "PX", "PY").
    virtual bool booAgregarDatosLista(const std::string& p_strListaID, vb::Collection& p_colLineas,
                                      int32_t& p_lngDesglose) = 0;
};

class EscritorXML {
public:
    virtual ~EscritorXML() = default;
    // Path of the definitions database the writer reads its tables from.
    virtual void strBD(const std::string& p_strBD) = 0;
    virtual bool booCrear(const std::string& p_strFichero, const vb::Collection& p_colValoresObjetoPropiedad) = 0;
    virtual bool booCerrar() = 0;
    // Writes every line in order; True when all were written.
    virtual bool booEscribirColeccion(vb::Collection& p_colRegistros) = 0;
    virtual GeneradorFtoComun& objGeneradorFtoComun() = 0;
    virtual InfoListasXML& objInfoListasXML() = 0;
};

using FabricaEscritorXML = std::function<std::shared_ptr<EscritorXML>()>;

// Installs the maker of XML writers and returns the previous one (empty: none).
FabricaEscritorXML EstablecerFabricaEscritorXML(FabricaEscritorXML p_Fabrica);
// A new writer: the installed maker's, or a clsFicFC_XML when none is installed.
std::shared_ptr<EscritorXML> objNuevoEscritorXML();

}  // namespace printx
