#pragma once
// The hand-off to the treasury's online service after an internet filing run: a small window,
// above the others, that asks whether to open the service's login page now, with a check box
// that stops the question from coming again. The settings (section "Nortelo": "MostrarCheck",
// "Mostrar", "WWWCas", "WWWEus") live in the INI file handed in, "NORTELO.INI" beside the
// programs when none is.
//
// Only http and https addresses are opened; another address, or an open that fails, is
// reported in a box ("Abrir con programa asociado").
#include <QDialog>
#include <string>

class QCheckBox;
class QLabel;
class QPushButton;

namespace filing::ui {

class F_NORTELO : public QDialog {
    Q_OBJECT
public:
    explicit F_NORTELO(QWidget* parent = nullptr);

    // True from the window's creation until it closes.
    bool booActivo = true;
    // True once the user chose to open the page.
    bool booSiPulsado = false;

    // Runs the hand-off; returns when the window has closed, or at once when the settings say
    // not to ask. True when the user chose to open the page.
    bool booConectarNortelo(const std::string& p_strIdioma, const std::string& p_strMensajePregunta,
                            const std::string& p_strMensajeCheck, const std::string& p_strMensajeAviso,
                            const std::string& p_strFicheroConfiguracion);
    // The button of that index: 0 opens the page, 1 does not.
    void cmd_Click(int p_intIndice);

    QLabel* Img = nullptr;
    QLabel* lblPregunta = nullptr;
    QLabel* lblAviso = nullptr;
    QPushButton* cmd[2] = {};
    QCheckBox* chk = nullptr;
    QLabel* lblCheck = nullptr;

    // The login pages built in, used when the INI file names none.
    static const char* const kPaginaCas;
    static const char* const kPaginaEus;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    std::string strPaginaAcceso() const;
    bool booAbrirConProgramaAsociado(const std::string& p_strDireccion);

    std::string m_strFicheroConfiguracion;
    std::string m_strPregunta = "¿Desea Acceder a la página de Nortelo para realizar la transmisión de la declaración?";
    std::string m_strTextoCheck = "No &volver a preguntar.";
    std::string m_strAviso = "Para transmitir por Internet, debe estar dado de alta en el sistema Nortelo";
    std::string m_strIdioma = "C";
    std::string m_strWWWCas = kPaginaCas;
    std::string m_strWWWEus = kPaginaEus;
    bool m_booMostrarCheck = true;
};

}  // namespace filing::ui
