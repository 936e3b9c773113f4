// The backup file choice windows offscreen, and the main window's entry point driving them: the
// windows are found and answered while their modal loop runs, as a user would.
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "backup/ConversorTrabajo.h"
#include "backup/tests/AyudasVentanas.h"
#include "backup/ui/F_ELEGIR.h"
#include "backup/ui/F_GUARDAR.h"
#include "backup/ui/F_INFORME_CS.h"
#include "backup/ui/GestorCopiaPrograma.h"
#include "backup/ui/ListaCarpetas.h"
#include "platform/Database.h"
#include "platform/FailureCause.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"
#include "platform/WorkFolder.h"
#include "platform/tests/FuseStick.h"
#include "platform/tests/TestDir.h"
#include "platform/ui/QtApp.h"
#include "platform/ui/WindowShot.h"

namespace {

namespace fs = std::filesystem;
using backup::ui::F_ELEGIR;
using backup::ui::F_GUARDAR;
using platform::ScopedMessageRecorder;
using platform::testing::TestDir;

// Selects the row and then emits itemClicked by hand, because setCurrentItem sends no click.
// Exactly one row must carry the text. The ASSERT ends only this helper, so after a failure the
// calling test still runs on to its next line.
void pulsar(QListWidget* lista, const QString& texto) {
    auto items = lista->findItems(texto, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << texto.toStdString();
    lista->setCurrentItem(items[0]);
    emit lista->itemClicked(items[0]);
}

using backup::testing::alAbrirse;

TEST(F_ELEGIR, OffersTheTypesAndAnswersTheClickedFile) {
    platform::ui::ensureApplication();
    TestDir dir;
    // Two archives whose extensions differ in case, a text file and a sub-folder: the filter has
    // to show 2 rows whatever the case, and all files 3, since the folder is not counted.
    dir.put("Copias/copia.olm", "x");
    dir.put("Copias/Otra.OLM", "x");
    dir.put("Copias/nota.txt", "x");
    fs::create_directories(dir / "Copias/sub");
    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        ScopedMessageRecorder rec;
        F_ELEGIR w;
        w.strIdioma = idioma;
        w.strPathDefecto = dir / "Copias";
        w.AddExtension("*.OLM", "Copia de seguridad", "Segurtasun  kopia");
        w.show();
        // AddExtension was called once, so the second entry, the one for all files, comes from the
        // window itself and stands after the added type.
        ASSERT_EQ(w.cboExtension->count(), 2);
        EXPECT_EQ(w.cboExtension->currentIndex(), 0);
        const bool eus = std::string(idioma) == "E";
        EXPECT_EQ(w.cboExtension->itemText(0).toStdString(),
                  eus ? "Segurtasun  kopia (*.OLM)" : "Copia de seguridad (*.OLM)");
        EXPECT_EQ(w.cboExtension->itemText(1).toStdString(),
                  eus ? "Artxibo Guztiak (*.*)" : "Todos los archivos (*.*)");
        EXPECT_EQ(w.windowTitle().toStdString(),
                  eus ? "Hautatu berreskuratu beharreko segurtasun kopia dagoen fitxategia"
                      : "Seleccionar el fichero de copia de seguridad para restaurar");
        EXPECT_EQ(w.Archivo->count(), 2);
        // Accept is off until a file is clicked; the same button is checked again after the click
        // further down.
        EXPECT_FALSE(w.cmd[0]->isEnabled());
        platform::ui::saveWindowPng(w, std::string("/tmp/F_ELEGIR_") + idioma + ".png");
        // Changing the type reloads the list at once: nota.txt makes the third row. The filter
        // goes back to the archives before a file is picked.
        w.cboExtension->setCurrentIndex(1);
        EXPECT_EQ(w.Archivo->count(), 3);
        w.cboExtension->setCurrentIndex(0);
        pulsar(w.Archivo, "copia.olm");
        EXPECT_TRUE(w.cmd[0]->isEnabled());
        // The button's handler is called directly. The answer is the folder and the clicked name
        // joined, not the bare name shown in the list.
        w.cmd_Click(0);
        EXPECT_TRUE(w.booAceptar);
        EXPECT_EQ(w.strArchivoEscogido(), dir / "Copias/copia.olm");
        EXPECT_TRUE(rec.boxes().empty());
    }
    {
        SCOPED_TRACE("a click on a folder opens it; Escape cancels, answering nothing");
        F_ELEGIR w;
        w.strPathDefecto = dir.path();
        w.AddExtension("*.OLM", "Copia de seguridad", "Segurtasun  kopia");
        w.show();
        // The iterator visits the items at every depth, so the folder is found wherever the tree
        // places it below the root.
        QTreeWidgetItem* copias = nullptr;
        for (QTreeWidgetItemIterator it(w.Carpeta); *it; ++it)
            if ((*it)->text(0) == "Copias") copias = *it;
        ASSERT_TRUE(copias);
        emit w.Carpeta->itemClicked(copias, 0);
        EXPECT_EQ(w.Carpeta->carpeta().toStdString(), dir / "Copias");
        EXPECT_EQ(w.Archivo->count(), 2);
        // A file is chosen first so that Escape has something to discard: the answer must be empty
        // even though a row was selected.
        pulsar(w.Archivo, "Otra.OLM");
        QTest::keyClick(w.Archivo, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
        EXPECT_FALSE(w.booAceptar);
        EXPECT_EQ(w.strArchivoEscogido(), "");
    }
}

// A folder clicked that cannot be opened (one of mode 000 to this user, one gone since it was
// listed) says why in the window's language, under "Dir List Box", and shows no files; the run's
// own work folder beside the user's is not listed.
TEST(F_ELEGIR, AFolderThatCannotBeOpenedSaysWhyAndTheRunsWorkFolderIsNotListed) {
    platform::ui::ensureApplication();
    TestDir dir;
    dir.put("copia.OLM", "x");
    fs::create_directories(dir / "Cerrada");
    fs::create_directories(dir / "Borrada");
    fs::create_directories(dir / "Copias");
    fs::permissions(dir / "Cerrada", fs::perms::none);
    // When the test runs as root the click is made by another user, who needs the search right on
    // this folder to reach what is in it. Without it Borrada would fail with EACCES instead of
    // ENOENT, and Cerrada would fail for its parent's mode, not its own.
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec);
    // Makes the run's work folder before the windows open, so that there is something to leave out
    // of the tree. The name looked for below is that of the parent of this path. endRunFolderIn
    // closes it after the loop.
    const std::string trabajo = platform::runFolderIn(dir.path()).shownName();
    struct Caso {
        const char* carpeta;
        const char* idioma;
        int error;
    } casos[] = {{"Cerrada", "E", EACCES}, {"Borrada", "C", ENOENT}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.carpeta);
        // The language of the causes is set apart from the window's own strIdioma, so each case
        // sets both. It outlives the window, which is why it is put back to "C" after the loop.
        platform::setCauseLanguage(c.idioma);
        ScopedMessageRecorder rec;
        F_ELEGIR w;
        w.strIdioma = c.idioma;
        w.strPathDefecto = dir.path();
        w.AddExtension("*.OLM", "Copia de seguridad", "Segurtasun  kopia");
        w.show();
        QTreeWidgetItem* item = nullptr;
        // Every name in the tree is gathered, both to find the folder to click and to show in the
        // failure message if the work folder turns up.
        QStringList listadas;
        for (QTreeWidgetItemIterator it(w.Carpeta); *it; ++it) {
            listadas << (*it)->text(0);
            if ((*it)->text(0) == c.carpeta) item = *it;
        }
        ASSERT_TRUE(item);
        EXPECT_FALSE(listadas.contains(QString::fromStdString(fs::path(trabajo).parent_path().filename())))
            << listadas.join(", ").toStdString();
        EXPECT_TRUE(listadas.contains("Copias"));
        // Choosing a file first fills the list and turns accept on, so the empty list and the
        // disabled button checked after the failure are changes made by the failed click.
        pulsar(w.Archivo, "copia.OLM");
        // The folder is removed only now because the tree must have listed it already: the row
        // stays while the folder behind it is gone.
        if (c.error == ENOENT) fs::remove(dir / c.carpeta);
        // The administrator opens any folder: the click is the office user's.
        const bool comoOtro = c.error == EACCES && ::geteuid() == 0;
        // Only the effective user changes, so the process can return to 0 right after the click.
        // No check stands between the two calls, since an ASSERT that failed there would leave the
        // test running as the other user.
        if (comoOtro) { ASSERT_EQ(::seteuid(65534), 0); }
        emit w.Carpeta->itemClicked(item, 0);
        if (comoOtro) { ASSERT_EQ(::seteuid(0), 0); }
        ASSERT_EQ(rec.boxes().size(), 1u);
        const std::string ruta = dir / c.carpeta;
        // The expected text is built with the same functions the program has for it, so this
        // checks the choice of language, path and cause, not the wording.
        EXPECT_EQ(rec.boxes()[0].text, platform::textIn(std::string(c.idioma) == "E", platform::Txt::CarpetaNoSeAbre,
                                                        ruta, platform::causeOfErrno(c.error)));
        EXPECT_EQ(rec.boxes()[0].title, "Dir List Box");
        EXPECT_EQ(w.Archivo->count(), 0);
        EXPECT_FALSE(w.cmd[0]->isEnabled());
        // The failed click does not move the window: carpeta() still names the folder that was
        // open before, although its files are no longer shown.
        EXPECT_EQ(w.Carpeta->carpeta().toStdString(), dir.path());
    }
    platform::setCauseLanguage("C");
    platform::endRunFolderIn(dir.path());
    // Mode 000 is lifted before dir goes out of scope, so that the folder can be opened again by
    // its owner.
    fs::permissions(dir / "Cerrada", fs::perms::owner_all);
}

