// The error tree model: the maximum of errors and the count of those refused, duplicate and
// missing keys, error lists, pictures, counts over a subtree, and the pruning of empty groups
// with its progress, which ends in every case.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "filing/VentanasArbol.h"
#include "filing/clsArbolErrores.h"
#include "filing/clsGrupoErrores.h"
#include "platform/MessageBox.h"

namespace {

using filing::clsArbolErrores;
using filing::clsGrupoErrores;
using platform::ScopedMessageRecorder;

// Windows that record what the tree asks of them.
struct VentanasDoble : filing::VentanasArbol {
    // Writes everything into the enclosing double instead of itself, because the tree owns the
    // progress window through a unique_ptr and may have destroyed it before a test looks at the
    // counters.
    struct Avance : filing::clsAvance {
        explicit Avance(VentanasDoble& v) : ventanas(v) {}
        void strTitulo(const std::string& s) override { ventanas.titulo = s; }
        void strCancelar(const std::string&) override {}
        void lngMinimo(int32_t) override {}
        void lngMaximo(int32_t m) override { ventanas.maximo = m; }
        void lngIncremento(int32_t) override {}
        void booAutoReverse(bool b) override { ventanas.reverso = b; }
        void Show() override {}
        void Avanzar(const std::string&) override { ++ventanas.pasos; }
        void Descargar(bool) override { ++ventanas.cierres; }
        VentanasDoble& ventanas;
    };
    std::unique_ptr<filing::clsAvance> crearAvance() override { return std::make_unique<Avance>(*this); }
    void mostrarArbol(const std::shared_ptr<common::clsGesMSG>&, const vb::Collection& grupos,
                      const std::string& modelo, int32_t noMostrados, int32_t maximo) override {
        // One entry per window shown, holding the number of groups it was given: the size tells
        // how often the tree opened a window.
        mostrados.push_back(grupos.Count());
        this->modelo = modelo;
        this->noMostrados = noMostrados;
        this->maximoErrores = maximo;
    }
    void Ocupado(bool) override {}
    std::vector<long> mostrados;
    std::string titulo, modelo;
    int32_t maximo = 0, noMostrados = 0, maximoErrores = 0;
    bool reverso = false;
    int pasos = 0, cierres = 0;
};

struct ArbolErroresTest : ::testing::Test {
    // Installing a window layer hands back the one before it, which TearDown puts back so that the
    // double does not leak into other tests.
    void SetUp() override { anteriores = filing::ventanasArbol(ventanas); }
    void TearDown() override { filing::ventanasArbol(anteriores); }
    // The key must be given as stored, trimmed and in upper case, and must exist.
    std::shared_ptr<clsGrupoErrores> grupo(const std::string& clave) {
        return arbol.colErrores().Item(clave).as<clsGrupoErrores>();
    }
    // The keys in the collection's own order, so comparisons with it check order as well as
    // content.
    std::vector<std::string> claves() {
        std::vector<std::string> r;
        for (const auto& e : arbol.colErrores()) r.push_back(e.value.as<clsGrupoErrores>()->strClave());
        return r;
    }
    std::shared_ptr<VentanasDoble> ventanas = std::make_shared<VentanasDoble>();
    std::shared_ptr<filing::VentanasArbol> anteriores;
    clsArbolErrores arbol;
};

TEST_F(ArbolErroresTest, KeepsAtMostTheMaximumAndCountsTheRest) {
    ScopedMessageRecorder rec;
    // The key is stored as "K_1", which is how the calls below find the group.
    arbol.AgregarGrupo("12345678Z GARCIA", " k_1 ", "", true, "INFORMATIVO");
    for (int i = 1; i <= 500; ++i) ASSERT_TRUE(arbol.booAgregarError("K_1", "error " + std::to_string(i), "", ""));
    // Exactly 500 errors fill the tree without exceeding it; the flag needs a refused one.
    EXPECT_FALSE(arbol.booDemasiadosErrores());
    EXPECT_EQ(grupo("K_1")->colErrores().Count(), 500);
    // A refused error still gives True: the result tells that the group was found, not that the
    // error was kept.
    EXPECT_TRUE(arbol.booAgregarError("K_1", "error 501", "", ""));
    EXPECT_TRUE(arbol.booAgregarError("k_1", "error 502", "", ""));
    EXPECT_TRUE(arbol.booDemasiadosErrores());
    // Of 502 errors offered, 500 are kept and 2 are only counted.
    EXPECT_EQ(arbol.lngNumErrores(), 500);
    EXPECT_EQ(arbol.lngErroresDescartados(), 2);
    EXPECT_EQ(grupo("K_1")->colErrores().Count(), 500);
    EXPECT_TRUE(rec.boxes().empty());
    // The window is told how many did not fit.
    arbol.strModelo("130");
    arbol.MostrarVentana(nullptr, false);
    ASSERT_EQ(ventanas->mostrados, std::vector<long>{1});
    EXPECT_EQ(ventanas->noMostrados, 2);
    EXPECT_EQ(ventanas->maximoErrores, 500);
    EXPECT_EQ(ventanas->modelo, "130");

    // Inicializar empties the tree and the counts but keeps a maximum set by the caller.
    arbol.lngNumeroMaximoErrores(3);
    arbol.Inicializar();
    EXPECT_EQ(arbol.colErrores().Count(), 0);
    EXPECT_FALSE(arbol.booDemasiadosErrores());
    EXPECT_EQ(arbol.lngErroresDescartados(), 0);
    EXPECT_EQ(arbol.lngNumeroMaximoErrores(), 3);
    // An empty tree shows no window.
    arbol.MostrarVentana(nullptr, true);
    // Still the single entry of the first call, so this one opened nothing.
    EXPECT_EQ(ventanas->mostrados.size(), 1u);
}

TEST_F(ArbolErroresTest, DuplicateAndMissingKeysAreSaid) {
    ScopedMessageRecorder rec;
    arbol.AgregarGrupo("primero", "K_1", "", false, "GRUPO");
    // Trimmed and upper-cased this is "K_1" again; the first group must stay as it was, which the
    // description checked below proves.
    arbol.AgregarGrupo("segundo", " k_1", "", false, "GRUPO");
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].text, "Ya existe un grupo de errores con la clave 'K_1'");
    EXPECT_EQ(rec.boxes()[0].icon, platform::Icon::None);
    EXPECT_EQ(grupo("K_1")->strDescripcion(), "primero");

    // A missing parent is reported but does not stop the addition: K_2 is in the tree afterwards.
    arbol.AgregarGrupo("huérfano", "K_2", "k_9", false, "ERROR");
    ASSERT_EQ(rec.boxes().size(), 2u);
    EXPECT_EQ(rec.boxes()[1].text, "No se encuentra el grupo padre 'K_9'.");
    EXPECT_EQ(rec.boxes()[1].icon, platform::Icon::Information);
    EXPECT_EQ(claves(), (std::vector<std::string>{"K_1", "K_2"}));

    // A list under a group that is not there: one box, nothing added.
    vb::Collection lista = vb::Collection::New();
    // Each item has only its message, so that the filling up to three texts can be seen further
    // down.
    for (const char* texto : {"a", "b"}) {
        vb::Collection e = vb::Collection::New();
        e.Add(std::string(texto));
        lista.Add(e);
    }
    arbol.AgregarColeccionErrores("K_7", lista);
    // Two items but only one more box: the missing group is reported once for the list, not once
    // per error.
    ASSERT_EQ(rec.boxes().size(), 3u);
    EXPECT_EQ(rec.boxes()[2].text, "No existe el grupo de errores 'K_7'");
    // Blanks around the key count.
    EXPECT_FALSE(arbol.booAgregarError(" K_1", "x", "", ""));
    EXPECT_EQ(rec.boxes().size(), 4u);

    // Items are filled up to three texts, in place.
    arbol.AgregarColeccionErrores("K_1", lista);
    EXPECT_EQ(rec.boxes().size(), 4u);
    // The caller's own item has grown from one text to three, so a list handed over is changed by
    // the call.
    EXPECT_EQ(vb::Collection::from(lista.Item(1)).Count(), 3);
    // The first stored error is "a", since the attempt with " K_1" left nothing in the group.
    vb::Collection guardado = vb::Collection::from(grupo("K_1")->colErrores().Item(1));
    EXPECT_EQ(vb::CStr(guardado.Item(1)) + "|" + vb::CStr(guardado.Item(2)) + "|" + vb::CStr(guardado.Item(3)), "a||");
}

