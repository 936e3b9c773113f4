// The backup manager on a throw-away working folder holding a copy of the working template: the
// archive's layout (checked with an independent explode), save and restore round trips through
// the converter and as a copy, the archives a restore refuses without touching the working
// folder, the copy in "_bak" that a failed replacement puts back, and the save's refusals.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backup/ConversorTrabajo.h"
#include "backup/UTL_BAS.h"
#include "backup/UTL_FIC.h"
#include "backup/clsGestorCopiaSeguridad.h"
#include "backup/tests/AyudasCopia.h"
#include "platform/Database.h"
#include "platform/FailureCause.h"
#include "platform/MessageBox.h"
#include "platform/PkwareDcl.h"
#include "platform/WorkFolder.h"
#include "platform/tests/CajasMostradas.h"
#include "platform/tests/DatabaseTestSupport.h"
#include "platform/tests/DiscoPequeno.h"
#include "platform/tests/IndependentDcl.h"
#include "platform/tests/RunFolder.h"
#include "platform/tests/StandardReader.h"
#include "platform/tests/TestDir.h"
#include "runtime/Strings.h"

namespace {

using backup::testing::sql;
using backup::testing::textos;

namespace fs = std::filesystem;
using backup::clsGestorCopiaSeguridad;
using platform::Answer;
using platform::Database;
using platform::ScopedMessageRecorder;
using platform::testing::TestDir;

const std::string kPlantilla = std::string(ZEPRA_APP_DIR) + "/ZEPRAW11VB.mdb";
const std::string kClave = "ZEPR130-2012";
const std::string noValida =
    "Restaurar copia de seguridad: El archivo no es una copia de seguridad válida de la base de datos del "
    "programa, o está dañado.";

// Every row of every table, table by table, in a fixed order.
std::vector<std::string> volcado(const std::string& bd) {
    std::vector<std::string> r;
    auto db = Database::open(bd, false, true);
    for (const std::string& t : db->tableNames()) {
        auto rs = db->query("SELECT * FROM [" + t + "] ORDER BY 1");
        for (; !rs->eof(); rs->moveNext()) {
            std::string fila = t;
            for (int i = 0; i < rs->fieldCount(); ++i)
                fila += "|" + (rs->value(i).isNull() ? std::string("<null>") : vb::CStr(rs->value(i)));
            r.push_back(fila);
        }
    }
    return r;
}

// The file choice windows: answer with a path, or cancel.
struct Ventanas : backup::VentanasCopia {
    bool aceptar = true;
    std::string archivo;
    std::string nombreDefecto;
    std::vector<backup::TipoArchivo> tipos;
    int reloj = 0;
    std::function<void()> alElegir;  // looks at the folders while the choice window is open
    bool booElegirArchivo(const std::string&, const std::string&, const std::vector<backup::TipoArchivo>& t,
                          std::string& a) override {
        if (alElegir) alElegir();
        tipos = t;
        a = archivo;
        return aceptar;
    }
    bool booGuardarArchivo(const std::string&, const std::string&, const std::string& defecto,
                           std::string& a) override {
        nombreDefecto = defecto;
        a = archivo;
        return aceptar;
    }
    void Reloj(bool espera) override { reloj += espera ? 1 : -1; }
};

// The contents report: records what it was shown and answers as told.
struct Informe : backup::LlamadaInforme {
    struct Visto {
        std::vector<std::string> consultas;
        std::string rutaCs, bde;
        std::vector<std::string> nifs;  // the taxpayers of the database shown
        int veces = 0;
    };
    std::shared_ptr<Visto> visto;
    bool respuesta = true;
    bool booAgregarConsultas(const std::string& n) override {
        visto->consultas.push_back(n);
        return true;
    }
    void MostrarFormularioInforme() override {
        ++visto->veces;
        visto->rutaCs = strRutaCs;
        visto->bde = strBDE;
        auto rs = Database::open(strBDE, false, true)->query("SELECT NIF FROM RESUMEN_DECLARANTES ORDER BY NIF");
        for (; !rs->eof(); rs->moveNext()) visto->nifs.push_back(vb::CStr(rs->value(0)));
        booAceptar = respuesta;
    }
};

class CopiaSeguridadTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir / "Temp");
        fs::create_directories(trabajo);
        fs::create_directories(dir / "Copias");
        fs::copy_file(kPlantilla, bd);
        sql(bd,
            "INSERT INTO PERSONAS (NIF, NOMBRE, MUNICIPIO) VALUES ('11111111H', 'UNO', 'Getxo'), "
            "('22222222J', 'DOS', 'Bilbao');"
            "INSERT INTO DECLARANTES (NIF, ENTIDAD) VALUES ('11111111H', '2095'), ('22222222J', '0049');"
            "INSERT INTO [DECLARACION 130] (NIF, EJERCICIO, PERIODO, CONTADOR, GP10_TOTAL) "
            "VALUES ('11111111H', 2012, '1T', 1, 120.5), ('11111111H', 2012, '2T', 2, 99);"
            "INSERT INTO DA_PERSONAS (NIF, NOMBRE) VALUES ('33333333P', 'O''DONNELL');");
    }

    std::unique_ptr<clsGestorCopiaSeguridad> gestor(const std::string& clave = kClave) {
        auto g = std::make_unique<clsGestorCopiaSeguridad>();
        g->strClave(clave);
        g->strIdioma("C");
        g->strModelo("130");
        g->intEjercicio(2012);
        g->strCarpetaTrabajo(trabajo);
        g->strCarpetaSeleccionArchivos(trabajo);
        g->objConversorBD(conversor);
        g->strBDTrabajo(bdTrabajo);
        g->colConsultas().Add(std::string("RESUMEN_DECLARANTES"));
        g->objVentanas(ventanas);
        g->fabricaInforme([this] {
            auto i = std::make_unique<Informe>();
            i->visto = visto;
            i->respuesta = aceptarInforme;
            return i;
        });
        return g;
    }

    // Saves the registered files (the working database by default) into the archive.
    bool salvar(const std::string& archivo, const std::vector<std::string>& ficheros = {"ZEPRAW11.MDB"},
                const std::string& clave = kClave) {
        auto g = gestor(clave);
        for (const std::string& f : ficheros) g->booAgregarFichero("", f);
        ventanas->archivo = archivo;
        std::string elegido;
        bool cancelado = true;
        bool ok = g->booSalvar(elegido, cancelado);
        EXPECT_FALSE(cancelado);
        return ok;
    }

    bool restaurar(const std::string& archivo, bool& cancelado, bool conversor = true) {
        auto g = gestor();
        ventanas->archivo = archivo;
        cancelado = false;
        bool ok = g->booRestaurar(cancelado, conversor);
        ultimoBak = g->strFicheroBAK();
        return ok;
    }

    // Digest of every file under the working folder, by relative path.
    std::map<std::string, std::string> huella() const {
        std::map<std::string, std::string> r;
        for (const auto& e : fs::recursive_directory_iterator(trabajo))
            r[fs::relative(e.path(), trabajo).string()] =
                e.is_regular_file() ? platform::testing::md5sum(e.path()) : "";
        return r;
    }
    std::vector<std::string> temporales() const {
        std::vector<std::string> r;
        for (const auto& e : fs::directory_iterator(dir / "Temp"))
            if (!e.path().filename().string().starts_with("zepra-")) r.push_back(e.path().filename());
        for (const std::string& f : platform::testing::madeInRunFolder()) r.push_back(f);
        for (const auto& e : fs::directory_iterator(dir / "Copias"))
            if (e.path().extension() == ".TMP") r.push_back(e.path().filename());
        return r;
    }

    TestDir dir;
    std::string trabajo = dir / "Trabajo";
    std::string bd = trabajo + "/ZEPRAW11.MDB";
    std::string copia = dir / "Copias/Copia Seguridad 130 2012.OLM";
    std::shared_ptr<backup::ClsConversionBD> conversor = backup::objCrearConversorTrabajo();
    std::shared_ptr<Ventanas> ventanas = std::make_shared<Ventanas>();
    std::shared_ptr<Informe::Visto> visto = std::make_shared<Informe::Visto>();
    bool aceptarInforme = true;
    std::string ultimoBak;
    std::string bdTrabajo = "ZEPRAW11.MDB";
};

