#pragma once
// The update wizard: step 1 searches for a newer version (the signed descriptor from the
// update server, or the remembered copy in "Descargas" when the server cannot be reached),
// step 2 obtains the package (the remembered one or a download) and checks its size, MD5 and
// SHA-256 against the descriptor, step 3 starts it after the user confirms: from a private copy
// whose size and SHA-256 are checked again just before, with an argument vector, no shell.
// ProcesoBusqueda also runs silently on a window that is never shown and then touches no
// control and shows no box. A failure keeps the step; every box is titled
// "Tirvalako Foru Aldundia" unless a procedure's name is given.
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/ui/clsListView.h"
#include "platform/ui/Formulario.h"
#include "printx/clsMD5.h"
#include "tools/clsActualizacion.h"
#include "tools/clsGesMsgDll.h"
#include "tools/clsOLM_FTP.h"

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QTreeWidget;

namespace tools::ui {

class clsGesActualiz;

class F_OLM_FTP : public platform::ui::Formulario, public printx::IControlProceso {
    Q_OBJECT
public:
    explicit F_OLM_FTP(QWidget* parent = nullptr);
    ~F_OLM_FTP() override;

    std::string strArchivoINI;
    std::string strArchivoActualizaciones;
    std::string strCarpetaTrabajo;
    bool booLogActivado = false;
    int32_t lngAppMajor = 0, lngAppMinor = 0, lngAppRevision = 0;
    std::shared_ptr<clsGesMsgDll> objGesMsg;
    bool booPruebas = false;
    clsGesActualiz* objGesActualiz = nullptr;

    bool booLanzarCopiaSeguridad() const { return m_booLanzarCopiaSeguridad; }
    bool booTerminarAplicacion() const { return m_booTerminarAplicacion; }
    // "Descargas" in the working folder, created when missing.
    std::string strCarpetaDescargas() const;
    // The remembered package of the loaded descriptor; empty without one.
    std::string strFicheroMemorizado() const;
    std::string strIdioma() const;
    // The box text of a search that could not reach the update server, in the window's language.
    std::string strServidorInaccesible() const;
    int32_t lngPaso() const { return m_lngPaso; }
    // "KALD_TOOLS.LOG" in the user's own folder (the Windows folder of the user's data folder):
    // never in a folder that other users write.
    const std::string& strFicheroLog() const { return m_strFicheroLog; }

    void ControlProceso(vb::Collection p_colParametros) override;
    void ProcesoBusqueda(bool p_booModoSilecioso, bool& p_booHayNuevaVersion, std::string& p_strMensaje);
    bool MemorizarDescarga(const std::string& p_strFichero);

    void cmd_Click(int p_intIndex);
    void cmdSalir_Click();
    void lvDetalles_DblClick();

    // Starts the installer with its argument vector; answers the process id, 0 on failure.
    std::function<long(const std::vector<std::string>&, std::string*)> lanzador;
    // Transfer time-outs handed to every download (seconds).
    long lngTiempoConexion = 30, lngTiempoInactividad = 60;

    QFrame* fra = nullptr;
    QLabel* lblPaso = nullptr;
    QFrame* frmPaso[4] = {};
    QPlainTextEdit* txtVersion = nullptr;
    QTreeWidget* lvDetalles = nullptr;
    QPushButton* cmd[3] = {};
    QPushButton* cmdSalir = nullptr;
    QLabel* lblStatus = nullptr;
    QLabel* imgNet = nullptr;
    QTimer* timEjecucion = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void EstablecerEstado();
    void MostrarEstado(const std::string& p_strTexto, bool p_booRed, bool p_booReset);
    void AgregarDetalle(const std::string& p_strCaption, const std::string& p_strValor, bool p_booBold,
                        const std::string& p_strTag);
    void EscribirLog(const std::string& p_strLinea);
    void CerrarLog();
    void BorrarTemporales();
    std::string strTextoMensaje(int32_t p_lngCodigo, const std::string& p_strDefecto) const;
    void caja(const std::string& p_strTexto) const;
    std::string nuevoTemporal();
    // At most p_lngTamanoMaximo bytes: what the file may be.
    bool booDescargar(const std::string& p_strDireccion, const std::string& p_strLocal, int64_t p_lngTamanoMaximo,
                      bool p_booSilencioso, std::string& p_strError, int32_t& p_lngEstado);
    bool booDescriptorFirmado(const std::string& p_strFichero, const std::string& p_strFirma) const;
    std::string strComprobarDescriptor(const clsActualizacion& p_obj) const;
    void Descarga();
    void Instalacion();

    bool m_booLanzarCopiaSeguridad = false;
    bool m_booTerminarAplicacion = false;
    int32_t m_lngPaso = 1;
    int32_t m_lngEstadoProceso = 0;
    int32_t m_lngContadorControl = 0;
    int64_t m_lngTamanoDescarga = 0;
    std::FILE* m_ficheroLog = nullptr;
    std::string m_strFicheroLog;
    std::vector<std::string> m_colTemporales;
    // This run's private folder of work files ("OLMFTP" and six characters); empty until used.
    std::string m_strCarpetaTemporal;
    std::unique_ptr<clsOLM_FTP> m_objFTP;
    std::unique_ptr<printx::clsMD5> m_objMD5;
    std::unique_ptr<clsActualizacion> m_objActualizacion;
    common::clsListView m_objListaDetalles;
    bool m_booCargado = false;
};

}  // namespace tools::ui
