// The output processors: file mode on its own temporary folder, printer mode, the end of a
// document, the previews, the printing of DOC files, and document "130" composed in file mode
// and printed from its DOC file to PDF.
#include <filesystem>
#include <fstream>
#include <regex>

#include <gtest/gtest.h>

#include "platform/LinePrinter.h"
#include "platform/MessageBox.h"
#include "platform/tests/RunFolder.h"
#include "platform/tests/TestDir.h"
#include "printx/B_FUN_IMAGEN.h"
#include "printx/B_Impresion.h"
#include "printx/ClsProcesadorImpresion.h"
#include "printx/FicheroDOC.h"
#include "printx/tests/BaseDatosPrueba.h"
#include "printx/tests/SalidaGrabada.h"
#include "printx/tests/VentanasPrueba.h"
#include "printx/ui/B_PRINTER.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"

namespace {

// The boxes shown, for a failure message.
std::string cajas(const platform::ScopedMessageRecorder& r) {
    std::string s;
    for (const auto& b : r.boxes()) s += "[" + b.title + "] " + b.text + "\n";
    return s;
}

namespace fs = std::filesystem;
namespace F = printx::B_FUN_IMAGEN;
using platform::ScopedMessageRecorder;
using platform::testing::capture;
using printx::ClsProcesadorImpresion;
using namespace printx::testing;

// The preview window's stand-in: active for two polls, then closed with the chosen command.
class VistaPreviaDoble : public printx::VistaPreviaDOC {
public:
    void strImpresora(const std::string& v) override { impresora = v; }
    void strReferencia(const std::string& v) override { referencia = v; }
    void booMostrarEjemplarNoValido(bool v) override { marca = v; }
    void objPI(ClsProcesadorImpresion* p) override { pi = p; }
    void strFichero(const std::string& v) override { fichero = v; }
    void lngTipoPreview(int32_t v) override { tipo = v; }
    void Mostrar() override { mostrada = true; }
    // Counts its own polls: the first call returns True (1 < 2) and the second False (2 < 2), so a
    // caller that waits for the window to close comes back. The count belongs to the object, so a
    // new window starts again at 0.
    bool booActivo() const override { return ++sondeos < 2; }
    // True unless a test changes it, which is why the previews below report that printing was
    // asked for.
    bool booImprimir() const override { return imprimir; }
    std::string impresora, referencia, fichero;
    bool marca = false, mostrada = false, imprimir = true;
    // Starts at -1, which is none of the preview kinds 0, 1 and 2 that the tests expect, so a kind
    // that was never set shows up.
    int32_t tipo = -1;
    ClsProcesadorImpresion* pi = nullptr;
    // Mutable because booActivo is const and still has to count.
    mutable int sondeos = 0;
};

// Every test gets its own database, temporary folder and master processor. Members are destroyed
// in reverse order, so the processor goes before the folder and the database it was started with.
class ModosImpresion : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pi.booIniciar(base.db, "C", "130", std::string(ZEPRA_APP_DIR) + "/ModImp/_WMF", "ABC", 1, 2, 0,
                                  "MI_DEFIMP_DOCUMENTOS", "MI_DEFIMP_PAGINAS", "MI_DEFIMP_CAMPOS", "MI_DEFIMP_LISTAS",
                                  "MI_MENSAJES_PROIMP"));
        // Each test starts with an empty list, so the counts of boxes in the tests cover their own
        // calls alone.
        rec->boxes.clear();
    }
    // Asks the master processor for a separate file-mode processor. The result is null when the
    // start fails, so callers check it before use.
    std::shared_ptr<ClsProcesadorImpresion> fichero() {
        vb::Collection valores = vb::Collection::New();
        return pi.objProcesadorImpresion_ModoFichero("A", "ref-1", false, "", valores);
    }
    vb::Collection mapa() { return mapaDocumento130(base.db); }
    // Composes the three copies of the return in file mode.
    std::shared_ptr<ClsProcesadorImpresion> componer() {
        // The order matters: start the document, print the pages, then finalise it. The callers
        // read the DOC file only after that last step. When the start fails, the null pointer is
        // handed on for the caller's ASSERT to stop at.
        auto doc = fichero();
        if (!doc) return doc;
        vb::Collection d = mapa();
        for (const char* pagina : {"13001", "13011", "13021"}) {
            // Both flags are set to False again for each page, so a True left by one page cannot
            // hide that the next was not printed.
            bool siempre = false, impresa = false;
            vb::Collection listas = vb::Collection::New();
            doc->ImprimirPagina(d, pagina, "Modelo 130", siempre, listas, impresa);
            EXPECT_TRUE(impresa) << pagina;
        }
        doc->FinalizarDocumento();
        return doc;
    }
    BaseDatosPrueba base;
    platform::testing::TestDir dir;  // TMPDIR for the temporary folders
    ClsProcesadorImpresion pi;
    ScopedMessageRecorder rec;
};

