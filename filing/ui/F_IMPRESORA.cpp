/*
 * Runs a modal dialog with two uses chosen by booImpresion: options for printing, or confirmation
 * of the file for filing by Internet. The values live in parameters reached by short keys through
 * strValorParametro; PantallaAParametros copies the controls into them and ParametrosAPantalla
 * shows the texts and the printer from them. Mostrar loads everything before the dialog opens,
 * because layout, printer list and parameters depend on each other in that order. Accepting goes
 * from controls to parameters, then to the checks, which read mostly parameters, and then to
 * saving. booAceptarPulsado tells the caller whether the dialog was accepted.
 */
#include "filing/ui/F_IMPRESORA.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <algorithm>

#include "common/UTL_FIC.h"
#include "filing/Validadores.h"
#include "platform/Clock.h"
#include "platform/ErrorTrap.h"
#include "platform/LinePrinter.h"
#include "platform/MessageBox.h"
#include "platform/PrintService.h"
#include "platform/Texts.h"
#include "platform/ui/QtMessageBox.h"
#include "platform/ui/Twips.h"
#include "runtime/Format.h"
#include "runtime/Strings.h"

namespace filing::ui {

using platform::trapIgnore;
using platform::trapShow;
using platform::ui::colocarTwips;
using platform::ui::nombrar;
using platform::ui::twipsToPixels;

namespace {

// The window as designed, in twips.
constexpr int32_t kAncho = 4650, kAlto = 2445;
// The strips start 45 twips under the designed height of 2445. Each one shown adds its 390 plus a
// gap of 50, so one strip ends at 2880 in a window 2885 high.
constexpr int32_t kTopTiras = 2490, kAltoTira = 390, kAltoPrevisualizacion = 420;

QString q(const std::string& s) { return QString::fromStdString(s); }
std::string s(const QString& q) { return q.toStdString(); }

QFrame* tira(QWidget* padre, int indice, bool gris) {
    auto* f = nombrar(new QFrame(padre), "Fra", indice);
    f->setFrameShape(QFrame::NoFrame);
    if (gris) {
        // Without this Qt does not paint a child's background, and the grey set in the palette
        // would not be seen.
        f->setAutoFillBackground(true);
        QPalette p = f->palette();
        p.setColor(QPalette::Window, QColor(224, 224, 224));
        f->setPalette(p);
    }
    return f;
}

}  // namespace

// Creates the controls and their connections once. Captions, visibility and values are left to
// Form_Load, so the same object can be shown again with other settings.
F_IMPRESORA::F_IMPRESORA(QWidget* parent) : QDialog(parent), m_form(platform::ui::formOf(this)) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    QFont letra = font();
    letra.setPointSizeF(7.5);
    setFont(letra);

