#pragma once
// Definition rows for the print engine's tests, as the query function hands them: texts keyed
// by column name.
#include <map>
#include <string>

#include "runtime/Collection.h"

namespace printx::testing {

using Columnas = std::map<std::string, std::string>;

// The columns, with those the row leaves out taken from the defaults (a default of nullptr
// leaves the column out of the row).
inline vb::Collection fila(const Columnas& p_Columnas, const std::map<std::string, const char*>& p_Defectos = {}) {
    vb::Collection f = vb::Collection::New();
    for (const auto& [columna, valor] : p_Defectos)
        if (valor && !p_Columnas.count(columna)) f.Add(vb::Variant(std::string(valor)), columna);
    for (const auto& [columna, valor] : p_Columnas) f.Add(vb::Variant(valor), columna);
    return f;
}

// A row of the fields query of a page.
inline vb::Collection filaCampo(const Columnas& p_Columnas) {
    return fila(p_Columnas, {{"PX", "1000"},
                             {"PY", "2000"},
                             {"CONTADORPARTIDA", "12"},
                             {"NUM", "5"},
                             {"TIPO", "T"},
                             {"ALINEACION", "I"},
                             {"VITAL", "S"},
                             {"TABLA", "N"},
                             {"TAG", ""},
                             {"LST_ID", ""},
                             {"LST_VITAL", ""},
                             {"LST_TIPO", ""},
                             {"LST_FTO_COMUN", ""},
                             {"PARTIDA_NUMERO", "0"},
                             {"PARTIDA_TIPO", ""}});
}

}  // namespace printx::testing
