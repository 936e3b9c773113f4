// Line printing: to a PDF through Qt (read back with an independent PDF reader), to a text
// file, and the recording printer the other components test with.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QImage>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/LinePrinter.h"
#include "platform/MessageBox.h"
#include "platform/tests/ServidorCups.h"
#include "platform/tests/TestDir.h"
#include "platform/ui/QtLinePrinter.h"
#include "runtime/Error.h"

using namespace platform;

namespace {

std::string run(const std::string& command) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return out;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe.get())) > 0) out.append(buf.data(), n);
    return out;
}

TEST(LinePrinter, PdfHoldsTheLinesInOrderAndBreaksPages) {
    platform::testing::TestDir dir;
    std::string pdf = dir / "listado.pdf";
    ui::QtLinePrinter printer(pdf);
    printer.setFont({"Courier New", 8, false});
    printer.printLine("    Formato: MI01  señal");
    for (int i = 1; i <= 150; ++i) printer.printLine("linea " + std::to_string(i));
    printer.endDoc();
    ASSERT_TRUE(isFile(pdf));
    std::string text = run("pdftotext -layout '" + pdf + "' -");
    // The reader's layout mode may widen runs of blanks: the words are what is compared.
    EXPECT_NE(text.find("Formato: MI01"), std::string::npos) << text.substr(0, 300);
    EXPECT_NE(text.find("señal"), std::string::npos);
    size_t first = text.find("linea 1\n"), last = text.find("linea 150");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(last, std::string::npos);
    EXPECT_LT(first, last);
    std::string info = run("pdfinfo '" + pdf + "'");
    EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
    std::string fonts = run("pdffonts '" + pdf + "'");
    EXPECT_NE(fonts.find("LiberationMono"), std::string::npos) << fonts;
}

// Dark pixels of a PDF page drawn at 100 dpi within 5 mm of the page's edges.
int inkNearTheEdge(const std::string& pdf, const std::string& base) {
    run("pdftoppm -r 100 -gray -singlefile '" + pdf + "' '" + base + "'");
    QImage page(QString::fromStdString(base + ".pgm"));
    if (page.isNull()) return -1;
    const int band = 20;  // 5 mm at 100 dpi are 19.7 pixels
    int dark = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (x < band || y < band || x >= page.width() - band || y >= page.height() - band)
                dark += qGray(page.pixel(x, y)) < 128;
    return dark;
}

// The lines keep a margin on every side, and a listing as wide as the page allows at the size
// that fits prints whole inside it, in both orientations.
TEST(LinePrinter, PdfLinesStayInsideThePageMargins) {
    platform::testing::TestDir dir;
    for (Orientation o : {Orientation::Portrait, Orientation::Landscape}) {
        SCOPED_TRACE(o == Orientation::Portrait ? "portrait" : "landscape");
        const std::string pdf = dir / "margenes.pdf";
        ui::QtLinePrinter printer(pdf);
        printer.setOrientation(o);
        printer.setFont({"Courier New", 9, false});
        const int capacity = printer.charactersPerLine(9);
        // A4 less 10 mm a side: 190 mm (or 277 mm) in characters 0.6 of 9 points wide.
        EXPECT_NEAR(capacity, o == Orientation::Portrait ? 99 : 145, 1);
        // The taxpayer list's rule at 9 points does not fit a portrait page; at 8 it does.
        const size_t rule = 109;
        const int points = fittingPoints(printer, 9, rule);
        EXPECT_EQ(points, o == Orientation::Portrait ? 8 : 9);
        EXPECT_GE(printer.charactersPerLine(points), static_cast<int>(rule));
        printer.setFont({"Courier New", points, true});
        for (int i = 0; i < 120; ++i) printer.printLine(std::string(rule, i % 2 ? '#' : '-'));
        printer.endDoc();
        EXPECT_EQ(inkNearTheEdge(pdf, dir / "margenes"), 0);
        // Every line whole on its page.
        std::string text = run("pdftotext -layout '" + pdf + "' -");
        EXPECT_NE(text.find(std::string(rule, '#') + "\n"), std::string::npos) << text.substr(0, 400);
    }
    // A printer without a limit (a file) keeps the size asked.
    FileLinePrinter file(dir / "p.txt");
    EXPECT_EQ(fittingPoints(file, 9, 500), 9);
    EXPECT_EQ(fittingPoints(file, 0, 500), 0);
}

