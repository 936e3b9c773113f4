#pragma once
// The filing driver: the filing run of the returns chosen in the filing manager's list or of
// the one return of the entry window (options, loading and recalculation, validation into the
// error tree, payment method, the data, parameters and marks files, the print module started
// and waited for, its error file, the filed marks and the copies of the run's files beside the
// program), the check of a selection before a run and the change of a listed return's payment
// method. It works on the main program's global components (object manager, model rules, error
// registry, record-format processor, program and working databases).
//
// What the print module would refuse of a return is found before it starts and listed in the
// error tree as grave errors of that return (main/filing/ValidacionModulo.h). The stored bank
// data of the returns and their filed marks change only after the print module has reported a
// complete run; a cancelled or failed run leaves the working database and the earlier internet
// file as they were.
//
// Failures: each procedure shows its own errors in an information box under its title
// ("Realizar Presentacion", "Crear Fichero", "Cargar MAC", "Recuperar partidas", "Guardar
// Registros", "Nombre de Fichero Internet", " Hay Error Grave", "Actualizar Tabla", ...) and
// answers its failure value. A return whose records cannot all be built writes nothing; an
// error file that does not prove a complete run counts as a grave error.
#include <cstdint>
#include <string>
#include <vector>

#include "errors/clsListaErrores.h"
#include "filing/ParametrosImpresion.h"
#include "filing/Presentacion.h"
#include "filing/VentanasPresentacion.h"
#include "filing/clsGesPresentacion.h"
#include "main/startup/FicherosPrograma.h"
#include "runtime/Collection.h"
#include "runtime/Currency.h"

namespace presentacion {

class ClsPresentacion : public filing::Presentacion {
public:
    ClsPresentacion();

    std::string strIdioma = "C";
    bool booNorteLoMostrado = false;

    // Checks a selection before a run of the kind: in an internet run one year and one period
    // (message "VAL" 9 for each that differs), no taxpayer twice in a row (16), at most 100 rows
    // (11); any run at least one row (10); in an internet run of several rows, every return paid
    // by payment letter at most 99999999.99 (21). p_booPantalla: the data of one return from
    // its window (no check is made). The texts go into p_colErrores; True when none was added.
    bool booValidarSeleccion(vb::Collection& p_colDatos, const std::string& p_strTipo, vb::Collection& p_colErrores,
                             bool p_booPantalla);
    bool booValidarSeleccion(vb::Collection& p_colDatos, const std::string& p_strTipo,
                             vb::Collection& p_colErrores) override {
        return booValidarSeleccion(p_colDatos, p_strTipo, p_colErrores, false);
    }
    // The filing run of the kind ("P" print, "I" internet file). A selection run hands the
    // manager's rows and the manager; a single-return run hands the data set of "DECLARANTE"
    // and "DEC130" and no manager (p_objPresentacion null): the run makes its own and releases
    // it. p_booRefresh: the returns' stored data changed and the list should be reloaded. True
    // when the print module reported a complete run and every return was marked as filed.
    bool booRealizarPresentacion(vb::Collection& p_colDatos, const std::string& p_strTipo, bool& p_booRefresh,
                                 std::shared_ptr<filing::clsGesPresentacion>& p_objPresentacion);
    bool booRealizarPresentacion(vb::Collection& p_colSeleccion, const std::string& p_strTipo, bool& p_booRefrescar,
                                 filing::clsGesPresentacion& p_objGesPresentacion) override;
    // Changes the payment method of a listed return in the manager's change window; a return
    // with nothing to pay only gets the message "M_MENSAJE3". True then, or when the change was
    // accepted and stored.
    bool booModificarFormaPago(filing::clsGesPresentacion& p_objGesPresentacion, vb::Collection& p_colFila) override;
    // The payment-method notice of an internet run of one return (total above 0): offers the
    // taxpayer's account; an accepted account goes into the data set's return. p_booCancelado:
    // the user closed the notice without accepting; p_booModificado: the account was changed
    // there. True, or empty when the amount cannot be paid by payment letter or a step failed.
    vb::Variant varAvisoInternetDatosBancarios(filing::clsGesPresentacion& p_objGesPresentacion,
                                               vb::Collection& p_colDatos, bool& p_booCancelado, bool& p_booModificado,
                                               filing::Progreso* p_frmProgreso);
    // Counts the rows with an amount to pay: by direct debit (their taxpayer has a bank entity)
    // and by payment letter.
    void CalcularFormaPago(int16_t& p_intDomiciliacion, int16_t& p_intCartaPago, const vb::Collection& p_colDatos);
    // Writes the deferral, then the debt choice into the data set's return.
    void AsignarValorAplazamientoDeuda(vb::Collection& p_colDatos, const std::string& p_strDeuda,
                                       const std::string& p_strAplazamiento);
    // The amount of a list row: its screen text ("1.234,50"); empty is 0.
    static vb::Currency curImporteFila(const vb::Collection& p_colFila);

