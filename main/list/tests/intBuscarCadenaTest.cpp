/*
 * Runs intBuscarCadena over a table of texts and values, once per match type 0, 1 and 2.
 */
#include "main/list/intBuscarCadena.h"

#include <gtest/gtest.h>

#include "runtime/Regional.h"
#include "runtime/Variant.h"

using list::intBuscarCadena;

TEST(BuscarCadenaTest, MatchKinds) {
    struct Caso {
        const char* texto;
        std::string valor;
        // The expected numbers are one-based character positions in the trimmed value, 0 for no
        // match: gar starts at the third character of ALGARA, so type 0 gives 3 and the others
        // give 0.
        int cualquierParte, todo, comienzo;
    };
    vb::ScopedRegional regional(vb::RegionalSettings{});
    for (const Caso& c : {
             Caso{" gar ", "Garcia", 1, 0, 1}, Caso{" gar ", "ALGARA", 3, 0, 0}, Caso{" gar ", "  GaR ", 1, 1, 1},
             Caso{"gar", "", 0, 0, 0}, Caso{"ÑO", "año", 2, 0, 0}, Caso{"A", "Á", 0, 0, 0},  // accented letters differ
             Caso{"34,5", vb::CStr(vb::Variant(1234.5)), 3, 0, 0},  // numbers in their regional text
         }) {
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(intBuscarCadena(c.texto, c.valor, 0), c.cualquierParte);
        EXPECT_EQ(intBuscarCadena(c.texto, c.valor, 1), c.todo);
        EXPECT_EQ(intBuscarCadena(c.texto, c.valor, 2), c.comienzo);
    }
}
