// The files of a filing run over copies of the built program database and working template:
// the parameters file, the data file, the internet file name, the error file check and the
// filed marks.
#include <gtest/gtest.h>

#include "filing/ParametrosImpresion.h"
#include "filing/clsGesPresentacion.h"
#include "filing/clsGrupoErrores.h"
#include "main/filing/ClsPresentacion.h"
#include "main/returns/tests/Entorno.h"
#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/TextFile.h"

namespace {

using presentacion::ClsPresentacion;
using returns::testing::cajas;
namespace Z = startup::ZEPRA_MAIN;

// Runs the filing code inside the temporary folder of Entorno, with the program path pointing
// there, so that "NorteLo" and the run's files are made under dir and not in the real program
// folder.
class FicherosPresentacion : public returns::testing::Entorno {
protected:
    // The order matters: Entorno prepares the databases first, the tables are edited next, and the
    // object manager and the file processor load last. Edits made after the load would not be in
    // the definitions they hold.
    void SetUp() override {
        Entorno::SetUp();
        carpetaPrograma = platform::App::instance().path();
        platform::App::instance().path(dir.path());
        // Box numbers for a percentage and a whole-number property, to see their records.
        auto p = platform::Database::open(programa);
        // With box number 900 the percentage appears in the data file as a record of its own,
        // "P00P2900...", and the year below as "P00FE901...".
        p->execute("UPDATE OBJETOS SET PARTIDA = 900 WHERE OBJETO = 'DEC130' AND CAMPO = 'GP1_PORCENTAJE'");
        p->execute("UPDATE OBJETOS SET PARTIDA = 901 WHERE OBJETO = 'DEC130' AND CAMPO = 'GP1_ANIO'");
        // R05 keeps its unsigned percentage field at its default, so a negative box builds.
        p->execute("UPDATE MI_FORMATO_ENTRADA SET CONTADOR = '0' WHERE TIPO_REG = 'R05' AND NOMBRE = 'GP1_PORCENTAJE'");
        p->close();
        Z::gobjGestorObjetos = std::make_shared<objects::clsgestorObjetos>();
        ASSERT_TRUE(Z::gobjGestorObjetos->booCargarGestorObjetos(Z::gobjBDLectura->Dtb(), "OBJETOS"));
        Z::gobjProcesadorFicheros = std::make_shared<files::clsProcesadorFicheros>();
        ASSERT_TRUE(Z::gobjProcesadorFicheros->booFormatos_Cargar(Z::gobjBDLectura->Dtb(), "MI_FORMATO_ENTRADA"));
    }
    // Restores the process-wide program path and clears the clock some tests fix, so that later
    // tests do not inherit them.
    void TearDown() override {
        platform::App::instance().path(carpetaPrograma);
        platform::setClock({});
        Entorno::TearDown();
    }

    // The data set of a return: taxpayer with the bank fields, return with its boxes, OTROS.
    vb::Collection datos(const std::string& nif, std::initializer_list<std::pair<const char*, vb::Variant>> banco,
                         std::initializer_list<std::pair<const char*, vb::Variant>> cajasDec) {
        vb::Collection d = vb::Collection::New();
        vb::Collection declarante = instancia("DECLARANTE", {{"NIF", nif}, {"NOMBRE", std::string("Pérez, Ana")}});
        // The bank fields go into the taxpayer's instance, while those in cajasDec go into the
        // return's, so a test can give the two different accounts.
        for (const auto& [p, v] : banco) Z::gobjGestorObjetos->AsignarValor("DECLARANTE", p, v, declarante);
        vb::Collection dec = instancia(
            "DEC130", {{"EJERCICIO", int32_t{2012}}, {"PERIODO", std::string("3T")}, {"CONTADOR", int32_t{1}}});
        for (const auto& [p, v] : cajasDec) Z::gobjGestorObjetos->AsignarValor("DEC130", p, v, dec);
        vb::Collection otros = instancia("OTROS", {{"MODELO", std::string("130")},
                                                   {"MES", std::string("Septiembre")},
                                                   {"DIA", std::string("09")},
                                                   {"ANYO", std::string("2012")}});
        // The three keys are the names under which booCrearFichero looks for the instances.
        d.Add(declarante, "DECLARANTE");
        d.Add(dec, "DEC130");
        d.Add(otros, "OTROS");
        return d;
    }
    static vb::Currency cur(const char* t) { return vb::Currency::fromDecimalText(t); }
    std::vector<std::string> lineas(const std::string& fichero) {
        std::string texto;
        platform::readTextFile(fichero, texto);
        return platform::splitLines(texto);
    }

