// One return from its records to its printed copies on the PDF printer: the steps in order, the
// progress they report, the closing lines, the copies and their printer jobs, the internet run
// that prints nothing, the payload file and the cancelled return.
#include <filesystem>

#include "platform/LinePrinter.h"
#include "platform/ui/QtApp.h"
#include "printmodule/tests/Ejecucion.h"
#include "printx/ui/B_PRINTER.h"
#include "progress/ui/clsGestorProgreso.h"
#include "progress/ui/frmProgreso.h"
#include "xmlimg/clsGestor_XML.h"

namespace printmodule {
namespace {

namespace fs = std::filesystem;

class Proceso : public testing::Ejecucion, public ::testing::Test {
protected:
    Proceso() {
        platform::ui::ensureApplication();
        EXPECT_TRUE(pdf.booFormatos_Cargar(db, "MI_FORMATO_PDF"));
        EXPECT_TRUE(xml.booCargarFormato(db, "MI_FORMATO_XML"));
        fs::create_directories(dir / "ModImp");
        fs::copy(std::string(ZEPRA_APP_DIR) + "/ModImp/_WMF", dir / "ModImp/_WMF", fs::copy_options::recursive);
        mi.clsProcesadorPDF = &pdf;
        mi.clsGestorXML = &xml;
        mi.objBDPrograma = db;
        mi.strCarpetaModulo = dir / "ModImp";
        progreso.strIdioma("C");
        m_carpetaPdf = platform::pdfFolder();
        platform::setPdfFolder(dir / "PDF");
        printx::ui::InstalarImpresoraQt();
    }
    ~Proceso() override { platform::setPdfFolder(m_carpetaPdf); }

    void Copias(const char* cInt, const char* cAdm, const char* soloUnDoc = "", const char* internet = "") {
        Parametros(internet, "C",
                   std::string("COPIASINTERESADO=") + cInt + "\r\nCOPIASADMINISTRACION=" + cAdm +
                       "\r\nIMPRESORA=PDF\r\nSOLO_UN_DOC=" + soloUnDoc + "\r\n");
    }
    bool procesar(vb::Collection& valores) {
        vb::Collection r = registros();
        return mi.booProcesarDeclaracion(r, valores, "REF0000001", progreso);
    }
    std::vector<std::string> pdfs() {
        std::vector<std::string> r;
        if (fs::exists(dir / "PDF"))
            for (const auto& e : fs::directory_iterator(dir / "PDF")) r.push_back(e.path().string());
        std::sort(r.begin(), r.end());
        return r;
    }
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
    EXPECT_EQ(mi.curAvance(), vb::Currency::fromLong(120));
    EXPECT_EQ(progreso.curProgreso(), vb::Currency::fromLong(100));
    std::vector<std::string> f = pdfs();
    ASSERT_EQ(f.size(), 3u);
    for (const auto& x : f) EXPECT_GE(paginas(x), 1) << x;
    // The payload of the return is kept beside the module.
    std::string olmpdf = platform::testing::readFile(dir / "ModImp/OLMPDF.TXT");
    EXPECT_EQ(olmpdf.substr(0, 6), "PDF130");
    // The picture files are gone after printing.
    EXPECT_FALSE(fs::exists(vb::CStr(leer(valores, "OTROS", "CB_BMP_IDENTIFICACION"))));
    EXPECT_EQ(vb::CStr(leer(valores, "OTROS", "PDF_BMP_01")), "");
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
    EXPECT_GE(una, 3);
}

TEST_F(Proceso, OneAdministrationCopyWhateverItsCount) {
    Copias("0", "3");
    vb::Collection valores = vb::Collection::New();
    ASSERT_TRUE(procesar(valores));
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
    r01.replace(72, 4, "20X1");
    vb::Collection g = vb::Collection::New();
    g.Add(r01);
    for (long i = 2; i <= r.Count(); ++i) g.Add(r.Item(i));
    vb::Collection valores = vb::Collection::New();
    EXPECT_FALSE(mi.booProcesarDeclaracion(g, valores, "REF0000009", progreso));
    std::vector<std::string> c = codigos();
    ASSERT_FALSE(c.empty());
    EXPECT_EQ(c.front(), "050");
    EXPECT_EQ(c.back(), "099");
    EXPECT_EQ(lineas().back().referencia, "REF0000009");
    EXPECT_EQ(valores.Count(), 0);
    EXPECT_TRUE(pdfs().empty());
}

TEST_F(Proceso, ACancelledReturnGetsItsLines) {
    Copias("1", "1");
    progreso.ventana().booCancelado = true;
    vb::Collection valores = vb::Collection::New();
    EXPECT_TRUE(procesar(valores));
    EXPECT_EQ(codigos(), (std::vector<std::string>{"111", "099"}));
    EXPECT_TRUE(pdfs().empty());
}

}  // namespace
}  // namespace printmodule
