#pragma once
// One record of the data file that passed the checks, kept until the import: its values as the
// record-format engine splits them, its entity, its key "K_" + number and the key of the record
// of its parent entity (empty for a record without parent).
#include <string>

#include "runtime/Collection.h"
#include "runtime/Variant.h"

namespace import {

class clsDatoImp : public vb::Object {
public:
    vb::Collection colMac;
    std::string strEntidad;
    std::string strClave;
    std::string strClavePadre;
};

}  // namespace import
