// The error tree window offscreen over the built program database's filing messages: the tree
// with its error lines and notices, the 1000-group limit, and the paged listing on the recording
// printer and on the PDF printer (pages, headers, wrapping, languages, refusals).
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/clsGesMSG.h"
#include "filing/clsArbolErrores.h"
#include "filing/ui/F_ARBOL_ERRORES.h"
#include "filing/ui/VentanasArbolQt.h"
#include "platform/Clock.h"
#include "platform/LinePrinter.h"
#include "platform/MessageBox.h"
#include "platform/tests/TestDir.h"
#include "platform/ui/QtApp.h"
#include "platform/ui/QtLinePrinter.h"
#include "platform/ui/WindowShot.h"
#include "runtime/Strings.h"

namespace {

using filing::clsArbolErrores;
using filing::ui::F_ARBOL_ERRORES;
using platform::ScopedMessageRecorder;
using platform::testing::TestDir;

// Every test gets a temporary directory with its own copy of the program database, a message
// manager loaded from it and a clock stopped at one instant. The tests fill a clsArbolErrores
// themselves and hand it to ventana(), which builds and loads the window.
struct ArbolVentanaTest : ::testing::Test {
    void SetUp() override {
        platform::ui::ensureApplication();
        std::filesystem::copy_file(std::string(ZEPRA_APP_DIR) + "/ZEPRAR11.MDB", dir / "ZEPRAR11.MDB");
        mensajes->strTabla = "PRESENTACION_MENSAJES";
        ASSERT_TRUE(mensajes->booCargar(platform::Database::open(dir / "ZEPRAR11.MDB", false, true)));
        // The listing's header prints date and time, so a fixed clock makes them exact: "Fecha
        // 03/07/2012" and "Hora 09:05:07". Day, month and every part of the time have a single
        // digit, so the zero padding is checked too.
        platform::setClock([] { return vb::Date::fromParts(2012, 7, 3, 9, 5, 7); });
    }
    // An empty clock replaces the fixed one, so that the 2012 date does not stay on for the tests
    // that follow.
    void TearDown() override { platform::setClock({}); }

    // A window over the tree, loaded.
    std::unique_ptr<F_ARBOL_ERRORES> ventana(clsArbolErrores& arbol, const std::string& idioma = "C") {
        // The language is set on the one message manager that all windows of a test share. Asking
        // for a window in "E" therefore changes the language of the windows made before it as
        // well.
        mensajes->strIdioma = idioma;
        auto v = std::make_unique<F_ARBOL_ERRORES>();
        v->objGestorMensajes = mensajes;
        v->colErrores = arbol.colErrores();
        // The blanks around the number must not reach the paper: the header is expected to read
        // "Modelo 130", with nothing after it.
        v->strModelo = " 130 ";
        // The number of refused errors and the maximum are not worked out by the window. It gets
        // them here and uses them in the notice about errors that are not shown.
        v->lngErroresNoMostrados = arbol.lngErroresDescartados();
        v->lngNumeroMaximoErrores = arbol.lngNumeroMaximoErrores();
        // Cargar comes last because it fills the tree from the fields set above.
        v->Cargar();
        return v;
    }
    // Gives the texts of the direct children only, in the order shown. The lines of a nested group
    // need a call of their own on that group's item.
    static std::vector<std::string> textos(const QTreeWidgetItem* padre) {
        std::vector<std::string> r;
        for (int i = 0; i < padre->childCount(); ++i) r.push_back(padre->child(i)->text(0).toStdString());
        return r;
    }
    // The picture always goes to the test's directory, where saving it must succeed. A second copy
    // is written only when ZEPRA_CAPTURAS names a directory, and a failure there does not fail the
    // test.
    void captura(QWidget& w, const std::string& nombre) {
        EXPECT_TRUE(platform::ui::saveWindowPng(w, dir / (nombre + ".png")));
        if (const char* capturas = std::getenv("ZEPRA_CAPTURAS"))
            platform::ui::saveWindowPng(w, std::string(capturas) + "/" + nombre + ".png");
    }

