#pragma once
// Scans a text file of records, one a line, recognising each by the type code it begins with:
// some types are skipped, some make the file unacceptable, the first counted record may have
// to be of a given type, and counting may stop at a maximum. The scans show a box under their
// title on a file that cannot be read, and give False; a missing file gives False silently.
#include <cstdint>
#include <string>

#include "runtime/Collection.h"

namespace printmod {

class clsInspectorFicheros {
public:
    clsInspectorFicheros() { Clear(); }

    // Type the first counted record must begin with (compared as set); empty: no such rule.
    std::string strPrimerRegistroEsperado;
    // Lines that are empty once trimmed are skipped (true) or counted (false).
    bool booIgnorarRegistrosEnBlanco = false;

    int32_t lngRegistrosProcesados() const { return m_lngRegistros; }
    // Count 0, no first-type rule, blank lines counted, no types.
    void Clear();

    // The fixed check: blank lines skipped, first record of type "1", "0" excluding, "6" and "8"
    // skipped; True when the scan succeeds and finds more records than the limit (50000 when the
    // limit is below 1). Box "booCalculoGeneral_MarcaH".
    bool booCalculoGeneral_MarcaH(const std::string& p_strFichero, int32_t p_lngTopeRegs);
    // True when the file was read and no line made it unacceptable; reading stops after
    // p_lngMaxRegistros counted records when that is 1 or more. Box "booProcesarFichero".
    bool booProcesarFichero(const std::string& p_strFichero, int32_t p_lngMaxRegistros);

    // Types stored trimmed and in capitals, each once.
    void AgregarTipoRegistroIgnorable(const std::string& p_strTipo);
    void AgregarTipoRegistroExcluyente(const std::string& p_strTipo);

private:
    static void agregar(vb::Collection& p_col, const std::string& p_strTipo);
    static bool booEmpiezaPor(const vb::Collection& p_col, const std::string& p_strLinea);

    vb::Collection m_colIgnorables;
    vb::Collection m_colExcluyentes;
    int32_t m_lngRegistros = 0;
};

}  // namespace printmod
