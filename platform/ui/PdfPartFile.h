#pragma once
// A PDF job's file in the PDF folder (pdfFolder()), written whole: the job draws into a hidden
// part file, which publish() links under a new name from the job name and the time
// (newPdfFileName), never over another file. The part file is a new file (mode 0600, a name no
// one can foresee) written and published only through the descriptor that made it, so nothing
// put at its name by another user of the folder is ever opened or published. A part file that
// is not published is removed, and the first job of a process removes the part files of
// processes that ended without theirs (killed). Why a job could not be written is noted for the
// work's report (notePrintFailure).
#include <memory>
#include <string>

class QFile;
class QIODevice;

namespace platform::ui {

class PdfPartFile {
public:
    PdfPartFile();
    ~PdfPartFile();
    PdfPartFile(const PdfPartFile&) = delete;
    PdfPartFile& operator=(const PdfPartFile&) = delete;

    // Creates the PDF folder when missing, and the part file, and returns the open device the
    // job writes into. Raises vb::RuntimeError 482 when the folder cannot be made or written.
    QIODevice& begin();
    // The part file under its new name; empty when it could not be published, or when it did
    // not reach the disk whole (a write refused part-way). The part file is gone afterwards
    // either way.
    std::string publish(const std::string& jobName);
    void discard();
    bool active() const { return m_fd >= 0; }

private:
    std::string m_part;
    int m_fd = -1;
    std::unique_ptr<QFile> m_device;
};

// A device that writes into an open file descriptor (a copy of it, closed with the device), for
// a drawing that must not open its file by name. Null when the descriptor cannot be copied.
std::unique_ptr<QFile> deviceOver(int fd);
// Writes out what such a device still holds and closes it: false when any of its writes failed.
bool closeDevice(QFile& device);

// The family Qt draws a printer font name in: "Courier New" and "Courier" in Liberation Mono,
// which has the same metrics; other names as they are.
std::string printFontFamily(const std::string& name);

}  // namespace platform::ui
