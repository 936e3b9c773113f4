// The taxpayer detail window as an MDI child over copies of the built databases.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/ui/ctlTextBox.h"
#include "main/returns/clsDeclarante.h"
#include "main/returns/tests/VentanasEntorno.h"
#include "main/returns/ui/F_DECLARANTE.h"

namespace returns::testing {
namespace {

using returns::ui::F_DECLARANTE;

// Drives the taxpayer window as a user would, by typing into boxes and pressing its buttons, then
// checks the window's flags, the recorded message boxes and the stored rows against each other.
// teclear() fills a box and names the one to go to next, cmd_Click(0) accepts and cmd_Click(1)
// cancels. The language and the record are set on the window before hijo() takes it, and marco and
// rec are shared by the tests' steps.
class VentanaDeclarante : public EntornoVentanas {
protected:
    // A window for a new taxpayer (no record) or for the stored one of that identifier.
    F_DECLARANTE* abrir(const std::string& nif = {}) {
        auto* v = new F_DECLARANTE;
        // With an empty identifier Datos gets no DECLARANTE entry, and that absence is what makes
        // the window treat the taxpayer as new.
        if (!nif.empty()) {
            vb::Collection registro;
            clsDeclarante d;
            EXPECT_TRUE(d.booBAS_MEM(registro, nif));
            v->Datos.Add(registro, "DECLARANTE");
        }
        marco = hijo(v);
        return v;
    }
    QMdiSubWindow* marco = nullptr;
    platform::ScopedMessageRecorder rec;
};

TEST_F(VentanaDeclarante, NewTaxpayerIdentifierIsNormalisedAndSaved) {
    F_DECLARANTE* v = abrir();
    EXPECT_TRUE(v->booActivo);
    EXPECT_TRUE(v->txt[0]->Enabled());
    EXPECT_EQ(v->windowTitle().toStdString(), "Declarante");
    // 12345678 mod 23 is 14, which gives the letter Z, so the identifier is valid and only its
    // case has to change.
    teclear(*v, 0, "12345678z", 1);
    EXPECT_EQ(v->txt[0]->Text(), "12345678Z");
    teclear(*v, 1, "Garate Uriarte, Miren", 2);
    teclear(*v, 6, "944123456", 14);
    teclear(*v, 14, "2095", 15);
    teclear(*v, 15, "0001", 16);
    // 16 is the valid check pair for this account: the weighted sums are 109 for 2095 0001 and 280
    // for 1234567890, and 11 - 109 mod 11 = 1, 11 - 280 mod 11 = 6.
    teclear(*v, 16, "16", 17);
    teclear(*v, 17, "1234567890", 1);
    foto(*marco, "F_DECLARANTE.png");
    v->cmd_Click(0);
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
    EXPECT_TRUE(v->booAceptar);
    EXPECT_FALSE(v->booActivo);
    ASSERT_TRUE(v->DatosGrabados.has_value());
    EXPECT_EQ(vb::CStr(v->DatosGrabados->Sub("DECLARANTE").Item("NIF")), "12345678Z");
    EXPECT_EQ(valor("SELECT NOMBRE FROM PERSONAS WHERE NIF = '12345678Z'"), "Garate Uriarte, Miren");
    EXPECT_EQ(valor("SELECT TELEFONO FROM PERSONAS WHERE NIF = '12345678Z'"), "944123456");
    // Joining the four columns also proves that the leading zeros of 0001 survive; a NULL in one
    // of them would make the whole result NULL.
    EXPECT_EQ(valor("SELECT ENTIDAD || SUCURSAL || DC || CUENTA FROM DECLARANTES WHERE NIF = '12345678Z'"),
              "20950001161234567890");
}

TEST_F(VentanaDeclarante, AnIdentifierThatExistsIsRefusedAndTheBoxEmptied) {
    declarante("11111111H", "Etxeberria Lasa, Jon");
    F_DECLARANTE* v = abrir();
    // The refusal comes on leaving the box, before any accept, and the lowercase h must still
    // match the stored H.
    teclear(*v, 0, "11111111h", 1);
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].title, "Tirvalako Foru Aldundia");
    EXPECT_EQ(rec.boxes()[0].text, Z::varObtenerMensaje("CLS", 3, "C"));
    EXPECT_EQ(v->txt[0]->Text(), "");
    EXPECT_EQ(filas("DECLARANTES"), 1);
}

