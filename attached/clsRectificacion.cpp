/*
 * Describes the rectification request to clsDocumentoAdjunto through one ConvenioDocumento, handed
 * over at construction. The public methods then only forward to the base class, so what sets this
 * document apart lies in those values and in the flags of the calculated texts.
 */
#include "attached/clsRectificacion.h"

namespace attached {

namespace {
ConvenioDocumento convenioDocumento() {
    ConvenioDocumento c;
    c.strCodigo = "REC";
    // clsValidaciones chooses its property names by this object name and raises an error for one
    // it doesn't know, so both places have to change together.
    c.strObjeto = "RECTIFICACION";
    c.strTabla = "DA_RECTIFICACION";
    // Prefix and holder together begin the holder's property names, as in "RECT_CON_NIF".
    c.strPrefijo = "RECT_";
    c.strTitular = "CON";
    c.strVentanaPersonas = "F_REC_PERSONAS";
    c.strVentanaPrincipal = "F_RECTIF";
    c.colConexiones = {"CABECERA_RECTIFICACION", "ESCRITO_RECTIFICACION",     "REC_ALEGACION",
                       "REC_DOCUMENTACION",      "PERSONA_CONTRIBUYENTE_REC", "PERSONA_REPRESENTANTE_REC"};
    c.lngTituloValidacion = 4;
    c.strTituloMostrar = "Mostrar Rectificación";
    c.strTituloNuevo = "Nueva Rectificación";
    c.strTituloMEM_BAS = "MEM->BAS";
    c.strTituloValidar = "VALIDAR Rectificación";
    c.strTituloBAS_MEM = "(Rectificación) BAS->MEM";
    return c;
}
}  // namespace

clsRectificacion::clsRectificacion() : clsDocumentoAdjunto(convenioDocumento()) {}

void clsRectificacion::MostrarRectificacion(const std::string& p_strIdioma, const std::string& p_strModelo,
                                            bool p_booPruebas) {
    Mostrar(p_strIdioma, p_strModelo, p_booPruebas);
}

void clsRectificacion::ObtenerValoresCalculados(vb::Collection& p_colDatos, const std::string& p_strIdioma) {
    CalcularTextosCabecera(p_colDatos, p_strIdioma, "Obtener valores calculados", true, true);
}

}  // namespace attached
