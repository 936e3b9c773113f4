#pragma once
// A small list of key/value pairs, keys and values kept trimmed and upper-cased.
#include <string>

#include "runtime/Collection.h"

namespace errors {

class clsIdentificacion : public vb::Object {
public:
    // Stores the value under the field name; False after a box when the key is taken.
    bool booAgregarClave(std::string& p_strCampo, std::string& p_strValorCampo);
    // The value under the field name, or "" after a box when there is none.
    std::string strValorClave(std::string& p_strCampo);

private:
    vb::Collection m_colClaves = vb::Collection::New();
};

}  // namespace errors
