#pragma once
// The text viewer: shows lines, from a text file, from the caller or both, as the text of a
// read-only box (text style) or as list items (list style), and prints them on the printer
// chosen in its printer list. Any number of lines is shown.
//
// Failures: a failing load step shows its description ("Form Load") and the load goes on; a
// file that cannot be read adds no line, without a message; printing passes over failures.
#include <QDialog>
#include <string>

#include "runtime/Collection.h"

class QComboBox;
class QFrame;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace filing::ui {

class F_MOSTRAR : public QDialog {
    Q_OBJECT
public:
    explicit F_MOSTRAR(QWidget* parent = nullptr);

    std::string strTitulo;
    // The file whose lines are added when the window loads; empty: none.
    std::string strFichero;
    // The lines in display order.
    vb::Collection colMensajes = vb::Collection::New();

    void EstiloTexto() { m_intEstilo = 1; }
    void EstiloLista() { m_intEstilo = 2; }
    void AddMensaje(const std::string& p_strMensaje);
    void Clear();
    // Appends the lines of strFichero.
    void CargarFichero();
    // Caption, printers, the file's lines and the view of the lines, as at every load.
    void Form_Load();
    // Prints every line on the chosen printer.
    void cmd_Click();
    // Loads the window and shows it modally, maximised.
    void Mostrar();

    QFrame* fra = nullptr;
    QComboBox* cboImpresoras = nullptr;
    QPushButton* cmd = nullptr;
    QPlainTextEdit* txtMensajes = nullptr;
    QListWidget* lstMensajes = nullptr;

private:
    int m_intEstilo = 1;
};

}  // namespace filing::ui
