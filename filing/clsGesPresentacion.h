#pragma once
// The filing manager: one object serves one use of the filing menu, from the loading of its
// configuration to Cerrar. It holds the configuration of the list of returns (fields, filters
// and messages of three tables of a configuration database, named strNombre followed by
// "_CAMPOS", "_COMBOS" and "_MENSAJES"), its ordering, the user's personal configuration kept
// in an INI file, the open working database and the rows of the list.
//
// Failures: each operation reports its own errors in an information box titled after it and
// goes on; a Boolean operation then returns False. Construction and Cerrar report nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/clsGesMSG.h"
#include "filing/DatosBanco.h"
#include "filing/GestorPresentacion.h"
#include "filing/ParametrosImpresion.h"
#include "filing/Presentacion.h"
#include "filing/VentanasPresentacion.h"
#include "filing/clsArbolErrores.h"
#include "filing/clsAvance.h"
#include "filing/clsCampoConsulta.h"
#include "filing/clsComboConsulta.h"
#include "platform/Database.h"
#include "platform/Form.h"
#include "runtime/Collection.h"
#include "runtime/Variant.h"

namespace filing {

// The library's own name: its INI file beside the programs is this name and ".INI".
inline constexpr const char* kNombreComponente = "KALD_FILING";

class clsGesPresentacion {
public:
    clsGesPresentacion();
    ~clsGesPresentacion();
    clsGesPresentacion(const clsGesPresentacion&) = delete;
    clsGesPresentacion& operator=(const clsGesPresentacion&) = delete;

    std::string strNombre = "PRESENTACION";
    // "C" Spanish; any other value selects the Basque columns and texts.
    std::string strIdioma = "C";
    std::string strCaption;
    // Full path of the working database.
    std::string strBD;
    platform::DatabaseRef dtbW;
    // The table or view the list reads (the FROM of the selection query).
    std::string strConsulta;
    bool booExclusivo = false;
    // The INI file of the personal configuration.
    std::string strFicConfiguracion;
    // The filing driver that the selection window calls (not owned).
    std::shared_ptr<Presentacion> objPresentacion;
    bool booHabilitarFormaPago = false;
    bool booHabilitarInternet = true;
    // The bank data of the return whose payment method a window changes (not owned).
    std::shared_ptr<DatosBanco> objGrabDatosBanco;
    std::string strModelo;
    // The list fields (clsCampoConsulta) and filters (clsComboConsulta) in table order, each
    // under its name; the rows of the list; the fields that order it, in sequence.
    vb::Collection colCampos = vb::Collection::New();
    vb::Collection colCombos = vb::Collection::New();
    vb::Collection colDeclaraciones = vb::Collection::New();
    vb::Collection colOrden = vb::Collection::New();
    std::shared_ptr<common::clsGesMSG> objGestorMensajes = std::make_shared<common::clsGesMSG>();
    // The print and output options window, made with the manager by the installed window layer.
    std::shared_ptr<ParametrosImpresion> frmImpresora;
    // The progress window with cancel, made with the manager by the error tree's window layer
    // (none when no window layer is installed).
    std::shared_ptr<clsAvance> frmAvance;
    // The progress window of a filing run and the two payment-method windows, made with the
    // manager by the installed window layer (plain objects without one).
    std::shared_ptr<Progreso> frmProgreso;
    std::shared_ptr<VentanaFormaPago> frmCambiarFP;
    std::shared_ptr<VentanaFormaPago> frmAvisoCartaPago;
    // The error tree of the validation errors; its model is strModelo once the configuration is
    // loaded.
    std::shared_ptr<clsArbolErrores> objArbolErrores = std::make_shared<clsArbolErrores>();
    // The selection window shown by booMostrarPantallaSeleccion, kept until Cerrar.
    std::shared_ptr<VentanaSeleccion> frmSeleccion;
    // The rows ImprimirLista prints; none until the caller gives the manager one.
    std::shared_ptr<platform::RowSet> rsLista;

    // Loads messages, fields, filters, the initial ordering and the personal configuration from
    // the configuration database p_strBDL (opened read-only), then opens the working database
    // strBD (also after a failed configuration), loads the filters' values and the hand-off
    // texts. True when every step succeeded.
    bool booCargarConfiguracion(const std::string& p_strBDL);
    // Restores the ordering and the fields' selection values from strFicConfiguracion; stores
    // them there.
    void CargarConfiguracionPersonal();
    void GuardarConfiguracionPersonal();
    // True when every row holds the same value in the column, case and surrounding blanks
    // disregarded (no row or one row: True). A row without the column: box, False.
    bool booComprobarCampoComun(const std::string& p_strCampo, const vb::Collection& p_colDeclaraciones);
    // Stores the personal configuration (only after a successful load, so a failed one never
    // overwrites what the file held), releases everything and closes the working database.
    // A second call does nothing.
    void Cerrar();

    // The statement of the list: every field a column, every selection value an equality,
    // ordered by colOrden.
    std::string strSQL_SELECT();
    // Empties colDeclaraciones and fills it from the statement, amounts in screen text.
    bool booCargarDeclaraciones();
    // The descriptions of the ordering fields joined by ", ".
    std::string strListaOrdenacion() const;

    // Shows frmAvance without waiting, titled with "M_TRANSMISION" and its cancel command
    // "M_CANCELAR".
    void MostrarFormularioAvance();
    // Creates the selection window, shows it and returns once the user has closed it (the
    // window's events run meanwhile); False when it could not be shown.
    bool booMostrarPantallaSeleccion();
    // Shows the selection window again without waiting; the result is always empty.
    vb::Variant booActivarFormularioSeleccion();
    void ActivarFormularioSeleccion();

