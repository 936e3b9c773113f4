#pragma once
// The register of import marks: the table MARCAS_IMPORTACION of the working database, one row per
// marked identifier (trimmed and upper-cased, at most 50 characters), and the marks file that
// every filing run hands to the print module through its parameters file.
//
// Each member works on the open database its caller hands in and never opens or closes it. Every
// member traps its own failures: a box with the failure's description under the member's name,
// then False. A statement the database refuses in booMarcar or booDesMarcar gives False without a
// box. Identifiers reach the statements as bound values, so quotes and pattern characters in
// them are stored and matched as themselves. The messages are in Spanish whatever the language.
#include <string>

#include "platform/Database.h"

namespace import {

class clsGestorMarImpPA {
public:
    // Marks the identifier once (equal rows go first). True when marked, or when the identifier
    // is empty (nothing is stored); False for one longer than the column's 50 characters.
    bool booMarcar(std::string p_strIdentificador, const platform::DatabaseRef& p_Dtb);
    // Removes the identifier's marks, or every mark that begins with it. An empty identifier
    // removes nothing and answers True; removing an unmarked identifier is a success.
    bool booDesMarcar(std::string p_strIdentificador, const platform::DatabaseRef& p_Dtb,
                      const bool& p_booTodosLosQueComiencenPor);
    // True when the identifier is marked; False for an empty one and after a failure.
    bool booMarcado(std::string p_strIdentificador, const platform::DatabaseRef& p_Dtb);
    // Makes sure the table exists with its column IDENTIFICADOR (names compared trimmed and
    // upper-cased), creating it, or asking before it drops and re-creates a table of that name
    // without the column. True when the table is there with its column at the end.
    bool booComprobarBD(const platform::DatabaseRef& p_Dtb);
    // Writes the marked identifiers, in the order of the column, one a line (CR LF), into the
    // marks file (replaced whole), then names the file under section "OLM", key
    // "FicheroMarcasImportacion", of the parameters file. Nothing is named after a failure.
    bool booGenerarFicheroMarcas(const platform::DatabaseRef& p_Dtb, std::string p_strFicheroMarcas,
                                 std::string p_strFicheroParametros);

private:
    // Runs one statement; False, without a box, when the database refuses it.
    bool booEjecutarSentencia(const platform::DatabaseRef& p_Dtb, const std::string& p_strSQL,
                              const platform::Params& p_Params = {});
    // Writes one key of an INI file; False when it could not be written as given.
    bool EscribirClaveINI(const std::string& p_strFichero, const std::string& p_strSeccion,
                          const std::string& p_strClave, const std::string& p_strValor);
};

}  // namespace import
