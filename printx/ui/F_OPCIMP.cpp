/*
 * Collects the copies, the printer and the pages of a print run, and checks them before it lets
 * the opener have them. The constructor builds the controls with Accept disabled; the first show
 * loads the texts and printers and enables Accept if a printer was found and the page bounds make
 * sense. On Accept, cmd_Click turns the chosen option into page numbers in colPaginas, with typed
 * ranges read by booAgregarIntervalo, then checks the copies. A refusal empties colPaginas and
 * keeps the dialog open, while success fills the results before closing.
 */
#include "printx/ui/F_OPCIMP.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "common/UTL_STR.h"
#include "platform/ErrorTrap.h"
#include "platform/LinePrinter.h"
#include "platform/MessageBox.h"
#include "platform/ui/Twips.h"
#include "printx/ui/F_LISTA_PAGINAS.h"
#include "printx/ui/IconosImpresion.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"

namespace printx::ui {

using platform::ui::colocarTwips;
using platform::ui::nombrar;
using platform::ui::ponerTag;

F_OPCIMP::F_OPCIMP(QWidget* parent) : Formulario(parent) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(platform::ui::twipsToPixels(7035), platform::ui::twipsToPixels(4080));

    fra = nombrar(new QGroupBox(this), "fra");
    colocarTwips(fra, 0, 0, 7035, 3345);
    // The label pointer is taken by reference, so the call fills the member itself as well as
    // creating the control.
    auto etiqueta = [&](QLabel*& l, const char* nombre, int indice, const char* tag, const char* texto) {
        l = nombrar(new QLabel(QString::fromUtf8(texto), fra), nombre, indice);
        ponerTag(l, tag);
    };
    etiqueta(lbl[0], "lbl", 0, "MSG:NUM_COPIAS", "Número de copias");
    colocarTwips(lbl[0], 690, 540, 1545, 225);
    txtCopias = nombrar(new QLineEdit("1", fra), "txtCopias");
    colocarTwips(txtCopias, 2250, 480, 1125, 315);
    etiqueta(lbl[1], "lbl", 1, "MSG:IMPRESORA", "Impresora");
    colocarTwips(lbl[1], 690, 990, 2325, 225);
    cboImpresoras = nombrar(new QComboBox(fra), "cboImpresoras");
    colocarTwips(cboImpresoras, 2250, 930, 3075, 315);

