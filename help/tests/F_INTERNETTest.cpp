/*
 * Drives the real help window through its buttons, lists and links, and checks what the user would
 * see: titles, captions, history lists, printed files and message boxes. Most window tests write
 * small pages into a scratch folder, give the window its language and address, and only then show
 * it. Modal windows are handled by a timer queued before the call that opens them. The last tests
 * turn to the suite's own pages and the built package. Printer, PDF folder and help window are
 * process-wide settings, so a test that changes them puts them back at its end.
 */
#include "help/ui/F_INTERNET.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

#include <unistd.h>

#include <filesystem>
#include <regex>

#include "help/CarpetaAyuda.h"
#include "help/clsGestorAyuda.h"
#include "help/ui/AyudaPrograma.h"
#include "help/ui/SeleccionImpresora.h"
#include "platform/Files.h"
#include "platform/LinePrinter.h"
#include "platform/MessageBox.h"
#include "platform/tests/TestDir.h"
#include "platform/ui/QtApp.h"
#include "platform/ui/QtLinePrinter.h"
#include "platform/ui/WindowShot.h"

using namespace platform::testing;
using help::F_INTERNET;

namespace {

// The number has at least two digits, so pagina(3) is "P03_C.HTML". The "_C" is fixed: a window
// set to another language is given these same pages.
std::string pagina(int n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "P%02d_C.HTML", n);
    return buf;
}

// Pages P00 to P12, each with a link to the next one and a link to itself; P00 is the start.
struct Paginas {
    // Declared before the window so that it is destroyed after it: the pages outlive the window
    // that shows them.
    TestDir dir;
    std::unique_ptr<F_INTERNET> w;
    explicit Paginas(const std::string& idioma = "C") {
        // Qt needs its application object before the first widget is built.
        platform::ui::ensureApplication();
        for (int n = 0; n <= 12; ++n)
            dir.put(pagina(n), "<html><head><title>Pagina " + std::to_string(n) +
                                   "</title></head><body><p>Texto de la pagina " + std::to_string(n) +
                                   "</p><p><a href=\"" + pagina(n + 1) + "\">Enlace " + std::to_string(n + 1) +
                                   "</a> <a href=\"" + pagina(n) + "\">Aqui</a></p></body></html>");
        w = std::make_unique<F_INTERNET>();
        w->strIdioma(idioma);
        // The closing "#" with nothing after it is the form clsGestorAyuda::Ayuda composes when it
        // gets no bookmark.
        w->strURL(dir / pagina(0) + "#");
        w->show();
    }
    // Follows the shown page's link to the next page, as a click on it does.
    void seguir(int n) { emit w->Explorador()->anchorClicked(QUrl(QString::fromStdString(pagina(n)))); }
    std::string ruta(int n) const { return dir / pagina(n); }
};

// Twelve links leave pages 0 to 11 behind, one more than nine by three, so the list has to drop
// its oldest entries, pages 0 to 2. It runs from the newest, 11, down to 3.
TEST(F_INTERNET, FollowedLinksKeepTheNineNewestAndAPickedEntryOpensItsPage) {
    Paginas p;
    EXPECT_EQ(p.w->windowTitle(), "Pagina 0");
    EXPECT_FALSE(p.w->Boton("ATRAS")->isEnabled());
    for (int n = 1; n <= 12; ++n) p.seguir(n);
    EXPECT_EQ(p.w->windowTitle(), "Pagina 12");
    const auto& atras = p.w->colAtras();
    ASSERT_EQ(atras.size(), 9u);
    EXPECT_EQ(atras.front().TAG, p.ruta(11));
    // An entry carries the text of the link that led to its page, not the page's title, which
    // would be "Pagina 11".
    EXPECT_EQ(atras.front().TITULO, "Enlace 11");
    EXPECT_EQ(atras.back().TAG, p.ruta(3));
    ASSERT_EQ(p.w->ListaBoton("ATRAS")->actions().size(), 9);
    EXPECT_EQ(p.w->ListaBoton("ATRAS")->actions()[0]->text(), "Enlace 11");

    // The third entry of the Back list: the page two before the newest.
    p.w->ListaBoton("ATRAS")->actions()[2]->trigger();
    EXPECT_EQ(p.w->windowTitle(), "Pagina 9");
    EXPECT_EQ(p.w->strURLActual(), p.ruta(9));
    const auto& adelante = p.w->colAdelante();
    // Going back three pages at once moves the skipped pages 10 and 11 and the page just left, 12,
    // to the Forward list, nearest first. Back keeps 8 to 3, six entries, so the ten pages are all
    // still reachable.
    ASSERT_EQ(adelante.size(), 3u);
    EXPECT_EQ(adelante[0].TAG, p.ruta(10));
    EXPECT_EQ(adelante[1].TAG, p.ruta(11));
    EXPECT_EQ(adelante[2].TAG, p.ruta(12));
    ASSERT_EQ(p.w->colAtras().size(), 6u);
    EXPECT_EQ(p.w->colAtras().front().TAG, p.ruta(8));
    EXPECT_TRUE(p.w->Boton("ADELANTE")->isEnabled());
}

