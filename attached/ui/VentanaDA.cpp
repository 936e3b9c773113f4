/*
 * Gives the document windows their common behaviour: building controls placed in twips, loading on
 * first show, moving values between controls and data, and asking before typed data are dropped. A
 * derived constructor creates the controls with the builders at the end, and showEvent later calls
 * its Form_Load. The screen name given to the constructor is the key for the definition, the
 * interface and the focus calls. ListaComboQt lets other code fill a combo box through the
 * ListaCombo calls.
 */
#include "attached/ui/VentanaDA.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QSignalBlocker>

#include "attached/VARGLOBAL.h"
#include "objects/clsgestorObjetos.h"
#include "platform/ErrorTrap.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"
#include "platform/ui/AjusteRotulos.h"
#include "platform/ui/Twips.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsGestorPantallas.h"
#include "screens/clsInterfazPantalla.h"

namespace attached::ui {

namespace {
QString qs(const std::string& s) { return QString::fromStdString(s); }

// Returns the widget with its own type, so that a builder can create, name, place and return it in
// one expression.
template <class W>
W* colocar(W* w, int32_t l, int32_t t, int32_t ancho, int32_t alto) {
    platform::ui::colocarTwips(w, l, t, ancho, alto);
    return w;
}

void gris(QWidget* w) {
    // Without automatic filling a child widget would not paint the Window colour set below.
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, QColor(224, 224, 224));
    w->setPalette(p);
}
}  // namespace

void ListaComboQt::AddItem(const std::string& p_strTexto) {
    // A list that gets its first item chooses nothing until it is told to.
    const bool vacia = m_Combo->count() == 0;
    // QComboBox selects the first item added to an empty list. The blocker hides both that
    // selection and its removal from connected handlers.
    QSignalBlocker bloqueo(m_Combo);
    m_Combo->addItem(qs(p_strTexto), 0);
    if (vacia) m_Combo->setCurrentIndex(-1);
}

// Valid positions run from 0 to count - 1; with three items, 3 raises an error, and so does -1,
// the index of an empty selection.
std::string ListaComboQt::List(int32_t p) const {
    if (p < 0 || p >= m_Combo->count()) vb::raise(vb::errInvalidCall);
    return m_Combo->itemText(p).toStdString();
}

int32_t ListaComboQt::ItemData(int32_t p) const {
    if (p < 0 || p >= m_Combo->count()) vb::raise(vb::errInvalidCall);
    return m_Combo->itemData(p).toInt();
}

void ListaComboQt::ItemData(int32_t p, int32_t d) {
    if (p < 0 || p >= m_Combo->count()) vb::raise(vb::errInvalidCall);
    m_Combo->setItemData(p, d);
}

VentanaDA::VentanaDA(const std::string& p_strPantalla, int32_t p_lngAncho, int32_t p_lngAlto, QWidget* parent)
    : platform::ui::Formulario(parent), m_strPantalla(p_strPantalla) {
    setObjectName(qs(p_strPantalla));
    // A title and a close box only: minimizing or maximizing a modal step has no use.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(platform::ui::twipsToPixels(p_lngAncho), platform::ui::twipsToPixels(p_lngAlto));
    // The 8-point face the layouts were drawn for, so that the captions fit their places.
    QFont letra = font();
    letra.setPointSize(8);
    setFont(letra);
    EnterComoTab(true);
}

// The boxes lose the focus as the window's children go: they no longer reach the window.
VentanaDA::~VentanaDA() {
    for (auto* c : findChildren<common::ctlTextBox*>()) c->disconnect(this);
}

void VentanaDA::MostrarModal() { platform::ui::mostrarModal(*this); }

void VentanaDA::showEvent(QShowEvent* event) {
    // Loading happens once, so showing the window again keeps what the user entered. The flag is
    // set before Form_Load, so that another show event during loading does not start it again.
    if (!m_booCargada) {
        m_booCargada = true;
        Form_Load();
        // The captions of the screen definition in the language, each given the room it needs.
        platform::ui::ajustarRotulos(*this);
        platform::ui::apartarBotones(*this);
        // Comes after Form_Load, so the values it puts in the controls do not count as typing.
        VigilarTecleo();
    }
    platform::ui::Formulario::showEvent(event);
}

// Marks the window as touched by the user. textEdited, activated and clicked fire on user action
// and not on changes made by code; QPlainTextEdit offers just textChanged here, so the focus has
// to tell the two apart. Controls created after this call are not watched.
void VentanaDA::VigilarTecleo() {
    auto tecleado = [this] { m_booTecleado = true; };
    for (auto* c : findChildren<QLineEdit*>()) connect(c, &QLineEdit::textEdited, this, tecleado);
    for (auto* c : findChildren<QPlainTextEdit*>())
        connect(c, &QPlainTextEdit::textChanged, this, [this, c, tecleado] {
            if (c->hasFocus()) tecleado();
        });
    for (auto* c : findChildren<QComboBox*>()) connect(c, &QComboBox::activated, this, tecleado);
    for (auto* c : findChildren<QCheckBox*>()) connect(c, &QCheckBox::clicked, this, tecleado);
}

