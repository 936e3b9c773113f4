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

#include "files/clsProcesadorFicheros.h"
#include "objects/clsgestorObjetos.h"
#include "printmod/ClsGestorErrores.h"
#include "printmod/clsGestorMensajes.h"
#include "printmod/clsGestorParametros.h"
#include "runtime/Collection.h"

namespace printmodule {

class clsMI130 {
public:
    objects::clsgestorObjetos* clsGestorObjetos = nullptr;
    files::clsProcesadorFicheros* clsProcesadorFicheros = nullptr;  // formats of the data file
    files::clsProcesadorFicheros* clsProcesadorPDF = nullptr;       // formats of the PDF417 payload
    printmod::clsGestorParametros* clsGestorParametros = nullptr;
    printmod::ClsGestorErrores* clsGestorErrores = nullptr;
    printmod::clsGestorMensajes* clsGestorMensajes = nullptr;
    bool booColectiva = false;
    int32_t lngNumeroDeclaracionProceso = 0;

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

    // The run's language, a message text in it, and one line of the error file for this return.
    std::string strIdioma();
    std::string strMensaje(const std::string& p_strCodigo, const std::string& p_strTipo);
    void Anotar(const std::string& p_strCodigo, const std::string& p_strTipo, const std::string& p_strTexto,
                const std::string& p_strReferencia);

private:
    std::string strTipoRegistro(const std::string& p_strRegistro);
};

}  // namespace printmodule
