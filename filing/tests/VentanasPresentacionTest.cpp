// The filing manager's windows offscreen: the print and output options, the text viewer and the
// online-service hand-off.
#include <gtest/gtest.h>

#include <QTest>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTimer>
#include <cstdlib>

#include "filing/clsGesPresentacion.h"
#include "filing/ui/F_AVANCE.h"
#include "filing/ui/F_IMPRESORA.h"
#include "filing/ui/F_MOSTRAR.h"
#include "filing/ui/F_NORTELO.h"
#include "filing/ui/VentanasArbolQt.h"
#include "filing/ui/VentanasQt.h"
#include "platform/Clock.h"
#include "platform/FailureCause.h"
#include "platform/IniFile.h"
#include "platform/LinePrinter.h"
#include "platform/MessageBox.h"
#include "platform/Process.h"
#include "platform/tests/ServidorCups.h"
#include "platform/tests/Teclado.h"
#include "platform/tests/TestDir.h"
#include "platform/ui/QtApp.h"
#include "platform/ui/WindowShot.h"

using filing::clsGesPresentacion;
using filing::ui::F_IMPRESORA;
using filing::ui::F_MOSTRAR;
using filing::ui::F_NORTELO;

namespace {

// The tests share a temporary directory, a recorded printer service with two installed names, a
// recorder that takes the message boxes in place of the screen, and a fixed clock. Members are
// destroyed in reverse order, so the directory outlives the printer and the recorder.
class ImpresoraTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ui::ensureApplication();
        impresora->installed = {"Laser", "PDF"};
        impresora->defaultName = "PDF";
        // Day and month differ, so a date written in the wrong order could not pass for
        // 09/03/2012.
        platform::setClock([] { return vb::Date::fromParts(2012, 3, 9, 14, 5, 9); });
    }
    // The clock belongs to the whole process and would otherwise stay at this date in the tests
    // that follow.
    void TearDown() override { platform::setClock({}); }
    // The key file where accepted options are remembered; the first test relies on its not
    // existing until Aceptar has passed every check.
    std::string olm() const { return tmp / "Windows/OLM.INI"; }

    platform::testing::TestDir tmp;
    platform::ScopedLinePrinter impresora;
    platform::ScopedMessageRecorder rec;
};

