/*
 * Runs the entry window for a single taxpayer. The constructor only builds the controls; the first
 * show loads the screen and the record, so the caller sets Datos and the language between the two.
 * PAN_MEM gathers the boxes into a fresh collection and MEM_PAN writes a collection into the
 * boxes; leaving a box after a change runs one after the other. Accept gathers, validates, locks a
 * stored taxpayer and saves, and an error noted on the way stops the rest. Datos keeps the record
 * as last read, with its fingerprint in m_strHuella for later comparisons.
 */
#include "main/returns/ui/F_DECLARANTE.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

#include "checks/clsValNIF.h"
#include "common/ui/ctlTextBox.h"
#include "main/returns/Grabacion.h"
#include "main/returns/ui/VentanasComunes.h"
#include "main/startup/FicherosPrograma.h"
#include "main/startup/ZEPRA_MAIN.h"
#include "platform/App.h"
#include "platform/ErrorTrap.h"
#include "platform/MessageBox.h"
#include "platform/ui/Twips.h"
#include "runtime/Strings.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsGestorPantallas.h"
#include "screens/clsInterfazPantalla.h"

namespace returns::ui {

namespace Z = startup::ZEPRA_MAIN;
using platform::ui::colocarTwips;
using platform::ui::nombrar;

namespace {

// Serves both as the key of the record inside Datos and as the object name given to the screen
// manager, so whoever fills Datos must use the same text.
constexpr const char* kObjeto = "DECLARANTE";

// Places one box: index, left, top, width (twips), all 315 high.
struct Caja {
    int indice;
    // The index is also the slot in txt, so it must stay below kCajas.
    int32_t izq, arriba, ancho;
};
// Places one label: index, left, top, width, height.
struct Etiqueta {
    int indice;
    int32_t izq, arriba, ancho, alto;
};

}  // namespace

F_DECLARANTE::F_DECLARANTE(QWidget* parent) : Formulario(parent) {
    setObjectName("F_DECLARANTE");
    // The caller reads booAceptar and DatosGrabados after the window has closed, so closing must
    // not delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    EnterComoTab(true);
    resize(platform::ui::twipsToPixels(7800), platform::ui::twipsToPixels(5100));
    setMinimumSize(size());

    fra[0] = nombrar(new QFrame(this), "fra", 0);
    colocarTwips(fra[0], 120, 120, 7560, 4680);
    lblTitulo = nombrar(new QLabel("Datos del declarante", fra[0]), "lblTitulo");
    colocarTwips(lblTitulo, 240, 120, 7080, 375);
    tituloGrande(lblTitulo);
    auto* linea = nombrar(new QFrame(fra[0]), "Line1");
    linea->setFrameShape(QFrame::HLine);
    colocarTwips(linea, 240, 540, 7080, 30);

    fra[1] = nombrar(new QFrame(fra[0]), "fra", 1);
    fra[1]->setFrameShape(QFrame::StyledPanel);
    // The inner frame ends at 2880 + 1200 = 4080, which leaves room for the buttons at 4200; those
    // end at 4590, inside the 4680 of the outer frame.
    colocarTwips(fra[1], 240, 2880, 7080, 1200);

    // Labels 0 to 6 stand over the boxes of the same index, but in the inner frame label n + 1
    // stands over box n: label 15 and box 14 both start at 120, label 18 and box 17 at 2640. Label
    // 14 has no box.
    const Etiqueta etiquetas[] = {
        {0, 240, 720, 1500, 255},  {1, 1920, 720, 5400, 255},  {2, 240, 1440, 4440, 255},  {3, 4800, 1440, 2520, 255},
        {4, 240, 2160, 1440, 255}, {5, 1800, 2160, 2760, 255}, {6, 4680, 2160, 2640, 255}, {15, 120, 120, 900, 255},
        {16, 1080, 120, 960, 255}, {17, 2100, 120, 480, 255},  {18, 2640, 120, 1680, 255}, {14, 4440, 120, 2520, 960},
    };
    for (const auto& e : etiquetas) {
        // From index 14 on, positions count from the corner of the inner frame, not of the outer
        // one.
        QWidget* padre = e.indice >= 14 ? fra[1] : fra[0];
        auto* l = nombrar(new QLabel(padre), "lbl", e.indice);
        colocarTwips(l, e.izq, e.arriba, e.ancho, e.alto);
        if (e.indice == 14) {
            l->setWordWrap(true);
            l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        }
    }
    const Caja cajas[] = {
        {0, 240, 975, 1500},  {1, 1920, 975, 5400},  {2, 240, 1695, 4440},  {3, 4800, 1695, 2520},
        {4, 240, 2415, 1440}, {5, 1800, 2415, 2760}, {6, 4680, 2415, 2640}, {14, 120, 375, 900},
        {15, 1080, 375, 960}, {16, 2100, 375, 480},  {17, 2640, 375, 1680},
    };
    // Tab order follows the table: identifier, name, address, phone, then the bank account.
    QWidget* anterior = nullptr;
    // The connections are made once per box, and the index tells the shared handlers which box
    // spoke.
    for (const auto& c : cajas) {
        QWidget* padre = c.indice >= 14 ? fra[1] : fra[0];
        txt[c.indice] = nombrar(new common::ctlTextBox(padre), "txt", c.indice);
        colocarTwips(txt[c.indice], c.izq, c.arriba, c.ancho, 315);
        // The table is gone when the constructor returns, so the handlers hold their own copy of
        // the index.
        const int i = c.indice;
        connect(txt[i], &common::ctlTextBox::Change, this, [this, i] { txt_Change(i); });
        connect(txt[i], &common::ctlTextBox::LostFocus, this, [this, i] { txt_LostFocus(i); });
        // The first box has no predecessor, hence the null test; each later one is chained to the
        // box before it.
        if (anterior) QWidget::setTabOrder(anterior, txt[i]);
        anterior = txt[i];
    }
    // The buttons go on with the same chain: last box, Accept, Cancel.
    for (int i = 0; i < 2; ++i) {
        cmd[i] = nombrar(new QPushButton(i == 0 ? "&Aceptar" : "&Cancelar", fra[0]), "cmd", i);
        colocarTwips(cmd[i], i == 0 ? 4800 : 6120, 4200, 1200, 390);
        connect(cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
        QWidget::setTabOrder(anterior, cmd[i]);
        anterior = cmd[i];
    }
}

// The boxes lose the focus as the window's children go: they no longer reach the window.
F_DECLARANTE::~F_DECLARANTE() {
    // Slots 7 to 13 stay null, as the table in the constructor has no box for them.
    for (auto* t : txt)
        if (t) t->disconnect(this);
}

// A window can be shown more than once, but a second load would overwrite what has been typed, so
// m_booCargada lets only the first show load.
void F_DECLARANTE::showEvent(QShowEvent* event) {
    Formulario::showEvent(event);
    if (!m_booCargada) {
        m_booCargada = true;
        Form_Load();
    }
    Form_Activate();
}

void F_DECLARANTE::Form_Load() {
    platform::trapShow("Carga de Pantalla", [&] {
        auto def = Z::gobjGestorPantallas->Definiciones().Item(strNombre).as<screens::clsDefinicionPantalla>();
        if (def) def->booInicializarPantalla(formRef(), strIdioma, false);
    });
    platform::trapShow("Carga de Pantalla", [&] {
        Z::gobjGestorPantallas->InicializarInterfaz(formRef(), *Z::gobjGestorObjetos, strNombre, strIdioma);
    });
    // The opener polls this flag once the window is shown, so it goes up during the first show,
    // even when a step above failed.
    booActivo = true;
    platform::trapShow("Carga de Pantalla", [&] {
        // An empty Datos is the sign of a new taxpayer. The new record is put into Datos at once,
        // so from here on m_booAlta, not the count, tells the two cases apart.
        if (Datos.Count() == 0) {
            vb::Collection registro = vb::Collection::New();
            m_objDeclarante.booNuevo(registro);
            Datos.Add(registro, kObjeto);
            m_booAlta = true;
        } else {
            // Taken from the record before it reaches the boxes, so it stands for what was read
            // and not for what the user types.
            m_strHuella = Grabacion::strHuella(Datos.Sub(kObjeto));
            Z::gobjGestorPantallas->DesHabilitar(kObjeto, "NIF", formRef(), strNombre, false);
        }
    });
    platform::trapShow("Carga de Pantalla", [&] { MEM_PAN(Datos); });
}

void F_DECLARANTE::Form_Activate() {
    // The focus is placed once; a later show must not pull the user out of the box in use.
    if (m_booActivado) return;
    m_booActivado = true;
    platform::trapQuiet(
        [&] { Z::gobjGestorPantallas->Enfocar(kObjeto, m_booAlta ? "NIF" : "NOMBRE", formRef(), strNombre); });
}

void F_DECLARANTE::PAN_MEM(vb::Collection& p_colDatos) {
    platform::trapShow("PAN->MEM", [&] {
        // Whatever the caller passed is replaced by a new record, which the boxes then fill. Datos
        // is not touched, so strNifRegistro goes on giving the identifier that was read.
        p_colDatos = vb::Collection::New();
        vb::Collection registro = vb::Collection::New();
        m_objDeclarante.booNuevo(registro);
        p_colDatos.Add(registro, kObjeto);
        auto interfaz = Z::gobjGestorPantallas->Interfaces().Item(strNombre).as<screens::clsInterfazPantalla>();
        if (interfaz) interfaz->booPAN_MEM(formRef(), p_colDatos, *Z::gobjGestorObjetos, strIdioma);
    });
}

void F_DECLARANTE::MEM_PAN(const vb::Collection& p_colDatos) {
    platform::trapShow("MEM->PAN", [&] {
        auto interfaz = Z::gobjGestorPantallas->Interfaces().Item(strNombre).as<screens::clsInterfazPantalla>();
        if (interfaz) interfaz->booMEM_PAN(formRef(), p_colDatos, *Z::gobjGestorObjetos, strIdioma);
    });
    // Cleared after the fill, so that a Change raised while the boxes are written does not count
    // as typing. The flag therefore tells of changes since the last fill, not since the last save.
    m_booModificado = false;
    m_booNifModificado = false;
}

void F_DECLARANTE::txt_Change(int p_intIndex) {
    m_booModificado = true;
    if (p_intIndex == 0) m_booNifModificado = true;
}

void F_DECLARANTE::txt_LostFocus(int p_intIndex) {
    // A box emptied and refocused here loses the focus again only after this handler.
    static thread_local bool enCurso = false;
    // The flag is static, so it holds for all windows of this class on the thread while one of
    // them handles a box. Once closeEvent has begun, a box losing the focus must not bring up the
    // duplicate message.
    if (enCurso || m_booDescargada) return;
    enCurso = true;
    platform::trapQuiet([&] {
        // Only a new taxpayer's identifier is checked: a stored one's box is locked, and the
        // identifier it shows is the record's own, never another's.
        if (p_intIndex == 0 && m_booAlta) {
            // The typed text goes through clsValNIF with automatic format and comes back into the
            // box. The flag drops after that write, which may itself raise Change.
            if (m_booNifModificado) {
                checks::clsValNIF nif;
                nif.booAutoFormato(true);
                nif.strValor(txt[0]->Text());
                txt[0]->Text(nif.strValor());
                m_booNifModificado = false;
            }
            // Runs whenever a new taxpayer's identifier box is left, changed or not, and after the
            // formatting, so the text looked up is the one the box shows.
            auto rs = Z::gobjBDEscritura->Dtb()->query("SELECT NIF FROM DECLARANTES WHERE NIF = ?", {txt[0]->Text()});
            if (!rs->eof()) {
                platform::MsgBox(Z::varObtenerMensaje("CLS", 3, strIdioma), platform::Buttons::OK,
                                 platform::Icon::Information, startup::kTituloAplicacion);
                txt[0]->Text("");
                txt[0]->Enfocar();
            }
        }
        // The round trip through a local collection shows the values as the screen interface took
        // them. MEM_PAN clears the flag, so moving on without typing skips this.
        if (m_booModificado) {
            vb::Collection refresco;
            PAN_MEM(refresco);
            MEM_PAN(refresco);
        }
    });
    enCurso = false;
}

void F_DECLARANTE::cmd_Click(int p_intIndex) {
    // Events still queued are delivered before the boxes are read.
    QApplication::processEvents();
    bool error = false;
    booAceptar = false;
    if (p_intIndex == 1) {
        close();
        return;
    }
    if (p_intIndex != 0) return;
    vb::Collection datos;
    error = !platform::trapShow("Acción", [&] { PAN_MEM(datos); });
    if (!error) {
        std::string propiedad;
        // trapShow gives false when the step failed, and the right side of the || then sets error.
        // A refusal by booValidar sets it inside the step, and the focus moves only when a
        // property was named.
        platform::trapShow("Acción",
                           [&] {
                               const auto revision = static_cast<int16_t>(platform::App::instance().revision());
                               if (!m_objDeclarante.booValidar(datos, propiedad, strIdioma, revision)) {
                                   error = true;
                                   if (!vb::Trim(propiedad).empty())
                                       Z::gobjGestorPantallas->Enfocar(kObjeto, vb::Trim(propiedad), formRef(),
                                                                       strNombre);
                               }
                           }) ||
            (error = true);
    }
    // A stored taxpayer is saved only under its lock, which another workstation may have taken
    // since this window opened.
    if (!error && !m_booAlta)
        platform::trapShow(
            "Acción",
            [&] { error = !booBloquearDeclarante(strNifRegistro(), strIdioma, windowTitle().toStdString()); }) ||
            (error = true);
    if (!error) {
        platform::trapShow("Acción",
                           [&] {
                               bool importacion = false;
                               // The fingerprint goes along so that the save can tell whether the
                               // stored taxpayer is still the one this window read.
                               if (!m_objDeclarante.booMEM_BAS(datos, m_booAlta, strIdioma, importacion, &m_strHuella))
                                   error = true;
                           }) ||
            (error = true);
    }
    // A failed attempt leaves no saved data behind, and the window stays open for another try.
    DatosGrabados.reset();
    if (!error) {
        DatosGrabados = datos;
        // Both results are in place before close(), whose closeEvent lowers the flag the caller
        // polls.
        booAceptar = true;
        close();
    }
}

std::string F_DECLARANTE::strNifRegistro() const {
    // Callers take an empty result as "no stored taxpayer". The value comes from Datos and not
    // from the box, and it also stays empty when the lookup fails.
    if (m_booAlta || !Datos.Exists(kObjeto)) return {};
    vb::Variant nif = std::string();
    platform::trapQuiet([&] { Z::gobjGestorObjetos->RecuperarValor(kObjeto, "NIF", nif, Datos.Sub(kObjeto)); });
    return vb::CStr(nif);
}

void F_DECLARANTE::ComprobarRegistro() {
    const std::string nif = strNifRegistro();
    if (nif.empty() || m_booDescargada) return;
    const std::string ahora = m_objDeclarante.strHuella(nif);
    // False means there is nothing to read again, so only a changed record that still exists goes
    // on to LeerRegistro.
    if (!booRegistroCambiado(*this, ahora, m_strHuella, strIdioma)) return;
    LeerRegistro(nif);
}

void F_DECLARANTE::LeerRegistro(const std::string& p_strNif) {
    platform::trapShow("Carga de Pantalla", [&] {
        vb::Collection registro;
        // The record is read before the old one leaves Datos, so an error raised by the read keeps
        // the old one. Both callers have found an identifier in Datos first, so there is a record
        // to remove.
        m_objDeclarante.booBAS_MEM(registro, p_strNif);
        Datos.Remove(kObjeto);
        Datos.Add(registro, kObjeto);
        m_strHuella = Grabacion::strHuella(registro);
        MEM_PAN(Datos);
    });
    AvisarRegistro(kRegistroReleido, strIdioma, windowTitle().toStdString());
}

bool F_DECLARANTE::booCambiarNif(const std::string& p_strNifAnterior, const std::string& p_strNifNuevo) {
    const std::string nif = strNifRegistro();
    // Both sides go through trimKey, so padding around a key does not hide a match. A new
    // taxpayer's window has no identifier and never matches.
    if (nif.empty() || m_booDescargada || vb::trimKey(nif) != vb::trimKey(p_strNifAnterior)) return false;
    LeerRegistro(p_strNifNuevo);
    return true;
}

void F_DECLARANTE::resizeEvent(QResizeEvent* event) {
    Formulario::resizeEvent(event);
    platform::trapShow("Carga...", [&] {
        // Centres the frame, raised by one button height and never beyond the top left corner.
        // With a height of 600, a frame of 312 and a button of 26, the top is 144 - 26 = 118; with
        // a height of 340 it would be 14 - 26 = -12, so 0.
        const int izq = (width() - fra[0]->width()) / 2;
        const int arriba = (height() - fra[0]->height()) / 2 - cmd[0]->height();
        fra[0]->move(std::max(0, izq), std::max(0, arriba));
    });
}

void F_DECLARANTE::closeEvent(QCloseEvent* event) {
    // Set before anything else, so that boxes losing the focus during the close find it already
    // up.
    m_booDescargada = true;
    booActivo = false;
    Formulario::closeEvent(event);
    cerrarMarco(this);
}

}  // namespace returns::ui
