#pragma once
// Start-up, shutdown and the shared procedures of the attached documents' library. Inicializar
// opens the working and definitions databases and loads the managers of the calling thread's
// set (VARGLOBAL) for one shown document, then fills the document's periods manager from the
// program database; a failed start-up releases what it opened. Every procedure shows its own
// run-time failures in a box under its title and goes on; a result is then its failure value.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Form.h"
#include "runtime/Collection.h"

namespace attached {

class clsDocumentoAdjunto;

namespace PRINCIPAL {

// The folder beside which the library's files lie (the program's folder).
std::string strCarpetaLibreria();

bool Inicializar(bool p_booPruebas, const std::string& p_strDocumento, const std::string& p_strIdioma,
                 clsDocumentoAdjunto& p_Documento);
void Finalizar();
// Loads one row of the connection into the data collection: True when a row was found and copied.
bool booRecuperarDatosConexion(const std::string& p_strConexion, vb::Collection& p_colDatos);
// Gives a person's collection the twelve keys; the values it holds stay.
void CompletarDatosPersona(vb::Collection& p_colPersona);
// Text of the period whose ORDEN is the period's leading number, in the language; "" when none.
std::string strDescripcionPeriodo(const std::string& p_strPeriodo, const std::string& p_strIdioma);
// The long text of a property of the stored document; the new-document flag is cleared when
// the document is stored.
void RecuperarTexto(std::string& p_strTexto, const std::string& p_strObjeto, const std::string& p_strPropiedad,
                    clsDocumentoAdjunto& p_Documento, bool& p_booNuevo);
// Stores one long text through its connection (an INSERT while the flag is set).
void GuardarTexto(const std::string& p_strTexto, const std::string& p_strConexion, const std::string& p_strObjeto,
                  const std::string& p_strPropiedad, clsDocumentoAdjunto& p_Documento, const std::string& p_strIdioma,
                  bool& p_booNuevo);
// Lets the user pick a stored document of the calling window's kind (its name), of the taxpayer
// when one is given; the pick's number goes into the window's p_lngSecuencia (0 for none) and,
// when one was picked, into the document, which is then a stored one.
void RecuperarDatos(const vb::Collection& p_colContribuyente, const std::string& p_strVentana,
                    const std::string& p_strCaption, int32_t& p_lngSecuencia, clsDocumentoAdjunto& p_Documento,
                    bool& p_booNuevo, const std::string& p_strIdioma);
// Writes the value into the control the interface binds to the property, unless the control
// holds text and neither force flag is set.
void MostrarValor(const std::shared_ptr<platform::Form>& p_Form, const std::string& p_strPropiedad,
                  const std::string& p_strValor, const std::string& p_strInterfaz, const std::string& p_strObjeto,
                  bool p_booForzar1, bool p_booForzar2);

}  // namespace PRINCIPAL

// Shows the first record of an error list: its message (object TIP, code COD) and, when it names
// a property, ":", a line feed and the property's description. With p_booPreguntar a Yes/No
// question (True for Yes), else an information box (False). p_strCampo receives CMP1.
bool MostrarError(const vb::Collection& p_colErrores, const std::string& p_strObjeto, const std::string& p_strIdioma,
                  const std::string& p_strTitulo, std::string& p_strCampo, bool p_booPreguntar);

}  // namespace attached