    std::string carpetaPrograma;
    // Captures the message boxes, so that tests can assert that nothing was shown or read the
    // title and text. The fixture is built anew for each test, so the recording starts empty.
    platform::ScopedMessageRecorder rec;
};

// Compares the whole print file byte by byte, then picks out the lines that differ in an internet
// run.
TEST_F(FicherosPresentacion, ParametersFileLineByLine) {
    ClsPresentacion p;
    filing::ParametrosImpresion opciones;
    opciones.strValorParametro("IMP", "PDF");
    const std::string parametros = dir / "Temp/OLM1.tmp";
    platform::testing::writeFile(parametros, "");
    p.EscribirFicheroParametros(parametros, dir / "Temp/OLM0.tmp", dir / "Temp/OLM2.tmp", "P", opciones);
    // The / of the paths binds tighter than +, so each path is complete before it is joined to the
    // text. PREVISUALIZAR ends in a blank because the option was left at its default.
    EXPECT_EQ(platform::testing::readFile(parametros),
              "[Parametros]\r\nFICHERODATOS=" + dir / "Temp/OLM0.tmp" + "\r\nFICHEROERRORES=" + dir / "Temp/OLM2.tmp" +
                  "\r\nFICHEROINTERNET=\r\nCOPIASINTERESADO=1\r\nCOPIASADMINISTRACION=1\r\nIMPRESORA=PDF\r\nOLM=S\r\n"
                  "IDIOMA=C\r\nPREVISUALIZAR= \r\nTIPO_ORIGEN=I\r\n");
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);

    // An internet run names its file and has no copies.
    opciones.strValorParametro("FIN", dir / "NorteLo/2012T03i12345678.130");
    opciones.strValorParametro("PREV", "X");
    p.strIdioma = "E";
    const std::string internet = dir / "Temp/OLM5.tmp";
    p.EscribirFicheroParametros(internet, "d", "e", "I", opciones);
    auto l = lineas(internet);
    // One section line and ten keys make 11 lines, so l[n] is key number n.
    ASSERT_EQ(l.size(), 11u);
    EXPECT_EQ(l[3], "FICHEROINTERNET=" + dir / "NorteLo/2012T03i12345678.130");
    EXPECT_EQ(l[4], "COPIASINTERESADO=0");
    EXPECT_EQ(l[8], "IDIOMA=E");
    EXPECT_EQ(l[9], "PREVISUALIZAR=X");
}