TEST(LinePrinter, FileAppendsEachDocument) {
    platform::testing::TestDir dir;
    std::string path = dir / "impreso.txt";
    FileLinePrinter printer(path);
    printer.printLine("uno");
    printer.printLine("");
    printer.endDoc();
    printer.printLine("dos");
    printer.endDoc();
    std::string bytes;
    ASSERT_TRUE(readFileBytes(path, bytes));
    EXPECT_EQ(bytes, "uno\r\n\r\ndos\r\n");
}

TEST(LinePrinter, RecordingKeepsDocumentsAndFontsAndCanRefuse) {
    ScopedLinePrinter rec;
    auto p = linePrinter();
    p->setFont({"Courier New", 8, true});
    p->printLine("a");
    p->endDoc();
    p->endDoc();
    ASSERT_EQ(rec->documents.size(), 2u);
    EXPECT_EQ(rec->texts(0), std::vector<std::string>{"a"});
    EXPECT_TRUE(rec->documents[0][0].font.bold);
    EXPECT_TRUE(rec->documents[1].empty());
    rec->refuse = true;
    EXPECT_THROW(p->printLine("b"), vb::RuntimeError);
}

TEST(LinePrinter, WithoutAnInstalledPrinterEveryStepFails) {
    EXPECT_THROW(linePrinter()->printLine("x"), vb::RuntimeError);
    EXPECT_THROW(linePrinter()->endDoc(), vb::RuntimeError);
}

}  // namespace

TEST(LinePrinter, RecordingKeepsPagesJobsAndPrinterChoice) {
    ScopedLinePrinter rec;
    rec->installed = {"Oficina", kPdfPrinterName};
    rec->defaultName = "Oficina";
    auto p = linePrinter();
    EXPECT_EQ(p->deviceName(), "Oficina");
    p->newPage();  // nothing printed yet: no page
    p->setJobName("Lista de declarantes");
    p->setOrientation(Orientation::Landscape);
    p->printLine("a");
    p->newPage();
    p->newPage();  // a second break on an empty page makes no page either
    p->printLine("b");
    p->selectPrinter("  pdf ");
    p->endDoc();
    ASSERT_EQ(rec->documents.size(), 1u);
    EXPECT_EQ(rec->documents[0][0].page, 1);
    EXPECT_EQ(rec->documents[0][1].page, 2);
    EXPECT_EQ(rec->documents[0][1].orientation, Orientation::Landscape);
    EXPECT_EQ(rec->jobs[0].name, "Lista de declarantes");
    EXPECT_EQ(rec->jobs[0].printer, kPdfPrinterName);
    EXPECT_THROW(p->selectPrinter("Sótano"), vb::RuntimeError);
    EXPECT_EQ(p->deviceName(), kPdfPrinterName);
}

TEST(LinePrinter, NoPrinterListsNoneAndFilePrinterWritesBreaks) {
    auto none = setLinePrinter(nullptr);  // the printer installed at start: none
    EXPECT_TRUE(none->printers().empty());
    EXPECT_TRUE(none->defaultPrinter().empty());
    EXPECT_THROW(none->selectPrinter(kPdfPrinterName), vb::RuntimeError);
    setLinePrinter(none);

    platform::testing::TestDir dir;
    FileLinePrinter printer(dir / "p.txt");
    printer.newPage();
    printer.printLine("uno");
    printer.newPage();
    printer.printLine("dos");
    printer.endDoc();
    std::string bytes;
    ASSERT_TRUE(readFileBytes(dir / "p.txt", bytes));
    EXPECT_EQ(bytes, "uno\r\n\f\r\ndos\r\n");
}

TEST(LinePrinter, PdfPrinterMakesANewWholeFileEachJobInLandscapeWithBreaks) {
    platform::testing::TestDir dir;
    ScopedMessageRecorder rec;
    setPdfFolder(dir / "PDF");
    platform::setClock([] { return vb::Date::fromParts(2026, 12, 17, 10, 30, 5); });
    ui::QtLinePrinter printer;
    printer.selectPrinter(kPdfPrinterName);
    printer.setJobName("Errores/marzo");
    printer.setOrientation(Orientation::Landscape);
    printer.printLine("hoja uno");
    printer.newPage();
    printer.printLine("hoja dos");
    printer.endDoc();
    std::string first = printer.lastPdfFile();
    printer.printLine("otra");
    printer.endDoc();
    std::string second = printer.lastPdfFile();
    platform::setClock({});
    setPdfFolder({});
    EXPECT_EQ(first, dir / "PDF/Errores_marzo_20261217_103005.pdf");
    EXPECT_EQ(second, dir / "PDF/Errores_marzo_20261217_103005_2.pdf");
    EXPECT_EQ(listFolder(dir / "PDF", "*", EntryKind::Files).size(), 2u);  // no part file left
    std::string info = run("pdfinfo '" + first + "'");
    EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
    double w = 0, h = 0;
    size_t at = info.find("Page size:");
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(std::sscanf(info.c_str() + at, "Page size: %lf x %lf", &w, &h), 2) << info;
    EXPECT_GT(w, h);  // landscape
    EXPECT_NE(info.find("Errores/marzo"), std::string::npos) << info;
    // The user is told where each list went.
    ASSERT_EQ(rec.boxes().size(), 2u);
    EXPECT_EQ(rec.boxes()[0].text, "El listado se ha guardado en el fichero '" + first + "'.");
    EXPECT_EQ(rec.boxes()[1].text, "El listado se ha guardado en el fichero '" + second + "'.");
    EXPECT_EQ(rec.boxes()[0].title, "Errores/marzo");
}