    Fra[0] = tira(this, 0, true);
    Lbl[3] = nombrar(new QLabel(Fra[0]), "Lbl", 3);
    Txt[3] = nombrar(new QLineEdit(Fra[0]), "Txt", 3);
    Lbl[0] = nombrar(new QLabel(Fra[0]), "Lbl", 0);
    Txt[0] = nombrar(new QLineEdit(Fra[0]), "Txt", 0);
    Lbl[1] = nombrar(new QLabel(Fra[0]), "Lbl", 1);
    Txt[1] = nombrar(new QLineEdit(Fra[0]), "Txt", 1);
    Lbl[2] = nombrar(new QLabel(Fra[0]), "Lbl", 2);
    Txt[2] = nombrar(new QLineEdit(Fra[0]), "Txt", 2);
    Lbl[4] = nombrar(new QLabel(Fra[0]), "Lbl", 4);
    Txt[1]->setAlignment(Qt::AlignCenter);
    Txt[2]->setAlignment(Qt::AlignCenter);
    // The copies are numbers: a key that is not a digit is not taken.
    for (QLineEdit* copias : {Txt[1], Txt[2]})
        copias->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), copias));

    Fra[1] = tira(this, 1, true);
    Lbl[5] = nombrar(new QLabel(Fra[1]), "Lbl", 5);
    txtFichero = nombrar(new QLineEdit(Fra[1]), "txtFichero");
    txtFichero->setReadOnly(true);
    QPalette amarillo = txtFichero->palette();
    amarillo.setColor(QPalette::Base, QColor(255, 255, 192));
    txtFichero->setPalette(amarillo);
    LblInternet = nombrar(new QLabel(Fra[1]), "LblInternet");
    LblInternet->setWordWrap(true);

    Fra[5] = tira(this, 5, false);
    ChkPreVi = nombrar(new QCheckBox(Fra[5]), "ChkPreVi", 0);
    Fra[2] = tira(this, 2, false);
    chk[0] = nombrar(new QCheckBox(Fra[2]), "chk", 0);
    chk[1] = nombrar(new QCheckBox(Fra[2]), "chk", 1);
    Fra[3] = tira(this, 3, false);
    chk[3] = nombrar(new QCheckBox(Fra[3]), "chk", 3);
    chk[2] = nombrar(new QCheckBox(Fra[3]), "chk", 2);
    Fra[6] = tira(this, 6, false);
    chk[4] = nombrar(new QCheckBox(Fra[6]), "chk", 4);

    cboImpresoras = nombrar(new QComboBox(this), "cboImpresoras");
    cmd[0] = nombrar(new QPushButton(this), "cmd", 0);
    cmd[1] = nombrar(new QPushButton(this), "cmd", 1);
    cmd[0]->setDefault(true);

    // Tab order is chained pair by pair, so the pairs must be linked in sequence. It differs from
    // the creation order above; hidden controls are skipped by Qt when tabbing.
    QWidget* orden[] = {Txt[3], Txt[0], Txt[1], Txt[2], txtFichero, cboImpresoras, cmd[0],
                        cmd[1], chk[0], chk[1], chk[2], chk[3],     chk[4],        ChkPreVi};
    for (size_t i = 1; i < std::size(orden); ++i) setTabOrder(orden[i - 1], orden[i]);

    for (int i = 0; i < 4; ++i) {
        Txt[i]->installEventFilter(this);
        // What is typed goes in upper case.
        connect(Txt[i], &QLineEdit::textEdited, this, [this, i](const QString& texto) {
            // setText sends the cursor to the end, so its place is kept for a letter typed in the
            // middle. textEdited comes only from the user's typing, so this setText does not call
            // the handler again.
            const int cursor = Txt[i]->cursorPosition();
            Txt[i]->setText(texto.toUpper());
            Txt[i]->setCursorPosition(cursor);
        });
    }
    txtFichero->installEventFilter(this);
    // The date mask: "/" follows the day and the month (the year and the month in Basque).
    connect(Txt[3], &QLineEdit::textChanged, this, [this](const QString& texto) {
        if (!booReglaIdiomaE) return;
        const bool vasco = strIdioma == "E";
        // Typing "17" gives "17/" and "17/12" gives "17/12/"; in Basque "2026" gives "2026/" and
        // "2026/12" gives "2026/12/". The setText below runs this handler again, but the new
        // length is one more and matches nothing, so it stops there.
        if (texto.size() == (vasco ? 4 : 2) || texto.size() == (vasco ? 7 : 5)) {
            Txt[3]->setText(texto + "/");
            Txt[3]->setCursorPosition(Txt[3]->text().size());
        }
    });
    for (int i = 0; i < 5; ++i) {
        // At most one of the five is ticked.
        connect(chk[i], &QCheckBox::toggled, this, [this, i](bool marcado) {
            // Unticking the others sends toggled(false) for those that were ticked, which ends
            // here instead of going round. All five may be left unticked.
            if (!marcado) return;
            for (int k = 0; k < 5; ++k)
                if (k != i) chk[k]->setChecked(false);
        });
    }
    connect(cmd[0], &QPushButton::clicked, this, [this] { cmd_Click(0); });
    connect(cmd[1], &QPushButton::clicked, this, [this] { cmd_Click(1); });
    Disenar();
}

