/*
 * Runs the update wizard and the start-up check against a local server, with recorded message
 * boxes and scripted answers in place of a user. An Escenario publishes a signed descriptor with
 * its package and builds a wizard pointed at them; cmd_Click(1) then searches, downloads or
 * installs, depending on the step reached. The wizard tests judge the result by lngPaso(), the
 * boxes shown and the files left in the working folder. The start-up and menu tests go through
 * clsGesActualiz and the INI file, with functions in place of its modal display. The application
 * path and the clock belong to the whole process, so they are put back after use.
 */
#include "tools/ui/F_OLM_FTP.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>

#include "common/UTL_FINI.h"
#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "platform/MessageBox.h"
#include "platform/WorkFolder.h"
#include "platform/tests/TestDir.h"
#include "platform/ui/QtApp.h"
#include "platform/ui/WindowShot.h"
#include "printx/tests/DigestoDeReferencia.h"
#include "tools/B_MAIN.h"
#include "tools/FirmaActualizacion.h"
#include "tools/tests/FirmaPruebas.h"
#include "tools/tests/ServidorLocal.h"
#include "tools/ui/clsGesActualiz.h"
#include "tools/ui/frmAviso.h"

using platform::testing::TestDir;
using tools::testing::FirmaPruebas;
using tools::testing::ServidorLocal;
using tools::ui::clsGesActualiz;
using tools::ui::F_OLM_FTP;

namespace {

// The digest function takes a path, so the bytes go through a scratch file, overwritten on the
// next call. It lies outside "www", the folder given to the server.
std::string sha256Texto(const TestDir& dir, const std::string& bytes) {
    return tools::FirmaActualizacion::strSha256Fichero(dir.put("calc.tmp", bytes));
}

// An update server on 127.0.0.1 with a signed descriptor and its package, and the main
// program's INI file and working folder that point at it.
struct Escenario {
    // Must stay the first member: the signer, the server and the paths below are initialised from
    // it, and members are destroyed in reverse order, so the folder outlives them.
    TestDir dir;
    FirmaPruebas firma{dir};
    ServidorLocal servidor{dir, dir / "www"};
    std::string ini = dir / "ZEPRA_2011.ini";
    std::string trabajo = dir / "trabajo";
    // A whole number of blocks: its control value is the suite's digest, not RFC 1321's.
    std::string paquete = std::string(5046, 'z') + "instalador";
    std::string saved;

    // The Qt application must exist before a test builds a widget. The program path is moved into
    // the test folder and the old one kept for the destructor. Version 2.2.0 is published at once,
    // so a test needs its own publicar() only for something different.
    Escenario() {
        platform::ui::ensureApplication();
        saved = platform::App::instance().path();
        platform::App::instance().path(dir.path());
        UTL_FINI::EscribirINI(ini, "GesAct", "Archivo", servidor.url("ZEPRA.IAV"));
        dir.put("trabajo/.keep", "");
        publicar(2, 2, 0);
    }
    ~Escenario() { platform::App::instance().path(saved); }

    // Writes the descriptor (with the given version and changes to its settings) and signs it.
    void publicar(int ma, int mi, int re, const std::string& p_strSize = "", const std::string& p_strControl = "",
                  const std::string& p_strSha = "", bool p_booFirmar = true) {
        // An empty size, control or SHA-256 argument means the true value of the current package,
        // so a test can spoil one setting and leave the others right. After changing paquete, call
        // this again, or the descriptor still describes the old bytes.
        dir.put("www/inst.bin", paquete);
        // The default package has 5046 + 10 = 5056 bytes, which is 79 blocks of 64.
        std::string md5 = printx::testing::DigestoDeReferencia::fichero(paquete);
        std::string texto = "[CURRENT VERSION]\r\nCHECK=4737\r\nAPPMAJOR=" + std::to_string(ma) +
                            "\r\nAPPMINOR=" + std::to_string(mi) + "\r\nAPPREVISION=" + std::to_string(re) +
                            "\r\nFILE=" + servidor.url("inst.bin") +
                            "\r\nSIZE=" + (p_strSize.empty() ? std::to_string(paquete.size()) : p_strSize) +
                            "\r\nCONTROL=" + (p_strControl.empty() ? md5 : p_strControl) +
                            "\r\nSHA256=" + (p_strSha.empty() ? sha256Texto(dir, paquete) : p_strSha) +
                            "\r\nDATE=15/01/2027\r\n[INF/C]\r\nCambios\r\n[INF/E]\r\nAldaketak\r\nbi\r\n";
        std::string d = dir.put("www/ZEPRA.IAV", texto);
        // The old signature goes first, so that publishing unsigned leaves none at all rather than
        // one from an earlier call. Signing comes last because it must cover the final text.
        std::filesystem::remove(d + ".sig");
        if (p_booFirmar) firma.firmar(d);
    }

