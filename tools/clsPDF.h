#pragma once
// The PDF417 payload of a printed return: a 100-character control record ("OLMVARMEK", the type,
// the origin's length and, for type A1, its counts of vowels, digits and blanks, blanks, "OLM")
// followed by the origin file, compressed with the PKWARE library and encoded as Macro PDF417
// blocks, one bitmap picture each, with 10 % error correction. The control record lets a reader
// check that the data arrived whole (booExtraerRC).
//
// Settings come from section "PDF" of the shared "OLM.INI": "Debug" (log to "Olm.log" of the
// Windows folder), "CopiaRC" (copies of the payload there) and "TipoRC" (A0 or A1, default A1).
// Failures give False; intError says which step of the encoding failed (10, 20, 30, 40, 200).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Pdf417Encoder.h"

namespace tools {

class clsPDF {
public:
    clsPDF();
    // After a successful encoding, deletes what it wrote (the pictures only when
    // booBorrarBMPsCreados is True: otherwise they belong to the caller).
    ~clsPDF();
    clsPDF(const clsPDF&) = delete;
    clsPDF& operator=(const clsPDF&) = delete;

    bool booBorrarBMPsCreados() const { return m_booBorrarBMPsCreados; }
    void booBorrarBMPsCreados(bool v) { m_booBorrarBMPsCreados = v; }
    // The number of rows of each symbol (3 to 90); default 58.
    int16_t intFormato() const { return m_intFormato; }
    void intFormato(int16_t v) { m_intFormato = v; }
    int16_t intNum_Maximo_Bloques() const { return m_intNum_Maximo_Bloques; }
    int16_t intNum_Bloques() const { return m_intNum_Bloques; }
    int16_t intError() const { return m_intError; }
    int16_t intContador() const { return m_intContador; }
    bool booGenerado() const { return m_booGenerado; }
    bool booIniciado() const { return m_booIniciado; }
    void intNum_Maximo_Bloques(int16_t v) { m_intNum_Maximo_Bloques = v; }
    void intContador(int16_t v) { m_intContador = v; }

    // Builds the payload of the origin and the picture of each block; True when every picture was
    // made. The control record is always put in front: p_booGenerarRC comes back True.
    bool booGenerar(bool& p_booGenerarRC);
    // The control record of a file for type "A0" or "A1"; empty, after a box, on failure.
    std::string strRegistroControl(const std::string& p_strTipo, const std::string& p_strFichero);
    // Deletes what the last encoding wrote and resets the counters; the origin stays.
    void Borrar();
    // The picture of block p_intInd (from 1); empty above intNum_Bloques.
    std::string strNF_Bloque(int16_t p_intInd) const;
    const std::string& strNF_Origen() const { return m_strNF_Origen; }
    void strNF_Origen(const std::string& v);
    // Splits a payload into control record and data: the data goes to a new temporary file
    // handed back in p_strFicheroSinRC. A file without the marker is all data (True). Codes: "-"
    // missing file or unexpected error, "C" the split or the copy failed, "F" unknown type or a
    // length that is not all digits, "L" the data's length differs, "V" the counts differ.
    bool booExtraerRC(const std::string& p_strFicheroConRC, std::string& p_strFicheroSinRC,
                      std::string& p_strCodigoError);

private:
    void reset();
    bool booCodificar();
    bool booAgregarRC(const std::string& p_strOrigen, const std::string& p_strRC, const std::string& p_strDestino);
    std::string strConstruirRegistro(const std::string& p_strTipo, const std::string& p_strDatos);
    void lngVocales(const std::string& p_strFichero, int64_t& p_lngVocales, int64_t& p_lngDigitos,
                    int64_t& p_lngBlancos);
    void log(const std::string& p_strLinea);

    bool m_booBorrarBMPsCreados = true;
    int16_t m_intFormato = 58;
    int16_t m_intNum_Maximo_Bloques = 1;
    int16_t m_intNum_Bloques = 0;
    int16_t m_intError = 0;
    int16_t m_intContador = 0;
    bool m_booGenerado = false;
    bool m_booIniciado = false;
    bool m_booDebug = false;
    bool m_booCopiaRC = false;
    std::string m_strNF_Origen;
    std::string m_strComprimido;
    std::vector<std::string> m_bloques;  // entry n is block n; entry 0 unused
    platform::Pdf417Encoder m_encoder;
};

}  // namespace tools