// Every showing starts from the design, so the adjustments never add up.
void F_IMPRESORA::Disenar() {
    colocarTwips(Fra[0], 0, 0, 4635, 1545);
    // The date box as wide as a date ("17/12/2026").
    colocarTwips(Lbl[3], 120, 90, 1110, 240);
    // The date box is wider than designed (1110) so that a date keeps clear of its frame; the
    // locality moves right by as much.
    colocarTwips(Txt[3], 120, 330, 1200, 300);
    colocarTwips(Lbl[0], 1410, 90, 2505, 240);
    colocarTwips(Txt[0], 1410, 330, 2505, 300);
    colocarTwips(Lbl[1], 120, 735, 2175, 240);
    colocarTwips(Txt[1], 2385, 705, 630, 300);
    colocarTwips(Lbl[2], 120, 1125, 2175, 240);
    colocarTwips(Txt[2], 2385, 1095, 645, 300);
    colocarTwips(Lbl[4], 3120, 735, 1440, 240);
    // The same rectangle as Fra[0]: the two panels lie on top of each other and Form_Load shows
    // just one of them.
    colocarTwips(Fra[1], 0, 0, 4635, 1545);
    colocarTwips(Lbl[5], 120, 90, 3960, 240);
    colocarTwips(txtFichero, 120, 330, 3960, 300);
    colocarTwips(LblInternet, 120, 750, 4395, 480);
    colocarTwips(Fra[5], 0, 1560, 4635, kAltoPrevisualizacion);
    colocarTwips(ChkPreVi, 120, 60, 4470, 300);
    // The three option strips share this top as their starting point; Form_Load moves those in use
    // down one under another.
    colocarTwips(Fra[2], 0, kTopTiras, 4635, kAltoTira);
    colocarTwips(chk[0], 120, 60, 2205, 270);
    colocarTwips(chk[1], 2385, 60, 2205, 270);
    colocarTwips(Fra[3], 90, kTopTiras, 4635, kAltoTira);
    colocarTwips(chk[3], 30, 60, 2205, 270);
    colocarTwips(chk[2], 2295, 60, 2205, 270);
    colocarTwips(Fra[6], 0, kTopTiras, 4665, kAltoTira);
    colocarTwips(chk[4], 120, 60, 4395, 270);
    colocarTwips(cboImpresoras, 120, 2085, 2175, 285);
    colocarTwips(cmd[0], 2385, 2025, 1095, 375);
    // Six pixels between the two buttons (the design has two).
    colocarTwips(cmd[1], 3570, 2025, 1035, 375);
    setFixedSize(twipsToPixels(kAncho), twipsToPixels(kAlto));
}

// The captions are drawn in a larger font than the design's: boxes that hold a caption get the
// width it needs, and the window grows to the widest of them and to the width its title needs
// in the window manager's title bar, so that no caption is cut.
void F_IMPRESORA::AjustarAncho() {
    // Works in pixels on the result of Form_Load: captions, title and window size must be set
    // before, as the size hints and the comparison with width() depend on them.
    const int hueco = twipsToPixels(120);
    for (auto [primera, segunda] : {std::pair{chk[0], chk[1]}, std::pair{chk[3], chk[2]}}) {
        primera->resize(primera->sizeHint().width(), primera->height());
        // The right box moves only when the left one would run into it; otherwise it keeps its
        // designed place.
        segunda->move(std::max(segunda->x(), primera->x() + primera->width() + hueco), segunda->y());
    }
    int necesario = std::max(width(), platform::ui::anchoParaTitulo(windowTitle()));
    for (QCheckBox* c : {chk[1], chk[2], chk[4], ChkPreVi}) {
        c->resize(c->sizeHint().width(), c->height());
        // The box's position is relative to its strip, so the strip's own left is added to compare
        // with the window width. The left boxes chk[0] and chk[3] are not measured here because
        // their partners end further right. Hidden strips count too.
        necesario = std::max(necesario, c->parentWidget()->x() + c->x() + c->width() + hueco);
    }
    // If the widest caption needs 340 pixels and the window has 310, extra is 30: strips and
    // printer list grow by 30 and the buttons move right by 30.
    const int extra = necesario - width();
    if (extra <= 0) return;
    for (QFrame* f : Fra)
        if (f) f->resize(f->width() + extra, f->height());
    for (QWidget* w : {static_cast<QWidget*>(cmd[0]), static_cast<QWidget*>(cmd[1])}) w->move(w->x() + extra, w->y());
    cboImpresoras->resize(cboImpresoras->width() + extra, cboImpresoras->height());
    setFixedSize(width() + extra, height());
}

void F_IMPRESORA::Mostrar() {
    // Must come before exec(), which does not return until the dialog is closed. The caller then
    // reads booAceptarPulsado and the parameters.
    Form_Load();
    exec();
}

