#pragma once
// The shared state of the attached documents' library: the seven managers that its documents,
// windows, validations and printing use, one set per calling thread. PRINCIPAL::Inicializar
// fills it and PRINCIPAL::Finalizar empties it; until then every reference is empty.
#include <memory>

namespace dbase {
class clsInterfazAlmacDAO36;
}
namespace messages {
class clsGestorMensajes;
}
namespace screens {
class clsGestorPantallas;
}
namespace objects {
class clsgestorObjetos;
}
namespace sqlgen {
class clsGestorConexSQL;
}
namespace printx {
class ClsProcesadorImpresion;
}

namespace attached::VARGLOBAL {

struct Contexto {
    std::shared_ptr<dbase::clsInterfazAlmacDAO36> objBDEscritura;  // working database, read-write
    std::shared_ptr<dbase::clsInterfazAlmacDAO36> objBDLectura;    // definitions database, read-only
    std::shared_ptr<messages::clsGestorMensajes> objGestorMensajes;
    std::shared_ptr<screens::clsGestorPantallas> objGestorPantallas;
    std::shared_ptr<objects::clsgestorObjetos> objGestorObjetos;
    std::shared_ptr<sqlgen::clsGestorConexSQL> objGestorConexSQL;
    std::shared_ptr<printx::ClsProcesadorImpresion> objProcesadorImpresion;
};

// The calling thread's set.
Contexto& contexto();

// The managers of the calling thread's set; each raises run-time error 91 while it is empty, so
// a procedure's own trap reports a library that was not started.
dbase::clsInterfazAlmacDAO36& BDEscritura();
dbase::clsInterfazAlmacDAO36& BDLectura();
messages::clsGestorMensajes& GestorMensajes();
screens::clsGestorPantallas& GestorPantallas();
objects::clsgestorObjetos& GestorObjetos();
sqlgen::clsGestorConexSQL& GestorConexSQL();
printx::ClsProcesadorImpresion& ProcesadorImpresion();

}  // namespace attached::VARGLOBAL
