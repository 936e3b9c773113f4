#pragma once
// One file format the import accepts: its name (trimmed, upper-cased, its key among the
// manager's formats), the record-format table its records come from, the text of the format
// list and its own record-format engine, loaded by the manager. No operations of its own.
#include <memory>
#include <string>

#include "files/clsProcesadorFicheros.h"
#include "runtime/Variant.h"

namespace import {

class clsFtoImportacion : public vb::Object {
public:
    std::string strNombre;
    std::string strFichero;
    std::string strDescripcion;
    std::shared_ptr<files::clsProcesadorFicheros> objGesFicheros = std::make_shared<files::clsProcesadorFicheros>();
    // Kept for the calling program; the import does not read them.
    bool booEditable = false;
    std::string strNotaAviso;
};

}  // namespace import
