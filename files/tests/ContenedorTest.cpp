// The multi-file container: entry heads, adding and extracting files, and containers that
// are damaged or hold names that are no plain file names.
#include <fstream>

#include "files/B_FICHEROS_ESPECIALES.h"
#include "files/clsFicheroMultiple.h"
#include "files/tests/Formatos.h"
#include "platform/Files.h"
#include "platform/tests/TestDir.h"

namespace files::test {
namespace {

// Fixture that keeps containers and source files in a throw-away folder. Sources usually go under
// "origen", so that extracting beside the container does not meet a file of the same name.
class Contenedor : public ConCajas {
protected:
    // Creates missing parent folders and replaces an existing file. The stream is a temporary, so
    // the file is flushed and closed before the path is returned; binary mode keeps "\r\n" and
    // other bytes unchanged.
    std::string poner(const std::string& nombre, const std::string& bytes) {
        std::string ruta = carpeta + "/" + nombre;
        std::filesystem::create_directories(std::filesystem::path(ruta).parent_path());
        std::ofstream(ruta, std::ios::binary) << bytes;
        return ruta;
    }
    static std::string leer(const std::string& ruta) {
        std::string bytes;
        EXPECT_TRUE(platform::readFileBytes(ruta, bytes)) << ruta;
        return bytes;
    }
    // Has to be declared before `carpeta`, whose initializer reads its path.
    platform::testing::TestDir dir;
    std::string carpeta = dir.path();
};

TEST_F(Contenedor, CabeceraYViajeDeIdaYVuelta) {
    std::string grande;
    // 7 and 256 share no factor, so the bytes run through all 256 values, among them zero, line
    // ends and braces, which must not be taken for part of a head.
    for (int i = 0; i < 5000; ++i) grande += static_cast<char>(i * 7 % 256);
    std::string vacio = poner("origen/A.TXT", "");
    std::string cinco = poner("origen/B.BIN", grande);
    std::string ruta = carpeta + "/cont.dat";
    clsFicheroMultiple c;
    ASSERT_TRUE(c.booCrear(ruta));
    EXPECT_EQ(c.lngItemNumero(), 0);
    ASSERT_TRUE(c.booAgregarFichero(vacio, " informe "));
    // The head is a nine-digit length, a blank, then size, name and description in braces. The 23
    // counts the text after the blank including "\r\n": 3 + 1 + 7 + 1 + 9 + 2. The description is
    // stored trimmed.
    EXPECT_EQ(leer(ruta), "000000023 {0},{A.TXT},{informe}\r\n");
    EXPECT_EQ(c.lngItemPosicion(1), 34);  // the container's length plus 1
    ASSERT_TRUE(c.booAgregarFichero(cinco, "datos"));
    EXPECT_EQ(c.lngItemNumero(), 2);
    EXPECT_EQ(c.strItemNombre(2), "B.BIN");
    EXPECT_EQ(c.strItemDescripcion(2), "datos");
    EXPECT_EQ(c.lngItemTamaño(2), 5000);
    // The second head follows the first file's last byte: 34 + 0 + 10 + 24.
    EXPECT_EQ(c.lngItemPosicion(2), 68);
    // Items count from 1; an index outside the range gives an empty text or 0.
    EXPECT_EQ(c.strItemNombre(3), "");
    EXPECT_EQ(c.lngItemTamaño(0), 0);

    // Opened again by another object: the same items; extracted beside the container.
    clsFicheroMultiple otro;
    ASSERT_TRUE(otro.booAbrir(ruta));
    EXPECT_EQ(otro.lngItemNumero(), 2);
    std::string destino;
    // Index 0 extracts all items under their stored names and ignores the name passed. An empty
    // destination is replaced by the container's folder, handed back with a trailing slash.
    ASSERT_TRUE(otro.booExtraerFichero(0, destino, "ignorado"));
    EXPECT_EQ(destino, carpeta + "/");
    EXPECT_EQ(leer(carpeta + "/A.TXT"), "");
    EXPECT_EQ(leer(carpeta + "/B.BIN"), grande);
    std::string otraCarpeta = carpeta + "/origen";
    ASSERT_TRUE(otro.booExtraerFichero(2, otraCarpeta, "copia.bin"));
    EXPECT_EQ(leer(carpeta + "/origen/copia.bin"), grande);
    EXPECT_TRUE(cajas.boxes().empty());

    // Creating over an existing container empties it and drops the items the object held.
    ASSERT_TRUE(c.booCrear(ruta));
    EXPECT_EQ(c.lngItemNumero(), 0);
    EXPECT_EQ(leer(ruta), "");
}

TEST_F(Contenedor, ExtraerSobreUnFicheroPregunta) {
    std::string ruta = carpeta + "/cont.dat";
    clsFicheroMultiple c;
    ASSERT_TRUE(c.booCrear(ruta));
    ASSERT_TRUE(c.booAgregarFichero(poner("origen/A.TXT", "nuevo"), ""));
    poner("A.TXT", "viejo");
    std::string destino;
    // Answers are queued before the call that asks. No makes the extraction return false and
    // leaves the old file untouched.
    cajas->script.push_back(platform::Answer::No);
    EXPECT_FALSE(c.booExtraerFichero(1, destino, ""));
    EXPECT_EQ(leer(carpeta + "/A.TXT"), "viejo");
    ASSERT_EQ(cajas.boxes().size(), 1u);
    EXPECT_EQ(cajas.boxes()[0].buttons, platform::Buttons::YesNo);
    cajas->script.push_back(platform::Answer::Yes);
    EXPECT_TRUE(c.booExtraerFichero(1, destino, ""));
    EXPECT_EQ(leer(carpeta + "/A.TXT"), "nuevo");
}

TEST_F(Contenedor, NombresYDescripcionesQueNoSeGuardan) {
    std::string ruta = carpeta + "/cont.dat";
    clsFicheroMultiple c;
    ASSERT_TRUE(c.booCrear(ruta));
    // A value ends at its first "}", so "a}b" would read back as "a"; the description is refused
    // and nothing is written.
    EXPECT_FALSE(c.booAgregarFichero(poner("a.txt", "x"), "a}b"));
    EXPECT_FALSE(c.booAgregarFichero(carpeta + "/no_existe", "x"));
    EXPECT_EQ(leer(ruta), "");
    // Two refusals leave three boxes: the first comes from composing the head, the last names the
    // missing source file.
    ASSERT_EQ(cajas.boxes().size(), 3u);
    EXPECT_EQ(cajas.boxes()[0].title, "Componer Registro");
    EXPECT_EQ(cajas.boxes()[2].title, "Agregar Archivo: '" + carpeta + "/no_existe'.");
    // Neither created nor opened, so there is no container to add to.
    clsFicheroMultiple cerrado;
    EXPECT_FALSE(cerrado.booAgregarFichero(poner("a.txt", "x"), ""));
}

TEST_F(Contenedor, ContenedoresDanados) {
    // In order: the file ends before the 23 characters its head announces; the head has one value
    // where three are needed; the size 99 exceeds the 3 bytes that follow; the head length 999
    // runs past the end of the file.
    struct {
        const char* nombre;
        std::string bytes;
    } casos[] = {
        {"corto", "000000023 "},
        {"sin valores", "000000005 {1}\r\nx"},
        {"tamano mayor", "000000014 {99},{B},{d}\r\nxyz"},
        {"cabecera larga", "000000999 {1},{B},{d}\r\nx"},
    };
    for (const auto& c : casos) {
        cajas->boxes.clear();
        std::string ruta = poner("danado.dat", c.bytes);
        clsFicheroMultiple m;
        EXPECT_FALSE(m.booAbrir(ruta)) << c.nombre;
        // A failed open leaves the object without a name and without items.
        EXPECT_EQ(m.strNombre(), "") << c.nombre;
        EXPECT_EQ(m.lngItemNumero(), 0) << c.nombre;
    }
    // A stored name with folders in it would be written outside the chosen folder.
    poner("sub/x", "");
    // The head itself is well formed, its 20 characters counted correctly, so opening succeeds and
    // the name is only refused on extraction.
    std::string ruta = poner("malo.dat", "000000020 {1},{../fuera},{d}\r\nx");
    clsFicheroMultiple m;
    ASSERT_TRUE(m.booAbrir(ruta));
    std::string destino = carpeta + "/sub";
    EXPECT_FALSE(m.booExtraerFichero(0, destino, ""));
    // From "sub", the stored "../fuera" would land here, one folder up.
    EXPECT_FALSE(std::filesystem::exists(carpeta + "/fuera"));
    // Under a name of the caller's own it is written.
    EXPECT_TRUE(m.booExtraerFichero(1, destino, "dentro"));
    EXPECT_EQ(leer(destino + "/dentro"), "x");
}

TEST_F(Contenedor, TextosDeIndice) {
    vb::Collection v = vb::Collection::New();
    EXPECT_EQ(B_FICHEROS_ESPECIALES::strComponerRegistroEspecial(v), "");
    v.Add(std::string(" 12 "));
    v.Add(std::string("a,b"));
    v.Add(std::string(""));
    // Values are trimmed, an empty one keeps its place as "{}", and a comma inside braces needs no
    // escape.
    EXPECT_EQ(B_FICHEROS_ESPECIALES::strComponerRegistroEspecial(v), "{12},{a,b},{}");
    // Text between a closing brace and the next value is skipped, a "{" inside a value is kept,
    // and a value left open at the end is dropped.
    struct {
        const char* texto;
        std::vector<std::string> valores;
    } casos[] = {{"{12},{a,b},{}", {"12", "a,b", ""}},
                 {"{ a }x,{b{c}", {"a", "b{c"}},
                 {"{a}b},{c}", {"a", "c"}},
                 {"{a},{abierto", {"a"}},
                 {"nada", {}}};
    for (const auto& c : casos) {
        // Malformed texts also return true, with whatever values could be read. `v` is reused, so
        // each call has to replace the earlier contents; "nada" must leave it empty.
        EXPECT_TRUE(B_FICHEROS_ESPECIALES::booDescomponerRegistroEspecial(c.texto, v));
        EXPECT_EQ(textos(v), c.valores) << c.texto;
    }
    EXPECT_TRUE(cajas.boxes().empty());
}

}  // namespace
}  // namespace files::test
