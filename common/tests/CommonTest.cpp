/*
 * Checks the string, collection, number-format and regional-settings helpers of the common
 * library. Where one function has many cases, a table of inputs and expected outputs is walked in
 * a loop, and the failure message carries the input. Helpers that report trouble in a message box
 * are watched by a ScopedMessageRecorder, which has to exist before the call whose boxes are
 * counted. The settings check can also end the process, so its tests add a ScopedExitTrap and put
 * the marks under test in force with a ScopedRegional.
 */
#include <gtest/gtest.h>

#include "common/UTL_COL.h"
#include "common/UTL_ConfigRegional.h"
#include "common/UTL_FOR.h"
#include "common/UTL_STR.h"
#include "platform/App.h"
#include "platform/MessageBox.h"
#include "runtime/Regional.h"

using vb::Collection;
using vb::Currency;
using vb::Variant;

namespace {
std::vector<std::string> items(const Collection& c) {
    std::vector<std::string> out;
    for (const auto& e : c) out.push_back(e.value.asString());
    return out;
}
}  // namespace

TEST(UTL_STR, DividirCadena) {
    struct Case {
        std::string text, sep;
        bool trim;
        bool result;
        std::string before, after;
    };
    // A separator of two characters is not matched as a whole: ";," does not occur in A;B;C, yet
    // the text splits at the first semicolon and the rest stays B;C.
    const Case cases[] = {
        {"ABC", ",", false, true, "ABC", ""},   {"", ",", false, false, "", ""},
        {",B", ",", false, true, "", "B"},      {"A,", ",", false, true, "A", ""},
        {"A|B", "", false, true, "A", "B"},     {"A;B;C", ";,", false, true, "A", "B;C"},
        {" A , B ", ",", true, true, "A", "B"}, {" A , B ", ",", false, true, " A ", " B "},
    };
    for (const auto& c : cases) {
        // Preset to values no row expects, so an output the function leaves unwritten fails the
        // comparison.
        std::string before = "x", after = "y";
        EXPECT_EQ(UTL_STR::booDividirCadena(c.text, c.sep, before, after, c.trim), c.result) << c.text;
        EXPECT_EQ(before, c.before) << c.text;
        EXPECT_EQ(after, c.after) << c.text;
    }
    // A separator beyond position 32,767 still splits.
    std::string before, after;
    UTL_STR::booDividirCadena(std::string(40000, 'a') + ",b", ",", before, after);
    EXPECT_EQ(after, "b");
}

TEST(UTL_STR, DescomponerCadena) {
    platform::ScopedMessageRecorder boxes;
    Collection c = Collection::New();
    // A leftover item: the next check passes only if the call empties the collection before
    // filling it.
    c.Add(Variant("old"));
    bool unkeyed = false, keyed = true;
    UTL_STR::DescomponerCadena("A,B,C", ",", c, 0, false, unkeyed);
    EXPECT_EQ(items(c), (std::vector<std::string>{"A", "B", "C"}));
    UTL_STR::DescomponerCadena("A,,B", ",", c, 0, false, unkeyed);
    EXPECT_EQ(items(c), (std::vector<std::string>{"A", "", "B"}));
    UTL_STR::DescomponerCadena("A,B,", ",", c, 0, false, unkeyed);
    EXPECT_EQ(items(c), (std::vector<std::string>{"A", "B"}));
    UTL_STR::DescomponerCadena("", ",", c, 3, false, unkeyed);
    EXPECT_EQ(items(c), (std::vector<std::string>{"", "", ""}));
    UTL_STR::DescomponerCadena(" A , B ,   ", ",", c, 0, true, unkeyed);
    EXPECT_EQ(items(c), (std::vector<std::string>{"A", "B"}));
    UTL_STR::DescomponerCadena("   ", ",", c, 0, true, unkeyed);  // the first piece is taken untrimmed
    EXPECT_EQ(items(c), (std::vector<std::string>{""}));
    // Trimming makes a run of blanks act as one separator: the second blank between a and b yields
    // no piece, nor do the two at the end.
    UTL_STR::DescomponerCadena("a  b c  ", " ", c, 0, true, unkeyed);  // spaces as separator
    EXPECT_EQ(items(c), (std::vector<std::string>{"a", "b", "c"}));
    UTL_STR::DescomponerCadena("x|y", "", c, 0, false, unkeyed);
    EXPECT_EQ(items(c), (std::vector<std::string>{"x", "y"}));
    // With keys on, each piece is also its own key, and lookup ignores case.
    UTL_STR::DescomponerCadena("A,B", ",", c, 0, false, keyed);
    EXPECT_EQ(c.Item("b").asString(), "B");
    EXPECT_TRUE(boxes.boxes().empty());

    // A repeated piece under keys: one box, the piece left out, no minimum fill.
    UTL_STR::DescomponerCadena("A,b,B,C", ",", c, 9, false, keyed);
    EXPECT_EQ(items(c), (std::vector<std::string>{"A", "b", "C"}));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, "Funciones generales de cadenas de caracteres:DescomponerCadena");
    EXPECT_EQ(boxes.boxes()[0].icon, platform::Icon::Information);
}

