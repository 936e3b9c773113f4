/*
 * Lets the user pick an existing file by drive, folder and file type. A new folder brings the
 * drive list into line and refills the file list; a new drive moves the folder tree to its root,
 * or the drive list goes back when that root cannot be opened. cmd_Click keeps the folder and the
 * name apart, and strArchivoEscogido joins them once the window has closed.
 */
#include "backup/ui/F_ELEGIR.h"

#include <cerrno>

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

#include "backup/ui/ListaCarpetas.h"
#include "platform/ErrorTrap.h"
#include "platform/FailureCause.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Unidades.h"
#include "runtime/Strings.h"

namespace backup::ui {

using platform::ui::colocarTwips;
using platform::ui::nombrar;

F_ELEGIR::F_ELEGIR(QWidget* parent) : VentanaArchivo(parent) {
    // Wide enough for the window manager to show the title whole, in both languages.
    setFixedSize(platform::ui::twipsToPixels(8550), platform::ui::twipsToPixels(4800));
    colocarTwips(Unidad, 120, 120, 3840, 330);
    colocarTwips(Carpeta, 120, 540, 3840, 3420);
    Archivo = nombrar(new QListWidget(this), "Archivo");
    colocarTwips(Archivo, 4080, 120, 4350, 3840);
    cboExtension = nombrar(new QComboBox(this), "cboExtension");
    colocarTwips(cboExtension, 120, 4200, 4560, 330);
    colocarTwips(cmd[0], 5670, 4140, 1320, 420);
    colocarTwips(cmd[1], 7110, 4140, 1320, 420);

    // Index changes that come before m_cargado is set are not taken as a choice of drive.
    connect(Unidad, &QComboBox::currentIndexChanged, this, [this] {
        if (m_cargado) Unidad_Change();
    });
    connect(Carpeta, &ListaCarpetas::carpetaCambiada, this, [this] {
        SeguirUnidad();
        RefrescarArchivos();
    });
    connect(Carpeta, &ListaCarpetas::carpetaNoAbierta, this, [this](const QString& ruta) { Carpeta_NoAbierta(ruta); });
    connect(cboExtension, &QComboBox::currentIndexChanged, this, [this] { RefrescarArchivos(); });
    connect(Archivo, &QListWidget::itemClicked, this, [this] { cmd[0]->setEnabled(true); });
}

void F_ELEGIR::AddExtension(const std::string& p_strWildCard, const std::string& p_strDes_Cas,
                            const std::string& p_StrDes_Eus) {
    colExtensiones.push_back({p_strWildCard, p_strDes_Cas, p_StrDes_Eus});
}

void F_ELEGIR::Form_Load() {
    platform::trapShow("Form Load", [&] {
        // Added after the caller's own types, so the first of those is the one selected: with
        // "*.OLM" added before, index 0 is "*.OLM" and index 1 is "*.*".
        AddExtension("*.*", "Todos los archivos", "Artxibo Guztiak");
        // The entries go in the order of colExtensiones, because RefrescarArchivos uses the index
        // of the list to find the pattern.
        for (const TipoArchivo& t : colExtensiones)
            cboExtension->addItem(
                QString::fromStdString((strIdioma == "E" ? t.strDes_Eus : t.strDes_Cas) + " (" + t.strExtension + ")"));
        if (cboExtension->count() > 0) cboExtension->setCurrentIndex(0);
    });
    AbrirCarpetaInicial();
    RefrescarArchivos();
    cmd[0]->setEnabled(false);
    PonerTextos("Seleccionar el fichero de copia de seguridad para restaurar",
                "Hautatu berreskuratu beharreko segurtasun kopia dagoen fitxategia");
}

void F_ELEGIR::RefrescarArchivos() {
    platform::trapIgnore([&] {
        const int i = cboExtension->currentIndex();
        // A list with nothing selected gives -1; the files shown are then left as they are.
        if (i < 0 || i >= static_cast<int>(colExtensiones.size())) return;
        Archivo->clear();
        for (const std::string& n :
             platform::listFolder(Carpeta->carpeta().toStdString(), colExtensiones[static_cast<size_t>(i)].strExtension,
                                  platform::EntryKind::Files))
            Archivo->addItem(QString::fromStdString(n));
    });
}

// An empty result makes Unidad_Change show the system's text without offering a retry; EACCES, for
// one, ends there.
std::string F_ELEGIR::strMensajeUnidad(int p_intError, bool p_booEspanol) {
    switch (p_intError) {
    case ENOSPC:
    case EDQUOT: return platform::textIn(!p_booEspanol, platform::Txt::UnidadDiscoLleno);
    case ENOENT:
    case ENOTDIR: return platform::textIn(!p_booEspanol, platform::Txt::UnidadRutaNoEncontrada);
    // A unit with no medium, pulled out or not answering.
    case ENOMEDIUM:
    case ENXIO:
    case ENODEV:
    case ENOTCONN:
    case ECONNABORTED:
    case EIO:
    case ESTALE:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ETIMEDOUT: return platform::textIn(!p_booEspanol, platform::Txt::UnidadNoPreparada);
    default: return {};
    }
}

void F_ELEGIR::Unidad_Change() {
    platform::ui::Hourglass(false);
    const QString raiz = Unidad->currentText();
    // The folder is already on this drive: opening the root would throw the user out of the
    // subfolder.
    if (platform::ui::unidadDe(Carpeta->carpeta()) == raiz) return;
    const bool espanol = vb::UCase(vb::Trim(strIdioma)) == "C";
    // Each turn is one attempt to open the root. The loop ends when it opens, when the user does
    // not choose to retry, or at once on a failure that has no drive message.
    while (!Carpeta->carpeta(raiz)) {
        const int error = Carpeta->error();
        const std::string mensaje = strMensajeUnidad(error, espanol);
        if (mensaje.empty()) {
            // Any other failure is told as the system gives it, once.
            platform::MsgBox(platform::describeErrno(error), platform::Buttons::OK, platform::Icon::Information,
                             "Unidad Change");
            SeguirUnidad();
            return;
        }
        const std::string texto = mensaje + ": " + raiz.toStdString();
        if (platform::MsgBox(texto, platform::Buttons::RetryCancel, platform::Icon::Critical, "Unidad Change") !=
            platform::Answer::Retry) {
            SeguirUnidad();
            return;
        }
        platform::ui::ScopedHourglass reloj;
    }
    RefrescarArchivos();
}

// The tree reports a folder it could not open. The files of the former folder are cleared and
// Accept is disabled, so that none of them can be taken for a file of the folder just clicked.
void F_ELEGIR::Carpeta_NoAbierta(const QString& p_strRuta) {
    Archivo->clear();
    cmd[0]->setEnabled(false);
    platform::MsgBox(platform::textIn(strIdioma == "E", platform::Txt::CarpetaNoSeAbre, p_strRuta.toStdString(),
                                      platform::causeOfErrno(Carpeta->error())),
                     platform::Buttons::OK, platform::Icon::Information, "Dir List Box");
}

// Joins "/media/usb" and "COPIA.OLM" into "/media/usb/COPIA.OLM". An error while joining gives an
// empty path, the same as a cancel.
std::string F_ELEGIR::strArchivoEscogido() const {
    if (strArchivo.empty()) return {};
    return platform::trapQuietOr(std::string(),
                                 [&] { return vb::Trim(strConBarra(strCarpeta) + vb::Trim(strArchivo)); });
}

void F_ELEGIR::cmd_Click(int p_intIndex) {
    platform::trapShow("Cmd_Click", [&] {
        // The results are emptied first, so a cancel, or an Accept with no current file, leaves no
        // earlier choice behind.
        booAceptar = false;
        strArchivo.clear();
        strCarpeta.clear();
        QListWidgetItem* item = Archivo->currentItem();
        if (p_intIndex != 0 || !item) return;
        strArchivo = item->text().toStdString();
        strCarpeta = Carpeta->carpeta().toStdString();
        booAceptar = true;
    });
    // Outside the trap, so the window closes even after an error in the step above.
    close();
}

}  // namespace backup::ui
