// The tools component's file helpers of the common file module.
#include <filesystem>

#include <gtest/gtest.h>

#include "common/UTL_FIC.h"
#include "platform/FailureCause.h"
#include "platform/MessageBox.h"
#include "platform/tests/TestDir.h"
#include "runtime/Variant.h"

namespace fs = std::filesystem;
using namespace platform::testing;
using namespace UTL_FIC;

namespace {

// Collection items are numbered from 1, so the loop runs from 1 up to and including Count. The
// order of the collection is kept, which makes the comparisons below check order as well as
// content.
std::vector<std::string> nombres(const vb::Collection& c) {
    std::vector<std::string> v;
    for (long i = 1; i <= c.Count(); ++i) v.push_back(vb::CStr(c.Item(i)));
    return v;
}

}  // namespace

// The rows cover a plain swap, outer blanks trimmed from both arguments with backslashes turned
// into slashes, a name without a dot that gains one, and a bare file name. Just the part after the
// last dot is replaced.
TEST(FicherosHerramientas, CambiarExtension) {
    struct Caso {
        const char* ruta;
        const char* ext;
        const char* esperado;
    } casos[] = {
        {"/prog/_HTML.KPQ", "ini", "/prog/_HTML.ini"},
        {" C:\\prog\\_HTML.KPQ ", " ini ", "C:/prog/_HTML.ini"},
        {"/prog/LEEME", "txt", "/prog/LEEME.txt"},
        {"/prog/a.b.c", "", "/prog/a.b."},
        {"datos.mdb", "bak", "datos.bak"},
    };
    // Streaming the path names the failing row, since the loop carries on after a mismatch.
    for (const Caso& c : casos) EXPECT_EQ(strCambiarExtension(c.ruta, c.ext), c.esperado) << c.ruta;
}

