// The selection checks of a filing run and the payment-method count, over copies of the built
// program database and working template (the messages "VAL" are the program's own).
#include <gtest/gtest.h>

#include "main/filing/ClsPresentacion.h"
#include "main/returns/tests/Entorno.h"
#include "main/startup/ZEPRA_MAIN.h"
#include "platform/MessageBox.h"

namespace {

using presentacion::ClsPresentacion;
namespace Z = startup::ZEPRA_MAIN;

// Feeds hand-made list rows to the driver's selection check and payment count, and compares the
// messages with the program's own texts. A test builds rows with fila, joins them with filas and
// passes them to validar, which returns the messages in the order they were added and checks that
// the driver's result is true only when there are none. The last test leaves the rows aside and
// writes choices into a return through the object manager.
class ValidacionSeleccion : public returns::testing::Entorno {
protected:
    // A list row as the filing manager holds it: texts by column name, amounts in screen text.
    static vb::Collection fila(const std::string& nif, const std::string& ejercicio, const std::string& periodo,
                               const std::string& total, const std::string& cuenta = "",
                               const std::string& entDeclarante = "") {
        vb::Collection f = vb::Collection::New();
        f.Add(nif, "NIF");
        f.Add(ejercicio, "EJERCICIO");
        f.Add(periodo, "PER_COD");
        f.Add(total, "GP10_TOTAL");
        // "0000", an empty text and blanks stand for no bank account; the amount test below relies
        // on such a row counting as one without an account unless cuenta is filled.
        f.Add(std::string("0000"), "ENTIDAD");
        f.Add(std::string(""), "SUCURSAL");
        f.Add(std::string("  "), "DC");
        f.Add(cuenta, "CUENTA");
        f.Add(entDeclarante, "ENT_DECLARANTE");
        return f;
    }
    static vb::Collection filas(std::initializer_list<vb::Collection> lista) {
        vb::Collection c = vb::Collection::New();
        // Rows are added without a key, so the same taxpayer can appear twice in a selection.
        for (const vb::Collection& f : lista) c.Add(f);
        return c;
    }
    std::vector<std::string> validar(vb::Collection datos, const std::string& tipo, bool* resultado = nullptr) {
        vb::Collection errores = vb::Collection::New();
        const bool r = driver.booValidarSeleccion(datos, tipo, errores);
        if (resultado) *resultado = r;
        std::vector<std::string> v;
        for (const auto& e : errores) v.push_back(vb::CStr(e.value));
        EXPECT_EQ(r, v.empty());
        return v;
    }
    // Expected texts are read by code from the program's messages, so a change of wording does not
    // break the tests.
    std::string val(int codigo) { return Z::varObtenerMensaje("VAL", codigo, "C"); }

