#pragma once
// The data-file records of one sound return as the filing driver writes them from the main
// program's instances ("OBJETOS" definitions, "MI_FORMATO_ENTRADA" formats): 1,000.00 at 5
// percent in the general group, no bank debit. Shared by the print module's tests and its
// benchmark, which builds a data file of many returns.
#include <string>
#include <utility>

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
    c.Add((importe.raw() < 0 ? -importe : importe) * 100);
    return p_objEntrada.strCOL_FTO("P00IM", c);
}

// The records, one a line, of the return of that taxpayer with that reference (blank: the run
// numbers it).
inline vb::Collection colRegistrosDeclaracion(objects::clsgestorObjetos& p_objPrograma,
                                              files::clsProcesadorFicheros& p_objEntrada, const std::string& p_strNif,
                                              const std::string& p_strNombre,
                                              const std::string& p_strReferencia = "REF0000001") {
    vb::Collection declarante = vb::Collection::New(), dec130 = vb::Collection::New(), otros = vb::Collection::New();
    p_objPrograma.booCrearObjeto("DECLARANTE", declarante);
    p_objPrograma.booCrearObjeto("DEC130", dec130);
    p_objPrograma.booCrearObjeto("OTROS", otros);
    p_objPrograma.AsignarValor("DECLARANTE", "NIF", p_strNif, declarante);
    p_objPrograma.AsignarValor("DECLARANTE", "NOMBRE", p_strNombre, declarante);
    p_objPrograma.AsignarValor("DEC130", "EJERCICIO", int32_t{2011}, dec130);
    p_objPrograma.AsignarValor("DEC130", "PERIODO", std::string("1T"), dec130);
    p_objPrograma.AsignarValor("OTROS", "LOCALIDAD", std::string("Gasteiz"), otros);
    p_objPrograma.AsignarValor("OTROS", "DIA", std::string("20"), otros);
    p_objPrograma.AsignarValor("OTROS", "MES", std::string("04"), otros);
    p_objPrograma.AsignarValor("OTROS", "ANYO", std::string("2011"), otros);
    for (const char* gp : {"GP1", "GP2", "GP4", "GP5", "GP7", "GP8"}) {
        std::string propiedad = std::string(gp) + "_PORCENTAJE";
        p_objPrograma.AsignarValor("DEC130", propiedad, p_objPrograma.varValorDefecto("DEC130", propiedad), dec130);
    }
    p_objPrograma.AsignarValor("OTROS", "REFERENCIA", p_strReferencia, otros);
    vb::Collection mapa = vb::Collection::New();
    p_objPrograma.booObtenerMAC_FIC(declarante, "DECLARANTE", mapa, false);
    p_objPrograma.booObtenerMAC_FIC(dec130, "DEC130", mapa, false);
    p_objPrograma.booObtenerMAC_FIC(otros, "OTROS", mapa, false);
    vb::Collection r = vb::Collection::New();
    for (const char* tipo : {"R01", "R02", "R03", "R04", "R05"}) r.Add(p_objEntrada.strGenerarRegistro(tipo, mapa));
    for (auto [casilla, importe] : {std::pair{1, "1000.00"}, {2, "50.00"}, {4, "50.00"}, {28, "50.00"}})
        r.Add(strRegistroCaja(p_objEntrada, casilla, importe));
    return r;
}

// A valid identifier (eight digits and their check letter) for the number n.
inline std::string strNifValido(long p_lngNumero) {
    static const char kLetras[] = "TRWAGMYFPDXBNJZSQVHLCKE";
    std::string cifras = std::to_string(p_lngNumero % 100000000);
    return std::string(8 - cifras.size(), '0') + cifras + kLetras[(p_lngNumero % 100000000) % 23];
}

}  // namespace printmodule::testing
