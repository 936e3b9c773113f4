#pragma once
// One text per language code; codes compare without regard to case.
#include <cstdint>
#include <string>

#include "runtime/Collection.h"

namespace checks {

class clsTextoIdioma {
public:
    // Stores the text trimmed; a second text for a code keeps the first.
    void Add(const std::string& p_strIdioma, const std::string& p_strTexto);
    int16_t intCount() const {
        return m_colTextos.isNothing() ? int16_t{0} : static_cast<int16_t>(m_colTextos.Count());
    }
    // Empty when there is no text for the code.
    std::string strTexto(const std::string& p_strIdioma) const;

private:
    vb::Collection m_colTextos;
};

}  // namespace checks
