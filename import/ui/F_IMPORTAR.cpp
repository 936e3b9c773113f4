/*
 * Runs the import wizard: the user picks a file and format, watches it being read, decides about
 * data that already exist, and has the records handed to the host application. Cargar ties the
 * window to a manager and to a ProcesoImportacion that reports back through the window's own
 * callbacks, which fill counters, grids and progress. cmd_Click moves m_lngPaso, MostrarPaso
 * dresses the step and CambiarPaso does its work, so the reading happens on entering step 1 and
 * the import on entering step 3. Reading, import and Mostrar pump events, which is why
 * m_booOcupado blocks closing meanwhile.
 */
#include "import/ui/F_IMPORTAR.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "common/UTL_FIC.h"
#include "filing/ui/F_AVANCE.h"
#include "filing/ui/UTL_BAS.h"
#include "filing/ui/VentanasArbolQt.h"
#include "import/clsDatoImp.h"
#include "import/clsEntidad.h"
#include "import/clsFtoImportacion.h"
#include "import/ui/F_MOSTRAR.h"
#include "platform/App.h"
#include "platform/ErrorTrap.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Twips.h"
#include "runtime/Error.h"
#include "runtime/Format.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"
#include "screens/ui/FlexGrid.h"

namespace import::ui {

using platform::trapIgnore;
using platform::ui::colocarTwips;
using platform::ui::nombrar;
using platform::ui::pixelsToTwips;
using platform::ui::ponerTag;
using platform::ui::twipsToPixels;

namespace {

constexpr int kPasos = 4;
constexpr int kColumnasGrid = 100;
// Compared with the grid's row count, which includes the header: with 500 records there are 501
// rows and the next record is left out.
constexpr int32_t kMaximoFilasGrid = 500;
constexpr int kMaximoLineasLista = 500;
// Grid column alignments: left and right, both vertically centred.
constexpr int32_t kIzquierdaCentro = 1;
constexpr int32_t kDerechaCentro = 7;
constexpr int32_t kMargenCelda = 120;
// Dynamic property that marks a grid whose row 1 is the blank one left by ConfigurarGrid and not a
// record.
constexpr const char* kPropiedadFilaEnBlanco = "FilaEnBlanco";

QString q(const std::string& p_str) { return QString::fromStdString(p_str); }
std::string s(const QString& p_str) { return p_str.toStdString(); }

// These four let the layout be computed in twips while Qt works in whole pixels. Each conversion
// rounds, so a height that is set and read back can differ by a fraction of a pixel.
int32_t topTwips(const QWidget* w) { return pixelsToTwips(w->y()); }
int32_t altoTwips(const QWidget* w) { return pixelsToTwips(w->height()); }
void ponerTop(QWidget* w, int32_t p_lngTop) { w->move(w->x(), twipsToPixels(p_lngTop)); }
void ponerAlto(QWidget* w, int32_t p_lngAlto) { w->resize(w->width(), twipsToPixels(p_lngAlto)); }

QLabel* etiqueta(QWidget* padre, const char* texto, const char* nombre, int indice, int32_t x, int32_t y, int32_t ancho,
                 int32_t alto = 255) {
    auto* l = nombrar(new QLabel(QString::fromUtf8(texto), padre), nombre, indice);
    colocarTwips(l, x, y, ancho, alto);
    return l;
}

QFrame* caja(QWidget* padre, const char* nombre, int indice) {
    auto* f = nombrar(new QFrame(padre), nombre, indice);
    f->setFrameShape(QFrame::Box);
    f->setFrameShadow(QFrame::Plain);
    return f;
}

// A new element of a label array with everything of its element 0 but its place.
QLabel* copiaEtiqueta(const QLabel* p_Modelo, int p_intIndice) {
    auto* l = nombrar(new QLabel(p_Modelo->parentWidget()), p_Modelo->objectName(), p_intIndice);
    l->setGeometry(p_Modelo->geometry());
    l->setFont(p_Modelo->font());
    l->setAlignment(p_Modelo->alignment());
    // Sent behind its siblings, so that a copied label does not cover the grids of the panel.
    l->lower();
    return l;
}

// The picture of the window's top: a sheet with lines going into a tray.
QPixmap logo(int ancho, int alto) {
    QPixmap p(ancho, alto);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    const QRectF hoja(ancho * 0.25, alto * 0.05, ancho * 0.5, alto * 0.6);
    pintor.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.5));
    pintor.setBrush(Qt::white);
    pintor.drawRect(hoja);
    for (int i = 1; i <= 4; ++i) {
        // Four lines at one to four fifths of the sheet's height, so none falls on its border.
        const double y = hoja.top() + hoja.height() * i / 5.0;
        pintor.drawLine(QPointF(hoja.left() + 4, y), QPointF(hoja.right() - 4, y));
    }
    pintor.setBrush(QColor(0x1F, 0x5F, 0xA8));
    pintor.setPen(Qt::NoPen);
    pintor.drawRect(QRectF(ancho * 0.1, alto * 0.7, ancho * 0.8, alto * 0.25));
    return p;
}

// The platform's box flags: buttons in the low three bits, the icon in the next three, the
// default button from 256 on.
platform::Box cajaDeFlags(const std::string& p_strTexto, int32_t p_lngFlags, const std::string& p_strTitulo) {
    platform::Box b;
    b.text = p_strTexto;
    b.title = p_strTitulo;
    static const platform::Buttons botones[] = {
        platform::Buttons::OK,          platform::Buttons::OKCancel, platform::Buttons::AbortRetryIgnore,
        platform::Buttons::YesNoCancel, platform::Buttons::YesNo,    platform::Buttons::RetryCancel};
    // For example 292 = 256 + 32 + 4: 4 gives Yes and No, 32 the question icon, and 256 makes the
    // second button the default.
    const int32_t boton = p_lngFlags & 7;
    // Three bits reach 7 but the table ends at 5, so 6 and 7 raise an error before the array is
    // indexed.
    if (boton > 5) vb::raise(vb::errInvalidCall);
    b.buttons = botones[boton];
    switch (p_lngFlags & 0x70) {
    case 16: b.icon = platform::Icon::Critical; break;
    case 32: b.icon = platform::Icon::Question; break;
    case 48: b.icon = platform::Icon::Exclamation; break;
    case 64: b.icon = platform::Icon::Information; break;
    default: b.icon = platform::Icon::None; break;
    }
    // The flags count the default button from 0 and the box from 1.
    b.defaultButton = ((p_lngFlags >> 8) & 3) + 1;
    return b;
}

// Turns an answer into the classic message box result number that the host expects from lngMsgBox
// and MensajeSiNo. 0 stands for no answer, and both callers also return it when the box fails.
int32_t codigoRespuesta(platform::Answer p_Respuesta) {
    switch (p_Respuesta) {
    case platform::Answer::OK: return 1;
    case platform::Answer::Cancel: return 2;
    case platform::Answer::Abort: return 3;
    case platform::Answer::Retry: return 4;
    case platform::Answer::Ignore: return 5;
    case platform::Answer::Yes: return 6;
    case platform::Answer::No: return 7;
    }
    return 0;
}

// Positions count from 1. The grid code below uses 5 for the width in characters, 6 for the data
// type, 8 for the field name, 9 for the heading and 13 for the viewer.
std::string textoCampo(const vb::Collection& p_colCampo, long p_lngPosicion) {
    return vb::CStr(p_colCampo.Item(p_lngPosicion));
}

}  // namespace

F_IMPORTAR::F_IMPORTAR(QWidget* parent) : Formulario(parent) {
    setWindowTitle(QString::fromUtf8("Importación de Datos"));
    setFixedSize(twipsToPixels(9600), twipsToPixels(7290));
    // The order matters: the steps take their bold font from the heading's title, and the buttons
    // connect to controls that the steps have created.
    CrearCabecera();
    CrearPasos();
    CrearBotones();
    // The file dialog sits behind a replaceable function, so the choice can be supplied without
    // opening a window. An empty optional means that the user cancelled.
    Dlg = [this](const std::string& p_strCarpeta, const QStringList& p_Filtros) -> std::optional<std::string> {
        QString elegido = QFileDialog::getOpenFileName(this, {}, q(p_strCarpeta), p_Filtros.join(";;"));
        if (elegido.isEmpty()) return std::nullopt;
        return s(elegido);
    };

    // Creation: the log beside the library, an empty store.
    trapIgnore(
        [&] { m_strFicheroLog = UTL_FIC::strComponerRuta(platform::App::instance().path(), "Importacion.Log"); });
}

