// The internet filing file: the exact text of a small run, its digest, the packed file, the
// limits, the faults of the print files, and the section writer's rules.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Encoding.h"
#include "platform/MessageBox.h"
#include "platform/tests/RunFolder.h"
#include "platform/tests/TestDir.h"
#include "printx/clsOlmMD5.h"
#include "printx/tests/DigestoDeReferencia.h"
#include "runtime/Strings.h"
#include "xmlimg/clsGestor_XML.h"

namespace {

using platform::testing::capture;
using platform::testing::TestDir;
using xmlimg::clsGestor_XML;

namespace fs = std::filesystem;

// The same key goes to the environment and to the digest class in SetUp, and the expected digests
// are computed with it; if one of them differed, the HASH comparisons would fail.
constexpr const char* kClave = "CLAVE DE PRUEBA";

// One layout row: type, order, name, counter, constant, processable, printable, table, pattern.
struct Fila {
    // The tests fill rows by position, so the order of these fields is part of every layout
    // written below; a new field belongs at the end, with a default.
    std::string tipo;
    int orden;
    std::string nombre;
    // Text and not a number, so that the load test can store "12,6" and "abc". A counter of 30
    // makes the writer look for the value keyed "K_30", the key that valores builds.
    std::string contador = "0";
    // In R0 and RC a constant is the value written, trimmed and ahead of the counter's: " 7 "
    // gives 7. In the data section a field with a constant is written empty, as FIJO shows.
    std::string valor = "";
    std::string tratable = "N";
    std::string imprimible = "N";
    // A name here makes the field repeat, once per row of the collection added under that same key
    // in the return's tables. Empty means a common field of the record.
    std::string tabla = "";
    // Pattern of the row number appended to the name: with "000" row 1 of LIN becomes LIN001, and
    // without a pattern row 1 of B becomes B1.
    std::string fto = "";
    // Empty counts as yes; "N" or "n" keeps the field out of the file. In the table BILING comes
    // before GENERABLE, the reverse of the order here, so the two are easily swapped when a row is
    // written by position.
    std::string generable = "";
    std::string biling = "";
};

// The layout of the golden run: R0 with the fixed values and a run value, RC with a constant and
// the digest, RI in header form, RP with a plain, an always-empty and a table field.
const std::vector<Fila> kFormato = {
    {"R0", 10, "FCREAC"},
    {"R0", 20, "HCREAC"},
    {"R0", 30, "VERSION"},
    {"R0", 40, "LOTE", "900"},
    {"RC", 50, "TIPO", "0", "NET"},
    {"RC", 60, "HASH"},
    {"RI", 70, "NIF", "1"},
    {"RI", 80, "NOMBRE", "2"},
    {"RI", 90, "VACIO", "3"},
    {"RP", 100, "BASE", "30", "", "S", "S"},
    {"RP", 110, "LIN", "40", "", "N", "S", "DET", "000"},
    {"RP", 120, "FIJO", "30", "V", "S", "N"},
    {"RP", 130, "TOTAL", "60", "", "S", "S"},
};

// Puts the quotes round an SQL text without doubling quotes inside it, so the values of a test
// layout must hold no single quote.
std::string q(const std::string& s) { return "'" + s + "'"; }

// Makes a new database with the layout table and one row per entry. OBJETO, PROPIEDAD, TIPO_DATO
// and LONGITUD get the same filler in every row, so no test here depends on them.
void crearFormato(const std::string& p_strRuta, const std::vector<Fila>& p_filas) {
    auto db = platform::Database::create(p_strRuta);
    // ORDEN is the one INTEGER column because the load sorts by it: as text, 100 would come before
    // 90 and the RP fields before those of RI. The others are TEXT so that odd values reach the
    // loader unchanged.
    std::string sql =
        "CREATE TABLE MI_FORMATO_XML (TIPO_REG TEXT, ORDEN INTEGER, NOMBRE TEXT, CONTADOR TEXT, VALOR TEXT, "
        "OBJETO TEXT, PROPIEDAD TEXT, TRATABLE TEXT, IMPRIMIBLE TEXT, TIPO_DATO TEXT, LONGITUD TEXT, TABLA TEXT, "
        "FTO TEXT, BILING TEXT, GENERABLE TEXT);\n";
    // The values follow the column order of the CREATE TABLE above, not the field order of Fila; a
    // column added there needs its value at the same place here.
    for (const Fila& f : p_filas)
        sql += "INSERT INTO MI_FORMATO_XML VALUES (" + q(f.tipo) + ", " + std::to_string(f.orden) + ", " + q(f.nombre) +
               ", " + q(f.contador) + ", " + q(f.valor) + ", 'OBJ', 'PROP', " + q(f.tratable) + ", " + q(f.imprimible) +
               ", 'TEXTO', '10', " + q(f.tabla) + ", " + q(f.fto) + ", " + q(f.biling) + ", " + q(f.generable) + ");\n";
    db->executeScript(sql);
    // Closed here because the callers open the same path again themselves.
    db->close();
}

// Builds a record's values: the pair {30, "0,00"} is stored under the key "K_30", where a layout
// field with counter 30 finds it. A number left out stands for a missing value, which is not the
// same as an empty one: it brings a box.
vb::Collection valores(const std::vector<std::pair<int, std::string>>& p_pares) {
    vb::Collection c = vb::Collection::New();
    for (const auto& [contador, valor] : p_pares) c.Add(vb::Variant(valor), "K_" + std::to_string(contador));
    return c;
}

// Items without keys, so their position is what counts: the second text of a return's list comes
// out as SUBREG ORDEN='2' in DATOS.
vb::Collection textos(const std::vector<std::string>& p_textos) {
    vb::Collection c = vb::Collection::New();
    for (const std::string& t : p_textos) c.Add(vb::Variant(t));
    return c;
}

// The text of a print file as the print engine writes it: CP1252, CR LF after every line.
std::string impreso(const std::vector<std::string>& p_lineas) {
    // An empty list gives an empty text, which the fault cases use for a print file of no bytes.
    std::string s;
    for (const std::string& l : p_lineas) s += platform::toCp1252(l) + "\r\n";
    return s;
}

// Unlike impreso it leaves the text in the source's encoding; an expectation with accented letters
// has to go through toCp1252 before it is compared with the file.
std::string crlf(const std::vector<std::string>& p_lineas) {
    std::string s;
    for (const std::string& l : p_lineas) s += l + "\r\n";
    return s;
}

// Gives each test its own folder, key and fixed clock, and the steps of a run in their order:
// cargar first, then agregar for the returns, then generar. The layout has to be there before a
// return is added, since its sections are written from it.
class Gestor_XML : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("ZEPRA_MARK_KEY", kClave, 1);
        // Set besides the environment variable, so that the digest class works with the test's key
        // even if it had already been given another one in this process.
        printx::clsOlmMD5::strClavePorDefecto(kClave);
        fs::create_directories(dir / "Temp");
        // 4 March 2011, 05:06:07 is where the golden text gets FCREAC 20110304 and HCREAC 050607;
        // the single digits also show that both are filled with zeros.
        platform::setClock([] { return vb::Date::fromParts(2011, 3, 4, 5, 6, 7); });
    }
    // Takes the fixed time out again so that it does not outlast the test.
    void TearDown() override { platform::setClock({}); }

    // A writer with the layout loaded and the copy of the NET text in the test folder.
    void cargar(clsGestor_XML& p_xml, const std::vector<Fila>& p_filas = kFormato) {
        // The counter gives every call a new file, formato1.mdb, formato2.mdb and so on: a test
        // may load several writers, and CREATE TABLE would fail on a database that already has the
        // table.
        const std::string bd = dir / ("formato" + std::to_string(++m_bases) + ".mdb");
        crearFormato(bd, p_filas);
        auto db = platform::Database::open(bd, false, true);
        ASSERT_TRUE(p_xml.booCargarFormato(db, "MI_FORMATO_XML"));
        // The default path lies in the program's folder; olmnet reads the copy from the test
        // folder, so without this line the tests would look at the wrong place.
        p_xml.strOLMNET(dir / "OLMNET.TXT");
        // Raised from the default of 10000 bytes so that size plays no part except where a test
        // sets its own limit, which it must do after this call.
        p_xml.lngMaxTamaño(2000000);
        // One above the default of 100. The test of the number of returns depends on this value:
        // 101 pass and 102 give E1.
        p_xml.lngMaxDeclaraciones(101);
    }

    // AddDeclaracion takes non-const references, which temporaries cannot bind to; the by-value
    // parameters here let the tests pass collections built in the call. The return is added
    // without the presenter flag.
    void agregar(clsGestor_XML& p_xml, vb::Collection p_datos, vb::Collection p_tablas, vb::Collection p_pdf,
                 const std::string& p_strImpreso, int32_t p_lngComienzo = 1) {
        p_xml.AddDeclaracion(p_datos, p_tablas, p_pdf, false, p_strImpreso, p_lngComienzo);
    }

    // The two returns of the golden run and their print files.
    void agregarDosDeclaraciones(clsGestor_XML& p_xml) {
        // A table is a collection of rows, and each row a collection of values by counter. The
        // row's position gives its number, so A becomes LIN001 and B becomes LIN002.
        vb::Collection det1 = vb::Collection::New();
        det1.Add(valores({{40, "A"}}));
        det1.Add(valores({{40, "B"}}));
        vb::Collection tablas1 = vb::Collection::New();
        // The key has to be the table name of the layout's LIN field; under another key the rows
        // would not be found and a box would be shown.
        tablas1.Add(det1, "DET");
        // The first two pages carry GRUPO 'a' and 'A ' and still end up in one group, which shows
        // that case and a trailing blank do not separate groups; 'B' opens the second.
        const std::string imp1 = dir.put(
            "imp1.txt",
            impreso({"DOC: CODIGO='130'", "PAG: CODIGO='13001' GRUPO='a'", "CAM: X='1'",
                     "PAG: CODIGO='13002' GRUPO='A '", "CAM: X='2'", "PAG: CODIGO='13003' GRUPO='B'", "CAM: X='3'"}));
        // The blank value 3 gives an element without content, while the blanks round " 1.000,00 "
        // are kept in the data section. FIJO has counter 30 as well, yet its constant keeps this
        // amount out of it.
        agregar(p_xml,
                valores({{1, "11111111H"}, {2, "MUÑOZ PÉREZ, ANA"}, {3, "  "}, {30, " 1.000,00 "}, {60, "250,00"}}),
                tablas1, textos({"PDF1"}), imp1);

        vb::Collection det2 = vb::Collection::New();
        det2.Add(valores({{40, "Z"}}));
        vb::Collection tablas2 = vb::Collection::New();
        tablas2.Add(det2, "DET");
        const std::string imp2 = dir.put("imp2.txt", impreso({"DOC: CODIGO='130'", "PAG: CODIGO='13001' GRUPO='A'"}));
        // Value 60 is present but empty, so TOTAL is written as an element without content and no
        // box appears; were the key missing, the run would show one.
        agregar(p_xml, valores({{1, "22222222J"}, {2, "ETXEBERRIA"}, {3, ""}, {30, "0,00"}, {60, ""}}), tablas2,
                textos({"PDF2a", "PDF2b"}), imp2);
    }

    // p_lngNum is the number of print files announced, which has to match the returns added or the
    // run ends with E3. Here packing comes before the per-page flag, the other way round from
    // booGenerarFichero.
    bool generar(clsGestor_XML& p_xml, const std::string& p_strFichero, int32_t p_lngNum, bool p_booComprimir,
                 bool p_booPorPagina = false, const std::string& p_strLote = "L-1") {
        // Counter 900 is LOTE in the golden layout, the one field of R0 there that takes its value
        // from the run; the version comes from "1", "2", "15" as 010215.
        vb::Collection run = valores({{900, p_strLote}});
        return p_xml.booGenerarFichero(p_strFichero, run, p_booPorPagina, p_lngNum, "1", "2", "15", p_booComprimir);
    }

    // The raw bytes in Windows-1252, comparable with the stored file but not directly with
    // accented literals of this source.
    std::string olmnet() const { return TestDir::read(dir / "OLMNET.TXT"); }

    // The boxes' texts, for a short failure message.
    static std::vector<std::string> textosCajas(const platform::ScopedMessageRecorder& p_rec) {
        std::vector<std::string> t;
        for (const auto& b : p_rec.boxes()) t.push_back(b.title + "|" + b.text);
        return t;
    }

    TestDir dir;
    int m_bases = 0;
};

