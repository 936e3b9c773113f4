// The sort window offscreen: loading with and without a current order, the arrow buttons and
// the direction menu, drops and moves within the order, marks, the available list's sort, and
// accept and cancel.
#include "main/list/ui/frmListaOrdenar.h"

#include <gtest/gtest.h>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

#include <memory>

#include "main/list/clsControlLista.h"
#include "platform/MessageBox.h"
#include "platform/ui/QtApp.h"
#include "platform/ui/WindowShot.h"

using list::frmListaOrdenar;

namespace {

struct OrdenarTest : ::testing::Test {
    bool aplicacion = (platform::ui::ensureApplication(), true);
    platform::ScopedMessageRecorder cajas;
    // Label -> data source, in column order.
    vb::Collection definicion(std::vector<std::pair<std::string, std::string>> columnas) {
        vb::Collection c = vb::Collection::New();
        for (auto& [etiqueta, campo] : columnas) {
            auto col = std::make_shared<list::clsControlLista>();
            col->strEtiqueta(etiqueta);
            col->strOrigenDato(campo);
            c.Add(col, campo);
        }
        return c;
    }
    static vb::Collection textos(std::vector<std::string> v) {
        vb::Collection c = vb::Collection::New();
        for (auto& s : v) c.Add(s);
        return c;
    }
    static vb::Collection orden(std::vector<std::pair<std::string, std::string>> entradas) {
        vb::Collection c = vb::Collection::New();
        for (auto& [campo, tipo] : entradas) list::clsControlLista().booEstablecerOrden(campo, c, tipo);
        return c;
    }
    static std::vector<std::string> filas(QTreeWidget* l) {
        std::vector<std::string> v;
        for (int i = 0; i < l->topLevelItemCount(); ++i) {
            QTreeWidgetItem* f = l->topLevelItem(i);
            std::string s = f->text(0).toStdString();
            int16_t m = frmListaOrdenar::Marca(f);
            if (m) s += m == 1 ? "+" : "-";
            v.push_back(s);
        }
        return v;
    }
    static std::vector<std::pair<std::string, std::string>> entradas(const vb::Collection& c) {
        std::vector<std::pair<std::string, std::string>> v;
        for (const auto& e : c) {
            vb::Collection x = vb::Collection::from(e.value);
            v.emplace_back(vb::CStr(x["CAMPO"]), vb::CStr(x["TIPO_ORDEN"]));
        }
        return v;
    }
    static void seleccionar(QTreeWidget* l, std::vector<int> filas) {
        for (int f : filas) l->topLevelItem(f)->setSelected(true);
    }
    // A window over columns A, B, C, D (fields FA..FD), all orderable.
    std::unique_ptr<frmListaOrdenar> ventana(const vb::Collection& ordenActual = {}) {
        auto w = std::make_unique<frmListaOrdenar>();
        w->colDefinicion(definicion({{"D", "FD"}, {"B", "FB"}, {"A", "FA"}, {"C", "FC"}}));
        w->CamposOrdenables(textos({"A", "B", "C", "D"}));
        if (!ordenActual.isNothing()) {
            w->Orden(ordenActual);
            w->booOrdenEstablecido(true);
        }
        w->Cargar();
        return w;
    }
};

TEST_F(OrdenarTest, LoadingOffersTheOrderableColumns) {
    // Without an order: the orderable columns with a label, sorted; the texts of both languages.
    struct Caso {
        int16_t idioma;
        std::vector<std::string> textos;
    };
    for (const Caso& c :
         {Caso{0,
               {"Ordenar por ...", "&Aceptar", "&Cancelar", "Campos Disponibles",
                "Campos por los que se ordenará la lista", "Nombre", "Ascendente", "Descendente"}},
          Caso{100,
               {"Ordenatu honela ...", "&Onartu", "&Utzi", "Baliagarri dauden eremuak",
                "Zerrendan hurrenkeran jartzeko erabiliko diren eremuak", "Izena", "Behetik gora", "Goitik behera"}}}) {
        frmListaOrdenar w;
        w.intIdioma(c.idioma);
        w.colDefinicion(definicion({{"Nombre", "NOMBRE"}, {"Oculta", "OCULTA"}, {"", "VACIA"}, {"Clave", "ID"}}));
        w.CamposOrdenables(textos({"Nombre", "", "Clave"}));
        w.Cargar();
        auto labels = w.findChildren<QLabel*>();
        std::vector<std::string> vistos = {w.windowTitle().toStdString(),
                                           w.cmdOrdenar(0)->text().toStdString(),
                                           w.cmdOrdenar(1)->text().toStdString(),
                                           labels[0]->text().toStdString(),
                                           labels[1]->text().toStdString(),
                                           w.lvOrden()->headerItem()->text(0).toStdString(),
                                           w.mnuOrden()->actions()[0]->text().toStdString(),
                                           w.mnuOrden()->actions()[2]->text().toStdString()};
        EXPECT_EQ(vistos, c.textos);
        EXPECT_EQ(w.lvCampos()->headerItem()->text(0), w.lvOrden()->headerItem()->text(0));
        EXPECT_EQ(filas(w.lvCampos()), (std::vector<std::string>{"Clave", "Nombre"}));
        EXPECT_TRUE(filas(w.lvOrden()).empty());
        if (const char* capturas = std::getenv("ZEPRA_CAPTURAS"))
            platform::ui::saveWindowPng(
                w, std::string(capturas) + "/frmListaOrdenar-" + std::to_string(c.idioma) + ".png");
    }

    // With an order: its columns in the order with their marks, the rest available. A field
    // named twice shows twice; an entry of no orderable column shows nowhere; a label that
    // begins another (AB, ABC) is still offered.
    frmListaOrdenar w;
    w.colDefinicion(definicion({{"AB", "F1"}, {"ABC", "F2"}, {"X", "F3"}, {"Fuera", "F4"}, {"Y", "F5"}}));
    w.CamposOrdenables(textos({"AB", "ABC", "X", "Y"}));
    w.Orden(orden({{"F2", "DESC"}, {"F4", "ASC"}, {"F3", "ASC"}, {"F3", "ASC"}, {"F5", "0"}}));
    w.booOrdenEstablecido(true);
    w.Cargar();
    EXPECT_EQ(filas(w.lvOrden()), (std::vector<std::string>{"ABC-", "X+", "X+", "Y"}));
    EXPECT_EQ(filas(w.lvCampos()), (std::vector<std::string>{"AB"}));
    // Accepting drops the entry that did not show, writes the double one twice, and gives the
    // row without a mark the ascending direction.
    w.cmdOrdenar(0)->click();
    EXPECT_TRUE(w.booAceptar());
    EXPECT_EQ(entradas(w.Orden()), (std::vector<std::pair<std::string, std::string>>{
                                       {"F2", "DESC"}, {"F3", "ASC"}, {"F3", "ASC"}, {"F5", "ASC"}}));

    // Two labels that differ only in letter case: the second record clashes and says so.
    frmListaOrdenar d;
    d.colDefinicion(definicion({{"Nif", "F1"}, {"NIF", "F2"}}));
    d.CamposOrdenables(textos({"Nif", "NIF"}));
    d.Cargar();
    EXPECT_EQ(filas(d.lvCampos()).size(), 2u);
    ASSERT_EQ(cajas.boxes().size(), 1u);
    EXPECT_EQ(cajas.boxes()[0].title, "Carga de Pantalla");
}

TEST_F(OrdenarTest, ArrowButtonsAndTheDirectionMenu) {
    auto w = ventana();
    std::vector<int16_t> respuestas;
    int menus = 0;
    w->fnMenu([&](QMenu&) -> int16_t {
        ++menus;
        int16_t r = respuestas.empty() ? 0 : respuestas.front();
        if (!respuestas.empty()) respuestas.erase(respuestas.begin());
        return r;
    });
    w->cmdOrden(1)->click();  // nothing selected: no menu
    EXPECT_EQ(menus, 0);
    seleccionar(w->lvCampos(), {1});
    respuestas = {0};  // closed without a choice before any: nothing moves
    w->cmdOrden(1)->click();
    EXPECT_EQ(menus, 1);
    EXPECT_TRUE(filas(w->lvOrden()).empty());
    seleccionar(w->lvCampos(), {1, 3});
    respuestas = {2};
    w->cmdOrden(1)->click();
    EXPECT_EQ(filas(w->lvOrden()), (std::vector<std::string>{"B-", "D-"}));
    EXPECT_EQ(filas(w->lvCampos()), (std::vector<std::string>{"A", "C"}));
    EXPECT_TRUE(w->lvCampos()->selectedItems().isEmpty());
    respuestas = {0};  // closed without a new choice: the last one applies
    w->cmdOrden(0)->click();
    EXPECT_EQ(filas(w->lvOrden()), (std::vector<std::string>{"B-", "D-", "A-", "C-"}));
    EXPECT_TRUE(filas(w->lvCampos()).empty());
    // Back: the selected rows take their sorted place without their mark, then all of them.
    seleccionar(w->lvOrden(), {1, 2});
    w->cmdOrden(2)->click();
    EXPECT_EQ(filas(w->lvCampos()), (std::vector<std::string>{"A", "D"}));
    EXPECT_EQ(filas(w->lvOrden()), (std::vector<std::string>{"B-", "C-"}));
    // The right button sets the chosen mark of the selected rows; a double click swaps them.
    seleccionar(w->lvOrden(), {0});
    respuestas = {1};
    w->lvOrden_BotonDerecho();
    EXPECT_EQ(filas(w->lvOrden()), (std::vector<std::string>{"B+", "C-"}));
    seleccionar(w->lvOrden(), {0, 1});
    w->lvOrden_DblClick();
    EXPECT_EQ(filas(w->lvOrden()), (std::vector<std::string>{"B-", "C+"}));
    w->cmdOrden(3)->click();
    EXPECT_EQ(filas(w->lvCampos()), (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_TRUE(filas(w->lvOrden()).empty());
    // Header clicks turn the sort round and back, with the header mark.
    w->lvCampos_ColumnClick();
    EXPECT_EQ(filas(w->lvCampos()), (std::vector<std::string>{"D", "C", "B", "A"}));
    EXPECT_FALSE(w->booCamposAscendente());
    w->lvCampos_ColumnClick();
    EXPECT_EQ(filas(w->lvCampos()), (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_TRUE(w->booCamposAscendente());
    EXPECT_TRUE(cajas.boxes().empty());
}

TEST_F(OrdenarTest, DropsAndMovesWithinTheOrder) {
    // Moving within the order: down lands after the target, up before it.
    struct Caso {
        int origen, destino;
        std::vector<std::string> resultado;
    };
    for (const Caso& c : {Caso{1, 3, {"B+", "C+", "A+", "D+"}}, Caso{4, 2, {"A+", "D+", "B+", "C+"}},
                          Caso{2, 2, {"A+", "B+", "C+", "D+"}}}) {
        auto w = ventana(orden({{"FA", "ASC"}, {"FB", "ASC"}, {"FC", "ASC"}, {"FD", "ASC"}}));
        w->ReordenarLista(c.origen, c.destino, w->lvOrden());
        EXPECT_EQ(filas(w->lvOrden()), c.resultado) << c.origen << "->" << c.destino;
    }
    auto w = ventana(orden({{"FA", "ASC"}, {"FB", "DESC"}}));
    w->SoltarEnOrden("A", w->lvOrden()->topLevelItem(1));  // A onto B
    EXPECT_EQ(filas(w->lvOrden()), (std::vector<std::string>{"B-", "A+"}));
    w->SoltarEnOrden("B", nullptr);  // empty space below the rows: unchanged
    EXPECT_EQ(filas(w->lvOrden()), (std::vector<std::string>{"B-", "A+"}));
    w->SoltarEnOrden("D", w->lvOrden()->topLevelItem(0));  // from the fields: appended, ascending
    EXPECT_EQ(filas(w->lvOrden()), (std::vector<std::string>{"B-", "A+", "D+"}));
    EXPECT_EQ(filas(w->lvCampos()), (std::vector<std::string>{"C"}));
    w->SoltarEnCampos("B");  // back to the fields
    w->SoltarEnCampos("C");  // a drag inside the fields does nothing
    EXPECT_EQ(filas(w->lvCampos()), (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(filas(w->lvOrden()), (std::vector<std::string>{"A+", "D+"}));

    // Rows are found by their whole label: with ABC in the order, AB still moves on its own.
    frmListaOrdenar p;
    p.colDefinicion(definicion({{"AB", "F1"}, {"ABC", "F2"}}));
    p.CamposOrdenables(textos({"AB", "ABC"}));
    p.Orden(orden({{"F2", "ASC"}}));
    p.booOrdenEstablecido(true);
    p.Cargar();
    p.SoltarEnCampos("AB");  // AB is not in the order: nothing
    EXPECT_EQ(filas(p.lvOrden()), (std::vector<std::string>{"ABC+"}));
    p.SoltarEnOrden("AB", nullptr);
    EXPECT_EQ(filas(p.lvOrden()), (std::vector<std::string>{"ABC+", "AB+"}));
    EXPECT_TRUE(filas(p.lvCampos()).empty());
}

TEST_F(OrdenarTest, AcceptAndCancel) {
    // Accept refills the caller's own collection in place.
    vb::Collection delLlamador = orden({{"FA", "ASC"}, {"FB", "DESC"}});
    auto w = ventana(delLlamador);
    w->SoltarEnOrden("C", nullptr);
    w->ReordenarLista(3, 1, w->lvOrden());
    w->cmdOrdenar(0)->click();
    EXPECT_TRUE(w->booAceptar());
    EXPECT_TRUE(w->Orden().sameAs(delLlamador));
    EXPECT_EQ(entradas(delLlamador),
              (std::vector<std::pair<std::string, std::string>>{{"FC", "ASC"}, {"FA", "ASC"}, {"FB", "DESC"}}));
    // An empty order accepted: true and empty.
    auto v = ventana();
    v->cmdOrdenar(0)->click();
    EXPECT_TRUE(v->booAceptar());
    EXPECT_EQ(v->Orden().Count(), 0);
    // Cancel after editing leaves the order as it was handed in.
    vb::Collection guardada = orden({{"FD", "DESC"}});
    auto c = ventana(guardada);
    c->cmdOrden(3)->click();
    c->cmdOrdenar(1)->click();
    EXPECT_FALSE(c->booAceptar());
    EXPECT_EQ(entradas(guardada), (std::vector<std::pair<std::string, std::string>>{{"FD", "DESC"}}));
    EXPECT_TRUE(cajas.boxes().empty());
    // An accept that cannot write the order says so, stays open and leaves booAceptar false.
    auto f = ventana();
    f->Orden(vb::Collection());
    f->show();
    f->cmdOrdenar(0)->click();
    EXPECT_FALSE(f->booAceptar());
    EXPECT_TRUE(f->isVisible());
    ASSERT_EQ(cajas.boxes().size(), 1u);
    EXPECT_EQ(cajas.boxes()[0].title, "Acción");
    if (const char* capturas = std::getenv("ZEPRA_CAPTURAS")) {
        f->SoltarEnOrden("B", nullptr);
        f->SoltarEnOrden("D", nullptr);
        f->lvOrden()->topLevelItem(1)->setSelected(true);
        f->lvOrden_DblClick();
        platform::ui::saveWindowPng(*f, std::string(capturas) + "/frmListaOrdenar.png");
    }
}

}  // namespace
