// The error file against the shipped format "ERROR" (description 200 wide): the cutting of long
// descriptions over continuation lines, the limits by kind, the writers that append, and the
// failures that must reach the caller. Every line is read back with the record-format engine.
#include <gtest/gtest.h>

#include "files/clsProcesadorFicheros.h"
#include "platform/Encoding.h"
#include "platform/TextFile.h"
#include "printmod/ClsGestorErrores.h"
#include "printmod/tests/Programa.h"
#include "runtime/Strings.h"

namespace printmod {
namespace {

constexpr long W = 200;

struct Linea {
    std::string correlativo, referencia, codigo, tipo, descripcion;
    bool operator==(const Linea&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Linea& l) {
    return o << "[" << l.correlativo << "|" << l.referencia << "|" << l.codigo << "|" << l.tipo << "|" << l.descripcion
             << "]";
}

class GestorErrores : public testing::ConPrograma, public ::testing::Test {
protected:
    GestorErrores() {
        fichero = dir / "OLMERR.TXT";
        errores.strFicheroErrores(fichero);
        EXPECT_TRUE(errores.booInicializar(db, "MI_FORMATO_LOG"));
        EXPECT_TRUE(lector.booFormatos_Cargar(db, "MI_FORMATO_LOG"));
    }

    // The file's lines split by the format; the raw bytes are CR LF ended, Windows-1252.
    std::vector<Linea> lineas() {
        std::string bytes = platform::testing::readFile(fichero);
        std::vector<Linea> r;
        if (bytes.empty()) return r;
        EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
        for (const std::string& l : platform::splitLines(platform::fromCp1252(bytes))) {
            EXPECT_EQ(vb::Len(l), 232) << l;
            auto campo = [&](const char* n) { return vb::Trim(lector.strFTO_ExtraerCampo(l, n, "", 0, "ERROR")); };
            r.push_back({campo("CORRELATIVO"), campo("REFERENCIA"), campo("CODIGO"), campo("TIPO_ERROR"),
                         campo("DESCRIPCION_ERROR")});
        }
        return r;
    }

