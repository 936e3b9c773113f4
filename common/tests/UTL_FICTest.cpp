/*
 * Checks the UTL_FIC helpers in two ways: a table of pure path functions run on strings, and disk
 * operations run inside a TestDir. Where a test declares a ScopedMessageRecorder, the boxes the
 * helpers show are collected, so a failure is checked through the return value together with the
 * title, text or number of boxes. The recorder has to exist before the first call whose boxes are
 * counted. Counts add up over the whole test, so the order of the calls matters to each later size
 * check.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/UTL_FIC.h"
#include "platform/MessageBox.h"
#include "platform/WorkFolder.h"
#include "platform/tests/TestDir.h"
#include "runtime/Strings.h"

using namespace UTL_FIC;
using platform::testing::TestDir;

namespace {

// Works on its own copy and swaps each backslash for "/", which gives the second spelling of a
// table input. The expected column needs no such pass because it is already written with "/".
std::string slashes(std::string s) {
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

// Each case runs with its paths written with "\" and again with "/"; results use "/".
TEST(UTL_FIC, PathTableWithEitherSeparator) {
    // fn picks the branch in the chain below and b is read by "componer" alone. A name without a
    // branch of its own, such as "sinExt", lands in the final else, so a new function needs both a
    // name and a branch. In the "componer" rows one separator at the joint is absorbed: "\X.MDB"
    // joins cleanly, while "\\X.MDB" keeps one of its two and gives "C:/DATOS//X.MDB".
    struct Case {
        const char* fn;
        const char* a;
        const char* b;
        const char* expected;
    } cases[] = {
        {"componer", "C:\\DATOS", "X.MDB", "C:/DATOS/X.MDB"},
        {"componer", "C:\\DATOS\\", "X.MDB", "C:/DATOS/X.MDB"},
        {"componer", "C:\\DATOS", "\\X.MDB", "C:/DATOS/X.MDB"},
        {"componer", "C:\\DATOS", "\\\\X.MDB", "C:/DATOS//X.MDB"},
        {"componer", "", "X.MDB", "X.MDB"},
        {"componer", "C:\\DATOS", "", "C:/DATOS/"},
        {"componer", "  C:\\DATOS ", " X.MDB  ", "C:/DATOS/X.MDB"},
        {"componer", "", "", ""},
        {"ruta", "C:\\A\\B.TXT", "", "C:/A/"},
        {"rutaSin", "C:\\A\\B.TXT", "", "C:/A"},
        {"ruta", "B.TXT", "", ""},
        {"ruta", "", "", ""},
        {"nombre", "C:\\A\\B.TXT", "", "B.TXT"},
        {"nombre", "B.TXT", "", "B.TXT"},
        {"nombre", "C:\\A\\", "", ""},
        {"nombre", "", "", ""},
        {"ext", "C:\\A.B\\C", "", ""},
        {"ext", "C:\\A\\B.", "", ""},
        {"ext", "C:\\A\\B.tar.gz", "", "gz"},
        {"ext", "", "", ""},
        {"barras", "\\A\\B\\", "", "A/B"},
        {"barras", "\\", "", ""},
        {"barras", "\\\\A", "", "/A"},
        {"barras", "", "", ""},
        {"sinExt", "C:\\x.y\\informe.final.txt", "", "informe.final"},
        {"sinExt", "C:\\x.y\\informe", "", "informe"},
        {"sinExt", "C:\\A\\", "", ""},
        {"sinExt", "C:\\A\\.txt", "", ""},
        {"padre", "C:\\Programa\\ModImp", "", "C:/Programa"},
        {"padre", "C:\\Programa\\ModImp\\", "", "C:/Programa"},
        {"padre", "C:\\Programa\\ModImp\\ \\", "", "C:/Programa"},
        {"padre", "C:\\ModImp", "", "C:"},
        {"padre", "ModImp", "", ""},
        {"padre", "\\ModImp", "", ""},
        {"padre", "", "", ""},
    };
    // Declared outside both loops so that the check after them covers every row in both spellings:
    // empty and odd paths must give their result without showing a box.
    platform::ScopedMessageRecorder boxes;
    for (bool forward : {false, true}) {
        for (const auto& c : cases) {
            std::string a = forward ? slashes(c.a) : c.a, b = forward ? slashes(c.b) : c.b;
            std::string fn = c.fn, got;
            if (fn == "componer")
                got = strComponerRuta(a, b);
            else if (fn == "ruta")
                got = strExtraerRuta(a);
            else if (fn == "rutaSin")
                got = strExtraerRuta(a, true);
            else if (fn == "nombre")
                got = strExtraerNombreFichero(a);
            else if (fn == "ext")
                got = strExtraerExtension(a);
            else if (fn == "barras")
                got = strQuitarBarrasExtremos(a);
            else if (fn == "padre")
                got = strCarpetaPadre(a);
            else
                got = strNombreFicheroSinExtension(a);
            // Both passes compare with the same expected text, so an input with "\" must come back
            // with "/". The message prints the spelling actually passed, which tells the two
            // passes apart.
            EXPECT_EQ(got, c.expected) << fn << "(" << a << ", " << b << ")";
        }
    }
    EXPECT_TRUE(boxes.boxes().empty());
}

// A folder taken from an absolute path stays absolute when its end slashes are stripped.
TEST(UTL_FIC, StrippedFolderOfAnAbsolutePathKeepsItsRoot) {
    EXPECT_EQ(strExtraerRuta("/home/ana/x.dat", true), "/home/ana");
    // The two leading separators of a share path come down to one, so the result is "/srv/share".
    EXPECT_EQ(strExtraerRuta(R"(\\srv\share\x.dat)", true), "/srv/share");
    // Stripping the end slash here would leave an empty text, which means no folder at all; the
    // root keeps its single slash.
    EXPECT_EQ(strExtraerRuta("/x.dat", true), "/");
    EXPECT_EQ(strExtraerRuta("/home/ana/x.dat"), "/home/ana/");
}

TEST(UTL_FIC, TestsDeletionCopyAndFolders) {
    TestDir dir;
    platform::ScopedMessageRecorder boxes;
    std::string f = dir.put("a.txt", "x");
    EXPECT_TRUE(booExisteFichero("  " + f + " "));
    EXPECT_FALSE(booExisteCarpeta(f));
    EXPECT_TRUE(booExisteCarpeta(dir.path()));
    // A blank path counts as nothing to delete, which is a success, but it is never an existing
    // file or folder and cannot be created. None of these calls may show a box, as the check
    // further down confirms.
    for (const char* empty : {"", "   "}) {
        EXPECT_TRUE(booBorrarFichero(empty));
        EXPECT_FALSE(booExisteFichero(empty));
        EXPECT_FALSE(booExisteCarpeta(empty));
        EXPECT_FALSE(booQuitarAtributos(empty));
        EXPECT_FALSE(booCrearCarpeta(empty));
        EXPECT_EQ(strRutaCorta(empty), "");
    }
    EXPECT_TRUE(booCrearRuta(""));
    EXPECT_EQ(strRutaCorta(f), f);

    ::chmod(f.c_str(), 0444);
    EXPECT_TRUE(booBorrarFichero(f));  // read-only, deleted all the same
    // The file has just gone, so this is a named file that is missing: false, unlike the blank
    // path above, and still without a box.
    EXPECT_FALSE(booBorrarFichero(f));
    EXPECT_TRUE(boxes.boxes().empty());

    std::string g = dir.put("g.txt", "data");
    EXPECT_TRUE(booCopiarFichero(g, dir / "h.txt"));
    EXPECT_EQ(TestDir::read(dir / "h.txt"), "data");
    EXPECT_FALSE(booCopiarFichero("", dir / "h.txt"));
    // Stops the test if the failed copy showed no box, because the next lines index the first one.
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, "Funciones generales de ficheros:booCopiarFichero");
    // The error description at the end is left out of the comparison: rfind with position 0
    // matches only at the start, so it works as a "starts with" test.
    EXPECT_EQ(boxes.boxes()[0].text.rfind("Origen: \r\nDestino: " + dir / "h.txt" + "\r\nError: ", 0), 0u);
}

// Every entry goes: levels that are a blank or end in one, hidden files and folders, read-only files.
TEST(UTL_FIC, EliminarCarpetaDeletesAllOfIt) {
    TestDir dir;
    platform::ScopedMessageRecorder boxes;
    // A level whose name is just blanks is lost if a path is trimmed on the way down. The deletion
    // would then miss this folder and "raiz" would still exist at the end.
    dir.put("raiz/a/ /x.dat", "x");
    dir.put("raiz/a/  / /y.dat", "y");
    dir.put("raiz/b /.oculto", "o");
    dir.put("raiz/.carpeta/z.dat", "z");
    ::chmod(dir.put("raiz/ solo", "s").c_str(), 0444);
    EXPECT_TRUE(booEliminarCarpeta(dir / "raiz", true));
    EXPECT_FALSE(std::filesystem::exists(dir / "raiz"));
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST(UTL_FIC, CrearRutaCreatesTheMissingChain) {
    TestDir dir;
    std::string base = dir / "A";
    std::filesystem::create_directories(base);
    // Mixes both separators in one path. B and C are both missing, so the call has to split at "\"
    // as well and create two levels in order.
    std::string winStyle = base + "\\B\\C";
    EXPECT_TRUE(booCrearRuta(winStyle));
    EXPECT_TRUE(booExisteCarpeta(base + "/B/C"));
    EXPECT_TRUE(booCrearRuta(base + "/B/C/"));  // existing is fine

    // F is a file, so no folder can be made below it and the chain fails at G.
    dir.put("A/F", "");
    EXPECT_FALSE(booCrearRuta(base + "/F/G"));
    EXPECT_FALSE(booExisteCarpeta(base + "/F/G"));
    // The two creators differ on a folder that exists: booCrearRuta above accepts it,
    // booCrearCarpeta reports false.
    EXPECT_TRUE(booCrearCarpeta(base + "/N"));
    EXPECT_FALSE(booCrearCarpeta(base + "/N"));  // exists already
}

TEST(UTL_FIC, SystemFoldersAndTemporaryFiles) {
    TestDir dir;
    platform::ScopedMessageRecorder boxes;
    // The system folders resolve inside the test folder, so dir has to be constructed before these
    // calls.
    EXPECT_EQ(strDirectorioWindows(), dir / "Windows");
    EXPECT_EQ(strDirectorioSystem(), dir / "Windows/System");
    // The temporary folder of the run is its work folder there.
    EXPECT_EQ(strDirectorioTemporal(), platform::runFolderPath());
    EXPECT_EQ(std::filesystem::path(strDirectorioTemporal()).parent_path().parent_path(), dir / "Temp");
    // The prefix is trimmed and put in capitals, so " olm " gives names starting with OLM; an
    // empty one is replaced by "_$$". The file is also created, not just named, and asking again
    // with the same prefix gives another name.
    std::string a = strNombreFicheroTemporal(""), b = strNombreFicheroTemporal(" olm ");
    EXPECT_EQ(a.rfind(strDirectorioTemporal() + "_$$", 0), 0u) << a;
    EXPECT_EQ(b.rfind(strDirectorioTemporal() + "OLM", 0), 0u) << b;
    EXPECT_NE(strNombreFicheroTemporal("OLM"), b);
    EXPECT_TRUE(booExisteFichero(a));
    EXPECT_TRUE(boxes.boxes().empty());
    // The real Temp folder must go first, since a file of that name is needed below it for TMPDIR
    // to point at. With no usable folder the result is an empty name and one box.
    std::filesystem::remove_all(dir / "Temp");
    ::setenv("TMPDIR", (dir / "Temp/file").c_str(), 1);
    dir.put("Temp/file", "");  // the temporary folder is a file: nothing can be made
    EXPECT_EQ(strNombreFicheroTemporal("OLM"), "");
    EXPECT_EQ(boxes.boxes().size(), 1u);
}

TEST(UTL_FIC, ListsFilesFoldersAndEmptiesFolders) {
    TestDir dir;
    platform::ScopedMessageRecorder boxes;
    for (const char* n : {"A/a.txt", "A/z.dat", "A/.hidden", "A/B/b.txt", "A/B/C/c.txt", "A/D/d.txt"}) dir.put(n, "");
    std::string a = dir / "A";
    vb::Collection list = vb::Collection::New();
    list.Add(std::string("old"));
    auto names = [](const vb::Collection& c) {
        std::vector<std::string> v;
        for (const auto& e : c) v.push_back(vb::CStr(e.value));
        return v;
    };
    using V = std::vector<std::string>;
    // The last argument decides whether the list is emptied first: false keeps "old" in front,
    // true drops it. The hidden file is not listed, and "*.TXT" matches "a.txt" because case is
    // ignored. With 1 instead of 0 in the fifth place, just the first of the two matching files
    // comes back.
    EXPECT_TRUE(booObtenerListaArchivos(a, "", list, false, 0, false));
    EXPECT_EQ(names(list), (V{"old", "a.txt", "z.dat"}));
    EXPECT_TRUE(booObtenerListaArchivos(a, "*.TXT", list, false, 0, true));
    EXPECT_EQ(names(list), (V{"a.txt"}));
    EXPECT_TRUE(booObtenerListaArchivos(a, "*.*", list, false, 1, true));
    EXPECT_EQ(names(list), (V{"a.txt"}));

    vb::Collection all = vb::Collection::New();
    EXPECT_TRUE(booObtenerListaArchivos(a, "*.txt", all, true, 0, false));
    // Going into subfolders gives full paths instead of bare names. Each folder's subfolders come
    // before its own files, so B/C/c.txt precedes B/b.txt and a.txt is last.
    EXPECT_EQ(names(all), (V{a + "/B/C/c.txt", a + "/B/b.txt", a + "/D/d.txt", a + "/a.txt"}));

    vb::Collection folders = vb::Collection::New();
    EXPECT_TRUE(booObtenerListaCarpetas(a, folders));
    // Only direct children are listed: C, which lies inside B, is absent.
    EXPECT_EQ(names(folders), (V{"B", "D"}));
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_FALSE(booObtenerListaCarpetas(dir / "none", folders));
    EXPECT_EQ(boxes.boxes().back().title, "Funciones generales de ficheros:Obtener lista carpetas");

    // A read-only file stops the emptying: the files before it go, it and the rest stay.
    std::string ro = dir.put("E/b.txt", "");
    dir.put("E/a.txt", "");
    dir.put("E/c.txt", "");
    dir.put("E/.h", "");
    ::chmod(ro.c_str(), 0444);
    VaciarCarpeta(dir / "E");
    EXPECT_EQ(boxes.boxes().back().title, "Vaciar Carpeta");
    EXPECT_FALSE(booExisteFichero(dir / "E/a.txt"));
    EXPECT_TRUE(booExisteFichero(ro));
    EXPECT_TRUE(booExisteFichero(dir / "E/c.txt"));
    ::chmod(ro.c_str(), 0644);
    VaciarCarpeta(dir / "E");
    BorrarCarpeta(dir / "E");  // the hidden file keeps it
    EXPECT_TRUE(booExisteCarpeta(dir / "E"));
    std::filesystem::remove(dir / "E/.h");
    BorrarCarpeta(dir / "E");
    EXPECT_FALSE(booExisteCarpeta(dir / "E"));
    BorrarCarpeta(dir / "E");  // missing: nothing
}

TEST(UTL_FIC, AgregarFichero) {
    TestDir dir;
    // An odd length, so a copy made in even-sized blocks has to handle a short last block.
    std::string big(12345, 'x');
    std::string src = dir.put("src", big), dst = dir.put("dst", "head");
    EXPECT_TRUE(booAgregarFichero(dst, src));
    EXPECT_EQ(TestDir::read(dst), "head" + big);
    EXPECT_TRUE(booAgregarFichero(dst, dir / "missing"));  // created empty, nothing appended
    EXPECT_TRUE(booExisteFichero(dir / "missing"));
    EXPECT_EQ(TestDir::read(dst).size(), 4u + big.size());
    // A file appended to itself takes its own length once, and the call returns.
    EXPECT_TRUE(booAgregarFichero(src, src));
    EXPECT_EQ(TestDir::read(src), big + big);
}

TEST(UTL_FIC, SharedIniAndSplittingALeadingText) {
    TestDir dir;
    platform::ScopedMessageRecorder boxes;
    EXPECT_EQ(strRutaIniComun(), dir / "Windows/OLM.INI");

    const std::string src = dir.put("src",
                                    "0123456789"
                                    "\xE9xyz");
    struct Case {
        int32_t longitud;
        std::string texto, resto;
    };
    // The source holds 14 bytes: ten digits, the byte E9 and three letters. Taking 14 leaves
    // nothing over, and the text grows to 15 bytes because E9 becomes two bytes in UTF-8. The
    // remainder is written with its bytes unchanged, as the first row shows.
    for (const Case& c : std::vector<Case>{{4, "0123", "456789\xE9xyz"},
                                           {14, "0123456789\xC3\xA9xyz", ""},  // read as Windows-1252
                                           {15, "", "0123456789\xE9xyz"},      // shorter: all goes to the target
                                           {0, "", "0123456789\xE9xyz"}}) {
        SCOPED_TRACE(c.longitud);
        // Both outputs start with stale content, so a call that left the target or the text
        // untouched would be caught.
        dir.put("dst", "old contents");
        std::string texto = "previo";
        EXPECT_TRUE(booExtraerCadenaFichero(src, dir / "dst", c.longitud, texto));
        EXPECT_EQ(texto, c.texto);
        EXPECT_EQ(TestDir::read(dir / "dst"), c.resto);
    }
    EXPECT_TRUE(boxes.boxes().empty());

    std::string texto = "previo";
    EXPECT_FALSE(booExtraerCadenaFichero(dir / "missing", dir / "dst", 4, texto));
    EXPECT_EQ(texto, "");
    // The last pass of the loop left this file in place, so the failed call must have removed it,
    // and it emptied the text too.
    EXPECT_FALSE(booExisteFichero(dir / "dst"));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, "booExtraerCadenaFichero");
}

}  // namespace