// The body as the digest sees it. LIN stands after TOTAL despite its lower ORDEN, because table
// rows follow the common fields. DOC is repeated at the head of every group. A file's first group
// takes the file's place in the run, so file 1 gives groups 1 and 2 and file 2 starts at 2 again.
// The last line has no CR LF.
const std::string kCuerpo = crlf({
                                "<R0>",
                                "<FCREAC>20110304</FCREAC>",
                                "<HCREAC>050607</HCREAC>",
                                "<VERSION>010215</VERSION>",
                                "<LOTE>L-1</LOTE>",
                                "</R0>",
                                "<RD NUMERO='2'>",
                                "<DECLAR NAME='1'>",
                                "<RI>",
                                "<NIF>11111111H</NIF>",
                                "<NOMBRE>MUÑOZ PÉREZ, ANA</NOMBRE>",
                                "<VACIO />",
                                "</RI>",
                                "<RP>",
                                "<CMP ID='BASE' IMP='S' PRC='S'> 1.000,00 </CMP>",
                                "<CMP ID='FIJO' IMP='N' PRC='S' />",
                                "<CMP ID='TOTAL' IMP='S' PRC='S'>250,00</CMP>",
                                "<CMP ID='LIN001' IMP='S' PRC='N'>A</CMP>",
                                "<CMP ID='LIN002' IMP='S' PRC='N'>B</CMP>",
                                "</RP>",
                                "</DECLAR>",
                                "<DECLAR NAME='2'>",
                                "<RI>",
                                "<NIF>22222222J</NIF>",
                                "<NOMBRE>ETXEBERRIA</NOMBRE>",
                                "<VACIO />",
                                "</RI>",
                                "<RP>",
                                "<CMP ID='BASE' IMP='S' PRC='S'>0,00</CMP>",
                                "<CMP ID='FIJO' IMP='N' PRC='S' />",
                                "<CMP ID='TOTAL' IMP='S' PRC='S' />",
                                "<CMP ID='LIN001' IMP='S' PRC='N'>Z</CMP>",
                                "</RP>",
                                "</DECLAR>",
                                "</RD>",
                                "<DATOS>",
                                "<REG NAME='1'>",
                                "<SUBREG ORDEN='1'>PDF1</SUBREG>",
                                "</REG>",
                                "<REG NAME='2'>",
                                "<SUBREG ORDEN='1'>PDF2a</SUBREG>",
                                "<SUBREG ORDEN='2'>PDF2b</SUBREG>",
                                "</REG>",
                                "</DATOS>",
                                "<IMPRESOS>",
                                "<REG NAME='1'>",
                                "<SUBREG ORDEN='1'>DOC: CODIGO='130'</SUBREG>",
                                "<SUBREG ORDEN='2'>PAG: CODIGO='13001' GRUPO='a'</SUBREG>",
                                "<SUBREG ORDEN='3'>CAM: X='1'</SUBREG>",
                                "<SUBREG ORDEN='4'>PAG: CODIGO='13002' GRUPO='A '</SUBREG>",
                                "<SUBREG ORDEN='5'>CAM: X='2'</SUBREG>",
                                "</REG>",
                                "<REG NAME='2'>",
                                "<SUBREG ORDEN='1'>DOC: CODIGO='130'</SUBREG>",
                                "<SUBREG ORDEN='2'>PAG: CODIGO='13003' GRUPO='B'</SUBREG>",
                                "<SUBREG ORDEN='3'>CAM: X='3'</SUBREG>",
                                "</REG>",
                                "<REG NAME='2'>",
                                "<SUBREG ORDEN='1'>DOC: CODIGO='130'</SUBREG>",
                                "<SUBREG ORDEN='2'>PAG: CODIGO='13001' GRUPO='A'</SUBREG>",
                                "</REG>",
                            }) +
                            "</IMPRESOS>";

