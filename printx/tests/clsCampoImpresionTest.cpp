// A printable field: filling from its definition row, fitting its value, and what it sends to
// the processor's output.
#include "printx/clsCampoImpresion.h"

#include <gtest/gtest.h>

#include "platform/MessageBox.h"
#include "printx/ClsProcesadorImpresion.h"
#include "printx/tests/Filas.h"
#include "printx/tests/SalidaGrabada.h"

namespace {

using platform::ScopedMessageRecorder;
using printx::clsCampoImpresion;
using printx::ClsProcesadorImpresion;
using namespace printx::testing;

// Builds a field from a definition row in which c names only the columns a test cares about; the
// rest come from filaCampo, and later expectations count on its X 1000, Y 2000, counter 12 and
// width 5. The local recorder takes the boxes raised while filling, so tests that check boxes call
// this before they declare their own recorder.
clsCampoImpresion campo(const Columnas& c) {
    clsCampoImpresion f;
    ScopedMessageRecorder rec;
    // EXPECT and not ASSERT: a fatal assertion needs a function that returns void.
    EXPECT_TRUE(f.booAsignarPropiedades(filaCampo(c), false, "P1"));
    return f;
}

// A field finds its value in this row under "K_" plus its CONTADORPARTIDA, so counter 31 reads
// K_31.
vb::Collection datos(const Columnas& c) { return fila(c); }

TEST(CampoImpresion, FillingReadsKindsAlignmentAndFlags) {
    struct Caso {
        const char* columna;
        const char* valor;
        // A plain function pointer is enough because the lambdas below capture nothing; it lets
        // one table check properties of different types as text.
        std::string (*leer)(const clsCampoImpresion&);
        const char* esperado;
    };
    auto tipo = [](const clsCampoImpresion& f) { return f.strTipo(); };
    auto alin = [](const clsCampoImpresion& f) { return f.strAlineacion(); };
    // Packs the flag and the stored text into one string: a blank VITAL gives "S" with no text
    // after it, while "n" gives "N" for the flag and "N" for the upper-cased text.
    auto vital = [](const clsCampoImpresion& f) { return std::string(f.booVital() ? "S" : "N") + f.strVital(); };
    auto tabla = [](const clsCampoImpresion& f) { return std::string(f.booTabla() ? "S" : "N"); };
    auto px = [](const clsCampoImpresion& f) { return std::to_string(f.lngPx()); };
    // Kinds are trimmed and upper-cased before they are looked up, and an alignment that is blank
    // or unknown falls back to "I". PX rounds halves to the even number, so 1500.5 gives 1500 and
    // 1501.5 gives 1502. Blanks between digits are skipped and reading stops at the first letter,
    // so " 1 2 3abc" is 123.
    const Caso casos[] = {
        {"TIPO", "t", tipo, "TXT"},     {"TIPO", "%", tipo, "NUM"},       {"TIPO", "q", tipo, "NUM"},
        {"TIPO", " $ ", tipo, "IMP"},   {"TIPO", "imp", tipo, "IMP"},     {"TIPO", "b", tipo, "BMP"},
        {"ALINEACION", "d", alin, "D"}, {"ALINEACION", " c ", alin, "C"}, {"ALINEACION", "", alin, "I"},
        {"ALINEACION", "X", alin, "I"}, {"VITAL", "", vital, "S"},        {"VITAL", "n", vital, "NN"},
        {"TABLA", "x", tabla, "S"},     {"TABLA", "N", tabla, "N"},       {"TABLA", "", tabla, "N"},
        {"PX", "1500.5", px, "1500"},   {"PX", "1501.5", px, "1502"},     {"PX", "", px, "0"},
        {"PX", " 1 2 3abc", px, "123"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.columna) + " '" + c.valor + "'");
        EXPECT_EQ(c.leer(campo({{c.columna, c.valor}})), c.esperado);
    }
}

TEST(CampoImpresion, AKindOutsideTheTableIsReportedEvenWithoutMessages) {
    // Both settings must give the same box: sinMensajes does not silence a wrong kind, unlike the
    // absent column in the next test. The field ends as TXT, and the message quotes the value
    // already upper-cased.
    for (bool sinMensajes : {false, true}) {
        ScopedMessageRecorder rec;
        clsCampoImpresion f;
        EXPECT_FALSE(f.booAsignarPropiedades(filaCampo({{"TIPO", "z"}}), sinMensajes, "P1"));
        EXPECT_EQ(f.strTipo(), "TXT");
        // Fatal, because the checks after it index the first box.
        ASSERT_EQ(rec.boxes().size(), 1u);
        EXPECT_EQ(rec.boxes()[0].text,
                  "Error en el campo TIPO de la tabla de Definición de impresos: Valor incorrecto 'Z'.");
        EXPECT_EQ(rec.boxes()[0].icon, platform::Icon::None);
    }
}

