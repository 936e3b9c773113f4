// Printing of the attached documents: texts into lines and the sheet counts, the shared print
// options window as the library shows it, and whole replies printed to PDF through the print
// sequence of the main windows.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "attached/PRINCIPAL.h"
#include "attached/SecuenciaImpresion.h"
#include "attached/VARGLOBAL.h"
#include "attached/clsImpresion.h"
#include "attached/clsRectificacion.h"
#include "attached/clsRecurso.h"
#include "attached/clsRequerimiento.h"
#include "attached/tests/EntornoDA.h"
#include "filing/VentanasPresentacion.h"
#include "filing/ui/F_IMPRESORA.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "platform/LinePrinter.h"
#include "platform/ui/QtApp.h"
#include "platform/ui/WindowShot.h"
#include "printx/tests/LecturaPdf.h"
#include "printx/tests/VentanasPrueba.h"
#include "printx/ui/B_PRINTER.h"

namespace {

using attached::clsImpresion;
using attached::testing::EntornoDA;
using platform::testing::capture;
namespace PRINCIPAL = attached::PRINCIPAL;
namespace VARGLOBAL = attached::VARGLOBAL;

// Runs the splitter on a fresh collection and copies the entries into plain strings in their
// order, so that gtest can compare a whole result with a list and print both when they differ.
std::vector<std::string> lineas(const std::string& texto, int32_t ancho) {
    vb::Collection c = vb::Collection::New();
    clsImpresion::TextoAColeccion(c, texto, ancho);
    std::vector<std::string> r;
    for (const auto& e : c) r.push_back(vb::CStr(e.value));
    return r;
}

// The width counts characters and a line keeps the blank it breaks at: "AAAA BBBB " is exactly 10
// long, so CCCC starts the next line. A word longer than the width is cut hard. An empty line
// between two texts stays, but a line end or blanks after the last text add no line. Letters come
// out in capitals, accents are dropped but Ñ stays, and angle brackets become round ones. A width
// of 0 gives no lines instead of looping.
TEST(TextoALineas, BreaksAtLineEndsBlanksAndTheWidth) {
    const struct {
        const char* texto;
        int32_t ancho;
        std::vector<std::string> lineas;
    } casos[] = {
        {"ABC", 10, {"ABC"}},
        {"AAAA BBBB CCCC", 10, {"AAAA BBBB ", "CCCC"}},
        {"ABCDEFGHIJKL", 5, {"ABCDE", "FGHIJ", "KL"}},
        {"AB\r\n\r\nCD", 10, {"AB", "", "CD"}},
        // A lone CR and a lone LF end a line as CR LF does.
        {"AB\rCD", 10, {"AB", "CD"}},
        {"AB\nCD\n", 10, {"AB", "CD"}},
        {"AB\r\n   ", 10, {"AB"}},
        {"canción de ñu <x>", 30, {"CANCION DE ÑU (X)"}},
        {"ABC", 0, {}},
        {"", 10, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(lineas(c.texto, c.ancho), c.lineas);
    }
}

TEST(TextoALineas, SheetCounts) {
    // Each row is lines, lines per sheet, sheets expected. The division rounds up: 10 lines at 10
    // a sheet need 1 sheet, 11 need 2. No lines, a negative count or a sheet of 0 lines all give
    // 0, so the last row also guards against a division by zero.
    const int16_t casos[][3] = {{0, 10, 0}, {-3, 10, 0}, {3, 10, 1}, {10, 10, 1}, {11, 10, 2}, {15, 10, 2}, {5, 0, 0}};
    for (const auto& c : casos) EXPECT_EQ(clsImpresion::intCalcularHojas(c[0], c[1]), c[2]) << c[0] << "/" << c[1];
}

// The real options window, shown without its modal loop: a script plays the user.
class ImpresoraGuionada : public filing::ui::F_IMPRESORA {
public:
    // Called with the window loaded and visible. Whatever it leaves in the window when it returns
    // is what the user has answered.
    std::function<void(ImpresoraGuionada&)> guion;
    // Stands in for the modal call: the form is loaded first so that the script finds the proposed
    // values, and the window is on screen while the script runs because the tests check visibility
    // and focus. It returns at once afterwards, so no event loop waits for a click.
    void Mostrar() override {
        Form_Load();
        show();
        if (guion) guion(*this);
        hide();
    }
};

// The layer of windows that the library asks for its print options. It hands out scripted windows,
// so the library's own code runs up to the window and on from its answer.
class CapaGuionada : public filing::VentanasPresentacion {
public:
    // Looked up when a window is shown, not when it is created, so a test may replace it between
    // two prints. Left empty, the window closes without an answer.
    std::function<void(ImpresoraGuionada&)> guion;
    // Counts windows really shown, which lets a test prove that validation stopped a print before
    // the options were asked for.
    int mostradas = 0;
    std::shared_ptr<filing::ParametrosImpresion> NuevaImpresora() override {
        auto w = std::make_shared<ImpresoraGuionada>();
        // The window's script captures this layer by plain pointer, so the layer has to outlive
        // the windows it makes. The fixture holds it in a shared pointer for the whole test.
        w->guion = [this](ImpresoraGuionada& v) {
            ++mostradas;
            if (guion) guion(v);
        };
        return w;
    }
    // The viewer and the connection below are not part of printing: the one does nothing and the
    // other answers that there is no connection.
    void MostrarFichero(const std::string&, const std::string&) override {}
    bool booConectarNortelo(const std::string&, const std::string&, const std::string&, const std::string&,
                            const std::string&) override {
        return false;
    }
};

// A started REQ document in Spanish on its own program folder, with two made-up printers, a fixed
// date and the scripted window layer in place. Tests normally call guardar to store a reply, set
// capa->guion to play the user, and then imprimir, which leaves the files in pdfs.
class ImpresionTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ui::ensureApplication();
        // The order matters: the options window lists Laser at index 0, which a test picks by that
        // index, while PDF is the default and so the one proposed first.
        impresora->installed = {"Laser", "PDF"};
        impresora->defaultName = "PDF";
        // The options window proposes today's date, so the clock stands still at 9 March 2012 and
        // the tests can expect 09/03/2012, or 2012/03/09 in Basque.
        platform::setClock([] { return vb::Date::fromParts(2012, 3, 9, 10, 0, 0); });
        anterior = filing::setVentanasPresentacion(capa);
        // Both database paths must be set before Inicializar, which gets the document as its
        // argument. If it fails, the fatal assertion keeps the test body from running, and the
        // recorded boxes tell the reason.
        doc.strBDProgramaAyuda(e.programa);
        doc.strBDEscrituraPA(e.trabajo);
        ASSERT_TRUE(PRINCIPAL::Inicializar(false, "REQ", "C", doc)) << ::testing::PrintToString(e.cajas());
    }
    // The window layer and the clock are shared by the whole process, so both are put back here or
    // they would reach the tests that run later.
    void TearDown() override {
        filing::setVentanasPresentacion(anterior);
        platform::setClock({});
    }
    // Where the options window remembers its accepted values. It lies inside the test's own
    // folder, so each test begins with nothing remembered.
    std::string olm() const { return e.carpeta / "Windows/OLM.INI"; }
    // The options as the library asks for them, the user played by the script.
    bool opciones(const std::string& idioma, std::function<void(ImpresoraGuionada&)> guion) {
        capa->guion = std::move(guion);
        // Marker values that no accepted window would give. After a cancel, the test can see that
        // the caller's variables were left as they were.
        loc = fecha = imp = "sin tocar";
        cop = -1;
        return impresion.booRecuperarDatosImpresion(idioma, loc, fecha, imp, cop);
    }
    // Stores a complete reply with these texts.
    void guardar(const std::string& alegaciones, const std::string& documentacion, bool conNumero = true) {
        // Builds the reply in memory and then stores it connection by connection, as a filled-in
        // document would be. Both collections are members because one test later corrects a
        // property in the same instance and stores it again.
        instancia = vb::Collection::New();
        datos = vb::Collection::New();
        ASSERT_TRUE(doc.booNuevo(instancia));
        datos.Add(instancia, "CONTESTACION");
        // With conNumero false the request number is left empty while the rest stays filled, so
        // that is the one thing the validation can object to. The two texts come from the caller,
        // who thereby decides whether annex sheets are needed.
        const std::vector<std::pair<std::string, vb::Variant>> valores = {{"CONT_MODELO", "130"},
                                                                          {"CONT_EJERCICIO", int32_t{2011}},
                                                                          {"CONT_PERIODO", "3"},
                                                                          {"CONT_CONC_IMP", "IRPF - Pago fraccionado"},
                                                                          {"CONT_NUM_REQ", conNumero ? "REQ-77" : ""},
                                                                          {"CONT_CON_ALEG", alegaciones},
                                                                          {"CONT_CON_DOC", documentacion},
                                                                          {"CONT_CON_NIF", "11111111H"},
                                                                          {"CONT_CON_NOM", "IRAOLA"},
                                                                          {"CONT_CON_VIA", "Kale Nagusia"},
                                                                          {"CONT_CON_CPO", "48001"},
                                                                          {"CONT_CON_MUN", "Bilbao"},
                                                                          {"CONT_CON_PRO", "Bizkaia"}};
        for (const auto& [p, v] : valores)
            ASSERT_TRUE(VARGLOBAL::GestorObjetos().AsignarValor("CONTESTACION", p, v, instancia)) << p;
        // The header goes first, and its fourth argument is true for this first store. A test that
        // stores the same header a second time passes false there. The person's connection takes
        // true for both flags.
        ASSERT_TRUE(doc.booMEM_BAS(datos, "C", "CABECERA_REQUERIMIENTO", true, false));
        for (const char* conexion : {"CONTESTACION_REQUERIMIENTO", "REQ_ALEGACION", "REQ_DOCUMENTACION"})
            ASSERT_TRUE(doc.booMEM_BAS(datos, "C", conexion, false, false)) << conexion;
        ASSERT_TRUE(doc.booMEM_BAS(datos, "C", "PERSONA_CONTRIBUYENTE_REQ", true, true));
    }
    // Prints the stored reply; every print job is a PDF file of its own in the PDF folder.
    void imprimir(const char* idioma = "C") {
        // Puts the real printing window in place for the length of this call. It is a local
        // object, so it must stay declared ahead of the print sequence and lasts until the files
        // have been listed.
        printx::testing::ImpresoraInstalada instalada([] { return std::make_shared<printx::ui::B_PRINTER>(); });
        attached::SecuenciaImpresion::ImprimirDocumento(doc, impresion, idioma, "Contestación a requerimiento");
        // The list is rebuilt from the folder, not from this print alone: after a second call it
        // also holds the files of the first.
        pdfs.clear();
        // When nothing was printed the folder may not exist, and iterating over a missing folder
        // would throw instead of giving an empty list.
        if (std::filesystem::exists(platform::pdfFolder()))
            for (const auto& f : std::filesystem::directory_iterator(platform::pdfFolder()))
                pdfs.push_back(f.path().string());
        // A directory is listed in no fixed order. Sorting gives the tests a stable first file,
        // though not necessarily the oldest one.
        std::sort(pdfs.begin(), pdfs.end());
    }
    // The text of one page, counted from 1. The layout option keeps things printed side by side on
    // the same text line, which the checks of a sheet count next to its text rely on.
    static std::string texto(const std::string& pdf, int pagina) {
        return capture("pdftotext -layout -f " + std::to_string(pagina) + " -l " + std::to_string(pagina) + " '" + pdf +
                       "' -");
    }
    // Counts matches that do not overlap; the default iterator marks the end of the matches.
    static int veces(const std::string& s, const std::regex& r) {
        return static_cast<int>(std::distance(std::sregex_iterator(s.begin(), s.end(), r), std::sregex_iterator()));
    }

