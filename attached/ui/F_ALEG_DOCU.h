#pragma once
// The window of one long text of a document: its allegations or its documentation, at most
// 65,000 characters, a line break (CR LF) counting two. The caller sets the public variables, shows it and reads
// strTexto when booAceptar is True; the window stores nothing. Apostrophes are kept as typed: the statements that store
// the text escape them.
#include <QPlainTextEdit>
#include <string>

#include "attached/ui/VentanaDA.h"

namespace attached::ui {

class F_ALEG_DOCU : public VentanaDA {
    Q_OBJECT
public:
    static constexpr int kMaximo = 65000;

    explicit F_ALEG_DOCU(QWidget* parent = nullptr);

    bool booAlegacion = true;
    bool booDocumentacion = false;
    std::string strIdioma = "C";
    std::string strTexto;
    bool booAceptar = false;

    QPlainTextEdit* txtMemo;
    QPushButton* cmd[2];

protected:
    void Form_Load() override;

private:
    void cmd_Click(int p_intIndex);
};

}  // namespace attached::ui