// A drive of the restore window that cannot be opened says why: a missing path, a unit that does
// not answer (a stick pulled out: its FUSE daemon killed), a full disk; Retry asks again, Cancel
// goes back to the folder's drive. Spanish only for the code "C" (trimmed, any case); any other
// failure is told as the system gives it, once.
TEST(F_ELEGIR, EachDriveFailureSaysItsCause) {
    platform::ui::ensureApplication();
    TestDir dir;
    fs::create_directories(dir / "Copias");
    // Two links that point at each other: following either one ends in ELOOP, a failure that is
    // neither a missing path nor a unit that does not answer.
    fs::create_symlink(dir / "bucle-b", dir / "bucle-a");
    fs::create_symlink(dir / "bucle-a", dir / "bucle-b");
    platform::testing::FuseStick stick(platform::testing::StickKind::Vfat, dir.path(), 4);
    const bool conStick = stick.skipReason().empty();
    // The stick is pulled before any window opens, so its path is still there to choose but no
    // longer answers. An empty skipReason() means that there is a stick to pull.
    if (conStick) stick.pull();
    // The languages probe how the code is read: " c " trimmed and compared in any case is "C", so
    // Spanish; "CAS" begins with the same letter but is another code, so Basque.
    struct Caso {
        std::string unidad;
        const char* idioma;
        std::string caja;  // empty: told as the system gives it
    } casos[] = {
        {dir / "no-existe", " c ", "No se ha encontrado la Ruta"},
        {dir / "no-existe", "CAS", "Ez da aurkitu bidea."},
        {stick.path(), "C", "Unidad no preparada"},
        {stick.path(), "E", "Unitatea ez dago prest."},
        {dir / "bucle-a", "C", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.unidad + " " + c.idioma);
        // Without a stick only its own two cases are left out; the missing path and the link loop
        // are still tested.
        if (c.unidad == stick.path() && !conStick) {
            std::cout << "[ SKIPPED  ] a pulled stick: " << stick.skipReason() << "\n";
            continue;
        }
        ScopedMessageRecorder rec;
        // Retry answers the first box and the drive fails again, Cancel answers the second: hence
        // two equal boxes for the causes that offer a retry. The link loop shows a single box with
        // OK.
        rec->script = {platform::Answer::Retry, platform::Answer::Cancel};
        F_ELEGIR w;
        w.strIdioma = c.idioma;
        w.strPathDefecto = dir / "Copias";
        w.show();
        const QString antes = w.Unidad->currentText();
        w.Unidad->addItem(QString::fromStdString(c.unidad));
        // Selecting the added entry is what sets off the change of drive. The boxes are answered
        // from the script within this call, so by the next line the list must already be back on
        // the earlier drive.
        w.Unidad->setCurrentIndex(w.Unidad->count() - 1);
        EXPECT_EQ(w.Unidad->currentText(), antes);
        EXPECT_EQ(w.Carpeta->carpeta().toStdString(), dir / "Copias");
        if (c.caja.empty()) {
            ASSERT_EQ(rec.boxes().size(), 1u);
            EXPECT_EQ(rec.boxes()[0].text, platform::describeErrno(ELOOP));
            EXPECT_EQ(rec.boxes()[0].buttons, platform::Buttons::OK);
            EXPECT_EQ(rec.boxes()[0].icon, platform::Icon::Information);
        } else {
            ASSERT_EQ(rec.boxes().size(), 2u);
            for (const platform::Box& b : rec.boxes()) {
                EXPECT_EQ(b.text, c.caja + ": " + c.unidad);
                EXPECT_EQ(b.buttons, platform::Buttons::RetryCancel);
                EXPECT_EQ(b.icon, platform::Icon::Critical);
            }
        }
        EXPECT_EQ(rec.boxes()[0].title, "Unidad Change");
    }
    // A full disk cannot be had on reading a folder: its message by its cause.
    EXPECT_EQ(F_ELEGIR::strMensajeUnidad(ENOSPC, true), "Disco lleno");
    EXPECT_EQ(F_ELEGIR::strMensajeUnidad(ENOSPC, false), "Diskoa beteta dago.");
    EXPECT_EQ(F_ELEGIR::strMensajeUnidad(ENOMEDIUM, true), "Unidad no preparada");
}

