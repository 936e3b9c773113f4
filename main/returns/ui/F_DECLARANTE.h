#pragma once
// The taxpayer detail window: shows one "DECLARANTE" record (identity, address, phone and bank
// account) through the screen "F_DECLARANTE", brings a typed identifier to its written form,
// refuses an identifier that already belongs to a taxpayer, validates and saves. A window
// opened with an empty Datos is for a new taxpayer; otherwise its identifier cannot be typed
// over. The caller polls booActivo and then reads booAceptar and DatosGrabados.
#include <optional>
#include <string>

#include "main/returns/clsDeclarante.h"
#include "platform/ui/Formulario.h"
#include "runtime/Collection.h"

class QFrame;
class QLabel;
class QPushButton;

namespace common {
class ctlTextBox;
}

namespace returns::ui {

class F_DECLARANTE : public platform::ui::Formulario {
    Q_OBJECT
public:
    explicit F_DECLARANTE(QWidget* parent = nullptr);
    ~F_DECLARANTE() override;

    std::string strIdioma = "C";
    std::string strNombre = "F_DECLARANTE";
    vb::Collection Datos = vb::Collection::New();
    // The saved object set after a successful Accept; none otherwise.
    std::optional<vb::Collection> DatosGrabados;
    bool booActivo = false;
    bool booAceptar = false;

    // The text boxes by their index (0 identifier, 1 name, 2-6 address and phone, 14-17 bank).
    static constexpr int kCajas = 18;
    common::ctlTextBox* txt[kCajas] = {};
    QPushButton* cmd[2] = {};
    QFrame* fra[2] = {};
    QLabel* lblTitulo = nullptr;

    // Accept (0) or Cancel (1).
    void cmd_Click(int p_intIndex);
    // The identifier of the stored taxpayer the window changes; empty for a new one.
    std::string strNifRegistro() const;
    // After the working database was replaced or rewritten under the window (a restore): when its
    // stored taxpayer changed, the window reads it again, and when it is gone the window closes;
    // a box says which.
    void ComprobarRegistro();
    // After a taxpayer's identifier changed: a window on the old one reads the taxpayer again
    // under the new one, saying so (what had not been saved is gone); True when it was one.
    bool booCambiarNif(const std::string& p_strNifAnterior, const std::string& p_strNifNuevo);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void Form_Activate();
    void txt_Change(int p_intIndex);
    void txt_LostFocus(int p_intIndex);
    void PAN_MEM(vb::Collection& p_colDatos);
    void MEM_PAN(const vb::Collection& p_colDatos);
    // Reads the stored taxpayer of that identifier into the window, saying so in a box.
    void LeerRegistro(const std::string& p_strNif);

    returns::clsDeclarante m_objDeclarante;
    // The stored taxpayer as the window read it (or last saved it), which a save compares.
    std::string m_strHuella;
    bool m_booAlta = false;
    bool m_booCargada = false;
    bool m_booActivado = false;
    bool m_booModificado = false;
    bool m_booNifModificado = false;
    bool m_booDescargada = false;
};

}  // namespace returns::ui
