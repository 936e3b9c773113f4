// XRP field files read by the parser and turned into print records with the definition files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/TextFile.h"
#include "platform/tests/TestDir.h"
#include "printx/B_FUN_IMAGEN.h"
#include "printx/clsConversorFormatos.h"
#include "printx/clsParserXML.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"

using namespace platform::testing;

namespace {

// Ends in a slash, so file names are appended to it directly.
const std::string kDatos = std::string(ZEPRA_SOURCE_DIR) + "/printx/tests/data/xrp/";

// Nothing is accepted as well and gives an empty vector, so the result can be compared without a
// check first.
std::vector<std::string> textos(const vb::Collection& c) {
    std::vector<std::string> r;
    if (c)
        for (const auto& e : c) r.push_back(vb::CStr(e.value));
    return r;
}

// GoogleTest builds this fixture anew for each test, so folder, recorder, error list and converter
// start fresh. The log switch and the clock belong to the whole process and are put back in
// TearDown.
class ConversorFormatos : public ::testing::Test {
protected:
    TestDir dir;
    platform::ScopedMessageRecorder cajas;
    vb::Collection errores = vb::Collection::New();
    printx::clsConversorFormatos conversor;

    void SetUp() override {
        std::filesystem::create_directories(dir / "Temp");
        printx::B_FUN_IMAGEN::booLogActivo(true);
        // Fixes the time at 4 March 2012, 05:06:07, which the DOC record repeats as
        // FECHA='2012/03/04' HORA='05:06:07'; with the real clock that record could not be
        // compared.
        platform::setClock([] { return vb::Date::fromParts(2012, 3, 4, 5, 6, 7); });
    }
    // Runs after failed assertions too, so the fixed clock and the active log do not reach the
    // next test.
    void TearDown() override {
        printx::B_FUN_IMAGEN::booLogActivo(false);
        platform::setClock({});
    }
    // Two arguments shape the result independently. p_booOnline chooses the pages: all of them, or
    // the first alone. p_colRegistros chooses the destination: an existing collection receives the
    // records, while Nothing sends them to a file whose path comes back in p_strRIM. The errors
    // always go to the fixture's own list.
    bool Convertir(vb::Collection& p_colRegistros, std::string& p_strRIM, bool p_booOnline, bool& p_booFalta,
                   const std::string& p_strIdioma = "C", const std::string& p_strXRP = kDatos + "declaracion.xrp") {
        return conversor.booXRP_to_RIM(p_strXRP, kDatos + "DOCS.TXT", kDatos + "PAGS.TXT", kDatos + "CPOS.TXT",
                                       kDatos + "FXML.TXT", p_strRIM, "APP", "V0100", "130", p_strIdioma, p_booOnline,
                                       p_colRegistros, errores, p_booFalta);
    }
};

// NUM_CAMPOS counts the CAM records really produced, not the positions defined for the page.
const std::string kPagP1 =
    "PAG: COD_PAGINA='13001C' PREIMPRESO_WMF='13001C.WMF' NUM_CAMPOS='3' NUM_HOJA='1' "
    "DESCRIPCION='Hoja del interesado' GRUPO='' ID_CONTENIDO='' ORIENTACION='V' ESPECIAL='' IDENTIFICATIVO='' "
    "ID_PAG_FTO_COMUN=''";

// The expected CAM record for a plain field: the item, tag and list attributes are written even
// when they are empty, and their order is part of the format.
std::string strCAM(const std::string& px, const std::string& py, const std::string& valor, const std::string& tipo) {
    return "CAM: PX='" + px + "' PY='" + py + "' VALOR='" + valor + "' TIPO='" + tipo +
           "' PARTIDA_CONTADOR='' PARTIDA_NUMERO='' PARTIDA_SECUENCIA='' PARTIDA_TIPO='' PAGINA_DESGLOSE='' TAG='' "
           "LISTA_MARCA='' LISTA_ID='' LISTA_TIPO='' LISTA_FTO_COMUN=''";
}

// Names come out in upper case and in file order; values keep their own case.
TEST_F(ConversorFormatos, ParserReadsTheFieldsInFileOrder) {
    printx::clsParserXML parser;
    vb::Collection campos = parser.colObtenerDatosXRP(kDatos + "declaracion.xrp", errores);
    ASSERT_FALSE(campos.isNothing());
    std::vector<std::string> nombres;
    for (const auto& e : campos) nombres.push_back(vb::CStr(vb::Collection::from(e.value).Item("NOMBRE")));
    EXPECT_EQ(nombres,
              (std::vector<std::string>{"NIF", "IMPORTE", "C_NOMBRE", "E_NOMBRE", "DIRECCION", "BLANCO", "OTRO"}));
    // Fields are found by name without regard to case: "direccion" below finds DIRECCION.
    auto valor = [&](const char* n) { return vb::CStr(campos.Sub(n).Item("VALOR")); };
    EXPECT_EQ(valor("direccion"), "C/ #Mayor# &amp; l#Esquina");
    EXPECT_EQ(valor("C_NOMBRE"), "José Pérez");
    EXPECT_EQ(valor("OTRO"), "Ñandú &amp; &lt;b&gt; &#8364;");
    EXPECT_EQ(valor("BLANCO"), "   ");
    vb::Collection atributos = campos.Sub("DIRECCION").Sub("PROPIEDADES");
    // The apostrophes of an attribute's value are kept, unlike those inside a field's VALUE, which
    // turn into "#".
    EXPECT_EQ(vb::CStr(atributos.Sub("DESC").Item("VALOR")), "'CALLE'");
    EXPECT_EQ(vb::CStr(atributos.Sub("NAME").Item("VALOR")), "DIRECCION");
    // The repeated field is reported and left out, so NIF appears once in the list above. Reading
    // goes on, and no message box is shown.
    EXPECT_EQ(textos(errores),
              std::vector<std::string>{"[ERR]:[AgregarCampoXRP]:Campo duplicado en el XML: 'NIF' (se ignora)."});
    EXPECT_TRUE(cajas.boxes().empty());

    // An empty file or one without a section gives an empty collection; a missing one Nothing.
    EXPECT_EQ(parser.colObtenerDatosXRP(dir.put("vacio.xrp", ""), errores).Count(), 0);
    EXPECT_EQ(parser.colObtenerDatosXRP(dir.put("otro.xrp", "<FIELD NAME='A'></FIELD>"), errores).Count(), 0);
    // Callers have to tell the two results apart: an empty collection can be counted, Nothing
    // cannot.
    EXPECT_TRUE(parser.colObtenerDatosXRP(dir / "no.xrp", errores).isNothing());
}

// What the reader does not look for is taken as written: no entity is decoded, each quote of a
// value becomes "#", and the start tag is split at its blanks, so "NAME = x" gives no name and
// apostrophes around a name stay in it.
TEST_F(ConversorFormatos, ParserTakesValuesAsWrittenAndSplitsTheStartTagAtBlanks) {
    printx::clsParserXML parser;
    struct Caso {
        const char* nombre;
        std::string campo;
        const char* clave;  // the field's name, or null when it is dropped
        const char* valor;
    } casos[] = {
        {"entities and quotes", "<FIELD NAME=\"A\"><VALUE>O'Brien \"y\" &amp; Cia</VALUE></FIELD>", "A",
         "O#Brien #y# &amp; Cia"},
        {"a name between apostrophes", "<FIELD NAME='ap'><VALUE>v</VALUE></FIELD>", "'AP'", "v"},
        {"blanks around the equals sign", "<FIELD NAME = \"sp\"><VALUE>v</VALUE></FIELD>", nullptr, nullptr},
        {"a value over lines", "<FIELD NAME=\"L\"><VALUE>uno y\r\n\tdos</VALUE></FIELD>", "L", "uno ydos"},
        {"a lower-case start tag", "<field NAME=\"M\"><VALUE>v</VALUE></field>", nullptr, nullptr},
        {"lower-case value tags", "<FIELD NAME=\"V\"><value>v</value></FIELD>", "V", ""},
        {"a quoted attribute with a blank", "<FIELD NAME=\"Q\" DESC=\"dos palabras\"><VALUE>v</VALUE></FIELD>", "Q",
         "v"},
        // The field ends at the marker, without its value; the rest is a field without a name.
        {"the end marker inside a value", "<FIELD NAME=\"E\"><VALUE>a</FIELD>b</VALUE></FIELD>", "E", ""},
    };
    // Line breaks and tabs in a value vanish with nothing put in their place, so "uno y", a line
    // break, a tab and "dos" give "uno ydos". Tags are matched by case: a lower-case start tag
    // loses the whole field, lower-case value tags lose only the value.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        vb::Collection campos =
            parser.colObtenerDatosXRP(dir.put("caso.xrp", "<FIELDS>" + c.campo + "</FIELDS>"), errores);
        ASSERT_FALSE(campos.isNothing());
        // A dropped field raises no error; it is just not there.
        if (!c.clave) {
            EXPECT_EQ(campos.Count(), 0);
            continue;
        }
        ASSERT_EQ(campos.Count(), 1);
        vb::Collection campo = campos.Sub(1L);
        EXPECT_EQ(vb::CStr(campo.Item("NOMBRE")), c.clave);
        EXPECT_EQ(vb::CStr(campo.Item("VALOR")), c.valor);
        // The start tag is cut at the blank inside the quotes, so DESC="dos palabras" keeps only
        // its first word, in upper case. The rest is no attribute, which leaves NAME and DESC as
        // the two counted.
        if (std::string(c.clave) == "Q") {
            EXPECT_EQ(vb::CStr(campo.Sub("PROPIEDADES").Sub("DESC").Item("VALOR")), "DOS");
            EXPECT_EQ(campo.Sub("PROPIEDADES").Count(), 2);
        }
    }
    EXPECT_TRUE(cajas.boxes().empty());
}