    // Versions, addresses and messages are in place before show(). The default installed version
    // 2.1.0 is one minor version below the published 2.2.0, so an unchanged scenario offers an
    // update. Other fields, such as lanzador, may still be set on the returned window before the
    // click that uses them.
    std::unique_ptr<F_OLM_FTP> asistente(const std::string& idioma = "C", int ma = 2, int mi = 1, int re = 0) {
        auto msg = std::make_shared<tools::clsGesMsgDll>();
        msg->strIdioma(idioma);
        tools::B_MAIN::CargarMensajesGESACTS(*msg);
        auto w = std::make_unique<F_OLM_FTP>();
        w->strArchivoINI = ini;
        w->strArchivoActualizaciones = servidor.url("ZEPRA.IAV");
        w->strCarpetaTrabajo = trabajo;
        w->lngAppMajor = ma, w->lngAppMinor = mi, w->lngAppRevision = re;
        w->objGesMsg = msg;
        w->lngTiempoInactividad = 3;
        w->show();
        return w;
    }
    // Where the wizard keeps a downloaded package, under the last part of its FILE address. Tests
    // look here to see whether a package was kept or deleted.
    std::string memorizado() const { return trabajo + "/Descargas/inst.bin"; }
};

// Joins the recorded texts for failure output; the brackets keep an empty box visible.
std::string textos(const platform::RecordingMessageBox& r) {
    std::string s;
    for (const auto& b : r.boxes) s += "[" + b.text + "]";
    return s;
}

}  // namespace

TEST(F_OLM_FTP, FreshWindowShowsStepOne) {
    Escenario e;
    auto w = e.asistente();
    EXPECT_EQ(w->lblPaso->text().toStdString(), "1/3");
    // frmPaso is indexed by step number, so index 1 is the first step.
    EXPECT_TRUE(w->frmPaso[1]->isVisible());
    EXPECT_FALSE(w->frmPaso[2]->isVisible());
    EXPECT_FALSE(w->cmd[0]->isEnabled());
    EXPECT_TRUE(w->cmd[1]->isEnabled() && w->cmd[2]->isEnabled() && w->cmdSalir->isEnabled());
    EXPECT_FALSE(w->lblStatus->isVisible());
    EXPECT_EQ(w->windowTitle().toStdString(), "Gestión de actualizaciones");
    w->resize(720, 560);
    platform::ui::saveWindowPng(*w, "/tmp/F_OLM_FTP-1.png");
}

