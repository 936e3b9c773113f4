// The payment-method windows offscreen, on a copy of the working template for the bank data:
// the notice with a change to payment letter and the stored empty account, an accept that cannot
// store, the change window's check and its unpadded values, the warning window's lines, and
// pictures in both languages.
#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "checks/clsValBanco.h"
#include "filing/GestorPresentacion.h"
#include "filing/clsGesPresentacion.h"
#include "filing/ui/F_AVISOFORMAPAGO.h"
#include "filing/ui/F_CAMBIARFP.h"
#include "filing/ui/F_CARTAPAGO.h"
#include "filing/ui/VentanasQt.h"
#include "filing/ui/frmProgreso.h"
#include "main/returns/ClsObjGrabarDatosBanco.h"
#include "main/returns/tests/Entorno.h"
#include "platform/ui/QtApp.h"
#include "platform/ui/QtControl.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowShot.h"

namespace {

using filing::ui::F_AVISOFORMAPAGO;
using filing::ui::F_CAMBIARFP;
using filing::ui::F_CARTAPAGO;
using platform::ScopedMessageRecorder;
using returns::testing::cajas;

// The filing manager as the payment windows see it.
struct GestorDoble : filing::GestorPresentacion {
    // Read from the fields at each call, so a test can change the language or take the bank data
    // away after a window has received the manager.
    std::string strIdioma() const override { return idioma; }
    std::shared_ptr<filing::DatosBanco> objGrabDatosBanco() const override { return banco; }
    std::string idioma = "C";
    std::shared_ptr<filing::DatosBanco> banco;
};

// Saves a picture only when the environment variable names a folder; otherwise it does nothing,
// and the checks do not depend on it.
void captura(QWidget& w, const std::string& nombre) {
    if (const char* capturas = std::getenv("ZEPRA_CAPTURAS"))
        platform::ui::saveWindowPng(w, std::string(capturas) + "/" + nombre + ".png");
}

// The check digits that make the account valid.
std::string dc(const std::string& entidad, const std::string& sucursal, const std::string& cuenta) {
    for (int i = 0; i < 100; ++i) {
        checks::clsValBanco v;
        std::string d = (i < 10 ? "0" : "") + std::to_string(i);
        v.strCuenta(cuenta);
        v.strDC(d);
        v.strSucursal(sucursal);
        v.strEntidad(entidad);
        if (v.booValidar()) return d;
    }
    return "??";
}

struct PagoTest : returns::testing::Entorno {
    void SetUp() override {
        // The application has to exist before a test creates a widget, and the base set-up has to
        // run before the row is inserted through db.
        platform::ui::ensureApplication();
        Entorno::SetUp();
        db->execute(
            "INSERT INTO [DECLARACION 130] (NIF, EJERCICIO, PERIODO, CONTADOR, ENTIDAD, SUCURSAL, DC, CUENTA) "
            "VALUES ('11111111H', 2012, '2T', 4, '2095', '0001', '38', '1234567890')");
        gestor->banco = std::make_shared<returns::ClsObjGrabarDatosBanco>();
    }
    // Joins the four stored parts with dashes. COALESCE is needed because one NULL would make the
    // whole SQL concatenation NULL; with it an emptied account reads "---", whether its columns
    // are NULL or empty.
    std::string cuenta() {
        return valor(
            "SELECT COALESCE(ENTIDAD, '') || '-' || COALESCE(SUCURSAL, '') || '-' || COALESCE(DC, '') || "
            "'-' || COALESCE(CUENTA, '') FROM [DECLARACION 130] WHERE CONTADOR = 4");
    }
    // Gives the notice the key and the account of the row inserted in SetUp, without showing it.
    // Tests that need another value set it after this call and before show().
    void aviso(F_AVISOFORMAPAGO& v) {
        v.objGesPresentacion = gestor;
        v.strNif = "11111111H";
        v.lngEjercicio = 2012;
        v.strPeriodo = "2T";
        v.lngContador = 4;
        v.strModelo = "130";
        v.strEntidad = "2095";
        v.strSucursal = "0001";
        v.strDC = "38";
        v.strCuenta = "1234567890";
        v.booDomiciliacion = true;
    }
    std::shared_ptr<GestorDoble> gestor = std::make_shared<GestorDoble>();
};

TEST_F(PagoTest, AChangeToPaymentLetterIsShownAndALaterAcceptStoresTheEmptyAccount) {
    ScopedMessageRecorder rec;
    F_AVISOFORMAPAGO v;
    aviso(v);
    // Both flags are set beforehand so that the checks after show() prove that showing the window
    // clears them.
    v.booAceptar = true;
    v.booModificado = true;
    v.show();
    EXPECT_FALSE(v.booAceptar);
    EXPECT_FALSE(v.booModificado);
    EXPECT_EQ(v.windowTitle().toStdString(), "Forma de Pago");
    EXPECT_EQ(v.Lbl(1)->text().toStdString(), "Domiciliación");
    EXPECT_EQ(v.Lbl(2)->text().toStdString(), "2095-0001-38-1234567890");
    EXPECT_TRUE(v.Lbl(3)->isHidden());
    captura(v, "F_AVISOFORMAPAGO-C");

    // A change cancelled leaves everything as it was.
    v.fnMostrarCambio = [](F_CAMBIARFP& cambio) {
        // This runs inside the click on Cmd(1) below, in place of a user working in the change
        // window. When it returns, the notice reads the outcome and carries on, so the checks can
        // follow the click directly.
        cambio.show();
        cambio.cmd(1)->click();
    };
    v.Cmd(1)->click();
    EXPECT_FALSE(v.booModificado);
    EXPECT_EQ(v.Lbl(2)->text().toStdString(), "2095-0001-38-1234567890");
    EXPECT_TRUE(v.isVisible());

    // A change to payment letter.
    v.fnMostrarCambio = [](F_CAMBIARFP& cambio) {
        cambio.show();
        // The change window opens with the notice's own data: direct debit chosen and its entity
        // in the first box.
        EXPECT_TRUE(cambio.Opt(0)->isChecked());
        EXPECT_EQ(cambio.Txt(0)->text().toStdString(), "2095");
        cambio.Opt(1)->click();
        // Choosing payment letter empties the boxes and disables them. The accept below then
        // closes the window with no account, which under direct debit would be refused.
        EXPECT_EQ(cambio.Txt(0)->text().toStdString(), "");
        EXPECT_FALSE(cambio.Txt(3)->isEnabled());
        cambio.cmd(0)->click();
        EXPECT_FALSE(cambio.isVisible());
    };
    v.Cmd(1)->click();
    EXPECT_TRUE(v.booModificado);
    EXPECT_FALSE(v.booDomiciliacion);
    // The four parts joined are empty only if each of them is.
    EXPECT_EQ(v.strEntidad + v.strSucursal + v.strDC + v.strCuenta, "");
    EXPECT_EQ(v.Lbl(1)->text().toStdString(), "Carta de Pago");
    EXPECT_EQ(v.Lbl(3)->text().toStdString(),
              "NOTA: Las declaraciones con carta de pago no podrán ser anuladas una vez transmitidas");
    EXPECT_TRUE(v.Lbl(2)->isHidden());
    EXPECT_TRUE(v.isVisible());
    captura(v, "F_AVISOFORMAPAGO-carta");
    // The change has so far reached only the window's fields; the row keeps the old account until
    // the notice itself is accepted.
    EXPECT_EQ(cuenta(), "2095-0001-38-1234567890");

    v.Cmd(0)->click();
    EXPECT_TRUE(v.booAceptar);
    EXPECT_FALSE(v.isVisible());
    // Only the three separators are left, so the four parts were stored empty.
    EXPECT_EQ(cuenta(), "---");
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
}

TEST_F(PagoTest, AnAcceptThatCannotStoreKeepsTheNoticeOpen) {
    ScopedMessageRecorder rec;
    F_AVISOFORMAPAGO v;
    aviso(v);
    // Set after the helper, which fills in 4. No row has this counter, so the accept finds nothing
    // to store the account in.
    v.lngContador = 99;  // no such return
    v.show();
    v.Cmd(0)->click();
    EXPECT_FALSE(v.booAceptar);
    EXPECT_TRUE(v.isVisible());
    ASSERT_FALSE(rec.boxes().empty());
    // Looks at the last box, since others may come before the notice's own message.
    EXPECT_EQ(rec.boxes().back().text, "No se han podido guardar los datos bancarios de la declaración.");
    // Without a bank-data object: the same.
    gestor->banco.reset();
    v.Cmd(0)->click();
    EXPECT_FALSE(v.booAceptar);
    EXPECT_TRUE(v.isVisible());
    // Cancel, and closing by other means, are cancels.
    v.Cmd(2)->click();
    EXPECT_FALSE(v.booAceptar);
    EXPECT_FALSE(v.isVisible());
    // The window can be shown again after a cancel; closing it without a button must also leave
    // booAceptar cleared.
    v.show();
    v.close();
    EXPECT_FALSE(v.booAceptar);

    // In Basque.
    gestor->idioma = "E";
    F_AVISOFORMAPAGO eus;
    aviso(eus);
    // Set after the helper, which chooses direct debit, so that the Basque text for payment letter
    // is shown.
    eus.booDomiciliacion = false;
    eus.show();
    EXPECT_EQ(eus.windowTitle().toStdString(), "Ordainketa Mota");
    EXPECT_EQ(eus.Lbl(1)->text().toStdString(), "Ordain gutuna");
    EXPECT_EQ(eus.Cmd(1)->text().toStdString(), "&Aldatu Ordainketa Mota");
    captura(eus, "F_AVISOFORMAPAGO-E");
}

TEST_F(PagoTest, TheChangeWindowChecksTheAccountAndGivesItBackAsTyped) {
    ScopedMessageRecorder rec;
    F_CAMBIARFP v;
    v.objGesPresentacion = gestor;
    // Direct debit is chosen but no account is given, so the four boxes start empty.
    v.booDomiciliacion = true;
    v.show();
    EXPECT_EQ(v.windowTitle().toStdString(), "Forma de Pago");
    EXPECT_EQ(v.Lbl(3)->text().toStdString(), "Numero de Cuenta");
    // An empty entity: the message, and the window stays open without accepting.
    v.Txt(1)->setText("0001");
    v.Txt(3)->setText("1234567890");
    v.cmd(0)->click();
    EXPECT_FALSE(v.booAceptar);
    EXPECT_TRUE(v.isVisible());
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].text, "Datos Bancarios Incorrectos");
    EXPECT_EQ(rec.boxes()[0].title, "Tirvalako Foru Aldundia");
    EXPECT_EQ(rec.boxes()[0].icon, platform::Icon::Information);

    // Letters are not taken; "21" is checked as 0021 and comes back as typed.
    QTest::keyClicks(v.Txt(0), "2a1-");
    EXPECT_EQ(v.Txt(0)->text().toStdString(), "21");
    // The check digits are worked out for the padded entity "0021", so the accept passes only if
    // the window pads "21" in the same way for its check. The field read back afterwards is still
    // "21", so the padding is not handed to the caller.
    v.Txt(2)->setText(QString::fromStdString(dc("0021", "0001", "1234567890")));
    captura(v, "F_CAMBIARFP-C");
    v.cmd(0)->click();
    EXPECT_TRUE(v.booAceptar);
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(v.strEntidad, "21");
    EXPECT_EQ(v.strSucursal, "0001");
    EXPECT_TRUE(v.booDomiciliacion);
    // Still the one box from the refused accept: the valid account raised no message.
    EXPECT_EQ(rec.boxes().size(), 1u);

    // Shown again: booAceptar starts cleared; payment letter shows the fields in disabled boxes.
    v.booDomiciliacion = false;
    // The same window is used again, so it fills its boxes from the fields the first accept left,
    // although payment letter keeps them disabled.
    v.show();
    EXPECT_FALSE(v.booAceptar);
    EXPECT_TRUE(v.Opt(1)->isChecked());
    EXPECT_EQ(v.Txt(0)->text().toStdString(), "21");
    EXPECT_FALSE(v.Txt(0)->isEnabled());
    // Going back to direct debit makes the boxes editable again.
    v.Opt(0)->click();
    EXPECT_TRUE(v.Txt(0)->isEnabled());
    // Closed by other means than the buttons: a cancel.
    v.close();
    EXPECT_FALSE(v.booAceptar);

    gestor->idioma = "E";
    F_CAMBIARFP eus;
    eus.objGesPresentacion = gestor;
    eus.booDomiciliacion = true;
    eus.show();
    EXPECT_EQ(eus.Opt(0)->text().toStdString(), "&Helbideratzea");
    // Nothing has been typed, so the accept is refused. The recorder is shared with the first
    // window, which makes this the second box.
    eus.cmd(0)->click();
    ASSERT_EQ(rec.boxes().size(), 2u);
    EXPECT_EQ(rec.boxes()[1].text, "Banku-Datuak oker daude");
    captura(eus, "F_CAMBIARFP-E");
}