TEST(UTL_STR, Justificar) {
    struct Case {
        std::string text;
        int16_t type, align;
        int32_t width;
        std::string result;
    };
    // Type 33 fills with zeros and type 31 with blanks; alignment 10 keeps the right end, 11 the
    // left end, and 12 centres with the odd blank on the right. Zero filling loses the sign: -15
    // in five places gives 00015. "12 345" in four places is cut to " 345" first and its blank
    // becomes 0, so the result is 0345 and not 2345. Alignment 99 returns the text as it came.
    // Width counts characters, not bytes, so ÑANDÚ in seven places gets two blanks.
    const Case cases[] = {
        {"7", 33, 10, 3, "007"},   {"-15", 33, 10, 5, "00015"},   {"123456", 33, 10, 4, "3456"},
        {"AB", 31, 11, 4, "AB  "}, {"ABCDEF", 31, 11, 4, "ABCD"}, {"AB", 31, 12, 5, " AB  "},
        {"", 33, 10, 3, "000"},    {"+5", 31, 10, 3, " +5"},      {"12", 31, 99, 5, "12"},
        {"12", 31, 10, 0, ""},     {"12 345", 33, 10, 4, "0345"}, {"ÑANDÚ", 31, 11, 7, "ÑANDÚ  "},
    };
    for (const auto& c : cases) EXPECT_EQ(UTL_STR::strJustificar(c.text, c.type, c.align, c.width), c.result) << c.text;
    EXPECT_EQ(UTL_STR::strAjustarTexto("7", 10, 3), "  7");
}

TEST(UTL_STR, SearchesAndAttributes) {
    // Positions count from 1 at the left although the search looks for the last match: in
    // C:\A\B.TXT that backslash is character 5. 0 means not found.
    EXPECT_EQ(UTL_STR::lngBuscarCaracterDesdeElFinal("C:\\A\\B.TXT", "\\"), 5);
    EXPECT_EQ(UTL_STR::lngBuscarCaracterDesdeElFinal("C:\\A\\B.TXT", ".\\"), 7);
    EXPECT_EQ(UTL_STR::lngBuscarCaracterDesdeElFinal("C:\\A\\B.TXT", ""), 0);
    EXPECT_EQ(UTL_STR::lngBuscarCaracterDesdeElFinal("", "a"), 0);
    EXPECT_TRUE(UTL_STR::booTieneAtributo("OBLIGATORIO PROTEGIDO", "PROTEGIDO"));
    EXPECT_FALSE(UTL_STR::booTieneAtributo("OBLIGATORIO protegido", "PROTEGIDO"));
    EXPECT_TRUE(UTL_STR::booTieneAtributo("X", ""));
    EXPECT_FALSE(UTL_STR::booTieneAtributo("", ""));
}

