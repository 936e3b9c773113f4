// Personalised formats: INI files saved and loaded, single fields saved and replaced, database
// formats imported, and the records of personalised formats read, checked and built.
#include <filesystem>

#include "files/clsFPFichero.h"
#include "files/tests/Formatos.h"
#include "platform/IniFile.h"

namespace files::test {
namespace {

using Personalizados = TablaFormatos;

// Builds a test field that starts at the 1-based position inicio and is longitud characters wide.
// Members not set here keep the defaults of clsFPCampo, so a test that depends on another flag or
// text must set it itself.
std::shared_ptr<clsFPCampo> nuevoCampo(const std::string& nombre, const std::string& tipo, int32_t inicio,
                                       int32_t longitud) {
    auto c = std::make_shared<clsFPCampo>();
    c->strNombre = nombre;
    c->strTipo = tipo;
    c->lngPosicionInicial = inicio;
    c->lnglongitud = longitud;
    c->booImportable = true;
    return c;
}

// Each field goes in under its own name, so the names within one format must differ. The format
// holds the same shared objects the caller passed, and a test can go on reading or changing a
// field through its own pointer. The calculated data comes last because it depends on the fields
// already added.
std::shared_ptr<clsFPFormato> nuevoFormato(const std::string& nombre,
                                           const std::vector<std::shared_ptr<clsFPCampo>>& campos) {
    auto f = std::make_shared<clsFPFormato>();
    f->strNombre = nombre;
    for (const auto& c : campos) f->colCampos.Add(c, c->strNombre);
    f->GenerarDatosCalculados();
    return f;
}

// Compares member by member rather than as a whole, so a failure names the member that differs.
// The number lngNumero is included although nuevoCampo does not set it: it comes from the
// calculated data and has to agree after a reload.
void mismoCampo(const clsFPCampo& a, const clsFPCampo& b) {
    EXPECT_EQ(a.strNombre, b.strNombre);
    EXPECT_EQ(a.strDescripcionCAS, b.strDescripcionCAS);
    EXPECT_EQ(a.strDescripcionEUS, b.strDescripcionEUS);
    EXPECT_EQ(a.strTipo, b.strTipo);
    EXPECT_EQ(a.lngPosicionInicial, b.lngPosicionInicial);
    EXPECT_EQ(a.lnglongitud, b.lnglongitud);
    EXPECT_EQ(a.lngLongitudMaxima, b.lngLongitudMaxima);
    EXPECT_EQ(a.strValorDefecto, b.strValorDefecto);
    EXPECT_EQ(a.strTag, b.strTag);
    EXPECT_EQ(a.booImportable, b.booImportable);
    EXPECT_EQ(a.booModificable, b.booModificable);
    EXPECT_EQ(a.booObligatorio, b.booObligatorio);
    EXPECT_EQ(a.booClave, b.booClave);
    EXPECT_EQ(a.lngContador, b.lngContador);
    EXPECT_EQ(a.lngNumero, b.lngNumero);
}

// Round trip through an INI file. The format under test is placed hundredth, which checks that
// section numbers are padded to two digits (Formato07) and still grow to three (Formato100).
TEST_F(Personalizados, GuardarYCargarDanElMismoFormato) {
    clsFPFichero fichero;
    fichero.strDescripcionCAS = "Fichero de prueba";
    fichero.strDescripcionEUS = "Proba";
    // Ninety-nine formats without fields push C01 to number 100. They also show that a format with
    // no fields can be saved and loaded.
    for (int i = 1; i <= 99; ++i)
        fichero.colFormatos.Add(nuevoFormato("F" + std::to_string(i), {}), "F" + std::to_string(i));
    // The three fields lie end to end: CLAVE takes positions 1 to 3, IMPORTE 4 to 11 and RESTO 12
    // to 21.
    auto a = nuevoCampo("CLAVE", "TXT", 1, 3);
    a->strValorDefecto = "C01";
    a->booClave = true;
    a->booModificable = false;
    a->strTag = "marca";
    // A negative maximum length has to survive as text and come back as a number; the raw key is
    // read as "-1" further down.
    a->lngLongitudMaxima = -1;
    auto b = nuevoCampo("IMPORTE", "NUM", 4, 8);
    b->booObligatorio = true;
    b->lngContador = 17;
    b->strValorDefecto = "0";  // the key form loading gives a "NUM" default
    b->strDescripcionCAS = "Importe, en céntimos";
    auto c = nuevoCampo("RESTO", "DEC3", 12, 10);
    c->booImportable = false;
    auto ultimo = nuevoFormato("C01", {a, b, c});
    ultimo->strDescripcionCAS = "Centésimo";
    fichero.colFormatos.Add(ultimo, "C01");
    // The calculated data of the whole file is refreshed before saving, once the last format is
    // in, because the comparison at the end includes the field numbers.
    fichero.GenerarDatosCalculados();

    std::string ruta = carpeta + "/formatos.ini";
    ASSERT_TRUE(fichero.booGuardar(ruta));
    // Saving does not bind the object to the path. Only the load below sets strFichero, and saving
    // a single field depends on that binding.
    EXPECT_TRUE(fichero.strFichero().empty());
    // Raw keys are read straight from the file, so an error made alike by the saver and the loader
    // cannot hide in the round trip.
    EXPECT_EQ(platform::iniRead(ruta, "Formato100_Campo03", "NOMBRE"), "RESTO");
    EXPECT_EQ(platform::iniRead(ruta, "Formato100_Campo01", "LMAX"), "-1");
    EXPECT_EQ(platform::iniRead(ruta, "Formato07", "NOMBRE"), "F7");

    clsFPFichero leido;
    ASSERT_TRUE(leido.booCargar(ruta));
    EXPECT_EQ(leido.strFichero(), ruta);
    EXPECT_EQ(leido.strDescripcionCAS, "Fichero de prueba");
    EXPECT_EQ(leido.strDescripcionEUS, "Proba");
    ASSERT_EQ(leido.colFormatos.Count(), 100);
    // The look-up uses "c01" for a format stored as "C01": collection keys ignore case.
    auto f = clsFPFormato::de(leido.colFormatos.Item("c01"));
    EXPECT_EQ(f->lngNumero, 100);
    EXPECT_EQ(f->strClaveFormatoINI(), "Formato100");
    EXPECT_EQ(f->strDescripcionCAS, "Centésimo");
    // The length is the end of the last field: 12 + 10 - 1 = 21.
    EXPECT_EQ(f->lnglongitud(), 21);
    ASSERT_EQ(f->colCampos.Count(), 3);
    mismoCampo(*clsFPCampo::de(f->colCampos.Item(1L)), *a);
    mismoCampo(*clsFPCampo::de(f->colCampos.Item(2L)), *b);
    mismoCampo(*clsFPCampo::de(f->colCampos.Item(3L)), *c);
    EXPECT_TRUE(cajas.boxes().empty());
}

// Shows which values a load supplies for absent keys, how it reads untidy ones, and what is left
// in the object after a load that fails.
TEST_F(Personalizados, ClavesAusentesYFallosDeCarga) {
    std::string ruta = carpeta + "/p.ini";
    // The declared counts drive the load: one format and two fields mean that the sections
    // Formato01, Formato01_Campo01 and Formato01_Campo02 are read.
    platform::iniWrite(ruta, "General", "NUM_FORMATOS", "1");
    platform::iniWrite(ruta, "Formato01", "NUM_CAMPOS", "2");
    platform::iniWrite(ruta, "Formato01_Campo01", "VACIO", "");  // a section with none of the keys
    platform::iniWrite(ruta, "Formato01_Campo02", "NOMBRE", "B");
    // Flags tolerate blanks around the letter but not a lower-case one: " S " is read as true
    // here, while the "s" of CLAVE is read as false.
    platform::iniWrite(ruta, "Formato01_Campo02", "OBLIGATORIO", " S ");
    platform::iniWrite(ruta, "Formato01_Campo02", "CLAVE", "s");
    // Only the leading digits count, so "12abc" loads as 12 and is not an error.
    platform::iniWrite(ruta, "Formato01_Campo02", "CONTADOR", "12abc");
    clsFPFichero fichero;
    ASSERT_TRUE(fichero.booCargar(ruta));
    ASSERT_EQ(fichero.colFormatos.Count(), 1);
    auto f = clsFPFormato::de(fichero.colFormatos.Item(1L));
    EXPECT_EQ(f->strDescripcionEUS, "@");
    ASSERT_EQ(f->colCampos.Count(), 2);
    auto vacio = clsFPCampo::de(f->colCampos.Item(1L));
    EXPECT_EQ(vacio->strNombre, "");
    EXPECT_EQ(vacio->strTipo, "TXT");
    // An absent LMAX loads as 0, whereas a newly constructed field has -1, as checked at the end
    // of this block. The two defaults are not interchangeable.
    EXPECT_EQ(vacio->lngLongitudMaxima, 0);
    EXPECT_EQ(vacio->strDescripcionEUS, "@");
    EXPECT_TRUE(vacio->booImportable);
    EXPECT_TRUE(vacio->booModificable);
    EXPECT_FALSE(vacio->booObligatorio);
    auto b = clsFPCampo::de(f->colCampos.Item("B"));
    EXPECT_TRUE(b->booObligatorio);
    EXPECT_FALSE(b->booClave);
    EXPECT_EQ(b->lngContador, 12);
    EXPECT_EQ(clsFPCampo().lngLongitudMaxima, -1);
    EXPECT_TRUE(cajas.boxes().empty());

    // An empty P_INICIAL does not convert: the field, and with it its format, fail to load;
    // the earlier binding stays.
    platform::iniWrite(ruta, "Formato01_Campo02", "P_INICIAL", "");
    clsFPFormato formato;
    EXPECT_FALSE(formato.booCargar(ruta, 1));
    // Fields are added as they load, so the first one is still in the format when the second
    // fails. A caller must not use a format whose load returned false.
    EXPECT_EQ(formato.colCampos.Count(), 1);
    EXPECT_FALSE(fichero.booCargar(ruta));
    EXPECT_EQ(fichero.strFichero(), ruta);
    // A failed load empties the formats but keeps the earlier path, so a path in strFichero does
    // not prove that there are formats in memory.
    EXPECT_EQ(fichero.colFormatos.Count(), 0);
    // Two boxes in all for the two failed loads above, the one of the format and the one of the
    // file.
    EXPECT_EQ(cajas.boxes().size(), 2u);
    cajas->boxes.clear();
    clsFPFichero otro;
    EXPECT_FALSE(otro.booCargar(carpeta + "/no_existe.ini"));
    EXPECT_EQ(otro.strFichero(), "");
    // With a count of zero the format sections are not looked at, so the P_INICIAL that still does
    // not convert does no harm. The load succeeds, leaves no formats and binds the path.
    platform::iniWrite(ruta, "General", "NUM_FORMATOS", "0");
    EXPECT_TRUE(otro.booCargar(ruta));
    EXPECT_EQ(otro.colFormatos.Count(), 0);
    EXPECT_EQ(otro.strFichero(), ruta);
}

// Counts and lengths beyond what a record format holds refuse the file at once, with the
// loader's box, before anything is built for them.
TEST_F(Personalizados, MedidasFueraDeLimiteRechazanElFichero) {
    // One key to spoil, the value to put there, and the title of the first box expected, which
    // tells whether the file, format or field loader refused it.
    struct Caso {
        const char* seccion;
        const char* clave;
        const char* valor;
        const char* titulo;
    };
    // The values range from one past the limit, 32768 against 32767, to counts of two thousand
    // million that would exhaust memory if anything were built from them.
    const Caso casos[] = {
        {"General", "NUM_FORMATOS", "2000000000", "Cargar Formato"},
        {"Formato01", "NUM_CAMPOS", "2000000000", "Cargar Formato Personalizado"},
        {"Formato01_Campo01", "LONGITUD", "1000000000", "Cargar campo de formato personalizado"},
        {"Formato01_Campo01", "P_INICIAL", "32768", "Cargar campo de formato personalizado"},
        {"Formato01_Campo01", "LMAX", "99999999", "Cargar campo de formato personalizado"},
    };
    // Each row writes a file named after its key, so a value spoiled in one row cannot affect the
    // next.
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.clave) + "=" + c.valor);
        std::string ruta = carpeta + "/" + c.clave + ".ini";
        platform::iniWrite(ruta, "General", "NUM_FORMATOS", "1");
        platform::iniWrite(ruta, "Formato01", "NUM_CAMPOS", "1");
        platform::iniWrite(ruta, "Formato01_Campo01", "NOMBRE", "A");
        platform::iniWrite(ruta, "Formato01_Campo01", "LONGITUD", "32767");
        // With LONGITUD at 32767 and a start at 1, the field ends at 1 + 32767 - 1 = 32767, the
        // greatest position allowed.
        platform::iniWrite(ruta, "Formato01_Campo01", "P_INICIAL", "1");
        clsFPFichero bueno;
        ASSERT_TRUE(bueno.booCargar(ruta));  // the limit itself is accepted
        // Just one key changes after the good load, so the refusal can only come from that value.
        platform::iniWrite(ruta, c.seccion, c.clave, c.valor);
        clsFPFichero fichero;
        EXPECT_FALSE(fichero.booCargar(ruta));
        EXPECT_EQ(fichero.colFormatos.Count(), 0);
        // This has to be an ASSERT: the next two lines read the first box and would run past the
        // end of an empty list.
        ASSERT_FALSE(cajas.boxes().empty());
        EXPECT_EQ(cajas.boxes()[0].title, c.titulo);
        EXPECT_NE(cajas.boxes()[0].text.find("32767"), std::string::npos) << cajas.boxes()[0].text;
        // The next row looks at the first box again, so the boxes of this one must be gone by
        // then.
        cajas->boxes.clear();
    }
}

