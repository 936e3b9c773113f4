#include "tools/ui/F_APP_PARAM.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

#include "common/UTL_FIC.h"
#include "common/UTL_FINI.h"
#include "platform/ErrorTrap.h"
#include "platform/Process.h"
#include "platform/ui/Twips.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"
#include "tools/B_API.h"
#include "tools/ui/F_ESC_CARPETA.h"

namespace tools::ui {

using platform::ui::nombrar;
using platform::ui::ponerTag;
using platform::ui::twipsToPixels;

namespace {

QRect twips(int x, int y, int w, int h) {
    return {twipsToPixels(x), twipsToPixels(y), twipsToPixels(w), twipsToPixels(h)};
}

QString q(const std::string& s) { return QString::fromStdString(s); }

void fondo(QWidget* w, const QColor& color) {
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    w->setPalette(p);
}

// The number at the start of a text: blanks ignored, the full stop as the decimal point, 0
// when there is none ("12abc" 12, "3,5" 3).
double numeroDe(const std::string& p_strTexto) { return vb::Val(p_strTexto); }

// The nearest whole number, halves to the even neighbour (2.5 gives 2, 3.5 gives 4).
int32_t enteroDe(const std::string& p_strTexto) {
    int32_t n = 0;
    platform::trapIgnore([&] { n = vb::CLng(numeroDe(p_strTexto)); });
    return n;
}

const QColor kGrisClaro(0xE0, 0xE0, 0xE0);

}  // namespace

F_APP_PARAM::F_APP_PARAM(QWidget* parent) : Formulario(parent) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twipsToPixels(10650), twipsToPixels(4335));
    QStyle* estilo = QApplication::style();

    fra[1] = nombrar(new QFrame(this), "fra", 1);
    fra[1]->setGeometry(twips(0, 0, 3120, 765));
    fondo(fra[1], QColor(0x80, 0x80, 0x80));
    Image2 = nombrar(new QLabel(fra[1]), "Image2");
    Image2->setGeometry(twips(135, 135, 480, 480));
    Image2->setPixmap(estilo->standardIcon(QStyle::SP_ComputerIcon).pixmap(twipsToPixels(480)));
    lblAplicacion = nombrar(new QLabel(fra[1]), "lblAplicacion");
    lblAplicacion->setGeometry(twips(675, 135, 2325, 480));
    lblAplicacion->setStyleSheet("color: white;");

    fra[0] = nombrar(new QFrame(this), "fra", 0);
    fra[0]->setGeometry(twips(3120, 0, 7785, 765));
    fondo(fra[0], Qt::white);
    lblDescripcion = nombrar(new QLabel(fra[0]), "lblDescripcion");
    // The longest description takes three lines: the label fills the strip's height.
    // The band runs past the window's edge; the text stops short of it.
    lblDescripcion->setGeometry(twips(270, 30, 7200, 720));
    lblDescripcion->setWordWrap(true);
    lblDescripcion->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont negrita = lblDescripcion->font();
    negrita.setBold(true);
    lblDescripcion->setFont(negrita);
    lblDescripcion->setStyleSheet("color: #000080;");

    Frame1 = nombrar(new QFrame(this), "Frame1");
    Frame1->setGeometry(twips(0, 765, 3120, 2850));
    fondo(Frame1, Qt::white);
    const int topes[4] = {210, 825, 1470, 2145};
    const QStyle::StandardPixmap iconos[4] = {QStyle::SP_BrowserReload, QStyle::SP_DriveNetIcon,
                                              QStyle::SP_DialogSaveButton, QStyle::SP_FileDialogDetailedView};
    const char* opciones[4] = {"Actualizaciones automáticas", "Tipo de instalación de la aplicación",
                               "Copia de seguridad automática", "Archivo de configuración"};
    for (int i = 0; i < 4; ++i) {
        imgOpc[i] = nombrar(new QLabel(Frame1), "imgOpc", i);
        imgOpc[i]->setGeometry(twips(300, topes[i] - 60, 480, 480));
        imgOpc[i]->setPixmap(estilo->standardIcon(iconos[i]).pixmap(twipsToPixels(480)));
        imgOpc[i]->setCursor(Qt::PointingHandCursor);
        lblOpcion[i] = nombrar(new QLabel(QString::fromUtf8(opciones[i]), Frame1), "lblOpcion", i);
        lblOpcion[i]->setGeometry(twips(915, topes[i], 2145, 480));
        lblOpcion[i]->setWordWrap(true);
        lblOpcion[i]->setCursor(Qt::PointingHandCursor);
        ponerTag(lblOpcion[i], QString("M%1").arg(i + 2));
        imgOpc[i]->installEventFilter(this);
        lblOpcion[i]->installEventFilter(this);
    }

    for (int i = 0; i < 4; ++i) {
        fraOpciones[i] = nombrar(new QFrame(this), "fraOpciones", i);
        fraOpciones[i]->setGeometry(twips(3120, 765, 7785, 2850));
        fondo(fraOpciones[i], kGrisClaro);
        fraOpciones[i]->installEventFilter(this);
    }
    Frame1->installEventFilter(this);
    lblDescripcion->installEventFilter(this);
    installEventFilter(this);

    const char* comprobar[3] = {"Comprobar &siempre", "Comprobar cada cierto número de &días", "&No comprobar nunca"};
    for (int i = 0; i < 3; ++i) {
        optComprobar[i] = nombrar(new QRadioButton(QString::fromUtf8(comprobar[i]), fraOpciones[0]), "optComprobar", i);
        optComprobar[i]->setGeometry(twips(975, 825 + 285 * i, 4800, 240));
        ponerTag(optComprobar[i], QString("M%1").arg(10 + i));
        connect(optComprobar[i], &QRadioButton::toggled, this,
                [this] { txtIntervalo->setEnabled(optComprobar[1]->isChecked()); });
    }
    txtIntervalo = nombrar(new QLineEdit(fraOpciones[0]), "txtIntervalo");
    txtIntervalo->setGeometry(twips(5820, 1065, 795, 315));
    txtIntervalo->setAlignment(Qt::AlignRight);
    txtIntervalo->setMaxLength(3);
    txtIntervalo->installEventFilter(this);

    const char* tipos[2] = {"Instalación &local", "Instalación en &red"};
    for (int i = 0; i < 2; ++i) {
        optTipoInstalacion[i] =
            nombrar(new QRadioButton(QString::fromUtf8(tipos[i]), fraOpciones[1]), "optTipoInstalacion", i);
        optTipoInstalacion[i]->setGeometry(twips(510, i == 0 ? 690 : 1050, 4350, 240));
        ponerTag(optTipoInstalacion[i], QString("M%1").arg(6 + i));
        connect(optTipoInstalacion[i], &QRadioButton::toggled, this, [this] {
            const bool red = optTipoInstalacion[1]->isChecked();
            txtCarpetaRed->setEnabled(red);
            cmdCarpetaRed->setEnabled(red);
        });
    }
    cmdCarpetaRed = nombrar(new QPushButton("...", fraOpciones[1]), "cmdCarpetaRed");
    cmdCarpetaRed->setGeometry(twips(1155, 1425, 330, 315));
    cmdCarpetaRed->setAutoDefault(false);
    connect(cmdCarpetaRed, &QPushButton::clicked, this, [this] { cmdCarpetaRed_Click(); });
    txtCarpetaRed = nombrar(new QLineEdit(fraOpciones[1]), "txtCarpetaRed");
    txtCarpetaRed->setGeometry(twips(1590, 1425, 5640, 315));

    chkQSV =
        nombrar(new QCheckBox(QString::fromUtf8("Ac&tivar copia de seguridad automática"), fraOpciones[2]), "chkQSV");
    chkQSV->setGeometry(twips(615, 810, 6195, 240));
    ponerTag(chkQSV, "M13");
    cmdQSV = nombrar(new QToolButton(fraOpciones[2]), "cmdQSV");
    cmdQSV->setGeometry(twips(600, 1245, 315, 300));
    cmdQSV->setIcon(estilo->standardIcon(QStyle::SP_TrashIcon));
    connect(cmdQSV, &QToolButton::clicked, this, [this] { cmdQSV_Click(); });
    Label1_2 = nombrar(
        new QLabel(QString::fromUtf8("&Eliminar el archivo donde se almacenan las copias de seguridad automáticas"),
                   fraOpciones[2]),
        "Label1", 2);
    Label1_2->setGeometry(twips(990, 1260, 6180, 540));
    Label1_2->setWordWrap(true);
    ponerTag(Label1_2, "M14");
    // The picture button takes its access key from the caption beside it.
    Label1_2->setBuddy(cmdQSV);

    cmdArchivoConfiguracion = nombrar(new QToolButton(fraOpciones[3]), "cmdArchivoConfiguracion");
    cmdArchivoConfiguracion->setGeometry(twips(135, 1050, 345, 345));
    cmdArchivoConfiguracion->setIcon(estilo->standardIcon(QStyle::SP_DialogOpenButton));
    connect(cmdArchivoConfiguracion, &QToolButton::clicked, this, [this] { cmdArchivoConfiguracion_Click(); });
    lblArchivoConfiguracion = nombrar(new QLabel(fraOpciones[3]), "lblArchivoConfiguracion");
    lblArchivoConfiguracion->setGeometry(twips(615, 1080, 6870, 540));
    lblArchivoConfiguracion->setWordWrap(true);

    const char* botones[2] = {"&Aceptar", "&Cancelar"};
    for (int i = 0; i < 2; ++i) {
        cmd[i] = nombrar(new QPushButton(QString::fromUtf8(botones[i]), this), "cmd", i);
        cmd[i]->setGeometry(twips(i == 0 ? 7755 : 9165, 3750, 1425, 510));
        cmd[i]->setAutoDefault(false);
        ponerTag(cmd[i], QString("M%1").arg(8 + i));
        connect(cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
}

void F_APP_PARAM::Mostrar() { platform::ui::mostrarModal(*this); }

void F_APP_PARAM::showEvent(QShowEvent* event) {
    Formulario::showEvent(event);
    if (!m_cargado) {
        m_cargado = true;
        platform::trapShow("Form_Load", [&] { Form_Load(); });
    }
}

bool F_APP_PARAM::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && watched == txtIntervalo) {
        txtIntervalo_LostFocus();
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        if (watched != lblOpcion[i] && watched != imgOpc[i]) continue;
        if (event->type() == QEvent::MouseButtonRelease && static_cast<QWidget*>(watched)->isEnabled())
            MostrarOpcion(i);
        else if (event->type() == QEvent::Enter)
            ResaltarOpcion(i);
        return false;
    }
    if (event->type() == QEvent::Enter) ResaltarOpcion(-1);
    return Formulario::eventFilter(watched, event);
}