// Writes two returns to the same file to prove that the second is appended, and that optional
// records appear only for the return that has their data.
TEST_F(FicherosPresentacion, DataFileRecordsOfTwoReturns) {
    ClsPresentacion p;
    const std::string fichero = dir / "Temp/OLM0.tmp";
    platform::testing::writeFile(fichero, "");  // the run's temporary file, empty
    // The account parts are given short ("49", "1", "5", "123") to see them padded to 4, 4, 2 and
    // 10 digits. The return holds another entity, 2095, which must give way to the taxpayer's.
    vb::Collection uno = datos("12345678Z",
                               {{"ENTIDAD", std::string("49")},
                                {"SUCURSAL", std::string("1")},
                                {"DC", std::string("5")},
                                {"CUENTA", std::string("123")}},
                               {{"GP1_RENDIMIENTO", cur("-1234.56")},
                                {"GP1_RETENCION", cur("0")},
                                {"GP1_PORCENTAJE", cur("12.5")},
                                {"GP1_ANIO", int32_t{3}},
                                {"ENTIDAD", std::string("2095")}});
    ASSERT_TRUE(p.booCrearFichero(uno, fichero, "P")) << cajas(rec);
    // This return has no account and a zero year, so it must produce neither R03 nor P00FE.
    vb::Collection dos = datos("87654321X", {}, {{"GP1_PORCENTAJE", cur("-7.25")}, {"GP1_ANIO", int32_t{0}}});
    ASSERT_TRUE(p.booCrearFichero(dos, fichero, "P")) << cajas(rec);
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);

    auto l = lineas(fichero);
    std::vector<std::string> tipos;
    // Records starting with "P00" are told apart by five characters, the others by three; rfind
    // with position 0 is a test for the prefix.
    for (const auto& r : l) tipos.push_back(r.substr(0, r.rfind("P00", 0) == 0 ? 5 : 3));
    // The first return gives seven records and the second four. The zero GP1_RETENCION adds no
    // record, which is why P00IM appears once.
    EXPECT_EQ(tipos, (std::vector<std::string>{"R01", "R03", "R04", "R05", "P00IM", "P00P2", "P00FE", "R01", "R04",
                                               "R05", "P00P2"}));
    // The taxpayer's account, padded, whatever the return held; the footer names it.
    EXPECT_EQ(l[1],
              "R03004900010500000001"
              "23");
    EXPECT_NE(l[3].find("Domiciliado en la cuenta 0049-0001-05-0000000123"), std::string::npos);
    // The amount -1234.56 is split into box 001, the sign, and the digits without a separator,
    // 123456, filled with zeros to 15 places.
    EXPECT_EQ(l[4].substr(0, 9), "P00IM001-");
    EXPECT_EQ(l[4].substr(9), "000000000123456");
    EXPECT_EQ(l[5], "P00P2900+12.50");  // 12, ".", 50 in their fields
    EXPECT_EQ(l[6], "P00FE901" + std::string("0000000003"));
    // The whole part is padded to two digits after the sign, so -7.25 becomes -07.25.
    EXPECT_EQ(l[10], "P00P2900-07.25");
    // The month's name fits R04 whole.
    EXPECT_NE(l[2].find("Septiembre"), std::string::npos);
    EXPECT_EQ(l[9].find("Domiciliado"), std::string::npos);
}

// An empty processor makes the build of the records fail. The file was not created beforehand, so
// its absence afterwards shows that writing starts only once all records are built.
TEST_F(FicherosPresentacion, ARecordThatCannotBeBuiltWritesNothing) {
    ClsPresentacion p;
    const std::string fichero = dir / "Temp/OLM0.tmp";
    vb::Collection d = datos("12345678Z", {}, {{"GP1_RENDIMIENTO", cur("10")}});
    Z::gobjProcesadorFicheros = std::make_shared<files::clsProcesadorFicheros>();  // no format loaded
    EXPECT_FALSE(p.booCrearFichero(d, fichero, "P"));
    EXPECT_FALSE(rec.boxes().empty());
    EXPECT_FALSE(std::filesystem::exists(fichero));
}

