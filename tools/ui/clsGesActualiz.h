#pragma once
// The update layer's entry for the main program. It keeps the automatic-search settings in
// section "Actualizacion" of the main program's INI file, decides at start-up whether a silent
// search is due (ComprobarActualizaciones, which hands back a new-version flag and a ready
// question), and runs the update wizard from the help menu (GestionarActualizaciones, which
// hands back the wizard's two requests). "CheckAuto" marks a silent search under way: one that
// never ended leaves "N", and the next due search first asks through the warning window.
// Failures show a box titled with the operation's name and the operation goes on.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/Date.h"
#include "tools/clsGesMsgDll.h"

class QWidget;

namespace tools::ui {

class F_OLM_FTP;

class clsGesActualiz {
public:
    clsGesActualiz();
    ~clsGesActualiz();

    bool booAutomat() const { return m_booAutomat; }
    void booAutomat(bool v) { m_booAutomat = v; }
    int32_t lngPeriodo() const { return m_lngPeriodo; }
    void lngPeriodo(int32_t v) { m_lngPeriodo = v; }
    const std::string& strUltimaF() const { return m_strUltimaF; }
    void strUltimaF(const std::string& v) { m_strUltimaF = v; }
    const std::string& strUltimaH() const { return m_strUltimaH; }
    void strUltimaH(const std::string& v) { m_strUltimaH = v; }

    // A missing "FechaUltimaComprobacion" reads as "" (a search is due); a missing
    // "HoraUltimaComprobacion" as the time now.
    void CargarParametrosINI(const std::string& p_strINI);
    void GuardarParametrosINI(const std::string& p_strINI);

    void GestionarActualizaciones(bool p_booPruebas, const std::string& p_strIdioma, const std::string& p_strArchivoINI,
                                  int32_t p_lngAppMajor, int32_t p_lngAppMinor, int32_t p_lngAppRevision,
                                  const std::string& p_strCarpetaTrabajo, bool& p_booTerminarAplicacion,
                                  bool& p_booLanzarCopiaSeguridad);
    void ComprobarActualizaciones(bool p_booPruebas, const std::string& p_strIdioma, const std::string& p_strArchivoINI,
                                  int32_t p_lngAppMajor, int32_t p_lngAppMinor, int32_t p_lngAppRevision,
                                  const std::string& p_strCarpetaTrabajo, bool& p_booHayNuevaVersion,
                                  std::string& p_strMensajeVersion);

    // The due rule: a search is due unless the last date reads as a date whose distance in
    // days from today is below the period.
    static bool booBusquedaPendiente(int32_t p_lngPeriodo, const std::string& p_strUltimaF, const vb::Date& p_datHoy);

    // How the windows are shown modally (the wizard and the warning); tests drive them here.
    std::function<void(QWidget&)> mostrarModal;
    // Called with every wizard the manager prepares, before it is shown or searched with.
    std::function<void(F_OLM_FTP&)> prepararAsistente;

private:
    void objFormFTP(bool p_booPruebas, const std::string& p_strIdioma, const std::string& p_strArchivoINI,
                    int32_t p_lngAppMajor, int32_t p_lngAppMinor, int32_t p_lngAppRevision,
                    const std::string& p_strCarpetaTrabajo);

    bool m_booAutomat = false;
    int32_t m_lngPeriodo = 0;
    std::string m_strUltimaF;
    std::string m_strUltimaH;
    std::shared_ptr<clsGesMsgDll> m_objGesMsg;
    std::unique_ptr<F_OLM_FTP> m_frmFTP;
};

}  // namespace tools::ui
