/*
 * Finds a free numbered file name in a folder and holds that file until it is closed or deleted.
 * strCrear counts up from a starting code and keeps the first file m_file can hold; m_booAbierto
 * then blocks another strCrear until booCerrar or booBorrar. Settings last between calls, so an
 * omitted argument means the value already stored. The name outlives booCerrar, which lets
 * booBorrar find the file afterwards.
 */
#include "checks/clsFicheroUnico.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "checks/FuncionesBasicas.h"
#include "platform/ErrorTrap.h"
#include "platform/Files.h"
#include "runtime/Strings.h"

namespace checks {

namespace {

// More digits than a 32-bit code holds would make the search endless in practice.
constexpr int kMaxDigitos = 9;

// Failures of the folder itself: every other code would fail the same way.
bool falloDeCarpeta(int err, const std::string& ruta) {
    switch (err) {
    case ENOENT:
    case ENOTDIR:
    case EROFS:
    case ENOSPC:
    case EDQUOT:
    case ENAMETOOLONG: return true;
    // Access denied on an existing file concerns that file alone, and the next code may work; when
    // the path does not exist, the folder itself is refusing.
    case EACCES: return !platform::pathExists(ruta);
    default: return false;
    }
}

}  // namespace

void clsFicheroUnico::strFileExt(const std::string& value) {
    if (FuncionesBasicas::booStrVacio(value) || value == ".") return;
    // "txt" becomes ".txt"; a value such as ".a.b", with a second dot, leaves the earlier
    // extension in place.
    if (value[0] != '.')
        m_strFileExt = "." + value;
    else if (value.find('.', 1) == std::string::npos)
        m_strFileExt = value;
}

void clsFicheroUnico::strPath(const std::string& value) {
    if (!FuncionesBasicas::booStrVacio(value)) m_strPath = FuncionesBasicas::strAddBS(value);
}

std::string clsFicheroUnico::strCrear(std::optional<std::string> p_strPath, std::optional<std::string> p_strPrefijo,
                                      std::optional<int16_t> p_intLongitud, std::optional<std::string> p_strFileExt,
                                      std::optional<int32_t> p_intCodigoInicio) {
    if (m_booAbierto) return {};
    std::string result;
    platform::trapQuiet([&] {
        if (p_strPath) strPath(*p_strPath);
        if (p_strPrefijo) m_strPrefijo = *p_strPrefijo;
        if (p_intLongitud) m_intLongitud = *p_intLongitud;
        if (p_strFileExt) strFileExt(*p_strFileExt);
        int64_t codigo = p_intCodigoInicio.value_or(0);

        if (FuncionesBasicas::booStrVacio(m_strPath) || !platform::isFolder(m_strPath)) return;
        // The length covers prefix and code but not the extension: length 8 with prefix "AB"
        // leaves 6 digits, so codes run up to 999999.
        long digitos = m_intLongitud - vb::Len(m_strPrefijo);
        if (m_intLongitud == 0 || digitos < 1) return;
        int64_t maximo = 1;
        for (long i = 0; i < std::min<long>(digitos, kMaxDigitos); ++i) maximo *= 10;
        --maximo;

        while (true) {
            std::string texto =
                FuncionesBasicas::strAlinNumeroDer(std::to_string(codigo), static_cast<int16_t>(digitos), "0");
            std::string nombre = m_strPrefijo + texto + m_strFileExt;
            std::string ruta = m_strPath + nombre;
            auto r = m_file.open(ruta);
            if (r == platform::LockedFile::Result::Held) {
                m_strCodigo = texto;
                m_strFileName = nombre;
                m_booAbierto = true;
                result = ruta;
                return;
            }
            if (r == platform::LockedFile::Result::Failed && falloDeCarpeta(m_file.errorNumber(), ruta)) return;
            // Tested after the attempt, so the starting code is tried even when it is above the
            // maximum. The search does not go back to codes below the start.
            if (++codigo > maximo) return;
        }
    });
    return result;
}

bool clsFicheroUnico::booCerrar() {
    if (m_booAbierto) {
        m_file.close();
        m_booAbierto = false;
    }
    return true;
}

bool clsFicheroUnico::booBorrar() {
    if (m_strFileName.empty() || m_strPath.empty()) return booCerrar();
    std::string ruta = m_strPath + m_strFileName;
    // Deleted only while held: a file another holder took after the close stays its own.
    bool held = m_booAbierto || m_file.open(ruta) == platform::LockedFile::Result::Held;
    // Unlinked before the close, while the lock is still held, and only if the path still names
    // the held file.
    if (held && m_file.named(ruta)) ::unlink(platform::nativePath(ruta).c_str());
    m_file.close();
    m_booAbierto = false;
    return true;
}

}  // namespace checks
