/*
 * Lays out the search window's controls once in the constructor; Cargar then fills them from the
 * members, which must be set before it is called. A search click copies the controls back into the
 * members and changes the state last, so the polling control finds a complete request. Column
 * positions count the whole of m_colCampos while the combo box lists only some columns, so Cargar
 * and intIndiceCampo convert between the two numberings. A close request also becomes a state, and
 * the window really closes only when that state is already 6.
 */
#include "main/list/ui/frmListaBuscar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "main/list/TextosLista.h"
#include "main/list/clsControlLista.h"
#include "main/list/pasosEn.h"
#include "platform/ErrorTrap.h"
#include "platform/ui/Colocacion.h"
#include "platform/ui/Twips.h"
#include "runtime/Strings.h"

namespace list {

namespace {

using platform::ui::twipsToPixels;

// Takes twips and converts each measure by itself: at 15 twips per pixel, a left of 1110 lands on
// pixel 74.
void geometria(QWidget* w, int32_t l, int32_t t, int32_t an, int32_t al) {
    w->setGeometry(twipsToPixels(l), twipsToPixels(t), twipsToPixels(an), twipsToPixels(al));
}

// A text of nothing but spaces counts as empty.
bool booVacio(const std::string& s) { return vb::Trim(s).empty(); }

}  // namespace

frmListaBuscar::frmListaBuscar(QWidget* parent) : platform::ui::Formulario(parent) {
    // A title and no buttons (a window manager may add its own: closing ends the search).
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setObjectName("frmListaBuscar");
    setFixedSize(twipsToPixels(6570), twipsToPixels(1425));
    // The window is laid out for an 8-point sans serif.
    QFont letra("Liberation Sans");
    letra.setPointSize(8);
    setFont(letra);
    m_Frame1 = new QFrame(this);
    m_Frame1->setObjectName("Frame1");
    QPalette gris = m_Frame1->palette();
    gris.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    m_Frame1->setPalette(gris);
    // Without this the frame would not paint the grey of its palette and the window's own
    // background would show.
    m_Frame1->setAutoFillBackground(true);
    // Slightly taller than the window (1455 against 1425 twips), so the grey reaches the bottom
    // edge; the buttons stand to its right, from 4965.
    geometria(m_Frame1, 0, 0, 4845, 1455);
    const int32_t arribaEtiqueta[3] = {195, 600, 1020};
    for (int i = 0; i < 3; ++i) {
        m_lblBuscar[i] = new QLabel(m_Frame1);
        geometria(m_lblBuscar[i], 60, arribaEtiqueta[i], 960, 225);
    }
    m_txtBuscar = new QLineEdit(m_Frame1);
    m_txtBuscar->setObjectName("txtBuscar");
    geometria(m_txtBuscar, 1110, 150, 3585, 285);
    for (int i = 0; i < 2; ++i) {
        m_cboBuscar[i] = new QComboBox(m_Frame1);
        m_cboBuscar[i]->setEditable(false);
        // As wide as the text box above: the Basque kinds of match are long.
        geometria(m_cboBuscar[i], 1110, i == 0 ? 555 : 975, 3585, 315);
    }
    const int32_t arribaBoton[3] = {165, 585, 1005};
    for (int i = 0; i < 3; ++i) {
        m_cmdBuscar[i] = new QPushButton(this);
        geometria(m_cmdBuscar[i], 4965, arribaBoton[i], 1530, 315);
        connect(m_cmdBuscar[i], &QPushButton::clicked, this, [this, i] { cmdBuscar_Click(i); });
    }
    // Enter searches from the first record; Esc closes the window as its close button does.
    BotonPredeterminado(m_cmdBuscar[0]);
    BotonCancelar(m_cmdBuscar[2]);
    setTabOrder(m_cmdBuscar[0], m_cmdBuscar[1]);
    setTabOrder(m_cmdBuscar[1], m_cmdBuscar[2]);
    setTabOrder(m_cmdBuscar[2], m_cboBuscar[1]);
    setTabOrder(m_cboBuscar[1], m_txtBuscar);
    setTabOrder(m_txtBuscar, m_cboBuscar[0]);
    connect(m_txtBuscar, &QLineEdit::textChanged, this, [this] { txtBuscar_Change(); });
    m_txtBuscar->installEventFilter(this);
}

// Member and dynamic property change together here: code holding only a QWidget can read the state
// by name, while this class tests the member.
void frmListaBuscar::Estado(int16_t p_intEstado) {
    m_intEstado = p_intEstado;
    setProperty("Estado", static_cast<int>(p_intEstado));
}

void frmListaBuscar::Cargar() {
    Estado(1);
    platform::TrapSteps paso = pasosEn("frmListaBuscar.Form_Load");
    paso([&] { platform::ui::centrarEnPantalla(this, twipsToPixels(150)); });
    paso([&] {
        // The language is an offset added to the text number, so intIdioma must be set before
        // Cargar runs.
        auto texto = [&](int n) { return QString::fromStdString(strTextoLista(n + m_intIdioma)); };
        setWindowTitle(texto(105));
        m_cmdBuscar[0]->setText(texto(102));
        m_cmdBuscar[1]->setText(texto(103));
        m_cmdBuscar[2]->setText(texto(104));
        m_lblBuscar[0]->setText(texto(105));
        m_lblBuscar[1]->setText(texto(106));
        m_lblBuscar[2]->setText(texto(107));
        m_cboBuscar[1]->clear();
        // The order of these entries gives intIndexCoincidir its meaning: 0 is text 118, 1 is text
        // 116 and 2 is text 117.
        for (int n : {118, 116, 117}) m_cboBuscar[1]->addItem(texto(n));
    });
    paso([&] {
        if (!booVacio(m_strTextoBusqueda)) m_txtBuscar->setText(QString::fromStdString(m_strTextoBusqueda));
        // Called directly because a blank stored text, or one equal to the box's, raises no
        // textChanged, and the search buttons would keep their old enabled state.
        txtBuscar_Change();
    });
    paso([&] {
        m_cboBuscar[0]->clear();
        if (m_colCampos.isNothing()) return;
        int elegida = 0;
        long n = 0;
        for (const auto& e : m_colCampos) {
            // Counts skipped columns too, since m_intIndexCampo is a position in the whole
            // collection. With A, a hidden B and C, position 2 matches at n = 3, when the combo
            // box holds one item, so entry 1 is chosen. A position whose column is not offered
            // leaves entry 0.
            ++n;
            auto col = e.value.as<clsControlLista>();
            if (!col || booVacio(col->strEtiqueta()) || col->lngAncho() <= 0) continue;
            if (n == m_intIndexCampo + 1) elegida = m_cboBuscar[0]->count();
            m_cboBuscar[0]->addItem(QString::fromStdString(col->strEtiqueta()));
        }
        m_cboBuscar[0]->setCurrentIndex(m_cboBuscar[0]->count() > 0 ? elegida : -1);
    });
    paso([&] {
        // A stored kind outside the list, such as -1 or 3 with three entries, falls back to the
        // first.
        int kind = m_intIndexCoincidir >= 0 && m_intIndexCoincidir < m_cboBuscar[1]->count() ? m_intIndexCoincidir : 0;
        m_cboBuscar[1]->setCurrentIndex(kind);
    });
    Estado(4);
}

// Turns the heading chosen in the combo box back into a position from 0 in m_colCampos, hidden
// columns included. The first equal heading wins, and 0 is returned when none matches.
int16_t frmListaBuscar::intIndiceCampo(const std::string& p_strEtiqueta) {
    int16_t posicion = 0;
    pasosEn("frmListaBuscar.intIndiceCampo")([&] {
        int16_t n = 0;
        for (const auto& e : m_colCampos) {
            if (e.value.as<clsControlLista>()->strEtiqueta() == p_strEtiqueta) {
                posicion = n;
                return;
            }
            ++n;
        }
    });
    return posicion;
}

void frmListaBuscar::cmdBuscar_Click(int p_intIndex) {
    pasosEn("frmListaBuscar.cmdBuscar_Click")([&] {
        if (p_intIndex == 2) {
            Estado(6);
            return;
        }
        if (booVacio(m_txtBuscar->text().toStdString())) return;
        m_strTextoBusqueda = m_txtBuscar->text().toStdString();
        m_intIndexCampo = intIndiceCampo(m_cboBuscar[0]->currentText().toStdString());
        // A combo box without a selection reports -1, which is stored as 0.
        m_intIndexCoincidir = static_cast<int16_t>(std::max(0, m_cboBuscar[1]->currentIndex()));
        Estado(p_intIndex == 0 ? 5 : 8);
    });
}

void frmListaBuscar::txtBuscar_Change() {
    bool hay = !booVacio(m_txtBuscar->text().toStdString());
    m_cmdBuscar[0]->setEnabled(hay);
    m_cmdBuscar[1]->setEnabled(hay);
}

void frmListaBuscar::showEvent(QShowEvent* event) {
    platform::ui::Formulario::showEvent(event);
    // The tab order is chained from the first search button, so the text box is given the focus
    // explicitly and the user can type at once.
    m_txtBuscar->setFocus();
}

void frmListaBuscar::closeEvent(QCloseEvent* event) {
    // The control waits for the window's state: a window closed without it would keep it waiting.
    if (m_intEstado != 6) {
        // This close is refused and only reported as state 6; a later close finds that state and
        // passes to the base class.
        event->ignore();
        Estado(6);
        return;
    }
    platform::ui::Formulario::closeEvent(event);
}

void frmListaBuscar::changeEvent(QEvent* event) {
    platform::ui::Formulario::changeEvent(event);
    // While the dialogue lasts the window keeps itself in front of the program's others; a
    // modal window the program opens meanwhile (the sort window) goes first, and the control
    // brings this one back once that has closed.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && m_intEstado != 6 && isVisible() &&
        !QApplication::activeModalWidget())
        platform::trapIgnore([&] {
            raise();
            activateWindow();
        });
}

bool frmListaBuscar::eventFilter(QObject* watched, QEvent* event) {
    // Runs before the box handles the event itself, which is then passed on. Qt cuts the length at
    // the end of the text: with "abcd" and the cursor after "a", "bcd" is selected.
    if (watched == m_txtBuscar && event->type() == QEvent::FocusIn)
        m_txtBuscar->setSelection(m_txtBuscar->cursorPosition(), static_cast<int>(m_txtBuscar->text().size()));
    return platform::ui::Formulario::eventFilter(watched, event);
}

}  // namespace list
