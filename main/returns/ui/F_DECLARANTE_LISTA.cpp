/*
 * Runs the window that lists the taxpayers and starts the work on the selected one. The first show
 * connects the list control to the databases and loads it; later activations only refresh the
 * record count text. Buttons and the double click meet in cmd_Click, which checks the selection,
 * takes the lock where needed, runs the action and releases the lock. AbrirDetalle waits for the
 * detail window by pumping events, so this window can be used or even destroyed meanwhile:
 * m_booOcupada and the QPointer guards exist for that. After a change the list is reloaded and
 * placed on the taxpayer concerned.
 */
#include "main/returns/ui/F_DECLARANTE_LISTA.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QThread>

#include "common/UTL_FIC.h"
#include "main/list/ui/ctrlLista.h"
#include "main/returns/ui/DocumentosAdjuntos.h"
#include "main/returns/ui/F_DECLARANTE.h"
#include "main/returns/ui/F_NIF.h"
#include "main/returns/ui/VentanasComunes.h"
#include "main/returns/ui/clsModNifPrivada.h"
#include "main/startup/FicherosPrograma.h"
#include "main/startup/ZEPRA_MAIN.h"
#include "main/startup/clsGestorRed.h"
#include "platform/App.h"
#include "platform/ErrorTrap.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"
#include "platform/ui/Twips.h"
#include "runtime/Strings.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsGestorPantallas.h"

