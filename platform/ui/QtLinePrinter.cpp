#include "platform/ui/QtLinePrinter.h"

#include <QFont>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/Files.h"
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

// The printer a document goes to: the PDF printer (into the file given, none for a page that is
// only measured) or the installed one of that name; false when there is none such.
bool setUpPrinter(QPrinter& p_Printer, const std::string& p_strDevice, const std::string& p_strFile,
                  Orientation p_Orientation) {
    if (!p_strFile.empty() || p_strDevice == kPdfPrinterName) {
        p_Printer.setOutputFormat(QPrinter::PdfFormat);
        if (!p_strFile.empty()) p_Printer.setOutputFileName(QString::fromStdString(nativePath(p_strFile)));
    } else {
        QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(p_strDevice));
        if (info.isNull()) return false;
        p_Printer.setPrinterName(info.printerName());
    }
    p_Printer.setPageOrientation(qtOrientation(p_Orientation));
    p_Printer.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
    return true;
}

}  // namespace

QtLinePrinter::QtLinePrinter(std::string pdfPath) : m_pdfPath(std::move(pdfPath)) {}

QtLinePrinter::~QtLinePrinter() { abandon(); }

void QtLinePrinter::abandon() {
    if (m_painter && m_painter->isActive()) m_painter->end();
    m_painter.reset();
    m_printer.reset();
    m_partFile.discard();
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
    std::string target = m_pdfPath;
    if (target.empty() && device == kPdfPrinterName) {
        try {
            target = m_partFile.begin();
        } catch (...) {
            m_printer.reset();
            throw;
        }
    }
    if (!setUpPrinter(*m_printer, device, target, m_orientation)) {
        m_printer.reset();
        vb::raise(kPrinterError, "No hay ninguna impresora instalada.");
    }
    m_printer->setDocName(QString::fromStdString(m_jobName));
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_printer.get())) {
        abandon();
        vb::raise(kPrinterError, "No se puede imprimir en la impresora.");
    }
    m_y = 0;
}

int QtLinePrinter::charactersPerLine(int points) const {
    ensureApplication();
    // The open document's page, or one set up as the next document's would be.
    std::unique_ptr<QPrinter> probe;
    QPrinter* printer = m_printer.get();
    if (!printer) {
        probe = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (!setUpPrinter(*probe, m_pdfPath.empty() ? deviceName() : std::string(kPdfPrinterName), {}, m_orientation))
            return 0;
        printer = probe.get();
    }
    QPageLayout layout = printer->pageLayout();
    layout.setOrientation(qtOrientation(m_orientation));
    const double width = layout.paintRect(QPageLayout::Inch).width() * printer->resolution();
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
    bool ok = m_painter->end();
    m_painter.reset();
    m_printer.reset();
    m_lastPdf = m_pdfPath;
    if (ok && m_partFile.active()) {
        m_lastPdf = m_partFile.publish(m_jobName);
        if (m_lastPdf.empty()) ok = false;
    }
    m_partFile.discard();
    if (!ok) vb::raise(kPrinterError, "No se puede terminar el documento.");
}

std::shared_ptr<LinePrinter> installQtLinePrinter(const std::string& pdfPath) {
    return setLinePrinter(std::make_shared<QtLinePrinter>(pdfPath));
}

}  // namespace platform::ui
