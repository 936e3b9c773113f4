#include "common/ui/ctlTextBox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <utility>

#include "common/UTL_FOR.h"
#include "platform/ErrorTrap.h"
#include "platform/FailureCause.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"
#include "runtime/Strings.h"

namespace common {

namespace {

const QString kLetras = QStringLiteral("ABCDEFGHIJKLMNÑOPQRSTUVWXYZabcdefghijklmnñopqrstuvwxyz");
const QString kDigitos = QStringLiteral("0123456789");
const QColor kBlanco(255, 255, 255), kNegro(0, 0, 0), kAzul(0, 0, 255);

QString qs(const std::string& s) { return QString::fromStdString(s); }

// The code page's code of a character; any character beyond it counts as 255.
int16_t codigoDe(QChar c) { return static_cast<int16_t>(c.unicode() <= 255 ? c.unicode() : 255); }

// The box that shows the focus colour.
QPointer<ctlTextBox>& cajaColoreada() {
    static QPointer<ctlTextBox> caja;
    return caja;
}

}  // namespace

// The inner box: hands every typed, pasted or dropped character to its owner's filter.
class CajaTexto : public QLineEdit {
public:
    explicit CajaTexto(ctlTextBox* owner) : QLineEdit(owner), m_owner(owner) { setAcceptDrops(false); }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        tecla(e);
        caretEnElTexto();
    }
    // A key that moves the caret while an input method composes may leave it past the end of the
    // text (the line edit counts the composition in): it goes back to the end, so that what comes
    // next, the composition's commit included, goes in whole.
    void caretEnElTexto() {
        if (cursorPosition() > text().size()) setCursorPosition(static_cast<int>(text().size()));
    }
    void tecla(QKeyEvent* e) {
        int16_t atajo = e->matches(QKeySequence::Paste)  ? 22
                        : e->matches(QKeySequence::Copy) ? 3
                        : e->matches(QKeySequence::Cut)  ? 24
                                                         : 0;
        if (atajo) {
            if (m_owner->intFiltrarTecla(atajo) == 0) {
                e->accept();
                return;
            }
            if (atajo == 22) {
                m_owner->Pegar(QApplication::clipboard()->text());
                e->accept();
                return;
            }
            QLineEdit::keyPressEvent(e);
            return;
        }
        QString t = e->text();
        if (t.isEmpty() || e->key() == Qt::Key_Delete) {
            QLineEdit::keyPressEvent(e);
            return;
        }
        // A key that carries more than one character (a composed sequence, a character beyond
        // the basic plane) goes in character by character through the filter.
        if (t.size() > 1) {
            m_owner->Pegar(t);
            e->accept();
            return;
        }
        int16_t codigo = codigoDe(t.at(0));
        int16_t r = m_owner->intFiltrarTecla(codigo);
        if (r == 0) {
            // A refused Enter goes on to the window, which may take it as Tab.
            if (codigo == 13)
                e->ignore();
            else
                e->accept();
            return;
        }
        if (r != codigo) {
            insert(QString(QChar(r)));
            e->accept();
            return;
        }
        QLineEdit::keyPressEvent(e);
    }
    // What the input method commits (a dead key's accent, a compose sequence) goes through the
    // filter as typed characters; the composition still being typed is shown as the platform
    // hands it over.
    // A replacement range outside the text is taken as empty, so that it leaves no selection
    // beyond the text for the length check to take as one. A commit's own caret or selection
    // places it in the text as the input method would have left it, which the filter may have
    // shortened: the caret stays after what went in, as after typing, and nothing is selected
    // for the commit's characters to replace.
    void inputMethodEvent(QInputMethodEvent* e) override {
        qsizetype inicio = e->replacementStart(), largo = e->replacementLength();
        const qsizetype desde = cursorPosition() + inicio;
        if (largo < 0 || desde < 0 || desde + largo > text().size()) inicio = largo = 0;
        QList<QInputMethodEvent::Attribute> atributos = e->attributes();
        if (!e->commitString().isEmpty())
            atributos.removeIf([](const auto& a) { return a.type == QInputMethodEvent::Selection; });
        QInputMethodEvent sinTexto(e->preeditString(), atributos);
        sinTexto.setCommitString(QString(), inicio, largo);
        QLineEdit::inputMethodEvent(&sinTexto);
        if (e->commitString().isEmpty()) {
            e->accept();
            return;
        }
        caretEnElTexto();
        m_owner->Pegar(e->commitString());
        e->accept();
    }
    // Switching windows and opening the box's own menu take Qt's focus for a while without
    // leaving the box: the box keeps its selection and its text, and runs no focus steps.
    // Minimizing, maximizing or restoring the window the box is in hides it for a moment and runs
    // the focus through its boxes on the way out, and the window gives it back afterwards: none
    // of that leaves the box, which keeps its text, its selection and the caret where they were.
    void focusInEvent(QFocusEvent* e) override {
        QLineEdit::focusInEvent(e);
        if (fueraDeVista()) return;
        const bool vuelta = std::exchange(m_ocultada, false);
        if (m_enfocado && vuelta) devolverSeleccion();
        if (!(m_enfocado && (pasajero(e) || vuelta))) m_owner->alGanarFoco();
        m_enfocado = true;
    }
    void focusOutEvent(QFocusEvent* e) override {
        const bool oculta = fueraDeVista();
        // Read before the line edit drops the selection on its way out.
        if (oculta && m_enfocado && !m_ocultada) guardarSeleccion();
        QLineEdit::focusOutEvent(e);
        if (oculta) {
            m_ocultada = m_ocultada || m_enfocado;
            return;
        }
        // A box the focus only passed through while hidden was never entered, so it is not left.
        if (pasajero(e) || !m_enfocado) return;
        m_enfocado = false;
        m_owner->alPerderFoco();
    }

public:
    // The box no longer counts as the one with the focus (another box of its window took it
    // while the window was inactive, so this box never saw the focus go).
    void soltar() { m_enfocado = m_ocultada = false; }

protected:
    // The box is hidden, or its window minimized, as the focus moves.
    bool fueraDeVista() const {
        if (!isVisible()) return true;
        for (const QWidget* w = parentWidget(); w; w = w->parentWidget())
            if (w->isMinimized()) return true;
        return false;
    }
    // The selection and the caret as the box was hidden, and back as it comes again.
    void guardarSeleccion() {
        m_cursor = cursorPosition();
        m_inicioSeleccion = selectionStart();
        m_largoSeleccion = static_cast<int>(selectedText().size());
    }
    void devolverSeleccion() {
        if (m_inicioSeleccion < 0 || m_largoSeleccion == 0) {
            setCursorPosition(m_cursor);
        } else if (m_cursor == m_inicioSeleccion) {
            // Selected backwards: the caret stays at the start.
            setSelection(m_inicioSeleccion + m_largoSeleccion, -m_largoSeleccion);
        } else {
            setSelection(m_inicioSeleccion, m_largoSeleccion);
        }
    }
    static bool pasajero(const QFocusEvent* e) {
        return e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason;
    }
    void contextMenuEvent(QContextMenuEvent* e) override {
        QMenu* menu = createStandardContextMenu();
        for (QAction* a : menu->actions()) {
            if (a->objectName() != QLatin1String("edit-paste")) continue;
            a->disconnect();
            connect(a, &QAction::triggered, this, [this] { m_owner->Pegar(QApplication::clipboard()->text()); });
            a->setEnabled(!isReadOnly() && m_owner->intFiltrarTecla(22) != 0 &&
                          !QApplication::clipboard()->text().isEmpty());
        }
        menu->exec(e->globalPos());
        delete menu;
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
            if (m_owner->intFiltrarTecla(22) != 0)
                m_owner->Pegar(QApplication::clipboard()->text(QClipboard::Selection));
            e->accept();
            return;
        }
        QLineEdit::mouseReleaseEvent(e);
    }

