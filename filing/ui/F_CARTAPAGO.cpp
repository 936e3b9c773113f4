/*
 * Builds a two-panel window once and refits it to the caller's list at each showing. The
 * constructor places one description and identifier pair, the warning, the question and the three
 * buttons. showEvent then runs Cargar, which drops the lines of the previous showing, adds the new
 * ones one below another and grows the window by the same amount; strIdioma, booSiUnica and
 * colMensajes must therefore be set before the window is shown. The answer leaves through
 * m_intBoton, and m_booPorBoton tells closeEvent whether a button caused the close.
 */
#include "filing/ui/F_CARTAPAGO.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "filing/ui/ComunVentanas.h"
#include "platform/ErrorTrap.h"
#include "platform/SuiteTitle.h"
#include "platform/Texts.h"
#include "platform/ui/Twips.h"

namespace filing::ui {

using platform::ui::nombrar;
using platform::ui::twipsToPixels;

namespace {

// Places the widget in twips through its control, so that the twips read back as set.
void colocar(QWidget* w, int32_t left, int32_t top, int32_t width, int32_t height) {
    auto c = platform::ui::controlOf(w);
    c->Left(left);
    c->Top(top);
    c->Width(width);
    c->Height(height);
}

int32_t twips(QWidget* w, const char* medida) { return vb::CLng(platform::ui::controlOf(w)->get(medida)); }

constexpr int32_t kAnchoVentana = 7155;
constexpr int32_t kAltoVentana = 2535;

}  // namespace

F_CARTAPAGO::F_CARTAPAGO(QWidget* parent) : Formulario(parent) {
    ventanaFija(this, kAnchoVentana, kAltoVentana);
    m_Fra[0] = nombrar(new QFrame(this), "Fra", 0);
    m_Fra[0]->setFrameShape(QFrame::Box);
    colocar(m_Fra[0], 120, 75, 6900, 495);
    QPalette azul = palette();
    azul.setColor(QPalette::WindowText, QColor(0, 0, 192));
    auto* descripcion = nombrar(new QLabel(m_Fra[0]), "LblDescripcion", 0);
    descripcion->setPalette(azul);
    colocar(descripcion, 1215, 225, 1320, 195);
    auto* identificativo = nombrar(new QLabel(m_Fra[0]), "LblIdentificativo", 0);
    identificativo->setPalette(azul);
    colocar(identificativo, 2685, 225, 3000, 195);
    m_LblDescripcion.push_back(descripcion);
    m_LblIdentificativo.push_back(identificativo);

    m_Fra[1] = nombrar(new QFrame(this), "Fra", 1);
    colocar(m_Fra[1], 120, 630, 6900, 1815);
    auto* imagen = nombrar(new QLabel(m_Fra[1]), "Image1");
    imagen->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32));
    colocar(imagen, 105, 150, 480, 480);
    QFont negrita = font();
    negrita.setBold(true);
    m_Lbl[1] = nombrar(new QLabel(m_Fra[1]), "Lbl", 1);
    m_Lbl[1]->setFont(negrita);
    m_Lbl[1]->setWordWrap(true);
    colocar(m_Lbl[1], 630, 105, 6225, 615);
    m_Lbl[2] = nombrar(new QLabel(m_Fra[1]), "Lbl", 2);
    m_Lbl[2]->setFont(negrita);
    colocar(m_Lbl[2], 675, 900, 3300, 210);
    const int32_t izquierdas[3] = {3540, 5280, 1755};
    // Creation order gives the Tab order: button 2 at 1755, then 0 at 3540, then 1 at 5280, left
    // to right on screen.
    for (int i : {2, 0, 1}) {
        m_Cmd[i] = nombrar(new QPushButton(m_Fra[1]), "Cmd", i);
        m_Cmd[i]->setAutoDefault(false);
        colocar(m_Cmd[i], izquierdas[i], 1290, 1395, 405);
        connect(m_Cmd[i], &QPushButton::clicked, this, [this, i] { Cmd_Click(i); });
    }
}

void F_CARTAPAGO::showEvent(QShowEvent* event) {
    Cargar();
    Formulario::showEvent(event);
    m_Cmd[0]->setFocus();
}

