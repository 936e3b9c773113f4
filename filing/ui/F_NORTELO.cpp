/*
 * Asks whether to open a web page, opens it on yes and remembers whether to ask again.
 * booConectarNortelo takes the texts and settings, shows the window without exec and turns its own
 * event loop until booActivo goes false. The buttons, the close box and Escape all clear
 * booActivo, and booSiPulsado carries the answer back. Only the buttons write the "Mostrar"
 * setting, which the next call reads first.
 */
#include "filing/ui/F_NORTELO.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QThread>

#include "common/UTL_FIC.h"
#include "common/UTL_FINI.h"
#include "platform/App.h"
#include "platform/ErrorTrap.h"
#include "platform/MessageBox.h"
#include "platform/Process.h"
#include "platform/Texts.h"
#include "platform/ui/Formulario.h"
#include "platform/ui/Twips.h"
#include "runtime/Strings.h"

namespace filing::ui {

using platform::trapIgnore;
using platform::ui::colocarTwips;
using platform::ui::nombrar;
using platform::ui::twipsToPixels;

const char* const F_NORTELO::kPaginaCas = "https://www.nortelo.eus/es/acceso";
const char* const F_NORTELO::kPaginaEus = "https://www.nortelo.eus/eu/sarbidea";

namespace {

// The reads in booConectarNortelo and the write in cmd_Click share this section, so an answer
// saved once is found by the next call.
const char* const kSeccion = "Nortelo";

QString q(const std::string& s) { return QString::fromStdString(s); }

// Only a value that vb::trimKey brings to exactly "S" counts as yes; anything else, an empty value
// included, is no.
bool marcaS(const std::string& valor) { return vb::trimKey(valor) == "S"; }

}  // namespace

F_NORTELO::F_NORTELO(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setWindowTitle("Nortelo");
    m_strFicheroConfiguracion = UTL_FIC::strComponerRuta(platform::App::instance().path(), "NORTELO.INI");
    Img = nombrar(new QLabel(this), "Img");
    Img->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(48, 48));
    lblPregunta = nombrar(new QLabel(this), "lblPregunta");
    QFont negrita = lblPregunta->font();
    negrita.setBold(true);
    lblPregunta->setFont(negrita);
    lblAviso = nombrar(new QLabel(this), "lblAviso");
    for (QLabel* l : {lblPregunta, lblAviso}) l->setWordWrap(true);
    cmd[0] = nombrar(new QPushButton(this), "cmd", 0);
    cmd[1] = nombrar(new QPushButton(this), "cmd", 1);
    chk = nombrar(new QCheckBox(this), "chk");
    lblCheck = nombrar(new QLabel(this), "lblCheck");
    // A QLabel has no clicked signal, so eventFilter watches the caption for mouse clicks.
    lblCheck->installEventFilter(this);
    // The caption's access key ticks the box.
    lblCheck->setBuddy(chk);
    colocarTwips(Img, 240, 540, 720, 720);
    colocarTwips(lblPregunta, 1110, 360, 5625, 660);
    colocarTwips(lblAviso, 1110, 1110, 5625, 420);
    colocarTwips(cmd[0], 2220, 1650, 1125, 465);
    colocarTwips(cmd[1], 3870, 1650, 1125, 465);
    colocarTwips(chk, 180, 2250, 255, 255);
    colocarTwips(lblCheck, 480, 2265, 4500, 255);
    setFixedSize(twipsToPixels(6900), twipsToPixels(2685));
    cmd[0]->setDefault(true);
    connect(cmd[0], &QPushButton::clicked, this, [this] { cmd_Click(0); });
    connect(cmd[1], &QPushButton::clicked, this, [this] { cmd_Click(1); });
}

