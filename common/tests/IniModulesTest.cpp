/*
 * Exercises the INI readers and writers, the folder lookups built on them, the launching of
 * processes and two small window helpers. Each test works on real files in its own temporary
 * folder, and most record message boxes, so that a silent result and a reported failure can be
 * told apart. The application object, the current folder and the Tab handler are shared by the
 * whole process, so a test that changes one sets it again before it ends.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/B_Utilidades_Comun.h"
#include "common/UTL_FINI.h"
#include "platform/App.h"
#include "platform/Keys.h"
#include "platform/MessageBox.h"
#include "platform/tests/TestDir.h"

using platform::testing::TestDir;

namespace {

TEST(UTL_FINI, ReadersAndTheirLimits) {
    TestDir dir;
    platform::ScopedMessageRecorder boxes;
    // 300 characters exceed the 255 that strLeerINI returns, while strLeerValorINI must give back
    // the whole value.
    std::string v300(300, 'v');
    std::string f = dir.put("x.ini", "[S]\r\nk =  valor  \r\nlargo=" + v300 + "\r\nvacio=\r\n");
    // Section and key match without regard to case, and the blanks around the value are dropped.
    EXPECT_EQ(UTL_FINI::strLeerINI(f, "s", "K", "d"), "valor");
    EXPECT_EQ(UTL_FINI::strLeerINI(f, "S", "falta", "S"), "S");
    EXPECT_EQ(UTL_FINI::strLeerINI(f, "S", "falta", ""), "");
    // A key that is present but empty gives an empty text; the default is only for a missing key,
    // section or file.
    EXPECT_EQ(UTL_FINI::strLeerINI(f, "S", "vacio", "d"), "");
    EXPECT_EQ(UTL_FINI::strLeerINI(dir / "none.ini", "S", "k", "S"), "S");
    EXPECT_EQ(UTL_FINI::strLeerINI(f, "S", "largo", ""), v300.substr(0, 255));
    EXPECT_EQ(B_Utilidades_Comun::strLeerValorINI(dir.path(), "x.ini", "S", "largo", ""), v300);

    UTL_FINI::EscribirINI(f, "Nueva", "k", "1");
    EXPECT_EQ(UTL_FINI::strLeerINI(f, "NUEVA", "K", ""), "1");
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST(B_Utilidades_Comun, FoldersOfTheFileName) {
    TestDir dir;
    platform::ScopedMessageRecorder boxes;
    using B_Utilidades_Comun::varRutaCompleta;
    EXPECT_EQ(varRutaCompleta("C:\\PROG", "X.INI"), "C:/PROG/X.INI");
    EXPECT_EQ(varRutaCompleta("C:\\PROG\\", "X.INI"), "C:/PROG/X.INI");
    // The mark stands for the Windows folder, whatever its case and the blanks around it; here
    // that folder lies inside the test's own.
    EXPECT_EQ(varRutaCompleta(" ($windir) ", "X.INI"), dir / "Windows/X.INI");

    B_Utilidades_Comun::strEscribirValorINI(" ($WinDir)", "w.ini", "S", "k", "en windows");
    EXPECT_EQ(TestDir::read(dir / "Windows/w.ini"), "[S]\r\nk=en windows\r\n");
    EXPECT_EQ(B_Utilidades_Comun::strLeerValorINI("($WINDIR)", "w.ini", "s", "K", ""), "en windows");

    char old[4096];
    ASSERT_TRUE(::getcwd(old, sizeof old));
    ASSERT_EQ(::chdir(dir.path().c_str()), 0);
    // A bare file name must land in the current folder, and an empty folder must read from there
    // too. That is why the test moves into its own folder and then back.
    B_Utilidades_Comun::strEscribirValorINIRuta("aqui.ini", "S", "k", "cwd");
    EXPECT_EQ(B_Utilidades_Comun::strLeerValorINI("", "aqui.ini", "S", "k", ""), "cwd");
    ASSERT_EQ(::chdir(old), 0);
    EXPECT_EQ(B_Utilidades_Comun::strCortarBuffer("abcdef", 3), "abc");
    EXPECT_EQ(B_Utilidades_Comun::strCortarBuffer("abcdef", 0), "");
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST(UTL_FINI, CarpetaProgramaAyuda) {
    TestDir dir;
    platform::ScopedMessageRecorder boxes;
    std::string local = dir / "Prog10";
    // A folder name of 260 characters shows that this lookup is not cut at 255 as strLeerINI is.
    std::string longFolder = dir.path() + "/" + std::string(260, 'd');
    dir.put("Windows/OLM.INI", "[PROGRAMAS DE AYUDA]\r\nLOCAL=" + local + "/Prog.exe\r\nRED=" + dir.path() +
                                   "\\Red\\Prog.exe\r\nLARGO=" + longFolder + "/P.exe\r\n");
    dir.put("Prog10/p.ini", "[Instalacion]\r\nTipoInstalacion=LOCAL\r\n");
    dir.put("Red/p.ini", "[Instalacion]\r\nTipoInstalacion= red \r\nCarpetaRed=\\\\srv\\share\r\n");
    // The lookup takes two steps: OLM.INI gives the program's path, then p.ini in that program's
    // folder gives the kind of installation. LOCAL returns the folder with a final slash, and RED
    // returns CarpetaRed just as written.
    EXPECT_EQ(UTL_FINI::strCarpetaProgramaAyuda("LOCAL", "p.ini"), local + "/");
    EXPECT_EQ(UTL_FINI::strCarpetaProgramaAyuda("red", "p.ini"), "\\\\srv\\share");
    // No p.ini exists in this folder, and the program's own folder is still the answer.
    EXPECT_EQ(UTL_FINI::strCarpetaProgramaAyuda("LARGO", "p.ini"), longFolder + "/");
    EXPECT_EQ(UTL_FINI::strCarpetaProgramaAyuda("NINGUNO", "p.ini"), "");
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST(UTL_FINI, MarcaOrigen) {
    TestDir dir;
    std::string program = platform::App::instance().path();
    platform::App::instance().path(dir.path());
    std::string params = dir / "params.ini";
    // Without an Instal.ini in the application's folder the mark is I; once the file exists, its
    // TIPO_ORIGEN is copied over the earlier mark.
    UTL_FINI::GrabarMarcaOrigenPrograma(params);
    EXPECT_EQ(TestDir::read(params), "[Parametros]\r\nTIPO_ORIGEN=I\r\n");
    dir.put("Instal.ini", "[Opciones]\r\nTIPO_ORIGEN=W\r\n");
    UTL_FINI::GrabarMarcaOrigenPrograma(params);
    EXPECT_EQ(TestDir::read(params), "[Parametros]\r\nTIPO_ORIGEN=W\r\n");
    platform::App::instance().path(program);
}

TEST(B_Utilidades_Comun, LanzarProceso) {
    TestDir dir;
    platform::ScopedMessageRecorder boxes;
    const int32_t normal = 1;
    // A blank command launches nothing and counts as success.
    EXPECT_TRUE(B_Utilidades_Comun::booLanzarProceso("   ", true, normal));
    std::string script =
        dir.put("with blank/run.sh", "#!/bin/sh\nsleep 0.2\necho \"$1\" > \"$(dirname \"$0\")/out\"\n");
    ::chmod(script.c_str(), 0755);
    // The script sleeps before it writes, so its output can be read next only if the call waited
    // for it. The quotes must keep the blanks in the path and in the argument.
    EXPECT_TRUE(B_Utilidades_Comun::booLanzarProceso("\"" + script + "\" \"dos palabras\"", true, normal));
    EXPECT_EQ(TestDir::read(dir / "with blank/out"), "dos palabras\n");  // it had ended
    EXPECT_TRUE(boxes.boxes().empty());

    EXPECT_FALSE(B_Utilidades_Comun::booLanzarProceso(dir / "no-such.exe", true, normal));
    // This process does start but is killed by a signal, which counts as a failure when the call
    // waits.
    EXPECT_FALSE(B_Utilidades_Comun::booLanzarProceso("/bin/sh -c \"kill -KILL $$\"", true, normal));
    EXPECT_FALSE(B_Utilidades_Comun::booLanzarProceso(dir / "no-such.exe", false, normal));
    ASSERT_EQ(boxes.boxes().size(), 3u);
    for (const auto& b : boxes.boxes()) {
        EXPECT_EQ(b.title, "booLanzarProceso");
        EXPECT_EQ(b.icon, platform::Icon::Information);
    }
}

TEST(B_Utilidades_Comun, TabKeyAndVersionCaption) {
    int moves = 0;
    auto previous = platform::setSendTabHandler([&] { ++moves; });
    int16_t key = 13;
    // The key code is zeroed in the caller's variable, and the focus move goes through the
    // handler, which counts it here.
    B_Utilidades_Comun::EnviarTecla_Tab(key);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(moves, 1);
    platform::setSendTabHandler(previous);

    auto& app = platform::App::instance();
    app.version(2, 5, 0);
    std::string caption = "Modelo 130 ";
    B_Utilidades_Comun::AgregarVersionTitulo(caption);
    EXPECT_EQ(caption, "Modelo 130  (v2.5)");
    // A third number other than zero selects the Test form. The text is added to whatever the
    // caption already holds, so a second call leaves both versions in it.
    app.version(2, 5, 3);
    B_Utilidades_Comun::AgregarVersionTitulo(caption);
    EXPECT_EQ(caption, "Modelo 130  (v2.5) (Test v2.5.3)");
    app.version(1, 0, 0);
}

}  // namespace