// Covers the online way: all three pages, each PAG record followed by its own CAM records, after a
// single DOC record.
TEST_F(ConversorFormatos, EveryPageIntoTheCallersCollection) {
    vb::Collection registros = vb::Collection::New();
    // An item placed beforehand shows that records are added at the end and that the caller's
    // collection is not cleared.
    registros.Add(vb::Variant("previo"));
    std::string rim;
    bool falta = false;
    // A field missing from the XRP file does not make the conversion fail: it returns true, sets
    // the flag and leaves that CAM record out.
    ASSERT_TRUE(Convertir(registros, rim, true, falta));
    EXPECT_TRUE(rim.empty());
    EXPECT_TRUE(falta);
    std::vector<std::string> esperado = {
        "previo",
        "DOC: CODIGO_APLICACION='APP' VERSION_APLICACION='V0100' VERSION_LIBRERIA='1.0.0' TIPO_EJEMPLAR='' "
        "REFERENCIA='' FECHA='2012/03/04' HORA='05:06:07'",
        kPagP1,
        strCAM("1000", "500", "12345678Z   ", "T"),
        strCAM("1000", "800", "  1.234,56", "I"),
        strCAM("1000", "1100", "José Pérez          ", "T"),
        "PAG: COD_PAGINA='13002C' PREIMPRESO_WMF='13002C.WMF' NUM_CAMPOS='1' NUM_HOJA='2' "
        "DESCRIPCION='Hoja d administración' GRUPO='' ID_CONTENIDO='' ORIENTACION='H' ESPECIAL='' "
        "IDENTIFICATIVO='' ID_PAG_FTO_COMUN=''",
        strCAM("500", "500", "C/ #Mayor# &amp; l#Esquina    ", "T"),
        "PAG: COD_PAGINA='13003C' PREIMPRESO_WMF='13003C.WMF' NUM_CAMPOS='1' NUM_HOJA='3' DESCRIPCION='Anexo' "
        "GRUPO='' ID_CONTENIDO='' ORIENTACION='V' ESPECIAL='' IDENTIFICATIVO='' ID_PAG_FTO_COMUN=''",
        strCAM("500", "500", "12345678Z   ", "T"),
    };
    // Text fields are filled with blanks on the right and amounts on the left: the tax number
    // grows from 9 to 12 characters, and 1.234,56 from 8 to 10. Entities count as written, so
    // "&amp;" takes five places in the address. The page code ends with the language letter.
    EXPECT_EQ(textos(registros), esperado);
    ASSERT_EQ(cajas.boxes().size(), 1u);
    EXPECT_EQ(cajas.boxes()[0].text,
              "Campo de impresión no encontrado. Código Númerico del campo: 4. Código XML: 'FALTA'.");
    // The error list receives the same text as the box, with a prefix naming the method. It is the
    // last entry because the parser's message on the repeated NIF comes before it.
    EXPECT_EQ(textos(errores).back(),
              "[ERR]:[booObtenerValorXRP]:Campo de impresión no encontrado. Código Númerico del campo: 4. "
              "Código XML: 'FALTA'.");
}

