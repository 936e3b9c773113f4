#include "backup/ui/F_GUARDAR.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

#include "backup/ui/ListaCarpetas.h"
#include "platform/ErrorTrap.h"
#include "platform/Files.h"
#include "platform/ui/Twips.h"
#include "runtime/Strings.h"

namespace backup::ui {

using platform::ui::colocarTwips;
using platform::ui::nombrar;

F_GUARDAR::F_GUARDAR(QWidget* parent) : VentanaArchivo(parent) {
    // Wide enough for the window manager to show the title whole, in both languages.
    setFixedSize(platform::ui::twipsToPixels(8100), platform::ui::twipsToPixels(4800));
    Frame1 = nombrar(new QFrame(this), "Frame1");
    Frame1->setFrameShape(QFrame::StyledPanel);
    colocarTwips(Frame1, 120, 120, 6300, 4560);
    Frame1->lower();
    colocarTwips(Unidad, 240, 240, 6060, 330);
    colocarTwips(Carpeta, 240, 660, 6060, 3390);
    txtArchivo = nombrar(new QLineEdit(this), "txtArchivo");
    colocarTwips(txtArchivo, 240, 4170, 6060, 360);
    colocarTwips(cmd[0], 6600, 120, 1380, 420);
    colocarTwips(cmd[1], 6600, 660, 1380, 420);
    connect(Unidad, &QComboBox::currentIndexChanged, this, [this] {
        if (m_cargado) Unidad_Change();
    });
    connect(Carpeta, &ListaCarpetas::carpetaCambiada, this, [this] { SeguirUnidad(); });
    connect(txtArchivo, &QLineEdit::textChanged, this,
            [this](const QString& t) { cmd[0]->setEnabled(!t.trimmed().isEmpty()); });
}

void F_GUARDAR::Form_Load() {
    AbrirCarpetaInicial();
    txtArchivo->setText(QString::fromStdString(strArchivoDefecto));
    cmd[0]->setEnabled(!txtArchivo->text().trimmed().isEmpty());
    PonerTextos("Indicar el nombre del fichero donde crear la copia de seguridad",
                "Adierazi segurtasun kopia gordeko den fitxategiaren izena");
}

void F_GUARDAR::Unidad_Change() {
    // A drive that cannot be read leaves the folder list where it was.
    if (!Carpeta->carpeta(Unidad->currentText())) SeguirUnidad();
}

std::string F_GUARDAR::strArchivoEscogido() const {
    if (strArchivo.empty()) return {};
    return platform::trapQuietOr(std::string(), [&] {
        // A path typed as the name is the place to save: a full one as it stands, a relative one
        // under the folder chosen; only its last part is the name.
        std::string carpeta = strConBarra(strCarpeta);
        std::string nombre = platform::nativePath(strArchivo);
        if (const size_t barra = nombre.rfind('/'); barra != std::string::npos) {
            carpeta = (nombre.front() == '/' ? std::string() : carpeta) + nombre.substr(0, barra + 1);
            nombre = vb::Trim(nombre.substr(barra + 1));
            if (nombre.empty()) nombre = strArchivoDefecto;
        }
        const size_t punto = nombre.find('.');
        return carpeta + (punto == std::string::npos ? nombre : nombre.substr(0, punto)) + ".OLM";
    });
}

void F_GUARDAR::cmd_Click(int p_intIndex) {
    const std::string nombre = vb::Trim(txtArchivo->text().toStdString());
    if (p_intIndex == 0 && nombre.empty()) return;
    platform::trapShow("cmd_click", [&] {
        booAceptar = p_intIndex == 0;
        strArchivo = booAceptar ? nombre : std::string();
        strCarpeta = booAceptar ? Carpeta->carpeta().toStdString() : std::string();
    });
    close();
}

}  // namespace backup::ui
