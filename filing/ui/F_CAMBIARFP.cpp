/*
 * Lets the user choose between direct debit, with its account in four boxes, and payment letter,
 * and hands the choice back in the public members. Cargar selects the option and MEM_PAN fills the
 * boxes; on accept, PAN_MEM reads them back and booValidarDatosBancarios checks a direct debit
 * account before booAceptar is set. Callers should take the members only when booAceptar is True.
 * Mostrar also stores the accepted data, while a caller that shows the window modally by itself
 * gets the choice without storing it.
 */
#include "filing/ui/F_CAMBIARFP.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include "checks/clsValBanco.h"
#include "filing/ui/ComunVentanas.h"
#include "platform/ErrorTrap.h"
#include "platform/SuiteTitle.h"
#include "platform/Texts.h"
#include "platform/ui/Twips.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"

namespace filing::ui {

using platform::ui::colocarTwips;
using platform::ui::nombrar;
using platform::ui::twipsToPixels;

namespace {

// Base and Text are the palette roles for a line edit's background and its typed text; the other
// roles keep their colours.
void colores(QWidget* w, const QColor& fondo, const QColor& texto) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, fondo);
    p.setColor(QPalette::Text, texto);
    w->setPalette(p);
}

}  // namespace

F_CAMBIARFP::F_CAMBIARFP(QWidget* parent) : Formulario(parent) {
    ventanaFija(this, 4200, 2370);
    m_Fra = nombrar(new QFrame(this), "Fra");
    fondoGris(m_Fra);
    colocarTwips(m_Fra, 0, 0, 4185, 1725);

    m_cmd[0] = nombrar(new QPushButton(this), "cmd", 0);
    colocarTwips(m_cmd[0], 1785, 1875, 1095, 390);
    m_cmd[1] = nombrar(new QPushButton(this), "cmd", 1);
    colocarTwips(m_cmd[1], 2985, 1875, 1095, 390);
    m_Opt[0] = nombrar(new QRadioButton(m_Fra), "Opt", 0);
    colocarTwips(m_Opt[0], 225, 225, 1530, 255);
    m_Opt[1] = nombrar(new QRadioButton(m_Fra), "Opt", 1);
    // Both options stand at one left edge (the design has the second 30 twips further left).
    colocarTwips(m_Opt[1], 225, 1215, 1530, 270);
    // The branch's caption stands nearer its box than the design's 1200, so that a longer bank's
    // caption ("Entitatea") keeps clear of it; the check digits' caption stands over its box
    // (designed at 1935) to keep clear of "Sucursal".
    const int32_t lblIzq[4] = {525, 1260, 1980, 2355}, lblAncho[4] = {735, 675, 375, 1800};
    // The boxes have a frame, and so are taller and wider than designed (210 high): each shows its
    // longest value with room to spare inside the frame.
    const int32_t txtIzq[4] = {615, 1290, 1980, 2625}, txtAncho[4] = {540, 540, 345, 1185}, largo[4] = {4, 4, 2, 10};
    for (int i = 0; i < 4; ++i) {
        m_Lbl[i] = nombrar(new QLabel(m_Fra), "Lbl", i);
        colocarTwips(m_Lbl[i], lblIzq[i], 570, lblAncho[i], 270);
    }
    // One validator serves the four boxes. An empty box passes it too, as the account is checked
    // as a whole only on accept. With the length limits an account has at most 4 + 4 + 2 + 10 = 20
    // digits.
    auto* digitos = new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this);
    for (int i = 0; i < 4; ++i) {
        m_Txt[i] = nombrar(new QLineEdit(m_Fra), "Txt", i);
        m_Txt[i]->setMaxLength(largo[i]);
        m_Txt[i]->setValidator(digitos);
        m_Txt[i]->installEventFilter(this);
        colocarTwips(m_Txt[i], txtIzq[i], 840, txtAncho[i], 300);
        colores(m_Txt[i], Qt::white, Qt::black);
    }
    for (int i = 0; i < 2; ++i) {
        m_cmd[i]->setAutoDefault(false);
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
        // clicked is not raised by setChecked, which is why Cargar calls Opt_Click itself after
        // selecting the option.
        connect(m_Opt[i], &QRadioButton::clicked, this, [this, i] { Opt_Click(i); });
    }
    setTabOrder(m_cmd[0], m_cmd[1]);
    setTabOrder(m_cmd[1], m_Opt[0]);
    setTabOrder(m_Opt[0], m_Opt[1]);
    setTabOrder(m_Opt[1], m_Txt[0]);
    for (int i = 0; i < 3; ++i) setTabOrder(m_Txt[i], m_Txt[i + 1]);
}

std::string F_CAMBIARFP::strIdioma() const { return idiomaDe(objGesPresentacion); }

void F_CAMBIARFP::showEvent(QShowEvent* event) {
    Cargar();
    Formulario::showEvent(event);
    m_cmd[0]->setFocus();
}