TEST(F_OLM_FTP, SearchDownloadAndInstall) {
    Escenario e;
    platform::ScopedMessageRecorder boxes;
    auto w = e.asistente("E");
    std::vector<std::string> argv;
    // Stands in for starting the installer: nothing runs, and the command line is kept for the
    // checks below.
    w->lanzador = [&](const std::vector<std::string>& a, std::string*) {
        argv = a;
        return 4242L;
    };
    w->cmd_Click(1);
    ASSERT_EQ(w->lngPaso(), 2) << textos(*boxes);
    // Language "E" selects the [INF/E] section. Its CRLF line ends read back as plain line feeds,
    // and the last one is dropped.
    EXPECT_EQ(w->txtVersion->toPlainText().toStdString(), "Aldaketak\nbi");
    EXPECT_TRUE(std::filesystem::exists(e.trabajo + "/Descargas/ZEPRA.IAV.sig"));  // remembered with its signature
    // The work files lie in a private folder in this run's work folder.
    std::vector<std::string> privadas;
    // The permissions must be exactly the owner's three, with nothing for group or others. The
    // count covers the whole run folder, so a private folder left there by an earlier wizard would
    // also fail the test.
    for (const auto& entrada : std::filesystem::directory_iterator(platform::runFolderPath()))
        if (entrada.is_directory() && entrada.path().filename().string().rfind("OLMFTP", 0) == 0) {
            privadas.push_back(entrada.path().string());
            EXPECT_EQ(entrada.status().permissions() & std::filesystem::perms::all, std::filesystem::perms::owner_all);
        }
    EXPECT_EQ(privadas.size(), 1u);
    w->resize(720, 560);
    platform::ui::saveWindowPng(*w, "/tmp/F_OLM_FTP-2.png");

    // Emptied so that a failure below lists the boxes of the download step alone.
    boxes->boxes.clear();
    w->cmd_Click(1);
    ASSERT_EQ(w->lngPaso(), 3) << textos(*boxes);
    EXPECT_EQ(platform::testing::readFile(e.memorizado()), e.paquete);
    EXPECT_EQ(w->lvDetalles->topLevelItemCount(), 6);
    // The version is shown without its revision when that is 0: 2.2.0 reads "2.2".
    EXPECT_EQ(w->lvDetalles->topLevelItem(0)->text(2).toStdString(), "2.2");
    platform::ui::saveWindowPng(*w, "/tmp/F_OLM_FTP-3.png");

    // Answering No leaves the wizard on its last step, so the same button can be pressed again and
    // answered Yes.
    boxes->script = {platform::Answer::No};
    w->cmd_Click(1);  // declined: nothing starts
    EXPECT_TRUE(argv.empty());
    EXPECT_FALSE(w->booTerminarAplicacion());
    boxes->script = {platform::Answer::Yes};
    w->cmd_Click(1);
    ASSERT_EQ(argv.size(), 1u);
    EXPECT_NE(argv[0], e.memorizado());  // a private copy
    EXPECT_EQ(platform::testing::readFile(argv[0]), e.paquete);
    EXPECT_TRUE(w->booTerminarAplicacion());
    EXPECT_FALSE(w->booLanzarCopiaSeguridad());
}

TEST(F_OLM_FTP, VersionsNotNewerStayOnStepOne) {
    Escenario e;
    struct Caso {
        int ma, mi, re;
        std::string caja;
    };
    // Parts are compared as numbers from the left, and the first difference decides. Against the
    // installed 2.1.0, 2.0.9 is older by its minor part whatever the revision, and 1.99.0 by its
    // major part although 99 is above 1. Only an equal version gets the first text, which also
    // carries the descriptor's DATE.
    const Caso casos[] = {
        {2, 1, 0, "Su aplicación ya está actualizada con la última versión. (v2.1 15/01/2027 )"},
        {2, 0, 9, "Su aplicación tiene una versión superior a la disponible en Internet."},
        {1, 99, 0, "Su aplicación tiene una versión superior a la disponible en Internet."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caja);
        e.publicar(c.ma, c.mi, c.re);
        platform::ScopedMessageRecorder boxes;
        auto w = e.asistente("C", 2, 1, 0);
        w->cmd_Click(1);
        EXPECT_EQ(w->lngPaso(), 1);
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].text, c.caja);
        EXPECT_EQ(boxes.boxes()[0].title, "Tirvalako Foru Aldundia");
    }
    // 1.100 is above 1.99: a newer version.
    e.publicar(1, 100, 0);
    platform::ScopedMessageRecorder boxes;
    auto w = e.asistente("C", 1, 99, 0);
    w->cmd_Click(1);
    EXPECT_EQ(w->lngPaso(), 2) << textos(*boxes);
}

