/*
 * Keeps the application's current printer, the PDF folder and the outcome notes of the last job as
 * process-wide state behind one mutex, and implements the file and recording printers. Callers
 * take the printer from linePrinter(), print lines and finish with endDoc(), which writes or
 * stores what was gathered. Until a printer is installed, a placeholder raises error 482 when
 * asked to print. The helpers for names and font sizes work through the LinePrinter interface, so
 * they serve every implementation.
 */
#include "platform/LinePrinter.h"

#include <mutex>
#include <utility>

#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/TextFile.h"
#include "platform/Texts.h"
#include "runtime/Error.h"
#include "runtime/Format.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"

namespace platform {

namespace {

constexpr long kPrinterError = 482;

[[noreturn]] void refuseNoPrinter() { vb::raise(kPrinterError, text(Txt::ImpresoraNinguna)); }

// The printer of a machine where none was installed: it lists no printer and every step fails.
class NoLinePrinter : public LinePrinterBase {
public:
    void printLine(const std::string&) override { refuseNoPrinter(); }
    void endDoc() override { refuseNoPrinter(); }
    void newPage() override { refuseNoPrinter(); }
    std::vector<std::string> printers() const override { return {}; }
    std::string defaultPrinter() const override { return {}; }
};

// Guards the printer, the folder setting and both notes. It is not recursive: code holding it must
// not call another function here that locks it.
std::mutex g_mutex;
std::shared_ptr<LinePrinter>& current() {
    static std::shared_ptr<LinePrinter> printer = std::make_shared<NoLinePrinter>();
    return printer;
}

std::string& pdfFolderSetting() {
    static std::string folder;
    return folder;
}

}  // namespace

std::shared_ptr<LinePrinter> linePrinter() {
    std::lock_guard<std::mutex> lock(g_mutex);
    // The caller gets its own shared pointer, so a printer replaced meanwhile lives until that
    // caller lets go.
    return current();
}

std::shared_ptr<LinePrinter> setLinePrinter(std::shared_ptr<LinePrinter> printer) {
    std::lock_guard<std::mutex> lock(g_mutex);
    auto previous = current();
    current() = std::move(printer);
    return previous;
}

std::string pdfFolder() {
    std::lock_guard<std::mutex> lock(g_mutex);
    // An empty setting means the default, so setPdfFolder("") brings the program folder's "PDF"
    // back.
    if (!pdfFolderSetting().empty()) return pdfFolderSetting();
    return App::instance().path() + "/PDF";
}

void setPdfFolder(const std::string& folder) {
    std::lock_guard<std::mutex> lock(g_mutex);
    pdfFolderSetting() = folder;
}

namespace {
std::string& printFailure() {
    static std::string cause;
    return cause;
}
bool& printUnconfirmed() {
    static bool unconfirmed = false;
    return unconfirmed;
}
}  // namespace

void notePrintUnconfirmed() {
    std::lock_guard<std::mutex> lock(g_mutex);
    printUnconfirmed() = true;
}

bool takePrintUnconfirmed() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return std::exchange(printUnconfirmed(), false);
}

void notePrintFailure(const std::string& cause) {
    std::lock_guard<std::mutex> lock(g_mutex);
    printFailure() = cause;
}

std::string takePrintFailure() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return std::exchange(printFailure(), {});
}

std::string newPdfFileName(const std::string& jobName) {
    std::string base;
    // Separators and control characters become "_", so "Caja 1/2" gives "Caja 1_2". The unsigned
    // cast keeps bytes from 128 up, as in UTF-8 accents, from counting as negative and being
    // replaced.
    for (char c : vb::Trim(jobName)) base += (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 32) ? '_' : c;
    if (base.empty() || base == "." || base == "..") base = "Listado";
    base += "_" + vb::Format(vb::Variant(Now()), "yyyymmdd_hhnnss");
    std::string folder = pdfFolder();
    std::string name = folder + "/" + base + ".pdf";
    // The plain name is tried first, then "_2", "_3" and so on until one is free; the file is not
    // created here.
    for (int n = 2; pathExists(name); ++n) name = folder + "/" + base + "_" + std::to_string(n) + ".pdf";
    return name;
}

std::string findPrinter(const LinePrinter& printer, const std::string& name) {
    std::string wanted = vb::trimKey(name);
    for (const auto& installed : printer.printers())
        if (vb::trimKey(installed) == wanted) return installed;
    return {};
}

