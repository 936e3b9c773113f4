#pragma once
// The bank data of one stored return as the payment windows fill them: the return's key, the
// four parts of the account and the language, then booMEM_BAS, which stores the account in the
// return's row and answers whether it did (it reports its own failures).
#include <cstdint>
#include <string>

namespace filing {

class DatosBanco {
public:
    virtual ~DatosBanco() = default;

    std::string strNif;
    int32_t lngEjercicio = 0;
    std::string strPeriodo;
    int32_t lngContador = 0;
    std::string strModelo;
    std::string strCuenta;
    std::string strDC;
    std::string strEntidad;
    std::string strSucursal;
    std::string strIdioma;

    virtual bool booMEM_BAS() = 0;
};

}  // namespace filing
