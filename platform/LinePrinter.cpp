#include "platform/LinePrinter.h"

#include <mutex>

#include "platform/Files.h"
#include "platform/TextFile.h"
#include "runtime/Error.h"

namespace platform {

namespace {

constexpr long kPrinterError = 482;

// The printer of a machine where none was installed: every step fails.
class NoLinePrinter : public LinePrinter {
public:
    void setFont(const PrintFont& font) override { m_font = font; }
    PrintFont font() const override { return m_font; }
    void printLine(const std::string&) override { refuse(); }
    void endDoc() override { refuse(); }

private:
    [[noreturn]] static void refuse() { vb::raise(kPrinterError, "No hay ninguna impresora disponible."); }
    PrintFont m_font;
};

std::mutex g_mutex;
std::shared_ptr<LinePrinter>& current() {
    static std::shared_ptr<LinePrinter> printer = std::make_shared<NoLinePrinter>();
    return printer;
}

}  // namespace

std::shared_ptr<LinePrinter> linePrinter() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return current();
}

std::shared_ptr<LinePrinter> setLinePrinter(std::shared_ptr<LinePrinter> printer) {
    std::lock_guard<std::mutex> lock(g_mutex);
    auto previous = current();
    current() = std::move(printer);
    return previous;
}

void FileLinePrinter::endDoc() {
    TextFileWriter file;
    if (!file.open(m_path, TextFileWriter::Mode::Append))
        vb::raise(kPrinterError, "No se puede escribir el fichero '" + m_path + "'.");
    for (const auto& line : m_lines) file.writeLine(line);
    m_lines.clear();
    if (!file.close()) vb::raise(kPrinterError, "No se puede escribir el fichero '" + m_path + "'.");
}

void RecordingLinePrinter::setFont(const PrintFont& font) {
    if (refuse) vb::raise(kPrinterError, "La impresora no responde.");
    m_font = font;
}

void RecordingLinePrinter::printLine(const std::string& text) {
    if (refuse) vb::raise(kPrinterError, "La impresora no responde.");
    open.push_back({text, m_font});
}

void RecordingLinePrinter::endDoc() {
    if (refuse) vb::raise(kPrinterError, "La impresora no responde.");
    documents.push_back(std::move(open));
    open.clear();
}

std::vector<std::string> RecordingLinePrinter::texts(size_t document) const {
    std::vector<std::string> r;
    for (const auto& l : documents.at(document)) r.push_back(l.text);
    return r;
}

ScopedLinePrinter::ScopedLinePrinter()
    : m_printer(std::make_shared<RecordingLinePrinter>()), m_previous(setLinePrinter(m_printer)) {}

ScopedLinePrinter::~ScopedLinePrinter() { setLinePrinter(m_previous); }

}  // namespace platform
