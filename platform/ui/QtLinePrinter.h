#pragma once
// Fixed-pitch lines on the Qt printer: the system's printers, and the PDF printer that every
// machine has. "Courier New" and "Courier" are drawn in Liberation Mono, which has the same
// metrics. A document on the PDF printer becomes a new file in the PDF folder (pdfFolder()),
// named from its job name and the time, never over another file and written whole, and the user
// is told its path. A document for a real printer is the same PDF handed to its queue by the
// print service (platform/PrintService.h); it is printed only when the queue took it.
#include <memory>
#include <string>
#include <vector>

#include "platform/LinePrinter.h"
#include "platform/PrintService.h"
#include "platform/ui/PdfPartFile.h"

class QFile;
class QPainter;
class QPdfWriter;

namespace platform::ui {

class QtLinePrinter : public LinePrinterBase {
public:
    // With a path, every document replaces the PDF file at that path, whatever printer is
    // selected; without one, documents go to the selected printer.
    explicit QtLinePrinter(std::string pdfPath = {});
    ~QtLinePrinter() override;

    void printLine(const std::string& text) override;
    void endDoc() override;
    void newPage() override;
    std::vector<std::string> printers() const override;
    std::string defaultPrinter() const override;
    bool offersPdfPrinter() const override { return true; }
    int charactersPerLine(int points) const override;

    // The PDF file the last ended document made; empty when it went to a printer.
    const std::string& lastPdfFile() const { return m_lastPdf; }

private:
    void begin();
    void abandon();
    // The page's number at its foot, when the document numbers its pages; then a new page.
    void endPage();
    void footer();
    int footerHeight() const;

    std::string m_pdfPath;
    PdfPartFile m_partFile;                // the PDF being written, published by endDoc()
    SpoolDocument m_spool;                 // the document for a real printer, sent by endDoc()
    std::unique_ptr<QFile> m_spoolDevice;  // the drawing's way into m_spool
    std::string m_queue;
    std::string m_lastPdf;
    std::unique_ptr<QPdfWriter> m_printer;
    std::unique_ptr<QPainter> m_painter;
    int m_y = 0;     // top of the next line, in device units of the page
    int m_page = 1;  // the number of the page being drawn
};

// Installs a Qt printer for the whole program and returns the previous one.
std::shared_ptr<LinePrinter> installQtLinePrinter(const std::string& pdfPath = {});

}  // namespace platform::ui
