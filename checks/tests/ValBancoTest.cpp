/*
 * Checks clsValBanco, which holds the four parts of a Spanish bank account number and tells
 * whether they form a valid one. The table test passes each case to a fresh object through
 * validar; the other test reads the parts back to show what the setters store.
 */
#include <gtest/gtest.h>

#include "checks/clsValBanco.h"

using checks::clsValBanco;

namespace {

struct CasoCuenta {
    const char* entidad;
    const char* sucursal;
    const char* dc;
    const char* cuenta;
    bool valida;
};

bool validar(const CasoCuenta& c) {
    clsValBanco b;
    b.strCuenta(c.cuenta);
    b.strDC(c.dc);
    b.strEntidad(c.entidad);
    b.strSucursal(c.sucursal);
    return b.booValidar();
}

}  // namespace

TEST(ValBanco, TablaDeCuentas) {
    // In the first case 0012345678, weighted by 1, 2, 4, 8, 5, 10, 9, 7, 3 and 6, adds up to 231,
    // a multiple of 11, so the first check digit is 0. The account adds up to 280, remainder 5,
    // and 11 - 5 gives the second, 6.
    const CasoCuenta casos[] = {
        {"1234", "5678", "06", "1234567890", true},
        {"1234", "5678", "07", "1234567890", false},
        {"2100", "0418", "45", "0200051332", true},
        {" 2100 ", "418", "45", "200051332", true},  // padded to their widths
        {"0000", "5678", "06", "1234567890", false},
        {"", "5678", "06", "1234567890", false},
        {"1234", "5678", "06", "0000000000", false},
        // Anything but digits is refused, never read as zeros.
        {"1234", "567A", "06", "1234567890", false},
        {"1234", "5678", "06", "12345678X0", false},
        {"1234", "5678", "06", "-1234567890", false},
        {"1234", "5678", "", "1234567890", false},
        // A part longer than its width is no account number.
        {"1234", "5678", "06", "12345678901", false},
        {"12345", "5678", "06", "1234567890", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.entidad) + "|" + c.sucursal + "|" + c.dc + "|" + c.cuenta);
        EXPECT_EQ(validar(c), c.valida);
    }
}

TEST(ValBanco, PartesGuardadas) {
    clsValBanco b;
    EXPECT_EQ(b.strEntidad(), "0000");
    EXPECT_EQ(b.strSucursal(), "0000");
    EXPECT_EQ(b.strDC(), "00");
    EXPECT_EQ(b.strCuenta(), "0000000000");
    // Zeros agree with check digits 00, so this must be refused for its zero parts.
    EXPECT_FALSE(b.booValidar());

    b.strEntidad("12");
    b.strDC("5");
    b.strSucursal("56A8");
    b.strCuenta("");
    EXPECT_EQ(b.strEntidad(), "0012");
    EXPECT_EQ(b.strDC(), "05");
    // Text with a letter is kept as given.
    EXPECT_EQ(b.strSucursal(), "56A8");
    // An empty part stays empty and is not filled with zeros.
    EXPECT_EQ(b.strCuenta(), "");
}
