// The error registry over the program database that the build assembles.
#include <gtest/gtest.h>

#include "errors/clsGestorErrores.h"
#include "errors/clsListaErrores.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "runtime/Variant.h"

using namespace errors;

namespace {

struct ErrorEsperado {
    int32_t codigo;
    const char* objeto;
    const char* campo;
};

// Every error the main program's validations raise, with an object and field it is raised on.
const ErrorEsperado kErrores[] = {
    {1, "DECLARANTE", "NIF"}, {2, "DEC130", "$GENERAL"},   {3, "DECLARANTE", "NOMBRE"},  {4, "DEC130", "$GENERAL"},
    {7, "DECLARANTE", "NIF"}, {8, "DECLARANTE", "NIF"},    {9, "DECLARANTE", "ENTIDAD"}, {9, "DECLARANTE", "SUCURSAL"},
    {9, "DECLARANTE", "DC"},  {9, "DECLARANTE", "CUENTA"}, {16, "DEC130", "$GENERAL"},   {18, "DEC130", "$GENERAL"},
};

// Every error of the list found, in both languages, as the validations raise it.
void ComprobarErrores(bool compartida, const platform::DatabaseRef& conexion, const std::string& programa) {
    platform::ScopedMessageRecorder boxes;
    auto gestor = std::make_shared<clsGestorErrores>();
    gestor->strTablaErrores("LISTA_ERRORES");
    gestor->strTablaMaestroObjetos("MAESTRO_OBJETOS");
    gestor->strTablaObjetos("OBJETOS");
    gestor->strBDL(programa);
    ASSERT_TRUE(compartida ? gestor->booInicializar(conexion) : gestor->booInicializar());

    std::string declarante = "DECLARANTE", dec130 = "DEC130";
    ASSERT_TRUE(gestor->objDefObjeto(declarante));
    ASSERT_TRUE(gestor->objDefObjeto(dec130));
    EXPECT_LT(gestor->objDefObjeto(declarante)->lngOrden(), gestor->objDefObjeto(dec130)->lngOrden());

    auto lista = gestor->objCrearListaErrores();
    for (const auto& e : kErrores) {
        auto def = gestor->objDefError(e.codigo);
        ASSERT_TRUE(def) << e.codigo;
        EXPECT_FALSE(def->strDesCas().empty()) << e.codigo;
        EXPECT_FALSE(def->strDesEus().empty()) << e.codigo;
        EXPECT_NE(def->strDesCas(), def->strDesEus()) << e.codigo;
        EXPECT_FALSE(clsDefError::strClaseTipo(def->strTipo()).empty()) << e.codigo;
        std::string objeto = e.objeto, campo = e.campo, vacio, valor, valorAd, complemento;
        EXPECT_TRUE(lista->booAgregarError(e.codigo, objeto, 0, campo, vacio, 0, 0, valor, valorAd, complemento,
                                           vb::Collection(), true))
            << e.codigo << " " << e.objeto << "." << e.campo;
    }
    EXPECT_TRUE(boxes.boxes().empty());
}

// Read by its path, and through the program's own connection as the start-up reads it, which the
// registry leaves open behind it.
TEST(BaseDatosPrograma, HoldsEveryErrorTheValidationsRaise) {
    const std::string programa = std::string(ZEPRA_APP_DIR) + "/ZEPRAR11.MDB";
    for (bool compartida : {false, true}) {
        SCOPED_TRACE(compartida ? "through the program's connection" : "by its path");
        platform::DatabaseRef conexion = compartida ? platform::Database::open(programa, false, true) : nullptr;
        ComprobarErrores(compartida, conexion, programa);
        if (compartida) { EXPECT_GT(vb::CLng(conexion->scalar("SELECT COUNT(*) FROM LISTA_ERRORES", {})), 0); }
    }
}

}  // namespace
