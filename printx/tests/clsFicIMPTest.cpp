/*
 * Tests writing and loading the print file, which joins a header, page images, print records and
 * variables and ends in a keyed digest mark. The fixture prepares a program database, two images
 * and a record file, and fixes the key so that the bytes can be repeated. Each write or load first
 * reads the format from the database, because the layout of the header lines comes from there.
 * Good files are compared with a stored one and read back; damaged ones are made by editing good
 * bytes and, where the check behind the mark is wanted, marking them anew. Failures are looked up
 * in the shared report.
 */
#include "platform/ErrorTrap.h"
#include "printx/clsFicIMP.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/MessageBox.h"
#include "platform/tests/RunFolder.h"
#include "platform/tests/TestDir.h"
#include "printx/B_FUN_IMAGEN.h"
#include "printx/clsOlmMD5.h"
#include "printx/tests/BaseDatosPrueba.h"
#include "printx/tests/DigestoDeReferencia.h"
#include "printx/tests/Informe.h"
#include "runtime/Error.h"

using namespace platform::testing;
using printx::clsFicIMP;

namespace {

const char* const kClave = "CLAVE DE PRUEBA";
// The length is given because the text has a zero byte inside: 4 letters, the zero, the line
// break's 2 bytes and 3 letters make 10. Zero and line break must survive the round trip, so an
// image cannot be read as lines of text.
const std::string kImagen1 = std::string("IMG1\0\r\nuno", 10);
const std::string kImagen2 = "<svg>segunda imagen</svg>\n";
const std::string kRegistros =
    "DOC: CODIGO_APLICACION='130' VERSION_APLICACION='1.0.0'\r\n"
    "PAG: COD_PAGINA='P1' PREIMPRESO_WMF='P1.WMF'\r\n"
    "CAM: PX='10' PY='20' VALOR='año' TIPO='TXT'\r\n";

// A collection of two named values, the shape used both for images and for variables.
vb::Collection par(const char* k1, const std::string& v1, const char* k2, const std::string& v2) {
    vb::Collection c = vb::Collection::New();
    c.Add(v1, k1);
    c.Add(v2, k2);
    return c;
}

std::string texto(const vb::Collection& c, const std::string& clave) { return vb::CStr(c.Item(clave)); }

using printx::testing::contiene;

// A program database with the shipped format, two page images and a print-record file in the
// program's encoding; the key of the marks fixed, the run log on.
class FicIMP : public ::testing::Test {
protected:
    // Must stay the first member: those below write their files into its folder as they are
    // initialised, in the order they are declared.
    printx::testing::BaseDatosPrueba bd;
    std::string imagen1 = bd.dir.put("img/P1.svg", kImagen1);
    std::string imagen2 = bd.dir.put("img/P2.svg", kImagen2);
    // The "ñ" is the single byte F1 here; a load must return it as UTF-8.
    std::string rim = bd.dir.put("doc.rim",
                                 "DOC: CODIGO_APLICACION='130' VERSION_APLICACION='1.0.0'\r\n"
                                 "PAG: COD_PAGINA='P1' PREIMPRESO_WMF='P1.WMF'\r\n"
                                 "CAM: PX='10' PY='20' VALOR='a\xF1o' TIPO='TXT'\r\n");
    // Read when the fixture is built, before SetUp puts in the test key, so TearDown can restore
    // it.
    std::string clavePrevia = printx::clsOlmMD5::strClavePorDefecto();
    // Shared by the calls of a test, so a test that looks for one failure's message empties it
    // first.
    vb::Collection informe;

    void SetUp() override {
        printx::clsOlmMD5::strClavePorDefecto(kClave);
        printx::B_FUN_IMAGEN::booLogActivo(true);
        std::filesystem::create_directories(bd.dir / "Temp");
    }
    // The key and the log switch are static and outlive the fixture; left changed, they would
    // reach tests that run later.
    void TearDown() override {
        printx::clsOlmMD5::strClavePorDefecto(clavePrevia);
        printx::B_FUN_IMAGEN::booLogActivo(false);
    }

