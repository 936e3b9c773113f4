/*
 * Checks how an update description is loaded, validated, queried and compared with the running
 * version, and how its signature and digest are verified. The tests that load one join two shared
 * text blocks, settings and reports, and append lines to override or break something. The loader
 * answers with a boolean and leaves its reason in strMensajeError, so both are checked.
 */
#include "tools/clsActualizacion.h"

#include <gtest/gtest.h>

#include "platform/ErrorTrap.h"
#include "platform/MessageBox.h"
#include "platform/tests/TestDir.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"
#include "tools/FirmaActualizacion.h"
#include "tools/tests/FirmaPruebas.h"

using platform::testing::TestDir;

namespace {

// Ends inside its own section, so a test can append KEY=value lines and have them replace the
// earlier values. The blanks around FILE are there to be trimmed.
const std::string kVersion =
    "[CURRENT VERSION]\r\nCHECK=4737\r\nAPPMAJOR=2\r\nAPPMINOR=2\r\nAPPREVISION=0\r\nFILE= https://h/p/inst.bin \r\n"
    "SIZE=10\r\nCONTROL=ABC\r\nDATE=01/02/2027\r\n";
// Byte 0xED is the Latin-1 í, which must come out as UTF-8. The blank line and A=B must survive as
// report text, and the lower-case header must still open a report.
const std::string kInformes = "[INF/C]\r\nL\xEDnea 1\r\n\r\nA=B\r\n[inf/e]\r\nLerro 1\r\n";

struct Caso {
    const char* nombre;
    std::string texto;
    bool valido;
    std::string error;
};

}  // namespace

// Two reports are enough and one is not; a version with only its revision set, 0.0.5, is refused.
// The negative size is one below the lowest 32-bit value, -2147483648.
TEST(clsActualizacion, LoadsAndValidatesInOrder) {
    TestDir dir;
    const Caso casos[] = {
        {"settings first", kVersion + kInformes, true, ""},
        {"settings last", kInformes + kVersion, true, ""},
        {"blank after CHECK", "[CURRENT VERSION]\nCHECK= 4737\nAPPMAJOR=1\nDATE=x\n" + kInformes, false,
         "Check incorrecto : ' 4737 '."},
        {"one report", kVersion + "[INF/CAS]\nuno\n", false, "Número de informes incorrecto: '1'."},
        {"version 0.0.5", "[CURRENT VERSION]\nCHECK=4737\nAPPREVISION=5\nDATE=x\n" + kInformes, false,
         "Versión incorrecta: 0.0.5"},
        {"empty date", "[CURRENT VERSION]\nCHECK=4737\nAPPMAJOR=1\nDATE=\n" + kInformes, false,
         "No se pudo recuperar el campo fecha."},
        {"report twice", kVersion + kInformes + "[INF/C]\notra\n", false,
         "Error de Ejecución: Esta clave ya está asociada a un elemento de esta colección"},
        // A number beyond 32 bits fails the load, whichever key holds it.
        {"major beyond 32 bits", kInformes + kVersion + "APPMAJOR=99999999999\r\n", false, "Error de Ejecución: %"},
        {"size beyond 32 bits", kInformes + kVersion + "SIZE=-2147483649\r\n", false, "Error de Ejecución: %"},
        {"header with blanks is a report line", kVersion + "[INF/C]\n [INF/E]\n[x]\n", false,
         "Número de informes incorrecto: '1'."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A fresh object for each case, so that no report or message carries over from the one
        // before.
        tools::clsActualizacion a;
        EXPECT_EQ(a.booCargarArchivoIAV(dir.put("d.iav", c.texto)), c.valido);
        // The percent sign is filled in with the platform's own overflow text; a valid load must
        // leave the message empty.
        EXPECT_EQ(a.strMensajeError, vb::Replace(c.error, "%", platform::errorDescription(vb::errOverflow)));
    }
}

TEST(clsActualizacion, ValuesReportsAndVersionTexts) {
    TestDir dir;
    tools::clsActualizacion a;
    ASSERT_TRUE(a.booCargarArchivoIAV(dir.put("d.iav", kVersion + "DATE= 3/3/2027\r\n" + kInformes)));
    EXPECT_EQ(a.strFile, "https://h/p/inst.bin");
    // The later DATE wins and keeps its leading blank, unlike FILE; that blank is the second space
    // in the full version text below.
    EXPECT_EQ(a.strDate, " 3/3/2027");
    EXPECT_EQ(a.lngSize, 10);
    EXPECT_EQ(a.colInforme("C"), (std::vector<std::string>{"Línea 1", "", "A=B"}));
    // The report letter is matched without regard to case or surrounding blanks; an unknown letter
    // falls back to report C.
    EXPECT_EQ(a.colInforme(" e "), (std::vector<std::string>{"Lerro 1"}));
    EXPECT_EQ(a.colInforme("X"), a.colInforme("C"));
    EXPECT_EQ(a.strDescripcionVersion_Numero(), "2.2");
    EXPECT_EQ(a.strDescripcionVersion(), "v2.2  3/3/2027");
    // 2.2.0 becomes 2 * 10000 + 2 * 100 + 0 = 20200, while the readable text drops the zero
    // revision.
    EXPECT_EQ(a.lngVersionUnica(), 20200);

    tools::clsActualizacion b;  // no "C" report: the first one stands in
    b.booCargarArchivoIAV(dir.put("e.iav", kVersion + "[INF/E]\nbat\n[INF/F]\nfr\n"));
    EXPECT_EQ(b.colInforme("C"), (std::vector<std::string>{"bat"}));
    EXPECT_EQ(b.colInforme("D"), (std::vector<std::string>{"bat"}));

    // A missing file is reported in a message box, which the recorder catches so the test can
    // count and read it.
    platform::ScopedMessageRecorder boxes;
    EXPECT_FALSE(b.booCargarArchivoIAV(dir / "none.iav"));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, "No se encuentra el archivo '" + (dir / "none.iav") + "'.");
}

