// The reading of a fixed-width data file through a test host: keys, ancestors, rejections, the
// format messages, the log of rejected lines, the character sets and an early stop.
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "import/AppImportacion.h"
#include "import/ProcesoImportacion.h"
#include "import/clsDatoImp.h"
#include "import/clsGesImportacion.h"
#include "platform/Database.h"
#include "platform/Encoding.h"
#include "platform/MessageBox.h"
#include "platform/tests/TestDir.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"

namespace {

using platform::testing::TestDir;
using Contador = import::SeguimientoImportacion::Contador;

// The script that SetUp runs into a new database. Its path starts from a compile-time macro, so it
// is not looked up from the directory the tests happen to run in.
const std::string kScript = std::string(ZEPRA_SOURCE_DIR) + "/import/tests/data/configuracion.sql";

// Rejects a taxpayer named RECHAZO, keeps the entity names of the data it is handed, and can
// stop the treatment after a given record.
class HostPrueba : public import::AppImportacion {
public:
    // Keeps the table name the process passes in, so a test can compare it with the one registered
    // in SetUp.
    void CargarFormato(std::string& p_strTabla) override { tabla = p_strTabla; }
    bool booRechazarTodo() const override { return rechazarTodo; }
    void booRechazarTodo(bool v) override { rechazarTodo = v; }
    bool booIdentificarRegistrosEspeciales(std::string&, std::string&, bool, std::string&) override { return false; }
    // Records what the process hands over before deciding anything. A refusal goes out through
    // p_booRechazar while the result stays true, so a rejected taxpayer is a normal outcome and
    // not a failed call.
    bool booValidar(vb::Collection& p_colDatos, const std::string& p_strEntidad, import::clsGesImportacion&,
                    std::string& p_strClave, std::string& p_strClavePadre, bool& p_booRechazar, bool&,
                    vb::Collection&) override {
        std::string entidades;
        for (const auto& e : p_colDatos) entidades += (entidades.empty() ? "" : ",") + e.key;
        // One line for each call, as key, parent key and the entities in hand:
        // "K_3:K_2:DECLARACION,DECLARANTE" is a child that arrived with its parent's data,
        // "K_2::DECLARANTE" a record without a parent.
        vistos.push_back(p_strClave + ":" + p_strClavePadre + ":" + entidades);
        for (const auto& v : p_colDatos.Sub(p_strEntidad)) {
            // Despite its name, nombres receives the trimmed value of each field of the record's
            // own entity, which is why the tests search it instead of reading a fixed position.
            nombres.push_back(vb::Trim(vb::CStr(v.value)));
            if (p_strEntidad == "DECLARANTE" && nombres.back() == "RECHAZO") p_booRechazar = true;
        }
        // Set while the record itself is still being accepted, so the rejection starts with the
        // line after it.
        if (p_strClave == pararEn) rechazarTodo = true;
        return true;
    }
    bool booImportar(vb::Collection&, const std::string&, vb::Collection&, std::string&, bool&, bool&, bool,
                     vb::Collection&) override {
        return true;
    }
    std::string tabla, pararEn;
    bool rechazarTodo = false;
    std::vector<std::string> vistos, nombres;
};

// Stands in for the import window: it counts the process's callbacks in memory and plays the user
// who presses cancel and answers the question about keeping the records.
class SeguimientoPrueba : public import::SeguimientoImportacion {
public:
    void InicializarContadores() override { contadores.clear(); }
    void Sumar(Contador c, int32_t i) override {
        // The key joins counter and entity, so kTotal, which is not an entity row, gets an entry
        // of its own like any other number.
        ++contadores[std::to_string(static_cast<int>(c)) + "/" + std::to_string(i)];
    }
    void AgregarRegistroGrid(const std::string&, const std::string&, int32_t) override { ++filasGrid; }
    void Avance(int64_t l, int64_t t) override {
        leidos = l;
        total = t;
        ++avances;
    }
    // Cancel counts as pressed from the given progress call on; 0 means that nobody cancels.
    bool booCancelarPulsado() override { return cancelarEn > 0 && avances >= cancelarEn; }
    bool booConservarLeidos(const std::string& m) override {
        motivo = m;
        return conservar;
    }
    int contador(Contador c, int32_t i) {
        // Looking up a missing key creates it with 0, so a counter that was never raised reads as
        // zero.
        return contadores[std::to_string(static_cast<int>(c)) + "/" + std::to_string(i)];
    }
    std::map<std::string, int> contadores;
    int filasGrid = 0, avances = 0, cancelarEn = 0;
    int64_t leidos = 0, total = 0;
    bool conservar = false;
    std::string motivo;
};

// A fresh database, manager and process for each test. The process is built from gestor and
// seguimiento, so both are declared before it; the directory comes first and is therefore
// destroyed last, after whatever uses its files.
class ProcesoImportacion : public ::testing::Test {
protected:
    TestDir dir;
    platform::ScopedMessageRecorder cajas;
    import::clsGesImportacion gestor;
    std::shared_ptr<HostPrueba> host = std::make_shared<HostPrueba>();
    SeguimientoPrueba seguimiento;
    import::ProcesoImportacion proceso{gestor, seguimiento};

