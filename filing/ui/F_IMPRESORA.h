#pragma once
// The print and output options window of a filing run: in print mode the date, the locality,
// the copies for the taxpayer and the administration, the printer and the optional strips
// (preview, deferral and debt, complementary and substitute, inner pages); in internet-file
// mode the internet file's name (shown, not editable), the printer of the information sheet
// and the optional strips. The values live in ParametrosImpresion under their twelve keys.
//
// Failures: a failing load step shows its description ("Form_Load") and the load goes on; a
// failing Aceptar or Cancelar step shows "Cmd_click". A check that fails keeps the window open
// with the focus in its field.
#include <QDialog>

#include "filing/ParametrosImpresion.h"
#include "platform/ErrorTrap.h"
#include "platform/ui/Formulario.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace filing::ui {

class F_IMPRESORA : public QDialog, public ParametrosImpresion {
    Q_OBJECT
public:
    explicit F_IMPRESORA(QWidget* parent = nullptr);

    // Loads the window (layout, captions, printers, date, remembered options) and shows it
    // modally; returns when it is closed.
    void Mostrar() override;
    // The load of every showing, without showing.
    void Form_Load();
    // Aceptar and Cancelar.
    void cmd_Click(int p_intIndice);

    platform::Form& form() { return *m_form; }

    QFrame* Fra[7] = {};
    QLabel* Lbl[6] = {};
    QLineEdit* Txt[4] = {};
    QLineEdit* txtFichero = nullptr;
    QLabel* LblInternet = nullptr;
    QCheckBox* chk[5] = {};
    QCheckBox* ChkPreVi = nullptr;
    QComboBox* cboImpresoras = nullptr;
    QPushButton* cmd[2] = {};

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Disenar();
    void AjustarAncho();
    void ParametrosAPantalla();
    void AvisoImpresoraCambiada(const std::string& p_strRecordada);
    void PantallaAParametros();
    bool booValidarDatos();
    bool booDatoObligatorio(const char* p_strClave, QWidget* p_Control);
    void Aviso(const std::string& p_strTexto, QWidget* p_Control);
    std::string strTextoMensaje(int p_intPosicion) const;
    bool esEspanol() const { return booReglaIdiomaE ? strIdioma != "E" : strIdioma == "C"; }
    bool anoPrimero() const { return booReglaIdiomaE && strIdioma == "E"; }
    std::string texto(int32_t p_intCodigo) const {
        return platform::trapQuietOr(std::string(), [&] { return fnTextoMensaje(p_intCodigo); });
    }

    std::shared_ptr<platform::ui::QtForm> m_form;
};

}  // namespace filing::ui
