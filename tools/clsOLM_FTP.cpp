#include "tools/clsOLM_FTP.h"

#include "platform/Curl.h"

#include <cstdio>

#include "common/UTL_FIC.h"
#include "common/UTL_FINI.h"
#include "platform/MessageBox.h"
#include "runtime/Strings.h"

namespace tools {

namespace {

constexpr const char* kCRLF2 = "\r\n\r\n";

std::string minusculas(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

struct Descarga {
    clsOLM_FTP* self;
    std::FILE* fichero;
    printx::IControlProceso* controlador;
    int32_t* estado;
    int64_t bytes = 0;
    bool* cancelar;
    bool cancelada = false;
    bool fallo_escritura = false;
};

void informar(printx::IControlProceso* p_obj, int32_t p_lngEstado, int64_t p_lngBytes) {
    if (!p_obj) return;
    vb::Collection col = vb::Collection::New();
    col.Add(vb::Variant(p_lngEstado), "ESTADO");
    col.Add(vb::Variant(static_cast<int32_t>(p_lngBytes > INT32_MAX ? INT32_MAX : p_lngBytes)), "BYTES_LEIDOS");
    p_obj->ControlProceso(col);
}

}  // namespace

std::string clsOLM_FTP::texto(int32_t p_lngCodigo, const std::string& p_strDefecto) const {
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
    if (arroba != std::string::npos) autoridad = autoridad.substr(arroba + 1);
    if (autoridad.empty()) return {};
    std::string scheme = minusculas(p_strDireccion.substr(0, esquema));
    autoridad = minusculas(autoridad);
    bool conPuerto = autoridad.back() != ']' && autoridad.find(':') != std::string::npos;
    if (!conPuerto) {
        if (scheme == "https")
            autoridad += ":443";
        else if (scheme == "http")
            autoridad += ":80";
        else if (scheme == "ftp")
            autoridad += ":21";
    }
    return scheme + "://" + autoridad;
}

bool clsOLM_FTP::booDireccionPermitida(const std::string& p_strDireccion) {
    std::string origen = strOrigen(p_strDireccion);
    if (origen.rfind("https://", 0) == 0) return true;
    if (origen.rfind("http://", 0) != 0 && origen.rfind("ftp://", 0) != 0) return false;
    std::string host = origen.substr(origen.find("://") + 3);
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
        pos = hallado + produccion.size();
    }
    return resultado + p_strDireccion.substr(pos);
}

bool clsOLM_FTP::booDescargarFicheroFTP(const std::string& p_strFile_FTP, const std::string& p_strFile_Local,
                                        std::string& p_strMensajeError, printx::IControlProceso* p_objControlador,
                                        int32_t& p_lngEstado) {
    bool fallo = false;
    int64_t bytes = 0;
    m_booCancelar = false;
    p_lngEstado = 1;
    informar(p_objControlador, p_lngEstado, 0);

    if (UTL_FIC::booExisteFichero(p_strFile_Local) && !UTL_FIC::booBorrarFichero(p_strFile_Local)) {
        p_strMensajeError = texto(47, "No se pudo eliminar el archivo local existente");
        fallo = true;
    }

    CURL* curl = nullptr;
    if (!fallo) {
        p_lngEstado = 2;
        informar(p_objControlador, p_lngEstado, 0);
        curl = platform::curl::easy_init();
        if (!curl) {
            p_strMensajeError = texto(48, "No se pudo realizar la conexión a Internet");
            fallo = true;
        }
    }

    std::string direccion = p_strFile_FTP;
    if (!fallo) {
        p_lngEstado = 3;
        informar(p_objControlador, p_lngEstado, 0);
        if (booPruebas) direccion = strDireccionPruebas(p_strFile_FTP);
        if (!booDireccionPermitida(direccion)) {
            p_strMensajeError = texto(49, "No se pudo conectar con el archivo") + "." + kCRLF2 + direccion;
            fallo = true;
        }
    }

    if (!fallo) {
        p_lngEstado = 4;
        informar(p_objControlador, p_lngEstado, 0);
        std::FILE* f = std::fopen(p_strFile_Local.c_str(), "wb");
        if (!f) {
            p_strMensajeError = texto(52, "No se pudo crear el fichero local") + "." + kCRLF2 + p_strFile_Local;
            fallo = true;
        } else {
            Descarga d{this, f, p_objControlador, &p_lngEstado, 0, &m_booCancelar};
            auto escribir = +[](char* ptr, size_t size, size_t nmemb, void* user) -> size_t {
                auto* d = static_cast<Descarga*>(user);
                size_t n = size * nmemb;
                if (n > 0 && std::fwrite(ptr, 1, n, d->fichero) != n) {
                    d->fallo_escritura = true;
                    return 0;
                }
                d->bytes += int64_t(n);
                if (*d->cancelar) {
                    platform::Answer r = platform::MsgBox(
                        d->self->objGesMensajes
                            ? d->self->objGesMensajes->strMensaje(50, "¿Desea cancelar la descarga del archivo?")
                            : "$¿Desea cancelar la descarga del archivo?",
                        platform::Buttons::YesNo, platform::Icon::Question, " ");
                    if (r == platform::Answer::Yes) {
                        d->cancelada = true;
                        return 0;
                    }
                    *d->cancelar = false;
                }
                informar(d->controlador, *d->estado, d->bytes);
                return n;
            };
            platform::curl::easy_setopt(curl, CURLOPT_URL, direccion.c_str());
            platform::curl::easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https,http,ftp");
            platform::curl::easy_setopt(curl, CURLOPT_USERAGENT, "ZirozizorUzado");
            platform::curl::easy_setopt(curl, CURLOPT_NOPROXY, "*");
            platform::curl::easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
            platform::curl::easy_setopt(curl, CURLOPT_FRESH_CONNECT, 1L);
            platform::curl::easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
            platform::curl::easy_setopt(curl, CURLOPT_BUFFERSIZE, 4096L);
            platform::curl::easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, lngTiempoConexion);
            platform::curl::easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
            platform::curl::easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, lngTiempoInactividad);
            platform::curl::easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
            platform::curl::easy_setopt(curl, CURLOPT_WRITEFUNCTION, escribir);
            platform::curl::easy_setopt(curl, CURLOPT_WRITEDATA, &d);
            CURLcode rc = platform::curl::easy_perform(curl);
            if (std::fclose(f) != 0 && rc == CURLE_OK) d.fallo_escritura = true;
            bytes = d.bytes;
            if (d.cancelada) {
                p_strMensajeError = texto(51, "Descarga cancelada por el usuario");
                fallo = true;
            } else if (d.fallo_escritura) {
                p_strMensajeError = texto(52, "No se pudo crear el fichero local") + "." + kCRLF2 + p_strFile_Local;
                fallo = true;
            } else if (rc != CURLE_OK) {
                // Nothing arrived: the file was not reached; otherwise the transfer broke off.
                p_strMensajeError = d.bytes == 0 && rc != CURLE_OPERATION_TIMEDOUT && rc != CURLE_PARTIAL_FILE
                                        ? texto(49, "No se pudo conectar con el archivo") + "." + kCRLF2 + direccion
                                        : std::string("Error de Ejecución: ") + platform::curl::easy_strerror(rc);
                fallo = true;
            }
        }
    }

    p_lngEstado = 5;
    informar(p_objControlador, p_lngEstado, bytes);
    if (curl) platform::curl::easy_cleanup(curl);
    return !fallo;
}

}  // namespace tools
