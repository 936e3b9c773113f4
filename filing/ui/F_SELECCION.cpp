/*
 * Shows the returns the manager holds as a list, narrowed by a row of filter boxes, and starts
 * work on the selected ones. Form_Load prepares captions, columns and filters and then calls
 * CargarLista, which is run again after a new filter choice, a new ordering or a change to the
 * returns. Rows are tied to returns by position in colDeclaraciones, so list and collection must
 * be reloaded together. Two flags guard the flow: m_booCargando silences the filters during a
 * load, and m_booProcesando keeps the window open during a run.
 */
#include "filing/ui/F_SELECCION.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QPushButton>
#include <QResizeEvent>

#include "filing/clsComboConsulta.h"
#include "filing/clsGesPresentacion.h"
#include "filing/ui/ComunVentanas.h"
#include "filing/ui/F_ORDEN.h"
#include "filing/ui/UTL_BAS.h"
#include "platform/ErrorTrap.h"
#include "platform/MessageBox.h"
#include "platform/ui/AjusteRotulos.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Twips.h"
#include "runtime/Error.h"

namespace filing::ui {

using platform::trapIgnore;
using platform::trapShow;
using platform::ui::colocarTwips;
using platform::ui::nombrar;
using platform::ui::ponerTag;

namespace {

// A filter's combo box as the filter fills it.
class ComboQt : public ListaDesplegable {
public:
    // Borrows the combo box and does not own it; the callers here make the adapter on the stack
    // for a single CargarComboBox call.
    explicit ComboQt(QComboBox* p_cbo) : m_cbo(p_cbo) {}
    void ToolTipText(const std::string& p_strTexto) override { m_cbo->setToolTip(q(p_strTexto)); }
    void Clear() override { m_cbo->clear(); }
    void AddItem(const std::string& p_strTexto) override { m_cbo->addItem(q(p_strTexto)); }
    int32_t ListCount() const override { return m_cbo->count(); }
    // Setting the index from code does not emit activated, the signal the window listens to, so
    // filling a filter does not reload the list.
    void ListIndex(int32_t p_lngIndice) override { m_cbo->setCurrentIndex(p_lngIndice); }

private:
    QComboBox* m_cbo;
};

// The open-book symbol of the payment-method button.
QIcon iconoLibro() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(40, 40, 40));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygon({QPoint(1, 3), QPoint(7, 4), QPoint(7, 14), QPoint(1, 13)}));
    p.drawPolygon(QPolygon({QPoint(14, 3), QPoint(8, 4), QPoint(8, 14), QPoint(14, 13)}));
    // Three slanted strokes a page, mirrored about the spine: for y = 6 the left one runs from
    // (2,6) to (6,7) and the right one from (9,7) to (13,6).
    for (int y : {6, 8, 10}) {
        p.drawLine(2, y, 6, y + 1);
        p.drawLine(9, y + 1, 13, y);
    }
    return QIcon(pixmap);
}

// Starts from the control's own font, so the family is kept and just size and weight change.
QFont letraPequena(const QWidget* p_control, bool p_booNegrita, double p_dblPuntos = 7) {
    QFont letra = p_control->font();
    letra.setPointSizeF(p_dblPuntos);
    letra.setBold(p_booNegrita);
    return letra;
}

std::string s(const QString& p_str) { return p_str.toStdString(); }

// The room a button's caption leaves clear of its edges on either side.
constexpr int kMargenBoton = 6;

// The caption broken at the first blank from the end that lets its first line fit the button
// (its edges kept clear), or as it stands where it fits on one line; empty when it fits no way.
QString textoPartido(const QString& p_strTexto, const QFont& p_letra, int p_lngAncho) {
    // Turns line breaks back into blanks, so a caption that was already broken can be measured and
    // broken afresh.
    const QString texto = p_strTexto.simplified();
    const QFontMetrics medida(p_letra);
    // Both edges are taken off: a button 70 pixels wide leaves 58 for the text.
    const int hueco = p_lngAncho - 2 * kMargenBoton;
    if (medida.horizontalAdvance(texto) <= hueco) return texto;
    // Tries the last blank first and moves left, which lengthens the second line, so both halves
    // are measured. "Imprimir Lista" has its one blank at 8 and can only become "Imprimir" over
    // "Lista". A caption without blanks skips the loop.
    for (qsizetype corte = texto.lastIndexOf(' '); corte > 0; corte = texto.lastIndexOf(' ', corte - 1))
        if (medida.horizontalAdvance(texto.left(corte)) <= hueco &&
            medida.horizontalAdvance(texto.mid(corte + 1)) <= hueco)
            return texto.left(corte) + '\n' + texto.mid(corte + 1);
    // The empty result is the signal for partirTextos to try a smaller face.
    return {};
}

