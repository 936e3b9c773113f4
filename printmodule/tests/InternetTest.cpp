// The checks of an internet run's returns before its file is written, and the figures of the
// filing sheet.
#include <filesystem>

#include "printmodule/tests/Ejecucion.h"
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

TEST_F(Internet, FileSizeWithTheRegionalMarks) {
    EXPECT_EQ(vb::Format(vb::Variant(1234567.0), "###,###,##0"), "1.234.567");
    EXPECT_EQ(vb::Format(vb::Variant(0.0), "###,###,##0"), "0");
}

}  // namespace
}  // namespace printmodule