// Closes without the question, for buttons where the user has already decided. close() runs
// closeEvent before it returns, so the flag needs to be up just for that call.
void VentanaDA::Cerrar() {
    m_booCierrePropio = true;
    close();
    m_booCierrePropio = false;
}

// Asks when the close did not come through Cerrar and the user has typed something. Any answer but
// Yes keeps the window open.
void VentanaDA::closeEvent(QCloseEvent* event) {
    if (!m_booCierrePropio && m_booTecleado) {
        const std::string pregunta = platform::textIn(m_strIdioma == "E", platform::Txt::VentanaCerrarSinGuardar);
        if (platform::MsgBox(pregunta, platform::Buttons::YesNo, platform::Icon::Question, windowTitle().toStdString(),
                             2) != platform::Answer::Yes) {
            event->ignore();
            return;
        }
    }
    platform::ui::Formulario::closeEvent(event);
}

void VentanaDA::InicializarPantalla(bool p_booCentrar) {
    auto definicion =
        VARGLOBAL::GestorPantallas().Definiciones().Item(m_strPantalla).as<screens::clsDefinicionPantalla>();
    vb::existing(definicion).booInicializarPantalla(formRef(), m_strIdioma, p_booCentrar);
}

void VentanaDA::InicializarInterfaz() {
    VARGLOBAL::GestorPantallas().InicializarInterfaz(formRef(), VARGLOBAL::GestorObjetos(), m_strPantalla, m_strIdioma);
}

bool VentanaDA::booMEM_PAN(const vb::Collection& p_colDatos) {
    auto interfaz = VARGLOBAL::GestorPantallas().Interfaces().Item(m_strPantalla).as<screens::clsInterfazPantalla>();
    return vb::existing(interfaz).booMEM_PAN(formRef(), p_colDatos, VARGLOBAL::GestorObjetos(), m_strIdioma);
}

// The collection is constant although values are collected: they go into the instances it already
// holds, so callers add a new instance under the object's name first.
bool VentanaDA::booPAN_MEM(const vb::Collection& p_colDatos) {
    auto interfaz = VARGLOBAL::GestorPantallas().Interfaces().Item(m_strPantalla).as<screens::clsInterfazPantalla>();
    return vb::existing(interfaz).booPAN_MEM(formRef(), p_colDatos, VARGLOBAL::GestorObjetos(), m_strIdioma);
}

void VentanaDA::Enfocar(const std::string& p_strObjeto, const std::string& p_strPropiedad) {
    VARGLOBAL::GestorPantallas().Enfocar(p_strObjeto, p_strPropiedad, formRef(), m_strPantalla);
}

void VentanaDA::alPerderFoco(common::ctlTextBox* p_Caja, std::function<void()> p_Paso) {
    // With the window as receiver, the destructor's disconnect(this) also cuts these connections.
    connect(p_Caja, &common::ctlTextBox::LostFocus, this, std::move(p_Paso));
}

QPushButton* VentanaDA::boton(QWidget* p, const char* n, int i, const std::string& texto, int32_t l, int32_t t,
                              int32_t w, int32_t h) {
    auto* b = platform::ui::nombrar(new QPushButton(qs(texto), p), n, i);
    // As a default button it could be pressed by Enter from another control, while the constructor
    // makes Enter act as Tab.
    b->setAutoDefault(false);
    return colocar(b, l, t, w, h);
}

QLabel* VentanaDA::etiqueta(QWidget* p, const char* n, int i, const std::string& texto, int32_t l, int32_t t, int32_t w,
                            int32_t h) {
    auto* e = platform::ui::nombrar(new QLabel(qs(texto), p), n, i);
    // The height decides about wrapping: a caption 495 high breaks into lines, one of 300 or less
    // stays on a single line.
    e->setWordWrap(h > 300);
    return colocar(e, l, t, w, h);
}

common::ctlTextBox* VentanaDA::caja(QWidget* p, int i, int32_t l, int32_t t, int32_t w, int32_t h) {
    return colocar(platform::ui::nombrar(new common::ctlTextBox(p), "txt", i), l, t, w, h);
}

QCheckBox* VentanaDA::marca(QWidget* p, int i, const std::string& texto, int32_t l, int32_t t, int32_t w, int32_t h) {
    auto* c = platform::ui::nombrar(new QCheckBox(qs(texto), p), "chk", i);
    return colocar(c, l, t, w, h);
}

QComboBox* VentanaDA::lista(QWidget* p, int i, int32_t l, int32_t t, int32_t w) {
    return colocar(platform::ui::nombrar(new QComboBox(p), "cbo", i), l, t, w, 315);
}

// The parent is the window itself, so a panel's position counts from the window's corner, while
// the controls built on it count from the panel's.
QFrame* VentanaDA::marco(const char* n, int i, int32_t l, int32_t t, int32_t w, int32_t h, bool p_booGris) {
    auto* f = platform::ui::nombrar(new QFrame(this), n, i);
    f->setFrameShape(QFrame::StyledPanel);
    if (p_booGris) gris(f);
    return colocar(f, l, t, w, h);
}

}  // namespace attached::ui
