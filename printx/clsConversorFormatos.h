#pragma once
// Turns the XRP field file of a return into the print component's records (RIM): one DOC
// record, then per page its PAG record and the CAM records of the values printed on it. Which
// pages exist, where each value goes and which XRP field feeds it come from four definition
// files of ";"-separated columns: DOCS.TXT (the document's record type), PAGS.TXT (pages, in
// order), CPOS.TXT (print positions, grouped by page) and FXML.TXT (print position counter to
// XRP field name). The records go to a record file, one a line, or to the caller's collection.
//
// Problems go as lines to the caller's error collection through the run log (they reach it
// only while the component's run log is on); a value that is not found is also shown
// in a box unless booOmitirMsgCampoNoEncontrado. A missing value does not fail the conversion:
// the position is not printed and the missing-value flag is set.
#include <string>

#include "runtime/Collection.h"

namespace printx {

class clsConversorFormatos {
public:
    bool booOmitirMsgCampoNoEncontrado() const { return m_booOmitirMsg; }
    void booOmitirMsgCampoNoEncontrado(bool v) { m_booOmitirMsg = v; }

    // The conversion with the definition files DOCS.TXT, PAGS.TXT, CPOS.TXT and FXML.TXT of a
    // folder, every page, into an XML result file: "<IMPRESOS>", "<REG NAME='1'>", one
    // "<SUBREG ORDEN='n'>" + record + "</SUBREG>" per record, "</REG>", "</IMPRESOS>", each line
    // ended by CR LF. Record texts are escaped and every character beyond ASCII is a character
    // reference, so the file is well formed without a declaration. Missing files are reported
    // straight to p_colInforme ("No se encuentra: " + path) and nothing is written.
    bool booGenerarXML_RIM(const std::string& p_strFicXRP, const std::string& p_strCarpetaFicherosDefinicion,
                           const std::string& p_strFicResultado, const std::string& p_strCodigoAplicacion,
                           const std::string& p_strVersionAplicacion, const std::string& p_strModelo,
                           const std::string& p_strIdioma, vb::Collection& p_colInforme, bool& p_booFaltaAlgunDato);
    // p_colRegsRIM Nothing: the records go to p_strFicRIM (a new temporary file "OLM" when empty,
    // whose path comes back); otherwise they are appended to it and no file is touched. With
    // p_booOnline False only the first page is converted.
    bool booXRP_to_RIM(const std::string& p_strFicXRP, const std::string& p_strFic_DOCS,
                       const std::string& p_strFic_PAGS, const std::string& p_strFic_CPOS,
                       const std::string& p_strFic_FXML, std::string& p_strFicRIM,
                       const std::string& p_strCodigoAplicacion, const std::string& p_strVersionAplicacion,
                       const std::string& p_strModelo, const std::string& p_strIdioma, bool p_booOnline,
                       vb::Collection& p_colRegsRIM, vb::Collection& p_colErrores, bool& p_booErrorFaltaAlgunDato);

private:
    bool booObtenerValorXRP(int32_t p_lngContador, const vb::Collection& p_colFXML, const vb::Collection& p_colXRP,
                            const std::string& p_strIdioma, std::string& p_strValor, vb::Collection& p_colErrores);
    bool booGenerarFicRIM_XML(const std::string& p_strFicResultado, const vb::Collection& p_colRegsRIM,
                              vb::Collection& p_colInforme);

    bool m_booOmitirMsg = false;
};

}  // namespace printx
