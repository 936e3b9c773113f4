#pragma once
// The drive-and-folder chooser: the mount points of the file system stand for the drives; a
// single click opens a folder; "Crear Carpeta" makes a folder inside the open one.
#include <string>

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace startup::ui {

class F_SELECDIRECT : public QDialog {
    Q_OBJECT
public:
    explicit F_SELECDIRECT(QWidget* p_padre = nullptr);
    bool booAceptado = false;
    std::string strPath;
    // Folder shown when the window opens; empty: the root of the file system.
    std::string strArchivoDefecto;
    std::string strIdioma = "C";

    int exec() override;

    QPushButton* Cmd[3];
    QLabel* Lbl[3];
    QListWidget* Dir;
    QComboBox* DriveListBox;
    QGroupBox* Fra;
    // The open folder.
    std::string strRutaDir() const { return m_strDir; }
    // Opens a folder in the folder list (raises when it cannot be read).
    void AbrirCarpeta(const std::string& p_strRuta);
    // The path label, shortened with "../" per leading folder dropped while wider than the frame.
    void MostrarRuta(const std::string& p_strRuta);

private:
    void Form_Load();
    void EstablecerRuta(const std::string& p_strRuta, bool p_booConCarpeta);
    void Cmd_Click(int p_intIndex);
    std::string m_strDir;
};

}  // namespace startup::ui