    // Declared before mensajes, so the directory is made first and removed last.
    TestDir dir;
    std::shared_ptr<common::clsGesMSG> mensajes = std::make_shared<common::clsGesMSG>();
};

// A line is built as field, colon, message and quoted value, and a part that is empty drops out
// with its punctuation. Five errors are added to K_1, one of them wholly empty, and then a child
// group, so the root ends up with four lines and one group.
TEST_F(ArbolVentanaTest, ShowsGroupsWithTheirErrorLines) {
    ScopedMessageRecorder rec;
    platform::ScopedLinePrinter impresora;
    clsArbolErrores arbol;
    arbol.AgregarGrupo("12345678Z GARCIA LOPEZ JUAN", "K_1", "", true, "INFORMATIVO");
    arbol.booAgregarError("K_1", "El NIF no es correcto", "NIF", "12345678A");
    // With no message, field or value there is nothing to show: no line appears between the NIF
    // line and 'solo valor'.
    arbol.booAgregarError("K_1", "", "", "");
    arbol.booAgregarError("K_1", "", "", "solo valor");
    arbol.booAgregarError("K_1", "Falta el periodo", "Periodo", "");
    // The last argument makes this a warning and not a grave error; further down its picture must
    // differ from the others.
    arbol.booAgregarError("K_1", "La declaración no tiene ningún importe distinto de cero", "", "", true);
    // The third argument is the parent's key, so this group hangs under K_1 as its fifth child,
    // index 4, after the error lines already there.
    arbol.AgregarGrupo("Declaración 2T", "K_1_1", "K_1", true, "GRUPO");
    arbol.booAgregarError("K_1_1", "Importe negativo", "Rendimiento", "-5,00");
    auto v = ventana(arbol);
    EXPECT_EQ(v->windowTitle().toStdString(), "Lista de errores");
    EXPECT_EQ(v->cmd()->text().toStdString(), "&Salir");
    ASSERT_EQ(v->Arbol()->topLevelItemCount(), 1);
    QTreeWidgetItem* raiz = v->Arbol()->topLevelItem(0);
    EXPECT_EQ(raiz->text(0).toStdString(), "12345678Z GARCIA LOPEZ JUAN");
    EXPECT_TRUE(raiz->isExpanded());
    EXPECT_EQ(textos(raiz), (std::vector<std::string>{
                                "NIF: El NIF no es correcto '12345678A'", "'solo valor'", "Periodo: Falta el periodo",
                                "La declaración no tiene ningún importe distinto de cero", "Declaración 2T"}));
    EXPECT_EQ(textos(raiz->child(4)), std::vector<std::string>{"Rendimiento: Importe negativo '-5,00'"});
    // A grave error and a warning have pictures of their own.
    const QImage grave = raiz->child(0)->icon(0).pixmap(16, 16).toImage();
    // The icons are compared as 16 by 16 images because QIcon has no comparison of its own, while
    // QImage compares contents. Child 3 is the warning; children 0 and 2 are grave errors and must
    // look the same.
    const QImage aviso = raiz->child(3)->icon(0).pixmap(16, 16).toImage();
    EXPECT_EQ(raiz->child(2)->icon(0).pixmap(16, 16).toImage(), grave);
    EXPECT_FALSE(aviso.isNull());
    EXPECT_NE(aviso, grave);
    EXPECT_EQ(v->cboImpresoras()->currentText().toStdString(), "PDF");
    EXPECT_TRUE(v->cmdImprimir()->isEnabled());
    EXPECT_TRUE(rec.boxes().empty());
    v->show();
    captura(*v, "F_ARBOL_ERRORES");
    // The listing: the child group's lines come where it was added, one level deeper.
    EXPECT_EQ(v->LineasListado(),
              (std::vector<std::string>{"12345678Z GARCIA LOPEZ JUAN", "  NIF: El NIF no es correcto '12345678A'",
                                        "  'solo valor'", "  Periodo: Falta el periodo",
                                        "  La declaración no tiene ningún importe distinto de cero", "  Declaración 2T",
                                        "    Rendimiento: Importe negativo '-5,00'"}));

    // Without any printer the list is empty and printing is off.
    impresora->installed.clear();
    // The printers are checked on a window loaded after the list was emptied, not on the one
    // already open.
    auto sin = ventana(arbol);
    EXPECT_EQ(sin->cboImpresoras()->count(), 0);
    EXPECT_FALSE(sin->cmdImprimir()->isEnabled());
}

// Two separate limits are at work: the tree keeps at most 1000 errors and the window shows at most
// 1000 groups. With 1001 groups of one error each both are passed by one, and each gives its own
// notice.
TEST_F(ArbolVentanaTest, AnnouncesWhatTheTreeAndTheWindowCouldNotHold) {
    ScopedMessageRecorder rec;
    platform::ScopedLinePrinter impresora;
    clsArbolErrores arbol;
    // 1001 errors under a maximum of 1000: the last one is refused.
    arbol.lngNumeroMaximoErrores(1000);
    // Group 1001 does enter the tree although its error is refused, which is why the window has
    // one group too many to show.
    for (int i = 1; i <= 1001; ++i) {
        const std::string clave = "K_" + std::to_string(i);
        arbol.AgregarGrupo("Declarante " + std::to_string(i), clave, "", false, "INFORMATIVO");
        arbol.booAgregarError(clave, "Error", "NIF", std::to_string(i));
    }
    ASSERT_TRUE(arbol.booDemasiadosErrores());
    auto v = ventana(arbol);
    // 1000 groups at indexes 0 to 999, then the notice about errors at 1000 and the one about
    // groups at 1001.
    ASSERT_EQ(v->Arbol()->topLevelItemCount(), 1002);
    EXPECT_EQ(v->Arbol()->topLevelItem(999)->text(0).toStdString(), "Declarante 1000");
    EXPECT_EQ(v->Arbol()->topLevelItem(1000)->text(0).toStdString(),
              "1 errores más no se muestran: la lista recoge 1000 errores como máximo.");
    EXPECT_EQ(v->Arbol()->topLevelItem(1001)->text(0).toStdString(),
              "1 grupos de errores más no se muestran: la ventana muestra 1000 grupos como máximo.");
    // The notices are printed with the rest.
    std::vector<std::string> lineas = v->LineasListado();
    EXPECT_EQ(lineas.back(), "1 grupos de errores más no se muestran: la ventana muestra 1000 grupos como máximo.");
    EXPECT_TRUE(rec.boxes().empty());

    mensajes->strIdioma = "E";
    // The texts are put in the tree when the window loads, so the Basque notice is looked for in a
    // new window.
    auto eus = ventana(arbol, "E");
    EXPECT_EQ(eus->Arbol()->topLevelItem(1000)->text(0).toStdString(),
              "Beste 1 akats ez dira erakusten: zerrendak gehienez 1000 akats biltzen ditu.");
}

// MostrarVentana returns only when its modal window closes, so the test looks at the window from a
// timer that runs meanwhile and then presses the window's own button.
TEST_F(ArbolVentanaTest, TheTreeIsPrunedAndShownModally) {
    ScopedMessageRecorder rec;
    platform::ScopedLinePrinter impresora;
    // The call installs the Qt windows and gives back what was there before. That is put back
    // after the run, so other tests do not open real windows.
    auto anteriores = filing::ventanasArbol(std::make_shared<filing::ui::VentanasArbolQt>());
    clsArbolErrores arbol;
    arbol.AgregarGrupo("sin errores", "K_1", "", true, "INFORMATIVO");
    arbol.AgregarGrupo("12345678Z GARCIA", "K_2", "", true, "INFORMATIVO");
    arbol.booAgregarError("K_2", "El NIF no es correcto", "NIF", "1");
    std::vector<std::string> vistos;
    QTimer cierre;
    // A tick that comes before the window is up finds nothing and the next one tries again. The
    // captured locals are still alive, as the timer is stopped before they go.
    QObject::connect(&cierre, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<F_ARBOL_ERRORES*>(w); v && v->isVisible()) {
                for (int i = 0; i < v->Arbol()->topLevelItemCount(); ++i)
                    vistos.push_back(v->Arbol()->topLevelItem(i)->text(0).toStdString());
                // The click has to end the modal loop. If the window stayed open, the next tick
                // would add its groups to vistos again and the comparison below would fail.
                v->cmd()->click();
            }
    });
    cierre.start(20);
    arbol.MostrarVentana(mensajes, true);
    cierre.stop();
    filing::ventanasArbol(anteriores);
    EXPECT_EQ(vistos, std::vector<std::string>{"12345678Z GARCIA"});
    // The group without errors is gone from the tree itself, not just left out of the window.
    EXPECT_EQ(arbol.colErrores().Count(), 1);
    EXPECT_TRUE(rec.boxes().empty());
}