// A list's part file replaced by a link while the list is drawn (another user of a PDF folder
// that is not sticky): the drawing goes on into its own file, the link's target is never
// written, and the list fails rather than publish what is not its own.
TEST(LinePrinter, APartFileReplacedByALinkWhileDrawnIsNeverWrittenThrough) {
    platform::testing::TestDir dir;
    ScopedMessageRecorder rec;
    const std::string carpeta = dir / "PDF", victima = dir.put("privado/notas.txt", "datos privados");
    setPdfFolder(carpeta);
    ui::QtLinePrinter printer;
    printer.selectPrinter(kPdfPrinterName);
    printer.setJobName("Lista");
    printer.printLine("uno");
    const std::vector<std::string> partes = listFolder(carpeta, "*.pdf.part", EntryKind::Files, true);
    ASSERT_EQ(partes.size(), 1u);
    const std::string parte = carpeta + "/" + partes[0];
    ASSERT_EQ(::unlink(parte.c_str()), 0);
    ASSERT_EQ(::symlink(victima.c_str(), parte.c_str()), 0);
    if (::geteuid() == 0) { EXPECT_EQ(::lchown(parte.c_str(), 65534, 65534), 0); }
    printer.printLine("dos");
    EXPECT_THROW(printer.endDoc(), vb::RuntimeError);
    setPdfFolder({});
    EXPECT_EQ(platform::testing::TestDir::read(victima), "datos privados");
    EXPECT_EQ(listFolder(carpeta, "*.pdf", EntryKind::Files).size(), 0u);
    struct stat st {};
    EXPECT_EQ(::lstat(parte.c_str(), &st), 0) << "another user's entry is left alone";
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

// A list for a real printer reaches its queue as the same pages as the PDF printer's; a list
// its queue refuses fails with the print service's reason, and nothing is said of a PDF file.
TEST(LinePrinter, AListReachesARealQueueAsThePdfPrintersPagesOrFailsWithTheRefusal) {
    platform::testing::ServidorCups cups;
    if (!cups.disponible()) GTEST_SKIP() << "no print service of the test's own: " << cups.razon();
    const std::string salida = cups.colaPdf("Oficina");
    cups.colaQueRechaza("Rechaza");
    platform::testing::TestDir dir;
    ScopedMessageRecorder rec;
    auto imprimir = [](ui::QtLinePrinter& p) {
        p.setJobName("Lista");
        p.printLine("GARCIA LOPEZ, ANA                 12345678Z      1.000,00");
        p.newPage();
        p.printLine("IBAÑEZ ORTUÑO, JON                00000000T");
        p.endDoc();
    };
    ui::QtLinePrinter pdf(dir / "lista.pdf");
    imprimir(pdf);
    ui::QtLinePrinter real;
    real.selectPrinter("oficina ");
    imprimir(real);
    EXPECT_EQ(real.lastPdfFile(), "");
    ASSERT_TRUE(cups.esperarCola("Oficina")) << cups.registro();
    EXPECT_EQ(platform::testing::diferenciaPaginas(dir / "lista.pdf", salida, dir.path()), "");
    real.selectPrinter("Rechaza");
    try {
        imprimir(real);
        ADD_FAILURE() << "a refused list printed";
    } catch (const vb::RuntimeError& e) {
        EXPECT_EQ(e.number(), 482);
        EXPECT_EQ(e.description().rfind("La impresora 'Rechaza' no ha admitido el trabajo: ", 0), 0u)
            << e.description();
    }
    EXPECT_TRUE(rec.boxes().empty());
}
