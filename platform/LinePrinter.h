#pragma once
// Fixed-pitch line printing: plain text lines, one below the other, on pages that the printer
// breaks by itself when a line no longer fits (or where newPage() asks). A document opens with
// its first line and ends with endDoc(), which sends it. The program installs its printer (the
// Qt one: the system's printers, with a PDF printer always among them); a file printer writes
// the lines to a text file; tests install a recording one. Every step that the printer refuses
// raises vb::RuntimeError 482.
#include <memory>
#include <string>
#include <vector>

namespace platform {

// The name under which the PDF printer is listed: every machine can print to a PDF file.
inline constexpr const char* kPdfPrinterName = "PDF";

enum class Orientation { Portrait = 1, Landscape = 2 };

struct PrintFont {
    std::string name = "Courier New";
    int points = 8;
    bool bold = false;
};

class LinePrinter {
public:
    virtual ~LinePrinter() = default;
    // The font of the lines that follow.
    virtual void setFont(const PrintFont& font) = 0;
    virtual PrintFont font() const = 0;
    // Prints the text as one line and moves to the start of the next. Raises vb::RuntimeError
    // when the printer refuses.
    virtual void printLine(const std::string& text) = 0;
    // Ends the open document and sends it; without lines, an empty document is ended.
    virtual void endDoc() = 0;

    // Page orientation of the document that follows (or of the next page of an open one).
    virtual void setOrientation(Orientation orientation) = 0;
    virtual Orientation orientation() const = 0;
    // Title of the print job that the next document makes (the PDF file's name comes from it).
    virtual void setJobName(const std::string& name) = 0;
    virtual std::string jobName() const = 0;
    // Ends the page: the next line starts a new one. Nothing happens on a page with no line yet,
    // so a break never makes an empty page.
    virtual void newPage() = 0;
    // Numbers the pages of the document that follows: the label, a blank and the page's number
    // at the foot of each page ("Página 2"); an empty label, the default, numbers none. Ending
    // the document puts the default back.
    virtual void setPageNumbers(const std::string& label) = 0;

