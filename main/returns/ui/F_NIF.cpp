/*
 * Runs a dialog that takes a replacement identifier and has it written to the database. The caller
 * fills the public fields first; the first showing moves strNif into m_strNifAnterior and empties
 * it, so that from then on strNif can only hold a result. Accepting formats the text, runs the
 * window's own checks and then the one of objModNifPrivada, and opens the database only when they
 * have passed. strNif and booModificado report a change only after the rewrite has gone through; a
 * refusal leaves the window open for another try.
 */
#include "main/returns/ui/F_NIF.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "checks/clsValNIF.h"
#include "common/UTL_COL.h"
#include "main/returns/ui/clsModNifPrivada.h"
#include "main/startup/ZEPRA_MAIN.h"
#include "platform/Database.h"
#include "platform/ErrorTrap.h"
#include "platform/MessageBox.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Twips.h"
#include "runtime/Strings.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsGestorPantallas.h"

namespace returns::ui {

namespace Z = startup::ZEPRA_MAIN;
using platform::ui::colocarTwips;
using platform::ui::nombrar;

F_NIF::F_NIF(QWidget* parent) : Formulario(parent) {
    setObjectName("F_NIF");
    setWindowTitle("Modificar Nif");
    EnterComoTab(true);
    setFixedSize(platform::ui::twipsToPixels(4500), platform::ui::twipsToPixels(2400));
    auto* marco = nombrar(new QFrame(this), "Frame1");
    marco->setFrameShape(QFrame::StyledPanel);
    colocarTwips(marco, 120, 120, 4260, 1500);
    auto* l1 = nombrar(new QLabel("Introduzca el nuevo Nif", marco), "Lbl", 1);
    colocarTwips(l1, 240, 180, 3840, 285);
    auto* l0 = nombrar(new QLabel("Nif ", marco), "Lbl", 0);
    colocarTwips(l0, 240, 720, 600, 285);
    txt = nombrar(new QLineEdit(marco), "txt", 0);
    colocarTwips(txt, 960, 690, 1800, 345);
    txt->setMaxLength(9);
    txt->installEventFilter(this);
    for (int i = 0; i < 2; ++i) {
        Cmd[i] = nombrar(new QPushButton(i == 0 ? "&Aceptar" : "&Cancelar", this), "Cmd", i);
        colocarTwips(Cmd[i], i == 0 ? 1920 : 3180, 1800, 1200, 390);
        connect(Cmd[i], &QPushButton::clicked, this, [this, i] { Cmd_Click(i); });
    }
}

// The box is a child widget, deleted by the base class after this object's own fields are gone, so
// its events are cut off from the filter first.
F_NIF::~F_NIF() { txt->removeEventFilter(this); }

bool F_NIF::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txt) {
        if (event->type() == QEvent::FocusIn) {
            txt->selectAll();
        } else if (event->type() == QEvent::FocusOut) {
            platform::trapQuiet([&] {
                checks::clsValNIF nif;
                nif.booAutoFormato(true);
                // With booAutoFormato on, strValor takes the raw text and gives it back formatted;
                // the box is rewritten only if booFormatearNifIncorrecto asks for it.
                nif.strValor(txt->text().toStdString());
                if (booFormatearNifIncorrecto) txt->setText(QString::fromStdString(nif.strValor()));
            });
        } else if (event->type() == QEvent::KeyPress) {
            // Typed letters go in upper case.
            auto* tecla = static_cast<QKeyEvent*>(event);
            const QString texto = tecla->text();
            if (texto.size() == 1 && texto[0].isLower()) {
                // The capital goes in instead of the key: typing x gives X. The event must end
                // here, or the box would add the small letter as well.
                txt->insert(texto.toUpper());
                return true;
            }
        }
    }
    return Formulario::eventFilter(watched, event);
}

void F_NIF::showEvent(QShowEvent* event) {
    Formulario::showEvent(event);
    // Show events come at every showing, but a second load would take the emptied strNif, or the
    // last result, for the old identifier.
    if (m_booCargada) return;
    m_booCargada = true;
    Form_Load();
}

void F_NIF::Form_Load() {
    platform::TrapSteps paso("Form load");
    paso([&] {
        booModificado = false;
        // The old identifier is kept before strNif is emptied, so a window closed without
        // accepting answers an empty strNif.
        m_strNifAnterior = strNif;
        strNif.clear();
    });
    paso([&] {
        auto def = Z::gobjGestorPantallas->Definiciones().Item(strNombre).as<screens::clsDefinicionPantalla>();
        if (def) def->booInicializarPantalla(formRef(), strIdioma, false);
    });
    // Comes after the screen definition has been applied, so that the box starts empty whatever
    // that did to it.
    paso([&] { txt->clear(); });
    txt->setFocus();
}