void F_IMPRESORA::Form_Load() {
    auto paso = [](auto&& f) { trapShow("Form_Load", f); };
    const bool cas = esEspanol();
    booAceptarPulsado = false;
    // Running height in twips: the hidden preview strip takes from it and each option strip adds
    // to it, before it is turned into pixels once at the end.
    int32_t alto = kAlto;
    paso([&] {
        Disenar();
        cmd[0]->setText(cas ? "&Aceptar" : "&Onartu");
        cmd[1]->setText(cas ? "&Cancelar" : "&Utzi");
        Lbl[0]->setText(cas ? "Localidad" : "Herria");
        Lbl[1]->setText(booAdministracion ? (cas ? "Copias Interesado" : "Interesatuaren Kopiak")
                                          : (cas ? "Número de copias" : "Aldakien Kopurua"));
        Lbl[2]->setText(cas ? "Copias Administración" : "Administrazioaren Kopiak");
        Lbl[3]->setText(cas ? "Fecha" : "Data");
        Lbl[5]->setText(cas ? "Fichero Internet" : "Interneteko Fitxategia");
        LblInternet->setText(cas ? "Impresión de la Hoja Informativa de las presentaciones telemáticas"
                                 : "Aurkezpen telematikoen informazio orriaren inprimaketa");
        chk[0]->setText(q(platform::textIn(!cas, platform::Txt::RotuloSolicitudAplazamiento)));
        chk[1]->setText(q(platform::textIn(!cas, platform::Txt::RotuloReconocimientoDeuda)));
        chk[2]->setText(cas ? "S&ustitutiva" : "Or&dezkoa");
        chk[3]->setText(cas ? "C&omplementaria" : "Os&agarria");
        chk[4]->setText(cas ? "Imprimir &Hojas Internas" : "Inprimatu &barne orriak");
        ChkPreVi->setText(q(booImpresion ? platform::textIn(!cas, platform::Txt::RotuloPrevisualizarAdministracion)
                                         : platform::textIn(!cas, platform::Txt::RotuloPrevisualizar)));
        // A caller that supplies fnTextoMensaje replaces the captions set above; the check boxes
        // keep theirs.
        if (fnTextoMensaje) {
            cmd[0]->setText(q(texto(13)));
            cmd[1]->setText(q(texto(14)));
            Lbl[0]->setText(q(texto(15)));
            Lbl[1]->setText(q(texto(booAdministracion ? 16 : 17)));
            Lbl[2]->setText(q(texto(18)));
            Lbl[3]->setText(q(texto(19)));
            Lbl[4]->setText(q(texto(20)));
        }
        // Lbl[4] is given a text only in the branch above, so it stays hidden otherwise.
        Lbl[4]->setVisible(static_cast<bool>(fnTextoMensaje));
        Lbl[2]->setVisible(booAdministracion);
        Txt[2]->setVisible(booAdministracion);
        // The printer's caption takes the free row under the copies, at the left edge over the
        // printer list, rather than its designed place to the right of the copies box.
        if (!booAdministracion) colocarTwips(Lbl[4], 120, 1125, 2175, 240);
    });
    paso([&] {
        // Messages set by the caller, or left from an earlier showing, are kept. Positions matter:
        // booValidarDatos asks for 1 for a wrong date, 2 for an existing file and 3 for no copies.
        if (colMensajes.Count() > 0) return;
        if (fnTextoMensaje) {
            colMensajes.Add(vb::Variant(texto(21)));
            // Holds place 2, so that the text about copies stays at position 3.
            colMensajes.Add(vb::Variant(std::string()));
            colMensajes.Add(vb::Variant(texto(23)));
            return;
        }
        colMensajes.Add(vb::Variant(std::string(cas ? "Fecha incorrecta" : "Data oker dago")));
        colMensajes.Add(vb::Variant(std::string(cas ? "El Fichero ya existe ¿Desea sobreescribirlo?"
                                                    : "Izen bereko fitxategia dago. Haren gainean idatzi nahi duzu?")));
        colMensajes.Add(
            vb::Variant(std::string(cas ? "El número de copias no puede ser 0" : "0 aldaki inprimatzeko eskatu duzu")));
    });
    paso([&] {
        Txt[0]->setMaxLength(20);
        // Two digits limit the copies to 99 in each box; the ten characters of the date box hold
        // "17/12/2026" exactly.
        Txt[1]->setMaxLength(2);
        Txt[2]->setMaxLength(2);
        Txt[3]->setMaxLength(10);
        for (QCheckBox* c : chk) c->setChecked(false);
        ChkPreVi->setChecked(false);
    });
    // The strips below the buttons, each making the window higher; several enabled are stacked.
    int32_t desplazamiento = 0;
    paso([&] {
        Fra[5]->setVisible(booHabilPrevisualizacion);
        if (!booHabilPrevisualizacion) {
            // Without the preview strip, all that lies under it rises by 420: the buttons go from
            // 2025 to 1605, the option strips start at 2070 instead of 2490 and the base height is
            // 2025.
            desplazamiento = kAltoPrevisualizacion;
            alto -= kAltoPrevisualizacion;
            for (QWidget* w :
                 {static_cast<QWidget*>(cboImpresoras), static_cast<QWidget*>(cmd[0]), static_cast<QWidget*>(cmd[1])})
                w->move(w->x(), w->y() - twipsToPixels(kAltoPrevisualizacion));
        }
        Fra[0]->setVisible(booImpresion);
        Fra[1]->setVisible(!booImpresion);
        const bool tiras[] = {booImpresion && booHabilCompleSustit, booImpresion && booHabilDeudaAplaza,
                              booHabilImpHojasInternas};
        // Same order as tiras, since the loop pairs the two arrays by index; it is also the order
        // from top to bottom.
        QFrame* marcos[] = {Fra[3], Fra[2], Fra[6]};
        int32_t top = kTopTiras - desplazamiento;
        for (int i = 0; i < 3; ++i) {
            marcos[i]->setVisible(tiras[i]);
            if (!tiras[i]) continue;
            // With the preview shown and the first and third strips in use, their tops are 2490
            // and 2930 and the height ends at 2445 + 440 + 440 = 3325. A strip not in use leaves
            // no gap.
            marcos[i]->move(marcos[i]->x(), twipsToPixels(top));
            top += kAltoTira + 50;
            alto += kAltoTira + 50;
        }
        if (fnTextoMensaje)
            setWindowTitle(q(texto(24)));
        else
            setWindowTitle(booImpresion ? (cas ? "Opciones de Impresión" : "Inprimatzeko aukerak")
                                        : (cas ? "Obtener fichero para presentar por Internet"
                                               : "Eskuratu Interneten bidez aurkezteko Fitxategia"));
        setFixedSize(twipsToPixels(kAncho), twipsToPixels(alto));
        // Last in this step: it measures the title and the size just set, and changes the width
        // only.
        AjustarAncho();
    });
    trapIgnore([&] {
        cboImpresoras->clear();
        auto impresora = platform::linePrinter();
        const std::string defecto = impresora->defaultPrinter();
        for (const std::string& nombre : impresora->printers()) {
            cboImpresoras->addItem(q(nombre));
            // Qt selects the first printer added, so that one stays chosen when none matches the
            // default.
            if (nombre == defecto) cboImpresoras->setCurrentIndex(cboImpresoras->count() - 1);
        }
        // Nothing can be accepted with an empty printer list; keyPressEvent then gives Enter
        // another use.
        cmd[0]->setEnabled(cboImpresoras->count() > 0);
    });
    paso([&] {
        // 17 December 2026 is written as "2026/12/17" when the year goes first and as "17/12/2026"
        // otherwise. booValidarDatos uses the same anoPrimero() test, so the two must stay in
        // agreement.
        strValorParametro("FEC",
                          vb::Format(vb::Variant(platform::Today()), anoPrimero() ? "YYYY/MM/DD" : "DD/MM/YYYY"));
    });
    LeerOpcionesImpresion();
    // Needs both the parameters and the filled printer list, because the remembered printer is
    // looked up in that list.
    ParametrosAPantalla();
}