// The CR LF before the closing ENVIO belongs to the envelope and not to the body, so it is added
// here and stays out of the digest.
std::string netEsperado(const std::string& p_strHash) {
    return crlf({"<ENVIO>", "<RC>", "<TIPO>NET</TIPO>", "<HASH>" + p_strHash + "</HASH>", "</RC>"}) + kCuerpo +
           "\r\n</ENVIO>\r\n";
}

TEST_F(Gestor_XML, TheNetTextOfTwoReturnsIsExactAndItsDigestCoversKeyAndBody) {
    platform::ScopedMessageRecorder rec;
    const std::string destino = dir / "ENVIO1.TXT";
    {
        // The inner block ends the writer's life before the checks, because its destructor deletes
        // the returns file; with the writer alive the check for leftover files would find it.
        clsGestor_XML xml;
        cargar(xml);
        agregarDosDeclaraciones(xml);
        ASSERT_TRUE(generar(xml, destino, 2, false));
        EXPECT_EQ(xml.strCodigoError(), "");
    }
    EXPECT_TRUE(rec.boxes().empty()) << ::testing::PrintToString(textosCajas(rec));

    const std::string net = TestDir::read(destino);
    const std::string cuerpo = platform::toCp1252(kCuerpo);
    // The digest: the keyed digest of the body, read by the second digest.
    const size_t h = net.find("<HASH>");
    // Has to stop the test: with npos, h + 6 would wrap round to 5 and the lines below would
    // compare an unrelated piece of text.
    ASSERT_NE(h, std::string::npos);
    // "<HASH>" is 6 characters long and the digest has 32. It is compared with a separate
    // implementation, so an error in the writer's own digest cannot confirm itself.
    EXPECT_EQ(net.substr(h + 6, 32), printx::testing::DigestoDeReferencia::fichero(cuerpo, std::string(kClave)));
    // The digest found is put into the expected text, so this line checks everything except the
    // digest, which the line before has checked.
    EXPECT_EQ(net, platform::toCp1252(netEsperado(net.substr(h + 6, 32))));
    // D1 and C9 are Ñ and É in Windows-1252, one byte each; UTF-8 would have two.
    EXPECT_NE(net.find("MU\xD1OZ P\xC9REZ"), std::string::npos) << "written in CP1252";
    EXPECT_EQ(olmnet(), net);

    // The treasury's reader takes it as XML once it is read in its code page.
    EXPECT_EQ(capture("iconv -f CP1252 -t UTF-8 '" + destino + "' | xmllint --noout - 2>&1; echo rc=$?"), "rc=0\n");

    // The print files were read and deleted; no temporary file is left behind.
    EXPECT_FALSE(fs::exists(dir / "imp1.txt"));
    EXPECT_FALSE(fs::exists(dir / "imp2.txt"));
    EXPECT_TRUE(platform::testing::madeInRunFolder().empty());
}

