// The filing run's check of a return against the print module's refusals, over the built program
// database: each refusal is a grave error of its field, and what the module takes passes.
#include <gtest/gtest.h>

#include <functional>

#include "errors/clsRegError.h"
#include "main/filing/ValidacionModulo.h"
#include "main/returns/clsDeclaracion.h"
#include "main/returns/tests/Entorno.h"

namespace {

namespace Z = startup::ZEPRA_MAIN;
using returns::testing::cajas;

// Runs a table of altered returns through the two checks made for the print module and compares
// what lands in the error list. For a case, conjunto builds a computed return, lets the case alter
// it and may compute it again; the check then fills a new list, which hallazgos turns into texts
// such as "12 NOMBRE". The check's own result must agree with that list: true when it is empty,
// false otherwise. Message boxes are caught by rec, and the test expects none, since findings
// belong in the list.
class ValidacionModulo : public returns::testing::Entorno {
protected:
    // A correct return of 1,000.00 of yield in the general group, computed, of a resident
    // taxpayer with three words in the name.
    vb::Collection conjunto(const std::function<void(vb::Collection&, vb::Collection&)>& p_cambiar,
                            bool p_booCalcular) {
        vb::Collection declarante =
            instancia("DECLARANTE", {{"NIF", std::string("12345678Z")}, {"NOMBRE", std::string("GARCIA LOPEZ, ANA")}});
        vb::Collection dec = instancia("DEC130", {{"EJERCICIO", int32_t{2012}},
                                                  {"PERIODO", std::string("2T")},
                                                  {"GP1_RENDIMIENTO", vb::Currency::fromLong(1000)}});
        returns::clsDeclaracion r;
        // Computing comes before the change so that a case starts from boxes that agree: 5 % of
        // 1,000.00 gives 50.00. The first case, which changes nothing, relies on this to pass.
        r.Calcular(dec);
        p_cambiar(declarante, dec);
        // The second computing carries a changed yield or percentage into the amounts that depend
        // on it, so the finding is about the changed value and not about boxes left behind. A case
        // that wants boxes to disagree passes false.
        if (p_booCalcular) r.Calcular(dec);
        vb::Collection c = vb::Collection::New();
        c.Add(declarante, "DECLARANTE");
        c.Add(dec, "DEC130");
        return c;
    }
    // A value the object manager does not take is reported here under its property; a misspelt
    // name would otherwise leave the return unaltered and the case would fail only at its
    // findings.
    void poner(vb::Collection& p_col, const char* p_objeto, const char* p_propiedad, const vb::Variant& p_valor) {
        EXPECT_TRUE(Z::gobjGestorObjetos->AsignarValor(p_objeto, p_propiedad, p_valor, p_col)) << p_propiedad;
    }
    // The findings as "code field" each, and that they are grave.
    std::vector<std::string> hallazgos(errors::clsListaErrores& p_lista) {
        // Texts keep the order of the list and are compared as a vector, so a case with several
        // findings would have to name them in that order. The field is read without a check, so a
        // finding must carry one.
        std::vector<std::string> r;
        for (const auto& e : p_lista.colErrores()) {
            auto error = e.value.as<errors::clsRegError>();
            r.push_back(std::to_string(error->lngCodigo()) + " " + error->objCampo()->strNombre());
        }
        EXPECT_EQ(p_lista.booHayErroresGraves(), !r.empty());
        EXPECT_FALSE(p_lista.booHayAvisos());
        return r;
    }
    platform::ScopedMessageRecorder rec;
};

TEST_F(ValidacionModulo, EachRefusalOfThePrintModuleIsAGraveErrorOfItsField) {
    using Cambio = std::function<void(vb::Collection&, vb::Collection&)>;
    // The three flags are, in order: compute again after the change, use the payment check, and
    // treat the payment as online. The last is read only when the second is true.
    const struct {
        const char* caso;
        Cambio cambio;
        bool calcular;
        bool pago, internet;
        std::vector<std::string> hallado;
    } casos[] = {
        {"a correct return", [](vb::Collection&, vb::Collection&) {}, false, false, false, {}},
        {"two words",
         [&](vb::Collection& d, vb::Collection&) {
             // The hyphen does not split: this counts as two words, one short for a resident.
             poner(d, "DECLARANTE", "NOMBRE", std::string("MUÑOZ-ARRIETA, ANE"));
         },
         false,
         false,
         false,
         {"12 NOMBRE"}},
        // Blank-comma-blank: three pieces split at blanks, two words for the module.
        {"a lone comma",
         [&](vb::Collection& d, vb::Collection&) { poner(d, "DECLARANTE", "NOMBRE", std::string("GARCIA , ANA")); },
         false,
         false,
         false,
         {"12 NOMBRE"}},
        {"a comma between words",
         [&](vb::Collection& d, vb::Collection&) { poner(d, "DECLARANTE", "NOMBRE", std::string("GARCIA,LOPEZ,ANA")); },
         false,
         false,
         false,
         {}},
        {"a foreigner of one word",
         [&](vb::Collection& d, vb::Collection&) {
             // An NIF starting with X marks a foreigner, whose refusal for a short name has its
             // own code, 13 instead of 12.
             poner(d, "DECLARANTE", "NIF", std::string("X1234567L"));
             poner(d, "DECLARANTE", "NOMBRE", std::string("SMITH"));
         },
         false,
         false,
         false,
         {"13 NOMBRE"}},
        {"a foreigner of two words",
         [&](vb::Collection& d, vb::Collection&) {
             // Two words are enough here, though the same count is refused for 12345678Z above.
             poner(d, "DECLARANTE", "NIF", std::string("X1234567L"));
             poner(d, "DECLARANTE", "NOMBRE", std::string("SMITH, JOHN"));
         },
         false,
         false,
         false,
         {}},
        {"period 5",
         [&](vb::Collection&, vb::Collection& r) { poner(r, "DEC130", "PERIODO", std::string("5")); },
         false,
         false,
         false,
         {"6 PERIODO"}},
        {"years of the data",
         [&](vb::Collection&, vb::Collection& r) {
             // Both years differ from EJERCICIO 2012, yet the one finding expected is for
             // GP3_ANIO.
             poner(r, "DEC130", "GP1_ANIO", int32_t{2010});
             poner(r, "DEC130", "GP3_ANIO", int32_t{2011});
         },
         false,
         false,
         false,
         {"121 GP3_ANIO"}},
        {"general percentage 4,00",
         [&](vb::Collection&, vb::Collection& r) { poner(r, "DEC130", "GP1_PORCENTAJE", vb::Currency::fromLong(4)); },
         true,
         false,
         false,
         {"122 GP1_PORCENTAJE"}},
        {"percentage 100,01",
         [&](vb::Collection&, vb::Collection& r) {
             poner(r, "DEC130", "GP2_PORCENTAJE", vb::Currency::fromDecimalText("100.01"));
         },
         true,
         false,
         false,
         {"122 GP2_PORCENTAJE"}},
        // Box 2 two cents off also breaks box 4: the module names the box of the last step.
        {"box 2 two cents off",
         [&](vb::Collection&, vb::Collection& r) {
             // The computed value was 50.00; without a second computing the later boxes still rest
             // on it.
             poner(r, "DEC130", "GP1_IMPORTE_PF", vb::Currency::fromDecimalText("50.02"));
         },
         false,
         false,
         false,
         {"120 GP1_CUOTA"}},
        // The accounting barcode holds twelve digits of cents of the total (5 % of the yield).
        {"a total at the barcode's limit",
         [&](vb::Collection&, vb::Collection& r) {
             // 5 % of 199,999,999,999.80 is 9,999,999,999.99, or 999999999999 in cents: twelve
             // digits, the largest that fits.
             poner(r, "DEC130", "GP1_RENDIMIENTO", vb::Currency::fromDecimalText("199999999999.80"));
         },
         true,
         false,
         false,
         {}},
        {"a total one digit over the barcode's limit",
         [&](vb::Collection&, vb::Collection& r) {
             // 5 % of 200,000,000,000.00 is 10,000,000,000.00, or 1000000000000 in cents: thirteen
             // digits.
             poner(r, "DEC130", "GP1_RENDIMIENTO", vb::Currency::fromDecimalText("200000000000.00"));
         },
         true,
         false,
         false,
         {"165 GP10_TOTAL"}},
        {"a wrong account",
         [&](vb::Collection&, vb::Collection& r) {
             // The four parts form one account, so a mismatch gives a single finding, under
             // ENTIDAD. The usual control digits for these numbers are 10, not 99.
             poner(r, "DEC130", "ENTIDAD", std::string("2095"));
             poner(r, "DEC130", "SUCURSAL", std::string("0001"));
             poner(r, "DEC130", "DC", std::string("99"));
             poner(r, "DEC130", "CUENTA", std::string("3333333333"));
         },
         false,
         true,
         false,
         {"25 ENTIDAD"}},
        {"deferral online",
         [&](vb::Collection&, vb::Collection& r) { poner(r, "DEC130", "APLAZAMIENTO", std::string("S")); },
         false,
         true,
         true,
         {"203 APLAZAMIENTO"}},
        {"deferral on paper",
         [&](vb::Collection&, vb::Collection& r) { poner(r, "DEC130", "APLAZAMIENTO", std::string("S")); },
         false,
         true,
         false,
         {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        vb::Collection datos = conjunto(c.cambio, c.calcular);
        // A new list for each case keeps earlier findings from being counted again.
        auto lista = Z::gobjGestorErrores->objCrearListaErrores();
        const bool toma = c.pago ? presentacion::booValidarPagoParaModulo(datos, *lista, c.internet)
                                 : presentacion::booValidarParaModulo(datos, *lista, 0);
        EXPECT_EQ(toma, c.hallado.empty());
        EXPECT_EQ(hallazgos(*lista), c.hallado);
    }
    // Checked once after the loop, as rec gathers the boxes of the whole table.
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
}

}  // namespace
