#pragma once
// The manager of printable-document containers, created by a host program that supplies its
// zip service, the print definitions database (format "FORMATO_OLM"), an FTP retrieval object,
// a print engine, the page-image library's root and the viewer's INI file.
//
// A container is a zip archive of one file: the Base64 text (the component's own alphabet, 76
// characters a line) of a document file closed by its MD5 mark (one document), or, when the
// container's extension is "OLX" in any case, of a tagged text of any number of documents (read
// only). Loading unzips and decodes into temporary files ("OL1", "OL2"), reads the documents,
// puts the page images the file carries into the library and makes sure every page image is
// there (fetching the library archive when one is missing); every temporary file goes before it
// returns. Loads and saves report in their own log, written coded as "OLM-LOAD.LOG" /
// "OLM-SAVE.LOG" beside the program (its lines only while the component's log switch is on).
//
// Results are Booleans; failures are log lines, except the run-time failures of the readers,
// which show a box under the reader's name.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Database.h"
#include "printx/ServicioZip.h"
#include "runtime/Collection.h"

namespace printx {

class ClsProcesadorImpresion;
class clsDocOLM;
class clsFTP;

using ColDocumentos = std::vector<std::shared_ptr<clsDocOLM>>;

class clsGesDocOLM {
public:
    clsGesDocOLM();

    std::shared_ptr<IServicioZip> objInterfaz;
    platform::DatabaseRef objDTB;
    std::shared_ptr<clsFTP> objFTP;
    ClsProcesadorImpresion* objPI = nullptr;
    std::string strBiblioteca;
    std::string strArchivoINI;
    bool booLogActivo = false;

    // Unpacks the archive into a new temporary folder, decodes every file there, then moves
    // them into the folder (made when missing): a file of the folder is replaced only by a
    // decoded one, and nothing is moved when a file fails. Entry names must be plain names.
    bool booDescomprimirCarpeta(const std::string& p_strArchivo, const std::string& p_strCarpetaDestino,
                                vb::Collection& p_colErrores);
    bool booDescomprimir(const std::string& p_strArchivo, const std::string& p_strDestino,
                         vb::Collection& p_colErrores);
    // Replaces the collection by the container's documents, in file order; documents may be
    // there also when the result is false.
    bool booCargar(const std::string& p_strArchivo, ColDocumentos& p_colDocumentos);
    // Shows the container (or the blank one when it cannot be opened) in the installed viewer
    // and returns when the viewer has closed.
    void PrevisualizarDocumento(const std::string& p_strDocumento, const std::string& p_strDocumentoBlanco);

    // The section a line of the XML variant opens ("R0", "IMPRESOS"), or empty.
    std::string strTipoSeccionPrincipal(const std::string& p_strLinea) const;
    // "<NAME>value</NAME>": the name and the value between the first ">" and the last "<".
    static void DescomponerCampoHTML(const std::string& p_strLinea, std::string& p_strNombre, std::string& p_strValor);
    // Makes sure the document's page images are in the library; fetches the library archive of
    // its code and version when one is missing.
    bool booLocalizarPreimpresos(clsDocOLM& p_objDoc, const std::shared_ptr<clsFTP>& p_objFTP,
                                 vb::Collection& p_colInforme);

private:
    bool booCargarDeFicheroOLM(const std::string& p_strArchivo, ColDocumentos& p_colDocumentos,
                               vb::Collection& p_colInforme);
    bool booCargarDeColeccionOLM(const vb::Collection& p_colRegsRIM, ColDocumentos& p_colDocumentos,
                                 const std::string& p_strBiblioteca, const vb::Collection& p_colArchivosWMF,
                                 const vb::Collection& p_colVariables, vb::Collection& p_colInforme);
    static vb::Collection colArchivoWMFPagina(const vb::Collection& p_colArchivosWMF, const std::string& p_strCodigo);
    bool booCargarDeFicheroXML(const std::string& p_strArchivo, ColDocumentos& p_colDocumentos,
                               vb::Collection& p_colInforme);

    vb::Collection m_colSecciones;
};

// The document viewer as the manager's preview drives it (the Qt one is printx::ui::F_DOC_OLM).
class VisorDocumentosOLM {
public:
    virtual ~VisorDocumentosOLM() = default;
    virtual bool booAbrirDocumento(const std::string& p_strArchivo, bool p_booMostrar) = 0;
    virtual void Mostrar() = 0;
    virtual bool booActivo() const = 0;
};
using FabricaVisorDocumentos = std::function<std::shared_ptr<VisorDocumentosOLM>(clsGesDocOLM&)>;
FabricaVisorDocumentos EstablecerFabricaVisorDocumentos(FabricaVisorDocumentos p_Fabrica);

}  // namespace printx