void F_IMPRESORA::ParametrosAPantalla() {
    // Leaves the check boxes alone, so running it on each change of focus does not lose a tick.
    trapIgnore([&] {
        Txt[0]->setText(q(strValorParametro("LOC")));
        const std::string interesado = strValorParametro("INT");
        // Under booReglaIdiomaE a blank or zero number of copies is shown as "1". Only the box
        // changes here; the parameter follows at the next PantallaAParametros.
        Txt[1]->setText(q(booReglaIdiomaE && vb::Val(interesado) <= 0 ? std::string("1") : interesado));
        Txt[2]->setText(q(strValorParametro("ADM")));
        Txt[3]->setText(q(strValorParametro("FEC")));
        txtFichero->setText(q(strValorParametro("FIN")));
        const std::string recordada = strValorParametro("IMP");
        const int i = cboImpresoras->findText(q(recordada), Qt::MatchExactly);
        if (i >= 0 && !recordada.empty()) cboImpresoras->setCurrentIndex(i);
        // A remembered printer that is not in the list leaves the present selection in place and
        // is reported. A blank one is passed over in silence, since there is nothing to miss.
        if (i < 0 && !vb::Trim(recordada).empty()) AvisoImpresoraCambiada(recordada);
    });
}

void F_IMPRESORA::AvisoImpresoraCambiada(const std::string& p_strRecordada) {
    // The user is told that the printer used last time is not there and which one takes its place.
    const std::string otra = s(cboImpresoras->currentText());
    // Tells apart two causes with different texts: the print service does not answer, or it does
    // and the printer is missing.
    const bool caido = !platform::printServiceAnswers();
    const std::string texto = caido ? platform::text(platform::Txt::ImpresoraNoDisponibleOtra, p_strRecordada, otra)
                                    : platform::text(platform::Txt::ImpresoraNoInstaladaOtra, p_strRecordada, otra);
    platform::MsgBox(texto, platform::Buttons::OK, platform::Icon::Exclamation, s(windowTitle()));
}

