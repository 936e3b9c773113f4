// Building records from collections, splitting them back, master collections, separated lines
// and the text-file writer.
#include <fstream>
#include <iterator>

#include "files/tests/Formatos.h"

namespace files::test {
namespace {

// Loads a fixed set of database formats before each test: a plain one (P00IM), one with a repeated
// table (TAB), and two whose fields are linked to objects and counters (M and N). The tests
// hard-code records cut to these widths, so changing a row below changes many expected texts.
class Registros : public TablaFormatos {
protected:
    void SetUp() override {
        TablaFormatos::SetUp();
        Fila y{"TAB", "Y", "NUM", "2"};
        Fila b{"TAB", "B", "TXT", "3"};
        b.obligatorio = "S";
        // The record lengths are 5 + 3 + 1 + 6 = 15 for P00IM, 3 + 2 * (2 + 2) + 3 = 14 for TAB, 1
        // + 4 * 2 = 9 for M and 1 + 2 + 2 * 2 + 2 = 9 for N. A table row gives its repetitions and
        // then its number of fields: N's R has 2 rows of 1 field, the Z that follows it.
        filas({tipo("P00IM", 5),
               {"P00IM", "PARTIDA", "NUM", "3"},
               {"P00IM", "SIGNO", "TXT", "1", "0", "+"},
               {"P00IM", "IMPORTE", "NUM", "6"},
               tipo("TAB", 3),
               {"TAB", "T", "2", "2", "TAB"},
               {"TAB", "X", "TXT", "2"},
               y,
               b,
               tipo("M", 1),
               ligado("M", "A", "DEC", "X", "3"),
               ligado("M", "B", "DEC", "Y", "0"),
               ligado("M", "C", "PER", "X", "12"),
               {"M", "D", "TXT", "2"},
               tipo("N", 1),
               ligado("N", "A", "DEC", "X", "1"),
               {"N", "R", "2", "1", "TAB"},
               ligado("N", "Z", "FIL", "V", "2"),
               ligado("N", "C", "PER", "X", "0")});
        ASSERT_TRUE(cargar());
        // Tests count boxes from zero, so loading the formats must not have left one behind.
        ASSERT_TRUE(cajas.boxes().empty());
    }
    // The key field opens each format and has the format's own name as its default, which is how a
    // record is matched to its format. The length given must fit that name.
    static Fila tipo(const std::string& kind, int longitud) {
        return {kind, "TIPO_REG", "TXT", std::to_string(longitud), "0", kind, "S"};
    }
    // Linked fields are two characters of text. A counter of "0" means none, so such a field is
    // reached by object and property but not by counter.
    static Fila ligado(const std::string& kind, const std::string& nombre, const std::string& objeto,
                       const std::string& propiedad, const std::string& contador) {
        Fila f{kind, nombre, "TXT", "2", contador};
        f.objeto = objeto;
        f.propiedad = propiedad;
        return f;
    }
    // Items go in without keys because building by position depends on their order alone.
    static vb::Collection col(std::initializer_list<vb::Variant> items) {
        vb::Collection c = vb::Collection::New();
        for (const auto& i : items) c.Add(i);
        return c;
    }
    // The cells carry the names of the table's fields as keys.
    static vb::Collection filaTabla(const std::string& x, const std::string& y) {
        vb::Collection c = vb::Collection::New();
        c.Add(x, "X");
        c.Add(y, "Y");
        return c;
    }
    // Reads in binary mode so that the line ends are compared exactly as written, with no
    // translation by the platform.
    static std::string bytes(const std::string& ruta) {
        std::ifstream f(ruta, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }
};

TEST_F(Registros, PorPosicion) {
    // The format name is trimmed and taken in any case. The number 7 is padded to "007", and the
    // amount fills its six places exactly.
    EXPECT_EQ(proc.strCOL_FTO(" p00im ", col({"P00IM", int32_t{7}, "-", vb::Currency::fromLong(123456)})),
              "P00IM007-123456");
    // Fewer items: the rest take their defaults; more items: ignored.
    EXPECT_EQ(proc.strCOL_FTO("P00IM", col({"P00IM", "12"})), "P00IM012+000000");
    // The fifth item has no field to go to and is dropped without a box.
    EXPECT_EQ(proc.strCOL_FTO("P00IM", col({"P00IM", "1", "+", "5", "sobra"})), "P00IM001+000005");
    EXPECT_TRUE(cajas.boxes().empty());

    // A collection with no items is refused outright, unlike one with too few, which is completed
    // with defaults.
    EXPECT_EQ(proc.strCOL_FTO(" p00im ", vb::Collection::New()), "");
    EXPECT_EQ(textosCajas(), std::vector<std::string>{"Intenta generar un registro del tipo 'P00IM' sin datos."});
    cajas->boxes.clear();
    EXPECT_EQ(proc.strCOL_FTO("xx", col({"1"})), "");
    ASSERT_EQ(cajas.boxes().size(), 2u);
    EXPECT_EQ(cajas.boxes()[0].title, "strCOL_FTO");
    EXPECT_EQ(cajas.boxes()[1].text, "No se encuentra el formato 'XX'.");
}

// One value that does not fit discards the whole record, so no truncated amount can reach a file.
TEST_F(Registros, UnValorQueNoAjustaFallaLaConstruccion) {
    // Seven digits for a field of six places.
    EXPECT_EQ(proc.strCOL_FTO("P00IM", col({"P00IM", "1", "-", vb::Currency::fromLong(1234567)})), "");
    EXPECT_EQ(textosCajas(),
              std::vector<std::string>{"Valor incorrecto '1234567' para el campo numérico sin signo 'IMPORTE'"});
    cajas->boxes.clear();
    // Cents with a fraction are no whole number of cents either.
    EXPECT_EQ(proc.strCOL_FTO("P00IM", col({"P00IM", "1", "+", vb::Currency::fromDecimalText("12.5")})), "");
    EXPECT_EQ(cajas.boxes().size(), 1u);
}

TEST_F(Registros, TablaRepetidaPorSuNombre) {
    vb::Collection filasT = col({filaTabla("x1", "1")});
    vb::Collection datos = vb::Collection::New();
    datos.Add(std::string("TAB"));
    // The rows of the table are found under the table's name, so this item needs its key while its
    // neighbours go by position.
    datos.Add(filasT, "T");
    datos.Add(std::string("bee"));
    // The missing second row is built from an empty row: its fields take their defaults.
    EXPECT_EQ(proc.strCOL_FTO("TAB", datos), "TABx101  00bee");
    EXPECT_TRUE(cajas.boxes().empty());

    // Without the table's rows the record comes out short: no record.
    EXPECT_EQ(proc.strMAVAC_FTO("tab"), "");
    auto vistas = textosCajas();
    // Checked first because the next line reads the second box.
    ASSERT_GE(vistas.size(), 2u);
    EXPECT_EQ(vistas[1], "No se encuentra la Tabla 'T' en el objeto 'T'.");
    // Without its rows the table adds nothing, which leaves 3 characters of type and 3 of B: 6
    // instead of 14.
    EXPECT_EQ(vistas.back(), "El registro del tipo 'TAB' tiene 6 caracteres en lugar de los 14 de su formato.");
    cajas->boxes.clear();
    // Without data, numbers become zeros and SIGNO takes its default "+". This format has no
    // table, so its length comes out right.
    EXPECT_EQ(proc.strGenerarRegistroValDefecto("P00IM"), "P00IM000+000000");
    EXPECT_TRUE(cajas.boxes().empty());
}

// The format is found from the record itself. Each row of the table becomes a collection of its
// own in the result, so the four items are the type, two rows and B.
TEST_F(Registros, SeparacionPorPosicion) {
    vb::Collection v = vb::Collection::New();
    ASSERT_TRUE(proc.booFTO_COL("TABx101y202bee", v));
    ASSERT_EQ(v.Count(), 4);
    EXPECT_EQ(vb::CStr(v.Item(1)), "TAB");
    EXPECT_EQ(textos(v.Sub(2)), (std::vector<std::string>{"x1", "01"}));
    EXPECT_EQ(textos(v.Sub(3)), (std::vector<std::string>{"y2", "02"}));
    EXPECT_EQ(vb::CStr(v.Item(4)), "bee");

    // A mandatory field beyond the record's end fails and keeps its slot.
    EXPECT_FALSE(proc.booFTO_COL("TABx101", v));
    // The record ends after the first row. The second row and B still take their places, so
    // positions in the result hold even when the split fails.
    ASSERT_EQ(v.Count(), 4);
    EXPECT_EQ(textos(v.Sub(3)), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(vb::CStr(v.Item(4)), "");
    EXPECT_EQ(textosCajas(), std::vector<std::string>{"El campo Bes obligatorio. No tiene valor"});

    // No format accepts the record: false and nothing in the collection.
    EXPECT_FALSE(proc.booFTO_COL("ZZZ", v));
    // The values of the previous split are cleared even though nothing replaces them.
    EXPECT_EQ(v.Count(), 0);
}

// Gives a flat list of name and value pairs. Unlike the split by position, it adds to what the
// collection already holds, which is why the loop starts at 2.
TEST_F(Registros, SeparacionEnNombresYValores) {
    vb::Collection v = vb::Collection::New();
    v.Add(std::string("antes"));
    std::string nombre;
    ASSERT_TRUE(proc.booFTO_CamposValoresCOL("TABx101y202bee", v, nombre));
    std::vector<std::string> campos, valores;
    for (long i = 2; i <= v.Count(); ++i) {
        campos.push_back(vb::CStr(v.Sub(i).Item("CAMPO")));
        valores.push_back(vb::CStr(v.Sub(i).Item("VALOR")));
    }
    // Fields inside a table get their row number after the name, which keeps X1 and X2 apart;
    // fields outside it keep their plain name.
    EXPECT_EQ(campos, (std::vector<std::string>{"TIPO_REG", "X1", "Y1", "X2", "Y2", "B"}));
    EXPECT_EQ(valores, (std::vector<std::string>{"TAB", "x1", "01", "y2", "02", "bee"}));
    EXPECT_EQ(nombre, "");
}

// Splits one record in three ways: by object and property, by counter, and as a list of triples.
TEST_F(Registros, ColeccionesMaestras) {
    const std::string registro = "Maabbccdd";
    vb::Collection mao = vb::Collection::New(), mac = vb::Collection::New(), map = vb::Collection::New();
    std::string nombre;
    ASSERT_TRUE(proc.booFTO_MAO(registro, mao, nombre));
    EXPECT_EQ(nombre, "M");
    // A and B share the object DEC and C belongs to PER. D is linked to nothing and is left out.
    ASSERT_EQ(mao.Count(), 2);
    EXPECT_EQ(mao.KeyAt(1), "DEC");
    EXPECT_EQ(textos(mao.Sub("DEC")), (std::vector<std::string>{"aa", "bb"}));
    EXPECT_EQ(vb::CStr(mao.Sub("per").Item("x")), "cc");

    nombre.clear();
    ASSERT_TRUE(proc.booFTO_MAC(registro, mac, nombre));
    // Only A and C have a counter, 3 and 12. B has an object but a counter of 0, so it is lost in
    // this form.
    ASSERT_EQ(mac.Count(), 2);
    EXPECT_EQ(vb::CStr(mac.Item("K_3")), "aa");
    EXPECT_EQ(vb::CStr(mac.Item("K_12")), "cc");

    ASSERT_TRUE(proc.booFTO_MAP(registro, map));
    ASSERT_EQ(map.Count(), 3);
    EXPECT_EQ(vb::CStr(map.Sub(3).Item("OBJETO")) + vb::CStr(map.Sub(3).Item("PROPIEDAD")) +
                  vb::CStr(map.Sub(3).Item("VALOR")),
              "PERXcc");

    // Top-level fields build again from their split; D has neither counter nor object.
    EXPECT_EQ(proc.strMAO_FTO("M", mao), "Maabbcc  ");
    // B and D have no counter to be found by, so their places are filled with blanks and the
    // record keeps its width.
    EXPECT_EQ(proc.strMAC_FTO("M", mac), "Maa  cc  ");
    EXPECT_EQ(proc.strGenerarRegistro("m", mac), "Maa  cc  ");
    EXPECT_TRUE(cajas.boxes().empty());

    // A named format is used without checking the record against it.
    nombre = "N";
    // The record begins with "M", yet it is cut by the layout of N, whose first linked field has
    // counter 1 and takes positions 2 and 3.
    EXPECT_TRUE(proc.booFTO_MAC(registro, mac, nombre));
    EXPECT_EQ(nombre, "N");
    EXPECT_EQ(vb::CStr(mac.Item("K_1")), "aa");
}

TEST_F(Registros, MaestroConTablaYModosDesconocidos) {
    vb::Collection mao = vb::Collection::New();
    std::string nombre;
    ASSERT_TRUE(proc.booFTO_MAO("Naa1122cc", mao, nombre));
    // The four items are DEC, one for each of the two table rows, and PER. Each row holds its own
    // FIL object, so the repeated property V does not clash.
    ASSERT_EQ(mao.Count(), 4);
    EXPECT_EQ(mao.KeyAt(1), "DEC");
    EXPECT_EQ(vb::CStr(mao.Sub(2).Sub("FIL").Item("V")), "11");
    EXPECT_EQ(vb::CStr(mao.Sub(3).Sub("FIL").Item("V")), "22");
    EXPECT_EQ(mao.KeyAt(4), "PER");

    // By counter the table adds nothing: the counter 2 of its field is not looked at.
    vb::Collection mac = vb::Collection::New();
    ASSERT_TRUE(proc.booFTO_MAC("Naa1122cc", mac, nombre));
    EXPECT_EQ(mac.Count(), 1);

    vb::Collection nada = vb::Collection::New();
    // The mode is compared with its case: "mao" is none of the known ones, and the call succeeds
    // without adding anything.
    EXPECT_TRUE(formato("M")->booCargar_Maestro("Maabbccdd", nada, "mao"));
    EXPECT_EQ(nada.Count(), 0);
    EXPECT_TRUE(cajas.boxes().empty());

    // A property already in its object: refused, and the walk stops there.
    vb::Collection dos = vb::Collection::New();
    ASSERT_TRUE(formato("M")->booCargar_Maestro("Maabbccdd", dos, "MAO"));
    // Loading twice into the same collection clashes on the first property, X of DEC. A caller has
    // to start each record with a new collection.
    EXPECT_FALSE(formato("M")->booCargar_Maestro("Maabbccdd", dos, "MAO"));
    ASSERT_EQ(cajas.boxes().size(), 1u);
    EXPECT_EQ(cajas.boxes()[0].title, "Carga Maestro");
}

// Listing a master collection uses it up: each property is removed once it has been listed.
TEST_F(Registros, ListadoDeUnMaestro) {
    vb::Collection mao = vb::Collection::New(), lista = vb::Collection::New();
    std::string nombre;
    ASSERT_TRUE(proc.booFTO_MAO("Maabbccdd", mao, nombre));
    lista.Add(std::string("viejo"));
    ASSERT_TRUE(proc.booLstbox_Maestro_For("M", mao, lista));
    std::string guiones(100, '-');
    EXPECT_EQ(textos(lista), (std::vector<std::string>{guiones, "    Formato: M", guiones, " ", "    Objeto: DEC", " ",
                                                       "    Propiedad  X aa", "    Propiedad  Y bb", " ",
                                                       "    Objeto: PER", " ", "    Propiedad  X cc"}));
    // The objects stay in the collection, but emptied of their properties.
    EXPECT_EQ(mao.Sub("DEC").Count() + mao.Sub("PER").Count(), 0);
    EXPECT_TRUE(cajas.boxes().empty());

    // The three linked fields each fail twice on the emptied objects, once in the look-up and once
    // in the removal, which makes six boxes.
    EXPECT_FALSE(proc.booLstbox_Maestro_For("M", mao, lista));
    EXPECT_EQ(cajas.boxes().size(), 6u);  // each look-up and each removal
    cajas->boxes.clear();
    vb::Collection vacio = vb::Collection::New();
    EXPECT_TRUE(proc.booLstbox_Maestro_For("M", vacio, lista));
    EXPECT_EQ(textosCajas(), std::vector<std::string>(3, "La colección esta incompleta ,faltan datos"));
    // The full listing has 12 lines; without its three property lines there remain 9, the three of
    // the heading and six more.
    EXPECT_EQ(lista.Count(), 3 + 6);
}

TEST_F(Registros, LineasSeparadas) {
    vb::Collection v = vb::Collection::New();
    // The line gives five values, the last one empty after the final separator, and is filled up
    // to the six asked for.
    ASSERT_TRUE(proc.booFSP_COL("A;B;;C;", v, ";", 6));
    EXPECT_EQ(textos(v), (std::vector<std::string>{"A", "B", "", "C", "", ""}));
    // Blanks around the values and the line end are removed. The 0 asks for no minimum number of
    // values.
    ASSERT_TRUE(proc.booDescomponerRegistro(" a | b \r\n", v, "|", 0));
    EXPECT_EQ(textos(v), (std::vector<std::string>{"a", "b"}));
    // A separator of two characters does not split, so the whole line comes back as one value.
    ASSERT_TRUE(proc.booFSP_COL("a;;b", v, ";;", 0));
    EXPECT_EQ(textos(v), std::vector<std::string>{"a;;b"});
    ASSERT_TRUE(proc.booFSP_COL("Ñu|x\ty", v, "", 0));
    EXPECT_EQ(textos(v), (std::vector<std::string>{"Ñu|x", "y"}));
}

TEST_F(Registros, FicherosDeLineas) {
    // Writing lines needs no formats, so this processor has none loaded.
    clsProcesadorFicheros vacio;
    std::string ruta = carpeta + "/lineas.txt";
    bool sinSalto = true;
    ASSERT_TRUE(vacio.booCOL_FTX(ruta, vb::Collection::New(), sinSalto));
    EXPECT_EQ(bytes(ruta), "");
    // With sinSalto set, the line end goes between lines but not after the last one. The call
    // below ends its line with it.
    ASSERT_TRUE(vacio.booCOL_FTX(ruta, col({"L1", "L2"}), sinSalto));
    EXPECT_EQ(bytes(ruta), "L1\r\nL2");
    ASSERT_TRUE(vacio.booGenerarFichero(ruta, col({"Ñu"})));
    // The UTF-8 text in memory is written in a single-byte code page, where "Ñ" is the byte D1.
    // The earlier contents of the file are replaced.
    EXPECT_EQ(bytes(ruta), "\xD1u\r\n");
    EXPECT_TRUE(cajas.boxes().empty());

    // A character the file's code page lacks is written as "?" and reported.
    EXPECT_FALSE(vacio.booGenerarFichero(ruta, col({"Łódź"})));
    // The line is written in spite of the false result. The literal is split after \xF3 because
    // the "d" that follows would otherwise be read as part of the hexadecimal escape.
    EXPECT_EQ(bytes(ruta),
              "?\xF3"
              "d?\r\n");
    EXPECT_EQ(cajas.boxes().size(), 1u);
    // A folder cannot be written: nothing is, and the box says so.
    EXPECT_FALSE(vacio.booGenerarFichero(carpeta, col({"x"})));
    EXPECT_EQ(cajas.boxes().back().title, "COL_FXT");
}

}  // namespace
}  // namespace files::test