// A one-entry archive made by hand around the bytes of a database, under an entry name of its own.
std::string archivoDe(const std::string& p_strRuta, const std::string& p_strBytes, const std::string& p_strNombre) {
    const auto bloque = platform::dclImplode(reinterpret_cast<const uint8_t*>(p_strBytes.data()), p_strBytes.size());
    auto campo = [](std::string t, size_t n) {
        t.resize(n, ' ');
        return t;
    };
    std::string a = campo("185", 10) + campo(kClave, 40) + campo("01/01/2012", 12) + campo("10:00:00", 10) +
                    campo("Comentario", 40) + campo("1", 6) + "\r\n" + campo("", 30) + campo(p_strNombre, 15) +
                    campo(std::to_string(bloque.size()), 9) + campo(std::to_string(p_strBytes.size()), 9) + "\r\n";
    a.append(bloque.begin(), bloque.end());
    platform::testing::writeFile(p_strRuta, a);
    return p_strRuta;
}

void envejecer(const std::string& p_strRuta) {
    const utimbuf antes{std::time(nullptr) - 3600, std::time(nullptr) - 3600};
    ::utime(p_strRuta.c_str(), &antes);
}

TEST_F(CopiaSeguridadTest, AOneFileArchiveHoldsItsHeaderThenTheBlock) {
    ASSERT_TRUE(platform::testing::IndependentDcl::get().loaded()) << "libstorm (libstorm-dev) is needed";
    const std::string original = TestDir::read(bd);
    ScopedMessageRecorder rec;
    ASSERT_TRUE(salvar(copia)) << ::testing::PrintToString(textos(rec));
    EXPECT_TRUE(rec.boxes().empty()) << ::testing::PrintToString(textos(rec));
    EXPECT_EQ(ventanas->nombreDefecto, "Copia Seguridad 130 2012");
    EXPECT_EQ(ventanas->reloj, 0);
    {
        // The name offered is in the user's language.
        auto eus = gestor();
        eus->strIdioma("E");
        eus->booAgregarFichero("", "ZEPRAW11.MDB");
        ventanas->archivo = dir / "Copias/eus.OLM";
        std::string elegido;
        bool cancelado = true;
        EXPECT_TRUE(eus->booSalvar(elegido, cancelado));
        EXPECT_EQ(ventanas->nombreDefecto, "Segurtasun-kopia 130 2012");
        rec->boxes.clear();
    }

    const std::string a = TestDir::read(copia);
    ASSERT_GE(a.size(), 185u);
    EXPECT_EQ(a.substr(0, 10), "185       ");
    EXPECT_EQ(a.substr(10, 40), kClave + std::string(40 - kClave.size(), ' '));
    EXPECT_EQ(a.substr(72, 40), "Comentario" + std::string(30, ' '));
    EXPECT_EQ(a.substr(112, 8), "1     \r\n");
    const std::string entrada = a.substr(120, 65);
    EXPECT_EQ(entrada.substr(0, 45), std::string(30, ' ') + "ZEPRAW11.MDB   ");
    EXPECT_EQ(entrada.substr(63), "\r\n");
    const size_t comprimido = std::stoul(entrada.substr(45, 9));
    EXPECT_EQ(std::stoul(entrada.substr(54, 9)), original.size());
    // The block starts at byte 186 and runs to the end of the file.
    ASSERT_EQ(a.size(), 185 + comprimido);
    std::vector<uint8_t> bloque(a.begin() + 185, a.end()), fuera;
    ASSERT_TRUE(platform::testing::IndependentDcl::get().explode(bloque, fuera));
    EXPECT_EQ(std::string(fuera.begin(), fuera.end()), original);
    EXPECT_TRUE(temporales().empty()) << ::testing::PrintToString(temporales());

    // With no file registered the archive is its header line alone.
    ASSERT_TRUE(salvar(dir / "Copias/vacia.OLM", {}));
    const std::string v = TestDir::read(dir / "Copias/vacia.OLM");
    EXPECT_EQ(v.size(), 120u);
    EXPECT_EQ(v.substr(0, 10), "120       ");
    EXPECT_EQ(v.substr(112), "0     \r\n");
}

