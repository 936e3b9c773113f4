#pragma once
// The system's print service (CUPS, through libcups): a job for a real printer is a PDF
// document handed to its queue whole. A job counts as printed only when the service reports it
// completed; it is followed, for a time limit that the user sees passing, while the service is
// asked about it (a service that restarts meanwhile is asked again until the limit). Otherwise
// the cause says what is known, in the program's language: refused, or not printed (a queue or
// job stopped or held is named at once, with what the user can do; such a job is cancelled), or
// not known to have printed (still printing at the limit, a service that does not answer, a job
// that cannot be cancelled): then the user is told to check the printer before filing again.
// The document is a file in the temporary folder, readable by this user alone, whose name goes
// as soon as the drawing holds it open, so that a killed job leaves nothing behind.
#include <functional>
#include <string>

namespace platform {

// What the print service did with a job.
struct PrintJob {
    bool accepted = false;
    int id = 0;                // the service's job number; 0 when it made none
    std::string cause;         // why it was not accepted, as the user is told
    bool unconfirmed = false;  // not accepted, but the printer may have printed it or may still
};

// Whether the print service of this machine answers.
bool printServiceAnswers();
// Why a printer the system does not offer cannot print, in the program's language: the print
// service is not running, or no such queue is installed.
std::string printerMissingCause(const std::string& queue);

// Told while a job is followed, about every half second: its queue, the seconds waited and the
// limit. It returns false when the user gave up waiting (the job is then cancelled).
using PrintWaitNotice = std::function<bool(const std::string& queue, int waited, int limit)>;
void setPrintWaitNotice(PrintWaitNotice notice);
// The seconds a job is waited for until its queue reports it done (600 by default), and the
// milliseconds between two questions to the service (500). A program started with
// ZEPRA_ESPERA_IMPRESION="seconds,milliseconds" takes both from it (tests do so).
void setPrintWaitLimit(int seconds);
void setPrintWaitInterval(int milliseconds);

class SpoolDocument {
public:
    SpoolDocument() = default;
    ~SpoolDocument() { discard(); }
    SpoolDocument(const SpoolDocument&) = delete;
    SpoolDocument& operator=(const SpoolDocument&) = delete;

    // Makes the document's file and returns its path for the drawing to open. Raises
    // vb::RuntimeError 482 when it cannot be made.
    const std::string& begin();
    // The drawing holds the file open: its name goes.
    void unlinkName();
    // Sends what was written to the queue as one job on paper of that size ("A4"), placed as
    // drawn (no scaling), and follows it until the queue has printed it. The document is gone
    // afterwards either way.
    PrintJob send(const std::string& queue, const std::string& title, const std::string& media);
    void discard();
    bool active() const { return m_fd >= 0; }
    // The document's open file, for a drawing that writes through it rather than by its name.
    int descriptor() const { return m_fd; }

private:
    std::string m_path;
    int m_fd = -1;
};

}  // namespace platform