// Bodies whose last block holds 64, 56 or 63 bytes: the HASH is the suite's keyed digest, which
// for them is not the RFC 1321 one, as the treasury checks it.
TEST_F(Gestor_XML, TheHashOfABodyOfWholeBlocksIsTheSuitesDigest) {
    platform::ScopedMessageRecorder rec;
    // Size in the file's code page, not in the source's: Ñ and É count one byte there, and the
    // filling below depends on the exact length.
    const size_t golden = platform::toCp1252(kCuerpo).size();
    for (size_t resto : {0, 56, 63}) {
        SCOPED_TRACE(resto);
        // Each 9 added to LOTE makes the body one byte longer. With a golden size of 10 modulo 64
        // and a target of 56, (56 + 64 - 10) % 64 gives 46 nines, and 10 + 46 is 56. The added 64
        // keeps the unsigned subtraction from going below zero.
        const std::string lote = "L-1" + std::string((resto + 64 - golden % 64) % 64, '9');
        const std::string destino = dir / "ENVIO1.TXT";
        {
            clsGestor_XML xml;
            cargar(xml);
            // Repeated in every round because a run deletes the print files it has read.
            agregarDosDeclaraciones(xml);
            ASSERT_TRUE(generar(xml, destino, 2, false, false, lote));
        }
        const std::string net = TestDir::read(destino);
        const size_t h = net.find("<HASH>"), inicio = net.find("</RC>\r\n"), fin = net.rfind("\r\n</ENVIO>");
        ASSERT_TRUE(h != std::string::npos && inicio != std::string::npos && fin != std::string::npos) << net;
        // Skips the 7 bytes of "</RC>" and its CR LF and stops before the CR LF of the closing
        // ENVIO, which leaves exactly the bytes under the digest.
        const std::string cuerpo = net.substr(inicio + 7, fin - inicio - 7);
        // Confirms that the filling reached the wanted length; otherwise the round would pass
        // without testing its case.
        ASSERT_EQ(cuerpo.size() % 64, resto);
        const std::string hash = printx::testing::DigestoDeReferencia::fichero(cuerpo, std::string(kClave));
        EXPECT_EQ(net.substr(h + 6, 32), hash);
        // The 15 characters of the key are filled with 49 blanks to one block of 64 bytes and put
        // before the body. The standard MD5 of that must differ from the HASH, so a writer changed
        // to the standard algorithm would fail here.
        std::string bloque(kClave);
        bloque.resize(64, ' ');
        EXPECT_NE(hash, platform::testing::md5sum(dir.put("rfc", bloque + cuerpo)));
    }
    EXPECT_TRUE(rec.boxes().empty()) << ::testing::PrintToString(textosCajas(rec));
}

TEST_F(Gestor_XML, PackingGivesOneEntryWithTheNetTextAndIgnoresALeftoverOfItsName) {
    platform::ScopedMessageRecorder rec;
    // A file of an earlier run under the NET text's name is neither appended to nor removed.
    const std::string resto = dir.put("Temp/ENVIO1_TXT.tmp", "RESTO DE OTRA EJECUCION\r\n");
    const std::string destino = dir / "ENVIO1.TXT";
    {
        clsGestor_XML xml;
        cargar(xml);
        agregarDosDeclaraciones(xml);
        ASSERT_TRUE(generar(xml, destino, 2, true));
    }
    EXPECT_TRUE(rec.boxes().empty()) << ::testing::PrintToString(textosCajas(rec));
    EXPECT_EQ(capture("unzip -t '" + destino + "' >/dev/null 2>&1; echo $?"), "0\n");
    // The entry is named after the target file: the dot of ENVIO1.TXT becomes an underscore and
    // .tmp is added.
    EXPECT_EQ(capture("unzip -Z1 '" + destino + "'"), "ENVIO1_TXT.tmp\n");
    const std::string net = capture("unzip -p '" + destino + "'");
    // Packing must not change a byte: the entry is the same text as the copy kept at strOLMNET.
    EXPECT_EQ(net, olmnet());
    // The 9 bytes are "<ENVIO>" and its CR LF: the text starts with the envelope, with no
    // declaration and nothing of the leftover before it.
    EXPECT_EQ(net.substr(0, 9), "<ENVIO>\r\n");
    EXPECT_EQ(TestDir::read(resto), "RESTO DE OTRA EJECUCION\r\n");
    EXPECT_TRUE(platform::testing::madeInRunFolder().empty());
}

TEST_F(Gestor_XML, TheDigestStepLeavesTheBodyAsItWasAndNamesTheEntryAfterTheFile) {
    platform::ScopedMessageRecorder rec;
    clsGestor_XML xml;
    cargar(xml);
    const std::string cuerpo = dir.put("cuerpo.txt", "<R0>\r\n</R0>");
    // Calls the NET step on its own with a body made by hand; it needs the layout loaded for RC
    // but no return added.
    ASSERT_TRUE(xml.booCrearFicNet(cuerpo, dir / "X", true));
    EXPECT_EQ(TestDir::read(cuerpo), "<R0>\r\n</R0>");
    // A target without an extension keeps the underscore with nothing after it, so "X" gives
    // "X_.tmp".
    EXPECT_EQ(capture("unzip -Z1 '" + (dir / "X") + "'"), "X_.tmp\n");
    // 23 bytes: 11 of the body, 2 of the CR LF that joins it to the envelope, 8 of the closing tag
    // and 2 of its CR LF.
    EXPECT_EQ(olmnet().substr(olmnet().size() - 23), "<R0>\r\n</R0>\r\n</ENVIO>\r\n");
}

