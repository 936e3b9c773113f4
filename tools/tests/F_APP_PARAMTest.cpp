/*
 * Exercises the settings window against INI files in a temporary folder. Ventana writes the INI,
 * loads the messages in one language, fills the window's fields and shows it; a test then sets
 * controls, calls the click handlers directly and looks at the window, the INI and the message
 * boxes. The boxes go to a recorder, which has to exist before the window can raise one and which
 * can also supply scripted answers. Where a call blocks in a modal window, a timer set beforehand
 * works that window from inside its event loop.
 */
#include "tools/ui/F_APP_PARAM.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "platform/IniFile.h"
#include "platform/MessageBox.h"
#include "platform/tests/TestDir.h"
#include "platform/ui/QtApp.h"
#include "platform/ui/WindowShot.h"
#include "tools/B_MAIN.h"
#include "tools/ui/F_ESC_CARPETA.h"
#include "tools/ui/clsGesParamApp.h"

using namespace platform::testing;
using tools::ui::F_APP_PARAM;

namespace {

// The order of the members matters: the INI path is built from dir, and the window, declared last,
// is destroyed before the folder it works on.
struct Ventana {
    TestDir dir;
    std::string ini = dir / "prog/ZEPRA_2011.ini";
    std::unique_ptr<F_APP_PARAM> w;

    // The application object has to exist before a widget is made, and the language has to be
    // chosen before the messages are loaded. The fields are filled before show(), because right
    // after it the controls are expected to hold what the INI says. The two databases and the
    // program are only named here; a test that needs such a file creates it.
    explicit Ventana(const std::string& contenido, const std::string& idioma = "C", bool qsv = true) {
        platform::ui::ensureApplication();
        dir.put("prog/ZEPRA_2011.ini", contenido);
        auto mensajes = std::make_shared<tools::clsGesMsgDll>();
        mensajes->strIdioma(idioma);
        tools::B_MAIN::CargarMensajesPARSAPP(*mensajes);
        w = std::make_unique<F_APP_PARAM>();
        w->objGesMsg = mensajes;
        w->strIni = ini;
        w->booHabilitarQSV = qsv;
        w->strBaseDatosRed = dir / "prog/VAVUZI11.DID";
        w->strBaseDatosEscritura = dir / "trabajo/ZEPRAW11.MDB";
        w->strArchivoExe = dir / "prog/ZEPRA_2011.EXE";
        w->lngAppMajor = 1;
        w->lngAppMinor = 2;
        w->show();
    }
    std::string leer(const char* seccion, const char* clave) const {
        // The default "<no>" keeps a missing key apart from one that is present but empty.
        return platform::iniRead(ini, seccion, clave, "<no>");
    }
    // Position of the update option that is checked, or -1 if none is. The INI cases below pair 0
    // with "S" and no usable period, 1 with "S" and a number of days, and 2 with "N" or no key.
    int opcionComprobar() const {
        for (int i = 0; i < 3; ++i)
            if (w->optComprobar[i]->isChecked()) return i;
        return -1;
    }
};

std::string txt(const QString& s) { return s.toStdString(); }

}  // namespace