TEST_F(ConversorFormatos, OfflineGivesTheFirstPageIntoARecordFile) {
    // Suppresses only the message box for a missing field; the flag is still set, as the second
    // conversion below shows.
    conversor.booOmitirMsgCampoNoEncontrado(true);
    // Left as Nothing on purpose: that is what makes the converter write a record file.
    vb::Collection ninguna;
    std::string rim;
    bool falta = false;
    ASSERT_TRUE(Convertir(ninguna, rim, false, falta, "E"));
    ASSERT_FALSE(rim.empty());
    EXPECT_EQ(vb::Left(std::filesystem::path(rim).filename().string(), 3), "OLM");
    auto lineas = platform::splitLines(TestDir::read(rim));
    // One DOC, one PAG and the three CAM records of the first page; the other two pages are left
    // out.
    ASSERT_EQ(lineas.size(), 5u);
    EXPECT_EQ(vb::Left(lineas[0], 4), "DOC:");
    EXPECT_NE(lineas[1].find("COD_PAGINA='13001E' PREIMPRESO_WMF='13001E.WMF' NUM_CAMPOS='3'"), std::string::npos);
    EXPECT_NE(lineas[1].find("DESCRIPCION='Interesatuaren orria'"), std::string::npos);
    // The same position holds "José Pérez" in Spanish; in Basque it takes another value, filled
    // with blanks to the same 20 characters.
    EXPECT_EQ(lineas[4], strCAM("1000", "1100", "Jose Perez E        ", "T"));
    EXPECT_TRUE(cajas.boxes().empty());
    // An XRP file without fields converts: every position is reported missing, no CAM record.
    vb::Collection registros = vb::Collection::New();
    // Offline again but with a collection, so the records of the first page go there instead of to
    // a file.
    ASSERT_TRUE(Convertir(registros, rim, false, falta, "C", dir.put("vacio.xrp", "")));
    EXPECT_TRUE(falta);
    // Only DOC and PAG remain, and the PAG record says that it has no fields.
    ASSERT_EQ(registros.Count(), 2);
    EXPECT_NE(vb::CStr(registros.Item(2)).find("NUM_CAMPOS='0'"), std::string::npos);
}

