#include "printx/B_FUN_IMAGEN.h"

#include "common/UTL_FIC.h"
#include "common/UTL_STR.h"
#include "platform/App.h"
#include "platform/ErrorTrap.h"
#include "platform/TextFile.h"
#include "printx/VersionLibreria.h"
#include "printx/clsB64.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"

namespace printx::B_FUN_IMAGEN {

namespace {
bool g_booLogActivo = false;
}

bool booLogActivo() { return g_booLogActivo; }
void booLogActivo(bool p_booActivo) { g_booLogActivo = p_booActivo; }

void AgregarLog(const std::string& p_strTexto, const std::string& p_strNivel, const std::string& p_strOrigen,
                vb::Collection& p_colLog) {
    if (!g_booLogActivo) return;
    platform::trapIgnore([&] {
        if (p_colLog.isNothing()) p_colLog = vb::Collection::New();
        p_colLog.Add(vb::Variant("[" + vb::UCase(vb::Trim(p_strNivel)) + "]:[" + p_strOrigen + "]:" + p_strTexto));
    });
}

void AgregarLogError(const std::string& p_strTexto, const std::string& p_strOrigen, vb::Collection& p_colLog,
                     const bool& p_booErrorEjecucion) {
    AgregarLog(p_booErrorEjecucion ? "[EJEC]:" + p_strTexto : p_strTexto, "ERR", p_strOrigen, p_colLog);
}

void AgregarLogInformacion(const std::string& p_strTexto, const std::string& p_strOrigen, vb::Collection& p_colLog) {
    AgregarLog(p_strTexto, "INF", p_strOrigen, p_colLog);
}

void AgregarLogErrores(const std::string& p_strOrigen, const vb::Collection& p_colMensajes, vb::Collection& p_colLog) {
    platform::trapIgnore([&] {
        if (p_colMensajes.isNothing()) return;
        for (const auto& mensaje : p_colMensajes) AgregarLogError(vb::CStr(mensaje.value), p_strOrigen, p_colLog, false);
    });
}

void GrabarLog(const vb::Collection& p_colLog, const std::string& p_strNombre) {
    std::string temporal;
    platform::trapIgnore([&] {
        std::string destino = UTL_FIC::strComponerRuta(platform::App::instance().path(), p_strNombre + ".LOG");
        temporal = UTL_FIC::strNombreFicheroTemporal("OLM");
        if (temporal.empty()) return;
        platform::TextFileWriter salida;
        if (!salida.open(temporal)) return;
        if (!p_colLog.isNothing())
            for (const auto& linea : p_colLog) salida.writeLine(vb::CStr(linea.value));
        if (!salida.close()) return;
        clsB64 codificador;
        codificador.booInicializarModoVarmek();
        codificador.booCodificarFichero(temporal, destino, true);
    });
    if (!temporal.empty()) UTL_FIC::booBorrarFichero(temporal);
}

bool booVersionPruebas() { return kVersionLibreriaRevision > 0; }

bool booEsValorNulo(const std::string& p_strValor) {
    return vb::InStr(vb::UCase(vb::Trim(p_strValor)), "NULL:") > 0;
}

bool booObtenerDimensionesImagen(const std::string& p_strFichero, int32_t& p_lngAncho, int32_t& p_lngAlto) {
    p_lngAncho = 0;
    p_lngAlto = 0;
    bool ok = false;
    bool sinFallo = platform::trapQuiet([&] {
        std::string nombre = vb::UCase(vb::Trim(UTL_FIC::strNombreFicheroSinExtension(p_strFichero)));
        if (vb::Left(nombre, 9) != "OLMBMPRBC") return;
        vb::Collection partes = vb::Collection::New();
        UTL_STR::DescomponerCadena(nombre, "_", partes, 0, true, false);
        if (partes.Count() < 4) return;
        int32_t ancho = vb::CLng(vb::Variant(vb::Val(vb::CStr(partes.Item(3)))));
        int32_t alto = vb::CLng(vb::Variant(vb::Val(vb::CStr(partes.Item(4)))));
        p_lngAncho = ancho;
        p_lngAlto = alto;
        ok = true;
    });
    if (!sinFallo) {
        p_lngAncho = 0;
        p_lngAlto = 0;
    }
    return ok && sinFallo;
}

}  // namespace printx::B_FUN_IMAGEN
