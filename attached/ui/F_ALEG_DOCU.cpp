/*
 * Lets the user edit one long text and returns it through public members. Form_Load fills the box
 * from strTexto; accepting writes the box back to strTexto and sets booAceptar, while cancelling
 * leaves strTexto as the caller set it. The box works with bare line feeds and strTexto with CR
 * LF, so the length limit is counted in the second form.
 */
#include "attached/ui/F_ALEG_DOCU.h"

#include <QSignalBlocker>

#include "attached/VARGLOBAL.h"
#include "messages/clsGestorMensajes.h"
#include "platform/ErrorTrap.h"
#include "platform/ui/Twips.h"

namespace attached::ui {

F_ALEG_DOCU::F_ALEG_DOCU(QWidget* parent) : VentanaDA("F_ALEG_DOCU", 8895, 4230, parent) {
    // Enter starts a new line here.
    EnterComoTab(false);
    txtMemo = platform::ui::nombrar(new QPlainTextEdit(this), "txtMemo", 0);
    platform::ui::colocarTwips(txtMemo, 120, 120, 8655, 3495);
    txtMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(txtMemo, &QPlainTextEdit::textChanged, this, [this] {
        // No more characters than the document stores, a line break counting two (CR LF).
        const QString t = txtMemo->toPlainText();
        if (t.size() + t.count('\n') <= kMaximo) return;
        // Here largo counts stored characters and corte counts box characters. At 64,999 stored, a
        // following line break would make 65,001, so the cut falls before it and a pair is never
        // split.
        int largo = 0, corte = 0;
        while (corte < t.size() && largo + (t[corte] == '\n' ? 2 : 1) <= kMaximo) largo += t[corte++] == '\n' ? 2 : 1;
        // Without the blocker, setPlainText would raise textChanged and run this handler again
        // from inside itself.
        QSignalBlocker bloqueo(txtMemo);
        txtMemo->setPlainText(t.left(corte));
        QTextCursor c = txtMemo->textCursor();
        c.setPosition(corte);
        txtMemo->setTextCursor(c);
    });
    for (int i = 0; i < 2; ++i) {
        cmd[i] = boton(this, "cmd", i, i == 0 ? "Aceptar_" : "Cancelar_", i == 0 ? 6405 : 7560, 3720, 1115, 435);
        connect(cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
}

void F_ALEG_DOCU::Form_Load() {
    m_strIdioma = strIdioma;
    platform::TrapSteps pasos("Form load");
    auto& mensajes = VARGLOBAL::GestorMensajes();
    pasos(
        [&] { setWindowTitle(QString::fromStdString(mensajes.strMensaje("PAN", booAlegacion ? 11 : 12, strIdioma))); });
    pasos([&] {
        cmd[0]->setText(QString::fromStdString(mensajes.strMensaje("PAN", 13, strIdioma)));
        cmd[1]->setText(QString::fromStdString(mensajes.strMensaje("PAN", 14, strIdioma)));
    });
    // The length handler is already connected, so a strTexto over the limit is cut as soon as it
    // is loaded.
    pasos([&] { txtMemo->setPlainText(QString::fromStdString(strTexto)); });
}

void F_ALEG_DOCU::cmd_Click(int p_intIndex) {
    platform::trapIgnore([&] {
        if (p_intIndex == 0) {
            // Line breaks are stored as CR LF, as the text boxes of the suite's files have them.
            strTexto = txtMemo->toPlainText().replace('\n', QStringLiteral("\r\n")).toStdString();
            booAceptar = true;
        } else {
            booAceptar = false;
        }
        Cerrar();
    });
}

}  // namespace attached::ui