TEST_F(CopiaSeguridadTest, SaveThenRestoreBringsBackEveryRow) {
    const std::vector<std::string> antes = volcado(bd);
    ASSERT_TRUE(salvar(copia));
    for (bool conversor : {true, false}) {
        SCOPED_TRACE(conversor ? "through the converter" : "as a copy");
        sql(bd, "DELETE FROM PERSONAS; DELETE FROM [DECLARACION 130]; DELETE FROM DA_PERSONAS;");
        const std::string cambiada = TestDir::read(bd);
        ScopedMessageRecorder rec;
        bool cancelado = true;
        ASSERT_TRUE(restaurar(copia, cancelado, conversor)) << ::testing::PrintToString(textos(rec));
        EXPECT_FALSE(cancelado);
        EXPECT_TRUE(rec.boxes().empty()) << ::testing::PrintToString(textos(rec));
        EXPECT_EQ(volcado(bd), antes);
        EXPECT_TRUE(platform::testing::soundForAnyReader(bd));
        // The report was shown the archive's database, before anything was replaced.
        EXPECT_EQ(visto->consultas, std::vector<std::string>{"RESUMEN_DECLARANTES"});
        EXPECT_EQ(visto->rutaCs, copia);
        EXPECT_EQ(visto->nifs, (std::vector<std::string>{"11111111H", "22222222J"}));
        EXPECT_FALSE(fs::exists(visto->bde));
        // The replaced database waits in "_bak", numbered on.
        EXPECT_EQ(ultimoBak, trabajo + "/_bak/ZEPRAW11" + (conversor ? "1" : "2") + ".BAK");
        EXPECT_EQ(TestDir::read(ultimoBak), cambiada);
        EXPECT_FALSE(fs::exists(trabajo + "/_TmpCs"));
        EXPECT_TRUE(temporales().empty()) << ::testing::PrintToString(temporales());
        visto->consultas.clear();
        visto->nifs.clear();
    }
    EXPECT_EQ(ventanas->tipos.size(), 1u);
    EXPECT_EQ(ventanas->tipos[0].strExtension, "*.OLM");
    EXPECT_EQ(ventanas->tipos[0].strDes_Eus, "Segurtasun  kopia");
}

// A backup leaves in the working folder only what was there; the restore's work folder is there,
// empty, while its choice window is open, and goes with the restore.
TEST_F(CopiaSeguridadTest, OnlyARestoreHasItsWorkFolderAndOnlyWhileItRuns) {
    const std::map<std::string, std::string> antes = huella();
    ASSERT_TRUE(salvar(copia));
    EXPECT_EQ(huella(), antes);
    EXPECT_TRUE(temporales().empty()) << ::testing::PrintToString(temporales());
    std::vector<std::string> alElegir;
    ventanas->alElegir = [&] {
        for (const auto& [ruta, md5] : huella()) alElegir.push_back(ruta);
    };
    bool cancelado = false;
    ventanas->aceptar = false;
    restaurar(copia, cancelado);
    EXPECT_TRUE(cancelado);
    ASSERT_EQ(alElegir.size(), 4u);
    EXPECT_EQ(alElegir[0], "ZEPRAW11.MDB");
    EXPECT_TRUE(alElegir[3].starts_with("zepra-") && alElegir[3].ends_with("/_TmpCs")) << alElegir[3];
    EXPECT_EQ(huella(), antes);
}

TEST_F(CopiaSeguridadTest, AnArchiveOfAnOlderDesignIsCarriedIntoTheWorkingDesign) {
    // The older design: a column fewer and a lower version; its rows come over by field name.
    sql(bd,
        "DROP VIEW V_LISTA_DECLARANTES; ALTER TABLE PERSONAS DROP COLUMN TELEFONO;"
        "DELETE FROM T_VERSION WHERE NUMERO > 1;");
    ASSERT_TRUE(salvar(copia));
    fs::remove(bd);
    fs::copy_file(kPlantilla, bd);
    ScopedMessageRecorder rec;
    bool cancelado = true;
    ASSERT_TRUE(restaurar(copia, cancelado)) << ::testing::PrintToString(textos(rec));
    EXPECT_EQ(conversor->lngVersionBD(bd), conversor->lngVersionBD(kPlantilla));
    auto db = Database::open(bd, false, true);
    EXPECT_TRUE(db->tableDef("PERSONAS")->hasField("TELEFONO"));
    EXPECT_EQ(vb::CLng(db->scalar("SELECT COUNT(*) FROM PERSONAS WHERE TELEFONO IS NULL")), 2);
    EXPECT_EQ(vb::CLng(db->scalar("SELECT COUNT(*) FROM [DECLARACION 130]")), 2);
    EXPECT_EQ(vb::CStr(db->scalar("SELECT NOMBRE FROM DA_PERSONAS")), "O'DONNELL");
}

// An archive of an earlier build, whose name index that build ordered by its own NOCASE (the
// standard sqlite3 tool calls it damaged), restores into a database sound for any reader.
TEST_F(CopiaSeguridadTest, AnArchiveOfAnEarlierBuildRestoresIntoADatabaseSoundForAnyReader) {
    const std::string vieja = dir / "vieja.MDB";
    fs::copy_file(kPlantilla, vieja);
    ASSERT_TRUE(platform::testing::writeAsEarlierBuild(
        vieja, std::string(platform::testing::kEarlierWorkingDesign) +
                   "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('00000001R', 'GARCIA_X LOPEZ, ANA'),"
                   " ('00000002W', 'GARCIAYX LOPEZ, ANA'), ('00000003A', 'peña, luis'), ('00000004G', 'PEÑA, LUIS');"
                   "INSERT INTO DECLARANTES (NIF) SELECT NIF FROM PERSONAS;"));
    ASSERT_FALSE(platform::testing::soundForAnyReader(vieja));
    archivoDe(copia, TestDir::read(vieja), "ZEPRAW11.MDB");
    ScopedMessageRecorder rec;
    bool cancelado = true;
    ASSERT_TRUE(restaurar(copia, cancelado)) << ::testing::PrintToString(textos(rec));
    EXPECT_TRUE(platform::testing::soundForAnyReader(bd));
    auto db = Database::open(bd, false, true);
    EXPECT_EQ(vb::CLng(db->scalar("SELECT COUNT(*) FROM PERSONAS WHERE NOMBRE_ORDEN = jet_fold(NOMBRE)")), 4);
}

