#include "platform/ui/PdfPartFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "platform/Files.h"
#include "platform/LinePrinter.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"

namespace platform::ui {

const std::string& PdfPartFile::begin() {
    discard();
    std::error_code ec;
    std::filesystem::create_directories(nativePath(pdfFolder()), ec);
    if (!isFolder(pdfFolder())) vb::raise(482, "No se puede crear la carpeta '" + pdfFolder() + "'.");
    m_part = pdfFolder() + "/." + std::to_string(::getpid()) + "_" + std::to_string(reinterpret_cast<uintptr_t>(this)) +
             ".pdf.part";
    return m_part;
}

namespace {

// Whether the PDF file reached the disk whole: it ends with its cross-reference offset and
// "%%EOF", and that offset points at the cross-reference table. A write refused part-way (a
// full disk, a size limit) leaves a file cut short, which this tells apart.
bool wholePdf(const std::string& path) {
    int fd = ::open(nativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool whole = false;
    struct stat st {};
    if (::fsync(fd) == 0 && ::fstat(fd, &st) == 0 && st.st_size > 32) {
        char tail[64] = {};
        off_t from = std::max<off_t>(0, st.st_size - static_cast<off_t>(sizeof tail));
        ssize_t n = ::pread(fd, tail, sizeof tail, from);
        std::string end(tail, n > 0 ? static_cast<size_t>(n) : 0);
        size_t mark = end.rfind("startxref");
        if (mark != std::string::npos && end.find("%%EOF", mark) != std::string::npos) {
            long long offset = std::atoll(end.c_str() + mark + 9);
            char xref[4] = {};
            whole = offset > 0 && offset < st.st_size && ::pread(fd, xref, 4, offset) == 4 &&
                    std::string(xref, 4) == "xref";
        }
    }
    ::close(fd);
    return whole;
}

}  // namespace

std::string PdfPartFile::publish(const std::string& jobName) {
    std::string target;
    if (!m_part.empty() && !wholePdf(m_part)) {
        discard();
        return target;
    }
    // A hard link never replaces a file: a name taken in the meantime gets the next one.
    for (int tries = 0; tries < 100 && !m_part.empty(); ++tries) {
        target = newPdfFileName(jobName);
        // The data was synced by the check; the folder is synced once the new name is in it.
        if (::link(nativePath(m_part).c_str(), nativePath(target).c_str()) == 0) {
            syncFolderOf(target);
            break;
        }
        target.clear();
        if (errno != EEXIST) break;
    }
    discard();
    return target;
}

void PdfPartFile::discard() {
    if (!m_part.empty()) ::unlink(nativePath(m_part).c_str());
    m_part.clear();
}

std::string printFontFamily(const std::string& name) {
    std::string family = vb::Trim(name);
    if (vb::UCase(family).rfind("COURIER", 0) == 0) return "Liberation Mono";
    return family;
}

}  // namespace platform::ui
