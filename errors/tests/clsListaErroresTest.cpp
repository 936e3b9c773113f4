/*
 * Tests the error list against a small prepared registry: what it accepts, how it counts and
 * limits, which record comes first, and what it shows to the user. The fixture makes the registry,
 * asks it for a list, and records message boxes instead of showing them, so the number, text and
 * buttons of the boxes can be checked. In the registry the codes 10 and 11 are warnings, 20 and 21
 * grave errors and 30 a message; some tests add codes of their own to it before using them.
 */
#include "errors/clsListaErrores.h"

#include <gtest/gtest.h>

#include "errors/tests/RegistroPrueba.h"
#include "platform/MessageBox.h"

using namespace errors;
using errors::prueba::agregar;
using platform::Answer;
using platform::Icon;

namespace {

// Members are initialised in the order they are declared, so the registry must stay above the list
// that is made from it.
struct Lista : ::testing::Test {
    std::shared_ptr<clsGestorErrores> gestor = prueba::registro();
    std::shared_ptr<clsListaErrores> lista = gestor->objCrearListaErrores();
    platform::ScopedMessageRecorder boxes;
};

// Asking an empty list for its first warning gives null in silence, while asking for its first
// grave error gives null and one box. The box count is therefore checked between the two calls,
// and swapping them would break the test.
TEST_F(Lista, ANewListIsEmptyAndOnlyTheGraveLookupComplains) {
    ASSERT_TRUE(lista);
    EXPECT_EQ(lista->objGestorErrores(), gestor);
    EXPECT_EQ(lista->lngNumErrores(), 0);
    EXPECT_FALSE(lista->booHayErroresGraves());
    EXPECT_FALSE(lista->booHayAvisos());
    EXPECT_FALSE(lista->booHayMensajes());
    EXPECT_FALSE(lista->booDemasiados_Avisos());
    EXPECT_FALSE(lista->booDemasiados_ErroresGraves());
    // An empty listing is a real collection with no rows, not Nothing, so callers can go through
    // it without a check.
    vb::Collection generico = lista->colListadoGenerico(gestor, "C");
    ASSERT_FALSE(generico.isNothing());
    EXPECT_EQ(generico.Count(), 0);
    EXPECT_EQ(lista->objPrimerAviso(), nullptr);
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(lista->objPrimerError(), nullptr);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, "No se pudo encontrar ningún registro del tipo 'GRAVE' en la lista de errores.");
}

// The first part runs seven findings through the registry checks, and three of them are stored.
// The second part adds a fourth with loosely written names and follows what the list writes back
// into the caller's strings.
TEST_F(Lista, AFindingIsCheckedAgainstTheRegistryAndComesBackNormalised) {
    struct Caso {
        int32_t codigo;
        std::string objeto, campo, adicional;
        bool aceptado;
    };
    const Caso casos[] = {
        {99, "DECLARANTE", "NIF", "", false},      // unknown code
        {10, "NADIE", "NIF", "", false},           // unknown object
        {10, "DECLARANTE", "GP1", "", false},      // field of another object
        {10, "DECLARANTE", "NIF", "GP2", false},   // unknown additional field
        {10, "DECLARANTE", "$GENERAL", "", true},  // generic fields are not looked up
        {10, "DECLARANTE", " $aviso ", "", true},
        {10, "DECLARANTE", "NIF", " ", true},  // a blank additional field is not looked up
    };
    for (const auto& c : casos)
        EXPECT_EQ(agregar(*lista, c.codigo, c.objeto, c.campo, "", "", c.adicional), c.aceptado)
            << c.codigo << " " << c.objeto << " " << c.campo << " " << c.adicional;
    EXPECT_EQ(lista->lngNumErrores(), 3);

    // The texts are named variables because the list changes them in place: " declarante " comes
    // back as "DECLARANTE" and "abc" as "ABC".
    std::string objeto = " declarante ", campo = "nombre ", adicional = "nif", valor = "abc", valorAdicional = "  ",
                complemento = "";
    ASSERT_TRUE(lista->booAgregarError(20, objeto, 1, campo, adicional, 2, 3, valor, valorAdicional, complemento,
                                       vb::Collection(), true));
    EXPECT_EQ(objeto, "DECLARANTE");
    EXPECT_EQ(campo, "NOMBRE");
    EXPECT_EQ(adicional, "NIF");
    EXPECT_EQ(valor, "ABC");
    EXPECT_EQ(valorAdicional, "  ");  // blank ones stay as passed
    // Positions start at 1, and three of the cases above were stored, so this record is the
    // fourth.
    auto reg = lista->colErrores().Item(4).as<clsRegError>();
    EXPECT_EQ(reg->objCampo()->strValor(), "ABC");
    EXPECT_EQ(reg->objCampoAdicional()->strNombre(), "NIF");
    EXPECT_EQ(reg->objCampoAdicional()->lngNdx(), 3);
    // The call passed a default-made collection, yet the record offers one that is not Nothing.
    EXPECT_FALSE(reg->colValoresAdicionales().isNothing());
}