TEST(F_GUARDAR, TheNameAlwaysEndsInTheArchiveExtension) {
    platform::ui::ensureApplication();
    TestDir dir;
    // The name is cut at its first dot, not its last: "copia.2011.bak" gives "copia.OLM". Dots in
    // the folder part do not count, a backslash separates folders like a slash, and a path that
    // ends in a slash takes the default name. The test does not create Memoria.USB, so the answer
    // does not depend on the folder being there.
    struct Caso {
        std::string tecleado;
        bool habilitado;
        std::string archivo;  // empty: accept does nothing
    } casos[] = {
        {"Copia 2011", true, dir / "Copia 2011.OLM"},
        {"copia.2011.bak", true, dir / "copia.OLM"},
        // A path typed as the name: the place to save, a dot in a folder's name kept.
        {dir / "Memoria.USB/Copia 2011", true, dir / "Memoria.USB/Copia 2011.OLM"},
        {"Memoria.USB\\copia.bak", true, dir / "Memoria.USB/copia.OLM"},
        {dir / "Memoria.USB/", true, dir / "Memoria.USB/Copia Seguridad 130 2012.OLM"},
        {"", false, ""},
        {"   ", false, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecleado);
        F_GUARDAR w;
        w.strPathDefecto = dir.path();
        w.strArchivoDefecto = "Copia Seguridad 130 2012";
        w.show();
        // The default name alone is enough to enable accept; the window further down that is given
        // none starts with it disabled.
        EXPECT_TRUE(w.cmd[0]->isEnabled());
        w.txtArchivo->setText(QString::fromStdString(c.tecleado));
        EXPECT_EQ(w.cmd[0]->isEnabled(), c.habilitado);
        // Called even when the button is disabled: with a blank name the handler itself must
        // refuse, leaving the window open, booAceptar false and the answer empty.
        w.cmd_Click(0);
        EXPECT_EQ(w.booAceptar, !c.archivo.empty());
        EXPECT_EQ(w.isVisible(), c.archivo.empty());
        EXPECT_EQ(w.strArchivoEscogido(), c.archivo);
    }
    F_GUARDAR w;
    w.strPathDefecto = dir.path();
    w.show();
    QTest::keyClick(w.txtArchivo, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.booAceptar);
    F_GUARDAR vacio;
    vacio.strIdioma = "E";
    vacio.strPathDefecto = dir.path();
    vacio.show();
    EXPECT_FALSE(vacio.cmd[0]->isEnabled());
    EXPECT_EQ(vacio.windowTitle().toStdString(), "Adierazi segurtasun kopia gordeko den fitxategiaren izena");
    // A name is typed but the window is closed without accepting: the text alone must not count as
    // an answer.
    vacio.txtArchivo->setText("Kopia");
    platform::ui::saveWindowPng(vacio, "/tmp/F_GUARDAR_E.png");
    vacio.close();
    EXPECT_FALSE(vacio.booAceptar);
}