// The document must be found exactly once: two rows for 130 fail just as no row for 999 does. In
// the last two cases the associated code RPX has no XML formats, and the column RP_ASOCIADO is
// missing from the heading.
TEST_F(ConversorFormatos, LoadFailuresAreReported) {
    struct Caso {
        std::string docs, fxml, modelo, informe;
    } casos[] = {
        {"ID_DOCUMENTO;RP_ASOCIADO\r\n130;A\r\n130;B\r\n", "", "130",
         "Error en la carga del fichero de documentos: Se cargaron 2 documentos."},
        {"", "", "999", "Error en la carga del fichero de documentos: Se cargaron 0 documentos."},
        {"ID_DOCUMENTO;RP_ASOCIADO\r\n130;RPX\r\n", "", "130",
         "Error en la carga del fichero de formato XML: Se cargaron 0 formatos XML."},
        {"ID_DOCUMENTO;OTRA\r\n130;A\r\n", "", "130", "[EJEC]:"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.informe);
        errores = vb::Collection::New();
        // An empty text in the case means the normal documents file; otherwise the text is written
        // to the test folder and used in its place.
        std::string docs = c.docs.empty() ? kDatos + "DOCS.TXT" : dir.put("DOCS.TXT", c.docs);
        vb::Collection registros = vb::Collection::New();
        std::string rim;
        bool falta = false;
        EXPECT_FALSE(conversor.booXRP_to_RIM(kDatos + "declaracion.xrp", docs, kDatos + "PAGS.TXT", kDatos + "CPOS.TXT",
                                             kDatos + "FXML.TXT", rim, "APP", "V0100", c.modelo, "C", true, registros,
                                             errores, falta));
        // A failed load leaves the caller's collection untouched, without even a DOC record.
        EXPECT_EQ(registros.Count(), 0);
        // Asserted first because back() on an empty vector is undefined.
        ASSERT_FALSE(textos(errores).empty());
        // Searched for as a part of the last message, since a prefix may come before it.
        EXPECT_NE(textos(errores).back().find(c.informe), std::string::npos) << textos(errores).back();
    }
}