    std::string fichero;
    ClsGestorErrores errores;
    files::clsProcesadorFicheros lector;
};

TEST_F(GestorErrores, LongDescriptionsGoOnOverContinuationLines) {
    const std::string a(W - 1, 'a'), b(W, 'b');
    struct Caso {
        const char* nombre;
        std::string descripcion;
        std::vector<std::string> trozos;
    };
    const Caso casos[] = {
        {"empty: no line", "", {}},
        {"exactly the width", b, {b}},
        {"two words cut at the blank", a + " xyz", {a, "xyz"}},
        {"a final blank past the width", b + " ", {b, ""}},
        {"a word longer than the width", b + "ccc", {b, "ccc"}},
        // After the cut the rest begins with its blank: the next piece takes one character more.
        {"a long word after a cut", a + " " + b + "ddd", {a, b, "ddd"}},
        {"accented letters count once", std::string(W - 1, 'a') + "ñ" + " fin", {std::string(W - 1, 'a') + "ñ", "fin"}},
    };
    ASSERT_TRUE(errores.booAbrirFicErrores());
    std::vector<Linea> esperado;
    int32_t n = 0;
    for (const Caso& c : casos) {
        ++n;
        EXPECT_TRUE(errores.booActualizarFicheroErrores(n, "050", "GRV", c.descripcion, "REF0000001")) << c.nombre;
        for (size_t i = 0; i < c.trozos.size(); ++i)
            esperado.push_back({std::to_string(n), "REF0000001", i ? "000" : "050", i ? "-----" : "GRV", c.trozos[i]});
    }
    EXPECT_TRUE(errores.booCerrarFicErrores());
    std::vector<Linea> leidas = lineas();
    // Correlative numbers are written with leading zeros.
    for (auto& l : leidas) l.correlativo = std::to_string(std::stol(l.correlativo));
    EXPECT_EQ(leidas, esperado);
    EXPECT_TRUE(recorder.boxes().empty()) << cajas().front();
}

TEST_F(GestorErrores, EachKindKeepsItsLimitPlusOne) {
    ASSERT_TRUE(errores.booAbrirFicErrores());
    for (int i = 1; i <= 1002; ++i) {
        EXPECT_TRUE(errores.booActualizarFicheroErrores(i, "095", i % 2 ? "GRV" : "  grave ", "Falta", "R"));
        if (i >= 1000) { EXPECT_EQ(errores.booDemasiadosErroresGraves(), i > 1000) << i; }
    }
    EXPECT_EQ(errores.lngErroresGraves(), 1001);
    // Messages have no limit by default; a kind outside the table is written and never counted.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(errores.booActualizarFicheroErrores(0, "098", "men", "Bien", ""));
    EXPECT_TRUE(errores.booActualizarFicheroErrores(0, "999", " Otro", "Libre", ""));
    EXPECT_EQ(errores.lngMensajes(), 3);
    EXPECT_FALSE(errores.booDemasiadosMensajes());
    EXPECT_EQ(errores.lngAvisos(), 0);
    errores.booCerrarFicErrores();

    std::vector<Linea> l = lineas();
    ASSERT_EQ(l.size(), 1001u + 3 + 1);
    EXPECT_EQ(std::stol(l[1000].correlativo), 1001);
    EXPECT_EQ(l[1000].tipo, "GRV");
    EXPECT_EQ(l[1001].codigo, "098");
    EXPECT_EQ(l.back(), (Linea{"0000000", "", "999", "Otro", "Libre"}));

    // A limit of 1 keeps two warnings.
    ClsGestorErrores pocos;
    pocos.lngNumMaximoAvisos(1);
    vb::Collection col = vb::Collection::New();
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(pocos.booActualizarColeccionErrores(i, "026", "AVISO", "Firma", "", col));
    EXPECT_EQ(col.Count(), 2);
    EXPECT_TRUE(pocos.booDemasiadosAvisos());
}

TEST_F(GestorErrores, AnUnwrittenLineIsAFailure) {
    // Not open yet: the line cannot go anywhere; the entry was counted.
    EXPECT_FALSE(errores.booActualizarFicheroErrores(1, "010", "GRV", "NIF", "R"));
    EXPECT_EQ(errores.lngErroresGraves(), 1);
    ASSERT_EQ(recorder.boxes().size(), 1u);
    EXPECT_EQ(recorder.boxes()[0].title, "Escritura De Fichero Errores");
    EXPECT_TRUE(errores.booCerrarFicErrores());

    // A device that takes no byte: the write fails at once.
    errores.strFicheroErrores("/dev/full");
    ASSERT_TRUE(errores.booAbrirFicErrores());
    EXPECT_FALSE(errores.booActualizarFicheroErrores(1, "010", "GRV", "NIF", "R"));
    EXPECT_EQ(recorder.boxes().size(), 2u);
    EXPECT_TRUE(errores.booCerrarFicErrores());
    // Nothing to write is no failure.
    EXPECT_TRUE(errores.booAbrirFicErrores());
    EXPECT_TRUE(errores.booActualizarFicheroErrores(1, "010", "GRV", "", "R"));
    errores.booCerrarFicErrores();

    // A folder that does not exist cannot be opened.
    errores.strFicheroErrores(dir / "no/existe.txt");
    EXPECT_FALSE(errores.booAbrirFicErrores());
    EXPECT_EQ(recorder.boxes().back().title, "booAbrir");
}

TEST_F(GestorErrores, OpeningEmptiesTheFileAndTheListWritersAppend) {
    dir.put("OLMERR.TXT", "antiguo\r\n");
    ASSERT_TRUE(errores.booAbrirFicErrores());
    EXPECT_TRUE(platform::testing::readFile(fichero).empty());
    EXPECT_TRUE(errores.booActualizarFicheroErrores(0, "094", "MEN", "Inicio", "----------"));
    errores.booCerrarFicErrores();

    vb::Collection col = vb::Collection::New();
    errores.booActualizarColeccionErrores(2, "120", "GRV", "Casillas", "REF2", col);
    errores.booActualizarColeccionErrores(3, "026", "AVI", "Firma", "REF3", col);
    EXPECT_TRUE(errores.booGrabarListaErrores(col));
    errores.strCodigoErroresEjecucion("EJE");
    EXPECT_TRUE(errores.booGrabarErrorEjGrave("Fallo de ejecución", "REF4"));

    // An entry that lacks one of its five keys stops the list there.
    vb::Collection mala = vb::Collection::New();
    vb::Collection sinTipo = vb::Collection::New();
    for (const char* k : {"CORRELATIVO", "CODIGO", "DESCRIPCION", "REFERENCIA"}) sinTipo.Add(vb::Variant("1"), k);
    mala.Add(sinTipo);
    mala.Add(col.Item(1));
    EXPECT_FALSE(errores.booGrabarListaErrores(mala));
    ASSERT_EQ(recorder.boxes().size(), 1u);
    EXPECT_EQ(recorder.boxes()[0].title, "Escribir Fichero Errores");

    std::vector<Linea> l = lineas();
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[0], (Linea{"0000000", "----------", "094", "MEN", "Inicio"}));
    EXPECT_EQ(l[1], (Linea{"0000002", "REF2", "120", "GRV", "Casillas"}));
    EXPECT_EQ(l[2], (Linea{"0000003", "REF3", "026", "AVI", "Firma"}));
    EXPECT_EQ(l[3], (Linea{"0000000", "REF4", "EJE", "GRAVE", "Fallo de ejecución"}));
}

}  // namespace
}  // namespace printmod
