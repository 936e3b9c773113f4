#pragma once
// What the three attached documents share: the entry point that the main program calls (database
// paths, the persons handed in, the show member) and the document model that the library's
// windows use (an empty instance, loading, validating and storing it connection by connection).
// A document differs from the others only by its ConvenioDocumento (names, connections, titles)
// and its print values.
//
// Failures: a fault in the user's data is a box and False (booValidar); a statement the storage
// refuses is the storage's box and False; a run-time failure shows a box under the member's
// title and gives False. A document is numbered when it is first stored: the stored maximum plus
// one, taken in the transaction of its INSERT; a clash with a number already stored shows
// catalogue message "CLS" 1 and stores nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "attached/clsGestorPeriodos.h"
#include "runtime/Collection.h"

namespace attached {

struct ConvenioDocumento {
    std::string strCodigo;                   // print document: "REQ", "REC", "REP"
    std::string strObjeto;                   // "CONTESTACION", "RECTIFICACION", "RECURSO"
    std::string strTabla;                    // document table, key SECUENCIA
    std::string strPrefijo;                  // of the properties: "CONT_", "RECT_", "RECU_"
    std::string strTitular;                  // the taxpayer's part of the person properties: "CON", "REC"
    std::string strVentanaPersonas;          // "F_REQ_PERSONAS", ...
    std::string strVentanaPrincipal;         // "F_REQUER", "F_RECTIF", "F_RECURSO"
    std::vector<std::string> colConexiones;  // in load order; the last two are the persons'
    int32_t lngTituloValidacion = 0;         // code of "CLS" titling the validation boxes
    bool booRecurso = false;                 // bank account and contested act are checked
    std::string strTituloMostrar, strTituloNuevo, strTituloMEM_BAS, strTituloValidar, strTituloBAS_MEM;
};

class clsDocumentoAdjunto {
public:
    explicit clsDocumentoAdjunto(ConvenioDocumento p_Convenio);
    virtual ~clsDocumentoAdjunto();
    clsDocumentoAdjunto(const clsDocumentoAdjunto&) = delete;
    clsDocumentoAdjunto& operator=(const clsDocumentoAdjunto&) = delete;

    bool booPrimeraVez() const { return m_booPrimeraVez; }
    void booPrimeraVez(bool v) { m_booPrimeraVez = v; }
    int32_t lngSecuencia() const { return m_lngSecuencia; }
    // A number given from outside (a stored document picked in the list) is the document's own:
    // storing the document does not number it again.
    void lngSecuencia(int32_t v) {
        m_lngSecuencia = v;
        m_booNumerado = true;
    }
    bool booVariosModelos() const { return m_booVariosModelos; }
    void booVariosModelos(bool v) { m_booVariosModelos = v; }
    const std::string& strBDProgramaAyuda() const { return m_strBDProgramaAyuda; }
    void strBDProgramaAyuda(const std::string& v) { m_strBDProgramaAyuda = v; }
    const std::string& strBDEscrituraPA() const { return m_strBDEscrituraPA; }
    void strBDEscrituraPA(const std::string& v) { m_strBDEscrituraPA = v; }
    bool booSinEjercicioyPeriodo() const { return m_booSinEjercicioyPeriodo; }
    void booSinEjercicioyPeriodo(bool v) { m_booSinEjercicioyPeriodo = v; }
    const std::shared_ptr<clsGestorPeriodos>& objPeriodo() const { return m_objPeriodo; }
    void objPeriodo(std::shared_ptr<clsGestorPeriodos> v) { m_objPeriodo = std::move(v); }

    // The persons handed in: p_booRepre True for the representative, False for the taxpayer
    // (appellant). A field given twice keeps its first value, after a box.
    void AsignarNIF(bool p_booRepre, const std::string& p_strValor);
    void AsignarNombre(bool p_booRepre, const std::string& p_strValor);
    void AsignarDomicilio(bool p_booRepre, const std::string& p_strValor);
    void AsignarNumero(bool p_booRepre, const std::string& p_strValor);
    void AsignarPiso(bool p_booRepre, const std::string& p_strValor);
    void AsignarEscalera(bool p_booRepre, const std::string& p_strValor);
    void AsignarPuerta(bool p_booRepre, const std::string& p_strValor);
    void AsignarCPO(bool p_booRepre, const std::string& p_strValor);
    void AsignarMunicipio(bool p_booRepre, const std::string& p_strValor);
    void AsignarProvincia(bool p_booRepre, const std::string& p_strValor);
    void AsignarTelefono(bool p_booRepre, const std::string& p_strValor);
    void AsignarEmail(bool p_booRepre, const std::string& p_strValor);

