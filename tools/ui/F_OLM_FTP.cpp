/*
 * Runs a three-page update wizard: page 1 fetches and verifies a signed descriptor, page 2 shows
 * its report and fetches the package, page 3 starts the installer. m_lngPaso holds the page, and
 * EstablecerEstado redraws the window from it. m_objActualizacion carries the accepted descriptor
 * from the search to the later pages. m_lngEstadoProceso tells the progress callback, the exit
 * button and closeEvent what is running: 0 nothing, 1 a transfer, 2 a digest. The long methods run
 * as trapped steps, and a local flag F makes the later steps skip once one has failed.
 * ProcesoBusqueda can also run silently, answering through its output arguments.
 */
#include "tools/ui/F_OLM_FTP.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "common/UTL_FIC.h"
#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/ErrorTrap.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/MessageBox.h"
#include "platform/Process.h"
#include "platform/StopPoint.h"
#include "platform/SuiteTitle.h"
#include "platform/TempFile.h"
#include "platform/Texts.h"
#include "platform/WorkFolder.h"
#include "runtime/Format.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"
#include "tools/B_API.h"
#include "tools/B_MAIN.h"
#include "tools/FirmaActualizacion.h"
#include "tools/ui/clsGesActualiz.h"

namespace tools::ui {

using platform::ui::nombrar;
using platform::ui::ponerTag;

namespace {

constexpr const char* kTitulo = platform::kSuiteTitle;
constexpr const char* kCRLF = "\r\n";
// The most bytes a descriptor and its signature may have.
constexpr int64_t kTamanoDescriptor = int64_t(1) << 20;
constexpr int64_t kTamanoFirma = 4096;

QString q(const std::string& s) { return QString::fromStdString(s); }

// Pads to two digits: 7 gives "07" and 12 gives "12".
std::string dosDigitos(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
std::string fechaDMA(const vb::Date& d) {
    return dosDigitos(d.day()) + "/" + dosDigitos(d.month()) + "/" + std::to_string(d.year());
}
std::string hora(const vb::Date& d) {
    return dosDigitos(d.hour()) + ":" + dosDigitos(d.minute()) + ":" + dosDigitos(d.second());
}

// The file-name part of an address, "/" read as "\"; empty unless it is a plain name.
std::string nombreLlano(const std::string& p_strDireccion) {
    // Slashes become backslashes before the name is extracted, so "pub/act/v2.exe" yields
    // "v2.exe". The result is joined to a local folder, so names that would point elsewhere ("..",
    // or one with a separator or a colon) come back empty.
    std::string nombre = UTL_FIC::strExtraerNombreFichero(vb::Replace(p_strDireccion, "/", "\\"));
    if (nombre.empty() || nombre == "." || nombre == ".." || nombre.find_first_of("/\\:") != std::string::npos)
        return {};
    // The bytes are read as unsigned so that UTF-8 letters (0x80 and above) pass; as signed values
    // they would be negative and fall under the control-character test.
    for (unsigned char c : nombre)
        if (c < 0x20 || c == 0x7F) return {};
    return nombre;
}

// Gives -1 when the size cannot be read, a value no real file has, so the comparisons with the
// descriptor's size fail without an exception.
int64_t tamano(const std::string& p_strFichero) {
    std::error_code ec;
    auto n = std::filesystem::file_size(p_strFichero, ec);
    return ec ? -1 : int64_t(n);
}

// Divides by 1024 twice: 1572864 bytes become 1.5, shown with two decimals.
std::string megas(double bytes) { return vb::Format(vb::Variant(bytes / 1024 / 1024), "###,###,##0.00"); }

}  // namespace

F_OLM_FTP::F_OLM_FTP(QWidget* parent) : Formulario(parent) {
    // Form_Initialize: the log of an earlier run goes, whether or not this one writes one.
    m_strFicheroLog = UTL_FIC::strComponerRuta(platform::windowsFolder(), "KALD_TOOLS.LOG");
    platform::trapIgnore([&] { UTL_FIC::booBorrarFichero(m_strFicheroLog); });
    // The start of the installer goes through this replaceable function. Instalacion treats a
    // result of 0 as a failed start and shows the error text.
    lanzador = [](const std::vector<std::string>& argv, std::string* error) {
        return platform::startProcess(argv, error);
    };

    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setMinimumSize(640, 470);
    QStyle* estilo = QApplication::style();
    auto* raiz = new QVBoxLayout(this);

    fra = nombrar(new QFrame(this), "fra");
    fra->setAutoFillBackground(true);
    QPalette blanco = fra->palette();
    blanco.setColor(QPalette::Window, Qt::white);
    fra->setPalette(blanco);
    auto* cab = new QHBoxLayout(fra);
    auto* Image1 = nombrar(new QLabel(fra), "Image1");
    Image1->setPixmap(estilo->standardIcon(QStyle::SP_BrowserReload).pixmap(40));
    cab->addWidget(Image1, 0, Qt::AlignTop);
    auto* textos = new QVBoxLayout;
    auto* lbl0 = nombrar(new QLabel("Proceso de actualización de la aplicación", fra), "lbl", 0);
    ponerTag(lbl0, "M1");
    QFont negrita = lbl0->font();
    negrita.setBold(true);
    lbl0->setFont(negrita);
    // Design-time captions: the Spanish texts, replaced by the user's language when the window loads.
    clsGesMsgDll espanol;
    B_MAIN::CargarMensajesGESACTS(espanol);
    auto* lbl3 = nombrar(new QLabel(q(espanol.strMensaje(2, "")), fra), "lblEstado", 3);
    ponerTag(lbl3, "M2");
    lbl3->setWordWrap(true);
    textos->addWidget(lbl0);
    textos->addWidget(lbl3);
    cab->addLayout(textos, 1);
    lblPaso = nombrar(new QLabel(fra), "lblPaso");
    cab->addWidget(lblPaso, 0, Qt::AlignTop);
    raiz->addWidget(fra);

    // Makes one caption label. The index goes into the object name and the code selects the
    // message; the two are unrelated (label 0 shows message 6). The tag "M" plus the code, such as
    // "M13", keeps the message number with the label for the later change of language.
    auto etiqueta = [&](QWidget* padre, QVBoxLayout* caja, int indice, int codigo, bool negrita_ = false) {
        auto* l = nombrar(new QLabel(q(espanol.strMensaje(codigo, "")), padre), "lblEstado", indice);
        ponerTag(l, QString("M%1").arg(codigo));
        l->setWordWrap(true);
        if (negrita_) l->setFont(negrita);
        caja->addWidget(l);
        return l;
    };
    // The pages are numbered from 1 so that the index equals m_lngPaso; all three share the same
    // place in the layout and EstablecerEstado leaves one visible.
    for (int i = 1; i <= 3; ++i) {
        frmPaso[i] = nombrar(new QFrame(this), "frmPaso", i);
        raiz->addWidget(frmPaso[i], 1);
    }
    auto* p1 = new QVBoxLayout(frmPaso[1]);
    etiqueta(frmPaso[1], p1, 5, 5, true);
    etiqueta(frmPaso[1], p1, 0, 6);
    etiqueta(frmPaso[1], p1, 1, 7);
    etiqueta(frmPaso[1], p1, 2, 8);
    etiqueta(frmPaso[1], p1, 4, 9);
    etiqueta(frmPaso[1], p1, 6, 10, true);
    etiqueta(frmPaso[1], p1, 7, 11);
    etiqueta(frmPaso[1], p1, 8, 12);
    etiqueta(frmPaso[1], p1, 14, 3);
    etiqueta(frmPaso[1], p1, 15, 4);
    // This button belongs to page 1's frame, so it hides with that page, unlike the other buttons,
    // which belong to the window.
    cmd[2] = nombrar(new QPushButton(frmPaso[1]), "cmd", 2);
    p1->addWidget(cmd[2], 0, Qt::AlignLeft);
    p1->addStretch();

    auto* p2 = new QVBoxLayout(frmPaso[2]);
    etiqueta(frmPaso[2], p2, 13, 13);
    txtVersion = nombrar(new QPlainTextEdit(frmPaso[2]), "txtVersion");
    txtVersion->setReadOnly(true);
    p2->addWidget(txtVersion, 1);

    auto* p3 = new QVBoxLayout(frmPaso[3]);
    etiqueta(frmPaso[3], p3, 9, 14, true);
    etiqueta(frmPaso[3], p3, 10, 15);
    lvDetalles = nombrar(new QTreeWidget(frmPaso[3]), "lvDetalles");
    p3->addWidget(lvDetalles, 1);
    etiqueta(frmPaso[3], p3, 11, 16);

    auto* estado = new QHBoxLayout;
    imgNet = nombrar(new QLabel(this), "imgNet");
    imgNet->setPixmap(estilo->standardIcon(QStyle::SP_DriveNetIcon).pixmap(16));
    imgNet->setVisible(false);
    lblStatus = nombrar(new QLabel(this), "lblStatus");
    lblStatus->setVisible(false);
    estado->addWidget(imgNet);
    estado->addWidget(lblStatus, 1);
    raiz->addLayout(estado);

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    cmd[0] = nombrar(new QPushButton(this), "cmd", 0);
    cmd[1] = nombrar(new QPushButton(this), "cmd", 1);
    cmdSalir = nombrar(new QPushButton(this), "cmdSalir");
    botones->addWidget(cmd[0]);
    botones->addWidget(cmd[1]);
    botones->addWidget(cmdSalir);
    raiz->addLayout(botones);

    timEjecucion = new QTimer(this);
    // Toggles the network icon every 500 ms, so a full blink takes a second. A timer fires only
    // when events are processed; during a long operation the processEvents call in MostrarEstado
    // gives it that chance.
    timEjecucion->setInterval(500);
    connect(timEjecucion, &QTimer::timeout, this, [this] {
        imgNet->setVisible(!imgNet->isVisible());
        imgNet->repaint();
        QThread::msleep(2);
        QApplication::processEvents();
    });
    for (int i = 0; i < 3; ++i) connect(cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    connect(cmdSalir, &QPushButton::clicked, this, [this] { cmdSalir_Click(); });
    connect(lvDetalles, &QTreeWidget::itemDoubleClicked, this, [this] { lvDetalles_DblClick(); });
}

F_OLM_FTP::~F_OLM_FTP() {
    // Form_Terminate: the downloads folder and its files stay.
    CerrarLog();
    BorrarTemporales();
}

// Without a message table the default text comes back with "$" in front, for example "$&Salir".
std::string F_OLM_FTP::strTextoMensaje(int32_t p_lngCodigo, const std::string& p_strDefecto) const {
    return objGesMsg ? objGesMsg->strMensaje(p_lngCodigo, p_strDefecto) : "$" + p_strDefecto;
}

void F_OLM_FTP::caja(const std::string& p_strTexto) const {
    platform::MsgBox(p_strTexto, platform::Buttons::OK, platform::Icon::Information, kTitulo);
}

std::string F_OLM_FTP::strServidorInaccesible() const {
    return platform::textIn(strIdioma() == "E", platform::Txt::ActualizacionSinServidor);
}

// Any code other than "C" or "E", and a missing table, count as "C", so callers have just two
// cases to handle.
std::string F_OLM_FTP::strIdioma() const {
    std::string idioma = objGesMsg ? objGesMsg->strIdioma() : "C";
    return idioma == "C" || idioma == "E" ? idioma : "C";
}

// The folder is created on demand at each call. A failure to create it is swallowed and the path
// is returned all the same, so the problem shows up later, when a file is copied there.
std::string F_OLM_FTP::strCarpetaDescargas() const {
    std::string carpeta = UTL_FIC::strComponerRuta(strCarpetaTrabajo, "Descargas");
    platform::trapIgnore([&] {
        if (!UTL_FIC::booExisteCarpeta(carpeta)) UTL_FIC::booCrearRuta(carpeta);
    });
    return carpeta;
}

// The path under which the package of the current descriptor is kept between runs. It is empty
// without a descriptor or when the package name is not a plain one.
std::string F_OLM_FTP::strFicheroMemorizado() const {
    if (!m_objActualizacion) return {};
    std::string nombre = nombreLlano(m_objActualizacion->strFile);
    return nombre.empty() ? std::string() : UTL_FIC::strComponerRuta(strCarpetaDescargas(), nombre);
}

void F_OLM_FTP::showEvent(QShowEvent* event) {
    if (!m_booCargado) {
        m_booCargado = true;
        Form_Load();
    }
    Formulario::showEvent(event);
}

void F_OLM_FTP::Form_Load() {
    // Each step is trapped on its own, so an error in one is shown and the following ones still
    // run.
    auto paso = [](auto&& f) { platform::trapShow("Form_Load", f); };
    paso([&] {
        m_lngPaso = 1;
        EstablecerEstado();
    });
    paso([&] {
        std::string sep = " " + std::string(80, '-');
        vb::Date ahora = platform::Now();
        EscribirLog(sep);
        EscribirLog("     Inicio Proceso ");
        EscribirLog(sep);
        EscribirLog("     Fecha           : " + std::to_string(ahora.year()) + "/" + dosDigitos(ahora.month()) + "/" +
                    dosDigitos(ahora.day()));
        EscribirLog("     Hora            : " + hora(ahora));
        EscribirLog("     Carpeta Trabajo : " + strCarpetaTrabajo);
        EscribirLog("     Archivo acts.   : " + strArchivoActualizaciones);
        EscribirLog(sep);
    });
    paso([&] {
        m_objListaDetalles.strNombre("DetallesFTP");
        m_objListaDetalles.Conectar(lvDetalles, true, false, true);
        m_objListaDetalles.booAgregarColumna("C1", 500);
        m_objListaDetalles.booAgregarColumna("C2", 1500);
        // The list's width in pixels is multiplied by 15 to match the unit of the column widths. A
        // list 640 wide gives 9600 - 500 - 2300 = 6800; one 200 wide would give 200, so the
        // minimum of 1500 applies.
        m_objListaDetalles.booAgregarColumna("C3", std::max(1500, lvDetalles->width() * 15 - 500 - 2300));
        lvDetalles->setHeaderHidden(true);
        lvDetalles->setRootIsDecorated(false);
    });
    paso([&] { setWindowTitle(q(strTextoMensaje(56, "Gestión de actualizaciones"))); });
    paso([&] {
        if (objGesMsg) objGesMsg->CargarMensajesFormulario(form());
    });
    // Captioned here because EstablecerEstado sets the texts of the other buttons but not of this
    // one.
    paso([&] { cmd[2]->setText(q(strTextoMensaje(57, "&Hacer copia de seguridad . . ."))); });
}

// Rebuilds the buttons and pages from m_lngPaso. MostrarEstado disables the cmd buttons whenever
// it shows a text and does not enable them again on reset; that happens here, so a process that
// has shown a status must end with this call.
void F_OLM_FTP::EstablecerEstado() {
    platform::trapShow("EstablecerEstado", [&] {
        lblPaso->setText(QString::number(m_lngPaso) + "/3");
        for (int i = 1; i <= 3; ++i) frmPaso[i]->setVisible(i == m_lngPaso);
        cmdSalir->setEnabled(true);
        cmdSalir->setText(q(strTextoMensaje(53, "&Salir")));
        cmd[0]->setText(q(strTextoMensaje(31, "&Anterior")));
        cmd[1]->setText(q(strTextoMensaje(32, "Si&guiente")));
        cmd[1]->setEnabled(true);
        if (m_lngPaso == 1) {
            // Coming back to page 1 deletes the work files and drops the descriptor, so pages 2
            // and 3 can be reached again only through a new search.
            BorrarTemporales();
            cmd[0]->setEnabled(false);
            cmd[2]->setEnabled(true);
            m_objActualizacion.reset();
        } else if (m_lngPaso == 2) {
            cmd[0]->setEnabled(true);
        } else if (m_lngPaso == 3 && m_objActualizacion) {
            m_objListaDetalles.Clear();
            const clsActualizacion& a = *m_objActualizacion;
            std::string memorizado = strFicheroMemorizado();
            std::string carpeta = UTL_FIC::strExtraerRuta(memorizado);
            AgregarDetalle(strTextoMensaje(34, "Versión"),
                           std::to_string(a.lngAppMajor) + "." + std::to_string(a.lngAppMinor), false, "");
            AgregarDetalle(strTextoMensaje(35, "Fecha"), a.strDate, false, "");
            AgregarDetalle(strTextoMensaje(36, "Archivo"), UTL_FIC::strExtraerNombreFichero(memorizado), true, "");
            // The folder is also passed as the row's tag; lvDetalles_DblClick opens the folder of
            // a row that has one, and the other rows have an empty tag.
            AgregarDetalle(strTextoMensaje(37, "Carpeta"), carpeta, false, carpeta);
            AgregarDetalle(strTextoMensaje(38, "Tamaño"),
                           vb::Format(vb::Variant(a.lngSize), "###,###,###,##0") + " Bytes", false, "");
            AgregarDetalle(strTextoMensaje(39, "Control"), a.strControl, false, "");
            cmd[0]->setEnabled(true);
            cmd[1]->setText(q(strTextoMensaje(33, "Actuali&zar")));
        }
    });
    MostrarEstado("", false, true);
}

// Shows a status text, or clears the line when p_booReset is true. p_booRed marks network work:
// the exit button then reads as cancel and the icon blinks. Pending events are processed at the
// end, so a click can be handled before this returns, and callers must have the exit button and
// m_lngEstadoProceso in the right state first.
void F_OLM_FTP::MostrarEstado(const std::string& p_strTexto, bool p_booRed, bool p_booReset) {
    platform::trapIgnore([&] {
        if (p_booReset) {
            lblStatus->clear();
            lblStatus->setVisible(false);
        } else {
            lblStatus->setText(q(p_strTexto));
            lblStatus->setVisible(true);
            // Keeps the processEvents call below from starting a second search, download or
            // installation while one is under way.
            for (QPushButton* b : cmd) b->setEnabled(false);
        }
        if (p_booReset || !p_booRed) {
            timEjecucion->stop();
            imgNet->setVisible(false);
        } else {
            cmdSalir->setText(q(strTextoMensaje(40, "&Cancelar")));
            // Starting a running QTimer restarts its interval, so frequent progress calls would
            // keep the icon from ever blinking; hence the test.
            if (!timEjecucion->isActive()) {
                imgNet->setVisible(true);
                timEjecucion->start();
            }
        }
        lblStatus->repaint();
        QThread::msleep(5);
        QApplication::processEvents();
    });
}

// Receives progress from both the transfer and the digest, which are given this window as their
// listener. m_lngEstadoProceso decides how the collection is read: by the keys ESTADO and
// BYTES_LEIDOS in state 1, by its first item in state 2. In state 0 the call does nothing.
void F_OLM_FTP::ControlProceso(vb::Collection p_colParametros) {
    platform::trapIgnore([&] {
        if (m_lngEstadoProceso == 1) {
            int32_t estado = vb::CLng(p_colParametros.Item("ESTADO"));
            int32_t leidos = vb::CLng(p_colParametros.Item("BYTES_LEIDOS"));
            std::string texto;
            switch (estado) {
            case 1: texto = strTextoMensaje(41, "Inicializando"); break;
            case 2: texto = strTextoMensaje(42, "Comprobando conexión con Internet"); break;
            case 3: texto = strTextoMensaje(43, "Localizando archivo"); break;
            case 4:
                if (leidos == 0) {
                    texto = strTextoMensaje(45, "Iniciando descarga del archivo");
                } else {
                    texto = strTextoMensaje(44, "Descargando archivo") + " ... " + megas(leidos);
                    // The total appears only when it is known: a search sets it to 0, a package
                    // download to the descriptor's size. With 1572864 bytes read of 3145728 the
                    // text shows 1.5 of 3 megabytes, each with two decimals.
                    if (m_lngTamanoDescarga > 0) texto += " / " + megas(double(m_lngTamanoDescarga));
                    texto += " Mb";
                }
                break;
            case 5: texto = strTextoMensaje(46, "Cerrando conexión"); break;
            default: texto = "Proceso en Estado '" + std::to_string(estado) + "'."; break;
            }
            MostrarEstado(texto + " ...", true, false);
        } else if (m_lngEstadoProceso == 2) {
            // Only one call in 1200 reaches the screen: calls 1 to 1199 return here and the next
            // one resets the counter. MostrarEstado repaints and sleeps 5 ms, which on each call
            // would slow the digest badly.
            if (++m_lngContadorControl < 1200) return;
            m_lngContadorControl = 0;
            MostrarEstado(strTextoMensaje(21, "Comprobando la integridad del archivo descargado") + " ... " +
                              vb::CStr(p_colParametros.Item(1)),
                          false, false);
        }
    });
}

void F_OLM_FTP::AgregarDetalle(const std::string& p_strCaption, const std::string& p_strValor, bool p_booBold,
                               const std::string& p_strTag) {
    platform::trapIgnore([&] {
        vb::Collection fila = vb::Collection::New();
        // The first cell stays empty; the caption and the value go into the second and third
        // columns.
        fila.Add(vb::Variant(std::string()));
        fila.Add(vb::Variant(p_strCaption));
        fila.Add(vb::Variant(p_strValor));
        m_objListaDetalles.booAgregarFila(fila, "", "", p_booBold, p_strTag, false);
    });
}

void F_OLM_FTP::EscribirLog(const std::string& p_strLinea) {
    if (!booLogActivado) return;
    // The file is opened by the first line written. O_EXCL refuses an existing name, which is why
    // the constructor deletes the earlier log. If the open fails the line is dropped in silence
    // and the next line tries again.
    if (!m_ficheroLog) {
        // A new file of this run only (0600): whatever stands at the name (a link, another
        // user's file) is neither followed nor written.
        int fd = ::open(m_strFicheroLog.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) return;
        m_ficheroLog = ::fdopen(fd, "wb");
        if (!m_ficheroLog) {
            ::close(fd);
            return;
        }
    }
    std::string linea = p_strLinea + kCRLF;
    std::fwrite(linea.data(), 1, linea.size(), m_ficheroLog);
    // Flushed line by line, so that what was logged is already out of the process's buffer if the
    // program ends abruptly.
    std::fflush(m_ficheroLog);
}

void F_OLM_FTP::CerrarLog() {
    if (m_ficheroLog) std::fclose(m_ficheroLog);
    // With the pointer cleared, a second call does nothing.
    m_ficheroLog = nullptr;
}

void F_OLM_FTP::BorrarTemporales() {
    while (!m_colTemporales.empty()) {
        platform::trapIgnore([&] { UTL_FIC::booBorrarFichero(m_colTemporales.front()); });
        // The entry is removed outside the trap, whether or not its file could be deleted;
        // otherwise one stubborn file would keep the loop going for ever.
        m_colTemporales.erase(m_colTemporales.begin());
    }
    if (!m_strCarpetaTemporal.empty()) {
        platform::removeTempTree(m_strCarpetaTemporal);
        // An empty name makes nuevoTemporal create a new folder the next time it is called.
        m_strCarpetaTemporal.clear();
    }
}

// A work file and its signature's file, both created (empty) in this run's private folder
// before any download is written under their names.
std::string F_OLM_FTP::nuevoTemporal() {
    // One folder serves all the work files until BorrarTemporales removes it.
    if (m_strCarpetaTemporal.empty()) m_strCarpetaTemporal = platform::makeTempFolder(platform::tempFolder(), "OLMFTP");
    std::string t = platform::makeTempFile(m_strCarpetaTemporal, "FTP");
    // Listed before the signature's file is created, so that a failure there still leaves this
    // file to be deleted.
    m_colTemporales.push_back(t);
    platform::stopPoint("wizard-file-made");
    const std::string firma = FirmaActualizacion::strRutaFirma(t);
    int fd = ::open(firma.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    // An existing name or any other failure raises an error, which ends the calling step and sets
    // its F.
    if (fd < 0) platform::raiseFromErrno(errno);
    ::close(fd);
    m_colTemporales.push_back(firma);
    return t;
}

// Makes one transfer with a size limit. m_objFTP exists while the transfer runs so that
// cmdSalir_Click can ask it to cancel; in silent mode no listener is passed and no progress is
// shown. If the transfer raises an error the reset below is skipped, so ProcesoBusqueda and
// Descarga also reset the pointer after their download step.
bool F_OLM_FTP::booDescargar(const std::string& p_strDireccion, const std::string& p_strLocal,
                             int64_t p_lngTamanoMaximo, bool p_booSilencioso, std::string& p_strError,
                             int32_t& p_lngEstado) {
    m_objFTP = std::make_unique<clsOLM_FTP>();
    m_objFTP->objGesMensajes = objGesMsg;
    m_objFTP->booPruebas = booPruebas;
    m_objFTP->lngTiempoConexion = lngTiempoConexion;
    m_objFTP->lngTiempoInactividad = lngTiempoInactividad;
    m_objFTP->lngTamanoMaximo = p_lngTamanoMaximo;
    bool ok = m_objFTP->booDescargarFicheroFTP(p_strDireccion, p_strLocal, p_strError, p_booSilencioso ? nullptr : this,
                                               p_lngEstado);
    m_objFTP.reset();
    return ok;
}

bool F_OLM_FTP::booDescriptorFirmado(const std::string& p_strFichero, const std::string& p_strFirma) const {
    return FirmaActualizacion::booFirmaValida(p_strFichero, p_strFirma);
}

// What makes a loaded descriptor unusable beyond its own checks: a package away from the
// descriptor's server, a name that is no plain file name, no SHA-256 digest.
std::string F_OLM_FTP::strComprobarDescriptor(const clsActualizacion& p_obj) const {
    std::string origen = clsOLM_FTP::strOrigen(strArchivoActualizaciones);
    // An empty origin is refused explicitly, since two addresses without one would otherwise
    // compare as equal.
    if (origen.empty() || clsOLM_FTP::strOrigen(p_obj.strFile) != origen)
        return platform::text(platform::Txt::ActualizacionFueraDelServidor, p_obj.strFile);
    if (nombreLlano(p_obj.strFile).empty())
        return platform::text(platform::Txt::ActualizacionNombreIncorrecto, p_obj.strFile);
    // A SHA-256 digest is 32 bytes, hence 64 hexadecimal digits. Only the length is tested here; a
    // wrong digest fails later, when it is compared with the package.
    if (p_obj.strSha256.size() != 64) return platform::text(platform::Txt::ActualizacionSinSha256);
    return {};
}

// Fetches the descriptor and its signature, verifies them, remembers them and compares versions. T
// is the file being checked, R the remembered copy, and C means that the user chose the remembered
// copy. With a window, messages are shown and a newer version leads to page 2; in silent mode
// nothing is shown and the result comes back in p_booHayNuevaVersion and p_strMensaje.
void F_OLM_FTP::ProcesoBusqueda(bool p_booModoSilecioso, bool& p_booHayNuevaVersion, std::string& p_strMensaje) {
    const bool silencioso = p_booModoSilecioso;
    bool F = false;
    p_booHayNuevaVersion = false;
    p_strMensaje.clear();
    auto paso = [&](auto&& f) {
        bool ok = silencioso ? platform::trapQuiet(f) : platform::trapShow("ProcesoBusqueda", f);
        if (!ok) F = true;
    };
    std::string T, R, RFirma;
    bool C = false;
    std::unique_ptr<clsActualizacion> objeto;
    paso([&] {
        if (!silencioso) cmdSalir->setEnabled(false);
        T = nuevoTemporal();
        std::string nombre = nombreLlano(strArchivoActualizaciones);
        R = nombre.empty() ? std::string() : UTL_FIC::strComponerRuta(strCarpetaDescargas(), nombre);
        RFirma = FirmaActualizacion::strRutaFirma(R);
        if (!silencioso) MostrarEstado(strTextoMensaje(24, "Iniciando descarga") + " ...", true, false);
        // The descriptor's size is not known beforehand; 0 leaves the total out of the progress
        // text.
        m_lngTamanoDescarga = 0;
        m_lngEstadoProceso = 1;
        // Enabled only once the state is 1, so that a click during the transfer means cancel and
        // not close.
        if (!silencioso) cmdSalir->setEnabled(true);
        std::string error;
        int32_t estado = 0;
        bool ok =
            !R.empty() && booDescargar(strArchivoActualizaciones, T, kTamanoDescriptor, silencioso, error, estado);
        // No address, or the descriptor did not come from it: the user learns that the update
        // server could not be reached (and what failed, when something was tried).
        if (R.empty())
            error = strServidorInaccesible();
        else if (!ok && error != strTextoMensaje(51, "Descarga cancelada por el usuario"))
            error = strServidorInaccesible() + kCRLF + kCRLF + error;
        // The descriptor counts only with its signature beside it.
        if (ok)
            ok = booDescargar(FirmaActualizacion::strRutaFirma(strArchivoActualizaciones),
                              FirmaActualizacion::strRutaFirma(T), kTamanoFirma, silencioso, error, estado);
        if (!ok) {
            EscribirLog("Error en Descarga del archivo de Actualizaciones");
            EscribirLog(error + " en estado " + std::to_string(estado));
            F = true;
            if (!silencioso) {
                // A failed download is not final in the window mode: if an earlier descriptor is
                // stored, the user may go on with it, and its modification time is shown so that
                // its age can be judged.
                if (!R.empty() && UTL_FIC::booExisteFichero(R)) {
                    struct stat st {};
                    ::stat(R.c_str(), &st);
                    std::time_t t = st.st_mtime;
                    std::tm tm{};
                    localtime_r(&t, &tm);
                    // The text needs 22 characters (10 for the date, 4 for the separator, 8 for
                    // the time) and the final null, which fit in 32.
                    char texto[32];
                    std::strftime(texto, sizeof texto, "%d/%m/%Y .. %H:%M:%S", &tm);
                    if (platform::MsgBox(
                            strTextoMensaje(25, "No se puede recuperar el archivo de actualizaciones") + "." + kCRLF +
                                kCRLF + strTextoMensaje(26, "¿Desea utilizar el archivo recuperado anteriormente?") +
                                " " + texto,
                            platform::Buttons::YesNo, platform::Icon::Question, kTitulo) == platform::Answer::Yes) {
                        // The remembered file takes the place of the download and passes through
                        // the same signature and content checks in the next step. C prevents it
                        // from being copied onto itself afterwards.
                        F = false;
                        C = true;
                        T = R;
                    }
                } else {
                    caja(error);
                }
            }
        }
    });
    m_objFTP.reset();
    // With the state back at 0, the disabled exit button is what makes closeEvent refuse to close
    // until EstablecerEstado enables it again.
    if (!silencioso) platform::trapIgnore([&] { cmdSalir->setEnabled(false); });
    m_lngEstadoProceso = 0;
    if (!F)
        paso([&] {
            if (!silencioso)
                MostrarEstado(strTextoMensaje(27, "Cargando fichero de configuración") + " ...", false, false);
            objeto = std::make_unique<clsActualizacion>();
            std::string motivo;
            // The signature is verified before the file is parsed, so the loader does not read a
            // descriptor whose signature fails. The first check to fail supplies the reason.
            if (!booDescriptorFirmado(T, FirmaActualizacion::strRutaFirma(T)))
                motivo = platform::text(platform::Txt::ActualizacionFirmaIncorrecta);
            else if (!objeto->booCargarArchivoIAV(T))
                motivo = objeto->strMensajeError;
            else
                motivo = strComprobarDescriptor(*objeto);
            if (!motivo.empty()) {
                if (!silencioso)
                    caja(strTextoMensaje(55,
                                         "El archivo de actualizaciones está dañado, pruebe a descargarlo de nuevo") +
                         kCRLF + kCRLF + "Error: " + motivo);
                objeto.reset();
                F = true;
            }
        });
    if (!F && !C)
        paso([&] {
            // The descriptor and its signature are stored as a pair, because reusing the
            // descriptor later requires verifying it again.
            UTL_FIC::booCopiarFichero(T, R);
            UTL_FIC::booCopiarFichero(FirmaActualizacion::strRutaFirma(T), RFirma);
        });
    if (!F) {
        paso([&] {
            // The time of the last search is recorded only after a descriptor has passed its
            // checks, and only if the caller supplied the settings object.
            if (objGesActualiz) {
                vb::Date ahora = platform::Now();
                objGesActualiz->strUltimaF(fechaDMA(ahora));
                objGesActualiz->strUltimaH(hora(ahora));
                objGesActualiz->GuardarParametrosINI(strArchivoINI);
            }
        });
        paso([&] {
            if (!silencioso) MostrarEstado(strTextoMensaje(28, "Comprobando versión") + " ...", false, false);
            // Zero means the same version and a negative result that the installed one is newer;
            // in both cases the page stays at 1. A positive result means that an update is
            // available.
            int comparacion = objeto->intCompararVersion(lngAppMajor, lngAppMinor, lngAppRevision);
            if (comparacion == 0) {
                if (!silencioso)
                    caja(strTextoMensaje(29, "Su aplicación ya está actualizada con la última versión") + ". (" +
                         objeto->strDescripcionVersion() + " )");
            } else if (comparacion < 0) {
                if (!silencioso)
                    caja(strTextoMensaje(30, "Su aplicación tiene una versión superior a la disponible en Internet") +
                         ".");
            } else if (silencioso) {
                p_booHayNuevaVersion = true;
                p_strMensaje = strTextoMensaje(58, "Versión") + ": " + objeto->strDescripcionVersion_Numero() + kCRLF +
                               kCRLF + strTextoMensaje(59, "Fecha de publicación") + ": " + objeto->strDate;
            } else {
                txtVersion->setPlainText(q(vb::Join(objeto->colInforme(strIdioma()), kCRLF)));
                m_lngPaso = 2;
            }
            // On page 2 the descriptor now serves Descarga and Instalacion. If the page is still
            // 1, EstablecerEstado below discards it again.
            m_objActualizacion = std::move(objeto);
        });
    }
    if (silencioso) {
        // An error can arise after the outputs were filled in; clearing them makes a failed silent
        // search report no new version.
        if (F) p_booHayNuevaVersion = false, p_strMensaje.clear();
        return;
    }
    MostrarEstado("", false, true);
    EstablecerEstado();
}

// A raised error and a copy that reports failure both give false, so the caller has one result to
// test.
bool F_OLM_FTP::MemorizarDescarga(const std::string& p_strFichero) {
    bool ok = false;
    if (!platform::trapShow("MemorizarDescarga",
                            [&] { ok = UTL_FIC::booCopiarFichero(p_strFichero, strFicheroMemorizado()); }))
        return false;
    return ok;
}

// Obtains the package and leads to page 3 only if it passes every check. m_objActualizacion must
// not be null, which cmd_Click tests. P is the file under check, and M means that it is the
// remembered copy and not a new download.
void F_OLM_FTP::Descarga() {
    bool F = false, M = false;
    std::string P;
    auto paso = [&](auto&& f) {
        if (!platform::trapShow("cmd_Click", f)) F = true;
    };
    const clsActualizacion& a = *m_objActualizacion;
    paso([&] {
        cmdSalir->setEnabled(false);
        P = nuevoTemporal();
        MostrarEstado(strTextoMensaje(18, "Comprobando descargas") + " ...", false, false);
        // A package kept from an earlier run saves the download but not the checks. If it fails
        // them it is deleted, so the next attempt downloads it again.
        if (UTL_FIC::booExisteFichero(strFicheroMemorizado())) {
            M = true;
            P = strFicheroMemorizado();
            return;
        }
        caja(strTextoMensaje(61,
                             "Dependiendo del tamaño de la actualización y de la velocidad de la conexión, el proceso "
                             "puede durar varios minutos."));
        MostrarEstado(strTextoMensaje(19, "Iniciando descarga") + " ...", true, false);
        m_lngTamanoDescarga = a.lngSize;
        m_lngEstadoProceso = 1;
        cmdSalir->setEnabled(true);
        std::string error;
        int32_t estado = 0;
        // The package is never longer than the signed descriptor says.
        if (!booDescargar(a.strFile, P, std::max<int64_t>(a.lngSize, 1), false, error, estado)) {
            caja(error);
            F = true;
        }
    });
    m_objFTP.reset();
    // From here to the digest the window can be neither cancelled nor closed: the state is 0 and
    // the exit button is disabled.
    cmdSalir->setEnabled(false);
    m_lngEstadoProceso = 0;
    auto rechazar = [&](const std::string& p_strTexto) {
        caja(p_strTexto);
        // A file that fails its checks never stays: neither the download nor the remembered copy.
        UTL_FIC::booBorrarFichero(P);
        F = true;
    };
    if (!F)
        paso([&] {
            MostrarEstado(strTextoMensaje(20, "Comprobando tamaño del archivo descargado") + " ...", false, false);
            // The size comes first because it is cheap and catches an incomplete file without
            // reading it whole; an unreadable file gives -1 and normally fails here too.
            if (tamano(P) != a.lngSize) rechazar("Tamaño del archivo Incorrecto.");
        });
    if (!F)
        paso([&] {
            MostrarEstado(strTextoMensaje(21, "Comprobando la integridad del archivo descargado") + " ...", false,
                          false);
            std::string H;
            if (!a.strControl.empty()) {
                // State 2 turns the exit button into a cancel request for the digest and sends the
                // progress calls to the counter, which starts from zero.
                m_lngEstadoProceso = 2;
                m_lngContadorControl = 0;
                cmdSalir->setEnabled(true);
                m_objMD5 = std::make_unique<printx::clsMD5>();
                m_objMD5->booSolicitudCancelacion = false;
                m_objMD5->strMensajeSolicitudCancelacion =
                    strTextoMensaje(54, "¿Desea cancelar el proceso de comprobación de la integridad del archivo?");
                H = m_objMD5->DigestFileToHexStr(P, 0, std::nullopt, this);
                // Cancelling stops the process without rejecting the file, so a remembered package
                // is not deleted merely because the user interrupted its check.
                if (H.empty() && m_objMD5->booSolicitudCancelacion) F = true;
                m_objMD5.reset();
                cmdSalir->setEnabled(false);
                m_lngEstadoProceso = 0;
            }
            // Both digests must match. strControl is compared exactly and an empty one is refused;
            // the SHA-256 digest is compared without regard to case.
            if (!F && (a.strControl.empty() || H != a.strControl ||
                       vb::UCase(FirmaActualizacion::strSha256Fichero(P)) != vb::UCase(a.strSha256)))
                rechazar(strTextoMensaje(22, "El archivo de actualizaciones no se descargó correctamente") + ".");
        });
    if (!F)
        paso([&] {
            MostrarEstado(strTextoMensaje(23, "Guardando el archivo descargado") + " ...", false, false);
            // A remembered package is already in its place, so only a new download is copied
            // there.
            if (!M && !MemorizarDescarga(P)) F = true;
        });
    m_lngEstadoProceso = 0;
    MostrarEstado("", false, true);
    // After a failure or a cancellation the page stays at 2, where the user can try again.
    if (!F) m_lngPaso = 3;
    EstablecerEstado();
}

// Confirms with the user, copies the package, checks the copy and starts it. Any failure or a
// negative answer sets F, which leaves the window open on page 3. Like Descarga, it needs a
// descriptor to be present.
void F_OLM_FTP::Instalacion() {
    bool F = false;
    auto paso = [&](auto&& f) {
        if (!platform::trapShow("cmd_Click", f)) F = true;
    };
    const clsActualizacion& a = *m_objActualizacion;
    paso([&] {
        cmdSalir->setEnabled(false);
        std::string memorizado = strFicheroMemorizado();
        // The file may have been deleted since page 3 was shown, so its presence is tested again.
        if (!UTL_FIC::booExisteFichero(memorizado)) {
            caja(strTextoMensaje(17, "Archivo no encontrado") + " '" + memorizado + "'.");
            F = true;
            return;
        }
        std::string pregunta =
            platform::textIn(strIdioma() == "E", platform::Txt::ActualizacionIniciar, a.strDescripcionVersion_Numero());
        if (platform::MsgBox(pregunta, platform::Buttons::YesNo, platform::Icon::Question, kTitulo) !=
            platform::Answer::Yes) {
            F = true;
            return;
        }
        // The installer runs from a private copy checked just before it starts, so that nothing
        // can change the file between the check and the start.
        std::string carpeta = platform::makeTempFolder(platform::tempFolder(), "FTP");
        // The folder is separate from m_strCarpetaTemporal and is not listed for deletion, so
        // BorrarTemporales does not remove the installer while it is running.
        std::string copia = UTL_FIC::strComponerRuta(carpeta, UTL_FIC::strExtraerNombreFichero(memorizado));
        std::error_code ec;
        std::filesystem::copy_file(memorizado, copia, ec);
        platform::stopPoint("wizard-checked-copy-made");
        // The tests run from the cheapest to the dearest: the copy error, the size, then the
        // digest. All of them look at the copy, since that is the file that will be started.
        if (ec || tamano(copia) != a.lngSize ||
            vb::UCase(FirmaActualizacion::strSha256Fichero(copia)) != vb::UCase(a.strSha256)) {
            UTL_FIC::booBorrarFichero(copia);
            caja(strTextoMensaje(22, "El archivo de actualizaciones no se descargó correctamente") + ".");
            F = true;
            return;
        }
        ::chmod(copia.c_str(), 0700);
        std::string error;
        if (lanzador({copia}, &error) == 0) {
            caja(error);
            F = true;
        }
    });
    // Must come before close(), because closeEvent ignores the request while this button is
    // disabled.
    cmdSalir->setEnabled(true);
    if (!F) {
        m_booTerminarAplicacion = true;
        close();
    }
}

// Button 0 goes back a page, button 1 does the work of the current page, and button 2 leaves for
// the backup. Moving forward is left to ProcesoBusqueda and Descarga, which change m_lngPaso only
// on success.
void F_OLM_FTP::cmd_Click(int p_intIndex) {
    if (p_intIndex == 0) {
        if (m_lngPaso <= 1) return;
        --m_lngPaso;
        EstablecerEstado();
    } else if (p_intIndex == 1) {
        if (m_lngPaso == 1) {
            bool hay = false;
            std::string mensaje;
            ProcesoBusqueda(false, hay, mensaje);
        } else if (m_lngPaso == 2 && m_objActualizacion) {
            Descarga();
        } else if (m_lngPaso == 3 && m_objActualizacion) {
            Instalacion();
        }
    } else if (p_intIndex == 2 && m_lngPaso == 1) {
        // Set before close(), so the request already stands when the window has gone.
        m_booLanzarCopiaSeguridad = true;
        caja(strTextoMensaje(60,
                             "Recuerde que una vez haya realizado la copia de seguridad, deberá acceder a la opción "
                             "Ayuda / Buscar actualizaciones"));
        close();
    }
}

// The button has three meanings, chosen by the state: cancel the transfer, cancel the digest, or
// close. The first two only leave a request, and the running method ends by itself. In state 1
// with no transfer object, as between two downloads, it falls through to close(), which closeEvent
// refuses.
void F_OLM_FTP::cmdSalir_Click() {
    if (m_lngEstadoProceso == 1 && m_objFTP)
        m_objFTP->Socilitud_CancelarProceso();
    else if (m_lngEstadoProceso == 2 && m_objMD5)
        m_objMD5->booSolicitudCancelacion = true;
    else
        close();
}

void F_OLM_FTP::lvDetalles_DblClick() {
    platform::trapIgnore([&] {
        QTreeWidgetItem* fila = lvDetalles->currentItem();
        if (!fila) return;
        // The tree counts rows from 0 and strTagFila from 1, so the first row is asked for as 1.
        std::string tag = m_objListaDetalles.strTagFila(lvDetalles->indexOfTopLevelItem(fila) + 1);
        if (!tag.empty() && UTL_FIC::booExisteCarpeta(tag)) B_API::ExplorarCarpeta(0, tag);
    });
}

// Refuses to close while a process runs or the exit button is disabled. The long methods process
// events while they still use this window's members, so closing halfway could take those away from
// under them.
void F_OLM_FTP::closeEvent(QCloseEvent* event) {
    if (m_lngEstadoProceso != 0 || !cmdSalir->isEnabled()) {
        event->ignore();
        return;
    }
    Formulario::closeEvent(event);
}

}  // namespace tools::ui
