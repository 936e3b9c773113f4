// Formats read from a row of the format table: what each generic format reads, the yes/no and
// length readings, and the warnings that leave the format usable.
#include "screens/clsFormato.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/MessageBox.h"

namespace {

using platform::ScopedMessageRecorder;
using screens::clsFormato;

// A row of the format table: every column empty but those given.
vb::Collection fila(const std::map<std::string, std::string>& valores) {
    // Every column must exist, even if empty, because a missing one makes the load fail. A name in
    // valores that is not in the list is ignored, so a misspelt column would go unnoticed.
    vb::Collection c = vb::Collection::New();
    for (const char* col :
         {"FORMATO", "FORMATO_GENERICO", "SEPARADORES_MILES", "SIGNO", "LONGITUD", "DECIMALES", "CEROS_IZQUIERDA",
          "CEROS_DERECHA", "MAYUSCULAS", "MOSTRAR_CERO", "PUNTO_COMA", "CUALQUIER_CARACTER", "ALFABETICOS", "DIGITOS",
          "ESPACIOS", "OTROS_CARACTERES", "PROHIBIDOS"}) {
        auto it = valores.find(col);
        c.Add(it == valores.end() ? std::string() : it->second, col);
    }
    return c;
}

TEST(Formato, EachGenericFormatReadsItsOwnColumns) {
    ScopedMessageRecorder rec;
    // An IMPORTE has a fixed length of 21 and 2 decimals whatever the row says: the 0 and the 4
    // given here are overridden. The format's name is trimmed and put in capitals.
    clsFormato importe;
    EXPECT_TRUE(importe.booCargar(fila({{"FORMATO", " imp "},
                                        {"FORMATO_GENERICO", "IMPORTE"},
                                        {"LONGITUD", "0"},
                                        {"DECIMALES", "4"},
                                        {"SEPARADORES_MILES", "S"},
                                        {"SIGNO", "N"}})));
    EXPECT_EQ(importe.strFormato, "IMP");
    EXPECT_EQ(importe.lngLongitud, 21);
    EXPECT_EQ(importe.lngDecimales, 2);
    EXPECT_TRUE(importe.booSeparadoresMiles);
    EXPECT_FALSE(importe.booSigno);

    clsFormato numero;
    // A negative length is read as 0, which screens take as not given, while the 3 decimals are
    // kept.
    numero.booCargar(fila({{"FORMATO_GENERICO", "NUMERO"}, {"LONGITUD", "-5"}, {"DECIMALES", "3"}}));
    EXPECT_EQ(numero.lngLongitud, 0);
    EXPECT_EQ(numero.lngDecimales, 3);

    clsFormato texto;
    // TEXTO takes no length from the row, so 30 becomes 0. Other characters are trimmed, but
    // forbidden ones keep their blank, since a blank can itself be forbidden.
    texto.booCargar(fila({{"FORMATO_GENERICO", "TEXTO"},
                          {"LONGITUD", "30"},
                          {"MAYUSCULAS", "S"},
                          {"CUALQUIER_CARACTER", "N"},
                          {"DIGITOS", "S"},
                          {"OTROS_CARACTERES", " -/ "},
                          {"PROHIBIDOS", " ;"}}));
    EXPECT_EQ(texto.lngLongitud, 0);
    EXPECT_TRUE(texto.booMayusculas);
    EXPECT_FALSE(texto.booCualquierCaracter);
    EXPECT_TRUE(texto.booDigitos);
    EXPECT_EQ(texto.strOtrosCaracteres, "-/");
    EXPECT_EQ(texto.strProhibidos, " ;");

    clsFormato fecha;
    // The length of 10 fits a date such as 20-04-2012. The two N values are not read for this
    // format, so sign and any-character stay True.
    fecha.booCargar(fila({{"FORMATO_GENERICO", "fecha "}, {"SIGNO", "N"}, {"CUALQUIER_CARACTER", "N"}}));
    EXPECT_EQ(fecha.strFormatoGenerico, "FECHA");
    EXPECT_EQ(fecha.lngLongitud, 10);
    EXPECT_TRUE(fecha.booSigno);
    EXPECT_TRUE(fecha.booCualquierCaracter);

    clsFormato codigo;
    codigo.booCargar(fila({{"FORMATO_GENERICO", "CODIGO"}, {"CEROS_IZQUIERDA", "x"}, {"LONGITUD", "6"}}));
    EXPECT_TRUE(codigo.booCerosIZQ);
    EXPECT_EQ(codigo.lngLongitud, 6);
    EXPECT_TRUE(rec.boxes().empty());
}

TEST(Formato, YesNoAndLengthReadings) {
    ScopedMessageRecorder rec;
    // A yes is an x in either case or a number other than zero such as -1; a word like "si" counts
    // as no.
    for (const auto& [texto, esperado] : std::map<std::string, bool>{
             {"x", true}, {"n", false}, {"-1", true}, {"0", false}, {"si", false}, {"", false}}) {
        SCOPED_TRACE(texto);
        clsFormato f;
        f.booCargar(fila({{"FORMATO_GENERICO", "CODIGO"}, {"CEROS_DERECHA", texto}}));
        EXPECT_EQ(f.booCerosDER, esperado);
    }
    // Only the point is a decimal mark: "12,7" stops at the comma and gives 12, while "12.7"
    // rounds to 13. Halves go to the even number, so 12.5 gives 12 and 13.5 gives 14.
    for (const auto& [texto, esperado] :
         std::map<std::string, int32_t>{{"12,7", 12}, {"12.7", 13}, {"12.5", 12}, {"13.5", 14}, {"abc", 0}, {"", 0}}) {
        SCOPED_TRACE(texto);
        clsFormato f;
        f.booCargar(fila({{"FORMATO_GENERICO", "CODIGO"}, {"LONGITUD", texto}}));
        EXPECT_EQ(f.lngLongitud, esperado);
    }
    EXPECT_TRUE(rec.boxes().empty());
}

TEST(Formato, WarningsKeepTheFormatAndMissingColumnsFailIt) {
    ScopedMessageRecorder rec;
    clsFormato texto;
    // Allowing any character and digits in particular contradict each other: the load warns, drops
    // the digits flag and still answers True.
    EXPECT_TRUE(texto.booCargar(
        fila({{"FORMATO", "nom"}, {"FORMATO_GENERICO", "TEXTO"}, {"CUALQUIER_CARACTER", "S"}, {"DIGITOS", "S"}})));
    EXPECT_FALSE(texto.booDigitos);
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].title, "Cargar Formato");
    // The 46 characters are the sentence and its line break; what follows is left unchecked.
    EXPECT_EQ(rec.boxes()[0].text.substr(0, 46), "Error al cargar el formato de pantalla 'NOM'\r\n");

    clsFormato raro;
    // An unknown generic format also only warns, under a title that differs from the previous one
    // by its final s.
    EXPECT_TRUE(raro.booCargar(fila({{"FORMATO_GENERICO", "moneda"}})));
    EXPECT_EQ(rec.boxes().back().title, "Cargar Formatos");
    EXPECT_EQ(rec.boxes().back().text, "Formato Genérico desconocido: 'MONEDA'");

    // Only two columns are present, so reading any further one raises; unlike the warnings above,
    // this makes the answer False.
    vb::Collection incompleta = vb::Collection::New();
    incompleta.Add("X", "FORMATO");
    incompleta.Add("NUMERO", "FORMATO_GENERICO");
    clsFormato f;
    EXPECT_FALSE(f.booCargar(incompleta));
    EXPECT_EQ(rec.boxes().back().title, "Cargar");
}

}  // namespace
