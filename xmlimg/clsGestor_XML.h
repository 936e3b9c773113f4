#pragma once
// The writer of the internet filing file: the file of a filing run that the user uploads. It
// loads the layout table once, takes every return of the run as it is processed, and at the end
// writes the body (R0, RD with one DECLAR per return, DATOS, IMPRESOS from the returns' print
// files), wraps it in the ENVIO envelope with the keyed digest of the body, keeps a copy of that
// NET text as the last run's copy and stores it packed in a one-entry zip (or unpacked).
//
// The text is exact: no declaration, single-quoted attributes, values never escaped or trimmed,
// Windows-1252, CR LF after every line but the body's last.
//
// Failures are shown in boxes under the operations' titles and make the result false; the code
// of the last failure is left in strCodigoError ("E1" too many returns, "E2" stored file too
// large, "E3" print information missing). The stored file is written under a temporary name
// and renamed into place only when the whole run succeeded: a failed run never leaves a file
// that could be uploaded, and an earlier file at the path stays as it was.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/clsFicTemporal.h"
#include "platform/Database.h"
#include "runtime/Collection.h"
#include "xmlimg/clsCampo_XML.h"

namespace xmlimg {

class clsGestor_XML {
public:
    clsGestor_XML();
    // Deletes the print files still listed and the returns file.
    ~clsGestor_XML();
    clsGestor_XML(const clsGestor_XML&) = delete;
    clsGestor_XML& operator=(const clsGestor_XML&) = delete;

    // True: a field without a value is written empty without a message.
    bool booDesarrollo() const { return m_booDesarrollo; }
    void booDesarrollo(bool value) { m_booDesarrollo = value; }
    int32_t lngMaxDeclaraciones() const { return m_lngMaxDeclaraciones; }
    void lngMaxDeclaraciones(int32_t value) { m_lngMaxDeclaraciones = value; }
    // Most bytes of the stored file.
    int32_t lngMaxTamaño() const { return m_lngMaxTamaño; }
    void lngMaxTamaño(int32_t value) { m_lngMaxTamaño = value; }
    // Layout record type of a return's data section; written under the tag "RP" whatever it is.
    const std::string& strNomRegistroP() const { return m_strNomRegistroP; }
    void strNomRegistroP(const std::string& value) { m_strNomRegistroP = value; }
    const std::string& strCodigoError() const { return m_strCodigoError; }
    void strCodigoError(const std::string& value) { m_strCodigoError = value; }
    // Why the stored file could not be made (its folder full or not writable, ...), in the
    // program's language; empty when it was, or when the failure was of the run's data.
    const std::string& strCausaError() const { return m_strCausaError; }
    // Path of the copy of the last NET text; the program folder's "OLMNET.TXT" by default.
    const std::string& strOLMNET() const { return m_strOLMNET; }
    void strOLMNET(const std::string& value) { m_strOLMNET = value; }

    // Loads the layout table sorted by ORDEN, replacing any layout loaded before. An empty table
    // is an empty layout; a record type whose rows do not follow one another fails the load.
    bool booCargarFormato(const platform::DatabaseRef& p_Dtb, const std::string& p_strTabla);
    // The field definitions of a record type in layout order; null when the layout has none.
    const std::vector<clsCampo_XML>* colCampos(const std::string& p_strTipoRegistro) const;

    // The values of the presenter (the first added with the flag) or of the n-th return added
    // without it; Nothing, after a box, when there is none.
    vb::Collection colObtenerMAC_RP(bool p_booPresentador, int32_t p_lngDeclarante);

    // Adds a return: its DECLAR block (RI from the values, the data section from the values and
    // tables, table rows numbered from p_lngComienzo), its DATOS items and its print file.
    void AddDeclaracion(vb::Collection& p_Datos, vb::Collection& p_colDatosTablas, vb::Collection& p_colPDF,
                        bool p_booPresentador, const std::string& p_strFicheroCoordenadas, int32_t& p_lngComienzo);

    // Writes the stored file of the returns added: R0 from the run's values with the version
    // text, the returns, their DATOS items and, when the print files are as many as announced,
    // the page groups of every print file (one group per GRUPO, or per page). The print files
    // are deleted once read.
    bool booGenerarFichero(const std::string& p_strFichero, vb::Collection& p_colDatos, bool p_booGenerarUnRegPorPag,
                           const int32_t& p_lngNumDeclaraciones, const std::string& p_strMajor,
                           const std::string& p_strMinor, const std::string& p_strRevision, const bool& p_booComprimir);

