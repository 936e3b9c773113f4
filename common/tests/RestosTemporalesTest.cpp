// What killed programs leave beside the working database and in the temporary folder (a
// database upgrade's temporary copies with the engine's log, a restore's work folder and its copy
// of the database it replaces, the update wizard's private folder, the installer's checked copy)
// goes at the next start of the main program, but never while another main program is at work
// there.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/RestosTemporales.h"
#include "platform/FolderPresence.h"
#include "platform/tests/TestDir.h"

namespace {

namespace fs = std::filesystem;

// A program killed while it writes a database in the engine's log mode: the database, its log
// and its index stay behind.
void matarEscribiendo(const std::string& p_strBD) {
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        sqlite3* db = nullptr;
        if (sqlite3_open(p_strBD.c_str(), &db) != SQLITE_OK) ::_exit(1);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE PERSONAS (NIF TEXT, NOMBRE TEXT);", nullptr, nullptr,
                     nullptr);
        for (int i = 0; i < 200; ++i)
            sqlite3_exec(db, "INSERT INTO PERSONAS VALUES ('12345678Z', 'GARCIA LOPEZ, ANA')", nullptr, nullptr,
                         nullptr);
        ::raise(SIGKILL);
    }
    int estado = 0;
    ::waitpid(hijo, &estado, 0);
}

// Another main program at work in both folders, until the returned process is ended.
pid_t otroPrograma(const std::vector<std::string>& p_carpetas) {
    int tubo[2];
    if (::pipe(tubo) != 0) return -1;
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        for (const std::string& c : p_carpetas) platform::announcePresence(c, 0);
        char c = 1;
        if (::write(tubo[1], &c, 1) != 1) ::_exit(1);
        ::pause();
        ::_exit(0);
    }
    char c = 0;
    if (::read(tubo[0], &c, 1) != 1) return -1;
    ::close(tubo[0]);
    ::close(tubo[1]);
    return hijo;
}

TEST(RestosTemporales, WhatKilledProgramsLeftGoesAtTheNextStartOfTheMainProgram) {
    platform::testing::TestDir dir;
    const std::string trabajo = dir / "trabajo", tmp = dir / "tmp";
    fs::create_directories(trabajo);
    fs::create_directories(tmp);
    ::setenv("TMPDIR", tmp.c_str(), 1);
    matarEscribiendo(trabajo + "/OLM0123456789AB.TMP");
    matarEscribiendo(tmp + "/OLMA1B2C3D4E5F6.TMP");
    dir.put("trabajo/OLM0123456789AB.TMP.x1Y2z3", "copia a medias");
    dir.put("trabajo/_TmpCs/ZEPRAW11.MDB", "la base restaurada");
    dir.put("trabajo/_bak/OLM0123456789AC.TMP", "");
    dir.put("trabajo/_bak/OLM0123456789AC.TMP.q1W2e3", "copia a medias de la base sustituida");
    dir.put("tmp/OLMFTPa1B2c3/FTP0F1E2D3C4B5A.TMP", "paquete descargado");
    dir.put("tmp/FTPq1W2e3/instalar", "copia del instalador");
    const std::vector<std::string> restos = {"trabajo/OLM0123456789AB.TMP",
                                             "trabajo/OLM0123456789AB.TMP-wal",
                                             "trabajo/OLM0123456789AB.TMP-shm",
                                             "trabajo/OLM0123456789AB.TMP.x1Y2z3",
                                             "trabajo/_TmpCs",
                                             "trabajo/_bak/OLM0123456789AC.TMP",
                                             "trabajo/_bak/OLM0123456789AC.TMP.q1W2e3",
                                             "tmp/OLMA1B2C3D4E5F6.TMP",
                                             "tmp/OLMA1B2C3D4E5F6.TMP-wal",
                                             "tmp/OLMA1B2C3D4E5F6.TMP-shm",
                                             "tmp/OLMFTPa1B2c3",
                                             "tmp/FTPq1W2e3"};
    const std::vector<std::string> ajenos = {"trabajo/ZEPRAW11.MDB", "trabajo/_bak/ZEPRAW111.BAK", "trabajo/ajeno.TMP",
                                             "tmp/ajeno.TMP", "tmp/OLMFTP.INI"};
    for (const std::string& f : ajenos) dir.put(f, "de otro");
    for (const std::string& f : restos) ASSERT_TRUE(fs::exists(dir / f)) << f;

    // While another main program is at work there, what may be its own stays.
    const pid_t otro = otroPrograma({trabajo, tmp});
    ASSERT_GT(otro, 0);
    RestosTemporales::Quitar(RestosTemporales::Programa::Principal);
    RestosTemporales::QuitarEnCarpetaTrabajo(trabajo);
    for (const std::string& f : restos) EXPECT_TRUE(fs::exists(dir / f)) << f;
    ::kill(otro, SIGKILL);
    int estado = 0;
    ::waitpid(otro, &estado, 0);

    // The next start alone: all of it goes, and nothing else.
    RestosTemporales::Quitar(RestosTemporales::Programa::Principal);
    RestosTemporales::QuitarEnCarpetaTrabajo(trabajo);
    for (const std::string& f : restos) EXPECT_FALSE(fs::exists(dir / f)) << f;
    for (const std::string& f : ajenos) EXPECT_TRUE(fs::exists(dir / f)) << f;
    ::unsetenv("TMPDIR");
}

}  // namespace
