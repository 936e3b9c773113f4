#include "platform/ui/PdfPartFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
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

std::string PdfPartFile::publish(const std::string& jobName) {
    std::string target;
    // A hard link never replaces a file: a name taken in the meantime gets the next one.
    for (int tries = 0; tries < 100 && !m_part.empty(); ++tries) {
        target = newPdfFileName(jobName);
        if (::link(nativePath(m_part).c_str(), nativePath(target).c_str()) == 0) break;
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