// First the names proposed from a period code, then the manager's own rules for year, period kind
// and number, with the boxes they show.
TEST_F(FicherosPresentacion, InternetFileNames) {
    ClsPresentacion p;
    const std::string norte = dir / "NorteLo";
    std::string nif = " 12345678z ";
    // One return gives "i" and the identifier: year 2011 and period "3T" become 2011T03, then
    // i12345678. The blanks and the final letter of the identifier are left out of the name, while
    // the caller's string is only trimmed.
    EXPECT_EQ(p.strObtenerNombreFicheroInternet(2011, "3T", 1, "130", nif), norte + "/2011T03i12345678.130");
    EXPECT_EQ(nif, "12345678z");
    EXPECT_TRUE(std::filesystem::is_directory(norte));
    // Several returns give "c", "E" and a six-digit counter. With 000001 and 000002 already in the
    // folder, the next proposal must be 000003.
    platform::testing::writeFile(norte + "/2011T03cE000001.130", "x");
    platform::testing::writeFile(norte + "/2011T03cE000002.130", "x");
    std::string vacio;
    EXPECT_EQ(p.strObtenerNombreFicheroInternet(2011, "3T", 5, "130", vacio), norte + "/2011T03cE000003.130");
    // Periods that cannot be split into a number and a known letter give an empty name, as do the
    // negative year and the blank model below, all without a box.
    for (const char* malo : {"123M", "1XT"})
        EXPECT_EQ(p.strObtenerNombreFicheroInternet(2011, malo, 2, "130", vacio), "");
    EXPECT_EQ(p.strObtenerNombreFicheroInternet(-1, "3T", 2, "130", vacio), "");
    EXPECT_EQ(p.strObtenerNombreFicheroInternet(2011, "3T", 2, " ", vacio), "");
    // A count of 0 takes the form for several returns. The counter starts again at 000001 because
    // the existing files belong to 2011T03, not to 2011M12.
    EXPECT_EQ(p.strObtenerNombreFicheroInternet(2011, "12M", 0, "130", vacio), norte + "/2011M12cE000001.130");
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);

    // The manager's rules, with their boxes.
    filing::clsGesPresentacion g;
    // The last field is the number of boxes expected. Kind " t " is accepted as "T" and year 7 is
    // filled to 0007. An unknown kind gives X and a number out of range gives 00, with one box
    // each, but kind "A" with number 4 gives 00 silently.
    struct Caso {
        int16_t ejercicio;
        const char* tipo;
        int16_t numero;
        int32_t declaraciones;
        const char* nif;
        const char* nombre;
        size_t cajas;
    } casos[] = {
        {7, " t ", 3, 1, "B1234567", "0007T03iB1234567.130", 0},
        {2011, "T", 3, 1, "X1234", "2011T03iX1234.130", 0},
        {2011, "T", 3, 1, "", "2011T03i.130", 0},
        {2011, "Q", 3, 1, "A", "2011X03iA.130", 1},
        {2011, "M", 13, 1, "A", "2011M00iA.130", 1},
        {2011, "T", 5, 1, "A", "2011T00iA.130", 1},
        {2011, "T", 0, 1, "A", "2011T00iA.130", 1},
        {2011, "A", 4, 1, "A", "2011A00iA.130", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The recorder accumulates, so it is emptied to count the boxes of this case alone.
        rec->boxes.clear();
        EXPECT_EQ(g.strNombreFicheroInternet(c.ejercicio, c.tipo, c.numero, c.declaraciones, c.nif, "130", "F"),
                  std::string("F/") + c.nombre);
        EXPECT_EQ(rec.boxes().size(), c.cajas);
    }
    rec->boxes.clear();
    // Fixes the current date, since a year that does not fit four digits is replaced by the
    // clock's year. The empty folder in the call below gives a bare name with no leading slash.
    platform::setClock([] { return vb::Date::fromParts(2012, 3, 9); });
    EXPECT_EQ(g.strNombreFicheroInternet(10000, "T", 3, 1, "A", "130", ""), "2012T03iA.130");
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].text, "Ejercicio incorrecto '10000' se asume '2012'");
}

// Fills counters 1 to 4999. The empty answer shows that the search gives up there and does not go
// on to 5000, which is still free.
TEST_F(FicherosPresentacion, EveryCounterTakenProposesNoName) {
    filing::clsGesPresentacion g;
    const std::string carpeta = dir / "Llena";
    std::filesystem::create_directories(carpeta);
    for (int i = 1; i < 5000; ++i) {
        char nombre[40];
        std::snprintf(nombre, sizeof nombre, "/2011T03cE%06d.130", i);
        // The temporary stream closes at the end of the statement, so the file exists before the
        // next one is made.
        std::ofstream(carpeta + nombre).put('x');
    }
    EXPECT_EQ(g.strNombreFicheroInternet(2011, "T", 3, 2, "", "130", carpeta), "");
    EXPECT_EQ(rec.boxes().size(), 1u);
}

// An error-file line in the format "ERROR" of MI_FORMATO_LOG.
std::string linea(const char* codigo, const char* tipo) {
    // The fields have fixed widths: 22 characters of prefix, 3 of code, 5 of kind and 200 of text,
    // with a blank after the code and after the kind. That makes 232 characters, so 300 leaves
    // room for the terminator.
    char l[300];
    std::snprintf(l, sizeof l, "0000001 REF0000001    %-3s %-5s %-200s", codigo, tipo, "Texto");
    return l;
}