// The records are wrapped in XML as SUBREG elements, numbered from 1 within a REG element.
TEST_F(ConversorFormatos, XmlResultOfThreeRecords) {
    std::string carpeta = dir / "def";
    std::filesystem::create_directories(carpeta);
    // The converter receives only the folder and looks for these four names in it. They are copied
    // because two of them are deleted further down.
    for (const char* f : {"DOCS.TXT", "PAGS.TXT", "CPOS.TXT", "FXML.TXT"})
        std::filesystem::copy_file(kDatos + f, carpeta + "/" + f);
    std::string resultado = dir / "resultado.xml";
    vb::Collection informe = vb::Collection::New();
    // Starts as true, so the check below proves that the call clears it.
    bool falta = true;
    ASSERT_TRUE(conversor.booGenerarXML_RIM(kDatos + "declaracion.xrp", carpeta, resultado, "APP", "V0100", "220", "C",
                                            informe, falta));
    EXPECT_FALSE(falta);
    std::string xml = TestDir::read(resultado);
    auto lineas = platform::splitLines(xml);
    // Opening and closing lines of IMPRESOS and REG, with the three records between them.
    ASSERT_EQ(lineas.size(), 7u);
    EXPECT_EQ(lineas[0], "<IMPRESOS>");
    EXPECT_EQ(lineas[1], "<REG NAME='1'>");
    EXPECT_EQ(vb::Left(lineas[2], 22), "<SUBREG ORDEN='1'>DOC:");
    // The record is escaped a second time for the XML: apostrophes become &apos;, each & becomes
    // &amp;, and accented letters turn into numeric references. The value was first cut to its
    // width of 20 characters as written, which falls inside "&gt;" and leaves "&gt" without its
    // semicolon.
    EXPECT_EQ(lineas[4],
              "<SUBREG ORDEN='3'>CAM: PX=&apos;100&apos; PY=&apos;100&apos; VALOR=&apos;&#209;and&#250; "
              "&amp;amp; &amp;lt;b&amp;gt&apos; TIPO=&apos;T&apos; PARTIDA_CONTADOR=&apos;&apos; "
              "PARTIDA_NUMERO=&apos;&apos; PARTIDA_SECUENCIA=&apos;&apos; PARTIDA_TIPO=&apos;&apos; "
              "PAGINA_DESGLOSE=&apos;&apos; TAG=&apos;&apos; LISTA_MARCA=&apos;&apos; "
              "LISTA_ID=&apos;&apos; LISTA_TIPO=&apos;&apos; LISTA_FTO_COMUN=&apos;&apos;</SUBREG>");
    EXPECT_EQ(lineas[6], "</IMPRESOS>");
    EXPECT_EQ(xml.substr(xml.size() - 2), "\r\n");
    // Needs xmllint on the machine. The output must be just the exit code 0, so a warning fails
    // the check too.
    EXPECT_EQ(capture("xmllint --noout '" + resultado + "' 2>&1; echo $?"), "0\n");

    // Missing files are reported straight to the report and nothing is written.
    std::filesystem::remove(carpeta + "/PAGS.TXT");
    std::filesystem::remove(carpeta + "/FXML.TXT");
    informe = vb::Collection::New();
    // The file from the first call has to go, or the final check would find it and fail.
    std::filesystem::remove(resultado);
    printx::B_FUN_IMAGEN::booLogActivo(false);
    EXPECT_FALSE(conversor.booGenerarXML_RIM(kDatos + "declaracion.xrp", carpeta, resultado, "APP", "V0100", "220", "C",
                                             informe, falta));
    // Both missing files are listed by one call, so the search does not stop at the first. With
    // the log off the messages still arrive, without the prefix seen in the other tests.
    EXPECT_EQ(textos(informe), (std::vector<std::string>{"No se encuentra: " + carpeta + "/PAGS.TXT",
                                                         "No se encuentra: " + carpeta + "/FXML.TXT"}));
    EXPECT_FALSE(std::filesystem::exists(resultado));
}

}  // namespace