std::string F_APP_PARAM::strObtenerMensaje(int32_t p_lngCodigo, const std::string& p_strDefecto) const {
    std::string texto;
    platform::trapIgnore([&] {
        if (objGesMsg) texto = objGesMsg->strMensaje(p_lngCodigo, p_strDefecto);
    });
    return texto;
}

void F_APP_PARAM::aviso(const std::string& p_strTexto) const {
    platform::MsgBox(p_strTexto, platform::Buttons::OK, platform::Icon::Information, windowTitle().toStdString());
}

void F_APP_PARAM::Form_Load() {
    m_colDescripciones = {strObtenerMensaje(15, "Permite configurar el programa para que busque actualizaciones"),
                          strObtenerMensaje(16, "Permite modificar el tipo de instalación del programa"),
                          strObtenerMensaje(17, "Permite configurar la copia de seguridad"),
                          strObtenerMensaje(18, "Archivo de configuración de la aplicación")};
    setWindowTitle(q(strObtenerMensaje(1, "Configuración de la aplicación")));
    if (objGesMsg) objGesMsg->CargarMensajesFormulario(form());

    lblAplicacion->clear();
    // The executable has no ending here: the name given stands for the program beside it.
    const std::string exe = strArchivoExe.empty() ? std::string() : platform::resolveProgram(strArchivoExe);
    if (!exe.empty() && UTL_FIC::booExisteFichero(exe)) {
        std::string version = "v" + std::to_string(lngAppMajor) + "." + std::to_string(lngAppMinor);
        if (lngAppRevision > 0) version += "." + std::to_string(lngAppRevision);
        lblAplicacion->setText(q(UTL_FIC::strExtraerNombreFichero(strArchivoExe)) + "\n" +
                               QFileInfo(q(exe)).lastModified().toString("dd/MM/yyyy") + "     " + q(version));
    }
    lblOpcion[2]->setEnabled(booHabilitarQSV);
    imgOpc[2]->setEnabled(booHabilitarQSV);
    MostrarOpcion(0);
    Cargar();
}

