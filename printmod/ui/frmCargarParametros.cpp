/*
 * Lays out a form with one row per parameter definition, fills it from an ini file and writes the
 * edited values back. The caller hands over the definitions and the default switch, calls
 * booCrearControles once, then MostrarModal, and afterwards reads booAceptar. CrearFilas appends
 * its rows to m_filas after a hidden row 0, so a row's number is its index there, and the file
 * buttons rely on that. The Tag of each entry leads back to its definition when saving. Errors
 * raised while building or saving are caught in booCrearControles and Aceptar.
 */
#include "printmod/ui/frmCargarParametros.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include "checks/FuncionesBasicas.h"
#include "common/UTL_BAS.h"
#include "common/UTL_FIC.h"
#include "platform/App.h"
#include "platform/ErrorTrap.h"
#include "platform/LinePrinter.h"
#include "platform/Texts.h"
#include "platform/ui/Twips.h"
#include "runtime/Strings.h"

namespace printmod {

namespace FB = checks::FuncionesBasicas;
using platform::ui::colocarTwips;
using platform::ui::nombrar;
using platform::ui::twipsToPixels;

namespace {

// In twips, like the other measures here. The picture starts at 8670 and is 2370 wide, so it ends
// at 11040, just inside this width.
constexpr int32_t kAnchoCliente = 11085;
// Entries are 315 high, which leaves 10 twips between one row and the next.
constexpr int32_t kAltoFila = 325;
// Caption and borders of the frame: the window's height counts them, its client area does not.
constexpr int32_t kMarco = 405;
// The rows' rule gives a short window for few rows; below this the buttons would cover the picture.
constexpr int32_t kAlturaMinima = 3505;

std::string columna(const vb::Collection& fila, const char* nombre) {
    return UTL_BAS::strTextoCampo(fila.Item(nombre));
}

// The decoration beside the buttons: the model's name on the suite's blue.
QPixmap dibujoOLM() {
    // These are the 2370 by 1905 twips of the picture label at 15 twips to a pixel.
    QPixmap p(158, 127);
    QPainter g(&p);
    QLinearGradient fondo(0, 0, 0, 127);
    fondo.setColorAt(0, QColor(0x1f, 0x4e, 0x96));
    fondo.setColorAt(1, QColor(0x6c, 0x9b, 0xd8));
    g.fillRect(p.rect(), fondo);
    g.setPen(Qt::white);
    QFont f = g.font();
    f.setBold(true);
    f.setPointSize(18);
    g.setFont(f);
    g.drawText(QRect(0, 20, 158, 50), Qt::AlignCenter, QStringLiteral("130"));
    f.setPointSize(9);
    g.setFont(f);
    g.drawText(QRect(0, 70, 158, 40), Qt::AlignCenter, QString::fromUtf8("Pago Fraccionado"));
    return p;
}

}  // namespace

frmCargarParametros::frmCargarParametros(QWidget* parent) : platform::ui::Formulario(parent) {
    setWindowTitle(QString::fromUtf8("Cargar Parámetros"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    // The path is fixed here, so a later change of the application's folder does not move the file
    // of a window already built.
    m_strFicheroINI = UTL_FIC::strComponerRuta(platform::App::instance().path(), "~FicPar.ini");

    // Row 0 stays in m_filas as a placeholder, which lets the real rows count from 1 with their
    // number as index. CrearFilas hides its controls.
    Fila plantilla;
    plantilla.etiqueta = nombrar(new QLabel(this), "lblEntradaTexto", 0);
    colocarTwips(plantilla.etiqueta, 180, 240, 3075, 255);
    plantilla.entrada = nombrar(new QLineEdit(this), "txtEntradaParametro", 0);
    colocarTwips(plantilla.entrada, 3360, 180, 4515, 315);
    auto* cbo = nombrar(new QComboBox(this), "cboLista", 0);
    colocarTwips(cbo, 3360, 510, 4515, 315);
    cbo->hide();
    plantilla.boton = nombrar(new QPushButton(QStringLiteral("..."), this), "cmdEscogerFichero", 0);
    colocarTwips(plantilla.boton, 7980, 180, 435, 315);
    m_filas.push_back(plantilla);

    m_cmdAceptar = nombrar(new QPushButton(QStringLiteral("Aceptar"), this), "cmdAceptar");
    colocarTwips(m_cmdAceptar, 9210, 1350, 1485, 435);
    m_cmdCancelar = nombrar(new QPushButton(QStringLiteral("Cancelar"), this), "cmdCancelar");
    colocarTwips(m_cmdCancelar, 9210, 1770, 1485, 435);
    m_imgOLM = nombrar(new QLabel(this), "imgOLM");
    colocarTwips(m_imgOLM, 8670, 150, 2370, 1905);
    m_imgOLM->setPixmap(dibujoOLM());
    m_imgOLM->setAlignment(Qt::AlignCenter);
    connect(m_cmdAceptar, &QPushButton::clicked, this, [this] { Aceptar(); });
    connect(m_cmdCancelar, &QPushButton::clicked, this, [this] { Cancelar(); });

    elegirFichero = [this] {
        QString f = QFileDialog::getOpenFileName(this, QStringLiteral("Seleccione un Archivo"), QString(),
                                                 QStringLiteral("*.*"));
        return f.toStdString();
    };
    Altura(kAlturaMinima);
}

frmCargarParametros::~frmCargarParametros() = default;

// Keeps the height as asked for but sizes the window to at least the minimum. Six rows ask for
// 2650: lngAltura gives 2650, while the client area is 3505 - 405 = 3100 twips high.
void frmCargarParametros::Altura(int32_t p_lngTwips) {
    m_lngAltura = p_lngTwips;
    setFixedSize(twipsToPixels(kAnchoCliente), twipsToPixels(std::max(p_lngTwips, kAlturaMinima) - kMarco));
}

// Rows count from 1 and 0 gives the template; at() throws for a number beyond the last row.
QWidget* frmCargarParametros::entrada(int p_intFila) const { return m_filas.at(p_intFila).entrada; }
QPushButton* frmCargarParametros::boton(int p_intFila) const { return m_filas.at(p_intFila).boton; }
QLabel* frmCargarParametros::etiqueta(int p_intFila) const { return m_filas.at(p_intFila).etiqueta; }

bool frmCargarParametros::booCrearControles() {
    std::string error;
    if (platform::trapQuiet([&] { CrearFilas(); }, error)) return true;
    platform::MsgBox(error, platform::Buttons::OKCancel, platform::Icon::Information, "booCrearControles");
    return false;
}

void frmCargarParametros::CrearFilas() {
    // Only the template controls carry an Index of 0. Aceptar, Cancelar and the picture were named
    // without an index and stay visible.
    for (QWidget* w : findChildren<QWidget*>()) {
        if (w->property("Index").isValid() && w->property("Index").toInt() == 0) w->hide();
    }
    int32_t top = 200;
    int fila = 1;
    std::string tipoAnterior;
    for (const auto& e : m_colPlantillaForm) {
        vb::Collection def = vb::Collection::from(e.value);
        std::string tipo = vb::trimKey(columna(def, "TIPO_CONTROL_PANTALLA"));
        const std::string seccion = columna(def, "SECCION_INI");
        const std::string clave = columna(def, "ENTRADA_INI");
        if (tipo != "TXT" && tipo != "SFC" && tipo != "PRI") {
            // An unknown kind takes the previous row's control; a first row has none.
            if (tipoAnterior.empty())
                vb::raise(vb::errInvalidCall, platform::text(platform::Txt::TipoControlDesconocido, tipo));
            tipo = tipoAnterior;
        }
        // The kind actually used is remembered, not the unknown one, so "PRI", "XYZ", "XYZ" gives
        // three lists.
        tipoAnterior = tipo;

        Fila f;
        std::string guia;
        for (int i = 0; i < 44; ++i) guia += " .";
        f.etiqueta = nombrar(new QLabel(QString::fromStdString(clave + guia + " "), this), "lblEntradaTexto", fila);
        colocarTwips(f.etiqueta, 180, top + 10, 3075, 255);
        if (tipo == "PRI") {
            auto* cbo = nombrar(new QComboBox(this), "cboLista", fila);
            for (const auto& p : platform::linePrinter()->printers()) cbo->addItem(QString::fromStdString(p));
            f.entrada = cbo;
        } else {
            f.entrada = nombrar(new QLineEdit(this), "txtEntradaParametro", fila);
        }
        // GuardarValores uses this name both as the key of the accepted value and to find the
        // definition again, so the definitions must be keyed by their own NOMBRE.
        platform::ui::ponerTag(f.entrada, QString::fromStdString(columna(def, "NOMBRE")));
        colocarTwips(f.entrada, 3360, top, 4515, 315);
        f.boton = nombrar(new QPushButton(QStringLiteral("..."), this), "cmdEscogerFichero", fila);
        colocarTwips(f.boton, 7980, top, 435, 315);
        f.entrada->show();
        f.etiqueta->show();
        // Every row gets a button, so that boton() works for each of them, but only file rows show
        // it.
        f.boton->setVisible(tipo == "SFC");
        // The row number is captured by value because fila goes on counting after this row.
        connect(f.boton, &QPushButton::clicked, this, [this, fila] { EscogerFichero(fila); });

        std::string valor = FB::INI_strLeerString(m_strFicheroINI, seccion, clave, "");
        // A missing key reads as empty and is treated like stored blanks: the default replaces it
        // only when booValdef is on. Otherwise the text stays as read.
        if (m_booValdef && vb::Trim(valor).empty()) valor = columna(def, "VALOR_DEFECTO");
        if (auto* txt = qobject_cast<QLineEdit*>(f.entrada)) {
            txt->setText(QString::fromStdString(valor));
        } else if (auto* cbo = qobject_cast<QComboBox*>(f.entrada)) {
            // The first printer is the fallback when no name matches; -1 leaves an empty list
            // without a choice. Both names are compared without outer blanks or case.
            int elegido = cbo->count() > 0 ? 0 : -1;
            for (int i = 0; i < cbo->count(); ++i) {
                if (vb::trimKey(cbo->itemText(i).toStdString()) == vb::trimKey(valor)) {
                    elegido = i;
                    break;
                }
            }
            cbo->setCurrentIndex(elegido);
        }
        m_filas.push_back(f);
        top += kAltoFila;
        ++fila;
    }
    // The tab order follows the rows: each entry, then its button.
    QWidget* anterior = nullptr;
    for (size_t i = 1; i < m_filas.size(); ++i) {
        for (QWidget* w : {m_filas[i].entrada, static_cast<QWidget*>(m_filas[i].boton)}) {
            if (anterior) setTabOrder(anterior, w);
            anterior = w;
        }
    }
    // Eight rows give 3300 and stay at the minimum of 3505; nine give 3625 and are the first to
    // make the window taller.
    int32_t altura = kAltoFila * static_cast<int32_t>(m_colPlantillaForm.Count()) + 700;
    Altura(altura);
    // The buttons hang from the height really used. At the minimum, Aceptar lands at 3505 - 1450 =
    // 2055, exactly where the picture ends (150 + 1905).
    m_cmdAceptar->move(m_cmdAceptar->x(), twipsToPixels(std::max(altura, kAlturaMinima) - 1450));
    m_cmdCancelar->move(m_cmdCancelar->x(), twipsToPixels(std::max(altura, kAlturaMinima) - 1000));
}

// An empty path, or no chooser set, counts as cancelled and leaves the entry alone. The cast lets
// only a text box take the path.
void frmCargarParametros::EscogerFichero(int p_intFila) {
    std::string fichero = elegirFichero ? elegirFichero() : std::string();
    if (fichero.empty()) return;
    if (auto* txt = qobject_cast<QLineEdit*>(m_filas.at(p_intFila).entrada))
        txt->setText(QString::fromStdString(fichero));
}

void frmCargarParametros::Aceptar() {
    m_booAceptar = true;
    // A fresh collection for each attempt, so that accepting again after a failed save does not
    // add the same names twice.
    m_colValores = vb::Collection::New();
    if (!platform::trapQuiet([&] { GuardarValores(); })) {
        // The window stays open; what was written before stays in the file.
        m_booAceptar = false;
        return;
    }
    // The window is hidden, not closed: close() would run closeEvent, which sets the acceptance
    // back to false.
    hide();
}

void frmCargarParametros::GuardarValores() {
    for (size_t i = 1; i < m_filas.size(); ++i) {
        QWidget* w = m_filas[i].entrada;
        // Tests whether the entry itself was hidden, whatever the state of the window.
        if (!w->isVisibleTo(this)) continue;
        std::string texto;
        if (auto* txt = qobject_cast<QLineEdit*>(w))
            texto = txt->text().toStdString();
        else if (auto* cbo = qobject_cast<QComboBox*>(w))
            texto = cbo->currentText().toStdString();
        const std::string nombre = w->property("Tag").toString().toStdString();
        m_colValores.Add(vb::Variant(texto), nombre);
        vb::Collection def = vb::Collection::from(m_colPlantillaForm.Item(nombre));
        // A result of 0 means that the value was not written; the error raised stops the loop and
        // reaches Aceptar, which keeps the window open.
        if (FB::INI_intEscribirString(m_strFicheroINI, columna(def, "SECCION_INI"), columna(def, "ENTRADA_INI"),
                                      texto) == 0)
            vb::raise(vb::errPathFileAccess);
    }
}

void frmCargarParametros::Cancelar() {
    m_booAceptar = false;
    hide();
}

void frmCargarParametros::closeEvent(QCloseEvent* event) {
    m_booAceptar = false;
    event->accept();
}

// Returns only when the window is no longer visible, whether by Aceptar, Cancelar or the title
// bar. The loop sleeps between events instead of spinning.
void frmCargarParametros::MostrarModal() {
    setWindowModality(Qt::ApplicationModal);
    show();
    QEventLoop bucle;
    while (isVisible()) bucle.processEvents(QEventLoop::WaitForMoreEvents);
}

// Has to run before an entry window is asked for. Each call of the factory makes a new window that
// holds only its template row.
void InstalarVentanaParametros() {
    setFabricaVentanaParametros([] { return std::make_unique<frmCargarParametros>(); });
}

}  // namespace printmod
