/*
 * Builds the drive list, folder tree and two buttons of a file choice window, leaving loading and
 * clicks to the derived class. The caller fills in the fields and then calls Mostrar, whose first
 * showEvent runs Form_Load once. AbrirCarpetaInicial opens the first folder, and SeguirUnidad then
 * matches the drive list to it.
 */
#include "backup/ui/VentanaArchivo.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>

#include "backup/ui/ListaCarpetas.h"
#include "platform/ErrorTrap.h"
#include "platform/Files.h"
#include "platform/ui/Unidades.h"

namespace backup::ui {

using platform::ui::nombrar;

VentanaArchivo::VentanaArchivo(QWidget* parent) : Formulario(parent) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Unidad = nombrar(new QComboBox(this), "Unidad");
    Unidad->addItems(platform::ui::unidadesDisco());
    Carpeta = nombrar(new ListaCarpetas(this), "Carpeta");
    const char* textos[2] = {"&Aceptar", "&Cancelar"};
    for (int i = 0; i < 2; ++i) {
        cmd[i] = nombrar(new QPushButton(QString::fromUtf8(textos[i]), this), "cmd", i);
        cmd[i]->setAutoDefault(false);
        // i is captured by value because the click comes after the loop has ended.
        connect(cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    // Escape cancels the choice, as the cancel button does.
    BotonCancelar(cmd[1]);
}

void VentanaArchivo::Mostrar() { platform::ui::mostrarModal(*this); }

void VentanaArchivo::showEvent(QShowEvent* event) {
    Formulario::showEvent(event);
    if (!m_cargado) Form_Load();
    m_cargado = true;
}

void VentanaArchivo::AbrirCarpetaInicial() {
    platform::trapShow("Form Load", [&] {
        QString carpeta = QString::fromStdString(platform::nativePath(strPathDefecto));
        if (carpeta.trimmed().isEmpty()) carpeta = QDir::currentPath();
        // A failed open leaves the tree as it was, so the current folder is opened before the
        // error is raised.
        if (!Carpeta->carpeta(carpeta)) {
            Carpeta->carpeta(QDir::currentPath());
            vb::raise(76);
        }
    });
    SeguirUnidad();
}

void VentanaArchivo::SeguirUnidad() {
    const QString raiz = platform::ui::unidadDe(Carpeta->carpeta());
    // Adding the first item or changing the selection emits signals; blocked until the method
    // ends, they cannot pass for a drive chosen by the user.
    QSignalBlocker b(Unidad);
    if (Unidad->findText(raiz) < 0) Unidad->addItem(raiz);
    Unidad->setCurrentIndex(Unidad->findText(raiz));
}

void VentanaArchivo::PonerTextos(const char* p_strTituloCas, const char* p_strTituloEus) {
    const bool eus = strIdioma == "E";
    setWindowTitle(QString::fromUtf8(eus ? p_strTituloEus : p_strTituloCas));
    cmd[0]->setText(eus ? "&Onartu" : "&Aceptar");
    cmd[1]->setText(eus ? "&Ezeztatu" : "&Cancelar");
}

// "/a" becomes "/a/", while "/a/" stays as it is; an empty folder gets no slash, which would put a
// bare file name at the root.
std::string VentanaArchivo::strConBarra(const std::string& p_strCarpeta) {
    std::string carpeta = p_strCarpeta;
    if (!carpeta.empty() && carpeta.back() != '/' && carpeta.back() != '\\') carpeta += '/';
    return carpeta;
}

}  // namespace backup::ui