void F_APP_PARAM::MostrarOpcion(int p_intIndex) {
    if (p_intIndex >= 0 && p_intIndex < static_cast<int>(m_colDescripciones.size()))
        lblDescripcion->setText(q(m_colDescripciones[static_cast<size_t>(p_intIndex)]));
    for (int k = 0; k < 4; ++k) {
        fraOpciones[k]->setVisible(k == p_intIndex);
        QFont f = lblOpcion[k]->font();
        f.setBold(k == p_intIndex);
        lblOpcion[k]->setFont(f);
    }
}

int F_APP_PARAM::intOpcionVisible() const {
    for (int k = 0; k < 4; ++k)
        if (!fraOpciones[k]->isHidden()) return k;
    return -1;
}

void F_APP_PARAM::ResaltarOpcion(int p_intIndex) {
    for (int k = 0; k < 4; ++k) {
        QFont f = lblOpcion[k]->font();
        f.setUnderline(k == p_intIndex);
        lblOpcion[k]->setFont(f);
    }
}

bool F_APP_PARAM::booLeerClave(const std::string& p_strSeccion, const std::string& p_strClave,
                               const std::string& p_strDefecto) const {
    return vb::trimKey(UTL_FINI::strLeerINI(strIni, p_strSeccion, p_strClave, p_strDefecto)) == "S";
}

