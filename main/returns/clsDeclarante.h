#pragma once
// One taxpayer record of the working database: its person row (connection "DATOS_PERSONA") and
// its taxpayer row ("DATOS_DECLARANTE"), both keyed by the identifier "NIF", upper-cased and
// trimmed before any look-up. The class keeps nothing between calls: every member works on the
// "DECLARANTE" instance (or an object set holding it under "DECLARANTE") that the caller hands
// in, through the global component set of the start-up module.
//
// Every member traps its own failures (a box with the description under the member's title) and
// answers False. A save or a delete runs its statements in one transaction: a failure leaves
// both rows as they were. An update that finds no row is a failure.
#include <cstdint>
#include <string>

#include "main/startup/ZEPRA_MAIN.h"
#include "runtime/Collection.h"

namespace returns {

class clsDeclarante {
public:
    // Empties the collection and fills it as a new "DECLARANTE" instance at its defaults.
    bool booNuevo(vb::Collection& p_colDatos);
    // Makes the collection a new instance and loads the taxpayer of that identifier into it. True
    // when both rows were found, or when the identifier is empty (nothing is read); with a person
    // row alone the instance keeps the person's values and the answer is False.
    bool booBAS_MEM(vb::Collection& p_colDatos, const std::string& p_strNif);
    // Adds a new instance under "DECLARANTE" to the object set and reads the named connections
    // into it, in order, from p_objInterfaz (the working database when none); every connection is
    // read, and one that fails makes the answer False.
    bool booIMPORTACION_BAS_MEM(vb::Collection& p_colDatos, const std::string& p_strNif,
                                const vb::Collection& p_colConexion, startup::ZEPRA_MAIN::AlmacenRef& p_objInterfaz,
                                const std::string& p_strIdioma);
    // Inserts (p_booAlta) or updates the two rows of the object set's taxpayer. An insert over an
    // existing person row brings that row up to the record's values; over an existing taxpayer it
    // shows message "CLS" 3 and changes nothing. With p_strHuella an update first compares the
    // stored record with that text (strHuella of the record as the window read it): when another
    // workstation changed it since, message "PAN" 71 is shown and nothing is written; after the
    // write it holds the text of the record as stored now.
    bool booMEM_BAS(vb::Collection& p_colDatos, bool p_booAlta, const std::string& p_strIdioma, bool& p_booImportacion,
                    std::string* p_strHuella = nullptr);
    // The taxpayer's record as stored now, as a text to compare (Grabacion::strHuella); empty
    // when the taxpayer is not stored.
    std::string strHuella(const std::string& p_strNif);
    // How many returns the working database holds for the identifier.
    int32_t lngDeclaraciones(const std::string& p_strNif);
    // Deletes the person row, then the taxpayer row, and then the taxpayer's import mark. The
    // working database's triggers delete the taxpayer's returns with it. No confirmation is asked.
    bool booEliminar(vb::Collection& p_colDatos, const std::string& p_strIdioma);
    // Checks the object set's taxpayer against the rules of model 130; on a failure shows the
    // first grave error and puts the property it concerns into p_strProp.
    bool booValidar(vb::Collection& p_colDatos, std::string& p_strProp, const std::string& p_strIdioma,
                    int16_t p_intAppRevision);

private:
    bool booInsertar(vb::Collection& p_colDatos, vb::Collection& p_colSentencias, const std::string& p_strIdioma);
};

}  // namespace returns
