#pragma once
// The settings menu's entry: loads the settings window's texts in the user's language, hands
// the window the main program's files and version, and shows it modally until the user closes
// it. Nothing takes effect before the main program starts again; the window says so after
// every save. Failures show a box titled "Gestionar".
#include <cstdint>
#include <string>

namespace tools::ui {

class clsGesParamApp {
public:
    // p_strINI the main program's INI file, p_strBdW and p_strBdN the working and the network
    // database (only their names count), p_strEXE the program. p_booHabiliarQSV is left as it is.
    void Gestionar(const std::string& p_strIdioma, const std::string& p_strINI, const std::string& p_strBdW,
                   const std::string& p_strBdN, const std::string& p_strEXE, int32_t p_lngAppMajor,
                   int32_t p_lngAppMinor, int32_t p_lngAppRevision, bool& p_booHabiliarQSV);
};

}  // namespace tools::ui