void F_CARTAPAGO::Cargar() {
    platform::TrapSteps paso("Form Load");
    // Left set from an earlier showing, it would make closeEvent keep that old answer when the
    // window is closed without a button.
    m_booPorBoton = false;
    // Any value other than "C" selects the Basque texts; textIn takes true for Basque.
    const bool cas = strIdioma == "C";
    paso([&] {
        setWindowTitle(platform::kSuiteTitle);
        m_Lbl[1]->setText(q(platform::textIn(!cas, platform::Txt::CartaPagoSinDomiciliacion)));
        m_Lbl[2]->setText(cas ? "¿Desea Continuar?" : "Jarraitu nahi al duzu?");
        m_Cmd[0]->setText(cas ? "&SI" : "&Bai");
        m_Cmd[1]->setText(cas ? "&NO" : "&Ez");
        m_Cmd[2]->setText(cas ? "Si a &Todo" : "&Danak Baiezkoa");
    });
    paso([&] { m_Cmd[2]->setVisible(!booSiUnica); });
    // The lines of an earlier showing go; the design-time pair stays.
    while (m_LblDescripcion.size() > 1) {
        // Deleting a label also takes it out of its parent frame. Both vectors must shrink
        // together, since the loop tests the size of only one.
        delete m_LblDescripcion.back();
        delete m_LblIdentificativo.back();
        m_LblDescripcion.pop_back();
        m_LblIdentificativo.pop_back();
    }
    const long n = colMensajes.isNothing() ? 0 : colMensajes.Count();
    for (long i = 1; i <= n; ++i)
        paso([&] {
            vb::Collection item = vb::Collection::from(colMensajes.Item(i));
            QLabel* descripcion = m_LblDescripcion.front();
            QLabel* identificativo = m_LblIdentificativo.front();
            if (i > 1) {
                QLabel* antD = m_LblDescripcion.back();
                QLabel* antI = m_LblIdentificativo.back();
                descripcion = nombrar(new QLabel(m_Fra[0]), "LblDescripcion", static_cast<int>(i - 1));
                identificativo = nombrar(new QLabel(m_Fra[0]), "LblIdentificativo", static_cast<int>(i - 1));
                descripcion->setPalette(antD->palette());
                identificativo->setPalette(antI->palette());
                // Each new line hangs from the last one: tops run 225, 470, 715, that is 195 of
                // height plus 50 of gap. Reading back twips rather than pixels keeps rounding from
                // adding up.
                colocar(descripcion, twips(antD, "Left"), twips(antD, "Top") + twips(antD, "Height") + 50,
                        twips(antD, "Width"), twips(antD, "Height"));
                colocar(identificativo, twips(antI, "Left"), twips(antI, "Top") + twips(antI, "Height") + 50,
                        twips(antI, "Width"), twips(antI, "Height"));
                m_LblDescripcion.push_back(descripcion);
                m_LblIdentificativo.push_back(identificativo);
            }
            descripcion->setText(q(vb::CStr(item.Item(1))));
            identificativo->setText(q(vb::CStr(item.Item(2))));
            // The parent is already visible during showEvent, and Qt keeps a child added then
            // hidden until it is shown.
            descripcion->show();
            identificativo->show();
        });
    paso([&] {
        // Three lines give (195 + 50) * 2 = 490: the upper panel becomes 985 high, the lower one
        // starts at 1120 and the window is 3025 high. One line gives 0, the design itself.
        const int32_t crece = (twips(m_LblDescripcion.front(), "Height") + 50) * static_cast<int32_t>(n - 1);
        auto marco = platform::ui::controlOf(m_Fra[0]);
        marco->Height(495 + crece);
        platform::ui::controlOf(m_Fra[1])->Top(630 + crece);
        setFixedSize(twipsToPixels(kAnchoVentana), twipsToPixels(kAltoVentana + crece));
    });
}

void F_CARTAPAGO::Cmd_Click(int p_intIndice) {
    platform::trapShow("Click Boton", [&] {
        m_intBoton = static_cast<int16_t>(p_intIndice);
        // Set before close(), because closeEvent runs inside it and would otherwise turn the
        // answer into 1.
        m_booPorBoton = true;
        close();
    });
}

void F_CARTAPAGO::closeEvent(QCloseEvent* event) {
    // Closed without a button: the answer is no.
    if (!m_booPorBoton) m_intBoton = 1;
    Formulario::closeEvent(event);
}

}  // namespace filing::ui
