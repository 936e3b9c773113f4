/*
 * Runs the folder dialog without a user: inputs such as strCarpeta and strIdioma are set before
 * show(), the tests act through the widgets or cmd_Click, and the outcome is read back from the
 * same object. strCarpetaLista() tells where the tree stands, while strCarpeta stays the caller's
 * value until the dialog is accepted.
 */
#include "tools/ui/F_ESC_CARPETA.h"

#include <filesystem>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QPushButton>
#include <QTreeView>

#include "platform/MessageBox.h"
#include "platform/tests/TestDir.h"
#include "platform/ui/QtApp.h"
#include "platform/ui/WindowShot.h"

using namespace platform::testing;
using tools::ui::F_ESC_CARPETA;

namespace {

// Resolves links and drops a trailing slash, so a temporary folder reached through a link still
// compares equal. The path must exist, since canonical() throws otherwise.
std::string canonica(const std::string& p) { return std::filesystem::canonical(p).string(); }

}  // namespace

TEST(F_ESC_CARPETA, AcceptReturnsTheFolderTheTreeHasOpen) {
    platform::ui::ensureApplication();
    platform::ScopedMessageRecorder boxes;
    TestDir dir;
    std::filesystem::create_directories(dir / "red/zepra/datos");
    std::filesystem::create_directories(dir / "otra");

    // The start folder is given with a trailing slash and must come back without it.
    F_ESC_CARPETA w;
    w.strCarpeta = dir / "red/zepra/";
    w.show();
    platform::ui::saveWindowPng(w, "/tmp/F_ESC_CARPETA.png");
    EXPECT_EQ(w.strCarpetaLista(), canonica(dir / "red/zepra"));
    EXPECT_EQ(w.windowTitle().toStdString(), "Seleccionar Carpeta");
    w.cmd_Click(0);
    EXPECT_TRUE(w.booAceptar);
    EXPECT_EQ(w.strCarpeta, canonica(dir / "red/zepra"));
    EXPECT_FALSE(w.isVisible());

    // Accepting returns the tree's current folder, not the start folder: this one starts in "red"
    // and ends in its sibling "otra".
    F_ESC_CARPETA otra;
    otra.strCarpeta = dir / "red";
    otra.show();
    auto* modelo = qobject_cast<QFileSystemModel*>(otra.Folder->model());
    otra.Folder->setCurrentIndex(modelo->index(QString::fromStdString(dir / "otra")));
    otra.cmd_Click(0);
    EXPECT_EQ(otra.strCarpeta, canonica(dir / "otra"));
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST(F_ESC_CARPETA, CancelOrCloseLeavesTheCallersFolder) {
    platform::ui::ensureApplication();
    TestDir dir;
    // Cancelling with button 1 and closing the window must give the same result.
    for (bool cerrar : {false, true}) {
        F_ESC_CARPETA w;
        w.strCarpeta = dir.path();
        w.show();
        w.Folder->setCurrentIndex(w.Folder->rootIndex());
        if (cerrar)
            w.close();
        else
            w.cmd_Click(1);
        EXPECT_FALSE(w.booAceptar);
        EXPECT_EQ(w.strCarpeta, dir.path());
    }
}

TEST(F_ESC_CARPETA, AMissingStartOpensOnTheCurrentFolder) {
    platform::ui::ensureApplication();
    TestDir dir;
    // An empty start and a folder that does not exist are treated alike, and opening must not
    // overwrite the caller's value.
    for (std::string inicio : {std::string(), dir / "no existe"}) {
        F_ESC_CARPETA w;
        w.strCarpeta = inicio;
        w.show();
        EXPECT_EQ(w.strCarpetaLista(), QDir::currentPath().toStdString());
        EXPECT_EQ(w.strCarpeta, inicio);
    }
}

TEST(F_ESC_CARPETA, OnlyTheCodeEGivesBasqueCaptions) {
    platform::ui::ensureApplication();
    struct Caso {
        const char* idioma;
        const char* titulo;
        const char* aceptar;
        // The code must match exactly: "e" and "EUS" fall back to Spanish just as an empty code
        // does.
        const char* cancelar;
    } casos[] = {{"E", "Karpeta aukeratu", "&Onartu", "&Ezeztatu"},
                 {"e", "Seleccionar Carpeta", "&Aceptar", "&Cancelar"},
                 {"EUS", "Seleccionar Carpeta", "&Aceptar", "&Cancelar"},
                 {"", "Seleccionar Carpeta", "&Aceptar", "&Cancelar"}};
    for (const Caso& c : casos) {
        F_ESC_CARPETA w;
        w.strIdioma = c.idioma;
        w.show();
        EXPECT_EQ(w.windowTitle().toStdString(), c.titulo) << c.idioma;
        EXPECT_EQ(w.cmd[0]->text().toStdString(), c.aceptar) << c.idioma;
        EXPECT_EQ(w.cmd[1]->text().toStdString(), c.cancelar) << c.idioma;
    }
}

TEST(F_ESC_CARPETA, ChoosingADriveMovesTheTreeToIt) {
    platform::ui::ensureApplication();
    TestDir dir;
    F_ESC_CARPETA w;
    w.strCarpeta = dir.path();
    w.show();
    w.Drive->addItem(QString::fromStdString(dir / "no existe"));
    // Making the added last entry current also means that index 0 below is a real change; Qt sends
    // no change signal when the index stays the same.
    w.Drive->setCurrentIndex(w.Drive->count() - 1);
    EXPECT_EQ(w.strCarpetaLista(), canonica(dir.path()));  // a drive that cannot be read
    w.Drive->setCurrentIndex(0);
    EXPECT_EQ(w.strCarpetaLista(), QDir::cleanPath(w.Drive->itemText(0)).toStdString());
}
