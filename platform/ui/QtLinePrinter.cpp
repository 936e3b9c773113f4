#include "platform/ui/QtLinePrinter.h"
#include "platform/Texts.h"

#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/FailureCause.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/PrintService.h"
#include "platform/ui/QtApp.h"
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

// Lines keep 10 mm from every edge of the page, on every printer (more where a printer cannot
// print that near): inside the border most printers leave unprinted, in the same place on paper
// whatever the printer.
constexpr double kMarginMm = 10;

// Every document is drawn as a PDF with the same page layout, whatever the printer: the PDF
// printer's file, the document handed to a real printer's queue, or a page that is only
// measured (no file).
void setUpPrinter(QPrinter& p_Printer, Orientation p_Orientation) {
    p_Printer.setOutputFormat(QPrinter::PdfFormat);
    p_Printer.setPageOrientation(qtOrientation(p_Orientation));
    p_Printer.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
}

// The document's writer, on the layout and resolution of the printer as set up above.
std::unique_ptr<QPdfWriter> newWriter(QPdfWriter* p_Writer, Orientation p_Orientation) {
    std::unique_ptr<QPdfWriter> writer(p_Writer);
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, p_Orientation);
    writer->setResolution(printer.resolution());
    writer->setPageLayout(printer.pageLayout());
    return writer;
}

}  // namespace

QtLinePrinter::QtLinePrinter(std::string pdfPath) : m_pdfPath(std::move(pdfPath)) {}

QtLinePrinter::~QtLinePrinter() { abandon(); }

void QtLinePrinter::abandon() {
    if (m_painter && m_painter->isActive()) m_painter->end();
    m_painter.reset();
    m_printer.reset();
    m_partFile.discard();
    m_spoolDevice.reset();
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
    std::string device = deviceName();
    // The PDF printer's part file and the queue's document are written through the descriptors
    // that made them, never opened again by name; a path the caller gave is its own.
    try {
        if (!m_pdfPath.empty()) {
            m_printer = newWriter(new QPdfWriter(QString::fromStdString(nativePath(m_pdfPath))), m_orientation);
        } else if (device == kPdfPrinterName) {
            m_printer = newWriter(new QPdfWriter(&m_partFile.begin()), m_orientation);
        } else {
            if (QPrinterInfo::printerInfo(QString::fromStdString(device)).isNull())
                vb::raise(kPrinterError, printerMissingCause(device));
            m_queue = device;
            m_spool.begin();
            m_spoolDevice = deviceOver(m_spool.descriptor());
            if (!m_spoolDevice) vb::raise(kPrinterError, text(Txt::ImpresionNoSeCreaDocumento));
            m_printer = newWriter(new QPdfWriter(m_spoolDevice.get()), m_orientation);
        }
    } catch (...) {
        abandon();
        throw;
    }
    m_printer->setTitle(QString::fromStdString(m_jobName));
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_printer.get())) {
        abandon();
        vb::raise(kPrinterError, text(Txt::ImpresionNoSeImprime));
    }
    // The queue's document is open: nothing is left behind under its name.
    m_spool.unlinkName();
    m_y = 0;
    m_page = 1;
}

// A numbered page keeps a line and a blank one above it at its foot for its number.
int QtLinePrinter::footerHeight() const {
    if (m_pageLabel.empty()) return 0;
    return 2 *
           QFontMetrics(qtFont({m_font.name, m_font.points, false}, m_printer.get()), m_printer.get()).lineSpacing();
}

void QtLinePrinter::footer() {
    if (m_pageLabel.empty()) return;
    const QFont previous = m_painter->font();
    const QFont font = qtFont({m_font.name, m_font.points, false}, m_printer.get());
    m_painter->setFont(font);
    const QRect page = m_printer->pageLayout().paintRectPixels(m_printer->resolution());
    const QString text = QString::fromStdString(m_pageLabel + " " + std::to_string(m_page));
    m_painter->drawText(QRect(0, 0, page.width(), page.height()), Qt::AlignRight | Qt::AlignBottom, text);
    m_painter->setFont(previous);
}

void QtLinePrinter::endPage() {
    footer();
    m_printer->setPageOrientation(qtOrientation(m_orientation));
    if (!m_printer->newPage()) vb::raise(kPrinterError, text(Txt::ImpresionNoSeEmpiezaPagina));
    m_y = 0;
    ++m_page;
}

int QtLinePrinter::charactersPerLine(int points) const {
    ensureApplication();
    // The open document's page, or one set up as the next document's would be.
    std::unique_ptr<QPrinter> probe;
    QPagedPaintDevice* printer = m_printer.get();
    int resolution = m_printer ? m_printer->resolution() : 0;
    if (!printer) {
        probe = std::make_unique<QPrinter>(QPrinter::HighResolution);
        setUpPrinter(*probe, m_orientation);
        printer = probe.get();
        resolution = probe->resolution();
    }
    QPageLayout layout = printer->pageLayout();
    layout.setOrientation(qtOrientation(m_orientation));
    const double width = layout.paintRect(QPageLayout::Inch).width() * resolution;
    const double advance =
        QFontMetricsF(qtFont({m_font.name, points, false}, printer), printer).horizontalAdvance(QLatin1Char('0'));
    return advance > 0 ? static_cast<int>(width / advance) : 0;
}

void QtLinePrinter::printLine(const std::string& text) {
    if (!m_painter) begin();
    QFont font = qtFont(m_font, m_printer.get());
    m_painter->setFont(font);
    QFontMetrics metrics(font, m_printer.get());
    int height = metrics.lineSpacing();
    int pageHeight = m_printer->pageLayout().paintRectPixels(m_printer->resolution()).height();
    if (m_y > 0 && (m_y + height > pageHeight - footerHeight() ||
                    m_printer->pageLayout().orientation() != qtOrientation(m_orientation)))
        endPage();
    m_painter->drawText(0, m_y + metrics.ascent(), QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    m_y += height;
}

void QtLinePrinter::newPage() {
    if (!m_painter || m_y == 0) return;
    endPage();
}

void QtLinePrinter::endDoc() {
    // A document without lines still makes its (empty) page, as the old printer did.
    if (!m_painter) begin();
    footer();
    m_pageLabel.clear();
    const std::string media = m_printer->pageLayout().pageSize().key().toStdString();
    bool ok = m_painter->end();
    m_painter.reset();
    m_printer.reset();
    if (m_spoolDevice) ok = closeDevice(*m_spoolDevice) && ok;
    m_spoolDevice.reset();
    m_lastPdf = m_pdfPath;
    const bool ownFile = m_partFile.active();
    if (ok && ownFile) {
        m_lastPdf = m_partFile.publish(m_jobName);
        if (m_lastPdf.empty()) ok = false;
    }
    m_partFile.discard();
    if (!ok) {
        m_spool.discard();
        vb::raise(kPrinterError, text(Txt::ImpresionNoSeTermina));
    }
    // A document for a real printer is printed only once its queue took it.
    if (m_spool.active()) {
        PrintJob job = m_spool.send(m_queue, m_jobName, media);
        if (!job.accepted) vb::raise(kPrinterError, job.cause);
    }
    // The user learns where a document of the PDF printer went, in a box titled as the job (the
    // window that printed it).
    if (ownFile) MsgBox(text(Txt::ListadoGuardado, m_lastPdf), Buttons::OK, Icon::Information, m_jobName);
}

std::shared_ptr<LinePrinter> installQtLinePrinter(const std::string& pdfPath) {
    return setLinePrinter(std::make_shared<QtLinePrinter>(pdfPath));
}

}  // namespace platform::ui