// A page holds 8 header lines and 78 listing lines. The group and its 78 errors make 79, so one
// line falls on page 2 and the document has 8 + 78 + 8 + 1 = 95 lines.
TEST_F(ArbolVentanaTest, SeventyNineLinesMakeTwoPagesWithTheirHeaders) {
    ScopedMessageRecorder rec;
    platform::ScopedLinePrinter impresora;
    clsArbolErrores arbol;
    arbol.AgregarGrupo("12345678Z GARCIA", "K_1", "", true, "INFORMATIVO");
    for (int i = 1; i <= 78; ++i) arbol.booAgregarError("K_1", "Error " + std::to_string(i), "", "");
    auto v = ventana(arbol);
    ASSERT_EQ(v->LineasListado().size(), 79u);
    v->cmdImprimir_Click();
    // On failure the first message box, if there was one, is shown as the likely reason; the
    // emptiness check keeps the index valid.
    ASSERT_EQ(impresora->documents.size(), 1u) << (rec.boxes().empty() ? "" : rec.boxes()[0].text);
    const auto& doc = impresora->documents[0];
    ASSERT_EQ(doc.size(), 8u + 78u + 8u + 1u);
    EXPECT_EQ(doc[0].text, std::string(125, '_'));
    // The labels on the right are set flush right in six columns starting at column 90: " Fecha",
    // "  Hora", "Página", "Modelo".
    EXPECT_EQ(doc[2].text, std::string(90, ' ') + " Fecha 03/07/2012");
    // The title starts at column 5 and takes 16 characters; 5 + 16 + 54 + 15 = 90 brings the time
    // to the same column as the other labels.
    EXPECT_EQ(doc[3].text, std::string(5, ' ') + "Lista de errores" + std::string(54, ' ') + std::string(15, ' ') +
                               "  Hora 09:05:07");
    EXPECT_EQ(doc[4].text, std::string(90, ' ') + "Página 1/2");
    EXPECT_EQ(doc[5].text, std::string(90, ' ') + "Modelo 130");
    EXPECT_EQ(doc[8].text, "12345678Z GARCIA");
    // Index 85 is the 78th and last listing line of page 1 (8 + 77). The group's own line took the
    // first place, so this is error 77 and not 78.
    EXPECT_EQ(doc[85].text, "  Error 77");
    EXPECT_EQ(doc[86].page, 2);
    EXPECT_EQ(doc[85].page, 1);
    // Page 2 starts at index 86, so its page number is at 86 + 4 and its only listing line at 86 +
    // 8 = 94.
    EXPECT_EQ(doc[90].text, std::string(90, ' ') + "Página 2/2");
    EXPECT_EQ(doc[94].text, "  Error 78");
    EXPECT_EQ(doc[94].font.name, "Courier New");
    EXPECT_EQ(doc[94].font.points, 8);
    EXPECT_FALSE(doc[94].font.bold);
    EXPECT_EQ(impresora->jobs[0].orientation, platform::Orientation::Portrait);
    EXPECT_EQ(impresora->jobs[0].printer, "PDF");
    EXPECT_TRUE(rec.boxes().empty());

    // In Basque, the labels of the header.
    auto eus = ventana(arbol, "E");
    eus->cmdImprimir_Click();
    ASSERT_EQ(impresora->documents.size(), 2u);
    const auto& vasco = impresora->documents[1];
    // Only plain ASCII stands before column 90, so the byte positions of substr are also columns
    // here.
    EXPECT_EQ(vasco[2].text.substr(90, 6), "  Data");
    EXPECT_EQ(vasco[3].text.substr(90, 6), " Ordua");
    EXPECT_EQ(vasco[4].text.substr(90), " Orria 1/2");
    EXPECT_EQ(vasco[5].text.substr(90), "Eredua 130");
    EXPECT_EQ(vasco[3].text.substr(5, 16), "Akatsen zerrenda");

    // A printer that refuses: the user is told.
    impresora->refuse = true;
    // The Basque window left the shared message manager in "E"; it goes back to "C" because the
    // refusal is expected in Spanish.
    mensajes->strIdioma = "C";
    v->cmdImprimir_Click();
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_NE(rec.boxes()[0].text.find("No se ha podido imprimir la lista de errores."), std::string::npos);
}