    // The second code can be changed to make a repeated or an overlong one.
    vb::Collection imagenes(const std::string& codigo2 = "P2") {
        vb::Collection c = vb::Collection::New();
        c.Add(par("CODIGO", "P1", "FICHERO", imagen1));
        c.Add(par("CODIGO", codigo2, "FICHERO", imagen2));
        return c;
    }
    // Entries are added without a key, so the list can hold a repeated or an empty name, which
    // some tests need.
    static vb::Collection variables(std::initializer_list<std::pair<const char*, const char*>> p) {
        vb::Collection c = vb::Collection::New();
        for (const auto& [n, v] : p) c.Add(par("NOMBRE", n, "VALOR", v));
        return c;
    }
    // numRegs is the number of records declared to the writer; 3 matches the record file, and
    // another number makes a file that contradicts itself. The && leaves the file unwritten if the
    // format cannot be loaded. An empty fichero comes back with the name chosen.
    bool escribir(std::string& fichero, const vb::Collection& wmf, const vb::Collection& vars, int32_t numRegs = 3) {
        clsFicIMP f;
        return f.booCargarFormato(bd.db, informe) && f.booGenerarFichero(rim, numRegs, wmf, vars, fichero, informe);
    }
    // The files the component left in the temporary folder.
    long temporales() const {
        long n = 0;
        // rfind from position 0 only matches at the start, so this counts names that begin with
        // "OLM".
        for (const auto& e : std::filesystem::directory_iterator(platform::runFolderPath()))
            n += e.path().filename().string().rfind("OLM", 0) == 0 ? 1 : 0;
        return n;
    }
    // Loads the file with a new reader and checks what the report says of a failure.
    void fallaLaCarga(const std::string& fichero, const std::string& mensaje) {
        SCOPED_TRACE(mensaje);
        // Cleared so that a message from an earlier failure cannot pass for this one.
        informe = {};
        {
            // The reader is still alive when the temporary files are counted, which shows that the
            // failed load removed them itself and did not leave them to the destructor.
            clsFicIMP f;
            ASSERT_TRUE(f.booCargarFormato(bd.db, informe));
            // Starts as true so that the false expected afterwards can only come from the call.
            bool guardar = true;
            EXPECT_FALSE(f.booCargar(fichero, nullptr, guardar, informe));
            EXPECT_FALSE(guardar);
            // Zero holds because the tests that use this helper give their own files names that do
            // not begin with "OLM".
            EXPECT_EQ(temporales(), 0);
        }
        EXPECT_TRUE(contiene(informe, mensaje));
    }
};

}  // namespace

TEST_F(FicIMP, WritesTheGoldenFileAndReadsItBack) {
    std::string fichero;
    // Blanks around names and values are dropped, and the name is later found in another case.
    ASSERT_TRUE(escribir(fichero, imagenes(), variables({{" idioma ", " E "}, {"REFERENCIA", "R-1"}})));
    EXPECT_EQ(std::filesystem::path(fichero).filename().string().rfind("OLM", 0), 0u);
    const std::string bytes = readFile(fichero);
    // Compared byte for byte, so a change in layout, order, encoding or default variables shows up
    // here.
    EXPECT_EQ(bytes, readFile(std::string(ZEPRA_SOURCE_DIR) + "/printx/tests/data/documento.imp"));

    // The mark: the keyed digest of every earlier byte, read by the second digest.
    ASSERT_GT(bytes.size(), 35u);
    // The last 35 bytes are the mark. The reference digest computes it again over the rest,
    // independently of the class that wrote it.
    EXPECT_EQ(bytes, printx::testing::DigestoDeReferencia::marcado(bytes.substr(0, bytes.size() - 35), kClave));

    {
        clsFicIMP f;
        ASSERT_TRUE(f.booCargarFormato(bd.db, informe));
        bool guardar = true;
        ASSERT_TRUE(f.booCargar(fichero, nullptr, guardar, informe));
        EXPECT_FALSE(guardar);
        ASSERT_EQ(f.colArchivosWMF.Count(), 2);
        EXPECT_EQ(readFile(texto(f.colArchivosWMF.Sub("P1"), "ARCHIVO")), kImagen1);
        EXPECT_EQ(readFile(texto(f.colArchivosWMF.Sub("P2"), "ARCHIVO")), kImagen2);
        ASSERT_EQ(f.colRegsRIM.Count(), 3);
        EXPECT_EQ(vb::CStr(f.colRegsRIM.Item(3)), "CAM: PX='10' PY='20' VALOR='año' TIPO='TXT'");
        // The two variables given plus VERSION and ONLINE, which the file gains by itself.
        ASSERT_EQ(f.colVariables.Count(), 4);
        EXPECT_EQ(f.strValorVariable("Idioma"), "E");
        EXPECT_EQ(f.strValorVariable("REFERENCIA"), "R-1");
        EXPECT_EQ(f.strValorVariable("VERSION"), "V0100");
        EXPECT_EQ(f.strValorVariable("ONLINE"), "S");
        // Beside the document file only the extracted images are left, and they go with the reader.
        EXPECT_EQ(temporales(), 3);
    }
    // With the reader gone its two extracted images are gone too, and only the document is left of
    // the three.
    EXPECT_EQ(temporales(), 1);
}