    vb::Collection instancia, datos;
    // Declared ahead of the printer, the document and the printing object: the program folder is
    // ready before they are built and is taken down after they are gone, since members are
    // destroyed in reverse order.
    EntornoDA e;
    platform::ScopedLinePrinter impresora;
    std::shared_ptr<CapaGuionada> capa = std::make_shared<CapaGuionada>();
    std::shared_ptr<filing::VentanasPresentacion> anterior;
    attached::clsRequerimiento doc;
    clsImpresion impresion;
    std::string loc, fecha, imp;
    int16_t cop = 0;
    std::vector<std::string> pdfs;
};

TEST_F(ImpresionTest, OptionsWindowChecksThenRemembersTheAcceptedValues) {
    // Proves that the script ran. Without it, a window that was never shown would also return
    // false and the test would pass for the wrong reason.
    bool visto = false;
    EXPECT_FALSE(opciones("C", [&](ImpresoraGuionada& w) {
        visto = true;
        EXPECT_EQ(w.windowTitle(), "Opciones de impresión");
        EXPECT_EQ(w.Lbl[1]->text(), "Número de copias");
        EXPECT_TRUE(w.Lbl[4]->isVisible());
        EXPECT_FALSE(w.Txt[2]->isVisible());
        // Nothing has been remembered yet, so the town is empty, the copies start at 1 and the
        // printer is the default one.
        EXPECT_EQ(w.Txt[0]->text(), "");
        EXPECT_EQ(w.Txt[1]->text(), "1");
        EXPECT_EQ(w.Txt[3]->text(), "09/03/2012");
        EXPECT_EQ(w.cboImpresoras->currentText(), "PDF");
        platform::ui::saveWindowPng(w, e.carpeta / "F_IMPRESORA.png");
        // On a real X server the window manager activates the window once it is mapped.
        if (QGuiApplication::platformName() == "xcb") {
            w.activateWindow();
            // A fatal assertion inside a script ends the script alone, not the test around it. The
            // window then closes unanswered and the checks after the call still run.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        }
        // Each row spoils one value and names the warning and the box that should get the focus. A
        // town of blanks counts as missing. An empty date shares the message of a missing town but
        // sends the focus to the date, while 31/02/2011 has the right form and fails because there
        // is no such day.
        const struct {
            const char* localidad;
            const char* fecha;
            const char* copias;
            const char* aviso;
            QWidget* foco;
        } casos[] = {
            {"  ", "09/03/2012", "1", "Debe indicar la localidad y la fecha", w.Txt[0]},
            {"getxo", "31/02/2011", "1", "La fecha no es correcta", w.Txt[3]},
            {"getxo", "", "1", "Debe indicar la localidad y la fecha", w.Txt[3]},
            // The hidden copies for the administration do not make 0 copies pass.
            {"getxo", "09/03/2012", "0", "El número de copias debe ser mayor que cero", w.Txt[1]},
        };
        for (const auto& c : casos) {
            SCOPED_TRACE(c.aviso);
            // Emptied for each row, so that the count of one box below belongs to this attempt.
            e.rec->boxes.clear();
            w.Txt[0]->setText(c.localidad);
            w.Txt[3]->setText(c.fecha);
            w.Txt[1]->setText(c.copias);
            w.cmd_Click(0);
            EXPECT_FALSE(w.booAceptarPulsado);
            ASSERT_EQ(e.rec.boxes().size(), 1u);
            EXPECT_EQ(e.rec.boxes()[0].text, c.aviso);
            EXPECT_EQ(e.rec.boxes()[0].title, "Opciones de impresión");
            // The box to mend takes the focus: the window's focus child everywhere, and on a real
            // X server (the run under scripts/en-xvfb) the keyboard's focus as well.
            EXPECT_EQ(w.focusWidget(), c.foco);
            if (QGuiApplication::platformName() == "xcb") { EXPECT_TRUE(c.foco->hasFocus()); }
        }
        // Four refused attempts have written nothing: the values are remembered on acceptance, not
        // on each press of the button. The cancel that follows makes the call return false.
        EXPECT_FALSE(std::filesystem::exists(olm()));
        w.cmd_Click(1);
    }));
    EXPECT_TRUE(visto);
    EXPECT_EQ(loc, "sin tocar");

    // The date mask: digits only, the "/" come by themselves, Backspace empties the box.
    EXPECT_TRUE(opciones("C", [&](ImpresoraGuionada& w) {
        w.Txt[3]->clear();
        w.Txt[3]->setFocus();
        // The x and the dash are swallowed by the mask, so both this typing and the plain digits
        // further down end as 25/12/2011.
        QTest::keyClicks(w.Txt[3], "25x12-2011");
        EXPECT_EQ(w.Txt[3]->text(), "25/12/2011");
        QTest::keyClick(w.Txt[3], Qt::Key_Backspace);
        EXPECT_EQ(w.Txt[3]->text(), "");
        QTest::keyClicks(w.Txt[3], "25122011");
        // Typed in small letters with blanks around it, the town is returned and remembered as
        // GETXO.
        w.Txt[0]->setText(" getxo ");
        w.Txt[1]->setText("3");
        w.cboImpresoras->setCurrentIndex(0);
        e.rec->boxes.clear();
        w.cmd_Click(0);
        EXPECT_TRUE(e.rec.boxes().empty());
    }));
    EXPECT_EQ(loc, "GETXO");
    EXPECT_EQ(fecha, "25/12/2011");
    EXPECT_EQ(imp, "Laser");
    EXPECT_EQ(cop, 3);
    // Read from the file itself, not from the window, to show that town, copies and printer are
    // kept for the next run.
    EXPECT_EQ(platform::iniRead(olm(), "OPCIONES IMPRESION", "Localidad"), "GETXO");
    EXPECT_EQ(platform::iniRead(olm(), "OPCIONES IMPRESION", "Interesado"), "3");
    EXPECT_EQ(platform::iniRead(olm(), "OPCIONES IMPRESION", "Impresora"), "Laser");

    // Proposed next time, in Basque year first.
    EXPECT_TRUE(opciones("E", [&](ImpresoraGuionada& w) {
        EXPECT_EQ(w.windowTitle(), "Inprimatzeko aukerak");
        EXPECT_EQ(w.Txt[0]->text(), "GETXO");
        EXPECT_EQ(w.Txt[1]->text(), "3");
        EXPECT_EQ(w.cboImpresoras->currentText(), "Laser");
        // The date accepted before was 25/12/2011, yet the window proposes the clock's day again:
        // the date is not among the remembered values.
        EXPECT_EQ(w.Txt[3]->text(), "2012/03/09");
        platform::ui::saveWindowPng(w, e.carpeta / "F_IMPRESORA_eus.png");
        // A correct date in the Spanish order is refused in Basque, because the year has to come
        // first. The same day typed as 20111225 gets its slashes after the year and the month and
        // is accepted.
        w.Txt[3]->setText("25/12/2011");
        e.rec->boxes.clear();
        w.cmd_Click(0);
        ASSERT_EQ(e.rec.boxes().size(), 1u);
        EXPECT_EQ(e.rec.boxes()[0].text, "Data ez da zuzena");
        w.Txt[3]->clear();
        w.Txt[3]->setFocus();
        QTest::keyClicks(w.Txt[3], "20111225");
        EXPECT_EQ(w.Txt[3]->text(), "2011/12/25");
        w.cmd_Click(0);
    }));
    EXPECT_EQ(fecha, "2011/12/25");
}

// Lines such as ALEG01 and ALEG02, joined by CR LF with none after the last, so n gives exactly n
// lines. Numbers below 10 get a zero in front, which lets the two-digit patterns of the tests
// match them up to 99.
std::string numeradas(const std::string& prefijo, int n) {
    std::string s;
    for (int i = 1; i <= n; ++i) s += (i > 1 ? "\r\n" : "") + prefijo + (i < 10 ? "0" : "") + std::to_string(i);
    return s;
}

TEST_F(ImpresionTest, OverflowingTextsPrintOnAnnexSheetsWithTheirCountsOncePerCopy) {
    // 80 lines of allegations (70 over) and 20 of documentation (10 over) share the annex page,
    // 56 lines a sheet: two sheets.
    guardar(numeradas("ALEG", 80), numeradas("DOCU", 20));
    // The town is needed for the window to accept. The date and the printer stay as proposed, so
    // the copies go to PDF.
    capa->guion = [](ImpresoraGuionada& w) {
        w.Txt[0]->setText("getxo");
        w.Txt[1]->setText("3");
        w.cmd_Click(0);
    };
    imprimir();
    ASSERT_EQ(pdfs.size(), 3u) << "three copies, three jobs";
    // One box names the three files.
    ASSERT_EQ(e.rec.boxes().size(), 1u) << ::testing::PrintToString(e.cajas());
    // The files are named in the order of the sorted list, one sentence to a line, in the order
    // the copies were printed.
    EXPECT_EQ(e.rec.boxes()[0].text, "El documento se ha guardado en el fichero '" + pdfs[0] +
                                         "'.\nEl documento se ha guardado en el fichero '" + pdfs[1] +
                                         "'.\nEl documento se ha guardado en el fichero '" + pdfs[2] + "'.");
    for (const auto& pdf : pdfs) {
        SCOPED_TRACE(pdf);
        ASSERT_TRUE(std::filesystem::exists(pdf));
        // One normal page and two annex sheets. The blanks in the searched text are those pdfinfo
        // uses to line up its columns.
        EXPECT_NE(capture("pdfinfo '" + pdf + "'").find("Pages:           3\n"), std::string::npos);
        EXPECT_EQ(texto(pdf, 1), texto(pdfs[0], 1));
    }
    const std::string normal = texto(pdfs[0], 1);
    EXPECT_EQ(veces(normal, std::regex("ALEG(0[1-9]|10)\\b")), 10) << normal;
    EXPECT_EQ(veces(normal, std::regex("DOCU(0[1-9]|10)\\b")), 10);
    EXPECT_EQ(veces(normal, std::regex("ALEG(1[1-9]|[2-8][0-9])|DOCU(1[1-9]|20)")), 0);
    // The count printed before each text is that text's own: 70 lines over at 56 a sheet make 2,
    // and 10 lines over make 1, although both share the same two sheets.
    EXPECT_TRUE(std::regex_search(normal, std::regex("\\s2\\s+ALEG01"))) << normal;
    EXPECT_TRUE(std::regex_search(normal, std::regex("\\s1\\s+DOCU01"))) << normal;
    EXPECT_NE(normal.find("GETXO 09/03/2012"), std::string::npos);
    // The first annex sheet full, the second with the rest.
    const std::string primera = texto(pdfs[0], 2), segunda = texto(pdfs[0], 3);
    // 70 and 10 lines over make 80 in the annex: 56 fill the first sheet and 24 are left for the
    // second.
    EXPECT_EQ(veces(primera, std::regex("(ALEG|DOCU)[0-9]{2}")), 56) << primera;
    EXPECT_EQ(veces(segunda, std::regex("(ALEG|DOCU)[0-9]{2}")), 24) << segunda;
    const std::string anexos = primera + segunda;
    // The pattern covers 11 to 19, 20 to 79 and 80, which is 9 + 60 + 1 = 70 lines. Together with
    // the next two checks it shows that no line is lost, printed twice or repeated from the normal
    // page.
    EXPECT_EQ(veces(anexos, std::regex("ALEG(1[1-9]|[2-7][0-9]|80)\\b")), 70) << anexos;
    EXPECT_EQ(veces(anexos, std::regex("DOCU(1[1-9]|20)\\b")), 10);
    EXPECT_EQ(veces(anexos, std::regex("(ALEG|DOCU)(0[1-9]|10)\\b")), 0);
    // Leaves a picture of the pages for a person to look at; no check depends on it.
    capture("pdftoppm -r 50 -png '" + pdfs[0] + "' /tmp/attached_impresion");
}

TEST_F(ImpresionTest, TextsThatFitPrintOnTheNormalPageAlone) {
    guardar(numeradas("ALEG", 3), "");
    // The copies are not touched, so the proposed 1 applies and a single file is expected.
    capa->guion = [](ImpresoraGuionada& w) {
        w.Txt[0]->setText("Bilbao");
        w.cmd_Click(0);
    };
    imprimir();
    ASSERT_EQ(pdfs.size(), 1u) << ::testing::PrintToString(e.cajas());
    EXPECT_NE(capture("pdfinfo '" + pdfs[0] + "'").find("Pages:           1\n"), std::string::npos);
    const std::string normal = texto(pdfs[0], 1);
    EXPECT_EQ(veces(normal, std::regex("ALEG0[1-3]")), 3);
    // No sheet count beside the label of the annex sheets (the labels are text the page image prints).
    EXPECT_TRUE(std::regex_search(normal, std::regex("Hojas anexas\\s+ALEG01"))) << "no sheet count\n" << normal;
    // The user is told where the PDF went, in the document's language, in a box titled as the job.
    ASSERT_EQ(e.rec.boxes().size(), 1u) << ::testing::PrintToString(e.cajas());
    EXPECT_EQ(e.rec.boxes()[0].text, "El documento se ha guardado en el fichero '" + pdfs[0] + "'.");
    EXPECT_EQ(e.rec.boxes()[0].title, "Contestación a requerimiento");
    e.rec->boxes.clear();
    const std::string primero = pdfs[0];
    imprimir("E");
    ASSERT_EQ(pdfs.size(), 2u);
    // The folder now holds both prints, and the sorted names do not tell which is newer, so the
    // new file is the one that differs from the first.
    const std::string segundo = pdfs[0] == primero ? pdfs[1] : pdfs[0];
    ASSERT_EQ(e.rec.boxes().size(), 1u) << ::testing::PrintToString(e.cajas());
    EXPECT_EQ(e.rec.boxes()[0].text, "Dokumentua '" + segundo + "' fitxategian gorde da.");
}

TEST_F(ImpresionTest, ADocumentThatFailsValidationOrIsCancelledPrintsNothing) {
    // Stored without its request number. The validation comes before the options window, so the
    // count of windows shown stays at 0.
    guardar(numeradas("ALEG", 3), "", false);
    imprimir();
    EXPECT_EQ(capa->mostradas, 0) << "no options window";
    EXPECT_TRUE(pdfs.empty());
    EXPECT_FALSE(e.rec.boxes().empty()) << "the validation tells why";

    // Mends the same instance and stores the header again, so the second print passes the
    // validation and gets as far as the window, where the script cancels. A cancel is the user's
    // own choice and raises no box.
    ASSERT_TRUE(VARGLOBAL::GestorObjetos().AsignarValor("CONTESTACION", "CONT_NUM_REQ", "REQ-77", instancia));
    ASSERT_TRUE(doc.booMEM_BAS(datos, "C", "CABECERA_REQUERIMIENTO", false, false));
    capa->guion = [](ImpresoraGuionada& w) { w.cmd_Click(1); };
    e.rec->boxes.clear();
    imprimir();
    EXPECT_EQ(capa->mostradas, 1);
    EXPECT_TRUE(pdfs.empty());
    EXPECT_TRUE(e.rec.boxes().empty()) << ::testing::PrintToString(e.cajas());
}

TEST_F(ImpresionTest, AFailedCopyIsReportedAndTheOthersStillPrint) {
    guardar(numeradas("ALEG", 3), "");
    capa->guion = [](ImpresoraGuionada& w) {
        w.Txt[0]->setText("getxo");
        w.Txt[1]->setText("2");
        w.cmd_Click(0);
    };
    // The chosen printer is gone by the time the copies are sent.
    impresora->installed = {"PDF"};
    // The earlier script is copied into the new one before the assignment replaces it, so the
    // inner call runs the old script and not itself. The list no longer offers Laser, so the box
    // is made editable to let the script type the missing name.
    capa->guion = [guion = capa->guion](ImpresoraGuionada& w) {
        w.cboImpresoras->setEditable(true);
        w.cboImpresoras->setEditText("Laser");
        guion(w);
    };
    imprimir();
    EXPECT_TRUE(pdfs.empty());
    ASSERT_FALSE(e.rec.boxes().empty());
    EXPECT_EQ(e.rec.boxes().back().title, "Imprimir Documento");
    // Both numbers appear in one message, which shows that the second copy was still tried after
    // the first had failed.
    EXPECT_EQ(e.rec.boxes().back().text, "No se pudo imprimir la copia 1, 2 de 2.");
}

TEST(DefinicionesImpresion, ListsWithoutWidthOrAnnexLinesAreRefusedAtStartUp) {
    // Each change spoils one list definition in the test's copy of the database: a detail column
    // with a width of 0, or a list with 0 lines on its annex sheet. Such a list could not be
    // broken into lines or sheets.
    for (const char* cambio : {"UPDATE MI_DEFIMP_CAMPOS SET NUM = 0 WHERE LST_TIPO = 'DETALLE' AND ID_PAGINA = 'REQ1'",
                               "UPDATE MI_DEFIMP_LISTAS SET ADI_NUM_LINEAS = 0 WHERE ID_LISTA = 'REQ_DOC'"}) {
        SCOPED_TRACE(cambio);
        // A fresh folder for each change, so the second one meets otherwise intact definitions.
        // The change has to be made before Inicializar, which is where the definitions are
        // checked.
        EntornoDA e;
        EntornoDA::sql(e.carpeta / "_DA/DAR11.MDB", cambio);
        attached::clsRequerimiento doc;
        doc.strBDProgramaAyuda(e.programa);
        doc.strBDEscrituraPA(e.trabajo);
        EXPECT_FALSE(PRINCIPAL::Inicializar(false, "REQ", "C", doc));
        const auto cajas = e.cajas();
        // Compares the beginning of each box alone, since the rest of the message depends on which
        // list was spoiled.
        EXPECT_TRUE(std::any_of(cajas.begin(), cajas.end(), [](const std::string& c) {
            return c.rfind("Tirvalako Foru Aldundia: La lista 'REQ_", 0) == 0;
        })) << ::testing::PrintToString(cajas);
    }
}

}  // namespace

