#include "platform/ui/PdfPartFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

#include "platform/FailureCause.h"
#include "platform/Files.h"
#include "platform/LinePrinter.h"
#include "platform/Process.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"

namespace platform::ui {

namespace {

// The cause is kept for the report of the work that printed, and raised.
[[noreturn]] void fallar(const std::string& p_strCausa) {
    notePrintFailure(p_strCausa);
    vb::raise(482, p_strCausa);
}

// The process that wrote a part file, from its name ".<pid>_<n>.pdf.part"; 0 for any other name.
long autorDeParte(const std::string& p_strNombre) {
    static const std::string kFin = ".pdf.part";
    if (p_strNombre.size() < 4 + kFin.size() || p_strNombre[0] != '.' || !p_strNombre.ends_with(kFin)) return 0;
    const std::string medio = p_strNombre.substr(1, p_strNombre.size() - 1 - kFin.size());
    const size_t raya = medio.find('_');
    if (raya == 0 || raya == std::string::npos || raya > 9) return 0;
    auto cifras = [](const std::string& t) {
        return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!cifras(medio.substr(0, raya)) || !cifras(medio.substr(raya + 1))) return 0;
    return std::stol(medio.substr(0, raya));
}

// Part files of jobs whose process has ended (killed while writing) are removed, once a process.
void QuitarPartesHuerfanas() {
    static bool hecho = false;
    if (std::exchange(hecho, true)) return;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(nativePath(pdfFolder()), ec)) {
        if (!processEnded(autorDeParte(e.path().filename().string()))) continue;
        std::error_code borrado;
        std::filesystem::remove(e.path(), borrado);
    }
}

}  // namespace

const std::string& PdfPartFile::begin() {
    discard();
    const std::string carpeta = pdfFolder();
    std::error_code ec;
    std::filesystem::create_directories(nativePath(carpeta), ec);
    if (!isFolder(carpeta))
        fallar("No se puede crear la carpeta '" + carpeta + "'" + (ec ? ": " + ec.message() : std::string()) + ".");
    QuitarPartesHuerfanas();
    std::string parte = carpeta + "/." + std::to_string(::getpid()) + "_" +
                        std::to_string(reinterpret_cast<uintptr_t>(this)) + ".pdf.part";
    // The job's writer tells no cause of a file it cannot make: the part file is made here
    // first, so a folder that cannot be written says why.
    int fd = ::open(nativePath(parte).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) fallar(cannotWriteInFolder(carpeta, errno));
    ::close(fd);
    m_part = parte;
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

// Why a part file did not reach the disk whole: a folder with (almost) no room left is full.
std::string causaIncompleto(const std::string& p_strCarpeta) {
    struct statvfs vfs {};
    if (::statvfs(nativePath(p_strCarpeta).c_str(), &vfs) == 0 &&
        static_cast<unsigned long long>(vfs.f_bavail) * vfs.f_frsize < 64 * 1024)
        return "No queda espacio libre en la carpeta '" + p_strCarpeta + "'.";
    return "El documento no se ha podido escribir entero en la carpeta '" + p_strCarpeta + "'.";
}

}  // namespace

std::string PdfPartFile::publish(const std::string& jobName) {
    std::string target;
    if (!m_part.empty() && !wholePdf(m_part)) {
        notePrintFailure(causaIncompleto(pdfFolder()));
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
        const int error = errno;
        target.clear();
        if (error != EEXIST) {
            notePrintFailure(cannotWriteInFolder(pdfFolder(), error));
            break;
        }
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