// One window object goes through three showings: a first use with no key file, a run of refused
// attempts ending in an accepted one, and a reload that is cancelled. The order matters, because
// the refused attempts must find no key file and the reload must find the accepted values.
TEST_F(ImpresoraTest, FirstUseThenChecksThenAceptarWritesTheFourKeys) {
    F_IMPRESORA w;
    w.Form_Load();
    w.show();
    EXPECT_EQ(w.windowTitle(), "Opciones de Impresión");
    // With nothing remembered, the locality is empty, both copies boxes hold 1, the date is the
    // clock's and the printer is the default one, although "Laser" comes first in the list.
    EXPECT_EQ(w.Txt[0]->text(), "");
    EXPECT_EQ(w.Txt[1]->text(), "1");
    EXPECT_EQ(w.Txt[2]->text(), "1");
    EXPECT_EQ(w.Txt[3]->text(), "09/03/2012");
    EXPECT_EQ(w.cboImpresoras->currentText(), "PDF");
    platform::ui::saveWindowPng(w, "/tmp/F_IMPRESORA_impresion.png");

    // Checks that keep the window open and write nothing.
    w.Txt[0]->setText("getxo ");
    // Each row is refused for one reason: a day that February never has, 29 February in a year
    // that is not a leap year, a year before the accepted range, no copies at all (0 in one box
    // and the other empty), and a missing date.
    struct Caso {
        const char* fecha;
        const char* interesado;
        const char* administracion;
        const char* aviso;
    } casos[] = {
        {"31/02/2012", "1", "1", "Fecha incorrecta"}, {"29/02/2011", "1", "1", "Fecha incorrecta"},
        {"01/01/1499", "1", "1", "Fecha incorrecta"}, {"09/03/2012", "0", "", "El número de copias no puede ser 0"},
        {"", "1", "1", "Falta dato obligatorio"},
    };
    // The same window serves every row, so the recorder is emptied first and the count of one box
    // belongs to this row alone.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fecha);
        rec->boxes.clear();
        w.Txt[3]->setText(c.fecha);
        w.Txt[1]->setText(c.interesado);
        w.Txt[2]->setText(c.administracion);
        w.cmd_Click(0);
        EXPECT_FALSE(w.booAceptarPulsado);
        EXPECT_TRUE(w.isVisible());
        ASSERT_EQ(rec.boxes().size(), 1u);
        EXPECT_EQ(rec.boxes()[0].text, c.aviso);
        EXPECT_EQ(rec.boxes()[0].title, "Opciones de Impresión");
        EXPECT_FALSE(std::filesystem::exists(olm()));
    }

    // Copies 0 and 2 pass; Aceptar stores the values and the four remembered keys.
    rec->boxes.clear();
    // 2012 is a leap year, so the day refused for 2011 is accepted here. One copies box may hold 0
    // as long as the other does not, and "02" is kept as the number 2.
    w.Txt[3]->setText("29/02/2012");
    w.Txt[1]->setText("0");
    w.Txt[2]->setText("02");
    // Index 0 is "Laser", which is not the default, so the later reload can tell a remembered
    // printer from the default one.
    w.cboImpresoras->setCurrentIndex(0);
    w.chk[2]->setChecked(true);
    w.cmd_Click(0);
    EXPECT_TRUE(rec.boxes().empty());
    EXPECT_TRUE(w.booAceptarPulsado);
    EXPECT_FALSE(w.isVisible());
    // The key is found although it is asked for in lower case, and the typed "getxo " comes back
    // trimmed and in capitals.
    EXPECT_EQ(w.strValorParametro("loc"), "GETXO");
    EXPECT_EQ(w.strValorParametro("ADM"), "2");
    EXPECT_EQ(w.strValorParametro("FEC"), "29/02/2012");
    // A ticked box reads "S" and an unticked one "N", while COM reads as a single blank, neither
    // empty nor "N".
    EXPECT_EQ(w.strValorParametro("SUS"), "S");
    EXPECT_EQ(w.strValorParametro("APL"), "N");
    EXPECT_EQ(w.strValorParametro("COM"), " ");
    EXPECT_EQ(platform::iniRead(olm(), "OPCIONES IMPRESION", "Localidad"), "GETXO");
    EXPECT_EQ(platform::iniRead(olm(), "OPCIONES IMPRESION", "Interesado"), "0");
    EXPECT_EQ(platform::iniRead(olm(), "OPCIONES IMPRESION", "Administracion"), "2");
    EXPECT_EQ(platform::iniRead(olm(), "OPCIONES IMPRESION", "Impresora"), "Laser");

    // The next showing reads them back; Cancelar writes nothing.
    w.Form_Load();
    w.show();
    // Loading clears the accept flag left by the last showing; a caller that reads it after
    // Cancelar would otherwise still see the old acceptance.
    EXPECT_FALSE(w.booAceptarPulsado);
    EXPECT_EQ(w.Txt[0]->text(), "GETXO");
    EXPECT_EQ(w.cboImpresoras->currentText(), "Laser");
    // The tick is not among the four remembered keys, so it does not survive the reload although
    // it was set when the options were accepted.
    EXPECT_FALSE(w.chk[2]->isChecked());
    w.Txt[0]->setText("BILBAO");
    w.cmd_Click(1);
    EXPECT_FALSE(w.booAceptarPulsado);
    EXPECT_EQ(platform::iniRead(olm(), "OPCIONES IMPRESION", "Localidad"), "GETXO");

    // Keys outside the twelve.
    rec->boxes.clear();
    // Reading an unknown key gives an empty text and one box; writing one gives a second box, with
    // the title of the writing side.
    EXPECT_EQ(w.strValorParametro("NADA"), "");
    w.strValorParametro("NADA", "x");
    ASSERT_EQ(rec.boxes().size(), 2u);
    EXPECT_EQ(rec.boxes()[0].text, "No existe la clave: NADA");
    EXPECT_EQ(rec.boxes()[1].title, "Let Parametro");
}

