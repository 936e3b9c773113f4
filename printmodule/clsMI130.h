#pragma once
// The processor of one return of a filing run. The run driver gives it the run's managers
// (pointers it keeps for the return and never owns) and the return's number; it checks the
// return's records from the data file against their formats and against the shape of a return
// (first "R01", one "R05"), and loads them into the return's object instances: "R" records by the
// format's map of fields to properties, "P" box records by their box number after the box checks.
//
// Every finding is a line of the run's error file; a member returns False when the return must
// not go on. Each member traps its own failures: a box under its title, then False.
#include <cstdint>
#include <string>
#include <vector>

#include <memory>

#include "files/clsProcesadorFicheros.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Database.h"
#include "printmod/ClsGestorErrores.h"
#include "printmod/clsGestorMensajes.h"
#include "printmod/clsGestorParametros.h"
#include "runtime/Collection.h"
#include "runtime/Currency.h"
#include "tools/clsOlmCode1D.h"

namespace printx {
class ClsProcesadorImpresion;
}
namespace progress {
class clsGestorProgreso;
}
namespace xmlimg {
class clsGestor_XML;
}

namespace printmodule {

class clsTrabajosImpresion;

class clsMI130 {
public:
    clsMI130();
    // Asks the print engine it opened to delete the temporary folders of its documents.
    ~clsMI130();
    clsMI130(const clsMI130&) = delete;
    clsMI130& operator=(const clsMI130&) = delete;

    objects::clsgestorObjetos* clsGestorObjetos = nullptr;
    files::clsProcesadorFicheros* clsProcesadorFicheros = nullptr;  // formats of the data file
    files::clsProcesadorFicheros* clsProcesadorPDF = nullptr;       // formats of the PDF417 payload
    printmod::clsGestorParametros* clsGestorParametros = nullptr;
    printmod::ClsGestorErrores* clsGestorErrores = nullptr;
    printmod::clsGestorMensajes* clsGestorMensajes = nullptr;
    xmlimg::clsGestor_XML* clsGestorXML = nullptr;
    progress::clsGestorProgreso* clsGestorProgreso = nullptr;
    bool booColectiva = false;
    int32_t lngNumeroDeclaracionProceso = 0;
    // The program database the print engine reads its definitions from, and the module's folder
    // (its page images are in "_WMF" there; "OLMPDF.TXT" goes there).
    platform::DatabaseRef objBDPrograma;
    std::string strCarpetaModulo;

    // One return, step by step (format check, reference, record conditions, new return, loading,
    // validation, calculated values, PDF417 payload, internet file, barcodes, copies), with the
    // progress window following; a failed step or the user's cancel skips the rest. Closes with
    // "098" (no failure), or "099" ("111" first when cancelled). True when no step failed.
    bool booProcesarDeclaracion(vb::Collection& p_colRegistros, vb::Collection& p_colValores,
                                const std::string& p_strReferencia, progress::clsGestorProgreso& p_GestorProgreso);
    // The progress the last return reached: 120 with every step done, 150 in an internet run.
    vb::Currency curAvance() const { return m_curAvance; }

    // The steps of a return, in the order the processing runs them.

    // Every record against its format: one "050" line per error of each faulty record.
    bool booComprobarFormatoRegistros(vb::Collection& p_colRegistros, const std::string& p_strReferencia);
    // The first record is "R01" and exactly one record is "R05": a "148" line per failed condition.
    bool booComprobarCondicionesRegistros(vb::Collection& p_colRegistros, const std::string& p_strReferencia);
    // Loads the records into the instances, consuming the collection; the first failure stops
    // it. Boxes whose kind or amount limit failed are written as "148" lines at the end.
    bool booCargarDeclaracion(vb::Collection& p_colRegistros, vb::Collection& p_colDeclaracion,
                              const std::string& p_strReferencia);
    // A "P00IM" value gets its two implied decimals ("...12345" gives "...123.45"); any other
    // kind's value is unchanged.
    std::string strConvertirValorFIC(const std::string& p_strTipo, const std::string& p_strValor);

    // A condition: record type, position (above 0: the record there is of the type), count
    // (position 0: that many records are of the type) and the text naming it.
    bool booAnadirCondicion(const std::string& p_strTipo, int16_t p_intPosicion, int16_t p_intNumero,
                            const std::string& p_strMensaje, vb::Collection& p_colCondiciones);
    bool booVerificarCondiciones(vb::Collection& p_colRegistros, vb::Collection& p_colCondiciones,
                                 const std::string& p_strReferencia);

