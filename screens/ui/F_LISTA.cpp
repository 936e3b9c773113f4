/*
 * Shows a modal list of codes and descriptions and leaves the user's choice in booAceptar,
 * strCodigo and strDescripcion. The caller fills in the list, language, title and sizes before
 * showing it, because the first showEvent runs Form_Load, which reads them. Buttons and double
 * clicks go through cmd_Click, which sets the answer and calls done; other ways of closing reach
 * done as a rejection, which clears it. Later size changes are passed to m_objManejadorControles,
 * which rearranges the controls registered while loading.
 */
#include "screens/ui/F_LISTA.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "platform/ErrorTrap.h"
#include "platform/ui/Formulario.h"
#include "platform/ui/Twips.h"
#include "runtime/Strings.h"
#include "screens/ui/FlexGrid.h"

namespace screens {

namespace {

using platform::ui::nombrar;
using platform::ui::pixelsToTwips;
using platform::ui::twipsToPixels;

void situar(QWidget* w, int32_t l, int32_t t, int32_t ancho, int32_t alto) {
    w->setGeometry(twipsToPixels(l), twipsToPixels(t), twipsToPixels(ancho), twipsToPixels(alto));
}

QString qs(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

F_LISTA::F_LISTA(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_objManejadorControles(std::make_unique<common::clsManejadorControles>()) {
    setObjectName("F_LISTA");
    resize(twipsToPixels(5460), twipsToPixels(3540));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    setPalette(pal);

    grdLista = nombrar(new FlexGrid(this), "grdLista");
    situar(grdLista, 105, 90, 5265, 2805);
    // With no heading row, grid row 0 is the first entry.
    grdLista->FixedRows(0);
    grdLista->Cols(2);
    // Starts with one blank row; Form_Load inserts the entries ahead of it and then removes it.
    grdLista->Rows(1);
    grdLista->setWordWrap(true);
    // A narrow face where the small one of the design is missing, so the captions fit.
    QFont pequeña;
    pequeña.setFamilies({"Small Fonts", "Liberation Sans Narrow", "DejaVu Sans Condensed"});
    pequeña.setPointSizeF(6.75);
    for (int i = 0; i < 2; ++i) {
        opt[i] = nombrar(new QRadioButton(this), "opt", i);
        situar(opt[i], 120, i == 0 ? 2910 : 3180, 2490, 300);
        opt[i]->setFont(pequeña);
        connect(opt[i], &QRadioButton::clicked, this, [this, i] { opt_Click(i); });
        cmd[i] = nombrar(new QPushButton(this), "cmd", i);
        situar(cmd[i], i == 0 ? 2970 : 4185, 3000, 1155, 435);
        // In a dialog, push buttons become the default one when they get the focus; turning that
        // off keeps Enter on cmd[0], made the default below.
        cmd[i]->setAutoDefault(false);
        connect(cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    opt[0]->setChecked(true);
    cmd[0]->setDefault(true);
    connect(grdLista, &FlexGrid::DblClick, this, [this] { cmd_Click(0); });
}

F_LISTA::~F_LISTA() = default;

void F_LISTA::showEvent(QShowEvent* event) {
    // A window can be shown more than once, but the rows must be added only the first time. The
    // flag also lets resizeEvent start adjusting the controls.
    if (!m_booCargada) {
        m_booCargada = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

void F_LISTA::Form_Load() {
    // Each step runs in a trap of its own, so one that fails does not keep the later ones from
    // running.
    auto paso = [](auto&& f) { platform::trapShow("Load", f); };
    paso([&] { setWindowTitle(qs(" " + strTitulo)); });
    std::string aceptar, cancelar, orden1, orden2;
    // Only "E" selects Basque; every other value, an empty one included, gives Spanish.
    if (strIdioma == "E") {
        m_strCampoDescripcion = "DES_EUS";
        aceptar = "&Onartu";
        cancelar = "&Utzi";
        orden1 = "Ordenatu kodearen arabera";
        orden2 = "Ordenatu deskripzioaren arabera";
    } else {
        m_strCampoDescripcion = "DES_CAS";
        aceptar = "&Aceptar";
        cancelar = "&Cancelar";
        orden1 = "Ordenar por código";
        orden2 = "Ordenar por descripción";
    }
    paso([&] {
        cmd[0]->setText(qs(aceptar));
        cmd[1]->setText(qs(cancelar));
        // Blanks count as no caption and give way to the default, but a caption that has text is
        // used untrimmed.
        opt[0]->setText(qs(vb::Trim(strDescripcionOption1).empty() ? orden1 : strDescripcionOption1));
        opt[1]->setText(qs(vb::Trim(strDescripcionOption2).empty() ? orden2 : strDescripcionOption2));
    });

    // The description column is as wide as the widest description, 3500 twips at least.
    QFontMetrics medida(grdLista->font());
    int32_t ancho = 3500;
    auto medir = [&](const std::string& d) {
        // Measured in pixels with 8 to spare, then turned into twips as ColWidth is given in them.
        // ancho only grows, so a short description cannot narrow the column.
        int px = medida.horizontalAdvance(qs(vb::trimKey(d))) + 8;
        ancho = std::max(ancho, pixelsToTwips(px));
    };
    // Stays 0 when there is no list or counting it fails, and the window then behaves as for an
    // empty list.
    long entradas = 0;
    paso([&] { entradas = Lista.isNothing() ? 0 : Lista.Count(); });
    paso([&] {
        // One trap covers this whole pass, so a failing entry ends it; the loop that adds the rows
        // therefore measures again, entry by entry.
        for (long i = 1; i <= entradas; ++i) medir(vb::CStr(Lista.Sub(i).Item(m_strCampoDescripcion)));
    });
    paso([&] {
        grdLista->ColWidth(0, 1000);
        grdLista->ColAlignment(0, 3);
        grdLista->ColWidth(1, ancho);
        grdLista->ColAlignment(1, 0);
    });
    for (long i = 1; i <= entradas; ++i)
        paso([&] {
            vb::Collection entrada = Lista.Sub(i);
            std::string descripcion = vb::CStr(entrada.Item(m_strCampoDescripcion));
            // The list counts from 1 and the grid from 0. Inserting at i - 1 keeps the blank row
            // last: with three entries they take rows 0 to 2 and the blank one moves to 3, the
            // index removed below.
            grdLista->AddItem(vb::CStr(entrada.Item("CODIGO")) + "\t" + descripcion, static_cast<int32_t>(i - 1));
            medir(descripcion);
            grdLista->ColWidth(1, ancho);
        });
    paso([&] {
        if (entradas > 0) {
            grdLista->RemoveItem(static_cast<int32_t>(entradas));
        } else {
            // With nothing to choose, the blank row stays and the list can only be cancelled.
            cmd[0]->setEnabled(false);
            grdLista->setEnabled(false);
        }
    });
    paso([&] {
        grdLista->Redraw(true);
        opt[0]->setVisible(booOrdenable);
        opt[1]->setVisible(booOrdenable);
        // setChecked does not emit clicked, so nothing is sorted here: the rows keep the order of
        // the list until the user presses an option.
        opt[0]->setChecked(true);
    });
    paso([&] {
        m_objManejadorControles->InicializarFormularioNormal(this);
        m_objManejadorControles->AsignarControlAdaptable(grdLista, true, true, false, false, 1, 1);
        for (int i = 0; i < 2; ++i)
            m_objManejadorControles->AsignarControlAdaptable(opt[i], false, false, false, true, 1, 1);
        for (int i = 0; i < 2; ++i)
            m_objManejadorControles->AsignarControlAdaptable(cmd[i], false, false, true, true, 1, 1);
    });
    paso([&] {
        // Comes after the controls are registered, because resizing makes m_objManejadorControles
        // rearrange them. A 0 keeps the size set in the constructor.
        if (lngAncho != 0) resize(twipsToPixels(lngAncho), height());
        if (lngAlto != 0) resize(width(), twipsToPixels(lngAlto));
    });
    if (entradas > 0)
        platform::trapIgnore([&] {
            // Selects the first row across both columns, so accepting straight away answers the
            // first entry.
            grdLista->Col(0);
            grdLista->Row(0);
            grdLista->ColSel(1);
            grdLista->RowSel(0);
        });
}

// Clears the answer first and sets booAceptar last, so a failure while reading the row counts as a
// cancellation. done stands outside the trap and closes the window in every case.
void F_LISTA::cmd_Click(int p_intIndex) {
    platform::trapIgnore([&] {
        booAceptar = false;
        strCodigo.clear();
        strDescripcion.clear();
        if (p_intIndex == 0) {
            // A double click gets here without passing through the button, hence the check. The
            // return leaves only the lambda; done still follows, with a rejection.
            if (!cmd[0]->isEnabled()) return;
            int32_t fila = grdLista->RowSel();
            // With no row selected the list is still accepted, but with an empty code and
            // description.
            if (fila >= 0) {
                strCodigo = grdLista->TextMatrix(fila, 0);
                strDescripcion = grdLista->TextMatrix(fila, 1);
            }
            booAceptar = true;
        }
    });
    done(booAceptar ? Accepted : Rejected);
}

// The index of the option is also the column to sort by, 0 for the code and 1 for the description.
// Sorting moves the rows, so the selection is put back on the first one.
void F_LISTA::opt_Click(int p_intIndex) {
    platform::trapIgnore([&] {
        grdLista->Col(p_intIndex);
        grdLista->Sort(1);
        grdLista->Col(0);
        grdLista->Row(0);
        grdLista->ColSel(grdLista->Cols() - 1);
        grdLista->RowSel(0);
        grdLista->Redraw(true);
    });
}

void F_LISTA::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Size changes before loading are left out, since no control has been registered by then.
    if (m_booCargada) platform::trapIgnore([&] { m_objManejadorControles->Resize(this); });
}

void F_LISTA::done(int r) {
    // Closing otherwise than by the buttons (Escape, the window's close box) answers nothing.
    if (r != Accepted) {
        booAceptar = false;
        strCodigo.clear();
        strDescripcion.clear();
    }
    // Runs on acceptance and rejection alike, and before QDialog::done hides the window.
    platform::trapIgnore([&] { m_objManejadorControles->GuardarControlesConMemoria(this); });
    QDialog::done(r);
}

}  // namespace screens