    ClsPresentacion driver;
    platform::ScopedMessageRecorder rec;
};

TEST_F(ValidacionSeleccion, InternetRunsNeedOneYearOnePeriodAndNoTaxpayerTwiceInARow) {
    // An empty text would make the comparisons below meaningless, so the codes are first shown to
    // have one.
    for (int c : {9, 10, 11, 16, 20, 21}) EXPECT_FALSE(val(c).empty()) << c;
    const auto a = fila("11111111H", "2011", "1T", ""), b = fila("22222222J", "2012", "2T", "");
    // Year and period both differ, and each difference adds message 9, hence twice. A "P" run
    // accepts the same rows.
    EXPECT_EQ(validar(filas({a, b}), "I"), (std::vector<std::string>{val(9), val(9)}));
    EXPECT_TRUE(validar(filas({a, b}), "P").empty());

    const auto a2 = fila("11111111H", "2011", "1T", ""), c = fila(" 33333333P", "2011", "1T", "");
    // The repeat is caught only between neighbours: with another taxpayer in between, the same NIF
    // passes.
    EXPECT_TRUE(validar(filas({a, c, a2}), "I").empty());
    EXPECT_EQ(validar(filas({a, a2, c}), "I"), (std::vector<std::string>{val(16)}));
    EXPECT_EQ(validar(filas({}), "P"), (std::vector<std::string>{val(10)}));
    EXPECT_TRUE(rec.boxes().empty());
}

TEST_F(ValidacionSeleccion, AnInternetRunTakesAtMost100Returns) {
    vb::Collection cien = vb::Collection::New();
    // Distinct NIFs, 10000000 to 10000099, keep the repeated-taxpayer message out, so the count
    // alone decides.
    for (int i = 0; i < 100; ++i) cien.Add(fila(std::to_string(10000000 + i), "2011", "1T", ""));
    EXPECT_TRUE(validar(cien, "I").empty());
    cien.Add(fila("99999999R", "2011", "1T", ""));
    EXPECT_EQ(validar(cien, "I"), (std::vector<std::string>{val(11)}));
    EXPECT_TRUE(validar(cien, "P").empty());
}

TEST_F(ValidacionSeleccion, PaymentLetterAmountsAreLimitedInScreenText) {
    struct Caso {
        const char* total;
        const char* cuenta;
        bool pasa;
    } casos[] = {
        {"99.999.999,99", "", true},
        {"100.000.000,00", "", false},
        {"100.000.000,00", "0001234567", true},
        {"", "", true},
        {"1.234,50", "", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.total);
        // The first row, of 1,00, brings the selection to two returns, since the limit is not
        // applied to a single one. Year and period match and the NIFs differ, so message 21 is the
        // only one that can appear.
        auto datos =
            filas({fila("11111111H", "2011", "1T", "1,00"), fila("22222222J", "2011", "1T", c.total, c.cuenta)});
        EXPECT_EQ(validar(datos, "I"), c.pasa ? std::vector<std::string>{} : std::vector<std::string>{val(21)});
    }
    // One return: the payment-method notice checks it, not the selection.
    EXPECT_TRUE(validar(filas({fila("11111111H", "2011", "1T", "100.000.000,00")}), "I").empty());
    // The return window's call checks nothing.
    vb::Collection vacia = vb::Collection::New(), errores = vb::Collection::New();
    // With the last argument true even an empty selection passes, which otherwise gives message
    // 10.
    EXPECT_TRUE(driver.booValidarSeleccion(vacia, "I", errores, true));
}

TEST_F(ValidacionSeleccion, CountsPaymentMethodsByTheListsOwnMarks) {
    // Starting at -1 shows that the method sets both counters itself.
    int16_t domi = -1, cp = -1;
    // The first row counts as domi through its "2095", the third as cp; the second has no amount
    // and counts as neither.
    driver.CalcularFormaPago(domi, cp,
                             filas({fila("1", "2011", "1T", "100,00", "", "2095"), fila("2", "2011", "1T", ""),
                                    fila("3", "2011", "1T", "50,00")}));
    EXPECT_EQ(domi, 1);
    EXPECT_EQ(cp, 1);
    // Counts start afresh: domi falls from 1 to 0. An amount of 0,50 counts, a negative one does
    // not.
    driver.CalcularFormaPago(domi, cp, filas({fila("1", "2011", "1T", "0,50"), fila("2", "2011", "1T", "-3,00")}));
    EXPECT_EQ(domi, 0);
    EXPECT_EQ(cp, 1);
    EXPECT_EQ(ClsPresentacion::curImporteFila(fila("1", "2011", "1T", "1.234,50")),
              vb::Currency::fromDecimalText("1234.50"));
    EXPECT_TRUE(rec.boxes().empty());
}

TEST_F(ValidacionSeleccion, DeferralAndDebtChoicesAreWrittenIntoTheReturn) {
    Z::gobjGestorObjetos = std::make_shared<objects::clsgestorObjetos>();
    ASSERT_TRUE(Z::gobjGestorObjetos->booCargarGestorObjetos(Z::gobjBDLectura->Dtb(), "OBJETOS"));
    vb::Collection datos = vb::Collection::New();
    vb::Collection dec = instancia("DEC130", {{"APLAZAMIENTO", std::string("S")}, {"DEUDA", std::string("S")}});
    datos.Add(dec, "DEC130");
    // The driver gets the return only inside datos, yet the values are read back through dec, so
    // both must refer to the same object.
    driver.AsignarValorAplazamientoDeuda(datos, "N", "N");
    vb::Variant aplazamiento = std::string(), deuda = std::string();
    Z::gobjGestorObjetos->RecuperarValor("DEC130", "APLAZAMIENTO", aplazamiento, dec);
    Z::gobjGestorObjetos->RecuperarValor("DEC130", "DEUDA", deuda, dec);
    EXPECT_EQ(vb::CStr(aplazamiento), "N");
    EXPECT_EQ(vb::CStr(deuda), "N");
    // Equal letters could not show which one reaches DEUDA; here it must follow the first, and
    // deuda still holds "N" from before, so a failed read cannot pass.
    driver.AsignarValorAplazamientoDeuda(datos, "S", "N");
    Z::gobjGestorObjetos->RecuperarValor("DEC130", "DEUDA", deuda, dec);
    EXPECT_EQ(vb::CStr(deuda), "S");
    EXPECT_TRUE(rec.boxes().empty());
}

}  // namespace
