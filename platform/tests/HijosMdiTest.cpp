// The children of an MDI area: each new child at the next cascade place, and the child a window
// was opened from back in front when that window closes, whatever was raised meanwhile and
// whatever state either was in.
#include "platform/ui/HijosMdi.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "platform/ui/QtApp.h"

namespace {

QMdiSubWindow* hijo(QMdiArea& area, const char* nombre, QMdiSubWindow* abridor = nullptr) {
    auto* marco = new QMdiSubWindow;
    marco->setObjectName(nombre);
    auto* contenido = new QLabel(nombre);
    contenido->setFixedSize(300, 200);
    marco->setWidget(contenido);
    platform::ui::abrirHijo(area, marco, abridor);
    QApplication::processEvents();
    return marco;
}

void activar(QMdiArea& area, QMdiSubWindow* marco) {
    area.setActiveSubWindow(marco);
    QApplication::processEvents();
}

TEST(HijosMdi, ChildrenCascadeFromTheTopLeft) {
    platform::ui::ensureApplication();
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    QApplication::processEvents();
    QMdiSubWindow* a = hijo(area, "a");
    QMdiSubWindow* b = hijo(area, "b");
    QMdiSubWindow* c = hijo(area, "c", a);
    EXPECT_EQ(a->pos(), QPoint(0, 0));
    const QPoint paso = b->pos() - a->pos();
    EXPECT_GT(paso.x(), 0);
    EXPECT_EQ(paso.x(), paso.y());
    EXPECT_EQ(c->pos(), b->pos() + paso);
    EXPECT_EQ(area.activeSubWindow(), c);

    // Where the next place would run past the area, back at the top left.
    QMdiArea pequena;
    pequena.resize(330, 250);
    pequena.show();
    QApplication::processEvents();
    QMdiSubWindow* d = hijo(pequena, "d");
    QMdiSubWindow* e = hijo(pequena, "e");
    EXPECT_EQ(d->pos(), QPoint(0, 0));
    EXPECT_EQ(e->pos(), QPoint(0, 0));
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
