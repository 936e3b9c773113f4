/*
 * Writes and reads the bank account of one stored return. To write, the object's fields are packed
 * into an object set, the connection manager makes the UPDATE from it, and Grabacion::booEjecutar
 * runs it; to read, the caller's object set is filled through the same connection.
 */
#include "main/returns/ClsObjGrabarDatosBanco.h"

#include "main/returns/Grabacion.h"
#include "main/startup/ZEPRA_MAIN.h"
#include "platform/ErrorTrap.h"

namespace returns {

namespace {

namespace Z = startup::ZEPRA_MAIN;
const char* const kConexion = "DATOS_BANCARIOS";

}  // namespace

bool ClsObjGrabarDatosBanco::booMEM_BAS() {
    return platform::trapShowOr("MEM->BAS", false, [&] {
        vb::Collection declaracion = vb::Collection::New();
        declaracion.Add(lngEjercicio, "EJERCICIO");
        declaracion.Add(strPeriodo, "PERIODO");
        declaracion.Add(lngContador, "CONTADOR");
        declaracion.Add(strCuenta, "CUENTA");
        declaracion.Add(strEntidad, "ENTIDAD");
        declaracion.Add(strDC, "DC");
        declaracion.Add(strSucursal, "SUCURSAL");
        vb::Collection declarante = vb::Collection::New();
        declarante.Add(strNif, "NIF");
        vb::Collection conjunto = Grabacion::colConjunto({{"DEC130", declaracion}, {"DECLARANTE", declarante}});
        vb::Collection sentencias = vb::Collection::New();
        if (!vb::existing(Z::gobjGestorConexSQL)
                 .booGenerarUPDATE(kConexion, conjunto, vb::existing(Z::gobjGestorObjetos), sentencias) ||
            sentencias.Count() != 1)
            return false;
        // An UPDATE that matches no row comes back False, with its box, so an account for a return
        // deleted in the meantime is not reported as saved.
        return Grabacion::booEjecutar(vb::CStr(sentencias.Item(1)), true, false);
    });
}

bool ClsObjGrabarDatosBanco::booBAS_MEM(vb::Collection& p_colDatos) {
    return platform::trapShowOr("(cabecera declaración) BAS->MEM", false,
                                [&] { return Z::booRecuperarDatosConexion(kConexion, p_colDatos); });
}

}  // namespace returns