// The two small buttons of the top row show their captions in the window's face, broken onto
// two lines where one is too long; where a word does not fit even so, both take the same
// smaller face, half a point at a time, so that the pair still looks alike.
void partirTextos(QPushButton* p_cmdA, QPushButton* p_cmdB) {
    // Taken from the parent and not from the button, whose own font may already have been reduced
    // by an earlier call.
    QFont letra = p_cmdA->parentWidget()->font();
    for (;;) {
        const QString a = textoPartido(p_cmdA->text(), letra, p_cmdA->width());
        const QString b = textoPartido(p_cmdB->text(), letra, p_cmdB->width());
        // The size limit makes sure the loop ends: from 8.25 points it goes down to 6.25 and stops
        // at 5.75, whether the captions fit or not. A font set in pixels reports -1 points and
        // stops at once.
        if ((!a.isEmpty() && !b.isEmpty()) || letra.pointSizeF() <= 6) {
            p_cmdA->setFont(letra);
            p_cmdB->setFont(letra);
            // A caption that fits no way keeps its text as it was, in place of being blanked by
            // the empty result.
            if (!a.isEmpty()) p_cmdA->setText(a);
            if (!b.isEmpty()) p_cmdB->setText(b);
            return;
        }
        letra.setPointSizeF(letra.pointSizeF() - 0.5);
    }
}

void informar(const std::string& p_strTexto, const std::string& p_strTitulo) {
    platform::MsgBox(p_strTexto, platform::Buttons::OK, platform::Icon::Information, p_strTitulo);
}

}  // namespace

