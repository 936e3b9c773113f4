/*
 * Checks clsValNIF, which tells whether a Spanish tax identifier is well formed, whether its
 * control character is right and what kind of holder it names. Setting a value trims it, puts it
 * in capitals, pads it if asked to and analyses it; the getters then read the outcome. Options
 * such as padding are set before the value. ScopedRevision changes the version of the shared App
 * object for the tests that depend on it.
 */
#include <gtest/gtest.h>

#include "checks/clsValNIF.h"
#include "platform/App.h"

using checks::clsValNIF;

namespace {

// Makes the running program a test build (or not) for a scope.
class ScopedRevision {
public:
    explicit ScopedRevision(int revision) {
        auto& app = platform::App::instance();
        // The old numbers must be read before version() overwrites them, since the destructor puts
        // all three back.
        m_major = app.major(), m_minor = app.minor(), m_revision = app.revision();
        app.version(m_major, m_minor, revision);
    }
    ~ScopedRevision() { platform::App::instance().version(m_major, m_minor, m_revision); }

private:
    int m_major, m_minor, m_revision;
};

struct CasoNif {
    const char* entrada;
    const char* guardado;
    bool formato;
    bool valido;
    // Error 0 does not mean valid: a wrong control letter, as in 12345678A, leaves it at 0.
    int error;
    // These two are the control characters worked out from the digits, not the one typed.
    const char* letra;
    const char* digito;
};

}  // namespace

TEST(ValNIF, TablaDeIdentificadores) {
    // For a person the remainder by 23 picks the letter: 12345678 leaves 14, which is Z. A leading
    // Y counts as 1, so 11234567 leaves 10, X. For A1234567 the second, fourth and sixth digits
    // add up to 12, and the others, doubled with their digits added, to 14; 26 needs 4 to reach
    // 30, hence 4 or D. The first letter decides which is accepted: A wants the digit, P the
    // letter, and the other one gives error 4.
    const CasoNif casos[] = {
        {"12345678Z", "12345678Z", true, true, 0, "Z", ""},     {"12345678A", "12345678A", true, false, 0, "Z", ""},
        {"x1234567l", "X1234567L", true, true, 0, "L", ""},     {"Y1234567X", "Y1234567X", true, true, 0, "X", ""},
        {"Z1234567R", "Z1234567R", true, true, 0, "R", ""},     {"K1234567L", "K1234567L", true, true, 0, "L", ""},
        {"L1234567L", "L1234567L", true, true, 0, "L", ""},     {"M1234567L", "M1234567L", true, true, 0, "L", ""},
        {"00000001R", "00000001R", true, true, 0, "R", ""},     {"00000000T", "00000000T", true, true, 0, "T", ""},
        {"A12345674", "A12345674", true, true, 0, "D", "4"},    {"A1234567D", "A1234567D", true, false, 4, "D", "4"},
        {"P1234567D", "P1234567D", true, true, 0, "D", "4"},    {"P12345674", "P12345674", true, false, 4, "D", "4"},
        {"N1234567D", "N1234567D", true, true, 0, "D", ""},     {"1234567890", "1234567890", false, false, 1, "", ""},
        {"1234567", "1234567", false, false, 2, "", ""},        {"I12345678", "I12345678", false, false, 4, "", ""},
        {"A12B45674", "A12B45674", false, false, 5, "", ""},    {"QZUX12345", "QZUX12345", false, false, 5, "", ""},
        {"  b12345674 ", "B12345674", true, true, 0, "D", "4"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.entrada);
        clsValNIF v;
        v.strValor(c.entrada);
        EXPECT_EQ(v.strValor(), c.guardado);
        EXPECT_EQ(v.booFmt_Correcto(), c.formato);
        EXPECT_EQ(v.booVal_Correcto(), c.valido);
        EXPECT_EQ(v.intError(), c.error);
        EXPECT_EQ(v.strLetra_Control(), c.letra);
        EXPECT_EQ(v.strDigito_Control(), c.digito);
    }
}

TEST(ValNIF, ClasesDeTitular) {
    clsValNIF v;
    v.strValor("12345678Z");
    EXPECT_TRUE(v.booPF());
    EXPECT_TRUE(v.booPFNormal());
    EXPECT_FALSE(v.booPJ());

    v.strValor("X1234567L");
    EXPECT_TRUE(v.booPFExtranjeroConNie());
    EXPECT_TRUE(v.booPFExtranjeroConNie_X());
    EXPECT_FALSE(v.booPFExtranjeroConNie_Y());
    EXPECT_FALSE(v.booPFNormal());

    // A wrong control letter still tells the kind.
    v.strValor("M1234567A");
    EXPECT_FALSE(v.booVal_Correcto());
    EXPECT_TRUE(v.booPFExtranjeroConNieNoResidente());
    v.strValor("T1234567A");
    EXPECT_TRUE(v.booPFExtranjeroSinNie());

    v.strValor("A12345674");
    EXPECT_TRUE(v.booPJ());
    EXPECT_FALSE(v.booPF());
    EXPECT_TRUE(v.booPJSociedadAnonima());
    EXPECT_FALSE(v.booPJSociedadLimitada());

    // One identifier can answer to several kinds: E is both its own kind and part of a wider
    // group.
    v.strValor("E12345674");
    EXPECT_TRUE(v.booPJComunidadDeBienes());
    EXPECT_TRUE(v.booPJEntidadRegimenAtribucionRentas());
    v.strValor("Q1234567D");
    EXPECT_TRUE(v.booVal_Correcto());
    EXPECT_TRUE(v.booPJOrganismoAutonomo());
    EXPECT_TRUE(v.booPJOrganismoEstatalLocal());
    v.strValor("W1234567D");
    EXPECT_TRUE(v.booPJEntidadNoResidente());
    EXPECT_TRUE(v.booPJEstablecimientoNOResidente());

    // A wrong form: every kind reads false.
    v.strValor("X123A567L");
    EXPECT_FALSE(v.booPFExtranjeroConNie());
    EXPECT_FALSE(v.booPF());
}

