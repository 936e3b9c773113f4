#pragma once
// Recording outputs for the print engine's tests: every value a field sends to the DOC renderer
// or to the printer, in order.
#include <memory>
#include <string>
#include <vector>

#include "printx/ClsProcesadorImpresion.h"
#include "printx/SalidaImpresion.h"

namespace printx::testing {

class SalidaDOCGrabada : public SalidaDOC {
public:
    bool booImprimirValor(const ValorImpresionDOC& p_Valor) override {
        valores.push_back(p_Valor);
        return true;
    }
    bool booModoGeneracionFicXML() const override { return xml; }

    std::vector<ValorImpresionDOC> valores;
    bool xml = false;
};

class SalidaImpresoraGrabada : public SalidaImpresora {
public:
    struct Valor {
        int32_t x, y;
        std::string tipo, valor;
    };
    bool Impresora_ImprimirValor(ClsProcesadorImpresion&, int32_t p_lngX, int32_t p_lngY, const std::string& p_strTipo,
                                 const std::string& p_strValor) override {
        valores.push_back({p_lngX, p_lngY, p_strTipo, p_strValor});
        return true;
    }
    std::vector<Valor> valores;
};

// Puts a processor in file mode on a recording renderer and returns the renderer.
inline std::shared_ptr<SalidaDOCGrabada> enModoFichero(ClsProcesadorImpresion& p_objPi) {
    auto salida = std::make_shared<SalidaDOCGrabada>();
    p_objPi.AsignarSalida(ClsProcesadorImpresion::kModoFichero, salida, nullptr);
    return salida;
}

inline std::shared_ptr<SalidaImpresoraGrabada> enModoImpresora(ClsProcesadorImpresion& p_objPi) {
    auto salida = std::make_shared<SalidaImpresoraGrabada>();
    p_objPi.AsignarSalida(ClsProcesadorImpresion::kModoImpresora, nullptr, salida);
    return salida;
}

}  // namespace printx::testing