TEST_F(ModosImpresion, FileModeDocumentsGetFoldersOfTheirOwn) {
    auto a = fichero();
    auto b = fichero();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->lngModoImpresion(), ClsProcesadorImpresion::kModoFichero);
    EXPECT_EQ(pi.lngModoImpresion(), ClsProcesadorImpresion::kModoNinguno);
    // The DOC file lies directly in the document's own folder, so its parent path is the folder to
    // compare.
    fs::path fa = fs::path(a->strFicheroDOC()).parent_path(), fb = fs::path(b->strFicheroDOC()).parent_path();
    EXPECT_NE(fa, fb);
    for (const auto& f : {fa, fb}) {
        EXPECT_EQ(f.parent_path(), fs::path(platform::runFolderPath() + "OLM"));
        // The whole name must match: P, digits, an underscore and at least six digits.
        // "P12_123456" would pass and "P12_12345" would not.
        EXPECT_TRUE(std::regex_match(f.filename().string(), std::regex("P[0-9]+_[0-9]{3}[0-9]{3,}"))) << f;
    }
    EXPECT_EQ(fs::path(a->strFicheroDOC()).filename(), "ABC.TXT");
    EXPECT_TRUE(fs::exists(a->strFicheroDOC()));
    ASSERT_EQ(pi.colCarpetasTemporales().Count(), 2);
    // The very same collection object, not an equal one: a folder made for a document is listed
    // with the master, which is how the master's clean-up can find it.
    EXPECT_TRUE(a->colCarpetasTemporales().sameAs(pi.colCarpetasTemporales()));
    // The copy keeps its own settings.
    pi.lngOrientacion(2);
    // The change to the master's orientation does not reach a document started afterwards, which
    // still begins with 1. That document also makes a third folder, which is removed with the
    // others below.
    EXPECT_EQ(fichero()->lngOrientacion(), 1);
    EXPECT_FALSE(a->booModoGeneracionFicXML());

    // Closing one document removes its folder alone; the master's clean-up removes the rest.
    a->Cerrar_DOC();
    EXPECT_FALSE(fs::exists(fa));
    EXPECT_TRUE(fs::exists(fb));
    EXPECT_EQ(a->strFicheroDOC(), "");
    pi.DestruirCarpetasTemporales();
    EXPECT_FALSE(fs::exists(fb));
    // The list is emptied together with the folders, including the entry of the document that was
    // closed on its own.
    EXPECT_EQ(pi.colCarpetasTemporales().Count(), 0);
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
}

TEST_F(ModosImpresion, AFolderThatCannotBeMadeFailsTheStart) {
    fs::create_directories(dir / "Temp");
    // A plain file takes the name the common folder needs, so the folder cannot be created and the
    // start has to return null.
    std::ofstream(platform::runFolderPath() + "OLM") << "not a folder";
    EXPECT_FALSE(fichero());
    ASSERT_FALSE(rec.boxes().empty());
    // Looks at the last box because the failure may be reported by more than one.
    EXPECT_EQ(rec.boxes().back().text, "No se pudo crear '" + platform::runFolderPath() + "OLM'.");
}