void F_CAMBIARFP::Cargar() {
    platform::TrapSteps paso("Form Load");
    booAceptar = false;
    m_booPorBoton = false;
    const bool cas = strIdioma() == "C";
    paso([&] {
        setWindowTitle(cas ? "Forma de Pago" : "Ordainketa Mota");
        m_cmd[0]->setText(cas ? "&Aceptar" : "&Onartu");
        m_cmd[1]->setText(cas ? "&Cancelar" : "&Ezeztatu");
        m_Opt[0]->setText(cas ? "&Domiciliación" : "&Helbideratzea");
        m_Opt[1]->setText(QString::fromStdString(platform::textIn(!cas, platform::Txt::RotuloCartaDePago)));
        m_Lbl[0]->setText(cas ? "Entidad" : "Entitatea");
        m_Lbl[1]->setText(cas ? "Sucursal" : "Bulegoa");
        m_Lbl[2]->setText(cas ? "D.C." : "K.D.");
        m_Lbl[3]->setText(cas ? "Numero de Cuenta" : "Kontuaren Zenbakia");
    });
    paso([&] {
        const int elegida = booDomiciliacion ? 0 : 1;
        m_Opt[elegida]->setChecked(true);
        Opt_Click(elegida);
    });
    // Must follow Opt_Click: with the payment letter that call empties the boxes, so values filled
    // in earlier would be lost.
    MEM_PAN();
}

void F_CAMBIARFP::MEM_PAN() {
    platform::trapShow("MEM_PAN", [&] {
        m_Txt[0]->setText(q(strEntidad));
        m_Txt[1]->setText(q(strSucursal));
        m_Txt[2]->setText(q(strDC));
        m_Txt[3]->setText(q(strCuenta));
    });
}

// The selected option decides, not the old booDomiciliacion. A payment letter empties the four
// account members, so no earlier account goes back to the caller with it.
void F_CAMBIARFP::PAN_MEM() {
    platform::trapShow("PAN_MEM", [&] {
        if (m_Opt[0]->isChecked()) {
            strCuenta = vb::Trim(m_Txt[3]->text().toStdString());
            strDC = vb::Trim(m_Txt[2]->text().toStdString());
            strSucursal = vb::Trim(m_Txt[1]->text().toStdString());
            strEntidad = vb::Trim(m_Txt[0]->text().toStdString());
            booDomiciliacion = true;
        } else {
            strCuenta.clear();
            strDC.clear();
            strSucursal.clear();
            strEntidad.clear();
            booDomiciliacion = false;
        }
    });
}

// Payment letter (1) empties and locks the boxes. Going back to direct debit unlocks them but does
// not bring the digits back; the members are untouched until accept.
void F_CAMBIARFP::Opt_Click(int p_intIndice) {
    platform::trapIgnore([&] {
        for (QLineEdit* txt : m_Txt) {
            if (p_intIndice == 1) txt->clear();
            txt->setEnabled(p_intIndice != 1);
        }
    });
}

// The store runs after the window has closed, and its result replaces booAceptar: a refusal or an
// error turns an accepted choice into False.
void F_CAMBIARFP::Mostrar() {
    platform::ui::mostrarModal(*this);
    if (!booAceptar) return;
    booAceptar =
        platform::trapShowOr("Cambiar Forma de Pago", false, [&] { return booGrabarCuenta(strModelo, strIdioma()); });
}

// Checks the members, not the boxes, so PAN_MEM has to run first. An error during the check counts
// as a failed one.
bool F_CAMBIARFP::booValidarDatosBancarios() {
    return platform::trapShowOr("Validar Datos Bancarios", false, [&] {
        checks::clsValBanco validador;
        validador.strCuenta(strCuenta);
        validador.strDC(strDC);
        validador.strSucursal(strSucursal);
        validador.strEntidad(strEntidad);
        if (validador.booValidar()) return true;
        platform::MsgBox(strIdioma() == "C" ? "Datos Bancarios Incorrectos" : "Banku-Datuak oker daude",
                         platform::Buttons::OK, platform::Icon::Information, platform::kSuiteTitle);
        return false;
    });
}

void F_CAMBIARFP::cmd_Click(int p_intIndice) {
    QApplication::processEvents();
    // Starts True so that cancel, and a payment letter, which has no account to check, pass the
    // test below and close the window.
    bool valido = true;
    bool ok = platform::trapShow("Clik Botón", [&] {
        booAceptar = false;
        if (p_intIndice != 0) return;
        // Writes the members before the check, so after a refusal they hold the typed values while
        // booAceptar stays False.
        PAN_MEM();
        // Accepted only once the account has passed its check.
        if (m_Opt[0]->isChecked()) valido = booValidarDatosBancarios();
        booAceptar = valido;
    });
    // An error in the handler, or a failed check, keeps the window open.
    if (!ok || !valido) return;
    // Marks the close as coming from a button, so that closeEvent keeps the booAceptar just set.
    m_booPorBoton = true;
    close();
}

void F_CAMBIARFP::closeEvent(QCloseEvent* event) {
    if (!m_booPorBoton) booAceptar = false;
    Formulario::closeEvent(event);
}

// The box with the focus shows white text on blue with its content selected, so that typing
// replaces it; losing the focus undoes both. The event still goes on to the base class.
bool F_CAMBIARFP::eventFilter(QObject* object, QEvent* event) {
    auto* txt = qobject_cast<QLineEdit*>(object);
    if (txt && event->type() == QEvent::FocusIn) {
        txt->selectAll();
        colores(txt, QColor(0, 0, 255), Qt::white);
    } else if (txt && event->type() == QEvent::FocusOut) {
        txt->deselect();
        colores(txt, Qt::white, Qt::black);
    }
    return Formulario::eventFilter(object, event);
}

}  // namespace filing::ui