// A finding turned away by a limit still answers true, so callers can't tell from the result
// whether it was stored. Seven adds leave five records: two warnings, one grave error and two
// messages, the last kind being under neither limit.
TEST_F(Lista, LimitsTurnAwayOnlyTheirOwnKindAndStillAnswerTrue) {
    lista->lngNumMax_Avisos(2);
    lista->lngNumMax_Errores(1);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(agregar(*lista, 10, "DECLARANTE", "NIF"));
    EXPECT_TRUE(agregar(*lista, 20, "DECLARANTE", "NIF"));
    EXPECT_TRUE(agregar(*lista, 21, "DECLARANTE", "NIF", "", "", "", false));  // dropped, counted
    EXPECT_TRUE(agregar(*lista, 30, "DECLARANTE", "NIF"));
    EXPECT_TRUE(agregar(*lista, 30, "DECLARANTE", "NIF"));

    EXPECT_EQ(lista->lng_NumAvisos_Rapida(), 2);
    EXPECT_EQ(lista->lng_NumErroresGraves_Rapida(), 1);
    EXPECT_EQ(lista->lng_NumMensajes_Rapida(), 2);
    // The third warning was dropped by its limit without being counted here; the count of 1 comes
    // from code 21, which was added with its show flag off.
    EXPECT_EQ(lista->lngNumElementosNoMostrados(), 1);
    EXPECT_EQ(lista->lngNumErrores(), 5);
    EXPECT_TRUE(lista->booDemasiados_Avisos());
    EXPECT_TRUE(lista->booDemasiados_ErroresGraves());
    // A limit of 0 turns the test for too many warnings off, although two are still held.
    lista->lngNumMax_Avisos(0);
    EXPECT_FALSE(lista->booDemasiados_Avisos());

    // Removing from the live collection lowers the count, not the running counts.
    lista->colErrores().impl().Remove(1);
    // The removed record was a warning: five records become four, the running count stays at 2,
    // and the count made by going through the list gives 1.
    EXPECT_EQ(lista->lngNumErrores(), 4);
    EXPECT_EQ(lista->lng_NumAvisos_Rapida(), 2);
    EXPECT_EQ(lista->lngNumAvisos(gestor), 1);
}

// The kind "grave " has small letters and a trailing blank. It must still use up the limit of 1,
// so the later code 20 is dropped, and it must be found by the lookups and the listing.
TEST_F(Lista, AKindWrittenLooselyCountsAndTestsAlike) {
    prueba::agregarError(*gestor, {40, "grave ", 1});
    lista->lngNumMax_Errores(1);
    EXPECT_TRUE(agregar(*lista, 40, "DEC130", "GP1"));
    EXPECT_TRUE(agregar(*lista, 20, "DEC130", "GP1"));  // over the limit: the first one counted
    EXPECT_EQ(lista->lng_NumErroresGraves_Rapida(), 1);
    EXPECT_EQ(lista->lngNumErrores(), 1);
    EXPECT_TRUE(lista->booHayErroresGraves());
    EXPECT_EQ(lista->lngNumErroresGraves(gestor), 1);
    auto primero = lista->objPrimerError();
    ASSERT_TRUE(primero);
    EXPECT_EQ(primero->lngCodigo(), 40);
    EXPECT_EQ(lista->colListadoErrores(gestor, "C").Count(), 1);
}