namespace returns::ui {

namespace Z = startup::ZEPRA_MAIN;
using platform::ui::colocarTwips;
using platform::ui::nombrar;

namespace {

// Names the network lock and also the record inside the detail window's Datos, so it must stay
// equal to the key F_DECLARANTE uses.
constexpr const char* kDeclarante = "DECLARANTE";
// The identifier's column in the list; in a taxpayer's record the same value is called NIF.
constexpr const char* kClaveNif = "C010_NIF";

// One turn of a wait: events are handled first, so the windows stay alive, and the sleep keeps the
// loop from using the processor without pause. Anything may happen in those events, including the
// end of the calling window.
void esperar100ms() {
    QApplication::processEvents();
    QThread::msleep(100);
}

}  // namespace

F_DECLARANTE_LISTA::F_DECLARANTE_LISTA(QWidget* parent) : Formulario(parent) {
    setObjectName("F_DECLARANTE_LISTA");
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(platform::ui::twipsToPixels(9480), platform::ui::twipsToPixels(6600));
    setMinimumSize(size());

    fra = nombrar(new QFrame(this), "fra", 0);
    colocarTwips(fra, 120, 120, 9240, 6000);
    lblTitulo = nombrar(new QLabel("Lista de Declarantes", fra), "lblTitulo", 0);
    colocarTwips(lblTitulo, 120, 60, 7200, 375);
    tituloGrande(lblTitulo);

    grdDeclarantes = nombrar(new list::ctrlLista(fra), "grdDeclarantes");
    colocarTwips(grdDeclarantes, 120, 480, 7215, 5400);
    grdDeclarantes->FilasPagina(18);
    grdDeclarantes->WidthLista(7215);
    grdDeclarantes->HeightLista(4170);
    // The same 224 in all three colour bytes gives a light grey whichever order the bytes are read
    // in.
    grdDeclarantes->BackColor(224 | (224 << 8) | (224 << 16));

    const char* captions[7] = {"&Nuevo", "&Modificar",     "&Borrar",        "&Declaraciones",
                               "&Salir", "Modificar N&if", "&Otras Opciones"};
    // Captions and handlers go by button index, and this table alone sets the rows: row 3 holds
    // button 5, at 480 + 3 * 540 = 2100.
    const int orden[7] = {0, 1, 2, 5, 3, 6, 4};  // top to bottom
    for (int fila = 0; fila < 7; ++fila) {
        const int i = orden[fila];
        cmd[i] = nombrar(new QPushButton(captions[i], fra), "cmd", i);
        colocarTwips(cmd[i], 7440, 480 + fila * 540, 1680, 390);
        connect(cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    // The exit button leaves its row at 3720 for the bottom: 5490 + 390 = 5880, level with the
    // lower edge of the list at 480 + 5400.
    colocarTwips(cmd[4], 7440, 5490, 1680, 390);

    mnuOtrasOpciones = nombrar(new QMenu(this), "mnuOtrasOpciones");
    // The entries start at 1, so slot 0 stays null, and the number goes on unchanged to
    // MostrarDocumentoAdjunto.
    for (int i = 1; i <= 3; ++i) {
        mnuDAdjuntos[i] = nombrar(mnuOtrasOpciones->addAction(QString()), "mnuDAdjuntos", i);
        connect(mnuDAdjuntos[i], &QAction::triggered, this, [this, i] { mnuDAdjuntos_Click(i); });
    }

    // A double click is the same as Modify, with the same checks and the same lock.
    connect(grdDeclarantes, &list::ctrlLista::DblClick, this, [this] { cmd_Click(1); });
    connect(grdDeclarantes, &list::ctrlLista::BeforePrint, this, [this] { grdDeclarantes_BeforePrint(); });
}

F_DECLARANTE_LISTA::~F_DECLARANTE_LISTA() = default;

std::string F_DECLARANTE_LISTA::strTitulo() const { return lblTitulo->text().toStdString(); }

void F_DECLARANTE_LISTA::showEvent(QShowEvent* event) {
    Formulario::showEvent(event);
    // Loading waits for the first show because the opener sets strIdioma, strNif and
    // booSeleccionar after construction.
    if (!m_booCargada) {
        m_booCargada = true;
        Form_Load();
    }
    Form_Activate();
}

void F_DECLARANTE_LISTA::changeEvent(QEvent* event) {
    Formulario::changeEvent(event);
    // Qt sends this event on gaining and on losing the activation, so isActiveWindow picks the
    // gain. Before the load there is nothing to refresh.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_booCargada) Form_Activate();
}

void F_DECLARANTE_LISTA::Form_Load() {
    const char* titulo = "Carga Formulario";
    platform::trapShow(titulo, [&] {
        auto def =
            Z::gobjGestorPantallas->Definiciones().Item("F_DECLARANTE_LISTA").as<screens::clsDefinicionPantalla>();
        if (def) def->booInicializarPantalla(formRef(), strIdioma, false);
    });
    booActivo = true;
    // Each step has its own trap, so one that fails is reported and the rest still run. The
    // connections, form and language are given before the list is configured, and the data is
    // loaded last.
    platform::trapShow(titulo, [&] {
        grdDeclarantes->BDRead(Z::gobjBDLectura->Dtb());
        grdDeclarantes->BDWrite(Z::gobjBDEscritura->Dtb());
    });
    platform::trapShow(titulo, [&] {
        grdDeclarantes->objFormulario(formRef());
        grdDeclarantes->Idioma(strIdioma);
    });
    platform::trapShow(titulo, [&] { grdDeclarantes->ConfigurarLista("LST01_ITEM"); });
    platform::trapShow(titulo, [&] {
        // These are the five buttons for which cmd_Click needs a selected row. New and Exit are
        // left out, as they also work on an empty list.
        for (int16_t n : {1, 2, 5, 3, 6}) grdDeclarantes->AddControlDependiente("CMD", n);
    });
    platform::trapShow(titulo, [&] {
        // The list order lives in the program's one INI file.
        grdDeclarantes->FicheroINI(UTL_FIC::strComponerRuta(platform::App::instance().path(), startup::kFicheroINI));
    });
    platform::trapShow(titulo, [&] { grdDeclarantes->booEstablecerOrden("C020_NOMBRE", {}, "ASC"); });
    // Every taxpayer has its person (the related record is required): the taxpayers' table
    // counts the list without the join.
    grdDeclarantes->strSQLContar("SELECT COUNT(*) FROM DECLARANTES");
    platform::trapShow(titulo, [&] { grdDeclarantes->CargarDatos(true, true); });
    m_booPrimeraActivacion = true;
}

void F_DECLARANTE_LISTA::Form_Activate() {
    platform::trapQuiet([&] {
        QApplication::processEvents();
        grdDeclarantes->strNumRegistros(vb::Trim(Z::varObtenerMensaje("PAN", 53, strIdioma)));
        if (!m_booPrimeraActivacion) return;
        // Dropped before the wait below, which handles events: an activation arriving there would
        // otherwise place the list a second time.
        m_booPrimeraActivacion = false;
        if (!booSeleccionar) return;
        esperar100ms();
        vb::Collection seleccion = vb::Collection::New();
        grdDeclarantes->InicializarColeccionSeleccion(seleccion);
        // Only the identifier column is filled in, so the row is looked for by that value.
        grdDeclarantes->ModificarCampoElementoSel(seleccion, kClaveNif, strNif);
        grdDeclarantes->Posicionar(seleccion);
    });
}

void F_DECLARANTE_LISTA::resizeEvent(QResizeEvent* event) {
    Formulario::resizeEvent(event);
    platform::trapShow("Carga...", [&] {
        const int izq = (width() - fra->width()) / 2;
        // As in the detail window, the frame is centred, raised by one button height and held at 0
        // when the window is too small.
        const int arriba = (height() - fra->height()) / 2 - cmd[0]->height();
        fra->move(std::max(0, izq), std::max(0, arriba));
    });
}

void F_DECLARANTE_LISTA::closeEvent(QCloseEvent* event) {
    booActivo = false;
    Formulario::closeEvent(event);
    cerrarMarco(this);
}

bool F_DECLARANTE_LISTA::booNifSeleccionado(std::string& p_strNif) const {
    // Emptied first, so a false result never leaves an earlier identifier with the caller. No
    // rows, a null selection and an empty one all give false.
    p_strNif.clear();
    if (grdDeclarantes->lngNumRegistros() < 1) return false;
    const vb::Collection& sel = grdDeclarantes->colElementoSeleccionado();
    if (!sel || sel.Count() == 0) return false;
    p_strNif = vb::CStr(sel.Item(kClaveNif));
    return true;
}

void F_DECLARANTE_LISTA::HabilitarBotones(bool p_booHabilitar) {
    for (auto* b : cmd) b->setEnabled(p_booHabilitar);
    grdDeclarantes->setEnabled(p_booHabilitar);
}

void F_DECLARANTE_LISTA::cmd_Click(int p_intIndex) {
    // Disabled buttons stop the user, but this method is public and also serves the double click,
    // so the flag refuses any call while a detail window is open, Exit included.
    if (m_booOcupada) return;
    if (p_intIndex == 4) {
        close();
        return;
    }
    platform::TrapSteps paso("Lista de Declarantes");
    std::string nif;
    // New goes on with an empty identifier; the other actions end silently without a selected row.
    if (p_intIndex != 0 && !booNifSeleccionado(nif)) return;
    if (p_intIndex >= 1 && p_intIndex <= 3) {
        vb::Collection existe;
        bool cargado = false;
        // The list may be older than the database, so the taxpayer is looked up before it is
        // locked. If it is gone, or the read failed, a message says so and the list is loaded
        // again.
        paso([&] { cargado = m_objDeclarante.booBAS_MEM(existe, nif); });
        if (!cargado) {
            AvisarRegistro(kRegistroNoEncontrado, strIdioma, strTitulo());
            paso([&] { grdDeclarantes->CargarDatos(true); });
            return;
        }
        // Starts as false, so a step that fails counts as a lock not obtained and the action does
        // not start.
        bool bloqueado = false;
        paso([&] { bloqueado = booBloquearDeclarante(nif, strIdioma, strTitulo()); });
        if (!bloqueado) return;
    }
    // The actions below handle events for as long as their windows are open, and this window may
    // be destroyed in that time; the code after them asks this pointer before touching a member.
    QPointer<F_DECLARANTE_LISTA> yo(this);
    switch (p_intIndex) {
    case 0:
    case 1: paso([&] { AbrirDetalle(p_intIndex == 1, nif); }); break;
    case 2:
        // The return after a No leaves only the lambda, so the lock is still released below the
        // switch.
        paso([&] {
            // No is the default: Enter alone deletes nothing.
            if (platform::MsgBox(strPreguntaBorrar(nif), platform::Buttons::YesNo, platform::Icon::Question,
                                 Z::varObtenerMensaje("PAN", 10, strIdioma), 2, strIdioma) != platform::Answer::Yes)
                return;
            vb::Collection registro;
            m_objDeclarante.booBAS_MEM(registro, nif);
            m_objDeclarante.booEliminar(registro, strIdioma);
            grdDeclarantes->CargarDatos(true, true);
            grdDeclarantes->Posicionar(grdDeclarantes->colElementoSeleccionado());
        });
        break;
    case 3:
        paso([&] {
            vb::Collection declarante, declaracion;
            m_objDeclarante.booBAS_MEM(declarante, nif);
            // The callback gets the taxpayer as it is now in the database and a blank return.
            m_objDeclaracion.booNueva(declaracion);
            if (ListaDeclaraciones) ListaDeclaraciones(declarante, declaracion);
        });
        // The lock stays while the returns list is open; the main window releases it.
        if (yo) close();
        return;
    case 5: paso([&] { ModificarNif(nif); }); break;
    // Under its button, whether pressed with the mouse or by its access key.
    case 6: paso([&] { mnuOtrasOpciones->popup(cmd[6]->mapToGlobal(QPoint(0, cmd[6]->height()))); }); break;
    default: break;
    }
    // Every case that breaks out of the switch ends here, whether its action succeeded or failed.
    // Without a network manager there is nothing to release.
    if (yo && Z::gobjGestorRed) paso([&] { Z::gobjGestorRed->Desbloquear(kDeclarante, ""); });
}

// The delete question, and after it how many returns go with the taxpayer when it has any.
std::string F_DECLARANTE_LISTA::strPreguntaBorrar(const std::string& p_strNif) {
    std::string texto = Z::varObtenerMensaje("PAN", 2, strIdioma);
    // With no returns the question stands alone, one return adds the singular line, and 3 returns
    // add the plural line with the number 3.
    const int32_t n = m_objDeclarante.lngDeclaraciones(p_strNif);
    // In the window's language, as the question above it.
    const bool euskera = strIdioma == "E";
    if (n == 1) texto += "\n" + platform::textIn(euskera, platform::Txt::DeclaranteBorraSuDeclaracion);
    if (n > 1) texto += "\n" + platform::textIn(euskera, platform::Txt::DeclaranteBorraSusDeclaraciones, n);
    return texto;
}

void F_DECLARANTE_LISTA::AbrirDetalle(bool p_booModificar, const std::string& p_strNif) {
    vb::Collection registro;
    m_objDeclarante.booBAS_MEM(registro, p_strNif);
    QPointer<F_DECLARANTE> detalle = new F_DECLARANTE;
    detalle->strIdioma = strIdioma;
    // For a new taxpayer Datos is left empty, which is how the detail window knows; whatever the
    // read above gave is then not used.
    if (p_booModificar) detalle->Datos.Add(registro, kDeclarante);
    QPointer<F_DECLARANTE_LISTA> yo(this);
    // Set before the window is shown, since events are handled from then on.
    m_booOcupada = true;
    HabilitarBotones(false);
    QMdiSubWindow* marco = mostrarHijo(this, detalle);
    if (detalle && alAbrirDetalle) alAbrirDetalle(*detalle);
    while (detalle && detalle->booActivo) esperar100ms();
    // If the list window went away during the wait, none of its members may be used any more.
    if (!yo) return;
    m_booOcupada = false;
    HabilitarBotones(true);
    if (!detalle) return;
    vb::Collection seleccion = vb::Collection::New();
    // The identifier comes from the saved data, so a new taxpayer can be found in the reloaded
    // list. After a Cancel the collection stays empty and is not used.
    if (detalle->DatosGrabados) {
        grdDeclarantes->InicializarColeccionSeleccion(seleccion);
        grdDeclarantes->ModificarCampoElementoSel(seleccion, kClaveNif,
                                                  vb::CStr(detalle->DatosGrabados->Sub(kDeclarante).Item("NIF")));
    }
    if (detalle->booAceptar) {
        grdDeclarantes->CargarDatos(true, true);
        grdDeclarantes->Posicionar(seleccion);
    }
    // The detail window does not delete itself on closing, so it goes here, with its frame when it
    // has one, and only after its results have been read.
    if (marco)
        marco->deleteLater();
    else
        detalle->deleteLater();
}

void F_DECLARANTE_LISTA::ModificarNif(std::string& p_strNif) {
    vb::Collection seleccion = vb::Collection::New();
    const std::string anterior = p_strNif;
    // Only a change given up in the window turns this off. If exclusive access is refused or the
    // step fails, the list is still loaded again.
    bool recargar = true;
    // A change of identifier needs the database to itself. Without a network manager there is no
    // one to ask and the change goes ahead.
    if (Z::gobjGestorRed && !Z::gobjGestorRed->booConectarAccesoExclusivo()) {
        platform::MsgBox(Z::varObtenerMensaje("PAN", 6, strIdioma), platform::Buttons::OK, platform::Icon::Information,
                         strTitulo());
    } else {
        platform::trapShow("Lista de Declarantes", [&] {
            clsModNifPrivada cambio;
            // The window is told which table and column to change and which message to show for a
            // duplicate.
            F_NIF& ventana = cambio.frmNif();
            ventana.strNif = p_strNif;
            ventana.strIdioma = strIdioma;
            ventana.intAppRevision = static_cast<int16_t>(platform::App::instance().revision());
            ventana.strMensajeDup = Z::varObtenerMensaje("CLS", 3, strIdioma);
            ventana.strTabla = "DECLARANTES";
            ventana.strCampo = "NIF";
            cambio.ModificarNif();
            if (ventana.booModificado) {
                grdDeclarantes->InicializarColeccionSeleccion(seleccion);
                grdDeclarantes->ModificarCampoElementoSel(seleccion, kClaveNif, ventana.strNif);
                p_strNif = ventana.strNif;
            } else {
                recargar = false;
            }
        });
        // Outside the trap, so shared access comes back even when the change failed.
        if (Z::gobjGestorRed) Z::gobjGestorRed->booConectarAccesoCompartido();
    }
    QApplication::processEvents();
    if (recargar) {
        grdDeclarantes->CargarDatos(true, true);
        grdDeclarantes->Posicionar(seleccion);
    }
    // Told last, with shared access restored and the list reloaded, because the windows on the old
    // identifier may read the database in answer. The two values differ only after a real change.
    if (p_strNif != anterior && NifCambiado) NifCambiado(anterior, p_strNif);
}

void F_DECLARANTE_LISTA::grdDeclarantes_BeforePrint() {
    platform::trapQuiet([&] {
        // Set at each print, so the printed title is the text the label shows at that moment.
        grdDeclarantes->TipoImpresion(1);
        grdDeclarantes->strTituloImpresion(strTitulo());
        grdDeclarantes->strTituloModelo("130");
        grdDeclarantes->intTamañoFuenteImpresion(9);
    });
}

void F_DECLARANTE_LISTA::mnuDAdjuntos_Click(int p_intIndex) {
    std::string nif;
    if (!booNifSeleccionado(nif)) return;
    // The identifier is already in place, so if the name cannot be read the document still goes
    // out, with the name left empty. Nothing is changed here, so no lock is taken.
    InteresadoDocumento interesado{nif, {}};
    platform::trapShow("mnuDAdjuntos", [&] {
        vb::Collection registro;
        m_objDeclarante.booBAS_MEM(registro, nif);
        vb::Variant valor = std::string();
        Z::gobjGestorObjetos->RecuperarValor(kDeclarante, "NOMBRE", valor, registro);
        interesado.strNombre = vb::CStr(valor);
    });
    MostrarDocumentoAdjunto(p_intIndex, strIdioma, "mnuDAdjuntos", &interesado);
}

}  // namespace returns::ui
