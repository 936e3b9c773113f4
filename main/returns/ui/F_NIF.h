#pragma once
// The identifier change window: the user types a taxpayer's new identifier, which is checked
// (not the old one, not refused, well formed unless allowed, not a taxpayer already) and then
// written over the old one in the working database by the rewrite class, with the taxpayer's
// returns following. Shown modally by clsModNifPrivada; the caller reads booModificado and
// strNif (the new identifier) afterwards.
#include <cstdint>
#include <string>

#include "main/returns/clsModNifPublica.h"
#include "platform/ui/Formulario.h"
#include "runtime/Collection.h"
#include "runtime/Variant.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace returns::ui {

class clsModNifPrivada;

class F_NIF : public platform::ui::Formulario {
    Q_OBJECT
public:
    explicit F_NIF(QWidget* parent = nullptr);
    ~F_NIF() override;

    std::string strIdioma = "C";
    std::string strNombre = "F_NIF";
    std::string strNif;
    std::string strTabla;
    std::string strCampo;
    std::string strMensajeDup;
    vb::Collection colNifProhibido = vb::Collection::New();
    vb::Collection colMensajeProhibido = vb::Collection::New();
    std::string strMensajeProhibido;
    bool booModificado = false;
    bool booNifNuevoExistente = false;
    std::string strcampoOpcional;
    vb::Variant varValorOpcional;
    std::string strCampoMarcaError;
    vb::Variant varValorErrorNif;
    std::string strBaseDatos;
    std::string strMSG_NoSeModificoNif;
    std::string strMSG_NifIncorrecto;
    int16_t intAppRevision = 0;
    bool booAdmitirNifIncorrecto = false;
    bool booFormatearNifIncorrecto = true;
    clsModNifPrivada* objModNifPrivada = nullptr;
    returns::clsModNifPublica objModNifPublica;

    QLineEdit* txt = nullptr;
    QPushButton* Cmd[2] = {};

    // Adds an identifier that may not be chosen, with its own refusal message when not blank.
    bool booAgregarNif(const std::string& p_strCampoNif, const std::string& p_strMensajeProhibido);
    // Accept (0) or Cancel (1).
    void Cmd_Click(int p_intIndex);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    bool booValidarNifNuevo(const std::string& p_strNif, std::string& p_strMensaje);

    std::string m_strNifAnterior;
    bool m_booCargada = false;
};

}  // namespace returns::ui