// A database another program wrote (rows without the names' key, no mark of the suite's indexes)
// is only read by a backup, and a restore leaves the database it replaces as it was: the keys
// are written at the program's own next opening.
TEST_F(CopiaSeguridadTest, ABackupAndARestoreLeaveADatabaseOfAnotherProgramAsTheyFoundIt) {
    ASSERT_TRUE(platform::testing::IndependentDcl::get().loaded()) << "libstorm (libstorm-dev) is needed";
    using platform::testing::standard_reader::run;
    const std::string otro =
        "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('44444444A', 'peña, luis'), ('55555555K', 'Óscar');"
        "INSERT INTO DECLARANTES (NIF) VALUES ('44444444A'), ('55555555K');"
        "UPDATE PERSONAS SET NOMBRE = 'uno bis' WHERE NIF = '11111111H'; PRAGMA user_version = 0;";
    ASSERT_EQ(run(bd, otro), "");
    const std::string sinClave = "SELECT count(*) FROM PERSONAS WHERE NOMBRE_ORDEN IS NULL";
    ASSERT_EQ(run(bd, sinClave), "3\n");
    // The files compared by their digests: a difference of bytes shows as two digests.
    using platform::testing::md5sum;
    const std::string fuente = md5sum(bd);

    ScopedMessageRecorder rec;
    ASSERT_TRUE(salvar(copia)) << ::testing::PrintToString(textos(rec));
    EXPECT_EQ(md5sum(bd), fuente);
    for (const char* log : {"-journal", "-wal", "-shm"}) EXPECT_FALSE(fs::exists(bd + log)) << log;
    // What was written holds the source as it was, a sound database for the standard tool.
    const std::string a = TestDir::read(copia);
    ASSERT_GT(a.size(), 185u);
    std::vector<uint8_t> bloque(a.begin() + 185, a.end()), fuera;
    ASSERT_TRUE(platform::testing::IndependentDcl::get().explode(bloque, fuera));
    const std::string guardada = dir.put("guardada.MDB", std::string(fuera.begin(), fuera.end()));
    EXPECT_EQ(md5sum(guardada), fuente);
    EXPECT_EQ(run(guardada, "PRAGMA integrity_check"), "ok\n");

    for (bool conversor : {true, false}) {
        SCOPED_TRACE(conversor ? "through the converter" : "as a copy");
        bool cancelado = true;
        ASSERT_TRUE(restaurar(copia, cancelado, conversor)) << ::testing::PrintToString(textos(rec));
        EXPECT_EQ(md5sum(ultimoBak), fuente);
        EXPECT_EQ(run(bd, "PRAGMA integrity_check"), "ok\n");
        EXPECT_EQ(run(bd, sinClave), "3\n");
    }
    // The program's own opening keys the rows.
    Database::open(bd)->close();
    EXPECT_EQ(run(bd, sinClave), "0\n");
    EXPECT_EQ(run(bd, "PRAGMA integrity_check"), "ok\n");
    EXPECT_TRUE(rec.boxes().empty()) << ::testing::PrintToString(textos(rec));
}

TEST_F(CopiaSeguridadTest, ARefusedArchiveLeavesTheWorkingFolderAsItWas) {
    ASSERT_TRUE(salvar(copia));
    ASSERT_TRUE(salvar(dir / "Copias/otra.OLM", {"ZEPRAW11.MDB"}, "OTRA CLAVE"));
    fs::copy_file(kPlantilla, trabajo + "/SEGUNDA.MDB");
    ASSERT_TRUE(salvar(dir / "Copias/dos.OLM", {"ZEPRAW11.MDB", "SEGUNDA.MDB"}));
    fs::remove(trabajo + "/SEGUNDA.MDB");
    const std::string buena = TestDir::read(copia);
    auto variante = [&](const std::string& nombre, std::string bytes) { return dir.put("Copias/" + nombre, bytes); };
    std::string fuera = buena;
    fuera.replace(150, 15, "../x           ");
    std::string longitud = buena;
    longitud.replace(0, 3, "186");
    std::string tamOrig = buena;
    tamOrig[174] = tamOrig[174] == '1' ? '2' : '1';
    std::string basura = buena;
    for (size_t i = 200; i < basura.size(); i += 7) basura[i] = static_cast<char>(~basura[i]);

    const std::string claveC =
        "Restaurar copia de seguridad: La clave no coincide con la de esta copia de seguridad (" + kClave + ")";
    struct Caso {
        const char* nombre;
        std::string archivo;
        std::string caja;  // the first box
    } casos[] = {
        {"another key", dir / "Copias/otra.OLM", claveC},
        {"a truncated archive", variante("corta.OLM", buena.substr(0, buena.size() - 10)), noValida},
        {"a header cut short", variante("cabecera.OLM", buena.substr(0, 150)), noValida},
        {"two entries", dir / "Copias/dos.OLM", noValida},
        {"an entry ../x", variante("fuera.OLM", fuera), noValida},
        {"a wrong header length", variante("longitud.OLM", longitud), noValida},
        {"a wrong unpacked size", variante("tamano.OLM", tamOrig), noValida},
        {"a damaged block", variante("basura.OLM", basura),
         "OLM: No se ha podido descomprimir el fichero '" + dir / "Copias/basura.OLM" + "'."},
    };
    const auto antes = huella();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ScopedMessageRecorder rec;
        bool cancelado = true;
        EXPECT_FALSE(restaurar(c.archivo, cancelado));
        EXPECT_FALSE(cancelado);
        ASSERT_FALSE(rec.boxes().empty());
        // The key's and the archive's messages name the archive on a line of their own.
        const std::string caja = c.caja == claveC || c.caja == noValida ? c.caja + "\r\n" + c.archivo : c.caja;
        EXPECT_EQ(textos(rec)[0], caja) << ::testing::PrintToString(textos(rec));
        EXPECT_EQ(huella(), antes);
        EXPECT_EQ(visto->veces, 0);
        EXPECT_TRUE(temporales().empty()) << ::testing::PrintToString(temporales());
    }
}

