/*
 * Turns errno values, SQLite result codes and signal numbers into readable causes through switches
 * that pick a text identifier, which the text lookup then makes into words. The sentence builders
 * at the end share one path: they word the file or folder, then append what describeErrno() gives,
 * which is the cause with the system's own text joined by withCause(). The only state held here is
 * the language flag, which setCauseLanguage() sets and causeLanguage() reports.
 */
#include "platform/FailureCause.h"

#include <signal.h>
#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/Texts.h"

namespace platform {

namespace {

// Being a local static, the flag is built on first use, so it is ready even for a call made during
// static initialisation. It is atomic so that one thread may switch the language while another
// reads it.
std::atomic<bool>& basque() {
    static std::atomic<bool> b{false};
    return b;
}

Txt causaErrno(int errnum) {
    switch (errnum) {
    case ENOSPC:
    case EDQUOT: return Txt::CausaSinEspacio;
    case EACCES:
    case EPERM: return Txt::CausaSinPermiso;
    case EROFS: return Txt::CausaSoloLectura;
    case ENOENT: return Txt::CausaNoEncontrado;
    case ENOTDIR: return Txt::CausaNoEsCarpeta;
    case EISDIR: return Txt::CausaEsCarpeta;
    case EEXIST: return Txt::CausaYaExiste;
    case ENAMETOOLONG: return Txt::CausaNombreLargo;
    case EMFILE:
    case ENFILE: return Txt::CausaDemasiadosAbiertos;
    case ENOMEM: return Txt::CausaSinMemoria;
    case EIO: return Txt::CausaEntradaSalida;
    case EBUSY:
    case ETXTBSY: return Txt::CausaEnUso;
    // On Linux EWOULDBLOCK has the same value as EAGAIN, so a second label for it would not
    // compile.
    case EAGAIN: return Txt::CausaBloqueado;
    case ENOEXEC: return Txt::CausaNoEjecutable;
    // A stick pulled out, or a mount whose server went away: the file system answers no more.
    case ENOTCONN:
    case ECONNABORTED:
    case ENODEV:
    case ENXIO: return Txt::CausaDesconectado;
    case ESTALE:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ETIMEDOUT: return Txt::CausaSinRed;
    case EFBIG: return Txt::CausaFicheroGrande;
    // A folder that exists and takes no new entries (/proc): the file system has no such operation.
    case EOPNOTSUPP: return Txt::CausaCarpetaSinFicheros;
    default: return Txt::CausaRechazo;
    }
}

}  // namespace

void setCauseLanguage(const std::string& code) { basque() = code == "E" || code == "e"; }

std::string causeLanguage() { return basque() ? "E" : "C"; }

std::string causeOfErrno(int errnum) { return textOf(causaErrno(errnum)); }

std::string causeOfSqlite(int resultCode) {
    // Extended codes keep the primary code in their low byte: SQLITE_IOERR_WRITE is 778, and 778 &
    // 0xFF gives 10, SQLITE_IOERR.
    switch (resultCode & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return text(Txt::CausaBdBloqueada);
    case SQLITE_READONLY: return text(Txt::CausaBdSoloLectura);
    case SQLITE_FULL: return text(Txt::CausaSinEspacio);
    case SQLITE_CANTOPEN: return text(Txt::CausaBdNoSeAbre);
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return text(Txt::CausaBdDanada);
    case SQLITE_IOERR: return text(Txt::CausaEntradaSalida);
    case SQLITE_PERM:
    case SQLITE_AUTH: return text(Txt::CausaSinPermiso);
    case SQLITE_NOMEM: return text(Txt::CausaSinMemoria);
    case SQLITE_PROTOCOL: return text(Txt::CausaBdSinBloqueos);
    case SQLITE_TOOBIG:
    case SQLITE_NOLFS: return text(Txt::CausaBdGrande);
    // With this empty cause withCause() returns the engine's text alone.
    default: return {};
    }
}

// Expects the bare signal number, as WTERMSIG extracts it, not the raw wait status.
std::string causeOfSignal(int signal) {
    switch (signal) {
    case SIGKILL: return text(Txt::CausaSenalKill);
    case SIGTERM:
    case SIGINT:
    case SIGHUP:
    case SIGQUIT: return text(Txt::CausaSenalFin);
    case SIGSEGV:
    case SIGBUS:
    case SIGABRT:
    case SIGFPE:
    case SIGILL:
    case SIGSYS:
    case SIGTRAP: return text(Txt::CausaSenalFallo);
    case SIGXFSZ: return text(Txt::CausaSenalTamano);
    case SIGXCPU: return text(Txt::CausaSenalTiempo);
    default: return text(Txt::CausaSenalOtra);
    }
}

std::string withCause(const std::string& cause, const std::string& engineText) {
    if (cause.empty()) return engineText;
    // The equality test keeps the same words from appearing twice, as in "X (X)".
    if (engineText.empty() || engineText == cause) return cause;
    return cause + " (" + engineText + ")";
}

std::string describeErrno(int errnum) { return withCause(causeOfErrno(errnum), std::strerror(errnum)); }

namespace {
// "sentence: cause (system text)." or "sentence.".
std::string conCausa(const std::string& frase, int errnum) {
    // Zero is tested here because causeOfErrno(0) would reach its default and report a refusal
    // where no error was given.
    return frase + (errnum != 0 ? ": " + describeErrno(errnum) : std::string()) + ".";
}
}  // namespace

// errnum arrives by value, so a change of errno while the sentence is built cannot alter the
// cause; the same holds for the builders below.
std::string cannotWriteFile(const std::string& path, int errnum) {
    return conCausa(text(Txt::NoSeEscribeFichero, path), errnum);
}

std::string cannotReadFile(const std::string& path, int errnum) {
    return conCausa(text(Txt::NoSeLeeFichero, path), errnum);
}

std::string cannotCreateFile(const std::string& path, int errnum) {
    return conCausa(text(Txt::NoSeCreaFichero, path), errnum);
}

std::string cannotWriteInFolder(const std::string& folder, int errnum) {
    return conCausa(text(Txt::NoSeEscribeEnCarpeta, folder), errnum);
}

std::string cannotCreateTempFile(const std::string& folder, int errnum) {
    return conCausa(text(Txt::NoSeCreaTemporal, folder), errnum);
}

}  // namespace platform