TEST_F(ModosImpresion, PrinterModeAndItsDocumentEnd) {
    EXPECT_FALSE(pi.objProcesadorImpresion_ModoImpresion("PDF")) << "no printer installed";
    // The refused start has shown its boxes; they are dropped so that the single box expected at
    // the end can be counted.
    rec->boxes.clear();
    std::shared_ptr<SalidaImpresoraGrabada> impresora;
    // The factory stores the output it makes in the local variable as well, so the test can read
    // the recorded steps afterwards.
    ImpresoraInstalada instalada([&] { return impresora = std::make_shared<SalidaImpresoraGrabada>(); });
    // The blanks around the name must be trimmed, both to start the printer and in the name kept
    // by the document.
    auto doc = pi.objProcesadorImpresion_ModoImpresion("  PDF ");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->lngModoImpresion(), ClsProcesadorImpresion::kModoImpresora);
    EXPECT_EQ(doc->strImpresora(), "PDF");
    doc->lngOrientacion(2);
    int32_t defecto = -1;
    doc->EstablecerOrientacion(defecto);
    doc->FinalizarDocumento();
    // Compares the whole list: the orientation set on the document reaches the printer, the job is
    // ended once, and nothing is sent in between.
    EXPECT_EQ(impresora->pasos, (std::vector<std::string>{"ORIENTACION 2", "FIN"}));
    // Previews are for file mode only.
    bool pedida = true;
    doc->Preview_ModoLibre("C", "PDF", pedida);
    EXPECT_FALSE(pedida);
    ASSERT_EQ(rec.boxes().size(), 1u) << cajas(rec);
    EXPECT_EQ(rec.boxes()[0].text, "La función de previsualización solo está disponible en modo FICHERO");
}

TEST_F(ModosImpresion, PreviewsHandTheDocFileToTheWindow) {
    std::shared_ptr<VistaPreviaDoble> ventana;
    // Each preview gets a new window, whose poll count starts at 0, and the test keeps the latest
    // one. The factory refers to the local variable, so the previous factory is put back before
    // the test returns.
    auto anterior =
        printx::EstablecerFabricaVistaPrevia([&] { return ventana = std::make_shared<VistaPreviaDoble>(); });
    auto doc = fichero();
    ASSERT_TRUE(doc);
    bool pedida = false;
    // The reference is trimmed and put in capitals on its way to the window: " ref-1 " arrives as
    // "REF-1".
    doc->Preview_ModoDeclaracion(" ref-1 ", "C", "PDF", pedida);
    EXPECT_TRUE(pedida);
    EXPECT_TRUE(ventana->mostrada);
    EXPECT_EQ(ventana->referencia, "REF-1");
    // The kinds handed over are 2 for the declaration, 1 for the draft and 0 for the free preview.
    // The mark of an invalid copy goes with the declaration preview and not with the free one.
    EXPECT_EQ(ventana->tipo, 2);
    EXPECT_TRUE(ventana->marca);
    EXPECT_EQ(ventana->fichero, doc->strFicheroDOC());
    EXPECT_EQ(ventana->pi, doc.get());
    doc->Preview_ModoLibre("C", "PDF", pedida);
    EXPECT_EQ(ventana->tipo, 0);
    EXPECT_FALSE(ventana->marca);
    EXPECT_EQ(ventana->referencia, "");
    doc->Preview_ModoBorrador("r", "C", "PDF");
    EXPECT_EQ(ventana->tipo, 1);
    // After Cerrar_DOC there is nothing to preview.
    doc->Cerrar_DOC();
    // Emptied first: if the pointer is still null after the call, no window was made.
    ventana.reset();
    doc->Preview_ModoLibre("C", "PDF", pedida);
    EXPECT_FALSE(pedida);
    EXPECT_FALSE(ventana);
    ASSERT_EQ(rec.boxes().size(), 1u) << cajas(rec);
    EXPECT_EQ(rec.boxes()[0].text, "Antes de previsualizar debe realizar la impresión a fichero.");
    printx::EstablecerFabricaVistaPrevia(anterior);
    pi.DestruirCarpetasTemporales();
}