// The folder the keys highlight in the tree is where the copy goes, and the drive list follows it.
TEST(F_GUARDAR, TheCopyGoesToTheFolderTheTreeHighlights) {
    platform::ui::ensureApplication();
    TestDir dir;
    fs::create_directories(dir / "sub");
    F_GUARDAR w;
    w.strPathDefecto = dir.path();
    w.strArchivoDefecto = "Copia";
    w.show();
    w.Carpeta->setFocus();
    // The open folder is highlighted; its one sub-folder is the next row, its parent the one above.
    QTest::keyClick(w.Carpeta, Qt::Key_Down);
    EXPECT_EQ(w.Carpeta->currentItem()->text(0).toStdString(), "sub");
    EXPECT_EQ(w.Carpeta->carpeta().toStdString(), dir / "sub");
    // Two steps up from "sub": the first returns to the test folder, the second reaches its
    // parent. Each move of the highlight opens the folder, with no click or Enter.
    QTest::keyClick(w.Carpeta, Qt::Key_Up);
    QTest::keyClick(w.Carpeta, Qt::Key_Up);
    const std::string arriba = fs::path(dir.path()).parent_path().string();
    EXPECT_EQ(w.Carpeta->carpeta().toStdString(), arriba);
    // Accepting only gives the path back, made of the highlighted folder and the default name with
    // its extension; strPathDefecto no longer has a say.
    w.cmd_Click(0);
    EXPECT_EQ(w.strArchivoEscogido(), arriba + "/Copia.OLM");
}