TEST_F(ArbolVentanaTest, TheListingGoesToTwoPdfPages) {
    ScopedMessageRecorder rec;
    clsArbolErrores arbol;
    arbol.AgregarGrupo("12345678Z GARCIA", "K_1", "", true, "INFORMATIVO");
    for (int i = 1; i <= 78; ++i) arbol.booAgregarError("K_1", "Error " + std::to_string(i), "", "");
    const std::string pdf = dir / "errores.pdf";
    // The call returns the printer that was installed. It is put back right after printing and
    // before the first ASSERT, since a failing ASSERT leaves the test at once.
    auto anterior = platform::ui::installQtLinePrinter(pdf);
    auto v = ventana(arbol);
    v->cmdImprimir_Click();
    platform::setLinePrinter(anterior);
    ASSERT_TRUE(std::filesystem::exists(pdf)) << (rec.boxes().empty() ? "" : rec.boxes()[0].text);
    const std::string info = platform::testing::capture("pdfinfo '" + pdf + "'");
    const size_t paginas = info.find("Pages:");
    ASSERT_NE(paginas, std::string::npos) << info;
    // "Pages:" has six characters; what follows it up to the end of the line is trimmed, so
    // "Pages:          2" gives "2".
    EXPECT_EQ(vb::Trim(info.substr(paginas + 6, info.find('\n', paginas) - paginas - 6)), "2") << info;
    // Only page 2 is extracted. Finding error 78 there but not error 77 shows that the page breaks
    // after the 78th line, as on the recording printer.
    const std::string segunda = platform::testing::capture("pdftotext -f 2 -l 2 -layout '" + pdf + "' -");
    EXPECT_NE(segunda.find("2/2"), std::string::npos) << segunda;
    EXPECT_NE(segunda.find("Error 78"), std::string::npos) << segunda;
    EXPECT_EQ(segunda.find("Error 77"), std::string::npos) << segunda;
    platform::testing::capture("pdftoppm -r 50 -png -f 1 -l 1 '" + pdf + "' '" + dir / "pagina" + "'");
    if (const char* capturas = std::getenv("ZEPRA_CAPTURAS"))
        platform::testing::capture("pdftoppm -r 60 -png -f 1 -l 2 '" + pdf + "' '" + capturas +
                                   "/F_ARBOL_ERRORES-pdf'");
    EXPECT_TRUE(rec.boxes().empty());
}

