/*
 * Keeps the library's shared managers in one set per thread and gives checked access to them; the
 * accessors return references into that set, so they should not be held beyond Finalizar.
 */
#include "attached/VARGLOBAL.h"

#include "dbase/clsInterfazAlmacDAO36.h"
#include "messages/clsGestorMensajes.h"
#include "objects/clsgestorObjetos.h"
#include "printx/ClsProcesadorImpresion.h"
#include "runtime/Error.h"
#include "screens/clsGestorPantallas.h"
#include "sqlgen/clsGestorConexSQL.h"

namespace attached::VARGLOBAL {

Contexto& contexto() {
    // Built empty on a thread's first call. A set filled on one thread is not seen by another,
    // which needs its own Inicializar.
    thread_local Contexto c;
    return c;
}

dbase::clsInterfazAlmacDAO36& BDEscritura() { return vb::existing(contexto().objBDEscritura); }
dbase::clsInterfazAlmacDAO36& BDLectura() { return vb::existing(contexto().objBDLectura); }
messages::clsGestorMensajes& GestorMensajes() { return vb::existing(contexto().objGestorMensajes); }
screens::clsGestorPantallas& GestorPantallas() { return vb::existing(contexto().objGestorPantallas); }
objects::clsgestorObjetos& GestorObjetos() { return vb::existing(contexto().objGestorObjetos); }
sqlgen::clsGestorConexSQL& GestorConexSQL() { return vb::existing(contexto().objGestorConexSQL); }
printx::ClsProcesadorImpresion& ProcesadorImpresion() { return vb::existing(contexto().objProcesadorImpresion); }

}  // namespace attached::VARGLOBAL
