/*
 * Packs a help folder into a zip package and installs it back, checking the disk and the message
 * boxes on the way. Packing gives the files aliases such as A00001.DAT and writes an index,
 * A00000.DAT, whose lines tie alias, file name and folder together. Installing follows that index,
 * replaces the target folder whole and leaves a stamp of the package in an ini beside it; a
 * package with the same stamp is then skipped. A failure must leave the old folder and no stamp,
 * so the tests compare whole trees and look for leftovers.
 */
#include "tools/clsInstalacionKPQ.h"

#include <sys/stat.h>

#include <filesystem>
#include <regex>

#include <gtest/gtest.h>
#include <zip.h>

#include "platform/FailureCause.h"
#include "platform/MessageBox.h"
#include "platform/tests/RunFolder.h"
#include "platform/tests/TestDir.h"
#include "tools/clsCompresorZip.h"

namespace fs = std::filesystem;
using namespace platform::testing;
using tools::clsInstalacionKPQ;

namespace {

// A program folder with a help folder, the developer marker and a scratch folder.
struct Programa {
    TestDir dir;
    std::string prog = dir / "prog";
    std::string kpq = prog + "/_HTML.KPQ";
    std::string html = prog + "/_HTML";
    // Packing is refused when the marker ini is gone or the settings are empty; the tests use both
    // ways.
    tools::AjustesGeneradorKPQ ajustes{dir / "marca", dir / "marca/marca.ini", dir / "scratch"};