// No address set up, or a server that does not answer: the box says the update server could
// not be reached, in the window's language, and the wizard stays on its first step.
TEST(F_OLM_FTP, UnreachableServerIsSaidAndTheStepStays) {
    Escenario e;
    struct Caso {
        std::string direccion, idioma, comienzo;
    };
    const Caso casos[] = {
        {"", "C", "No se ha podido conectar con el servidor de actualizaciones."},
        {"", "E", "Ezin izan da egunerapenen zerbitzariarekin konektatu."},
        {"http://127.0.0.1:9/ZEPRA.IAV", "C", "No se ha podido conectar con el servidor de actualizaciones.\r\n\r\n"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.direccion + " " + c.idioma);
        platform::ScopedMessageRecorder boxes;
        auto w = e.asistente(c.idioma);
        // The window is already shown, but the address is read when the search starts, so changing
        // it here still takes effect.
        w->strArchivoActualizaciones = c.direccion;
        w->cmd_Click(1);
        ASSERT_EQ(boxes.boxes().size(), 1u) << textos(*boxes);
        // Finding the text at position 0 is a "starts with" test. With a refused connection the
        // fixed sentence is followed by a blank line and details that can vary, so the whole text
        // is not compared.
        EXPECT_EQ(boxes.boxes()[0].text.rfind(c.comienzo, 0), 0u) << boxes.boxes()[0].text;
        EXPECT_EQ(boxes.boxes()[0].text.find("Nombre de archivo"), std::string::npos);
        EXPECT_EQ(w->lngPaso(), 1);
        EXPECT_EQ(w->lblPaso->text().toStdString(), "1/3");
        EXPECT_TRUE(w->isVisible() && w->cmd[1]->isEnabled() && w->cmdSalir->isEnabled());
    }
}

