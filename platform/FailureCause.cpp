#include "platform/FailureCause.h"

#include <signal.h>
#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {

std::atomic<bool>& basque() {
    static std::atomic<bool> b{false};
    return b;
}

// A cause in both languages.
struct Texto {
    const char* es;
    const char* eu;
};

constexpr Texto kSinEspacio{"No queda espacio libre en el disco", "Ez dago leku librerik diskoan"};
constexpr Texto kSinPermiso{"No hay permiso para usar el fichero o la carpeta",
                            "Ez dago fitxategia edo karpeta erabiltzeko baimenik"};
constexpr Texto kSoloLectura{"El disco o la carpeta solo se pueden leer", "Diskoa edo karpeta irakurtzeko soilik da"};
constexpr Texto kEntradaSalida{"El disco no se ha podido leer o escribir", "Ezin izan da diskoa irakurri edo idatzi"};
constexpr Texto kSinMemoria{"No queda memoria libre", "Ez dago memoria librerik"};
constexpr Texto kBloqueado{"Otro programa tiene bloqueado el fichero",
                           "Beste programa batek blokeatuta dauka fitxategia"};

std::string texto(const Texto& t) { return inLanguage(t.es, t.eu); }

Texto causaErrno(int errnum) {
    switch (errnum) {
    case ENOSPC:
    case EDQUOT: return kSinEspacio;
    case EACCES:
    case EPERM: return kSinPermiso;
    case EROFS: return kSoloLectura;
    case ENOENT: return {"No se encuentra el fichero o la carpeta", "Ez da aurkitzen fitxategia edo karpeta"};
    case ENOTDIR: return {"Una parte de la ruta no es una carpeta", "Bide-izenaren zati bat ez da karpeta"};
    case EISDIR: return {"La ruta es una carpeta, no un fichero", "Bide-izena karpeta bat da, ez fitxategi bat"};
    case EEXIST: return {"El fichero ya existe", "Fitxategia lehendik badago"};
    case ENAMETOOLONG: return {"El nombre del fichero es demasiado largo", "Fitxategiaren izena luzeegia da"};
    case EMFILE:
    case ENFILE: return {"Hay demasiados ficheros abiertos", "Irekitako fitxategi gehiegi daude"};
    case ENOMEM: return kSinMemoria;
    case EIO: return kEntradaSalida;
    case EBUSY:
    case ETXTBSY: return {"Otro programa está usando el fichero", "Beste programa bat fitxategia erabiltzen ari da"};
    case EAGAIN: return kBloqueado;
    case ENOEXEC:
        return {"El fichero no es un programa que se pueda ejecutar",
                "Fitxategia ez da exekuta daitekeen programa bat"};
    case ESTALE:
    case ENOTCONN:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ETIMEDOUT: return {"Se ha perdido la conexión con la carpeta de red", "Sare-karpetarekiko konexioa galdu da"};
    case EFBIG: return {"El fichero es demasiado grande", "Fitxategia handiegia da"};
    default: return {"El sistema ha rechazado la operación", "Sistemak eragiketa baztertu du"};
    }
}

}  // namespace

void setCauseLanguage(const std::string& code) { basque() = code == "E" || code == "e"; }

std::string causeLanguage() { return basque() ? "E" : "C"; }

std::string inLanguage(const std::string& spanish, const std::string& basqueText) {
    return basque() ? basqueText : spanish;
}

std::string causeOfErrno(int errnum) { return texto(causaErrno(errnum)); }