// After two links Back holds pages 1 and 0. One step back must move page 2 to Forward, and one
// step forward must empty Forward again and put page 1 back at the head of Back.
TEST(F_INTERNET, BackThenForwardComesBackAndALinkToTheSamePageIsRecordedOnce) {
    Paginas p;
    p.seguir(1);
    p.seguir(2);
    p.w->PulsarBoton("ATRAS");
    EXPECT_EQ(p.w->windowTitle(), "Pagina 1");
    ASSERT_EQ(p.w->colAdelante().size(), 1u);
    EXPECT_EQ(p.w->colAdelante()[0].TAG, p.ruta(2));
    p.w->PulsarBoton("ADELANTE");
    EXPECT_EQ(p.w->windowTitle(), "Pagina 2");
    EXPECT_TRUE(p.w->colAdelante().empty());
    EXPECT_FALSE(p.w->Boton("ADELANTE")->isEnabled());
    EXPECT_EQ(p.w->colAtras().front().TAG, p.ruta(1));

    // Twice to the page shown: only the first time is the page put on the Back list.
    const size_t antes = p.w->colAtras().size();
    // These use the page's link to itself. Back grows from two entries to three on the first click
    // and stays at three on the second.
    p.seguir(2);
    p.seguir(2);
    EXPECT_EQ(p.w->colAtras().size(), antes + 1);
}

// The ACTUALIZAR button goes to the start page rather than reloading the current one. The return
// counts as a visit: the page left behind goes on the Back list.
TEST(F_INTERNET, ReturnToTheStartPage) {
    Paginas p;
    // Before any link: nothing but the scroll position changes.
    p.w->PulsarBoton("ACTUALIZAR");
    EXPECT_TRUE(p.w->colAtras().empty());
    EXPECT_EQ(p.w->windowTitle(), "Pagina 0");

    p.seguir(1);
    p.seguir(2);
    p.w->PulsarBoton("ACTUALIZAR");
    EXPECT_EQ(p.w->windowTitle(), "Pagina 0");
    // The start page was recorded with its address as the window was given it.
    EXPECT_EQ(p.w->strURLActual(), p.ruta(0));
    // Page 2 was showing when the button was pressed, so it must head the Back list, ahead of
    // pages 1 and 0.
    EXPECT_EQ(p.w->colAtras().front().TAG, p.ruta(2));
    // Back returns to the page that was shown.
    p.w->PulsarBoton("ATRAS");
    EXPECT_EQ(p.w->windowTitle(), "Pagina 2");
}

TEST(F_INTERNET, CaptionsFollowTheLanguageAndAnUntitledPageIsAyuda) {
    struct Caso {
        std::string idioma, atras, adelante, imprimir, actualizar, salir;
    };
    // The codes "E" and "EUS" give the Basque captions; any other code tried here, the empty one
    // and the lower-case "e" included, gives the Spanish ones, so the comparison is
    // case-sensitive. The "&" is part of the expected text because it sets the access key.
    const Caso casos[] = {
        {"E", "&Aurrekoa", "&Hurrengoa", "I&nprimatu", "&Oraingotu", "I&rten"},
        {"EUS", "&Aurrekoa", "&Hurrengoa", "I&nprimatu", "&Oraingotu", "I&rten"},
        {"C", "&Atrás", "A&delante", "Im&primir", "A&ctualizar", "&Salir"},
        {"", "&Atrás", "A&delante", "Im&primir", "A&ctualizar", "&Salir"},
        {"e", "&Atrás", "A&delante", "Im&primir", "A&ctualizar", "&Salir"},
    };
    platform::ui::ensureApplication();
    TestDir dir;
    dir.put("sin_C.HTML", "<html><body><p>Sin titulo</p></body></html>");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.idioma);
        F_INTERNET w;
        w.strIdioma(c.idioma);
        w.strURL(dir / "sin_C.HTML#");
        // Giving the address does not load the page: the window keeps its initial title until
        // show, and only then takes the page's title or, for want of one, "Ayuda".
        EXPECT_EQ(w.windowTitle(), "Conexión a Internet +");
        w.show();
        EXPECT_EQ(w.windowTitle(), "Ayuda");
        EXPECT_EQ(w.Boton("ATRAS")->text().toStdString(), c.atras);
        EXPECT_EQ(w.Boton("ADELANTE")->text().toStdString(), c.adelante);
        EXPECT_EQ(w.Boton("IMPRIMIR")->text().toStdString(), c.imprimir);
        EXPECT_EQ(w.Boton("ACTUALIZAR")->text().toStdString(), c.actualizar);
        EXPECT_EQ(w.Boton("SALIR")->text().toStdString(), c.salir);
    }
}

