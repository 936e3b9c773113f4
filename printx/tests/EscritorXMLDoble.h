/*
 * One object stands in for the writer and for the two helpers it hands out, because
 * objGeneradorFtoComun and objInfoListasXML both give back the double itself. Whatever the
 * document does through any of the three interfaces therefore lands in the same public fields,
 * which a test reads afterwards. ScopedEscritorXML swaps the maker in for its own lifetime, and
 * ultimo stays null until a document asks for a writer, so a test starts its document before
 * looking there.
 */
#pragma once
// A double of the common-format XML writer: it keeps every collection of lines it is asked to
// write, the rows handed to its list registry, and numbers boxes through a small table.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "printx/EscritorXMLImpresion.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"

namespace printx::testing {

class EscritorXMLDoble : public EscritorXML, public GeneradorFtoComun, public InfoListasXML {
public:
    struct Conversion {
        int32_t numero, secuencia;
        std::string tipo, sustitucion;
    };

    void strBD(const std::string& p_strBD) override { bd = p_strBD; }
    bool booCrear(const std::string& p_strFichero, const vb::Collection&) override {
        fichero = p_strFichero;
        abierto = true;
        return crear;
    }
    bool booCerrar() override {
        abierto = false;
        ++cierres;
        return true;
    }
    bool booEscribirColeccion(vb::Collection& p_colRegistros) override {
        std::vector<std::string> l;
        for (const auto& e : p_colRegistros) l.push_back(vb::CStr(e.value));
        escritas.push_back(l);
        return escribir;
    }
    GeneradorFtoComun& objGeneradorFtoComun() override { return *this; }
    InfoListasXML& objInfoListasXML() override { return *this; }

    std::string strModelo() const override { return modelo; }
    // A number absent from conversiones comes out with its own number and sequence, and the type
    // and error strings stay as the caller passed them.
    void ConversionTirvala_Comun(int32_t p_lngNumPar, int32_t p_lngNumSec, int32_t& p_lngNumParComun,
                                 int32_t& p_lngNumSecComun, std::string& p_strTipoComun,
                                 std::string& p_strValorError) override {
        auto it = conversiones.find(p_lngNumPar);
        p_lngNumParComun = p_lngNumPar;
        p_lngNumSecComun = p_lngNumSec;
        if (it == conversiones.end()) return;
        p_lngNumParComun = it->second.numero;
        p_lngNumSecComun = it->second.secuencia;
        p_strTipoComun = it->second.tipo;
        p_strValorError = it->second.sustitucion;
    }

    bool booListaRegistrada(const std::string& p_strClave) override {
        return listas.count(vb::trimKey(p_strClave)) > 0;
    }
    // The key joins list and breakdown: "L1" with breakdown 2 is stored under "L1_2".
    // booListaRegistrada adds no suffix, so it finds that row only when asked for "L1_2".
    bool booAgregarDatosLista(const std::string& p_strListaID, vb::Collection& p_colLineas,
                              int32_t& p_lngDesglose) override {
        std::string clave = vb::trimKey(p_strListaID) + "_" + std::to_string(p_lngDesglose);
        listas[clave].push_back(vb::CStr(p_colLineas.Item("VALOR")));
        return true;
    }

    std::string modelo = "130";
    std::map<int32_t, Conversion> conversiones;
    std::map<std::string, std::vector<std::string>> listas;  // VALOR line of each row, by key
    std::vector<std::vector<std::string>> escritas;
    std::string bd, fichero;
    // crear and escribir are just the answers given: with either set to false the call is still
    // recorded, and abierto still turns true.
    bool abierto = false, crear = true, escribir = true;
    int cierres = 0;
};

// Installs a maker of doubles for a scope; the last writer made is kept.
class ScopedEscritorXML {
public:
    ScopedEscritorXML()
        : m_anterior(EstablecerFabricaEscritorXML([this] {
              ultimo = std::make_shared<EscritorXMLDoble>();
              return ultimo;
          })) {}
    // Puts the earlier maker back, so nested scopes have to end in reverse order.
    ~ScopedEscritorXML() { EstablecerFabricaEscritorXML(std::move(m_anterior)); }
    ScopedEscritorXML(const ScopedEscritorXML&) = delete;
    ScopedEscritorXML& operator=(const ScopedEscritorXML&) = delete;
    std::shared_ptr<EscritorXMLDoble> ultimo;

private:
    FabricaEscritorXML m_anterior;
};

}  // namespace printx::testing