private:
    ctlTextBox* m_owner;
    bool m_enfocado = false;
    // The box had the focus when it was hidden or its window minimized.
    bool m_ocultada = false;
    int m_cursor = 0, m_inicioSeleccion = -1, m_largoSeleccion = 0;
};

ctlTextBox::ctlTextBox(QWidget* parent) : QWidget(parent), m_txt(new CajaTexto(this)) {
    m_txt->setObjectName(QStringLiteral("txt"));
    m_txt->setMaxLength(32767);
    m_txt->move(0, 0);
    setFocusProxy(m_txt);
    platform::ui::marcarControlCompuesto(this);
    colores(kBlanco, kNegro);
    connect(m_txt, &QLineEdit::textChanged, this, [this] { emit Change(); });
}

void ctlTextBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_txt->resize(size());
}

void ctlTextBox::colores(const QColor& fondo, const QColor& texto) {
    QPalette p = m_txt->palette();
    for (auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(grupo, QPalette::Base, fondo);
        p.setColor(grupo, QPalette::Text, texto);
    }
    m_txt->setPalette(p);
}

bool ctlTextBox::booTabStop() const { return (m_txt->focusPolicy() & Qt::TabFocus) != 0; }

void ctlTextBox::booTabStop(bool v) {
    m_txt->setFocusPolicy(v ? Qt::StrongFocus : Qt::ClickFocus);
    setFocusPolicy(v ? Qt::StrongFocus : Qt::ClickFocus);
}

