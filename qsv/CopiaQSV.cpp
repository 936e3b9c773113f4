#include "qsv/CopiaQSV.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <functional>

#include "common/UTL_FIC.h"
#include "common/UTL_FINI.h"
#include "platform/App.h"
#include "platform/DatabaseFile.h"
#include "platform/EngineOpens.h"
#include "platform/ErrorTrap.h"
#include "platform/FailureCause.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/OpenFolder.h"
#include "platform/TempFile.h"
#include "platform/Texts.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"

namespace qsv {

namespace {

// A connection closed whatever happens.
struct Conexion {
    sqlite3* db = nullptr;
    ~Conexion() { sqlite3_close(db); }
};

constexpr const char* kPrefijoTemporal = "QSV";

// The engine's failure on a file: its cause in the user's language, then the engine's text.
[[noreturn]] void Fallo(sqlite3* p_db, const std::string& p_strQue) {
    if (!p_db) vb::raise(3049, platform::withCause(platform::causeOfErrno(ENOMEM), p_strQue));
    const int sistema = sqlite3_system_errno(p_db);
    const std::string causa =
        sistema != 0 ? platform::causeOfErrno(sistema) : platform::causeOfSqlite(sqlite3_extended_errcode(p_db));
    vb::raise(3049, platform::withCause(causa, p_strQue + ": " + sqlite3_errmsg(p_db)));
}

// Runs a step on a file of the folder; a failure names the folder.
void EnCarpeta(const std::string& p_strCarpeta, const std::function<void()>& p_paso) {
    platform::Failure fallo;
    if (!platform::trapQuiet(p_paso, fallo))
        vb::raise(fallo.number, platform::text(platform::Txt::QsvFalloEnCarpeta, fallo.description, p_strCarpeta));
}

// The copy's temporary file in the run's private work folder, which no one else can reach (the
// engine opens it by name).
std::string Temporal() {
    std::string temporal;
    EnCarpeta(platform::tempFolder(),
              [&] { temporal = platform::makeTempFile(platform::tempFolder(), kPrefijoTemporal); });
    return temporal;
}

// The database to copy as its folder holds it: its name with the folder's links resolved, and
// the file found there.
struct Fuente {
    std::string nombre;
    struct stat st {};
};

// A link at the database's name (which could lead to another user's private database), or
// anything but a plain file of one name, is refused: the archive may lie where others read it.
Fuente FuenteComprobada(const std::string& p_strBD) {
    platform::guardEngineOpens();
    const platform::OpenFolder carpeta = platform::OpenFolder::holding(p_strBD);
    Fuente fuente{carpeta.resolvedName()};
    if (!carpeta.stat(carpeta.fileName(), fuente.st))
        vb::raise(53, platform::text(platform::Txt::QsvNoExisteBd, p_strBD));
    const std::string fallo = platform::fileFaults(fuente.st, false);
    if (!fallo.empty()) vb::raise(70, platform::text(platform::Txt::BdNoSeCopia, p_strBD, fallo));
    return fuente;
}

}  // namespace

std::string CopiarBaseDatos(const std::string& p_strBD, const std::string& p_strArchivo) {
    if (!platform::isFile(p_strBD)) vb::raise(53, platform::text(platform::Txt::QsvNoExisteBd, p_strBD));
    const Fuente fuente = FuenteComprobada(p_strBD);
    const std::string temporal = Temporal();
    std::string motivo;
    const bool hecho = platform::trapQuiet(
        [&] {
            Conexion origen, destino;
            {
                platform::ExpectedFile esperado(fuente.nombre, fuente.st.st_dev, fuente.st.st_ino);
                if (sqlite3_open_v2(fuente.nombre.c_str(), &origen.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW,
                                    nullptr) != SQLITE_OK)
                    Fallo(origen.db, p_strBD);
            }
            sqlite3_busy_timeout(origen.db, 10000);
            if (sqlite3_open_v2(temporal.c_str(), &destino.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
                Fallo(destino.db, temporal);
            // A file of our own under a temporary name: written without waiting for the disk at
            // each step, and sent to the disk once, whole, before it takes the archive's name.
            if (sqlite3_exec(destino.db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr) != SQLITE_OK)
                Fallo(destino.db, temporal);
            // The engine's backup reads one consistent state of the database, whatever other
            // connections write meanwhile (it starts again when a writer changes it under it).
            sqlite3_backup* copia = sqlite3_backup_init(destino.db, "main", origen.db, "main");
            if (!copia) Fallo(destino.db, p_strBD);
            int rc = SQLITE_OK;
            do {
                rc = sqlite3_backup_step(copia, -1);
                if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) sqlite3_sleep(100);
            } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
            sqlite3_backup_finish(copia);
            if (rc != SQLITE_DONE) Fallo(destino.db, temporal);
            // The archive is a file of its own: no log beside it.
            if (sqlite3_exec(destino.db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) != SQLITE_OK)
                Fallo(destino.db, temporal);
        },
        motivo);
    if (!hecho || !motivo.empty()) {
        platform::trapIgnore([&] { platform::removeDatabaseFile(temporal); });
        // A database too damaged to be read at all is refused like one the check finds damaged.
        const std::string rechazo = platform::databaseFault(p_strBD, platform::suite::workingTableNames());
        if (!rechazo.empty()) return rechazo;
        vb::raise(3049, motivo);
    }
    // Only a sound working database replaces the archive: the snapshot is checked as it will
    // be kept.
    const std::string rechazo = platform::databaseFault(temporal, platform::suite::workingTableNames());
    if (!rechazo.empty()) {
        platform::trapIgnore([&] { platform::removeDatabaseFile(temporal); });
        return rechazo;
    }
    // Into the shared folder it goes through descriptors only: written beside the archive through
    // the descriptor that made it, and renamed over it.
    struct Quitar {
        const std::string& ruta;
        ~Quitar() {
            platform::trapIgnore([&] { platform::removeDatabaseFile(ruta); });
        }
    } quitar{temporal};
    EnCarpeta(UTL_FIC::strCarpetaPadre(p_strArchivo), [&] { platform::copyDatabaseFile(temporal, p_strArchivo); });
    return {};
}

std::string strMotivo(const std::string& p_strSalidaError) {
    const std::string prefijo = kPrefijoMotivo;
    std::string motivo;
    for (const std::string& linea : vb::Split(p_strSalidaError, "\n"))
        if (linea.rfind(prefijo, 0) == 0) motivo = vb::Trim(linea.substr(prefijo.size()));
    return motivo;
}

int Ejecutar(const std::string& p_strFicheroINI, std::string& p_strError) {
    std::string bd, archivo, rechazo;
    const bool ok = platform::trapQuiet(
        [&] {
            // The reason of a failure is read by the user of the main program, in its language.
            platform::setCauseLanguage(
                vb::UCase(vb::Trim(UTL_FINI::strLeerINI(p_strFicheroINI, "Opciones", "Idioma", "C"))));
            // Nothing of the copy goes into folders that another user may write.
            if (std::string fallo = platform::userFoldersFault(); !fallo.empty()) vb::raise(70, fallo);
            archivo = vb::Trim(UTL_FINI::strLeerINI(p_strFicheroINI, "QSV", "ArchivoQSV", ""));
            bd = vb::Trim(UTL_FINI::strLeerINI(p_strFicheroINI, "QSV_AGREGAR", "Archivo", ""));
            // Nothing named to copy, or to copy to: no backup is made, and that is a failure.
            if (bd.empty()) vb::raise(5, platform::text(platform::Txt::QsvFaltaArchivoAgregar, p_strFicheroINI));
            if (archivo.empty()) vb::raise(5, platform::text(platform::Txt::QsvFaltaArchivo, p_strFicheroINI));
            rechazo = CopiarBaseDatos(bd, archivo);
        },
        p_strError);
    if (!ok) return 1;
    if (rechazo.empty()) return 0;
    p_strError = rechazo;
    return kEstadoRechazada;
}

}  // namespace qsv
