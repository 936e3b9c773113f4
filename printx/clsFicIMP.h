#pragma once
// The document file of print records: one printed document as fixed-format header lines
// (format table "FORMATO_OLM"), the page images and the print-record block back to back, and
// the file mark of clsOlmMD5.
//
//   DEF  TIPO "IMP", SUBTIPO "WMF+RIM"
//   CF1  NUM_WMF, LONG_RIM, NUM_RIM, NUM_VARS
//   CAW  COD_WMF, LON_WMF                      one per page image
//   VR:  VARIABLE = name "=" value             one per variable
//   the page images, each LON_WMF bytes; the LONG_RIM bytes of NUM_RIM records ended by CR LF
//   the mark: "Z", 32 hexadecimal digits, CR LF
// Header lines are Windows-1252 text ended by CR LF; contents are copied byte for byte.
//
// Every operation adds its lines to the caller's report (B_FUN_IMAGEN's run log) and returns
// false on failure; none shows a box of its own. A write that fails removes the document file;
// a load that fails removes every file it extracted. The value of a variable PASSWORD never
// reaches the report.
//
// A file of the XML kind (DEF "XML"/"XML:RP", CF2 LON_XML and NUM_VARS, VR: lines, then
// LON_XML bytes of XRP fields) is turned into print records with the definition files of its
// application (CODIGO, VERSION), fetched by FTP into the library when missing. A server named by
// the file itself (URL, USUARIO, PASSWORD) is used only after the user says yes to it.
#include <string>

#include <memory>

#include "platform/Database.h"
#include "printx/GestorDocumentosXML.h"
#include "runtime/Collection.h"

namespace printx {

class FicheroDOC;

class clsFicIMP {
public:
    clsFicIMP() = default;
    // Deletes the page images extracted by the last load.
    ~clsFicIMP();
    clsFicIMP(const clsFicIMP&) = delete;
    clsFicIMP& operator=(const clsFicIMP&) = delete;

    // Print records of the last load, in file order.
    vb::Collection colRegsRIM;
    // Per CAW line its values plus "ARCHIVO", the extracted image's path; keyed by COD_WMF.
    vb::Collection colArchivosWMF;
    // Keyed by name: "NOMBRE" (upper-cased, trimmed) and "VALOR" (trimmed).
    vb::Collection colVariables;
    // The retrieval object of the last load of the XML kind.
    std::shared_ptr<RecuperadorFTP> objFTP;

    bool booCargarFormato(const platform::DatabaseRef& p_Dtb, vb::Collection& p_colInforme,
                          const std::string& p_strTabla = "FORMATO_OLM");
    // p_colWMF: value sets "CODIGO" and "FICHERO"; p_colVariables: "NOMBRE" and "VALOR", or
    // Nothing. An empty p_strFichero becomes a new temporary file "OLM". A header value that
    // does not fit its field fails the write.
    bool booGenerarFichero(const std::string& p_strFicheroRIM, int32_t p_lngNumRegsRIM, const vb::Collection& p_colWMF,
                           const vb::Collection& p_colVariables, std::string& p_strFichero,
                           vb::Collection& p_colInforme);
    // Reads a file of the IMP kind whose mark checks, or one of the XML kind (its mark is
    // checked but does not decide; p_booGuardar is then True, whether the load succeeded or not).
    bool booCargar(const std::string& p_strFichero, GestorDocumentosXML* p_objGesDoc, bool& p_booGuardar,
                   vb::Collection& p_colInforme);
    // Print records from an XRP file with the definitions of the application CODE/VERSION in
    // the library (fetched through p_objFTP, the library archive unpacked by the manager).
    // Code and version must be plain names: they name folders of the library.
    bool booGenerarArchivoRIM(const std::string& p_strFic_FXRP, RecuperadorFTP* p_objFTP,
                              const std::string& p_strCodigo, const std::string& p_strVersion,
                              const std::string& p_strModelo, const std::string& p_strIdioma,
                              const std::string& p_strOnline, const std::string& p_strBiblioteca,
                              std::string& p_strArchivoRIM, vb::Collection& p_colRegsRIM,
                              GestorDocumentosXML* p_objGesDoc, vb::Collection& p_colInforme);

    // The trimmed value; "V0100" for an empty or missing VERSION.
    std::string strValorVariable(const std::string& p_strNombre) const;

private:
    bool booLineaCabecera(const std::string& p_strRegistro, const vb::Collection& p_colValores, std::string& p_strLinea,
                          vb::Collection& p_colInforme);
    bool booCargarRegistro(FicheroDOC& p_Fichero, const std::string& p_strRegistro, vb::Collection& p_colValores,
                           vb::Collection& p_colInforme);
    bool booCargarFichero_Formato1(const std::string& p_strFichero, FicheroDOC& p_Fichero,
                                   vb::Collection& p_colInforme);
    bool booCargarFichero_Formato2(const std::string& p_strFichero, FicheroDOC& p_Fichero,
                                   GestorDocumentosXML* p_objGesDoc, vb::Collection& p_colInforme);
    bool booCargarVariables(FicheroDOC& p_Fichero, int32_t p_lngNumero, vb::Collection& p_colInforme);
    bool booCargarVariable(const std::string& p_strTexto, vb::Collection& p_colInforme, bool p_booSilencio);
    void BorrarExtraidos();
    // The line as the report may show it: a PASSWORD variable's value hidden.
    std::string strLineaInforme(const std::string& p_strLinea) const;

    vb::Collection m_colFormato;
};

}  // namespace printx