TEST_F(ModosImpresion, DocFilesPrintPageByPageAndFailWhenAPageIsLost) {
    auto doc = componer();
    ASSERT_TRUE(doc);
    auto impresora = std::make_shared<SalidaImpresoraGrabada>();
    // Every request gets the same recorder, so its steps pile up over several printings and are
    // cleared before each new part of the test.
    ImpresoraInstalada instalada([&] { return impresora; });
    std::string adicional;
    vb::Collection campo;
    // The third argument decides whether the job is ended after the file. With True the last step
    // is FIN; with False, further down, FinImpresionDocFichero has to end it.
    EXPECT_TRUE(doc->booImprimir_DocFichero(doc->strFicheroDOC(), "PDF", true, adicional, campo)) << cajas(rec);
    ASSERT_TRUE(impresora);
    ASSERT_FALSE(impresora->pasos.empty());
    EXPECT_EQ(std::count(impresora->pasos.begin(), impresora->pasos.end(), "PAGINA"), 3);
    EXPECT_EQ(impresora->pasos.back(), "FIN");

    // Appending a file adds its pages, not its document record.
    auto otro = componer();
    EXPECT_TRUE(otro->booAgregarFicheroImpresion(doc->strFicheroDOC()));
    EXPECT_FALSE(otro->booAgregarFicheroImpresion(dir / "none.txt"));
    impresora->pasos.clear();
    EXPECT_TRUE(otro->booImprimir_DocFichero(otro->strFicheroDOC(), "PDF", false, adicional, campo));
    // Three pages of its own and three appended ones. An appended document record would make the
    // file fail, as the case with two DOC records shows.
    EXPECT_EQ(std::count(impresora->pasos.begin(), impresora->pasos.end(), "PAGINA"), 6);
    EXPECT_EQ(std::count(impresora->pasos.begin(), impresora->pasos.end(), "FIN"), 0);
    otro->FinImpresionDocFichero();
    EXPECT_EQ(impresora->pasos.back(), "FIN");

    // A page whose field count is wrong: the file fails, the other pages print, the job ends.
    std::string texto = platform::testing::TestDir::read(doc->strFicheroDOC());
    // The inner search finds the first page record, and the outer one starts a character later to
    // find the second.
    size_t pag = texto.find("PAG:", texto.find("PAG:") + 1);
    // Cuts out that whole line. The fields of the second page now follow those of the first, which
    // no longer has the number of fields it should have.
    std::string roto = texto.substr(0, pag) + texto.substr(texto.find("\n", pag) + 1);
    std::string malo = dir.put("malo.txt", roto);
    impresora->pasos.clear();
    rec->boxes.clear();
    EXPECT_FALSE(doc->booImprimir_DocFichero(malo, "PDF", true, adicional, campo));
    ASSERT_FALSE(impresora->pasos.empty());
    EXPECT_EQ(impresora->pasos.back(), "FIN");
    EXPECT_FALSE(rec.boxes().empty());
    // A second DOC record: the message, no further page, the job ended, False.
    impresora->pasos.clear();
    rec->boxes.clear();
    // Repeats the first line, the document record, in front of the complete text, so the file
    // starts with two of them.
    std::string doble = dir.put("doble.txt", texto.substr(0, texto.find("\n") + 1) + texto);
    EXPECT_FALSE(doc->booImprimir_DocFichero(doble, "PDF", true, adicional, campo));
    EXPECT_EQ(impresora->pasos, (std::vector<std::string>{"FIN"}));
    ASSERT_EQ(rec.boxes().size(), 1u) << cajas(rec);
    EXPECT_EQ(rec.boxes()[0].text, "El archivo contiene 2 registros de tipo 'DOC '.");
    // A file that cannot be opened: named in the box, and no job ended, so none is sent.
    impresora->pasos.clear();
    rec->boxes.clear();
    const std::string ausente = dir / "ausente.txt";
    EXPECT_FALSE(doc->booImprimir_DocFichero(ausente, "PDF", true, adicional, campo));
    // The streamed text is evaluated only when the check fails, that is, when there is a first
    // step to show.
    EXPECT_TRUE(impresora->pasos.empty()) << impresora->pasos.front();
    ASSERT_EQ(rec.boxes().size(), 1u) << cajas(rec);
    // Only the path is looked for, so the rest of the message may change without breaking the
    // test.
    EXPECT_NE(rec.boxes()[0].text.find(ausente), std::string::npos) << rec.boxes()[0].text;
    pi.DestruirCarpetasTemporales();
}