    Programa() {
        dir.put("prog/_HTML/index.htm", "<html>indice</html>");
        // The length is given because the bytes hold a NUL, at which a plain literal would be cut:
        // four bytes up to the G, the NUL and one more make 6.
        dir.put("prog/_HTML/img/logo.png", std::string("\x89PNG\0\1", 6));
        dir.put("prog/_HTML/img/iconos/a.gif", "GIF89a");
        dir.put("prog/_HTML/css/estilo.css", "body{}");
        dir.put("marca/marca.ini", "[x]\r\n");
        fs::create_directories(dir / "Temp");
    }
    // diff -r exits with 0 only when both trees hold the same names and contents. The quotes allow
    // blanks in the paths.
    bool iguales(const std::string& a, const std::string& b) const {
        return std::system(("diff -r '" + a + "' '" + b + "' >/dev/null 2>&1").c_str()) == 0;
    }
    // Nothing left behind: no work folder in the temporary folder, no new folder beside the target.
    void sinRestos() const {
        EXPECT_TRUE(platform::testing::madeInRunFolder().empty());
        // rfind with start 0 can match only at the beginning, so a result of 0 means that the name
        // starts with "._HTML".
        for (const auto& e : fs::directory_iterator(prog))
            EXPECT_NE(e.path().filename().string().rfind("._HTML", 0), 0u) << e.path();
    }
};

// Error output is merged in, so a failing unzip shows its reason in the compared text.
std::string unzip(const std::string& args) { return capture("unzip " + args + " 2>&1"); }

// A package made by hand: the index text and the entries (name, contents) that go with it.
void paquete(const TestDir& dir, const std::string& kpq, const std::string* indice,
             const std::vector<std::pair<std::string, std::string>>& entradas) {
    // A folder outside prog, so the hand-made files are not taken for leftovers of the installer.
    // The substr calls below cut the root and its slash, as dir.put is given paths relative to
    // dir.
    std::string carpeta = dir / ("hecho" + std::to_string(std::rand()));
    tools::clsCompresorZip zip;
    // A null index makes a package without A00000.DAT, which is not the same as one with an empty
    // index.
    if (indice) zip.AddFile(dir.put(carpeta.substr(dir.path().size() + 1) + "/A00000.DAT", *indice));
    for (const auto& [nombre, datos] : entradas)
        zip.AddFile(dir.put(carpeta.substr(dir.path().size() + 1) + "/" + nombre, datos));
    // ASSERT_ returns from this helper only, which must therefore be void; the calling test goes
    // on.
    ASSERT_TRUE(zip.booComprimir(kpq));
}

// A package written entry by entry under the names given, folders included as they stand.
void paqueteCrudo(const std::string& kpq, const std::vector<std::pair<std::string, std::string>>& entradas) {
    int err = 0;
    // ZIP_TRUNCATE discards a package already at that path, so no older entries mix in.
    zip_t* z = zip_open(kpq.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    for (const auto& [nombre, datos] : entradas) {
        // libzip does not copy the buffer, and the last 0 tells it not to free it. The data is
        // read in zip_close, so entradas must live until then.
        zip_source_t* src = zip_source_buffer(z, datos.data(), datos.size(), 0);
        ASSERT_GE(zip_file_add(z, nombre.c_str(), src, ZIP_FL_ENC_UTF_8), 0) << nombre;
    }
    // The archive is written here; up to this point the entries are only queued.
    ASSERT_EQ(zip_close(z), 0);
}

}  // namespace

TEST(clsInstalacionKPQ, BuildsAPackageThatUnzipReadsAndInstallsItOnce) {
    Programa p;
    platform::ScopedMessageRecorder boxes;
    // Answers the single question that packing asks. Installing asks nothing, so the count of
    // boxes stays at one to the end of the test.
    boxes->script = {platform::Answer::Yes};
    clsInstalacionKPQ kpq(p.ajustes);
    ASSERT_TRUE(kpq.booGenerarPaquete_KPQ(p.kpq));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].buttons, platform::Buttons::YesNo);
    EXPECT_TRUE(fs::is_empty(p.dir / "scratch"));

    std::string lista = unzip("-l '" + p.kpq + "'");
    for (const char* e : {"A00000.DAT", "A00001.DAT", "A00002.DAT", "A00003.DAT", "A00004.DAT"})
        EXPECT_NE(lista.find(e), std::string::npos) << e << lista;
    // Four content files plus the index.
    EXPECT_NE(lista.find("5 files"), std::string::npos) << lista;
    // Each folder's sub-folders come before its own files.
    EXPECT_EQ(unzip("-p '" + p.kpq + "' A00000.DAT"),
              "A00001.DAT | estilo.css | css\r\n"
              "A00002.DAT | a.gif | img\\iconos\r\n"
              "A00003.DAT | logo.png | img\r\n"
              "A00004.DAT | index.htm | \r\n");
    // The index lists a.gif second, so the alias A00002 must hold that file's bytes.
    EXPECT_EQ(unzip("-p '" + p.kpq + "' A00002.DAT"), "GIF89a");

    // Set aside as the reference. The new _HTML made next, with one foreign file, shows that the
    // installation replaces the folder and does not merge into it.
    fs::rename(p.html, p.prog + "/original");
    p.dir.put("prog/_HTML/viejo.htm", "de un paquete anterior");
    ASSERT_TRUE(kpq.booInstalarPaquete_KPQ(p.kpq));
    EXPECT_TRUE(p.iguales(p.prog + "/original", p.html));
    EXPECT_EQ(readFile(p.prog + "/_HTML.ini"), "[KPQ]\r\nHASH=" + clsInstalacionKPQ::strHashArchivo(p.kpq) + "\r\n");
    p.sinRestos();
    EXPECT_EQ(boxes.boxes().size(), 1u);

    // The same stamp again: the folder is not touched.
    p.dir.put("prog/_HTML/propio.txt", "del usuario");
    struct stat antes {
    }, despues{};
    ::stat(p.html.c_str(), &antes);
    EXPECT_TRUE(kpq.booInstalarPaquete_KPQ(p.kpq));
    kpq.GestionarArchivoKPQ(p.kpq);
    ::stat(p.html.c_str(), &despues);
    // The same inode means that the folder was not swapped for a new one, which equal contents
    // alone would not show.
    EXPECT_EQ(antes.st_ino, despues.st_ino);
    EXPECT_TRUE(fs::exists(p.html + "/propio.txt"));
    EXPECT_EQ(boxes.boxes().size(), 1u);
}

TEST(clsInstalacionKPQ, WithoutTheDeveloperMarkerAMissingPackageChangesNothing) {
    Programa p;
    platform::ScopedMessageRecorder boxes;
    clsInstalacionKPQ producto;  // this build's settings are empty
    EXPECT_FALSE(producto.booGenerarPaquete_KPQ(p.kpq));
    fs::remove(p.dir / "marca/marca.ini");
    clsInstalacionKPQ sinIni(p.ajustes);
    EXPECT_FALSE(sinIni.booGenerarPaquete_KPQ(p.kpq));
    sinIni.GestionarArchivoKPQ(p.kpq);
    EXPECT_FALSE(fs::exists(p.kpq));
    EXPECT_TRUE(boxes.boxes().empty());

    // The last twelve digits are the size in bytes, padded with zeros: "<html>indice</html>" has 6
    // + 6 + 7 = 19.
    EXPECT_TRUE(std::regex_match(clsInstalacionKPQ::strHashArchivo(p.html + "/index.htm"),
                                 std::regex(R"(\d{8}-\d{6}-000000000019)")));
    // A file that does not exist gets a fixed stamp with size 0 instead of an error.
    EXPECT_EQ(clsInstalacionKPQ::strHashArchivo(p.kpq), "20000101-000000-000000000000");
}

