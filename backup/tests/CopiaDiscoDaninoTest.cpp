// A backup is read back from the disk it was written to before it takes its name: on a disk that
// damages one byte of the archive, as it is written or as it is read, the save fails with a box
// naming the archive, and what the user had at that path stays as it was. The disk is a FUSE file
// system of the tests' own (tests/disco) over a folder; the tests skip where FUSE cannot be used.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backup/clsGestorCopiaSeguridad.h"
#include "backup/tests/AyudasCopia.h"
#include "platform/MessageBox.h"
#include "platform/tests/IndependentDcl.h"
#include "platform/tests/TestDir.h"

namespace {

namespace fs = std::filesystem;
using platform::testing::TestDir;

// The damaging disk over a folder, mounted while the object lives.
class DiscoDanino {
public:
    DiscoDanino(const std::string& carpeta, const std::string& montaje, const std::string& nombre, long posicion,
                bool alEscribir)
        : m_montaje(montaje) {
#ifndef ZEPRA_DISCO_DANINO
        m_motivo = "the damaging disk was not built: libfuse3-dev is missing (scripts/install-deps)";
        (void)carpeta, (void)nombre, (void)posicion, (void)alEscribir;
#else
        if (::access("/dev/fuse", R_OK | W_OK) != 0) {
            m_motivo = "no /dev/fuse to mount the damaging disk through";
            return;
        }
        fs::create_directories(carpeta);
        fs::create_directories(montaje);
        const std::string orden = std::string("'") + ZEPRA_DISCO_DANINO + "' '" + carpeta + "' '" + montaje + "' '" +
                                  nombre + "' " + std::to_string(posicion) + (alEscribir ? " writes" : " reads") +
                                  " >/dev/null 2>&1";
        if (std::system(orden.c_str()) != 0) m_motivo = "the damaging disk could not be mounted through FUSE";
        m_montado = m_motivo.empty();
#endif
    }
    ~DiscoDanino() {
        if (m_montado) std::system(("fusermount3 -u '" + m_montaje + "' >/dev/null 2>&1").c_str());
    }
    DiscoDanino(const DiscoDanino&) = delete;
    DiscoDanino& operator=(const DiscoDanino&) = delete;
    const std::string& motivo() const { return m_motivo; }

private:
    std::string m_montaje;
    std::string m_motivo;
    bool m_montado = false;
};

class CopiaDiscoDaninoTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(trabajo);
        fs::copy_file(std::string(ZEPRA_APP_DIR) + "/ZEPRAW11VB.mdb", bd);
        backup::testing::sql(bd, "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'ANTES');");
    }
    // Saves the working database to the archive on the disk (an existing file is replaced); the
    // boxes shown.
    bool salvar(const std::string& idioma, std::vector<std::string>& cajas) {
        auto g = backup::testing::gestorConArchivo(trabajo, copia);
        g->strIdioma(idioma);
        g->booAgregarFichero("", "ZEPRAW11.MDB");
        platform::ScopedMessageRecorder rec;
        rec->script = {platform::Answer::Yes};
        bool cancelado = false;
        std::string elegido;
        const bool ok = g->booSalvar(elegido, cancelado) && !cancelado;
        cajas = backup::testing::textos(rec);
        return ok;
    }

    TestDir dir;
    std::string trabajo = dir / "Trabajo";
    std::string bd = trabajo + "/ZEPRAW11.MDB";
    std::string respaldo = dir / "respaldo";
    std::string montaje = dir / "disco";
    std::string copia = montaje + "/Copia Seguridad 130 2012.OLM";
};

TEST_F(CopiaDiscoDaninoTest, AnArchiveTheDiskDoesNotGiveBackFailsAndKeepsWhatWasThere) {
    // The archive is written under a name of its own beside the chosen one ".zepra-…": the disk
    // damages that file. A one-file archive's block starts at byte 185.
    struct Caso {
        const char* nombre;
        long posicion;
        bool alEscribir;
        bool anterior;  // a file of the user's at the chosen path
        const char* idioma;
    } casos[] = {
        {"a byte of the block, as written, over an earlier file", 185 + 700, true, true, "C"},
        {"a byte of the key, as written, over an earlier file", 20, true, true, "E"},
        {"a byte of the block, as read, at a new path", 185 + 40, false, false, "C"},
        {"the last byte of the header, as read, over an earlier file", 184, false, true, "E"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        DiscoDanino disco(respaldo, montaje, ".zepra-", c.posicion, c.alEscribir);
        if (!disco.motivo().empty()) GTEST_SKIP() << disco.motivo();
        fs::remove(respaldo + "/" + fs::path(copia).filename().string());
        if (c.anterior) std::ofstream(copia, std::ios::binary) << "lo que el usuario tenía";
        std::vector<std::string> cajas;
        EXPECT_FALSE(salvar(c.idioma, cajas));
        const bool es = std::string(c.idioma) == "C";
        // After the question whether to replace the earlier file, one box.
        ASSERT_EQ(cajas.size(), c.anterior ? 2u : 1u) << ::testing::PrintToString(cajas);
        EXPECT_EQ(cajas.back(),
                  std::string("Comprobar Copia Seguridad: ") +
                      (es ? "La copia de seguridad '" + copia +
                                "' no se lee igual que se escribió: el disco o la memoria USB puede estar "
                                "dañado."
                          : "'" + copia +
                                "' segurtasun kopia ez da idatzi zen bezala irakurtzen: diskoa edo USB "
                                "memoria kaltetuta egon daiteke.") +
                      (!c.anterior ? ""
                       : es        ? "\r\nSe conserva el fichero que había con ese nombre."
                                   : "\r\nIzen hori zuen fitxategia gordetzen da."));
        // What the user had is there as it was, and nothing the save wrote is left beside it.
        std::vector<std::string> entradas;
        for (const auto& e : fs::directory_iterator(respaldo)) entradas.push_back(e.path().filename());
        if (c.anterior) {
            EXPECT_EQ(TestDir::read(copia), "lo que el usuario tenía");
            EXPECT_EQ(entradas, std::vector<std::string>{fs::path(copia).filename()});
        } else {
            EXPECT_TRUE(entradas.empty()) << ::testing::PrintToString(entradas);
        }
    }
}

TEST_F(CopiaDiscoDaninoTest, ADiskThatDamagesNothingTakesTheArchive) {
    // Past the archive's end: the same disk, passing everything through.
    DiscoDanino disco(respaldo, montaje, ".zepra-", 1L << 40, true);
    if (!disco.motivo().empty()) GTEST_SKIP() << disco.motivo();
    std::ofstream(copia, std::ios::binary) << "lo que el usuario tenía";
    std::vector<std::string> cajas;
    ASSERT_TRUE(salvar("C", cajas)) << ::testing::PrintToString(cajas);
    EXPECT_EQ(cajas.size(), 1u) << ::testing::PrintToString(cajas);  // the question only
    ASSERT_TRUE(platform::testing::IndependentDcl::get().loaded()) << "libstorm (libstorm-dev) is needed";
    const std::string archivo = TestDir::read(copia);
    ASSERT_GT(archivo.size(), 185u);
    std::vector<uint8_t> fuera;
    ASSERT_TRUE(platform::testing::IndependentDcl::get().explode({archivo.begin() + 185, archivo.end()}, fuera));
    EXPECT_EQ(std::string(fuera.begin(), fuera.end()), TestDir::read(bd));
}

}  // namespace