// A DOC file's fields printed as they were written, whatever their records look like: a record
// naming a property twice, one lacking its kind, one with names in small letters and blanks, and
// the extra field after the first field of the named page print as the general reading of each
// page (colCargarPagina) gives them, with the same boxes.
TEST_F(ModosImpresion, PrintedFieldsAreTheGeneralReadingsOfTheirRecords) {
    auto doc = componer();
    ASSERT_TRUE(doc);
    std::string texto = platform::testing::TestDir::read(doc->strFicheroDOC());
    // Offset of the field record number n, counted from 0. It searches the text anew on each call,
    // because the edits below move the records that follow them.
    auto registro = [&](int n) {
        size_t at = texto.find("CAM:");
        for (int i = 0; i < n; ++i) at = texto.find("CAM:", at + 1);
        return at;
    };
    // Goes in right after the four characters of "CAM:", so this PX stands before the record's own
    // one. The value 7 checked at the end shows that the first of two wins.
    texto.insert(registro(0) + 4, " PX='7'");
    const size_t tipo = texto.find(" TIPO='", registro(1));
    // Removes the property up to and including its closing quote. For " TIPO='TXT'" the quote is
    // 10 characters after the start, so 11 characters go.
    texto.erase(tipo, texto.find('\'', tipo + 7) + 1 - tipo);
    texto.replace(texto.find("PY=", registro(2)), 3, " py =");
    // 16 is the length of the searched text, name, equals sign and quote, so the offset is that of
    // the value itself.
    const size_t pag = texto.find("IDENTIFICATIVO='", texto.find("PAG:")) + 16;
    std::string identificativo = texto.substr(pag, texto.find('\'', pag) - pag);
    const std::string fichero = dir.put("variado.txt", texto);
    vb::Collection extra = F::colPropiedadesCAM();
    const std::pair<const char*, const char*> propiedades[] = {
        {"PX", "5"}, {"PY", "6"}, {"TIPO", "TXT"}, {"VALOR", "extra"}};
    for (const auto& [nombre, valor] : propiedades) F::strPropiedadObjeto(extra, nombre, valor);

    auto impresora = std::make_shared<SalidaImpresoraGrabada>();
    ImpresoraInstalada instalada([&] { return impresora; });
    // The yardstick: reads the file record by record and prints each page through the general page
    // reader. The direct printing must give the same values and the same boxes.
    auto general = [&] {
        printx::FicheroDOC f;
        EXPECT_TRUE(f.booAbrir(fichero, printx::FicheroDOC::Modo::Lectura));
        vb::Collection cabecera;
        std::string linea, tipoRegistro, resto, carpeta;
        while (!f.booFinFichero()) {
            // Noted before the line is read, because colCargarPagina has to start at the page
            // record itself; the reader is put back here once the line turns out to be one.
            const int64_t posicion = f.lngPosicion();
            if (!f.booLeerLinea(linea) || !F::booDescomponerRegistroImpresion(linea, tipoRegistro, resto)) continue;
            // The document record comes before the pages, so its values are kept for every page
            // printed after it.
            if (tipoRegistro == "DOC") cabecera = F::colObtenerValoresRegistro(resto);
            if (tipoRegistro != "PAG") continue;
            f.booPosicionar(posicion);
            vb::Collection pagina = F::colCargarPagina(f, identificativo, extra);
            printx::B_Impresion::ImprimirPaginaMemorizada(*doc, cabecera, pagina, true, false, "PDF", carpeta);
        }
    };
    general();
    // Copies, since the recorder and the box list are both emptied before the second run.
    const auto esperados = impresora->valores;
    const auto cajasGenerales = rec.boxes();
    // The altered records must cause boxes in the general run; otherwise the comparison of boxes
    // at the end would prove nothing.
    ASSERT_FALSE(cajasGenerales.empty());
    impresora->valores.clear();
    rec->boxes.clear();
    EXPECT_TRUE(doc->booImprimir_DocFichero(fichero, "PDF", true, identificativo, extra)) << cajas(rec);
    // Stops the test when the sizes differ, since the loop reads both lists by the same index.
    ASSERT_EQ(impresora->valores.size(), esperados.size());
    for (size_t i = 0; i < esperados.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(impresora->valores[i].x, esperados[i].x);
        EXPECT_EQ(impresora->valores[i].y, esperados[i].y);
        EXPECT_EQ(impresora->valores[i].tipo, esperados[i].tipo);
        EXPECT_EQ(impresora->valores[i].valor, esperados[i].valor);
    }
    EXPECT_EQ(impresora->valores[0].x, 7);
    // The extra field comes second, directly after the first field of the page named by its
    // identifier.
    EXPECT_EQ(impresora->valores[1].valor, "extra");
    ASSERT_EQ(rec.boxes().size(), cajasGenerales.size()) << cajas(rec);
    for (size_t i = 0; i < cajasGenerales.size(); ++i) {
        EXPECT_EQ(rec.boxes()[i].title, cajasGenerales[i].title);
        EXPECT_EQ(rec.boxes()[i].text, cajasGenerales[i].text);
    }
    pi.DestruirCarpetasTemporales();
}