    // The NET step: digest of the body (the body is left unchanged), envelope, copy of the NET
    // text at strOLMNET, then the stored file, packed or not, within lngMaxTamaño.
    bool booCrearFicNet(const std::string& p_strFic, const std::string& p_strFicNet, const bool& p_booComprimir);

    // The version text of R0: each number modulo 100 in two digits ("1", "2", "15" give "010215").
    static std::string strVersion(const std::string& p_strMajor, const std::string& p_strMinor,
                                  const std::string& p_strRevision);

private:
    // Lines on their way to a file: kept in the file's code page and appended on close.
    struct Fichero {
        std::string ruta;
        std::string bytes;
        bool abierto = false;
    };

    void AgregarElementoFormato(const vb::Collection& p_colFila, std::vector<clsCampo_XML>& p_colCampos);
    bool booCrearFicNet(const std::string& p_strFic, const std::string& p_strFicNet, bool p_booComprimir,
                        bool p_booGuardar);
    bool booAgregarInfoImpresos(Fichero& p_Cuerpo, const std::string& p_strFichero, int32_t p_lngFichero,
                                bool p_booGenerarUnRegPorPag);
    void AgregarMAC_RP(const vb::Collection& p_Datos, bool p_booPresentador);

    void EscribirSeccion(const std::string& p_strTipoRegistro, Fichero& p_Fichero, const vb::Collection& p_colValores,
                         const vb::Collection& p_colTablas, bool p_booCabecera,
                         const std::optional<std::string>& p_varEspecial, int32_t p_lngComienzo);
    // The fields of a record type by section, the common one and one per table, in the order of
    // their first field (positions in the type's definitions); grouped once per loaded format.
    struct SeccionXML {
        std::string clave;
        std::string tabla;
        std::vector<size_t> campos;
    };
    const std::vector<SeccionXML>& seccionesDe(const std::string& p_strTipoRegistro,
                                               const std::vector<clsCampo_XML>& p_Campos);
    bool booGenerarSeccion(const std::string& p_strTipoRegistro, const vb::Collection& p_colValores,
                           const vb::Collection& p_colTablas, std::vector<std::string>& p_colLineas, bool p_booCabecera,
                           const std::optional<std::string>& p_varEspecial, int32_t p_lngComienzo);
    static std::string FormarLineaXML(const std::string& p_strNombre, const std::string& p_strValor,
                                      std::optional<bool> p_booImprimible = std::nullopt,
                                      std::optional<bool> p_booTratable = std::nullopt);
    static std::string strAbrirEtiqueta(const std::string& p_strNombre) { return "<" + p_strNombre + ">"; }
    static std::string strCerrarEtiqueta(const std::string& p_strNombre) { return "</" + p_strNombre + ">"; }
    static bool booObtenerValorCampo(const vb::Collection& p_colFila, int32_t p_lngContador, std::string& p_strValor);

    static void AbrirFichero(const std::string& p_strRuta, Fichero& p_Fichero);
    static void EscribirLinea(Fichero& p_Fichero, const std::string& p_strTexto, bool p_booFinLinea);
    static void CerrarFichero(Fichero& p_Fichero);
    static void CopiarFichero(const std::string& p_strOrigen, const std::string& p_strDestino);
    static bool booConcatenarFicheros(const std::string& p_strDestino, const std::string& p_strOrigen);

    bool m_booDesarrollo = false;
    int32_t m_lngMaxDeclaraciones = 100;
    int32_t m_lngMaxTamaño = 10000;
    std::string m_strNomRegistroP = "RP";
    std::string m_strCodigoError;
    std::string m_strCausaError;
    std::string m_strOLMNET;

    // Record type (in its key form) -> field definitions in ORDEN order.
    std::map<std::string, std::vector<clsCampo_XML>> m_colFormato;
    std::map<std::string, std::vector<SeccionXML>> m_colSecciones;  // seccionesDe, by the same key
    std::vector<vb::Collection> m_colDatosPDF;
    std::vector<std::string> m_colFicherosImpresion;
    vb::Collection m_colMAC_RP;
    common::clsFicTemporal m_objFicTemporal;
    std::string m_strFicDeclaraciones;
};

}  // namespace xmlimg
