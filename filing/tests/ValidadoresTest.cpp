// The filing component's date validator: a two-digit year gets its century against the clock's
// year itself, not the year after it.
#include <gtest/gtest.h>

#include "filing/Validadores.h"
#include "platform/Clock.h"

namespace {

TEST(ValidadoresPresentacion, ATwoDigitYearAfterTheClocksYearBelongsToTheLastCentury) {
    platform::setClock([] { return vb::Date::fromParts(2011, 6, 15, 12, 0, 0); });
    struct Reloj {
        ~Reloj() { platform::setClock({}); }
    } reloj;
    const std::pair<const char*, int> casos[] = {{"09/03/11", 2011}, {"09/03/12", 1912}, {"09/03/2012", 2012}};
    for (const auto& [texto, ano] : casos) {
        SCOPED_TRACE(texto);
        checks::clsValFecha fecha = filing::clsValFechaPresentacion();
        fecha.strValor(texto);
        EXPECT_TRUE(fecha.booVal_Correcto());
        EXPECT_EQ(fecha.intAno_con_siglo(), ano);
    }
}

}  // namespace
