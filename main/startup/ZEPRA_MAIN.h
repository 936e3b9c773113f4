#pragma once
// The main program's global component set and the functions its windows and record classes
// share: message look-up, one row of a named SQL connection into an object instance, error
// lists turned into error-tree entries, the first error shown, whether a return exists, the
// program-file installation step and the code lists.
//
// The start-up creates and loads the members one by one; LiberarGlobales releases them (a member
// never created is skipped), and the last reference of each runs its own end (the network
// manager then drops its locks and its marker file). Each shared function traps its own
// failures, shows their description in an information box under its own title and answers its
// failure value (False, -1 or the empty text); LiberarGlobales and booCargarListas show no box.
#include <cstdint>
#include <memory>
#include <string>

#include "backup/ClsConversionBD.h"
#include "dbase/clsInterfazAlmacDAO36.h"
#include "errors/clsGestorErrores.h"
#include "errors/clsListaErrores.h"
#include "files/clsProcesadorFicheros.h"
#include "main/startup/clsGestorRed.h"
#include "messages/clsGestorMensajes.h"
#include "objects/clsgestorObjetos.h"
#include "rules/clsGesVal130.h"
#include "runtime/Collection.h"
#include "screens/clsGestorPantallas.h"
#include "sqlgen/clsGestorConexSQL.h"

namespace startup::ZEPRA_MAIN {

using ListaErroresRef = std::shared_ptr<errors::clsListaErrores>;
using AlmacenRef = std::shared_ptr<dbase::clsInterfazAlmacDAO36>;

// The object manager loaded from "OBJETOS" of the program database.
extern std::shared_ptr<objects::clsgestorObjetos> gobjGestorObjetos;
// The screens manager: created at start-up whatever happened before, loaded from the program
// database later.
extern std::shared_ptr<screens::clsGestorPantallas> gobjGestorPantallas;
// The SQL connection manager loaded from the program database.
extern std::shared_ptr<sqlgen::clsGestorConexSQL> gobjGestorConexSQL;
// The rules of model 130 on gobjGestorObjetos with "DECLARANTE" and "DEC130".
extern std::shared_ptr<rules::clsGesVal130> gobjGesVal130;
// The message catalogue over the program database, group "CON" held in memory.
extern std::shared_ptr<messages::clsGestorMensajes> gobjGestorMensajes;
// The program database (read-only, shared) and the working database (read-write, shared).
extern AlmacenRef gobjBDLectura;
extern AlmacenRef gobjBDEscritura;
// The network manager, holding the shared-access connection.
extern std::shared_ptr<clsGestorRed> gobjGestorRed;
// The error registry over "LISTA_ERRORES", "MAESTRO_OBJETOS" and "OBJETOS".
extern std::shared_ptr<errors::clsGestorErrores> gobjGestorErrores;
// The record-format processor loaded with "MI_FORMATO_ENTRADA".
extern std::shared_ptr<files::clsProcesadorFicheros> gobjProcesadorFicheros;
// The database converter with the tables of the working database registered.
extern std::shared_ptr<backup::ClsConversionBD> gobjConversionBD;
// The code lists "ERRORES", "PERIODOS" and "MESES": entries keyed "K_" + code, each holding
// "CODIGO", "DES_CAS" and "DES_EUS". Nothing until loaded.
extern vb::Collection gcolListas;
// The working folder: the program folder (local installation) or the shared folder (network).
extern std::string gstrCarpetaTrabajo;

// Releases every member, each on its own (a failure of one does not stop the next); the
// working folder stays.
void LiberarGlobales();
// The end on a request of the system: both databases closed (whoever else holds them), then
// every member released, the network manager's locks and marker file with it.
void TerminarPorPeticion();
// Runs the program-file installation (clsInstalacion); False when it failed.
bool booCompletarInstalacionFicheros();
// Loads the three code lists from the program database into gcolListas, each only when the
// one before it loaded; False at the first that fails (the later ones are not loaded).
bool booCargarListas();
// Reads the row of a one-table SQL connection for the instance's key into the instance, from
// p_objBD or, when none is given, the working database. False when no row is found (the
// instance is then unchanged) or a step fails.
bool booRecuperarDatosConexion(const std::string& p_strConexion, vb::Collection& p_colDatos,
                               const AlmacenRef& p_objBD = nullptr);
// The message's text; empty when the catalogue has none (a group held in memory shows its own
// box for a missing code) or after a failure.
std::string varObtenerMensaje(const std::string& p_strObjeto, int32_t p_lngCodigo, const std::string& p_strIdioma);
// Disables the control of the form bound to the object's property in the screen's interface
// (pale yellow, out of the tab order). False after a failure.
bool booDesHabilitarControl(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                            const std::shared_ptr<platform::Form>& p_Form, const std::string& p_strInterfaz);
// Moves the list's grave errors, then its warnings, each kind in the order the list hands them
// out, into p_col as error-tree entries (unkeyed collections of the error's text, the field's
// description and the field's value, in the language, each in its place even when empty, and
// for a warning a fourth text, the warning kind "AVISO") and removes them from the list; messages stay.
// A generic field gives neither a description nor a value. False when a step failed.
bool booObtenerColeccion(ListaErroresRef& p_objListaErrores, std::string& p_strIdioma, vb::Collection& p_col);
// 1-based position of the first error of that object, field and code (texts compared exactly);
// -1 when there is none.
int16_t intPosicionError(ListaErroresRef& p_objListaErrores, std::string& p_strObjeto, std::string& p_strCampo,
                         int32_t& p_lngCodigo);
// Shows the message of the list's first grave error in a warning box under the title and puts
// the erroneous field's name into p_strCampo; nothing when the list has none.
void MostrarPrimerError(ListaErroresRef& p_objListaErrores, const std::string& p_strIdioma,
                        const std::string& p_strTitulo, std::string& p_strCampo);
// What a failed validation found, told to the user: a grave error shows the first one
// (MostrarPrimerError) and answers False; warnings alone show their texts, in the language, in
// one information box and answer True, as a warning does not stop a save. A list with neither
// shows nothing and answers False.
bool booMostrarHallazgos(ListaErroresRef& p_objListaErrores, const std::string& p_strIdioma,
                         const std::string& p_strTitulo, std::string& p_strCampo);
// Whether the working database holds a return of the taxpayer, year and period; the values are
// bound as parameters.
bool booExisteDeclaracion(std::string& p_strNif, int32_t& p_lngEjercicio, std::string& p_strPeriodo);

}  // namespace startup::ZEPRA_MAIN