TEST(UTL_COL, PerteneceAndVaciar) {
    Collection c = Collection::New();
    c.Add(Variant("1"), "CLAVE");
    EXPECT_TRUE(UTL_COL::booPertenece("  clave ", c));
    EXPECT_FALSE(UTL_COL::booPertenece("otra", c));
    EXPECT_EQ(c.Count(), 1);
    UTL_COL::VaciarColeccion(c);
    EXPECT_EQ(c.Count(), 0);
    // Built without New(), so it holds no collection object; emptying it has to pass without a
    // box.
    Collection nothing;
    platform::ScopedMessageRecorder boxes;
    UTL_COL::VaciarColeccion(nothing);
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST(UTL_COL, SustituirElementoConClave) {
    Collection c = Collection::New();
    c.Add(Variant("a"), "A");
    c.Add(Variant("b"), "B");
    c.Add(Variant("c"), "C");
    platform::ScopedMessageRecorder boxes;
    // The item keeps its place, second of three, but takes the key as spelled in the call:
    // KeyAt(2) gives b and not B. Lookup by B still works because keys ignore case.
    UTL_COL::SustituirElementoConClave(c, "b", "nuevo");
    EXPECT_EQ(items(c), (std::vector<std::string>{"a", "nuevo", "c"}));
    EXPECT_EQ(c.KeyAt(2), "b");
    EXPECT_EQ(c.Item("B").asString(), "nuevo");
    EXPECT_TRUE(boxes.boxes().empty());

    // A key the collection lacks: every step reports its failure, nothing changes.
    UTL_COL::SustituirElementoConClave(c, "X", "otro");
    EXPECT_EQ(items(c), (std::vector<std::string>{"a", "nuevo", "c"}));
    ASSERT_EQ(boxes.boxes().size(), 4u);
    for (const auto& b : boxes.boxes()) EXPECT_EQ(b.title, "SustituirElementoConClave");
}

TEST(UTL_FOR, CurBasVal) {
    struct Case {
        std::string text, code;
        const char* amount;
    };
    // The last mark of either kind is the decimal point and earlier ones are dropped: 1.234.567
    // reads as 1234.567 and rounds to 1234.57. Code E keeps two decimals and P none, with halves
    // going away from zero.
    const Case cases[] = {
        {"1234.567", "E", "1234.57"},
        {"1.234,565", "E", "1234.57"},
        {"12,999", "E", "13"},
        {"-0,5", "P", "-1"},
        {"0,4", "P", "0"},
        {"", "E", "0"},
        {"abc", "E", "0"},
        {"1.234.567", "E", "1234.57"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UTL_FOR::curBAS_VAL(c.text, c.code), Currency::fromDecimalText(c.amount)) << c.text;
}

TEST(UTL_FOR, DatabaseFormAndSplitting) {
    struct Norm {
        std::string in, out;
    };
    for (const Norm& n : {Norm{"-1.234,50", "-1234.5"}, Norm{"+0012.3400", "12.34"}, Norm{"1234", "1234"},
                          Norm{"0,00", "0"}, Norm{"-0", "0"}, Norm{"abc", "0"}, Norm{"", "0"}})
        EXPECT_EQ(UTL_FOR::strFormalizarValorBaseDatos(n.in), n.out) << n.in;

    struct Split {
        std::string in, sign, whole, dec;
    };
    // The split falls at the last given mark, then everything but digits is removed. With "." as
    // mark, -1.234,50 breaks after the 1; the rest becomes 23450, and dropping end zeros leaves
    // 2345.
    for (const Split& s :
         {Split{"-1.234,50", "-", "1", "2345"}, Split{"1.234.567", "+", "1234", "567"}, Split{"12", "+", "12", "0"},
          Split{".5", "+", "0", "5"}, Split{"007.100", "+", "7", "1"}, Split{"abc", "+", "0", "0"}}) {
        std::string sign, whole, dec;
        UTL_FOR::voidTrocearNumero(s.in, sign, whole, dec, ".");
        EXPECT_EQ(sign + "|" + whole + "|" + dec, s.sign + "|" + s.whole + "|" + s.dec) << s.in;
    }
    // A single point marks decimals, as in 1.5, while the two in 1.234.567 are grouping. A comma,
    // if present, is the decimal mark. Unlike the splitter above, no sign is supplied when none
    // was typed.
    for (const Split& s :
         {Split{"1.234.567", "", "1234567", ""}, Split{"1.5", "", "1", "5"}, Split{"1,5", "", "1", "5"},
          Split{"-1.234,56", "-", "1234", "56"}, Split{"+12", "+", "12", ""}, Split{"12", "", "12", ""}}) {
        std::string sign, whole, dec;
        UTL_FOR::voidTrocearNumeroTecleado(s.in, sign, whole, dec);
        EXPECT_EQ(sign + "|" + whole + "|" + dec, s.sign + "|" + s.whole + "|" + s.dec) << s.in;
    }
}

TEST(UTL_FOR, RoundingPowersAndDigits) {
    struct Round {
        std::string digits;
        int16_t n;
        double value;
    };
    // The digits stand for what follows the decimal point: 995 is 0.995, and rounding it to two
    // places carries into the whole part, giving 1.
    for (const Round& r : {Round{"5678", 2, 0.57}, Round{"5649", 2, 0.56}, Round{"5", 2, 0.5}, Round{"995", 2, 1},
                           Round{"5", 0, 1}, Round{"4999", 0, 0}, Round{"123456789012345", 2, 0.12}})
        EXPECT_DOUBLE_EQ(UTL_FOR::strRedondearDecimales(r.digits, r.n), r.value) << r.digits;
    EXPECT_EQ(UTL_FOR::lngPotencia(10, 3), 1000);
    EXPECT_EQ(UTL_FOR::lngPotencia(10, 0), 1);
    EXPECT_EQ(UTL_FOR::lngPotencia(10, -1), 0);
    EXPECT_EQ(UTL_FOR::strEliminarCaracteresNoNumericos("a1b2"), "12");
    EXPECT_EQ(UTL_FOR::strEliminarCaracteresNoNumericos("abc"), "0");
    EXPECT_EQ(UTL_FOR::strEliminarCerosIzquierda("000"), "0");
    EXPECT_EQ(UTL_FOR::strEliminarCerosIzquierda("0120"), "120");
    EXPECT_EQ(UTL_FOR::strEliminarCerosDerecha("0120"), "012");
    EXPECT_EQ(UTL_FOR::strEliminarCerosDerecha(std::string(100000, '0')), "0");
}

TEST(UTL_FOR, IntegerBeyondRangeLeavesDecimals) {
    platform::ScopedMessageRecorder boxes;
    // Twenty nines do not fit a Currency, whose top is 922337203685477.5807. The whole part is
    // dropped with one box, and sign and decimals still give -0.5.
    EXPECT_EQ(UTL_FOR::curCrearCurrency("-", "99999999999999999999", "5", "E"), Currency::fromDecimalText("-0.5"));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, "Funciones generales de conversión de formatos:curCrearCurrency");
}

TEST(UTL_ConfigRegional, AdmittedSeparatorsPass) {
    platform::ScopedMessageRecorder boxes;
    platform::ScopedExitTrap exitTrap;
    // The last character of the decimal setting is the one judged, so "ab." passes as a point.
    for (auto [dec, thou] : {std::pair{",", "."}, std::pair{".", ","}, std::pair{"ab.", " "}}) {
        vb::RegionalSettings r;
        r.decimal = dec;
        r.thousands = thou;
        vb::ScopedRegional scoped(r);
        EXPECT_NO_THROW(UTL_ConfigRegional::ComprobarConfiguracionRegional()) << dec;
    }
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST(UTL_ConfigRegional, OtherSeparatorShowsBoxAndEndsAtOnce) {
    for (std::string dec : {"·", " ", ".x"}) {
        platform::ScopedMessageRecorder boxes;
        platform::ScopedExitTrap exitTrap;
        vb::RegionalSettings r;
        r.decimal = dec;
        vb::ScopedRegional scoped(r);
        // Without this flag, a check that returned normally would skip the catch block and go
        // unnoticed.
        bool ended = false;
        try {
            UTL_ConfigRegional::ComprobarConfiguracionRegional();
        } catch (const platform::ProcessExit& e) {
            ended = true;
            EXPECT_NE(e.code, 0) << dec;
        }
        EXPECT_TRUE(ended) << dec;
        ASSERT_EQ(boxes.boxes().size(), 1u);
        const platform::Box& b = boxes.boxes()[0];
        EXPECT_EQ(b.title, "Tirvalako Foru Aldundia");
        EXPECT_EQ(b.icon, platform::Icon::Critical);
        EXPECT_EQ(b.buttons, platform::Buttons::OK);
        // The message quotes the judged character and not the whole setting: for .x it shows x.
        std::string last = dec == ".x" ? "x" : dec;
        EXPECT_EQ(b.text,
                  "Revise la Configuración Regional de su equipo en el Panel de Control.\r\n\r\n"
                  "  Configuración incorrecta del símbolo separador de decimales.\r\n"
                  "  Separador   utilizado: '" +
                      last +
                      "'\r\n"
                      "  Separadores admitidos: ',' ó '.'");
    }
}