// The white band at the top: the title and the explanation of the step, the logo.
void F_IMPORTAR::CrearCabecera() {
    fraFondoFijo = nombrar(new QFrame(this), "fraFondoFijo");
    colocarTwips(fraFondoFijo, 0, 0, 9600, 1095);
    fraFondoFijo->setAutoFillBackground(true);
    QPalette blanco = fraFondoFijo->palette();
    blanco.setColor(QPalette::Window, Qt::white);
    fraFondoFijo->setPalette(blanco);
    fraFondoFijo->setFrameShape(QFrame::StyledPanel);
    lblMensajePasoTitulo = etiqueta(fraFondoFijo, "Título de lo que se realiza en cada paso", "lblMensajePasoTitulo",
                                    -1, 240, 150, 7900, 285);
    QFont negrita = lblMensajePasoTitulo->font();
    negrita.setBold(true);
    lblMensajePasoTitulo->setFont(negrita);
    lblMensajePasoExplicacion = etiqueta(fraFondoFijo, "Explicación de lo que se realiza en cada paso.",
                                         "lblMensajePasoExplicacion", -1, 480, 480, 7660, 555);
    lblMensajePasoExplicacion->setWordWrap(true);
    lblMensajePasoExplicacion->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    imgOLM = nombrar(new QLabel(fraFondoFijo), "imgOLM");
    colocarTwips(imgOLM, 8460, 135, 900, 825);
    imgOLM->setPixmap(logo(imgOLM->width(), imgOLM->height()));
}

// The central panel and its four steps, one frame each.
void F_IMPORTAR::CrearPasos() {
    fraCentral = nombrar(new QFrame(this), "fraCentral");
    colocarTwips(fraCentral, 0, 1095, 9600, 5460);
    fraCentral->setAutoFillBackground(true);
    // The four frames lie on top of each other and start hidden; MostrarPaso shows the one whose
    // index is m_lngPaso.
    for (int i = 0; i < kPasos; ++i) {
        Fra[i] = nombrar(new QFrame(fraCentral), "Fra", i);
        colocarTwips(Fra[i], 0, 0, 9600, 5460);
        Fra[i]->setAutoFillBackground(true);
        Fra[i]->hide();
    }
    const QFont negrita = lblMensajePasoTitulo->font();
    CrearPaso0();
    CrearPaso1(negrita);
    CrearPaso2(negrita);
    CrearPaso3();
}

void F_IMPORTAR::CrearPaso0() {
    // Step 0: the data file, its character set and its format.
    lbl[0] = etiqueta(Fra[0], "Fichero que contiene los datos a importar _", "lbl", 0, 360, 480, 8000);
    ponerTag(lbl[0], "M_FICH");
    txt[0] = nombrar(new QLineEdit(Fra[0]), "txt", 0);
    colocarTwips(txt[0], 360, 780, 7380, 345);
    // Lets eventFilter select the whole path when the box receives the focus.
    txt[0]->installEventFilter(this);
    cmdBuscar = nombrar(new QPushButton(QString::fromUtf8("&Buscar _"), Fra[0]), "cmdBuscar");
    ponerTag(cmdBuscar, "M_BUSCAR");
    colocarTwips(cmdBuscar, 7860, 765, 1380, 375);
    lbl[2] = etiqueta(Fra[0], "Juego de Caracteres _", "lbl", 2, 360, 1620, 3300);
    ponerTag(lbl[2], "M_JUEGO");
    cboJuego = nombrar(new QComboBox(Fra[0]), "cboJuego");
    colocarTwips(cboJuego, 3720, 1575, 2400, 345);
    lbl[1] = etiqueta(Fra[0], "Formato del fichero _", "lbl", 1, 360, 2220, 3300);
    ponerTag(lbl[1], "M_FTO");
    cboFormato = nombrar(new QComboBox(Fra[0]), "cboFormato");
    colocarTwips(cboFormato, 3720, 2175, 5520, 345);
}

