/*
 * Keeps one replaceable maker of XML writers for the whole process, consulted anew at each
 * request.
 */
#include "printx/EscritorXMLImpresion.h"

#include <utility>

#include "printx/clsFicFC_XML.h"

namespace printx {

namespace {
FabricaEscritorXML& fabrica() {
    // Built on first use, so even another file's static initializer can install a maker.
    static FabricaEscritorXML f;
    return f;
}
}  // namespace

FabricaEscritorXML EstablecerFabricaEscritorXML(FabricaEscritorXML p_Fabrica) {
    return std::exchange(fabrica(), std::move(p_Fabrica));
}

std::shared_ptr<EscritorXML> objNuevoEscritorXML() {
    return fabrica() ? fabrica()() : std::make_shared<clsFicFC_XML>();
}

}  // namespace printx
