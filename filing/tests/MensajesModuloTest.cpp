// The filing manager's questions about the payment method and the start of the print module.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>

#include "filing/clsGesPresentacion.h"
#include "platform/MessageBox.h"
#include "platform/tests/TestDir.h"

using filing::clsGesPresentacion;

namespace {

// Stores a message under its code with a text for each language key. The "E" text carries a
// suffix, so picking the wrong language would fail the exact comparisons below.
void mensaje(clsGesPresentacion& g, const std::string& codigo, const std::string& texto) {
    vb::Collection e = vb::Collection::New();
    e.Add(vb::Variant(texto), "C");
    e.Add(vb::Variant(texto + " (eu)"), "E");
    g.objGestorMensajes->colMensajes.Add(e, codigo);
}

TEST(MensajesPresentacion, PaymentMethodQuestionCountsBothMethods) {
    clsGesPresentacion g;
    mensaje(g, "M_MENTITULO", "Forma de pago");
    mensaje(g, "M_MENSAJE1", "Domiciliadas: ");
    mensaje(g, "M_MENSAJE2", "Carta de pago: ");
    // A count of zero leaves out its line: 2 and 5 give both lines, 0 and 1 give only "Carta de
    // pago: 1". The first line keeps its line break even when nothing follows it. With both counts
    // at zero no question is asked and the result is not cancelled.
    struct Caso {
        int16_t domi, cp;
        platform::Answer respuesta;
        const char* texto;  // nullptr: no box
        bool cancelado;
    } casos[] = {
        {0, 0, platform::Answer::OK, nullptr, false},
        {3, 0, platform::Answer::OK, "Domiciliadas: 3\r\n", false},
        {3, 0, platform::Answer::Cancel, "Domiciliadas: 3\r\n", true},
        {2, 5, platform::Answer::OK, "Domiciliadas: 2\r\nCarta de pago: 5", false},
        {0, 1, platform::Answer::Cancel, "Carta de pago: 1", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.domi) + "/" + std::to_string(c.cp));
        // A new recorder for each case, so the count of boxes starts at zero and an answer left
        // unused by the case without a box cannot reach the next one.
        platform::ScopedMessageRecorder rec;
        rec->script.push_back(c.respuesta);
        // Starts as the opposite of the expected result, so the call has to write it in every
        // case, also when it shows no box.
        bool cancelado = !c.cancelado;
        g.MostrarMensajeDomiciliacionCartaPago(c.domi, c.cp, cancelado, nullptr);
        EXPECT_EQ(cancelado, c.cancelado);
        if (!c.texto) {
            EXPECT_TRUE(rec.boxes().empty());
            continue;
        }
        ASSERT_EQ(rec.boxes().size(), 1u);
        EXPECT_EQ(rec.boxes()[0].text, c.texto);
        EXPECT_EQ(rec.boxes()[0].title, "Forma de pago");
        EXPECT_EQ(rec.boxes()[0].buttons, platform::Buttons::OKCancel);
    }

    platform::ScopedMessageRecorder rec;
    mensaje(g, "M_MENTITULO2", "Cambiar forma de pago");
    mensaje(g, "M_MENSAJE3", "No se puede cambiar.");
    // The code is passed with blanks around it and must still find the message stored without
    // them. The title comes from M_MENTITULO2, not from the one used by the question above.
    g.MostrarMensajeSinOpcionCambioFP("  M_MENSAJE3 ");
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].text, "No se puede cambiar.");
    EXPECT_EQ(rec.boxes()[0].title, "Cambiar forma de pago");
    EXPECT_EQ(rec.boxes()[0].buttons, platform::Buttons::OK);
}

// A stand-in print module in a folder with a blank: it checks its argument and its
// environment, sleeps and exits with the status it is given.
class ModuloImpresionTest : public ::testing::Test {
protected:
    // Each call overwrites the same script and returns the same path, so a program has to be run
    // before the next one is made. The execute permission and the first line of the script let it
    // be started directly by its path.
    std::string programa(const std::string& cuerpo) {
        const std::string ruta = tmp / "Mod Imp/STELPA";
        platform::testing::writeFile(ruta, "#!/bin/sh\n" + cuerpo + "\n");
        ::chmod(ruta.c_str(), 0755);
        return ruta;
    }
    platform::testing::TestDir tmp;
    // Built from tmp, so it must stay declared after it: members are initialised in order of
    // declaration.
    std::string parametros = tmp / "Temp/OLM 1.tmp";
};

TEST_F(ModuloImpresionTest, WaitsForTheModuleAndReadsItsExitStatus) {
    platform::testing::writeFile(parametros, "[Parametros]\n");
    ::setenv("ZEPRA_PROGRAM_DIR", "/elsewhere", 1);
    // Exits with 9 if the first argument is not an existing file, and with 8 if the variable set
    // above still has a value in the module's environment. Both count as failures, so the run
    // ending in "exit 0" returns True only if the two checks pass.
    const std::string comprobar = "[ -f \"$1\" ] || exit 9\n[ -z \"$ZEPRA_PROGRAM_DIR\" ] || exit 8\n";
    clsGesPresentacion g;
    platform::ScopedMessageRecorder rec;

    const auto inicio = std::chrono::steady_clock::now();
    // A status other than 0 gives False without a box. The script sleeps for two seconds first, so
    // the elapsed time shows that the call waited for it to end.
    EXPECT_FALSE(g.booLlamarModuloImpresion({programa(comprobar + "sleep 2\nexit 3"), parametros}));
    EXPECT_GE(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(2));
    EXPECT_TRUE(g.booLlamarModuloImpresion({programa(comprobar + "exit 0"), parametros}));
    EXPECT_TRUE(rec.boxes().empty());
    ::unsetenv("ZEPRA_PROGRAM_DIR");

    // Killed: a failure, with the box.
    EXPECT_FALSE(g.booLlamarModuloImpresion({programa("kill -9 $$"), parametros}));
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].title, "booLanzarProceso");

    // Missing program: the box, False, no wait. No program: nothing started, True.
    EXPECT_FALSE(g.booLlamarModuloImpresion({tmp / "ModImp/NOEXISTE.exe", parametros}));
    ASSERT_EQ(rec.boxes().size(), 2u);
    EXPECT_EQ(rec.boxes()[1].title, "booLanzarProceso");
    EXPECT_NE(rec.boxes()[1].text.find("NOEXISTE"), std::string::npos);
    // A name made only of blanks counts as no program, just like an empty list; the count of boxes
    // stays at 2.
    EXPECT_TRUE(g.booLlamarModuloImpresion({"  "}));
    EXPECT_TRUE(g.booLlamarModuloImpresion({}));
    EXPECT_EQ(rec.boxes().size(), 2u);
}

}  // namespace