TEST(F_APP_PARAM, AnIniWithoutKeysOpensWithBackupOnAndAcceptWritesTheFiveKeys) {
    platform::ScopedMessageRecorder boxes;
    Ventana v("[Opciones]\r\nIdioma=C\r\n[Instalacion]\r\nPrimeraVez=N\r\n");
    // The pictures are for looking at; no check depends on them.
    platform::ui::saveWindowPng(*v.w, "/tmp/F_APP_PARAM_C.png");
    EXPECT_EQ(txt(v.w->windowTitle()), "Configuración de la aplicación");
    EXPECT_EQ(txt(v.w->lblOpcion[0]->text()), "Actualizaciones automáticas");
    EXPECT_EQ(txt(v.w->cmd[0]->text()), "&Aceptar");
    EXPECT_EQ(v.w->intOpcionVisible(), 0);
    EXPECT_TRUE(v.w->lblOpcion[0]->font().bold());
    EXPECT_EQ(v.opcionComprobar(), 2);
    EXPECT_EQ(txt(v.w->txtIntervalo->text()), "");
    EXPECT_FALSE(v.w->txtIntervalo->isEnabled());
    EXPECT_TRUE(v.w->optTipoInstalacion[0]->isChecked());
    EXPECT_FALSE(v.w->txtCarpetaRed->isEnabled());
    // A missing key counts as switched on, while an unknown value such as "X" counts as off, as
    // the next test shows.
    EXPECT_TRUE(v.w->chkQSV->isChecked());
    EXPECT_EQ(txt(v.w->lblArchivoConfiguracion->text()), v.ini);
    EXPECT_EQ(txt(v.w->lblAplicacion->text()), "");  // no such program
    for (int pagina : {2, 3}) {
        v.w->MostrarOpcion(pagina);
        platform::ui::saveWindowPng(*v.w, "/tmp/F_APP_PARAM_C" + std::to_string(pagina) + ".png");
    }

    v.w->cmd_Click(0);
    EXPECT_FALSE(v.w->isVisible());
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, "Para que tengan efecto los cambios, debe reiniciar la aplicación");
    EXPECT_EQ(boxes.boxes()[0].icon, platform::Icon::Exclamation);
    EXPECT_EQ(boxes.boxes()[0].title, "Configuración de la aplicación");
    // The keys are listed in file order: the new ones come after those that were there, so
    // PrimeraVez stays first in its section.
    EXPECT_EQ(platform::iniKeys(v.ini, "Actualizacion"), (std::vector<std::string>{"Automatica", "Periodo"}));
    EXPECT_EQ(platform::iniKeys(v.ini, "Instalacion"),
              (std::vector<std::string>{"PrimeraVez", "TipoInstalacion", "CarpetaRed"}));
    EXPECT_EQ(platform::iniKeys(v.ini, "QSV"), (std::vector<std::string>{"Activa"}));
    EXPECT_EQ(v.leer("Actualizacion", "Automatica"), "N");
    // Empty settings are written as keys without a value, not left out.
    EXPECT_EQ(v.leer("Actualizacion", "Periodo"), "");
    EXPECT_EQ(v.leer("Instalacion", "TipoInstalacion"), "LOCAL");
    EXPECT_EQ(v.leer("Instalacion", "CarpetaRed"), "");
    EXPECT_EQ(v.leer("QSV", "Activa"), "S");
    // Accepting leaves sections that are not the window's own as they were.
    EXPECT_EQ(v.leer("Opciones", "Idioma"), "C");
}