TEST(CampoImpresion, AMissingColumnFailsTheFillingAndTheRestIsStillRead) {
    vb::Collection f = filaCampo({{"PX", "700"}, {"TIPO", "I"}});
    // Only LST_ID goes, so the call has to return false and still leave PX and TIPO filled from
    // the same row.
    f.Remove("LST_ID");
    for (bool sinMensajes : {false, true}) {
        ScopedMessageRecorder rec;
        clsCampoImpresion c;
        // Set beforehand so that the empty page passed to the filling can be told from one that
        // overwrites.
        c.strPagina("ANTES");
        EXPECT_FALSE(c.booAsignarPropiedades(f, sinMensajes, ""));
        EXPECT_EQ(c.lngPx(), 700);
        EXPECT_EQ(c.strTipo(), "IMP");
        EXPECT_EQ(c.strPagina(), "ANTES");  // an empty page keeps the field's own
        ASSERT_EQ(rec.boxes().size(), sinMensajes ? 0u : 1u);
        if (!sinMensajes) { EXPECT_EQ(rec.boxes()[0].title, "Asignar Propiedades"); }
    }
}

// A value is padded or cut to NUM positions on the side its alignment leaves free: "I" loses the
// tail and "D" loses the head. Each row goes through strAjustarValorImpresion directly and again
// through strValor, which first takes the value from the row.
TEST(CampoImpresion, ValuesAreFittedToTheField) {
    struct Caso {
        const char* tipo;
        const char* alineacion;
        const char* num;
        const char* valor;
        bool xml;
        const char* esperado;
    };
    // Centred values with an odd number of spare blanks put half of them, rounded to the even
    // number, on the right and the rest on the left: 3 spare gives 1 and 2, 5 spare gives 3 and 2.
    // A reference needs two digits between its first "$" signs and must start at the first
    // character, so a leading blank or "($1A" makes it ordinary text, cut at 4. Image paths are
    // not cut at all.
    const Caso casos[] = {
        {"T", "I", "5", "AB", false, "AB   "},
        {"T", "I", "5", "ABCDEFG", false, "ABCDE"},
        {"T", "D", "5", "ABCDEFG", false, "CDEFG"},
        {"T", "D", "5", "12", false, "   12"},
        {"T", "C", "6", "AB", false, "  AB  "},
        {"T", "C", "5", "AB", false, " AB  "},
        {"T", "C", "7", "AB", false, "   AB  "},
        {"T", "I", "5", "ABCDEFG", true, "ABCDEFG"},  // XML print records keep the value whole
        {"T", "D", "5", "AB", true, "   AB"},
        {"T", "I", "0", "AB", false, ""},
        {"B", "I", "3", "/tmp/una/imagen/larga.bmp", false, "/tmp/una/imagen/larga.bmp"},
        // Reference values come back whole, upper-cased and trimmed.
        {"T", "I", "4", "($12$abc$)", false, "($12$ABC$)"},
        {"T", "I", "4", " ($12$abc$)", false, " ($1"},
        {"T", "I", "4", "($12$$)", false, "($12$$)"},
        {"T", "I", "4", "($1A$BC$)", false, "($1A"},
        {"T", "I", "4", "($1$$)", false, "($1$"},
        {"T", "I", "4", "($A1$X$)", false, "($A1"},
        // Numbers that fit are aligned on their digits, blanks around them left out.
        {"I", "D", "8", "1.234,56", false, "1.234,56"},
        {"I", "D", "9", " 12,50 ", false, "    12,50"},
        {"N", "D", "3", "5 ", false, "  5"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + c.alineacion + c.num + " '" + c.valor + "'" + (c.xml ? " xml" : ""));
        ClsProcesadorImpresion pi;
        // The xml flag sits on the recording document, not on the field, so the same field gives
        // "ABCDE" or the whole "ABCDEFG" depending on the processor it is handed. Short values are
        // still padded in XML.
        enModoFichero(pi)->xml = c.xml;
        clsCampoImpresion f = campo({{"TIPO", c.tipo}, {"ALINEACION", c.alineacion}, {"NUM", c.num}});
        ScopedMessageRecorder rec;
        EXPECT_EQ(f.strAjustarValorImpresion(c.valor, &pi), c.esperado);
        // With no processor the value is fitted as for a document that is not XML, hence the null
        // pointer in those rows.
        EXPECT_EQ(f.strValor(datos({{"K_12", c.valor}}), c.xml ? &pi : nullptr), c.esperado);
        // Cutting a text is silent; only numbers that do not fit are reported, as the next test
        // shows.
        EXPECT_TRUE(rec.boxes().empty());
    }
}