TEST_F(Gestor_XML, UpTo101ReturnsMakeAFileAndOneMoreNone) {
    // The limit set in cargar is 101, so these are the last number accepted and the first refused.
    for (int n : {101, 102}) {
        SCOPED_TRACE(n);
        platform::ScopedMessageRecorder rec;
        const std::string destino = dir / ("LOTE" + std::to_string(n) + ".ZIP");
        clsGestor_XML xml;
        cargar(xml);
        for (int i = 0; i < n; ++i)
            agregar(xml, valores({{1, "N" + std::to_string(i)}, {2, "X"}, {3, "Y"}, {30, "1"}, {60, "2"}}),
                    vb::Collection::New(), textos({"P"}), "");
        rec->boxes.clear();  // the empty table collection's boxes are not the point here
        // The returns have an empty print file path, and it still counts towards the number
        // announced: 101 against 101 agrees and the run succeeds without any print file on disk.
        EXPECT_EQ(generar(xml, destino, n, true), n == 101);
        EXPECT_EQ(xml.strCodigoError(), n == 101 ? "" : "E1");
        EXPECT_EQ(fs::exists(destino), n == 101);
        if (n == 101) { EXPECT_NE(capture("unzip -p '" + destino + "'").find("<RD NUMERO='101'>"), std::string::npos); }
    }
}

TEST_F(Gestor_XML, PrintFilesOtherThanAnnouncedFailWithE3AndLeaveNoFile) {
    platform::ScopedMessageRecorder rec;
    // An earlier file at the path stays as it was.
    const std::string destino = dir.put("ENVIO1.TXT", "ANTERIOR");
    clsGestor_XML xml;
    cargar(xml);
    agregarDosDeclaraciones(xml);
    // A third return against two announced. Its empty path counts as well, so the comparison is 3
    // against 2.
    agregar(xml, valores({{1, "3"}, {2, "X"}, {3, "Y"}, {30, "1"}, {60, "2"}}), vb::Collection::New(), textos({}), "");
    EXPECT_FALSE(generar(xml, destino, 2, true));
    EXPECT_EQ(xml.strCodigoError(), "E3");
    EXPECT_EQ(TestDir::read(destino), "ANTERIOR");
    // The last run's copy shows what was written: the returns and no IMPRESOS block.
    EXPECT_NE(olmnet().find("<RD NUMERO='3'>"), std::string::npos);
    // The empty line arises because </DATOS> ends with its own CR LF and the envelope adds another
    // before closing; normally </IMPRESOS> comes last and has none.
    EXPECT_NE(olmnet().find("</DATOS>\r\n\r\n</ENVIO>\r\n"), std::string::npos);
    EXPECT_EQ(olmnet().find("<IMPRESOS>"), std::string::npos);
}

