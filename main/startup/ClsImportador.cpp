#include "main/startup/ClsImportador.h"

#include <cstdlib>
#include <vector>

#include "common/UTL_FIC.h"
#include "dbase/clsInterfazAlmacDAO36.h"
#include "main/startup/clsObtenerBdAnterior.h"
#include "platform/Database.h"
#include "platform/ErrorTrap.h"
#include "platform/Transaction.h"
#include "runtime/Error.h"

namespace startup {

namespace {

const char* const kTitulo = "Recuperar todos los declarantes";

// Appends every row of the origin's query to the destination's table, column by column name.
void AgregarFilas(platform::Database& p_origen, platform::Database& p_destino, const std::string& p_strConsulta,
                  const std::string& p_strTabla) {
    auto filas = p_origen.query(p_strConsulta);
    std::string columnas, marcas;
    for (const auto& nombre : filas->fieldNames()) {
        // A name from last year's file is quoted as a name; one that could end the quoting is refused.
        if (nombre.find(']') != std::string::npos) vb::raise(3127, "Nombre de campo no válido: " + nombre);
        columnas += (columnas.empty() ? "[" : ", [") + nombre + "]";
        marcas += marcas.empty() ? "?" : ", ?";
    }
    const std::string sql = "INSERT INTO [" + p_strTabla + "] (" + columnas + ") VALUES (" + marcas + ")";
    for (; !filas->eof(); filas->moveNext()) {
        platform::Params valores;
        for (int i = 0; i < filas->fieldCount(); ++i) valores.add(filas->value(i));
        p_destino.execute(sql, valores);
    }
}

}  // namespace

std::string strCarpetaAnteriorDefecto() {
    const char* home = std::getenv("HOME");
    return UTL_FIC::strComponerRuta(home && *home ? home : ".", "OLM/MOD_130/2011");
}

bool ClsImportador::booRecuperarDeclarantes() {
    std::string strBD;
    if (!platform::trapShow(kTitulo, [&] {
            clsObtenerBdAnterior localizador;
            localizador.strBaseDatosEscritura = strNombreBaseDatosAnterior;
            localizador.strRutaInstalacionDefecto = strCarpetaAnteriorDefecto();
            localizador.StrFicheroINI = "ZEPRA_2010.ini";
            localizador.strTituloAplicacion = "Modelo 130";
            localizador.colCodigos.Add(std::string("KALC"));
            localizador.booObtenerBdEjAnterior(strBD);
        }))
        return false;
    if (strBD.empty()) return true;
    bool booCorrecto = false;
    platform::trapShow(kTitulo, [&] {
        dbase::clsInterfazAlmacDAO36 anterior;
        bool booCancelado = false;
        if (!anterior.booModoExclusivo(strBD, booCancelado) || booCancelado) return;
        if (!anterior.booConectar(strBD, true, true)) return;
        auto destino = platform::Database::open(strBaseDestino);
        platform::Transaction transaccion(destino, platform::Transaction::Kind::Immediate);
        AgregarFilas(*anterior.Dtb(), *destino, "SELECT * FROM PERSONAS", "PERSONAS");
        AgregarFilas(*anterior.Dtb(), *destino, "SELECT NIF, ENTIDAD, SUCURSAL, DC, CUENTA FROM DECLARANTES",
                     "DECLARANTES");
        transaccion.commit();
        booCorrecto = true;
    });
    return booCorrecto;
}

}  // namespace startup
