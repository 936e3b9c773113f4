#pragma once
// The page renderer of file mode: a plain object that collects each page of a document (its
// background and every value drawn on it) and appends every finished page to the document's
// DOC file in the temporary folder it was started on (B_FUN_IMAGEN's records). Picture values
// are copied into that folder, numbered across the document. With an XML file name the pages
// also become XML print records through the installed XML writer (EscritorXMLImpresion.h).
//
// Pages: NuevaPagina stores the page under construction when something was added to it, so
// repeated breaks make one page and an empty last page is never written.
//
// A picture value that cannot be copied, or a page that cannot be stored, fails the document:
// booDocumentoCorrecto turns false and FinDocumento returns false, so the caller does not file
// a document with a value missing. Failures are shown in boxes under the operations' names.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "printx/FicheroDOC.h"
#include "printx/SalidaImpresion.h"
#include "runtime/Collection.h"

namespace printx {

class ClsProcesadorImpresion;
class EscritorXML;

class F_PROCESADOR_DOC : public SalidaDOC {
public:
    F_PROCESADOR_DOC();
    ~F_PROCESADOR_DOC() override;
    F_PROCESADOR_DOC(const F_PROCESADOR_DOC&) = delete;
    F_PROCESADOR_DOC& operator=(const F_PROCESADOR_DOC&) = delete;

    // The document was started with an XML file name.
    bool booModoGeneracionFicXML() const override;
    // The folder joined with the processor's application code and ".TXT".
    std::string strFicheroDOC() const override;
    // Starts the document in the existing folder: the DOC file with its DOC record, the XML
    // file when a name is given, and page 1. The output mode is not acted on.
    bool booIniciarDOC(const std::string& p_strCarpetaTMP, const std::string& p_strTipoEjemplar,
                       const std::string& p_strReferenciaDocumento, int32_t p_lngModoSalida,
                       ClsProcesadorImpresion& p_objPi, const std::string& p_strFicheroImpresionXML,
                       const vb::Collection& p_colValoresObjetoPropiedad);
    void NuevaPagina() override;
    // Stores the last page and closes the files; false when the document lost anything.
    bool FinDocumento() override;
    bool booCargarPreimpreso(const std::string& p_strFileImagen, const std::string& p_strNumHoja,
                             const std::string& p_strDescripcion, const std::string& p_strOrientacion,
                             const std::string& p_strEspecial, const std::string& p_strIdentificativo,
                             const std::string& p_strIdPagFtoComun) override;
    // One CAM record on the page under construction; an empty kind is "TXT", and a "BMP" value
    // (exact case) is replaced by the path of its copy in the temporary folder.
    bool booImprimirValor(const ValorImpresionDOC& p_Valor) override;
    bool booGuardarPagina();
    // Deletes the folder booIniciarDOC was started on, with its files; nothing before a start.
    void Cerrar() override;

    // Nothing has been lost since the start.
    bool booDocumentoCorrecto() const { return !m_booFallo; }

private:
    std::string strCrearImagenTemporal(const std::string& p_strRuta);

    std::string m_strCarpeta;
    ClsProcesadorImpresion* m_objPI = nullptr;
    vb::Collection m_colDOC;
    vb::Collection m_colPagina;
    // Without an XML writer, the page's CAM lines are made as text straight away.
    std::vector<std::string> m_lineasCampos;
    bool m_booPaginaConDatos = false;
    int32_t m_lngPaginas = 0;
    FicheroDOC m_Fichero;
    int32_t m_lngImagenes = 0;
    std::shared_ptr<EscritorXML> m_objFicXML;
    bool m_booFallo = false;
};

}  // namespace printx
