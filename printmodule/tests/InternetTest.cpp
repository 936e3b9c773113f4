// The checks of an internet run's returns before its file is written, and the figures of the
// filing sheet.
#include <filesystem>

#include "platform/MessageBox.h"
#include "printmodule/tests/Ejecucion.h"
#include "printx/ClsProcesadorImpresion.h"
#include "runtime/Format.h"
#include "xmlimg/clsGestor_XML.h"

namespace printmodule {
namespace {

using testing::Linea;

class Internet : public testing::Ejecucion, public ::testing::Test {
protected:
    vb::Collection declaracion(const char* nif, const char* modelo, int32_t ejercicio, const char* periodo) {
        vb::Collection d = nueva();
        poner(d, "XMLIMP", "XML_NIF", nif);
        poner(d, "XMLIMP", "XML_MODELO", modelo);
        poner(d, "XMLIMP", "XML_EJERCICIO", ejercicio);
        poner(d, "XMLIMP", "XML_PERIODO", periodo);
        poner(d, "XMLIMP", "XML_ORIGEN", "WEK13012");
        return d;
    }
};

TEST_F(Internet, ModelYearPeriodAndTaxpayers) {
    struct Caso {
        const char* nombre;
        std::vector<std::tuple<const char*, const char*, int32_t, const char*>> declaraciones;
        std::vector<std::string> codigos;
    } casos[] = {
        {"bien", {{"1A", "130", 2012, "P1"}, {"2B", "130", 2012, "P1"}}, {}},
        {"mismo NIF", {{"1A", "130", 2012, "P1"}, {" 1a ", "130", 2012, "P1"}}, {"110"}},
        {"modelo", {{"1A", "131", 2012, "P1"}}, {"005"}},
        {"periodos",
         {{"1A", "130", 2012, "P1"}, {"2B", "130", 2012, "P2"}, {"3C", "130", 2012, "P2"}, {"4D", "130", 2012, "P1"}},
         {"109", "109"}},
        {"dos faltas", {{"1A", "130", 2012, "P1"}, {"1A", "130", 2011, "P1"}}, {"110", "108"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        reiniciar();
        vb::Collection lista = vb::Collection::New(), cabecera = vb::Collection::New();
        for (const auto& [nif, modelo, ejercicio, periodo] : c.declaraciones)
            lista.Add(declaracion(nif, modelo, ejercicio, periodo));
        EXPECT_EQ(mi.booValidarModeloEjercicioPeriodoXML(lista, cabecera), c.codigos.empty());
        EXPECT_EQ(codigos(), c.codigos);
        EXPECT_EQ(cabecera.Count(), c.codigos.empty() ? 5 : 0);
    }
    std::vector<Linea> l = lineas();
    EXPECT_EQ(l.at(0).descripcion, texto("110", "GRV") + " -> 1A");
    EXPECT_EQ(l.at(0).referencia, "-----------");
}

// An empty list: no breach, but no first return to take the header values from: one box for the
// missing return and one for each value, the five values still added (empty texts, a year of 0)
// under their keys, and the result false.
TEST_F(Internet, AnEmptyListGivesSixBoxesAndFiveEmptyHeaderValues) {
    platform::ScopedMessageRecorder cajas;
    vb::Collection lista = vb::Collection::New(), cabecera = vb::Collection::New();
    cabecera.Add(std::string("de antes"));
    EXPECT_FALSE(mi.booValidarModeloEjercicioPeriodoXML(lista, cabecera));
    EXPECT_EQ(codigos(), std::vector<std::string>{});
    EXPECT_EQ(cajas.boxes().size(), 6u);
    for (const auto& b : cajas.boxes()) EXPECT_EQ(b.title, "Validar Modelo, Ejercicio y Período");
    ASSERT_EQ(cabecera.Count(), 5);
    for (long i : {1L, 3L, 4L, 5L}) EXPECT_EQ(vb::CStr(cabecera.Item(i)), "") << i;
    EXPECT_EQ(vb::CLng(cabecera.Item(2L)), 0);
    EXPECT_TRUE(cabecera.Exists("K_" + std::to_string(objetos.lngContador("XMLIMP", "XML_EJERCICIO"))));
}

TEST_F(Internet, MoreReturnsThanTheWriterTakesGive105WithTheRunsCount) {
    xmlimg::clsGestor_XML escritor;
    escritor.strOLMNET(dir / "OLMNET.TXT");
    ASSERT_TRUE(escritor.booCargarFormato(db, "MI_FORMATO_XML"));
    escritor.lngMaxDeclaraciones(101);
    for (int i = 0; i < 102; ++i) {
        vb::Collection datos = vb::Collection::New(), tablas = vb::Collection::New(), pdf = vb::Collection::New();
        int32_t comienzo = 1;
        escritor.AddDeclaracion(datos, tablas, pdf, false, "", comienzo);
    }
    mi.clsGestorXML = &escritor;
    mi.lngNumeroDeclaracionProceso = 102;
    const std::string fichero = dir / "salida.130";
    vb::Collection datos = vb::Collection::New(), cabecera = vb::Collection::New();
    EXPECT_FALSE(mi.booGenerarFicheroInternet(fichero, datos, cabecera));
    EXPECT_FALSE(std::filesystem::exists(fichero));
    errores.booCerrarFicErrores();
    std::vector<std::string> l = platform::splitLines(platform::fromCp1252(platform::testing::readFile(this->fichero)));
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(vb::Trim(log.strFTO_ExtraerCampo(l[0], "CODIGO", "", 0, "ERROR")), "105");
    EXPECT_EQ(vb::Trim(log.strFTO_ExtraerCampo(l[0], "CORRELATIVO", "", 0, "ERROR")), "0000102");
    EXPECT_EQ(vb::Trim(log.strFTO_ExtraerCampo(l[0], "DESCRIPCION_ERROR", "", 0, "ERROR")), texto("105", "GRV"));
}

// The sheet builds the print map of every return of the run before it prints anything: a return
// whose map cannot be built, the first or a later one, fails the sheet with its line "167",
// and nothing is printed (the print engine is never reached).
TEST_F(Internet, ASheetWithAReturnWhoseMapCannotBeBuiltFails) {
    Parametros(dir / "salida.130");
    for (int rota : {1, 2}) {
        SCOPED_TRACE(rota);
        reiniciar();
        vb::Collection lista = vb::Collection::New();
        for (int i = 1; i <= 3; ++i) {
            vb::Collection d = declaracion("1A", "130", 2012, "P1");
            if (i == rota) d.Remove("DEC130");
            lista.Add(d);
        }
        printx::ClsProcesadorImpresion sinImprimir;
        EXPECT_FALSE(mi.booImprimirHojaInternet(lista, sinImprimir, "----------"));
        EXPECT_EQ(codigos(), std::vector<std::string>{"167"});
    }
}

TEST_F(Internet, FileSizeWithTheRegionalMarks) {
    EXPECT_EQ(vb::Format(vb::Variant(1234567.0), "###,###,##0"), "1.234.567");
    EXPECT_EQ(vb::Format(vb::Variant(0.0), "###,###,##0"), "0");
}

}  // namespace
}  // namespace printmodule