// Rows the program's own check refuses (set on its converter) refuse the restore with the check's
// reason, of the same design and of an older one, before the report and before anything is
// replaced; the check is handed the archive's database and the language.
TEST_F(CopiaSeguridadTest, RowsTheProgramsCheckRefusesReplaceNothing) {
    ASSERT_TRUE(salvar(copia));
    sql(bd, "DELETE FROM T_VERSION WHERE NUMERO > 1;");
    ASSERT_TRUE(salvar(dir / "Copias/antigua.OLM"));
    fs::remove(bd);
    fs::copy_file(kPlantilla, bd);
    sql(bd, "DELETE FROM DA_PERSONAS;");  // a working database as the program leaves it
    std::vector<std::string> vistas;
    conversor->fnComprobarFilas([&](const std::string& p_strBD, const std::string& p_strIdioma) {
        vistas.push_back(p_strIdioma + ":" +
                         vb::CStr(Database::open(p_strBD, false, true)->scalar("SELECT COUNT(*) FROM DECLARANTES")));
        return std::string("Contiene declarantes cuyo NIF no se admite");
    });
    const auto antes = huella();
    for (const std::string& archivo : {copia, dir / "Copias/antigua.OLM"}) {
        SCOPED_TRACE(archivo);
        ScopedMessageRecorder rec;
        bool cancelado = true;
        EXPECT_FALSE(restaurar(archivo, cancelado));
        ASSERT_FALSE(rec.boxes().empty());
        EXPECT_EQ(textos(rec)[0], noValida + "\r\n" + archivo + "\r\n\r\nContiene declarantes cuyo NIF no se admite.");
        EXPECT_EQ(huella(), antes);
        EXPECT_EQ(visto->veces, 0);
        EXPECT_TRUE(temporales().empty()) << ::testing::PrintToString(temporales());
    }
    EXPECT_EQ(vistas, (std::vector<std::string>{"C:2", "C:2"}));
    EXPECT_EQ(platform::testing::sqliteIntegrityCheck(bd), "ok");
}

// A database that fails the check of a working database (damaged, without the working tables,
// a table of the same design lacking a field) or an entry under another name than the working
// database's is refused before the report and before anything is replaced, as a copy and through
// the converter.
TEST_F(CopiaSeguridadTest, ADamagedTableLessOrMisnamedArchiveReplacesNothing) {
    auto bytesDe = [&](void (*cambiar)(const std::string&)) {
        const std::string otra = dir / "otra.mdb";
        fs::copy_file(bd, otra, fs::copy_options::overwrite_existing);
        cambiar(otra);
        return TestDir::read(otra);
    };
    const std::string danada = bytesDe([](const std::string& f) { platform::testing::damageDatabase(f); });
    const std::string sinTablas = bytesDe([](const std::string& f) {
        fs::remove(f);
        Database::create(f)->executeScript(
            "CREATE TABLE OTRA (X TEXT); CREATE VIEW RESUMEN_DECLARANTES AS "
            "SELECT X AS NIF FROM OTRA;");
    });
    const std::string sinCampo = bytesDe([](const std::string& f) {
        backup::testing::sinVistas(f);
        sql(f,
            "ALTER TABLE PERSONAS DROP COLUMN TELEFONO; CREATE VIEW RESUMEN_DECLARANTES AS SELECT NIF FROM "
            "DECLARANTES;");
    });
    fs::copy_file(kPlantilla, trabajo + "/ZEPRAW11VB.mdb");
    struct Caso {
        const char* nombre;
        std::string archivo;
        const char* motivo;  // in the first box, after the refusal
    } casos[] = {
        {"damaged", archivoDe(dir / "Copias/danada.OLM", danada, "ZEPRAW11.MDB"), "está dañada"},
        {"without the working tables", archivoDe(dir / "Copias/sintablas.OLM", sinTablas, "ZEPRAW11.MDB"),
         "falta la tabla 'PERSONAS'"},
        {"a field fewer, same version", archivoDe(dir / "Copias/sincampo.OLM", sinCampo, "ZEPRAW11.MDB"),
         "le falta el campo 'TELEFONO'"},
        {"named after the template", archivoDe(dir / "Copias/plantilla.OLM", TestDir::read(bd), "ZEPRAW11VB.mdb"), ""},
    };
    const auto antes = huella();
    for (const Caso& c : casos) {
        for (bool conversor : {true, false}) {
            SCOPED_TRACE(std::string(c.nombre) + (conversor ? ", through the converter" : ", as a copy"));
            ScopedMessageRecorder rec;
            bool cancelado = true;
            EXPECT_FALSE(restaurar(c.archivo, cancelado, conversor));
            EXPECT_FALSE(cancelado);
            ASSERT_FALSE(rec.boxes().empty());
            const std::string primera = textos(rec)[0];
            EXPECT_EQ(primera.rfind(noValida + "\r\n" + c.archivo, 0), 0u) << primera;
            EXPECT_NE(primera.find(c.motivo), std::string::npos) << primera;
            EXPECT_EQ(huella(), antes);
            EXPECT_EQ(visto->veces, 0);
            EXPECT_TRUE(temporales().empty()) << ::testing::PrintToString(temporales());
        }
    }
}

// The save refuses a damaged working database: the chosen path stays as it was.
TEST_F(CopiaSeguridadTest, TheSaveRefusesADamagedDatabase) {
    const std::string existente = dir.put("Copias/existe.OLM", "lo de antes");
    platform::testing::damageDatabase(bd);
    ScopedMessageRecorder rec;
    rec->script = {Answer::Yes};
    auto g = gestor();
    g->booAgregarFichero("", "ZEPRAW11.MDB");
    ventanas->archivo = existente;
    std::string f;
    bool cancelado = true;
    EXPECT_FALSE(g->booSalvar(f, cancelado));
    EXPECT_FALSE(cancelado);
    ASSERT_EQ(rec.boxes().size(), 2u) << ::testing::PrintToString(textos(rec));
    EXPECT_EQ(
        textos(rec)[1].rfind("OLM: No se hace la copia de seguridad: la base de datos '" + bd + "' está dañada", 0), 0u)
        << textos(rec)[1];
    EXPECT_EQ(TestDir::read(existente), "lo de antes");
    EXPECT_TRUE(temporales().empty()) << ::testing::PrintToString(temporales());
}

// A run of this user killed (-9) right after it made its work folder in the folder, with a file
// in it; the folder's path.
std::string matadoCon(const std::string& p_strCarpeta, const std::string& p_strFichero) {
    int tubo[2];
    if (::pipe(tubo) != 0) return {};
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        platform::WorkFolder w(p_strCarpeta);
        platform::testing::writeFile(w.shownName() + p_strFichero, "de una ejecución matada");
        if (::write(tubo[1], w.shownName().data(), w.shownName().size()) < 0) ::_exit(1);
        ::raise(SIGKILL);
    }
    ::close(tubo[1]);
    char ruta[600] = {};
    const bool leida = ::read(tubo[0], ruta, sizeof ruta - 1) > 0;
    ::close(tubo[0]);
    ::waitpid(hijo, nullptr, 0);
    return leida ? ruta : std::string();
}