TEST(ValNIF, RellenoAutomatico) {
    // Zeros go in front of the digits but after a leading letter.
    const std::pair<const char*, const char*> casos[] = {
        {"1234567Z", "01234567Z"}, {"X123456L", "X0123456L"},  {"1234567", "01234567"},
        {"N1234567", "N01234567"}, {"123456789", "123456789"},
    };
    for (const auto& [entrada, guardado] : casos) {
        clsValNIF v;
        v.booAutoFormato(true);
        v.strValor(entrada);
        EXPECT_EQ(v.strValor(), guardado) << entrada;
    }
    clsValNIF v;
    v.booAutoFormato(true);
    v.strValor("1234567");
    // Padding makes up the length but not the control letter, so the value is still too short.
    EXPECT_EQ(v.intError(), 2);
    v.strValor("N1234567");
    // After padding, 0123456 are the digits and 7 stands in the control place. The sums are 9 and
    // 15; 24 needs 6 to reach 30, and the sixth letter is F.
    EXPECT_EQ(v.strLetra_Control(), "F");
    EXPECT_EQ(v.strDigito_Control(), "");

    clsValNIF sin;
    sin.strValor("1234567");
    EXPECT_EQ(sin.strValor(), "1234567");
}

TEST(ValNIF, FamiliaElegida) {
    clsValNIF v;
    v.strValorNIF("A12345674");
    EXPECT_FALSE(v.booFmt_Correcto());
    // Each setter takes one family only. Here the letter belongs to the other one; below, error 3
    // is for a value that starts with a digit where a letter is needed.
    EXPECT_EQ(v.intError(), 4);
    v.strValorCIF("12345678Z");
    EXPECT_EQ(v.intError(), 3);
    v.strValorCIF("X1234567L");
    EXPECT_EQ(v.intError(), 4);
    v.strValorCIF("B12345674");
    EXPECT_TRUE(v.booVal_Correcto());
    EXPECT_TRUE(v.booPJSociedadLimitada());
}

TEST(ValNIF, ValorVacioYRepetido) {
    clsValNIF v;
    v.strValor("12345678Z");
    // An empty value must wipe the results of the valid one before it.
    v.strValor("");
    EXPECT_EQ(v.strValor(), "");
    EXPECT_FALSE(v.booFmt_Correcto());
    EXPECT_FALSE(v.booPF());
    EXPECT_EQ(v.strLetra_Control(), "");
}

TEST(ValNIF, Desconocido) {
    clsValNIF v;
    v.booAutoFormato(true);
    v.booDesconocido(true);
    v.strValor("abc");  // not padded either
    EXPECT_EQ(v.strValor(), "ABC");
    EXPECT_TRUE(v.booFmt_Correcto());
    EXPECT_TRUE(v.booVal_Correcto());
    EXPECT_EQ(v.intError(), 0);
    // Switching it off stores the held value again, padded now, and analyses it.
    v.booDesconocido(false);
    EXPECT_EQ(v.strValor(), "A000000BC");
    EXPECT_FALSE(v.booFmt_Correcto());
    EXPECT_EQ(v.intError(), 5);
}

TEST(ValNIF, IdentificadoresDePruebaSoloEnBuildDePrueba) {
    {
        ScopedRevision r(1);
        clsValNIF v;
        // Test identifiers need both: a running program with a test revision and a caller that
        // gives one. The object below gives none and is refused.
        v.intAppRevision(1);
        v.strValor("QZUX12345");
        EXPECT_TRUE(v.booVal_Correcto());
        // A test identifier counts as a person and as a company, but not as any of the narrower
        // kinds checked here, despite its leading Q.
        EXPECT_TRUE(v.booPF());
        EXPECT_TRUE(v.booPJ());
        EXPECT_FALSE(v.booPFNormal());
        EXPECT_FALSE(v.booPJOrganismoAutonomo());

        clsValNIF cero;
        cero.strValor("QZUX12345");
        EXPECT_FALSE(cero.booVal_Correcto());
    }
    // A release build refuses them whatever revision the caller claims.
    ScopedRevision r(0);
    clsValNIF v;
    v.intAppRevision(1);
    v.strValor("QZUX12345");
    EXPECT_FALSE(v.booVal_Correcto());
}

TEST(ValNIF, MismoValorNoSeAnalizaOtraVez) {
    ScopedRevision r(1);
    clsValNIF v;
    v.strValor("QZUX12345");
    EXPECT_FALSE(v.booVal_Correcto());
    // Neither the new revision nor the same text starts a new analysis, so the revision has to be
    // set before the value.
    v.intAppRevision(1);
    v.strValor("QZUX12345");
    EXPECT_FALSE(v.booVal_Correcto());
}