// Five records compete, and the winner is the fourth: its object comes first, its field precedes
// the generic one, its error has the lower order, and it was added before its equal.
TEST_F(Lista, TheFirstRecordFollowsObjectFieldAndErrorOrder) {
    // Object order: DEC130 (1) comes before DECLARANTE (2), whatever the order of registration.
    agregar(*lista, 10, "DECLARANTE", "NIF");
    agregar(*lista, 10, "DEC130", "$AVISO");
    agregar(*lista, 10, "DEC130", "GP1");  // field order 5, still before the generic field
    agregar(*lista, 11, "DEC130", "GP1");  // same field, error of lower order
    agregar(*lista, 11, "DEC130", "GP1");  // equal orders: the earlier record
    auto primero = lista->objPrimerAviso();
    ASSERT_TRUE(primero);
    EXPECT_EQ(primero, lista->colErrores().Item(4).as<clsRegError>());

    // Grave errors: none, so the box; messages likewise.
    EXPECT_EQ(lista->objPrimerError(), nullptr);
    EXPECT_EQ(lista->objPrimerMensaje(), nullptr);
    // Two lookups found nothing, and each left one box; the warning found before them left none.
    EXPECT_EQ(boxes.boxes().size(), 2u);
}

TEST_F(Lista, GraveErrorsStopWithoutAQuestion) {
    agregar(*lista, 10, "DECLARANTE", "NIF");
    agregar(*lista, 20, "DECLARANTE", "NOMBRE");
    // The outputs start with the opposite of what is expected, so the test fails if the call
    // leaves one of them untouched.
    bool grave = false, continuar = true, enfocar = false;
    std::string objeto = "x", propiedad = "y";
    lista->GestionMensaje("C", "Validar", grave, continuar, enfocar, objeto, propiedad, true);
    EXPECT_TRUE(grave);
    EXPECT_FALSE(continuar);
    EXPECT_TRUE(enfocar);
    EXPECT_EQ(objeto, "DECLARANTE");
    EXPECT_EQ(propiedad, "NOMBRE");
    ASSERT_EQ(boxes.boxes().size(), 1u);
    // The warning added first is not mentioned: a grave error is shown alone, with an OK button
    // and no question.
    EXPECT_EQ(boxes.boxes()[0].text, "Campo: Campo NOMBRE\rTexto 20");
    EXPECT_EQ(boxes.boxes()[0].buttons, platform::Buttons::OK);
    EXPECT_EQ(boxes.boxes()[0].icon, Icon::Critical);
    EXPECT_EQ(boxes.boxes()[0].title, "Validar");
}

// Four records give at most two questions: the second record repeats code 10 and is skipped, and
// the message does not ask. A "No" ends the round, so the third case sees one box.
TEST_F(Lista, EachWarningOfAnotherCodeAsksOnce) {
    agregar(*lista, 10, "DEC130", "GP2");
    agregar(*lista, 10, "DEC130", "GP1");
    agregar(*lista, 11, "DECLARANTE", "$AVISO");
    agregar(*lista, 30, "DECLARANTE", "NIF");  // messages are never shown here

    struct Caso {
        std::vector<Answer> respuestas;
        size_t preguntas;
        bool continuar;
    };
    for (const Caso& c : {Caso{{Answer::Yes, Answer::Yes}, 2, true}, Caso{{Answer::Yes, Answer::No}, 2, false},
                          Caso{{Answer::No}, 1, false}}) {
        // A recorder for each case makes its box count start from zero and gives it its own script
        // of answers.
        platform::ScopedMessageRecorder rec;
        rec->script.assign(c.respuestas.begin(), c.respuestas.end());
        bool grave = true, continuar = false, enfocar = false;
        std::string objeto, propiedad;
        lista->GestionMensaje("E", "T", grave, continuar, enfocar, objeto, propiedad, false);
        EXPECT_FALSE(grave);
        EXPECT_EQ(continuar, c.continuar);
        ASSERT_EQ(rec.boxes().size(), c.preguntas);
        EXPECT_EQ(rec.boxes()[0].text, "Eremua: Eremua GP2\rTestua 10\r\n\r\nJarraitu nahi duzu?");
        EXPECT_EQ(rec.boxes()[0].buttons, platform::Buttons::YesNo);
        EXPECT_EQ(rec.boxes()[0].icon, Icon::Question);
        if (c.preguntas == 2) {
            EXPECT_EQ(rec.boxes()[1].text, "Oharra: Testua 11\r\n\r\nJarraitu nahi duzu?");
            EXPECT_EQ(objeto, "DECLARANTE");
        }
        // The generic field of the later warning leaves the field of the one shown before it.
        EXPECT_EQ(propiedad, "GP2");
        // The focus is asked for exactly when the user chose not to go on.
        EXPECT_EQ(enfocar, !c.continuar);
    }
}