// The wizard's log goes to the user's own folder, as a new file of its own (0600); a link
// planted at its name after the old log went is neither followed nor written.
TEST(F_OLM_FTP, TheLogIsTheUsersOwnAndFollowsNoLink) {
    Escenario e;
    const std::string victima = e.dir.put("victima.txt", "ajeno");
    // The link case goes first and removes its link at the end, which leaves the name free for the
    // second pass. There a real log must be created and its content and permissions are checked.
    for (bool enlace : {true, false}) {
        SCOPED_TRACE(enlace ? "link" : "no link");
        platform::ScopedMessageRecorder boxes;
        auto w = e.asistente();
        w->booLogActivado = true;
        w->strArchivoActualizaciones = "http://127.0.0.1:9/ZEPRA.IAV";
        const std::string log = w->strFicheroLog();
        EXPECT_EQ(log, platform::windowsFolder() + "/KALD_TOOLS.LOG");
        if (enlace) std::filesystem::create_symlink(victima, log);
        w->cmd_Click(1);
        // Destroys the wizard before the files are read, so nothing can still be writing to them.
        w.reset();
        EXPECT_EQ(platform::testing::readFile(victima), "ajeno");
        if (enlace) {
            EXPECT_TRUE(std::filesystem::is_symlink(log));
            std::filesystem::remove(log);
            continue;
        }
        EXPECT_NE(platform::testing::readFile(log).find("Error en Descarga del archivo de Actualizaciones"),
                  std::string::npos);
        EXPECT_EQ(std::filesystem::status(log).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
    // Escenario made e.dir the application path, so a log written beside the program would turn up
    // here.
    EXPECT_FALSE(std::filesystem::exists(e.dir / "KALD_TOOLS.LOG"));  // not in the program folder
}

TEST(F_OLM_FTP, BadPackagesAreDeletedAndTheStepStays) {
    Escenario e;
    struct Caso {
        const char* nombre;
        std::string size, control, sha;
        std::string caja;
    };
    // Each case spoils one value. The package has 5056 bytes: a stated 5055 is exceeded during the
    // download, while with 5057 the download ends one byte short and the size check refuses it.
    // The two digest cases keep the size and the other digest right, so neither digest can stand
    // in for the other, though both give the same text.
    const Caso casos[] = {
        // Longer than the descriptor says: the download stops at that size.
        {"size", std::to_string(e.paquete.size() - 1), "", "",
         "El archivo '" + e.servidor.url("inst.bin") + "' es mayor de lo previsto."},
        {"size", std::to_string(e.paquete.size() + 1), "", "", "Tamaño del archivo Incorrecto."},
        {"md5", "", "0123456789ABCDEF0123456789ABCDEF", "",
         "El archivo de actualizaciones no se descargó correctamente."},
        {"sha256", "", "", std::string(64, 'A'), "El archivo de actualizaciones no se descargó correctamente."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The spoiled value is signed with the rest of the descriptor, so the search succeeds and
        // the refusal can only come from checking the package.
        e.publicar(2, 2, 0, c.size, c.control, c.sha);
        platform::ScopedMessageRecorder boxes;
        auto w = e.asistente();
        w->cmd_Click(1);
        ASSERT_EQ(w->lngPaso(), 2) << textos(*boxes);
        boxes->boxes.clear();
        w->cmd_Click(1);
        EXPECT_EQ(w->lngPaso(), 2);
        // The last box counts, because the download step can show another one first.
        EXPECT_EQ(boxes.boxes().back().text.substr(0, c.caja.size()), c.caja) << textos(*boxes);
        EXPECT_FALSE(std::filesystem::exists(e.memorizado()));
        // Both buttons must be usable again after the failure, so that the user can retry.
        EXPECT_TRUE(w->cmd[0]->isEnabled() && w->cmd[1]->isEnabled());
    }
    // A remembered package that was changed since is deleted too, and fetched afresh next time.
    e.publicar(2, 2, 0);
    // The planted file has the right length, so only its digest gives it away.
    e.dir.put("trabajo/Descargas/inst.bin", std::string(e.paquete.size(), 'x'));
    platform::ScopedMessageRecorder boxes;
    auto w = e.asistente();
    // The first click finds the new version, the second meets the planted package and deletes it,
    // and the third downloads the real one and moves on to step three.
    w->cmd_Click(1);
    w->cmd_Click(1);
    EXPECT_EQ(w->lngPaso(), 2);
    EXPECT_FALSE(std::filesystem::exists(e.memorizado()));
    w->cmd_Click(1);
    EXPECT_EQ(w->lngPaso(), 3) << textos(*boxes);
}

TEST(F_OLM_FTP, CancelledDownloadStaysOnStepTwo) {
    Escenario e;
    // The larger package leaves time for the timer below to act in mid-download. It must be
    // published again because the size and digests in the descriptor depend on it.
    e.paquete = std::string(300000, 'q');
    e.publicar(2, 2, 0);
    platform::ScopedMessageRecorder boxes;
    auto w = e.asistente();
    w->cmd_Click(1);
    ASSERT_EQ(w->lngPaso(), 2);
    boxes->boxes.clear();
    boxes->script = {platform::Answer::OK, platform::Answer::Yes};  // message 61, then "cancel?"
    // The exit button, pressed while the download runs, reads "&Cancelar" and asks it to stop.
    QTimer boton;
    // A timer of 0 ms fires whenever the event loop is free, which happens inside cmd_Click(1)
    // while the download waits for data. The "&Cancelar" caption is the sign that a download is
    // running; before that the ticks do nothing. Once the button has been pressed the timer stops,
    // so it does not ask twice.
    QObject::connect(&boton, &QTimer::timeout, [&] {
        if (w->cmdSalir->isEnabled() && w->cmdSalir->text() == "&Cancelar") {
            w->close();  // refused while the download runs
            w->cmdSalir->click();
            boton.stop();
        }
    });
    // Has to start before the click, which returns only when the download has ended.
    boton.start(0);
    w->cmd_Click(1);
    EXPECT_EQ(w->lngPaso(), 2);
    ASSERT_EQ(boxes.boxes().size(), 3u) << textos(*boxes);
    EXPECT_EQ(boxes.boxes()[1].text, "¿Desea cancelar la descarga del archivo?");
    EXPECT_EQ(boxes.boxes()[2].text, "Descarga cancelada por el usuario");
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(std::filesystem::exists(e.memorizado()));
}

TEST(F_OLM_FTP, UnsignedOrTamperedDescriptorsAreRefused) {
    Escenario e;
    const std::string danado =
        "El archivo de actualizaciones está dañado, pruebe a descargarlo de nuevo\r\n\r\nError: ";
    {
        // Without its signature file the descriptor counts as not downloaded, so the box speaks of
        // the connection and not of a damaged file.
        e.publicar(2, 2, 0, "", "", "", false);  // no signature: the download fails
        platform::ScopedMessageRecorder boxes;
        auto w = e.asistente();
        w->cmd_Click(1);
        EXPECT_EQ(w->lngPaso(), 1);
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].text.rfind("No se pudo conectar con el archivo.", 0), 0u) << boxes.boxes()[0].text;
    }
    {
        e.publicar(2, 2, 0);
        std::string d = e.dir / "www/ZEPRA.IAV";
        // The added section is well formed, so nothing but the signature can show the change.
        platform::testing::writeFile(d,
                                     platform::testing::readFile(d) + "[INF/F]\r\nx\r\n");  // signed before the change
        platform::ScopedMessageRecorder boxes;
        auto w = e.asistente();
        w->cmd_Click(1);
        EXPECT_EQ(w->lngPaso(), 1);
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].text, danado + "Firma del archivo incorrecta.");
        EXPECT_FALSE(std::filesystem::exists(e.trabajo + "/Descargas/ZEPRA.IAV"));  // not remembered
    }
    {
        // A remembered copy is checked the same way when the server cannot be reached.
        e.publicar(2, 2, 0);
        // The remembered descriptor differs from the signed one by a single blank line, and that
        // is enough to refuse it. Both files are copied before the served descriptor is removed,
        // since they are read from there.
        e.dir.put("trabajo/Descargas/ZEPRA.IAV", platform::testing::readFile(e.dir / "www/ZEPRA.IAV") + "\r\n");
        e.dir.put("trabajo/Descargas/ZEPRA.IAV.sig", platform::testing::readFile(e.dir / "www/ZEPRA.IAV.sig"));
        std::filesystem::remove(e.dir / "www/ZEPRA.IAV");
        platform::ScopedMessageRecorder boxes;
        // Yes accepts the offer made in the first box; the second box then refuses the copy
        // because of its signature.
        boxes->script = {platform::Answer::Yes};
        auto w = e.asistente();
        w->cmd_Click(1);
        EXPECT_EQ(w->lngPaso(), 1);
        ASSERT_EQ(boxes.boxes().size(), 2u);
        EXPECT_EQ(boxes.boxes()[0].buttons, platform::Buttons::YesNo);
        EXPECT_EQ(boxes.boxes()[1].text, danado + "Firma del archivo incorrecta.");
    }
}