// The printer used last time is no longer offered (the print service is down, or it is not
// installed any more): the window says so and which printer takes its place.
TEST_F(ImpresoraTest, ARememberedPrinterThatIsNotThereIsReplacedWithAWord) {
    // Writes the remembered printer straight into the key file, as an earlier acceptance would
    // have left it; the directory is made first so that the file can be created.
    std::filesystem::create_directories(tmp / "Windows");
    ASSERT_TRUE(platform::iniWrite(olm(), "OPCIONES IMPRESION", "Impresora", "Laser"));
    impresora->installed = {"PDF"};
    // The window words a printer that is not installed differently from a service that does not
    // answer, so the test needs a service of its own that it can offer or withhold. Where none can
    // be started the test is skipped.
    platform::testing::ServidorCups cups;
    if (!cups.disponible()) GTEST_SKIP() << "no print service of the test's own: " << cups.razon();
    const struct {
        const char* idioma;
        bool servicio;
        const char* aviso;
    } casos[] = {
        {"C", true, "La impresora 'Laser' no está instalada y se imprimirá en la impresora 'PDF'."},
        {"C", false,
         "El sistema de impresión no responde: la impresora 'Laser' no está disponible y se imprimirá en la "
         "impresora 'PDF'."},
        {"E", false,
         "Inprimatze-sistemak ez du erantzuten: 'Laser' inprimagailua ez dago erabilgarri, eta 'PDF' "
         "inprimagailuan inprimatuko da."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.aviso);
        // A service that does not answer: its socket is gone.
        ::setenv("CUPS_SERVER", c.servicio ? cups.socket().c_str() : (tmp / "sin-servicio.sock").c_str(), 1);
        // The CUPS library keeps the server name it has once worked out; a null name drops it, so
        // that the CUPS_SERVER just changed is read at the next use.
        cupsSetServer(nullptr);
        rec->boxes.clear();
        F_IMPRESORA w;
        w.strIdioma = c.idioma;
        // The language of the causes is process-wide and separate from the window's own, so both
        // are set. It goes back to "C" right after the load, before any assertion can leave the
        // test.
        platform::setCauseLanguage(c.idioma);
        w.Form_Load();
        platform::setCauseLanguage("C");
        EXPECT_EQ(w.cboImpresoras->currentText(), "PDF");
        ASSERT_EQ(rec.boxes().size(), 1u);
        EXPECT_EQ(rec.boxes()[0].text, c.aviso);
    }
    // A remembered printer that is there is taken without a word.
    impresora->installed = {"Laser", "PDF"};
    // The last case left the service without a socket, and still no box is expected: a remembered
    // name found in the list is enough.
    rec->boxes.clear();
    F_IMPRESORA w;
    w.Form_Load();
    EXPECT_EQ(w.cboImpresoras->currentText(), "Laser");
    EXPECT_TRUE(rec.boxes().empty());
}

// The copies boxes take digits only: letters typed there are not taken, so never remembered as
// copies.
TEST_F(ImpresoraTest, TheCopiesBoxesTakeDigitsOnly) {
    F_IMPRESORA w;
    w.Form_Load();
    w.show();
    QApplication::processEvents();
    // What is typed and what stays. Refused characters drop out one by one and the digits around
    // them remain, so "A3B" leaves "3"; accented letters go the same way, and the third digit of
    // "123" finds the box full.
    const struct {
        const char *tecleado, *queda;
    } casos[] = {{"AB", ""}, {"ñ", ""}, {"A3B", "3"}, {"1É2", "12"}, {"123", "12"}};
    for (int caja : {1, 2})
        for (const auto& c : casos) {
            SCOPED_TRACE(std::to_string(caja) + " " + c.tecleado);
            w.Txt[caja]->setFocus();
            // Lets the change of focus take effect before the box is emptied and the keys arrive.
            QApplication::processEvents();
            w.Txt[caja]->clear();
            // The text is sent as key strokes because the rule concerns what is typed; setText
            // would put it in without any key event.
            platform::testing::teclearComoTeclado(w.Txt[caja], QString::fromUtf8(c.tecleado));
            EXPECT_EQ(w.Txt[caja]->text().toStdString(), c.queda);
        }
    // Locality and date are filled with accepted values, so that only the copies decide whether
    // Aceptar goes through.
    w.Txt[0]->setText("Getxo");
    w.Txt[3]->setText("29/02/2012");
    // "A3B" must end up stored as 3 and "X2" as 2, which shows that the filtered text, not the
    // typed one, is remembered.
    for (const auto& [caja, tecleado] : {std::pair{1, "A3B"}, std::pair{2, "X2"}}) {
        w.Txt[caja]->setFocus();
        QApplication::processEvents();
        w.Txt[caja]->clear();
        platform::testing::teclearComoTeclado(w.Txt[caja], tecleado);
    }
    w.cmd_Click(0);
    EXPECT_TRUE(w.booAceptarPulsado);
    EXPECT_EQ(platform::iniRead(olm(), "OPCIONES IMPRESION", "Interesado"), "3");
    EXPECT_EQ(platform::iniRead(olm(), "OPCIONES IMPRESION", "Administracion"), "2");
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(rec.boxes().empty()) << rec.boxes().front().text;
}

