#pragma once
// Fixed-pitch lines on the Qt printer: the system's default printer, or a PDF file. "Courier
// New" and "Courier" are drawn in Liberation Mono, which has the same metrics.
#include <memory>
#include <string>

#include "platform/LinePrinter.h"

class QPainter;
class QPrinter;

namespace platform::ui {

class QtLinePrinter : public LinePrinter {
public:
    // An empty path prints on the system's default printer; otherwise each document replaces
    // the PDF file at that path.
    explicit QtLinePrinter(std::string pdfPath = {});
    ~QtLinePrinter() override;

    void setFont(const PrintFont& font) override { m_font = font; }
    PrintFont font() const override { return m_font; }
    void printLine(const std::string& text) override;
    void endDoc() override;

private:
    void begin();

    std::string m_pdfPath;
    PrintFont m_font;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
    int m_y = 0;  // top of the next line, in device units of the page
};

// Installs a Qt printer for the whole program and returns the previous one.
std::shared_ptr<LinePrinter> installQtLinePrinter(const std::string& pdfPath = {});

}  // namespace platform::ui