    // Section "Parametros" of the parameters file, keys 1 to 10 in order, from the run's files,
    // its kind ("P" print, "I" internet) and the accepted options.
    void EscribirFicheroParametros(const std::string& p_strFicheroParametros, const std::string& p_strFicheroDatos,
                                   const std::string& p_strFicheroErrores, const std::string& p_strTipo,
                                   const filing::ParametrosImpresion& p_objOpciones);
    // Appends the records of one return (data set of "DECLARANTE", "DEC130" and "OTROS") to the
    // data file: True when every record was built and written; otherwise nothing is written.
    bool booCrearFichero(vb::Collection& p_colDatos, const std::string& p_strFichero, const std::string& p_strTipo);
    // Whether the named instance of the data set holds a bank entity.
    bool booHayDatosBancarios(vb::Collection& p_colDatos, const std::string& p_strObjeto);
    // The proposed internet file name in "NorteLo" of the program folder (made when missing),
    // from the year, the period code ("1T", "12M", ...), the number of returns, the model and
    // the tax identifier (trimmed in place); empty when the arguments are not acceptable.
    std::string strObtenerNombreFicheroInternet(int16_t p_intEjercicio, const std::string& p_strPeriodo,
                                                int32_t p_lngNumDeclaraciones, const std::string& p_strModelo,
                                                std::string& p_strNif);
    // True (the run failed) unless every line of the error file reads by the format "ERROR" of
    // MI_FORMATO_LOG, none is of kind "GRV" or carries the code "099", "102" or "111", and the
    // last one carries the closing code "101". An empty or missing file is a failure.
    bool booHayErrorGrave(const std::string& p_strFichero);
    // Marks the row's return as filed (date, time, kind, direct debit by the entity: "E" takes
    // the row's). The values are bound; an update that matches no row is reported and False.
    bool booActualizarTabla(const vb::Collection& p_colFila, const std::string& p_strTipo,
                            const std::string& p_strEntidad);
    // Puts a return's validation errors into the manager's error tree: the group "K_" and the
    // position (caption: the two parts joined by a blank, expanded, "INFORMATIVO") is made unless
    // it exists, then the list's errors go under it.
    void MostrarMensajesError(filing::clsGesPresentacion& p_objGesPresentacion,
                              std::shared_ptr<errors::clsListaErrores>& p_objListaErrores,
                              const std::string& p_strParte1, const std::string& p_strParte2, int32_t p_lngPosicion,
                              bool p_booExisteGrupo);
    // Copies the source over the target; the source is deleted only after a successful copy.
    // Shows nothing: empty, or the target and the cause of a copy that failed.
    std::string MoverFichero(const std::string& p_strOrigen, const std::string& p_strDestino);

private:
    // Whether a return paid by payment letter may be paid: its amount (row p_lngPosicion, or the
    // return of the data set with p_booPantalla) at most 99999999.99; message 20 for one return,
    // 21 for several.
    bool booValidarDeudaTributaria(bool p_booDomiciliada, const vb::Collection& p_colDatos,
                                   int32_t p_lngNumDeclaraciones, vb::Collection& p_colErrores, bool p_booPantalla,
                                   int32_t p_lngPosicion);
    // Refuses the return when a text of its data cannot be printed or filed as it is.
    void ComprobarTextos(vb::Collection& p_colDatos, const vb::Collection& p_colMAC);
    bool booCargarMAC(vb::Collection& p_colDatos, vb::Collection& p_colMAC);
    bool booRecuperarPartidas(const std::string& p_strObjeto, vb::Collection& p_colDatos,
                              std::vector<std::string>& p_vecRegistros);
    bool booGuardarRegistros(std::vector<std::string>& p_vecRegistros, const std::string& p_strFichero);
};

using startup::kCarpetaNorteLo;

// Tells the user of each filing run whose program was killed while its print module worked
// (filing/RegistroPresentacion.h): that it was interrupted with none of its returns marked,
// which of them may have been printed or processed, and that the earlier internet file is in its
// place again (or the run's own removed). A start calls it, and every run before its own files.
void AvisarPresentacionesInterrumpidas();

}  // namespace presentacion