TEST_F(ModosImpresion, AMemorisedPagePrintedAsAnInvalidCopy) {
    auto doc = componer();
    ASSERT_TRUE(doc);
    vb::Collection cabecera;
    // Fills the header as well as the index; both are needed to print a page without going through
    // the whole file. The index counts from 1.
    vb::Collection indice = F::colCargarIndicePaginas(doc->strFicheroDOC(), cabecera);
    vb::Collection pagina = F::colCargarPagina_PorIndice(doc->strFicheroDOC(), vb::Collection::from(indice.Item(1)));
    // Puts the master processor itself in printer mode, unlike the other tests, which print
    // through a document of their own.
    auto impresora = enModoImpresora(pi);
    std::string carpeta;
    printx::B_Impresion::ImprimirPaginaMemorizadaEnImpresora(pi, cabecera, pagina, "PDF", true, carpeta);
    // Guards the iterator arithmetic below, which leaves out the first step and compares all the
    // others.
    ASSERT_GE(impresora->pasos.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(impresora->pasos.begin() + 1, impresora->pasos.end()),
              (std::vector<std::string>{"TRANSPARENCIA", "TRANSPARENCIA", "TRANSPARENCIA", "FIN"}));
    ASSERT_GE(impresora->registro.size(), 4u);
    // The notice is written twice, near the start and again near the end. The two texts differ in
    // the final full stop, so each can be told from the other.
    EXPECT_EQ(impresora->registro[1], "0,0 Ejemplar no válido para su presentación.");
    EXPECT_EQ(impresora->registro[impresora->registro.size() - 2], "0,0 Ejemplar no válido para su presentación");
    // Two values more than the page has fields, in line with the two notices.
    EXPECT_EQ(impresora->valores.size(), pagina.Sub("CAMPOS").Count() + 2);
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
    pi.DestruirCarpetasTemporales();
}

// Words of a PDF page by text, with their top-left corner in points.
std::multimap<std::string, std::pair<double, double>> palabras(const std::string& pdf, int pagina) {
    // Asks for one page alone, as first and last page, and has the word boxes written to standard
    // output.
    std::string cajas =
        capture("pdftotext -f " + std::to_string(pagina) + " -l " + std::to_string(pagina) + " -bbox '" + pdf + "' -");
    // A multimap because the same text may stand at several places on a page.
    std::multimap<std::string, std::pair<double, double>> r;
    // Captures the left edge, the top edge and the text of each word; the right and bottom edges
    // are skipped.
    std::regex palabra("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>");
    for (std::sregex_iterator i(cajas.begin(), cajas.end(), palabra), fin; i != fin; ++i)
        r.emplace((*i)[3].str(), std::make_pair(std::stod((*i)[1].str()), std::stod((*i)[2].str())));
    return r;
}