// A save reports failure both when the file cannot be created and when a text cannot be encoded.
TEST_F(Personalizados, UnaEscrituraRechazadaFallaElGuardado) {
    clsFPFichero fichero;
    fichero.colFormatos.Add(nuevoFormato("A", {nuevoCampo("X", "TXT", 1, 2)}), "A");
    EXPECT_FALSE(fichero.booGuardar(carpeta + "/no_hay_carpeta/p.ini"));
    EXPECT_FALSE(cajas.boxes().empty());
    cajas->boxes.clear();
    // A character the file's code page cannot hold is no silent "?".
    clsFPFichero raro;
    // Windows-1252 has the euro sign but not the snowman, so one character of the text is enough
    // to fail the save.
    raro.strDescripcionCAS = "€ y ☃";
    EXPECT_FALSE(raro.booGuardar(carpeta + "/p.ini"));
    EXPECT_EQ(cajas.boxes().size(), 1u);
}

// Replacing a field works with or without a bound file; saving a single field needs the binding
// that only a load gives.
TEST_F(Personalizados, GuardarYSustituirUnCampo) {
    clsFPFichero fichero;
    fichero.colFormatos.Add(nuevoFormato("A", {nuevoCampo("X", "TXT", 1, 2), nuevoCampo("Y", "NUM", 3, 2)}), "A");
    // The fichero was built in memory and never loaded, so there is no path to write the field to.
    EXPECT_FALSE(fichero.booGuardarCampo("A", "X"));
    EXPECT_EQ(textosCajas(),
              std::vector<std::string>{"No se puede guardar un campo sin haber cargado antes el fichero."});
    cajas->boxes.clear();

    // Unbound: replaced in memory at the same place, nothing written.
    auto nuevo = nuevoCampo("X", "NUM", 1, 4);
    EXPECT_TRUE(fichero.booModificarCampo("A", nuevo));
    auto f = clsFPFormato::de(fichero.colFormatos.Item("A"));
    // The pointers are equal: the format keeps the very object passed in, not a copy, so later
    // changes to nuevo would reach the format.
    EXPECT_EQ(clsFPCampo::de(f->colCampos.Item(1L)).get(), nuevo.get());
    EXPECT_EQ(nuevo->lngNumero, 1);
    // The new X ends at 1 + 4 - 1 = 4 and Y at 3 + 2 - 1 = 4. The fields overlap and are not moved
    // apart.
    EXPECT_EQ(f->lnglongitud(), 4);

    std::string ruta = carpeta + "/p.ini";
    ASSERT_TRUE(fichero.booGuardar(ruta));
    // Loading what was just saved binds the path, so from here on a replacement also goes to the
    // file.
    ASSERT_TRUE(fichero.booCargar(ruta));
    auto otra = nuevoCampo("Y", "TXT", 5, 9);
    EXPECT_TRUE(fichero.booModificarCampo("A", otra));
    // The replaced field is second in the first format, hence this section, and its new length of
    // 9 is already on disk without another booGuardar.
    EXPECT_EQ(platform::iniRead(ruta, "Formato01_Campo02", "LONGITUD"), "9");
    EXPECT_FALSE(fichero.booModificarCampo("B", otra));
    EXPECT_EQ(cajas.boxes().back().text, "No se pudo hallar el formato 'B'.");
}