    // The file text converted by the property's memory type and assigned. A text the amount
    // reader refuses, or a value the object manager refuses, fails with a "148" line.
    bool booAsignarFIC_MEM(objects::clsgestorObjetos& p_GestorObjetos, const std::string& p_strObjeto,
                           const std::string& p_strPropiedad, const std::string& p_strValor,
                           vb::Collection& p_colDeclaracion, const std::string& p_strReferencia = {});

    // The box checks: the length of the value as read against its kind (a "166" warning, never a
    // failure), the kind against the property's external type ("160" entry), the amount against
    // the largest the property's length allows ("157" entry).
    bool booValidarLongitudPartidas(const std::string& p_strValor, const std::string& p_strTipo,
                                    const std::string& p_strPartida, const std::string& p_strReferencia);
    bool booValidarTipoPartidas(const std::string& p_strTipo, const std::string& p_strPartida,
                                const std::string& p_strTipoExterno, vb::Collection& p_colErrores);
    bool booValidarTopesImportes(objects::clsgestorObjetos& p_GestorObjetos, const std::string& p_strObjeto,
                                 const std::string& p_strPropiedad, const std::string& p_strPartida,
                                 const std::string& p_strValor, const std::string& p_strTipo,
                                 vb::Collection& p_colErrores);

    // The printed, payload and internet-file values the data file does not carry, worked out into
    // the return's instances (version and year marks, seal, entry and operation kinds, today's
    // date, literals, phone, bank account, payment form, the internet file's variables). A step
    // that fails shows its box "Obtener Valores Calculados" and is skipped; the result is then
    // False. p_booInternet: the run writes the internet filing file; p_booOlm: key "OLM" of the
    // parameters file is "S".
    bool booObtenerValoresCalculados(vb::Collection& p_colValores, bool p_booInternet, bool p_booOlm);

    // The payload record "PDF130" of the file map under key "1" of p_colPDF (in the host's OEM
    // form unless internet), its copy "OLMPDF.TXT" in the module's folder, and its PDF417
    // pictures in "OTROS"."PDF_BMP_nn". An encoding that fails fails the step.
    bool booObtenerFicheroPDF(vb::Collection& p_colDEC_Valores, bool p_booInternet, bool p_booOLM,
                              vb::Collection& p_colPDF);
    // Its two parts: the record (p_strRegistro receives it), and the symbol made from the record,
    // with the copy once the symbol's file is written.
    bool booObtenerRegistroPDF(vb::Collection& p_colDEC_Valores, bool p_booInternet, bool p_booOLM,
                               vb::Collection& p_colPDF, std::string& p_strRegistro);
    bool booObtenerSimboloPDF(vb::Collection& p_colDEC_Valores, const std::string& p_strRegistro);
    // The record as the copy "OLMPDF.TXT" in the module's folder (a run without the symbol's
    // file keeps it so at once; otherwise the symbol's step does once its file is written).
    void GuardarCopiaPDF(const std::string& p_strRegistro);
    // The three barcode records and pictures into "OTROS"; their picture files handed back. An
    // encoding that fails fails the step. An internet run's copies only name the pictures: they
    // are drawn to check them and not written.
    bool booObtenerCodigosBarras(vb::Collection& p_colValores, bool p_booInternet, std::string& p_strIdentificativo,
                                 std::string& p_strJustificante, std::string& p_strDatosContables);
    // The return added to the internet filing file with the print map of its composed taxpayer
    // copy, whose pages move to a new temporary file that the filing file takes them from.
    bool booAcumularDeclaracionInternet(vb::Collection& p_colPDF);
    // The internet returns of a run: one model "130", one year, one period literal, no taxpayer twice
    // ("110", "005", "109", "108" lines); when they pass, the file's header values from the first
    // return (XML_MODELO, XML_EJERCICIO, XML_COD_PERIODO, XML_ORIGEN, VERSION) by counter.
    bool booValidarModeloEjercicioPeriodoXML(vb::Collection& p_colDatosInternet, vb::Collection& p_colXML);
    // The internet filing file written by the writer, packed; its failure as a "105" (too many
    // returns), "106" (too large) or "107" line.
    bool booGenerarFicheroInternet(const std::string& p_strFichero, vb::Collection& p_colDatosInternet,
                                   vb::Collection& p_colXML);

