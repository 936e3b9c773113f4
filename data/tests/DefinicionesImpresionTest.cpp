// The print definitions of the program database agree with the object definitions of the print
// module: every printed field has its box row and the counter of a property.
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "objects/clsgestorObjetos.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "runtime/Strings.h"
#include "xmlimg/clsGestor_XML.h"

namespace {

using objects::clsgestorObjetos;

class DefinicionesImpresion : public ::testing::Test {
protected:
    void SetUp() override {
        db = platform::Database::open(std::string(ZEPRA_APP_DIR) + "/ZEPRAR11.MDB", false, true);
        platform::ScopedMessageRecorder rec;
        ASSERT_TRUE(objetos.booCargarGestorObjetos(db, "MI_OBJETOS"));
        for (int32_t i = 1; i <= objetos.lngNumObjetos(); ++i) {
            const std::string o = objetos.strNombreObjeto(i);
            vb::Collection lista = vb::Collection::New();
            objetos.ObtenerListaPropiedades(o, lista);
            for (const auto& e : lista) {
                const std::string p = vb::CStr(e.value);
                if (int32_t c = objetos.lngContador(o, p)) propiedades[c] = o + "." + p;
            }
        }
        ASSERT_TRUE(rec.boxes().empty());
    }
    platform::DatabaseRef db;
    clsgestorObjetos objetos;
    std::map<int32_t, std::string> propiedades;  // counter -> object.property
};

TEST_F(DefinicionesImpresion, EveryFieldJoinsTheBoxTableAndCountsAProperty) {
    auto filas = db->query(
        "SELECT C.ID_PAGINA, C.CONTADORPARTIDA, P.PARTIDA FROM MI_DEFIMP_CAMPOS C "
        "LEFT JOIN [PARTIDAS MAESTRO] P ON P.CONTADOR = C.CONTADORPARTIDA");
    ASSERT_GT(filas->recordCount(), 0);
    for (; !filas->eof(); filas->moveNext()) {
        const std::string campo = vb::CStr(filas->value(0)) + " counter " + vb::CStr(filas->value(1));
        ASSERT_FALSE(filas->value(2).isNull()) << campo << " has no row in [PARTIDAS MAESTRO]";
        const int32_t contador = vb::CLng(filas->value(1));
        ASSERT_TRUE(propiedades.count(contador)) << campo << " is no counter of MI_OBJETOS";
        const std::string& prop = propiedades[contador];
        const std::string objeto = prop.substr(0, prop.find('.')), propiedad = prop.substr(prop.find('.') + 1);
        EXPECT_EQ(vb::CLng(filas->value(2)), objetos.lngPartida(objeto, propiedad)) << campo << " " << prop;
    }
}

// The listing of the internet returns keys its rows by the counters of these properties.
TEST_F(DefinicionesImpresion, TheInternetListPrintsTheListingsProperties) {
    std::set<std::string> impresas;
    auto filas = db->query("SELECT CONTADORPARTIDA FROM MI_DEFIMP_CAMPOS WHERE LST_ID = 'LISTADO_INTERNET'");
    for (; !filas->eof(); filas->moveNext()) impresas.insert(propiedades[vb::CLng(filas->value(0))]);
    EXPECT_EQ(impresas,
              (std::set<std::string>{"XMLIMP.XML_NUMERACION", "XMLIMP.XML_NIF", "XMLIMP.XML_NOMBRE",
                                     "XMLIMP.XML_FORMA_PAGO", "XMLIMP.XML_RESULTADO", "XMLIMP.XML_TIPO_RESULTADO"}));
}

TEST_F(DefinicionesImpresion, TheEnginesMessagesExistInBothLanguages) {
    for (const char* codigo : {"IMPRIMIR", "CERRAR", "OBTENER_DECLARACION", "CANCELAR"}) {
        auto fila = db->query("SELECT DES_CAS, DES_EUS FROM MI_MENSAJES_PROIMP WHERE CODIGO = ?", {codigo});
        ASSERT_FALSE(fila->eof()) << codigo;
        EXPECT_FALSE(vb::CStr(fila->value(0)).empty()) << codigo;
        EXPECT_FALSE(vb::CStr(fila->value(1)).empty()) << codigo;
    }
}

// The layout of the internet filing file: every field that takes a value names the counter of
// its object's property; R0 carries the writing's date, time and version, RC only constants
// and the digest.
TEST_F(DefinicionesImpresion, TheFilingFileLayoutCountsThePropertiesItNames) {
    platform::ScopedMessageRecorder rec;
    xmlimg::clsGestor_XML xml;
    ASSERT_TRUE(xml.booCargarFormato(db, "MI_FORMATO_XML"));
    std::set<std::string> fijos = {"FCREAC", "HCREAC", "VERSION", "HASH"};
    for (const char* tipo : {"R0", "RI", "RP", "RC"}) {
        const auto* campos = xml.colCampos(tipo);
        ASSERT_NE(campos, nullptr) << tipo;
        std::set<std::string> nombres;
        for (const auto& c : *campos) {
            const std::string campo = std::string(tipo) + "." + c.strNombre();
            EXPECT_TRUE(nombres.insert(c.strNombre()).second) << campo << " twice";
            if (!c.strVDefecto().empty() || fijos.count(c.strNombre())) continue;
            ASSERT_TRUE(propiedades.count(c.lngContador())) << campo << " counts no property";
            EXPECT_EQ(propiedades[c.lngContador()], c.strObjeto() + "." + c.strPropiedad()) << campo;
        }
        if (std::string(tipo) == "R0") {
            for (const char* n : {"FCREAC", "HCREAC", "VERSION"}) EXPECT_TRUE(nombres.count(n)) << n;
        }
        if (std::string(tipo) == "RC") {
            EXPECT_TRUE(nombres.count("HASH"));
            for (const auto& c : *campos) EXPECT_TRUE(c.strNombre() == "HASH" || !c.strVDefecto().empty());
        }
    }
    EXPECT_TRUE(rec.boxes().empty());
}

// The appeal's printed page shows the guarantee marks that the suspension window asks for, and
// no other: a kind the window offers as one box prints as one mark.
TEST(DefinicionesImpresionDA, TheAppealPrintsTheSuspensionWindowsGuarantees) {
    auto da = platform::Database::open(std::string(ZEPRA_APP_DIR) + "/_DA/DAR11.MDB", false, true);
    auto conjunto = [&](const std::string& sql) {
        std::set<std::string> r;
        auto filas = da->query(sql);
        for (; !filas->eof(); filas->moveNext()) r.insert(vb::CStr(filas->value(0)));
        return r;
    };
    const std::set<std::string> ventana =
        conjunto("SELECT PROPIEDAD FROM INTERFACES_PAN WHERE PANTALLA = 'F_SOL_SUSPENSION' AND CONTROL = 'chk'");
    EXPECT_EQ(ventana.size(), 3u);
    EXPECT_EQ(conjunto("SELECT o.CAMPO FROM OBJETOS o JOIN MI_DEFIMP_CAMPOS c ON c.CONTADORPARTIDA = o.CONTADOR "
                       "WHERE o.OBJETO = 'RECURSO' AND o.TAG = 'F_SOL_SUSPENSION' AND c.ID_PAGINA = 'REP1'"),
              ventana);
}

}  // namespace
