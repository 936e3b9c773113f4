#pragma once
// What the payment windows take of the filing manager: its language ("C" Spanish, any other
// value Basque) and the bank-data object it holds for the return being filed (none when it
// holds none).
#include <memory>
#include <string>

#include "filing/DatosBanco.h"

namespace filing {

class GestorPresentacion {
public:
    virtual ~GestorPresentacion() = default;
    virtual std::string strIdioma() const = 0;
    virtual std::shared_ptr<DatosBanco> objGrabDatosBanco() const = 0;
};

}  // namespace filing
