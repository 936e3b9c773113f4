#pragma once
// The contact window of the help menu: where to address questions about the tax and about the
// program (telephones with office hours, a web form, an e-mail address, web sites), in the
// user's language. The telephones, the e-mail address and the web addresses are rows of the
// program database ("ATENCION_CONSULTAS"); the web and e-mail entries open the browser or the
// mail program when clicked.
#include <memory>
#include <string>

#include "platform/ui/Formulario.h"

class QFrame;
class QLabel;

namespace common {
class clsGesMsgSencillo;
}

namespace mdi::ui {

class F_ATTCON : public platform::ui::Formulario {
    Q_OBJECT
public:
    explicit F_ATTCON(QWidget* parent = nullptr);
    ~F_ATTCON() override;

    std::string strIdioma = "C";

    // The fixed texts (indexes 0 to 7 and 9 to 14) and the data (0, 2-4, 6-12); the others are
    // none.
    QLabel* Lbl[15] = {};
    QLabel* LblDat[13] = {};
    QFrame* Line1[4] = {};

    // A click on the data label of that index: the web entries (3, 10, 12) open "http://" and
    // the caption, the e-mail entry (7) "mailto:" and the bare address; others do nothing.
    void LblDat_Click(int p_intIndex);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Form_Load();

    std::unique_ptr<common::clsGesMsgSencillo> m_objMensajes;
    bool m_booCargada = false;
};

}  // namespace mdi::ui