// What killed runs left goes at the next save or restore: a file beside an archive named for a
// moment (old), a restore's work folder with its unpacked database. A file beside an archive
// that may still be written (young) stays, and so does every file of the user's, whatever its
// name and age; a save the user does not go ahead with sweeps nothing.
TEST_F(CopiaSeguridadTest, LeftoversOfKilledRunsGoAtTheNextRunAndTheUsersFilesStay) {
    const std::string aMedias = dir.put("Copias/.zepra-0123456789abcdef.tmp", "a medias"),
                      reciente = dir.put("Copias/.zepra-fedcba9876543210.tmp", "a medias");
    const std::vector<std::string> delUsuario = {"Copias/OLM1A2B.TMP",
                                                 "Copias/Copia Seguridad 130 2012.OLM.Ab3xYz",
                                                 "Copias/mine.OLM.enero1",
                                                 "Copias/OLMEDO.TMP",
                                                 "Copias/Copia1.OLM.enero1",
                                                 "Copias/Copia Seguridad 130 2012.OLM.backup",
                                                 "Copias/olmos.tmp",
                                                 "Copias/Olmedo informe.Tmp",
                                                 "Copias/OLM viaje.TMP/foto",
                                                 "Trabajo/OLM7E7E.TMP",
                                                 "Trabajo/ZEPRAW11.MDB.backup",
                                                 "Trabajo/ZEPRAW11.MDB.copia1",
                                                 "Trabajo/OLMEDO.TMP",
                                                 "Trabajo/olm_notas.tmp",
                                                 "Trabajo/_TmpCs/notas.txt",
                                                 "Trabajo/_bak/ZEPRAW11.MDB.q1w2e3",
                                                 "Trabajo/zepra-notas-abcdef/carta.odt"};
    for (const std::string& f : delUsuario) envejecer(dir.put(f, "del usuario"));
    envejecer(aMedias);
    // A save that the user does not go ahead with (an archive there, not to be overwritten).
    const std::string existe = dir.put("Copias/existe.OLM", "lo de antes");
    {
        ScopedMessageRecorder rec;
        rec->script = {Answer::No};
        auto g = gestor();
        g->booAgregarFichero("", "ZEPRAW11.MDB");
        ventanas->archivo = existe;
        std::string elegido;
        bool cancelado = false;
        g->booSalvar(elegido, cancelado);
        EXPECT_TRUE(cancelado);
    }
    EXPECT_TRUE(fs::exists(aMedias));
    ASSERT_TRUE(salvar(copia));
    EXPECT_FALSE(fs::exists(aMedias));
    EXPECT_TRUE(fs::exists(reciente));
    fs::remove(reciente);

    const std::string matada = matadoCon(trabajo, "_TmpCs/ZEPRAW11.MDB");
    ASSERT_FALSE(matada.empty());
    ScopedMessageRecorder rec;
    bool cancelado = true;
    ASSERT_TRUE(restaurar(copia, cancelado)) << ::testing::PrintToString(textos(rec));
    EXPECT_FALSE(fs::exists(matada));
    for (const std::string& f : delUsuario) EXPECT_EQ(TestDir::read(dir / f), "del usuario") << f;
    EXPECT_TRUE(fs::exists(bd));
}

// Links a colleague plants at "_TmpCs" and "_bak" of the working folder, pointing at a private
// folder: the restore removes nothing there and writes nothing there; with "_bak" a link it is
// refused, naming the folder, and the working database stays as it was.
TEST_F(CopiaSeguridadTest, LinksAtTheRestoresFoldersReachNothingOutside) {
    ASSERT_TRUE(salvar(copia));
    const std::string privado = dir.put("Privada/ZEPRAW11.MDB", "privado");
    dir.put("Privada/ZEPRAW111.BAK", "privado");
    fs::create_directory_symlink(dir / "Privada", trabajo + "/_TmpCs");
    {
        ScopedMessageRecorder rec;
        bool cancelado = true;
        ASSERT_TRUE(restaurar(copia, cancelado)) << ::testing::PrintToString(textos(rec));
    }
    EXPECT_TRUE(fs::is_symlink(trabajo + "/_TmpCs"));
    fs::remove_all(trabajo + "/_bak");
    fs::create_directory_symlink(dir / "Privada", trabajo + "/_bak");
    const std::string antes2 = platform::testing::md5sum(bd);
    {
        ScopedMessageRecorder rec;
        bool cancelado = true;
        EXPECT_FALSE(restaurar(copia, cancelado));
        const std::string todo = ::testing::PrintToString(textos(rec));
        EXPECT_NE(todo.find(trabajo + "/_bak"), std::string::npos) << todo;
    }
    EXPECT_EQ(platform::testing::md5sum(bd), antes2);
    std::vector<std::string> enPrivada;
    for (const auto& e : fs::directory_iterator(dir / "Privada")) enPrivada.push_back(e.path().filename());
    std::sort(enPrivada.begin(), enPrivada.end());
    EXPECT_EQ(enPrivada, (std::vector<std::string>{"ZEPRAW11.MDB", "ZEPRAW111.BAK"}));
    EXPECT_EQ(TestDir::read(privado), "privado");
}

// The save proves each block as it makes it and the restore unpacks the block once, into its
// work folder: neither writes a file of its own anywhere else, so a temporary folder that takes
// no files (here a file in its place) changes nothing.
TEST_F(CopiaSeguridadTest, SaveAndRestoreWorkWithoutTheTemporaryFolder) {
    const std::vector<std::string> antes = volcado(bd);
    ::setenv("TMPDIR", dir.put("no-es-carpeta", "").c_str(), 1);
    ScopedMessageRecorder rec;
    const bool salvado = salvar(copia);
    sql(bd, "DELETE FROM PERSONAS;");
    bool cancelado = true;
    const bool restaurado = restaurar(copia, cancelado);
    ::setenv("TMPDIR", (dir / "Temp").c_str(), 1);
    ASSERT_TRUE(salvado) << ::testing::PrintToString(textos(rec));
    ASSERT_TRUE(restaurado) << ::testing::PrintToString(textos(rec));
    EXPECT_TRUE(rec.boxes().empty()) << ::testing::PrintToString(textos(rec));
    EXPECT_EQ(volcado(bd), antes);
    EXPECT_EQ(visto->veces, 1);
}