// One window is loaded anew for each place of the focus. Loading clears the accept flag, so every
// round has to earn it with its own Enter key; -1 stands for the printer list, the others for text
// boxes.
TEST_F(ImpresoraTest, EnterAcceptsAndEscCancelsWhereverTheFocusIs) {
    F_IMPRESORA w;
    for (int foco : {0, 1, 3, -1}) {
        SCOPED_TRACE(foco);
        w.Form_Load();
        w.show();
        w.activateWindow();
        QApplication::processEvents();
        w.Txt[0]->setText("Getxo");
        // A combo box pointer and a text box pointer have no common type of their own, so one side
        // is cast to QWidget for the conditional to compile.
        QWidget* donde = foco < 0 ? static_cast<QWidget*>(w.cboImpresoras) : w.Txt[foco];
        donde->setFocus();
        QTest::keyClick(donde, Qt::Key_Return);
        EXPECT_TRUE(w.booAceptarPulsado);
        EXPECT_FALSE(w.isVisible());
    }
    EXPECT_EQ(platform::iniRead(olm(), "OPCIONES IMPRESION", "Localidad"), "GETXO");
    w.Form_Load();
    w.show();
    QApplication::processEvents();
    // The changed locality must not reach the key file: after Esc it still holds the GETXO
    // accepted in the loop above.
    w.Txt[0]->setText("Bilbao");
    w.Txt[0]->setFocus();
    QTest::keyClick(w.Txt[0], Qt::Key_Escape);
    EXPECT_FALSE(w.booAceptarPulsado);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(platform::iniRead(olm(), "OPCIONES IMPRESION", "Localidad"), "GETXO");
    EXPECT_TRUE(rec.boxes().empty());
}

// The same window serves to choose the internet file when booImpresion is false. The flags and the
// "FIN" value are set before Form_Load, which lays the window out from them.
TEST_F(ImpresoraTest, InternetFileModeAsksBeforeReplacingAFile) {
    // The file has to exist beforehand, since its presence is what makes Aceptar ask about
    // replacing it.
    const std::string fichero = tmp / "2012T03i12345678.130";
    platform::testing::writeFile(fichero, "x");
    F_IMPRESORA w;
    w.strIdioma = "E";
    w.booImpresion = false;
    w.booHabilDeudaAplaza = true;  // nothing to show in this mode
    w.strValorParametro("FIN", fichero);
    w.Form_Load();
    w.show();
    EXPECT_EQ(w.windowTitle(), "Eskuratu Interneten bidez aurkezteko Fitxategia");
    // This frame is the one that booHabilDeudaAplaza shows in print mode; here it stays hidden
    // with the flag set.
    EXPECT_FALSE(w.Fra[2]->isVisible());
    EXPECT_EQ(w.txtFichero->text().toStdString(), fichero);
    platform::ui::saveWindowPng(w, "/tmp/F_IMPRESORA_internet_eus.png");

    // The script holds the answer the next box receives. No leaves the window open and nothing
    // accepted, so the user can pick another name; the click answered with Yes goes through.
    rec->script = {platform::Answer::No};
    w.cmd_Click(0);
    EXPECT_FALSE(w.booAceptarPulsado);
    EXPECT_TRUE(w.isVisible());
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].text, "Izen bereko fitxategia dago. Haren gainean idatzi nahi duzu?");
    rec->script = {platform::Answer::Yes};
    w.cmd_Click(0);
    EXPECT_TRUE(w.booAceptarPulsado);
    EXPECT_EQ(w.strValorParametro("FIN"), fichero);
}

