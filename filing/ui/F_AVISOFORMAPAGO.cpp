/*
 * Asks the user to confirm how a return will be paid, and stores the bank data before the window
 * may close as accepted. Each showing runs Cargar, which clears the result flags and writes the
 * captions in Spanish or Basque, and then MEM_PAN, which draws the payment method from the public
 * account members. The buttons all lead to Cmd_Click: accept stores through booGrabarDatosBanco,
 * change runs an F_CAMBIARFP on copies of the data and redraws, and cancel just closes.
 * m_booPorBoton tells closeEvent whether a button closed the window.
 */
#include "filing/ui/F_AVISOFORMAPAGO.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "filing/ui/ComunVentanas.h"
#include "filing/ui/F_CAMBIARFP.h"
#include "platform/ErrorTrap.h"
#include "platform/SuiteTitle.h"
#include "platform/Texts.h"
#include "platform/ui/Twips.h"
#include "runtime/Strings.h"

namespace filing::ui {

using platform::ui::colocarTwips;
using platform::ui::nombrar;
using platform::ui::twipsToPixels;

F_AVISOFORMAPAGO::F_AVISOFORMAPAGO(QWidget* parent) : Formulario(parent) {
    ventanaFija(this, 5820, 2550);
    // Shows the window directly and not through F_CAMBIARFP::Mostrar, which would also store the
    // account; a change made from here stays in memory until the notice itself is accepted.
    fnMostrarCambio = [](F_CAMBIARFP& ventana) { platform::ui::mostrarModal(ventana); };
    m_Frame1 = nombrar(new QFrame(this), "Frame1");
    fondoGris(m_Frame1);
    colocarTwips(m_Frame1, 0, -30, 5805, 1905);
    m_Lbl[0] = nombrar(new QLabel(m_Frame1), "Lbl", 0);
    colocarTwips(m_Lbl[0], 375, 240, 4845, 300);
    auto* imagen = nombrar(new QLabel(m_Frame1), "Image1");
    imagen->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32));
    colocarTwips(imagen, 150, 855, 480, 480);
    QFont negrita = font();
    negrita.setBold(true);
    negrita.setPointSizeF(8.25);
    m_Lbl[1] = nombrar(new QLabel(m_Frame1), "Lbl", 1);
    m_Lbl[1]->setFont(negrita);
    colocarTwips(m_Lbl[1], 810, 840, 1815, 330);
    m_Lbl[2] = nombrar(new QLabel(m_Frame1), "Lbl", 2);
    m_Lbl[2]->setFont(negrita);
    colocarTwips(m_Lbl[2], 2685, 840, 2925, 330);
    m_Lbl[3] = nombrar(new QLabel(m_Frame1), "Lbl", 3);
    m_Lbl[3]->setWordWrap(true);
    colocarTwips(m_Lbl[3], 810, 1260, 4230, 390);
    // The middle button is wider than designed (2010 against 1890) so that "Cambiar Forma de
    // Pago" keeps clear of its edges; the first one moves left to make room.
    const int32_t izquierdas[3] = {480, 1935, 4065}, anchos[3] = {1350, 2010, 1350};
    for (int i = 0; i < 3; ++i) {
        m_Cmd[i] = nombrar(new QPushButton(this), "Cmd", i);
        m_Cmd[i]->setAutoDefault(false);
        colocarTwips(m_Cmd[i], izquierdas[i], 1995, anchos[i], 450);
        connect(m_Cmd[i], &QPushButton::clicked, this, [this, i] { Cmd_Click(i); });
    }
    setTabOrder(m_Cmd[0], m_Cmd[1]);
    setTabOrder(m_Cmd[1], m_Cmd[2]);
}

std::string F_AVISOFORMAPAGO::strIdioma() const { return idiomaDe(objGesPresentacion); }

void F_AVISOFORMAPAGO::Mostrar() { platform::ui::mostrarModal(*this); }

// Captions and data are loaded afresh at each showing, so the caller must fill the members before
// Mostrar.
void F_AVISOFORMAPAGO::showEvent(QShowEvent* event) {
    Cargar();
    Formulario::showEvent(event);
    m_Cmd[0]->setFocus();
}