TEST(F_OLM_FTP, PackageAwayFromTheUpdateServerIsRefused) {
    Escenario e;
    std::string d = e.dir / "www/ZEPRA.IAV";
    std::string texto = platform::testing::readFile(d);
    std::string propio = e.servidor.url("inst.bin");
    // The descriptor is signed again after this change, so the signature holds and only the rule
    // on the package's address can refuse it. That happens during the search, before step two.
    texto.replace(texto.find(propio), propio.size(), "https://elsewhere.example/inst.bin");
    platform::testing::writeFile(d, texto);
    e.firma.firmar(d);
    platform::ScopedMessageRecorder boxes;
    auto w = e.asistente();
    w->cmd_Click(1);
    EXPECT_EQ(w->lngPaso(), 1);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_NE(boxes.boxes()[0].text.find("no está en el servidor de actualizaciones"), std::string::npos);
}

TEST(clsGesActualiz, DueRule) {
    const vb::Date hoy = vb::Date::fromParts(2027, 3, 10);
    struct Caso {
        int32_t periodo;
        std::string ultima;
        bool debida;
    };
    // A search is due when the last one lies at least the period away from today, 10/03/2027, in
    // either direction. With a period of 7, 04/03 is 6 days back and not due, 03/03 is 7 back and
    // due, 15/03 is 5 ahead and not due, 17/03 is 7 ahead and due. An empty, unreadable or
    // impossible date such as 31/02 is due as well.
    const Caso casos[] = {
        {0, "10/03/2027", true}, {1, "10/03/2027", false}, {1, "09/03/2027", true},  {7, "04/03/2027", false},
        {7, "03/03/2027", true}, {7, "17/03/2027", true},  {7, "15/03/2027", false}, {5, "", true},
        {5, "not a date", true}, {5, "31/02/2027", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.periodo) + " " + c.ultima);
        EXPECT_EQ(clsGesActualiz::booBusquedaPendiente(c.periodo, c.ultima, hoy), c.debida);
    }
}

