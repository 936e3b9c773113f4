/*
 * Converts the text to Windows-1252, writes it to a temporary file beside the target, flushes it
 * to disk and renames it over the target. A failure on the way removes the temporary file and
 * leaves the earlier target as it was.
 */
#include "objects/ArchivoVolcado.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iconv.h>
#include <unistd.h>

namespace objects {

namespace {

std::string aCp1252(const std::string& utf8) {
    iconv_t cd = iconv_open("WINDOWS-1252", "UTF-8");
    // Without a converter the text is written as UTF-8.
    if (cd == reinterpret_cast<iconv_t>(-1)) return utf8;
    std::string out;
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char buf[256];
    while (inLeft > 0) {
        char* o = buf;
        size_t oLeft = sizeof buf;
        size_t rc = iconv(cd, &in, &inLeft, &o, &oLeft);
        out.append(buf, static_cast<size_t>(o - buf));
        // E2BIG only means that buf is full; the next turn goes on from where iconv stopped.
        if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
            // One character that does not fit (or a stray byte): "?" in its place.
            out += '?';
            ++in;
            --inLeft;
            // Skips the continuation bytes (10xxxxxx), so a three-byte character gives one "?" and
            // not three.
            while (inLeft > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80) {
                ++in;
                --inLeft;
            }
        }
    }
    iconv_close(cd);
    return out;
}

}  // namespace

bool booEscribirArchivoEntero(const std::string& p_strRuta, const std::string& p_strTexto) {
    std::string bytes = aCp1252(p_strTexto);
    // Same directory as the target, because rename cannot cross file systems.
    std::string plantilla = p_strRuta + ".XXXXXX";
    int fd = mkstemp(plantilla.data());
    if (fd < 0) return false;
    bool ok = true;
    size_t hecho = 0;
    while (ok && hecho < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + hecho, bytes.size() - hecho);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = false;
        else hecho += static_cast<size_t>(n);
    }
    // Flushed before the rename, so the final name does not point to data still unwritten.
    if (ok && fsync(fd) != 0) ok = false;
    if (close(fd) != 0) ok = false;
    if (ok && std::rename(plantilla.c_str(), p_strRuta.c_str()) != 0) ok = false;
    if (!ok) unlink(plantilla.c_str());
    return ok;
}

}  // namespace objects