// Imports database formats into personalised ones, first all of them and then a chosen list, with
// a table, a type that does not convert and an unknown name among the cases.
TEST_F(Personalizados, ImportarFormatosDeLaBaseDeDatos) {
    filas({{"A", "TIPO", "TXT", "1", "0", "a", "S"},
           {"A", "IMPORTE", "CENT", "8", "4"},
           {"A", "M", "NE+", "3"},
           {"B", "TIPO", "TXT", "1", "0", "B", "S"},
           {"C", "TIPO", "TXT", "1", "0", "C", "S"},
           {"T", "TIPO", "TXT", "1", "0", "T", "S"},
           {"T", "R", "2", "1", "TAB"},
           {"T", "X", "TXT", "1"}});
    ASSERT_TRUE(cargar());
    clsFPFichero todos;
    // A Collection with nothing allocated asks for every format. Skipping T because of its table
    // shows a box but does not make the import fail.
    EXPECT_TRUE(todos.booImportarFormato(proc, vb::Collection()));
    std::vector<std::string> nombres;
    for (const auto& e : todos.colFormatos) nombres.push_back(clsFPFormato::de(e.value)->strNombre);
    // With no list the formats arrive last to first, and the boxes follow the same order: T is
    // refused before the warning about A.
    EXPECT_EQ(nombres, (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_EQ(textosCajas(), (std::vector<std::string>{
                                 "No se puede importar el formato 'T' ya que contiene tablas.",
                                 "Campo de tipo no convertible 'NE+' , se asume TEXTO.\r\n Formato: A\r\n Campo: M"}));
    auto a = clsFPFormato::de(todos.colFormatos.Item("A"));
    auto tipo = clsFPCampo::de(a->colCampos.Item("TIPO"));
    EXPECT_TRUE(tipo->booClave);
    EXPECT_FALSE(tipo->booModificable);
    // The database row has "a" and the key default comes out in capitals.
    EXPECT_EQ(tipo->strValorDefecto, "A");
    // Amounts in hundredths stay numeric; a marked field keeps its markers' room.
    auto importe = clsFPCampo::de(a->colCampos.Item("IMPORTE"));
    EXPECT_EQ(importe->strTipo, "NUM");
    EXPECT_EQ(importe->lngContador, 4);
    // IMPORTE follows the one-character TIPO, so it starts at 2.
    EXPECT_EQ(importe->lngPosicionInicial, 2);
    auto m = clsFPCampo::de(a->colCampos.Item("M"));
    // The row declares 3 characters for M; the imported field has 4 more for its markers, 7 in
    // all.
    EXPECT_EQ(m->lnglongitud, 7);
    EXPECT_EQ(m->lngLongitudMaxima, -1);
    EXPECT_EQ(a->lngNumero, 0);
    // The widths add up to 1 + 8 + 7 = 16.
    EXPECT_EQ(a->lnglongitud(), 16);

    cajas->boxes.clear();
    clsFPFichero algunos;
    vb::Collection lista = vb::Collection::New();
    lista.Add(std::string("a"));
    // A number picks a format by its position among those loaded: A, B, C, T, so 3 is C. A text
    // picks it by name in any case.
    lista.Add(int32_t{3});
    lista.Add(std::string("NADA"));
    // The unknown name makes the result false, yet the formats found are kept, here in the order
    // of the list.
    EXPECT_FALSE(algunos.booImportarFormato(proc, lista));
    nombres.clear();
    for (const auto& e : algunos.colFormatos) nombres.push_back(clsFPFormato::de(e.value)->strNombre);
    EXPECT_EQ(nombres, (std::vector<std::string>{"A", "C"}));
}

// Two conversions of a field: the form in which key values are compared, and the text written to a
// record.
TEST_F(Personalizados, FormaClaveYSalida) {
    // A NUM key loses its leading zeros and whatever follows the digits, a TXT key is trimmed and
    // put in capitals, and another type such as DEC3 stays as it is.
    struct {
        const char* tipo;
        const char* valor;
        const char* clave;
    } claves[] = {{"NUM", "007", "7"},
                  {"NUM", "12abc", "12"},
                  {"NUM", "", "0"},
                  {"TXT", "  abc ", "ABC"},
                  {"DEC3", " ab ", " ab "}};
    for (const auto& c : claves) EXPECT_EQ(nuevoCampo("F", c.tipo, 1, 1)->strValorClave(c.valor), c.clave) << c.valor;

    // The types treat a bad fit differently. NUM keeps the leading digits of "12A34" with a box,
    // but refuses seven digits in four places; TXT is cut to its width silently; DEC3 returns
    // "abcd" whole although its length is 2.
    struct {
        const char* tipo;
        int32_t longitud;
        const char* valor;  // nullptr: no value in the collection
        const char* salida;
        bool ajustado;
        size_t cajas;
    } salidas[] = {{"NUM", 6, "12A34", "000012", true, 1}, {"NUM", 4, "1234567", "", false, 1},
                   {"NUM", 4, " 42 ", "0042", true, 0},    {"TXT", 3, "ABCDEF", "ABC", true, 0},
                   {"TXT", 4, "AB", "AB  ", true, 0},      {"NUM", 3, nullptr, "000", true, 0},
                   {"TXT", 3, nullptr, "   ", true, 0},    {"DEC3", 2, "abcd", "abcd", true, 0}};
    for (const auto& s : salidas) {
        cajas->boxes.clear();
        vb::Collection valores = vb::Collection::New();
        // The key is "f" while the field is called "F", so each row also relies on look-ups that
        // ignore case.
        if (s.valor) valores.Add(std::string(s.valor), "f");
        // Starts as true, so a row that expects false proves that the call itself cleared it.
        bool ajustado = true;
        EXPECT_EQ(nuevoCampo("F", s.tipo, 1, s.longitud)->strObtenerValorSalida(valores, &ajustado), s.salida)
            << s.valor;
        EXPECT_EQ(ajustado, s.ajustado) << s.valor;
        EXPECT_EQ(cajas.boxes().size(), s.cajas) << s.valor;
    }
    EXPECT_EQ(cajas.boxes().empty(), true);
}

// One format with a gap between its fields is used to identify, split, check and build records.
TEST_F(Personalizados, RegistrosDeFormatosPersonalizados) {
    auto clave = nuevoCampo("TIPO", "TXT", 1, 4);
    clave->booClave = true;
    clave->strValorDefecto = "abc";
    auto num = nuevoCampo("N", "NUM", 5, 6);
    num->booObligatorio = true;
    num->lngContador = 7;
    // N ends at position 10 and T starts at 20, which leaves a gap of nine characters that belongs
    // to no field.
    auto texto = nuevoCampo("T", "TXT", 20, 6);
    texto->booImportable = false;
    clsFPFichero fichero;
    fichero.colFormatos.Add(nuevoFormato("ABC", {clave, num, texto}), "ABC");
    auto f = clsFPFormato::de(fichero.colFormatos.Item(1L));
    EXPECT_EQ(f->lnglongitud(), 25);

    // The first four characters, "abc ", and the default "abc" both reduce to the key form "ABC",
    // so case and trailing blanks do not matter. The next line shows that a record shorter than
    // the key field can match too.
    EXPECT_TRUE(f->booIdentificarRegistro("abc 000012"));
    EXPECT_TRUE(f->booIdentificarRegistro("ABC"));
    EXPECT_FALSE(f->booIdentificarRegistro("ABD 000012"));
    // A record that ends inside the field gives the part that is there: N starts at 5, and "abc
    // 00" has two characters left.
    EXPECT_EQ(num->strExtraerValor("abc 00"), "00");
    EXPECT_EQ(num->strExtraerValor("abc"), "");

    // Values by name and by counter; a field not importable gets an empty value.
    std::string registro = "ABC 000042         texto";
    vb::Collection valores = vb::Collection::New();
    std::string nombre;
    vb::Collection errores = vb::Collection::New();
    ASSERT_TRUE(fichero.booRecuperarValoresRegistro(registro, valores, nombre, true, false, errores, false));
    EXPECT_EQ(nombre, "ABC");
    // Values keep the width of their field, blanks and zeros included; nothing is trimmed or
    // converted.
    EXPECT_EQ(textos(valores), (std::vector<std::string>{"ABC ", "000042", ""}));
    // The previous call left "ABC" here; it is emptied so that the format has to be found again
    // from the record.
    nombre.clear();
    ASSERT_TRUE(fichero.booFTO_MAC(registro, valores, nombre, true, true));
    // The three values of the split before are gone, and N is the one field with a counter, so a
    // single item remains.
    EXPECT_EQ(valores.Count(), 1);
    EXPECT_EQ(vb::CStr(valores.Item("K_7")), "000042");

    // Checks: an empty mandatory number, a number with letters.
    std::string vacio = "ABC 000000", letras = "ABC 0A";
    EXPECT_FALSE(fichero.booRecuperarValoresRegistro(vacio, valores, nombre, true, false, errores, false));
    // "0A" breaks two rules at once: its leading digits give 0, which counts as empty for a
    // mandatory number, and it contains a letter. It adds two messages, whereas "12A" below adds
    // one.
    EXPECT_FALSE(fichero.booRecuperarValoresRegistro(letras, valores, nombre, true, false, errores, false));
    EXPECT_FALSE(fichero.booFTO_MAC("ABC 12A", valores, nombre, true, false, errores));
    nombre.clear();
    EXPECT_FALSE(fichero.booRecuperarValoresRegistro("XYZ", valores, nombre, false, false, errores, false));
    // The errors pile up in one collection over the four failed calls: one, two, one and one, five
    // in all.
    EXPECT_EQ(textos(errores),
              (std::vector<std::string>{"Campo obligatorio vacío: 'N'.", "Campo obligatorio vacío: 'N'.",
                                        "El campo 'N' es númerico, pero tiene contenido alfanumérico: '0A'.",
                                        "El campo 'N' es númerico, pero tiene contenido alfanumérico: '12A'.",
                                        "El registro no pertenece a ninguno de los formatos posibles"}));

    // Building: blanks in the gap, the name in any case with blanks around it.
    vb::Collection datos = vb::Collection::New();
    datos.Add(std::string("abc"), "TIPO");
    datos.Add(std::string("42"), "N");
    datos.Add(std::string("fin"), "T");
    // The key value is written as given, in lower case, and T is written although it is not
    // importable: that flag matters for reading, not for building. The result has 4 + 6 + 9 + 6 =
    // 25 characters.
    EXPECT_EQ(fichero.strGenerarRegistro(" abc ", datos), "abc 000042         fin   ");
    // A number too long for its field: no record.
    datos.Remove("N");
    datos.Add(std::string("1234567"), "N");
    EXPECT_EQ(fichero.strGenerarRegistro("ABC", datos), "");
    EXPECT_EQ(fichero.strGenerarRegistro("NADA", datos), "");

    vb::Collection filas = vb::Collection::New();
    fichero.ObtenerDatosFormato("ABC", filas);
    // One row for each field, T being the third; its fourth column, checked last, equals its final
    // position, 20 + 6 - 1 = 25.
    ASSERT_EQ(filas.Count(), 3);
    EXPECT_EQ(filas.Sub(3L).Count(), 13);
    EXPECT_EQ(vb::CLng(filas.Sub(1L).Item(2L)), 1);
    EXPECT_EQ(vb::CStr(filas.Sub(3L).Item(13L)), "IMPORTACION_OCULTO");
    EXPECT_EQ(vb::CLng(filas.Sub(3L).Item(4L)), 25);
}

}  // namespace
}  // namespace files::test