bool F_NIF::booAgregarNif(const std::string& p_strCampoNif, const std::string& p_strMensajeProhibido) {
    return platform::trapShowOr("Agregar Nif", false, [&] {
        // The identifier is its own key in both collections, which is how booValidarNifNuevo finds
        // it and its message. One already listed is not added twice.
        if (!UTL_COL::booPertenece(p_strCampoNif, colNifProhibido)) colNifProhibido.Add(p_strCampoNif, p_strCampoNif);
        if (!vb::Trim(p_strMensajeProhibido).empty()) colMensajeProhibido.Add(p_strMensajeProhibido, p_strCampoNif);
        return true;
    });
}

bool F_NIF::booValidarNifNuevo(const std::string& p_strNif, std::string& p_strMensaje) {
    p_strMensaje.clear();
    // False stands for a refusal and for a failure alike; the text in p_strMensaje, emptied above,
    // tells of a refusal.
    return platform::trapShowOr("Validar Nif", false, [&] {
        bool prohibido = false;
        {
            platform::ui::ScopedHourglass espera;
            prohibido = UTL_COL::booPertenece(p_strNif, colNifProhibido);
        }
        if (prohibido) {
            p_strMensaje = strMensajeProhibido;
            // The general text is the answer as long as no identifier was given a message of its
            // own.
            if (colMensajeProhibido.Count() > 0) p_strMensaje = vb::CStr(colMensajeProhibido.Item(p_strNif));
            return false;
        }
        // Only the form check is waived by booAdmitirNifIncorrecto; the refused list above applies
        // either way.
        if (!booAdmitirNifIncorrecto) {
            checks::clsValNIF nif;
            nif.intAppRevision(intAppRevision);
            nif.strValor(p_strNif);
            if (!nif.booVal_Correcto()) {
                p_strMensaje = strMSG_NifIncorrecto;
                return false;
            }
        }
        return true;
    });
}

void F_NIF::Cmd_Click(int p_intIndex) {
    QApplication::processEvents();
    bool error = false;
    std::string mensaje;
    // The result is wiped at every click, so a cancel or a refusal after an earlier try reports no
    // change.
    booModificado = false;
    strNif.clear();
    // Leaving the box normalises what was typed, also when Accept is pressed from the keyboard.
    if (booFormatearNifIncorrecto) {
        checks::clsValNIF formato;
        formato.booAutoFormato(true);
        formato.strValor(txt->text().toStdString());
        txt->setText(QString::fromStdString(formato.strValor()));
    }
    const std::string nuevo = txt->text().toStdString();
    // Without the messages Accept is barred, but Cancel, answered just below, still closes the
    // window.
    if (!objModNifPrivada || !objModNifPrivada->booCargarMensajes()) error = true;
    if (p_intIndex == 1) {
        close();
        return;
    }
    if (p_intIndex != 0) return;
    platform::DatabaseRef bd;
    if (!platform::trapShow("Cmd Click", [&] {
            // Each test runs only while error is false, so mensaje keeps the reason of the first
            // refusal. This one compares the exact text, after formatting.
            if (!error && nuevo == m_strNifAnterior) {
                error = true;
                mensaje = strMSG_NoSeModificoNif;
            }
            if (!error && !booValidarNifNuevo(nuevo, mensaje)) error = true;
            if (!error && !objModNifPrivada->booValidarNif(strTabla, nuevo, mensaje)) error = true;
            if (!error) bd = platform::Database::open(strBaseDatos);
            if (bd) {
                bool existente = false;
                if (!objModNifPublica.booModificacionNif(strTabla, strCampo, strMensajeDup, m_strNifAnterior, nuevo, bd,
                                                         mensaje, strcampoOpcional, varValorOpcional,
                                                         strCampoMarcaError, varValorErrorNif, existente))
                    error = true;
                booNifNuevoExistente = existente;
                // The database is let go before the window closes and the caller goes on.
                bd.reset();
            }
        }))
        error = true;
    if (!error) {
        strNif = nuevo;
        booModificado = true;
        close();
        return;
    }
    if (!vb::Trim(mensaje).empty())
        platform::MsgBox(mensaje, platform::Buttons::OK, platform::Icon::Information, windowTitle().toStdString());
    // Gaining the focus makes eventFilter select the whole text, so the next key typed replaces
    // the refused identifier.
    txt->setFocus();
}

}  // namespace returns::ui