// An empty text or file name leaves the member as it is, so the built-in wording, or that of an
// earlier call on the same window, stays in use.
bool F_NORTELO::booConectarNortelo(const std::string& p_strIdioma, const std::string& p_strMensajePregunta,
                                   const std::string& p_strMensajeCheck, const std::string& p_strMensajeAviso,
                                   const std::string& p_strFicheroConfiguracion) {
    bool resultado = false;
    trapIgnore([&] {
        if (!p_strFicheroConfiguracion.empty()) m_strFicheroConfiguracion = p_strFicheroConfiguracion;
        // Any language other than "E" falls back to "C", so the later tests need to know just two
        // values.
        m_strIdioma = std::string(vb::trimKey(p_strIdioma) == "E" ? "E" : "C");
        if (!p_strMensajePregunta.empty()) m_strPregunta = p_strMensajePregunta;
        if (!p_strMensajeCheck.empty()) m_strTextoCheck = p_strMensajeCheck;
        if (!p_strMensajeAviso.empty()) m_strAviso = p_strMensajeAviso;
        const std::string& f = m_strFicheroConfiguracion;
        m_booMostrarCheck = marcaS(UTL_FINI::strLeerINI(f, kSeccion, "MostrarCheck", "S"));
        // The default "S" means that a missing key leads to the question being asked.
        const bool mostrar = marcaS(UTL_FINI::strLeerINI(f, kSeccion, "Mostrar", "S"));
        // The current address goes in as the default, so a key that is absent keeps the built-in
        // page.
        m_strWWWCas = UTL_FINI::strLeerINI(f, kSeccion, "WWWCas", m_strWWWCas);
        m_strWWWEus = UTL_FINI::strLeerINI(f, kSeccion, "WWWEus", m_strWWWEus);
        // Cleared before the early return, so that a reused window does not keep the yes of an
        // earlier call.
        booSiPulsado = false;
        if (!mostrar) return;
        Form_Load();
        // A window that was closed before has this flag at false, and the loop below would end at
        // once without this line.
        booActivo = true;
        show();
        // Handling events may delete the window, for example together with its parent. The guarded
        // pointer then turns null, and the loop ends without reading a member of a deleted object.
        QPointer<F_NORTELO> yo(this);
        while (yo && booActivo) {
            // The pause keeps the wait from occupying the processor; events are handled at most
            // about 20 times a second.
            QThread::msleep(50);
            QApplication::processEvents();
        }
        resultado = yo && booSiPulsado;
    });
    return resultado;
}

void F_NORTELO::Form_Load() {
    platform::TrapSteps paso("", platform::Icon::None);
    paso([&] {
        lblPregunta->setText(q(m_strPregunta));
        lblCheck->setText(q(m_strTextoCheck));
        lblAviso->setText(q(m_strAviso));
    });
    paso([&] {
        const bool cas = m_strIdioma == "C";
        cmd[0]->setText(cas ? "&Sí" : "&Bai");
        cmd[1]->setText(cas ? "&No" : "&Ez");
    });
    // The caption is a widget of its own, so it is hidden along with the box. cmd_Click reads the
    // box even while it is hidden.
    paso([&] {
        chk->setVisible(m_booMostrarCheck);
        lblCheck->setVisible(m_booMostrarCheck);
    });
}

std::string F_NORTELO::strPaginaAcceso() const { return m_strIdioma == "E" ? m_strWWWEus : m_strWWWCas; }

bool F_NORTELO::booAbrirConProgramaAsociado(const std::string& p_strDireccion) {
    const char* const titulo = "Abrir con programa asociado";
    const std::string inicio = vb::LCase(vb::Left(vb::Trim(p_strDireccion), 8));
    if (inicio.rfind("http://", 0) != 0 && inicio.rfind("https://", 0) != 0) {
        platform::MsgBox(platform::text(platform::Txt::DireccionNoWeb, p_strDireccion), platform::Buttons::OK,
                         platform::Icon::Information, titulo);
        return false;
    }
    std::string error;
    if (!platform::openWithAssociatedProgram(vb::Trim(p_strDireccion), &error)) {
        // The system's own description is preferred; the general text is used only when it gives
        // none.
        if (error.empty()) error = platform::text(platform::Txt::DireccionNoSeAbre, p_strDireccion);
        platform::MsgBox(error, platform::Buttons::OK, platform::Icon::Information, titulo);
        return false;
    }
    return true;
}

void F_NORTELO::cmd_Click(int p_intIndice) {
    trapIgnore([&] {
        if (p_intIndice == 0) {
            // The window stays on top of others, so it is hidden first and does not cover the page
            // or a message box.
            hide();
            booAbrirConProgramaAsociado(strPaginaAcceso());
            QThread::msleep(100);
            // Records the choice, not the outcome: it is set even when the page could not be
            // opened.
            booSiPulsado = true;
        }
        // Written for both buttons and with the sense reversed, as a ticked box means "do not
        // ask": ticked gives "N", clear gives "S".
        UTL_FINI::EscribirINI(m_strFicheroConfiguracion, kSeccion, "Mostrar", chk->isChecked() ? "N" : "S");
    });
    // Stands outside the trap, so the loop in booConectarNortelo ends even when opening the page
    // or writing the file fails.
    booActivo = false;
    hide();
}

// Ends the waiting loop without touching the settings, so closing by the box counts as no and the
// question comes again.
void F_NORTELO::closeEvent(QCloseEvent* event) {
    booActivo = false;
    QDialog::closeEvent(event);
}

// Escape closes the window as its close box does.
void F_NORTELO::reject() {
    booActivo = false;
    QDialog::reject();
}

bool F_NORTELO::eventFilter(QObject* watched, QEvent* event) {
    // The event is still passed on below; toggling is an addition to the label's own handling.
    if (watched == lblCheck && event->type() == QEvent::MouseButtonRelease) chk->toggle();
    return QDialog::eventFilter(watched, event);
}

}  // namespace filing::ui
