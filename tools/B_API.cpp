#include "tools/B_API.h"

#include "common/B_Utilidades_Comun.h"
#include "platform/ErrorTrap.h"
#include "platform/Process.h"

namespace tools::B_API {

namespace {

void escritorioPorDefecto(const PeticionEscritorio& p) {
    if (p.strVerbo == "explore")
        platform::openFolder(p.strFichero);
    else
        platform::openWithAssociatedProgram(p.strFichero);
}

ServicioEscritorio& servicio() {
    static ServicioEscritorio s = escritorioPorDefecto;
    return s;
}

void pedir(const std::string& verbo, int64_t hwnd, const std::string& fichero, const std::string& parametros,
           const std::string& carpeta) {
    PeticionEscritorio p{verbo, fichero, parametros, carpeta, hwnd};
    if (servicio()) servicio()(p);
}

}  // namespace

ServicioEscritorio setServicioEscritorio(ServicioEscritorio p_servicio) {
    ServicioEscritorio anterior = std::move(servicio());
    servicio() = p_servicio ? std::move(p_servicio) : escritorioPorDefecto;
    return anterior;
}

bool booLanzarProceso(const std::string& p_strLineaComando, int32_t p_lngEstiloVentana, bool p_booEsperar,
                      std::string& p_strError) {
    return B_Utilidades_Comun::booLanzarProceso(p_strLineaComando, p_booEsperar, p_lngEstiloVentana, p_strError);
}

bool booAbrirConProgramaAsociado(int64_t p_lngHwnd, const std::string& p_strFichero, const std::string& p_strParametros,
                                 const std::string& p_strCarpetaTrabajo) {
    return platform::trapShow("Abrir con programa asociado",
                              [&] { pedir("open", p_lngHwnd, p_strFichero, p_strParametros, p_strCarpetaTrabajo); });
}

void ExplorarCarpeta(int64_t p_lngHwnd, const std::string& p_strCarpeta) {
    platform::trapShow({}, [&] { pedir("explore", p_lngHwnd, p_strCarpeta, "", ""); });
}

}  // namespace tools::B_API