std::string causeOfSqlite(int resultCode) {
    switch (resultCode & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return inLanguage("Otro usuario o programa tiene bloqueada la base de datos",
                          "Beste erabiltzaile edo programa batek blokeatuta dauka datu-basea");
    case SQLITE_READONLY: return inLanguage("La base de datos solo se puede leer", "Datu-basea irakurtzeko soilik da");
    case SQLITE_FULL: return texto(kSinEspacio);
    case SQLITE_CANTOPEN:
        return inLanguage("No se puede abrir el fichero de la base de datos", "Ezin da datu-basearen fitxategia ireki");
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return inLanguage("El fichero de la base de datos está dañado o no es una base de datos",
                          "Datu-basearen fitxategia hondatuta dago edo ez da datu-base bat");
    case SQLITE_IOERR: return texto(kEntradaSalida);
    case SQLITE_PERM:
    case SQLITE_AUTH: return texto(kSinPermiso);
    case SQLITE_NOMEM: return texto(kSinMemoria);
    case SQLITE_PROTOCOL:
        return inLanguage("La carpeta no admite los bloqueos que necesita la base de datos",
                          "Karpetak ez ditu onartzen datu-baseak behar dituen blokeoak");
    case SQLITE_TOOBIG:
    case SQLITE_NOLFS: return inLanguage("La base de datos es demasiado grande", "Datu-basea handiegia da");
    default: return {};
    }
}

std::string causeOfSignal(int signal) {
    Texto t;
    switch (signal) {
    case SIGKILL:
        t = {"El sistema o un usuario ha detenido el programa a la fuerza",
             "Sistemak edo erabiltzaile batek programa indarrez gelditu du"};
        break;
    case SIGTERM:
    case SIGINT:
    case SIGHUP:
    case SIGQUIT: t = {"Se ha pedido al programa que termine", "Programari amaitzeko eskatu zaio"}; break;
    case SIGSEGV:
    case SIGBUS:
    case SIGABRT:
    case SIGFPE:
    case SIGILL:
    case SIGSYS:
    case SIGTRAP:
        t = {"El programa ha terminado por un fallo interno", "Programa barne-akats baten ondorioz amaitu da"};
        break;
    case SIGXFSZ:
        t = {"El programa ha superado el tamaño de fichero permitido",
             "Programak baimendutako fitxategi-tamaina gainditu du"};
        break;
    case SIGXCPU:
        t = {"El programa ha superado el tiempo de proceso permitido",
             "Programak baimendutako prozesatze-denbora gainditu du"};
        break;
    default:
        t = {"El programa ha terminado por una señal del sistema",
             "Programa sistemaren seinale baten ondorioz amaitu da"};
        break;
    }
    return texto(t);
}

std::string withCause(const std::string& cause, const std::string& engineText) {
    if (cause.empty()) return engineText;
    if (engineText.empty() || engineText == cause) return cause;
    return cause + " (" + engineText + ")";
}

std::string describeErrno(int errnum) { return withCause(causeOfErrno(errnum), std::strerror(errnum)); }

namespace {
// "sentence: cause (system text)." or "sentence.".
std::string conCausa(const std::string& frase, int errnum) {
    return frase + (errnum != 0 ? ": " + describeErrno(errnum) : std::string()) + ".";
}
}  // namespace

std::string cannotWriteFile(const std::string& path, int errnum) {
    return conCausa(
        inLanguage("No se puede escribir el fichero '" + path + "'", "Ezin da '" + path + "' fitxategia idatzi"),
        errnum);
}

std::string cannotCreateFile(const std::string& path, int errnum) {
    return conCausa(
        inLanguage("No se puede crear el fichero '" + path + "'", "Ezin da '" + path + "' fitxategia sortu"), errnum);
}

std::string cannotWriteInFolder(const std::string& folder, int errnum) {
    return conCausa(
        inLanguage("No se puede escribir en la carpeta '" + folder + "'", "Ezin da '" + folder + "' karpetan idatzi"),
        errnum);
}

std::string cannotCreateTempFile(const std::string& folder, int errnum) {
    return conCausa(inLanguage("No se pudo crear un fichero temporal en la carpeta '" + folder + "'",
                               "Ezin izan da aldi baterako fitxategirik sortu '" + folder + "' karpetan"),
                    errnum);
}

}  // namespace platform