void F_IMPRESORA::PantallaAParametros() {
    // The checks and the saving work on what is written here, so this must run before them. The
    // locality is trimmed and put in upper case: " bilbao " becomes "BILBAO".
    trapIgnore([&] {
        strValorParametro("LOC", vb::UCase(vb::Trim(s(Txt[0]->text()))));
        strValorParametro("FEC", vb::Trim(s(Txt[3]->text())));
        strValorParametro("IMP", s(cboImpresoras->currentText()));
        strValorParametro("INT", strNumero(s(Txt[1]->text())));
        strValorParametro("ADM", strNumero(s(Txt[2]->text())));
        strValorParametro("FIN", vb::Trim(s(txtFichero->text())));
        strValorParametro("APL", chk[0]->isChecked() ? "S" : "N");
        strValorParametro("DEU", chk[1]->isChecked() ? "S" : "N");
        // Unticked is stored as one blank here, not as an empty text, whereas APL and DEU store
        // "N". As the five chk boxes exclude each other, at most one of APL, DEU, SUS, COM and HJS
        // is marked; PREV is independent.
        strValorParametro("SUS", chk[2]->isChecked() ? "S" : " ");
        strValorParametro("COM", chk[3]->isChecked() ? "C" : " ");
        strValorParametro("PREV", ChkPreVi->isChecked() ? "X" : " ");
        strValorParametro("HJS", chk[4]->isChecked() ? "X" : " ");
    });
}

std::string F_IMPRESORA::strTextoMensaje(int p_intPosicion) const {
    // Positions count from 1. A lookup that fails gives an empty text.
    return platform::trapQuietOr(std::string(), [&] { return vb::CStr(colMensajes.Item(p_intPosicion)); });
}

void F_IMPRESORA::Aviso(const std::string& p_strTexto, QWidget* p_Control) {
    platform::MsgBox(p_strTexto, platform::Buttons::OK, platform::Icon::Information, s(windowTitle()));
    // Done after the message has been closed, to leave the user on the box to correct; the event
    // filter then selects its text for retyping.
    trapIgnore([&] { p_Control->setFocus(); });
}

bool F_IMPRESORA::booDatoObligatorio(const char* p_strClave, QWidget* p_Control) {
    return platform::trapShowOr("Dato Obligatorio", false, [&] {
        // Looks at the parameter, not at the control, so PantallaAParametros must have run first.
        // p_Control only receives the focus.
        if (!strValorParametro(p_strClave).empty()) return true;
        Aviso(fnTextoMensaje ? texto(26)
              : esEspanol()  ? "Falta dato obligatorio"
                             : "Nahitezko datuak falta dira",
              p_Control);
        return false;
    });
}

