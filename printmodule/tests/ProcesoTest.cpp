// One return from its records to its printed copies on the PDF printer: the steps in order, the
// progress they report, the closing lines, the copies and their printer jobs, the internet run
// that prints nothing, the payload file and the cancelled return.
#include <sched.h>
#include <sys/mount.h>

#include <filesystem>
#include <fstream>

#include "platform/LinePrinter.h"
#include "platform/WorkFolder.h"
#include "platform/tests/IndependentDcl.h"
#include "platform/ui/QtApp.h"
#include "printmodule/clsTrabajosImpresion.h"
#include "printmodule/tests/Ejecucion.h"
#include "printmodule/tests/SimbolosPagina.h"
#include "printx/SalidaImpresion.h"
#include "printx/ui/B_PRINTER.h"
#include "progress/ui/clsGestorProgreso.h"
#include "progress/ui/frmProgreso.h"
#include "xmlimg/clsGestor_XML.h"

namespace printmodule {
namespace {

namespace fs = std::filesystem;

// Runs one return inside the test process through booProcesarDeclaracion, with the PDF and XML
// formats loaded and the printer's output folder turned to a temporary one. A test first writes
// its parameters with Copias, then calls procesar, and judges the result by what is left behind:
// the codes in the error file, the PDF files, and the properties stored in the values collection.
// Some tests call the inner steps one at a time instead, to look at files that a whole run
// deletes. The PDF folder is a setting shared by the process, so the fixture saves it and puts it
// back.
class Proceso : public testing::Ejecucion, public ::testing::Test {
protected:
    Proceso() {
        platform::ui::ensureApplication();
        // EXPECT and not ASSERT, because googletest's fatal assertions return from the function
        // and do not compile in a constructor. A format that fails to load is reported here and
        // the test body still runs.
        EXPECT_TRUE(pdf.booFormatos_Cargar(db, "MI_FORMATO_PDF"));
        EXPECT_TRUE(xml.booCargarFormato(db, "MI_FORMATO_XML"));
        fs::create_directories(dir / "ModImp");
        // The pictures are copied because the module folder is also written to: OLMPDF.TXT appears
        // in it. With strCarpetaModulo on the copy, a test leaves the program's own ModImp as it
        // was.
        fs::copy(std::string(ZEPRA_APP_DIR) + "/ModImp/_WMF", dir / "ModImp/_WMF", fs::copy_options::recursive);
        mi.clsProcesadorPDF = &pdf;
        mi.clsGestorXML = &xml;
        mi.objBDPrograma = db;
        mi.strCarpetaModulo = dir / "ModImp";
        progreso.strIdioma("C");
        // Read before setPdfFolder replaces it; the destructor has no other source for the earlier
        // folder.
        m_carpetaPdf = platform::pdfFolder();
        platform::setPdfFolder(dir / "PDF");
        printx::ui::InstalarImpresoraQt();
    }
    ~Proceso() override { platform::setPdfFolder(m_carpetaPdf); }

    // Must come before procesar, which runs on these parameters. The counts are passed as text, as
    // they stand in the file; an "X" in soloUnDoc joins the copies in one job, and a non-empty
    // internet name makes it an internet run.
    void Copias(const char* cInt, const char* cAdm, const char* soloUnDoc = "", const char* internet = "") {
        Parametros(internet, "C",
                   std::string("COPIASINTERESADO=") + cInt + "\r\nCOPIASADMINISTRACION=" + cAdm +
                       "\r\nIMPRESORA=PDF\r\nSOLO_UN_DOC=" + soloUnDoc + "\r\n");
    }
    // Takes fresh records on every call, so a test may process several times. The reference is
    // fixed, and the tests look for it again in the PDF names.
    bool procesar(vb::Collection& valores) {
        vb::Collection r = registros();
        return mi.booProcesarDeclaracion(r, valores, "REF0000001", progreso);
    }
    std::vector<std::string> pdfs() {
        std::vector<std::string> r;
        // A run that prints nothing may leave no folder at all, and directory_iterator would throw
        // on it; both cases give an empty list.
        if (fs::exists(dir / "PDF"))
            for (const auto& e : fs::directory_iterator(dir / "PDF")) r.push_back(e.path().string());
        // Directory order is unspecified. Names of one return differ first at the copy letter, so
        // after sorting "_A_" comes before "_I_" and f[0] is the administration copy. Tests that
        // open f[0] rely on this.
        std::sort(r.begin(), r.end());
        return r;
    }
    std::string texto_(const char* codigo) { return texto(codigo, "MEN"); }
    // Reads the number after "Pages:" (6 characters; stoi skips the blanks), so "Pages:      3"
    // gives 3. Without that label, as when pdfinfo cannot read the file, the result is -1, which
    // fails a check for at least one page.
    int paginas(const std::string& f) {
        std::string info = platform::testing::capture("pdfinfo '" + f + "'");
        size_t p = info.find("Pages:");
        return p == std::string::npos ? -1 : std::stoi(info.substr(p + 6));
    }

