#pragma once
// The driver of one filing run: the run's services (parameters, data-file formats, objects,
// error file, PDF417 formats, internet-file writer, messages) set up from the program database,
// the check of the data file, copies of the run's files beside the module (OLMPAR.TXT,
// OLMDAT.TXT, OLMERR.TXT), and the data file read line by line and cut into returns (an "R01"
// record opens one), each numbered from 1 and handed to a new return processor. The error file
// opens with "094" and closes with "101", or "102" when any return failed or was cancelled.
//
// Every step traps its own failures (a box under its title) and the run goes on as far as it
// can; booRealizarDeclaraciones tells whether the run ended with "101".
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "files/clsProcesadorFicheros.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Database.h"
#include "printmod/ClsGestorErrores.h"
#include "printmod/clsGestorMensajes.h"
#include "printmod/clsGestorParametros.h"
#include "printmodule/clsTrabajosImpresion.h"
#include "runtime/Collection.h"
#include "tools/clsOlmCode1D.h"
#include "xmlimg/clsGestor_XML.h"

namespace printx {
class ClsProcesadorImpresion;
}
namespace progress {
class clsGestorProgreso;
}

namespace printmodule {

class clsMI130;

class clsMain {
public:
    // p_strLineaComandos: the parameters file's path; p_strCarpetaModulo: the module's folder.
    clsMain(platform::DatabaseRef p_BD, std::string p_strLineaComandos, std::string p_strCarpetaModulo);
    // Asks the sheet's print engine to delete the temporary folders of its documents.
    ~clsMain();
    clsMain(const clsMain&) = delete;
    clsMain& operator=(const clsMain&) = delete;

    void lngNumeroDeclaracionProceso(int32_t p_lngNumero) { m_lngNumeroDeclaracionProceso = p_lngNumero; }
    // The whole run. True when it ended with "101": set-up, data file and every return went
    // through. False after a failed set-up, a missing data file, an entry window not accepted,
    // or a run that ended with "102".
    bool booRealizarDeclaraciones(progress::clsGestorProgreso& p_GestorProgreso);

private:
    bool booInicializarObjetos();
    // p_strDetalle: what the box added to the message of a missing data file.
    bool booExisteFicheroDatos(std::string& p_strDetalle);
    // True when the path names the run's data or parameters file.
    bool booFicheroDelProceso(const std::string& p_strFichero);
    // False when the error file would be the run's data or parameters file, or its name climbs out of
    // its folder.
    bool booFicheroErroresAdmisible(const std::string& p_strFichero);
    // An error file that cannot be made stops the run, which then writes nothing to it.
    void ComprobarFicheroErrores(const std::string& p_strFichero);
    bool m_booFicheroErroresImposible = false;
    // A language other than "C" and "E" is taken as Spanish ("C"), and the error file says so.
    void ComprobarIdioma();
    // The internet file's name stays in its folder and names none of the run's own files; an
    // earlier file under a name of the model's extension is removed. False (the reason kept)
    // otherwise.
    bool booPrepararFicheroInternet();
    // A run that could not start: when the error file's path is known (and admissible), the
    // error file holds the reason under that code and kind and ends with "102". False when the
    // path is not known or the file could not be written.
    bool AnotarRunSinProceso(const std::string& p_strCodigo, const std::string& p_strTipo,
                             const std::string& p_strMotivo);
    bool booLeerFicheroDatos(progress::clsGestorProgreso& p_GestorProgreso);
    // The "R01" records of the data file: each opens a return.
    int64_t lngContarDeclaraciones(const std::string& p_strFichero);
    // The internet stage: the returns' model, year and period, the file's extension against the
    // model ("161"), and the file itself. The filing sheet is not printed by this build.
    // Hands a return processor the run's services.
    void PrepararProcesador(clsMI130& p_mi, progress::clsGestorProgreso& p_GestorProgreso);
    bool booEtapaInternet(vb::Collection& p_colDatosInternet, progress::clsGestorProgreso& p_GestorProgreso);
    bool booTratarDeclaracion(vb::Collection& p_colLineas, vb::Collection& p_colValores,
                              progress::clsGestorProgreso& p_GestorProgreso, bool p_booColectiva);
    // The returns whose copies were with the workers and are all sent now are closed, in the
    // run's order; with p_booTodos every copy is sent first (given up after a cancel). False when
    // one of them failed.
    bool booCerrarPendientes(progress::clsGestorProgreso& p_GestorProgreso, bool p_booTodos);
    std::string strVersion() const;
    std::string strMensaje(const std::string& p_strCodigo, const std::string& p_strTipo);

    platform::DatabaseRef m_BD;
    std::string m_strLineaComandos, m_strCarpetaModulo;
    printmod::clsGestorParametros m_objGestorParametros;
    files::clsProcesadorFicheros m_objProcesadorFicheros;
    objects::clsgestorObjetos m_objGestorObjetos;
    printmod::ClsGestorErrores m_objGestorErrores;
    files::clsProcesadorFicheros m_objProcesadorPDF;
    xmlimg::clsGestor_XML m_objGestorXML;
    printmod::clsGestorMensajes m_objGestorMensajes;
    std::shared_ptr<printx::ClsProcesadorImpresion> m_objProcesadorImpresion;  // the sheet's
    std::shared_ptr<tools::clsOlmCode1D> m_objEtiquetas;                       // the barcode records' formats
    // A paper run's workers, when it has more than one, and its returns waiting for their copies.
    std::deque<std::unique_ptr<clsMI130>> m_colPendientes;
    std::unique_ptr<clsTrabajosImpresion> m_objTrabajos;  // ends before the returns it draws for
    bool m_booPendienteFallida = false;                   // a return closed late failed
    bool m_booAceptado = true;
    std::string m_strMotivoFallo;        // why the set-up failed, as its box said
    std::string m_strIdiomaDesconocido;  // the language asked for, quoted, when it is not known
    int32_t m_lngNumeroDeclaracionProceso = 0;
    int32_t m_lngDeclaraciones = 0;
};

}  // namespace printmodule