void F_AVISOFORMAPAGO::Cargar() {
    booAceptar = false;
    booModificado = false;
    m_booPorBoton = false;
    platform::trapShow("Form Load", [&] {
        const bool cas = strIdioma() == "C";
        setWindowTitle(cas ? "Forma de Pago" : "Ordainketa Mota");
        m_Cmd[0]->setText(cas ? "&Aceptar" : "&Onartu");
        m_Cmd[1]->setText(cas ? "Cambiar &Forma de Pago" : "&Aldatu Ordainketa Mota");
        m_Cmd[2]->setText(cas ? "&Cancelar" : "&Ezeztatu");
        m_Lbl[0]->setText(cas ? "La Declaración será tramitada con la siguiente forma de pago"
                              : "Aitorpena ordainbide honen bidez bideratuko dute");
    });
    // Outside the trap above, so the payment method is drawn even if setting a caption failed.
    MEM_PAN();
}

// Labels 2 and 3 take turns: the account for direct debit, the note for a payment letter. Each
// branch hides one and shows the other because this runs again after a change of method.
void F_AVISOFORMAPAGO::MEM_PAN() {
    platform::trapShow("MEM_PAN", [&] {
        const bool cas = strIdioma() == "C";
        if (booDomiciliacion) {
            m_Lbl[1]->setText(cas ? "Domiciliación" : "Banku Helbideraketa");
            // Blanks around each part are dropped: 1234, 0001, 06 and 0123456789 show as
            // 1234-0001-06-0123456789.
            m_Lbl[2]->setText(q(vb::Trim(strEntidad) + "-" + vb::Trim(strSucursal) + "-" + vb::Trim(strDC) + "-" +
                                vb::Trim(strCuenta)));
            m_Lbl[3]->hide();
            m_Lbl[2]->show();
        } else {
            m_Lbl[1]->setText(cas ? "Carta de Pago" : "Ordain gutuna");
            m_Lbl[3]->setText(cas ? "NOTA: Las declaraciones con carta de pago no podrán ser anuladas una vez "
                                    "transmitidas"
                                  : "OHARRA: Ordainketa-gutuna duten aitorpenak ezin izango dituzte ezereztu "
                                    "igorri ostean");
            m_Lbl[2]->hide();
            m_Lbl[3]->show();
        }
    });
}

// grabado stays False both when the store refuses and when it raises an error, so either way the
// user gets the box and Cmd_Click keeps the notice open.
bool F_AVISOFORMAPAGO::booGrabarDatosBanco() {
    bool grabado = false;
    platform::trapShow("cmd_Click", [&] { grabado = booGrabarCuenta(strModelo, strIdioma()); });
    if (!grabado)
        platform::MsgBox(platform::textIn(strIdioma() != "C", platform::Txt::DatosBancariosNoGuardados),
                         platform::Buttons::OK, platform::Icon::Information, platform::kSuiteTitle);
    return grabado;
}

void F_AVISOFORMAPAGO::Cmd_Click(int p_intIndice) {
    booAceptar = false;
    if (p_intIndice == 0) {
        // Accepted only once the bank data are stored; otherwise the notice stays open.
        if (!booGrabarDatosBanco()) return;
        booAceptar = true;
    } else if (p_intIndice == 1) {
        platform::trapShow("cmd_Click", [&] {
            // The change window works on copies of the members, so a cancelled change leaves the
            // notice as it was.
            F_CAMBIARFP cambio;
            cambio.booDomiciliacion = booDomiciliacion;
            cambio.strCuenta = strCuenta;
            cambio.strEntidad = strEntidad;
            cambio.strDC = strDC;
            cambio.strSucursal = strSucursal;
            cambio.strNif = strNif;
            cambio.lngEjercicio = lngEjercicio;
            cambio.strPeriodo = strPeriodo;
            cambio.lngContador = lngContador;
            cambio.strModelo = strModelo;
            cambio.objGesPresentacion = objGesPresentacion;
            fnMostrarCambio(cambio);
            // Leaves only the lambda; the return after the trap keeps the notice open in either
            // case.
            if (!cambio.booAceptar) return;
            // Stays set even if the notice is cancelled afterwards; the next loading clears it.
            booModificado = true;
            strCuenta = cambio.strCuenta;
            strEntidad = cambio.strEntidad;
            strSucursal = cambio.strSucursal;
            strDC = cambio.strDC;
            booDomiciliacion = cambio.booDomiciliacion;
            MEM_PAN();
        });
        return;
    }
    // Set before close, because closeEvent runs inside that call and would otherwise clear
    // booAceptar.
    m_booPorBoton = true;
    close();
}

void F_AVISOFORMAPAGO::closeEvent(QCloseEvent* event) {
    if (!m_booPorBoton) booAceptar = false;
    Formulario::closeEvent(event);
}

}  // namespace filing::ui