TEST_F(FicIMP, VariablesOfTheFileComeFirstAndPasswordsStayOutOfTheReport) {
    std::string fichero = bd.dir / "doc.imp";
    ASSERT_TRUE(escribir(fichero, vb::Collection(),
                         variables({{"VERSION", ""}, {"ONLINE", "N"}, {"", "sin nombre"}, {"password", "secreto"}})));
    clsFicIMP f;
    ASSERT_TRUE(f.booCargarFormato(bd.db, informe));
    bool guardar = false;
    ASSERT_TRUE(f.booCargar(fichero, nullptr, guardar, informe));
    EXPECT_EQ(f.colArchivosWMF.Count(), 0);
    // An empty VERSION does not count as given and gets the default, while the "N" given for
    // ONLINE is kept.
    EXPECT_EQ(f.strValorVariable("VERSION"), "V0100");
    EXPECT_EQ(f.strValorVariable("ONLINE"), "N");
    // A text without a name ("=" first) is left out but counted.
    EXPECT_EQ(f.strValorVariable("PASSWORD"), "secreto");
    // The report names the variable but must not show its value.
    EXPECT_TRUE(contiene(informe, "- Nombre: PASSWORD"));
    EXPECT_FALSE(contiene(informe, "secreto"));
}

TEST_F(FicIMP, ALoadThatFailsLeavesNoTemporaryFile) {
    std::string bueno = bd.dir / "bueno.imp";
    ASSERT_TRUE(escribir(bueno, imagenes(), variables({{"A", "1"}})));
    const std::string bytes = readFile(bueno);

    std::string cambiado = bytes;
    // Byte 40 from the end lies 5 bytes before the 35-byte mark, so the flipped bit is in the
    // content the digest covers.
    cambiado[bytes.size() - 40] ^= 1;
    fallaLaCarga(bd.dir.put("cambiado.imp", cambiado), "Error de comprobación MD5");
    // Dropping 50 bytes takes the mark and 15 bytes of content, so what now stands at the end is
    // no valid mark.
    fallaLaCarga(bd.dir.put("truncado.imp", bytes.substr(0, bytes.size() - 50)), "Error de comprobación MD5");

    // Marked anew, so that only the header lies: the lengths are checked against the size.
    std::string largo = bytes;
    const size_t cf1 = largo.find("CF1");
    largo.replace(cf1 + 13, 10, "0000099999");
    // The old mark goes before a new one is added; with a valid mark the load gets past the digest
    // and reaches the length check.
    largo.resize(largo.size() - 35);
    const std::string mentira = bd.dir.put("mentira.imp", largo);
    ASSERT_TRUE(printx::clsOlmMD5(false).booCodificarFichero(mentira));
    fallaLaCarga(mentira, "Las longitudes de la cabecera no caben en el fichero.");
    // Lengths whose sum is beyond 64 bits, and one beyond 64 bits itself: refused, not added up.
    struct Longitudes {
        const char *uno, *dos, *mensaje;
    };
    // Kept in a variable of its own because the table below holds only a pointer to its text.
    const std::string desbordamiento = platform::errorDescription(vb::errOverflow);
    // The ten positions accept an exponent. 9E18 still fits a signed 64-bit number, whose limit is
    // about 9.22E18, but two of them add up to 18E18 and do not; 1E30 fails by itself, with the
    // overflow error in place of the header message.
    for (const Longitudes& l : {Longitudes{"0000009E18", "0000009E18", "Las longitudes de la cabecera no caben"},
                                Longitudes{"000001E030", "0000000026", desbordamiento.c_str()}}) {
        std::string enorme = bytes;
        // The length begins 23 characters into the line, after the three letters CAW and 20
        // positions for the code.
        enorme.replace(enorme.find("CAWP1") + 23, 10, l.uno);
        enorme.replace(enorme.find("CAWP2") + 23, 10, l.dos);
        enorme.resize(enorme.size() - 35);
        const std::string ruta = bd.dir.put("enorme.imp", enorme);
        ASSERT_TRUE(printx::clsOlmMD5(false).booCodificarFichero(ruta));
        fallaLaCarga(ruta, l.mensaje);
    }

    // The writer takes both names; it is the reader that refuses them, treating "A" and "a" as the
    // same variable.
    std::string doble = bd.dir / "doble.imp";
    ASSERT_TRUE(escribir(doble, vb::Collection(), variables({{"A", "1"}, {"a", "2"}})));
    fallaLaCarga(doble, "La variable 'A' está repetida.");

    std::string repetida = bd.dir / "repetida.imp";
    ASSERT_TRUE(escribir(repetida, imagenes("P1"), vb::Collection()));
    fallaLaCarga(repetida, "La imagen 'P1' está repetida.");

    // The header declares 4 records while the file holds 3, and the message gives the number
    // actually loaded.
    std::string cuenta = bd.dir / "cuenta.imp";
    ASSERT_TRUE(escribir(cuenta, imagenes(), vb::Collection(), 4));
    fallaLaCarga(cuenta, "El número de registros RIM cargados 3 no es el esperado.");

    // Three ways to fail on the first line: a kind that is unknown, a known kind where another
    // must come first, and a file type with "imp" in lower case.
    fallaLaCarga(bd.dir.put("otro.imp", "XYZ\r\n"), "No se pudo identificar el registro.");
    fallaLaCarga(bd.dir.put("cf1.imp", "CF10000000000\r\n"), "El tipo de registro: 'CF1' no es el esperado.");
    fallaLaCarga(bd.dir.put("minus.imp", "DEFimpWMF+RIM\r\n"), "Tipo de fichero no tratable.");
    fallaLaCarga(bd.dir / "no-existe.imp", "No se encuentra '");
}