// Strips switched off are taken out of the layout and those below move up, so the height depends
// on the flags. The window is loaded again after each change, because a change of flags shows at
// the next Form_Load.
TEST_F(ImpresoraTest, StripsMoveAndGrowTheWindow) {
    F_IMPRESORA w;
    w.strIdioma = "E";
    w.booHabilCompleSustit = true;
    w.booHabilImpHojasInternas = true;
    w.Form_Load();
    w.show();
    EXPECT_EQ(w.windowTitle(), "Inprimatzeko aukerak");
    platform::ui::saveWindowPng(w, "/tmp/F_IMPRESORA_eus_tiras.png");
    w.strIdioma = "C";
    w.booHabilCompleSustit = false;
    w.booHabilImpHojasInternas = false;
    w.Form_Load();
    // Height of the plain Spanish layout, the base from which the next load is measured.
    const int alto = w.height();
    w.booHabilPrevisualizacion = false;
    w.booHabilDeudaAplaza = true;
    w.Form_Load();
    w.show();
    // At 15 twips a pixel, 420 twips are 28 pixels and 440 are 29.3, cut to 29, so the window ends
    // one pixel higher than the base.
    EXPECT_EQ(w.height(), alto - 28 + 29);  // 420 twips less, 440 more
    EXPECT_TRUE(w.Fra[2]->isVisible());
    EXPECT_FALSE(w.Fra[5]->isVisible());
    platform::ui::saveWindowPng(w, "/tmp/F_IMPRESORA_deuda.png");
    // The two boxes exclude each other: ticking the second takes the tick off the first.
    w.chk[0]->setChecked(true);
    w.chk[1]->setChecked(true);
    EXPECT_FALSE(w.chk[0]->isChecked());
}

// 40000 lines are more than 32767, so a line count or index held in 16 signed bits would fail
// here. The last line has no line end and must still be shown.
TEST(Visor, ShowsAFileOfFortyThousandLinesAndPrintsIt) {
    platform::ui::ensureApplication();
    platform::testing::TestDir tmp;
    platform::ScopedLinePrinter impresora;
    std::string texto;
    for (int i = 1; i <= 40000; ++i) texto += "Linea " + std::to_string(i) + "\r\n";
    texto += "ultima sin fin";
    platform::testing::writeFile(tmp / "OLMERR.TXT", texto);

    F_MOSTRAR v;
    v.strTitulo = "Errores";
    v.AddMensaje("primera");
    v.strFichero = tmp / "OLMERR.TXT";
    v.EstiloTexto();
    platform::ScopedMessageRecorder rec;
    v.Form_Load();
    v.show();
    EXPECT_TRUE(rec.boxes().empty());
    // One message added by hand, 40000 lines of the file and the unfinished last one make 40002;
    // the message given before loading stays first.
    EXPECT_EQ(v.colMensajes.Count(), 40002);
    QTextDocument* doc = v.txtMensajes->document();
    EXPECT_EQ(doc->findBlockByNumber(0).text(), "primera");
    EXPECT_EQ(doc->findBlockByNumber(40000).text(), "Linea 40000");
    EXPECT_EQ(doc->findBlockByNumber(40001).text(), "ultima sin fin");
    EXPECT_TRUE(v.txtMensajes->isVisible());
    EXPECT_FALSE(v.lstMensajes->isVisible());
    platform::ui::saveWindowPng(v, "/tmp/F_MOSTRAR.png");

    // Everything goes into a single print document with one printed line per message, in a font of
    // fixed width.
    v.cmd_Click();
    ASSERT_EQ(impresora->documents.size(), 1u);
    EXPECT_EQ(impresora->documents[0].size(), 40002u);
    EXPECT_EQ(impresora->documents[0][0].font.name, "Courier New");

    // List style; a missing file adds nothing and says nothing.
    F_MOSTRAR l;
    // An empty message still takes a row of its own, so the list counts two.
    l.EstiloLista();
    l.strFichero = tmp / "NOEXISTE.TXT";
    l.AddMensaje("a");
    l.AddMensaje("");
    l.Form_Load();
    EXPECT_EQ(l.lstMensajes->count(), 2);
    EXPECT_TRUE(rec.boxes().empty());
}

// Clicks a button of the hand-off window once it shows, optionally ticking the check box.
void responderNortelo(int boton, bool marcar) {
    // The timer is started before the window is asked for, because that call returns only once a
    // button has been pressed; the timer fires inside the window's own event loop. The arguments
    // are captured by copy, since this function has ended by then.
    QTimer::singleShot(50, [=] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* n = qobject_cast<F_NORTELO*>(w);
            // Windows from earlier steps may still exist, already closed, so hidden ones are
            // passed over and only the one now showing is answered.
            if (!n || !n->isVisible()) continue;
            platform::ui::saveWindowPng(*n, "/tmp/F_NORTELO.png");
            if (marcar) n->chk->setChecked(true);
            n->cmd[boton]->click();
            return;
        }
        ADD_FAILURE() << "no hand-off window";
    });
}