TEST(F_APP_PARAM, OpensWithWhatTheIniSays) {
    platform::ScopedMessageRecorder boxes;
    // The rows show how values are read: blanks around them and upper or lower case do not matter
    // (" s " is S, "red" is RED). A period of 0 or none means option 0, but -5 is shown as it
    // stands under option 1 and is refused only on accepting. An unknown installation type counts
    // as local, yet the folder text is kept.
    struct Caso {
        const char* ini;
        int comprobar;
        const char* intervalo;
        bool red;
        const char* carpeta;
        bool qsv;
    } casos[] = {
        {"[Actualizacion]\nAutomatica= s \nPeriodo=7\n", 1, "7", false, "", true},
        {"[Actualizacion]\nAutomatica=N\nPeriodo=7\n", 2, "", false, "", true},
        {"[Actualizacion]\nAutomatica=S\nPeriodo=0\n", 0, "", false, "", true},
        {"[Actualizacion]\nAutomatica=S\n", 0, "", false, "", true},
        {"[Actualizacion]\nAutomatica=S\nPeriodo=-5\n", 1, "-5", false, "", true},
        {"[Instalacion]\nTipoInstalacion=red\nCarpetaRed= /srv/zepra \n[QSV]\nActiva=N\n", 2, "", true, "/srv/zepra",
         false},
        {"[Instalacion]\nTipoInstalacion=OTRO\nCarpetaRed=/srv/zepra\n[QSV]\nActiva=s\n", 2, "", false, "/srv/zepra",
         true},
        {"[Instalacion]\nTipoInstalacion=\n[QSV]\nActiva=X\n", 2, "", false, "", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ini);
        Ventana v(c.ini);
        EXPECT_EQ(v.opcionComprobar(), c.comprobar);
        EXPECT_EQ(txt(v.w->txtIntervalo->text()), c.intervalo);
        // The box for the days can be used only with option 1, and the folder box and its button
        // only with the network type.
        EXPECT_EQ(v.w->txtIntervalo->isEnabled(), c.comprobar == 1);
        EXPECT_EQ(v.w->optTipoInstalacion[1]->isChecked(), c.red);
        EXPECT_EQ(v.w->txtCarpetaRed->isEnabled(), c.red);
        EXPECT_EQ(v.w->cmdCarpetaRed->isEnabled(), c.red);
        EXPECT_EQ(txt(v.w->txtCarpetaRed->text()), c.carpeta);
        EXPECT_EQ(v.w->chkQSV->isChecked(), c.qsv);
    }
    // Odd values in the INI are taken without a message when the window opens.
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST(F_APP_PARAM, AFailedCheckShowsItsTextAndPageAndWritesNothing) {
    struct Caso {
        const char* nombre;
        int comprobar;
        const char* intervalo;
        bool red;
        const char* carpeta;  // "@" stands for the test folder
        // The page the window must turn to, so that the user sees the setting that was refused: 0
        // for the updates, 1 for the installation type.
        int pagina;
        std::string mensaje;
    } casos[] = {
        {"dias vacios", 1, "", false, "", 0, "Debe introducir un número de días superior a Cero"},
        {"dias negativos", 1, "-5", false, "", 0, "Debe introducir un número de días superior a Cero"},
        {"carpeta en blanco", 0, "", true, "   ", 1, "Debe indicar la carpeta de Red de Instalación de la aplicación"},
        {"carpeta inexistente", 0, "", true, "@/no existe", 1, "No se encuentra la carpeta de Red"},
        {"carpeta sin bases", 0, "", true, "@/red", 1,
         "La carpeta de Red seleccionada no contiene una instalación en Red\r\n\r\n"
         "No se han encontrado los archivos necesarios\r\n\r\n@/red/VAVUZI11.DID\r\n@/red/ZEPRAW11.MDB"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        platform::ScopedMessageRecorder boxes;
        Ventana v("[Instalacion]\r\nTipoInstalacion=LOCAL\r\n");
        v.dir.put("red/VAVUZI11.DID", "");  // the working database is missing
        // Taken with the window already open, so the comparison at the end covers just what
        // accepting does.
        const std::string antes = readFile(v.ini);
        // Puts the test folder in place of each "@", in the path typed as well as in the message,
        // which can name two files.
        auto ruta = [&](std::string s) {
            for (size_t p; (p = s.find('@')) != std::string::npos;) s.replace(p, 1, v.dir.path());
            return s;
        };
        v.w->optComprobar[c.comprobar]->setChecked(true);
        v.w->txtIntervalo->setText(c.intervalo);
        v.w->optTipoInstalacion[c.red ? 1 : 0]->setChecked(true);
        v.w->txtCarpetaRed->setText(QString::fromStdString(ruta(c.carpeta)));
        // Page 3 is not expected by any case, so the page found afterwards must have been chosen
        // by the failed check.
        v.w->MostrarOpcion(3);
        v.w->cmd_Click(0);
        EXPECT_TRUE(v.w->isVisible());
        EXPECT_EQ(v.w->intOpcionVisible(), c.pagina);
        // Just one box: the checks end at the first failure, and the notice about restarting does
        // not follow.
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].text, ruta(c.mensaje));
        EXPECT_EQ(boxes.boxes()[0].title, "Configuración de la aplicación");
        EXPECT_EQ(readFile(v.ini), antes);
    }
}

TEST(F_APP_PARAM, ANetworkFolderWithBothDatabasesIsWrittenAsTyped) {
    platform::ScopedMessageRecorder boxes;
    Ventana v("");
    v.dir.put("red/VAVUZI11.DID", "");
    v.dir.put("red/ZEPRAW11.MDB", "");
    v.w->optComprobar[1]->setChecked(true);
    v.w->txtIntervalo->setText("15");
    v.w->optTipoInstalacion[1]->setChecked(true);
    // The leading blank tests that the folder is found in spite of it.
    v.w->txtCarpetaRed->setText(QString::fromStdString(" " + (v.dir / "red")));
    v.w->chkQSV->setChecked(false);
    v.w->cmd_Click(0);
    EXPECT_FALSE(v.w->isVisible());
    EXPECT_EQ(v.leer("Actualizacion", "Automatica"), "S");
    EXPECT_EQ(v.leer("Actualizacion", "Periodo"), "15");
    EXPECT_EQ(v.leer("Instalacion", "TipoInstalacion"), "RED");
    EXPECT_EQ(v.leer("Instalacion", "CarpetaRed"), v.dir / "red");  // the reader trims
    EXPECT_EQ(v.leer("QSV", "Activa"), "N");
    // The one box is the notice that follows a successful write, so no check complained.
    EXPECT_EQ(boxes.boxes().size(), 1u);
}