int fittingPoints(const LinePrinter& printer, int points, size_t characters) {
    constexpr int kSmallest = 4;
    auto fits = [&](int size) {
        const int capacity = printer.charactersPerLine(size);
        return capacity <= 0 || static_cast<size_t>(capacity) >= characters;
    };
    // When the size fits, the caller's value comes back untouched, so 0 stays 0 although 8 was
    // tested.
    if (fits(points > 0 ? points : 8)) return points;
    for (int size = (points > 0 ? points : 8) - 1; size > kSmallest; --size)
        if (fits(size)) return size;
    return kSmallest;
}

bool LinePrinterBase::offersPdfPrinter() const { return !findPrinter(*this, kPdfPrinterName).empty(); }

std::string LinePrinterBase::deviceName() const { return m_device.empty() ? defaultPrinter() : m_device; }

void LinePrinterBase::selectPrinter(const std::string& name) {
    std::string found = findPrinter(*this, name);
    if (found.empty()) vb::raise(kPrinterError, text(Txt::ImpresoraNoInstalada, name));
    // Stored in the system's spelling, and only after the search succeeded, so a failed choice
    // keeps the current printer.
    m_device = found;
}

void FileLinePrinter::newPage() {
    // The form feed is held as a line of its own; checking the last one keeps repeated breaks from
    // leaving an empty page.
    if (!m_lines.empty() && m_lines.back() != "\f") m_lines.push_back("\f");
}

void FileLinePrinter::endDoc() {
    m_pageLabel.clear();  // a file has no pages
    TextFileWriter file;
    if (!file.open(m_path, TextFileWriter::Mode::Append)) vb::raise(kPrinterError, cannotWriteFile(m_path, 0));
    for (const auto& line : m_lines) file.writeLine(line);
    // Cleared before close() is checked, so a failed close does not append these lines again with
    // the next document; a failed open keeps them.
    m_lines.clear();
    if (!file.close()) vb::raise(kPrinterError, cannotWriteFile(m_path, 0));
}

void RecordingLinePrinter::check() const {
    if (refuse) vb::raise(kPrinterError, text(Txt::ImpresoraNoResponde));
}

void RecordingLinePrinter::setFont(const PrintFont& font) {
    check();
    m_font = font;
}

void RecordingLinePrinter::setOrientation(Orientation orientation) {
    check();
    m_orientation = orientation;
}

void RecordingLinePrinter::printLine(const std::string& text) {
    check();
    // The break takes effect here, at the next line, so one asked for at the end of a document
    // adds no page.
    if (m_breakPending) ++m_page;
    m_breakPending = false;
    open.push_back({text, m_font, m_page, m_orientation});
}

void RecordingLinePrinter::newPage() {
    check();
    if (!open.empty()) m_breakPending = true;
}

void RecordingLinePrinter::endDoc() {
    check();
    documents.push_back(std::move(open));
    // The job takes the orientation in force at the end, while each line keeps the one it was
    // printed with.
    jobs.push_back({m_jobName, deviceName(), m_orientation, m_pageLabel});
    m_pageLabel.clear();
    open.clear();
    m_page = 1;
    m_breakPending = false;
}

void RecordingLinePrinter::selectPrinter(const std::string& name) {
    check();
    LinePrinterBase::selectPrinter(name);
}

int RecordingLinePrinter::charactersPerLine(int points) const {
    // Courier's characters are 0.6 of its size wide.
    const double width = m_orientation == Orientation::Landscape ? landscapeWidth : portraitWidth;
    // A width of 480 points at size 10 gives 480 / 6 = 80 characters; a width or size of 0 means
    // no limit.
    return width > 0 && points > 0 ? static_cast<int>(width / (0.6 * points)) : 0;
}

std::vector<std::string> RecordingLinePrinter::texts(size_t document) const {
    std::vector<std::string> r;
    for (const auto& l : documents.at(document)) r.push_back(l.text);
    return r;
}

ScopedLinePrinter::ScopedLinePrinter()
    : m_printer(std::make_shared<RecordingLinePrinter>()), m_previous(setLinePrinter(m_printer)) {}

// Nested scopes must end in reverse order, or an inner scope's printer could be put back after its
// own end.
ScopedLinePrinter::~ScopedLinePrinter() { setLinePrinter(m_previous); }

}  // namespace platform
