#include "platform/ui/PdfPartFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

#include <QFile>

#include "platform/Clock.h"
#include "platform/FailureCause.h"
#include "platform/Files.h"
#include "platform/LinePrinter.h"
#include "platform/Process.h"
#include "platform/StopPoint.h"
#include "platform/Texts.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"

namespace platform::ui {

namespace {

// The cause is kept for the report of the work that printed, and raised.
[[noreturn]] void fallar(const std::string& p_strCausa) {
    notePrintFailure(p_strCausa);
    vb::raise(482, p_strCausa);
}

// The process that wrote a part file, from its name ".<pid>_<hex>.pdf.part"; 0 for any other name.
long autorDeParte(const std::string& p_strNombre) {
    static const std::string kFin = ".pdf.part";
    if (p_strNombre.size() < 4 + kFin.size() || p_strNombre[0] != '.' || !p_strNombre.ends_with(kFin)) return 0;
    const std::string medio = p_strNombre.substr(1, p_strNombre.size() - 1 - kFin.size());
    const size_t raya = medio.find('_');
    if (raya == 0 || raya == std::string::npos || raya > 9) return 0;
    auto cifras = [](const std::string& t, bool hex) {
        return !t.empty() && std::all_of(t.begin(), t.end(), [hex](char c) {
            return (c >= '0' && c <= '9') || (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
        });
    };
    if (!cifras(medio.substr(0, raya), false) || !cifras(medio.substr(raya + 1), true)) return 0;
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

PdfPartFile::PdfPartFile() = default;

PdfPartFile::~PdfPartFile() { discard(); }

std::unique_ptr<QFile> deviceOver(int fd) {
    const int copia = fd >= 0 ? ::fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
    if (copia < 0) return nullptr;
    auto device = std::make_unique<QFile>();
    if (!device->open(copia, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(copia);
        return nullptr;
    }
    return device;
}

bool closeDevice(QFile& device) {
    // The drawing may have closed it already, which writes it out.
    bool written = !device.isOpen() || device.flush();
    written = written && device.error() == QFileDevice::NoError;
    device.close();
    return written && device.error() == QFileDevice::NoError;
}

QIODevice& PdfPartFile::begin() {
    discard();
    const std::string carpeta = pdfFolder();
    std::error_code ec;
    std::filesystem::create_directories(nativePath(carpeta), ec);
    if (!isFolder(carpeta))
        fallar(text(Txt::NoSeCreaLaCarpeta, carpeta) + (ec ? ": " + describeErrno(ec.value()) : std::string()) + ".");
    QuitarPartesHuerfanas();
    // Always a new file under a name no one can foresee, following no link: whatever another
    // user of the folder puts there is never opened. The job writes only through this
    // descriptor, which also tells why a folder cannot be written.
    int error = EEXIST;
    for (int intento = 0; intento < 16 && m_fd < 0 && error == EEXIST; ++intento) {
        std::string parte = carpeta + "/." + std::to_string(::getpid()) + "_" + unpredictableHex(8) + ".pdf.part";
        m_fd = ::open(nativePath(parte).c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (m_fd >= 0)
            m_part = parte;
        else
            error = errno;
    }
    if (m_fd < 0) fallar(cannotWriteInFolder(carpeta, error));
    m_device = deviceOver(m_fd);
    if (!m_device) {
        error = errno;
        discard();
        fallar(cannotWriteInFolder(carpeta, error));
    }
    return *m_device;
}

namespace {

// Whether the PDF file reached the disk whole: it ends with its cross-reference offset and
// "%%EOF", and that offset points at the cross-reference table. A write refused part-way (a
// full disk, a size limit) leaves a file cut short, which this tells apart.
bool wholePdf(int fd) {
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
    return whole;
}

// Why a part file did not reach the disk whole: a folder with (almost) no room left is full.
std::string causaIncompleto(const std::string& p_strCarpeta) {
    struct statvfs vfs {};
    if (::statvfs(nativePath(p_strCarpeta).c_str(), &vfs) == 0 &&
        static_cast<unsigned long long>(vfs.f_bavail) * vfs.f_frsize < 64 * 1024)
        return text(Txt::CarpetaSinEspacio, p_strCarpeta);
    return text(Txt::DocumentoIncompleto, p_strCarpeta);
}

// Gives the open file a new name: through the descriptor, so the file linked is the one this
// job wrote whatever now stands at the part file's name. Where the system offers no path to a
// descriptor, the part file's name is linked, and kept only when it was this file.
int linkOpenFile(int fd, const std::string& parte, const std::string& destino) {
    const std::string propio = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, propio.c_str(), AT_FDCWD, destino.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
    const int error = errno;
    if (error != ENOENT || ::access("/proc/self/fd", X_OK) == 0) return error;
    struct stat nuestro {};
    struct stat enlazado {};
    if (::fstat(fd, &nuestro) != 0) return errno;
    if (::link(parte.c_str(), destino.c_str()) != 0) return errno;
    if (::lstat(destino.c_str(), &enlazado) == 0 && enlazado.st_dev == nuestro.st_dev &&
        enlazado.st_ino == nuestro.st_ino)
        return 0;
    ::unlink(destino.c_str());
    return EPERM;
}

// Whether the file system holds no second names for a file (vfat, exFAT): a link is refused so.
bool sinEnlaces(int error) { return error == EPERM || error == EOPNOTSUPP || error == EMLINK || error == ENOSYS; }

// On such a file system the part file itself takes the new name, never over another file: only
// while it is still this job's file, and back when the name turns out to be another's.
int renameOpenFile(int fd, const std::string& parte, const std::string& destino) {
    struct stat nuestro {};
    struct stat visto {};
    if (::fstat(fd, &nuestro) != 0) return errno;
    if (::lstat(parte.c_str(), &visto) != 0 || visto.st_dev != nuestro.st_dev || visto.st_ino != nuestro.st_ino)
        return EPERM;
    if (::renameat2(AT_FDCWD, parte.c_str(), AT_FDCWD, destino.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system that takes no such rename: the name is looked at first.
    if (::lstat(destino.c_str(), &visto) == 0) return EEXIST;
    return ::rename(parte.c_str(), destino.c_str()) == 0 ? 0 : errno;
}

}  // namespace

std::string PdfPartFile::publish(const std::string& jobName) {
    std::string target;
    // What the device still holds goes to the file before it is checked.
    if (m_device) {
        const bool written = closeDevice(*m_device);
        m_device.reset();
        if (!written) {
            notePrintFailure(causaIncompleto(pdfFolder()));
            discard();
            return target;
        }
    }
    if (m_fd >= 0 && !wholePdf(m_fd)) {
        notePrintFailure(causaIncompleto(pdfFolder()));
        discard();
        return target;
    }
    // The published file has a new file's permissions; the part file was its user's alone.
    if (m_fd >= 0) ::fchmod(m_fd, 0666 & ~fileCreationMask());
    // No job is published for a starter that has ended.
    endIfParentGone();
    // A hard link never replaces a file: a name taken in the meantime gets the next one.
    for (int tries = 0; tries < 100 && m_fd >= 0; ++tries) {
        target = newPdfFileName(jobName);
        // The data was synced by the check; the folder is synced once the new name is in it.
        int error = linkOpenFile(m_fd, nativePath(m_part), nativePath(target));
        if (sinEnlaces(error)) {
            error = renameOpenFile(m_fd, nativePath(m_part), nativePath(target));
            if (error == 0) m_part.clear();  // the part file is the published one now
        }
        if (error == 0) {
            syncFolderOf(target);
            stopPoint("documento-publicado");
            break;
        }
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
    m_device.reset();
    // The part file's name goes only while it is still this job's file.
    struct stat nuestro {};
    struct stat nombre {};
    if (m_fd >= 0 && !m_part.empty() && ::fstat(m_fd, &nuestro) == 0 &&
        ::lstat(nativePath(m_part).c_str(), &nombre) == 0 && nuestro.st_dev == nombre.st_dev &&
        nuestro.st_ino == nombre.st_ino)
        ::unlink(nativePath(m_part).c_str());
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_part.clear();
}

std::string printFontFamily(const std::string& name) {
    std::string family = vb::Trim(name);
    if (vb::UCase(family).rfind("COURIER", 0) == 0) return "Liberation Mono";
    return family;
}

}  // namespace platform::ui
