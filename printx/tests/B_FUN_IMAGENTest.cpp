// The run log, the "NULL:" marker and the picture size read from a file name.
#include "printx/B_FUN_IMAGEN.h"

#include <gtest/gtest.h>

#include "platform/App.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/WorkFolder.h"
#include "platform/tests/TestDir.h"
#include "printx/clsB64.h"
#include "runtime/Variant.h"

namespace {

using namespace printx::B_FUN_IMAGEN;
using platform::testing::TestDir;

// Turns the switch on for a test and back off after it.
class LogActivo {
public:
    LogActivo() { booLogActivo(true); }
    // Sets the switch to off, not to its earlier state, so an inner object of this type would end
    // the logging of an outer one.
    ~LogActivo() { booLogActivo(false); }
};

std::vector<std::string> lineas(const vb::Collection& log) {
    std::vector<std::string> r;
    if (!log.isNothing())
        for (const auto& e : log) r.push_back(vb::CStr(e.value));
    return r;
}

TEST(RunLog, LinesAreAddedOnlyWhileTheSwitchIsOn) {
    vb::Collection log;
    // With the switch off the call must leave the log as Nothing, not even creating an empty
    // collection.
    AgregarLogInformacion("nada", "booCargar", log);
    EXPECT_TRUE(log.isNothing());

    LogActivo activo;
    AgregarLogInformacion("Cargado", "booCargar", log);
    // This call and the next differ only in the last argument: true is what adds "[EJEC]:" to the
    // line.
    AgregarLogError("Error al cargar", "booCargar", log, true);
    AgregarLogError("Error al cargar", "booCargar", log, false);
    // The kind is trimmed and upper-cased on its way into the line, so "  inf " comes out as
    // "[INF]".
    AgregarLog("libre", "  inf ", "X", log);
    vb::Collection mensajes = vb::Collection::New();
    mensajes.Add(vb::Variant("sin conexión"));
    mensajes.Add(vb::Variant("tiempo agotado"));
    AgregarLogErrores("FTP", mensajes, log);
    EXPECT_EQ(lineas(log), (std::vector<std::string>{
                               "[INF]:[booCargar]:Cargado",
                               "[ERR]:[booCargar]:[EJEC]:Error al cargar",
                               "[ERR]:[booCargar]:Error al cargar",
                               "[INF]:[X]:libre",
                               "[ERR]:[FTP]:sin conexión",
                               "[ERR]:[FTP]:tiempo agotado",
                           }));
}

class GrabarLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GrabarLog writes its file in the application's path, so that path is moved to the test's
        // folder; TearDown puts it back for the tests that follow.
        previa = platform::App::instance().path();
        platform::App::instance().path(dir.path());
    }
    void TearDown() override { platform::App::instance().path(previa); }
    // The file decoded by the system's base64 once the own alphabet is turned into the standard
    // one (the coded text's line breaks are CR LF).
    std::string decodificado(const std::string& fichero) {
        // tr swaps each character of the own alphabet for the one at the same position in the
        // standard alphabet; carriage returns are deleted because base64 -d skips only line feeds.
        return platform::testing::capture(std::string("tr '") + printx::clsB64::kAlfabetoPropio + "' '" +
                                          printx::clsB64::kAlfabetoStandard + "' < '" + fichero +
                                          "' | tr -d '\\r' | base64 -d");
    }
    TestDir dir;
    std::string previa;
};

TEST_F(GrabarLogTest, WritesTheLinesCodedAndReplacesThePreviousLog) {
    LogActivo activo;
    vb::Collection log;
    // Thirty lines make the coded text long enough to be broken, which the check for CR LF further
    // down relies on.
    for (int i = 0; i < 30; ++i) AgregarLogInformacion("línea " + std::to_string(i) + " de la carga", "booCargar", log);
    platform::ScopedMessageRecorder rec;
    GrabarLog(log, "OLM-LOAD");
    const std::string fichero = dir / "OLM-LOAD.LOG";
    std::string esperado;
    // The "í" is expected as the single byte ED, its Windows-1252 form, and each log line ends in
    // CR LF before coding.
    for (int i = 0; i < 30; ++i)
        esperado +=
            "[INF]:[booCargar]:l\xED"
            "nea " +
            std::to_string(i) + " de la carga\r\n";
    EXPECT_EQ(decodificado(fichero), esperado);
    EXPECT_NE(TestDir::read(fichero).find("\r\n"), std::string::npos);  // the code is broken into lines

    // This log is shorter than the first, so the exact comparison would fail if anything of the
    // earlier file were left behind.
    vb::Collection segundo;
    AgregarLogError("fallo", "booGuardar", segundo, false);
    GrabarLog(segundo, "OLM-LOAD");
    EXPECT_EQ(decodificado(fichero), "[ERR]:[booGuardar]:fallo\r\n");
    EXPECT_TRUE(rec.boxes().empty());
    // The temporary file goes.
    EXPECT_TRUE(platform::testing::capture("ls '" + platform::runFolderPath() + "' 2>/dev/null").empty());
}

TEST_F(GrabarLogTest, ALogThatIsNothingStillWritesTheFile) {
    // The switch is not turned on here: it governs adding lines, not writing the file.
    GrabarLog(vb::Collection(), "OLM-SAVE");
    // Existence is checked on its own because a missing file would also decode to an empty text.
    EXPECT_TRUE(platform::pathExists(dir / "OLM-SAVE.LOG"));
    EXPECT_EQ(decodificado(dir / "OLM-SAVE.LOG"), "");
}

TEST(ValorNulo, MarkerAnywhereInAnyCase) {
    EXPECT_TRUE(booEsValorNulo("NULL:"));
    EXPECT_TRUE(booEsValorNulo(" null:1 "));
    EXPECT_TRUE(booEsValorNulo("XNULL:"));
    EXPECT_FALSE(booEsValorNulo("NULL"));
    EXPECT_FALSE(booEsValorNulo("NUL:"));
    EXPECT_FALSE(booEsValorNulo(""));
}

TEST(DimensionesImagen, SizeFromTheFileName) {
    struct Caso {
        const char* fichero;
        bool ok;
        int32_t ancho, alto;
    };
    // Sizes with a decimal part round half to even: 1500.5 gives 1500 and 2501.5 gives 2502. Text
    // after the height, such as "_X", does no harm.
    const Caso casos[] = {
        {"/tmp/x/OLMBMPRBC_LOGO_2000_1000.BMP", true, 2000, 1000},
        {"olmbmprbc_logo_2000_1000.bmp", true, 2000, 1000},
        {"C:\\imagenes\\OLMBMPRBC_A_1500.5_2501.5_X.BMP", true, 1500, 2502},
        {"OLMBMPRBC_LOGO_2000.BMP", false, 0, 0},
        {"LOGO_2000_1000.BMP", false, 0, 0},
        {"OLMBMPRBC_A_99999999999_1.BMP", false, 0, 0},  // beyond 32 bits
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.fichero);
        // Starting from -1 shows that a refused name sets both sizes to 0 and does not merely
        // leave them untouched.
        int32_t ancho = -1, alto = -1;
        EXPECT_EQ(booObtenerDimensionesImagen(c.fichero, ancho, alto), c.ok);
        EXPECT_EQ(ancho, c.ancho);
        EXPECT_EQ(alto, c.alto);
    }
}

}  // namespace
