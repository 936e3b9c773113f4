// Building and splitting whole records give, value for value, what each field's own source and
// cut give: the record built in one buffer and split by offsets is the same record.
#include <gtest/gtest.h>

#include "files/ClsFormato.h"
#include "files/tests/Formatos.h"

namespace files::test {
namespace {

class RegistroEntero : public ConCajas {
protected:
    // The texts of the boxes shown since the mark, and a new mark.
    std::vector<std::string> cajasDesde(size_t& marca) const {
        std::vector<std::string> t = textosCajas();
        std::vector<std::string> r(t.begin() + static_cast<long>(marca), t.end());
        marca = t.size();
        return r;
    }
    size_t marca = 0;
};

// One field of each class, the markers of two of them, a default, a mandatory one.
const Fila kFilas[] = {
    {"R", "TXT", "TXT", "6"},
    {"R", "NUM", "NUM", "5"},
    {"R", "SIG", "NUM+-", "5"},
    {"R", "NN", "NUMN", "5"},
    {"R", "D3", "DEC3+-", "9"},
    {"R", "D3S", "DEC3", "8"},
    {"R", "CEN", "CENT", "7"},
    {"R", "CES", "CENT+-", "7"},
    {"R", "C3", "CENT3", "7"},
    {"R", "C3S", "CENT3+-", "8"},
    {"R", "NE", "NE+", "4"},
    {"R", "NNE", "NNE+-", "4"},
    {"R", "DEF", "NUM", "3", "0", "7"},
    {"R", "OBL", "TXT", "2", "0", "", "", "S"},
};

ClsFormato formato() {
    ClsFormato f;
    f.strNombre("R");
    for (const Fila& fila : kFilas) EXPECT_TRUE(f.booAgregarCampo(filaColumnas(fila), "R", "FTO", false));
    EXPECT_TRUE(f.booAgregar_LngIni_Campos());
    return f;
}

// The record as the fields' own sources build it, one by one.
std::string campoACampo(ClsFormato& f, const vb::Collection& datos) {
    std::string r;
    long n = 0;
    for (const auto& e : f.colCampos()) r += ClsCampo::de(e.value)->strValorFichero_Col(datos, int16_t(++n));
    return r;
}

TEST_F(RegistroEntero, ElRegistroEsElDeCadaCampoConSusCajas) {
    ClsFormato f = formato();
    // Rows of values for the fourteen fields: plain ones, edge cases of each class, values that
    // do not fit, texts with other than ASCII characters, tabs, numbers and empty items.
    const std::vector<std::vector<vb::Variant>> filas = {
        {"abc", "42", "-7", "N12", "-1.5", "2.125", "12.3", "-0.05", "1.001", "+3", "9", "-9", "", "x"},
        {"  ab  ", "007", "+0", "", ".5", "0.", "0", "", "", "-", "", "", "5", "yy"},
        {"demasiado largo", "123456", "-123456", "N", "1.2345", "-1", "1e3", "1,5", "a", "0.0001", "12345", "+", "",
         ""},
        {"Ñandú", "4 2", "+-1", "NN1", "+.", "1..2", "99999.99", "-99999.9", "9999.999", "+9999.999", "0012", "-0", "",
         "ÁÉ"},
        {"ÑÑÑÑÑÑÑ", "\t12\n", int32_t{-45}, int32_t{17}, 2.5, vb::Null, vb::Empty, "00000.010", "000", "-000.000", "1",
         "12", "", "a\tb"},
    };
    for (const auto& fila : filas) {
        vb::Collection datos = vb::Collection::New();
        for (const vb::Variant& v : fila) datos.Add(v);
        std::string esperado = campoACampo(f, datos);
        auto cajasEsperadas = cajasDesde(marca);
        bool ajustado = true, ajustadoEsperado = true;
        for (long n = 1; n <= f.colCampos().Count(); ++n)
            ClsCampo::de(f.colCampos().Item(n))->strValorFichero_Col(datos, int16_t(n), &ajustadoEsperado);
        cajasDesde(marca);
        EXPECT_EQ(f.strConstruirRegistro(datos, kModoCOL, &ajustado), esperado);
        EXPECT_EQ(cajasDesde(marca), cajasEsperadas);
        EXPECT_EQ(ajustado, ajustadoEsperado);
    }
    // Fewer items than fields, and no collection at all.
    vb::Collection corta = vb::Collection::New();
    corta.Add(std::string("abc"));
    std::string esperado = campoACampo(f, corta);
    auto cajasEsperadas = cajasDesde(marca);
    EXPECT_EQ(f.strConstruirRegistro(corta, kModoCOL), esperado);
    EXPECT_EQ(cajasDesde(marca), cajasEsperadas);
}

TEST_F(RegistroEntero, LosModosPorDefectoPorContadorYPorObjetoDanLoMismo) {
    ClsFormato f;
    f.strNombre("M");
    const Fila filas[] = {
        {"M", "A", "NUM", "4", "1"},
        {"M", "B", "TXT", "5", "2", "", "", "", "OBJ", "P"},
        {"M", "C", "CENT+-", "8", "0", "filler"},
        {"M", "D", "DEC3", "7", "3", " 1.5 ", "", "", "OBJ", "Q"},
        {"M", "E", "TXT", "3", "4", "", "", "S", "OTRO", "R"},
    };
    for (const Fila& fila : filas) ASSERT_TRUE(f.booAgregarCampo(filaColumnas(fila), "M", "FTO", false));
    ASSERT_TRUE(f.booAgregar_LngIni_Campos());
    vb::Collection porContador = vb::Collection::New(), porObjeto = vb::Collection::New(), obj = vb::Collection::New();
    porContador.Add(std::string("12"), "K_1");
    porContador.Add(int32_t{3}, "K_3");
    obj.Add(std::string("hola"), "P");
    obj.Add(std::string("2.5"), "Q");
    porObjeto.Add(obj, "OBJ");
    auto campoACampoModo = [&](const vb::Collection& datos, const std::string& modo) {
        std::string r;
        for (const auto& e : f.colCampos()) {
            auto c = ClsCampo::de(e.value);
            r += modo == kModoMAC   ? c->strValorFichero_PorContador(datos)
                 : modo == kModoMAO ? c->strValorFichero_PorObjetoyPropiedad(datos)
                                    : c->strValorFichero_ValDefect();
        }
        return r;
    };
    const std::pair<vb::Collection, std::string> casos[] = {
        {porContador, kModoMAC}, {porObjeto, kModoMAO}, {vb::Collection(), kModoVAC}};
    for (const auto& [datos, modo] : casos) {
        SCOPED_TRACE(modo);
        std::string esperado = campoACampoModo(datos, modo);
        auto cajasEsperadas = cajasDesde(marca);
        EXPECT_EQ(f.strConstruirRegistro(datos, modo), esperado);
        EXPECT_EQ(cajasDesde(marca), cajasEsperadas);
    }
}

TEST_F(RegistroEntero, PartirPorOffsetsEsCortarCadaCampo) {
    ClsFormato f = formato();
    const std::string registros[] = {
        std::string(f.lnglongitud(), 'x'),
        std::string(f.lnglongitud() - 10, '1'),         // ends inside a field: the last ones are short or empty
        "abcdefÑ" + std::string(f.lnglongitud(), '2'),  // other than ASCII: cut by characters
        std::string(f.lnglongitud() - 3, '3'),          // the mandatory field left empty: its box
    };
    for (const std::string& r : registros) {
        vb::Collection esperado = vb::Collection::New();
        bool okEsperado = true;
        for (const auto& e : f.colCampos()) okEsperado &= ClsCampo::de(e.value)->booLlenarColeccion(r, 0, esperado);
        auto cajasEsperadas = cajasDesde(marca);
        vb::Collection datos = vb::Collection::New();
        datos.Add(std::string("se vacía primero"));
        EXPECT_EQ(f.booObtenerValorCampoTabla(r, datos), okEsperado);
        EXPECT_EQ(textos(datos), textos(esperado));
        EXPECT_EQ(cajasDesde(marca), cajasEsperadas);
    }
}

}  // namespace
}  // namespace files::test
