#pragma once
// The folder list of the backup file choice windows: a tree of the folders from the drive's root
// down to the current folder, with the current folder's sub-folders under it. A single click on
// a folder, or Enter, opens it; the folder the keys highlight is the chosen one (carpeta()) too,
// so the highlight always shows where the file goes. Read synchronously, so the list is complete
// as soon as a folder is set. The run's own work folders are not listed.
#include <QString>
#include <QTreeWidget>

namespace backup::ui {

class ListaCarpetas : public QTreeWidget {
    Q_OBJECT
public:
    explicit ListaCarpetas(QWidget* parent = nullptr);

    QString carpeta() const { return m_carpeta; }
    // Opens the folder; False, and the list unchanged, when it cannot be read (error() says why).
    bool carpeta(const QString& p_carpeta);
    // The errno of the last folder that could not be opened.
    int error() const { return m_error; }

signals:
    void carpetaCambiada();
    // A folder clicked or entered that could not be opened (error() says why); the list is
    // unchanged.
    void carpetaNoAbierta(const QString& p_ruta);

private:
    QString m_carpeta;
    bool m_llenando = false;
    int m_error = 0;
};

}  // namespace backup::ui