// The close command's access key closes the help in each language, as Escape does.
TEST(F_INTERNET, TheAccessKeyOfSalirClosesTheHelp) {
    platform::ui::ensureApplication();
    TestDir dir;
    dir.put("P_C.HTML", "<html><head><title>P</title></head><body><p>Texto</p></body></html>");
    // The keys are the letters after the "&" in the captions: S in "&Salir" and R in "I&rten".
    for (const auto& [idioma, tecla] : {std::pair{"C", Qt::Key_S}, std::pair{"E", Qt::Key_R}}) {
        SCOPED_TRACE(idioma);
        F_INTERNET w;
        w.strIdioma(idioma);
        w.strURL(dir / "P_C.HTML#");
        w.show();
        w.activateWindow();
        // Access keys work only in the active window, so the key must not be sent before the
        // window system has activated it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w, 5000));
        QTest::keyClick(&w, tecla, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, 5000));
    }
}

// The scratch folder is left empty, so the address names no file. The window must still open, with
// the default title and its own text in place of the page.
TEST(F_INTERNET, AMissingPageShowsWhatCouldNotBeShown) {
    platform::ui::ensureApplication();
    TestDir dir;
    F_INTERNET w;
    w.strIdioma("C");
    w.strURL(dir / "Ax00_C.HTML#");
    w.show();
    EXPECT_EQ(w.windowTitle(), "Ayuda");
    EXPECT_NE(w.Explorador()->toPlainText().toStdString().find("No se puede mostrar la página"), std::string::npos);
}

// What the print dialog showed, and the printer picked in it (none: cancelled).
struct DialogoVisto {
    std::string titulo;
    std::vector<std::string> textos;
    std::vector<std::string> impresoras;
};

// Presses the print button and answers the dialog it opens. A name that the list does not hold
// cancels the dialog, which is how a caller asks for a cancelled print.
DialogoVisto imprimirEligiendo(F_INTERNET& w, const std::string& impresora) {
    DialogoVisto visto;
    // Queued before the button is pressed because the dialog blocks PulsarBoton in its own event
    // loop, and the timer fires inside that loop. With no such dialog open, the result stays empty
    // and the caller's checks fail.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<help::SeleccionImpresora*>(QApplication::activeModalWidget());
        if (!d) return;
        visto.titulo = d->windowTitle().toStdString();
        // Labels are gathered before buttons, so the expected texts must be listed in that order;
        // a label or button added to the dialog has to be added there too.
        for (QLabel* l : d->findChildren<QLabel*>()) visto.textos.push_back(l->text().toStdString());
        for (QPushButton* b : d->findChildren<QPushButton*>()) visto.textos.push_back(b->text().toStdString());
        for (int i = 0; i < d->Impresoras()->count(); ++i)
            visto.impresoras.push_back(d->Impresoras()->itemText(i).toStdString());
        const int elegida = d->Impresoras()->findText(QString::fromStdString(impresora));
        if (elegida < 0) {
            d->Cancelar()->click();
            return;
        }
        d->Impresoras()->setCurrentIndex(elegida);
        d->Aceptar()->click();
    });
    w.PulsarBoton("IMPRIMIR");
    return visto;
}