TEST_F(FicherosPresentacion, GraveErrorsOfTheErrorFile) {
    ClsPresentacion p;
    // Each failing case breaks one condition: a GRV line after the closing 101, no 101 at all,
    // code 111, 102 or 099 before a correct 101, a line outside the format, and an empty file. The
    // accepted case contains an empty line, which must not count as a format error, and " GRV "
    // shows that blanks around the kind are ignored.
    struct Caso {
        const char* nombre;
        std::string contenido;
        bool grave;
    } casos[] = {
        {"avisos y mensajes", linea("148", "AVI") + "\r\n\r\n" + linea("050", "MEN") + "\r\n" + linea("101", "MEN"),
         false},
        {"grave al final", linea("101", "MEN") + "\r\n" + linea("148", " GRV "), true},
        {"sin 101", linea("148", "AVI") + "\r\n", true},
        {"cancelado", linea("111", "MEN") + "\r\n" + linea("101", "MEN"), true},
        {"con errores", linea("102", "MEN") + "\r\n" + linea("101", "MEN"), true},
        {"incompleta", linea("099", "MEN") + "\r\n" + linea("101", "MEN"), true},
        {"sin formato", "101\r\n", true},
        {"vacío", "", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::string f = dir / "Temp/OLMERR.tmp";
        platform::testing::writeFile(f, c.contenido);
        EXPECT_EQ(p.booHayErrorGrave(f), c.grave);
    }
    // A file that does not exist must count as a failed run, not as a run without errors.
    EXPECT_TRUE(p.booHayErrorGrave(dir / "NOEXISTE.tmp"));
}

// Follows the stored date, time, kind and direct-debit mark through several updates of two
// returns.
TEST_F(FicherosPresentacion, FiledMarksOfOneReturn) {
    declarante("12345678Z", "Pérez");
    declarante("O'BRIEN1", "O'Brien");
    // The apostrophe in the identifier would break a statement built by joining text, so this
    // return shows that the values are bound. Its counter is 2, the other's 1.
    for (const char* nif : {"12345678Z", "O'BRIEN1"})
        db->execute("INSERT INTO [DECLARACION 130] (NIF, EJERCICIO, PERIODO, CONTADOR) VALUES (?, 2012, '3T', ?)",
                    {std::string(nif), int32_t(nif[0] == 'O' ? 2 : 1)});
    platform::setClock([] { return vb::Date::fromParts(2012, 3, 9, 14, 5, 9); });
    // Builds a row as the list holds it: every value is text, even the year and the counter, and
    // the period code is under PER_COD.
    auto fila = [](const char* nif, const char* contador, const char* entidad, const char* entDeclarante) {
        vb::Collection f = vb::Collection::New();
        for (auto [k, v] : {std::pair{"NIF", nif}, std::pair{"EJERCICIO", "2012"}, std::pair{"PER_COD", "3T"},
                            std::pair{"CONTADOR", contador}, std::pair{"ENTIDAD", entidad},
                            std::pair{"ENT_DECLARANTE", entDeclarante}})
            f.Add(vb::Variant(std::string(v)), k);
        return f;
    };
    ClsPresentacion p;
    auto marcas = [&](const char* nif) {
        return valor(
            "SELECT FECHA || ' ' || HORA || ' ' || DESTINO || ' ' || DOMICILIACION FROM [DECLARACION 130] "
            "WHERE NIF = ?",
            {std::string(nif)});
    };
    // In an internet run "E" takes the row's ENTIDAD: 0049 gives S. The same row in a print run
    // gives N below, because there ENT_DECLARANTE counts and it is empty.
    ASSERT_TRUE(p.booActualizarTabla(fila("12345678Z", "1", "0049", ""), "I", "E"));
    EXPECT_EQ(marcas("12345678Z"), "09/03/2012 14:05:09 I S");
    ASSERT_TRUE(p.booActualizarTabla(fila("12345678Z", "1", "0049", ""), "P", "E"));
    EXPECT_EQ(marcas("12345678Z"), "09/03/2012 14:05:09 P N");
    // An entity passed explicitly takes precedence over the row: "0000" means no direct debit,
    // although ENT_DECLARANTE holds 2095.
    ASSERT_TRUE(p.booActualizarTabla(fila("12345678Z", "1", "0049", "2095"), "P", "0000"));
    EXPECT_EQ(marcas("12345678Z"), "09/03/2012 14:05:09 P N");
    // The updates so far must have left the other return unmarked.
    EXPECT_EQ(marcas("O'BRIEN1"), "");
    // The reverse of the first case: ENTIDAD is empty, but the print run finds 2095 in
    // ENT_DECLARANTE and marks S.
    ASSERT_TRUE(p.booActualizarTabla(fila("O'BRIEN1", "2", "", "2095"), "P", "E"));
    EXPECT_EQ(marcas("O'BRIEN1"), "09/03/2012 14:05:09 P S");
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);

    // No such return: said, and False.
    EXPECT_FALSE(p.booActualizarTabla(fila("12345678Z", "9", "", ""), "P", "E"));
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].title, "Actualizar Tabla");
}

