/*
 * Checks where the help manager sends a request and what it tells the user when it cannot be met.
 * Registro replaces the help window and the desktop's file opener with recorders, and a message
 * recorder catches the boxes, so a test can look at each after the call. HTML and HTM requests
 * must reach the window as one address; other extensions must reach the opener as the path of a
 * file that exists. The last test pins the names of the help folder and its package.
 */
#include "help/clsGestorAyuda.h"

#include <gtest/gtest.h>

#include "help/CarpetaAyuda.h"
#include "platform/MessageBox.h"
#include "platform/tests/TestDir.h"

namespace {

using help::clsGestorAyuda;
using platform::testing::TestDir;

// Records what the manager hands to the help window and to the desktop.
struct Registro {
    std::vector<std::pair<std::string, std::string>> ventanas;
    std::vector<std::string> abiertos;
    bool abre = true;  // whether the desktop has a program for the file
    help::MostradorAyuda mostradorAnterior;
    help::AbridorFichero abridorAnterior;
    // Keeps the handlers that were installed before and puts in lambdas that hold this object's
    // address, so it must stay where it was built while they are in use.
    Registro() {
        mostradorAnterior = help::setMostradorAyuda(
            [this](const std::string& url, const std::string& idioma) { ventanas.emplace_back(url, idioma); });
        abridorAnterior = help::setAbridorFichero([this](const std::string& f) {
            abiertos.push_back(f);
            return abre;
        });
    }
    // Runs also when an ASSERT leaves a test early, so no later test calls a lambda whose recorder
    // is gone.
    ~Registro() {
        help::setMostradorAyuda(mostradorAnterior);
        help::setAbridorFichero(abridorAnterior);
    }
};

TEST(clsGestorAyuda, HtmlPagesGoToTheWindowWithTheirAddress) {
    struct Caso {
        std::string ruta, nombre, idioma, marcador, extension, url;
    };
    // The address is folder, name, "_", language and extension, with "#" added even when the
    // bookmark is empty. Doubled separators merge and backslashes turn into slashes:
    // "\prog\_HTML\" with "\Ax00" gives "/prog/_HTML/Ax00_C.HTML#".
    const Caso casos[] = {
        {"/prog/_HTML", "Ax00", "C", "", "HTML", "/prog/_HTML/Ax00_C.HTML#"},
        {"/prog/_HTML", "Ax00", "E", "alta", "HTML", "/prog/_HTML/Ax00_E.HTML#alta"},
        {"/prog/_HTML", "Ax01", "C", "", "HTM", "/prog/_HTML/Ax01_C.HTM#"},
        {"/prog/_HTML/", "/Ax00", "C", "", "HTML", "/prog/_HTML/Ax00_C.HTML#"},
        {"\\prog\\_HTML\\", "\\Ax00", "C", "", "HTML", "/prog/_HTML/Ax00_C.HTML#"},
        {"", "Ax00", "C", "", "HTML", "Ax00_C.HTML#"},
        {"/prog", "Ax00", "EUS", "", "HTML", "/prog/Ax00_EUS.HTML#"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.url);
        Registro r;
        platform::ScopedMessageRecorder cajas;
        clsGestorAyuda g;
        EXPECT_TRUE(g.Ayuda(c.ruta, c.nombre, c.idioma, c.marcador, c.extension).isEmpty());
        ASSERT_EQ(r.ventanas.size(), 1u);
        EXPECT_EQ(r.ventanas[0].first, c.url);
        EXPECT_EQ(r.ventanas[0].second, c.idioma);
        EXPECT_TRUE(r.abiertos.empty());
        EXPECT_TRUE(cajas.boxes().empty());
    }
}

TEST(clsGestorAyuda, OtherFilesGoToTheDesktopOrSayWhatIsMissing) {
    TestDir dir;
    const std::string carpeta = dir / "_HTML";
    // Only the html and pdf files exist, so "doc" meets a folder without its file and "nada" a
    // folder that is missing.
    dir.put("_HTML/Ax00_C.html", "<html></html>");
    dir.put("_HTML/Ax00_C.pdf", "%PDF");
    struct Caso {
        std::string ruta, extension, marcador, abierto, caja;
        bool abre = true;
    };
    const Caso casos[] = {
        // Lower-case "html" is not a help window page: the desktop opens it, without the bookmark.
        {carpeta, "html", "alta", carpeta + "/Ax00_C.html", ""},
        {carpeta, "pdf", "", carpeta + "/Ax00_C.pdf", ""},
        {carpeta, "doc", "", "", "File not found"},
        {dir / "nada", "pdf", "", "", "Path not found"},
        // The desktop has no program for the file: said, nothing opened.
        {carpeta, "pdf", "", carpeta + "/Ax00_C.pdf", "No association for file extension", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.extension + " " + c.caja);
        Registro r;
        r.abre = c.abre;
        platform::ScopedMessageRecorder cajas;
        clsGestorAyuda g;
        g.strRuta(c.ruta);
        g.MostrarAyuda("Ax00", "C", c.marcador, c.extension);
        EXPECT_TRUE(r.ventanas.empty());
        if (c.abierto.empty())
            EXPECT_TRUE(r.abiertos.empty());
        else
            EXPECT_EQ(r.abiertos, std::vector<std::string>{c.abierto});
        if (c.caja.empty()) {
            EXPECT_TRUE(cajas.boxes().empty());
        } else {
            ASSERT_EQ(cajas.boxes().size(), 1u);
            EXPECT_EQ(cajas.boxes()[0].text, c.caja);
            EXPECT_EQ(cajas.boxes()[0].icon, platform::Icon::None);
        }
    }
}

TEST(clsGestorAyuda, WithoutAWindowTheFailureIsShownUnderItsTitle) {
    auto anterior = help::setMostradorAyuda({});
    platform::ScopedMessageRecorder cajas;
    clsGestorAyuda g;
    g.strRuta("/prog/_HTML");
    g.MostrarAyuda("Ax00", "C");
    // Put back before the ASSERT, which could otherwise leave the test with no window installed
    // for those that follow.
    help::setMostradorAyuda(anterior);
    ASSERT_EQ(cajas.boxes().size(), 1u);
    EXPECT_EQ(cajas.boxes()[0].title, "Gestor Ayuda");
    EXPECT_EQ(cajas.boxes()[0].icon, platform::Icon::Information);
}

TEST(CarpetaAyuda, TheHelpFolderAndPackageShareOneName) {
    EXPECT_EQ(help::strCarpetaAyuda("/prog"), "/prog/_HTML");
    EXPECT_EQ(help::strPaqueteAyuda("/prog/"), "/prog/_HTML.KPQ");
}

}  // namespace
