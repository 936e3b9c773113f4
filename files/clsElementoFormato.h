#pragma once
// An item of a record format: a field or a repeated table. Formats keep both kinds in one
// collection and tell them apart by strTipoObjeto ("CAMPO" or "TABLA").
#include <string>

#include "runtime/Variant.h"

namespace files {

// Modes of building and splitting: the collection shapes records come from and go to.
inline const std::string kModoCOL = "COL";    // by position
inline const std::string kModoMAC = "MAC";    // by field counter, keys "K_" + counter
inline const std::string kModoMAO = "MAO";    // by object, then property
inline const std::string kModoMAP = "MAP";    // flat list of object/property/value triples
inline const std::string kModoVAC = "VAC";    // no collection: default values

class clsElementoFormato : public vb::Object {
public:
    virtual std::string strTipoObjeto() const = 0;
};

}  // namespace files