TEST_F(PagoTest, TheWarningListsEachReturnOnItsOwnLine) {
    ScopedMessageRecorder rec;
    // Builds n returns, each a collection with the description first and the identification
    // second. The order matters: the second text is the one expected in LblIdentificativo.
    auto lineas = [](int n) {
        vb::Collection c = vb::Collection::New();
        for (int i = 1; i <= n; ++i) {
            vb::Collection item = vb::Collection::New();
            item.Add("Declaración " + std::to_string(i) + "T");
            item.Add("1111111" + std::to_string(i) + "H GARCIA");
            c.Add(item);
        }
        return c;
    };
    F_CARTAPAGO una;
    una.strIdioma = "C";
    // Marks the return as the only one, which hides the button for accepting all of them. The
    // window with three returns leaves the flag alone and shows that button.
    una.booSiUnica = true;
    una.colMensajes = lineas(1);
    una.show();
    EXPECT_TRUE(una.Cmd(2)->isHidden());
    // The height with one line is the base against which the three-line window is measured below.
    const int32_t altoUna = platform::ui::pixelsToTwips(una.height());

    F_CARTAPAGO tres;
    tres.strIdioma = "C";
    tres.colMensajes = lineas(3);
    tres.show();
    ASSERT_EQ(tres.lngLineas(), 3u);
    EXPECT_FALSE(tres.Cmd(2)->isHidden());
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Each line sits 245 twips below the one before: 225, 470 and 715 for the three returns.
        // Both labels of a line share the same top.
        EXPECT_EQ(vb::CLng(platform::ui::controlOf(tres.LblDescripcion(i))->get("Top")), 225 + 245 * int32_t(i));
        EXPECT_EQ(vb::CLng(platform::ui::controlOf(tres.LblIdentificativo(i))->get("Top")), 225 + 245 * int32_t(i));
        EXPECT_EQ(tres.LblIdentificativo(i)->text().toStdString(), "1111111" + std::to_string(i + 1) + "H GARCIA");
    }
    // Two lines more than the first add 2 × 245 = 490 twips to the frame's 495, which gives 985.
    EXPECT_EQ(vb::CLng(platform::ui::controlOf(tres.Fra(0))->get("Height")), 495 + 490);
    // The window grows by the same 490 twips as the frame. The height is measured in whole pixels,
    // so a difference of 15 twips is allowed, one pixel at 96 dots per inch.
    EXPECT_NEAR(platform::ui::pixelsToTwips(tres.height()) - altoUna, 490, 15);
    EXPECT_EQ(tres.Cmd(2)->text().toStdString(), "Si a &Todo");
    captura(tres, "F_CARTAPAGO-C");
    tres.Cmd(2)->click();
    // The result is the index of the button clicked. Closing the window by other means gives 1,
    // and must replace the 2 left from this showing.
    EXPECT_EQ(tres.intBoton(), 2);
    tres.show();
    tres.close();
    EXPECT_EQ(tres.intBoton(), 1);

    F_CARTAPAGO eus;
    eus.strIdioma = "E";
    eus.colMensajes = lineas(2);
    eus.show();
    EXPECT_EQ(eus.Lbl(2)->text().toStdString(), "Jarraitu nahi al duzu?");
    EXPECT_NE(eus.Lbl(1)->text().toStdString(), "@");
    captura(eus, "F_CARTAPAGO-E");
    eus.Cmd(0)->click();
    EXPECT_EQ(eus.intBoton(), 0);
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
}

