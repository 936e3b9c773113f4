// Enter and Esc in the suite's windows, typed as key events: Enter presses the default button
// (or the button with the focus), Esc the cancel button or closes a window whose close box is
// its way out; a window where Enter acts as Tab only moves the focus on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <string>

#include "platform/ui/Formulario.h"
#include "platform/ui/QtApp.h"

namespace {

struct Dialogo : platform::ui::Formulario {
    Dialogo() {
        auto* l = new QVBoxLayout(this);
        for (auto* w :
             {static_cast<QWidget*>(caja = new QLineEdit), static_cast<QWidget*>(aceptar = new QPushButton("&Aceptar")),
              static_cast<QWidget*>(cancelar = new QPushButton("&Cancelar"))})
            l->addWidget(w);
        connect(aceptar, &QPushButton::clicked, this, [this] { pulsados += "A"; });
        connect(cancelar, &QPushButton::clicked, this, [this] { pulsados += "C"; });
    }
    void mostrar() {
        show();
        activateWindow();
        QApplication::processEvents();
        caja->setFocus();
    }
    QLineEdit* caja;
    QPushButton *aceptar, *cancelar;
    std::string pulsados;
};

TEST(TeclasDialogo, EnterAndEscPressTheDefaultAndCancelButtons) {
    platform::ui::ensureApplication();
    struct Caso {
        const char* nombre;
        bool predeterminado, marcado, cancelar, enfocarCancelar;
        const char* tras;  // after Enter, then Esc
    };
    const Caso casos[] = {
        {"default and cancel buttons", true, false, true, false, "AC"},
        {"a button only marked default", false, true, true, false, "AC"},
        {"Enter on the focused button presses it", true, false, true, true, "CC"},
        {"neither: the keys do nothing", false, false, false, false, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Dialogo d;
        if (c.predeterminado) d.BotonPredeterminado(d.aceptar);
        if (c.marcado) d.aceptar->setDefault(true);
        if (c.cancelar) d.BotonCancelar(d.cancelar);
        d.mostrar();
        if (c.enfocarCancelar) d.cancelar->setFocus();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : d.caja, Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : d.caja, Qt::Key_Escape);
        EXPECT_EQ(d.pulsados, c.tras);
        EXPECT_TRUE(d.isVisible());
    }
    // A disabled default button is not pressed.
    Dialogo d;
    d.BotonPredeterminado(d.aceptar);
    d.aceptar->setEnabled(false);
    d.mostrar();
    QTest::keyClick(d.caja, Qt::Key_Enter);
    EXPECT_EQ(d.pulsados, "");
}

TEST(TeclasDialogo, EscClosesAWindowWithoutACancelButtonAndEnterAsTabMovesOn) {
    platform::ui::ensureApplication();
    Dialogo cierra;
    cierra.EscapeCierra(true);
    cierra.mostrar();
    QTest::keyClick(cierra.caja, Qt::Key_Escape);
    EXPECT_FALSE(cierra.isVisible());

    Dialogo tab;
    tab.EnterComoTab(true);
    tab.BotonPredeterminado(tab.aceptar);
    tab.mostrar();
    QTest::keyClick(tab.caja, Qt::Key_Return);
    EXPECT_EQ(tab.pulsados, "");
    EXPECT_EQ(tab.focusWidget(), tab.aceptar);
}

}  // namespace