    platform::ScopedLinePrinter impresoras;
    files::clsProcesadorFicheros pdf;
    xmlimg::clsGestor_XML xml;
    progress::clsGestorProgreso progreso;
    std::string m_carpetaPdf;
};

TEST_F(Proceso, ReturnPrintedInItsCopies) {
    Copias("2", "1");
    vb::Collection valores = vb::Collection::New();
    ASSERT_TRUE(procesar(valores)) << ::testing::PrintToString(codigos()) << mi.curAvance().raw() << " "
                                   << ::testing::PrintToString(cajas());
    EXPECT_EQ(codigos(), std::vector<std::string>{"098"});
    // A paper run ends with an advance of 120, and the internet run below with 150, while the
    // progress shown closes at 100 here.
    EXPECT_EQ(mi.curAvance(), vb::Currency::fromLong(120));
    EXPECT_EQ(progreso.curProgreso(), vb::Currency::fromLong(100));
    std::vector<std::string> f = pdfs();
    ASSERT_EQ(f.size(), 3u);
    // Each job a new file named after the return and its copy kind, with a time stamp.
    int administracion = 0, interesado = 0;
    // Two taxpayer copies and one administration copy make three files. Adding the bool of
    // starts_with counts the names of each kind.
    for (const auto& x : f) {
        EXPECT_GE(paginas(x), 1) << x;
        std::string nombre = fs::path(x).filename().string();
        administracion += nombre.starts_with("STELPA_130_REF0000001_A_");
        interesado += nombre.starts_with("STELPA_130_REF0000001_I_");
    }
    EXPECT_EQ(administracion, 1);
    EXPECT_EQ(interesado, 2);
    std::string texto = platform::testing::capture("pdftotext '" + f[0] + "' -");
    for (const std::string& t :
         {std::string("12345678Z"), texto_("145"), std::string("1.000,00"), std::string("5,00%")})
        EXPECT_NE(texto.find(t), std::string::npos) << t;
    // The payload of the return is kept beside the module.
    std::string olmpdf = platform::testing::readFile(dir / "ModImp/OLMPDF.TXT");
    EXPECT_EQ(olmpdf.substr(0, 6), "PDF130");
    // The picture files are gone after printing.
    EXPECT_FALSE(fs::exists(vb::CStr(leer(valores, "OTROS", "CB_BMP_IDENTIFICACION"))));
    // The payload step fills this property with the picture's path, as PayloadOfBothKindsOfRun
    // shows; by the end of a whole run it is blank again.
    EXPECT_EQ(vb::CStr(leer(valores, "OTROS", "PDF_BMP_01")), "");
    // The symbol's text outlives its picture, and AdministrationCopyCarriesItsSymbols compares the
    // printed page with it.
    EXPECT_FALSE(vb::CStr(leer(valores, "OTROS", "CB_DESC_JUSTIFICANTE")).empty());
    EXPECT_TRUE(cajas().empty()) << cajas().front();
}

TEST_F(Proceso, AllCopiesInOneJob) {
    Copias("2", "1", "X");
    vb::Collection valores = vb::Collection::New();
    ASSERT_TRUE(procesar(valores));
    std::vector<std::string> f = pdfs();
    ASSERT_EQ(f.size(), 1u);
    int una = paginas(f[0]);
    // 2 + 1 copies of at least one page each give at least 3 pages in the single file.
    EXPECT_GE(una, 3);
}

TEST_F(Proceso, OneAdministrationCopyWhateverItsCount) {
    Copias("0", "3");
    vb::Collection valores = vb::Collection::New();
    ASSERT_TRUE(procesar(valores));
    // A count of 3 still gives one administration copy, and with 0 for the taxpayer the total is 0
    // + 1 = 1 file.
    EXPECT_EQ(pdfs().size(), 1u);
}

TEST_F(Proceso, InternetRunPrintsNothing) {
    Copias("2", "1", "", (dir / "F.130").c_str());
    vb::Collection valores = vb::Collection::New();
    ASSERT_TRUE(procesar(valores)) << ::testing::PrintToString(codigos()) << cajas().front();
    EXPECT_EQ(codigos(), std::vector<std::string>{"098"});
    EXPECT_EQ(mi.curAvance(), vb::Currency::fromLong(150));
    EXPECT_TRUE(pdfs().empty());
}

TEST_F(Proceso, AFailedFormatCheckStopsTheReturn) {
    Copias("1", "1");
    vb::Collection r = registros();
    std::string r01 = vb::CStr(r.Item(1));
    // Offset 72 counts from 0, so characters 73 to 76 change. Four replace four, which keeps every
    // later field of the record in its place; only the X breaks the format.
    r01.replace(72, 4, "20X1");
    vb::Collection g = vb::Collection::New();
    g.Add(r01);
    // The changed record went in first, and the rest follow from item 2, since the collection
    // counts from 1 and the order of the records must stay the same.
    for (long i = 2; i <= r.Count(); ++i) g.Add(r.Item(i));
    vb::Collection valores = vb::Collection::New();
    EXPECT_FALSE(mi.booProcesarDeclaracion(g, valores, "REF0000009", progreso));
    std::vector<std::string> c = codigos();
    ASSERT_FALSE(c.empty());
    EXPECT_EQ(c.front(), "050");
    EXPECT_EQ(c.back(), "099");
    EXPECT_EQ(lineas().back().referencia, "REF0000009");
    // The values collection stays empty when the check fails, so a caller finds no half-loaded
    // return in it.
    EXPECT_EQ(valores.Count(), 0);
    EXPECT_TRUE(pdfs().empty());
}

TEST_F(Proceso, ACancelledReturnGetsItsLines) {
    Copias("1", "1");
    progreso.ventana().booCancelado = true;
    vb::Collection valores = vb::Collection::New();
    // A cancel is not a failure: the call returns true, and the codes 111 and 099 are what tell it
    // from a printed return.
    EXPECT_TRUE(procesar(valores));
    EXPECT_EQ(codigos(), (std::vector<std::string>{"111", "099"}));
    EXPECT_TRUE(pdfs().empty());
}

// With a run's workers the copies are drawn beside the run and sent when the run asks: the return
// waits for them, its closing lines in their place before the lines written meanwhile; a cancel
// before the sending sends none, and the return closes as cancelled.
TEST_F(Proceso, CopiesOnTheRunsWorkersAreSentInOrderAndCancelStopsThem) {
    Copias("1", "1");
    for (const bool cancelar : {false, true}) {
        SCOPED_TRACE(cancelar ? "cancelled" : "sent");
        fs::remove_all(dir / "PDF");
        // The error file grows through both passes, so the codes of this pass are those after this
        // count.
        const size_t antes = codigos().size();
        clsTrabajosImpresion trabajos(2);
        mi.objTrabajos = &trabajos;
        vb::Collection valores = vb::Collection::New();
        // With objTrabajos set, true means that the copies are under way, not that they are
        // printed; booCierrePendiente tells the difference.
        ASSERT_TRUE(procesar(valores));
        EXPECT_TRUE(mi.booCierrePendiente());
        // The next return's first line, written before the copies are sent.
        errores.booActualizarFicheroErrores(2, "050", "GRV", "siguiente", "REF0000002");
        EXPECT_EQ(codigos().size(), antes) << "held behind the return's closing";
        // Set after the copies were handed over and before Enviar, so the cancel meets copies that
        // are waiting to be sent.
        progreso.ventana().booCancelado = cancelar;
        trabajos.Enviar(true);
        ASSERT_TRUE(mi.booCopiasEnviadas());
        // Here a cancel gives false, unlike booProcesarDeclaracion, which returns true for a
        // return cancelled at the start.
        EXPECT_EQ(mi.booCerrarPendiente(), !cancelar);
        // trabajos is local to this pass, so its address must not stay behind when the pass ends.
        mi.objTrabajos = nullptr;
        std::vector<std::string> c = codigos();
        c.erase(c.begin(), c.begin() + static_cast<long>(antes));
        const std::vector<std::string> esperados =
            cancelar ? std::vector<std::string>{"111", "099", "050"} : std::vector<std::string>{"098", "050"};
        EXPECT_EQ(c, esperados);
        EXPECT_EQ(pdfs().size(), cancelar ? 0u : 2u);
        progreso.ventana().booCancelado = false;
    }
}

using testing::leerSimbolos;
using testing::Simbolos;

TEST_F(Proceso, AdministrationCopyCarriesItsSymbols) {
    Copias("1", "1");
    vb::Collection valores = vb::Collection::New();
    ASSERT_TRUE(procesar(valores));
    std::vector<std::string> f = pdfs();
    ASSERT_EQ(f.size(), 2u);
    fs::create_directories(dir / "adm");
    fs::create_directories(dir / "int");
    Simbolos adm = leerSimbolos(f[0], dir / "adm"), interesado = leerSimbolos(f[1], dir / "int");
    for (const char* propiedad : {"CB_DESC_IDENTIFICACION", "CB_DESC_JUSTIFICANTE", "CB_DESC_DATOS_CONTABLES"}) {
        std::string registro = vb::CStr(leer(valores, "OTROS", propiedad));
        ASSERT_FALSE(registro.empty()) << propiedad;
        bool hallado = false;
        // The record may be surrounded by other characters in what was read from the page, so it
        // is looked for inside each text.
        for (const std::string& t : adm.textos) hallado = hallado || t.find(registro) != std::string::npos;
        EXPECT_TRUE(hallado) << propiedad << " " << registro << " in " << ::testing::PrintToString(adm.textos);
    }
    ASSERT_EQ(adm.bloquesPdf417.size(), 1u);
    std::vector<uint8_t> expandido;
    const std::string& b = adm.bloquesPdf417[0];
    // The symbol holds compressed bytes, which must be expanded before any text can be compared.
    // The expanded block opens with the 9 characters of "OLMVARMEK", and the payload is searched
    // for in the rest.
    ASSERT_TRUE(platform::testing::IndependentDcl::get().explode(std::vector<uint8_t>(b.begin(), b.end()), expandido));
    std::string carga(expandido.begin(), expandido.end());
    EXPECT_EQ(carga.substr(0, 9), "OLMVARMEK");
    EXPECT_NE(carga.find("PDF13013020111T12345678ZGARCIA LOPEZ, ANA"), std::string::npos) << carga.substr(0, 160);
    EXPECT_TRUE(interesado.bloquesPdf417.empty());
}

// A preview window that the user closes without asking for the return.
class VistaRechazada : public printx::VistaPreviaDOC {
public:
    void strImpresora(const std::string&) override {}
    void strReferencia(const std::string&) override {}
    void booMostrarEjemplarNoValido(bool) override {}
    void objPI(printx::ClsProcesadorImpresion*) override {}
    void strFichero(const std::string&) override {}
    void lngTipoPreview(int32_t) override {}
    void Mostrar() override { ++mostrada; }
    bool booActivo() const override { return false; }
    bool booImprimir() const override { return false; }
    // Static because the factory creates the window inside the run and the test never holds the
    // object. The count therefore lasts between runs and is set to zero before use.
    static inline int mostrada = 0;
};

TEST_F(Proceso, ADeclinedPreviewPrintsNothing) {
    Parametros("", "C", "COPIASINTERESADO=2\r\nCOPIASADMINISTRACION=1\r\nIMPRESORA=PDF\r\nPREVISUALIZAR=x\r\n");
    auto anterior = printx::EstablecerFabricaVistaPrevia([] { return std::make_shared<VistaRechazada>(); });
    VistaRechazada::mostrada = 0;
    vb::Collection valores = vb::Collection::New();
    // EXPECT lets the test go on to the next line, which puts the earlier factory back; an ASSERT
    // that failed here would leave this one in place for later tests.
    EXPECT_FALSE(procesar(valores));
    printx::EstablecerFabricaVistaPrevia(anterior);
    EXPECT_EQ(VistaRechazada::mostrada, 1);
    EXPECT_EQ(codigos(), std::vector<std::string>{"099"});
    EXPECT_TRUE(pdfs().empty());
    // With several returns in the data file there is no preview: the copies print.
    mi.booColectiva = true;
    reiniciar();
    vb::Collection otra = vb::Collection::New();
    EXPECT_TRUE(procesar(otra));
    EXPECT_EQ(VistaRechazada::mostrada, 1);
    EXPECT_EQ(pdfs().size(), 3u);
}

TEST_F(Proceso, AFailingInternetStepPrintsNothingAndFails) {
    Copias("1", "1", "", (dir / "F.130").c_str());
    // An internet run needs the XML handler, so taking it away makes that step fail. The return
    // closes with 099 and a message box, and does not fall back to printing.
    mi.clsGestorXML = nullptr;
    vb::Collection valores = vb::Collection::New();
    EXPECT_FALSE(procesar(valores));
    EXPECT_EQ(codigos(), std::vector<std::string>{"099"});
    EXPECT_TRUE(pdfs().empty());
    EXPECT_FALSE(cajas().empty());
}

TEST_F(Proceso, PayloadOfBothKindsOfRun) {
    for (bool internet : {false, true}) {
        SCOPED_TRACE(internet);
        vb::Collection valores = nueva(), registros_ = registros("12345678Z", "IBÁÑEZ GARCIA, ANA");
        ASSERT_TRUE(mi.booCargarDeclaracion(registros_, valores, "R"));
        ASSERT_TRUE(mi.booObtenerValoresCalculados(valores, internet, false));
        vb::Collection carga = vb::Collection::New();
        ASSERT_TRUE(mi.booObtenerFicheroPDF(valores, internet, false, carga));
        std::string registro = vb::CStr(carga.Item("1"));
        EXPECT_EQ(registro.substr(0, 6), "PDF130");
        // Without the internet file the payload is in the host's capitals, in the OEM code page.
        EXPECT_NE(registro.find(internet ? "IBÁÑEZ GARCIA, ANA" : "IBA\u00A5EZ GARCIA, ANA"), std::string::npos)
            << registro;
        // The file holds code page 1252 bytes, and the record in memory is UTF-8, so the bytes are
        // converted first. On paper runs Ñ is the OEM byte A5, which reads as ¥ in 1252: "IBÁÑEZ"
        // becomes "IBA¥EZ", with the accent of Á dropped. The file adds a line end to the record.
        std::string copia = platform::fromCp1252(platform::testing::readFile(dir / "ModImp/OLMPDF.TXT"));
        EXPECT_EQ(copia, registro + "\r\n");
        EXPECT_FALSE(vb::CStr(leer(valores, "OTROS", "PDF_BMP_01")).empty());
        EXPECT_EQ(vb::CStr(leer(valores, "OTROS", "PDF_BMP_02")), "");
        // A second call into the same collection fails at the key.
        EXPECT_FALSE(mi.booObtenerFicheroPDF(valores, internet, false, carga));
        // These steps stop short of printing, which is what removes the picture in a whole run, so
        // the test deletes it.
        fs::remove(vb::CStr(leer(valores, "OTROS", "PDF_BMP_01")));
    }
}

// A payload whose file cannot be written (the run's work folder on a full file system) fails the
// step: the copy beside the module keeps the previous return's payload, no picture is made, and
// the temporary file goes all the same.
TEST_F(Proceso, APayloadFileThatCannotBeWrittenLeavesTheCopyAsItWas) {
    vb::Collection valores = nueva(), registros_ = registros("12345678Z", "IBÁÑEZ GARCIA, ANA");
    ASSERT_TRUE(mi.booCargarDeclaracion(registros_, valores, "R"));
    // Loading and calculating come before the mount, so that they have a working folder and the
    // payload step is the one to meet the full disk.
    ASSERT_TRUE(mi.booObtenerValoresCalculados(valores, false, false));
    const std::string carpeta = platform::runFolderPath();
    // A small full file system over the work folder, in a mount namespace of this process alone.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        GTEST_SKIP() << "no mount namespace for this process";
    // The mounts were made private above, so this one does not spread outside the process. It has
    // to be an ASSERT: without the mount, the loop below would fill the real disk.
    ASSERT_EQ(::mount("tmpfs", carpeta.c_str(), "tmpfs", 0, "size=64k"), 0) << carpeta;
    // Unmounts on every way out of the test, a failed ASSERT included. The stream below is closed
    // by its own block, since an open file would keep the folder busy.
    struct Desmontar {
        std::string carpeta;
        ~Desmontar() { ::umount(carpeta.c_str()); }
    } desmontar{carpeta};
    {
        std::ofstream lleno(carpeta + "lleno", std::ios::binary);
        const std::string bloque(4096, 'x');
        // Writes until the stream fails, which is the sign that the disk is full; 64k holds at
        // most 16 blocks of 4096 bytes.
        while (lleno.write(bloque.data(), bloque.size())) {}
    }
    dir.put("ModImp/OLMPDF.TXT", "PDF130 de la anterior\r\n");
    vb::Collection carga = vb::Collection::New();
    EXPECT_FALSE(mi.booObtenerFicheroPDF(valores, false, false, carga));
    EXPECT_EQ(platform::testing::readFile(dir / "ModImp/OLMPDF.TXT"), "PDF130 de la anterior\r\n");
    EXPECT_EQ(vb::CStr(leer(valores, "OTROS", "PDF_BMP_01")), "");
    std::vector<std::string> dentro;
    for (const auto& e : fs::directory_iterator(carpeta)) dentro.push_back(e.path().filename());
    // A full tmpfs can still hold an empty file, so a temporary file left behind would show up in
    // this list.
    EXPECT_EQ(dentro, std::vector<std::string>{"lleno"});
}

}  // namespace
}  // namespace printmodule
