#pragma once
// A PDF job's file in the PDF folder (pdfFolder()), written whole: the job draws into a hidden
// part file, which publish() links under a new name from the job name and the time
// (newPdfFileName), never over another file. A part file that is not published is removed, and
// the first job of a process removes the part files of processes that ended without theirs
// (killed). Why a job could not be written is noted for the work's report (notePrintFailure).
#include <string>

namespace platform::ui {

class PdfPartFile {
public:
    PdfPartFile() = default;
    ~PdfPartFile() { discard(); }
    PdfPartFile(const PdfPartFile&) = delete;
    PdfPartFile& operator=(const PdfPartFile&) = delete;

    // Creates the PDF folder when missing, and the part file, and returns its path for the job
    // to write. Raises vb::RuntimeError 482 when the folder cannot be made or written.
    const std::string& begin();
    // The part file under its new name; empty when it could not be published, or when it did
    // not reach the disk whole (a write refused part-way). The part file is gone afterwards
    // either way.
    std::string publish(const std::string& jobName);
    void discard();
    bool active() const { return !m_part.empty(); }

private:
    std::string m_part;
};

// The family Qt draws a printer font name in: "Courier New" and "Courier" in Liberation Mono,
// which has the same metrics; other names as they are.
std::string printFontFamily(const std::string& name);

}  // namespace platform::ui
