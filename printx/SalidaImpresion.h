#pragma once
// The two outputs a print processor draws on, as the engine's fields, lists and pages send to
// them. The processor's output mode (lngModoImpresion) chooses one: 1 the DOC-file renderer,
// 2 the printer, 0 none (an opened processor that has started no document draws nothing).
//
// Only the interfaces live here. The renderer that writes the DOC file (page and field records,
// the copy of every picture into the document's folder, the XML print records) and the printer
// primitives on QPainter come with the output modes of the processor; tests put a recording
// output behind these interfaces. They hold what the fields send; the page-level operations
// (page break, page background, invalid-copy mark, end of document) join them with page
// printing. A failure is reported by the output itself: the engine's callers do not look at the
// results, as their contracts say.
#include <cstdint>
#include <string>

namespace printx {

class ClsProcesadorImpresion;

// One value sent to the DOC file: what its field record (CAM) holds.
struct ValorImpresionDOC {
    int32_t lngX = 0;                  // position on the page, twips from the top-left corner
    int32_t lngY = 0;
    std::string strValor;              // the fitted text; for "BMP" the picture file's path
    std::string strTipo;               // "TXT", "NUM", "IMP" or "BMP"
    std::string strPartida_Contador;   // the field's counter, in decimal
    int32_t lngPartida_Secuencia = 0;  // row of a listing or element of a list; 0 for a page field
    bool booPruebas = false;
    int32_t lngPartida_Numero = 0;     // box number of the model
    std::string strPartida_Tipo;
    std::string strListaMarca;         // "S" for a table field, else empty
    std::string strListaID;
    std::string strListaTipo;          // "DETALLE" or "TOTAL" for a list field
    std::string strListaFtoComun;
    bool booTest = false;
    int32_t lngNumBarra = 0;           // breakdown page number of the page being printed
    std::string strTag;
};

// File mode: the page renderer that builds the DOC file of the current document.
class SalidaDOC {
public:
    virtual ~SalidaDOC() = default;
    // Appends one field record to the page being built; false when nothing was recorded.
    virtual bool booImprimirValor(const ValorImpresionDOC& p_Valor) = 0;
    // True while the renderer also writes the XML print records: values longer than their field
    // are then kept whole (clsCampoImpresion::strAjustarValorImpresion).
    virtual bool booModoGeneracionFicXML() const = 0;
};

// Printer mode: the printer primitives of the current printer job.
class SalidaImpresora {
public:
    virtual ~SalidaImpresora() = default;
    // Prints one value of a kind at (x, y) in twips with the processor's font settings.
    virtual bool Impresora_ImprimirValor(ClsProcesadorImpresion& p_objPi, int32_t p_lngX, int32_t p_lngY,
                                         const std::string& p_strTipo, const std::string& p_strValor) = 0;
};

}  // namespace printx
