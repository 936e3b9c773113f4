#pragma once
// The value collection of a return as the caller of the print engine hands it for the common
// transmission format: the objects "CABECERA" and "XML" with every property the header reads.
#include <string>

#include "runtime/Collection.h"
#include "runtime/Variant.h"

namespace printx::testing {

// The property values of object "CABECERA" and "XML" of a return.
inline vb::Collection colValores(bool p_booConEmail = true) {
    vb::Collection cab = vb::Collection::New();
    auto p = [&](const char* n, const std::string& v) { cab.Add(vb::Variant(v), n); };
    p("EJERCICIO", "2012");
    p("MODELO", "130");
    p("NIF_ENT", "12345678Z");
    p("NOMBRE_ENT", "Pérez & <Hijos> 5 €");
    p("NIF_CON", "B1234567");
    p("NOMBRE_CON", "");
    p("TELEFONO_CON", "943000000");
    if (p_booConEmail) p("email", "a@b.eus");
    p("FECHA_INI", "01-01-2012");
    p("FECHA_FIN", "31-03-2012");
    p("IDIOMA", "C");
    for (const char* n : {"DEC_COMP", "RES_POS", "RES_DEV", "RES_NEG", "RENUNCIA_DEV"}) p(n, "N");
    p("IMPORTE_RES_POS", "125.40");
    p("IMPORTE_RES_DEV", "0.00");
    p("BANCO", "2095");
    p("SUCURSAL", "0001");
    p("DIG_CONT", "00");
    p("NUM_CTA", "1234567890");
    for (int r = 1; r <= 3; ++r)
        for (const char* n : {"NOMBRE_REP_", "NIF_REP_", "FECHA_REP_", "NOTARIA_REP_"})
            p((std::string(n) + std::to_string(r)).c_str(), r == 1 ? std::string("  ") : "");
    vb::Collection xml = vb::Collection::New();
    xml.Add(vb::Variant("I"), "RDO");
    xml.Add(vb::Variant("125.40"), "IMPORTETOTAL");
    xml.Add(vb::Variant("1"), "FP");
    vb::Collection v = vb::Collection::New();
    v.Add(cab, "cabecera");
    v.Add(xml, "XML");
    return v;
}

}  // namespace printx::testing