    // The database is filled and closed before the manager opens it, and the format is registered
    // before a test reads, because procesar asks for format number 1.
    void SetUp() override {
        std::string bd = dir / "CONFIG.MDB";
        auto db = platform::Database::create(bd);
        db->executeScriptFile(kScript);
        db->close();
        ASSERT_TRUE(gestor.booInicializar(bd));
        ASSERT_TRUE(gestor.booAgregarFormato("FICHERO", bd, "FORMATO_IMPORTACION", "Fichero", false, ""));
        gestor.objAppImportacion = host;
        proceso.strFicheroLog = dir / "Importacion.Log";
    }
    // Each call writes datos.txt anew, so one test can read several different files in a row with
    // the same process.
    bool procesar(const std::string& p_strDatos, const std::string& p_strJuego = "ANSI") {
        return proceso.ProcesarFichero(dir.put("datos.txt", p_strDatos), 1, p_strJuego);
    }
    std::string mensaje(const char* c) { return gestor.objGestorMensajes.strMensaje(c); }
};

// A letter, the nine characters 12345678Z and a name padded with blanks to 20, 30 characters in
// all. The child line below repeats the same nine characters after its own letter.
const std::string kPadre = "D12345678ZJUAN PEREZ          ";
const std::string kHija = "R12345678Z1T0000000100";

// The lines are, in order: a child with no parent yet, a parent, its child, an unknown line, a
// parent the host refuses, that parent's child, a parent again and a lower-case child ended by a
// bare line feed.
TEST_F(ProcesoImportacion, ParentsAndChildrenWithTheirAncestors) {
    std::string datos = kHija + "\r\n" + kPadre + "\r\n" + kHija + "\r\n" + "X no es nada\r\n" +
                        "D99999999RRECHAZO             \r\n" + "R99999999R2T0000000200\r\n" + kPadre + "\r\n" +
                        "r12345678z3t0000000300\n";
    EXPECT_TRUE(procesar(datos));
    EXPECT_EQ(host->tabla, "FORMATO_IMPORTACION");
    // Rejected lines use up keys too: the orphan on the first line took K_1 and the child of
    // RECHAZO took K_5, both without reaching the host. The unknown X line took none, so RECHAZO
    // is K_4.
    EXPECT_EQ(host->vistos,
              (std::vector<std::string>{"K_2::DECLARANTE", "K_3:K_2:DECLARACION,DECLARANTE", "K_4::DECLARANTE",
                                        "K_6::DECLARANTE", "K_7:K_6:DECLARACION,DECLARANTE"}));
    std::vector<std::string> claves;
    for (const auto& e : proceso.m_colDatos)
        claves.push_back(e.key + "<" + e.value.as<import::clsDatoImp>()->strClavePadre);
    // K_4 reached the host but was refused, so it is absent from the store.
    EXPECT_EQ(claves, (std::vector<std::string>{"K_2<", "K_3<K_2", "K_6<", "K_7<K_6"}));
    EXPECT_TRUE(proceso.m_booHayDatos);
    EXPECT_EQ(seguimiento.contador(Contador::Procesados, 0), 3);
    EXPECT_EQ(seguimiento.contador(Contador::Procesados, 1), 4);
    EXPECT_EQ(seguimiento.contador(Contador::Correctos, 1), 2);
    EXPECT_EQ(seguimiento.contador(Contador::Correctos, 0), 2);
    EXPECT_EQ(seguimiento.contador(Contador::Rechazados, 0), 1);
    EXPECT_EQ(seguimiento.contador(Contador::Rechazados, 1), 2);
    // The total also takes in the X line, which belongs to no entity: 1 + 2 + 1 = 4.
    EXPECT_EQ(seguimiento.contador(Contador::Rechazados, import::SeguimientoImportacion::kTotal), 4);
    EXPECT_EQ(seguimiento.filasGrid, 4);
    EXPECT_EQ(seguimiento.leidos, seguimiento.total);
    // The log, byte for byte: the host mapping has made the lower-case line capitals.
    const std::string asociar = mensaje("M_ERROR_ASOCIAR");
    // The number in front counts rejections, not file lines: the X line is the fourth of the file
    // and the second of the log. Trailing blanks of a rejected line are kept.
    std::string esperado = "      1  " + kHija + "\r\n \r\n          * " + asociar + "\r\n \r\n" +
                           "      2  X NO ES NADA\r\n \r\n          * " + mensaje("M_FORMATO_NO_TRATABLE_BIS") +
                           "\r\n \r\n" + "      3  D99999999RRECHAZO             \r\n \r\n          * " +
                           "Declarante rechazado\r\n \r\n" + "      4  R99999999R2T0000000200\r\n \r\n          * " +
                           asociar + "\r\n \r\n";
    // The log is written in Windows-1252, so it is converted before the comparison with the UTF-8
    // text.
    EXPECT_EQ(platform::fromCp1252(TestDir::read(proceso.strFicheroLog)), esperado);
    EXPECT_TRUE(cajas.boxes().empty());
}

// Two readings: one in which the host stops the treatment after its first record, and one with
// more rejections than the log accepts.
TEST_F(ProcesoImportacion, RejectAllAndTheLogLimit) {
    host->pararEn = "K_1";
    EXPECT_TRUE(procesar(kPadre + "\r\n" + kHija + "\r\n" + kHija + "\r\n"));
    // Once everything is to be rejected, the two remaining lines are no longer shown to the host,
    // yet each is counted and logged with its reason.
    EXPECT_EQ(host->vistos.size(), 1u);
    EXPECT_EQ(proceso.lngRechazados, 2);
    std::string log = TestDir::read(proceso.strFicheroLog);
    int veces = 0;
    for (size_t p = log.find("* No se tratan"); p != std::string::npos; p = log.find("* No se tratan", p + 1)) ++veces;
    EXPECT_EQ(veces, 2);

    host->pararEn.clear();
    std::string muchas;
    // 510 unknown lines, ten over the 500 that the log takes; the counters must go on to 510 all
    // the same.
    for (int i = 0; i < 510; ++i) muchas += "Q" + std::to_string(i) + "\r\n";
    EXPECT_TRUE(procesar(muchas));
    EXPECT_EQ(proceso.lngRechazados, 510);
    EXPECT_EQ(seguimiento.contador(Contador::Rechazados, import::SeguimientoImportacion::kTotal), 510);
    log = TestDir::read(proceso.strFicheroLog);
    // Rejection 500 is the line made with i = 499. That number also shows that the second reading
    // counts from 1 again and does not go on from the two earlier rejections.
    EXPECT_NE(log.find("    500  Q499\r\n"), std::string::npos);
    EXPECT_EQ(log.find("    501  "), std::string::npos);
    EXPECT_FALSE(proceso.m_booHayDatos);
}

TEST_F(ProcesoImportacion, AsciiFilesAreCodePage850) {
    // Byte A4 is a small ñ in code page 850 and the currency sign in Windows-1252. The hex escape
    // ends at the O, which is no hex digit.
    const std::string linea = "D12345678ZMU\xA4OZ               \r\n";
    auto tiene = [&](const char* n) {
        return std::find(host->nombres.begin(), host->nombres.end(), n) != host->nombres.end();
    };
    EXPECT_TRUE(procesar(linea, " ascii "));
    // The small ñ arrives as a capital because the text is also put in capitals. The blanks and
    // lower case of " ascii " must not matter to the choice of character set.
    EXPECT_TRUE(tiene("MUÑOZ"));
    host->nombres.clear();
    EXPECT_TRUE(procesar(linea, "ANSI"));
    // Shows that the record did reach the host, so the next check fails on the name itself and not
    // on an empty list.
    EXPECT_FALSE(host->nombres.empty());
    EXPECT_FALSE(tiene("MUÑOZ"));
}

// The same three lines are read twice with a cancel at the second progress call; the answer of
// booConservarLeidos alone decides whether the store keeps what was read. Both readings return
// false.
TEST_F(ProcesoImportacion, ACancelPartWayIsToldAndKeepsRecordsOnlyWhenAsked) {
    seguimiento.cancelarEn = 2;
    EXPECT_FALSE(procesar(kPadre + "\r\n" + kHija + "\r\n" + kHija + "\r\n"));
    EXPECT_EQ(seguimiento.motivo, "La lectura del fichero se canceló antes de su final.");
    EXPECT_EQ(proceso.m_colDatos.Count(), 0);
    EXPECT_FALSE(proceso.m_booHayDatos);
    seguimiento.conservar = true;
    // The count of progress calls carries over between readings and would otherwise cancel the
    // second one at once.
    seguimiento.avances = 0;
    EXPECT_FALSE(procesar(kPadre + "\r\n" + kHija + "\r\n" + kHija + "\r\n"));
    // The parent and the first child were stored before the cancel was noticed; the third line was
    // not.
    EXPECT_EQ(proceso.m_colDatos.Count(), 2);
    EXPECT_TRUE(proceso.m_booHayDatos);
    // Without a host the file is not read.
    gestor.objAppImportacion.reset();
    EXPECT_FALSE(procesar(kPadre + "\r\n"));
    ASSERT_FALSE(cajas.boxes().empty());
    EXPECT_EQ(cajas.boxes().back().title, "Procesar Fichero");
}

}  // namespace

namespace {

// Entries that cannot reach the log are told once, and the reading goes on.
TEST_F(ProcesoImportacion, ALogThatCannotBeWrittenIsToldOnce) {
    proceso.strFicheroLog = dir / "no-existe/Importacion.Log";
    EXPECT_TRUE(procesar("Q1\r\nQ2\r\n" + kPadre + "\r\n"));
    // Two lines are rejected, so a message for each failed log entry would give two boxes here.
    ASSERT_EQ(cajas.boxes().size(), 1u);
    EXPECT_EQ(cajas.boxes()[0].title, "Procesar Fichero");
    EXPECT_NE(cajas.boxes()[0].text.find("no-existe/Importacion.Log"), std::string::npos);
    EXPECT_EQ(proceso.lngRechazados, 2);
    EXPECT_EQ(proceso.m_colDatos.Count(), 1);
}

}  // namespace
