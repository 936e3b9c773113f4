#pragma once
// The restore window: a drive list over a folder tree, the list of the folder's files that match
// the chosen file type, and the file types. The caller sets strIdioma ("E" exactly: Basque) and
// strPathDefecto, adds its file types with AddExtension, shows it modally, then reads booAceptar
// and strArchivoEscogido (empty after a cancel). Accept is enabled only by a click on a file.
// A drive that cannot be read for want of room, of its medium or of its path says so and asks to
// retry or to go back to the folder's drive; any other failure is told as the system gives it.
#include <string>
#include <vector>

#include "backup/VentanasCopia.h"
#include "backup/ui/VentanaArchivo.h"

class QListWidget;

namespace backup::ui {

class F_ELEGIR : public VentanaArchivo {
    Q_OBJECT
public:
    explicit F_ELEGIR(QWidget* parent = nullptr);

    // Appends a file type ("*.OLM", Spanish and Basque descriptions), before the window shows.
    void AddExtension(const std::string& p_strWildCard, const std::string& p_strDes_Cas,
                      const std::string& p_StrDes_Eus);
    // The chosen file's path: the folder and the name; empty after a cancel.
    std::string strArchivoEscogido() const;

    QListWidget* Archivo = nullptr;
    QComboBox* cboExtension = nullptr;

    void Unidad_Change();
    // A folder of the list clicked that cannot be opened: why, and no files shown.
    void Carpeta_NoAbierta(const QString& p_strRuta);
    void cmd_Click(int p_intIndex) override;
    // The drive message for the errno of a drive that cannot be opened, in Spanish or Basque;
    // empty when its failure is told as the system gives it.
    static std::string strMensajeUnidad(int p_intError, bool p_booEspanol);

protected:
    void Form_Load() override;

private:
    void RefrescarArchivos();

    std::vector<TipoArchivo> colExtensiones;
};

}  // namespace backup::ui