int32_t F_APP_PARAM::lngLeerClave(const std::string& p_strSeccion, const std::string& p_strClave) const {
    return enteroDe(vb::trimKey(UTL_FINI::strLeerINI(strIni, p_strSeccion, p_strClave, "0")));
}

std::string F_APP_PARAM::strLeerClave(const std::string& p_strSeccion, const std::string& p_strClave) const {
    return vb::Trim(UTL_FINI::strLeerINI(strIni, p_strSeccion, p_strClave, ""));
}

void F_APP_PARAM::Cargar() {
    platform::trapShow("Cargar", [&] {
        const bool automatica = booLeerClave("Actualizacion", "Automatica");
        const int32_t periodo = automatica ? lngLeerClave("Actualizacion", "Periodo") : 0;
        txtIntervalo->clear();
        if (automatica && periodo != 0) {
            optComprobar[1]->setChecked(true);
            txtIntervalo->setText(QString::number(periodo));
        } else {
            optComprobar[automatica ? 0 : 2]->setChecked(true);
        }
        txtIntervalo->setEnabled(optComprobar[1]->isChecked());

        const bool red = UTL_FINI::strTipoInstalacion(strIni) == "RED";
        txtCarpetaRed->setText(q(strLeerClave("Instalacion", "CarpetaRed")));
        optTipoInstalacion[red ? 1 : 0]->setChecked(true);
        txtCarpetaRed->setEnabled(red);
        cmdCarpetaRed->setEnabled(red);

        // The start-up runs the backup unless the key says "N": an absent key is on here too.
        chkQSV->setChecked(booLeerClave("QSV", "Activa", "S"));
        lblArchivoConfiguracion->setText(q(strIni));
    });
}

void F_APP_PARAM::Guardar() {
    platform::trapShow("Cargar", [&] {
        const bool automatica = !optComprobar[2]->isChecked();
        const int32_t periodo = optComprobar[1]->isChecked() ? enteroDe(txtIntervalo->text().toStdString()) : 0;
        UTL_FINI::EscribirINI(strIni, "Actualizacion", "Automatica", automatica ? "S" : "N");
        UTL_FINI::EscribirINI(strIni, "Actualizacion", "Periodo", periodo > 0 ? std::to_string(periodo) : "");
        UTL_FINI::EscribirINI(strIni, "Instalacion", "TipoInstalacion",
                              optTipoInstalacion[1]->isChecked() ? "RED" : "LOCAL");
        UTL_FINI::EscribirINI(strIni, "Instalacion", "CarpetaRed", txtCarpetaRed->text().toStdString());
        UTL_FINI::EscribirINI(strIni, "QSV", "Activa", chkQSV->isChecked() ? "S" : "N");
    });
}

