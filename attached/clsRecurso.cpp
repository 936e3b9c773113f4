/*
 * Describes the appeal to clsDocumentoAdjunto through one ConvenioDocumento and adds what the
 * appeal treats differently: its marks are turned into "X" before printing, and its organ text may
 * stay as typed. The second depends on the model kept by AntesDeMostrar and on a mark already
 * converted, so the order of the steps matters.
 */
#include "attached/clsRecurso.h"

#include "platform/ErrorTrap.h"
#include "runtime/Strings.h"

namespace attached {

namespace {
ConvenioDocumento convenioDocumento() {
    ConvenioDocumento c;
    c.strCodigo = "REP";
    // propiedadesDe in clsValidaciones looks for this same object name.
    c.strObjeto = "RECURSO";
    c.strTabla = "DA_RECURSO";
    c.strPrefijo = "RECU_";
    // Here the holder's names begin with "RECU_REC_", as in "RECU_REC_NIF".
    c.strTitular = "REC";
    c.strVentanaPersonas = "F_RECU_PERSONAS";
    c.strVentanaPrincipal = "F_RECURSO";
    c.colConexiones = {"RECURSO_REPOSICION",
                       "RECURSO_IDENTIFICACION",
                       "RECURSO_SOLICITUD",
                       "RECURSO_ALEGACION",
                       "RECURSO_DOCUMENTACION",
                       "PERSONA_RECURRENTE_RECURSO",
                       "PERSONA_REPRESENTANTE_RECURSO"};
    c.lngTituloValidacion = 2;
    c.booRecurso = true;
    c.strTituloMostrar = "Mostrar Recurso";
    c.strTituloNuevo = "Nuevo Recurso";
    c.strTituloMEM_BAS = "(Recurso)MEM->BAS";
    c.strTituloValidar = "VALIDAR Recurso";
    c.strTituloBAS_MEM = "(Recurso) BAS->MEM";
    return c;
}

// The marks that print as "X": the contested act's, then the guarantee's.
const char* const kMarcas[] = {"RECU_LIQ_ING_DEV", "RECU_PROV_APRE", "RECU_EMBARGOS", "RECU_VALORACION",
                               "RECU_COMPENSA",    "RECU_SANCION",   "RECU_OTROS",    "RECU_DEPOSITO",
                               "RECU_AVAL",        "RECU_FIANZA",    "RECU_SEGURO"};
}  // namespace

clsRecurso::clsRecurso() : clsDocumentoAdjunto(convenioDocumento()) {}

void clsRecurso::MostrarRecurso(const std::string& p_strIdioma, const std::string& p_strModelo, bool p_booPruebas) {
    Mostrar(p_strIdioma, p_strModelo, p_booPruebas);
}

// While no model has been stored, m_strModelo is empty and the organ is calculated.
void clsRecurso::AntesDeMostrar(const std::string& p_strModelo) { m_strModelo = p_strModelo; }

// " s " becomes "X" and "N" becomes empty. An "X" is not "S" either, so the values must come in as
// stored: a second pass over the same collection would clear the marks.
void clsRecurso::BooleanToCheck(const std::string& p_strPropiedad, vb::Collection& p_colDatos) {
    platform::trapShow("BooleanToCheck", [&] {
        Escribir(p_colDatos, p_strPropiedad, vb::trimKey(strLeer(p_colDatos, p_strPropiedad)) == "S" ? "X" : "");
    });
}

void clsRecurso::ObtenerValoresCalculados(vb::Collection& p_colDatos, const std::string& p_strIdioma) {
    platform::trapShow("Tratar", [&] {
        // BooleanToCheck traps its own failures, so one unreadable mark does not stop the rest.
        for (const char* marca : kMarcas) BooleanToCheck(marca, p_colDatos);
    });
    // With models 200 and 220 an act that is no liquidation keeps the organ as typed.
    bool organoPropio = false;
    platform::trapShow("Tratar", [&] {
        // Compares with "X" and so has to follow the conversion above. Model 200 with "N" in this
        // mark gives true, and the last argument below becomes false.
        organoPropio = (m_strModelo == "200" || m_strModelo == "220") && strLeer(p_colDatos, "RECU_LIQ_ING_DEV") != "X";
    });
    CalcularTextosCabecera(p_colDatos, p_strIdioma, "Tratar", false, !organoPropio);
}

}  // namespace attached
