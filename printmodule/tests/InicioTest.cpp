// The start of the print module: where it finds its program database, how a start that cannot
// go on ends (a box and a non-zero status, in the program itself too), the copy of a run's file,
// and the helper texts of the module (version, host text in the OEM code page).
#include <QIcon>
#include <filesystem>

#include "platform/App.h"
#include "platform/Process.h"
#include "printmodule/FicherosModulo.h"
#include "printmodule/FuncionesBasicas.h"
#include "printmodule/Principal.h"
#include "printmodule/tests/Ejecucion.h"
#include "progress/ui/clsGestorProgreso.h"
#include "progress/ui/frmProgreso.h"
#include "runtime/Regional.h"

namespace printmodule {
namespace {

namespace fs = std::filesystem;

class Inicio : public testing::Ejecucion, public ::testing::Test {
protected:
    // A program folder with the print module's folder below it.
    std::string carpetaModulo() {
        fs::create_directories(dir / "app/ModImp");
        return dir / "app/ModImp";
    }
};

TEST_F(Inicio, DatabaseInTheFolderAboveTheModule) {
    EXPECT_EQ(Principal::strRutaBDPrograma("/opt/zepra/ModImp"), "/opt/zepra/ZEPRAR11.MDB");
    EXPECT_EQ(Principal::strRutaBDPrograma("/opt/zepra/ModImp/"), "/opt/zepra/ZEPRAR11.MDB");
    EXPECT_EQ(Principal::strRutaBDPrograma("/ModImp"), "ZEPRAR11.MDB");
}

TEST_F(Inicio, RunOnTheDatabaseOpenedReadOnly) {
    std::string modulo = carpetaModulo();
    fs::copy_file(dir / "ZEPRAR11.MDB", dir / "app/ZEPRAR11.MDB");
    bool leido = false, escrito = true;
    int salida = Principal::Main("", modulo, [&](const platform::DatabaseRef& bd, progress::clsGestorProgreso&) {
        leido = bd->readOnly() && bd->openRecordset("SELECT CAMPO FROM MI_OBJETOS") != nullptr;
        try {
            bd->execute("DELETE FROM MI_OBJETOS");
        } catch (const std::exception&) { escrito = false; }
        return true;
    });
    EXPECT_EQ(salida, 0);
    EXPECT_TRUE(leido);
    EXPECT_FALSE(escrito);
    EXPECT_TRUE(cajas().empty()) << cajas().front();
    EXPECT_EQ(Principal::Main("", modulo, [](auto&, auto&) { return false; }), Principal::kSalidaErrorProceso);
}

TEST_F(Inicio, TheModulesIconBecomesTheProgressWindowsIcon) {
    std::string modulo = carpetaModulo();
    fs::copy_file(dir / "ZEPRAR11.MDB", dir / "app/ZEPRAR11.MDB");
    fs::copy_file(std::string(ZEPRA_APP_DIR) + "/ModImp/olm.ico", dir / "app/ModImp/olm.ico");
    QList<QSize> tamanos;
    int salida = Principal::Main("", modulo, [&](const platform::DatabaseRef&, progress::clsGestorProgreso& g) {
        g.strIconoAplicacion(modulo + "/olm.ico");
        tamanos = g.ventana().windowIcon().availableSizes();
        return true;
    });
    EXPECT_EQ(salida, 0);
    EXPECT_TRUE(tamanos.contains(QSize(16, 16))) << tamanos.size();
    EXPECT_TRUE(tamanos.contains(QSize(32, 32)));
    EXPECT_TRUE(cajas().empty()) << cajas().front();
}

TEST_F(Inicio, AStartThatCannotGoOnSaysSoAndFails) {
    std::string modulo = carpetaModulo();
    bool ejecutado = false;
    int salida = Principal::Main("", modulo, [&](auto&, auto&) { return ejecutado = true; });
    EXPECT_EQ(salida, Principal::kSalidaErrorInicio);
    EXPECT_FALSE(ejecutado);
    ASSERT_EQ(recorder.boxes().size(), 1u);
    EXPECT_EQ(recorder.boxes()[0].title, "STELPA");
    EXPECT_NE(recorder.boxes()[0].text.find(dir / "app/ZEPRAR11.MDB"), std::string::npos);

    fs::copy_file(dir / "ZEPRAR11.MDB", dir / "app/ZEPRAR11.MDB");
    salida = Principal::Main("", modulo, [](auto&, auto&) -> bool { throw std::runtime_error("roto"); });
    EXPECT_EQ(salida, Principal::kSalidaErrorInicio);
    ASSERT_EQ(recorder.boxes().size(), 2u);
    EXPECT_NE(recorder.boxes()[1].text.find("roto"), std::string::npos);
}

TEST_F(Inicio, RegionalSettingsNotUsableEndTheProgramWithAFailure) {
    platform::ScopedExitTrap salida;
    vb::RegionalSettings r;
    r.decimal = "·";
    vb::ScopedRegional regionales(r);
    int codigo = 0;
    bool ejecutado = false;
    try {
        Principal::Main("", carpetaModulo(), [&](auto&, auto&) { return ejecutado = true; });
    } catch (const platform::ProcessExit& e) { codigo = e.code; }
    EXPECT_NE(codigo, 0);
    EXPECT_FALSE(ejecutado);
}

// The program itself, from a copy of the assembled folder's module without its database.
TEST_F(Inicio, ProgramWithoutItsDatabaseExitsWithAFailure) {
    std::string modulo = carpetaModulo();
    fs::copy_file(std::string(ZEPRA_APP_DIR) + "/ModImp/STELPA", modulo + "/STELPA");
    std::string par = dir.put("par.txt", "[Parametros]\r\n");
    platform::ProcessResult r = platform::runAndWait({modulo + "/STELPA", par});
    EXPECT_EQ(r.exitCode, Principal::kSalidaErrorInicio) << r.error;
    // With its database it starts; a parameters file that names no data file fails the run.
    fs::copy_file(dir / "ZEPRAR11.MDB", dir / "app/ZEPRAR11.MDB");
    r = platform::runAndWait({modulo + "/STELPA", par});
    EXPECT_EQ(r.exitCode, Principal::kSalidaErrorProceso) << r.error;
}

TEST_F(Inicio, CopyOfARunsFile) {
    std::string origen = dir.put("Datos.txt", "abc");
    EXPECT_TRUE(Principal::booRealizarCopia(origen, origen));
    EXPECT_EQ(platform::testing::readFile(origen), "abc");
    std::string otro = dir / "datos.txt";
    EXPECT_TRUE(Principal::booRealizarCopia(origen, otro));
    EXPECT_EQ(platform::testing::readFile(otro), "abc");
    EXPECT_TRUE(cajas().empty());
    // The copy's own failure shows its box and is not looked at.
    EXPECT_TRUE(Principal::booRealizarCopia(dir / "no-existe.txt", otro));
    EXPECT_EQ(cajas().size(), 1u);
}

TEST_F(Inicio, VersionText) {
    struct Caso {
        int revision;
        const char* olm;
        const char* sufijo;
        const char* texto;
    } casos[] = {
        {3, "S", "2012", "V1.0.3 1-2012"}, {0, "S", "2012", "V1.0 1-2012"},   {0, "N", "2012", "V1.0 2-2012"},
        {0, "S", "   ", "V1.0 1"},         {0, "S", " 2012", "V1.0 1- 2012"},
    };
    platform::App& app = platform::App::instance();
    const int mayor = app.major(), menor = app.minor(), revision = app.revision();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        std::string ini = dir.put("olm.ini", std::string("[Parametros]\r\nOLM=") + c.olm + "\r\n");
        bool aceptado = false;
        ASSERT_TRUE(parametros.booCargar_FicParametros(ini, aceptado, false));
        app.version(1, 0, c.revision);
        EXPECT_EQ(FuncionesBasicas::strVersionPrograma(parametros, c.sufijo), c.texto);
    }
    app.version(mayor, menor, revision);
}

TEST_F(Inicio, HostTextInTheOemCodePage) {
    // The caller's text is the upper-cased host text; the result has Ñ at 0xA5 of code page 850.
    std::string texto = "Ibáñez <x>";
    EXPECT_EQ(FuncionesBasicas::strConvertir_Cadena_HOST_OEM(texto), "IBA\u00A5EZ <X>");
    EXPECT_EQ(texto, "IBAÑEZ <X>");
}

}  // namespace
}  // namespace printmodule
