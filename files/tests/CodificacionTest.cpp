// Field value encoding: the encoder per type, defaults, value sources, cut and splice, and the
// processor's value-to-text converters.
#include "files/ModFunction.h"
#include "files/tests/Formatos.h"
#include "runtime/Strings.h"

namespace files::test {
namespace {

using Codificacion = ConCajas;

// One encoding case for two tests. In the first, `valor` is the value to encode and `ajusta` says
// no failure text came back. In the defaults test, `valor` is the field's VAL_DEF and `ajusta` is
// the flag the call hands out.
struct Caso {
    const char* tipo;
    int longitud;
    const char* valor;
    const char* esperado;
    bool ajusta;
};

TEST_F(Codificacion, CadaTipoDaLosCaracteresDeSuCampo) {
    // A refused value still yields a full-width field in the type's zero form, so "-42" in NUM 5
    // gives "00000" and "-" in NUM+- 6 gives "+00000". Surplus digits are dropped only when they
    // are zeros: "0012345" fits NUM 5 and "123456" does not; "1.230" fits CENT as 123 and "1.235"
    // does not. CENT scales by 100 (1234.5 becomes 123450), and CENT3 by 1000 (1.5 becomes 1500).
    const Caso casos[] = {
        {"TXT", 8, "  abc", "abc     ", true},
        {"TXT", 3, "abcdef", "abc", true},
        {"NUM", 5, " 0042 ", "00042", true},
        {"NUM", 5, "", "00000", true},
        {"NUM", 5, "-42", "00000", false},
        {"NUM", 5, "123456", "00000", false},
        {"NUM", 5, "0012345", "12345", true},
        {"NUM+-", 6, "42", "+00042", true},
        {"NUM+-", 6, "-42", "-00042", true},
        {"NUM+-", 6, "", "+00000", true},
        {"NUM+-", 6, "-", "+00000", false},
        {"NUMN", 6, "N42", "-00042", true},
        {"NUMN", 6, "N", "+00000", false},
        {"DEC3", 9, "12.5", "00012.500", true},
        {"DEC3+-", 9, "-12.5", "-0012.500", true},
        {"DEC3+-", 9, "12", "+0012.000", true},
        {"CENT", 8, "1234.5", "00123450", true},
        {"CENT", 8, "+7", "00000700", true},
        {"CENT", 8, "-7", "00000000", false},
        {"CENT", 8, "1,5", "00000000", false},
        // Decimal classes do not trim: a blank does not fit.
        {"CENT", 8, " 12", "00000000", false},
        {"CENT+-", 8, "12 ", "+0000000", false},
        {"CENT", 8, "1.230", "00000123", true},
        {"CENT", 8, "1.235", "00000000", false},
        {"CENT+-", 8, "-1234.5", "-0123450", true},
        {"CENT+-", 8, "-0", "-0000000", true},
        {"CENT3", 8, "1.5", "00001500", true},
        {"CENT3+-", 8, "0.001", "+0000001", true},
        {"NE+", 5, "42", "*@+00042#", true},
        {"NE+-", 6, "-42", "*@-00042#", true},
        {"INE+", 4, "7", "*\\+0007#", true},
    };
    for (const auto& c : casos) {
        auto f = campo({"R", "CAMPO", c.tipo, std::to_string(c.longitud)});
        // Declared inside the loop so that each case starts empty; the check on `ajusta` takes an
        // empty text to mean the value fitted.
        std::string mensaje;
        EXPECT_EQ(f->strFormatearValorFichero(c.valor, false, mensaje), c.esperado) << c.tipo << " '" << c.valor << "'";
        EXPECT_EQ(mensaje.empty(), c.ajusta) << c.tipo << " '" << c.valor << "'";
        // The real length can exceed the declared one. NE+ 5 writes "*@+00042#", nine characters:
        // five digits plus four for the marks and sign. NE+- 6 also takes nine, because its
        // declared length already counts the sign.
        EXPECT_EQ(vb::Len(c.esperado), f->lngLongRealCampo()) << c.tipo;
    }
    // With false as second argument, even the refused values report through `mensaje` alone.
    EXPECT_TRUE(cajas.boxes().empty());
}

TEST_F(Codificacion, UnValorQueNoAjustaDaElTextoDeSuClaseYLaCajaSiSePide) {
    struct {
        const char* tipo;
        const char* valor;
        const char* texto;
    } casos[] = {
        {"NUM", "x", "Valor incorrecto 'x' para el campo numérico sin signo 'IMPORTE'"},
        {"NUMN", "N", "Valor incorreco 'N' para campo tipo NUMN 'IMPORTE'"},
        {"DEC3", "-1", "Valor incorrecto  '-1' para campo con 3 decimales sin signo 'IMPORTE'"},
        {"CENT+-", "1.234", "Valor incorrecto '1.234' para campo en centieuros con signo 'IMPORTE'"},
        {"CENT", " 12", "Valor incorrecto ' 12' para campo en centieuros sin signo 'IMPORTE'"},
    };
    // The name goes in as "importe" and the texts quote 'IMPORTE', so the field stores its name
    // upper-cased.
    for (const auto& c : casos) {
        std::string mensaje;
        campo({"R", "importe", c.tipo, "8"})->strFormatearValorFichero(c.valor, true, mensaje);
        EXPECT_EQ(mensaje, c.texto);
    }
    // One box per refused value, as true was passed. The assertion stops the test before the
    // indexing below could go past the end.
    ASSERT_EQ(cajas.boxes().size(), std::size(casos));
    EXPECT_EQ(cajas.boxes()[0].title, "Formatear Valor Fichero");
    EXPECT_EQ(cajas.boxes()[0].icon, platform::Icon::Information);
}

// The tab sits between the digits in "4\t2\r\n", so trimming the ends would not be enough: the
// characters are removed wherever they stand, leaving "42" to be filled to "042". An unknown type
// is trimmed and padded like TXT, yet raises a box although none was asked for.
TEST_F(Codificacion, TabuladoresYSaltosDesaparecenYUnTipoDesconocidoSeEscribeComoTexto) {
    std::string mensaje;
    EXPECT_EQ(campo({"R", "N", "NUM", "3"})->strFormatearValorFichero("4\t2\r\n", false, mensaje), "042");
    EXPECT_EQ(campo({"R", "N", "XYZ", "4"})->strFormatearValorFichero(" ab", false, mensaje), "ab  ");
    EXPECT_EQ(textosCajas(), std::vector<std::string>{"Tipo de campo desconocido 'XYZ'"});
}

// FILLER, in upper or lower case, and an empty default both stand for the type's blank form:
// spaces for TXT, zeros with the sign and point the type needs otherwise. Other defaults are
// upper-cased, "r01" becoming "R01", and must fit the type.
TEST_F(Codificacion, LosValoresPorDefectoSeCodificanEnLaFormaDelCampo) {
    const Caso casos[] = {
        {"TXT", 4, "FILLER", "    ", true},
        {"NUM", 4, "", "0000", true},
        {"CENT", 5, "filler", "00000", true},
        {"NUM+-", 4, "", "+000", true},
        {"DEC3+-", 9, "FILLER", "+0000.000", true},
        {"DEC3", 7, "", "000.000", true},
        {"TXT", 3, "r01", "R01", true},
        {"NUM", 3, "abc", "000", false},
    };
    for (const auto& c : casos) {
        Fila f{"R", "CAMPO", c.tipo, std::to_string(c.longitud)};
        f.valDef = c.valor;
        // Preset to true, so only the last case, "abc" in a NUM field, shows that the call writes
        // the flag.
        bool ajustado = true;
        EXPECT_EQ(campo(f)->strValorFichero_ValDefect(&ajustado), c.esperado) << c.tipo << " " << c.valor;
        EXPECT_EQ(ajustado, c.ajusta) << c.tipo << " " << c.valor;
    }
}

TEST_F(Codificacion, FuentePorContador) {
    // Items are looked up under "K_" plus the field's counter: counter 7 finds "K_7", whose "42"
    // fills NUM 4 as "0042".
    vb::Collection mapa = vb::Collection::New();
    mapa.Add(std::string("42"), "K_7");
    mapa.Add(std::string(), "K_8");

    Fila presente{"R", "A", "NUM", "4", "7"};
    EXPECT_EQ(campo(presente)->strValorFichero_PorContador(mapa), "0042");
    EXPECT_TRUE(cajas.boxes().empty());

    Fila ausente{"R", "B", "NUM", "4", "9"};
    // The object name only appears in the box text here; the lookup itself goes by counter.
    ausente.objeto = "DEC";
    EXPECT_EQ(campo(ausente)->strValorFichero_PorContador(mapa), "0000");
    EXPECT_EQ(textosCajas(), std::vector<std::string>{"No se encuentra el contador '9' en el objeto 'DEC'."});

    // A mandatory field whose item is empty: the mandatory box, then the not-found box.
    cajas->boxes.clear();
    Fila vacio{"R", "C", "TXT", "2", "8"};
    // A lower-case "s" also marks the field as mandatory.
    vacio.obligatorio = "s";
    EXPECT_EQ(campo(vacio)->strValorFichero_PorContador(mapa), "  ");
    EXPECT_EQ(textosCajas(), (std::vector<std::string>{"El campo Ces obligatorio. No tiene valor",
                                                       "No se encuentra el contador '8' en el objeto ''."}));

    // Counter 0 takes the default without any check.
    cajas->boxes.clear();
    // The field is mandatory and the map has no "K_0", so a lookup would have raised boxes; their
    // absence shows that counter 0 skips it.
    Fila sinContador{"R", "D", "TXT", "3", "0", "xyz", "", "S"};
    EXPECT_EQ(campo(sinContador)->strValorFichero_PorContador(mapa), "XYZ");
    EXPECT_TRUE(cajas.boxes().empty());
}

TEST_F(Codificacion, FuentesPorPosicionPorNombreYPorObjeto) {
    vb::Collection col = vb::Collection::New();
    // A Currency has to reach the encoder with "." as its decimal mark, since CENT types refuse a
    // comma. Here -12.5 becomes 1250 hundredths, written "-01250" in six characters.
    col.Add(vb::Currency::fromDecimalText("-12.5"));
    col.Add(int32_t{7});
    auto decimal = campo({"R", "D", "CENT+-", "6"});
    // Positions count from 1, in the order the values were added.
    EXPECT_EQ(decimal->strValorFichero_Col(col, 1), "-01250");
    EXPECT_EQ(campo({"R", "N", "NUM", "3"})->strValorFichero_Col(col, 2), "007");
    // Beyond the end: the default, silently.
    EXPECT_EQ(campo({"R", "N", "NUM", "3"})->strValorFichero_Col(col, 3), "000");
    EXPECT_TRUE(cajas.boxes().empty());

    // An empty row: every field its default; a mandatory one without default says so twice.
    Fila obligatorio{"R", "X", "TXT", "2"};
    obligatorio.obligatorio = "S";
    EXPECT_EQ(campo(obligatorio)->strValorFichero_PorNombre(vb::Collection::New()), "  ");
    EXPECT_EQ(textosCajas(), (std::vector<std::string>{"El campo Xes obligatorio. No tiene valor",
                                                       "No se encuentra el Campo 'X' en el objeto ''."}));

    cajas->boxes.clear();
    vb::Collection objetos = vb::Collection::New();
    vb::Collection dec = vb::Collection::New();
    dec.Add(std::string("ab"), "NIF");
    // Two levels of lookup: the field's object names the inner collection, and its property names
    // the value in it.
    objetos.Add(dec, "DEC");
    Fila porObjeto{"R", "NIF", "TXT", "3"};
    porObjeto.objeto = "DEC";
    porObjeto.propiedad = "NIF";
    EXPECT_EQ(campo(porObjeto)->strValorFichero_PorObjetoyPropiedad(objetos), "ab ");
    porObjeto.propiedad = "NOMBRE";
    EXPECT_EQ(campo(porObjeto)->strValorFichero_PorObjetoyPropiedad(objetos), "   ");
    // The object exists but lacks NOMBRE: the field falls back to blanks and two boxes appear, the
    // second naming the property.
    ASSERT_EQ(cajas.boxes().size(), 2u);
    EXPECT_EQ(cajas.boxes()[0].title, "Valor Fichero");
    EXPECT_EQ(cajas.boxes()[1].text, "No se encuentra la propiedad 'NOMBRE' en el objeto 'DEC'.");
}

TEST_F(Codificacion, CorteYEmpalme) {
    // Placed at 5 with length 4, the field covers characters 5 to 8, the "BBBB" of the record
    // below.
    auto txt = campo({"R", "T", "TXT", "4"}, 5);
    std::string registro = "AAAABBBBCCCC", mensaje;
    EXPECT_EQ(txt->strExtraerValor(registro, 0), "BBBB");
    // A record that ends inside the field gives the part it has, unlike strFTO_ExtraerCampo, which
    // gives nothing in that case.
    EXPECT_EQ(txt->strExtraerValor("AAAABB", 0), "BB");
    EXPECT_EQ(txt->strExtraerValor("AAA", 0), "");

    // The padded value replaces exactly its own four characters, so the fields after it keep their
    // positions.
    EXPECT_TRUE(txt->BooAsignarValor(registro, "x", 0, false, mensaje));
    EXPECT_EQ(registro, "AAAAx   CCCC");
    std::string vacio;
    // An empty record is not filled up to position 5; it becomes the field's characters alone.
    EXPECT_TRUE(txt->BooAsignarValor(vacio, "x", 0, false, mensaje));
    EXPECT_EQ(vacio, "x   ");

    // A value that does not fit: the zero form goes in and the caller gets the failure text.
    auto num = campo({"R", "N", "NUM", "2"}, 3);
    std::string r = "AB12CD";
    // The result is true even though the value was refused, so a caller has to look at `mensaje`
    // to notice. booFTO_AsignarValor differs: it returns false and leaves the record as it was.
    EXPECT_TRUE(num->BooAsignarValor(r, "123", 0, false, mensaje));
    EXPECT_EQ(r, "AB00CD");
    EXPECT_FALSE(mensaje.empty());
    EXPECT_TRUE(cajas.boxes().empty());
}

TEST_F(Codificacion, ImportesEnterosYMarcasEnTextoDeFichero) {
    clsProcesadorFicheros p;
    auto cur = [](const char* t) { return vb::Currency::fromDecimalText(t); };
    // Halves round away from zero: 0.125 gives "0.13" and -0.125 gives "-0.13". The separator is
    // written even with 0 decimals ("7."), only its first character counts (";x" gives ";"), and
    // an empty one falls back to the regional mark, a comma here.
    struct {
        const char* importe;
        int16_t decimales;
        const char* separador;
        const char* esperado;
    } casos[] = {
        {"1234.5", 2, ".", "1234.50"},
        {"-0.5", 2, ",", "-0,50"},
        {"7", 0, ".", "7."},
        {"0.125", 2, ".", "0.13"},
        {"-0.125", 2, ".", "-0.13"},
        {"0.5", 6, ".", "0.500000"},
        // A negative amount keeps its sign when its digits round to zero.
        {"-0.001", 2, ".", "-0.00"},
        {"0.001", 2, ".", "0.00"},
        {"3.5", 1, "", "3,5"},
        {"-2", 1, ";x", "-2;0"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(p.strCUR_FIC(cur(c.importe), c.decimales, c.separador, false), c.esperado) << c.importe;
        // The last argument must make no difference to the text, so each case runs with both
        // values.
        EXPECT_EQ(p.strCUR_FIC(cur(c.importe), c.decimales, c.separador, true), c.esperado) << c.importe;
    }
    EXPECT_TRUE(cajas.boxes().empty());
    // A negative number of decimals fails with a box each time, and what comes back is the sign
    // alone, or nothing for a positive amount.
    EXPECT_EQ(p.strCUR_FIC(cur("-1"), -1, ".", false), "-");
    EXPECT_EQ(p.strCUR_FIC(cur("1"), -1, ".", false), "");
    ASSERT_EQ(cajas.boxes().size(), 2u);
    EXPECT_EQ(cajas.boxes()[0].title, "strCUR_FIC");

    EXPECT_EQ(p.strLNG_FIC(-42), "-42");
    EXPECT_EQ(p.strLNG_FIC(0), "0");
    EXPECT_EQ(p.strBOO_FIC_SN(true) + p.strBOO_FIC_SN(false), "SN");
    // False gives a blank and not an empty text, so either mark fills one character.
    EXPECT_EQ(p.strBOO_FIC_X(true) + p.strBOO_FIC_X(false), "X ");
}

TEST_F(Codificacion, Columnas) {
    EXPECT_EQ(ModFunction::strColumnaNumero(-7, 3), " -7");
    // A number too wide for its column is cut to its leading characters.
    EXPECT_EQ(ModFunction::strColumnaNumero(12345, 3), "123");
    // Zero leaves the column blank, whereas strLNG_FIC writes "0".
    EXPECT_EQ(ModFunction::strColumnaNumero(0, 3), "   ");
    EXPECT_EQ(ModFunction::strColumnaTexto(3, "abcdef", true), "abc");
    // With false a longer text runs past the column width; with true it is cut, as above.
    EXPECT_EQ(ModFunction::strColumnaTexto(3, "abcdef", false), "abcdef");
    // Width is counted in characters: "Ñu" takes more than two bytes in UTF-8 but still gets three
    // blanks to reach five.
    EXPECT_EQ(ModFunction::strColumnaTexto(5, "Ñu", false), "Ñu   ");
    EXPECT_TRUE(cajas.boxes().empty());
}

}  // namespace
}  // namespace files::test