TEST_F(VentanaDeclarante, ModifyKeepsTheIdentifierAndTheBankAccount) {
    declarante("11111111H", "Etxeberria Lasa, Jon");
    // ENTIDAD is not set here, so the 2095 expected at the end relies on the row declarante()
    // inserts.
    db->execute("UPDATE DECLARANTES SET SUCURSAL = '0001', DC = '16', CUENTA = '1234567890' WHERE NIF = '11111111H'");
    F_DECLARANTE* v = abrir("11111111H");
    EXPECT_FALSE(v->txt[0]->Enabled());
    EXPECT_EQ(v->txt[17]->Text(), "1234567890");
    // Only the phone is typed: the account boxes stay untouched, so the save must write back what
    // was loaded.
    teclear(*v, 6, "943000111", 14);
    v->cmd_Click(0);
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
    EXPECT_TRUE(v->booAceptar);
    EXPECT_EQ(valor("SELECT TELEFONO FROM PERSONAS WHERE NIF = '11111111H'"), "943000111");
    EXPECT_EQ(valor("SELECT ENTIDAD || SUCURSAL || DC || CUENTA FROM DECLARANTES WHERE NIF = '11111111H'"),
              "20950001161234567890");
}

TEST_F(VentanaDeclarante, InvalidDataKeepsTheWindowOpenAndCancelSavesNothing) {
    F_DECLARANTE* v = abrir();
    teclear(*v, 0, "12345678Z", 1);
    v->cmd_Click(0);  // no name
    EXPECT_FALSE(rec.boxes().empty());
    EXPECT_FALSE(v->booAceptar);
    EXPECT_FALSE(v->DatosGrabados.has_value());
    // booActivo tells a refused save from a finished one: it stays true here and turns false only
    // after the cancel below.
    EXPECT_TRUE(v->booActivo);
    v->cmd_Click(1);
    EXPECT_FALSE(v->booActivo);
    EXPECT_FALSE(v->booAceptar);
    EXPECT_EQ(filas("DECLARANTES"), 0);
}

// Names the rules only warn of are saved, their warning shown in the language; a grave error
// still refuses the save with its own text, whatever warnings come with it.
TEST_F(VentanaDeclarante, WarningsAreShownAndTheSaveGoesOnGraveErrorsRefuseIt) {
    const char* const kAvisoNombre =
        "Campo: Apellidos y nombre o razón social\rEl nombre debe contener los apellidos y el nombre del declarante";
    struct Caso {
        const char *nif, *nombre, *idioma;
        bool guardado;
        const char* texto;
    };
    // The last case breaks both rules: 12345678 calls for Z, not A, and IBARRA alone draws the
    // name warning in the second case. Only the identifier error is expected in its box.
    const Caso casos[] = {
        {"12345678Z", "LOPEZ, ANA", "C", true, kAvisoNombre},
        {"00000000T", "IBARRA", "E", true,
         "Eremua: Abizenak eta izena edo sozietatearen izena\rIzenak aitortzailearen abizenak eta izena izan behar "
         "ditu"},
        {"11111111H", "EUSKALTEL SA", "C", true, kAvisoNombre},
        {"12345678A", "IBARRA", "C", false, "Campo: NIF\rEl NIF no es correcto"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The recorder outlives each pass, so without this boxes()[0] would still be the previous
        // case's message.
        rec->boxes.clear();
        auto* v = new F_DECLARANTE;
        v->strIdioma = c.idioma;
        marco = hijo(v);
        teclear(*v, 0, c.nif, 1);
        teclear(*v, 1, c.nombre, 2);
        v->cmd_Click(0);
        ASSERT_EQ(rec.boxes().size(), 1u) << cajas(rec);
        EXPECT_EQ(rec.boxes()[0].text, c.texto);
        EXPECT_EQ(rec.boxes()[0].icon, c.guardado ? platform::Icon::Information : platform::Icon::Exclamation);
        EXPECT_EQ(v->booAceptar, c.guardado);
        EXPECT_EQ(valor("SELECT NOMBRE FROM PERSONAS WHERE NIF = ?", {std::string(c.nif)}),
                  c.guardado ? c.nombre : "<none>");
        // After a refusal the cursor must be back in the identifier box, the field at fault.
        if (!c.guardado) { EXPECT_TRUE(v->txt[0]->txt()->hasFocus()); }
        v->close();
    }
    EXPECT_EQ(platform::testing::sqliteIntegrityCheck(trabajo), "ok");
}

TEST_F(VentanaDeclarante, BasqueCaptions) {
    auto* v = new F_DECLARANTE;
    v->strIdioma = "E";
    marco = hijo(v);
    EXPECT_EQ(v->lblTitulo->text().toStdString(), "Aitortzailearen datuak");
    // The ampersand is Qt's mark for the access key and is part of the text compared.
    EXPECT_EQ(v->cmd[0]->text().toStdString(), "&Onartu");
    foto(*marco, "F_DECLARANTE_E.png");
}

}  // namespace
}  // namespace returns::testing
