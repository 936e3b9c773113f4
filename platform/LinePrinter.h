#pragma once
// Fixed-pitch line printing: plain text lines, one below the other, on pages that the printer
// breaks by itself when a line no longer fits. A document opens with its first line and ends
// with endDoc(), which sends it. The program installs its printer (the Qt one: the system's
// printer or a PDF file); a file printer writes the lines to a text file; tests install a
// recording one.
#include <memory>
#include <string>
#include <vector>

namespace platform {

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
};

// The application's printer. Until one is installed it is a printer that refuses every
// step (no printer is available).
std::shared_ptr<LinePrinter> linePrinter();
// Installs a printer and returns the previous one.
std::shared_ptr<LinePrinter> setLinePrinter(std::shared_ptr<LinePrinter> printer);

// Writes each ended document to a text file (Windows-1252, CR LF after each line), appended
// to what the file holds.
class FileLinePrinter : public LinePrinter {
public:
    explicit FileLinePrinter(std::string path) : m_path(std::move(path)) {}
    void setFont(const PrintFont& font) override { m_font = font; }
    PrintFont font() const override { return m_font; }
    void printLine(const std::string& text) override { m_lines.push_back(text); }
    void endDoc() override;

private:
    std::string m_path;
    PrintFont m_font;
    std::vector<std::string> m_lines;
};

// Keeps every line with its font, document by document; refuses every step while refuse is set.
class RecordingLinePrinter : public LinePrinter {
public:
    struct Line {
        std::string text;
        PrintFont font;
    };
    using Document = std::vector<Line>;

    void setFont(const PrintFont& font) override;
    PrintFont font() const override { return m_font; }
    void printLine(const std::string& text) override;
    void endDoc() override;

    // The texts of an ended document.
    std::vector<std::string> texts(size_t document) const;

    std::vector<Document> documents;  // ended documents
    Document open;                    // lines of the document not yet ended
    bool refuse = false;

private:
    PrintFont m_font;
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