void F_IMPORTAR::CrearPaso1(const QFont& negrita) {
    // Step 1: the file read and the entities panel.
    lbl[4] = etiqueta(Fra[1], "Fichero de datos", "lbl", 4, 240, 150, 1860);
    ponerTag(lbl[4], "M_FICHERO_DATOS");
    lblFichero = etiqueta(Fra[1], "", "lblFichero", -1, 2160, 150, 7200);
    lblTama = etiqueta(Fra[1], "", "lblTama", -1, 2160, 420, 4000);
    lblProgreso = etiqueta(Fra[1], "", "lblProgreso", -1, 7200, 420, 2160);
    lblProgreso->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblProgreso->hide();
    shaRecCabecera = caja(Fra[1], "shaRecCabecera", -1);
    colocarTwips(shaRecCabecera, 120, 780, 8940, 330);
    const char* cabeceras[4][2] = {{"Procesados _", "M_PROCESADOS"},
                                   {"Correctos _", "M_CORRECTOS"},
                                   {"Erróneos _", "M_ERRONEOS"},
                                   {"Rechazados _", "M_RECHAZADOS"}};
    const int indices[4] = {3, 5, 6, 7};
    for (int k = 0; k < 4; ++k) {
        // The headings start at 3720 and the counters at 3600 inside a panel that begins 120
        // further right, so both columns end at the same place. The two must be moved together.
        lbl[indices[k]] = etiqueta(Fra[1], cabeceras[k][0], "lbl", indices[k], 3720 + 1260 * k, 825, 1140);
        lbl[indices[k]]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ponerTag(lbl[indices[k]], cabeceras[k][1]);
    }
    scrEntidades = new QScrollArea(Fra[1]);
    // The area is 420 twips wider than the panel inside it, which leaves the vertical scroll bar
    // room beside the rows.
    colocarTwips(scrEntidades, 120, 1140, 9360, 4230);
    scrEntidades->setFrameShape(QFrame::NoFrame);
    scrEntidades->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The panel's size is set by AjustarPanel from the rows; a resizable widget would be fitted to
    // the frame instead.
    scrEntidades->setWidgetResizable(false);
    panEntidades = new QWidget;
    panEntidades->resize(twipsToPixels(8940), scrEntidades->height());
    scrEntidades->setWidget(panEntidades);
    // Row 0 is built here and lasts as long as the window. The other rows are made from it in
    // CrearFila and thrown away at each new reading.
    FilaEntidad& f0 = m_Filas.emplace_back();
    f0.shaRectangulo = caja(panEntidades, "shaRectangulo", 0);
    colocarTwips(f0.shaRectangulo, 0, 0, 8940, 1650);
    f0.lblEntidad = etiqueta(panEntidades, "Entidad", "lblEntidad", 0, 120, 60, 3600);
    f0.lblEntidad->setFont(negrita);
    const char* contadores[4] = {"lblProcesados", "lblCorrectos", "lblErroneos", "lblRechazados"};
    QLabel** destinos[4] = {&f0.lblProcesados, &f0.lblCorrectos, &f0.lblErroneos, &f0.lblRechazados};
    for (int k = 0; k < 4; ++k) {
        *destinos[k] = etiqueta(panEntidades, "0", contadores[k], 0, 3600 + 1260 * k, 60, 1140);
        (*destinos[k])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    f0.GrdEntidad = nombrar(new screens::FlexGrid(panEntidades), "GrdEntidad", 0);
    colocarTwips(f0.GrdEntidad, 120, 360, 8700, 1200);
    f0.GrdEntidad->Cols(kColumnasGrid);
    f0.GrdEntidad->Rows(2);
    // The row of the other lines: its own names, apart from the entity rows, however many they are.
    m_FilaOtros.shaRectangulo = caja(panEntidades, "shaRectanguloOtros", -1);
    colocarTwips(m_FilaOtros.shaRectangulo, 0, 1680, 8940, 345);
    m_FilaOtros.lblEntidad = etiqueta(panEntidades, "Otros", "lblEntidadOtros", -1, 120, 1730, 3600);
    m_FilaOtros.lblEntidad->setFont(negrita);
    ponerTag(m_FilaOtros.lblEntidad, "M_OTROS");
    // Lines that match no entity can only be rejected, so this row has that single counter and its
    // other label pointers stay unused.
    m_FilaOtros.lblRechazados = etiqueta(panEntidades, "0", "lblRechazadosOtros", -1, 3600 + 1260 * 3, 1730, 1140);
    m_FilaOtros.lblRechazados->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void F_IMPORTAR::CrearPaso2(const QFont& negrita) {
    // Step 2: the question about the data that already exist.
    const char* frases[4] = {
        "Alguno de los retenedores del fichero ya existe en el programa _",
        "¿Que desea hacer en el caso de que alguno de estos retenedores tenga perceptores asociados en el programa? _",
        "Deseo agregar los perceptores del fichero a los que tengo en el programa. _",
        "Deseo sustituir los perceptores que tengo en el prorgama por los que tengo en el fichero. _"};
    const int32_t posFrases[4][4] = {
        {360, 360, 8880, 285}, {360, 690, 8880, 510}, {960, 1500, 8280, 510}, {960, 2160, 8280, 510}};
    for (int k = 0; k < 4; ++k) {
        lblFrase[k] = etiqueta(Fra[2], frases[k], "lblFrase", k, posFrases[k][0], posFrases[k][1], posFrases[k][2],
                               posFrases[k][3]);
        lblFrase[k]->setWordWrap(true);
        lblFrase[k]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // A plain label has no click signal; the filter sees the mouse release and passes it to
        // lblFrase_Click.
        lblFrase[k]->installEventFilter(this);
    }
    lblFrase[0]->setFont(negrita);
    for (int k = 0; k < 2; ++k) {
        opt[k] = nombrar(new QRadioButton(Fra[2]), "opt", k);
        colocarTwips(opt[k], 600, k == 0 ? 1485 : 2145, 300, 285);
        // Both can be cleared, so that a choice must be made again.
        opt[k]->setAutoExclusive(false);
    }
    // Replaces the exclusivity switched off above. Clearing the other button fires this handler
    // again with false, where it does nothing, so the two do not call each other endlessly.
    for (int k = 0; k < 2; ++k)
        connect(opt[k], &QRadioButton::toggled, this, [this, k](bool marcado) {
            if (marcado) opt[1 - k]->setChecked(false);
        });
    lblNotaPaso2 = etiqueta(Fra[2], "Nota: Los registros ....", "lblNotaPaso2", -1, 360, 3480, 8880, 1200);
    lblNotaPaso2->setWordWrap(true);
    lblNotaPaso2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void F_IMPORTAR::CrearPaso3() {
    // Step 3: the import and the host's messages.
    lbl[9] = etiqueta(Fra[3], "Importando Datos _", "lbl", 9, 360, 240, 8880, 285);
    lstErrores = nombrar(new QListWidget(Fra[3]), "lstErrores");
    colocarTwips(lstErrores, 360, 600, 8880, 4650);
}

// The wizard's buttons under the panel, and the handlers of the first step's controls.
void F_IMPORTAR::CrearBotones() {
    const char* botones[5][2] = {{"< &Anterior _", "M_ANTERIOR"},
                                 {"Si&guiente > _", "M_SIGUIENTE"},
                                 {"&Salir _", "M_SALIR"},
                                 {"&Registros Rechazados", "M_LST_RECHAZADOS"},
                                 {"&Lista de Errores", "M_LST_ERRORES"}};
    const int32_t posBotones[5][2] = {{4740, 1500}, {6300, 1500}, {7980, 1500}, {120, 2160}, {2400, 2160}};
    for (int i = 0; i < 5; ++i) {
        cmd[i] = nombrar(new QPushButton(QString::fromUtf8(botones[i][0]), this), "cmd", i);
        ponerTag(cmd[i], botones[i][1]);
        colocarTwips(cmd[i], posBotones[i][0], 6705, posBotones[i][1], 420);
        // In a dialog, Enter pressed in the path box would otherwise push one of these buttons.
        cmd[i]->setAutoDefault(false);
        connect(cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    connect(cmdBuscar, &QPushButton::clicked, this, [this] { cmdBuscar_Click(); });
    // Filling the list fires this signal too; cboJuego_Click ignores it while m_booCargando is
    // set.
    connect(cboJuego, &QComboBox::currentIndexChanged, this, [this] { cboJuego_Click(); });
}

F_IMPORTAR::~F_IMPORTAR() {
    // The closing animation while the records are released.
    filing::ui::F_AVANCE avance;
    // The texts are read through the manager, so this has to come before its pointer is cleared.
    trapIgnore([&] {
        avance.lngMinimo(1);
        avance.lngMaximo(100);
        avance.lngIncremento(1);
        avance.booAutoIncremento(true);
        avance.booAutoReverse(true);
        avance.strTitulo(strTextoMensaje("M_DESCARGA"));
        avance.strCancelar(strTextoMensaje("M_CANCELAR"));
        avance.Show();
    });
    // The process was built with a reference to this window and to the manager, so it goes first.
    // Each step is trapped on its own, because an exception leaving a destructor would end the
    // program.
    trapIgnore([&] {
        m_objProceso.reset();
        objGesImportacion = nullptr;
    });
    trapIgnore([&] { avance.Descargar(true); });
    trapIgnore([&] { QApplication::processEvents(); });
}

// Gives an empty text without a manager or when the lookup fails, so callers can use the result
// without checking, even before Cargar and in the destructor.
std::string F_IMPORTAR::strTextoMensaje(const std::string& p_strCodigo) const {
    if (!objGesImportacion) return {};
    return platform::trapQuietOr(std::string(),
                                 [&] { return objGesImportacion->objGestorMensajes.strMensaje(p_strCodigo); });
}

// Adds 200 characters, far more than fit, and lets the label cut them off: the dots reach its
// right edge whatever the length of the translated text.
std::string F_IMPORTAR::strRellenarConPuntos(const std::string& p_strTexto) {
    std::string r = p_strTexto;
    for (int i = 0; i < 100; ++i) r += " .";
    return r;
}

std::string F_IMPORTAR::strCaption() const { return s(windowTitle()); }

bool F_IMPORTAR::booDatosExistentes() const { return m_objProceso && m_objProceso->m_booDatosExistentes; }

// Before Cargar there is no process, and an empty collection is returned so that callers can still
// count and loop.
vb::Collection F_IMPORTAR::colDatos() const { return m_objProceso ? m_objProceso->m_colDatos : vb::Collection::New(); }

// ---- Life cycle ---------------------------------------------------------------------------

void F_IMPORTAR::Mostrar(clsGesImportacion& p_objGesImportacion) {
    Cargar(p_objGesImportacion);
    show();
    // Guarded: a handler that destroys the window ends the wait instead of touching it.
    QPointer<F_IMPORTAR> guarda(this);
    while (guarda && guarda->booActivo) {
        QThread::msleep(100);
        QCoreApplication::processEvents();
    }
    if (guarda) hide();
}

// Keeps only a pointer to the manager, which must therefore outlive the window. The process
// receives the window as its listener and later calls Sumar, AgregarRegistroGrid, Avance and the
// two cancel questions on it.
void F_IMPORTAR::Cargar(clsGesImportacion& p_objGesImportacion) {
    objGesImportacion = &p_objGesImportacion;
    strIdioma = p_objGesImportacion.strIdioma;
    m_objProceso = std::make_unique<ProcesoImportacion>(p_objGesImportacion, *this);
    Form_Load();
}

void F_IMPORTAR::Form_Load() {
    platform::TrapSteps paso("Form Load");
    paso([&] {
        // The designed heights are noted before anything stretches the row, since
        // CargarDatosImportar goes back to them at each reading.
        m_lngAltoGrid = altoTwips(m_Filas[0].GrdEntidad);
        m_lngAltoRectangulo = altoTwips(m_Filas[0].shaRectangulo);
    });
    // Comes before MostrarPaso, which adds its dots to whatever text the labels hold by then.
    paso([&] { objGesImportacion->objGestorMensajes.CargarMensajes(form(), "M_CAPTION"); });
    paso([&] {
        // The four phrases come from an entity whose existing records are checked for. If several
        // are, the last one in the collection wins; if none is, the built-in texts stay. Item
        // counts from 1 and the labels from 0.
        for (const auto& e : objGesImportacion->colEntidades) {
            auto entidad = e.value.as<clsEntidad>();
            if (!entidad || !entidad->booComprobarExistencia()) continue;
            for (int k = 0; k < 4; ++k) lblFrase[k]->setText(q(vb::CStr(entidad->colFrases.Item(k + 1))));
        }
    });
    paso([&] {
        lblNotaPaso2->setVisible(!objGesImportacion->strNotaPaso2.empty());
        lblNotaPaso2->setText(q(objGesImportacion->strNotaPaso2));
    });
    MostrarPaso();
    // While this is set, filling the lists and choosing the saved entry does not write the setting
    // back: adding the first item alone would select it and store 0 over the saved value.
    m_booCargando = true;
    CargarCombos();
    paso([&] { txt[0]->setText(q(objGesImportacion->strParametroIni("Fichero"))); });
    m_booCargando = false;
    paso([&] {
        // Without a usable saved choice CargarCombos leaves the format unselected, and the first
        // one is taken here.
        if (cboFormato->currentIndex() < 0 && cboFormato->count() > 0) cboFormato->setCurrentIndex(0);
    });
    m_booPrimeraActivacion = true;
}

void F_IMPORTAR::CargarCombos() {
    // A whole number read from a setting; -1 when it is empty or not a number.
    auto indice = [&](const char* p_strClave) {
        const std::string valor = vb::Trim(objGesImportacion->strParametroIni(p_strClave));
        if (valor.empty() || !vb::IsNumeric(vb::Variant(valor))) return -1;
        return static_cast<int>(vb::CLng(vb::Variant(valor)));
    };
    // Each list is filled in one trapped step and positioned in another, so a damaged setting
    // costs the saved choice and not the entries.
    trapIgnore([&] {
        cboJuego->addItem("ANSI");
        cboJuego->addItem("ASCII");
        cboJuego->setCurrentIndex(0);
    });
    trapIgnore([&] {
        const int i = indice("Juego Caracteres");
        // A saved index outside the list is ignored and ANSI stays selected. The format list below
        // falls back to no selection instead.
        if (i >= 0 && i < cboJuego->count()) cboJuego->setCurrentIndex(i);
    });
    trapIgnore([&] {
        // The entries must keep the order of the collection, because objFormatoElegido and
        // ProcesarFichero turn the position in the list back into a format number.
        for (const auto& e : objGesImportacion->colFormatosImportacion)
            cboFormato->addItem(q(e.value.as<clsFtoImportacion>()->strDescripcion));
    });
    trapIgnore([&] {
        const int i = indice("Formato Importacion");
        cboFormato->setCurrentIndex(i >= 0 && i < cboFormato->count() ? i : -1);
    });
}

void F_IMPORTAR::cboJuego_Click() {
    if (m_booCargando || !objGesImportacion) return;
    trapIgnore(
        [&] { objGesImportacion->strParametroIni("Juego Caracteres", std::to_string(cboJuego->currentIndex())); });
}

// Acts on the first activation after Form_Load; later ones, such as returning from another window,
// must not move the window again.
void F_IMPORTAR::Form_Activate() {
    if (!m_booPrimeraActivacion) return;
    m_booPrimeraActivacion = false;
    trapIgnore([&] { move(x(), y() - twipsToPixels(110)); });
}

bool F_IMPORTAR::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) Form_Activate();
    return Formulario::event(event);
}

// Watches the path box and the four phrases and swallows nothing: each event still goes on to the
// base class.
bool F_IMPORTAR::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txt[0] && event->type() == QEvent::FocusIn) {
        // The whole text is selected once the focus has settled (a click would clear it first).
        QPointer<QLineEdit> caja = txt[0];
        QMetaObject::invokeMethod(
            this,
            [caja] {
                if (caja) caja->selectAll();
            },
            Qt::QueuedConnection);
    } else if (event->type() == QEvent::MouseButtonRelease) {
        for (int k = 0; k < 4; ++k)
            if (watched == lblFrase[k] && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                lblFrase_Click(k);
    }
    return Formulario::eventFilter(watched, event);
}

// Makes a phrase work as the caption of its button: phrase 2 ticks option 0 and phrase 3 ticks
// option 1, unless the option is disabled. Phrases 0 and 1 are plain text.
void F_IMPORTAR::lblFrase_Click(int p_intIndex) {
    trapIgnore([&] {
        if ((p_intIndex == 2 || p_intIndex == 3) && opt[p_intIndex - 2]->isEnabled())
            opt[p_intIndex - 2]->setChecked(true);
    });
}

void F_IMPORTAR::cmdBuscar_Click() {
    // A cancelled or failed choice leaves the path and the setting as they were.
    trapIgnore([&] {
        const QStringList filtros = {q(strTextoMensaje("M_TODOS")) + " (*)",
                                     q(strTextoMensaje("M_TEXTO")) + " (*.txt)"};
        // The dialog opens in the folder of the path already typed.
        const std::string carpeta = UTL_FIC::strExtraerRuta(s(txt[0]->text()));
        std::optional<std::string> elegido = Dlg ? Dlg(carpeta, filtros) : std::nullopt;
        if (!elegido || elegido->empty()) return;
        txt[0]->setText(q(*elegido));
        objGesImportacion->strParametroIni("Fichero", s(txt[0]->text()));
    });
}

void F_IMPORTAR::closeEvent(QCloseEvent* event) {
    bool cancelar = false;
    Form_Unload(cancelar);
    if (cancelar)
        event->ignore();
    else
        event->accept();
}

// Decides whether the window may close, for the Exit button and the title bar alike. Steps 0 and 3
// close without a question; steps 1 and 2, where records have been read but not imported, ask
// first.
void F_IMPORTAR::Form_Unload(bool& p_booCancelar) {
    // A reading or import is running further up the call stack and uses this window's members, so
    // closing is refused until it has returned.
    if (m_booOcupado) {
        p_booCancelar = true;
        return;
    }
    if (m_lngPaso == 1 || m_lngPaso == 2) {
        // No is the starting value, so if the box cannot be shown the window stays open.
        platform::Answer r = platform::Answer::No;
        trapIgnore([&] {
            r = platform::MsgBox(strTextoMensaje("M_CONFIRMAR"), platform::Buttons::YesNo, platform::Icon::Question,
                                 strCaption());
        });
        if (r != platform::Answer::Yes) {
            p_booCancelar = true;
            return;
        }
    }
    // This ends the loop in Mostrar.
    booActivo = false;
}

// ---- Navigation -----------------------------------------------------------------------------

void F_IMPORTAR::cmd_Click(int p_intIndex) {
    platform::TrapSteps paso("cmd Click");
    switch (p_intIndex) {
    case 0:
        m_lngPaso -= 1;
        // False tells CambiarPaso that the step was reached backwards, so its work is not done a
        // second time.
        CambiarPaso(false);
        break;
    case 1: {
        bool valido = false;
        paso([&] { valido = Validar(); });
        // A failed check, or an error within it, leaves the step as it is.
        if (!valido) return;
        m_lngPaso += 1;
        CambiarPaso(true);
        break;
    }
    case 2: paso([&] { close(); }); break;
    case 3:
        // The list shows the log of the last reading, which does not exist yet at step 0.
        if (m_lngPaso > 0) MostrarRegistrosRechazados();
        break;
    case 4:
        paso([&] {
            objGesImportacion->objArbolErrores.MostrarVentana(
                std::make_shared<common::clsGesMSG>(objGesImportacion->objGestorMensajes), true);
        });
        break;
    default: break;
    }
}

// Shows the step and then does the work of entering it. m_lngPaso must already hold the new
// number; the clamp keeps it between 0 and 3, since it also serves as an index.
void F_IMPORTAR::CambiarPaso(bool p_booSiguiente) {
    platform::TrapSteps paso("cmd Click");
    m_lngPaso = std::clamp<int32_t>(m_lngPaso, 0, kPasos - 1);
    MostrarPaso();
    // The work below handles pending events, so the user could close the window in the middle of
    // it; Form_Unload refuses while this is set. The trapped steps let control reach the reset at
    // the end.
    m_booOcupado = true;
    switch (m_lngPaso) {
    case 1:
        // Going back from step 2 keeps the rows, counters and records of the reading already made.
        if (p_booSiguiente) {
            paso([&] { CargarDatosImportar(); });
            paso([&] { ProcesarFichero(); });
        }
        break;
    case 2:
        paso([&] {
            // The choice is cleared at each entry, so an answer given for an earlier visit is not
            // taken over unseen.
            for (QRadioButton* o : opt) o->setChecked(false);
        });
        break;
    case 3: {
        vb::Collection estado = vb::Collection::New();
        // The states are saved after MostrarPaso has set them for step 3, with back and next
        // already off, so restoring them does not bring either button back.
        paso([&] { filing::UTL_BAS::GuardarHabilitacionControles(form(), estado, true); });
        paso([&] { RealizarImportacion(); });
        paso([&] { filing::UTL_BAS::RestaurarHabilitacionControles(form(), estado); });
        break;
    }
    default: break;
    }
    m_booOcupado = false;
}

void F_IMPORTAR::MostrarRegistrosRechazados() {
    platform::ui::Hourglass(true);
    trapIgnore([&] {
        F_MOSTRAR ventana(this);
        ventana.strTitulo = strTextoMensaje("M_REGISTROS_RECHAZADOS");
        // The text is shared with the button's caption, where & marks the shortcut letter; in a
        // title it would appear as a character.
        ventana.strTitulo.erase(std::remove(ventana.strTitulo.begin(), ventana.strTitulo.end(), '&'),
                                ventana.strTitulo.end());
        ventana.strFichero = m_strFicheroLog;
        ventana.Mostrar();
    });
    // Outside the trap, so the pointer returns to normal even if the list could not be opened.
    platform::ui::PunteroPorDefecto();
}

// ---- Steps ----------------------------------------------------------------------------------

void F_IMPORTAR::MostrarPaso() {
    const std::string prefijo = "M_MSG_PASO_" + std::to_string(m_lngPaso);
    trapIgnore([&] { lblMensajePasoTitulo->setText(q(strTextoMensaje(prefijo + "_TITULO"))); });
    trapIgnore([&] { lblMensajePasoExplicacion->setText(q(strTextoMensaje(prefijo + "_EXPLICACION"))); });
    trapIgnore([&] {
        for (int i = 0; i < kPasos; ++i) {
            Fra[i]->setVisible(i == m_lngPaso);
            Fra[i]->setPalette(fraCentral->palette());
        }
    });
    trapIgnore([&] {
        // Back works from step 2 alone, so step 0 is not shown again after it is left. The path,
        // format and character set therefore stay fixed for the reading.
        cmd[0]->setEnabled(m_lngPaso == 2);
        cmd[1]->setEnabled(m_lngPaso < kPasos - 1);
    });
    trapIgnore([&] {
        cmd[4]->setVisible(m_lngPaso == 1 && objGesImportacion && objGesImportacion->BooHabilitarButonLErrores);
    });
    trapIgnore([&] {
        // ProcesarFichero takes the path from this label and not from the text box, so this has to
        // run before the reading starts.
        lblFichero->setText(txt[0]->text());
        lblTama->clear();
        std::error_code ec;
        const auto largo = std::filesystem::file_size(platform::nativePath(s(lblFichero->text())), ec);
        // A file that cannot be measured leaves the size blank; at step 0 that includes an empty
        // path.
        if (ec) return;
        lblTama->setText(q(vb::Format(vb::Variant(static_cast<double>(largo)), "###,###,###,##0") + " " +
                           strTextoMensaje("M_BYTES")));
    });
    trapIgnore([&] {
        // Without existing data the question has no meaning, and its phrases and options are
        // greyed. Validar relies on the disabled options to let step 2 pass.
        const bool existentes = booDatosExistentes();
        for (int k = 0; k < 4; ++k) lblFrase[k]->setEnabled(existentes);
        for (QRadioButton* o : opt) o->setEnabled(existentes);
        if (existentes) {
            // The host can also forbid adding to the existing data; the option and its phrase are
            // then greyed together, leaving replacement as the one choice.
            opt[0]->setEnabled(objGesImportacion->BooHabilitarOpt0);
            lblFrase[2]->setEnabled(objGesImportacion->BooHabilitarOpt0);
        }
    });
    trapIgnore([&] {
        // Step 2 is followed by the import, so the button says so; at other steps its text comes
        // again from the message code in its tag.
        cmd[1]->setText(q(strTextoMensaje(m_lngPaso == 2 ? "M_IMPORTAR" : s(cmd[1]->property("Tag").toString()))));
    });
    trapIgnore([&] {
        switch (m_lngPaso) {
        case 0:
            cmd[3]->hide();
            // The dots are added to the current text, so a second pass would lengthen it; step 0
            // is shown once for each load.
            lbl[1]->setText(q(strRellenarConPuntos(s(lbl[1]->text()))));
            lbl[2]->setText(q(strRellenarConPuntos(s(lbl[2]->text()))));
            break;
        case 1:
            cmd[3]->setText(q(strTextoMensaje("M_REGISTROS_RECHAZADOS")));
            cmd[3]->show();
            break;
        default: cmd[3]->hide(); break;
        }
    });
    trapIgnore([&] { QApplication::processEvents(); });
}

// Checks what the current step needs before it is left. The first problem found is told, the focus
// goes to the control concerned, and the result stays false. Steps without input pass.
bool F_IMPORTAR::Validar() {
    platform::TrapSteps paso("Validar");
    bool valido = false;
    auto aviso = [&](const char* p_strCodigo) {
        platform::MsgBox(strTextoMensaje(p_strCodigo), platform::Buttons::OK, platform::Icon::Information,
                         strCaption());
    };
    switch (m_lngPaso) {
    case 0:
        paso([&] {
            const std::string fichero = s(txt[0]->text());
            if (vb::Trim(fichero).empty()) {
                aviso("M_ERROR_FALTA_FICHERO");
                txt[0]->setFocus();
                return;
            }
            if (!UTL_FIC::booExisteFichero(fichero)) {
                aviso("M_ERROR_FICHERO_NO_ENCONTRADO");
                txt[0]->setFocus();
                return;
            }
            // Stored once the file is known to exist, even if the format is still missing, so the
            // next session starts with this path.
            objGesImportacion->strParametroIni("Fichero", fichero);
            if (cboFormato->currentIndex() < 0) {
                aviso("M_SELECCIONAR_FORMATO");
                cboFormato->setFocus();
                return;
            }
            valido = true;
        });
        break;
    case 2:
        paso([&] {
            for (QRadioButton* o : opt)
                if ((!o->isEnabled() && !booDatosExistentes()) || o->isChecked()) {
                    valido = true;
                    return;
                }
            aviso("M_ERROR_SELECCION");
        });
        break;
    default: valido = true; break;
    }
    return valido && paso.ok();
}

// ---- Entities panel -------------------------------------------------------------------------

FilaEntidad F_IMPORTAR::CrearFila(int32_t p_lngFila) {
    const FilaEntidad& f0 = m_Filas[0];
    FilaEntidad f;
    f.lblEntidad = copiaEtiqueta(f0.lblEntidad, p_lngFila);
    f.lblProcesados = copiaEtiqueta(f0.lblProcesados, p_lngFila);
    f.lblCorrectos = copiaEtiqueta(f0.lblCorrectos, p_lngFila);
    f.lblErroneos = copiaEtiqueta(f0.lblErroneos, p_lngFila);
    f.lblRechazados = copiaEtiqueta(f0.lblRechazados, p_lngFila);
    f.shaRectangulo = caja(panEntidades, "shaRectangulo", p_lngFila);
    f.shaRectangulo->setGeometry(f0.shaRectangulo->geometry());
    // Lowered after the labels, so the frame lies behind them.
    f.shaRectangulo->lower();
    f.GrdEntidad = nombrar(new screens::FlexGrid(panEntidades), "GrdEntidad", p_lngFila);
    f.GrdEntidad->setGeometry(f0.GrdEntidad->geometry());
    f.GrdEntidad->setFont(f0.GrdEntidad->font());
    f.GrdEntidad->Cols(kColumnasGrid);
    f.GrdEntidad->Rows(2);
    return f;
}

// Rebuilds the panel for the manager's entities: row 0 returns to its designed size and grows if
// there is room, old copies are deleted, and one row is made for each entity with its grid ready.
// Rows follow the order of colEntidades, so an entity's number is its index in m_Filas.
void F_IMPORTAR::CargarDatosImportar() {
    platform::TrapSteps paso("Cargar Datos Importar");
    FilaEntidad& f0 = m_Filas[0];
    FilaEntidad& otros = m_FilaOtros;
    const long n = objGesImportacion->colEntidades.Count();
    auto colocarOtros = [&](int32_t p_lngTop) {
        ponerTop(otros.shaRectangulo, p_lngTop);
        ponerTop(otros.lblEntidad, p_lngTop + 50);
        ponerTop(otros.lblRechazados, topTwips(otros.lblEntidad));
    };
    paso([&] {
        // Without this a second reading would stretch rows that were already stretched.
        ponerAlto(f0.GrdEntidad, m_lngAltoGrid);
        ponerAlto(f0.shaRectangulo, m_lngAltoRectangulo);
    });
    paso([&] { colocarOtros(topTwips(f0.shaRectangulo) + altoTwips(f0.shaRectangulo) + 30); });
    paso([&] {
        // The spare height of the panel, shared among the rows; no row gets lower than designed.
        double libre =
            altoTwips(scrEntidades) - topTwips(f0.shaRectangulo) - (altoTwips(otros.shaRectangulo) + 30) - 60;
        int32_t extra = static_cast<int32_t>(std::nearbyint(libre));
        if (extra <= 0 || n <= 0) return;
        // With the designed sizes 4230 - 0 - 375 - 60 = 3795 twips are spare. One entity gives
        // 3795 - 30 - 1650 = 2115 more height. Three give 1265 - 30 - 1650, which is negative, so
        // the rows keep their 1650 and the panel scrolls.
        extra = static_cast<int32_t>(std::nearbyint(static_cast<double>(extra) / n - 30));
        extra = static_cast<int32_t>(std::nearbyint(extra - altoTwips(f0.shaRectangulo)));
        if (extra < 1) return;
        ponerAlto(f0.shaRectangulo, altoTwips(f0.shaRectangulo) + extra);
        ponerAlto(f0.GrdEntidad, altoTwips(f0.GrdEntidad) + extra);
        // The bottom row moves by the same amount, or the taller frame would run into it.
        colocarOtros(topTwips(otros.shaRectangulo) + extra);
    });
    paso([&] {
        for (size_t k = 1; k < m_Filas.size(); ++k) {
            FilaEntidad& f = m_Filas[k];
            // Deleting a widget also takes it out of its parent, so the panel holds no leftovers.
            // Row 0 is skipped because the loop starts at 1.
            for (QWidget* w :
                 std::initializer_list<QWidget*>{f.lblEntidad, f.lblProcesados, f.lblCorrectos, f.lblErroneos,
                                                 f.lblRechazados, f.shaRectangulo, f.GrdEntidad})
                delete w;
        }
        m_Filas.resize(1);
        otros.lblRechazados->setText("0");
    });
    // Measured after the stretching; the distance between rows is the final height plus a gap of
    // 30.
    const int32_t paso_fila = altoTwips(f0.shaRectangulo) + 30;
    int32_t i = 0;
    for (const auto& e : objGesImportacion->colEntidades) {
        auto entidad = e.value.as<clsEntidad>();
        paso([&] {
            if (!entidad) vb::raise(vb::errTypeMismatch);
            const QString titulo = q(entidad->strDescripcionPlural);
            if (i == 0) {
                f0.lblEntidad->setText(titulo);
                for (QLabel* l : {f0.lblProcesados, f0.lblCorrectos, f0.lblErroneos, f0.lblRechazados}) l->setText("0");
            } else {
                // A copy of the pointers and not a reference, since push_back below may move the
                // stored rows.
                const FilaEntidad anterior = m_Filas[static_cast<size_t>(i - 1)];
                FilaEntidad f = CrearFila(i);
                m_Filas.push_back(f);
                auto cargar = [](QWidget* w, int32_t p_lngTop) {
                    // A child created after its parent is visible stays hidden until it is shown.
                    w->show();
                    ponerTop(w, p_lngTop);
                };
                cargar(f.lblEntidad, topTwips(anterior.lblEntidad) + paso_fila);
                f.lblEntidad->setText(titulo);
                for (QLabel* l : {f.lblProcesados, f.lblCorrectos, f.lblErroneos, f.lblRechazados}) {
                    cargar(l, topTwips(f.lblEntidad));
                    l->setText("0");
                }
                cargar(f.shaRectangulo, topTwips(anterior.shaRectangulo) + paso_fila);
                // The copied frame is not displayed, but its position still counts: the next row's
                // frame is placed from it.
                f.shaRectangulo->hide();
                cargar(f.GrdEntidad, topTwips(anterior.GrdEntidad) + paso_fila);
                // The bottom row is pushed down by one row for each entity after the first.
                colocarOtros(topTwips(otros.shaRectangulo) + paso_fila);
            }
        });
        // Each grid gets the columns of its own record type, so this needs the format chosen at
        // step 0.
        paso([&] { ConfigurarGrid(*m_Filas.at(static_cast<size_t>(i)).GrdEntidad, *entidad); });
        ++i;
    }
    paso([&] { AjustarPanel(); });
}

void F_IMPORTAR::AjustarPanel() {
    // The panel is as high as its rows; the scroll bar reaches rows below the frame.
    const int fondo = m_FilaOtros.shaRectangulo->geometry().bottom() + twipsToPixels(60);
    // At least as high as the visible area, so a few rows do not leave an uncovered strip below
    // the panel.
    panEntidades->resize(panEntidades->width(), std::max(fondo, scrEntidades->viewport()->height()));
}

void F_IMPORTAR::InicializarContadores() {
    for (const FilaEntidad& f : m_Filas)
        for (QLabel* l : {f.lblRechazados, f.lblProcesados, f.lblCorrectos, f.lblErroneos})
            trapIgnore([&] { l->setText("0"); });
    trapIgnore([&] { m_FilaOtros.lblRechazados->setText("0"); });
}

// Adds one to a counter whose value lives in the label's own text: "41" is read as 41 and written
// back as 42. Whatever changes these labels therefore changes the count.
void F_IMPORTAR::Sumar(Contador p_Contador, int32_t p_lngEntidad) {
    trapIgnore([&] {
        QLabel* l = nullptr;
        // Lines outside the entities are counted as rejected in the bottom row; the other counters
        // have no total there and are dropped.
        if (p_lngEntidad == kTotal) {
            l = p_Contador == Contador::Rechazados ? m_FilaOtros.lblRechazados : nullptr;
        } else {
            // An entity number without a row raises an error here, which the trap turns into no
            // change.
            const FilaEntidad& f = m_Filas.at(static_cast<size_t>(p_lngEntidad));
            switch (p_Contador) {
            case Contador::Procesados: l = f.lblProcesados; break;
            case Contador::Correctos: l = f.lblCorrectos; break;
            case Contador::Erroneos: l = f.lblErroneos; break;
            case Contador::Rechazados: l = f.lblRechazados; break;
            }
        }
        if (l) l->setText(QString::number(static_cast<int64_t>(vb::Val(s(l->text()))) + 1));
    });
}

// ---- Grids ----------------------------------------------------------------------------------

std::shared_ptr<clsFtoImportacion> F_IMPORTAR::objFormatoElegido() const {
    // The list counts from 0 and the collection from 1, so the first entry is Item(1).
    auto formato = objGesImportacion->colFormatosImportacion.Item(static_cast<long>(cboFormato->currentIndex()) + 1)
                       .as<clsFtoImportacion>();
    if (!formato) vb::raise(vb::errObjectNotSet);
    return formato;
}

// A field is hidden when its viewer is one of two reserved names, and also when its definition
// cannot be read.
bool F_IMPORTAR::booCampoMostrable(const vb::Collection& p_colCampo) const {
    return platform::trapQuietOr(false, [&] {
        const std::string visor = textoCampo(p_colCampo, 13);
        return visor != "IMPORTACION_OCULTO" && visor != "FILLER";
    });
}

// Empties the grid down to its header and one blank row, then sets up a column for each field of
// the entity's record type. Rows are added later by AgregarRegistroGrid, which relies on the
// blank-row mark set here.
void F_IMPORTAR::ConfigurarGrid(screens::FlexGrid& p_Grid, const clsEntidad& p_objEntidad) {
    platform::TrapSteps paso("Configurar Grid");
    paso([&] {
        while (p_Grid.Rows() > 2) p_Grid.RemoveItem(1);
        for (int32_t c = 0; c < p_Grid.Cols(); ++c) p_Grid.TextMatrix(1, c, "");
        p_Grid.setProperty(kPropiedadFilaEnBlanco, true);
    });
    vb::Collection campos = vb::Collection::New();
    paso([&] {
        auto formato = objFormatoElegido();
        if (paso.ok()) formato->objGesFicheros->ObtenerDatosFormato(p_objEntidad.strTipoRegistro, campos);
    });
    // The field's characters at the width of "X" in the grid's font, and the cell's margins.
    const double anchoX = pixelsToTwips(QFontMetrics(p_Grid.font()).horizontalAdvance('X'));
    for (int32_t n = 1; n <= p_Grid.Cols(); ++n) {
        paso([&] {
            // Fields count from 1 and columns from 0. Columns beyond the last field are closed
            // too, since the grid has a fixed 100 of them; if no fields were obtained, all of them
            // end up closed.
            const bool mostrada = n <= campos.Count() && booCampoMostrable(vb::Collection::from(campos.Item(n)));
            if (!mostrada) {
                // Hidden fields keep their column at width 0 instead of being left out, because a
                // record's row carries a value for each field and later columns would otherwise
                // shift.
                p_Grid.ColWidth(n - 1, 0);
                return;
            }
            vb::Collection campo = vb::Collection::from(campos.Item(n));
            const std::string descripcion = textoCampo(campo, 9);
            p_Grid.TextMatrix(0, n - 1, descripcion);
            int32_t ancho = 0;
            if (!descripcion.empty()) {
                // A field of 9 characters in a font whose X is 120 twips wide gives 9 * 120 + 120
                // = 1200. A longer heading widens it, and 500 is the least for a column with a
                // heading.
                ancho = static_cast<int32_t>(std::nearbyint(vb::Val(textoCampo(campo, 5)) * anchoX)) + kMargenCelda;
                // Nor narrower than its header.
                ancho = std::max(
                    ancho,
                    pixelsToTwips(QFontMetrics(p_Grid.horizontalHeader()->font()).horizontalAdvance(q(descripcion))) +
                        kMargenCelda);
                ancho = std::max<int32_t>(ancho, 500);
            }
            p_Grid.ColWidth(n - 1, ancho);
            // Numeric fields go to the right so that their digits line up; other types go to the
            // left.
            p_Grid.ColAlignment(n - 1, vb::trimKey(textoCampo(campo, 6)) == "NUM" ? kDerechaCentro : kIzquierdaCentro);
        });
    }
}

void F_IMPORTAR::AgregarRegistroGrid(const std::string& p_strRegistro, const std::string& p_strFormato,
                                     int32_t p_lngEntidad) {
    // Called by the process while it reads. An entity without a row or a failure in the grid is
    // ignored, so the display cannot stop the reading.
    trapIgnore([&] {
        AgregarRegistroGrid(p_strRegistro, p_strFormato, *m_Filas.at(static_cast<size_t>(p_lngEntidad)).GrdEntidad);
    });
}

void F_IMPORTAR::AgregarRegistroGrid(const std::string& p_strRegistro, const std::string& p_strFormato,
                                     screens::FlexGrid& p_Grid) {
    // Limits only what is displayed; the record itself is kept by the process and its counters
    // still rise.
    if (p_Grid.Rows() > kMaximoFilasGrid) return;
    platform::TrapSteps paso("Configurar Grid");
    vb::Collection campos = vb::Collection::New();
    std::shared_ptr<clsFtoImportacion> formato;
    paso([&] {
        formato = objFormatoElegido();
        formato->objGesFicheros->ObtenerDatosFormato(p_strFormato, campos);
    });
    if (!paso.ok()) return;
    std::string fila;
    paso([&] {
        for (const auto& c : campos) {
            const std::string nombre = textoCampo(vb::Collection::from(c.value), 8);
            // Tabs separate the cells. A value is added for each field, hidden ones too, in the
            // same order in which ConfigurarGrid laid out the columns.
            fila += formato->objGesFicheros->strFTO_ExtraerCampo(p_strRegistro, nombre, "", 0, p_strFormato) + "\t";
        }
    });
    if (!paso.ok()) return;
    paso([&] { p_Grid.AddItem(fila); });
    // Only the blank row that the grid's preparation left goes; a record whose first field is
    // blank stays listed.
    paso([&] {
        // The first record makes three rows, header, blank and record, and the blank one is then
        // removed. Clearing the mark keeps the second record from removing the first.
        if (p_Grid.property(kPropiedadFilaEnBlanco).toBool() && p_Grid.Rows() > 2) {
            p_Grid.RemoveItem(1);
            p_Grid.setProperty(kPropiedadFilaEnBlanco, false);
        }
    });
}

// ---- Reading the file -----------------------------------------------------------------------

void F_IMPORTAR::ProcesarFichero() {
    platform::ui::ScopedHourglass reloj;
    platform::TrapSteps paso("Procesar Fichero");
    paso([&] {
        for (QPushButton* b : cmd) b->setEnabled(false);
        lblProgreso->clear();
        lblProgreso->show();
    });
    const std::string fichero = s(lblFichero->text());
    filing::ui::F_AVANCE avance;
    paso([&] {
        std::error_code ec;
        const auto largo = std::filesystem::file_size(platform::nativePath(fichero), ec);
        avance.strTitulo(strCaption());
        avance.lngMinimo(1);
        // The progress window counts in 32 bits, so a file over 2 GB is capped at the largest
        // value; an unreadable size counts as 0.
        avance.lngMaximo(static_cast<int32_t>(std::min<uintmax_t>(ec ? 0 : largo, INT32_MAX)));
        avance.booHabilitarCancelar(true);
        avance.strCancelar(strTextoMensaje("M_CANCELAR"));
        avance.Show();
    });
    // Avance and booCancelarPulsado reach the local progress window through this pointer while the
    // process runs, so it must be cleared before the window is unloaded.
    m_frmAvance = &avance;
    m_lngLeidos = 0;
    paso([&] {
        m_objProceso->strFicheroLog = m_strFicheroLog;
        m_objProceso->ProcesarFichero(fichero, cboFormato->currentIndex() + 1, s(cboJuego->currentText()));
    });
    m_frmAvance = nullptr;
    trapIgnore([&] { avance.Descargar(false); });
    paso([&] {
        // All are switched on first and then limited one by one. Back stays off, as it does
        // throughout step 1.
        for (QPushButton* b : cmd) b->setEnabled(true);
        cmd[0]->setEnabled(false);
        cmd[3]->setEnabled(m_objProceso->lngRechazados > 0);
        cmd[4]->setEnabled(m_objProceso->booListaErrores);
        cmd[1]->setEnabled(m_objProceso->m_booHayDatos);
        lblProgreso->hide();
    });
}

void F_IMPORTAR::Avance(int64_t p_lngLeidos, int64_t p_lngTotal) {
    trapIgnore([&] {
        // The process reports the bytes read so far, but the progress window wants the increase:
        // reports of 4096 and 10000 become steps of 4096 and 5904. m_lngLeidos starts again at 0
        // for each reading.
        const int64_t paso = p_lngLeidos - m_lngLeidos;
        m_lngLeidos = p_lngLeidos;
        const std::string patron = "###,###,###,###,##0";
        if (m_frmAvance)
            m_frmAvance->Incrementar(static_cast<int32_t>(std::clamp<int64_t>(paso, 0, INT32_MAX)),
                                     vb::Format(vb::Variant(static_cast<double>(p_lngLeidos)), patron) + " / " +
                                         vb::Format(vb::Variant(static_cast<double>(p_lngTotal)), patron) + " Bytes.");
        // Rounded to four decimals, which makes two in the percentage: 1 of 3 bytes gives 0.3333
        // and shows as 33.33%. An empty file counts as complete, which also avoids dividing by
        // zero.
        const double parte =
            p_lngTotal > 0 ? std::round(static_cast<double>(p_lngLeidos) / p_lngTotal * 10000.0) / 10000.0 : 1.0;
        lblProgreso->setText(q(vb::Format(vb::Variant(parte * 100), "###,###,###,##0.00") + "%"));
        // Lets the cancel button be pressed and the counters repaint, since the reading runs in
        // the same thread as the window.
        QApplication::processEvents();
    });
}

bool F_IMPORTAR::booCancelarPulsado() { return m_frmAvance && m_frmAvance->booCancelarPulsado(); }

// Asks what to do with the records read before an early stop. Anything but a clear Yes, including
// a box that fails, means they are not kept.
bool F_IMPORTAR::booConservarLeidos(const std::string& p_strMotivo) {
    return platform::trapQuietOr(false, [&] {
        // With nothing read there is nothing to keep: the reason alone is told.
        if (colDatos().Count() == 0) {
            platform::MsgBox(p_strMotivo, platform::Buttons::OK, platform::Icon::Information, strCaption());
            return false;
        }
        return platform::MsgBox(p_strMotivo + vb::vbCrLf + strTextoMensaje("M_CONSERVAR_LEIDOS"),
                                platform::Buttons::YesNo, platform::Icon::Question,
                                strCaption()) == platform::Answer::Yes;
    });
}

// ---- The import -----------------------------------------------------------------------------

bool F_IMPORTAR::booVisibleCancelar() const {
    return platform::trapQuietOr(false, [&] {
        return objGesImportacion && objGesImportacion->objAppImportacion &&
               objGesImportacion->objAppImportacion->booVisibleCancelar();
    });
}

void F_IMPORTAR::LlamarAntesDeImportar() {
    trapIgnore([&] {
        // The host receives the window itself and can use it before the first record is handed
        // over.
        if (objGesImportacion->objAppImportacion) objGesImportacion->objAppImportacion->AntesDeImportar(*this);
    });
}

// Lets the host show a box with numeric flags and receive a numeric answer. Invalid flags raise an
// error in cajaDeFlags and come back as 0.
int32_t F_IMPORTAR::lngMsgBox(const std::string& p_strCaption, int32_t p_lngParametros,
                              const std::string& p_strTitulo) {
    return platform::trapQuietOr(
        0, [&] { return codigoRespuesta(platform::MsgBox(cajaDeFlags(p_strCaption, p_lngParametros, p_strTitulo))); });
}

int32_t F_IMPORTAR::MensajeSiNo(const std::string& p_strMensaje) {
    return platform::trapQuietOr(0, [&] {
        return codigoRespuesta(
            platform::MsgBox(p_strMensaje, platform::Buttons::YesNo, platform::Icon::Question, strCaption()));
    });
}

// Gathers the record's own fields and those of its ancestors, each under its entity name, so the
// host finds a child's parent data in one collection. For K_3 whose parent is K_2, it adds the
// data of K_3 and then of K_2.
void F_IMPORTAR::ObtenerDatosImportacion(vb::Collection& p_colDatos, const clsDatoImp& p_objDato) {
    platform::TrapSteps paso("Obtener Datos Importación");
    paso([&] { p_colDatos.Add(p_objDato.colMac, p_objDato.strEntidad); });
    const vb::Collection datos = colDatos();
    std::string clave = p_objDato.strClavePadre;
    // A chain is never longer than the store: a parent key that a host pointed back into the
    // chain ends the walk.
    for (long nivel = 0; !clave.empty() && nivel < datos.Count(); ++nivel) {
        std::shared_ptr<clsDatoImp> padre;
        // A parent key that is not in the store ends the walk, and the host gets the ancestors
        // found so far.
        if (!paso([&] { padre = datos.Item(clave).as<clsDatoImp>(); }) || !padre) break;
        paso([&] { p_colDatos.Add(padre->colMac, padre->strEntidad); });
        clave = padre->strClavePadre;
    }
}

// Moves the host's messages to the list in their order, taking them from the front, and leaves the
// collection empty. The newest line is made current so that the list scrolls with the import.
void F_IMPORTAR::ListarMensajes(vb::Collection& p_colMensajes) {
    while (p_colMensajes && p_colMensajes.Count() > 0) {
        if (lstErrores->count() < kMaximoLineasLista) {
            lstErrores->addItem(q(vb::CStr(p_colMensajes.Item(1))));
            lstErrores->setCurrentRow(lstErrores->count() - 1);
        }
        // Removed even when the list already holds 500 lines, otherwise the loop would not end.
        p_colMensajes.Remove(1);
    }
}

// Hands each stored record to the host in file order, with its ancestors and a look ahead at the
// next record. A failure in one record is trapped, so the following ones are still tried.
void F_IMPORTAR::RealizarImportacion() {
    platform::TrapSteps paso("Realizar Importación");
    bool siguienteTratado = false;
    paso([&] { lstErrores->clear(); });
    LlamarAntesDeImportar();
    paso([&] { lbl[9]->setText(q(strTextoMensaje("M_IMPORTANDO"))); });
    const vb::Collection datos = colDatos();
    const long total = datos.Count();
    filing::ui::F_AVANCE avance;
    paso([&] {
        avance.booVisibleCancelar(booVisibleCancelar());
        avance.lngMaximo(static_cast<int32_t>(total));
        avance.lngMinimo(1);
        avance.lngIncremento(1);
        avance.booAutoReverse(true);
        avance.strCancelar(strTextoMensaje("M_CANCELAR"));
        avance.strTitulo(strTextoMensaje("M_IMPORTANDO"));
        avance.Show();
    });
    for (long i = 1; i <= total; ++i) {
        paso([&] {
            avance.Avanzar(std::to_string(i) + "/" + std::to_string(total));
            QApplication::processEvents();
        });
        vb::Collection registro = vb::Collection::New();
        vb::Collection siguiente = vb::Collection::New();
        vb::Collection mensajes = vb::Collection::New();
        std::string entidad, entidadSiguiente;
        paso([&] {
            auto dato = datos.Item(i).as<clsDatoImp>();
            ObtenerDatosImportacion(registro, *dato);
            entidad = dato->strEntidad;
        });
        paso([&] {
            // The last record has no successor, so the host gets an empty collection and an empty
            // entity name.
            if (i >= total) return;
            auto dato = datos.Item(i + 1).as<clsDatoImp>();
            ObtenerDatosImportacion(siguiente, *dato);
            entidadSiguiente = dato->strEntidad;
        });
        // Replacing applies only if data already existed and the second option is ticked;
        // otherwise the host is told to add.
        bool sustituir = booDatosExistentes() && opt[1]->isChecked();
        // The host can deal with two records in one call, say 1 and 2, and set the flag. Record 2
        // is then skipped and the flag cleared, so record 3 is handed over as usual.
        if (siguienteTratado) {
            siguienteTratado = false;
            continue;
        }
        paso([&] {
            auto app = objGesImportacion->objAppImportacion;
            if (!app) vb::raise(vb::errObjectNotSet);
            app->booImportar(registro, entidad, siguiente, entidadSiguiente, siguienteTratado, sustituir, true,
                             mensajes);
        });
        // The host's messages are listed after a failed call too: the user sees every warning.
        paso([&] { ListarMensajes(mensajes); });
    }
    trapIgnore([&] { avance.Descargar(true); });
    paso([&] {
        lbl[9]->setText(q(strTextoMensaje("M_FINAL_IMPORTACION")));
        cmd[0]->setEnabled(false);
        cmd[1]->setEnabled(false);
    });
}

// Registers the tree windows and a factory that builds a new, parentless import window on each
// call. It has to run before an import asks for its window.
void InstalarVentanaImportacion() {
    filing::ui::instalarVentanasArbol();
    EstablecerFabricaVentana([] { return std::make_unique<F_IMPORTAR>(); });
}

}  // namespace import::ui
