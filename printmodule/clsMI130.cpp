#include "printmodule/clsMI130.h"

#include "common/FCC.h"
#include "platform/ErrorTrap.h"
#include "printmodule/clsDeclaracion130.h"
#include "runtime/Error.h"
#include "runtime/Format.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"

using platform::trapShow;
using platform::TrapSteps;

namespace printmodule {

namespace {

template <class T>
T& existente(T* p) {
    if (!p) vb::raise(vb::errObjectNotSet);
    return *p;
}

// The length of the value of each box kind as the data file holds it.
int32_t lngLongitudTipoPartida(const std::string& p_strTipo) {
    static const std::pair<const char*, int32_t> tabla[] = {
        {"P00IM", 16}, {"P00N0", 15}, {"P00P2", 6}, {"P00P3", 7},  {"P00D2", 14},
        {"P00D3", 15}, {"P00MR", 1},  {"P00EP", 7}, {"P00TX", 40}, {"P00FE", 10},
    };
    for (const auto& [tipo, longitud] : tabla)
        if (p_strTipo == tipo) return longitud;
    return 0;
}

// A box number as the messages show it: its numeric value with at least two digits.
std::string strPartida00(const std::string& p_strPartida) {
    return vb::Format(vb::Variant(FCC::lngFIC_MEM(p_strPartida)), "00");
}

}  // namespace

std::string clsMI130::strIdioma() { return existente(clsGestorParametros).strParametro("IDIOMA"); }

std::string clsMI130::strMensaje(const std::string& p_strCodigo, const std::string& p_strTipo) {
    return existente(clsGestorMensajes).strMensaje(p_strCodigo, p_strTipo, strIdioma());
}

void clsMI130::Anotar(const std::string& p_strCodigo, const std::string& p_strTipo, const std::string& p_strTexto,
                      const std::string& p_strReferencia) {
    existente(clsGestorErrores)
        .booActualizarFicheroErrores(lngNumeroDeclaracionProceso, p_strCodigo, p_strTipo, p_strTexto, p_strReferencia);
}

std::string clsMI130::strTipoRegistro(const std::string& p_strRegistro) {
    return existente(clsProcesadorFicheros).strFTO_ExtraerCampo(p_strRegistro, "TIPO_REG", "", 0, "");
}

// ---- Record checks --------------------------------------------------------------------------

bool clsMI130::booComprobarFormatoRegistros(vb::Collection& p_colRegistros, const std::string& p_strReferencia) {
    TrapSteps pasos("Comprobar formato registros");
    for (long i = 1; i <= p_colRegistros.Count(); ++i) {
        pasos([&] {
            vb::Collection errores = vb::Collection::New();
            if (existente(clsProcesadorFicheros).booVerificarRegistro(vb::CStr(p_colRegistros.Item(i)), errores, true))
                return;
            pasos.fail();
            for (long e = 1; e <= errores.Count(); ++e)
                Anotar("050", "GRV", vb::CStr(errores.Item(e)), p_strReferencia);
        });
    }
    return pasos.ok();
}

bool clsMI130::booComprobarCondicionesRegistros(vb::Collection& p_colRegistros, const std::string& p_strReferencia) {
    TrapSteps pasos("Comprobar condiciones registros");
    vb::Collection condiciones = vb::Collection::New();
    pasos([&] {
        if (!booAnadirCondicion("R01", 1, 1, strMensaje("051", "GRV"), condiciones)) pasos.fail();
    });
    if (pasos.ok())
        pasos([&] {
            if (!booAnadirCondicion("R05", 0, 1, strMensaje("147", "GRV"), condiciones)) pasos.fail();
        });
    if (!booVerificarCondiciones(p_colRegistros, condiciones, p_strReferencia)) pasos.fail();
    return pasos.ok();
}

bool clsMI130::booAnadirCondicion(const std::string& p_strTipo, int16_t p_intPosicion, int16_t p_intNumero,
                                  const std::string& p_strMensaje, vb::Collection& p_colCondiciones) {
    return trapShow("Añadir Condición", [&] {
        vb::Collection condicion = vb::Collection::New();
        condicion.Add(p_strTipo);
        condicion.Add(int32_t{p_intPosicion});
        condicion.Add(int32_t{p_intNumero});
        condicion.Add(p_strMensaje);
        p_colCondiciones.Add(condicion);
    });
}

bool clsMI130::booVerificarCondiciones(vb::Collection& p_colRegistros, vb::Collection& p_colCondiciones,
                                       const std::string& p_strReferencia) {
    TrapSteps pasos("Añadir Condición");
    for (long c = 1; c <= p_colCondiciones.Count(); ++c) {
        pasos([&] {
            vb::Collection condicion = vb::Collection::from(p_colCondiciones.Item(c));
            std::string tipo = vb::CStr(condicion.Item(1));
            long posicion = vb::CLng(condicion.Item(2)), numero = vb::CLng(condicion.Item(3));
            std::string mensaje = vb::CStr(condicion.Item(4));
            bool cumple;
            if (posicion > 0) {
                cumple = posicion <= p_colRegistros.Count() &&
                         strTipoRegistro(vb::CStr(p_colRegistros.Item(posicion))) == tipo;
            } else {
                long cuenta = 0;
                for (long r = 1; r <= p_colRegistros.Count(); ++r)
                    if (strTipoRegistro(vb::CStr(p_colRegistros.Item(r))) == tipo) ++cuenta;
                cumple = cuenta == numero;
            }
            if (cumple) return;
            pasos.fail();
            Anotar("148", "GRV", strMensaje("148", "GRV") + mensaje, p_strReferencia);
        });
    }
    return pasos.ok();
}

// ---- Loading --------------------------------------------------------------------------------

bool clsMI130::booCargarDeclaracion(vb::Collection& p_colRegistros, vb::Collection& p_colDeclaracion,
                                    const std::string& p_strReferencia) {
    TrapSteps pasos("Cargar Declaración");
    bool fallo = false, falloTipo = false, falloTope = false;
    vb::Collection errores = vb::Collection::New();
    while (p_colRegistros.Count() > 0 && !fallo) {
        pasos([&] {
            objects::clsgestorObjetos& gestor = existente(clsGestorObjetos);
            files::clsProcesadorFicheros& formatos = existente(clsProcesadorFicheros);
            std::string registro = vb::CStr(p_colRegistros.Item(1));
            std::string clase = vb::Left(strTipoRegistro(registro), 1);
            vb::Collection campos = vb::Collection::New();
            if (clase == "R") {
                formatos.booFTO_MAP(registro, campos);
                while (campos.Count() > 0 && !fallo) {
                    vb::Collection campo = vb::Collection::from(campos.Item(1));
                    if (!booAsignarFIC_MEM(gestor, vb::CStr(campo.Item("OBJETO")), vb::CStr(campo.Item("PROPIEDAD")),
                                           vb::CStr(campo.Item("VALOR")), p_colDeclaracion, p_strReferencia))
                        fallo = true;
                    campos.Remove(1);
                }
            } else if (clase == "P") {
                formatos.booFTO_COL(registro, campos);
                std::string tipo = campos.Count() >= 1 ? vb::CStr(campos.Item(1)) : std::string();
                std::string partida = campos.Count() >= 2 ? vb::CStr(campos.Item(2)) : std::string();
                std::string valor;
                for (long i = 3; i <= campos.Count(); ++i) valor += vb::CStr(campos.Item(i));
                std::string objeto, propiedad;
                if (gestor.booObtenerObjetoyPropiedadPorPartida(FCC::lngFIC_MEM(partida), objeto, propiedad)) {
                    std::string tipoExterno = vb::Trim(gestor.strTipoExterno(objeto, propiedad));
                    if (!booValidarLongitudPartidas(valor, tipo, partida, p_strReferencia)) falloTipo = fallo = true;
                    valor = strConvertirValorFIC(tipo, valor);
                    if (!booValidarTipoPartidas(tipo, partida, tipoExterno, errores)) falloTipo = fallo = true;
                    if (!fallo) {
                        if (!booValidarTopesImportes(gestor, objeto, propiedad, partida, valor, tipo, errores))
                            falloTope = true;
                        if (!booAsignarFIC_MEM(gestor, objeto, propiedad, valor, p_colDeclaracion, p_strReferencia))
                            fallo = true;
                    }
                } else {
                    Anotar("158", "GRV", strMensaje("148", "GRV") + strMensaje("158", "GRV") + strPartida00(partida),
                           p_strReferencia);
                    fallo = true;
                }
            }
        }) ||
            (fallo = true);
        // The record handled goes, failed or not; those after a failure stay.
        if (p_colRegistros.Count() > 0) trapShow("Cargar Declaración", [&] { p_colRegistros.Remove(1); });
    }
    if (falloTipo || falloTope) {
        pasos([&] {
            std::string texto = strMensaje("148", "GRV");
            for (long e = 1; e <= errores.Count(); ++e)
                Anotar("148", "GRV", texto + " " + vb::CStr(errores.Item(e)), p_strReferencia);
        });
        fallo = true;
    }
    return !fallo && pasos.ok();
}

bool clsMI130::booAsignarFIC_MEM(objects::clsgestorObjetos& p_GestorObjetos, const std::string& p_strObjeto,
                                 const std::string& p_strPropiedad, const std::string& p_strValor,
                                 vb::Collection& p_colDeclaracion, const std::string& p_strReferencia) {
    return platform::trapShowOr("Asignar FIC_MEM", false, [&] {
        std::string tipo = p_GestorObjetos.strTipoMemoria(p_strObjeto, p_strPropiedad);
        vb::Variant valor;
        bool leido = true;
        if (tipo == "CUR")
            valor = FCC::curFIC_MEM(p_strValor, 2, &leido);
        else if (tipo == "STR")
            valor = FCC::strFIC_MEM(p_strValor);
        else if (tipo == "LNG")
            valor = FCC::lngFIC_MEM(p_strValor);
        else if (tipo == "BOO")
            valor = FCC::booFIC_MEM(p_strValor);
        else {
            platform::MsgBox("La propiedad '" + p_strPropiedad + "' del objeto '" + p_strObjeto +
                                 "' tiene un tipo desconocido '" + tipo + "'.",
                             platform::Buttons::OK, platform::Icon::Information, "Asignar FIC_DEC");
            return false;
        }
        // A value that cannot be read or kept must not leave the default in its place unnoticed.
        vb::Collection instancia = colInstancia(p_colDeclaracion, p_strObjeto);
        if (leido && p_GestorObjetos.AsignarValor(p_strObjeto, p_strPropiedad, valor, instancia)) return true;
        Anotar("148", "GRV",
               strMensaje("148", "GRV") + p_GestorObjetos.strDescripcion(p_strObjeto, p_strPropiedad, strIdioma()) +
                   " '" + vb::Trim(p_strValor) + "'",
               p_strReferencia);
        return false;
    });
}

std::string clsMI130::strConvertirValorFIC(const std::string& p_strTipo, const std::string& p_strValor) {
    return platform::trapShowOr("Convertir valor FIC", p_strValor, [&] {
        if (vb::trimKey(p_strTipo) != "P00IM") return p_strValor;
        if (vb::Len(p_strValor) < 2) vb::raise(vb::errInvalidCall);
        return vb::Left(p_strValor, vb::Len(p_strValor) - 2) + "." + vb::Right(p_strValor, 2);
    });
}

// ---- Box checks -----------------------------------------------------------------------------

bool clsMI130::booValidarLongitudPartidas(const std::string& p_strValor, const std::string& p_strTipo,
                                          const std::string& p_strPartida, const std::string& p_strReferencia) {
    return platform::trapShowOr("Validar longitud Partidas", false, [&] {
        int32_t longitud = lngLongitudTipoPartida(p_strTipo);
        if (vb::Len(p_strValor) == longitud) return true;
        std::string tipoAviso = longitud > 0 ? "AVI" : "";
        Anotar("166", tipoAviso,
               vb::Trim(strMensaje("166", "AVI")) + " " + p_strPartida + " (" + p_strTipo + "-" +
                   std::to_string(longitud) + ")",
               p_strReferencia);
        return true;
    });
}

bool clsMI130::booValidarTipoPartidas(const std::string& p_strTipo, const std::string& p_strPartida,
                                      const std::string& p_strTipoExterno, vb::Collection& p_colErrores) {
    return platform::trapShowOr("Validar Tipo Partidas", false, [&] {
        if (p_strTipoExterno == p_strTipo) return true;
        p_colErrores.Add(vb::Trim(strMensaje("160", "GRV")) + strPartida00(p_strPartida) + " " + p_strTipo);
        return false;
    });
}

bool clsMI130::booValidarTopesImportes(objects::clsgestorObjetos& p_GestorObjetos, const std::string& p_strObjeto,
                                       const std::string& p_strPropiedad, const std::string& p_strPartida,
                                       const std::string& p_strValor, const std::string& p_strTipo,
                                       vb::Collection& p_colErrores) {
    return platform::trapShowOr("Validar Topes Importes", false, [&] {
        if (vb::trimKey(p_strTipo) != "P00IM") return true;
        int32_t nueves = p_GestorObjetos.lngNumero(p_strObjeto, p_strPropiedad) - 2;
        if (nueves < 1 || nueves > 14) vb::raise(vb::errOverflow);
        int64_t enteros = 1;
        for (int32_t i = 0; i < nueves; ++i) enteros *= 10;
        vb::Currency limite = vb::Currency::fromRaw((enteros - 1) * 10000 + 9900);
        vb::Currency importe = FCC::curFIC_MEM(p_strValor, 2);
        if (importe < vb::Currency()) importe = -importe;
        if (!(importe > limite)) return true;
        p_colErrores.Add(strMensaje("157", "GRV") + strPartida00(p_strPartida));
        return false;
    });
}

}  // namespace printmodule
