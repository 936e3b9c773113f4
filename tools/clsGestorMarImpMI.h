#pragma once
// The import marks of a print-module run: the identifiers of the returns that the main program
// imported, read from the file that the run's parameters file names (section "OLM", key
// "FicheroMarcasImportacion"), one a line. Identifiers are kept trimmed and upper-cased, each once.
#include <string>
#include <unordered_set>

namespace tools {

class clsGestorMarImpMI {
public:
    // Replaces the set with the identifiers of the marks file. True, with an empty set, when the
    // parameters file names none; False, after a box, when the marks file cannot be read (the
    // identifiers read before a failure stay).
    bool booCargarFicheroMarcas(const std::string& p_strFicheroParametros);
    // The identifier, trimmed and upper-cased, is in the set (an empty one never is).
    bool booMarcado(const std::string& p_strID) const;
    // Adds the identifier, trimmed and upper-cased; an empty or repeated one is passed over.
    void AgregarIdentificador(const std::string& p_strID);

private:
    std::unordered_set<std::string> m_colMarcas;
};

}  // namespace tools