// With nothing to show, the call still resets its outputs: the old object name is emptied and
// going on is allowed.
TEST_F(Lista, OnlyMessagesShowNothing) {
    agregar(*lista, 30, "DECLARANTE", "NIF");
    bool grave = true, continuar = false, enfocar = true;
    std::string objeto = "x", propiedad = "y";
    lista->GestionMensaje("C", "T", grave, continuar, enfocar, objeto, propiedad, false);
    EXPECT_FALSE(grave);
    EXPECT_TRUE(continuar);
    EXPECT_FALSE(enfocar);
    EXPECT_EQ(objeto, "");
    EXPECT_TRUE(boxes.boxes().empty());
}

// Listing rows join heading and text with a blank, where the message box has a carriage return.
// The kind "MEN" is listed under its full name.
TEST_F(Lista, ListingsByPositionAndGeneric) {
    agregar(*lista, 20, "DECLARANTE", "NIF", "", "resto");
    agregar(*lista, 10, "DECLARANTE", "$GENERAL", "", "", "", false);
    prueba::agregarError(*gestor, {50, "MEN", 1});  // a three-letter kind set by hand
    agregar(*lista, 50, "DEC130", "GP1");

    vb::Collection filas = lista->colListadoGenerico(gestor, "C");
    ASSERT_EQ(filas.Count(), 3);
    vb::Collection f1 = filas.Sub(1);
    EXPECT_EQ(f1.Item("TIPO").asString(), "GRAVE");
    EXPECT_EQ(f1.Item("MENSAJE_COMPLETO").asString(), "Campo: Campo NIF Texto 20. RESTO");
    EXPECT_EQ(f1.Item("DES_CAMPO").asString(), "Campo NIF");
    EXPECT_EQ(f1.Item("DES_ERROR").asString(), "Texto 20. RESTO");
    EXPECT_TRUE(f1.Item("MOSTRAR").asBool());
    EXPECT_EQ(filas.Sub(2).Item("MENSAJE_COMPLETO").asString(), "Aviso: Texto 10");
    EXPECT_FALSE(filas.Sub(2).Item("MOSTRAR").asBool());
    EXPECT_EQ(filas.Sub(3).Item("TIPO").asString(), "MENSAJE");

    EXPECT_EQ(lista->colListadoAvisos(gestor, "E").Item(1).asString(), "Oharra: Testua 10");

    std::string desCampo = "x", desError = "x", tipo = "x";
    // With three records, 0 and 4 lie just outside both ends. The old texts are emptied and no box
    // appears.
    for (int32_t fuera : {0, 4}) {
        lista->ObtenerPartesError(gestor, fuera, "C", desCampo, desError, tipo);
        EXPECT_EQ(desCampo + desError + tipo, "");
        EXPECT_EQ(lista->objPropiedadesRegistro(fuera, gestor, "C"), nullptr);
    }
    lista->ObtenerPartesError(gestor, 2, "C", desCampo, desError, tipo);
    EXPECT_EQ(desCampo, "");
    EXPECT_EQ(desError, "Texto 10");
    EXPECT_EQ(tipo, "AVISO");
    EXPECT_EQ(lista->strMensajePrimerError(gestor, "C"), "Campo: Campo NIF\rTexto 20. RESTO");
    EXPECT_TRUE(boxes.boxes().empty());
}

// A list that was not made by a registry has nothing to check a finding against, so the add is
// refused with a box and nothing is stored.
TEST(ListaSola, AListMadeOnItsOwnAcceptsNothing) {
    platform::ScopedMessageRecorder boxes;
    clsListaErrores lista;
    EXPECT_FALSE(agregar(lista, 10, "DECLARANTE", "NIF"));
    EXPECT_EQ(lista.lngNumErrores(), 0);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, "Propiedad Obtener Error");
}

}  // namespace