// The folder holds five files and three sub-folders, so a listing that mixed the two kinds or
// passed its maximum would show in the counts.
TEST(FicherosHerramientas, ListingsKeepToTheirMaximumAndKind) {
    platform::ScopedMessageRecorder boxes;
    TestDir dir;
    for (const char* f : {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"}) dir.put(std::string("L/") + f, "x");
    fs::create_directories(dir / "L/sub1");
    fs::create_directories(dir / "L/sub2");
    fs::create_directories(dir / "L/sub3");

    vb::Collection lista = vb::Collection::New();
    // The 3 is the maximum: of five files the first three come back. The last argument decides
    // whether the collection is emptied first.
    ASSERT_TRUE(booObtenerListaArchivos(dir / "L", "", lista, false, 3, true));
    EXPECT_EQ(nombres(lista), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
    // A maximum of 0 sets no limit. With the last argument false the single match joins the three
    // names already there, giving 3 + 1 = 4.
    ASSERT_TRUE(booObtenerListaArchivos(dir / "L", "e.*", lista, false, 0, false));
    EXPECT_EQ(lista.Count(), 4);  // appended to what was there
    // A folder without files is a success, not a failure, and the emptying still takes place: the
    // four earlier names are gone.
    ASSERT_TRUE(booObtenerListaArchivos(dir / "L/sub1", "*.*", lista, false, 0, true));
    EXPECT_EQ(lista.Count(), 0);

    vb::Collection carpetas = vb::Collection::New();
    ASSERT_TRUE(booObtenerListaCarpetas(dir / "L", carpetas, 0));
    EXPECT_EQ(nombres(carpetas), (std::vector<std::string>{"sub1", "sub2", "sub3"}));
    // The folder listing has no switch for emptying. The second call yields 2 names, not 3 + 2, so
    // it starts the collection afresh.
    ASSERT_TRUE(booObtenerListaCarpetas(dir / "L", carpetas, 2));
    EXPECT_EQ(carpetas.Count(), 2);
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST(FicherosHerramientas, EliminarCarpetaRemovesATreeAndNeverFollowsLinks) {
    platform::ScopedMessageRecorder boxes;
    TestDir dir;
    dir.put("T/raiz.txt", "r");
    dir.put("T/n1/uno.txt", "1");
    dir.put("T/n1/n2/dos.txt", "2");
    dir.put("T/n1/n2/n3/tres.txt", "3");
    fs::create_directories(dir / "T/otra/vacia");
    // Links to a folder and to a file outside the tree: only the links may go.
    dir.put("Fuera/guardado.txt", "keep");
    // This link sits two levels down, so the recursion meets it while deleting n1. Descending
    // through it would delete the file kept in Fuera.
    fs::create_directory_symlink(dir / "Fuera", dir / "T/n1/enlace");
    fs::create_symlink(dir / "Fuera/guardado.txt", dir / "T/enlace.txt");
    // The target is made read-only so that line-by-line deletion can't loosen its permissions
    // through the link unnoticed; the mode is compared again after the call.
    fs::permissions(dir / "Fuera/guardado.txt", fs::perms::owner_read);

    ASSERT_TRUE(booEliminarCarpeta(dir / "T", true));
    // symlink_status looks at the entry itself, so even a link left behind under that name would
    // count as existing.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "T")));
    EXPECT_EQ(readFile(dir / "Fuera/guardado.txt"), "keep");
    EXPECT_EQ(fs::status(dir / "Fuera/guardado.txt").permissions() & fs::perms::all, fs::perms::owner_read);
    EXPECT_TRUE(boxes.boxes().empty());
}

// Without file deletion only the folder's own files stay: its sub-folders go with theirs.
TEST(FicherosHerramientas, EliminarCarpetaWithoutFilesStopsAtAFolderThatHoldsOne) {
    platform::ScopedMessageRecorder boxes;
    TestDir dir;
    dir.put("T/fichero.txt", "x");
    dir.put("T/a/fichero.txt", "x");
    fs::create_directories(dir / "T/b");
    // The result is false because T still holds its own fichero.txt. The false argument does not
    // protect T/a/fichero.txt, which goes together with its folder.
    EXPECT_FALSE(booEliminarCarpeta(dir / "T", false));
    EXPECT_TRUE(fs::exists(dir / "T/fichero.txt"));
    EXPECT_FALSE(fs::exists(dir / "T/a"));
    EXPECT_FALSE(fs::exists(dir / "T/b"));
    // One box for the whole call: the folders removed on the way add none. The size is asserted
    // first because the next lines index the list.
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, "No se pudo borrar la carpeta '" + (dir / "T") + "'");
    EXPECT_EQ(boxes.boxes()[0].icon, platform::Icon::Critical);
    // In a Basque session, in Basque.
    platform::setCauseLanguage("E");
    // EXPECT rather than ASSERT matters here: a failure must not leave the test before the
    // language is set back, or later tests would get Basque texts.
    EXPECT_FALSE(booEliminarCarpeta(dir / "T", false));
    platform::setCauseLanguage("C");
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.boxes()[1].text, "Ezin izan da '" + (dir / "T") + "' karpeta ezabatu");

    // booBorrarCarpeta removes a folder that is already empty. It reports a folder with content or
    // a missing one by its result alone, so the count of boxes stays at 2 to the end.
    EXPECT_FALSE(booBorrarCarpeta(dir / "T"));
    EXPECT_FALSE(booBorrarCarpeta(dir / "no existe"));
    fs::remove(dir / "T/fichero.txt");
    EXPECT_TRUE(booBorrarCarpeta(dir / "T"));
    EXPECT_EQ(boxes.boxes().size(), 2u);
}

// The call splits a file: the first longitud bytes go to the text and the remainder to a second
// file. With 10 of 25 bytes, 15 are left. Asking for 30, more than there is, still succeeds but
// takes nothing and copies all 25.
TEST(FicherosHerramientas, ExtraerCadenaFichero) {
    platform::ScopedMessageRecorder boxes;
    TestDir dir;
    const std::string fuente = dir.put("f.dat", "0123456789abcdefghijklmno");  // 25 bytes
    struct Caso {
        int32_t longitud;
        const char* texto;
        const char* resto;
    } casos[] = {{10, "0123456789", "abcdefghijklmno"},
                 {0, "", "0123456789abcdefghijklmno"},
                 {25, "0123456789abcdefghijklmno", ""},
                 {30, "", "0123456789abcdefghijklmno"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.longitud);
        // The old content shows that the text is overwritten even when nothing is extracted. The
        // output file is likewise the same in every pass, so it must be replaced, not extended.
        std::string texto = "viejo";
        ASSERT_TRUE(booExtraerCadenaFichero(fuente, dir / "resto.dat", c.longitud, texto));
        EXPECT_EQ(texto, c.texto);
        EXPECT_EQ(readFile(dir / "resto.dat"), c.resto);
    }
    EXPECT_TRUE(boxes.boxes().empty());
}