TEST_F(ArbolVentanaTest, LongLinesWrapAfterTheColonAndLongListingsAreCut) {
    // The expected lines leave out the group's own line, which the loop removes before comparing.
    struct Caso {
        std::string texto;  // the error's message under the field "CAMPO"
        std::vector<std::string> lineas;
    };
    // "  CAMPO: " takes 9 columns; a message of 101 characters makes a line of 110.
    const std::string cien = std::string(50, 'a') + " " + std::string(50, 'b');
    // The limit is 110 columns. The first message fills it exactly, 9 + 101, and stays whole. One
    // more character breaks the line at its last blank, which stays at the end of the first piece,
    // and the rest is indented 9 columns under the message. With 120 x's the pieces hold 101 and
    // 19, as 9 + 101 is again 110.
    Caso casos[] = {
        {cien, {"  CAMPO: " + cien}},
        {cien + "c", {"  CAMPO: " + std::string(50, 'a') + " ", std::string(9, ' ') + std::string(50, 'b') + "c"}},
        // The last blank before column 110 is the field's.
        {std::string(120, 'x'),
         {"  CAMPO: ", std::string(9, ' ') + std::string(101, 'x'), std::string(9, ' ') + std::string(19, 'x')}},
    };
    ScopedMessageRecorder rec;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.size());
        clsArbolErrores arbol;
        arbol.AgregarGrupo("G", "K_1", "", true, "GRUPO");
        arbol.booAgregarError("K_1", c.texto, "CAMPO", "");
        auto v = ventana(arbol);
        std::vector<std::string> lineas = v->LineasListado();
        lineas.erase(lineas.begin());
        EXPECT_EQ(lineas, c.lineas);
        // On screen the line wraps within the list: whole, on more than one row, no sideways bar.
        v->show();
        // The pending events let Qt lay out the shown window before the row is measured.
        QApplication::processEvents();
        QTreeWidget* lista = v->Arbol();
        const QRect r = lista->visualItemRect(lista->topLevelItem(0)->child(0));
        EXPECT_LE(r.right(), lista->viewport()->width());
        EXPECT_GT(r.height(), 2 * lista->fontMetrics().height());
        EXPECT_FALSE(lista->horizontalScrollBar()->isVisible());
    }
    // No blank in the first 110 columns: cut after the 110th.
    clsArbolErrores sinBlancos;
    // 120 characters give pieces of 110 and 10. The second starts at column 0, as a top-level
    // group's line has no field to align with.
    sinBlancos.AgregarGrupo(std::string(120, 'x'), "K_1", "", true, "GRUPO");
    EXPECT_EQ(ventana(sinBlancos)->LineasListado(),
              (std::vector<std::string>{std::string(110, 'x'), std::string(10, 'x')}));
    // A top-level group after another group's error lines is preceded by a blank line.
    clsArbolErrores dos;
    dos.AgregarGrupo("G1", "K_1", "", true, "GRUPO");
    dos.booAgregarError("K_1", "uno", "", "");
    dos.AgregarGrupo("G2", "K_2", "", true, "GRUPO");
    // The separating line is a single blank, not an empty string.
    EXPECT_EQ(ventana(dos)->LineasListado(), (std::vector<std::string>{"G1", "  uno", " ", "G2"}));

    // More than 5000 nodes: the lines of the first 5000, then the truncation line.
    clsArbolErrores largo;
    // The maximum is raised above 5000 so that the tree accepts every error and the listing's own
    // limit is the one that acts.
    largo.lngNumeroMaximoErrores(6000);
    largo.AgregarGrupo("G", "K_1", "", true, "GRUPO");
    for (int i = 1; i <= 5000; ++i) largo.booAgregarError("K_1", "e" + std::to_string(i), "", "");
    std::vector<std::string> lineas = ventana(largo)->LineasListado();
    // The group and 5000 errors are 5001 nodes. The first 5000 give "G" and e1 to e4999 at indexes
    // 0 to 4999, and index 5000 has the truncation line in place of e5000.
    ASSERT_EQ(lineas.size(), 5001u);
    EXPECT_EQ(lineas[4999], "  e4999");
    EXPECT_EQ(lineas[5000], "---------- Listado truncado por excesivo número de líneas -------------");
    EXPECT_TRUE(rec.boxes().empty());
}

}  // namespace
