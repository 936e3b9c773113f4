/*
 * Lets the user walk the folder tree and returns the open folder in strPath. The drive list, a
 * click on a folder, the starting path and a newly made folder all go through AbrirCarpeta, which
 * keeps m_strDir, the folder list and the path label in step. The caller sets strIdioma and
 * strArchivoDefecto before exec(), which loads texts and drives each time. The folder counts as
 * chosen only when booAceptado is true.
 */
#include "main/startup/ui/F_SELECDIRECT.h"

#include <algorithm>

#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/UTL_FIC.h"
#include "platform/ErrorTrap.h"
#include "platform/Files.h"
#include "platform/ui/InputBox.h"
#include "platform/ui/Unidades.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"

namespace startup::ui {

F_SELECDIRECT::F_SELECDIRECT(QWidget* p_padre) : QDialog(p_padre) {
    setObjectName("F_SELECDIRECT");
    auto* fila = new QHBoxLayout(this);
    Fra = new QGroupBox(this);
    auto* dentro = new QVBoxLayout(Fra);
    for (int i = 0; i < 3; ++i) {
        Lbl[i] = new QLabel(Fra);
        Lbl[i]->setObjectName(QString("Lbl_%1").arg(i));
    }
    Lbl[1]->setStyleSheet("font-size: 8pt;");
    Dir = new QListWidget(Fra);
    Dir->setObjectName("Dir");
    Dir->setMinimumSize(260, 200);
    DriveListBox = new QComboBox(Fra);
    DriveListBox->setObjectName("DriveListBox");
    dentro->addWidget(Lbl[0]);
    dentro->addWidget(Lbl[1]);
    dentro->addWidget(Dir, 1);
    dentro->addWidget(Lbl[2]);
    dentro->addWidget(DriveListBox);
    fila->addWidget(Fra, 1);
    auto* botones = new QVBoxLayout;
    for (int i = 0; i < 3; ++i) {
        Cmd[i] = new QPushButton(this);
        Cmd[i]->setObjectName(QString("Cmd_%1").arg(i));
        Cmd[i]->setAutoDefault(false);
        botones->addWidget(Cmd[i]);
        connect(Cmd[i], &QPushButton::clicked, this, [this, i] { Cmd_Click(i); });
    }
    botones->addStretch(1);
    fila->addLayout(botones);
    // The signal activated comes from user choices only, so setting the drive in code does not
    // open a folder a second time. It also comes when the current drive is picked again, which
    // leads back to its top folder.
    connect(DriveListBox, &QComboBox::activated, this, [this](int) {
        platform::trapShow("Drive Change ", [&] { AbrirCarpeta(DriveListBox->currentText().toStdString()); });
    });
    connect(Dir, &QListWidget::itemClicked, this, [this](QListWidgetItem* p_item) {
        // The list holds bare names, so the clicked one is joined to the open folder. After /home,
        // a click on datos opens /home/datos.
        platform::trapShow("Dir List Box",
                           [&] { AbrirCarpeta(UTL_FIC::strComponerRuta(m_strDir, p_item->text().toStdString())); });
    });
}

int F_SELECDIRECT::exec() {
    Form_Load();
    return QDialog::exec();
}

void F_SELECDIRECT::Form_Load() {
    platform::trapShow("Form Load", [&] {
        // Case is ignored, and a value other than C gives the Basque texts.
        const bool es = vb::UCase(strIdioma) == "C";
        setWindowTitle(es ? "Seleccionar directorio" : "Aukeratu Direktorioa");
        Cmd[0]->setText(es ? "&Seleccionar" : "&Aukeratu");
        Cmd[1]->setText(es ? "&Cancelar" : "&Utzi");
        Cmd[2]->setText(es ? "C&rear Carpeta" : "&Sortu Karpeta");
        Lbl[0]->setText(es ? "Unidad o carpeta destino:" : "Destinoko unitatea edo karpeta:");
        Lbl[2]->setText(es ? "Unidades" : "Unitateak");
        // Emptied first, as a second exec() on the same object would otherwise repeat the drives.
        DriveListBox->clear();
        DriveListBox->addItems(platform::ui::unidadesDisco());
        EstablecerRuta(strArchivoDefecto, true);
        // Needed when EstablecerRuta failed: its trap swallows the error before the label is
        // written, and the label then shows whatever m_strDir still holds.
        MostrarRuta(m_strDir);
    });
}

// Selects the drive of a path and opens the path itself, or just the drive when p_booConCarpeta is
// false or the path is empty. An unreadable starting folder does not stop the window from opening.
void F_SELECDIRECT::EstablecerRuta(const std::string& p_strRuta, bool p_booConCarpeta) {
    platform::trapIgnore([&] {
        const QString unidad =
            p_strRuta.empty() ? QString("/") : platform::ui::unidadDe(QString::fromStdString(p_strRuta));
        DriveListBox->setCurrentText(unidad);
        AbrirCarpeta(p_booConCarpeta && !p_strRuta.empty() ? p_strRuta : unidad.toStdString());
    });
}

void F_SELECDIRECT::AbrirCarpeta(const std::string& p_strRuta) {
    // Read before anything is changed: when the folder cannot be listed, the error leaves
    // m_strDir, the list and the label on the previous folder.
    auto carpetas = platform::listFolder(p_strRuta, "*", platform::EntryKind::Folders);
    std::sort(carpetas.begin(), carpetas.end());
    m_strDir = p_strRuta;
    Dir->clear();
    for (const auto& c : carpetas) Dir->addItem(QString::fromStdString(c));
    MostrarRuta(m_strDir);
}

void F_SELECDIRECT::MostrarRuta(const std::string& p_strRuta) {
    const QFontMetrics medida(Lbl[1]->font());
    // Before the first layout the frame's width is not yet its real one, so the size hint serves
    // as a lower bound. The 20 pixels leave room for the frame's edges.
    const int ancho = std::max(Fra->width(), Fra->sizeHint().width()) - 20;
    QString texto = QString::fromStdString(p_strRuta);
    if (medida.horizontalAdvance(texto) > ancho) {
        const int corte = texto.indexOf('/');
        QString cabeza = texto.left(corte + 1), resto = texto.mid(corte + 1);
        // Drops leading folders one at a time after the first slash. /home/ana/datos becomes
        // /../ana/datos, then /../../datos. It stops when one name is left, so the last folder is
        // shown even if it is too wide.
        while (medida.horizontalAdvance(cabeza + resto) > ancho && resto.contains('/')) {
            resto = resto.mid(resto.indexOf('/') + 1);
            cabeza += "../";
        }
        texto = cabeza + resto;
    }
    Lbl[1]->setText(texto);
}

void F_SELECDIRECT::Cmd_Click(int p_intIndex) {
    platform::trapShow("Click Boton", [&] {
        switch (p_intIndex) {
        case 0:
            booAceptado = true;
            strPath = m_strDir;
            accept();
            break;
        case 1: reject(); break;
        default: {
            const bool es = vb::UCase(strIdioma) == "C";
            const std::string nombre =
                platform::ui::InputBox(es ? "Escriba el nombre de la nueva carpeta" : "Idatzi karpeta berriaren izena",
                                       es ? "Crear Carpeta" : "Sortu Karpeta");
            // A blank name creates nothing and leaves the open folder as it is.
            if (vb::Trim(nombre).empty()) return;
            const std::string nueva = UTL_FIC::strComponerRuta(vb::Trim(m_strDir), nombre);
            // A failed creation is passed over because the folder may already exist, and it is
            // then simply opened. If it is not there, AbrirCarpeta raises and the outer trap deals
            // with it.
            platform::trapIgnore([&] { platform::createFolder(nueva); });
            AbrirCarpeta(nueva);
        }
        }
    });
}

}  // namespace startup::ui
