// Descriptions of formats (grid rows, types, summaries, field definitions), the format report
// printed and written to a file, and the listing of a data file.
#include "files/ModFunction.h"
#include "files/tests/Formatos.h"
#include "platform/Files.h"
#include "platform/LinePrinter.h"
#include "platform/TextFile.h"
#include "runtime/Strings.h"

namespace files::test {
namespace {

// F: TIPO 1, IMP (NE+ 10, counter 5) 2-15, table T of 2 rows of X (TXT 2) and Y (DEC3+- 9)
// from 16, FIN (NUM 3) 38-40.
class Listados : public TablaFormatos {
protected:
    // The base SetUp has to run first, since it prepares what filas and cargar work on. Being an
    // override, it would otherwise not run at all.
    void SetUp() override {
        TablaFormatos::SetUp();
        filas({{"F", "TIPO", "TXT", "1", "0", "F", "S"},
               {"F", "IMP", "NE+", "10", "5"},
               {"F", "T", "2", "2", "TAB"},
               {"F", "X", "TXT", "2"},
               {"F", "Y", "DEC3+-", "9"},
               {"F", "FIN", "NUM", "3"},
               {"G", "TIPO", "TXT", "1", "0", "G", "S"}});
        ASSERT_TRUE(cargar());
    }
    // Fills a line with blanks to the report's 85 columns. The text must not be longer than that,
    // because the subtraction is unsigned and would wrap round to a huge count.
    static std::string a85(const std::string& s) { return s + std::string(85 - s.size(), ' '); }
    // The columns are order, first position, last position, declared length, counter if not 0,
    // type, value and name. The last position is inclusive here: IMP runs from 2 to 15, 14
    // characters for a declared 10. The table has no line of its own; X and Y appear once per row,
    // 11 positions apart. The total is 1 + 14 + 22 + 3 = 40.
    std::vector<std::string> informeF() const {
        std::string guiones(100, '-');
        return {guiones,
                "    Formato: F",
                guiones,
                a85("    1     1     1     1       TXT  F         TIPO"),
                a85("    2     2    15    10     5 NE+  0         IMP"),
                a85("    3    16    17     2       TXT            X"),
                a85("    4    18    26     9       DEC3++0.000    Y"),
                a85("    5    27    28     2       TXT            X"),
                a85("    6    29    37     9       DEC3++0.000    Y"),
                a85("    7    38    40     3       NUM  0         FIN"),
                "",
                "    Formato: F  tiene longitud de Registro 40"};
    }
    std::vector<std::string> informeG() const {
        std::string guiones(100, '-');
        return {guiones, "    Formato: G",
                guiones, a85("    1     1     1     1       TXT  G         TIPO"),
                "",      "    Formato: G  tiene longitud de Registro 1"};
    }
};

TEST_F(Listados, InformeEnFicheroLineaALinea) {
    std::string ruta = carpeta + "/informe.txt";
    ASSERT_TRUE(proc.booFormato_A_Fichero(" f ", ruta));
    std::string bytes;
    // The bytes are read raw so that the CR LF after every line, the last included, is part of the
    // comparison.
    ASSERT_TRUE(platform::readFileBytes(ruta, bytes));
    std::string esperado;
    for (const auto& l : informeF()) esperado += l + "\r\n";
    EXPECT_EQ(bytes, esperado);

    // Every format, one after the other; an unknown name gives an empty file.
    ASSERT_TRUE(proc.booFormato_A_Fichero("", ruta));
    std::string todo;
    ASSERT_TRUE(platform::readTextFile(ruta, todo));
    std::vector<std::string> ambos = informeF();
    for (const auto& l : informeG()) ambos.push_back(l);
    EXPECT_EQ(platform::splitLines(todo), ambos);
    // The call succeeds although nothing matches, and the file that held both formats is emptied,
    // so no old report remains under that name.
    ASSERT_TRUE(proc.booFormato_A_Fichero("NADA", ruta));
    ASSERT_TRUE(platform::readFileBytes(ruta, bytes));
    EXPECT_EQ(bytes, "");
    EXPECT_TRUE(cajas.boxes().empty());
}

TEST_F(Listados, InformeImpreso) {
    // The scoped printer collects the documents in memory and keeps them from call to call. The
    // indexes below run on: 0 and 1 from the first call, 2 from the blanks, 3 from the unknown
    // name and 4 from the loose lines.
    platform::ScopedLinePrinter impresora;
    // Each format a document of its own, every line in "Courier New" 8.
    ASSERT_TRUE(proc.booFormato_A_Impresora(""));
    ASSERT_EQ(impresora->documents.size(), 2u);
    EXPECT_EQ(impresora->texts(0), informeF());
    EXPECT_EQ(impresora->texts(1), informeG());
    EXPECT_EQ(impresora->documents[0][0].font.name, "Courier New");
    EXPECT_EQ(impresora->documents[0][0].font.points, 8);
    // Blanks only: one document holding every format; an unknown name: an empty document.
    ASSERT_TRUE(proc.booFormato_A_Impresora("  "));
    EXPECT_EQ(impresora->documents[2].size(), informeF().size() + informeG().size());
    ASSERT_TRUE(proc.booFormato_A_Impresora("NADA"));
    EXPECT_TRUE(impresora->documents[3].empty());

    // Lines of calls that do not end the document go into the next one that does.
    vb::Collection lineas = vb::Collection::New();
    lineas.Add(std::string("a"));
    // The flag says whether the document ends with this call. The first two calls return true with
    // nothing printed yet, and the third sends its own line together with the two that were
    // waiting.
    EXPECT_TRUE(proc.booCOL_IMP(lineas, false));
    EXPECT_TRUE(proc.booCOL_IMP(lineas, false));
    EXPECT_TRUE(proc.booCOL_IMP(lineas, true));
    EXPECT_EQ(impresora->texts(4), (std::vector<std::string>{"a", "a", "a"}));
    EXPECT_TRUE(cajas.boxes().empty());

    impresora->refuse = true;
    EXPECT_FALSE(proc.booFormato_A_Impresora("G"));
    // Without this check the loop below would pass on an empty list. The title of the boxes shows
    // that the failure is reported where the lines are printed and not where the report is
    // composed.
    ASSERT_FALSE(cajas.boxes().empty());
    for (const auto& b : cajas.boxes()) EXPECT_EQ(b.title, "COL_IMP");
}

TEST_F(Listados, FilasDeRejillaTiposYResumen) {
    vb::Collection lista = vb::Collection::New();
    lista.Add(std::string("antes"));
    // The table cannot be shown as a row, so it is reported and the result is false, but the other
    // three fields are still added. They go after what the list already held, so callers must
    // empty it themselves.
    EXPECT_FALSE(proc.booGridCampos_Formato("F", lista));
    EXPECT_EQ(textosCajas(), std::vector<std::string>{"Esta intentando cargar una Tabla en un Grid Campos"});
    EXPECT_EQ(textos(lista),
              (std::vector<std::string>{"antes", "-\tTIPO\tTXT\t1\tF\tS\t\t \t\t\t", "5\tIMP\tNE+\t10\t\t \t\t \t\t\t",
                                        "-\tFIN\tNUM\t3\t\t \t\t \t\t\t"}));
    cajas->boxes.clear();
    proc.ResumenFormatos(lista);
    EXPECT_EQ(lista.Count(), 4);                             // emptied first: F's three rows and G's one
    EXPECT_FALSE(proc.booGridCampos_Formato(" G ", lista));  // a key with blanks is not found
    EXPECT_EQ(cajas.boxes().back().title, "Grid Campos");

    proc.ListaTiposDeCampo(lista);
    EXPECT_EQ(textos(lista), (std::vector<std::string>{"TXT", "NUM", "NUM+-", "DEC3+-", "DEC3", "INE+", "NE+", "NNE+",
                                                       "NE+-", "NNE+-", "CENT+-", "CENT", "CENT3+-", "CENT3", "NUMN"}));

    auto signo = campo({"X", "UN_NOMBRE_DE_CAMPO_MUY_LARGO", "NUM+-", "12"});
    std::string resumen = signo->strResumenPropiedades();
    EXPECT_EQ(vb::Len(resumen), 99);
    // Counter, the first 18 characters of the name, the type's first character, length, counter.
    EXPECT_EQ(resumen.substr(0, 28), "0  UN_NOMBRE_DE_CAMPON 120  ");
}

TEST_F(Listados, DefinicionesDeCampos) {
    vb::Collection datos = vb::Collection::New();
    EXPECT_TRUE(proc.ObtenerDatosFormato("F", datos).isEmpty());
    ASSERT_EQ(datos.Count(), 7);  // two top-level fields, two rows of two, one more
    auto fila = [&](long i) { return datos.Sub(i); };
    // Each definition is a list of 13 values read by position. Among those checked, 1 is the
    // format, 2 the order, 3 and 4 the first and last position, 5 the declared length and 8 the
    // name.
    EXPECT_EQ(fila(2).Count(), 13);
    EXPECT_EQ(vb::CStr(fila(2).Item(1L)), "F");
    EXPECT_EQ(vb::CLng(fila(2).Item(3L)), 2);
    EXPECT_EQ(vb::CLng(fila(2).Item(4L)), 15);
    EXPECT_EQ(vb::CLng(fila(2).Item(5L)), 10);
    EXPECT_EQ(vb::CLng(fila(2).Item(12L)), 10);
    EXPECT_EQ(vb::CStr(fila(2).Item(8L)), "IMP");
    // The second row of the table at its own positions; definitions numbered one by one.
    EXPECT_EQ(vb::CStr(fila(6).Item(8L)), "Y");
    // Y starts at 18 in the first row and a row takes 2 + 9 = 11, so the second starts at 29 and
    // ends at 37, inclusive as in the report.
    EXPECT_EQ(vb::CLng(fila(6).Item(3L)), 29);
    EXPECT_EQ(vb::CLng(fila(6).Item(4L)), 37);
    // The list counts from 1 but the order stored in it starts at 0.
    for (long i = 1; i <= 7; ++i) EXPECT_EQ(vb::CLng(fila(i).Item(2L)), i - 1);
    EXPECT_TRUE(vb::CBool(fila(1).Item(11L)));
    EXPECT_TRUE(cajas.boxes().empty());
    proc.ObtenerDatosFormato("NADA", datos);
    // An unknown format is reported and the list keeps its seven definitions, so callers cannot
    // take a filled list as proof of success.
    EXPECT_EQ(datos.Count(), 7);
    EXPECT_EQ(cajas.boxes().back().title, "Obtener Datos Formato");
}

TEST_F(Listados, FiltroDeBloques) {
    struct {
        const char* estado;
        const char* tipo;
        bool acepta;
        const char* despues;
    } casos[] = {{" ", "INI", true, "I"},  {" ", "DEC", false, " "}, {"I", "INI", false, "I"}, {"I", "FIR", false, "I"},
                 {"I", "DEC", true, "D"},  {"D", "INI", true, "I"},  {"D", "FIR", true, " "},  {"D", "DEC", false, "D"},
                 {"X", "INI", false, "X"}, {" ", "INI ", false, " "}};
    for (const auto& c : casos) {
        std::string estado = c.estado;
        EXPECT_EQ(ModFunction::booAceptarRegistro(c.tipo, estado), c.acepta) << c.estado << c.tipo;
        EXPECT_EQ(estado, c.despues);
    }
}

TEST_F(Listados, ListadoDeUnFicheroDeDatos) {
    // The fixture has already loaded F and G. Closing and reopening through the base class gives
    // an empty format table, whereas this class's own SetUp would load them again. The framework's
    // later TearDown then matches this second SetUp.
    TablaFormatos::TearDown();
    TablaFormatos::SetUp();
    std::vector<Fila> fs;
    for (const char* k : {"INI", "DEC", "FIR"}) {
        fs.push_back({k, "TIPO", "TXT", "3", "0", k, "S"});
        fs.push_back({k, "DATO", "TXT", "2"});
    }
    filas(fs);
    ASSERT_TRUE(cargar());
    std::string ruta = carpeta + "/datos.txt";
    // DEC00 comes before any INI and DEC03 follows another DEC, so both are dropped; empty and
    // blank lines are passed over without stopping. ZZZ09 fits no format and ends the reading, so
    // DEC10 is left out although it would be accepted after INI08.
    ASSERT_TRUE(platform::writeTextFile(ruta,
                                        "DEC00\r\nINI01\r\nDEC02\r\n\r\n   \r\nDEC03\r\nFIR04\r\nINI05\r\nDEC06\r\n"
                                        "FIR07\r\nINI08\r\nZZZ09\r\nDEC10\r\n"));
    vb::Collection listado = vb::Collection::New();
    listado.Add(std::string("viejo"));
    proc.TratarFicheroDatos(ruta, listado);
    // Seven records at four entries each make 28, so the old entry was removed first. The fourth
    // entry of each group is a nested list with the field values, which is why the checks below
    // use multiples of 4.
    ASSERT_EQ(listado.Count(), 28);  // INI, DEC, FIR, INI, DEC, FIR, INI; nothing after ZZZ
    EXPECT_EQ(vb::CStr(listado.Item(1L)), std::string(100, '-'));
    EXPECT_EQ(vb::CStr(listado.Item(2L)), "    Formato: INI");
    EXPECT_EQ(textos(listado.Sub(4L)), (std::vector<std::string>{"INI", "01"}));
    EXPECT_EQ(textos(listado.Sub(8L)), (std::vector<std::string>{"DEC", "02"}));
    EXPECT_EQ(textos(listado.Sub(12L)), (std::vector<std::string>{"FIR", "04"}));
    EXPECT_EQ(textos(listado.Sub(28L)), (std::vector<std::string>{"INI", "08"}));
    EXPECT_TRUE(cajas.boxes().empty());

    proc.TratarFicheroDatos(carpeta + "/no_existe.txt", listado);
    // The list is emptied even when the file cannot be read, so the listing of the previous file
    // is not mistaken for this one.
    EXPECT_EQ(listado.Count(), 0);
    ASSERT_EQ(cajas.boxes().size(), 1u);
    EXPECT_EQ(cajas.boxes()[0].title, "Tratamiento Datos");
}

}  // namespace
}  // namespace files::test
