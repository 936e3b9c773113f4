// The children of an MDI area: each new child centred on it, and the child a window
// was opened from back in front when that window closes, whatever was raised meanwhile and
// whatever state either was in.
#include "platform/ui/HijosMdi.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <optional>
#include <string>

#include "platform/ui/QtApp.h"

namespace {

QMdiSubWindow* hijo(QMdiArea& area, const char* nombre, QMdiSubWindow* abridor = nullptr,
                    QSize tamaño = QSize(300, 200)) {
    auto* marco = new QMdiSubWindow;
    marco->setObjectName(nombre);
    auto* contenido = new QLabel(nombre);
    contenido->setFixedSize(tamaño);
    marco->setWidget(contenido);
    platform::ui::abrirHijo(area, marco, abridor);
    QApplication::processEvents();
    return marco;
}

void activar(QMdiArea& area, QMdiSubWindow* marco) {
    area.setActiveSubWindow(marco);
    QApplication::processEvents();
}

// Where the child's frame lies centred on the area's visible part.
QPoint centrado(QMdiArea& area, const QMdiSubWindow* marco) {
    const QSize libre = area.viewport()->size() - marco->size();
    return {libre.width() / 2, libre.height() / 2};
}

// Every child opens centred on the area, at the same place however many children were opened
// and closed before: the two lists take turns (each opens before the other closes), each
// opening a detail over itself, ten times.
TEST(HijosMdi, ChildrenOpenCentredAtTheSamePlaceEveryTime) {
    platform::ui::ensureApplication();
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    QApplication::processEvents();
    QMdiSubWindow* lista = hijo(area, "contribuyentes", nullptr, QSize(400, 300));
    const QPoint lugarLista = lista->pos();
    EXPECT_EQ(lugarLista, centrado(area, lista));
    std::optional<QPoint> lugarOtra, lugarDetalle;
    for (int vez = 0; vez < 10; ++vez) {
        SCOPED_TRACE("time " + std::to_string(vez + 1));
        QMdiSubWindow* detalle = hijo(area, "detalle", lista, QSize(250, 150));
        if (!lugarDetalle) lugarDetalle = centrado(area, detalle);
        EXPECT_EQ(detalle->pos(), *lugarDetalle);
        detalle->close();
        QApplication::processEvents();
        QMdiSubWindow* otra = hijo(area, vez % 2 ? "contribuyentes" : "declaraciones", lista, QSize(500, 250));
        if (!lugarOtra) lugarOtra = centrado(area, otra);
        EXPECT_EQ(otra->pos(), *lugarOtra);
        lista->close();
        QApplication::processEvents();
        lista = otra;
    }

    // A child larger than the area keeps its top left corner in it; one only wider lies
    // centred from top to bottom.
    QMdiArea pequena;
    pequena.resize(250, 400);
    pequena.show();
    QApplication::processEvents();
    QMdiSubWindow* grande = hijo(pequena, "grande", nullptr, QSize(300, 200));
    EXPECT_EQ(grande->x(), 0);
    EXPECT_EQ(grande->y(), centrado(pequena, grande).y());
    EXPECT_GT(grande->y(), 0);
    grande->close();
    pequena.resize(250, 150);
    QApplication::processEvents();
    EXPECT_EQ(hijo(pequena, "grande", nullptr, QSize(300, 200))->pos(), QPoint(0, 0));
}

TEST(HijosMdi, AClosedChildGivesTheFrontBackToItsOpener) {
    platform::ui::ensureApplication();
    QMdiArea area;
    area.resize(900, 700);
    area.show();
    QApplication::processEvents();
    // Two lists, each with a detail window opened from it; the other detail was in front last.
    QMdiSubWindow* lista1 = hijo(area, "lista1");
    QMdiSubWindow* lista2 = hijo(area, "lista2");
    QMdiSubWindow* detalle2 = hijo(area, "detalle2", lista2);
    activar(area, lista1);
    QMdiSubWindow* detalle1 = hijo(area, "detalle1");
    activar(area, detalle2);
    activar(area, detalle1);

    detalle1->close();
    QApplication::processEvents();
    ASSERT_NE(area.activeSubWindow(), nullptr);
    EXPECT_EQ(area.activeSubWindow()->objectName().toStdString(), "lista1");

    // An opener already gone leaves the choice to the area.
    lista2->close();
    QApplication::processEvents();
    detalle2->close();
    QApplication::processEvents();
    ASSERT_NE(area.activeSubWindow(), nullptr);
    EXPECT_EQ(area.activeSubWindow()->objectName().toStdString(), "lista1");
}

// A child opened over a maximized one opens maximized; children maximized, restored or
// minimized stay in front without the opener taking the front back meanwhile, and give it back
// once when they close.
TEST(HijosMdi, ChildrenInEveryStateGiveTheFrontBackOnceWhenTheyClose) {
    platform::ui::ensureApplication();
    QMdiArea area;
    area.resize(900, 700);
    area.show();
    QApplication::processEvents();
    QMdiSubWindow* lista = hijo(area, "lista");
    lista->showMaximized();
    QApplication::processEvents();
    int activaciones = 0;
    QObject::connect(&area, &QMdiArea::subWindowActivated, [&](QMdiSubWindow* w) {
        if (w == lista) ++activaciones;
    });
    auto quieto = [&](QMdiSubWindow* delante) {
        activaciones = 0;
        QTest::qWait(100);
        EXPECT_EQ(area.activeSubWindow(), delante);
        EXPECT_EQ(activaciones, 0) << "the opener took the front back meanwhile";
    };

    QMdiSubWindow* detalle = hijo(area, "detalle", lista);
    EXPECT_TRUE(detalle->isMaximized());
    quieto(detalle);
    detalle->showNormal();
    quieto(detalle);
    // Restored where it opened.
    EXPECT_EQ(detalle->pos(), centrado(area, detalle));
    detalle->showMaximized();
    quieto(detalle);
    detalle->showMinimized();
    quieto(detalle);
    activaciones = 0;
    detalle->close();
    QTest::qWait(100);
    EXPECT_EQ(area.activeSubWindow(), lista);
    EXPECT_EQ(activaciones, 1);
    EXPECT_TRUE(lista->isMaximized());
}

}  // namespace
