#pragma once
// The list control's search window: a small non-modal window with the search text, the column
// to look in and the way the text must match, and three buttons (search from the first record,
// search from the one after the current, close). The window never calls the control: it sets
// its state Estado (also the dynamic property "Estado", which the control polls) and the
// control reads the request from it.
//   1 loading, 4 waiting for the user, 5 search from the first record, 8 from the next one,
//   6 close requested.
#include <cstdint>
#include <string>

#include "platform/ui/Formulario.h"
#include "runtime/Collection.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace list {

class frmListaBuscar : public platform::ui::Formulario {
    Q_OBJECT
public:
    explicit frmListaBuscar(QWidget* parent = nullptr);

    int16_t Estado() const { return m_intEstado; }
    void Estado(int16_t p_intEstado);
    int16_t intIdioma() const { return m_intIdioma; }
    void intIdioma(int16_t p_intIdioma) { m_intIdioma = p_intIdioma; }
    const std::string& strTextoBusqueda() const { return m_strTextoBusqueda; }
    void strTextoBusqueda(const std::string& p_str) { m_strTextoBusqueda = p_str; }
    // Position, from 0, of the column in colCampos.
    int16_t intIndexCampo() const { return m_intIndexCampo; }
    void intIndexCampo(int16_t p_int) { m_intIndexCampo = p_int; }
    int16_t intIndexCoincidir() const { return m_intIndexCoincidir; }
    void intIndexCoincidir(int16_t p_int) { m_intIndexCoincidir = p_int; }
    // The list's columns (clsControlLista items): those with a heading and a positive width
    // are offered.
    const vb::Collection& colCampos() const { return m_colCampos; }
    void colCampos(const vb::Collection& p_col) { m_colCampos = p_col; }

    // Fills the window from the members above and ends waiting for the user (Estado 4).
    void Cargar();

    QLineEdit* txtBuscar() const { return m_txtBuscar; }
    QComboBox* cboBuscar(int i) const { return m_cboBuscar[i]; }
    QPushButton* cmdBuscar(int i) const { return m_cmdBuscar[i]; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Closed by the window manager, the window ends the search as its close button does.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int16_t intIndiceCampo(const std::string& p_strEtiqueta);
    void cmdBuscar_Click(int p_intIndex);
    void txtBuscar_Change();

    int16_t m_intEstado = 0;
    int16_t m_intIdioma = 0;
    std::string m_strTextoBusqueda;
    int16_t m_intIndexCampo = 0;
    int16_t m_intIndexCoincidir = 0;
    vb::Collection m_colCampos;

    QFrame* m_Frame1 = nullptr;
    QLabel* m_lblBuscar[3] = {};
    QLineEdit* m_txtBuscar = nullptr;
    QComboBox* m_cboBuscar[2] = {};
    QPushButton* m_cmdBuscar[3] = {};
};

}  // namespace list
