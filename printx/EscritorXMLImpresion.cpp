#include "printx/EscritorXMLImpresion.h"

#include <utility>

namespace printx {

namespace {
FabricaEscritorXML& fabrica() {
    static FabricaEscritorXML f;
    return f;
}
}  // namespace

FabricaEscritorXML EstablecerFabricaEscritorXML(FabricaEscritorXML p_Fabrica) {
    return std::exchange(fabrica(), std::move(p_Fabrica));
}

std::shared_ptr<EscritorXML> objNuevoEscritorXML() { return fabrica() ? fabrica()() : nullptr; }

}  // namespace printx
