// The installation windows offscreen: what each answers for the buttons the user presses, the
// boxes of a blank or uncreatable folder and of a wrong file, and screenshots under /tmp.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "main/startup/ui/F_BUSCAR_BD.h"
#include "main/startup/ui/F_RED.h"
#include "main/startup/ui/F_RUTA_BD.h"
#include "main/startup/ui/F_SELECDIRECT.h"
#include "platform/MessageBox.h"
#include "platform/tests/TestDir.h"
#include "platform/ui/QtApp.h"

namespace {

namespace fs = std::filesystem;
using platform::ScopedMessageRecorder;
using platform::testing::TestDir;
using namespace startup::ui;

// Runs the steps once the window's modal loop has begun, then the window is saved as a picture.
void mientrasAbierta(QDialog& p_ventana, const std::string& p_strFoto, std::function<void()> p_pasos) {
    // The timer is queued before exec() starts, so its call waits until the modal loop handles
    // events. The references it captures stay valid because exec() blocks this function until the
    // window closes.
    QTimer::singleShot(0, &p_ventana, [&, p_pasos] {
        // The picture is taken before the steps, so it shows the window as it opened, and a second
        // window saved under the same name overwrites the first picture.
        p_ventana.grab().save(QString::fromStdString("/tmp/K_" + p_strFoto + ".png"));
        p_pasos();
        // Steps that leave the window open would keep exec() from returning, so it is cancelled
        // here. A window already closed by its button is hidden and keeps its answer.
        if (p_ventana.isVisible()) p_ventana.reject();
    });
    p_ventana.exec();
}

class VentanasInstalacionTest : public ::testing::Test {
protected:
    // Qt needs the application object before any widget, and the tests build their windows only
    // after SetUp.
    void SetUp() override { platform::ui::ensureApplication(); }
    TestDir dir;
};

TEST_F(VentanasInstalacionTest, NetworkQuestionAnswersTheOptionOnlyThroughContinuar) {
    F_RED cerrada;
    // The option is marked but no button is pressed, so the helper cancels the window and booRed
    // must stay false.
    cerrada.optRed[1]->setChecked(true);
    mientrasAbierta(cerrada, "F_RED", [] {});
    EXPECT_FALSE(cerrada.booRed);
    F_RED red;
    mientrasAbierta(red, "F_RED", [&] {
        red.optRed[1]->setChecked(true);
        red.findChild<QPushButton*>("Cmd")->click();
    });
    EXPECT_TRUE(red.booRed);
}

TEST_F(VentanasInstalacionTest, NetworkFolderRefusesBlanksAndCreatesEveryMissingLevel) {
    ScopedMessageRecorder rec;
    // Every level made is the office's: the group of the folder above it (one the administrator
    // gave to the office), setgid, its user's and its group's alone.
    const std::string oficina = dir / "Oficina", nueva = oficina + "/no existe/ñu";
    // Only "Oficina" exists beforehand; "no existe" and "ñu" are left for the window to make in
    // one go.
    fs::create_directories(oficina);
    // Root can give the folder a group other than its own, which tells an inherited group from the
    // process's. The user id -1 leaves the owner unchanged.
    if (::geteuid() == 0) { ASSERT_EQ(::chown(oficina.c_str(), static_cast<uid_t>(-1), 4321), 0); }
    struct stat arriba {};
    ASSERT_EQ(::stat(oficina.c_str(), &arriba), 0);
    F_RUTA_BD ventana;
    mientrasAbierta(ventana, "F_RUTA_BD", [&] {
        ventana.Txt0->setText("   ");
        ventana.Cmd[1]->click();
        // The blanks at both ends and the final slash must be dropped: the answer is compared with
        // the bare path.
        ventana.Txt0->setText(QString::fromStdString(" " + nueva + "/ "));
        ventana.Cmd[1]->click();
    });
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].text, "Debe especificar la ruta.");
    EXPECT_TRUE(ventana.booAceptado);
    EXPECT_EQ(ventana.strRuta, nueva);
    for (const std::string& hecha : {oficina + "/no existe", nueva}) {
        struct stat st {};
        ASSERT_EQ(::stat(hecha.c_str(), &st), 0) << hecha;
        EXPECT_TRUE(S_ISDIR(st.st_mode)) << hecha;
        // The mask 07777 drops the file type. 02770 is setgid (02000) plus full access for owner
        // and group (0770), with nothing for others.
        EXPECT_EQ(st.st_mode & 07777, 02770u) << hecha;
        EXPECT_EQ(st.st_gid, arriba.st_gid) << hecha;
    }

    F_RUTA_BD cancelada;
    mientrasAbierta(cancelada, "F_RUTA_BD", [&] { cancelada.Cmd[2]->click(); });
    EXPECT_FALSE(cancelada.booAceptado);
}

TEST_F(VentanasInstalacionTest, ChooserOpensFoldersAndAnswersTheOpenOne) {
    fs::create_directories(dir / "Uno/Dos");
    F_SELECDIRECT ventana;
    ventana.strArchivoDefecto = dir / "Uno";
    mientrasAbierta(ventana, "F_SELECDIRECT", [&] {
        // "Uno" holds just "Dos", hence one row. A failed ASSERT leaves only this lambda; the
        // helper then cancels the window and the checks below fail too.
        ASSERT_EQ(ventana.Dir->count(), 1);
        ventana.AbrirCarpeta(dir / "Uno/Dos");
        ventana.Cmd[0]->click();
    });
    EXPECT_TRUE(ventana.booAceptado);
    EXPECT_EQ(ventana.strPath, dir / "Uno/Dos");
}

TEST_F(VentanasInstalacionTest, SearchWindowWantsAnExistingFileOfTheRequiredName) {
    platform::testing::writeFile(dir / "copia.mdb", "x");
    platform::testing::writeFile(dir / "zepraw10.MDB", "x");
    ScopedMessageRecorder rec;
    F_BUSCAR_BD ventana;
    ventana.strAplicacion = "Modelo 130";
    // strBDE goes in with the required file name and comes back with the chosen path.
    ventana.strBDE = "/no/existe/ZEPRAW10.mdb";
    mientrasAbierta(ventana, "F_BUSCAR_BD", [&] {
        ventana.Cmd[1]->click();
        ventana.Txt->setText(QString::fromStdString(dir / "copia.mdb"));
        ventana.Cmd[1]->click();
        // The name differs from the required one only in upper and lower case, and must be
        // accepted.
        ventana.Txt->setText(QString::fromStdString(dir / "zepraw10.MDB"));
        ventana.Cmd[1]->click();
    });
    // Three clicks give two boxes: the missing file and the wrong name are refused, and the third
    // click closes the window silently.
    ASSERT_EQ(rec.boxes().size(), 2u);
    EXPECT_EQ(rec.boxes()[0].text, "No existe el fichero.");
    EXPECT_EQ(rec.boxes()[1].text, "Nombre de Fichero incorrecto. 'ZEPRAW10.MDB'");
    EXPECT_EQ(rec.boxes()[1].title, "Modelo 130 - Recuperación de datos de la versión anterior.");
    EXPECT_TRUE(ventana.booAceptado);
    EXPECT_EQ(ventana.strBDE, dir / "zepraw10.MDB");
}

}  // namespace
