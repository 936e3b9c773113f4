/*
 * Puts a keyed digest of a file's content at the end of that file, or of a temporary copy, and
 * later recomputes it to check the mark. Both directions clear the error state, test that the file
 * opens and leave the digest to m_md5. A failure leaves its number in m_intError and, where the
 * system gave a cause, its text in m_strCausa; strError chooses between them. The default key is
 * shared by the whole process, while each object takes its own when it is built. A marked copy
 * stays on disk until DestruirFicheroTemporal is called.
 */
#include "printx/clsOlmMD5.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <mutex>

#include <fcntl.h>
#include <unistd.h>

#include "platform/ErrorTrap.h"
#include "platform/FailureCause.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/MessageBox.h"
#include "platform/TempFile.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"

namespace printx {

namespace {

// The default key: 22 characters, capital letters and two blanks.
constexpr const char* kClaveSuite = "ZEPRA MARCA DOCUMENTOS";

// Held by both accessors of the default key. The getter returns a copy, so no caller reads the
// shared string after the lock is released.
std::mutex g_claveMutex;

// The environment is read once, on first use; an empty variable counts as unset. Callers must hold
// g_claveMutex, because the result refers to the shared string itself.
std::string& claveDefecto() {
    static std::string clave = [] {
        const char* env = std::getenv("ZEPRA_MARK_KEY");
        return std::string(env && *env ? env : kClaveSuite);
    }();
    return clave;
}

}  // namespace

std::string clsOlmMD5::strClavePorDefecto() {
    std::lock_guard<std::mutex> lock(g_claveMutex);
    return claveDefecto();
}

// Objects that already exist keep the key they took when built; the new default reaches only those
// built afterwards.
void clsOlmMD5::strClavePorDefecto(const std::string& value) {
    std::lock_guard<std::mutex> lock(g_claveMutex);
    claveDefecto() = value;
}

clsOlmMD5::clsOlmMD5(bool p_booUtilizarTemporal) : booUtilizarTemporal(p_booUtilizarTemporal) {
    strClave(strClavePorDefecto());
}

void clsOlmMD5::strClave(const std::string& value) {
    long len = vb::Len(value);
    if (len > kLongitudClave) {
        platform::MsgBox(
            "La longitud de la clave no puede ser superior a " + std::to_string(kLongitudClave) + " caracteres.",
            platform::Buttons::OK, platform::Icon::Information, "OLM");
        return;
    }
    // The digest pads the key to its block (clsMD5).
    m_strClave = value;
}

// The mismatch is tested first because -2 is not a run-time error number. The description by
// number serves failures reported by m_md5, which leave m_strCausa empty.
std::string clsOlmMD5::strError() const {
    if (m_intError == kClaveIncorrecta) return "La clave del fichero no coincide con su contenido.";
    if (!m_strCausa.empty()) return m_strCausa;
    if (m_intError > 0) return platform::errorDescription(m_intError);
    return {};
}

void clsOlmMD5::MsgBoxError() const {
    if (m_intError != 0) platform::MsgBox(strError(), platform::Buttons::OK, platform::Icon::Information, "MD5");
}

void clsOlmMD5::FalloSistema(int p_intErrno) {
    m_intError = static_cast<int16_t>(platform::errorNumberFromErrno(p_intErrno));
    m_strCausa = platform::describeErrno(p_intErrno);
}

bool clsOlmMD5::booAbrible(const std::string& p_strFichero) {
    // Opening a folder for reading can succeed on POSIX systems and fail only at the first read,
    // so folders are refused beforehand.
    if (platform::isFolder(p_strFichero)) {
        FalloSistema(EISDIR);
        return false;
    }
    std::ifstream in(platform::nativePath(p_strFichero), std::ios::binary);
    if (!in) {
        FalloSistema(errno);
        return false;
    }
    return true;
}

// An empty key is passed as no key at all. The mark length is 0 when marking and 35 when checking,
// so that both digests cover the same content.
std::string clsOlmMD5::strDigerir(const std::string& p_strFichero, int32_t p_lngLongitudMarca) {
    std::optional<std::string> clave;
    if (!m_strClave.empty()) clave = m_strClave;
    return m_md5.DigestFileToHexStr(p_strFichero, p_lngLongitudMarca, clave, nullptr);
}

bool clsOlmMD5::booCodificarFichero(const std::string& p_strFichero) {
    m_intError = 0;
    m_strCausa.clear();
    // Cleared before the first possible return, so a failed marking cannot leave the name of an
    // earlier result for DestruirFicheroTemporal to remove.
    m_strFicheroCodificado.clear();
    if (!booAbrible(p_strFichero)) return false;
    m_strMD5 = strDigerir(p_strFichero, 0);
    if (!m_md5.booProcesoOK()) {
        m_intError = m_md5.intError();
        return false;
    }

    std::string destino = platform::nativePath(p_strFichero);
    if (booUtilizarTemporal) {
        // A new file in the temporary folder ("OLM" and four hexadecimal digits), then the copy,
        // a work file that never waits for the disk.
        std::string copia;
        platform::Failure fallo;
        if (!platform::trapQuiet(
                [&] {
                    copia = platform::makeTempFile(platform::tempFolder(), "OLM");
                    // The temporary file already exists at this point, so a failed copy has to
                    // delete it.
                    platform::undoOnFailure(
                        [&] { platform::copyFile(p_strFichero, copia, platform::Durability::Temporary); },
                        [&] { ::unlink(copia.c_str()); });
                },
                fallo)) {
            m_intError = static_cast<int16_t>(fallo.number);
            m_strCausa = fallo.description;
            return false;
        }
        destino = copia;
    }

    // Append the mark whole: a failed write cuts the file back to its length before the mark.
    const std::string marca = "Z" + m_strMD5 + "\r\n";
    int fd = platform::openOwnFile(destino, O_APPEND);
    bool ok = fd >= 0;
    int error = ok ? 0 : errno;
    if (ok) {
        // The end position is the length before the mark, which the cut below needs; if it cannot
        // be had (-1), no cut is tried.
        off_t antes = ::lseek(fd, 0, SEEK_END);
        ssize_t w = ::write(fd, marca.data(), marca.size());
        if (w != static_cast<ssize_t>(marca.size())) {
            // A short write sets no errno, so it is reported as a full disk.
            error = w < 0 ? errno : ENOSPC;
            if (antes >= 0 && ::ftruncate(fd, antes) != 0) error = errno;
            ok = false;
        }
        // A close error counts only after a complete write, so the first cause is the one
        // reported.
        if (::close(fd) != 0 && ok) {
            error = errno;
            ok = false;
        }
    }
    if (!ok) {
        FalloSistema(error);
        // Without a temporary copy destino is the caller's own file, which must stay.
        if (booUtilizarTemporal) ::unlink(destino.c_str());
        return false;
    }
    m_strFicheroCodificado = destino;
    return true;
}

bool clsOlmMD5::booDecodificarFichero(const std::string& p_strFichero) {
    m_intError = 0;
    m_strCausa.clear();
    if (!booAbrible(p_strFichero)) return false;
    m_strMD5 = strDigerir(p_strFichero, kLongitudMarca);
    if (!m_md5.booProcesoOK()) {
        m_intError = m_md5.intError();
        return false;
    }
    // The whole mark is checked: its letter and line end as well as its digits.
    std::string cola(kLongitudMarca, '\0');
    {
        std::ifstream in(platform::nativePath(p_strFichero), std::ios::binary);
        // Byte 0 is the letter, 1 to 32 the digits, 33 and 34 the line end, hence the comparison
        // at 35 - 2 = 33. If the seek fails, the read does nothing and cola keeps its null
        // characters, which fail the test for 'Z'.
        in.seekg(-kLongitudMarca, std::ios::end);
        in.read(cola.data(), kLongitudMarca);
    }
    m_strMarcaFichero = m_md5.strMarcaFichero();
    if (m_strMarcaFichero != m_strMD5 || cola.front() != 'Z' || cola.compare(kLongitudMarca - 2, 2, "\r\n") != 0) {
        m_intError = kClaveIncorrecta;
        return false;
    }
    return true;
}

void clsOlmMD5::DestruirFicheroTemporal() {
    // Nothing to remove when the copy was never made (the marking failed first).
    if (!booUtilizarTemporal || m_strFicheroCodificado.empty()) return;
    std::string descripcion;
    if (!platform::trapQuiet([&] { platform::removeFile(m_strFicheroCodificado); }, descripcion))
        platform::MsgBox(descripcion, platform::Buttons::OK, platform::Icon::Information, "");
}

}  // namespace printx