// The Cancel button and closing the window have to act alike: the changed controls are dropped and
// no question is asked.
TEST(F_APP_PARAM, CancelAndCloseLeaveTheIniAsItWas) {
    platform::ScopedMessageRecorder boxes;
    for (bool cerrar : {false, true}) {
        // The comment line would show a rewrite of the file even if the keys came out the same.
        Ventana v("[Actualizacion]\r\nAutomatica=S\r\n; un comentario\r\n");
        const std::string antes = readFile(v.ini);
        v.w->optComprobar[2]->setChecked(true);
        v.w->chkQSV->setChecked(false);
        if (cerrar)
            v.w->close();
        else
            v.w->cmd_Click(1);
        EXPECT_FALSE(v.w->isVisible());
        EXPECT_EQ(readFile(v.ini), antes);
    }
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST(F_APP_PARAM, TheIntervalBoxKeepsAWholeNumber) {
    platform::ScopedMessageRecorder boxes;
    Ventana v("[Actualizacion]\r\nAutomatica=S\r\nPeriodo=3\r\n");
    struct Caso {
        const char* tecleado;
        // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. Reading stops at the
        // first character that does not fit, so "12a" gives 12 and "3,5" gives 3, the comma being
        // no decimal point. Text without a number and zero both empty the box.
        const char* queda;
    } casos[] = {{"2.5", "2"}, {"3.5", "4"}, {"abc", ""}, {"12a", "12"}, {"3,5", "3"}, {"0", ""}};
    for (const Caso& c : casos) {
        v.w->txtIntervalo->setText(c.tecleado);
        // Called directly, because setText does not move the focus and the handler would not run.
        v.w->txtIntervalo_LostFocus();
        EXPECT_EQ(txt(v.w->txtIntervalo->text()), c.queda) << c.tecleado;
    }
    // Three characters hold at most 999 days. The texts above are no longer than that, so none of
    // them is cut.
    EXPECT_EQ(v.w->txtIntervalo->maxLength(), 3);
}

TEST(F_APP_PARAM, InBasqueEveryCaptionAndMessageIsBasque) {
    platform::ScopedMessageRecorder boxes;
    // With an empty INI no number of days is needed, so choosing the network type without a folder
    // is the one thing left to refuse.
    Ventana v("", "E");
    v.w->MostrarOpcion(1);
    platform::ui::saveWindowPng(*v.w, "/tmp/F_APP_PARAM_E.png");
    EXPECT_EQ(txt(v.w->windowTitle()), "Aplikazioaren konfigurazioa");
    EXPECT_EQ(txt(v.w->lblOpcion[1]->text()), "Aplikazioaren instalazio-mota");
    EXPECT_EQ(txt(v.w->optTipoInstalacion[1]->text()), "&Sareko instalazioa");
    EXPECT_EQ(txt(v.w->cmd[1]->text()), "&Utzi");
    EXPECT_EQ(txt(v.w->lblDescripcion->text()), "Programaren instalazio-mota aldatzen uzten du");
    v.w->optTipoInstalacion[1]->setChecked(true);
    v.w->cmd_Click(0);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, "Aplikazioaren Instalazio-Sarearen karpeta adierazi behar duzu");
    EXPECT_EQ(boxes.boxes()[0].title, "Aplikazioaren konfigurazioa");
}

TEST(F_APP_PARAM, TheFolderButtonOpensTheChooserOnTheIniFolderAndTakesItsChoice) {
    platform::ScopedMessageRecorder boxes;
    Ventana v("[Instalacion]\r\nTipoInstalacion=RED\r\n");
    // Cancel goes first, while the box is still empty; after an accepted choice an empty box could
    // no longer be expected.
    for (bool aceptar : {false, true}) {
        std::string inicio;
        // Has to be set before the click, which returns only when the chooser is closed. The timer
        // fires in the chooser's own event loop, notes the folder it opened on and presses one of
        // its buttons.
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* f = qobject_cast<tools::ui::F_ESC_CARPETA*>(w); f && f->isVisible()) {
                    inicio = f->strCarpetaLista();
                    f->cmd_Click(aceptar ? 0 : 1);
                }
        });
        v.w->cmdCarpetaRed_Click();
        // Compared with the resolved path, as the temporary folder may be reached through a
        // symbolic link.
        EXPECT_EQ(inicio, std::filesystem::canonical(v.dir / "prog").string());
        EXPECT_EQ(txt(v.w->txtCarpetaRed->text()), aceptar ? inicio : "");
    }
}