    // Prints every row of rsLista as the list page (title, header, one line per row, count), in
    // Courier New 8 landscape; more than 500 rows are printed only after a question. The
    // current row is current again afterwards.
    void ImprimirLista();
    // The lines of the list page for the header text and the rows' lines, the count being
    // the number of rows.
    std::vector<std::string> LineasListado(const std::string& p_strCabecera,
                                           const std::vector<std::string>& p_vecLineas) const;
    // Prints the lines on the application's printer as one landscape document in Courier New
    // 8; nothing without a printer. A step the printer refuses: box under the title, and the
    // document is not ended.
    void ImprimirLineas(const std::vector<std::string>& p_vecLineas, const std::string& p_strTitulo) const;
    // One blank and the formatted title of each visible field; empty after a box.
    std::string strCabeceraListado() const;
    // One blank and the formatted value of each visible field in the row; empty after a box.
    std::string strLineaRegistro(const vb::Collection& p_colFila) const;
    // The lines of the list page of these rows: each visible field's column as wide as its width,
    // its title and its widest value, so that every value prints whole in its column.
    std::vector<std::string> LineasLista(const std::vector<vb::Collection>& p_vecFilas) const;

    // Shows frmProgreso without waiting, titled as frmAvance.
    void MostrarFormularioProgreso();
    // Shows frmImpresora modally; the caller sets its options before and reads them after.
    void MostrarFormularioImpresion();
    // Shows frmCambiarFP modally.
    void MostrarFormularioCambiarFP();
    // Hides the caller's window, shows frmAvisoCartaPago modally, shows the caller's window again.
    void MostrarFormularioAvisoCartaPago(Progreso* p_Formulario);
    // The manager as the payment windows take it: its language and its bank-data object. It
    // refers to this manager and must not outlive it.
    std::shared_ptr<GestorPresentacion> objGestorVentanas();
    // Asks to confirm the payment methods of a selection: p_intDomi returns paid by direct
    // debit, p_intCP by payment letter (no box when both are 0). The caller's window is hidden
    // meanwhile. Cancel, or a box that fails, sets p_booCancelado.
    void MostrarMensajeDomiciliacionCartaPago(int16_t p_intDomi, int16_t p_intCP, bool& p_booCancelado,
                                              Progreso* p_Formulario);
    // Tells, with the text of the message code, that the payment method cannot be changed.
    void MostrarMensajeSinOpcionCambioFP(const std::string& p_strMensaje);
    // Starts the print module with its argument vector (the program, then the parameters file;
    // blanks are part of an argument), without ZEPRA_PROGRAM_DIR in its environment, and waits
    // until it ends. True only when it ran to its end with exit status 0; an empty program
    // starts nothing and is True. A program that cannot start or is killed: box
    // "booLanzarProceso".
    bool booLlamarModuloImpresion(const std::vector<std::string>& p_vecComando);
    // Shows the text file in the viewer, modally, under the caption (the manager's caption when
    // none is given); a failure: box "Mostrar Fichero".
    void booMostrarFichero(const std::string& p_strFichero, const std::string& p_strTitulo = "");
    // Offers the online-service hand-off with the manager's language, texts and INI file; True
    // when the user chose to open the login page.
    bool booMostrarConexionNorteLo();

    // The full path of the internet filing file in p_strRuta: year (4 digits), period type
    // ("M", "T", "S", "A"; else "X"), period number (2 digits), "i" and the identifier (first 8
    // characters) for one return, "c", "E" and the first free counter (6 digits, 1 to 4999) for
    // several, "." and the model. Out-of-range values are said in a box and corrected. When every
    // counter is taken no name is proposed: the result is empty.
    std::string strNombreFicheroInternet(int16_t p_intEjercicio, const std::string& p_strPeriodicidad,
                                         int16_t p_intNumeroPeriodo, int32_t p_lngNumDeclaraciones,
                                         const std::string& p_strNif, const std::string& p_strModelo,
                                         const std::string& p_strRuta);

    // The texts of the online-service hand-off read by booCargarConfiguracion.
    const std::string& strMensajePregunta() const { return m_strMensajePregunta; }
    const std::string& strMensajeCheck() const { return m_strMensajeCheck; }
    const std::string& strMensajeAviso() const { return m_strMensajeAviso; }

private:
    std::vector<vb::Collection> colRegistrosRecordset(platform::RowSet& p_rs, int32_t p_lngMaximo) const;
    bool booCargarCampos(const platform::DatabaseRef& p_Dtb);
    bool booCargarCombos(const platform::DatabaseRef& p_Dtb);
    void CargarOrdenacionInicial();
    std::string strListaCampos(const vb::Collection& p_colCampos);
    // The ordering fields' columns; a field the list holds a key "<name>_ORDEN" of (the stored
    // names' key) is ordered by that key, as the taxpayer list is.
    std::string strListaOrden();
    std::string strClausulaWhere();
    std::string strSeccionGeneral() const;
    std::string strSeccionCampo(long p_lngCampo) const;

    std::string m_strMensajePregunta;
    std::string m_strMensajeCheck;
    std::string m_strMensajeAviso;
    // The last booCargarConfiguracion succeeded: Cerrar may store the personal configuration.
    bool m_booConfiguracionCargada = false;
    // The selection window while booMostrarPantallaSeleccion shows it.
    std::shared_ptr<VentanaSeleccion> m_frmSeleccion;
};

}  // namespace filing