TEST_F(FicIMP, AHeaderThatCannotBeBuiltFailsTheWrite) {
    platform::ScopedMessageRecorder boxes;
    // Values the header cannot hold: an image code of 21 characters, one more than its field has,
    // and a variable with a line break inside, which would split its record in two.
    struct Caso {
        const char* nombre;
        vb::Collection wmf;
        vb::Collection vars;
        const char* mensaje;
    } casos[] = {
        {"codigo", imagenes("P2345678901234567890X"), {}, "El valor del campo 'COD_WMF' del registro 'CAW' no cabe"},
        {"salto", {}, variables({{"A", "uno\r\ndos"}}), "El valor del campo 'VARIABLE' del registro 'VR:' no cabe"},
    };
    for (auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // An earlier file stands at the target path. A write that fails must remove it, so nobody
        // takes the old document for the new one.
        std::string fichero = bd.dir.put(std::string(c.nombre) + ".imp", "anterior");
        informe = {};
        EXPECT_FALSE(escribir(fichero, c.wmf, c.vars));
        EXPECT_FALSE(std::filesystem::exists(fichero));
        EXPECT_TRUE(contiene(informe, c.mensaje));
    }

    // A format without the kind of the image lines.
    bd.ejecutar("DELETE FROM FORMATO_OLM WHERE REGISTRO = 'CAW';");
    // The format is read from the database again on each write, so the rows just deleted are
    // already absent here.
    std::string fichero = bd.dir / "sin-caw.imp";
    informe = {};
    EXPECT_FALSE(escribir(fichero, imagenes(), vb::Collection()));
    EXPECT_FALSE(std::filesystem::exists(fichero));
    EXPECT_TRUE(contiene(informe, "El formato no describe el registro 'CAW'."));

    informe = {};
    // No images are passed this time, so the format without CAW plays no part and the record file
    // that does not exist is what fails.
    rim = bd.dir / "sin-rim";
    EXPECT_FALSE(escribir(fichero, vb::Collection(), vb::Collection()));
    EXPECT_TRUE(contiene(informe, "No se encuentra el archivo RIM '"));
    // Failed writes speak only through the report and the returned false, without message boxes.
    EXPECT_TRUE(boxes.boxes().empty());
}
