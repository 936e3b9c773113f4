#pragma once
// The main program's MDI main window. Its menus reach every function of the program: the
// taxpayer list (and from it the returns), backup and restore of the working database, the
// language switch (kept in "[Opciones] Idioma" of the program's INI file), the filing of returns
// under exclusive access, the three attached documents, the help pages, the contact window, the
// update wizard and the settings window. The taxpayer and returns lists open as its children;
// it refuses to close while a child window is open. At its first activation it shows the splash
// notice and, when the start-up found a newer version, offers the update.
#include <functional>
#include <memory>
#include <string>

#include <QMainWindow>

#include "runtime/Collection.h"

class QAction;
class QMdiArea;
class QMenu;

namespace backup {
class clsGestorCopiaSeguridad;
}
namespace filing {
class Presentacion;
}
namespace platform::ui {
class QtForm;
}
namespace returns::ui {
class F_DECLARANTE_LISTA;
class F_DECLARACION_LISTA;
}  // namespace returns::ui

namespace mdi::ui {

class Mdi : public QMainWindow {
    Q_OBJECT
public:
    explicit Mdi(QWidget* parent = nullptr);
    ~Mdi() override;

    // "E" when the value, trimmed and upper-cased, is "E"; "C" otherwise.
    const std::string& strIdioma() const { return m_strIdioma; }
    void strIdioma(const std::string& p_strIdioma);
    void strMensajeActualizacion(const std::string& p_strMensaje) { m_strMensajeActualizacion = p_strMensaje; }
    void booNuevaActualizacion(bool p_booNueva) { m_booNuevaActualizacion = p_booNueva; }

    // Opens the taxpayer list on the taxpayer's identifier (selected when p_booSeleccionar),
    // after releasing every taxpayer lock of this user.
    returns::ui::F_DECLARANTE_LISTA* ListaDeclarantes(const vb::Collection& p_colDeclarante, bool p_booSeleccionar);
    // Opens the returns list of the taxpayer with the return given.
    returns::ui::F_DECLARACION_LISTA* ListaDeclaraciones(const vb::Collection& p_colDeclarante,
                                                         const vb::Collection& p_colDeclaracion);

    // The menu commands.
    void MnuDec_Click(int p_intIndex);
    void MnuHacerCopia_Click();
    void MnuRecuperarCopia_Click();
    void mnuIdCas_Click();
    void mnuIdEus_Click();
    void mnuInternet_Click();
    void mnuEscrito_Click();
    void mnuContestacion_Click();
    void mnuRecurso_Click();
    void mnuAyInd_Click();
    void mnuAyCons_Click();
    void mnuBuscarActualizaciones_Click();
    void mnuConfiguracion_Click();

    // How the splash and the contact window are shown modally (tests answer them here).
    std::function<void(QWidget&)> mostrarModal;
    // The backup manager of one backup or restore: the program's windows and report.
    std::function<std::unique_ptr<backup::clsGestorCopiaSeguridad>()> crearGestorCopia;
    // The filing driver of one use of the filing menu, in the language given: the program's
    // own (presentacion::ClsPresentacion) unless replaced.
    std::function<std::shared_ptr<filing::Presentacion>(const std::string& p_strIdioma)> crearPresentacion;

    QMdiArea* area = nullptr;
    QMenu* MnuDeclarante = nullptr;
    QAction* MnuDec[4] = {};
    QMenu* mnuUtil = nullptr;
    QAction* MnuHacerCopia = nullptr;
    QAction* MnuRecuperarCopia = nullptr;
    QMenu* mnuIdioma = nullptr;
    QAction* mnuIdCas = nullptr;
    QAction* mnuIdEus = nullptr;
    QAction* mnuInternet = nullptr;
    QMenu* mnuOtrasOpciones = nullptr;
    QAction* mnuEscrito = nullptr;
    QAction* mnuContestacion = nullptr;
    QAction* mnuRecurso = nullptr;
    QMenu* mnuAyuda = nullptr;
    QAction* mnuAyInd = nullptr;
    QAction* mnuAyCons = nullptr;
    QAction* mnuSeparador2 = nullptr;
    QAction* mnuBuscarActualizaciones = nullptr;
    QAction* mnuConfiguracion = nullptr;

    // The child windows open now (the frames that are visible).
    int intHijosAbiertos() const;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void Form_Activate();
    void InicializarPantalla();
    void CambiarIdioma(const std::string& p_strIdioma);
    std::string strTitulo() const;
    // Message p_lngCodigo of "PAN", and a blank and the file name when one is given.
    // The message of that code, followed by the file (after a blank, or on a line of its own).
    void Mensaje(int32_t p_lngCodigo, const std::string* p_strFichero = nullptr, bool p_booLineaPropia = false);
    // Closes every connection of the program to the working database (the storage interface
    // and the taxpayer lists' handles) and opens it again, handing the lists the new one.
    void CerrarBaseTrabajo();
    void ReabrirBaseTrabajo();
    bool booAccesoExclusivo();
    void AccesoCompartido();
    // After a command that replaced or rewrote the working database: each open taxpayer and
    // return window reads its record again when it changed, and closes when it is gone.
    void ComprobarVentanas();
    // After the identifier of a taxpayer changed in a taxpayer list: every open window on the old
    // identifier goes on under the new one, and a box says so.
    void NifCambiado(const std::string& p_strNifAnterior, const std::string& p_strNifNuevo);
    QWidget* MostrarHijo(QWidget* p_Ventana);

    std::shared_ptr<platform::ui::QtForm> m_form;
    std::string m_strIdioma = "C";
    std::string m_strMensajeActualizacion;
    bool m_booNuevaActualizacion = false;
    bool m_booActivado = false;
    bool m_booCargada = false;
};

// Makes the start-up hand over to a new main window: shown with the language and the update
// check's result, released with the program's global components when it closes.
void InstalarVentanaPrincipal();

}  // namespace mdi::ui