    // The internet filing sheet: the file's name, shortened name, date, size, the number of returns
    // and the version on the first return; page "13002" for one return, else the header page
    // ("C") and the list page ("L") with one row per return. Printed unless cancelled or, with a
    // preview, declined.
    bool booImprimirHojaInternet(vb::Collection& p_colDatosInternet, printx::ClsProcesadorImpresion& p_objProcImp,
                                 const std::string& p_strReferencia);
    // The listing "LISTADO_INTERNET" of the sheet's list: position, NIF, name, payment form, result
    // and result kind of every return.
    bool booCargarColeccionListado(vb::Collection& p_colDatosInternet, vb::Collection& p_colListado);

    // The copies of the return: the administration copy (pages ADM=S, with the PDF417 symbol,
    // preview when asked and the data file holds one return), the taxpayer copies (NET=N; in an
    // internet run NET=S, composed but not printed, its file and print map kept for the filing
    // file). A declined preview prints nothing and is a failure; no copy is printed whose
    // composing failed.
    bool booImprimirDeclaracion(vb::Collection& p_colValores, const std::string& p_strReferencia,
                                progress::clsGestorProgreso& p_GestorProgreso, bool p_booInternet);
    bool booImprInteresadoAdministracion(bool p_booAdministracion, vb::Collection& p_colValores,
                                         const std::string& p_strReferencia,
                                         progress::clsGestorProgreso& p_GestorProgreso,
                                         printx::ClsProcesadorImpresion& p_objProcImp, bool p_booInternet);
    // The field of the first record of that type; empty when there is none.
    std::string strReferenciaDeclaracion(vb::Collection& p_colRegistros, const std::string& p_strTipoRegistro,
                                         const std::string& p_strTipo);

    // The run's language, a message text in it, and one line of the error file for this return.
    std::string strIdioma();
    std::string strMensaje(const std::string& p_strCodigo, const std::string& p_strTipo);
    void Anotar(const std::string& p_strCodigo, const std::string& p_strTipo, const std::string& p_strTexto,
                const std::string& p_strReferencia);

    // The engine of the copies: made and started at the first copy, unless the run's driver lent
    // one whose print definitions it loaded once for the run.
    std::shared_ptr<printx::ClsProcesadorImpresion> objProcesadorImpresion;
    // The barcode records' formats: loaded at the first return, unless the run's driver lent them.
    std::shared_ptr<tools::clsOlmCode1D> objEtiquetas;
    // The workers of a paper run, lent by its driver when it has more than one: each copy that is
    // a job of its own is then drawn on them and sent in the run's order, and the return's closing
    // lines wait for its copies, holding their place in the error file.
    clsTrabajosImpresion* objTrabajos = nullptr;
    // The return waits for its copies to close; they are all sent (or given up).
    bool booCierrePendiente() const { return m_lngRetencion != 0; }
    bool booCopiasEnviadas() const { return m_intCopiasPorEnviar == 0; }
    // Writes the waiting closing lines in their place; the return's result, as
    // booProcesarDeclaracion gives it when nothing waits.
    bool booCerrarPendiente();

private:
    std::string strTipoRegistro(const std::string& p_strRegistro);
    // A copy handed to the run's workers: its printer chosen and set up here, as the printing of
    // a DOC file does first. False when that failed, as the printing would.
    bool booEncargarCopia(printx::ClsProcesadorImpresion& p_Motor, const std::string& p_strDoc,
                          const std::string& p_strImpresora);
    struct CopiaEncargada;
    // On the program's thread, in the run's order: the copy's boxes shown and its PDF sent, unless
    // the run was cancelled meanwhile; its failure and its cause kept for the closing.
    void EnviarCopia(printx::ClsProcesadorImpresion& p_Motor, CopiaEncargada& p_Copia, bool p_booDibujada);
    // The closing lines: "111" when cancelled, "098" or "099" with the cause, "185" when a copy
    // was not confirmed.
    bool booCerrar(bool p_booCancelado);
    struct Cierre {
        std::string referencia, causa;
        bool correcto = false, sinConfirmar = false;
        std::vector<std::string> barras;  // the barcode pictures the copies draw
    };
    void BorrarBarras();
    Cierre m_Cierre;
    int32_t m_intCopiasPorEnviar = 0;
    int64_t m_lngRetencion = 0;
    bool m_booCanceladoAlEnviar = false;
    bool m_booCopiaFallida = false;
    progress::clsGestorProgreso* m_Progreso = nullptr;  // the window of the return's run

    std::string strCarpeta() const;

    vb::Currency m_curAvance;
    vb::Collection m_colMapaCopia;  // an internet run's taxpayer copy: its print map
    std::string m_strDocCopia;      // and its composed file
};

}  // namespace printmodule