    // Turns p_colDatos into an empty instance of the document's object.
    bool booNuevo(vb::Collection& p_colDatos);
    // Stores the part of the document that the connection covers, from the instance that the
    // data collection holds under the object name: an INSERT when p_booAlta, else an UPDATE. A
    // person row (p_booPersona) that is stored already is updated.
    bool booMEM_BAS(const vb::Collection& p_colDatos, const std::string& p_strIdioma, const std::string& p_strConexion,
                    bool p_booAlta, bool p_booPersona);
    // The checks of window p_strForm (the whole document when empty) on the instance; the first
    // fault is shown and p_strCampo names the property to focus.
    bool booValidar(const vb::Collection& p_colDatos, const std::string& p_strIdioma, std::string& p_strCampo,
                    const std::string& p_strForm);
    // Loads the stored document of number lngSecuencia into the empty data collection.
    bool booBAS_MEM(vb::Collection& p_colDatos);
    // Turns stored codes into the texts the document prints (period, organ, concept ...).
    virtual void ObtenerValoresCalculados(vb::Collection& p_colDatos, const std::string& p_strIdioma) = 0;

    const ConvenioDocumento& convenio() const { return m_Convenio; }
    // The document's property of that suffix ("EJERCICIO" gives "CONT_EJERCICIO").
    std::string strPropiedad(const std::string& p_strSufijo) const { return m_Convenio.strPrefijo + p_strSufijo; }
    std::string strPropiedadNIF() const { return strPropiedad(m_Convenio.strTitular + "_NIF"); }
    std::string strPropiedadNIFRepresentante() const { return strPropiedad("REP_NIF"); }
    // The persons as the main window receives them (all twelve keys once any was given).
    const vb::Collection& colContribuyente() const { return m_colContribuyente; }
    const vb::Collection& colRepresentante() const { return m_colRepresentante; }

protected:
    // The show member: starts the library, shows the main window, shuts the library down.
    void Mostrar(const std::string& p_strIdioma, const std::string& p_strModelo, bool p_booPruebas);
    // What a document keeps of the show member's arguments before its window opens.
    virtual void AntesDeMostrar(const std::string& p_strModelo);
    // The reply's and the rectification's print values: the period's, organ's and concept's
    // texts in the language.
    void CalcularTextosCabecera(vb::Collection& p_colDatos, const std::string& p_strIdioma,
                                const std::string& p_strTitulo, bool p_booOrganoSiempre, bool p_booOrgano);
    // Text of a property of the instance under the object name, and its replacement.
    std::string strLeer(const vb::Collection& p_colDatos, const std::string& p_strPropiedad) const;
    void Escribir(const vb::Collection& p_colDatos, const std::string& p_strPropiedad,
                  const std::string& p_strValor) const;

private:
    void AsignarCampo(bool p_booRepre, const std::string& p_strClave, const std::string& p_strValor,
                      const char* p_strTitulo);
    void CalcularSecuencia();
    // MAX(SECUENCIA) + 1 of the document table (1 for the first); raises when it cannot be read.
    int32_t lngSiguienteNumero();
    bool booEjecutar(const vb::Collection& p_colDatos, const std::string& p_strIdioma, const std::string& p_strConexion,
                     bool p_booAlta, bool p_booPersona);

    ConvenioDocumento m_Convenio;
    bool m_booPrimeraVez = true;
    int32_t m_lngSecuencia = 0;
    bool m_booNumerado = false;
    bool m_booVariosModelos = false;
    std::string m_strBDProgramaAyuda;
    std::string m_strBDEscrituraPA;
    bool m_booSinEjercicioyPeriodo = false;
    std::shared_ptr<clsGestorPeriodos> m_objPeriodo = std::make_shared<clsGestorPeriodos>();
    vb::Collection m_colContribuyente = vb::Collection::New();
    vb::Collection m_colRepresentante = vb::Collection::New();
    bool m_booContribuyente = false;
    bool m_booRepresentante = false;
};

}  // namespace attached