    // The installed printers' device names in the system's order, the PDF printer last; empty
    // when no printer at all can be used.
    virtual std::vector<std::string> printers() const = 0;
    // The system's default printer (the PDF printer when the system has none); empty when none.
    virtual std::string defaultPrinter() const = 0;
    // Whether the PDF printer can be used; a printer that always offers it answers without
    // asking the printer system.
    virtual bool offersPdfPrinter() const = 0;
    // The printer the next document goes to; the default one until another is selected.
    virtual std::string deviceName() const = 0;
    // Makes the installed printer of that name (compared trimmed and without regard to case) the
    // current one. Raises 482 when no such printer is installed; the current one is then kept.
    virtual void selectPrinter(const std::string& name) = 0;
    // How many characters of the fixed-pitch font at that size fit on one line of a page of the
    // current printer in the orientation set, inside the page's margins; 0 when its lines have no
    // such limit (a file).
    virtual int charactersPerLine(int points) const = 0;
};

// The size, from the one asked down to 4 points, at which a line of that many characters fits
// the printer's page; the size asked when it fits or the printer sets no limit, 4 when nothing
// does. A size of 0 or below stands for the printers' default of 8 points.
int fittingPoints(const LinePrinter& printer, int points, size_t characters);

// The common part of every printer: orientation, job name and printer choice as plain state.
class LinePrinterBase : public LinePrinter {
public:
    void setFont(const PrintFont& font) override { m_font = font; }
    PrintFont font() const override { return m_font; }
    void setOrientation(Orientation orientation) override { m_orientation = orientation; }
    Orientation orientation() const override { return m_orientation; }
    void setJobName(const std::string& name) override { m_jobName = name; }
    std::string jobName() const override { return m_jobName; }
    void setPageNumbers(const std::string& label) override { m_pageLabel = label; }
    std::string deviceName() const override;
    void selectPrinter(const std::string& name) override;
    bool offersPdfPrinter() const override;
    int charactersPerLine(int) const override { return 0; }

protected:
    PrintFont m_font;
    Orientation m_orientation = Orientation::Portrait;
    std::string m_jobName;
    std::string m_pageLabel;  // empty: pages without numbers
    std::string m_device;     // empty: the default printer
};

// The installed printer's name as the system spells it, found trimmed and without regard to
// case; empty when no such printer is installed.
std::string findPrinter(const LinePrinter& printer, const std::string& name);

// The application's printer. Until one is installed it is a printer that refuses every
// step (no printer is available).
std::shared_ptr<LinePrinter> linePrinter();
// Installs a printer and returns the previous one.
std::shared_ptr<LinePrinter> setLinePrinter(std::shared_ptr<LinePrinter> printer);

// The folder where the PDF printer leaves its files: a setting, "PDF" in the program folder
// until the program sets its working folder's.
std::string pdfFolder();
void setPdfFolder(const std::string& folder);
// Why the last job did not print: a PDF that could not be written whole (the folder cannot be
// made or written, the disk is full), a printer that is not installed, a job the print service
// refused; for the report of the work that printed it. Taking it clears it.
void notePrintFailure(const std::string& cause);
std::string takePrintFailure();
// Whether that job may have printed all the same (its printer did not confirm it either way).
// Taking it clears it.
void notePrintUnconfirmed();
bool takePrintUnconfirmed();
// A new file name in the PDF folder for a job: the job name made a plain file name ("Listado"
// when empty) and the time stamp "_YYYYMMDD_HHMMSS", with "_2", "_3"... when that is taken.
std::string newPdfFileName(const std::string& jobName);

// Writes each ended document to a text file (Windows-1252, CR LF after each line), appended
// to what the file holds.
// An explicit page break is written as a line holding a form feed. It lists itself as the one
// printer "Fichero".
class FileLinePrinter : public LinePrinterBase {
public:
    explicit FileLinePrinter(std::string path) : m_path(std::move(path)) {}
    void printLine(const std::string& text) override { m_lines.push_back(text); }
    void endDoc() override;
    void newPage() override;
    std::vector<std::string> printers() const override { return {"Fichero"}; }
    std::string defaultPrinter() const override { return "Fichero"; }

private:
    std::string m_path;
    std::vector<std::string> m_lines;
};

// Keeps every line with its font and page, document by document, and each ended document's
// job name, orientation and printer; refuses every step while refuse is set. Its installed
// printers are those of `installed`, the default one `defaultName`.
class RecordingLinePrinter : public LinePrinterBase {
public:
    struct Line {
        std::string text;
        PrintFont font;
        int page = 1;  // counted by explicit breaks only
        Orientation orientation = Orientation::Portrait;
    };
    using Document = std::vector<Line>;
    struct Job {
        std::string name;
        std::string printer;
        Orientation orientation = Orientation::Portrait;
        std::string pageLabel;  // the label of its page numbers; empty when none
    };

    void setFont(const PrintFont& font) override;
    void setOrientation(Orientation orientation) override;
    void printLine(const std::string& text) override;
    void endDoc() override;
    void newPage() override;
    std::vector<std::string> printers() const override { return installed; }
    std::string defaultPrinter() const override { return defaultName; }
    void selectPrinter(const std::string& name) override;

    // The texts of an ended document.
    std::vector<std::string> texts(size_t document) const;

    std::vector<Document> documents;  // ended documents
    std::vector<Job> jobs;            // one per ended document
    Document open;                    // lines of the document not yet ended
    bool refuse = false;
    std::vector<std::string> installed{kPdfPrinterName};
    std::string defaultName = kPdfPrinterName;
    // The width of a page's lines in points, portrait and landscape; 0: lines without limit.
    double portraitWidth = 0, landscapeWidth = 0;
    int charactersPerLine(int points) const override;

private:
    void check() const;
    int m_page = 1;
    bool m_breakPending = false;
};

// Installs a recording printer for a scope and puts the previous one back.
class ScopedLinePrinter {
public:
    ScopedLinePrinter();
    ~ScopedLinePrinter();
    ScopedLinePrinter(const ScopedLinePrinter&) = delete;
    ScopedLinePrinter& operator=(const ScopedLinePrinter&) = delete;
    RecordingLinePrinter& operator*() { return *m_printer; }
    RecordingLinePrinter* operator->() { return m_printer.get(); }

private:
    std::shared_ptr<RecordingLinePrinter> m_printer;
    std::shared_ptr<LinePrinter> m_previous;
};

}  // namespace platform
