#pragma once
// The window in which a user types the parameters of a run by hand: one row per parameter
// definition (a label with the key, a text box or a list of the installed printers, and a "..."
// button that picks a file for "SFC" rows), filled from the window's own parameters file
// "~FicPar.ini" in the program folder and written back to it on "Aceptar". Geometry in twips.
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Formulario.h"
#include "printmod/VentanaParametros.h"
#include "runtime/Collection.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace printmod {

class frmCargarParametros : public platform::ui::Formulario, public VentanaParametros {
    Q_OBJECT
public:
    explicit frmCargarParametros(QWidget* parent = nullptr);
    ~frmCargarParametros() override;

    // ---- VentanaParametros ----
    void booValdef(bool p_booValor) override { m_booValdef = p_booValor; }
    void colPlantillaForm(const vb::Collection& p_col) override { m_colPlantillaForm = p_col; }
    // Builds the rows; on a failure a box titled "booCrearControles" and false.
    bool booCrearControles() override;
    void MostrarModal() override;
    bool booAceptar() const override { return m_booAceptar; }
    std::string strFicheroINI() const override { return m_strFicheroINI; }

    bool booValdef() const { return m_booValdef; }
    // The accepted values, keyed by parameter name.
    const vb::Collection& colValores() const { return m_colValores; }
    // The window's height in twips, as the rows set it.
    int32_t lngAltura() const { return m_lngAltura; }

    // Asks for a file for a "..." button: the chosen path, or empty when cancelled. The open
    // dialog by default; tests replace it.
    std::function<std::string()> elegirFichero;

    QPushButton* cmdAceptar() const { return m_cmdAceptar; }
    QPushButton* cmdCancelar() const { return m_cmdCancelar; }
    // The entry controls of the rows, row by row: a text box or a list, and the row's button.
    QWidget* entrada(int p_intFila) const;
    QPushButton* boton(int p_intFila) const;
    QLabel* etiqueta(int p_intFila) const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Lays out a row for each parameter with its value, and the window's height and buttons.
    void CrearFilas();
    // Writes each visible row's value to the parameters file and keeps it.
    void GuardarValores();
    void Aceptar();
    void Cancelar();
    void EscogerFichero(int p_intFila);
    void Altura(int32_t p_lngTwips);

    struct Fila {
        QLabel* etiqueta = nullptr;
        QWidget* entrada = nullptr;  // QLineEdit or QComboBox
        QPushButton* boton = nullptr;
    };

    vb::Collection m_colPlantillaForm;
    vb::Collection m_colValores = vb::Collection::New();
    std::string m_strFicheroINI;
    bool m_booAceptar = false;
    bool m_booValdef = false;
    int32_t m_lngAltura = 0;
    std::vector<Fila> m_filas;  // element 0 of each array: the hidden templates
    QPushButton* m_cmdAceptar = nullptr;
    QPushButton* m_cmdCancelar = nullptr;
    QLabel* m_imgOLM = nullptr;
};

// Makes frmCargarParametros the parameters manager's entry window.
void InstalarVentanaParametros();

}  // namespace printmod
