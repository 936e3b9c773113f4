// Single fields of a record: reading them as text, whole number, flag and amount, and writing
// one field in place.
#include "files/tests/Formatos.h"

namespace files::test {
namespace {

// Kind R: TIPO 1, NUMERO 2-7, MARCA 8, IMPORTE 9-18, DECIMAL 19-26, table T of 2 rows of
// X (2) and Y (3) at 27 and 32, FIN 37-38.
class Campos : public TablaFormatos {
protected:
    void SetUp() override {
        TablaFormatos::SetUp();
        filas({{"R", "TIPO", "TXT", "1", "0", "R", "S"},
               {"R", "NUMERO", "NUM", "6"},
               {"R", "MARCA", "TXT", "1"},
               {"R", "IMPORTE", "NUM", "10"},
               {"R", "DECIMAL", "TXT", "8"},
               {"R", "T", "2", "2", "TAB"},
               {"R", "X", "TXT", "2"},
               {"R", "Y", "NUM", "3"},
               {"R", "FIN", "TXT", "2"}});
        ASSERT_TRUE(cargar());
    }
    static std::string registro(const std::string& numero = "000000", const std::string& marca = " ",
                                const std::string& importe = "0000000000", const std::string& decimal = "        ") {
        return "R" + numero + marca + importe + decimal + "AA001BB002ZZ";
    }
};

TEST_F(Campos, LecturaDeTextoTalComoEsta) {
    std::string r = registro("000123");
    EXPECT_EQ(proc.strFTO_ExtraerCampo(r, "numero", "", 0, ""), "000123");
    EXPECT_EQ(proc.strFTO_ExtraerCampo(r, "Y", "t", 2, ""), "002");
    EXPECT_EQ(proc.strFTO_ExtraerCampo(r, "X", "T", 1, "R"), "AA");
    // A record that ends inside the field gives nothing; one that holds it exactly gives it.
    EXPECT_EQ(proc.strFTO_ExtraerCampo("R0001", "NUMERO", "", 0, ""), "");
    EXPECT_EQ(proc.strFTO_ExtraerCampo("R000123", "NUMERO", "", 0, ""), "000123");
    // No format accepts the record: nothing, without a box.
    EXPECT_EQ(proc.strFTO_ExtraerCampo("Q000123", "NUMERO", "", 0, ""), "");
    EXPECT_TRUE(cajas.boxes().empty());

    EXPECT_EQ(proc.strFTO_ExtraerCampo(r, "Y", "T", 0, ""), "");
    EXPECT_EQ(proc.strFTO_ExtraerCampo(r, "T", "", 0, ""), "");
    EXPECT_EQ(proc.strFTO_ExtraerCampo(r, "X", "NUMERO", 1, ""), "");
    EXPECT_EQ(proc.strFTO_ExtraerCampo(r, "", "", 0, ""), "");
    EXPECT_EQ(textosCajas(),
              (std::vector<std::string>{"Debe especificar el número de la fila del campo que desea recuperar.",
                                        "El Nombre del Campo T no existe en el Formato R",
                                        "El Nombre del Campo X no existe en el Formato R", "Nombre de Campo vacío"}));
    cajas->boxes.clear();
    EXPECT_EQ(proc.strFTO_ExtraerCampo(r, "NUMERO", "", 0, "ZZ"), "");
    ASSERT_EQ(cajas.boxes().size(), 1u);
    EXPECT_EQ(cajas.boxes()[0].title, "FTO_ExtraerCampo");
}

TEST_F(Campos, LectoresConTipo) {
    // Numbers are read with "." as the decimal point although the regional mark is ",".
    struct {
        const char* numero;
        int32_t entero;
    } enteros[] = {{"000123", 123}, {"+00012", 12}, {"      ", 0}, {"12.5  ", 12}, {"13.5  ", 14}, {"-00007", -7}};
    for (const auto& c : enteros)
        EXPECT_EQ(proc.lngFTO_ExtraerCampo(registro(c.numero), "NUMERO", "", 0), c.entero) << c.numero;

    struct {
        const char* decimal;
        bool bandera;
        const char* importe;
    } decimales[] = {{"   X    ", true, nullptr},  {"x       ", true, nullptr},    {"   S    ", true, nullptr},
                     {"N       ", false, nullptr}, {"        ", false, "0"},       {"1.5     ", false, "1.5"},
                     {"12.5    ", false, "12.5"},  {"123.456 ", false, "123.456"}, {"7       ", false, "7"},
                     {"1234.5  ", false, "12"},    {"-0.25   ", false, "-0.25"}};
    for (const auto& c : decimales) {
        std::string r = registro("000000", " ", "0000000000", c.decimal);
        EXPECT_EQ(proc.booFTO_ExtraerCampo(r, "DECIMAL", "", 0), c.bandera) << c.decimal;
        if (c.importe) {
            EXPECT_EQ(proc.curFTO_ExtraerCampoDecimal(r, "DECIMAL", "", 0), vb::Currency::fromDecimalText(c.importe))
                << c.decimal;
        }
    }

    std::string r = registro("000000", " ", "0000012345");
    EXPECT_EQ(proc.curFTO_ExtraerCampo(r, "IMPORTE", "", 0, vb::Currency::fromLong(1)),
              vb::Currency::fromDecimalText("123.45"));
    EXPECT_EQ(proc.curFTO_ExtraerCampo(r, "IMPORTE", "", 0, vb::Currency()), vb::Currency::fromLong(12345));
    EXPECT_TRUE(cajas.boxes().empty());

    // A text that is no number: the failure box and 0.
    EXPECT_EQ(proc.lngFTO_ExtraerCampo(registro(" 12A  "), "NUMERO", "", 0), 0);
    EXPECT_EQ(proc.curFTO_ExtraerCampoDecimal(registro("000000", " ", "0000000000", "1,5     "), "DECIMAL", "", 0),
              vb::Currency());
    ASSERT_EQ(cajas.boxes().size(), 2u);
    EXPECT_EQ(cajas.boxes()[0].title, "FTO_ExtraerCampo");
    // An unidentified record reads as empty: 0 without a box.
    cajas->boxes.clear();
    EXPECT_EQ(proc.lngFTO_ExtraerCampo("Q000123", "NUMERO", "", 0), 0);
    EXPECT_TRUE(cajas.boxes().empty());
}

TEST_F(Campos, AsignacionEnSuSitio) {
    std::string r = registro(), mensaje = "x";
    ASSERT_TRUE(proc.booFTO_AsignarValor(r, "42", "NUMERO", "", 0, "", false, mensaje));
    EXPECT_EQ(r, registro("000042"));
    EXPECT_EQ(mensaje, "");
    ASSERT_TRUE(proc.booFTO_AsignarValor(r, "7", "Y", "T", 2, "R", false, mensaje));
    EXPECT_EQ(r, "R000042 0000000000        AA001BB007ZZ");
    EXPECT_TRUE(cajas.boxes().empty());

    // A value that does not fit is refused; the record keeps what it had.
    std::string antes = r;
    EXPECT_FALSE(proc.booFTO_AsignarValor(r, "1234567", "NUMERO", "", 0, "", false, mensaje));
    EXPECT_EQ(r, antes);
    EXPECT_EQ(mensaje, "Valor incorrecto '1234567' para el campo numérico sin signo 'NUMERO'");
    EXPECT_TRUE(cajas.boxes().empty());
    EXPECT_FALSE(proc.booFTO_AsignarValor(r, "-1", "NUMERO", "", 0, "", true, mensaje));
    EXPECT_EQ(textosCajas(),
              std::vector<std::string>{"Valor incorrecto '-1' para el campo numérico sin signo 'NUMERO'"});
    cajas->boxes.clear();

    // A row past the table's last would overwrite FIN: refused.
    EXPECT_FALSE(proc.booFTO_AsignarValor(r, "9", "Y", "T", 3, "", false, mensaje));
    EXPECT_EQ(r, antes);
    EXPECT_EQ(mensaje, "La tabla T del Formato R no tiene la fila 3.");
    // A field the format lacks, an empty name, an unidentified record.
    EXPECT_FALSE(proc.booFTO_AsignarValor(r, "9", "NADA", "", 0, "", false, mensaje));
    EXPECT_FALSE(proc.booFTO_AsignarValor(r, "9", "", "", 0, "", false, mensaje));
    std::string otro = "Q123";
    EXPECT_FALSE(proc.booFTO_AsignarValor(otro, "9", "NUMERO", "", 0, "", false, mensaje));
    EXPECT_EQ(otro, "Q123");
    EXPECT_EQ(r, antes);
    EXPECT_EQ(textosCajas(), (std::vector<std::string>{"La tabla T del Formato R no tiene la fila 3.",
                                                       "El Nombre del Campo NADA no existe en el Formato R",
                                                       "Nombre de Campo vacío"}));
}

TEST_F(Campos, LectorDeLaTablaDaLaUltimaFila) {
    auto t = clsTabla::de(formato("R")->colCampos().Item("T"));
    EXPECT_EQ(t->strExtraerCampo(registro(), "Y"), "002");
    EXPECT_EQ(t->strExtraerCampo(registro(), "NADA"), "");
    EXPECT_EQ(cajas.boxes().size(), 1u);
}

}  // namespace
}  // namespace files::test