TEST_F(Gestor_XML, FaultsOfAPrintFileFailTheRunAndLeaveNoFile) {
    struct Caso {
        const char* nombre;
        std::vector<std::string> lineas;  // empty: no print file at all
        const char* codigo;
        const char* caja;  // start of the box shown, or "" for none
    };
    // Two kinds of failure: a print file whose content is missing or out of order gives E3 without
    // a box, while a line that cannot be split or a file that cannot be found gives a box and
    // leaves the code empty.
    const std::vector<Caso> casos = {
        {"first record is a field", {"CAM: X='1'", "DOC: A='1'", "PAG: GRUPO='1'"}, "E3", ""},
        {"empty print file", {}, "E3", ""},
        {"line without a type",
         {"DOC: A='1'", "PAG: GRUPO='1'", "SIN TIPO"},
         "",
         "Error al descomponer el registro 'SIN TIPO'."},
        {"missing print file",
         {"-"},
         "",
         "Error al agregar la generación de información de los impresos al fichero XML: No se encuentra '"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        platform::ScopedMessageRecorder rec;
        const std::string destino = dir / "ENVIO1.TXT";
        clsGestor_XML xml;
        cargar(xml);
        std::string fichero = dir / "impreso.txt";
        // The single line "-" marks the case without a file; it is removed in case an earlier
        // round left one under this name. An empty list still writes a file, of no bytes.
        if (c.lineas == std::vector<std::string>{"-"})
            fs::remove(fichero);
        else
            dir.put("impreso.txt", impreso(c.lineas));
        agregar(xml, valores({{1, "1"}, {2, "X"}, {3, "Y"}, {30, "1"}, {60, "2"}}), vb::Collection::New(),
                textos({"P"}), fichero);
        // Adding the return without its DET table has already shown a box; clearing it leaves the
        // boxes of the run alone to be counted.
        rec->boxes.clear();
        EXPECT_FALSE(generar(xml, destino, 1, true));
        EXPECT_EQ(xml.strCodigoError(), c.codigo);
        EXPECT_FALSE(fs::exists(destino));
        if (*c.caja) {
            ASSERT_EQ(rec.boxes().size(), 1u);
            // Finding the text at position 0 means that the box begins with it; the rest holds a
            // path that changes with the test folder.
            EXPECT_EQ(rec.boxes()[0].text.rfind(c.caja, 0), 0u) << rec.boxes()[0].text;
        } else {
            EXPECT_TRUE(rec.boxes().empty()) << ::testing::PrintToString(textosCajas(rec));
        }
        // Nothing was written outside a group.
        EXPECT_EQ(olmnet().find("<IMPRESOS>\r\n<SUBREG"), std::string::npos);
    }
}

TEST_F(Gestor_XML, PageGroupsFollowTheHeldDocumentAndTheGroupingMode) {
    struct Caso {
        const char* nombre;
        bool porPagina;
        // Two files in each case, so that it shows what passes from one to the next: the second
        // does not inherit the first one's DOC, and without one of its own its groups start with
        // an empty SUBREG.
        std::vector<std::string> fichero1, fichero2;
        std::string impresos;
    };
    const std::vector<Caso> casos = {
        {"a second DOC replaces the held one; a file without DOC opens groups with an empty SUBREG",
         false,
         {"DOC: N='1'", "PAG: GRUPO='1'", "DOC: N='2'", "PAG: GRUPO='2'"},
         {"PAG: GRUPO='1'", "CAM: X='1'"},
         crlf({"<REG NAME='1'>", "<SUBREG ORDEN='1'>DOC: N='1'</SUBREG>", "<SUBREG ORDEN='2'>PAG: GRUPO='1'</SUBREG>",
               "</REG>", "<REG NAME='2'>", "<SUBREG ORDEN='1'>DOC: N='2'</SUBREG>",
               "<SUBREG ORDEN='2'>PAG: GRUPO='2'</SUBREG>", "</REG>", "<REG NAME='2'>", "<SUBREG ORDEN='1'></SUBREG>",
               "<SUBREG ORDEN='2'>PAG: GRUPO='1'</SUBREG>", "<SUBREG ORDEN='3'>CAM: X='1'</SUBREG>", "</REG>"})},
        {"one group per page numbers every file's groups from 1",
         true,
         {"DOC: N='1'", "PAG: GRUPO='1'", "PAG: GRUPO='1'"},
         {"DOC: N='2'", "PAG: GRUPO='7'"},
         crlf({"<REG NAME='1'>", "<SUBREG ORDEN='1'>DOC: N='1'</SUBREG>", "<SUBREG ORDEN='2'>PAG: GRUPO='1'</SUBREG>",
               "</REG>", "<REG NAME='2'>", "<SUBREG ORDEN='1'>DOC: N='1'</SUBREG>",
               "<SUBREG ORDEN='2'>PAG: GRUPO='1'</SUBREG>", "</REG>", "<REG NAME='1'>",
               "<SUBREG ORDEN='1'>DOC: N='2'</SUBREG>", "<SUBREG ORDEN='2'>PAG: GRUPO='7'</SUBREG>", "</REG>"})},
        {"a file with a document and no page opens no group and closes none",
         false,
         {"DOC: N='1'"},
         {"DOC: N='2'", "PAG: GRUPO='X'"},
         crlf({"<REG NAME='2'>", "<SUBREG ORDEN='1'>DOC: N='2'</SUBREG>", "<SUBREG ORDEN='2'>PAG: GRUPO='X'</SUBREG>",
               "</REG>"})},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        platform::ScopedMessageRecorder rec;
        clsGestor_XML xml;
        cargar(xml);
        // The name comes from a comparison turned into 1 or 0, so the first file is imp1.txt and
        // the second imp0.txt; they need different names because both must exist until the run
        // reads them.
        for (const auto* lineas : {&c.fichero1, &c.fichero2})
            agregar(xml, valores({{1, "1"}, {2, "X"}, {3, "Y"}, {30, "1"}, {60, "2"}}), vb::Collection::New(),
                    textos({}), dir.put("imp" + std::to_string(lineas == &c.fichero1) + ".txt", impreso(*lineas)));
        rec->boxes.clear();
        EXPECT_TRUE(generar(xml, dir / "ENVIO1.TXT", 2, false, c.porPagina));
        EXPECT_TRUE(rec.boxes().empty()) << ::testing::PrintToString(textosCajas(rec));
        const std::string net = olmnet();
        const size_t a = net.find("<IMPRESOS>\r\n");
        const size_t b = net.find("</IMPRESOS>");
        ASSERT_NE(a, std::string::npos);
        ASSERT_NE(b, std::string::npos);
        // "<IMPRESOS>" and its CR LF take 12 bytes; what remains up to the closing tag is the
        // groups alone.
        EXPECT_EQ(net.substr(a + 12, b - a - 12), c.impresos);
    }
}

TEST_F(Gestor_XML, AStoredFileOfTheLimitStaysAndOneByteMoreGivesE2) {
    // The same run three times: once to learn its size, then at the limit and one byte under it.
    auto ejecutar = [&](int32_t p_lngMax, bool p_booComprimir, std::string& p_strCodigo) {
        platform::ScopedMessageRecorder rec;
        clsGestor_XML xml;
        cargar(xml);
        // After cargar, which would otherwise put its own 2000000 back.
        xml.lngMaxTamaño(p_lngMax);
        agregarDosDeclaraciones(xml);
        // Removed before each run so that a copy found afterwards was made by that run and not by
        // the one before.
        fs::remove(dir / "OLMNET.TXT");
        bool ok = generar(xml, dir / "ENVIO1.TXT", 2, p_booComprimir);
        p_strCodigo = xml.strCodigoError();
        return ok;
    };
    std::string codigo;
    ASSERT_TRUE(ejecutar(2000000, false, codigo));
    const auto tam = static_cast<int32_t>(fs::file_size(dir / "ENVIO1.TXT"));
    fs::remove(dir / "ENVIO1.TXT");

    // The limit is inclusive: a file of exactly lngMaxTamaño bytes is accepted.
    EXPECT_TRUE(ejecutar(tam, false, codigo));
    EXPECT_EQ(fs::file_size(dir / "ENVIO1.TXT"), static_cast<uintmax_t>(tam));
    // A failed run leaves no filing file under its name, not even an earlier run's.
    dir.put("ENVIO1.TXT", "de una ejecución anterior");

    EXPECT_FALSE(ejecutar(tam - 1, false, codigo));
    EXPECT_EQ(codigo, "E2");
    EXPECT_FALSE(fs::exists(dir / "ENVIO1.TXT"));
    // The copy has its full size although the run failed, so it is written before the size of the
    // stored file is judged.
    EXPECT_EQ(static_cast<int32_t>(fs::file_size(dir / "OLMNET.TXT")), tam);

    dir.put("ENVIO1.TXT", "de una ejecución anterior");
    // With packing the limit applies to the zip. Its headers alone take 126 bytes with the
    // 14-character entry name twice in them, so no content could fit within 100.
    EXPECT_FALSE(ejecutar(100, true, codigo));
    EXPECT_EQ(codigo, "E2");
    EXPECT_FALSE(fs::exists(dir / "ENVIO1.TXT"));
    EXPECT_TRUE(fs::exists(dir / "OLMNET.TXT"));
    EXPECT_TRUE(platform::testing::madeInRunFolder().empty());
}

TEST_F(Gestor_XML, TheSectionWriterChoosesNamesAndValuesByItsRules) {
    // R0 with fields A (common), B (table T), C (common); RP2 with a table field numbered from
    // 5 in three digits; RC with a field that takes no constant.
    const std::vector<Fila> formato = {
        {"R0", 1, "A", "1"},
        {"R0", 2, "B", "2", "", "N", "N", "T"},
        {"R0", 3, "C", "3"},
        {"R0", 4, "FCREAC", "0", "20110101"},
        {"R0", 5, "SIETE", "1", " 7 "},
        {"R0", 6, "NOGEN", "1", "", "N", "N", "", "", "n"},
        {"R0", 7, "FALTA", "99"},
        {"RC", 10, "HASH"},
        {"RC", 11, "OTRO", "5"},
        {"RI", 20, "X", "1"},
        {"RP2", 30, "LIN", "4", "", "S", "N", "L", "000"},
        {"RP2", 31, "FALTA", "4", "", "S", "N", "NO_HAY"},
    };
    platform::ScopedMessageRecorder rec;
    clsGestor_XML xml;
    cargar(xml, formato);
    // Before AddDeclaracion, which writes the data section at once. The section still comes out
    // under the tag RP.
    xml.strNomRegistroP("RP2");
    vb::Collection l = vb::Collection::New();
    // Markup characters on purpose: the writer does not escape, so the expected text holds them as
    // they are.
    l.Add(valores({{4, "<&>"}}));
    l.Add(valores({{4, " a b "}}));
    vb::Collection tablas = vb::Collection::New();
    tablas.Add(l, "L");
    // Numbering starts at 5, so the two rows are LIN005 and LIN006. The variable is passed by
    // reference, and the check after the call makes sure that it comes back unchanged.
    int32_t comienzo = 5;
    vb::Collection datos = valores({{1, "x"}});
    vb::Collection pdf = textos({});
    xml.AddDeclaracion(datos, tablas, pdf, false, "", comienzo);
    EXPECT_EQ(comienzo, 5);

    vb::Collection t = vb::Collection::New();
    t.Add(valores({{2, "b1"}}));
    t.Add(valores({{2, "b2"}}));
    vb::Collection run = valores({{1, "a"}, {3, "c"}});
    // R0 is written from the run's values without tables: the table section cannot be found.
    xml.booGenerarFichero(dir / "ENVIO1.TXT", run, false, 1, "1", "2", "15", false);

    const std::string net = olmnet();
    // SIETE shows its trimmed constant and not value 1, FCREAC its constant and not the clock's
    // date. NOGEN is left out because it is not generable, B because its table is missing, while
    // FALTA has no value and still gets an empty element.
    EXPECT_NE(net.find(crlf({"<R0>", "<A>a</A>", "<C>c</C>", "<FCREAC>20110101</FCREAC>", "<SIETE>7</SIETE>",
                             "<FALTA />", "</R0>"})),
              std::string::npos)
        << net;
    EXPECT_NE(net.find(crlf({"<RP>", "<CMP ID='LIN005' IMP='N' PRC='S'><&></CMP>",
                             "<CMP ID='LIN006' IMP='N' PRC='S'> a b </CMP>", "</RP>"})),
              std::string::npos)
        << net;
    EXPECT_NE(net.find("</HASH>\r\n<OTRO />\r\n</RC>\r\n"), std::string::npos);
    EXPECT_NE(net.find("<RI>\r\n<X>x</X>\r\n</RI>\r\n"), std::string::npos);

    std::vector<std::string> cajas = textosCajas(rec);
    // Boxes without a title of their own show the program's.
    const std::string sinTitulo = platform::App::instance().title();
    // The order shows when each part is written: the data section while the return is added, R0
    // when the file is generated, and RC last, since it needs the digest of the finished body.
    // Within R0 the common fields come before table T, although B precedes C in the layout.
    EXPECT_EQ(cajas, (std::vector<std::string>{
                         sinTitulo + "|No se pudo recuperar la lista de datos de la tabla 'NO_HAY'.",
                         "Generar Sección|Elemento no tratado:FALTA",
                         sinTitulo + "|No se pudo recuperar la lista de datos de la tabla 'T'.",
                         "Generar Sección|Elemento no tratado:OTRO",
                     }));
}

TEST_F(Gestor_XML, TheTableRowsOfACommonFirstLayoutFollowTheCommonFields) {
    // B stands between two common fields and has no pattern: its rows must come after C, named B1
    // and B2.
    const std::vector<Fila> formato = {
        {"RP", 1, "A", "1"}, {"RP", 2, "B", "2", "", "N", "N", "T"}, {"RP", 3, "C", "3"}, {"RI", 4, "X", "1"}};
    platform::ScopedMessageRecorder rec;
    clsGestor_XML xml;
    cargar(xml, formato);
    xml.booDesarrollo(true);  // the missing values below are written empty without a box
    vb::Collection t = vb::Collection::New();
    t.Add(valores({{2, "b1"}}));
    t.Add(valores({{2, "b2"}}));
    vb::Collection tablas = vb::Collection::New();
    tablas.Add(t, "T");
    int32_t comienzo = 1;
    vb::Collection datos = valores({{1, "a"}, {3, "c"}});
    vb::Collection pdf = textos({});
    xml.AddDeclaracion(datos, tablas, pdf, false, "", comienzo);
    vb::Collection run = vb::Collection::New();
    xml.booGenerarFichero(dir / "ENVIO1.TXT", run, false, 1, "1", "2", "15", false);
    EXPECT_NE(olmnet().find(
                  crlf({"<RP>", "<CMP ID='A' IMP='N' PRC='N'>a</CMP>", "<CMP ID='C' IMP='N' PRC='N'>c</CMP>",
                        "<CMP ID='B1' IMP='N' PRC='N'>b1</CMP>", "<CMP ID='B2' IMP='N' PRC='N'>b2</CMP>", "</RP>"})),
              std::string::npos)
        << olmnet();
    // R0 and RC are not in this layout: their sections have only their tags, after a box each.
    EXPECT_NE(olmnet().find("<ENVIO>\r\n<RC>\r\n</RC>\r\n<R0>\r\n</R0>\r\n"), std::string::npos);
    // One for R0 and one for RC; a record type missing from the layout is reported but does not
    // stop the writing.
    EXPECT_EQ(textosCajas(rec).size(), 2u);
    // The title has a small s here, while the box for a field without a value is titled "Generar
    // Sección"; the comparison is exact.
    for (const auto& b : rec.boxes()) EXPECT_EQ(b.title, "Generar sección");
}

TEST_F(Gestor_XML, LoadingReadsTheColumnsAndRefusesATypeThatComesBack) {
    platform::ScopedMessageRecorder rec;
    clsGestor_XML xml;
    // " ri " and "RI" must end up as one type, which shows that types are trimmed and compared
    // without case. The row with an empty type is skipped, as the null result for "" confirms.
    cargar(xml, {{" ri ", 1, " nif ", "12,6", "  V ", "s", "x", " t ", "00", "", "s"},
                 {"RI", 2, "B", "abc", "", "S", "S", "", "", "N", ""},
                 {"", 3, "IGNORADA"}});
    const auto* campos = xml.colCampos("RI");
    ASSERT_NE(campos, nullptr);
    ASSERT_EQ(campos->size(), 2u);
    const auto& a = (*campos)[0];
    EXPECT_EQ(a.strNombre(), "NIF");
    // "12,6" is read up to the comma and gives 12; rounding would have given 13.
    EXPECT_EQ(a.lngContador(), 12);
    EXPECT_EQ(a.strVDefecto(), "V");
    EXPECT_TRUE(a.booTratable());
    // "x" is neither S nor N and counts as no, whereas an empty GENERABLE counts as yes.
    EXPECT_FALSE(a.booImprimible());
    EXPECT_EQ(a.strTabla(), "T");
    EXPECT_TRUE(a.booCampoTabla());
    EXPECT_TRUE(a.booGenerable());
    EXPECT_TRUE(a.booBiling());
    const auto& b = (*campos)[1];
    // Text without a leading number becomes 0 and does not make the load fail.
    EXPECT_EQ(b.lngContador(), 0);
    EXPECT_FALSE(b.booGenerable());
    EXPECT_FALSE(b.booBiling());
    EXPECT_FALSE(b.booCampoTabla());
    EXPECT_EQ(xml.colCampos(""), nullptr);

    // An empty table is an empty layout.
    clsGestor_XML vacio;
    cargar(vacio, {});
    EXPECT_EQ(vacio.colCampos("R0"), nullptr);

    // R0, RI, R0: the second R0 group cannot be stored.
    const std::string bd = dir / "vuelta.mdb";
    crearFormato(bd, {{"R0", 1, "A"}, {"RI", 2, "B"}, {"R0", 3, "C"}});
    rec->boxes.clear();
    clsGestor_XML vuelta;
    // The rows are taken as groups in ORDEN order, so the type R0 that returns after RI is a
    // second group under a key already used, and the load is refused.
    EXPECT_FALSE(vuelta.booCargarFormato(platform::Database::open(bd, false, true), "MI_FORMATO_XML"));
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].title, "booCargarFormato");

    rec->boxes.clear();
    EXPECT_FALSE(vuelta.booCargarFormato(platform::Database::open(bd, false, true), "NO_EXISTE"));
    // Looks at the last box alone, since other messages may come before it when the table does not
    // exist.
    EXPECT_EQ(rec.boxes().back().text, "Error al cargar el formato XML.");
}

