/*
 * Builds the warning window in code and turns the user's choice into intOpcion. The constructor
 * creates the controls with their Spanish texts and gives the translatable ones a message tag; the
 * first show runs Form_Load, which sets the title and hands the form to objGesMsg. The caller
 * therefore has to set objGesMsg before showing the window and read intOpcion once it has closed.
 */
#include "tools/ui/frmAviso.h"

#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/ErrorTrap.h"
#include "platform/MessageBox.h"

namespace tools::ui {

using platform::ui::nombrar;
using platform::ui::ponerTag;

frmAviso::frmAviso(QWidget* parent) : Formulario(parent) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* raiz = new QVBoxLayout(this);
    auto* cabecera = new QHBoxLayout;
    auto* Image1 = nombrar(new QLabel(this), "Image1");
    Image1->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32));
    Image1->setAlignment(Qt::AlignTop);
    cabecera->addWidget(Image1);
    lblEstado[3] = nombrar(new QLabel(this), "lblEstado", 3);
    lblEstado[3]->setText(
        "El proceso de búsqueda de actualización automática no se ha completado correctamente. El "
        "fallo ha podido deberse al antivirus o al firewall del equipo. Revise las configuraciones.");
    ponerTag(lblEstado[3], "M65");
    cabecera->addWidget(lblEstado[3], 1);
    raiz->addLayout(cabecera);
    lblEstado[5] = nombrar(new QLabel(this), "lblEstado", 5);
    lblEstado[5]->setText("Elija la opción que desea hacer a continuación");
    ponerTag(lblEstado[5], "M66");
    raiz->addWidget(lblEstado[5]);
    auto* grupo = new QButtonGroup(this);
    const char* textos[2] = {"Reintentar la búsqueda.", "Desactivar la opción de búsqueda automática"};
    for (int i = 0; i < 2; ++i) {
        // The index ties three things together: opt[0] is retry with tag M67, opt[1] is switch off
        // with tag M68, and cmdAceptar_Click tests opt[1]. Neither button is checked here.
        opt[i] = nombrar(new QRadioButton(textos[i], this), "opt", i);
        ponerTag(opt[i], QString("M%1").arg(67 + i));
        grupo->addButton(opt[i]);
        raiz->addWidget(opt[i]);
    }
    lblAviso = nombrar(new QLabel(this), "lblAviso");
    lblAviso->setText(
        "Si desactiva la búsqueda automática deberá buscar posibles actualizaciones de la aplicación "
        "pulsando el botón habilitado para ello.");
    ponerTag(lblAviso, "M69");
    raiz->addWidget(lblAviso);
    cmdAceptar = nombrar(new QPushButton("&Aceptar", this), "cmdAceptar");
    ponerTag(cmdAceptar, "M70");
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(cmdAceptar);
    raiz->addLayout(pie);
    // At the fixed width below, long or translated texts can only grow downwards, so the labels
    // must wrap.
    for (QLabel* l : {lblEstado[3], lblEstado[5], lblAviso}) l->setWordWrap(true);
    setFixedWidth(520);
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
}

void frmAviso::showEvent(QShowEvent* event) {
    // A window can be shown more than once. The flag goes up before Form_Load runs, so a further
    // show event does not load the texts again.
    if (!m_booCargado) {
        m_booCargado = true;
        Form_Load();
    }
    Formulario::showEvent(event);
}

void frmAviso::Form_Load() {
    platform::TrapSteps paso(
        "Error", platform::Icon::Information, platform::AfterFailure::Stop,
        [](long, const std::string& descripcion) { return descripcion + "\nen frmAviso.Form_Load.\n"; });
    paso([&] {
        // Without a message source the title is the Spanish text with a "$" in front, and the
        // controls keep the texts of the constructor.
        setWindowTitle(QString::fromStdString(objGesMsg ? objGesMsg->strMensaje(56, "Gestión de actualizaciones")
                                                        : "$Gestión de actualizaciones"));
        if (objGesMsg) objGesMsg->CargarMensajesFormulario(form());
    });
}

void frmAviso::cmdAceptar_Click() {
    // Stored before close(), so the choice is in place when the caller regains control.
    if (opt[1]->isChecked()) intOpcion = 1;
    close();
}

}  // namespace tools::ui