// The print button offers the suite's printers in the window's language; the PDF printer's
// file is a new whole PDF in the PDF folder and the user is told its path; a cancelled dialog
// prints nothing, and a folder that cannot be written is said so and leaves no file.
TEST(F_INTERNET, PrintingChoosesASuitePrinterInTheWindowsLanguageAndThePdfGoesIntoThePdfFolder) {
    struct Caso {
        std::string idioma, titulo;
        std::vector<std::string> textos;
        std::string aviso;
    };
    for (const Caso& c : {Caso{"C", "Imprimir", {"&Impresora:", "&Aceptar", "&Cancelar"}, "La página se ha guardado"},
                          Caso{"E", "Inprimatu", {"&Inprimagailua:", "&Onartu", "&Utzi"}, "fitxategian gorde da"}}) {
        SCOPED_TRACE(c.idioma);
        Paginas p(c.idioma);
        // Moves off the start page, so the printed text shows that the current page is printed and
        // not the first one.
        p.seguir(1);
        const std::string carpeta = p.dir / "PDF";
        platform::setPdfFolder(carpeta);
        auto anterior = platform::ui::installQtLinePrinter();
        platform::ScopedMessageRecorder cajas;

        const DialogoVisto visto = imprimirEligiendo(*p.w, platform::kPdfPrinterName);
        EXPECT_EQ(visto.titulo, c.titulo);
        EXPECT_EQ(visto.textos, c.textos);
        ASSERT_FALSE(visto.impresoras.empty());
        // The PDF printer must come last, after whatever printers the machine has; the test
        // therefore does not depend on their number.
        EXPECT_EQ(visto.impresoras.back(), platform::kPdfPrinterName);
        const auto ficheros = platform::listFolder(carpeta, "*", platform::EntryKind::Files);
        ASSERT_EQ(ficheros.size(), 1u);  // no part file left beside it
        const std::string pdf = carpeta + "/" + ficheros[0];
        // Reads the text back out of the file, which proves that it is a complete PDF with the
        // page in it and not just a file with the right name.
        EXPECT_NE(capture("pdftotext '" + pdf + "' -").find("Texto de la pagina 1"), std::string::npos);
        ASSERT_EQ(cajas.boxes().size(), 1u);
        EXPECT_NE(cajas.boxes()[0].text.find(c.aviso), std::string::npos) << cajas.boxes()[0].text;
        EXPECT_NE(cajas.boxes()[0].text.find(pdf), std::string::npos) << cajas.boxes()[0].text;
        EXPECT_EQ(cajas.boxes()[0].title, "Pagina 1");

        // The cancelled run must leave the counts of the first one: one file and one box.
        imprimirEligiendo(*p.w, "");
        EXPECT_EQ(platform::listFolder(carpeta, "*", platform::EntryKind::Files).size(), 1u);
        EXPECT_EQ(cajas.boxes().size(), 1u);

        // Root may write to a folder whatever its permission bits say, so the failure could not be
        // provoked and this part is skipped.
        if (::geteuid() != 0) {
            std::filesystem::permissions(carpeta,
                                         std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
            imprimirEligiendo(*p.w, platform::kPdfPrinterName);
            // Write permission comes back before the checks, as a failed ASSERT leaves the test
            // and the scratch folder could not then be emptied.
            std::filesystem::permissions(carpeta, std::filesystem::perms::owner_all);
            EXPECT_EQ(platform::listFolder(carpeta, "*", platform::EntryKind::Files).size(), 1u);
            ASSERT_EQ(cajas.boxes().size(), 2u);
            EXPECT_NE(cajas.boxes()[1].text.find(carpeta), std::string::npos) << cajas.boxes()[1].text;
        }
        // Both settings belong to the whole process; left in place, they would carry over to the
        // next language and to later tests.
        platform::setLinePrinter(anterior);
        platform::setPdfFolder({});
    }
}

// Only a "#" at the very end goes, and only one: "a.HTML##" keeps its first, and "a.HTML#x" keeps
// its bookmark. The empty address has no last character to look at and must come back as it is.
TEST(F_INTERNET, StrFormatearURLRemovesOneTrailingHash) {
    EXPECT_EQ(F_INTERNET::strFormatearURL("a.HTML#"), "a.HTML");
    EXPECT_EQ(F_INTERNET::strFormatearURL("a.HTML##"), "a.HTML#");
    EXPECT_EQ(F_INTERNET::strFormatearURL("a.HTML#x"), "a.HTML#x");
    EXPECT_EQ(F_INTERNET::strFormatearURL(""), "");
}

// The suite's own help: every page's links stay among existing pages of its language and its
// bookmarks, and the HTML parser accepts every page.
TEST(PaginasAyuda, EveryLinkResolvesWithinItsLanguageAndEveryPageParses) {
    namespace fs = std::filesystem;
    const fs::path carpeta = fs::path(ZEPRA_SOURCE_DIR) / "data/html";
    // The raw string needs the "re" delimiter because the pattern itself contains a closing
    // parenthesis followed by a quote. Only lower-case href with double quotes is matched, so
    // links written otherwise are not checked.
    const std::regex href(R"re(href="([^"]*)")re");
    const std::regex nombre(R"re(^(Ax\d\d)_([CE])\.HTML$)re");
    int paginas = 0;
    for (const auto& e : fs::directory_iterator(carpeta)) {
        const std::string fichero = e.path().filename().string();
        SCOPED_TRACE(fichero);
        std::smatch m;
        // Any file in the folder that is not named like "Ax00_C.HTML" fails the test, so a picture
        // or style sheet put there needs a change here.
        ASSERT_TRUE(std::regex_match(fichero, m, nombre));
        const std::string idioma = m[2];
        ++paginas;
        const std::string texto = TestDir::read(e.path().string());
        for (auto it = std::sregex_iterator(texto.begin(), texto.end(), href); it != std::sregex_iterator(); ++it) {
            const std::string destino = (*it)[1];
            SCOPED_TRACE(destino);
            const size_t almohadilla = destino.find('#');
            // "Ax01_C.HTML#uso" splits into page "Ax01_C.HTML" and bookmark "uso". Without a "#"
            // the whole link is the page, as substr accepts npos as a length.
            const std::string pag = destino.substr(0, almohadilla);
            const std::string marca = almohadilla == std::string::npos ? "" : destino.substr(almohadilla + 1);
            // A link such as "#uso" names no page, so its bookmark is looked for in the page that
            // holds the link.
            std::string textoDestino = texto;
            if (!pag.empty()) {
                std::smatch md;
                // The page part must have the form of a help page name, so a link to a web address
                // fails here.
                ASSERT_TRUE(std::regex_match(pag, md, nombre));
                EXPECT_EQ(md[2], idioma);
                ASSERT_TRUE(fs::is_regular_file(carpeta / pag));
                textoDestino = TestDir::read((carpeta / pag).string());
            }
            if (!marca.empty()) { EXPECT_NE(textoDestino.find("name=\"" + marca + "\""), std::string::npos); }
        }
        // Error output is merged with the exit code, so "0\n" means both that the parser succeeded
        // and that it printed no warning.
        EXPECT_EQ(capture("xmllint --html --noout '" + e.path().string() + "' 2>&1; echo $?"), "0\n");
    }
    // Guards against a pass on an empty folder, where the loop would check nothing.
    EXPECT_GE(paginas, 2);
    EXPECT_TRUE(fs::is_regular_file(carpeta / "Ax00_C.HTML"));
    EXPECT_TRUE(fs::is_regular_file(carpeta / "Ax00_E.HTML"));
}

// The built package installs beside a program, and the instructions entry shows its start page
// in either language.
TEST(AyudaPrograma, TheBuiltPackageInstallsAndTheWindowShowsTheStartPage) {
    platform::ui::ensureApplication();
    TestDir dir;
    std::filesystem::copy_file(std::string(ZEPRA_APP_DIR) + "/_HTML.KPQ", dir / "_HTML.KPQ");
    platform::ScopedMessageRecorder cajas;
    // Starts with no help window installed, so the test passes only if the calls below bring in
    // their own.
    auto anterior = help::setMostradorAyuda({});
    help::InstalarAyuda(dir.path());
    EXPECT_TRUE(cajas.boxes().empty());
    ASSERT_TRUE(std::filesystem::is_regular_file(dir / "_HTML/Ax00_C.HTML"));
    ASSERT_TRUE(std::filesystem::is_regular_file(dir / "_HTML/Ax00_E.HTML"));

    for (const std::string idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        std::string titulo, ubicacion;
        // The window is modal: look at it once it shows, then close it as the user would.
        QTimer::singleShot(0, [&] {
            auto* w = qobject_cast<F_INTERNET*>(QApplication::activeModalWidget());
            if (!w) return;
            titulo = w->windowTitle().toStdString();
            ubicacion = w->strUbicacion();
            w->resize(760, 520);
            // The picture is for a person to look at; no check reads it. The fixed size keeps
            // pictures of different runs comparable.
            platform::ui::saveWindowPng(*w, "/tmp/help_F_INTERNET_" + idioma + ".png");
            // Closing the window ends its modal loop and lets MostrarInstrucciones return.
            w->PulsarBoton("SALIR");
        });
        help::MostrarInstrucciones(dir.path(), idioma);
        EXPECT_EQ(titulo, idioma == "C" ? "Ayuda del programa" : "Programaren laguntza");
        // The language code picks the file: "E" must open "_HTML/Ax00_E.HTML" under the program
        // folder.
        EXPECT_EQ(ubicacion, dir / ("_HTML/Ax00_" + idioma + ".HTML"));
    }
    EXPECT_TRUE(cajas.boxes().empty());
    help::setMostradorAyuda(anterior);
}

}  // namespace
