#pragma once
// The change of an identifier key in the working database: the caller names the main table and
// its identifier column, the tables to scan for the new value and the persons table with its
// identifier and name columns. Only the main table is rewritten; when the database refuses the
// change for want of a persons row (error 3201), the old persons row is copied under the new
// identifier and the change is tried again. Other tables follow according to the database's own
// relationships.
//
// A change runs in one transaction: a refusal or a failure at any step leaves the database as
// it was (a stale persons row deleted, or a copy inserted, is undone with it). Names are written
// in square brackets (a name holding a bracket is refused); identifiers and values reach the
// engine as bound parameters.
#include <string>

#include "platform/Database.h"
#include "runtime/Collection.h"
#include "runtime/Variant.h"

namespace returns {

class clsModNifPublica {
public:
    clsModNifPublica();

    // The question asked when the new identifier already has data: first part, last part.
    std::string strMSG_NifCoincidente;
    std::string strMSG_DeseaContinuar;
    std::string strTablaPersonas;
    // Compared with column names upper-cased and trimmed, so given in upper case.
    std::string strCampoNifPersonas;
    std::string strCampoNombrePersonas;

    // Sets p_strCampoNif of p_strTabla to the new identifier in the rows that hold the old one
    // (only those whose p_strCampo equals p_varValor, when a filter column is given; clearing the
    // error mark p_strCampoMarcaError when such a row carries p_varValorErrorNif). Shows no box
    // but the question; the message for the user comes back in p_strMensaje (p_strMensajeDup when
    // the main table holds the new identifier already, the engine's description after another
    // failure, empty when the user declined). p_booExistente tells that the user chose to go on
    // although the new identifier already had data. True when the main table was rewritten.
    bool booModificacionNif(const std::string& p_strTabla, const std::string& p_strCampoNif,
                            const std::string& p_strMensajeDup, const std::string& p_strNifAnterior,
                            const std::string& p_strNifNuevo, const platform::DatabaseRef& p_Dtb,
                            std::string& p_strMensaje, const std::string& p_strCampo, const vb::Variant& p_varValor,
                            const std::string& p_strCampoMarcaError, const vb::Variant& p_varValorErrorNif,
                            bool& p_booExistente);
    // Inserts a copy of the persons row of p_strNif under p_strNifNuevo (empty values as Null);
    // False, without a box, when there is no such row; False after a failure's box.
    bool booDuplicarRegistro(const platform::DatabaseRef& p_Dtb, const std::string& p_strNif,
                             const std::string& p_strNifNuevo);
    // Adds a table to scan for the new identifier, after the ones added before.
    bool booAgregarTabla(const std::string& p_strTabla, const std::string& p_strCampoNif);

private:
    vb::Collection colTablas;
};

}  // namespace returns