    const char* tags[3] = {"MSG:BORRADOR_PAGINA", "MSG:BORRADOR_TODAS", "MSG:BORRADOR_SELECCION"};
    const char* textos[3] = {"Imprimir BORRADOR de la página actual", "Imprimir BORRADORES de todas las páginas",
                             "Imprimir BORRADORES de las páginas seleccionadas."};
    const int32_t pos[3][4] = {{300, 1530, 5175, 285}, {300, 1860, 4635, 285}, {300, 2220, 5625, 225}};
    for (int i = 0; i < 3; ++i) {
        optOpciones[i] = nombrar(new QRadioButton(QString::fromUtf8(textos[i]), fra), "optOpciones", i);
        ponerTag(optOpciones[i], tags[i]);
        colocarTwips(optOpciones[i], pos[i][0], pos[i][1], pos[i][2], pos[i][3]);
        // The signal also fires for the button being switched off; only the one switched on is
        // handled, so a change of option is treated once.
        connect(optOpciones[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) optOpciones_Click(i);
        });
    }
    etiqueta(lblRango, "lblRango", -1, "MSG:RANGO",
             "Indique las páginas y los rangos separados por comas  p.e: 1, 5, 4-8");
    colocarTwips(lblRango, 1230, 2490, 5355, 345);
    lblRango->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cmdRango = nombrar(new QPushButton(fra), "cmdRango");
    colocarTwips(cmdRango, 600, 2580, 435, 435);
    cmdRango->setIcon(QIcon(iconoSeleccionPaginas()));
    cmdRango->setIconSize(QSize(24, 24));
    cmdRango->setToolTip("TTT:SELECCION_LISTA");
    cmdRango->setAutoDefault(false);
    connect(cmdRango, &QPushButton::clicked, this, [this] { cmdRango_Click(); });
    txtRango = nombrar(new QLineEdit(fra), "txtRango");
    colocarTwips(txtRango, 1200, 2700, 5595, 345);

    const char* botones[2] = {"MSG:ACEPTAR_BOTON", "MSG:CANCELAR_BOTON"};
    const char* captions[2] = {"&Aceptar", "&Cancelar"};
    for (int i = 0; i < 2; ++i) {
        cmd[i] = nombrar(new QPushButton(QString::fromUtf8(captions[i]), this), "cmd", i);
        ponerTag(cmd[i], botones[i]);
        colocarTwips(cmd[i], 4080 + i * 1440, 3510, 1455, 465);
        cmd[i]->setAutoDefault(false);
        connect(cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    // Checking the option runs optOpciones_Click at once, and that touches the three range
    // controls, so this has to stay after their creation.
    optOpciones[0]->setChecked(true);
    lblRango->setEnabled(false);
    cmdRango->setEnabled(false);
    txtRango->setEnabled(false);
    // Accept stays disabled until Form_Load has confirmed a printer and usable bounds.
    cmd[0]->setEnabled(false);

    // The keyboard path goes from copies and printer straight to the two buttons and only then to
    // the page options, so a user who keeps the default page choice reaches Accept quickly.
    setTabOrder(txtCopias, cboImpresoras);
    setTabOrder(cboImpresoras, cmd[0]);
    setTabOrder(cmd[0], cmd[1]);
    setTabOrder(cmd[1], optOpciones[0]);
    setTabOrder(optOpciones[0], optOpciones[1]);
    setTabOrder(optOpciones[1], optOpciones[2]);
    setTabOrder(optOpciones[2], txtRango);
    setTabOrder(txtRango, cmdRango);
    txtCopias->installEventFilter(this);
    txtRango->installEventFilter(this);
}

void F_OPCIMP::Mostrar() { platform::ui::mostrarModal(*this); }

// The opener's members are read here rather than in the constructor, because they are set between
// the two. The flag keeps a later show from adding the printers to the combo again.
void F_OPCIMP::showEvent(QShowEvent* event) {
    Formulario::showEvent(event);
    if (m_booCargado) return;
    m_booCargado = true;
    Form_Load();
}

// The selection is queued with a zero timer so that it runs after the box has handled the focus
// event itself, which could otherwise undo it. Returning the base result lets the event continue
// to the box.
bool F_OPCIMP::eventFilter(QObject* p_Objeto, QEvent* p_Evento) {
    // Getting the focus selects the whole text of the box.
    if (p_Evento->type() == QEvent::FocusIn)
        if (auto* caja = qobject_cast<QLineEdit*>(p_Objeto)) QTimer::singleShot(0, caja, &QLineEdit::selectAll);
    return Formulario::eventFilter(p_Objeto, p_Evento);
}

void F_OPCIMP::Form_Load() {
    platform::TrapSteps pasos("Form_Load");
    pasos([&] {
        colPaginas = vb::Collection::New();
        cmd[0]->setEnabled(false);
    });
    pasos([&] {
        if (objGestorMensajes) objGestorMensajes->CargarMensajes(form(), "TITULO_OPCIONES_IMPRESION", true);
    });
    pasos([&] { CargarImpresoras(); });
    // Needs CargarImpresoras to have run, since that sets m_booImpresoraOK. Bounds 1 to 12 enable
    // Accept; the default bounds of 0 leave it disabled, and so does a maximum below the minimum.
    pasos([&] { cmd[0]->setEnabled(m_booImpresoraOK && lngPaginaMin > 0 && lngPaginaMax >= lngPaginaMin); });
}

// Fills the combo and picks the proposed printer, or the system default when none was proposed. An
// empty list or a failed query with nothing added leaves m_booImpresoraOK false, which keeps
// Accept disabled.
void F_OPCIMP::CargarImpresoras() {
    m_booImpresoraOK = false;
    // Position in the combo counted from 1, with 0 for no match. The count is read just after
    // adding, so a match on the second printer gives 2, and index 1 is selected below.
    int elegida = 0;
    platform::trapIgnore([&] {
        auto impresoras = platform::linePrinter();
        const std::vector<std::string> lista = impresoras->printers();
        if (lista.empty()) return;
        if (strImpresora.empty()) strImpresora = impresoras->defaultPrinter();
        for (const std::string& nombre : lista) {
            cboImpresoras->addItem(QString::fromStdString(nombre));
            // The last match wins, as the list is read in the system's order.
            if (vb::trimKey(nombre) == vb::trimKey(strImpresora)) elegida = cboImpresoras->count();
        }
    });
    // A proposed printer that is not installed falls back to the first one.
    if (elegida == 0 && cboImpresoras->count() > 0) elegida = 1;
    if (elegida >= 1 && elegida <= cboImpresoras->count()) {
        cboImpresoras->setCurrentIndex(elegida - 1);
        m_booImpresoraOK = true;
    }
}

// The index is not used: the state of the third option alone decides, so the range controls follow
// it whichever button was clicked.
void F_OPCIMP::optOpciones_Click(int) {
    platform::trapIgnore([&] {
        const bool rango = optOpciones[2]->isChecked();
        txtRango->setEnabled(rango);
        lblRango->setEnabled(rango);
        cmdRango->setEnabled(rango);
    });
}

int32_t F_OPCIMP::lngOpcionPaginas() const {
    for (int i = 0; i < 3; ++i)
        if (optOpciones[i]->isChecked()) return i + 1;
    return 0;
}

// Replaces the text of the range box with the rows checked in the page list. Positions 1, 3 and 7
// become "1, 3, 7", a form that booAgregarIntervalo reads back on Accept. Cancelling the list
// keeps what was typed.
void F_OPCIMP::cmdRango_Click() {
    platform::trapShow("", [&] {
        F_LISTA_PAGINAS lista;
        lista.objGesMensajes = objGestorMensajes;
        lista.colPaginas = colPaginasDocumento;
        lista.booModoSeleccion = true;
        lista.Mostrar();
        if (!lista.booAceptar) return;
        std::string texto;
        for (const auto& e : lista.colPaginasSeleccionadas) texto += (texto.empty() ? "" : ", ") + vb::CStr(e.value);
        txtRango->setText(QString::fromStdString(texto));
    });
}

// Without a message manager the box shows the code itself, so a refusal is still visible.
void F_OPCIMP::Informar(const std::string& p_strCodigo) const {
    platform::MsgBox(objGestorMensajes ? objGestorMensajes->strMensaje(p_strCodigo) : p_strCodigo,
                     platform::Buttons::OK, platform::Icon::Information);
}

void F_OPCIMP::cmd_Click(int p_intIndex) {
    // A choice refused or a failure raised leaves the window open with no pages.
    platform::TrapSteps paso("cmd_Click");
    // Emptied before anything is added, because AgregarPaginas appends: a second attempt after a
    // refusal would otherwise keep pages from the first.
    colPaginas = vb::Collection::New();
    booAceptar = false;
    if (p_intIndex != 0) {
        close();
        return;
    }
    paso([&] {
        switch (lngOpcionPaginas()) {
        case 1:
            // A page on display outside the bounds would print nothing.
            if (lngPaginaActual < lngPaginaMin || lngPaginaActual > lngPaginaMax) {
                Informar("ERROR_RANGO_IMPRESION");
                paso.fail();
                return;
            }
            AgregarPaginas(lngPaginaActual, lngPaginaActual);
            break;
        case 2: AgregarPaginas(lngPaginaMin, lngPaginaMax); break;
        case 3:
            // This call fills colPaginas as well as judging the text. A refused text may leave the
            // pages read before the bad piece, which the cleanup after the step removes.
            if (!booAgregarIntervalo(txtRango->text().toStdString())) {
                Informar("ERROR_RANGO_IMPRESION");
                paso.fail();
                return;
            }
            break;
        default: break;
        }
        // The leading number of the text, "." as the decimal point ("2 copias" gives 2).
        int32_t copias = vb::CLng(vb::Variant(vb::Val(txtCopias->text().toStdString())));
        // Fewer than one copy would print nothing: the user corrects the number.
        if (copias < 1) {
            Informar("ERROR_NUM_COPIAS");
            paso.fail();
            return;
        }
        // Written once the pages and copies have passed, so a refused attempt leaves the opener's
        // proposed printer and lngCopias as they were.
        strImpresora = cboImpresoras->currentText().toStdString();
        lngCopias = copias;
    });
    // Pages may already be collected when a later check fails, for instance a valid range with 0
    // copies, so they are dropped here.
    if (!paso.ok()) {
        colPaginas = vb::Collection::New();
        return;
    }
    booAceptar = true;
    close();
}

// Reads the text piece by piece and gives up at the first bad one. With bounds 1 to 10, "1, 5,
// 4-8" gives 1, 5, 4, 5, 6, 7, 8: the typed order is kept and page 5 appears twice. With a maximum
// of 6 the same text is refused whole, not cut down to the pages that exist.
bool F_OPCIMP::booAgregarIntervalo(const std::string& p_strTexto) {
    bool ok = false;
    platform::trapShow("booAgregarIntervalo", [&] {
        colPaginas = vb::Collection::New();
        vb::Collection partes = vb::Collection::New();
        UTL_STR::DescomponerCadena(p_strTexto, ",", partes, 0, true, false);
        for (const auto& e : partes) {
            const std::string parte = vb::CStr(e.value);
            // A hyphen anywhere makes the piece a range, so it must split into exactly two page
            // numbers in ascending order; "4-4" is accepted as a single page and "8-4" is refused.
            if (parte.find('-') != std::string::npos) {
                vb::Collection extremos = vb::Collection::New();
                UTL_STR::DescomponerCadena(parte, "-", extremos, 0, true, false);
                int32_t primera = 0, ultima = 0;
                // "4-" splits into one piece: a separator at the very end adds none.
                if (extremos.Count() != 2 || !booObtenerNumeroPagina(vb::CStr(extremos.Item(1)), primera) ||
                    !booObtenerNumeroPagina(vb::CStr(extremos.Item(2)), ultima) || ultima < primera)
                    return;
                AgregarPaginas(primera, ultima);
            } else {
                int32_t n = 0;
                if (!booObtenerNumeroPagina(parte, n)) return;
                AgregarPaginas(n, n);
            }
        }
        // Set last, so an early return or an error reads as a refusal, and a text that yields no
        // pages is refused too.
        ok = colPaginas.Count() > 0;
    });
    return ok;
}

// Accepts numeric text within the page bounds, both ends included. A conversion that raises an
// error counts as a refusal. The output may hold an out-of-range number when the result is false,
// so callers must test the result first.
bool F_OPCIMP::booObtenerNumeroPagina(const std::string& p_strTexto, int32_t& p_lngNumero) const {
    return platform::trapQuietOr(false, [&] {
        if (!vb::IsNumeric(vb::Variant(p_strTexto))) return false;
        p_lngNumero = vb::CLng(vb::Variant(p_strTexto));
        return p_lngNumero >= lngPaginaMin && p_lngNumero <= lngPaginaMax;
    });
}

// Appends both ends of the range without looking for duplicates, and adds nothing when the first
// page is greater than the last.
void F_OPCIMP::AgregarPaginas(int32_t p_lngPrimera, int32_t p_lngUltima) {
    platform::trapIgnore([&] {
        for (int32_t n = p_lngPrimera; n <= p_lngUltima; ++n)
            if (n >= lngPaginaMin && n <= lngPaginaMax) colPaginas.Add(vb::Variant(n));
    });
}

}  // namespace printx::ui