TEST(clsInstalacionKPQ, IndexFieldsAreTrimmedAndSubFoldersMade) {
    Programa p;
    platform::ScopedMessageRecorder boxes;
    // Empty lines are skipped, blanks around the bars are dropped, and both backslash and slash
    // separate folder levels. The folder "uno" serves two entries.
    const std::string indice =
        "\r\n  A00001.DAT|raiz.htm|  \r\nA00002.DAT  |  b.htm | uno\\dos \r\n\r\nA00003.DAT | c.htm | uno/tres\r\n";
    paquete(p.dir, p.kpq, &indice, {{"A00001.DAT", "r"}, {"A00002.DAT", "b"}, {"A00003.DAT", "c"}});
    ASSERT_TRUE(clsInstalacionKPQ(p.ajustes).booInstalarPaquete_KPQ(p.kpq));
    EXPECT_EQ(readFile(p.html + "/raiz.htm"), "r");
    EXPECT_EQ(readFile(p.html + "/uno/dos/b.htm"), "b");
    EXPECT_EQ(readFile(p.html + "/uno/tres/c.htm"), "c");
    EXPECT_FALSE(fs::exists(p.html + "/index.htm"));  // the old contents are replaced whole
    p.sinRestos();
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST(clsInstalacionKPQ, AFailedInstallationKeepsTheOldFolder) {
    // With "a\..\..\fuera" the first ".." returns to the root and the second climbs out of it. In
    // "movimiento fallido" the first entry puts a file named x in place, so the second cannot make
    // a folder x: this failure comes midway, when part of the package has already been handled.
    struct Caso {
        const char* nombre;
        const char* indice;  // nullptr: no index in the package
        std::vector<std::pair<std::string, std::string>> entradas;
        const char* aviso;  // the first box
    } casos[] = {
        {"sube", "A00001.DAT | x.htm | ..\r\n", {{"A00001.DAT", "x"}}, "contiene una entrada no válida"},
        {"sube dentro",
         "A00001.DAT | x.htm | a\\..\\..\\fuera\r\n",
         {{"A00001.DAT", "x"}},
         "contiene una entrada no válida"},
        {"absoluta", "A00001.DAT | x.htm | /tmp\r\n", {{"A00001.DAT", "x"}}, "contiene una entrada no válida"},
        {"nombre con ruta", "A00001.DAT | ../x.htm | \r\n", {{"A00001.DAT", "x"}}, "contiene una entrada no válida"},
        {"alias con ruta", "../A00001.DAT | x.htm | \r\n", {{"A00001.DAT", "x"}}, "contiene una entrada no válida"},
        {"alias ausente", "A00001.DAT | x.htm | \r\nA00009.DAT | y.htm | \r\n", {{"A00001.DAT", "x"}}, "Origen: "},
        {"movimiento fallido",
         "A00001.DAT | x | \r\nA00002.DAT | y | x\r\n",
         {{"A00001.DAT", "x"}, {"A00002.DAT", "y"}},
         "No se pudo crear la carpeta"},
        {"sin indice", nullptr, {{"A00001.DAT", "x"}}, "No se encuentra el archivo de índices"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Programa p;
        platform::ScopedMessageRecorder boxes;
        std::string indice = c.indice ? c.indice : "";
        paquete(p.dir, p.kpq, c.indice ? &indice : nullptr, c.entradas);
        // Taken before the attempt as the reference. Its name does not begin with "._HTML", so
        // sinRestos passes over it.
        fs::copy(p.html, p.prog + "/copia", fs::copy_options::recursive);
        EXPECT_FALSE(clsInstalacionKPQ(p.ajustes).booInstalarPaquete_KPQ(p.kpq));
        EXPECT_TRUE(p.iguales(p.prog + "/copia", p.html));
        // A stamp left by a failure would make the next attempt take the package as installed and
        // skip it.
        EXPECT_FALSE(fs::exists(p.prog + "/_HTML.ini"));
        EXPECT_FALSE(fs::exists(p.dir / "tmp/x.htm"));
        p.sinRestos();
        // The precise cause comes first and the general notice last; further boxes between them
        // are allowed.
        ASSERT_GE(boxes.boxes().size(), 2u);
        EXPECT_NE(boxes.boxes()[0].text.find(c.aviso), std::string::npos) << boxes.boxes()[0].text;
        EXPECT_EQ(boxes.boxes().back().text, "No se pudo instalar correctamente el paquete '" + p.kpq + "'.");
    }
}

// In the session's language, naming the package.
TEST(clsInstalacionKPQ, AMissingOrDamagedPackageSaysSoTwice) {
    // The @ marks the place of the package path, which is known only once Programa exists.
    const struct {
        const char *idioma, *falta, *danado, *fallo;
    } casos[] = {
        {"C", "No se encontró el paquete de instalación: '@'.",
         "No se pudo descomprimir el paquete de instalación '@'.", "No se pudo instalar correctamente el paquete '@'."},
        {"E", "Ez da aurkitu instalazio-paketea: '@'.", "Ezin izan da '@' instalazio-paketea deskonprimitu.",
         "Ezin izan da '@' paketea behar bezala instalatu."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.idioma);
        Programa p;
        platform::setCauseLanguage(c.idioma);
        // Each text holds one @. Without it find would give npos and replace would throw.
        const auto con = [&](std::string t) { return t.replace(t.find('@'), 1, p.kpq); };
        platform::ScopedMessageRecorder boxes;
        clsInstalacionKPQ kpq(p.ajustes);
        EXPECT_FALSE(kpq.booInstalarPaquete_KPQ(p.kpq));
        ASSERT_EQ(boxes.boxes().size(), 2u);
        EXPECT_EQ(boxes.boxes()[0].text, con(c.falta));
        EXPECT_EQ(boxes.boxes()[1].text, con(c.fallo));
        // Plain text under the package's name leads to the second kind of failure. The recorder
        // keeps the earlier boxes, hence the indices 2 and 3.
        p.dir.put("prog/_HTML.KPQ", "no es un zip");
        EXPECT_FALSE(kpq.booInstalarPaquete_KPQ(p.kpq));
        ASSERT_EQ(boxes.boxes().size(), 4u);
        EXPECT_EQ(boxes.boxes()[2].text, con(c.danado));
        EXPECT_EQ(boxes.boxes()[3].text, con(c.fallo));
        EXPECT_TRUE(fs::exists(p.html + "/index.htm"));
        p.sinRestos();
    }
    // The language outlives this test, so later ones need the usual value back.
    platform::setCauseLanguage("C");
}

// Folder levels that are one blank and hidden names, in the package and in its index: the
// installation ends, the next one replaces the folder whole, and nothing stays behind.
TEST(clsInstalacionKPQ, BlankLevelsAndHiddenNamesInstallAndLeaveNothing) {
    Programa p;
    platform::ScopedMessageRecorder boxes;
    const std::string indice = "A00001.DAT | x.htm | a\\ \\b\r\nA00002.DAT | .oculto | \r\n";
    // The last three entries are not in the index and are there only to be unpacked and cleared
    // away: one below a blank level, one hidden and one in a hidden folder.
    paqueteCrudo(p.kpq, {{"A00000.DAT", indice},
                         {"A00001.DAT", "x"},
                         {"A00002.DAT", "o"},
                         {"a/ /x.dat", "en un nivel blanco"},
                         {".resto", "oculto"},
                         {"c/.d/e.dat", "bajo una carpeta oculta"}});
    clsInstalacionKPQ kpq(p.ajustes);
    ASSERT_TRUE(kpq.booInstalarPaquete_KPQ(p.kpq));
    EXPECT_EQ(readFile(p.html + "/a/ /b/x.htm"), "x");
    EXPECT_EQ(readFile(p.html + "/.oculto"), "o");
    p.sinRestos();
    // A second package replaces that folder, blank level and hidden file with it.
    paquete(p.dir, p.kpq, &indice, {{"A00001.DAT", "y"}, {"A00002.DAT", "p"}});
    ASSERT_TRUE(kpq.booInstalarPaquete_KPQ(p.kpq));
    EXPECT_EQ(readFile(p.html + "/a/ /b/x.htm"), "y");
    p.sinRestos();
    // sinRestos looks only at how names start; this finds a folder left with ".anterior." anywhere
    // in its name.
    for (const auto& e : fs::directory_iterator(p.prog))
        EXPECT_EQ(e.path().filename().string().find(".anterior."), std::string::npos) << e.path();
    EXPECT_TRUE(boxes.boxes().empty());
}
