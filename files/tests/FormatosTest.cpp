// Record formats: loading a format table, lengths and positions, repeated tables,
// identification, look-ups and editing in memory.
#include "files/tests/Formatos.h"

namespace files::test {
namespace {

using Formatos = TablaFormatos;

TEST_F(Formatos, PosicionesYLongitudesDeCamposMarcados) {
    // Each row gives kind, name, type and length. The names and the type are in mixed case on
    // purpose, as the look-ups below find them in capitals.
    filas({{"F1", "a", "txt", "3"}, {"F1", "B", "NE+", "10"}, {"F1", "C", "NUM", "5"}});
    ASSERT_TRUE(cargar());
    auto f = formato("f1");
    EXPECT_EQ(f->strNombre(), "F1");
    // The length adds what the fields really take: 3 for A, 14 for B and 5 for C. B is declared as
    // 10, but its type NE+ takes four characters more.
    EXPECT_EQ(f->lnglongitud(), 22);
    struct {
        const char* campo;
        int inicio, fin;
    } esperados[] = {{"A", 1, 4}, {"B", 4, 18}, {"C", 18, 23}};
    // Positions start at 1 and the final one is one past the field's last character, so it equals
    // the start of the next: A covers 1 to 3 and gives 1 and 4. The row number 7 has no effect
    // because these fields are in no table.
    for (const auto& e : esperados) {
        EXPECT_EQ(campoDe("F1", e.campo)->lngPosicionInicial(7), e.inicio) << e.campo;
        EXPECT_EQ(campoDe("F1", e.campo)->lngPosicionFinal(), e.fin) << e.campo;
    }
    // Two lengths live side by side: the declared one, 10, and the real one, 14. Positions must be
    // worked out from the real one.
    EXPECT_EQ(proc.lngLongitudCampo("F1", "", "B"), 10);
    EXPECT_EQ(campoDe("F1", "B")->lngLongRealCampo(), 14);
    EXPECT_TRUE(cajas.boxes().empty());
}

TEST_F(Formatos, TablaRepetidaYCamposDespues) {
    // Position 10 for the table; its opening row expects 2 fields, the third row is top-level.
    filas({{"T", "PRE", "TXT", "9"},
           {"T", "FILAS", "5", "2", "tab"},
           {"T", "X", "TXT", "3"},
           {"T", "Y", "NUM", "4"},
           {"T", "POST", "TXT", "2"}});
    ASSERT_TRUE(cargar());
    auto f = formato("T");
    auto tabla = clsTabla::de(f->colCampos().Item("FILAS"));
    ASSERT_TRUE(tabla);
    // X and Y are kept in the table's own collection, so the format counts PRE, FILAS and POST.
    EXPECT_EQ(f->colCampos().Count(), 3);
    EXPECT_EQ(tabla->lngLongitudFila(), 7);
    EXPECT_EQ(tabla->lngLongRealTabla(), 35);
    auto x = ClsCampo::de(tabla->colCampos().Item("X"));
    auto y = ClsCampo::de(tabla->colCampos().Item("Y"));
    EXPECT_EQ(x->lngPosicionInicial(1), 10);
    EXPECT_EQ(y->lngPosicionInicial(1), 13);
    // The start in a row is the start in row 1 plus the length of the rows before: 13 + 2 * 7 =
    // 27. The end adds the field's 4 and gives 31.
    EXPECT_EQ(y->lngPosicionInicial(3), 27);
    EXPECT_EQ(y->lngPosicionFinal(3), 31);
    // POST starts after the whole table, not after its first row: 10 + 35 = 45. Its 2 characters
    // bring the record to 9 + 35 + 2 = 46.
    EXPECT_EQ(campoDe("T", "POST")->lngPosicionInicial(), 45);
    EXPECT_EQ(f->lnglongitud(), 46);
    EXPECT_EQ(proc.lngNumFilasTabla("T", "filas"), 5);
    EXPECT_EQ(proc.lngLongitudCampo("T", "FILAS", "Y"), 4);
    EXPECT_TRUE(cajas.boxes().empty());

    // A row number below 1 on a table field asks for it; on a top-level field it is ignored.
    EXPECT_EQ(y->lngPosicionInicial(0), 0);
    EXPECT_EQ(textosCajas(),
              std::vector<std::string>{"Debe especificar el número de la fila del campo que desea recuperar."});
}

TEST_F(Formatos, UnaTablaSinNombreDeLaBaseDatosFallaConSuConsulta) {
    EXPECT_FALSE(cargar("NO_EXISTE"));
    EXPECT_EQ(proc.colFormatos().Count(), 0);
    // One failed load shows two boxes: that of the query itself, then that of the loader, which
    // adds the SQL it tried to run.
    ASSERT_EQ(cajas.boxes().size(), 2u);
    EXPECT_EQ(cajas.boxes()[0].title, "Consulta Base Datos");
    EXPECT_EQ(cajas.boxes()[1].text,
              "Error al recuperar los formatos de la tabla 'NO_EXISTE'.\r\n"
              "SELECT DISTINCT [TIPO_REG] FROM [NO_EXISTE] ORDER BY [TIPO_REG]");
    // A name that would break out of its brackets is refused before any query.
    cajas->boxes.clear();
    EXPECT_FALSE(cargar("FTO] UNION SELECT 1 --"));
    EXPECT_EQ(cajas.boxes().size(), 2u);
}

TEST_F(Formatos, UnaConsultaDeCamposFallidaMuestraElTipoDeRegistro) {
    // A table without ORDEN: the kinds are read, each kind's rows are not.
    db->execute("CREATE TABLE SIN_ORDEN (TIPO_REG TEXT, NOMBRE TEXT)");
    // The kind has a leading blank on purpose. It must reach the second query as stored, since a
    // trimmed value would not match the row; the expected text keeps the blank in both places.
    db->execute("INSERT INTO SIN_ORDEN VALUES (' r1', 'A')");
    EXPECT_FALSE(cargar("SIN_ORDEN"));
    ASSERT_FALSE(cajas.boxes().empty());
    EXPECT_EQ(cajas.boxes().back().text,
              "Error al recuperar los campos del formato ' r1'.\r\n"
              "SELECT * FROM [SIN_ORDEN]  WHERE [TIPO_REG]=' r1' ORDER BY [ORDEN]");
}

TEST_F(Formatos, TiposVaciosORepetidosSeSaltan) {
    // ' r01' is the same code as R01 once trimmed and put in capitals, so it is reported and its
    // field B is not added to R01. The empty kind is dropped without a box. Neither makes the load
    // fail.
    filas({{"R01", "A", "TXT", "1"}, {" r01", "B", "TXT", "1"}, {"", "C", "TXT", "1"}, {"R02", "D", "TXT", "1"}});
    EXPECT_TRUE(cargar());
    EXPECT_EQ(proc.colFormatos().Count(), 2);
    EXPECT_EQ(textosCajas(), std::vector<std::string>{"Ya hay un formato con el mismo código"});
    EXPECT_EQ(formato("R01")->colCampos().Count(), 1);
}

// A row the loader cannot keep fails the load, and no format gets positions.
TEST_F(Formatos, UnaFilaPerdidaFallaLaCarga) {
    // The cases cover a table that expects 0 fields and so is full before the first arrives, a
    // length that does not fit, a name repeated in another case, and a table that expects 2 fields
    // and gets 1.
    struct {
        const char* caso;
        std::vector<Fila> filas;
        std::string caja;
    } casos[] = {
        {"tabla sin campos esperados",
         {{"F", "T", "2", "0", "TAB"}, {"F", "X", "TXT", "1"}, {"F", "Y", "TXT", "1"}},
         "La tabla 'T' ya tiene los campos que necesita."},
        {"longitud fuera de rango",
         {{"F", "X", "TXT", "40000"}, {"F", "Y", "TXT", "2"}},
         "Desbordamiento: el valor no cabe en su tipo"},
        {"nombre repetido",
         {{"F", "X", "TXT", "1"}, {"F", "x", "TXT", "2"}},
         "Esta clave ya está asociada a un elemento de esta colección"},
        {"tabla incompleta",
         {{"F", "T", "2", "2", "TAB"}, {"F", "X", "TXT", "1"}},
         "No se cargó correctamente la tabla 'T' del formato 'F'."},
    };
    for (const auto& c : casos) {
        // The cases share one table and one list of boxes. Both are emptied so that rows or
        // messages of one case cannot make the next one pass.
        db->execute("DELETE FROM FTO");
        filas(c.filas);
        cajas->boxes.clear();
        EXPECT_FALSE(cargar()) << c.caso;
        auto vistas = textosCajas();
        // The text is searched for among all the boxes because a failed load may show others as
        // well.
        EXPECT_NE(std::find(vistas.begin(), vistas.end(), c.caja), vistas.end()) << c.caso;
        // The formats stay in memory after a failed load, but a base position of 0 marks their
        // fields as not placed. Entries that are not fields are skipped by the cast.
        for (const auto& e : formato("F")->colCampos())
            if (auto campo = ClsCampo::de(e.value)) { EXPECT_EQ(campo->lngPosicionBase(), 0) << c.caso; }
    }
}

TEST_F(Formatos, TablaNegativaQuedaAbiertaYElSiguienteTipoCargaNormal) {
    // With -1 expected fields the table never reaches its count: X and Y are each refused, and the
    // end of the kind finds the table still open. That makes the three boxes, in this order.
    filas({{"A", "T", "2", "-1", "TAB"}, {"A", "X", "TXT", "1"}, {"A", "Y", "TXT", "1"}, {"B", "Z", "TXT", "4"}});
    EXPECT_FALSE(cargar());
    EXPECT_EQ(textosCajas(), (std::vector<std::string>{"La tabla 'T' ya tiene los campos que necesita.",
                                                       "La tabla 'T' ya tiene los campos que necesita.",
                                                       "No se cargó correctamente la tabla 'T' del formato 'A'."}));
    // The open table does not swallow the fields of the next kind: Z goes into B. It still gets no
    // position, since positions are given only when the whole load succeeds.
    EXPECT_EQ(formato("B")->colCampos().Count(), 1);
    EXPECT_EQ(campoDe("B", "Z")->lngPosicionBase(), 0);
}

TEST_F(Formatos, TablaDeCamposVaciosNoTieneLongitudDeFila) {
    // The table gets its two fields and is complete, but 0 + 0 gives a row of no length, so its
    // rows could not be told apart by position. The load fails with a single box.
    filas({{"F", "T", "2", "2", "TAB"}, {"F", "X", "TXT", "0"}, {"F", "Y", "TXT", "0"}});
    EXPECT_FALSE(cargar());
    EXPECT_EQ(textosCajas(),
              std::vector<std::string>{"La longitud de la fila no puede ser 0 en un campo de una tabla."});
}

TEST_F(Formatos, IdentificacionDeRegistros) {
    // The last two columns are the value that identifies the kind and the mark that the field
    // holds it. One mark is in lower case, and both must count.
    Fila r01{"R01", "TIPO", "TXT", "5", "0", "r01", "S"};
    Fila r02{"R02", "TIPO", "TXT", "3", "0", "R02", "s"};
    filas({r01, {"R01", "RESTO", "TXT", "5"}, r02, {"ZZZ", "TODO", "TXT", "8"}, {"ZZA", "OTRO", "TXT", "8"}});
    ASSERT_TRUE(cargar());
    // The first five characters are ' r01 ', which match once trimmed and compared without regard
    // to case. A record shorter than the field is compared with what it has, but an empty one is
    // refused.
    EXPECT_TRUE(formato("R01")->booIdentificarRegistro(" r01 xyz"));
    EXPECT_TRUE(formato("R01")->booIdentificarRegistro("R01"));
    EXPECT_FALSE(formato("R01")->booIdentificarRegistro("R02abc"));
    EXPECT_FALSE(formato("R01")->booIdentificarRegistro(""));
    // ZZZ has no marked field, so it has nothing to compare and takes whatever it is given.
    EXPECT_TRUE(formato("ZZZ")->booIdentificarRegistro("cualquiera"));
    // Formats in ascending kind order: the first that accepts wins.
    vb::Collection valores = vb::Collection::New();
    EXPECT_TRUE(proc.booFTO_COL("R02", valores));
    std::string nombre;
    // R01 and R02 refuse xyz, so it reaches the formats without a kind field. ZZA wins over ZZZ
    // although its row was inserted later. Had the lower-case mark of R02 been ignored, R02 would
    // have taken the record.
    EXPECT_TRUE(proc.booFTO_MAC("xyz", valores, nombre));
    EXPECT_EQ(nombre, "ZZA");
    EXPECT_TRUE(cajas.boxes().empty());
}

// A record's kind reads the same whether its characters are bytes or not, as does a kind value
// that is not ASCII and a kind field past the record's end.
TEST_F(Formatos, IdentificacionConTextosNoAscii) {
    filas({{"R1", "TIPO", "TXT", "2", "0", "ñ1", "S"},
           {"R1", "RESTO", "TXT", "4"},
           {"R2", "PRE", "TXT", "3"},
           {"R2", "TIPO", "TXT", "2", "0", "x2", "S"},
           {"R3", "FILAS", "2", "1", "TAB"},
           {"R3", "TIPO", "TXT", "1", "0", "T", "S"}});
    ASSERT_TRUE(cargar());
    // Positions count characters, not bytes. In 'ñbcx2zz' the kind is at characters 4 and 5, x2,
    // though ñ takes two bytes in UTF-8; cutting by bytes would read cx. 'ñb' has three bytes but
    // two characters, so its kind field lies past the end and it is refused.
    struct Caso {
        const char* formato;
        const char* registro;
        bool acepta;
    } casos[] = {{"R1", "Ñ1abcd", true}, {"R1", "ñ1", true},      {"R1", "n1abcd", false}, {"R1", "Ñ2", false},
                 {"R2", "abcX2", true},  {"R2", "ñbcx2zz", true}, {"R2", "abc x2", false}, {"R2", "abc", false},
                 {"R2", "ñb", false},    {"R2", "abcx2 ", true}};
    for (const Caso& c : casos)
        EXPECT_EQ(formato(c.formato)->booIdentificarRegistro(c.registro), c.acepta) << c.formato << " " << c.registro;
    // A kind field inside a table is not looked at: the format takes any record.
    EXPECT_TRUE(formato("R3")->booIdentificarRegistro("x"));
    EXPECT_TRUE(cajas.boxes().empty());
}

TEST_F(Formatos, ConsultasDelProcesador) {
    filas({{"A", "X", "TXT", "3", "12"},
           {"A", "T", "2", "1", "TAB"},
           {"A", "Y", "NUM", "4", "13"},
           {"B", "Z", "TXT", "1"}});
    ASSERT_TRUE(cargar());
    EXPECT_EQ(proc.lngContadorCampo("a", "x"), 12);
    // Asking for the length of a table gives 0 without a box, while the unknown name below gives 0
    // with one. The result alone does not tell the two apart.
    EXPECT_EQ(proc.lngLongitudCampo("A", "", "T"), 0);
    EXPECT_EQ(proc.strNombreFormato(2), vb::Variant("B"));
    // An index past the last format gives an empty Variant and shows no box, so callers can use it
    // to detect the end.
    EXPECT_TRUE(proc.strNombreFormato(3).isEmpty());
    EXPECT_TRUE(cajas.boxes().empty());

    // Fields inside tables are not looked at by the counter look-up: not found, reported, 0.
    EXPECT_EQ(proc.lngContadorCampo("A", "Y"), 0);
    EXPECT_EQ(proc.lngLongitudCampo("A", "", "NADA"), 0);
    EXPECT_EQ(proc.lngNumFilasTabla("", "T"), 0);
    EXPECT_EQ(proc.lngNumFilasTabla("A", ""), 0);
    ASSERT_EQ(cajas.boxes().size(), 4u);
    EXPECT_EQ(cajas.boxes()[0].title, "Contador Campo");
    EXPECT_EQ(cajas.boxes()[1].title, "Longitud Campo");
    EXPECT_EQ(cajas.boxes()[2].text, "Nombre de Formato vácio");
    EXPECT_EQ(cajas.boxes()[3].text, "Nombre de Tabla vácio");

    vb::Collection lista = vb::Collection::New();
    proc.ColeccionFormato(lista);
    EXPECT_EQ(textos(lista), (std::vector<std::string>{"A", "B"}));
    // The new format has no fields. The next call then returns false and leaves it out, yet still
    // gives the rows of A and B, so a false result does not mean an empty list.
    ASSERT_TRUE(proc.booAgregarFormato(" vacio "));
    EXPECT_FALSE(proc.booFormat_Con_Sin_Tabla(lista));
    ASSERT_EQ(lista.Count(), 2);
    EXPECT_EQ(vb::CStr(lista.Sub("A").Item("TAB")), "TAB");
    EXPECT_EQ(vb::CStr(lista.Sub("B").Item("TAB")), "");
    EXPECT_EQ(vb::CStr(lista.Sub("B").Item("B")), "B");
}

TEST_F(Formatos, EdicionEnMemoria) {
    filas({{"MI01", "A", "TXT", "1"}, {"MI01", "B", "TXT", "2"}, {"MI01", "C", "TXT", "3"}, {"MI05", "D", "TXT", "1"}});
    ASSERT_TRUE(cargar());
    auto f = formato("MI01");
    proc.InsertarCampoVacio("MI01", "C");
    // The blank field goes in just before C under a fixed key, so a format can hold one at a time.
    // It takes no room: the length stays 1 + 2 + 3 = 6 and C still starts at 4.
    EXPECT_EQ(f->colCampos().KeyAt(3), "CPO_KKK");
    EXPECT_EQ(f->intCamposVacios(), 1);
    EXPECT_EQ(f->lnglongitud(), 6);
    EXPECT_EQ(campoDe("MI01", "C")->lngPosicionInicial(), 4);
    proc.InsertarCampoVacio("MI01", "A");
    proc.InsertarCampoVacio("MI01", "NADA");
    // The two refused calls are counted as well, so this reaches 3 while the collection keeps its
    // 4 entries. It is a count of attempts and cannot be used as the number of blank fields.
    EXPECT_EQ(f->intCamposVacios(), 3);
    EXPECT_EQ(f->colCampos().Count(), 4);
    proc.InsertarCampoVacio("MI09", "A");
    EXPECT_EQ(textosCajas(),
              (std::vector<std::string>{
                  "No puede insertar dos Campos vacíos a la vez", "No puede insertar dos Campos vacíos a la vez",
                  "Llamada a un procedimiento o argumento no válidos", "No se encuentra el formato 'MI09'"}));

    cajas->boxes.clear();
    // An empty name stands for the blank field. The second call finds it gone, and MI05 never had
    // one, which is why the two messages name different keys.
    EXPECT_TRUE(f->booBorrarCampo(""));
    EXPECT_FALSE(f->booBorrarCampo(""));
    EXPECT_FALSE(formato("MI05")->booBorrarCampo(""));
    EXPECT_EQ(textosCajas(), (std::vector<std::string>{"No existe ' CPO_KKK' en la Colección de Formato",
                                                       "No existe ' ' en la Colección de Formato"}));
    // The fields after a removed one keep their start positions; the length is the remaining
    // fields' own.
    EXPECT_TRUE(f->booBorrarCampo("b"));
    EXPECT_EQ(campoDe("MI01", "C")->lngPosicionInicial(), 4);
    EXPECT_EQ(campoDe("MI01", "A")->lngPosicionInicial(), 1);
    EXPECT_EQ(f->lnglongitud(), 4);

    cajas->boxes.clear();
    // The new name is compared without regard to case, so mi05 clashes with MI05. Renaming a
    // format to its own name is refused by the same check and changes nothing.
    EXPECT_FALSE(proc.booModificarFormato("MI01", "mi05"));
    EXPECT_EQ(cajas.boxes().back().text, "El Formato mi05 definido existe");
    EXPECT_FALSE(proc.booModificarFormato("MI01", "MI01"));
    EXPECT_EQ(f->strNombre(), "MI01");
    EXPECT_TRUE(proc.booModificarFormato("mi01", " mi09 "));
    // f was obtained before the renaming and shows the new name, so the same object is kept and
    // only its key changes. It also keeps its place as the first format.
    EXPECT_EQ(f->strNombre(), "MI09");
    EXPECT_EQ(proc.strNombreFormato(1), vb::Variant("MI09"));
    EXPECT_TRUE(proc.colFormatos().Exists("MI09"));
    EXPECT_FALSE(proc.colFormatos().Exists("MI01"));

    cajas->boxes.clear();
    EXPECT_TRUE(proc.booBorrarFormato("mi05"));
    EXPECT_FALSE(proc.booBorrarFormato("MI05"));
    EXPECT_EQ(textosCajas(), std::vector<std::string>{"No existe MI05' en la Colección de Formatos"});
    EXPECT_EQ(proc.colFormatos().Count(), 1);
}

}  // namespace
}  // namespace files::test