std::string ctlTextBox::strCaracteresAceptados() const {
    QString s;
    if (m_strFormato == "NUMERO" || m_strFormato == "IMPORTE") {
        s = kDigitos + QStringLiteral(",.");
        if (m_booSigno) s += QLatin1Char('-');
    } else if (m_strFormato == "CODIGO") {
        s = kDigitos;
    } else if (m_strFormato == "TEXTO" && !m_booCualquierCaracter) {
        if (m_booDigitos) s += kDigitos;
        if (m_booAlfabeticos) s += kLetras;
        if (m_booEspacios) s += QLatin1Char(' ');
        s += qs(m_strOtrosCaracteres);
    }
    return s.toStdString();
}

int16_t ctlTextBox::intFiltrarTecla(int16_t codigo) const {
    if (codigo == 8 || codigo == 9) return codigo;
    if (codigo < 127) {
        static const QString refusados = QStringLiteral("<>[]'\"|*#\n\r");
        if (refusados.contains(QChar(codigo))) return 0;
    } else if (codigo != 241 && codigo != 209) {
        return 0;
    }
    // A maximum length of 0 means no limit. A number whose digits are counted is not cut by its
    // length while it is typed: its digits are checked when the box is left.
    if (m_lngMaxLength > 0 && m_txt->text().size() >= m_lngMaxLength && m_txt->selectedText().isEmpty() &&
        !booCifrasContadas())
        return 0;
    QChar c(codigo);
    if (m_strFormato == "TEXTO" && m_booMayusculas) c = c.toUpper();
    QString aceptados = qs(strCaracteresAceptados());
    if (!aceptados.isEmpty() && !aceptados.contains(c)) return 0;
    if (!m_strProhibidos.empty() && qs(m_strProhibidos).contains(c)) return 0;
    return codigoDe(c);
}

void ctlTextBox::Pegar(const QString& texto) {
    if (m_txt->isReadOnly()) return;
    for (QChar ch : texto) {
        // Control characters are keys (Backspace, Tab, ...), never text of the box.
        if (ch.unicode() < 32 || ch.unicode() == 127) continue;
        int16_t r = intFiltrarTecla(codigoDe(ch));
        if (r == 0) continue;
        m_txt->insert(QString(r == codigoDe(ch) ? ch : QChar(r)));
    }
}

// A locked or hidden box takes no focus, so it runs no focus steps either: it keeps its colour
// and is not left later (which would run its window's checks on a box the user never entered).
void ctlTextBox::Enfocar() {
    if (!m_txt->isEnabled() || !m_txt->isVisible()) return;
    m_txt->setFocus(Qt::OtherFocusReason);
    alGanarFoco();
    QCoreApplication::processEvents();
}

void ctlTextBox::alGanarFoco() {
    // One box of a window shows the focus colour: a box that took the focus while the window
    // was inactive (after a message box) sends no focus-out to the box that had it.
    QPointer<ctlTextBox>& coloreada = cajaColoreada();
    if (coloreada && coloreada != this && coloreada->window() == window() && !coloreada->m_txt->hasFocus()) {
        static_cast<CajaTexto*>(coloreada->m_txt)->soltar();
        coloreada->alPerderFoco();
    }
    coloreada = this;
    m_strValorGotFocus = m_txt->text().toStdString();
    m_txt->setSelection(0, static_cast<int>(m_txt->text().size()));
    colores(kAzul, kBlanco);
}

void ctlTextBox::alPerderFoco() {
    // A box that saw its focus go is left once, not a second time when another box takes it.
    if (cajaColoreada() == this) cajaColoreada().clear();
    m_txt->deselect();
    colores(kBlanco, kNegro);
    recortarNumero();
    emit LostFocus();
    // The box left shows the start of its text, also where the number's trim or the window's
    // handler wrote it anew.
    if (!m_txt->hasFocus()) m_txt->setCursorPosition(0);
}