TEST(Gestor_XMLVersion, EachNumberGivesTwoDigitsModulo100) {
    struct Caso {
        const char *major, *minor, *revision, *texto;
    };
    // The numbers are rounded, with halves going to the even neighbour: 7.5 gives 08 but 2.5 gives
    // 02. Only then is the modulo taken, so 101 gives 01 and 100 gives 00. Text after a number is
    // ignored ("3 beta" gives 03), and an empty or non-numeric part gives 00.
    for (const Caso& c : {Caso{"1", "2", "15", "010215"}, Caso{"101", "0", "7.5", "010008"},
                          Caso{"3 beta", "", "x", "030000"}, Caso{"2.5", "99", "100", "029900"}}) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(clsGestor_XML::strVersion(c.major, c.minor, c.revision), c.texto);
    }
}

// Needs neither the fixture nor a layout: the values of the returns are kept apart from what is
// written for them.
TEST(Gestor_XMLPresentador, TheValuesOfAReturnAreFoundByItsPlace) {
    TestDir dir;
    platform::ScopedMessageRecorder rec;
    clsGestor_XML xml;
    xml.booDesarrollo(true);
    EXPECT_TRUE(xml.colObtenerMAC_RP(false, 1).isNothing());
    EXPECT_EQ(rec.boxes().back().text, "No se ha agregado ningún MAC_RP al objeto");
    vb::Collection d1 = valores({{1, "uno"}}), d2 = valores({{1, "dos"}}), t = vb::Collection::New(),
                   p = vb::Collection::New();
    int32_t c = 1;
    xml.AddDeclaracion(d1, t, p, false, "", c);
    // The same values and tables but with the presenter flag, so this return is kept apart and
    // does not count among the numbered ones.
    xml.AddDeclaracion(d2, t, p, true, "", c);
    EXPECT_TRUE(xml.colObtenerMAC_RP(false, 1).sameAs(d1));
    // For the presenter the number is ignored: 7 finds it although two returns were added in all.
    EXPECT_TRUE(xml.colObtenerMAC_RP(true, 7).sameAs(d2));
    // Two returns were added, but one is the presenter, so number 2 does not exist and the message
    // counts one loaded.
    EXPECT_TRUE(xml.colObtenerMAC_RP(false, 2).isNothing());
    EXPECT_EQ(rec.boxes().back().text, "No se encuentra el MAC_RC número 2. (Número de MAC_RP cargados= 1 ).");
}

}  // namespace
