// The catalogue of the suite's own texts: each text in both languages with the same
// placeholders, and a text given in the session's language with its values put in.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/ErrorTrap.h"
#include "platform/FailureCause.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"
#include "runtime/Error.h"

namespace {

using platform::Txt;

// How often each placeholder stands in a text.
std::map<int, int> placeholders(const std::string& s) {
    std::map<int, int> n;
    for (size_t i = 0; i + 1 < s.size(); ++i)
        if (s[i] == '%' && s[i + 1] >= '1' && s[i + 1] <= '9') ++n[s[i + 1] - '0'];
    return n;
}

std::string list(const std::map<int, int>& n) {
    std::string r;
    for (const auto& [k, v] : n) r += " %" + std::to_string(k) + (v > 1 ? "x" + std::to_string(v) : "");
    return r.empty() ? " none" : r;
}

struct Idioma {
    explicit Idioma(const char* code) { platform::setCauseLanguage(code); }
    ~Idioma() { platform::setCauseLanguage("C"); }
};

TEST(Catalogo, EveryTextHasBothLanguagesAndTheSamePlaceholders) {
    std::string faltas;
    std::map<std::pair<std::string, std::string>, std::string> vistos;
    for (const platform::CatalogueEntry& e : platform::catalogue()) {
        const std::string es = e.es, eu = e.eu, code = e.code;
        if (es.empty() || eu.empty()) faltas += code + ": a language has no text\n";
        if (!es.empty() && es == eu) faltas += code + ": the Basque text is the Spanish one\n";
        const auto nes = placeholders(es), neu = placeholders(eu);
        if (nes != neu) faltas += code + ": placeholders differ, Spanish" + list(nes) + ", Basque" + list(neu) + "\n";
        int esperado = 1;
        for (const auto& [k, v] : nes)
            if (k != esperado++) faltas += code + ": placeholders skip a number:" + list(nes) + "\n";
        auto [otro, nuevo] = vistos.emplace(std::make_pair(es, eu), code);
        if (!nuevo) faltas += code + ": the same texts as " + otro->second + ": use that code\n";
    }
    EXPECT_TRUE(faltas.empty()) << "in platform/Texts.def:\n" << faltas;
}

TEST(Catalogo, ATextFollowsTheSessionsLanguageWithItsValuesInTheirPlaces) {
    struct Caso {
        const char* idioma;
        std::string esperado;
    } casos[] = {
        {"C", "a la tabla 'PERSONAS' de la base de datos '/d/%1.MDB' le falta el campo 'NIF'"},
        {"E", "'/d/%1.MDB' datu-baseko 'PERSONAS' taulak ez du 'NIF' eremua"},
        {"e", "'/d/%1.MDB' datu-baseko 'PERSONAS' taulak ez du 'NIF' eremua"},
        {"X", "a la tabla 'PERSONAS' de la base de datos '/d/%1.MDB' le falta el campo 'NIF'"},
    };
    for (const Caso& c : casos) {
        Idioma idioma(c.idioma);
        SCOPED_TRACE(c.idioma);
        // A value that holds a placeholder of its own is put in as it stands.
        EXPECT_EQ(platform::text(Txt::BdFaltaCampo, "PERSONAS", std::string("/d/%1.MDB"), "NIF"), c.esperado);
    }
    Idioma vasco("E");
    EXPECT_EQ(platform::textOf(Txt::CausaSinEspacio), "Ez dago leku librerik diskoan");
    // A window in a language of its own gets its texts in that one, whatever the session's.
    EXPECT_EQ(platform::textIn(false, Txt::BdFaltaTabla, "PERSONAS", "/d/B.MDB"),
              "falta la tabla 'PERSONAS' en la base de datos '/d/B.MDB'");
    Idioma castellano("C");
    EXPECT_EQ(platform::textIn(true, Txt::BdFaltaTabla, "PERSONAS", "/d/B.MDB"),
              "'/d/B.MDB' datu-basean ez dago 'PERSONAS' taula");
}

// A run-time error raised with its number alone is described in the session's language in the
// box; one raised with a description of its own keeps it.
TEST(Catalogo, ARunTimeErrorIsDescribedInTheSessionsLanguage) {
    struct Caso {
        const char* idioma;
        long numero;
        const char* esperado;
    } casos[] = {
        {"C", vb::errTypeMismatch, "Los tipos no coinciden"},
        {"E", vb::errTypeMismatch, "Motak ez datoz bat"},
        {"E", vb::errKeyExists, "Gako hau bilduma honetako elementu bati lotuta dago dagoeneko"},
        {"E", 12345, "Aplikazioak edo objektuak definitutako errorea"},
    };
    for (const Caso& c : casos) {
        Idioma idioma(c.idioma);
        SCOPED_TRACE(std::string(c.idioma) + " " + std::to_string(c.numero));
        platform::ScopedMessageRecorder rec;
        platform::trapShow("Proceso", [&] { vb::raise(c.numero); });
        platform::trapShow("Proceso", [&] { vb::raise(c.numero, "texto propio"); });
        ASSERT_EQ(rec.boxes().size(), 2u);
        EXPECT_EQ(rec.boxes()[0].text, c.esperado);
        EXPECT_EQ(rec.boxes()[1].text, "texto propio");
    }
}

}  // namespace