bool F_IMPRESORA::booValidarDatos() {
    // The fallback is false: an error during the checks refuses the data instead of accepting it.
    return platform::trapQuietOr(false, [&] {
        if (booImpresion) {
            // The first missing value ends the check, so the user gets one message at a time, the
            // locality before the date.
            if (!booDatoObligatorio("LOC", Txt[0]) || !booDatoObligatorio("FEC", Txt[3])) return false;
            checks::clsValFecha fecha = clsValFechaPresentacion();
            // The year-first format is set before the text is handed over, so that "2026/12/17" is
            // checked as year, month and day.
            if (anoPrimero()) fecha.Formato(checks::tipffaaaammdd);
            const std::string texto = vb::Trim(s(Txt[3]->text()));
            fecha.strValor(texto);
            if (!fecha.booVal_Correcto()) {
                Aviso(strTextoMensaje(1), Txt[3]);
                return false;
            }
            strValorParametro("FEC", texto);
            // Hidden copies for the administration are not asked for, and the callers that hide
            // them print none: they do not count.
            const double administracion = booAdministracion ? vb::Val(strValorParametro("ADM")) : 0;
            // It is the sum that may not be zero: 0 for the interested party and 2 for the
            // administration pass when the latter are shown. A blank box counts as 0.
            if (administracion + vb::Val(strValorParametro("INT")) == 0) {
                Aviso(strTextoMensaje(3), Txt[1]);
                return false;
            }
            return true;
        }
        if (!booDatoObligatorio("FIN", txtFichero)) return false;
        if (UTL_FIC::booExisteFichero(vb::Trim(s(txtFichero->text())))) {
            // Only an explicit yes lets an existing file through; with a no the window stays open.
            return platform::MsgBox(strTextoMensaje(2), platform::Buttons::YesNo, platform::Icon::Information,
                                    s(windowTitle())) == platform::Answer::Yes;
        }
        return true;
    });
}

void F_IMPRESORA::cmd_Click(int p_intIndice) {
    // Cancel skips copying, checking and saving; any other index is treated as accept.
    if (p_intIndice == 1) {
        booAceptarPulsado = false;
        reject();
        return;
    }
    trapShow("Cmd_click", [&] {
        // Cleared first, so that a failed check or an error on the way does not leave an accept
        // behind.
        booAceptarPulsado = false;
        // Enter can press the button without the focus leaving the box, so the parameters may
        // still lack the last text typed.
        PantallaAParametros();
        if (!booValidarDatos()) return;
        GuardarOpcionesImpresion();
        // Set only once the options are saved: an error while saving skips this line and accept(),
        // and the dialog stays open.
        booAceptarPulsado = true;
        accept();
    });
}

// Enter presses Aceptar; while Aceptar is disabled it moves on as Tab does.
void F_IMPRESORA::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !cmd[0]->isEnabled()) {
        focusNextChild();
        return;
    }
    // With Aceptar enabled, QDialog presses it on Enter as the default button. Escape ends the
    // dialog through reject() without cmd_Click, with the flag still false from Form_Load or from
    // a refused accept.
    QDialog::keyPressEvent(event);
}

void F_IMPRESORA::closeEvent(QCloseEvent* event) {
    // Closing from the title bar is a cancel.
    booAceptarPulsado = false;
    QDialog::closeEvent(event);
}

bool F_IMPRESORA::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Txt[3] && booReglaIdiomaE && event->type() == QEvent::KeyPress) {
        // The date box takes digits only; Backspace and Delete empty it.
        auto* tecla = static_cast<QKeyEvent*>(event);
        // Removing just the last character of "17/" would leave "17", and the mask would put the
        // "/" back at once; emptying the box avoids that.
        if (tecla->key() == Qt::Key_Backspace || tecla->key() == Qt::Key_Delete) {
            Txt[3]->clear();
            return true;
        }
        const QString t = tecla->text();
        // Returning true swallows the key before the box sees it. A typed "/" is refused too, as
        // the mask supplies it. Tab and the arrows carry no printable text and pass.
        if (t.size() == 1 && t[0].isPrint() && !(t[0] >= '0' && t[0] <= '9')) return true;
    }
    if (event->type() == QEvent::FocusIn) {
        if (auto* caja = qobject_cast<QLineEdit*>(watched))
            QMetaObject::invokeMethod(caja, &QLineEdit::selectAll, Qt::QueuedConnection);
    } else if (event->type() == QEvent::FocusOut && watched != txtFichero) {
        // Leaving a box shows its stored form at once.
        PantallaAParametros();
        ParametrosAPantalla();
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace filing::ui
