#pragma once
// The data-file records of one sound return as the filing driver writes them from the main
// program's instances ("OBJETOS" definitions, "MI_FORMATO_ENTRADA" formats): 1,000.00 at 5
// percent in the general group, no bank debit. Shared by the print module's tests and its
// benchmark, which builds a data file of many returns.
#include <string>
#include <utility>
#include <vector>

#include "files/clsProcesadorFicheros.h"
#include "objects/clsgestorObjetos.h"
#include "runtime/Collection.h"
#include "runtime/Currency.h"
#include "runtime/Strings.h"

namespace printmodule::testing {

// An amount box record: kind, box number, sign and the absolute amount in cents.
inline std::string strRegistroCaja(files::clsProcesadorFicheros& p_objEntrada, int32_t p_lngCasilla,
                                   const std::string& p_strImporte) {
    vb::Currency importe = vb::Currency::fromDecimalText(p_strImporte);
    vb::Collection c = vb::Collection::New();
    c.Add(std::string("P00IM"));
    c.Add(p_lngCasilla);
    c.Add(std::string(importe.raw() < 0 ? "-" : "+"));
    // The cents as a text: the largest amounts are beyond a Currency times 100.
    c.Add(std::to_string((importe.raw() < 0 ? -importe.raw() : importe.raw()) / 100));
    return p_objEntrada.strCOL_FTO("P00IM", c);
}

// What a return's records carry, the sound return's values by default.
struct DatosDeclaracion {
    std::string nif = "12345678Z", nombre = "GARCIA LOPEZ, ANA", referencia = "REF0000001";
    std::string idioma = "C", localidad = "Gasteiz", dia = "20", mes = "04", anyo = "2011", telefono = {};
    std::string entidad = {}, sucursal = {}, dc = {}, cuenta = {};  // the bank account, empty for none
    std::string pie = {};         // the page footer the filing driver writes for a debited return
    int32_t anioRendimiento = 0;  // the year of the yield of both regimes, 0 for none
    std::vector<std::pair<int32_t, std::string>> cajas = {{1, "1000.00"}, {2, "50.00"}, {4, "50.00"}, {28, "50.00"}};
};

// The records, one a line, of the return those data describe.
inline vb::Collection colRegistrosDeclaracion(objects::clsgestorObjetos& p_objPrograma,
                                              files::clsProcesadorFicheros& p_objEntrada,
                                              const DatosDeclaracion& p_Datos) {
    vb::Collection declarante = vb::Collection::New(), dec130 = vb::Collection::New(), otros = vb::Collection::New();
    p_objPrograma.booCrearObjeto("DECLARANTE", declarante);
    p_objPrograma.booCrearObjeto("DEC130", dec130);
    p_objPrograma.booCrearObjeto("OTROS", otros);
    p_objPrograma.AsignarValor("DECLARANTE", "NIF", p_Datos.nif, declarante);
    p_objPrograma.AsignarValor("DECLARANTE", "NOMBRE", p_Datos.nombre, declarante);
    if (!p_Datos.telefono.empty()) p_objPrograma.AsignarValor("DECLARANTE", "TELEFONO", p_Datos.telefono, declarante);
    p_objPrograma.AsignarValor("DEC130", "EJERCICIO", int32_t{2011}, dec130);
    p_objPrograma.AsignarValor("DEC130", "PERIODO", std::string("1T"), dec130);
    p_objPrograma.AsignarValor("DEC130", "IDIOMA", p_Datos.idioma, dec130);
    for (auto [propiedad, valor] : {std::pair{"ENTIDAD", &p_Datos.entidad},
                                    {"SUCURSAL", &p_Datos.sucursal},
                                    {"DC", &p_Datos.dc},
                                    {"CUENTA", &p_Datos.cuenta}})
        if (!valor->empty()) p_objPrograma.AsignarValor("DEC130", propiedad, *valor, dec130);
    p_objPrograma.AsignarValor("OTROS", "LOCALIDAD", p_Datos.localidad, otros);
    p_objPrograma.AsignarValor("OTROS", "DIA", p_Datos.dia, otros);
    p_objPrograma.AsignarValor("OTROS", "MES", p_Datos.mes, otros);
    p_objPrograma.AsignarValor("OTROS", "ANYO", p_Datos.anyo, otros);
    for (const char* gp : {"GP1", "GP2", "GP4", "GP5", "GP7", "GP8"}) {
        std::string propiedad = std::string(gp) + "_PORCENTAJE";
        p_objPrograma.AsignarValor("DEC130", propiedad, p_objPrograma.varValorDefecto("DEC130", propiedad), dec130);
    }
    p_objPrograma.AsignarValor("OTROS", "REFERENCIA", p_Datos.referencia, otros);
    if (!p_Datos.pie.empty()) p_objPrograma.AsignarValor("OTROS", "PIE_PAG", p_Datos.pie, otros);
    if (p_Datos.anioRendimiento != 0)
        for (const char* anio : {"GP1_ANIO", "GP3_ANIO"})
            p_objPrograma.AsignarValor("DEC130", anio, p_Datos.anioRendimiento, dec130);
    vb::Collection mapa = vb::Collection::New();
    p_objPrograma.booObtenerMAC_FIC(declarante, "DECLARANTE", mapa, false);
    p_objPrograma.booObtenerMAC_FIC(dec130, "DEC130", mapa, false);
    p_objPrograma.booObtenerMAC_FIC(otros, "OTROS", mapa, false);
    vb::Collection r = vb::Collection::New();
    for (const char* tipo : {"R01", "R02", "R03", "R04", "R05"}) r.Add(p_objEntrada.strGenerarRegistro(tipo, mapa));
    for (const auto& [casilla, importe] : p_Datos.cajas) r.Add(strRegistroCaja(p_objEntrada, casilla, importe));
    return r;
}

// The records of the sound return of that taxpayer with that reference (blank: the run numbers
// it).
inline vb::Collection colRegistrosDeclaracion(objects::clsgestorObjetos& p_objPrograma,
                                              files::clsProcesadorFicheros& p_objEntrada, const std::string& p_strNif,
                                              const std::string& p_strNombre,
                                              const std::string& p_strReferencia = "REF0000001") {
    DatosDeclaracion d;
    d.nif = p_strNif;
    d.nombre = p_strNombre;
    d.referencia = p_strReferencia;
    return colRegistrosDeclaracion(p_objPrograma, p_objEntrada, d);
}

// A valid identifier (eight digits and their check letter) for the number n.
inline std::string strNifValido(long p_lngNumero) {
    static const char kLetras[] = "TRWAGMYFPDXBNJZSQVHLCKE";
    std::string cifras = std::to_string(p_lngNumero % 100000000);
    return std::string(8 - cifras.size(), '0') + cifras + kLetras[(p_lngNumero % 100000000) % 23];
}

}  // namespace printmodule::testing