// An amount or number cut to its field would lose its leading digits: it is reported and kept.
TEST(CampoImpresion, ANumberLongerThanItsFieldIsReportedAndNotCut) {
    for (const char* tipo : {"I", "N"}) {
        SCOPED_TRACE(tipo);
        ClsProcesadorImpresion pi;
        auto doc = enModoFichero(pi);
        clsCampoImpresion f = campo({{"TIPO", tipo}, {"ALINEACION", "D"}, {"NUM", "6"}, {"CONTADORPARTIDA", "60"}});
        ScopedMessageRecorder rec;
        // The value has 12 characters for 6 positions. Cut on the left like a right-aligned text
        // it would print as "567,89", a believable but wrong amount, so the record must carry it
        // whole.
        f.ImprimirCampo(pi, datos({{"K_60", "1.234.567,89"}}), 0);
        ASSERT_EQ(doc->valores.size(), 1u);
        EXPECT_EQ(doc->valores[0].strValor, "1.234.567,89");
        ASSERT_EQ(rec.boxes().size(), 1u);
        EXPECT_EQ(rec.boxes()[0].title, "strAjustarValorImpresion");
        EXPECT_EQ(rec.boxes()[0].text,
                  "El valor '1.234.567,89' del contador 60 no cabe en las 6 posiciones del campo.");
    }
}

TEST(CampoImpresion, FieldRecordCarriesTheDefinitionAndTheRow) {
    ClsProcesadorImpresion pi;
    auto doc = enModoFichero(pi);
    clsCampoImpresion f = campo({{"PX", "900"},
                                 {"PY", "3000"},
                                 {"CONTADORPARTIDA", "31"},
                                 {"NUM", "6"},
                                 {"TIPO", "%"},
                                 {"ALINEACION", "D"},
                                 {"TABLA", "S"},
                                 {"TAG", "t1"},
                                 {"LST_ID", "l1"},
                                 {"LST_TIPO", "detalle"},
                                 {"LST_FTO_COMUN", "g"},
                                 {"PARTIDA_NUMERO", "7"},
                                 {"PARTIDA_TIPO", "porcentaje"}});
    // The three numbers are the row's sequence, the bar number and the line jump.
    f.ImprimirCampoListado(pi, datos({{"K_31", "5,00"}}), 3, 4, 240);
    ASSERT_EQ(doc->valores.size(), 1u);
    const auto& v = doc->valores[0];
    EXPECT_EQ(v.lngX, 900);
    // The first row prints at PY itself, so row 3 lies two jumps of 240 lower: 3000 + (3 - 1) *
    // 240 = 3480.
    EXPECT_EQ(v.lngY, 3000 + 480);
    // The jump stays on the field after printing.
    EXPECT_EQ(f.lngSalto(), 240);
    EXPECT_EQ(v.strValor, "  5,00");
    EXPECT_EQ(v.strTipo, "NUM");
    EXPECT_EQ(v.strPartida_Contador, "31");
    EXPECT_EQ(v.lngPartida_Secuencia, 3);
    EXPECT_EQ(v.lngPartida_Numero, 7);
    // The definition's texts go out upper-cased: this one, the list's ID, type and common format,
    // and the tag were all given in lower case.
    EXPECT_EQ(v.strPartida_Tipo, "PORCENTAJE");
    EXPECT_EQ(v.strListaMarca, "S");
    EXPECT_EQ(v.strListaID, "L1");
    EXPECT_EQ(v.strListaTipo, "DETALLE");
    EXPECT_EQ(v.strListaFtoComun, "G");
    EXPECT_EQ(v.lngNumBarra, 4);
    EXPECT_EQ(v.strTag, "T1");
    EXPECT_FALSE(v.booPruebas);
    EXPECT_TRUE(v.booTest);
}

TEST(CampoImpresion, OutputFollowsTheProcessorsMode) {
    clsCampoImpresion f = campo({{"TIPO", "I"}, {"ALINEACION", "D"}, {"NUM", "6"}});
    const vb::Collection d = datos({{"K_12", "12,50"}});
    ClsProcesadorImpresion pi;
    ScopedMessageRecorder rec;
    f.ImprimirCampo(pi, d, 0);  // an opened processor draws nothing
    // The same processor now changes to printer mode. The single value found below also shows that
    // the call made before the change was not kept for later.
    auto impresora = enModoImpresora(pi);
    f.ImprimirCampo(pi, d, 0);
    ASSERT_EQ(impresora->valores.size(), 1u);
    EXPECT_EQ(impresora->valores[0].x, 1000);
    EXPECT_EQ(impresora->valores[0].y, 2000);
    EXPECT_EQ(impresora->valores[0].tipo, "IMP");
    // Five characters in a right-aligned field of six, so one blank goes in front.
    EXPECT_EQ(impresora->valores[0].valor, " 12,50");
    // Blanks only, or an empty value, are not sent.
    f.ImprimirCampo(pi, datos({{"K_12", "   "}}), 0);
    // The count still stands at the one value sent earlier.
    EXPECT_EQ(impresora->valores.size(), 1u);
    EXPECT_TRUE(rec.boxes().empty());
}