TEST_F(CopiaSeguridadTest, AFailedReplacementPutsTheWorkingDatabaseBack) {
    // An archive of an older design goes through the table check, which the working database
    // fails with a table of its own.
    sql(bd, "DELETE FROM T_VERSION WHERE NUMERO > 1;");
    ASSERT_TRUE(salvar(copia));
    fs::remove(bd);
    fs::copy_file(kPlantilla, bd);
    sql(bd, "CREATE TABLE EXTRA (X TEXT); INSERT INTO EXTRA VALUES ('mio');");
    const std::string antes = TestDir::read(bd);
    ScopedMessageRecorder rec;
    bool cancelado = true;
    EXPECT_FALSE(restaurar(copia, cancelado));
    ASSERT_EQ(rec.boxes().size(), 1u) << ::testing::PrintToString(textos(rec));
    EXPECT_EQ(rec.boxes()[0].text, "No se encuentra la tabla 'EXTRA'.");
    EXPECT_EQ(TestDir::read(bd), antes);
    EXPECT_EQ(ultimoBak, trabajo + "/_bak/ZEPRAW111.BAK");
    EXPECT_EQ(TestDir::read(ultimoBak), antes);
    EXPECT_FALSE(fs::exists(trabajo + "/_TmpCs"));
}

TEST_F(CopiaSeguridadTest, CancelsAndRefusalsChangeNothing) {
    ASSERT_TRUE(salvar(copia));
    const auto antes = huella();
    {
        SCOPED_TRACE("the restore window closed");
        ventanas->aceptar = false;
        ScopedMessageRecorder rec;
        bool cancelado = false;
        EXPECT_TRUE(restaurar(copia, cancelado));
        EXPECT_TRUE(cancelado);
        EXPECT_TRUE(rec.boxes().empty());
        ventanas->aceptar = true;
    }
    {
        SCOPED_TRACE("the contents refused");
        aceptarInforme = false;
        ScopedMessageRecorder rec;
        bool cancelado = false;
        EXPECT_TRUE(restaurar(copia, cancelado));
        EXPECT_TRUE(cancelado);
        EXPECT_EQ(visto->veces, 1);
        aceptarInforme = true;
    }
    {
        SCOPED_TRACE("a database of another exercise");
        std::string otra = trabajo + "/OTRA.MDB";
        fs::copy_file(bd, otra);
        sql(otra, "DROP VIEW RESUMEN_DECLARANTES;");
        fs::rename(otra, dir / "Copias/ZEPRAW11.MDB");
        auto g = gestor();
        g->strCarpetaTrabajo(dir / "Copias");
        g->booAgregarFichero("", "ZEPRAW11.MDB");
        ventanas->archivo = dir / "Copias/otra.OLM";
        std::string f;
        bool cancelado = true;
        ASSERT_TRUE(g->booSalvar(f, cancelado));
        ScopedMessageRecorder rec;
        EXPECT_TRUE(restaurar(dir / "Copias/otra.OLM", cancelado));
        EXPECT_TRUE(cancelado);
        EXPECT_EQ(textos(rec), std::vector<std::string>{"OLM: No se recuperarán los datos por no ser una copia de "
                                                        "seguridad de este ejercicio"});
    }
    EXPECT_EQ(huella(), antes);
    EXPECT_TRUE(temporales().empty()) << ::testing::PrintToString(temporales());
}

TEST_F(CopiaSeguridadTest, TheSaveRefusesWhatItCouldNotReadBack) {
    const std::string existente = dir.put("Copias/existe.OLM", "lo de antes");
    struct Caso {
        const char* nombre;
        std::string clave;
        std::string archivo;
        std::vector<Answer> respuestas;
        bool ok, cancelado;
        std::string contenido;  // of the chosen path afterwards; "*" an archive
    } casos[] = {
        {"an existing file kept", kClave, existente, {Answer::No}, true, true, "lo de antes"},
        {"a key of 41 characters", std::string(41, 'K'), existente, {Answer::Yes}, false, false, "lo de antes"},
        {"a key with a blank at its end", kClave + " ", existente, {Answer::Yes}, false, false, "lo de antes"},
        {"an existing file replaced", kClave, existente, {Answer::Yes}, true, false, "*"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto g = gestor(c.clave);
        g->booAgregarFichero("", "ZEPRAW11.MDB");
        ventanas->archivo = c.archivo;
        ScopedMessageRecorder rec;
        rec->script.assign(c.respuestas.begin(), c.respuestas.end());
        std::string f;
        bool cancelado = !c.cancelado;
        EXPECT_EQ(g->booSalvar(f, cancelado), c.ok) << ::testing::PrintToString(textos(rec));
        EXPECT_EQ(cancelado, c.cancelado);
        EXPECT_EQ(f, c.archivo);
        if (c.contenido == "*")
            EXPECT_EQ(TestDir::read(c.archivo).substr(0, 10), "185       ");
        else
            EXPECT_EQ(TestDir::read(c.archivo), c.contenido);
        EXPECT_TRUE(temporales().empty()) << ::testing::PrintToString(temporales());
    }
    {
        SCOPED_TRACE("a database still open elsewhere");
        auto abierta = Database::open(bd);
        auto g = gestor();
        g->booAgregarFichero("", "ZEPRAW11.MDB");
        ventanas->archivo = dir / "Copias/nueva.OLM";
        ScopedMessageRecorder rec;
        std::string f;
        bool cancelado = true;
        EXPECT_FALSE(g->booSalvar(f, cancelado));
        ASSERT_EQ(rec.boxes().size(), 1u);
        EXPECT_EQ(rec.boxes()[0].title, "Salvar fichero");
        EXPECT_FALSE(fs::exists(dir / "Copias/nueva.OLM"));
        EXPECT_TRUE(temporales().empty()) << ::testing::PrintToString(temporales());
    }
    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(std::string("a folder that takes no files ") + idioma);
        platform::setCauseLanguage(idioma);
        auto g = gestor();
        g->strIdioma(idioma);
        g->booAgregarFichero("", "ZEPRAW11.MDB");
        ventanas->archivo = "/proc/Copia Seguridad 130 2012.OLM";
        ScopedMessageRecorder rec;
        std::string f;
        bool cancelado = true;
        EXPECT_FALSE(g->booSalvar(f, cancelado));
        ASSERT_EQ(rec.boxes().size(), 1u) << ::testing::PrintToString(textos(rec));
        EXPECT_EQ(rec.boxes()[0].text, platform::cannotWriteFile(ventanas->archivo, EOPNOTSUPP));
        EXPECT_NE(rec.boxes()[0].text.find(idioma == std::string("C") ? "La carpeta no admite ficheros nuevos"
                                                                      : "Karpetak ez du fitxategi berririk onartzen"),
                  std::string::npos);
        EXPECT_TRUE(temporales().empty()) << ::testing::PrintToString(temporales());
        platform::setCauseLanguage("C");
    }
    {
        SCOPED_TRACE("the save window closed");
        ventanas->aceptar = false;
        auto g = gestor();
        std::string f = "sin tocar";
        bool cancelado = false;
        EXPECT_TRUE(g->booSalvar(f, cancelado));
        EXPECT_TRUE(cancelado);
        EXPECT_EQ(f, "sin tocar");
    }
}