// Sends two lists for the same row, first creating the group and then reusing it.
TEST_F(FicherosPresentacion, ValidationErrorsGoUnderOneGroupPerReturn) {
    ClsPresentacion p;
    filing::clsGesPresentacion g;
    // A list with one grave error: a mandatory value (code 1) of the taxpayer's identifier.
    auto lista = [] {
        // The list comes from the global error registry, which must be loaded for code 1 to be
        // known.
        auto l = Z::gobjGestorErrores->objCrearListaErrores();
        std::string objeto = "DECLARANTE", campo = "NIF", adicional, valor, valorAdicional, texto;
        EXPECT_TRUE(l->booAgregarError(1, objeto, 0, campo, adicional, 0, 0, valor, valorAdicional, texto,
                                       vb::Collection(), true));
        return l;
    };
    auto primera = lista(), segunda = lista();
    p.MostrarMensajesError(g, primera, "12345678Z", "Pérez, Ana", 2, false);
    // Passing true adds to the existing group. The position 2 gives the key "K_2" in both calls,
    // so the tree must still hold a single group.
    p.MostrarMensajesError(g, segunda, "12345678Z", "Pérez, Ana", 2, true);
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
    const vb::Collection& grupos = g.objArbolErrores->colErrores();
    ASSERT_EQ(grupos.Count(), 1);
    auto grupo = std::dynamic_pointer_cast<filing::clsGrupoErrores>(grupos.Item("K_2").asObject());
    ASSERT_TRUE(grupo);
    EXPECT_EQ(grupo->strDescripcion(), "12345678Z Pérez, Ana");
    EXPECT_EQ(grupo->strTipoGrupo(), "INFORMATIVO");
    // At least one entry from each of the two lists must be under the group; a second call that
    // replaced the first would leave fewer.
    EXPECT_GE(grupo->colErrores().Count(), 2);
}

// Covers a copy over an existing target and a copy into a folder that does not exist.
TEST_F(FicherosPresentacion, MovingAFileReplacesTheCopyAndKeepsTheSourceOnFailure) {
    ClsPresentacion p;
    platform::testing::writeFile(dir / "a.tmp", "nuevo");
    platform::testing::writeFile(dir / "OLMDAT.TXT", "viejo");
    EXPECT_EQ(p.MoverFichero(dir / "a.tmp", dir / "OLMDAT.TXT"), "");
    EXPECT_EQ(platform::testing::readFile(dir / "OLMDAT.TXT"), "nuevo");
    EXPECT_FALSE(std::filesystem::exists(dir / "a.tmp"));
    platform::testing::writeFile(dir / "b.tmp", "x");
    // A copy that fails shows nothing: the caller is told the target and the cause.
    EXPECT_EQ(
        p.MoverFichero(dir / "b.tmp", dir / "NOHAY/OLMDAT.TXT").rfind("'" + (dir / "NOHAY/OLMDAT.TXT") + "': ", 0), 0u);
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
    // The source is deleted only after a successful copy, so the failed move must leave the run's
    // file where it was.
    EXPECT_TRUE(std::filesystem::exists(dir / "b.tmp"));
}

}  // namespace
