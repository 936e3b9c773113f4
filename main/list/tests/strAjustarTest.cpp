/*
 * Checks strAjustar against a table of texts cut or padded to a length, by type and alignment.
 */
#include "main/list/strAjustar.h"

#include <gtest/gtest.h>

TEST(AjustarTest, FitsTextAndNumbers) {
    struct Caso {
        const char* texto;
        int16_t tipo, alineacion;
        int32_t longitud;
        const char* esperado;
    };
    for (const Caso& c : {
             // Cutting abcdef to 3 keeps the left end with type 31 and the right end with type 33.
             Caso{"  ab  ", 31, 1, 4, "  ab"}, Caso{"-12", 33, 1, 5, "00012"}, Caso{"abcdef", 31, 0, 3, "abc"},
             Caso{"abcdef", 33, 0, 3, "def"}, Caso{"ab", 31, 2, 5, " ab  "},
             Caso{"ab", 31, 7, 5, "ab"},                                    // another alignment pads nothing
             Caso{"ab", 31, 0, 0, ""}, Caso{"ñandú", 31, 0, 7, "ñandú  "},  // characters, not bytes
         }) {
        EXPECT_EQ(list::strAjustar(c.texto, c.tipo, c.alineacion, c.longitud), c.esperado) << c.texto;
    }
}