TEST(CampoImpresion, AMissingValueIsReportedOnceAndTheNextFieldStillPrints) {
    ClsProcesadorImpresion pi;
    auto doc = enModoFichero(pi);
    clsCampoImpresion falta = campo({{"CONTADORPARTIDA", "99"}});
    clsCampoImpresion hay = campo({{"CONTADORPARTIDA", "12"}});
    ScopedMessageRecorder rec;
    // Holds a value for counter 12 only, so the field with counter 99 finds nothing.
    const vb::Collection d = datos({{"K_12", "AB"}});
    falta.ImprimirCampo(pi, d, 0);
    hay.ImprimirCampo(pi, d, 0);
    // One box for the two calls: the failed field reports once and sends no record, and the
    // processor goes on to take the second field.
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].title, "Valor Campo");
    EXPECT_NE(rec.boxes()[0].text.find(" Contador '99'"), std::string::npos);
    ASSERT_EQ(doc->valores.size(), 1u);
    EXPECT_EQ(doc->valores[0].strValor, "AB   ");
}

TEST(CampoImpresion, AnAnnexRowPrintsItsOwnValue) {
    ClsProcesadorImpresion pi;
    auto doc = enModoFichero(pi);
    // Left unfilled on purpose: an annex row brings its own position, alignment, length, kind and
    // value in the K_ columns.
    clsCampoImpresion f;
    ScopedMessageRecorder rec;
    f.ImprimirAnexo(pi,
                    datos({{"K_PX", "1000"},
                           {"K_PY", "2000"},
                           {"K_ALIN", "D"},
                           {"K_LON", "6"},
                           {"K_TIP", "I"},
                           {"K_VALOR", "12,50"}}),
                    2);
    EXPECT_TRUE(rec.boxes().empty());
    ASSERT_EQ(doc->valores.size(), 1u);
    const auto& v = doc->valores[0];
    EXPECT_EQ(v.lngX, 1000);
    EXPECT_EQ(v.lngY, 2000);
    EXPECT_EQ(v.strValor, " 12,50");
    EXPECT_EQ(v.strTipo, "IMP");
    // With no definition row behind it, the record has item number 0, counter "0" and empty list
    // texts; the bar number comes from the last argument.
    EXPECT_EQ(v.lngPartida_Numero, 0);
    EXPECT_EQ(v.strPartida_Contador, "0");
    EXPECT_EQ(v.strListaID, "");
    EXPECT_EQ(v.strListaMarca, "");
    EXPECT_EQ(v.lngNumBarra, 2);
}

TEST(CampoImpresion, TestValueAndGridLine) {
    struct Caso {
        const char* contador;
        const char* num;
        const char* esperado;
    };
    // The test value is the counter filled up with "X" to the field's length, so 123 in 6 gives
    // "123XXX". A counter that does not fit is replaced by "X" and not cut: "12" in two positions
    // would look like another counter.
    const Caso casos[] = {{"123", "3", "123"}, {"123", "2", "XX"}, {"123", "6", "123XXX"}, {"123", "0", ""}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.contador) + " in " + c.num);
        EXPECT_EQ(campo({{"CONTADORPARTIDA", c.contador}, {"NUM", c.num}}).StrDatoPrueba(), c.esperado);
    }
    clsCampoImpresion f = campo({{"PX", "10"}, {"PY", "20"}, {"CONTADORPARTIDA", "30"}, {"VITAL", "N"}});
    // Each value has a tab before it, the first one included.
    EXPECT_EQ(f.strPropiedadesGrid(), "\t10\t20\t30\tN");
    ClsProcesadorImpresion pi;
    auto doc = enModoFichero(pi);
    // Needs no row of values, since the text printed is the field's own test value: counter 30 in
    // the default five positions gives "30XXX".
    f.ImprimirCampoPrueba(pi);
    ASSERT_EQ(doc->valores.size(), 1u);
    EXPECT_EQ(doc->valores[0].strValor, "30XXX");
}

}  // namespace
