/*
 * Shows one return for editing, works out its amounts as the boxes lose the focus, and stores,
 * prints or files it. The opener fills Datos, strIdioma, strNombre and booAlta before the first
 * show, which loads the screen definition and passes Datos through the calculation to the boxes.
 * An edit goes the other way: PAN_MEM builds a fresh collection from the boxes, Calcular completes
 * it, and MEM_PAN shows it or cmd_Click validates and saves it. m_strHuella, the fingerprint of
 * the return as read, ties the window to the stored row, and m_booDescargada stops late events
 * once the window has closed.
 */
#include "main/returns/ui/F_DECLARACION130.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>

#include "common/ui/ctlTextBox.h"
#include "filing/clsGesPresentacion.h"
#include "main/filing/ClsPresentacion.h"
#include "main/returns/Grabacion.h"
#include "main/returns/ui/VentanasComunes.h"
#include "main/startup/ZEPRA_MAIN.h"
#include "platform/ErrorTrap.h"
#include "platform/MessageBox.h"
#include "platform/ui/Iconos.h"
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

// These keys name both the parts of Datos and the objects the object manager knows, so the two
// uses must stay equal.
constexpr const char* kDeclaracion = "DEC130";
constexpr const char* kDeclarante = "DECLARANTE";

// The main program's filing driver, running the filing of the window's one return with a
// filing manager of its own.
class ConductorPrograma : public ConductorPresentacion {
public:
    bool booValidarSeleccion(vb::Collection& p_colDatos, const std::string& p_strTipo, vb::Collection& p_colErrores,
                             bool p_booPantalla) override {
        // The language is set on the driver after it is made, so it is passed on at each call
        // rather than once in a constructor.
        m_objPresentacion.strIdioma = strIdioma;
        return m_objPresentacion.booValidarSeleccion(p_colDatos, p_strTipo, p_colErrores, p_booPantalla);
    }
    bool booRealizarPresentacion(vb::Collection& p_colDatos, const std::string& p_strTipo,
                                 bool p_booRefrescar) override {
        m_objPresentacion.strIdioma = strIdioma;
        std::shared_ptr<filing::clsGesPresentacion> ninguno;
        return m_objPresentacion.booRealizarPresentacion(p_colDatos, p_strTipo, p_booRefrescar, ninguno);
    }
    bool booNorteLoMostrado() const override { return m_objPresentacion.booNorteLoMostrado; }

private:
    presentacion::ClsPresentacion m_objPresentacion;
};

// A static inside the function is built at first use, whatever the order in which other statics
// start. The reference lets instalarConductorPresentacion replace the factory.
FabricaConductor& fabrica() {
    static FabricaConductor f = [] { return std::make_unique<ConductorPrograma>(); };
    return f;
}

// Columns of a five-box row: base, percentage, instalment amount, withholding, quota.
// Amount boxes wide enough for the largest amount they take, thirteen whole digits with their
// sign, "-9.999.999.999.999,99"; the quota, the amount less the withholding, one digit more
// ("-19.999.999.999.999,98"); the percentage box for its three digits and two decimals.
constexpr int32_t kImporte = 2220, kCuota = kImporte + 90, kPorcentaje = 900, kPrimera = 4320;
constexpr int32_t kAnchos[5] = {kImporte, kPorcentaje, kImporte, kImporte, kCuota};
// Left edges built from the widths plus small gaps: 4320, 6600, 7620, 9900 and 12180. The last
// column ends at 12180 + 2310 = 14490, and 120 more of margin makes the frame 14610 wide.
constexpr int32_t kColumnas[5] = {kPrimera, kPrimera + kImporte + 60, kPrimera + kImporte + kPorcentaje + 180,
                                  kPrimera + 2 * kImporte + kPorcentaje + 240,
                                  kPrimera + 3 * kImporte + kPorcentaje + 300};
// The frame that holds everything, as wide as the rows.
constexpr int32_t kAnchoMarco = kColumnas[4] + kCuota + 120;

