#pragma once
// The printer primitives on Qt: QPainter on a QPdfWriter at 1440 dots per inch, so that device
// units are twips. Printers are chosen by name among the installed printers of the
// application's line printer (platform/LinePrinter.h), whose list ends with the PDF printer; a
// job on the PDF printer becomes a new file in the PDF folder, written whole, or the file given
// at construction; a job for a real printer is the same PDF handed to its queue by the print
// service (platform/PrintService.h), and it is printed only when the queue took it. On every
// printer positions are measured from the page's corner.
//
// The job opens with the first thing drawn and the page breaks asked for are made only when
// something is drawn after them, in the orientation set for that page: a document never ends
// with an empty page. A job that lost a background, picture or value is never published: its end
// fails. Texts are drawn with a transparent background and not bold; "Courier
// New" and "Courier" in Liberation Mono.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include <QColor>
#include <QFont>

#include "platform/PrintService.h"
#include "platform/ui/PdfPartFile.h"
#include "printx/SalidaImpresion.h"

class QBuffer;
class QIODevice;
class QPainter;
class QPagedPaintDevice;

namespace printx::ui {

class B_PRINTER : public SalidaImpresora {
public:
    // With a path, every job replaces the PDF file at that path, whatever printer is selected.
    explicit B_PRINTER(std::string p_strFicheroPdf = {});
    ~B_PRINTER() override;
    B_PRINTER(const B_PRINTER&) = delete;
    B_PRINTER& operator=(const B_PRINTER&) = delete;

    void Impresora_ImprimirPreimpreso(const std::string& p_strFichero, bool& p_booFallo) override;
    void Impresora_ImprimirImagen(const std::string& p_strFichero, int32_t p_lngX, int32_t p_lngY) override;
    void Impresora_ImprimirPictureConTransparencia(const QImage& p_Picture, int32_t p_lngX, int32_t p_lngY) override;
    bool Impresora_ImprimirValor(ClsProcesadorImpresion& p_objPi, int32_t p_lngX, int32_t p_lngY,
                                 const std::string& p_strTipo, const std::string& p_strValor) override;
    bool Impresora_FinDocumento() override;
    void Impresora_NuevaPagina(bool& p_booFallo) override;
    void Impresora_PrepararPagina() override;
    bool booInicializarImpresora(const std::string& p_strImpresora, int32_t p_lngOrientacion) override;
    void EstablecerOrientacion(int32_t p_lngOrientacion) override;
    bool booSeleccionarImpresora(const std::string& p_strImpresora) override;

    // The current printer's name: the line printer's default one until another is selected.
    std::string strImpresora() const;
    int32_t lngOrientacion() const { return m_lngOrientacion; }
    // Title of the next job (an open job keeps its own); the PDF file's name comes from it.
    void strNombreTrabajo(const std::string& v) override {
        if (!m_Painter) m_strNombreTrabajo = v;
    }
    std::string strUltimoPdf() const override { return m_strUltimoPdf; }

    // Jobs drawn on another thread: a printer that keeps each job in memory, and such a job sent
    // from here as the job itself would have been.
    std::shared_ptr<SalidaImpresora> objImpresoraEnMemoria() override;
    std::string strPdfEnMemoria() const override { return m_strPdfMemoria; }
    std::string strTituloTrabajo() const override { return m_strNombreTrabajo; }
    bool booEnviarPdf(const std::string& p_strPdf, const std::string& p_strTitulo) override;

private:
    // The painter of the open job, opened when missing and on a new page when a break is due.
    QPainter& Pintor();
    // Whether the job goes to a PDF file; the device it is drawn on (a PDF job's file begun).
    bool booTrabajoPdf() const;
    std::unique_ptr<QPagedPaintDevice> objNuevoDispositivo();
    // The device a job goes into: the PDF printer's part file or the queue's document (null for
    // the file named at construction, which the writer opens itself).
    QIODevice* objDestinoTrabajo();
    // The end of a job whose drawing ended (p_booOk: whole): its file published or its document
    // sent to the queue; raises when it did not print.
    void Publicar(bool p_booOk);
    void Abandonar();
    // A value's font, made once per letter, size and kind: the font drawn, the height of the line
    // its place is measured from and the ascent of the font drawn.
    struct FuenteValor {
        QFont fuente;
        double alto = 0;
        double ascenso = 0;
    };
    const FuenteValor& FuenteDeValor(const std::string& p_strTipoLetra, double p_dblTamaño, bool p_booMarca);

    std::string m_strFicheroPdf;
    // A printer of objImpresoraEnMemoria: draws each job into m_Memoria and keeps it ended.
    bool m_booEnMemoria = false;
    std::unique_ptr<QBuffer> m_Memoria;
    std::string m_strPdfMemoria;
    std::string m_strImpresora;
    int32_t m_lngOrientacion = 1;
    std::string m_strNombreTrabajo = "Impresion";
    std::string m_strUltimoPdf;
    std::unique_ptr<QPagedPaintDevice> m_Printer;  // a QPdfWriter, whatever the printer
    std::unique_ptr<QPainter> m_Painter;
    platform::ui::PdfPartFile m_Parte;
    // The document of a job for a real printer, and the queue it goes to.
    platform::SpoolDocument m_Cola;
    std::unique_ptr<QFile> m_DispositivoCola;  // the drawing's way into the queue's document
    std::string m_strCola;
    bool m_booSaltoPendiente = false;
    bool m_booPaginaConDatos = false;
    // A background, picture or value of the current job that did not reach its page: the job
    // is then not published and its end fails.
    bool m_booTrabajoIncompleto = false;
    // Every job is drawn at the same resolution, so a font made for one serves every job.
    std::map<std::tuple<std::string, double, bool>, FuenteValor> m_Fuentes;
    // The value's font last set on the painter; null once the painter's font may have changed.
    const FuenteValor* m_FuentePuesta = nullptr;
};

// Makes B_PRINTER the printer of the print engine's printer-mode documents and DOC-file printing
// (EstablecerFabricaImpresora); the program that prints calls it once at start.
void InstalarImpresoraQt();

}  // namespace printx::ui