bool ctlTextBox::booCifrasContadas() const {
    return (m_strFormato == "IMPORTE" || m_strFormato == "NUMERO") && m_lngNumeroMaximoDigitos - m_lngDecimales >= 1;
}

void ctlTextBox::recortarNumero() {
    std::string texto = vb::Trim(m_txt->text().toStdString());
    if (texto.empty() || (m_strFormato != "IMPORTE" && m_strFormato != "NUMERO")) return;
    std::string signo, entera, decimal;
    UTL_FOR::voidTrocearNumeroTecleado(texto, signo, entera, decimal);
    // A number typed with "." as its decimal mark is handed on with the screen's ",", so that
    // it reads back as the number typed rather than as thousands.
    bool punto = texto.find(',') == std::string::npos && std::count(texto.begin(), texto.end(), '.') == 1;
    if (booCifrasContadas()) {
        const size_t enteras = static_cast<size_t>(m_lngNumeroMaximoDigitos - m_lngDecimales);
        const size_t decimales = static_cast<size_t>(std::max(m_lngDecimales, 0));
        const size_t ceros = std::min(entera.find_first_not_of('0'), entera.size());
        if (entera.size() - ceros > enteras || decimal.size() > decimales) {
            rechazarNumero(enteras, decimales);
            return;
        }
    }
    if (!punto) return;
    std::string nuevo = signo + (entera.empty() ? "0" : entera);
    if (!decimal.empty()) nuevo += "," + decimal;
    m_txt->setText(qs(nuevo));
}

// A number with more digits than the box keeps is never stored changed: the box gets back what
// it held when it took the focus, says why, and takes the focus again for the correction.
void ctlTextBox::rechazarNumero(size_t p_enteras, size_t p_decimales) {
    m_txt->setText(qs(vb::Trim(m_strValorGotFocus)));
    const std::string enteras = std::to_string(p_enteras), decimales = std::to_string(p_decimales);
    const bool importe = m_strFormato == "IMPORTE";
    platform::MsgBox(importe ? platform::text(platform::Txt::CasillaImporteLargo, enteras, decimales)
                             : platform::text(platform::Txt::CasillaNumeroLargo, enteras, decimales),
                     platform::Buttons::OK, platform::Icon::Exclamation, window()->windowTitle().toStdString());
    QTimer::singleShot(0, m_txt, [caja = QPointer<ctlTextBox>(this)] {
        if (caja && caja->isVisible() && caja->m_txt->isEnabled()) caja->Enfocar();
    });
}

void ctlTextBox::strCodigo(const std::string& v) { m_strCodigo = vb::trimKey(v); }

int32_t ctlTextBox::lngCodigo() const {
    double n = vb::Val(m_strCodigo);
    if (n < static_cast<double>(INT32_MIN) || n > static_cast<double>(INT32_MAX)) return 0;
    int32_t r = 0;
    platform::trapIgnore([&] { r = vb::CLng(n); });
    return r;
}

std::string ctlTextBox::Text() const { return vb::Trim(m_txt->text().toStdString()); }

void ctlTextBox::Text(const std::string& v) {
    m_txt->setText(qs(vb::Trim(v)));
    // A text put into the box that has the focus is selected, as the focus selects it: what the
    // user then types replaces it (a window fills its boxes after focusing the first).
    if (m_txt->hasFocus())
        m_txt->selectAll();
    else
        m_txt->setCursorPosition(0);  // a box without the focus shows the start of its text
}

// The length limits what is typed and pasted (intFiltrarTecla), not what the box is given:
// an amount of as many digits as the box takes is longer once grouped ("9.999.999.999,99").
void ctlTextBox::lngMaxLength(int32_t v) { m_lngMaxLength = v < 0 ? 0 : v; }

void ctlTextBox::strToolTipText(const std::string& v) { m_txt->setToolTip(qs(v)); }

void ctlTextBox::intAlineacion(const vb::Variant& v) {
    platform::trapIgnore([&] {
        int16_t a = vb::CInt(v);
        Qt::Alignment h = a == 1 ? Qt::AlignRight : a == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
        m_txt->setAlignment(h | Qt::AlignVCenter);
    });
}

