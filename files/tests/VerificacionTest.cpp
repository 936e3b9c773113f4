// Checking records against their formats, the correction of wrong fields with its report of
// changes, and the viewer attributes of fields.
#include "files/clsInformeErrores.h"
#include "files/clsInformeNota.h"
#include "files/tests/Formatos.h"

namespace files::test {
namespace {

using Verificacion = TablaFormatos;

// Runs one field check and returns the messages it collected. The expectation inside ties the
// boolean answer to the list: true exactly when no message was added, so callers need to compare
// only the texts.
std::vector<std::string> verificar(ClsCampo& c, const std::string& texto, bool validarNum,
                                   clsInformeErrores* informe = nullptr) {
    vb::Collection errores = vb::Collection::New();
    bool ok = c.booVerificarRegistro(texto, 0, errores, informe, validarNum);
    EXPECT_EQ(ok, errores.Count() == 0) << texto;
    return textos(errores);
}

// Each row makes one field and checks one text against it. The NUM rows show the flag at work:
// "12A4" passes with it off and fails with it on. The signed type does not depend on it: "+0A12"
// is refused with the flag off.
TEST_F(Verificacion, ContenidoPorClase) {
    struct {
        const char* tipo;
        // In the signed and decimal rows the length counts every character: in "+00012.345" the
        // sign, five digits, the point and three decimals make the 10 of DEC3+-.
        const char* longitud;
        const char* texto;
        bool validarNum;
        const char* mensaje;  // nullptr: the field passes
    } casos[] = {
        {"NUM", "4", "12A4", false, nullptr},
        {"NUM", "4", "12A4", true, "Contenido Alfanumerico en un Campo numérico F 1"},
        {"NUM", "4", "", true, nullptr},
        {"NUM+-", "1", "+", true, "Contenido Erroneo en un Campo numérico con signoF 1"},
        {"NUM+-", "5", "+0012", true, nullptr},
        {"NUM+-", "5", "00012", true, "Contenido Erroneo en un Campo numérico con signoF 1"},
        {"NUM+-", "5", "+0A12", false, "Contenido Erroneo en un Campo numérico con signoF 1"},
        {"NUMN", "5", "N0012", true, nullptr},
        {"NUMN", "5", " 0012", true, nullptr},
        {"NUMN", "5", "X0012", true, "Contenido Erroneo en un Campo numérico con signoF 1"},
        {"DEC3+-", "10", "+00012.345", true, nullptr},
        {"DEC3+-", "10", "+000012345", true, "Contenido Erroneo en un Campo numérico con 3 decimalesF 1"},
        {"DEC3+-", "10", "-0001.2345", true, "Contenido Erroneo en un Campo numérico con 3 decimalesF 1"},
        {"DEC3", "10", "000012.345", true, nullptr},
        {"DEC3", "10", "-00012.345", true, "Contenido Erroneo en un Campo numérico con 3 decimalesF 1"},
        // Amounts in hundredths and thousandths get no content test, as texts: blanks and letters
        // pass, with numeric checking on or off.
        {"CENT", "6", "001234", true, nullptr},
        {"CENT", "6", "0012A4", true, nullptr},
        {"CENT", "6", "      ", true, nullptr},
        {"CENT3", "6", "-01234", true, nullptr},
        {"CENT+-", "6", "-01234", false, nullptr},
        {"CENT+-", "6", "  ab  ", true, nullptr},
        {"CENT3+-", "6", "001234", true, nullptr},
        {"TXT", "4", "a?%b", true, nullptr},
    };
    for (const auto& c : casos) {
        // The 1 is the field's start in the record, counted from one, and comes back as the number
        // that ends the content messages, as in "F 1".
        auto f = campo({"X", "F", c.tipo, c.longitud}, 1);
        std::vector<std::string> esperado;
        // A passing row leaves the list empty. Since whole lists are compared, a second,
        // unexpected message fails the row too.
        if (c.mensaje) esperado.push_back(c.mensaje);
        EXPECT_EQ(verificar(*f, c.texto, c.validarNum), esperado) << c.tipo << " " << c.texto;
    }
    EXPECT_TRUE(cajas.boxes().empty());
}

TEST_F(Verificacion, ObligatorioYMarcas) {
    Fila nif{"X", "NIF", "TXT", "3", "0"};
    nif.obligatorio = "S";
    auto c = campo(nif, 5);
    // The field starts at 5 and is 3 long, so "AB" ends before it and the value is missing. "ABCD
    // " fills positions 5 to 7 with blanks and passes: a mandatory field asks for characters in
    // the record, not for a value other than blanks.
    EXPECT_EQ(verificar(*c, "AB", true), std::vector<std::string>{"El campo NIFes obligatorio. No tiene valor."});
    EXPECT_TRUE(verificar(*c, "ABCD   ", true).empty());

    // Both markers wrong: two messages and two notes of kind 3, then the content of the inside.
    auto m = campo({"X", "M", "NE+", "4"}, 1);
    clsInformeErrores informe;
    // The length 4 counts only the inside of a marked field. The record splits into the prefix
    // "XX+", the inside "12A4" at positions 4 to 7 and the suffix "?", where "*@+" and "#" are
    // wanted.
    informe.Inicializar("X", "XX+12A4?");
    // The numeric flag is off, yet the letter in the inside is reported, after the two marker
    // messages.
    EXPECT_EQ(
        verificar(*m, "XX+12A4?", false, &informe),
        (std::vector<std::string>{"El prefijo de campo no es correcto M 1", "El sufijo de campo no es correcto M 1",
                                  "Contenido Alfanumerico en un Campo numérico M 1"}));
    ASSERT_EQ(informe.colNotas().Count(), 3);
    auto nota = clsInformeNota::de(informe.colNotas().Item(1L));
    EXPECT_EQ(nota->lngError, 3);
    // The note of a wrong marker carries the inside value, not the marker that was found.
    EXPECT_EQ(nota->strValor, "12A4");
    EXPECT_EQ(nota->strDesEus, "@");
    EXPECT_EQ(clsInformeNota::de(informe.colNotas().Item(3L))->lngError, 2);
    // Each corrected note writes the default between the markers once.
    EXPECT_EQ(informe.lngCorregidos(), 3);
    // Correction rewrites the whole field, markers and inside: "XX+12A4?" becomes "*@+0000#".
    EXPECT_EQ(informe.strRegistroCorregido(), "*@+0000#");
    EXPECT_EQ(nota->strValorCorregido, "*@+0000#");
    EXPECT_TRUE(cajas.boxes().empty());
}

TEST_F(Verificacion, RegistrosYFormatos) {
    // V is laid out as its type at 1, N at 2 to 4 and the two-digit Y of table T at 5, 7 and 9. W
    // has its type alone.
    filas({{"V", "TIPO", "TXT", "1", "0", "V", "S"},
           {"V", "N", "NUM", "3"},
           {"V", "T", "3", "1", "TAB"},
           {"V", "Y", "NUM", "2"},
           {"W", "TIPO", "TXT", "1", "0", "W", "S"}});
    ASSERT_TRUE(cargar());
    vb::Collection errores = vb::Collection::New();
    // This record is one character short: the last Y is just "3" and still passes.
    EXPECT_TRUE(proc.booVerificarRegistro("V00112233", errores, true));
    EXPECT_EQ(proc.strFormato("V00112233"), "V");
    // The numeric flag reaches top-level "NUM" fields only: table fields are always checked.
    EXPECT_FALSE(proc.booVerificarRegistro("VA0112A33", errores, false));
    EXPECT_EQ(textos(errores), std::vector<std::string>{"Contenido Alfanumerico en un Campo numérico Y 7"});
    errores.Clear();
    // Checking goes on after a fault: "AA" at 7 and "3B" at 9 give a message each.
    EXPECT_FALSE(proc.booVerificarRegistro("V00111AA3B", errores, true));
    EXPECT_EQ(textos(errores), (std::vector<std::string>{"Contenido Alfanumerico en un Campo numérico Y 7",
                                                         "Contenido Alfanumerico en un Campo numérico Y 9"}));
    errores.Clear();
    EXPECT_FALSE(proc.booVerificarRegistro("Z", errores, true));
    EXPECT_EQ(textos(errores),
              std::vector<std::string>{"El registro no pertenece a ninguno de los formatos posibles."});
    EXPECT_EQ(proc.strFormato("Z"), "");

    // A named format is used without identification; an empty name receives the identified one.
    errores.Clear();
    std::string nombre = "w";
    // W accepts this record although it begins with V, so under a given name the type value does
    // not decide. The name is found whatever its case and is left as typed.
    EXPECT_TRUE(proc.booVerificarRegistro_Extendida("V00112233", errores, nombre));
    EXPECT_EQ(nombre, "w");
    nombre.clear();
    // N is "A01" here, refused by a call that takes no numeric flag. The name is filled in even
    // though the check fails.
    EXPECT_FALSE(proc.booVerificarRegistro_Extendida("VA01", errores, nombre));
    EXPECT_EQ(nombre, "V");
    errores.Clear();
    // In this call the field's own message is followed by the general one, so one wrong field
    // gives two texts.
    EXPECT_FALSE(proc.booFTO_VerificarRegistro("VA0112233", errores, "V"));
    EXPECT_EQ(textos(errores),
              (std::vector<std::string>{"Contenido Alfanumerico en un Campo numérico N 2",
                                        "El registro no pertenece a ninguno de los formatos posibles."}));
    EXPECT_TRUE(cajas.boxes().empty());
    nombre = "NADA";
    // An unknown format name gives False and a box, unlike a record that fits no format, which
    // gives a message in the collection.
    EXPECT_FALSE(proc.booVerificarRegistro_Extendida("V00112233", errores, nombre));
    ASSERT_EQ(cajas.boxes().size(), 1u);
    EXPECT_EQ(cajas.boxes()[0].title, "booVerificarRegistro_Extendida: 'NADA'");
}

TEST_F(Verificacion, CorreccionConInformeDeCambios) {
    Fila cent{"K", "C", "CENT", "8", "7", "12.5"};
    Fila nif{"K", "NIF", "TXT", "2", "3"};
    nif.obligatorio = "S";
    // The fields of K follow one another without gaps: type at 1, N at 2 to 5, M with its markers
    // at 6 to 12, C at 13 to 20, NIF at 21 and 22.
    filas({{"K", "TIPO", "TXT", "1", "0", "K", "S"},
           {"K", "N", "NUM", "4", "12"},
           {"K", "M", "NE+", "3", "0"},
           cent,
           nif});
    ASSERT_TRUE(cargar());

    vb::Collection cambios = vb::Collection::New();
    // The amount in hundredths gets no content test: its letter stays as it is.
    EXPECT_EQ(proc.strCorregirErroresFormato("K12A4*@+1A3#0000A000NI", "K", cambios), "K0000*@+000#0000A000NI");
    // Two fields are rewritten, N from "12A4" and M from "1A3", but only the change of N is
    // listed, so this count is not the number of corrected fields. The fifth value of N's row is
    // "12", that of M's is "0".
    ASSERT_EQ(cambios.Count(), 1);
    vb::Collection n = cambios.Sub(1L);
    // The text quotes the default at the field's full length, four zeros here, while CAMPO_VALOR
    // keeps what stood there before.
    EXPECT_EQ(vb::CStr(n.Item("ERROR_DESCRIPCION")), "Contenido no numérico, se asume '0000'.");
    EXPECT_EQ(vb::CStr(n.Item("CAMPO_DESCRIPCION")), "");  // the fixture's table has no descriptions
    EXPECT_EQ(vb::CStr(n.Item("CAMPO_VALOR")), "12A4");
    EXPECT_TRUE(cajas.boxes().empty());

    // Nothing to correct, or only a missing mandatory value: the record as it was, no changes.
    cambios.Clear();
    EXPECT_EQ(proc.strCorregirErroresFormato("K0001*@+001#00000001NI", "K", cambios), "K0001*@+001#00000001NI");
    EXPECT_EQ(proc.strCorregirErroresFormato("K0001*@+001#00000001", "K", cambios), "K0001*@+001#00000001");
    EXPECT_EQ(cambios.Count(), 0);
    // An unknown format gives the empty text and a box, not the record back, so a caller has to
    // tell this result from a corrected record.
    EXPECT_EQ(proc.strCorregirErroresFormato("K0001", "NADA", cambios), "");
    ASSERT_EQ(cajas.boxes().size(), 1u);
    EXPECT_EQ(cajas.boxes()[0].title, "strCorregirErroresFormato");
}

TEST_F(Verificacion, NotaDeObligatorioNoCorrige) {
    Fila f{"X", "NIF", "TXT", "3", "4"};
    f.obligatorio = "S";
    // The field starts at 2 and the record has one character, so the missing value is the only
    // fault.
    auto c = campo(f, 2);
    clsInformeErrores informe;
    informe.Inicializar("X", "X");
    verificar(*c, "X", true, &informe);
    ASSERT_EQ(informe.colNotas().Count(), 1);
    auto nota = clsInformeNota::de(informe.colNotas().Item(1L));
    // Kind 1 marks the missing mandatory value. It is noted without being corrected, so the count
    // stays 0, the list of changes empty and the record as given.
    EXPECT_EQ(nota->lngError, 1);
    EXPECT_FALSE(nota->booCorregido);
    EXPECT_EQ(informe.lngCorregidos(), 0);
    vb::Collection cambios = vb::Collection::New();
    informe.InformeModificaciones(cambios);
    EXPECT_EQ(cambios.Count(), 0);
    EXPECT_EQ(informe.strRegistroCorregido(), "X");
}

// An attribute counts only when a comma closes it: "*@+,filler" yields "*@+" alone and "SIN COMAS"
// nothing. Empty and blank pieces are skipped, and the rest are given in capitals.
TEST_F(Verificacion, AtributosDelTipoDeVisor) {
    struct {
        const char* visor;
        std::vector<std::string> atributos;
        bool importable;
    } casos[] = {{"*@+,FILLER,", {"*@+", "FILLER"}, false},
                 {"*@+,filler", {"*@+"}, true},
                 {",OCULTO,", {"OCULTO"}, false},
                 {"a, ,importacion_oculto,", {"A", "IMPORTACION_OCULTO"}, false},
                 {"SIN COMAS", {}, true}};
    for (const auto& c : casos) {
        auto f = campo({"X", "F", "TXT", "1"});
        f->strTipoVisor(c.visor);
        vb::Collection atributos = vb::Collection::New();
        EXPECT_TRUE(f->ObtenerAtributosTipoVisor(atributos));
        EXPECT_EQ(textos(atributos), c.atributos) << c.visor;
        EXPECT_EQ(f->booImportable(), c.importable) << c.visor;
    }
    EXPECT_TRUE(cajas.boxes().empty());
    auto f = campo({"X", "F", "TXT", "1"});
    // The second A repeats the first, which makes the call fail with a box. Its text holds the
    // field's name, the whole viewer text and the repeated attribute: "F(A,A,|A)".
    f->strTipoVisor("A,A,");
    vb::Collection atributos = vb::Collection::New();
    EXPECT_FALSE(f->ObtenerAtributosTipoVisor(atributos));
    ASSERT_EQ(cajas.boxes().size(), 1u);
    EXPECT_EQ(cajas.boxes()[0].title, "Obtener Atributos Tipo Visor");
    EXPECT_NE(cajas.boxes()[0].text.find("F(A,A,|A)"), std::string::npos);
}

}  // namespace
}  // namespace files::test
