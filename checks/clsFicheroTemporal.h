#pragma once
// Gives out new temporary file names in a folder and remembers the last one, so that its file
// can be emptied again or deleted.
#include <cstdint>
#include <optional>
#include <string>

namespace checks {

class clsFicheroTemporal {
public:
    // Deletes the held file (a failure is ignored) and forgets it.
    void Borrar();
    bool booCreado() const { return m_booCreado; }
    // Empties the held file (creating it again when gone); False when none is held or it fails.
    bool booReCrear();
    // A new name in strPath (set once: from p_strPath, else the temporary folder), from the
    // first three characters of the prefix ("_$$" when not given). With index 0 the file is
    // created empty; with another index the name comes from the index and nothing is created.
    // Empty on failure.
    std::string strCrear(const std::string& p_strPath, std::optional<std::string> p_strPrefijo = std::nullopt,
                         std::optional<int16_t> p_intIndice = std::nullopt);
    // Why the last strCrear failed, in the program's language, naming the folder; empty after a success.
    const std::string& strFallo() const { return m_strFallo; }
    std::string strNF_Temporal() const { return m_booCreado ? m_strNF_Temporal : std::string(); }
    const std::string& strPath() const { return m_strPath; }
    void strPath(const std::string& value) { m_strPath = value; }

private:
    bool m_booCreado = false;
    std::string m_strNF_Temporal;
    std::string m_strFallo;
    std::string m_strPath;
};

}  // namespace checks