TEST(F_APP_PARAM, TheBackupArchiveIsDeletedOnlyAfterYes) {
    platform::ScopedMessageRecorder boxes;
    // With no archive named in the INI the button does nothing, not even ask.
    Ventana vacia("[QSV]\r\nArchivoQSV=\r\n");
    vacia.w->cmdQSV_Click();
    EXPECT_TRUE(boxes.boxes().empty());

    Ventana v("");
    const std::string archivo = v.dir.put("trabajo/ZEPRA_2011.qsv", "copia");
    // Written when the window is already open, so the click has to read the name from the INI at
    // that moment.
    platform::iniWrite(v.ini, "QSV", "ArchivoQSV", archivo);
    // The answers are used up in order: the first click is refused and the file stays, the second
    // is confirmed and it goes.
    boxes->script = {platform::Answer::No, platform::Answer::Yes};
    v.w->cmdQSV_Click();
    EXPECT_TRUE(std::filesystem::exists(archivo));
    v.w->cmdQSV_Click();
    EXPECT_FALSE(std::filesystem::exists(archivo));
    // Two questions and the notice after the deletion.
    ASSERT_EQ(boxes.boxes().size(), 3u);
    EXPECT_EQ(boxes.boxes()[0].buttons, platform::Buttons::YesNo);
    EXPECT_EQ(boxes.boxes()[2].text, "El archivo ya está eliminado");
}

TEST(F_APP_PARAM, WithoutTheBackupOptionItsPageStaysShutAndItsKeyAsRead) {
    platform::ScopedMessageRecorder boxes;
    // The last argument turns the backup option off for the window. Accepting must then leave the
    // N in place and not write the default S.
    Ventana v("[QSV]\r\nActiva=N\r\n", "C", false);
    EXPECT_FALSE(v.w->lblOpcion[2]->isEnabled());
    EXPECT_FALSE(v.w->imgOpc[2]->isEnabled());
    v.w->cmd_Click(0);
    EXPECT_EQ(v.leer("QSV", "Activa"), "N");
}

TEST(F_APP_PARAM, TheApplicationLineShowsTheProgramItsDateAndVersion) {
    platform::ScopedMessageRecorder boxes;
    // A revision of 0 is left out of the version: v1.2 against v1.2.3.
    for (int revision : {0, 3}) {
        TestDir tmp;
        Ventana v("");
        // The file has no extension although the window is given a name ending in .EXE: the
        // program has to be found without it, while the line shows the name with it.
        const std::string exe = v.dir.put("prog/ZEPRA_2011", "#!/bin/sh\n");
        // This window was shown before the program existed, so a second one is opened on the same
        // INI and messages.
        v.w->close();
        F_APP_PARAM w;
        w.objGesMsg = v.w->objGesMsg;
        w.strIni = v.ini;
        w.strArchivoExe = v.dir / "prog/ZEPRA_2011.EXE";
        w.lngAppMajor = 1;
        w.lngAppMinor = 2;
        w.lngAppRevision = revision;
        w.show();
        // The date is taken from the file itself, so the test does not depend on the day it runs.
        const std::string fecha = txt(QFileInfo(QString::fromStdString(exe)).lastModified().toString("dd/MM/yyyy"));
        EXPECT_EQ(txt(w.lblAplicacion->text()), "ZEPRA_2011.EXE\n" + fecha + "     v1.2" + (revision ? ".3" : ""));
    }
}

TEST(clsGesParamApp, GestionarShowsTheWindowModallyUntilItCloses) {
    platform::ui::ensureApplication();
    platform::ScopedMessageRecorder boxes;
    TestDir dir;
    const std::string ini = dir.put("prog/ZEPRA_2011.ini", "[QSV]\r\nActiva=N\r\n");
    bool qsv = true;
    bool vista = false;
    // Gestionar returns only when its window closes, so the timer has to be waiting before the
    // call. Its function accepts the window, which is what lets the call come back.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<F_APP_PARAM*>(w); f && f->isVisible()) {
                // Title and modality are noted while the window is open, because it cannot be
                // examined after the call. If no such window is found, vista stays false.
                vista = f->windowTitle() == "Aplikazioaren konfigurazioa" && f->isModal();
                // The INI starts with N, so the S read at the end can only come from this change
                // having been saved.
                f->chkQSV->setChecked(true);
                f->cmd_Click(0);
            }
    });
    tools::ui::clsGesParamApp().Gestionar("E", ini, dir / "w/ZEPRAW11.MDB", dir / "prog/VAVUZI11.DID",
                                          dir / "prog/ZEPRA_2011.EXE", 1, 0, 0, qsv);
    EXPECT_TRUE(vista);
    EXPECT_TRUE(qsv);
    EXPECT_EQ(platform::iniRead(ini, "QSV", "Activa"), "S");
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, "Aldaketek eragina izan dezaten, aplikazioa berrabiarazi behar duzu ");
}