TEST(clsActualizacion, VersionsCompareByTheirParts) {
    struct V {
        int32_t ma, mi, re;     // on offer
        int32_t pma, pmi, pre;  // running
        int esperado;
    };
    // The result is 1 when the offer is newer, 0 when equal and -1 when older. As text, 1.100
    // would sort before 1.99, so the parts must be compared as numbers.
    const V casos[] = {{1, 100, 0, 1, 99, 0, 1}, {2, 1, 0, 2, 1, 0, 0},   {2, 1, 3, 2, 1, 5, -1},
                       {2, 2, 0, 2, 1, 0, 1},    {3, 0, 0, 2, 99, 99, 1}, {300000, 0, 0, 2, 0, 0, 1}};
    for (const V& v : casos) {
        tools::clsActualizacion a;
        a.lngAppMajor = v.ma, a.lngAppMinor = v.mi, a.lngAppRevision = v.re;
        SCOPED_TRACE(a.strDescripcionVersion_Numero());
        EXPECT_EQ(a.intCompararVersion(v.pma, v.pmi, v.pre), v.esperado);
    }
    tools::clsActualizacion grande;
    grande.lngAppMajor = 300000;
    // 300000 * 10000 is 3000000000, beyond the 32-bit maximum of 2147483647, and the result is
    // then 0.
    EXPECT_EQ(grande.lngVersionUnica(), 0);  // the display number overflows; the comparison does not
}

TEST(FirmaActualizacion, SignatureAndDigest) {
    TestDir dir;
    std::string d = dir.put("d.iav", kVersion + kInformes);
    EXPECT_FALSE(tools::FirmaActualizacion::booFirmaValida(d, d + ".sig"));  // unsigned
    {
        // The test key counts only while this object lives, hence the inner block.
        tools::testing::FirmaPruebas firma(dir);
        firma.firmar(d);
        EXPECT_TRUE(tools::FirmaActualizacion::booFirmaValida(d, d + ".sig"));
        platform::testing::writeFile(d, kVersion + "APPMAJOR=9\r\n" + kInformes);
        EXPECT_FALSE(tools::FirmaActualizacion::booFirmaValida(d, d + ".sig"));  // tampered
    }
    // Signed with a throw-away key, refused by the built-in one.
    platform::testing::writeFile(d, kVersion + kInformes);
    // The signed text is back exactly as it was, so only the change of key can make this fail.
    EXPECT_FALSE(tools::FirmaActualizacion::booFirmaValida(d, d + ".sig"));
    // The standard SHA-256 example for "abc", expected in upper-case hexadecimal.
    EXPECT_EQ(tools::FirmaActualizacion::strSha256Fichero(dir.put("abc", "abc")),
              "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
    EXPECT_EQ(tools::FirmaActualizacion::strSha256Fichero(dir / "missing"), "");
}