TEST_F(ArbolErroresTest, PicturesAndCountsOfASubtree) {
    struct Caso {
        const char* tipo;
        // Blanks and case do not matter, as " grupo " and "Error" show; an unknown or empty type
        // gives 0.
        int16_t imagen;
    } casos[] = {{" grupo ", 2}, {"INFORMATIVO", 3}, {"Error", 1}, {"OTRO", 0}, {"", 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        clsGrupoErrores g;
        g.strTipoGrupo(c.tipo);
        EXPECT_EQ(g.intImagen(), c.imagen);
    }
    ScopedMessageRecorder rec;
    // A chain of three levels, R over H over N, with 1, 1 and 2 errors of their own.
    arbol.AgregarGrupo("raíz", "R", "", true, "GRUPO");
    arbol.AgregarGrupo("hijo", "H", "R", true, "GRUPO");
    arbol.AgregarGrupo("nieto", "N", "H", true, "GRUPO");
    arbol.booAgregarError("R", "uno", "", "");
    arbol.booAgregarError("H", "dos", "", "");
    arbol.booAgregarError("N", "tres", "", "");
    arbol.booAgregarError("N", "cuatro", "", "");
    // From R the count is 1 + 1 + 2 = 4; from H it is 1 + 2 = 3, as the parent's errors stay out.
    EXPECT_EQ(grupo("R")->lngNumeroErrores(arbol.colErrores()), 4);
    EXPECT_EQ(grupo("H")->lngNumeroErrores(arbol.colErrores()), 3);
    EXPECT_TRUE(rec.boxes().empty());
    // A child key that is not in the tree: the box, and 0.
    vb::Collection hijos = grupo("R")->colHijos();
    // The local collection shares its contents with the group's, so this addition reaches R
    // without calling the setter, as the count below shows.
    hijos.Add(std::string("X"), "X");
    // The 4 errors that can still be reached are dropped too: a failed count gives 0, not a
    // partial sum.
    EXPECT_EQ(grupo("R")->lngNumeroErrores(arbol.colErrores()), 0);
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].title, "lngNumeroErrores");
}