// Runs the action on the first shown window of that class once the event loop runs.
template <class Ventana>
void alMostrarse(std::function<void(Ventana&)> accion) {
    // Has to be called before the window is shown, since the action runs later, from the event
    // loop. The action is copied into the timer because the caller's object may be gone by then,
    // but the variables it refers to must still exist. The timer fires once and acts on the first
    // visible window of the class.
    QTimer::singleShot(50, [accion] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<Ventana*>(w); v && v->isVisible()) return accion(*v);
    });
}

TEST_F(PagoTest, TheManagersPaymentWindowsOnTheQtLayer) {
    ScopedMessageRecorder rec;
    // The window layer is shared by the whole program, so the previous one is kept and put back at
    // the end. The inner block makes the manager go away before that happens.
    auto anterior = filing::setVentanasPresentacion(std::make_shared<filing::ui::VentanasQt>());
    {
        filing::clsGesPresentacion g;
        g.objGrabDatosBanco = std::make_shared<returns::ClsObjGrabarDatosBanco>();
        // Both windows get the same return and the same manager; each then sets its own payment
        // method.
        auto rellenar = [&](filing::VentanaFormaPago& v) {
            v.strNif = "11111111H";
            v.lngEjercicio = 2012;
            v.strPeriodo = "2T";
            v.lngContador = 4;
            v.objGesPresentacion = g.objGestorVentanas();
        };
        // The change window: an accepted account is stored through the manager's bank data.
        filing::VentanaFormaPago& cambio = *g.frmCambiarFP;
        rellenar(cambio);
        // Starts as payment letter, so the action has to choose direct debit before it fills in
        // the account.
        cambio.booDomiciliacion = false;
        const std::string d = dc("0049", "0003", "5555555555");
        alMostrarse<F_CAMBIARFP>([&](F_CAMBIARFP& v) {
            v.Opt(0)->click();
            const char* partes[] = {"0049", "0003", "", "5555555555"};
            // The empty third entry only keeps the place of the check digits, which are worked out
            // at run time and taken from d.
            for (int i = 0; i < 4; ++i) v.Txt(i)->setText(QString::fromStdString(i == 2 ? d : partes[i]));
            v.cmd(0)->click();
        });
        g.MostrarFormularioCambiarFP();
        EXPECT_TRUE(cambio.booAceptar) << cajas(rec);
        EXPECT_EQ(cuenta(), "0049-0003-" + d + "-5555555555");

        // The notice hides the caller's progress window while it is shown, and gives back the
        // account it accepted (stored by itself).
        g.frmProgreso->lngTotal = 2;
        // Shown beforehand, as otherwise finding it hidden during the notice would prove nothing.
        g.frmProgreso->Show();
        filing::VentanaFormaPago& aviso = *g.frmAvisoCartaPago;
        rellenar(aviso);
        aviso.booDomiciliacion = true;
        aviso.strEntidad = "2095", aviso.strSucursal = "0001", aviso.strDC = "38", aviso.strCuenta = "1234567890";
        // Stays false if the action never runs or finds no progress window, so the check below
        // fails in those cases too.
        bool progresoOculto = false;
        alMostrarse<F_AVISOFORMAPAGO>([&](F_AVISOFORMAPAGO& v) {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<filing::ui::frmProgreso*>(w)) progresoOculto = !w->isVisible();
            v.Cmd(0)->click();
        });
        g.MostrarFormularioAvisoCartaPago(g.frmProgreso.get());
        EXPECT_TRUE(progresoOculto);
        EXPECT_TRUE(aviso.booAceptar);
        // The notice was accepted without opening the change window, so it counts as accepted but
        // not as modified.
        EXPECT_FALSE(aviso.booModificado);
        EXPECT_EQ(aviso.strEntidad + "-" + aviso.strCuenta, "2095-1234567890");
        // The row held the 0049 account from the step before, so finding 2095 here shows that this
        // accept wrote to it.
        EXPECT_EQ(cuenta(), "2095-0001-38-1234567890");
        g.frmProgreso->Descargar();
    }
    filing::setVentanasPresentacion(anterior);
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
}

}  // namespace
