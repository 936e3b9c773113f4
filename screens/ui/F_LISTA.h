#pragma once
// The code-and-description pick list: a modal window listing codes with their descriptions in
// the user's language ("E" Basque, anything else Spanish), ordered by code or by description
// when asked, that answers the entry accepted (button or double click). Cancelling, closing or
// an empty list leave booAceptar False and both texts empty.
#include <QDialog>
#include <cstdint>
#include <memory>
#include <string>

#include "common/ui/clsManejadorControles.h"
#include "runtime/Collection.h"

class QPushButton;
class QRadioButton;

namespace screens {

class FlexGrid;

class F_LISTA : public QDialog {
    Q_OBJECT
public:
    explicit F_LISTA(QWidget* parent = nullptr);
    ~F_LISTA() override;

    int32_t lngAlto = 0;   // twips; 0 keeps the design height
    int32_t lngAncho = 0;  // twips; 0 keeps the design width
    std::string strTitulo = "Tirvalako Foru Aldundia";
    std::string strDescripcionOption1;
    std::string strDescripcionOption2;
    std::string strIdioma = "C";
    vb::Collection Lista;  // entries keyed "CODIGO", "DES_CAS", "DES_EUS"
    bool booAceptar = false;
    std::string strCodigo;
    std::string strDescripcion;
    bool booOrdenable = true;

    FlexGrid* grdLista;
    QRadioButton* opt[2];
    QPushButton* cmd[2];

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void done(int r) override;

private:
    void Form_Load();
    void cmd_Click(int p_intIndex);
    void opt_Click(int p_intIndex);

    std::string m_strCampoDescripcion = "DES_CAS";
    std::unique_ptr<common::clsManejadorControles> m_objManejadorControles;
    bool m_booCargada = false;
};

}  // namespace screens
