/*
 * Keeps one process-wide table from file number to open stdio stream, and every write or close
 * looks its stream up there. A number is taken from the moment AbrirFichero stores the stream
 * until CerrarFichero removes it, so the functions work in the order free number, open, write,
 * close.
 */
#include "printmod/NumerosFichero.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <memory>

#include "platform/Encoding.h"
#include "platform/Files.h"
#include "runtime/Error.h"

namespace printmod {

namespace {

struct Cierre {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using Fichero = std::unique_ptr<std::FILE, Cierre>;

std::map<int16_t, Fichero>& abiertos() {
    static std::map<int16_t, Fichero> tabla;
    return tabla;
}

std::FILE* abierto(int16_t numero) {
    auto it = abiertos().find(numero);
    if (it == abiertos().end()) vb::raise(vb::errBadFileName);
    return it->second.get();
}

}  // namespace

// Nothing is reserved here: with 1 and 3 open, repeated calls give 2 until AbrirFichero takes it.
int16_t intFicheroLibre() {
    int16_t n = 1;
    while (abiertos().count(n)) ++n;
    return n;
}

void AbrirFichero(int16_t p_intNumero, const std::string& p_strFichero, ModoFichero p_modo) {
    if (p_intNumero < 1 || abiertos().count(p_intNumero)) vb::raise(vb::errBadFileName);
    const char* modo = p_modo == ModoFichero::Lectura ? "rb" : p_modo == ModoFichero::Escritura ? "wb" : "ab";
    // Cleared so that a stale code from an earlier call is not reported below as the cause of this
    // failure.
    errno = 0;
    // A file written is this user's own, and no link is followed to it.
    std::FILE* f = nullptr;
    if (p_modo == ModoFichero::Lectura) {
        f = std::fopen(platform::nativePath(p_strFichero).c_str(), modo);
    } else if (int fd = platform::openOwnFile(p_strFichero, p_modo == ModoFichero::Escritura ? O_TRUNC : O_APPEND);
               fd >= 0) {
        f = ::fdopen(fd, modo);
        // The stream owns the descriptor only once fdopen succeeds; otherwise it would leak.
        if (!f) ::close(fd);
    }
    if (!f) platform::raiseFromErrno(errno ? errno : ENOENT);
    abiertos()[p_intNumero] = Fichero(f);
}

void EscribirLinea(int16_t p_intNumero, const std::string& p_strTexto) {
    std::FILE* f = abierto(p_intNumero);
    const std::string bytes = platform::toCp1252(p_strTexto) + "\r\n";
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fflush(f) != 0)
        platform::raiseFromErrno(errno ? errno : EIO);
}

void CerrarFichero(int16_t p_intNumero) {
    auto it = abiertos().find(p_intNumero);
    if (it == abiertos().end()) vb::raise(vb::errBadFileName);
    // The entry gives up the stream before it is erased, so Cierre does not close it a second
    // time, and the number is free again even when fclose fails.
    std::FILE* f = it->second.release();
    abiertos().erase(it);
    if (std::fclose(f) != 0) platform::raiseFromErrno(errno ? errno : EIO);
}

}  // namespace printmod
