#pragma once
// The two outputs a print processor draws on, as the engine's fields, lists and pages send to
// them. The processor's output mode (lngModoImpresion) chooses one: 1 the DOC-file renderer,
// 2 the printer, 0 none (an opened processor that has started no document draws nothing).
//
// Only the interfaces live here: F_PROCESADOR_DOC is the DOC-file renderer, printx::ui::B_PRINTER
// the printer on Qt; tests put a recording output behind them. A failure is reported by the
// output itself: the engine's callers do not look at the results, as their contracts say.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <QImage>

namespace printx {

class ClsProcesadorImpresion;

// One value sent to the DOC file: what its field record (CAM) holds.
struct ValorImpresionDOC {
    int32_t lngX = 0;  // position on the page, twips from the top-left corner
    int32_t lngY = 0;
    std::string strValor;              // the fitted text; for "BMP" the picture file's path
    std::string strTipo;               // "TXT", "NUM", "IMP" or "BMP"
    std::string strPartida_Contador;   // the field's counter, in decimal
    int32_t lngPartida_Secuencia = 0;  // row of a listing or element of a list; 0 for a page field
    bool booPruebas = false;
    int32_t lngPartida_Numero = 0;  // box number of the model
    std::string strPartida_Tipo;
    std::string strListaMarca;  // "S" for a table field, else empty
    std::string strListaID;
    std::string strListaTipo;  // "DETALLE" or "TOTAL" for a list field
    std::string strListaFtoComun;
    bool booTest = false;
    int32_t lngNumBarra = 0;  // breakdown page number of the page being printed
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
    // Starts the page record with the page's background and properties.
    virtual bool booCargarPreimpreso(const std::string& p_strFileImagen, const std::string& p_strNumHoja,
                                     const std::string& p_strDescripcion, const std::string& p_strOrientacion,
                                     const std::string& p_strEspecial, const std::string& p_strIdentificativo,
                                     const std::string& p_strIdPagFtoComun) = 0;
    // Stores the page being built when something was drawn on it and starts a new one.
    virtual void NuevaPagina() = 0;
    // Stores the last page and closes the files; false when the document lost anything.
    virtual bool FinDocumento() = 0;
    // Deletes the document's folder with its files.
    virtual void Cerrar() = 0;
    // Full path of the DOC file.
    virtual std::string strFicheroDOC() const = 0;
};

// Printer mode: the printer primitives of the current printer job. Positions are twips from the
// top-left corner of the printable area. Page images (SVG or PNG, found by the names a ".WMF"
// stands for) and bitmaps are painted at their own size unless an "OLMBMPRBC_x_W_H" name gives
// one. A page break is made only when something is drawn after it, so no document ends with an
// empty page.
class SalidaImpresora {
public:
    virtual ~SalidaImpresora() = default;
    // The page image at (0, 0); a missing or unreadable one is reported and sets the failure
    // flag (never cleared here).
    virtual void Impresora_ImprimirPreimpreso(const std::string& p_strFichero, bool& p_booFallo) = 0;
    virtual void Impresora_ImprimirImagen(const std::string& p_strFichero, int32_t p_lngX, int32_t p_lngY) = 0;
    // The picture combined with the page by AND: white leaves the page as it is.
    virtual void Impresora_ImprimirPictureConTransparencia(const QImage& p_Picture, int32_t p_lngX, int32_t p_lngY) = 0;
    // Prints one value of a kind at (x, y) with the processor's font settings: "BMP" paints the
    // picture file the value names, "MBO" prints grey Impact 14, any other kind text with "#"
    // as "'".
    virtual bool Impresora_ImprimirValor(ClsProcesadorImpresion& p_objPi, int32_t p_lngX, int32_t p_lngY,
                                         const std::string& p_strTipo, const std::string& p_strValor) = 0;
    // Ends the job and sends it; False when it could not be ended whole (nothing is sent).
    virtual bool Impresora_FinDocumento() = 0;
    virtual void Impresora_NuevaPagina(bool& p_booFallo) = 0;
    virtual void Impresora_PrepararPagina() = 0;
    // Selects the printer, prepares it and sets the orientation.
    virtual bool booInicializarImpresora(const std::string& p_strImpresora, int32_t p_lngOrientacion) = 0;
    // 1 portrait, 2 landscape, for the page that follows; other values change nothing.
    virtual void EstablecerOrientacion(int32_t p_lngOrientacion) = 0;
    // An empty name keeps the current printer; a name that is not installed fails.
    virtual bool booSeleccionarImpresora(const std::string& p_strImpresora) = 0;
    // Title of the job the next page opens; a job already open keeps its own. The PDF printer
    // names its file from it.
    virtual void strNombreTrabajo(const std::string&) {}
    // The PDF file the last ended job made; empty when it went to a printer.
    virtual std::string strUltimoPdf() const { return {}; }

    // A job drawn on another thread and sent later by this printer: a printer of the same kind
    // that asks the printer system nothing and keeps each job it ends in memory (null when this
    // printer cannot); the PDF and the title of the last job it ended; and that PDF sent as a
    // job of its own to this printer's selected printer, as a job drawn here would be (false,
    // the cause noted, when it did not print).
    virtual std::shared_ptr<SalidaImpresora> objImpresoraEnMemoria() { return nullptr; }
    virtual std::string strPdfEnMemoria() const { return {}; }
    virtual std::string strTituloTrabajo() const { return {}; }
    virtual bool booEnviarPdf(const std::string&, const std::string&) { return false; }
};

// The printer of printer-mode documents and of DOC-file printing. The program installs the Qt one
// (printx::ui::B_PRINTER); until one is installed no printer job can start (tests install a
// recording one).
using FabricaSalidaImpresora = std::function<std::shared_ptr<SalidaImpresora>()>;
// Installs the maker and returns the previous one (empty: none).
FabricaSalidaImpresora EstablecerFabricaImpresora(FabricaSalidaImpresora p_Fabrica);
// A new printer; null when no maker is installed.
std::shared_ptr<SalidaImpresora> objNuevaImpresora();

// The preview window of a DOC file, as the processor's previews drive it: set up, shown without
// blocking, polled while active, then asked whether the user chose its first command.
class VistaPreviaDOC {
public:
    virtual ~VistaPreviaDOC() = default;
    virtual void strImpresora(const std::string& p_strImpresora) = 0;
    virtual void strReferencia(const std::string& p_strReferencia) = 0;
    virtual void booMostrarEjemplarNoValido(bool p_booMostrar) = 0;
    virtual void objPI(ClsProcesadorImpresion* p_objPi) = 0;
    virtual void strFichero(const std::string& p_strFichero) = 0;
    // 0 free, 1 working copy, 2 return.
    virtual void lngTipoPreview(int32_t p_lngTipo) = 0;
    virtual void Mostrar() = 0;
    virtual bool booActivo() const = 0;
    // The user closed the window with its first command.
    virtual bool booImprimir() const = 0;
};

using FabricaVistaPrevia = std::function<std::shared_ptr<VistaPreviaDOC>()>;
FabricaVistaPrevia EstablecerFabricaVistaPrevia(FabricaVistaPrevia p_Fabrica);
// A new preview window; null when no maker is installed.
std::shared_ptr<VistaPreviaDOC> objNuevaVistaPrevia();

}  // namespace printx