TEST(Nortelo, OpensOnlyWebPagesAndRemembersTheChoice) {
    platform::ui::ensureApplication();
    platform::testing::TestDir tmp;
    platform::ScopedMessageRecorder rec;
    std::vector<std::string> abiertas;
    // Takes the place of the desktop's opener: it notes the address and reports success, so no
    // browser starts. It refers to the local list, and so the former opener is put back at the end
    // of the test.
    auto anterior = platform::setAssociatedOpener([&](const std::string& t, std::string*) {
        abiertas.push_back(t);
        return true;
    });
    // The factories have to be in place before a manager is created, as it makes its windows
    // through them.
    filing::ui::InstalarVentanas();
    const std::string ini = tmp / "ZEPRA_2011.INI";
    {
        clsGesPresentacion g;
        g.strFicConfiguracion = ini;
        responderNortelo(0, false);
        EXPECT_TRUE(g.booMostrarConexionNorteLo());
    }
    ASSERT_EQ(abiertas.size(), 1u);
    EXPECT_EQ(abiertas[0], F_NORTELO::kPaginaCas);
    // Without the tick, "S" is stored and the question will be asked again next time.
    EXPECT_EQ(platform::iniRead(ini, "Nortelo", "Mostrar"), "S");

    // Basque page from the settings; an address that is no web page is not opened.
    F_NORTELO eu;
    platform::iniWrite(ini, "NorteLo", "WWWEus", "https://eu.example/sarbidea");
    responderNortelo(0, false);
    // The language is taken trimmed and in either case, so " e " gives the Basque page and the
    // Basque buttons.
    EXPECT_TRUE(eu.booConectarNortelo(" e ", "", "", "", ini));
    EXPECT_EQ(abiertas.back(), "https://eu.example/sarbidea");
    EXPECT_EQ(eu.cmd[0]->text(), "&Bai");
    platform::iniWrite(ini, "NorteLo", "WWWCas", "ftp://example/acceso");
    F_NORTELO ftp;
    responderNortelo(0, false);
    ftp.booConectarNortelo("C", "", "", "", ini);
    // Still two addresses, the default page and the Basque one: the ftp address never reached the
    // opener and gave a box instead.
    EXPECT_EQ(abiertas.size(), 2u);
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].title, "Abrir con programa asociado");

    // Ticked and No: "N", and the next hand-off returns at once.
    F_NORTELO no;
    responderNortelo(1, true);
    EXPECT_FALSE(no.booConectarNortelo("C", "", "", "", ini));
    EXPECT_EQ(platform::iniRead(ini, "Nortelo", "Mostrar"), "N");
    // No timer is set for this window. The stored "N" must make the call return false by itself,
    // for nobody would press a button if the window did show.
    F_NORTELO despues;
    EXPECT_FALSE(despues.booConectarNortelo("C", "", "", "", ini));
    EXPECT_FALSE(despues.isVisible());
    EXPECT_EQ(abiertas.size(), 2u);

    filing::setVentanasPresentacion(nullptr);
    platform::setAssociatedOpener(anterior);
}