// No box of a restore names a folder by the descriptor that reaches it ("/proc/self/fd/N/..."),
// and none is shown twice: a block that unpacks whole but is no database, and a working folder on
// a disk with little room left at each step of the restore. The working database stays whole.
TEST_F(CopiaSeguridadTest, ARestoresBoxesNameItsFoldersAsTheUserKnowsThem) {
    ASSERT_TRUE(salvar(copia));
    const std::string noEsBd = archivoDe(dir / "Copias/nobd.OLM", std::string(60000, 'x'), "ZEPRAW11.MDB");
    const std::string bdAntes = platform::testing::md5sum(bd);
    auto restaurarMal = [&](const std::string& archivo) {
        ScopedMessageRecorder rec;
        bool cancelado = true;
        EXPECT_FALSE(restaurar(archivo, cancelado));
        const std::vector<std::string> cajas = textos(rec);
        EXPECT_FALSE(cajas.empty());
        platform::testing::cajasConNombresMostrados(cajas);
        EXPECT_EQ(platform::testing::md5sum(bd), bdAntes);
        EXPECT_EQ(platform::testing::sqliteIntegrityCheck(bd), "ok");
        return cajas;
    };
    {
        SCOPED_TRACE("a block that is no database");
        const auto cajas = restaurarMal(noEsBd);
        ASSERT_FALSE(cajas.empty());
        EXPECT_NE(cajas[0].find("_TmpCs/ZEPRAW11.MDB"), std::string::npos) << cajas[0];
    }
    // Room for less than the unpacked database, for it but not its copy in "_bak", for both but
    // not the converter's copy.
    const long usado = static_cast<long>(fs::file_size(bd) / 1024) + 8;
    for (const long libre : {40L, 150L, 260L}) {
        SCOPED_TRACE(std::to_string(libre) + " KB free");
        platform::testing::DiscoPequeno disco(trabajo, usado + libre);
        if (!disco.skipReason().empty()) GTEST_SKIP() << disco.skipReason();
        const auto cajas = restaurarMal(copia);
        ASSERT_EQ(cajas.size(), 1u) << ::testing::PrintToString(cajas);
    }
}

TEST(CopiaSeguridadAyudas, CompararFicheros) {
    TestDir dir;
    std::string diez(10000, 'a'), casi = diez;
    casi.back() = 'b';
    struct Caso {
        const char* nombre;
        std::string a, b;  // "-": no such file
        bool iguales;
        std::string resultado, detalle;
    } casos[] = {
        {"two empty files", "", "", true, "Iguales", ""},
        {"two full blocks", diez, diez, true, "Iguales", ""},
        {"the last byte differs", diez, casi, false, "Diferentes", "Contenido diferente"},
        {"sizes 10 and 11", std::string(10, 'x'), std::string(11, 'x'), false, "Diferentes", "Tamaño diferente"},
        {"a missing second file", "x", "-", false, "Error", "No se encuentra " + dir / "b"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        std::filesystem::remove(dir / "a");
        std::filesystem::remove(dir / "b");
        dir.put("a", c.a);
        if (c.b != "-") dir.put("b", c.b);
        ScopedMessageRecorder rec;
        std::string resultado, detalle;
        EXPECT_EQ(backup::UTL_FIC::booCompararFicheros(dir / "a", dir / "b", resultado, detalle), c.iguales);
        EXPECT_EQ(resultado, c.resultado);
        EXPECT_EQ(detalle, c.detalle);
        EXPECT_TRUE(rec.boxes().empty());
    }
}

TEST(CopiaSeguridadAyudas, ComprobarBaseDatos) {
    TestDir dir;
    const std::string bd = dir / "W.MDB";
    std::filesystem::copy_file(kPlantilla, bd);
    Database::open(bd)->createQueryDef("GUARDADA", "SELECT NIF FROM PERSONAS");
    const std::string texto = dir.put("texto.MDB", "no es una base de datos, sino un texto bastante largo");
    struct Caso {
        std::string bd;
        int32_t tipo;
        std::string nombre;
        bool hay;
        std::string titulo;  // of the box, empty: none
    } casos[] = {
        {bd, 1, "personas", true, ""},
        {bd, 1, "RESUMEN_DECLARANTES", false, ""},
        {bd, 2, "RESUMEN_DECLARANTES", true, ""},
        {bd, 2, "GUARDADA", true, ""},
        {bd, 2, "PERSONAS", false, ""},
        {bd, 3, "PERSONAS", false, ""},
        {texto, 1, "PERSONAS", false, "Comprobar Base de Datos"},
        {dir / "NO.MDB", 2, "X", false, "Comprobar Base de Datos"},
    };
    for (Caso& c : casos) {
        SCOPED_TRACE(c.bd + " " + c.nombre);
        ScopedMessageRecorder rec;
        EXPECT_EQ(backup::UTL_BAS::booComprobarBaseDatos(c.bd, c.tipo, c.nombre), c.hay);
        ASSERT_EQ(rec.boxes().size(), c.titulo.empty() ? 0u : 1u);
        if (!c.titulo.empty()) { EXPECT_EQ(rec.boxes()[0].title, c.titulo); }
        // The check leaves the file free for an exclusive opener.
        if (c.bd == bd) { EXPECT_NO_THROW(Database::open(bd, true, false)); }
    }
}

}  // namespace