// One row of the form as data. A -1 in cajas leaves that column without a box, as in the last row,
// which has just base, percentage and amount.
struct Fila {
    int etiqueta;  // Lbl index of the row's caption
    int seccion;   // Lbl index of the heading above the row, -1 none
    int cajas[5];  // txt indexes, -1 none
};

// Top to bottom, as the tab order runs.
constexpr Fila kFilas[] = {
    {10, 20, {1, 2, 3, 4, 5}},      {12, 21, {18, 19, 20, 21, 22}}, {13, 22, {6, 7, 8, 9, 10}},
    {14, 23, {15, 16, 17, 11, 12}}, {15, 24, {23, 24, 25, 26, 27}}, {16, 25, {28, 29, 30, -1, -1}},
};

}  // namespace

// Hands back the factory in use until now, so that a caller can install it again afterwards. With
// an empty factory cmd_Click still saves but skips the printing or filing.
FabricaConductor instalarConductorPresentacion(FabricaConductor p_fabrica) {
    FabricaConductor anterior = std::move(fabrica());
    fabrica() = std::move(p_fabrica);
    return anterior;
}

// Creates and places the controls only; no data is read here, because the opener sets the fields
// after construction.
F_DECLARACION130::F_DECLARACION130(QWidget* parent) : Formulario(parent) {
    setObjectName("F_DECLARACION130");
    // The window outlives its closing, so the opener can still read booAceptado and DatosGrabados.
    setAttribute(Qt::WA_DeleteOnClose, false);
    EnterComoTab(true);
    // The extra 240 is a margin of 120 on each side of the frame. The starting size is also the
    // smallest, so the frame is never cut.
    resize(platform::ui::twipsToPixels(kAnchoMarco + 240), platform::ui::twipsToPixels(8100));
    setMinimumSize(size());

    fra[0] = nombrar(new QFrame(this), "fra", 0);
    colocarTwips(fra[0], 120, 60, kAnchoMarco, 7920);
    QWidget* f = fra[0];
    lblTitulo = nombrar(new QLabel("Declaración ", f), "lblTitulo");
    colocarTwips(lblTitulo, 120, 60, kAnchoMarco - 360, 375);
    tituloGrande(lblTitulo);

    // Makes a label without text at a position in twips within the frame, and returns it so that
    // the caller can set its alignment or buddy.
    auto etiqueta = [&](int i, int32_t x, int32_t y, int32_t w, int32_t h, bool negrita = false) {
        auto* l = nombrar(new QLabel(f), "Lbl", i);
        colocarTwips(l, x, y, w, h);
        l->setWordWrap(true);
        if (negrita) {
            QFont n = l->font();
            n.setBold(true);
            l->setFont(n);
        }
        return l;
    };
    etiqueta(0, 120, 540, 900, 285);
    etiqueta(1, 2400, 540, 1065, 285);  // "Hiruhilekoa" clear of the boxes on either side
    // The last width brings the name to 120 short of the frame's right edge: 7440 + (14610 - 7560)
    // = 14490.
    const int32_t datoX[4] = {1080, 3540, 6000, 7440}, datoW[4] = {1200, 2340, 1320, kAnchoMarco - 7560};
    for (int i = 0; i < 4; ++i) {
        LblDato[i] = nombrar(new QLabel(f), "LblDato", i);
        colocarTwips(LblDato[i], datoX[i], 540, datoW[i], 285);
        LblDato[i]->setFrameShape(QFrame::StyledPanel);
    }
    // The name may run to 60 characters: it takes a second line rather than being cut.
    colocarTwips(LblDato[3], datoX[3], 540, datoW[3], 600);
    LblDato[3]->setWordWrap(true);
    LblDato[3]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    chk[0] = nombrar(new QCheckBox("C&omplementaria", f), "chk", 0);
    colocarTwips(chk[0], 120, 930, 3000, 285);

    // Column headings.
    etiqueta(30, kColumnas[0], 1140, kAnchos[0], 630)->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    etiqueta(31, kColumnas[1], 1140, kAnchos[1], 630)->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    etiqueta(32, kColumnas[2], 1140, kAnchos[2], 630)->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    etiqueta(33, kColumnas[3], 1140, kAnchos[3], 630)->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    etiqueta(34, kColumnas[4], 1140, kAnchos[4], 630)->setAlignment(Qt::AlignLeft | Qt::AlignBottom);

    // The last control in the tab chain; the boxes and then the buttons are linked to it in the
    // order they are made.
    QWidget* anterior = nullptr;
    // Makes a box and joins it to the tab order. A change only raises the flag; the calculation
    // waits until the box loses the focus, so half-typed amounts are not worked out.
    auto caja = [&](int i, int32_t x, int32_t y, int32_t w) {
        txt[i] = nombrar(new common::ctlTextBox(f), "txt", i);
        colocarTwips(txt[i], x, y, w, 315);
        connect(txt[i], &common::ctlTextBox::Change, this, [this] { m_booModificado = true; });
        connect(txt[i], &common::ctlTextBox::LostFocus, this, [this] { txt_LostFocus(); });
        if (anterior) QWidget::setTabOrder(anterior, txt[i]);
        anterior = txt[i];
    };
    // Each row takes 780: the heading at y, the boxes 300 below, the next heading 480 further
    // down. Six rows from 1800 put the total box at 6480 and the buttons at 7080.
    int32_t y = 1800;
    for (const Fila& fila : kFilas) {
        etiqueta(fila.seccion, 120, y, kAnchoMarco - 360, 285, true);
        y += 300;
        // The first row shares its line with the year box at 3720, so its caption stops at 240 +
        // 2880 = 3120; the other captions may run to 4260.
        etiqueta(fila.etiqueta, 240, y - 45, fila.etiqueta == 10 ? 2880 : kPrimera - 300, 420);
        for (int c = 0; c < 5; ++c)
            if (fila.cajas[c] >= 0) caja(fila.cajas[c], kColumnas[c], y, kAnchos[c]);
        y += 480;
    }
    etiqueta(17, 240, y + 30, kPrimera - 300, 285, true);
    // The total sits under the quota column, with the same left edge and width.
    caja(36, kColumnas[4], y, kAnchos[4]);

    const int32_t botonesY = y + 600;
    cmd[2] = nombrar(new QPushButton(f), "cmd", 2);
    cmd[2]->setIcon(platform::ui::iconoImpresora());
    colocarTwips(cmd[2], 120, botonesY, 540, 420);
    // The picture buttons take their access keys from the captions beside them.
    QLabel* imprimir = etiqueta(37, 720, botonesY, 2400, 420);
    imprimir->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    imprimir->setBuddy(cmd[2]);
    cmd[3] = nombrar(new QPushButton(f), "cmd", 3);
    cmd[3]->setIcon(style()->standardIcon(QStyle::SP_DriveNetIcon));
    colocarTwips(cmd[3], 3240, botonesY, 540, 420);
    QLabel* internet = etiqueta(38, 3840, botonesY, 4440, 420);
    internet->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    internet->setBuddy(cmd[3]);
    for (int i = 0; i < 2; ++i) {
        cmd[i] = nombrar(new QPushButton(i == 0 ? "&Aceptar" : "&Cancelar", f), "cmd", i);
        colocarTwips(cmd[i], kAnchoMarco - (i == 0 ? 3000 : 1560), botonesY, 1320, 390);
    }
    // Tab goes on from the total to print, Internet, accept and cancel, which is not the order of
    // the indexes.
    for (int i : {2, 3, 0, 1}) {
        QWidget::setTabOrder(anterior, cmd[i]);
        anterior = cmd[i];
    }
    // The year box comes last, after the buttons.
    caja(0, 3720, 2100, 600);
    // The index is captured by value, since the loop variable is gone by the time a button is
    // clicked.
    for (int i = 0; i < 4; ++i) connect(cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    // Wide enough for "Urtea" as well as "Año", and clear of the year box.
    auto* anio = etiqueta(11, 3060, 2130, 585, 255);
    anio->setWordWrap(false);
    anio->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// The boxes lose the focus as the window's children go: they no longer reach the window.
F_DECLARACION130::~F_DECLARACION130() {
    // The array has gaps, for instance no box 13 or 14, hence the test for null.
    for (auto* t : txt)
        if (t) t->disconnect(this);
}

// Qt sends a show event each time the window is shown again, and a second load would overwrite
// what the user typed. The flag is set before loading, so a show event that arrives during the
// load does not start another.
void F_DECLARACION130::showEvent(QShowEvent* event) {
    Formulario::showEvent(event);
    if (m_booCargada) return;
    m_booCargada = true;
    Form_Load();
}

// Finds the text of a period code in the window's language: "C" takes the DES_CAS column, any
// other value DES_EUS. Both sides are trimmed, so padding does not matter; an unknown code gives
// an empty text.
std::string F_DECLARACION130::strDescripcionPeriodo(const std::string& p_strCodigo) const {
    const vb::Collection periodos = Z::gcolListas.Sub("PERIODOS");
    for (long i = 1; i <= periodos.Count(); ++i) {
        vb::Collection e = periodos.Sub(i);
        if (vb::Trim(vb::CStr(e.Item("CODIGO"))) == vb::Trim(p_strCodigo))
            return vb::CStr(e.Item(strIdioma == "C" ? "DES_CAS" : "DES_EUS"));
    }
    return {};
}

// The reverse of strDescripcionPeriodo. It finds the code only if the description was made in the
// language now in strIdioma; otherwise it returns an empty text.
std::string F_DECLARACION130::strCodigoPeriodo(const std::string& p_strDescripcion) const {
    const vb::Collection periodos = Z::gcolListas.Sub("PERIODOS");
    for (long i = 1; i <= periodos.Count(); ++i) {
        vb::Collection e = periodos.Sub(i);
        if (vb::Trim(vb::CStr(e.Item(strIdioma == "C" ? "DES_CAS" : "DES_EUS"))) == vb::Trim(p_strDescripcion))
            return vb::CStr(e.Item("CODIGO"));
    }
    return {};
}

// The steps go from the screen's definition to the data: definition, interface, protected fields,
// fingerprint, then the record. A step that fails shows its error and the next one still runs.
void F_DECLARACION130::Form_Load() {
    platform::TrapSteps paso("Carga de Pantalla");
    paso([&] {
        auto def = Z::gobjGestorPantallas->Definiciones().Item(strNombre).as<screens::clsDefinicionPantalla>();
        if (def) def->booInicializarPantalla(formRef(), strIdioma, false);
    });
    paso([&] { Z::gobjGestorPantallas->InicializarInterfaz(formRef(), *Z::gobjGestorObjetos, strNombre, strIdioma); });
    booActivo = true;
    paso([&] {
        vb::Collection propiedades = vb::Collection::New();
        Z::gobjGestorObjetos->ObtenerListaPropiedades(kDeclaracion, propiedades);
        for (long i = 1; i <= propiedades.Count(); ++i) {
            const std::string propiedad = vb::CStr(propiedades.Item(i));
            // A property is protected when its tag contains this word anywhere, so the tag may
            // carry other marks too.
            if (Z::gobjGestorObjetos->strTag(kDeclaracion, propiedad).find("PROTEGIDO") != std::string::npos)
                Z::booDesHabilitarControl(kDeclaracion, propiedad, formRef(), strNombre);
        }
    });
    // The stored return as read, before the window works anything out into it.
    if (!booAlta) paso([&] { m_strHuella = Grabacion::strHuella(Datos.Sub(kDeclaracion)); });
    MostrarRegistro();
}

// Completes the return in Datos before showing it: first the period's description, which PAN_MEM
// later turns back into the code, then the calculated amounts. Form_Load and ComprobarRegistro
// both end up here.
void F_DECLARACION130::MostrarRegistro() {
    platform::TrapSteps paso("Carga de Pantalla");
    paso([&] {
        vb::Collection declaracion = Datos.Sub(kDeclaracion);
        vb::Variant periodo = std::string();
        Z::gobjGestorObjetos->RecuperarValor(kDeclaracion, "PERIODO", periodo, declaracion);
        Z::gobjGestorObjetos->AsignarValor(kDeclaracion, "DES_PERIODO", strDescripcionPeriodo(vb::CStr(periodo)),
                                           declaracion);
    });
    paso([&] {
        vb::Collection declaracion = Datos.Sub(kDeclaracion);
        m_objDeclaracion.Calcular(declaracion);
    });
    MEM_PAN(Datos);
}

// Compares the stored return with the one the window read, and reads it again if it has changed. A
// new return has no stored row to compare, and a closed window nothing to refresh.
void F_DECLARACION130::ComprobarRegistro() {
    if (booAlta || m_booDescargada) return;
    std::string ahora;
    // A failed read leaves the fingerprint empty, which would differ from the kept one and pass
    // for a change, so the check ends here.
    if (!platform::trapShow("Carga de Pantalla", [&] { ahora = m_objDeclaracion.strHuella(Datos); })) return;
    if (!booRegistroCambiado(*this, ahora, m_strHuella, strIdioma)) return;
    platform::trapShow("Carga de Pantalla", [&] {
        vb::Collection declaracion, declarante = Datos.Sub(kDeclarante);
        vb::Collection anterior = Datos.Sub(kDeclaracion);
        // Year, period and counter of the return on display locate the row to read again.
        vb::Variant ejercicio = int32_t(0), periodo = std::string(), contador = int32_t(0);
        Z::gobjGestorObjetos->RecuperarValor(kDeclaracion, "EJERCICIO", ejercicio, anterior);
        Z::gobjGestorObjetos->RecuperarValor(kDeclaracion, "PERIODO", periodo, anterior);
        Z::gobjGestorObjetos->RecuperarValor(kDeclaracion, "CONTADOR", contador, anterior);
        m_objDeclaracion.booBAS_MEM(declaracion, declarante, vb::CLng(ejercicio), vb::CStr(periodo),
                                    vb::CLng(contador));
        // Taken before MostrarRegistro calculates, as in Form_Load, so it describes the return as
        // stored and not as completed by the window.
        m_strHuella = Grabacion::strHuella(declaracion);
        // The old return leaves first, because a collection takes only one item under a key.
        Datos.Remove(kDeclaracion);
        Datos.Add(declaracion, kDeclaracion);
    });
    // The boxes are filled from the return just read, so edits not yet saved are replaced.
    MostrarRegistro();
    m_booModificado = false;
    AvisarRegistro(kRegistroReleido, strIdioma, windowTitle().toStdString());
}

// Returns true only if the window is open and its taxpayer had the old identifier replaced;
// otherwise the label stays untouched.
bool F_DECLARACION130::booCambiarNif(const std::string& p_strNifAnterior, const std::string& p_strNifNuevo) {
    if (m_booDescargada || !booCambiarNifDeclarante(Datos.Sub(kDeclarante), p_strNifAnterior, p_strNifNuevo))
        return false;
    // The identifier's label only: the boxes keep what the user typed.
    platform::trapIgnore(
        [&] { LblDato[2]->setText(QString::fromStdString(vb::CStr(Datos.Sub(kDeclarante).Item("NIF")))); });
    return true;
}

// Builds a new collection from the boxes and leaves the return in Datos as it was. The empty
// objects must exist before the interface fills them, and the taxpayer comes from Datos. Language,
// period code and counter are assigned last, so they prevail over whatever the interface put
// there.
void F_DECLARACION130::PAN_MEM(vb::Collection& p_colDatos) {
    platform::TrapSteps paso("PAN->MEM");
    p_colDatos = vb::Collection::New();
    vb::Collection declaracion = vb::Collection::New();
    paso([&] {
        m_objDeclaracion.booNueva(declaracion);
        p_colDatos.Add(declaracion, kDeclaracion);
    });
    paso([&] { p_colDatos.Add(Datos.Item(kDeclarante), kDeclarante); });
    paso([&] {
        vb::Collection otros = vb::Collection::New();
        Z::gobjGestorObjetos->booCrearObjeto("OTROS", otros);
        p_colDatos.Add(otros, "OTROS");
    });
    paso([&] {
        auto interfaz = Z::gobjGestorPantallas->Interfaces().Item(strNombre).as<screens::clsInterfazPantalla>();
        if (interfaz) interfaz->booPAN_MEM(formRef(), p_colDatos, *Z::gobjGestorObjetos, strIdioma);
    });
    paso([&] { Z::gobjGestorObjetos->AsignarValor(kDeclaracion, "IDIOMA", strIdioma, declaracion); });
    // The period comes from the description kept in Datos, not from a box: the text is looked up
    // in the list and its code goes into the new return.
    paso([&] {
        vb::Variant descripcion = std::string();
        Z::gobjGestorObjetos->RecuperarValor(kDeclaracion, "DES_PERIODO", descripcion, Datos.Sub(kDeclaracion));
        Z::gobjGestorObjetos->AsignarValor(kDeclaracion, "PERIODO", strCodigoPeriodo(vb::CStr(descripcion)),
                                           declaracion);
    });
    // The counter is carried over so that saving finds the same return again.
    paso([&] {
        vb::Variant contador = int32_t(0);
        Z::gobjGestorObjetos->RecuperarValor(kDeclaracion, "CONTADOR", contador, Datos.Sub(kDeclaracion));
        Z::gobjGestorObjetos->AsignarValor(kDeclaracion, "CONTADOR", contador, declaracion);
    });
}

void F_DECLARACION130::MEM_PAN(const vb::Collection& p_colDatos) {
    platform::trapShow("MEM->PAN", [&] {
        auto interfaz = Z::gobjGestorPantallas->Interfaces().Item(strNombre).as<screens::clsInterfazPantalla>();
        if (interfaz) interfaz->booMEM_PAN(formRef(), p_colDatos, *Z::gobjGestorObjetos, strIdioma);
    });
    // Cleared after the boxes are filled, so that filling them does not count as an edit and the
    // next loss of focus does not calculate again.
    m_booModificado = false;
}

// Runs after the box's own focus-loss steps, on the value the box then shows.
void F_DECLARACION130::txt_LostFocus() {
    // Moving through the boxes without typing calculates nothing, and a box that loses the focus
    // because the window closes is ignored.
    if (!m_booModificado || m_booDescargada) return;
    // Works on a collection of its own: the boxes get the new results, while Datos keeps the
    // return as it was until a save before printing or filing replaces it.
    platform::trapQuiet([&] {
        vb::Collection c;
        PAN_MEM(c);
        vb::Collection declaracion = c.Sub(kDeclaracion);
        m_objDeclaracion.Calcular(declaracion);
        MEM_PAN(c);
    });
}

// Index 0 saves and closes, 1 closes without saving, 2 saves and prints, 3 saves and files by
// Internet; any other index does nothing more.
void F_DECLARACION130::cmd_Click(int p_intIndex) {
    // Reset on every click, so a failed attempt after a successful one, or a cancel, leaves false.
    booAceptado = false;
    QApplication::processEvents();
    if (p_intIndex == 1) {
        close();
        return;
    }
    if (p_intIndex < 0 || p_intIndex > 3) return;
    // Here a failed step stops the ones after it, unlike when loading: a return that does not
    // validate is not saved, and one that is not saved is not filed.
    platform::TrapSteps paso("Acción", platform::AfterFailure::Stop);
    vb::Collection c;
    paso([&] {
        PAN_MEM(c);
        vb::Collection declaracion = c.Sub(kDeclaracion);
        m_objDeclaracion.Calcular(declaracion);
    });
    std::string propiedad;
    // A failed validation throws nothing, so the trap is told by fail(). If the check names a
    // property, the focus goes to its box.
    paso([&] {
        if (!m_objDeclaracion.booValidar(c, propiedad, strIdioma)) {
            paso.fail();
            if (!vb::Trim(propiedad).empty())
                Z::gobjGestorPantallas->Enfocar(kDeclaracion, vb::Trim(propiedad), formRef(), strNombre);
        }
    });
    paso([&] {
        // DatosGrabados is filled only after a successful save, so the opener can tell whether
        // anything was stored.
        if (m_objDeclaracion.booMEM_BAS(c, booAlta, strIdioma, &m_strHuella))
            DatosGrabados = c;
        else
            paso.fail();
    });
    if (paso.ok() && (p_intIndex == 2 || p_intIndex == 3)) {
        // The window stays open after printing or filing. The return now exists, so the next click
        // updates it instead of adding another, and PAN_MEM takes the counter from the saved data.
        booAlta = false;
        Datos = *DatosGrabados;
        paso([&] {
            const std::string tipo = p_intIndex == 2 ? "P" : "I";
            std::unique_ptr<ConductorPresentacion> conductor = fabrica() ? fabrica()() : nullptr;
            // Without a driver the step ends early but does not fail, so the click still counts as
            // accepted.
            if (!conductor) return;
            conductor->strIdioma = strIdioma;
            vb::Collection errores = vb::Collection::New();
            conductor->booValidarSeleccion(c, tipo, errores, true);
            // The list of errors decides, and only its first message is shown. The return is
            // already saved by then, but booAceptado stays false and the window open.
            if (errores.Count() > 0) {
                platform::MsgBox(vb::CStr(errores.Item(1)), platform::Buttons::OK, platform::Icon::Information,
                                 windowTitle().toStdString());
                paso.fail();
                return;
            }
            // The boxes' colours are noted before the frame is disabled and put back afterwards,
            // so the window looks the same once the filing is over.
            int32_t colores[kCajas] = {};
            for (int i = 0; i < kCajas; ++i)
                if (txt[i]) colores[i] = txt[i]->lngBackColor();
            const bool habilitado = fra[0]->isEnabled();
            // Disabling the frame blocks every box and button in it, so the return cannot be
            // edited or sent twice while the filing runs.
            fra[0]->setEnabled(false);
            conductor->booRealizarPresentacion(c, tipo, false);
            fra[0]->setEnabled(habilitado);
            for (int i = 0; i < kCajas; ++i)
                if (txt[i]) txt[i]->lngBackColor(colores[i]);
            if (!conductor->booNorteLoMostrado()) activarHijo(this);
        });
    }
    // Reached with success by all three saving buttons, but only Accept closes the window.
    if (paso.ok()) {
        booAceptado = true;
        if (p_intIndex == 0) close();
    }
}

// Centres the frame, raised by 100 twips: a window 20 pixels wider than the frame leaves 10 on the
// left. Negative results become 0, so the top left corner stays visible.
void F_DECLARACION130::resizeEvent(QResizeEvent* event) {
    Formulario::resizeEvent(event);
    platform::trapShow("Form_Resize", [&] {
        const int izq = (width() - fra[0]->width()) / 2;
        const int arriba = (height() - fra[0]->height()) / 2 - platform::ui::twipsToPixels(100);
        fra[0]->move(std::max(0, izq), std::max(0, arriba));
    });
}

void F_DECLARACION130::closeEvent(QCloseEvent* event) {
    // Set before anything else: closing takes the focus from a box, and txt_LostFocus must already
    // see that the window is gone.
    m_booDescargada = true;
    booActivo = false;
    Formulario::closeEvent(event);
    cerrarMarco(this);
}

}  // namespace returns::ui
