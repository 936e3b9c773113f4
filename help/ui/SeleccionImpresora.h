#pragma once
// The help window's print dialog: the suite's printers (the system's ones and the PDF printer)
// in a list, the current one chosen, with Aceptar and Cancelar; every text in the window's
// language.
#include <QDialog>

#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QPushButton;

namespace help {

class SeleccionImpresora : public QDialog {
    Q_OBJECT
public:
    SeleccionImpresora(bool p_booVasco, QWidget* p_padre = nullptr);

    // The printer chosen; none when the user cancelled or no printer can be used.
    static std::optional<std::string> Elegir(bool p_booVasco, QWidget* p_padre);

    std::string strImpresora() const;
    QComboBox* Impresoras() const { return m_cboImpresoras; }
    QPushButton* Aceptar() const { return m_cmdAceptar; }
    QPushButton* Cancelar() const { return m_cmdCancelar; }

private:
    QComboBox* m_cboImpresoras = nullptr;
    QLabel* m_lblImpresora = nullptr;
    QPushButton* m_cmdAceptar = nullptr;
    QPushButton* m_cmdCancelar = nullptr;
};

}  // namespace help