namespace {

// A text of n characters that begins with the given one and ends with a digit, so that a cut
// shows.
std::string largo(const std::string& p_strInicio, int n) {
    // Fills up to n - 1 characters with letters that follow the position, then adds the 9. For
    // "REQ-" and 20, the positions 4 to 18 give E to S, so the result is REQ-EFGHIJKLMNOPQRS9. The
    // length is taken with vb::Len, and a beginning that is too long is cut to make room for the
    // digit.
    std::string s = p_strInicio;
    for (int i = static_cast<int>(vb::Len(s)); i < n - 1; ++i) s += static_cast<char>('A' + i % 26);
    return vb::Left(s, n - 1) + "9";
}

// Each attached document with every field filled, printed and read back: every value typed
// prints whole, the marks as "X", nothing dark near the page's edges.
TEST(ImpresionCompleta, EveryTypedValueOfEachDocumentPrints) {
    // No fixture here, because each document needs a program folder of its own. The printer, the
    // clock and the window layer are set once for all three, and the layer and the clock are put
    // back at the end.
    platform::ui::ensureApplication();
    platform::ScopedLinePrinter impresora;
    impresora->installed = {"PDF"};
    impresora->defaultName = "PDF";
    platform::setClock([] { return vb::Date::fromParts(2012, 3, 9, 10, 0, 0); });
    auto capa = std::make_shared<CapaGuionada>();
    capa->guion = [](ImpresoraGuionada& w) {
        w.Txt[0]->setText("Getxo");
        w.cmd_Click(0);
    };
    auto anterior = filing::setVentanasPresentacion(capa);
    attached::clsRequerimiento requerimiento;
    attached::clsRectificacion rectificacion;
    attached::clsRecurso recurso;
    // Property names are given without the document's own prefix, which strPropiedad adds later,
    // so one loop serves all three documents. The two marks expected for REP are its two answers
    // of S, LIQ_ING_DEV and SEGURO.
    const struct Caso {
        const char* codigo;
        attached::clsDocumentoAdjunto* doc;
        std::vector<std::pair<std::string, vb::Variant>> propios;  // beyond header, persons and texts
        int marcas;                                                // "X" printed
        const char *alegaciones, *documentacion;                   // the texts' properties
    } casos[] = {
        {"REQ", &requerimiento, {{"NUM_REQ", largo("REQ-", 20)}}, 0, "CON_ALEG", "CON_DOC"},
        {"REC", &rectificacion, {}, 0, "CON_ALEG", "CON_DOC"},
        {"REP",
         &recurso,
         {{"LIQ_ING_DEV", "S"},
          {"PROV_APRE", "N"},
          {"EMBARGOS", "N"},
          {"VALORACION", "N"},
          {"COMPENSA", "N"},
          {"SANCION", "N"},
          {"OTROS", "N"},
          {"NUM_ACTO", "LIQ2011001"},
          {"IMPORTE", "1500"},
          {"DESCRIPCION", largo("LIQUIDACION PROVISIONAL ", 100)},
          {"REC_CODENT", "2095"},
          {"REC_CODSUC", "0611"},
          {"REC_DIGCON", "06"},
          {"REC_NUMCTA", "1234567890"},
          {"DEPOSITO", "N"},
          {"AVAL", "N"},
          {"FIANZA", "N"},
          {"SEGURO", "S"}},
         2,
         "ALEGACION",
         "DOC"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        EntornoDA e;
        const std::string pdfs = e.carpeta / "PDF";
        const std::string anteriorPdf = platform::pdfFolder();
        // A PDF folder inside this case's own directory, so that the single file expected below
        // can come from no other document. The former folder is put back after printing, before
        // this directory goes.
        platform::setPdfFolder(pdfs);
        attached::clsDocumentoAdjunto& doc = *c.doc;
        doc.strBDProgramaAyuda(e.programa);
        doc.strBDEscrituraPA(e.trabajo);
        ASSERT_TRUE(PRINCIPAL::Inicializar(false, c.codigo, "C", doc)) << ::testing::PrintToString(e.cajas());
        const std::string objeto = doc.convenio().strObjeto, titular = doc.convenio().strTitular;
        vb::Collection instancia = vb::Collection::New(), datos = vb::Collection::New();
        ASSERT_TRUE(doc.booNuevo(instancia));
        datos.Add(instancia, objeto);
        std::vector<std::pair<std::string, vb::Variant>> valores = {
            {"MODELO", "130"}, {"EJERCICIO", int32_t{2011}}, {"PERIODO", "3"}, {"CONC_IMP", "IRPF - Pago fraccionado"}};
        std::vector<std::string> impresos;
        // The document's main person and the representative get the same set of fields. The role
        // is part of the name, so the two long names differ and each has to be found by itself.
        for (const auto& [rol, nif] : {std::pair{titular, "11111111H"}, {std::string("REP"), "22222222J"}}) {
            const std::vector<std::pair<std::string, std::string>> persona = {
                {"NIF", nif},
                {"NOM", largo("IBAÑEZ " + rol + " ", 100)},
                {"VIA", largo("KALE NAGUSIA ", 100)},
                {"NUM", "1234567890"},
                {"PISO", "3 IZQ"},
                {"ESC", "ESC B"},
                {"PTA", "PTA 7"},
                {"CPO", "48001"},
                {"MUN", largo("BILBAO ", 50)},
                {"PRO", largo("BIZKAIA ", 50)},
                {"TEL", "+34 944 123 456"},
                {"EMAIL", largo("ane.iraola@", 60)}};
            for (const auto& [clave, valor] : persona) {
                valores.emplace_back(rol + "_" + clave, valor);
                impresos.push_back(valor);
            }
        }
        for (const auto& [p, v] : c.propios) {
            valores.emplace_back(p, v);
            // An answer of S or N is not printed as a letter, so it is left out of the texts to
            // look for; the marks are counted separately at the end.
            if (vb::CStr(v) != "S" && vb::CStr(v) != "N") impresos.push_back(vb::CStr(v));
        }
        valores.emplace_back(c.alegaciones, "PRIMERA ALEGACION\r\nSEGUNDA ALEGACION");
        valores.emplace_back(c.documentacion, "COPIA DEL JUSTIFICANTE");
        for (const auto& [p, v] : valores)
            ASSERT_TRUE(VARGLOBAL::GestorObjetos().AsignarValor(objeto, doc.strPropiedad(p), v, instancia)) << p;
        bool primera = true;
        // The connections are stored in the document's own order. The first one and each person's
        // take true as fourth argument, the same pattern as in the fixture's guardar.
        for (const std::string& conexion : doc.convenio().colConexiones) {
            const bool persona = conexion.rfind("PERSONA_", 0) == 0;
            ASSERT_TRUE(doc.booMEM_BAS(datos, "C", conexion, primera || persona, persona)) << conexion;
            primera = false;
        }
        {
            // The inner block limits the installed printing window to this one print, so it is
            // gone again before the results are read.
            printx::testing::ImpresoraInstalada instalada([] { return std::make_shared<printx::ui::B_PRINTER>(); });
            attached::clsImpresion impresion;
            attached::SecuenciaImpresion::ImprimirDocumento(doc, impresion, "C", c.codigo);
        }
        platform::setPdfFolder(anteriorPdf);
        std::vector<std::string> f;
        if (std::filesystem::exists(pdfs))
            for (const auto& x : std::filesystem::directory_iterator(pdfs)) f.push_back(x.path().string());
        ASSERT_EQ(f.size(), 1u);
        // Only the box that says where the PDF went.
        ASSERT_EQ(e.rec.boxes().size(), 1u) << ::testing::PrintToString(e.cajas());
        EXPECT_EQ(e.rec.boxes()[0].text, "El documento se ha guardado en el fichero '" + f[0] + "'.");
        const std::string carpeta = e.carpeta / "leido";
        std::filesystem::create_directories(carpeta);
        // The page images are the library's own: nothing of theirs near the edges either.
        const printx::testing::PdfLeido l = printx::testing::leerPdf(f[0], carpeta, false);
        // The texts were chosen to fit the normal page, so a second page would mean that something
        // had spilled over.
        ASSERT_EQ(l.paginas, 1);
        EXPECT_EQ(l.pagina[0].pixelesOscurosEnMargen, 0);
        impresos.push_back("PRIMERA ALEGACION");
        impresos.push_back("COPIA DEL JUSTIFICANTE");
        // The script typed Getxo; it prints in capitals, next to the fixed clock's date.
        impresos.push_back("GETXO 09/03/2012");
        for (const std::string& v : impresos) EXPECT_NE(l.texto.find(v), std::string::npos) << v << "\n" << l.texto;
        // Counts an X that stands alone, not one inside a word such as the filler letters of the
        // long values. The blank after it is looked at but not consumed, so in "X X" both are
        // counted.
        const std::regex marca("(^|\\s)X(?=\\s|$)");
        EXPECT_EQ(std::distance(std::sregex_iterator(l.texto.begin(), l.texto.end(), marca), std::sregex_iterator()),
                  c.marcas)
            << l.texto;
        // Ends the session while this document's folder still exists. The destructor of EntornoDA
        // calls it once more, so Finalizar has to bear a second call.
        PRINCIPAL::Finalizar();
    }
    filing::setVentanasPresentacion(anterior);
    platform::setClock({});
}

}  // namespace