TEST_F(ArbolErroresTest, PruningRemovesChainsOfEmptyGroupsAndEnds) {
    ScopedMessageRecorder rec;
    // Two trees: A over A1, both without errors, and B over B1 over B11 and B12, where only B11
    // gets an error.
    arbol.AgregarGrupo("vacío", "A", "", true, "GRUPO");
    arbol.AgregarGrupo("hijo vacío", "A1", "A", true, "GRUPO");
    arbol.AgregarGrupo("con errores", "B", "", true, "GRUPO");
    arbol.AgregarGrupo("hijo", "B1", "B", true, "GRUPO");
    arbol.AgregarGrupo("nieto con error", "B11", "B1", true, "ERROR");
    arbol.AgregarGrupo("nieto vacío", "B12", "B1", true, "ERROR");
    arbol.booAgregarError("B11", "mal", "NIF", "1");
    arbol.EliminarNodosVacios(nullptr);
    // B and B1 have no errors of their own but stay because B11 below them has one; A goes
    // together with its empty child.
    EXPECT_EQ(claves(), (std::vector<std::string>{"B", "B1", "B11"}));
    // The key of B12 must leave its parent's list as well, or a later count from B1 would fail on
    // a missing child.
    EXPECT_EQ(grupo("B1")->colHijos().Count(), 1);
    EXPECT_TRUE(ventanas->reverso);
    EXPECT_EQ(ventanas->maximo, 100000);
    // The progress window is closed exactly once, however many passes the pruning took.
    EXPECT_EQ(ventanas->cierres, 1);
    EXPECT_GT(ventanas->pasos, 0);
    EXPECT_TRUE(rec.boxes().empty());

    // Empty keys, and an unlinked group whose parent never came, end as well.
    arbol.Inicializar();
    arbol.AgregarGrupo("sin clave", "", "", true, "GRUPO");
    // Blanks trim to nothing, so this key is as empty as the one before.
    arbol.AgregarGrupo("otro sin clave", "  ", "", true, "GRUPO");
    arbol.AgregarGrupo("hijo de nadie", "C", "", true, "GRUPO");
    arbol.booAgregarError("C", "mal", "", "");
    // No group Z exists, so this addition already shows a box; that is why the check at the end
    // looks at the last box and not at their number.
    arbol.AgregarGrupo("suelto", "D", "Z", true, "GRUPO");
    arbol.EliminarNodosVacios(nullptr);
    // The group whose parent is missing cannot be unlinked: the box; the pass still removes it,
    // and no further pass runs.
    EXPECT_EQ(claves(), (std::vector<std::string>{"C"}));
    ASSERT_FALSE(rec.boxes().empty());
    EXPECT_EQ(rec.boxes().back().title, "Eliminar Nodos Vacios");
}

}  // namespace
