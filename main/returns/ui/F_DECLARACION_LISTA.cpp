/*
 * Runs the list window around its grid controller. Form_Load sets up columns and the NIF condition
 * on the first show, so Datos must already hold the taxpayer by then. cmd_Click takes the chosen
 * row from the controller, passes it through the period dialog, the entry window or the deletion,
 * and then normally has RefrescarLista read the grid again. AbrirDeclaracion pumps events while
 * the entry window is active, so other handlers run in the middle of a command; m_booOcupada keeps
 * a second command out, and m_booCerrar puts off a close until the first one ends.
 */
#include "main/returns/ui/F_DECLARACION_LISTA.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QThread>

#include "main/returns/clsDeclarante.h"
#include "main/returns/ui/F_DECLARACION130.h"
#include "main/returns/ui/F_PERIODO.h"
#include "main/returns/ui/VentanasComunes.h"
#include "main/startup/ZEPRA_MAIN.h"
#include "platform/ErrorTrap.h"
#include "platform/MessageBox.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Twips.h"
#include "runtime/Strings.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsGestorPantallas.h"
#include "screens/ui/FlexGrid.h"
#include "screens/ui/clsControladorGrid.h"
#include "sqlgen/clsGestorConexSQL.h"

namespace returns::ui {

namespace Z = startup::ZEPRA_MAIN;
using platform::ui::colocarTwips;
using platform::ui::nombrar;

namespace {

// Doubles as the key of the return inside Datos and as the object name given to gobjGestorObjetos.
constexpr const char* kDeclaracion = "DEC130";
constexpr const char* kDeclarante = "DECLARANTE";
constexpr const char* kItem = "LST02_ITEM";
constexpr const char* kConexion = "LISTA_DECLARACIONES";

}  // namespace

// Builds the controls alone: Datos and strIdioma still have their defaults here, so whatever
// depends on them waits for Form_Load.
F_DECLARACION_LISTA::F_DECLARACION_LISTA(QWidget* parent)
    : Formulario(parent), m_objControlGrid(std::make_unique<screens::clsControladorGrid>()) {
    setObjectName("F_DECLARACION_LISTA");
    // close() is called from this object's own handlers, so closing must not delete it by itself.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(platform::ui::twipsToPixels(10650), platform::ui::twipsToPixels(6000));
    setMinimumSize(size());
    Fra = nombrar(new QFrame(this), "Fra", 0);
    colocarTwips(Fra, 120, 120, 10410, 5640);
    lblTitulo = nombrar(new QLabel("Lista de declaraciones", Fra), "lblTitulo", 0);
    colocarTwips(lblTitulo, 120, 60, 7000, 375);
    tituloGrande(lblTitulo);
    lblDat = nombrar(new QLabel("NOMBRE DEL DECLARANTE", Fra), "lblDat", 0);
    // As wide as the list below it (designed 6500): a name of sixty capitals is shown whole,
    // clear of the panel's right edge as of its left.
    colocarTwips(lblDat, 120, 480, 8250, 315);
    lblDat->setFrameShape(QFrame::StyledPanel);
    lblDat->setContentsMargins(0, 0, 4, 0);
    grdDEclaraciones = nombrar(new screens::FlexGrid(Fra), "grdDEclaraciones");
    colocarTwips(grdDEclaraciones, 120, 900, 8250, 4560);
    grdDEclaraciones->Cols(8);
    grdDEclaraciones->Rows(2);
    const char* captions[5] = {"&Nueva", "&Modificar", "&Borrar", "Modificar &Periodo", "&Salir"};
    for (int i = 0; i < 5; ++i) {
        cmd[i] = nombrar(new QPushButton(captions[i], Fra), "cmd", i);
        // The first four buttons step down by 540 from 900 (900, 1440, 1980, 2520). The last one
        // sits at 5070 so that its bottom, 5070 + 390 = 5460, lines up with the grid's, 900 +
        // 4560.
        colocarTwips(cmd[i], 8550, i == 4 ? 5070 : 900 + i * 540, 1740, 390);
        connect(cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    connect(grdDEclaraciones, &screens::FlexGrid::DblClick, this, [this] { cmd_Click(1); });
}

// Defined here because the header just forward-declares clsControladorGrid, and the unique_ptr
// needs the complete type to destroy it.
F_DECLARACION_LISTA::~F_DECLARACION_LISTA() = default;

void F_DECLARACION_LISTA::showEvent(QShowEvent* event) {
    Formulario::showEvent(event);
    // A window can be shown again after being hidden, and the columns and conditions must not be
    // added twice. The flag is set before Form_Load because loading pumps events.
    if (m_booCargada) return;
    m_booCargada = true;
    Form_Load();
}

void F_DECLARACION_LISTA::Form_Load() {
    platform::TrapSteps paso("Carga de la pantalla");
    paso([&] {
        auto def =
            Z::gobjGestorPantallas->Definiciones().Item("F_DECLARACION_LISTA").as<screens::clsDefinicionPantalla>();
        if (def) def->booInicializarPantalla(formRef(), strIdioma, false);
    });
    // The leading space stands in for a left margin, which the label has at 0.
    paso([&] { lblDat->setText(QString::fromStdString(" " + vb::CStr(Datos.Sub(kDeclarante).Item("NOMBRE")))); });
    paso([&] {
        auto& c = *m_objControlGrid;
        // Selection goes by a single field, which is why RefrescarLista hands over one value, the
        // return's CONTADOR.
        c.AddCampoSeleccion(1);
        // Modificar, Borrar and Modificar Periodo need a row. Nueva and Salir are left out so that
        // they still work on an empty list.
        for (int16_t n : {1, 2, 3}) c.AddControlDependiente("Cmd", n);
        c.AddCondicionConsulta("NIF", "=", Datos.Sub(kDeclarante).Item("NIF"), "");
        // Two columns carry the period name, one per language, and the other gets width 0. The
        // widths add up to 7650 in Castilian and 8150 otherwise, both within the grid's 8250;
        // widening a column has to respect that.
        const bool castellano = strIdioma == "C";
        // The result as wide as the largest amount, "-9.999.999.999.999,99", the period as its
        // longest name in the language ("Hirugarren hiruhilekoa"), the number as its heading
        // ("Zenbakia"); every cell of a row top-aligned.
        const int32_t anchos[8] = {castellano ? 900 : 1050, 0,    0,   1000, castellano ? 2000 : 0,
                                   castellano ? 0 : 2350,   2400, 1350};
        const int32_t alineaciones[8] = {3, 1, 1, 3, 0, 0, 6, 3};
        // The controller numbers columns from 1, the arrays from 0. The count must stay equal to
        // the Cols(8) set in the constructor.
        for (int i = 0; i < 8; ++i) c.AddColumna(i + 1, anchos[i], alineaciones[i]);
        c.Inicializar(*Z::gobjGestorPantallas, *Z::gobjGestorConexSQL, *Z::gobjBDEscritura, *Z::gobjGestorObjetos,
                      formRef(), kConexion, kItem, strIdioma, *grdDEclaraciones);
    });
    // Datos may name a return to select on opening. Both values start at 0, and an EJERCICIO still
    // at 0 makes the refresh select nothing.
    vb::Variant contador = int32_t(0), ejercicio = int32_t(0);
    paso([&] {
        Z::gobjGestorObjetos->RecuperarValor(kDeclaracion, "CONTADOR", contador, Datos.Sub(kDeclaracion));
        Z::gobjGestorObjetos->RecuperarValor(kDeclaracion, "EJERCICIO", ejercicio, Datos.Sub(kDeclaracion));
    });
    RefrescarLista(vb::CLng(ejercicio), vb::CLng(contador));
}

// Reads the grid again and selects the return numbered p_lngContador. p_lngEjercicio is just a
// switch: (2020, 15) selects return 15, while (0, 15) and (0, 0) select none. The steps are
// trapped separately so that a failed read still restores the cursor and the frame.
void F_DECLARACION_LISTA::RefrescarLista(int32_t p_lngEjercicio, int32_t p_lngContador) {
    platform::ui::Hourglass(true);
    platform::trapQuiet([&] { Fra->setEnabled(false); });
    platform::trapQuiet([&] {
        m_objControlGrid->ValoresSeleccion_RESET();
        m_objControlGrid->strIdioma(strIdioma);
    });
    if (p_lngEjercicio != 0) platform::trapQuiet([&] { m_objControlGrid->ValoresSeleccion_ADD(p_lngContador); });
    platform::trapQuiet([&] {
        vb::Collection orden = vb::Collection::New();
        // These are the four fields cmd_Click reads back by name from the chosen row.
        for (const char* campo : {"CONTADOR", "NIF", "EJERCICIO", "PERIODO"}) orden.Add(std::string(campo));
        m_objControlGrid->CargarGrid(orden, false);
    });
    // The grid gives its buttons back when it has rows; while a return window opened from this
    // list is open they stay disabled.
    if (m_booOcupada)
        for (auto* b : cmd) b->setEnabled(false);
    platform::ui::Hourglass(false);
    platform::trapQuiet([&] {
        Fra->setEnabled(true);
        Fra->update();
        QApplication::processEvents();
    });
}

bool F_DECLARACION_LISTA::booCambiarNif(const std::string& p_strNifAnterior, const std::string& p_strNifNuevo) {
    if (!booCambiarNifDeclarante(Datos.Sub(kDeclarante), p_strNifAnterior, p_strNifNuevo)) return false;
    // The condition is built from the NIF now in Datos, so booCambiarNifDeclarante has to come
    // first. Left in place, the previous condition would go on asking for the old identifier.
    m_objControlGrid->RemoveCondicionConsulta("NIF");
    m_objControlGrid->AddCondicionConsulta("NIF", "=", Datos.Sub(kDeclarante).Item("NIF"),
                                           Z::gobjGestorConexSQL->strNombreCampoBas(kConexion, kItem, "NIF"));
    Recargar();
    return true;
}

void F_DECLARACION_LISTA::ComprobarDeclarante() {
    // Starts as true so that a failed read leaves the list open; it takes an empty strHuella from
    // a completed read to close it.
    bool existe = true;
    platform::trapQuiet(
        [&] { existe = !returns::clsDeclarante().strHuella(vb::CStr(Datos.Sub(kDeclarante).Item("NIF"))).empty(); });
    if (existe) return;
    AvisarRegistro(kRegistroBorrado, strIdioma, windowTitle().toStdString());
    // A return window opened from the list is waited for in its handler, which closes the list.
    if (m_booOcupada)
        m_booCerrar = true;
    else
        close();
}

// Centres the frame, raised by one button height and never past the top or left edge. At the
// design size, in twips, the left is (10650 - 10410) / 2 = 120, and the top is (6000 - 5640) / 2 -
// 390 = -210, which becomes 0.
void F_DECLARACION_LISTA::resizeEvent(QResizeEvent* event) {
    Formulario::resizeEvent(event);
    platform::trapShow("Carga...", [&] {
        const int izq = (width() - Fra->width()) / 2;
        const int arriba = (height() - Fra->height()) / 2 - cmd[0]->height();
        Fra->move(std::max(0, izq), std::max(0, arriba));
    });
}

void F_DECLARACION_LISTA::closeEvent(QCloseEvent* event) {
    Formulario::closeEvent(event);
    cerrarMarco(this);
}

// Asks for a period and copies the answer to the reference parameters on acceptance alone. After a
// cancel they keep their values, which cmd_Click relies on to recognise a cancelled new return.
bool F_DECLARACION_LISTA::booPeriodo(bool p_booAlta, const std::string& p_strNif, int32_t& p_lngEjercicio,
                                     std::string& p_strPeriodo, int32_t p_lngContador) {
    F_PERIODO periodo(this);
    // With a parent and no window flag the form would be embedded in the list instead of standing
    // as its own window.
    periodo.setWindowFlags(Qt::Dialog);
    periodo.strNif = p_strNif;
    periodo.strIdioma = strIdioma;
    periodo.booAlta = p_booAlta;
    periodo.lngContador = p_lngContador;
    if (!p_booAlta) {
        periodo.strPeriodo = p_strPeriodo;
        periodo.lngEjercicio = p_lngEjercicio;
    }
    // With the hook installed the form is not modal, so the hook must complete the dialogue before
    // it returns: booAceptar is read right after.
    if (alAbrirPeriodo) {
        periodo.show();
        alAbrirPeriodo(periodo);
    } else {
        platform::ui::mostrarModal(periodo);
    }
    if (!periodo.booAceptar) return false;
    p_lngEjercicio = periodo.lngEjercicio;
    p_strPeriodo = periodo.strPeriodo;
    return true;
}

// Opens the entry window and does not return until it ends, so the caller can refresh with the
// outcome. p_lngContador changes only if the window saved something.
void F_DECLARACION_LISTA::AbrirDeclaracion(bool p_booAlta, vb::Collection& p_colDeclaracion, int32_t& p_lngContador) {
    QPointer<F_DECLARACION130> entrada = new F_DECLARACION130;
    entrada->strIdioma = strIdioma;
    if (p_booAlta) entrada->booAlta = true;
    entrada->Datos.Add(Datos.Item(kDeclarante), kDeclarante);
    entrada->Datos.Add(p_colDeclaracion, kDeclaracion);
    QMdiSubWindow* marco = mostrarHijo(this, entrada);
    QPointer<F_DECLARACION_LISTA> yo(this);
    // Must be set before events are pumped below, since a handler run from there could call
    // cmd_Click again.
    m_booOcupada = true;
    for (auto* b : cmd) b->setEnabled(false);
    if (entrada && alAbrirDeclaracion) alAbrirDeclaracion(*entrada);
    // Ends when the window clears booActivo or is destroyed, which empties the QPointer; the check
    // repeats about every 100 ms.
    while (entrada && entrada->booActivo) {
        QThread::msleep(100);
        QApplication::processEvents();
    }
    if (!yo) return;
    m_booOcupada = false;
    for (auto* b : cmd) b->setEnabled(true);
    // A new return has no number until it is saved, so it is taken from the saved data for the
    // list to select it.
    if (entrada && entrada->DatosGrabados) {
        vb::Variant contador = int32_t(0);
        Z::gobjGestorObjetos->RecuperarValor(kDeclaracion, "CONTADOR", contador,
                                             entrada->DatosGrabados->Sub(kDeclaracion));
        p_lngContador = vb::CLng(contador);
    }
    // Deleting the MDI frame takes the entry window inside it along; without a frame the window is
    // deleted directly.
    if (marco)
        marco->deleteLater();
    else if (entrada)
        entrada->deleteLater();
}

// p_intIndex follows the order of the captions in the constructor, 0 for Nueva to 4 for Salir.
void F_DECLARACION_LISTA::cmd_Click(int p_intIndex) {
    // Disabled buttons are not enough, because a double click on the grid also arrives here.
    if (m_booOcupada) return;
    platform::TrapSteps paso("Lista de declaraciones");
    if (p_intIndex == 4) {
        paso([&] {
            if (ListaDeclarantes) ListaDeclarantes(Datos.Sub(kDeclarante), true);
        });
        close();
        return;
    }
    if (p_intIndex < 0 || p_intIndex > 3) return;
    int32_t ejercicio = 0, contador = 0;
    std::string periodo, nif;
    vb::Collection declaracion = vb::Collection::New();
    if (p_intIndex != 0) {
        const int32_t filas = m_objControlGrid->lngFilas(), fila = m_objControlGrid->lngFilaSeleccionada();
        // Rows count from 1: with three rows, 1 to 3 are accepted, and 0 (no selection) or 4 ends
        // the command silently.
        if (filas < 1 || fila < 1 || fila > filas) return;
        vb::Collection elegida = m_objControlGrid->Datos().Sub(fila);
        ejercicio = vb::CLng(elegida.Item("EJERCICIO"));
        periodo = vb::CStr(elegida.Item("PERIODO"));
        nif = vb::CStr(elegida.Item("NIF"));
        contador = vb::CLng(elegida.Item("CONTADOR"));
    }
    // A return another workstation deleted since the list was read is said so before anything
    // opens or is locked; the list shows what is left and stays open.
    if (p_intIndex == 1) {
        bool cargada = false;
        paso([&] {
            vb::Collection declarante = Datos.Sub(kDeclarante);
            cargada = m_objDeclaracion.booBAS_MEM(declaracion, declarante, ejercicio, periodo, contador);
        });
        // A read that failed is kept apart from a return that was not found, which has its own
        // message and refresh.
        if (!paso.ok()) return;
        if (!cargada) {
            AvisarRegistro(kRegistroNoEncontrado, strIdioma, windowTitle().toStdString());
            RefrescarLista(0, 0);
            return;
        }
    }
    // The taxpayer's lock may have gone with a taxpayer list opened since this list was, and
    // another workstation may hold it now.
    bool bloqueado = false;
    paso([&] {
        bloqueado = booBloquearDeclarante(vb::CStr(Datos.Sub(kDeclarante).Item("NIF")), strIdioma,
                                          lblTitulo->text().toStdString());
    });
    // Stays false when the locking step itself fails, so nothing is created, changed or deleted
    // without the lock.
    if (!bloqueado) return;
    switch (p_intIndex) {
    case 0: {
        const std::string nifDeclarante = vb::CStr(Datos.Sub(kDeclarante).Item("NIF"));
        paso([&] { booPeriodo(true, nifDeclarante, ejercicio, periodo, 0); });
        // Still 0 means the period dialog was cancelled, and the list is left as it was.
        if (ejercicio == 0) return;
        paso([&] {
            m_objDeclaracion.booNueva(declaracion);
            Z::gobjGestorObjetos->AsignarValor(kDeclaracion, "EJERCICIO", ejercicio, declaracion);
            Z::gobjGestorObjetos->AsignarValor(kDeclaracion, "PERIODO", periodo, declaracion);
        });
        paso([&] { AbrirDeclaracion(true, declaracion, contador); });
        break;
    }
    case 1: paso([&] { AbrirDeclaracion(false, declaracion, contador); }); break;
    case 2:
        paso([&] {
            vb::Collection declarante = Datos.Sub(kDeclarante);
            m_objDeclaracion.booBAS_MEM(declaracion, declarante, ejercicio, periodo, contador);
            // No is the default: Enter alone deletes nothing.
            if (platform::MsgBox(Z::varObtenerMensaje("PAN", 1, strIdioma), platform::Buttons::YesNo,
                                 platform::Icon::Question, Z::varObtenerMensaje("PAN", 11, strIdioma), 2,
                                 strIdioma) == platform::Answer::Yes)
                m_objDeclaracion.booEliminar(declaracion, declarante, strIdioma);
        });
        break;
    case 3:
        // The working database stays open: the move goes through its shared connection.
        paso([&] { booPeriodo(false, nif, ejercicio, periodo, contador); });
        QApplication::processEvents();
        break;
    default: break;
    }
    // ComprobarDeclarante may have set this while the entry window was open; the taxpayer is gone,
    // so there is nothing to refresh.
    if (m_booCerrar) {
        close();
        return;
    }
    // A move to another period keeps CONTADOR, so the same return is selected again in its new
    // place.
    RefrescarLista(ejercicio, contador);
}

}  // namespace returns::ui
