#include "platform/ui/QtLinePrinter.h"

#include <QFont>
#include <QFontMetrics>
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
    QString name = QString::fromStdString(f.name).trimmed();
    if (name.startsWith("courier", Qt::CaseInsensitive)) name = "Liberation Mono";
    QFont font(name, device);
    font.setPointSize(f.points > 0 ? f.points : 8);
    font.setBold(f.bold);
    font.setStyleHint(QFont::Monospace);
    return font;
}

}  // namespace

QtLinePrinter::QtLinePrinter(std::string pdfPath) : m_pdfPath(std::move(pdfPath)) {}

QtLinePrinter::~QtLinePrinter() {
    if (m_painter && m_painter->isActive()) m_painter->end();
}

void QtLinePrinter::begin() {
    ensureApplication();
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!m_pdfPath.empty()) {
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(QString::fromStdString(nativePath(m_pdfPath)));
    } else if (QPrinterInfo::defaultPrinter().isNull()) {
        m_printer.reset();
        vb::raise(kPrinterError, "No hay ninguna impresora instalada.");
    }
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_printer.get())) {
        m_painter.reset();
        m_printer.reset();
        vb::raise(kPrinterError, "No se puede imprimir en la impresora.");
    }
    m_y = 0;
}

void QtLinePrinter::printLine(const std::string& text) {
    if (!m_painter) begin();
    QFont font = qtFont(m_font, m_printer.get());
    m_painter->setFont(font);
    QFontMetrics metrics(font, m_printer.get());
    int height = metrics.lineSpacing();
    int pageHeight = m_printer->pageRect(QPrinter::DevicePixel).toRect().height();
    if (m_y > 0 && m_y + height > pageHeight) {
        if (!m_printer->newPage()) vb::raise(kPrinterError, "No se puede empezar una página nueva.");
        m_y = 0;
    }
    m_painter->drawText(0, m_y + metrics.ascent(), QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    m_y += height;
}

void QtLinePrinter::endDoc() {
    // A document without lines still makes its (empty) page, as the old printer did.
    if (!m_painter) begin();
    bool ok = m_painter->end();
    m_painter.reset();
    m_printer.reset();
    if (!ok) vb::raise(kPrinterError, "No se puede terminar el documento.");
}

std::shared_ptr<LinePrinter> installQtLinePrinter(const std::string& pdfPath) {
    return setLinePrinter(std::make_shared<QtLinePrinter>(pdfPath));
}

}  // namespace platform::ui
