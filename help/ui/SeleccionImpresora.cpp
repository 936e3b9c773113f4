/*
 * Shows a modal dialog that lists the printers and gives back the name of the one picked. The
 * constructor fills the list, marks the current printer and wires the buttons, and Elegir runs the
 * dialog and reads the choice once it closes. One flag switches the texts between Basque and
 * Spanish.
 */
#include "help/ui/SeleccionImpresora.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "platform/ErrorTrap.h"
#include "platform/LinePrinter.h"
#include "platform/ui/QtMessageBox.h"

namespace help {

SeleccionImpresora::SeleccionImpresora(bool p_booVasco, QWidget* p_padre) : QDialog(p_padre) {
    setObjectName("SeleccionImpresora");
    setWindowTitle(p_booVasco ? QStringLiteral("Inprimatu") : QStringLiteral("Imprimir"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    m_lblImpresora = new QLabel(p_booVasco ? QStringLiteral("&Inprimagailua:") : QStringLiteral("&Impresora:"), this);
    m_cboImpresoras = new QComboBox(this);
    m_cboImpresoras->setObjectName("cboImpresoras");
    m_cboImpresoras->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_lblImpresora->setBuddy(m_cboImpresoras);
    // A failure while the printers are read is ignored: the dialog still opens, with the names
    // added before it.
    platform::trapIgnore([&] {
        auto impresora = platform::linePrinter();
        const std::string actual = impresora->deviceName();
        for (const std::string& nombre : impresora->printers()) {
            m_cboImpresoras->addItem(QString::fromStdString(nombre));
            // The item just added is at count() - 1. If no name matches, Qt leaves the first item
            // current.
            if (nombre == actual) m_cboImpresoras->setCurrentIndex(m_cboImpresoras->count() - 1);
        }
    });

    auto* botones = new QDialogButtonBox(this);
    m_cmdAceptar = botones->addButton(p_booVasco ? QStringLiteral("&Onartu") : QStringLiteral("&Aceptar"),
                                      QDialogButtonBox::AcceptRole);
    m_cmdCancelar = botones->addButton(p_booVasco ? QStringLiteral("&Utzi") : QStringLiteral("&Cancelar"),
                                       QDialogButtonBox::RejectRole);
    m_cmdAceptar->setObjectName("cmdAceptar");
    m_cmdCancelar->setObjectName("cmdCancelar");
    m_cmdAceptar->setDefault(true);
    // With an empty list the dialog can only be cancelled.
    m_cmdAceptar->setEnabled(m_cboImpresoras->count() > 0);
    connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* rejilla = new QGridLayout(this);
    rejilla->addWidget(m_lblImpresora, 0, 0);
    rejilla->addWidget(m_cboImpresoras, 0, 1);
    rejilla->setColumnStretch(1, 1);
    rejilla->addWidget(botones, 1, 0, 1, 2);
    setMinimumWidth(platform::ui::anchoParaTitulo(windowTitle()));
    // The height is fixed last because sizeHint() depends on the finished layout; the width can
    // still grow.
    setFixedHeight(sizeHint().height());
}

std::string SeleccionImpresora::strImpresora() const { return m_cboImpresoras->currentText().toStdString(); }

std::optional<std::string> SeleccionImpresora::Elegir(bool p_booVasco, QWidget* p_padre) {
    SeleccionImpresora dialogo(p_booVasco, p_padre);
    // Without the count test, an accepted empty list would return an empty name as if it were a
    // printer.
    if (dialogo.exec() != QDialog::Accepted || dialogo.Impresoras()->count() == 0) return std::nullopt;
    return dialogo.strImpresora();
}

}  // namespace help
