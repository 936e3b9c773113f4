// Registered marks of a document and the marks of its pages.
#include <gtest/gtest.h>

#include "platform/MessageBox.h"
#include "printx/clsDocumentoImpresion.h"
#include "printx/clsPaginaImpresion.h"
#include "printx/tests/Filas.h"

namespace {

using platform::ScopedMessageRecorder;
using printx::clsDocumentoImpresion;
using printx::clsPaginaImpresion;
using printx::testing::fila;

// Builds a document from a single row. The code and description are given with blanks around them,
// so the tests can see them trimmed. The check is an EXPECT because an ASSERT needs a function
// that returns void.
clsDocumentoImpresion documento(const std::string& marcas) {
    clsDocumentoImpresion d;
    EXPECT_TRUE(
        d.booAsignarPopiedades(fila({{"ID_DOCUMENTO", " 130 "}, {"DESCRIPCION", " Modelo "}, {"MARCAS", marcas}})));
    return d;
}

TEST(Documento, RegistersItsMarksInUpperCase) {
    ScopedMessageRecorder rec;
    // The blanks around the comma and the mixed case are part of the case: "adm , Net" has to give
    // the two marks ADM and NET.
    clsDocumentoImpresion d = documento("adm , Net");
    EXPECT_EQ(d.strCodigo(), "130");
    EXPECT_EQ(d.strDescripcion(), "Modelo");
    ASSERT_EQ(d.colMarcasRegistradas().Count(), 2);
    EXPECT_EQ(vb::CStr(d.colMarcasRegistradas().Item(1)), "ADM");
    for (const char* nombre : {"ADM", "adm", " NeT "}) EXPECT_TRUE(d.booMarcaRegistrada(nombre)) << nombre;
    for (const char* nombre : {"OTRA", "", "  "}) EXPECT_FALSE(d.booMarcaRegistrada(nombre)) << nombre;
    // Neither an empty marks text nor a document that was never filled registers a mark.
    EXPECT_FALSE(documento("").booMarcaRegistrada("ADM"));
    EXPECT_FALSE(clsDocumentoImpresion().booMarcaRegistrada("ADM"));
    // An empty name is no mark, also where the marks text has an empty item.
    EXPECT_FALSE(documento("ADM,,NET").booMarcaRegistrada(""));
    EXPECT_FALSE(clsDocumentoImpresion().booMarcaRegistrada(""));
    EXPECT_TRUE(rec.boxes().empty());
}

// DESCRIPCION is left out of the row. The call returns False with one box titled after the method,
// yet the code and the marks are still filled.
TEST(Documento, AMissingColumnFailsAndTheRestIsFilled) {
    ScopedMessageRecorder rec;
    clsDocumentoImpresion d;
    EXPECT_FALSE(d.booAsignarPopiedades(fila({{"ID_DOCUMENTO", "130"}, {"MARCAS", "ADM"}})));
    EXPECT_EQ(d.strCodigo(), "130");
    EXPECT_TRUE(d.booMarcaRegistrada("ADM"));
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].title, "booAsignarPopiedades");
}

TEST(MarcasPagina, MarksTextsAndTheirValues) {
    const clsDocumentoImpresion d = documento("ADM,NET,COPIA");
    struct Caso {
        const char* marcas;
        bool ok;
        const char* adm;
        const char* net;
        const char* copia;
        const char* mensaje;  // after the document and page lines; empty for none
    };
    // Items are taken from left to right up to the first bad one, and marks already set keep their
    // values: "ADM=S,,NET=N" leaves ADM at S and NET empty. A trailing comma is accepted, and a
    // registered name without "=" passes with an empty value.
    const Caso casos[] = {
        {"", true, "", "", "", ""},
        {"ADM=S,NET=N", true, "S", "N", "", ""},
        {" adm = s ,  net=n ", true, "S", "N", "", ""},
        {"COPIA", true, "", "", "", ""},
        {"ADM=S,", true, "S", "", "", ""},
        {"ADM=S,NET=N=X", false, "S", "", "", "Error de sintaxis en la marca: 'NET=N=X'."},
        {"ADM=S,,NET=N", false, "S", "", "", "Marca no registrada: '."},
        {"OTRA=S", false, "", "", "", "Marca no registrada: OTRA=S'."},
        {"=S", false, "", "", "", "Marca no registrada: =S'."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.marcas);
        // A new page for each row, so that no value from an earlier row can be read back.
        clsPaginaImpresion p;
        p.strCodigo("P1");
        ScopedMessageRecorder rec;
        EXPECT_EQ(p.booAsignarMarcas(c.marcas, d), c.ok);
        // Tests the first character: an empty expected text means that no box may appear.
        if (*c.mensaje) {
            ASSERT_EQ(rec.boxes().size(), 1u);
            EXPECT_EQ(rec.boxes()[0].text, std::string("Documento: '130'.\r\nPágina: 'P1'.\r\n") + c.mensaje);
            EXPECT_EQ(rec.boxes()[0].icon, platform::Icon::None);
        } else {
            EXPECT_TRUE(rec.boxes().empty());
        }
        EXPECT_EQ(p.strMarca("adm"), c.adm);
        EXPECT_EQ(p.strMarca(" Net "), c.net);
        EXPECT_EQ(p.strMarca("COPIA"), c.copia);
    }
}

TEST(MarcasPagina, AnUnknownMarkIsReportedAndReadsEmpty) {
    clsPaginaImpresion p;
    p.strCodigo("P1");
    ASSERT_TRUE(p.booAsignarMarcas("ADM=S", documento("ADM")));
    // Starts after the marks are assigned, so the two boxes counted below come from reading NET
    // and from setting it. The document registers ADM alone.
    ScopedMessageRecorder rec;
    EXPECT_EQ(p.strMarca("NET"), "");
    p.strMarca("NET", "S");
    p.strMarca("adm", "x ");  // the setter stores the value as given
    EXPECT_EQ(p.strMarca("ADM"), "x ");
    ASSERT_EQ(rec.boxes().size(), 2u);
    EXPECT_EQ(rec.boxes()[0].text, "No se encuentra la marca 'NET' en la página 'P1'.");
}

}  // namespace