TEST(clsGesActualiz, StartUpCheck) {
    Escenario e;
    // Fixes the time, so that the periods below and the date and time written to the INI file are
    // known. The clock is shared by the process and is reset after the loop.
    platform::setClock([] { return vb::Date::fromParts(2027, 3, 10, 9, 30, 0); });
    struct Caso {
        const char* nombre;
        std::string automatica, periodo, fecha;  // "-" leaves the key out
        bool busca;
    };
    // A period that is not a number works as 0: "abc" with today's date is due, which no period of
    // 1 or more would give. An empty date differs from a missing one: with a period of 7, the
    // empty one is due and the missing one is not.
    const Caso casos[] = {
        {"off", "N", "0", "-", false},
        {"missing", "-", "0", "-", false},
        {"lower-case s between blanks", " s ", "0", "10/03/2027", true},
        // A missing date reads as today: due only with a period of 0.
        {"no date yet", "S", "7", "-", false},
        {"no date yet, every start", "S", "0", "-", true},
        {"empty date", "S", "7", "", true},
        {"searched today", "S", "1", "10/03/2027", false},
        {"searched yesterday", "S", "1", "09/03/2027", true},
        {"period without a number", "S", "abc", "10/03/2027", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Clears what the previous case left, so that "-" really means a missing key.
        platform::iniDeleteSection(e.ini, "Actualizacion");
        if (c.automatica != "-") UTL_FINI::EscribirINI(e.ini, "Actualizacion", "Automatica", c.automatica);
        UTL_FINI::EscribirINI(e.ini, "Actualizacion", "Periodo", c.periodo);
        if (c.fecha != "-") UTL_FINI::EscribirINI(e.ini, "Actualizacion", "FechaUltimaComprobacion", c.fecha);
        platform::ScopedMessageRecorder boxes;
        clsGesActualiz g;
        // Both outputs start with wrong values, so the cases without a search also prove that the
        // call resets them.
        bool hay = true;
        std::string mensaje = "x";
        g.ComprobarActualizaciones(false, "C", e.ini, 2, 1, 0, e.trabajo, hay, mensaje);
        EXPECT_EQ(hay, c.busca);
        // CheckAuto reads "S" after a completed search. Without a search the key must not be
        // written at all, hence the "-" default.
        EXPECT_EQ(platform::iniRead(e.ini, "Actualizacion", "CheckAuto", "-"), c.busca ? "S" : "-");
        if (c.busca) {
            EXPECT_EQ(mensaje,
                      "Tiene disponible una nueva versión de la aplicación\r\n\r\nVersión: 2.2\r\n\r\n"
                      "Fecha de publicación: 15/01/2027\r\n\r\n"
                      "¿Desea acceder al módulo de búsqueda y descarga de actualizaciones?");
            EXPECT_EQ(platform::iniRead(e.ini, "Actualizacion", "FechaUltimaComprobacion"), "10/03/2027");
            EXPECT_EQ(platform::iniRead(e.ini, "Actualizacion", "HoraUltimaComprobacion"), "09:30:00");
        } else {
            EXPECT_EQ(mensaje, "");
        }
        // The news goes back to the caller in mensaje; the check itself shows no box.
        EXPECT_TRUE(boxes.boxes().empty()) << textos(*boxes);
    }
    platform::setClock({});
}

TEST(clsGesActualiz, UnfinishedSearchAsksFirst) {
    Escenario e;
    for (bool apagar : {true, false}) {
        SCOPED_TRACE(apagar ? "switch off" : "retry");
        UTL_FINI::EscribirINI(e.ini, "Actualizacion", "Automatica", "S");
        UTL_FINI::EscribirINI(e.ini, "Actualizacion", "Periodo", "0");
        // "N" marks a search that began but did not finish, so the next start-up asks before
        // trying again.
        UTL_FINI::EscribirINI(e.ini, "Actualizacion", "CheckAuto", "N");
        clsGesActualiz g;
        int avisos = 0;
        // Takes the place of the modal display and answers the notice as a user would. A failed
        // ASSERT in here leaves only this function, not the whole test.
        g.mostrarModal = [&](QWidget& w) {
            auto* aviso = qobject_cast<tools::ui::frmAviso*>(&w);
            ASSERT_NE(aviso, nullptr);
            ++avisos;
            aviso->show();
            EXPECT_EQ(aviso->opt[1]->text().toStdString(), "Desactivar la opción de búsqueda automática");
            platform::ui::saveWindowPng(*aviso, "/tmp/frmAviso.png");
            // Option 1 switches the automatic search off; leaving the default choice alone means
            // trying again.
            if (apagar) aviso->opt[1]->setChecked(true);
            aviso->cmdAceptar_Click();
        };
        bool hay = false;
        std::string mensaje;
        g.ComprobarActualizaciones(false, "C", e.ini, 2, 1, 0, e.trabajo, hay, mensaje);
        EXPECT_EQ(avisos, 1);
        EXPECT_EQ(hay, !apagar);
        // Switching off stores "N" in Automatica and leaves CheckAuto as it was. A retry runs the
        // search, so CheckAuto becomes "S".
        EXPECT_EQ(platform::iniRead(e.ini, "Actualizacion", "Automatica"), apagar ? "N" : "S");
        EXPECT_EQ(platform::iniRead(e.ini, "Actualizacion", "CheckAuto"), apagar ? "N" : "S");
    }
}

TEST(clsGesActualiz, HelpMenuEntryRunsTheWizard) {
    Escenario e;
    platform::ScopedMessageRecorder boxes;
    boxes->script = {platform::Answer::OK, platform::Answer::Yes};  // message 61, then the confirmation
    clsGesActualiz g;
    std::vector<std::string> argv;
    // Gives access to the wizard that GestionarActualizaciones creates itself, so that its launch
    // can be replaced before the install step.
    g.prepararAsistente = [&](F_OLM_FTP& w) {
        w.lanzador = [&](const std::vector<std::string>& a, std::string*) {
            argv = a;
            return 1L;
        };
    };
    // The three clicks search, download and install, using up the two scripted answers on the way.
    g.mostrarModal = [&](QWidget& w) {
        auto& f = static_cast<F_OLM_FTP&>(w);
        f.show();
        f.cmd_Click(1);
        f.cmd_Click(1);
        f.cmd_Click(1);
    };
    // Both outputs start opposite to the expected result, so the call has to write them.
    bool terminar = false, copia = true;
    g.GestionarActualizaciones(true, "C", e.ini, 2, 1, 0, e.trabajo, terminar, copia);
    EXPECT_TRUE(terminar) << textos(*boxes);
    EXPECT_FALSE(copia);
    EXPECT_EQ(argv.size(), 1u);

    // Only browsing and closing: both requests False.
    g.mostrarModal = [](QWidget& w) { w.close(); };
    // terminar is still True from the first call and must be set back to False.
    g.GestionarActualizaciones(false, "C", e.ini, 2, 1, 0, e.trabajo, terminar, copia);
    EXPECT_FALSE(terminar);
    EXPECT_FALSE(copia);
}

// A temporary folder that any user may write: the wizard is refused with the main program's
// message before it opens, downloads or writes anything.
TEST(clsGesActualiz, TheWizardRefusesAnOpenTemporaryFolder) {
    Escenario e;
    const std::string abierta = e.dir / "abierta";
    std::filesystem::create_directories(abierta);
    // Set explicitly because the process's umask can take write permission away from a newly
    // created folder.
    ASSERT_EQ(::chmod(abierta.c_str(), 0777), 0);
    ::setenv("TMPDIR", abierta.c_str(), 1);
    platform::ScopedMessageRecorder boxes;
    clsGesActualiz g;
    int mostrados = 0;
    // Only counts; a refused wizard must never reach the display.
    g.mostrarModal = [&](QWidget& w) {
        ++mostrados;
        w.close();
    };
    bool terminar = true, copia = true;
    g.GestionarActualizaciones(true, "C", e.ini, 2, 1, 0, e.trabajo, terminar, copia);
    EXPECT_EQ(mostrados, 0);
    EXPECT_FALSE(terminar);
    EXPECT_FALSE(copia);
    EXPECT_NE(textos(*boxes).find("No se puede usar la carpeta '" + abierta + "'"), std::string::npos)
        << textos(*boxes);
    // An empty folder shows that the refusal came before any work file was written there.
    EXPECT_TRUE(std::filesystem::is_empty(abierta));
}
