#pragma once
// The settings window of the main program: automatic update searches, local or network
// installation, the automatic backup (with a button that deletes its archive) and the INI file
// itself (with a button that opens it). It reads the INI file named by strIni when it opens and
// writes it only when the user accepts and the choices pass their checks (a positive number of
// days, an existing network folder that holds both databases); a failed check shows its text
// and its page and writes nothing; cancelling or closing writes nothing. Every caption and
// message comes from the message table objGesMsg ("PARSAPP"), set by the caller before showing.
#include <memory>
#include <string>

#include "platform/ui/Formulario.h"
#include "tools/clsGesMsgDll.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace tools::ui {

class F_APP_PARAM : public platform::ui::Formulario {
    Q_OBJECT
public:
    explicit F_APP_PARAM(QWidget* parent = nullptr);

    std::string strIni;
    // The automatic-backup option may be opened.
    bool booHabilitarQSV = true;
    std::string strArchivoExe;
    int32_t lngAppMajor = 0, lngAppMinor = 0, lngAppRevision = 0;
    std::string strBaseDatosRed;
    std::string strBaseDatosEscritura;
    std::shared_ptr<clsGesMsgDll> objGesMsg;

    // Shows the window modally; returns when it has closed.
    void Mostrar();

    // The option pages and what the user works on; public for the callers' tests.
    void MostrarOpcion(int p_intIndex);
    void ResaltarOpcion(int p_intIndex);
    void cmd_Click(int p_intIndex);
    void cmdCarpetaRed_Click();
    void cmdQSV_Click();
    void cmdArchivoConfiguracion_Click();
    void txtIntervalo_LostFocus();
    // The option whose page shows.
    int intOpcionVisible() const;

    QFrame* fra[2] = {};
    QLabel* Image2 = nullptr;
    QLabel* lblAplicacion = nullptr;
    QLabel* lblDescripcion = nullptr;
    QFrame* Frame1 = nullptr;
    QLabel* imgOpc[4] = {};
    QLabel* lblOpcion[4] = {};
    QFrame* fraOpciones[4] = {};
    QRadioButton* optComprobar[3] = {};
    QLineEdit* txtIntervalo = nullptr;
    QRadioButton* optTipoInstalacion[2] = {};
    QLineEdit* txtCarpetaRed = nullptr;
    QPushButton* cmdCarpetaRed = nullptr;
    QCheckBox* chkQSV = nullptr;
    QToolButton* cmdQSV = nullptr;
    QLabel* Label1_2 = nullptr;
    QToolButton* cmdArchivoConfiguracion = nullptr;
    QLabel* lblArchivoConfiguracion = nullptr;
    QPushButton* cmd[2] = {};

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void Cargar();
    void Guardar();
    std::string strObtenerMensaje(int32_t p_lngCodigo, const std::string& p_strDefecto) const;
    bool booLeerClave(const std::string& p_strSeccion, const std::string& p_strClave,
                      const std::string& p_strDefecto = "N") const;
    int32_t lngLeerClave(const std::string& p_strSeccion, const std::string& p_strClave) const;
    std::string strLeerClave(const std::string& p_strSeccion, const std::string& p_strClave) const;
    void aviso(const std::string& p_strTexto) const;

    std::vector<std::string> m_colDescripciones;
    bool m_cargado = false;
};

}  // namespace tools::ui
