/*
 * Fetches one file from a server to a local path, telling an optional controller how far it got. A
 * transfer removes the local file, settles the address (moved to the test server in test mode),
 * checks it against the permitted origins and hands it to platform::Download. The permission check
 * works on the normalised origin, so letter case, credentials and a port do not change its answer.
 * A failure sets a flag that skips the later steps, so the closing report is made on both paths.
 * The cancel flag is the only member a transfer changes.
 */
#include "tools/clsOLM_FTP.h"

#include "common/UTL_FIC.h"
#include "common/UTL_FINI.h"
#include "platform/Download.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"
#include "runtime/Strings.h"

namespace tools {

namespace {

constexpr const char* kCRLF2 = "\r\n\r\n";

// Changes ASCII letters only, byte for byte, so the result has the length of the input;
// strDireccionPruebas relies on that to use positions found in the lowered copy on the original.
std::string minusculas(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

// Does nothing without a controller. The byte count is capped at INT32_MAX because the controller
// receives a 32-bit number; a longer transfer goes on, but its reported figure stays at that cap.
void informar(printx::IControlProceso* p_obj, int32_t p_lngEstado, int64_t p_lngBytes) {
    if (!p_obj) return;
    vb::Collection col = vb::Collection::New();
    col.Add(vb::Variant(p_lngEstado), "ESTADO");
    col.Add(vb::Variant(static_cast<int32_t>(p_lngBytes > INT32_MAX ? INT32_MAX : p_lngBytes)), "BYTES_LEIDOS");
    p_obj->ControlProceso(col);
}

}  // namespace

std::string clsOLM_FTP::texto(int32_t p_lngCodigo, const std::string& p_strDefecto) const {
    // Without a message catalogue the built-in text is used, with a "$" in front that tells it
    // from a catalogue text.
    return objGesMensajes ? objGesMensajes->strMensaje(p_lngCodigo, p_strDefecto) : "$" + p_strDefecto;
}

std::string clsOLM_FTP::strOrigen(const std::string& p_strDireccion) {
    size_t esquema = p_strDireccion.find("://");
    if (esquema == std::string::npos || esquema == 0) return {};
    size_t inicio = esquema + 3;
    size_t fin = p_strDireccion.find_first_of("/?#", inicio);
    std::string autoridad = p_strDireccion.substr(inicio, fin == std::string::npos ? std::string::npos : fin - inicio);
    // Credentials before "@" are no part of the origin.
    size_t arroba = autoridad.rfind('@');
    // Cutting at the last "@" leaves the host really contacted, so a user name that looks like a
    // permitted host cannot pass for one.
    if (arroba != std::string::npos) autoridad = autoridad.substr(arroba + 1);
    if (autoridad.empty()) return {};
    std::string scheme = minusculas(p_strDireccion.substr(0, esquema));
    autoridad = minusculas(autoridad);
    // A closing bracket at the end means an IPv6 host without a port: the colons in "[::1]" belong
    // to the host, while "[::1]:8080" ends in a digit and counts as having one.
    bool conPuerto = autoridad.back() != ']' && autoridad.find(':') != std::string::npos;
    if (!conPuerto) {
        if (scheme == "https")
            autoridad += ":443";
        else if (scheme == "http")
            autoridad += ":80";
        else if (scheme == "ftp")
            autoridad += ":21";
    }
    // Schemes other than these three get no port added, so a caller may count on one only for
    // https, http and ftp.
    return scheme + "://" + autoridad;
}

bool clsOLM_FTP::booDireccionPermitida(const std::string& p_strDireccion) {
    // The transfer reads the address only up to a NUL, and a control character is no part of
    // any address: such an address is refused before anything in it is looked at.
    if (platform::Download::hasControlCharacter(p_strDireccion)) return false;
    std::string origen = strOrigen(p_strDireccion);
    if (origen.rfind("https://", 0) == 0) return true;
    if (origen.rfind("http://", 0) != 0 && origen.rfind("ftp://", 0) != 0) return false;
    std::string host = origen.substr(origen.find("://") + 3);
    // strOrigen has given http and ftp a port by now, so the last colon is the port's: "[::1]:80"
    // becomes "[::1]". The comparison below is of the whole host, so "localhost.example" is
    // refused.
    host = host.substr(0, host.rfind(':'));
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

std::string clsOLM_FTP::strDireccionPruebas(const std::string& p_strDireccion) {
    std::string prefijo = vb::Trim(UTL_FINI::strLeerINI(
        UTL_FIC::strComponerRuta(UTL_FIC::strDirectorioWindows(), "OLMFTP.INI"), "FTP_PA", "PRUEBAS", ""));
    if (prefijo.empty()) prefijo = kPrefijoPruebas;
    const std::string produccion = minusculas(kPrefijoProduccion);
    std::string resultado;
    std::string bajo = minusculas(p_strDireccion);
    size_t pos = 0;
    while (true) {
        size_t hallado = bajo.find(produccion, pos);
        if (hallado == std::string::npos) break;
        resultado += p_strDireccion.substr(pos, hallado - pos) + prefijo;
        // The search goes on behind the replaced prefix in the lowered original, never in the
        // inserted text, so the loop ends even if the test prefix contains the production one.
        pos = hallado + produccion.size();
    }
    return resultado + p_strDireccion.substr(pos);
}

// The result tells success from failure; p_lngEstado ends at 5 in both cases. p_strMensajeError is
// written only on failure, so its content means nothing after True.
bool clsOLM_FTP::booDescargarFicheroFTP(const std::string& p_strFile_FTP, const std::string& p_strFile_Local,
                                        std::string& p_strMensajeError, printx::IControlProceso* p_objControlador,
                                        int32_t& p_lngEstado) {
    bool fallo = false;
    int64_t bytes = 0;
    // A cancel request made before this point is dropped; only one made during the transfer
    // counts.
    m_booCancelar = false;
    p_lngEstado = 1;
    informar(p_objControlador, p_lngEstado, 0);

    // A local file that cannot be deleted ends the job before any connection: the controller then
    // sees state 1 followed directly by 5.
    if (UTL_FIC::booExisteFichero(p_strFile_Local) && !UTL_FIC::booBorrarFichero(p_strFile_Local)) {
        p_strMensajeError = texto(47, "No se pudo eliminar el archivo local existente");
        fallo = true;
    }

    if (!fallo) {
        p_lngEstado = 2;
        informar(p_objControlador, p_lngEstado, 0);
    }

    std::string direccion = p_strFile_FTP;
    if (!fallo) {
        p_lngEstado = 3;
        informar(p_objControlador, p_lngEstado, 0);
        // The replacement comes before the permission check, so a test prefix taken from
        // OLMFTP.INI has to pass the same rules as any other address.
        if (booPruebas) direccion = strDireccionPruebas(p_strFile_FTP);
        if (!booDireccionPermitida(direccion)) {
            p_strMensajeError = texto(49, "No se pudo conectar con el archivo") + "." + kCRLF2 + direccion;
            fallo = true;
        }
    }

    if (!fallo) {
        p_lngEstado = 4;
        informar(p_objControlador, p_lngEstado, 0);
        platform::Download::Options opciones;
        opciones.protocols = "https,http,ftp";
        opciones.userAgent = "ZirozizorUzado";
        opciones.noProxy = true;
        opciones.freshConnect = true;
        opciones.bufferSize = 4096;
        opciones.connectSeconds = lngTiempoConexion;
        opciones.stallSeconds = lngTiempoInactividad;
        opciones.totalSeconds = lngTiempoTotal;
        opciones.maxBytes = lngTamanoMaximo;
        opciones.tryTls = true;
        platform::Download descarga(opciones);
        // After each chunk: the user's cancel request is answered, then the bytes reported.
        int64_t informados = 0;
        auto entre = [&](int64_t p_lngBytes) {
            if (m_booCancelar) {
                if (platform::MsgBox(texto(50, "¿Desea cancelar la descarga del archivo?"), platform::Buttons::YesNo,
                                     platform::Icon::Question, " ") == platform::Answer::Yes)
                    return false;
                // After a "No" the request is withdrawn, so the question is not repeated at each
                // chunk but a later request asks again.
                m_booCancelar = false;
            }
            // Calls that bring no new bytes are not reported; zero was already reported when state
            // 4 began.
            if (p_lngBytes != informados) informar(p_objControlador, p_lngEstado, p_lngBytes);
            informados = p_lngBytes;
            return true;
        };
        const platform::Download::Result r = descarga.run(direccion, p_strFile_Local, entre);
        // Read after the run whatever its outcome: the closing report uses the count, and the
        // default case below tells an unreached file from a broken transfer by it.
        bytes = descarga.bytes();
        switch (r) {
        case platform::Download::Result::Done: break;
        case platform::Download::Result::Cancelled:
            p_strMensajeError = texto(51, "Descarga cancelada por el usuario");
            fallo = true;
            break;
        case platform::Download::Result::WriteFailed:
            p_strMensajeError = texto(52, "No se pudo crear el fichero local") + "." + kCRLF2 + p_strFile_Local;
            fallo = true;
            break;
        case platform::Download::Result::TooLarge:
            p_strMensajeError = platform::text(platform::Txt::DescargaMayor, direccion);
            fallo = true;
            break;
        case platform::Download::Result::Refused:
            p_strMensajeError = texto(49, "No se pudo conectar con el archivo") + "." + kCRLF2 + direccion + kCRLF2 +
                                platform::text(platform::Txt::DescargaRespuestaServidor) + ": " +
                                std::to_string(descarga.status());
            fallo = true;
            break;
        case platform::Download::Result::TimedOut:
            p_strMensajeError = "Error de Ejecución: " + platform::text(platform::Txt::DescargaTiempoAgotado);
            fallo = true;
            break;
        case platform::Download::Result::Incomplete:
            p_strMensajeError = "Error de Ejecución: " + platform::text(platform::Txt::DescargaIncompleta, direccion);
            fallo = true;
            break;
        default:
            // Nothing arrived: the file was not reached; otherwise the transfer broke off.
            p_strMensajeError = bytes == 0 ? texto(49, "No se pudo conectar con el archivo") + "." + kCRLF2 +
                                                 direccion + kCRLF2 + descarga.error()
                                           : "Error de Ejecución: " + descarga.error();
            fallo = true;
        }
    }

    p_lngEstado = 5;
    informar(p_objControlador, p_lngEstado, bytes);
    return !fallo;
}

}  // namespace tools
