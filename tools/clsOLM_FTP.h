#pragma once
// Downloads one file, given by its full address, into a local file, reporting its progress to
// a controller and letting the user cancel between chunks. Only "https://" addresses are taken
// (with the system's certificate checks), and plain "http://" or "ftp://" only to this machine
// (127.0.0.1, localhost, [::1]); every transfer has a connect time-out and a stall time-out. In
// test mode the production server's prefix is replaced by the test server's. A failure answers
// False with its text; the local file is deleted first and written whole or not at all. The only
// box is the cancel question, asked between chunks (platform/Download.h).
#include <cstdint>
#include <memory>
#include <string>

#include "printx/clsMD5.h"
#include "tools/clsGesMsgDll.h"

namespace tools {

class clsOLM_FTP {
public:
    // The update server's address prefix, and the test server's when OLMFTP.INI names none.
    static constexpr const char* kPrefijoProduccion = "https://actualizaciones.zepra.example";
    static constexpr const char* kPrefijoPruebas = "https://pruebas.zepra.example";

    std::shared_ptr<clsGesMsgDll> objGesMensajes;
    bool booPruebas = false;
    // Seconds to reach the server, and seconds without a byte before the transfer is given up.
    long lngTiempoConexion = 30;
    long lngTiempoInactividad = 60;
    // Seconds for the whole download, and the most bytes it may bring (the caller sets what the
    // file may be: the descriptor is small, the package has the size the descriptor gives).
    long lngTiempoTotal = 3600;
    int64_t lngTamanoMaximo = int64_t(64) << 20;

    void Socilitud_CancelarProceso() { m_booCancelar = true; }

    // States reported through p_lngEstado and to the controller ("ESTADO", "BYTES_LEIDOS"):
    // 1 starting, 2 opening, 3 locating, 4 downloading, 5 closing (always reached).
    bool booDescargarFicheroFTP(const std::string& p_strFile_FTP, const std::string& p_strFile_Local,
                                std::string& p_strMensajeError, printx::IControlProceso* p_objControlador,
                                int32_t& p_lngEstado);

    // The address downloaded in test mode: every occurrence of the production prefix (compared
    // without regard to case) replaced by the test prefix of "FTP_PA"/"PRUEBAS" in OLMFTP.INI of
    // the Windows folder, else the built-in one; the rest keeps its case.
    static std::string strDireccionPruebas(const std::string& p_strDireccion);
    // Whether the address may be downloaded at all (see above).
    static bool booDireccionPermitida(const std::string& p_strDireccion);
    // Scheme, host and port of an address, lower-cased ("https://host:443"); empty when none.
    static std::string strOrigen(const std::string& p_strDireccion);

private:
    std::string texto(int32_t p_lngCodigo, const std::string& p_strDefecto) const;
    bool m_booCancelar = false;
};

}  // namespace tools