TEST_F(ModosImpresion, Document130ComposedToItsDocFileAndPrintedToPdf) {
    auto doc = componer();
    ASSERT_TRUE(doc);
    // The DOC file's values, page by page, with their positions.
    vb::Collection cabecera;
    vb::Collection indice = F::colCargarIndicePaginas(doc->strFicheroDOC(), cabecera);
    ASSERT_EQ(indice.Count(), 3);
    const std::string pdf = dir / "130.pdf";
    platform::ScopedLinePrinter lineas;
    // Every job writes to the same path, so the second printing below is read from the same file
    // name as the first.
    ImpresoraInstalada instalada([&] { return std::make_shared<printx::ui::B_PRINTER>(pdf); });
    std::string adicional;
    vb::Collection campo;
    ASSERT_TRUE(doc->booImprimir_DocFichero(doc->strFicheroDOC(), "PDF", true, adicional, campo));
    std::string info = capture("pdfinfo '" + pdf + "'");
    // The line break after the 3 is part of the search, so a longer number that begins with 3 does
    // not match.
    EXPECT_NE(info.find("Pages:           3\n"), std::string::npos) << info;
    int comprobados = 0;
    for (long p = 1; p <= 3; ++p) {
        vb::Collection pagina =
            F::colCargarPagina_PorIndice(doc->strFicheroDOC(), vb::Collection::from(indice.Item(p)));
        auto enPdf = palabras(pdf, p);
        for (const auto& c : pagina.Sub("CAMPOS")) {
            vb::Collection cam = vb::Collection::from(c.value);
            std::string ajustado = F::strPropiedadObjeto(cam, "VALOR");
            std::string valor = vb::Trim(ajustado);
            // A value with a blank inside comes out of the PDF as several words and could not be
            // found by its full text, so it is left out, as are empty ones.
            if (valor.empty() || valor.find(' ') != std::string::npos) continue;
            // Values are fitted with blanks to their field; a letter of 8-point Courier is 4.8 points wide.
            size_t blancos = ajustado.find_first_not_of(' ');
            // Positions in the DOC file are twentieths of a point. A PX of 1000 with three leading
            // blanks gives 50 + 3 * 4.8 = 64.4 points.
            double x = vb::Val(F::strPropiedadObjeto(cam, "PX")) / 20 + 4.8 * blancos;
            double y = vb::Val(F::strPropiedadObjeto(cam, "PY")) / 20;
            auto [desde, hasta] = enPdf.equal_range(valor);
            bool hallado = false;
            for (auto i = desde; i != hasta; ++i)
                hallado = hallado || (std::abs(i->second.first - x) < 1.5 && std::abs(i->second.second - y) < 12);
            EXPECT_TRUE(hallado) << "page " << p << ": " << valor << " at " << x << "," << y;
            ++comprobados;
        }
    }
    // Keeps the test from passing when the filters above skip nearly every field.
    EXPECT_GT(comprobados, 100);
    EXPECT_EQ(capture("pdftotext '" + pdf + "' -").find("Ejemplar no válido"), std::string::npos);
    // The same file printed by a test build carries the mark on every page.
    ClsProcesadorImpresion prueba;
    // Started like the fixture's processor except for the last number, 1 instead of 0, which
    // brings the mark onto the pages.
    ASSERT_TRUE(prueba.booIniciar(base.db, "C", "130", std::string(ZEPRA_APP_DIR) + "/ModImp/_WMF", "ABC", 1, 2, 1,
                                  "MI_DEFIMP_DOCUMENTOS", "MI_DEFIMP_PAGINAS", "MI_DEFIMP_CAMPOS", "MI_DEFIMP_LISTAS",
                                  "MI_MENSAJES_PROIMP"));
    ASSERT_TRUE(prueba.booImprimir_DocFichero(doc->strFicheroDOC(), "PDF", true, adicional, campo));
    // Searches page by page; one search over the whole text would be content with a single marked
    // page.
    for (int p = 1; p <= 3; ++p)
        EXPECT_NE(capture("pdftotext -f " + std::to_string(p) + " -l " + std::to_string(p) + " '" + pdf + "' -")
                      .find(printx::B_Impresion::kTextoEjemplarNoValido),
                  std::string::npos)
            << p;
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
    pi.DestruirCarpetasTemporales();
}

}  // namespace