// On a machine without the desktop's opener the hand-off's box says so in the program's
// language, the system's text after it.
// The caption's access key ticks the "do not ask again" box, in each language; No then stores it.
TEST(Nortelo, TheCaptionsAccessKeyTicksTheBox) {
    platform::ui::ensureApplication();
    platform::testing::TestDir tmp;
    const std::string ini = tmp / "ZEPRA_2011.INI";
    // The letter after the & in each caption is its access key, so "&volver" answers to Alt+V and
    // "&galdetu" to Alt+G.
    const struct {
        const char* idioma;
        const char* texto;
        Qt::Key tecla;
    } casos[] = {{"C", "No &volver a preguntar.", Qt::Key_V}, {"E", "Ez berriro &galdetu.", Qt::Key_G}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.idioma);
        F_NORTELO ventana;
        bool marcada = false;
        // Capturing by reference is possible because the call below does not return until the No
        // button is clicked here, while the window and the flag still exist.
        QTimer::singleShot(50, [&] {
            ventana.activateWindow();
            // Access keys work only in the active window, hence the wait. If it never becomes
            // active the flag stays false, but No is clicked all the same, so the test fails
            // instead of hanging.
            if (QTest::qWaitForWindowActive(&ventana, 5000)) {
                QTest::keyClick(&ventana, c.tecla, Qt::AltModifier);
                marcada = QTest::qWaitFor([&] { return ventana.chk->isChecked(); }, 5000);
            }
            ventana.cmd[1]->click();
        });
        // A settings file of its own: the ticked box keeps the next case from asking.
        EXPECT_FALSE(ventana.booConectarNortelo(c.idioma, "", c.texto, "", ini + c.idioma));
        EXPECT_TRUE(marcada);
        EXPECT_EQ(platform::iniRead(ini + c.idioma, "Nortelo", "Mostrar"), "N");
    }
}

TEST(Nortelo, WithoutADesktopOpenerTheBoxSaysWhyInTheProgramsLanguage) {
    platform::ui::ensureApplication();
    platform::testing::TestDir tmp;
    const std::string ini = tmp / "ZEPRA_2011.INI";
    // Copied into a string before the change, since setenv may invalidate the pointer that getenv
    // gave; an unset PATH counts as empty. With PATH pointing at the temporary directory, xdg-open
    // cannot be found.
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", tmp.path().c_str(), 1);
    struct Caso {
        const char* idioma;
        std::string causa;
    } casos[] = {{"C", std::string("No hay en este equipo ningún programa del escritorio para abrir '") +
                           F_NORTELO::kPaginaCas + "'"},
                 {"E", std::string("Ekipo honetan ez dago '") + F_NORTELO::kPaginaEus +
                           "' irekitzeko mahaigaineko programarik"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.idioma);
        platform::setCauseLanguage(c.idioma);
        platform::ScopedMessageRecorder rec;
        F_NORTELO ventana;
        responderNortelo(0, false);
        ventana.booConectarNortelo(c.idioma, "", "", "", ini);
        ASSERT_EQ(rec.boxes().size(), 1u);
        const std::string& texto = rec.boxes()[0].text;
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the text begins with the cause; the system's own words are looked for after it.
        EXPECT_EQ(texto.rfind(c.causa, 0), 0u) << texto;
        EXPECT_NE(texto.find("(xdg-open: No such file or directory)"), std::string::npos) << texto;
    }
    ::setenv("PATH", path.c_str(), 1);
    platform::setCauseLanguage("C");
}

// The manager lives in an inner block, so it and its windows are gone before the factories are
// withdrawn at the end.
TEST(VentanasGestor, TheManagerMakesItsWindowsAndShowsTheProgress) {
    platform::ui::ensureApplication();
    platform::ScopedMessageRecorder rec;
    filing::ui::InstalarVentanas();
    filing::ui::instalarVentanasArbol();
    {
        clsGesPresentacion g;
        EXPECT_TRUE(std::dynamic_pointer_cast<F_IMPRESORA>(g.frmImpresora));
        auto* avance = dynamic_cast<filing::ui::F_AVANCE*>(g.frmAvance.get());
        ASSERT_TRUE(avance);
        // Each message is a collection with one text per language, stored under its code. Both
        // languages get the same text, so the result does not depend on the manager's language.
        for (auto [codigo, texto] : {std::pair{"M_TRANSMISION", "Presentación"}, std::pair{"M_CANCELAR", "Cancelar"}}) {
            vb::Collection e = vb::Collection::New();
            e.Add(vb::Variant(std::string(texto)), "C");
            e.Add(vb::Variant(std::string(texto)), "E");
            g.objGestorMensajes->colMensajes.Add(e, codigo);
        }
        g.MostrarFormularioAvance();
        EXPECT_TRUE(avance->isVisible());
        EXPECT_EQ(avance->lblTitulo()->text(), "Presentación");
        // A step of 0 cannot move the bar: closing with the quick run ends at once.
        avance->lngIncremento(0);
        avance->Descargar(true);
        EXPECT_FALSE(avance->isVisible());
        EXPECT_TRUE(rec.boxes().empty());
    }
    filing::setVentanasPresentacion(nullptr);
    filing::ventanasArbol(nullptr);
}

}  // namespace
