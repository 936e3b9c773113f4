#pragma once
// One instalment return ("DEC130") of the working database: a new return in memory, its row in
// [DECLARACION 130] (connection "DATOS_DEC130": the key, made of the taxpayer's "NIF" with
// EJERCICIO, PERIODO and CONTADOR, and the boxes; the bank account and the filing marks are not
// part of it, so a save from a fresh instance keeps them), the instalment calculation and the
// check against the rules of model 130. The class keeps nothing between calls.
//
// Every member traps its own failures (a box with the description under the member's title) and
// answers False; after a failure no statement runs. A new return takes CONTADOR = the largest of
// the whole table plus 1, read and inserted in one transaction. An update that finds no row is a
// failure.
#include <cstdint>
#include <string>

#include "runtime/Collection.h"
#include "runtime/Currency.h"

namespace returns {

class clsDeclaracion {
public:
    // Empties the collection and fills it as a new "DEC130" instance at its defaults.
    bool booNueva(vb::Collection& p_colDatos);
    // Makes the collection a new instance and, when a period and a year are given, loads the
    // return of that key (with the taxpayer's identifier) into it. True when loaded or when no key
    // was given; False when no row matched (the instance then holds defaults and the key).
    bool booBAS_MEM(vb::Collection& p_colDatos, vb::Collection& p_colDeclarante, int32_t p_lngEjercicio,
                    const std::string& p_strPeriodo, int32_t p_lngContador);
    // Inserts (p_booAlta; the new CONTADOR stays in the instance) or updates the object set's
    // return. A duplicate key shows message "CLS" 2. With p_strHuella an update first compares the
    // stored return with that text (strHuella of the return as the window read it): when another
    // workstation changed it since, message "PAN" 71 is shown and nothing is written; after the
    // write it holds the text of the return as stored now. A return whose taxpayer is not stored
    // (deleted, or its identifier changed, since the window read it) is refused with a box.
    bool booMEM_BAS(vb::Collection& p_colDatos, bool p_booAlta, const std::string& p_strIdioma,
                    std::string* p_strHuella = nullptr);
    // The object set's return (its key, with the taxpayer's identifier) as stored now, as a text
    // to compare (Grabacion::strHuella); empty when no return has that key.
    std::string strHuella(const vb::Collection& p_colDatos);
    // Deletes the return's row; nothing else.
    bool booEliminar(vb::Collection& p_colDatos, vb::Collection& p_colDeclarante, const std::string& p_strIdioma);
    // Works out the amounts, quotas, GP1_ANIO, the total (never below 0) and the flags DEUDA and
    // APLAZAMIENTO ("N") into the instance. A failing box is left as it was; the later ones are
    // still computed.
    void Calcular(vb::Collection& p_colDatos);
    // Checks the object set's return against the rules; on a failure shows the first grave error
    // and puts the property it concerns into p_strProp.
    bool booValidar(vb::Collection& p_colDatos, std::string& p_strProp, const std::string& p_strIdioma);

private:
    // True when the taxpayer of the object set is stored; otherwise a box says that the return was
    // not saved and why.
    bool booDeclaranteExiste(const vb::Collection& p_colDatos);
    // Base / 100 times the percentage in double precision, to money (half to even at the fourth
    // decimal), then half away from zero to 2 decimals. 0 after an overflow (with its box).
    vb::Currency curAplicarPorcentaje(vb::Currency p_curBase, vb::Currency p_curPorcentaje);
};

}  // namespace returns