void F_APP_PARAM::txtIntervalo_LostFocus() {
    platform::trapIgnore([&] {
        const int32_t n = enteroDe(txtIntervalo->text().toStdString());
        txtIntervalo->setText(n == 0 ? QString() : QString::number(n));
    });
}

void F_APP_PARAM::cmd_Click(int p_intIndex) {
    if (p_intIndex != 0) {
        close();
        return;
    }
    bool valido = false;
    bool ok = platform::trapShow("cmd_Click", [&] {
        std::string mensaje;
        int pagina = -1;
        if (optComprobar[1]->isChecked() && !(numeroDe(txtIntervalo->text().toStdString()) > 0)) {
            mensaje = strObtenerMensaje(31, "Debe introducir un número de días superior a Cero");
            pagina = 0;
        } else if (optTipoInstalacion[1]->isChecked()) {
            const std::string carpeta = vb::Trim(txtCarpetaRed->text().toStdString());
            if (carpeta.empty()) {
                mensaje = strObtenerMensaje(19, "Debe indicar la carpeta de Red de Instalación de la aplicación");
            } else if (!UTL_FIC::booExisteCarpeta(carpeta)) {
                mensaje = strObtenerMensaje(20, "No se encuentra la carpeta de Red");
            } else {
                const std::string bdRed =
                    UTL_FIC::strComponerRuta(carpeta, UTL_FIC::strExtraerNombreFichero(strBaseDatosRed));
                const std::string bdEscritura =
                    UTL_FIC::strComponerRuta(carpeta, UTL_FIC::strExtraerNombreFichero(strBaseDatosEscritura));
                if (!UTL_FIC::booExisteFichero(bdRed) || !UTL_FIC::booExisteFichero(bdEscritura))
                    mensaje =
                        strObtenerMensaje(21, "La carpeta de Red seleccionada no contiene una instalación en Red") +
                        vb::vbCrLf + vb::vbCrLf +
                        strObtenerMensaje(22, "No se han encontrado los archivos necesarios") + vb::vbCrLf +
                        vb::vbCrLf + bdRed + vb::vbCrLf + bdEscritura;
            }
            if (!mensaje.empty()) pagina = 1;
        }
        if (pagina >= 0) {
            MostrarOpcion(pagina);
            aviso(mensaje);
            return;
        }
        valido = true;
    });
    if (!ok || !valido) return;
    Guardar();
    platform::MsgBox(strObtenerMensaje(25, "Para que tengan efecto los cambios, debe reiniciar la aplicación"),
                     platform::Buttons::OK, platform::Icon::Exclamation, windowTitle().toStdString());
    close();
}

void F_APP_PARAM::cmdCarpetaRed_Click() {
    platform::trapIgnore([&] {
        F_ESC_CARPETA elegir(this);
        elegir.strIdioma = objGesMsg ? objGesMsg->strIdioma() : "C";
        elegir.strCarpeta = txtCarpetaRed->text().toStdString();
        if (elegir.strCarpeta.empty()) elegir.strCarpeta = UTL_FIC::strExtraerRuta(strIni, false);
        elegir.Mostrar();
        if (elegir.booAceptar) txtCarpetaRed->setText(q(elegir.strCarpeta));
    });
}

void F_APP_PARAM::cmdQSV_Click() {
    platform::trapShow({}, [&] {
        for (;;) {
            const std::string archivo = vb::Trim(UTL_FINI::strLeerINI(strIni, "QSV", "ArchivoQSV", ""));
            if (archivo.empty()) return;
            if (!UTL_FIC::booExisteFichero(archivo)) {
                aviso(strObtenerMensaje(27, "El archivo ya está eliminado"));
                return;
            }
            if (platform::MsgBox(strObtenerMensaje(28, "¿Desea eliminar el archivo de copia de seguridad automática?"),
                                 platform::Buttons::YesNo, platform::Icon::Question, windowTitle().toStdString(),
                                 2) != platform::Answer::Yes)
                return;
            if (!UTL_FIC::booBorrarFichero(archivo)) {
                aviso(strObtenerMensaje(29, "No se pudo eliminar el archivo"));
                return;
            }
        }
    });
}

void F_APP_PARAM::cmdArchivoConfiguracion_Click() {
    platform::trapIgnore([&] { B_API::booAbrirConProgramaAsociado(static_cast<int64_t>(winId()), strIni, "", ""); });
}

}  // namespace tools::ui
