#include "platform/ui/QtLinePrinter.h"

#include <QFont>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/PrintService.h"
#include "platform/ui/QtApp.h"
#include "platform/ui/TextosQt.h"
#include "runtime/Error.h"

namespace platform::ui {

namespace {

constexpr long kPrinterError = 482;

QFont qtFont(const PrintFont& f, QPaintDevice* device) {
    QFont font(QString::fromStdString(printFontFamily(f.name)), device);
    font.setPointSize(f.points > 0 ? f.points : 8);
    font.setBold(f.bold);
    font.setStyleHint(QFont::Monospace);
    return font;
}

QPageLayout::Orientation qtOrientation(Orientation o) {
    return o == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

}  // namespace

QtLinePrinter::QtLinePrinter(std::string pdfPath) : m_pdfPath(std::move(pdfPath)) {}

QtLinePrinter::~QtLinePrinter() { abandon(); }

void QtLinePrinter::abandon() {
    if (m_painter && m_painter->isActive()) m_painter->end();
    m_painter.reset();
    m_printer.reset();
    m_partFile.discard();
    m_spool.discard();
}

std::vector<std::string> QtLinePrinter::printers() const {
    ensureApplication();
    std::vector<std::string> names;
    for (const QString& name : QPrinterInfo::availablePrinterNames()) names.push_back(name.toStdString());
    names.push_back(kPdfPrinterName);
    return names;
}

std::string QtLinePrinter::defaultPrinter() const {
    ensureApplication();
    QString name = QPrinterInfo::defaultPrinterName();
    return name.isEmpty() ? std::string(kPdfPrinterName) : name.toStdString();
}

void QtLinePrinter::begin() {
    ensureApplication();
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    std::string device = deviceName();
    // Every document is drawn as a PDF with the same page layout: the PDF printer's file, or the
    // document handed to a real printer's queue.
    std::string target = m_pdfPath;
    try {
        if (!m_pdfPath.empty() || device == kPdfPrinterName) {
            if (target.empty()) target = m_partFile.begin();
        } else {
            if (QPrinterInfo::printerInfo(QString::fromStdString(device)).isNull())
                vb::raise(kPrinterError, "La impresora '" + device + "' no está instalada.");
            m_queue = device;
            target = m_spool.begin();
        }
    } catch (...) {
        m_printer.reset();
        throw;
    }
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    m_printer->setOutputFileName(QString::fromStdString(nativePath(target)));
    m_printer->setDocName(QString::fromStdString(m_jobName));
    m_printer->setPageOrientation(qtOrientation(m_orientation));
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_printer.get())) {
        abandon();
        vb::raise(kPrinterError, "No se puede imprimir en la impresora.");
    }
    // The queue's document is open: nothing is left behind under its name.
    m_spool.unlinkName();
    m_y = 0;
}

void QtLinePrinter::printLine(const std::string& text) {
    if (!m_painter) begin();
    QFont font = qtFont(m_font, m_printer.get());
    m_painter->setFont(font);
    QFontMetrics metrics(font, m_printer.get());
    int height = metrics.lineSpacing();
    int pageHeight = m_printer->pageRect(QPrinter::DevicePixel).toRect().height();
    if (m_y > 0 &&
        (m_y + height > pageHeight || m_printer->pageLayout().orientation() != qtOrientation(m_orientation))) {
        m_printer->setPageOrientation(qtOrientation(m_orientation));
        if (!m_printer->newPage()) vb::raise(kPrinterError, "No se puede empezar una página nueva.");
        m_y = 0;
    }
    m_painter->drawText(0, m_y + metrics.ascent(), QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    m_y += height;
}

void QtLinePrinter::newPage() {
    if (!m_painter || m_y == 0) return;
    m_printer->setPageOrientation(qtOrientation(m_orientation));
    if (!m_printer->newPage()) vb::raise(kPrinterError, "No se puede empezar una página nueva.");
    m_y = 0;
}

void QtLinePrinter::endDoc() {
    // A document without lines still makes its (empty) page, as the old printer did.
    if (!m_painter) begin();
    const std::string media = m_printer->pageLayout().pageSize().key().toStdString();
    bool ok = m_painter->end();
    m_painter.reset();
    m_printer.reset();
    m_lastPdf = m_pdfPath;
    const bool ownFile = m_partFile.active();
    if (ok && ownFile) {
        m_lastPdf = m_partFile.publish(m_jobName);
        if (m_lastPdf.empty()) ok = false;
    }
    m_partFile.discard();
    if (!ok) {
        m_spool.discard();
        vb::raise(kPrinterError, "No se puede terminar el documento.");
    }
    // A document for a real printer is printed only once its queue took it.
    if (m_spool.active()) {
        PrintJob job = m_spool.send(m_queue, m_jobName, media);
        if (!job.accepted) vb::raise(kPrinterError, job.cause);
    }
    // The user learns where a document of the PDF printer went.
    if (ownFile)
        MsgBox(idiomaTextos() == "E" ? "Zerrenda '" + m_lastPdf + "' fitxategian gorde da."
                                     : "El listado se ha guardado en el fichero '" + m_lastPdf + "'.",
               Buttons::OK, Icon::Information);
}

std::shared_ptr<LinePrinter> installQtLinePrinter(const std::string& pdfPath) {
    return setLinePrinter(std::make_shared<QtLinePrinter>(pdfPath));
}

}  // namespace platform::ui