// Builds the fixed part of the window, with the first filter's label and box. Further filters
// depend on the manager, which is not known yet, and are made in CargarFiltros.
F_SELECCION::F_SELECCION(QWidget* parent) : Formulario(parent) {
    trapIgnore([&] {
        ventanaFija(this, 11205, 7155, true);
        // The list of returns grows with the window: it may be made larger or maximized, never
        // smaller than it opens.
        setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
        // The opening size becomes the lower limit and the next line lifts the upper one;
        // QWIDGETSIZE_MAX is Qt's value for no limit.
        setMinimumSize(size());
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        // Closing leaves the object alive, so its owner can still read it and Activar can show it
        // again.
        setAttribute(Qt::WA_DeleteOnClose, false);
        fondo(this, QColor(192, 192, 192));
        fra = nombrar(new QFrame(this), "fra");
        fra->setFrameShape(QFrame::NoFrame);
        fondoGris(fra);
        colocarTwips(fra, 0, 0, 11205, 7155);

        // Filter 0 also serves as the pattern: CargarFiltros gives the others its fonts and, to
        // begin with, its width.
        lblCombo.push_back(nombrar(new QLabel("...", fra), "lblCombo", 0));
        colocarTwips(lblCombo[0], 210, 240, 1605, 225);
        cboSeleccion.push_back(nombrar(new QComboBox(fra), "cboSeleccion", 0));
        colocarTwips(cboSeleccion[0], 180, 480, 1515, 315);

        cmdSelAll = nombrar(new QPushButton("Seleccionar Todas _", fra), "cmdSelAll");
        ponerTag(cmdSelAll, "M_SEL_TODAS");
        colocarTwips(cmdSelAll, 8880, 270, 1035, 555);
        cmdImprimirLista = nombrar(new QPushButton("Imprimir Lista_", fra), "cmdImprimirLista");
        ponerTag(cmdImprimirLista, "M_LISTA");
        colocarTwips(cmdImprimirLista, 9930, 270, 1005, 555);

        lstPresentacion = nombrar(new QTreeWidget(fra), "lstPresentacion");
        colocarTwips(lstPresentacion, 150, 900, 10815, 5235);

        const char* textos[5] = {"...", "IMPRIMIR declaraciones _", "Obtener fichero para presentar por INTERNET _",
                                 "Modificar Forma de Pago_", "..."};
        const char* codigos[5] = {"", "M_IMPRIMIR", "M_INTERNET", "M_FORMA_PAGO", "M_TECLAS"};
        // Left, top, width and height in twips, one row for each label in the order of the texts
        // above.
        const int32_t sitios[5][4] = {{1920, 6435, 1440, 660},
                                      {5475, 6555, 1680, 525},
                                      {7800, 6555, 1905, 525},
                                      {3975, 6555, 795, 495},
                                      {150, 6150, 10800, 270}};
        for (int i = 0; i < 5; ++i) {
            lbl[i] = nombrar(new QLabel(textos[i], fra), "lbl", i);
            if (*codigos[i]) ponerTag(lbl[i], codigos[i]);
            // Labels 1 to 3 are the captions of the picture buttons and stand out in bold.
            lbl[i]->setFont(letraPequena(this, i >= 1 && i <= 3));
            lbl[i]->setWordWrap(true);
            lbl[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            colocarTwips(lbl[i], sitios[i][0], sitios[i][1], sitios[i][2], sitios[i][3]);
        }
        // Label 0 shows the current ordering, which CargarLista writes into it; the colour sets it
        // apart from the captions.
        QPalette azul = lbl[0]->palette();
        azul.setColor(QPalette::WindowText, QColor(0, 0, 192));
        lbl[0]->setPalette(azul);

        cmd[0] = nombrar(new QPushButton("Ordenar por ... _", fra), "cmd", 0);
        ponerTag(cmd[0], "M_ORDENAR");
        colocarTwips(cmd[0], 150, 6480, 1695, 465);
        cmd[1] = nombrar(new QPushButton(fra), "cmd", 1);
        cmd[1]->setIcon(iconoImpresora());
        colocarTwips(cmd[1], 4890, 6480, 495, 465);
        cmd[2] = nombrar(new QPushButton(fra), "cmd", 2);
        cmd[2]->setIcon(iconoInternet());
        colocarTwips(cmd[2], 7260, 6480, 495, 465);
        cmd[3] = nombrar(new QPushButton(fra), "cmd", 3);
        cmd[3]->setIcon(iconoLibro());
        colocarTwips(cmd[3], 3435, 6480, 495, 465);
        cmd[4] = nombrar(new QPushButton("&Salir_", fra), "cmd", 4);
        ponerTag(cmd[4], "M_SALIR");
        colocarTwips(cmd[4], 9810, 6480, 1125, 465);
        // The picture buttons take their access keys from the captions beside them.
        for (int i = 1; i <= 3; ++i) lbl[i]->setBuddy(cmd[i]);
        // The index is captured by value, as the loop variable is gone by the time a button is
        // clicked.
        for (int i = 0; i < 5; ++i) connect(cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
        connect(cmdSelAll, &QPushButton::clicked, this, [this] { cmdSelAll_Click(); });
        connect(cmdImprimirLista, &QPushButton::clicked, this, [this] { ImprimirLista(); });
        // The activated signal comes from the user's choice alone, not from changes made in code.
        connect(cboSeleccion[0], &QComboBox::activated, this, [this] { cboSeleccion_Click(0); });
        platform::ui::apartarBotones(*this);
    });
}

// Lets go of the manager without deleting it, because the window does not own it.
F_SELECCION::~F_SELECCION() { objGesPresentacion = nullptr; }

// Turns a missing manager into a raised error, which the trap around the caller can handle,
// instead of a null access. Call it inside a trap.
clsGesPresentacion& F_SELECCION::gestor() const {
    if (!objGesPresentacion) vb::raise(vb::errObjectNotSet);
    return *objGesPresentacion;
}

// Without a manager the text is empty, so tooltips and messages can be asked for at any time.
std::string F_SELECCION::mensaje(const char* p_strCodigo) const {
    return objGesPresentacion ? objGesPresentacion->objGestorMensajes->strMensaje(p_strCodigo) : std::string();
}

void F_SELECCION::Form_Load() {
    trapShow("Form Load", [&] {
        m_objManejador.InicializarFormularioNormal(this);
        m_objManejador.AsignarControlAdaptable(fra, true, true, false, false);
        m_objManejador.AsignarControlAdaptable(lstPresentacion, true, true, false, false);
        for (int i = 0; i < 5; ++i) {
            m_objManejador.AsignarControlAdaptable(cmd[i], false, false, false, true);
            m_objManejador.AsignarControlAdaptable(lbl[i], false, false, false, true);
        }
        m_objManejador.AsignarControlAdaptable(cmdImprimirLista, false, false, true, false);
        m_objManejador.AsignarControlAdaptable(cmdSelAll, false, false, true, false);
        m_objManejador.AsignarControlAdaptable(cmd[4], false, false, true, false);
    });
    // Keeps cboSeleccion_Click from reloading the list while the filters are still being filled.
    m_booCargando = true;
    InicializarPantalla();
    CargarLista();
    m_booCargando = false;
    // Set last: until then resizeEvent moves nothing and closeEvent saves nothing, as the list and
    // the layout helper are not ready.
    m_booCargada = true;
}

// Runs as separate steps, so a caption or tooltip that fails does not stop the columns or the
// filters from loading.
void F_SELECCION::InicializarPantalla() {
    platform::TrapSteps paso("Inicializar Pantalla");
    clsGesPresentacion* g = objGesPresentacion;
    auto gestor = [&]() -> clsGesPresentacion& {
        if (!g) vb::raise(vb::errObjectNotSet);
        return *g;
    };
    paso([&] { setWindowTitle(q(gestor().strCaption)); });
    paso([&] { gestor().objGestorMensajes->CargarMensajes(form(), ""); });
    // Comes after the messages are loaded, so that the final captions are the ones measured and
    // broken.
    partirTextos(cmdSelAll, cmdImprimirLista);
    paso([&] {
        // The button and its caption are switched off as well as hidden when the manager does not
        // offer the function; the same goes for the internet pair below.
        const bool fp = gestor().booHabilitarFormaPago;
        for (QWidget* w : {static_cast<QWidget*>(cmd[3]), static_cast<QWidget*>(lbl[3])}) {
            w->setEnabled(fp);
            w->setVisible(fp);
        }
        const bool internet = gestor().booHabilitarInternet;
        for (QWidget* w : {static_cast<QWidget*>(cmd[2]), static_cast<QWidget*>(lbl[2])}) {
            w->setEnabled(internet);
            w->setVisible(internet);
        }
    });
    paso([&] {
        cmdImprimirLista->setToolTip(q(mensaje("M_IMPRIMIR_LISTA")));
        cmdSelAll->setToolTip(q(mensaje("M_SELECCIONAR_TODAS")));
    });
    // The order of the next steps matters: the settings file is named and the list connected
    // first, then the columns are added, and the saved settings are read once the columns exist.
    paso([&] { m_objLista.strFicheroConfiguracion(gestor().strFicConfiguracion); });
    paso([&] { m_objLista.Conectar(lstPresentacion, true, false, true); });
    paso([&] {
        // Fields that are not visible get a column too, marked as such by booVisible.
        for (const auto& e : gestor().colCampos) {
            const clsCampoConsulta& c = vb::existing(campoDe(e.value));
            m_objLista.booAgregarColumna(c.strTitulo, -1, c.lngColAlignment(), c.booVisible, 0, "");
        }
    });
    paso([&] { m_objLista.CargarConfiguracion(""); });
    paso([&] { CargarFiltros(); });
}

void F_SELECCION::CargarFiltros() {
    long i = 0;
    for (const auto& e : objGesPresentacion->colCombos) {
        ComboRef filtro = comboDe(e.value);
        clsComboConsulta& f = vb::existing(filtro);
        // Filter 0 uses the widgets made in the constructor; for the others a box and a label are
        // made here and placed to the right of the one before.
        if (i > 0) {
            auto* cbo = nombrar(new QComboBox(fra), "cboSeleccion", static_cast<int>(i));
            auto* etiqueta = nombrar(new QLabel(fra), "lblCombo", static_cast<int>(i));
            // Kept in twips, so that a row of filters gathers no rounding to pixels.
            m_lngLeftCombo.push_back(m_lngLeftCombo[i - 1] + m_lngAnchoCombo[i - 1] + 100);
            // Begins with the width filter 0 has by now, which includes its own lngAnchura if it
            // set one.
            m_lngAnchoCombo.push_back(m_lngAnchoCombo[0]);
            m_lngAnchoEtiqueta.push_back(m_lngAnchoEtiqueta[0]);
            colocarTwips(cbo, m_lngLeftCombo[i], 480, m_lngAnchoCombo[i], 315);
            colocarTwips(etiqueta, m_lngLeftCombo[i], 240, m_lngAnchoEtiqueta[i], 225);
            cbo->setFont(cboSeleccion[0]->font());
            etiqueta->setFont(lblCombo[0]->font());
            cboSeleccion.push_back(cbo);
            lblCombo.push_back(etiqueta);
            // A copy for the connection below, because i goes on counting.
            const int indice = static_cast<int>(i);
            connect(cbo, &QComboBox::activated, this, [this, indice] { cboSeleccion_Click(indice); });
            // A child made after its parent is on screen stays hidden until it is shown.
            cbo->show();
            etiqueta->show();
        }
        // Zero or less keeps the width given so far. The value is stored as well as applied, since
        // the next filter's place is worked out from it: at left 180 with a width of 2000 the next
        // one starts at 180 + 2000 + 100 = 2280.
        if (f.lngAnchura > 0) {
            m_lngAnchoCombo[i] = m_lngAnchoEtiqueta[i] = f.lngAnchura;
            const int ancho = platform::ui::twipsToPixels(f.lngAnchura);
            cboSeleccion[i]->resize(ancho, cboSeleccion[i]->height());
            lblCombo[i]->resize(ancho, lblCombo[i]->height());
        }
        lblCombo[i]->setText(q(f.strDescripcion));
        ComboQt combo(cboSeleccion[i]);
        f.CargarComboBox(combo);
        ++i;
    }
    // The filters take the first focus places, left to right; the commands follow.
    std::vector<QWidget*> orden(cboSeleccion.begin(), cboSeleccion.end());
    for (QWidget* w :
         {static_cast<QWidget*>(cmd[0]), static_cast<QWidget*>(cmd[1]), static_cast<QWidget*>(cmd[2]),
          static_cast<QWidget*>(cmd[4]), static_cast<QWidget*>(cmdImprimirLista), static_cast<QWidget*>(cmdSelAll),
          static_cast<QWidget*>(cmd[3]), static_cast<QWidget*>(lstPresentacion)})
        orden.push_back(w);
    // setTabOrder links two widgets at a time, so the chain is built from the front, each pair
    // starting where the last one ended.
    for (size_t k = 1; k < orden.size(); ++k) setTabOrder(orden[k - 1], orden[k]);
}

// Has the manager load the returns again and rebuilds the rows from them. The hourglass and the
// loading flag are cleared outside the steps, so a failure does not leave them on.
void F_SELECCION::CargarLista() {
    platform::TrapSteps paso("Cargar Lista");
    m_booCargando = true;
    platform::ui::Hourglass(true);
    paso([&] { m_objLista.Clear(); });
    paso([&] {
        clsGesPresentacion& g = gestor();
        g.booCargarDeclaraciones();
        // One row per return, in the order of colDeclaraciones. The selection is later turned back
        // into returns by position, so no row may be skipped or sorted here.
        for (const auto& e : g.colDeclaraciones)
            m_objLista.booAgregarFila(vb::Collection::from(e.value), "", "", false, "", false, -1);
        lbl[0]->setText(q(g.strListaOrdenacion()));
        m_objLista.AnchosAlContenido();
        // With no returns there is nothing to print or send, so those buttons go grey until a load
        // brings some.
        const bool hay = g.colDeclaraciones.Count() > 0;
        for (QWidget* w : {static_cast<QWidget*>(cmd[1]), static_cast<QWidget*>(lbl[1]), static_cast<QWidget*>(cmd[2]),
                           static_cast<QWidget*>(lbl[2])})
            w->setEnabled(hay);
        // Touched only when the function is offered; otherwise the button keeps the disabled state
        // from InicializarPantalla.
        if (g.booHabilitarFormaPago) {
            cmd[3]->setEnabled(hay);
            lbl[3]->setEnabled(hay);
        }
    });
    platform::ui::Hourglass(false);
    m_booCargando = false;
}

// Has every filter read its values again and refills its box, for use after a run that may have
// changed them. The boxes themselves are kept.
void F_SELECCION::RecargarCombos() {
    m_booCargando = true;
    trapShow("", [&] {
        long i = 0;
        for (const auto& e : gestor().colCombos) {
            clsComboConsulta& f = vb::existing(comboDe(e.value));
            f.CargarValores();
            // at() raises when there are more filters than boxes, and the trap then shows it
            // instead of reading past the end.
            ComboQt combo(cboSeleccion.at(i));
            f.CargarComboBox(combo);
            ++i;
        }
    });
    m_booCargando = false;
}

void F_SELECCION::cboSeleccion_Click(int p_intIndice) {
    if (m_booCargando) return;
    trapIgnore([&] {
        // The boxes count from 0 and the collection from 1, so box 0 belongs to Item(1).
        ComboRef filtro = comboDe(gestor().colCombos.Item(p_intIndice + 1));
        // The choice is stored in the filter before the reload, so that the manager can take it
        // into account.
        vb::existing(filtro).lngValorSeleccionado(cboSeleccion.at(p_intIndice)->currentIndex());
        CargarLista();
    });
}

void F_SELECCION::cmdSelAll_Click() {
    trapIgnore([&] { m_objLista.SeleccionarTodos(); });
}

// Reads the selection afresh before acting on the button. m_colSeleccion starts as a new
// collection, so positions from an earlier click cannot slip into this one.
void F_SELECCION::cmd_Click(int p_intIndice) {
    trapShow("cmd Click", [&] {
        m_colSeleccion = vb::Collection::New();
        m_objLista.booElementosSeleccionados(m_colSeleccion);
    });
    switch (p_intIndice) {
    case 0:
        trapShow("cmd Click", [&] {
            F_ORDEN orden(this);
            orden.objGesPresentacion = objGesPresentacion;
            orden.Mostrar();
            // The ordering window writes straight into the manager's colOrden, so a reload is all
            // that is left to do, and only if something moved.
            if (orden.booDatosModificados) CargarLista();
        });
        break;
    case 1: RealizarPresentacion("P"); break;
    case 2: RealizarPresentacion("I"); break;
    case 3: ModificarFormaPago(); break;
    case 4: close(); break;
    default: break;
    }
}

// Prints ("P") or makes the internet file ("I") for the selected returns. The steps form a chain:
// once one fails, paso.ok() turns the later ones off, while the clean-up at the end still runs.
void F_SELECCION::RealizarPresentacion(const std::string& p_strTipo) {
    if (!objGesPresentacion || objGesPresentacion->colDeclaraciones.Count() == 0) return;
    clsGesPresentacion& g = *objGesPresentacion;
    platform::TrapSteps paso("cmd Click");
    vb::Collection seleccionadas = vb::Collection::New();
    paso([&] {
        // Positions become the returns themselves, taken while the list and colDeclaraciones still
        // match.
        for (const auto& e : m_colSeleccion) seleccionadas.Add(g.colDeclaraciones.Item(vb::CLng(e.value)));
    });
    if (paso.ok() && !g.objPresentacion) {
        informar("No se ha establecido el objeto presentacion", s(windowTitle()));
        paso.fail();
    }
    // Makes closeEvent refuse to close the window while the run is under way.
    m_booProcesando = true;
    vb::Collection estados = vb::Collection::New();
    // Keeps which controls were enabled, so the restore at the end can put them back.
    trapIgnore([&] { filing::UTL_BAS::GuardarHabilitacionControles(form(), estados, true); });
    if (paso.ok()) {
        vb::Collection mensajes = vb::Collection::New();
        bool valida = false;
        paso([&] { valida = g.objPresentacion->booValidarSeleccion(seleccionadas, p_strTipo, mensajes); });
        if (paso.ok() && !valida) {
            // Of the messages collected, the first is shown. The chain is then marked as failed,
            // so that no run starts on a refused selection.
            paso([&] { informar(vb::CStr(mensajes.Item(1)), s(windowTitle())); });
            paso.fail();
        }
    }
    if (paso.ok()) {
        bool refrescar = false;
        bool hecha = false;
        paso([&] { hecha = g.objPresentacion->booRealizarPresentacion(seleccionadas, p_strTipo, refrescar, g); });
        if (!hecha) paso.fail();
        // Looked at even when the run did not succeed, because returns may have changed before it
        // stopped. The filters go first, then the list.
        if (refrescar) {
            RecargarCombos();
            CargarLista();
        }
    }
    // The online service is offered only after an internet run that went through.
    if (paso.ok() && p_strTipo == "I") g.booMostrarConexionNorteLo();
    trapIgnore([&] { filing::UTL_BAS::RestaurarHabilitacionControles(form(), estados); });
    m_booProcesando = false;
}

void F_SELECCION::ModificarFormaPago() {
    if (!objGesPresentacion || objGesPresentacion->colDeclaraciones.Count() == 0) return;
    clsGesPresentacion& g = *objGesPresentacion;
    trapShow("cmd Click", [&] {
        // Nothing selected is passed over in silence; more than one is refused with a message, as
        // the change works on a single return.
        if (m_colSeleccion.Count() == 0) return;
        if (m_colSeleccion.Count() > 1) {
            informar(mensaje("M_FP_SELUNA"), g.strIdioma == "C" ? "Cambiar Forma de Pago" : "Aldatu Ordainera");
            return;
        }
        const long posicion = vb::CLng(m_colSeleccion.Item(1));
        vb::Collection fila = vb::Collection::from(g.colDeclaraciones.Item(posicion));
        if (!g.objPresentacion) {
            informar("No se ha establecido el objeto presentacion", s(windowTitle()));
            return;
        }
        if (g.objPresentacion->booModificarFormaPago(g, fila)) {
            CargarLista();
            // The reload has rebuilt the rows, so the same position is selected again to leave the
            // user where they were.
            m_objLista.SeleccionarFila(static_cast<int32_t>(posicion));
        }
    });
}

// Prints the whole list whatever is selected. The rows are gathered under a trap first, and
// nothing is printed if one cannot be read.
void F_SELECCION::ImprimirLista() {
    if (!objGesPresentacion) return;
    std::vector<vb::Collection> filas;
    const bool leidas = trapShow("Imprimir Lista", [&] {
        for (const auto& e : objGesPresentacion->colDeclaraciones) filas.push_back(vb::Collection::from(e.value));
    });
    if (leidas) objGesPresentacion->ImprimirLineas(objGesPresentacion->LineasLista(filas), "Imprimir Lista");
}

// Not modal: it returns as soon as the window is on screen, unlike the ordering window's Mostrar.
void F_SELECCION::Mostrar() {
    Form_Load();
    show();
}

void F_SELECCION::Activar() {
    trapIgnore([&] {
        show();
        raise();
        activateWindow();
    });
}

void F_SELECCION::closeEvent(QCloseEvent* event) {
    // Covers the exit button as well, since close() also passes through here.
    if (m_booProcesando) {
        event->ignore();
        return;
    }
    // Saves the list settings only after a full load; before that the list has no columns or
    // settings worth keeping.
    if (m_booCargada) trapIgnore([&] { m_objLista.GuardarConfiguracion(""); });
    m_booActivo = false;
    event->accept();
}

void F_SELECCION::resizeEvent(QResizeEvent* event) {
    Formulario::resizeEvent(event);
    // Resize events can arrive before Form_Load has registered the controls with the helper, so
    // those are left to the base class.
    if (m_booCargada) trapIgnore([&] { m_objManejador.Resize(this); });
}

}  // namespace filing::ui