// The box itself takes the state, not only its line: Qt gives the focus to an enabled widget's
// focus proxy without asking the proxy, so a locked line inside an enabled box would get the
// focus back when its window is activated again (after the main window was disabled). The line
// goes first, so that a focus it holds moves on to the window's next control.
void ctlTextBox::Enabled(bool v) {
    m_txt->setEnabled(v);
    setEnabled(v);
    QPalette p = m_txt->palette();
    for (auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(grupo, QPalette::Base, kBlanco);
    m_txt->setPalette(p);
}

bool ctlTextBox::Enabled() const { return m_txt->isEnabled(); }

void ctlTextBox::lngBackColor(int32_t v) {
    QPalette p = m_txt->palette();
    for (auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(grupo, QPalette::Base, platform::ui::longToColor(v));
    m_txt->setPalette(p);
}

int32_t ctlTextBox::lngBackColor() const { return platform::ui::colorToLong(m_txt->palette().color(QPalette::Base)); }

void ctlTextBox::strFormato(const std::string& v) {
    std::string f = vb::trimKey(v);
    static const char* const formatos[] = {"TEXTO", "NUMERO", "IMPORTE", "CODIGO", "FECHA", "HORA"};
    m_strFormato = "TEXTO";
    for (const char* x : formatos)
        if (f == x) m_strFormato = f;
}

bool ctlTextBox::leerPropiedad(const std::string& n, vb::Variant& v) const {
    if (n == "TEXT")
        v = Text();
    else if (n == "STRVALORGOTFOCUS")
        v = m_strValorGotFocus;
    else if (n == "LNGNUMEROMAXIMODIGITOS")
        v = m_lngNumeroMaximoDigitos;
    else if (n == "LNGDECIMALES")
        v = m_lngDecimales;
    else if (n == "BOOCUALQUIERCARACTER")
        v = m_booCualquierCaracter;
    else if (n == "BOOALFABETICOS")
        v = m_booAlfabeticos;
    else if (n == "BOODIGITOS")
        v = m_booDigitos;
    else if (n == "BOOESPACIOS")
        v = m_booEspacios;
    else if (n == "STROTROSCARACTERES")
        v = m_strOtrosCaracteres;
    else if (n == "STRPROHIBIDOS")
        v = m_strProhibidos;
    else if (n == "BOOTABSTOP")
        v = booTabStop();
    else if (n == "STRCARACTERESACEPTADOS")
        v = strCaracteresAceptados();
    else if (n == "STRCODIGO")
        v = m_strCodigo;
    else if (n == "LNGCODIGO")
        v = lngCodigo();
    else if (n == "ENABLED")
        v = Enabled();
    else if (n == "LNGBACKCOLOR")
        v = lngBackColor();
    else
        return false;
    return true;
}

bool ctlTextBox::escribirPropiedad(const std::string& n, const vb::Variant& v) {
    if (n == "TEXT")
        Text(vb::CStr(v));
    else if (n == "STRVALORGOTFOCUS")
        m_strValorGotFocus = vb::CStr(v);
    else if (n == "LNGNUMEROMAXIMODIGITOS")
        m_lngNumeroMaximoDigitos = vb::CLng(v);
    else if (n == "LNGDECIMALES")
        m_lngDecimales = vb::CLng(v);
    else if (n == "BOOCUALQUIERCARACTER")
        m_booCualquierCaracter = vb::CBool(v);
    else if (n == "BOOALFABETICOS")
        m_booAlfabeticos = vb::CBool(v);
    else if (n == "BOODIGITOS")
        m_booDigitos = vb::CBool(v);
    else if (n == "BOOESPACIOS")
        m_booEspacios = vb::CBool(v);
    else if (n == "STROTROSCARACTERES")
        m_strOtrosCaracteres = vb::CStr(v);
    else if (n == "STRPROHIBIDOS")
        m_strProhibidos = vb::CStr(v);
    else if (n == "BOOTABSTOP")
        booTabStop(vb::CBool(v));
    else if (n == "STRCODIGO")
        strCodigo(vb::CStr(v));
    else if (n == "LNGMAXLENGTH")
        lngMaxLength(vb::CLng(v));
    else if (n == "STRTOOLTIPTEXT")
        strToolTipText(vb::CStr(v));
    else if (n == "INTALINEACION")
        intAlineacion(v);
    else if (n == "ENABLED")
        Enabled(vb::CBool(v));
    else if (n == "LNGBACKCOLOR")
        lngBackColor(vb::CLng(v));
    else if (n == "BOOSIGNO")
        m_booSigno = vb::CBool(v);
    else if (n == "STRFORMATO")
        strFormato(vb::CStr(v));
    else if (n == "BOOMAYUSCULAS")
        m_booMayusculas = vb::CBool(v);
    else
        return false;
    return true;
}

}  // namespace common
