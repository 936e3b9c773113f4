/*
 * Feeds whole names, surnames first, to booGenerarAnagrama and compares the short form that comes
 * back. In the plain cases this is up to four letters of the first surname, three of the second
 * and one of the given name, so "GIL RUIZ PEDRO" gives GIL + RUI + P.
 */
#include "tools/clsConvAnagr.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/MessageBox.h"

TEST(clsConvAnagr, AnagramsOfNames) {
    struct Case {
        std::string nombre;
        bool ok;
        std::string anagrama;
    };
    // Success does not promise a text: "Y DE LA" gives true with an empty anagram, while an empty
    // or blank name gives false.
    const std::vector<Case> cases = {
        {"GARCIA LOPEZ JUAN", true, "GARCLOPJ"},
        {"DE LA FUENTE MARTIN ANA", true, "FUENMARA"},
        {"GARCIA DE LA TORRE LOPEZ JUAN", true, "GARCTORL"},
        {"GIL RUIZ PEDRO", true, "GILRUIP"},
        {"GIL", true, "GIL"},
        {"FDEZ PEREZ LUIS", true, "FERNPERL"},
        {"FCO", true, "FRAN"},
        {"Muñoz Pérez Ana", true, "MUÑOPERA"},
        {"O'NEILL JOHN", true, "ONEIJ"},
        {"GARCIA-LOPEZ JUAN", true, "GARCLOPJ"},
        {"1/2 GARCIA", true, "1/2GAR"},
        {"A/B", true, "AB"},
        {"Y DE LA", true, ""},
        {"#GARCIA LOPEZ JUAN", true, "GARCLOP"},
        {"   GRREZ   ABAD  EVA ", true, "GUTIABAE"},  // GUTIERAMIREZ keeps its first four letters
        {"S/N PEREZ", true, "S/NPER"},
        {"álvarez ýañez {ñu}", true, "ALVAYAÑÑ"},
        {"", false, ""},
        {"    ", false, ""},
    };
    platform::ScopedMessageRecorder boxes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        // A non-empty start shows that a refused name clears the output.
        std::string anagrama = "previo";
        EXPECT_EQ(tools::clsConvAnagr().booGenerarAnagrama(c.nombre, anagrama), c.ok);
        EXPECT_EQ(anagrama, c.anagrama);
    }
    EXPECT_TRUE(boxes.boxes().empty());
}