// A full round trip: save a database, delete a row from it, restore the archive and look for the
// row. Both calls block in modal windows, so the code that answers a window is handed to alAbrirse
// before the call that opens it.
TEST(GestorCopiaPrograma, SavesAndRestoresThroughTheProgramsWindows) {
    platform::ui::ensureApplication();
    TestDir dir;
    fs::create_directories(dir / "Temp");
    const std::string trabajo = dir / "Trabajo", bd = trabajo + "/ZEPRAW11.MDB";
    fs::create_directories(trabajo);
    // The test works on a copy, so the inserts and the delete do not touch the database in the
    // program's folder.
    fs::copy_file(std::string(ZEPRA_APP_DIR) + "/ZEPRAW11VB.mdb", bd);
    // The row in PERSONAS is the one deleted and looked for at the end; the one in DECLARANTES,
    // with the same NIF, is the single taxpayer the contents window should list.
    platform::Database::open(bd)->executeScript(
        "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'UNO');"
        "INSERT INTO DECLARANTES (NIF) VALUES ('11111111H');");
    // Both managers get the same settings. The model and year show up in the proposed name, "Copia
    // Seguridad 130 2012", and the shared folder lets the restore window list what the save wrote.
    auto preparar = [&](backup::clsGestorCopiaSeguridad& g) {
        g.strClave("ZEPR130-2012");
        g.strIdioma("C");
        g.strModelo("130");
        g.intEjercicio(2012);
        g.strCarpetaTrabajo(trabajo);
        g.strCarpetaSeleccionArchivos(trabajo);
    };
    // One recorder covers saving and restoring, so the single box counted at the end also shows
    // that saving asked nothing.
    ScopedMessageRecorder rec;
    {
        auto g = backup::ui::objCrearGestorCopiaSeguridad();
        preparar(*g);
        g->booAgregarFichero("", "ZEPRAW11.MDB");
        alAbrirse<F_GUARDAR>([](F_GUARDAR& w) {
            EXPECT_EQ(w.txtArchivo->text().toStdString(), "Copia Seguridad 130 2012");
            w.cmd_Click(0);
        });
        std::string archivo;
        // Starts as true, so that the false checked afterwards must have been set by the call.
        bool cancelado = true;
        ASSERT_TRUE(g->booSalvar(archivo, cancelado));
        EXPECT_FALSE(cancelado);
        EXPECT_EQ(archivo, trabajo + "/Copia Seguridad 130 2012.OLM");
    }
    // Deleted after the save, so the name can only come back from the archive.
    platform::Database::open(bd)->executeScript("DELETE FROM PERSONAS;");
    {
        auto g = backup::ui::objCrearGestorCopiaSeguridad();
        preparar(*g);
        // The converter, the read database, the ini path and the query are given only to the
        // manager that restores; saving did without them.
        g->objConversorBD(backup::objCrearConversorTrabajo());
        g->strBDLectura(std::string(ZEPRA_APP_DIR) + "/ZEPRAR11.MDB");
        g->strFIni(dir / "ZEPRA_2011.ini");
        g->colConsultas().Add(std::string("RESUMEN_DECLARANTES"));
        // The wait for the contents window is set from inside this callback, so the two windows
        // are answered in the order they open.
        alAbrirse<F_ELEGIR>([](F_ELEGIR& w) {
            pulsar(w.Archivo, "Copia Seguridad 130 2012.OLM");
            w.cmd_Click(0);
            // The contents window comes next: the taxpayer of the archive, then accept and Yes.
            alAbrirse<backup::ui::F_INFORME_CS>([](backup::ui::F_INFORME_CS& i) {
                EXPECT_EQ(i.LtCS->topLevelItemCount(), 1);
                i.Cmd_Click(0);
            });
        });
        // The answer has to be queued before booRestaurar, because the question comes up while
        // that call is running.
        rec->script.push_back(platform::Answer::Yes);
        bool cancelado = true;
        ASSERT_TRUE(g->booRestaurar(cancelado, true));
        EXPECT_FALSE(cancelado);
    }
    // The database is opened again for this check, so the value read is the one on disk after the
    // restore.
    EXPECT_EQ(vb::CStr(platform::Database::open(bd, false, true)->scalar("SELECT NOMBRE FROM PERSONAS")), "UNO");
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].buttons, platform::Buttons::YesNo);
}

}  // namespace
