/*
 * Describes the reply to a request to clsDocumentoAdjunto through one ConvenioDocumento, handed
 * over at construction; the public methods only forward to the base class. The code and table
 * speak of the request, while the object and its properties carry the name of the reply.
 */
#include "attached/clsRequerimiento.h"

namespace attached {

namespace {
ConvenioDocumento convenioDocumento() {
    ConvenioDocumento c;
    c.strCodigo = "REQ";
    // clsValidaciones knows this document as "CONTESTACION", not by its code or table, and raises
    // an error for any other name.
    c.strObjeto = "CONTESTACION";
    c.strTabla = "DA_REQUERIMIENTO";
    // With the holder below this begins names such as "CONT_CON_NIF".
    c.strPrefijo = "CONT_";
    c.strTitular = "CON";
    c.strVentanaPersonas = "F_REQ_PERSONAS";
    c.strVentanaPrincipal = "F_REQUER";
    c.colConexiones = {"CABECERA_REQUERIMIENTO", "CONTESTACION_REQUERIMIENTO", "REQ_ALEGACION",
                       "REQ_DOCUMENTACION",      "PERSONA_CONTRIBUYENTE_REQ",  "PERSONA_REPRESENTANTE_REQ"};
    c.lngTituloValidacion = 3;
    c.strTituloMostrar = "Mostrar Requerimiento";
    c.strTituloNuevo = "Nuevo Requerimiento";
    c.strTituloMEM_BAS = "MEM->BAS";
    c.strTituloValidar = "VALIDAR Requerimiento";
    c.strTituloBAS_MEM = "(Requerimiento) BAS->MEM";
    return c;
}
}  // namespace

clsRequerimiento::clsRequerimiento() : clsDocumentoAdjunto(convenioDocumento()) {}

void clsRequerimiento::MostrarRequerimiento(const std::string& p_strIdioma, const std::string& p_strModelo,
                                            bool p_booPruebas) {
    Mostrar(p_strIdioma, p_strModelo, p_booPruebas);
}

void clsRequerimiento::ObtenerValoresCalculados(vb::Collection& p_colDatos, const std::string& p_strIdioma) {
    CalcularTextosCabecera(p_colDatos, p_strIdioma, "Tratar", true, true);
}

}  // namespace attached
