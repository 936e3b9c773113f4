#pragma once
// Installation packages (".KPQ"): a zip archive of files under neutral entry names (A00001.DAT,
// A00002.DAT, ...) with an index (A00000.DAT) that says which sub-folder and name each entry
// takes. Installing a package replaces the folder of the package's name beside it ("_HTML.KPQ"
// fills "_HTML") by the package's contents, and records the package's stamp (its date, time and
// length) in the INI file of the same name ("_HTML.ini"), so an unchanged package is not
// installed again.
//
// Installation is all or nothing: the package is unpacked into a new work folder and the new
// folder is assembled beside the target; only when every entry is in place does it take the
// target's place. A missing package, a damaged archive, an index entry that is absolute or
// climbs out of the folder, an entry missing from the archive or a file that cannot be written
// leave the old folder as it was, after a box, with the result False and the stamp unrecorded,
// so the next call tries again.
//
// Building a package from its folder is a developer's task: it runs only where the developer
// marker (a folder and an INI file in it, settings of the build) exists; product builds leave
// the settings empty, so that a missing package changes nothing.
#include <string>

namespace tools {

// The help package beside the main program; it fills the help folder "_HTML".
inline constexpr const char* kPaqueteAyuda = "_HTML.KPQ";

// The developer settings of the package builder: the marker folder, the marker INI file in it
// and the scratch folder under which builds assemble their files (the temporary folder when
// empty).
struct AjustesGeneradorKPQ {
    std::string strCarpetaMarca;
    std::string strIniMarca;
    std::string strCarpetaTrabajo;
};

class clsInstalacionKPQ {
public:
    // With the settings compiled into this build.
    clsInstalacionKPQ();
    explicit clsInstalacionKPQ(AjustesGeneradorKPQ p_ajustes);

    // True when the package was installed, or was already installed and is unchanged.
    bool booInstalarPaquete_KPQ(const std::string& p_strArchivoKPQ);
    // True when the package was written from its folder; False without the developer marker
    // (no box), when the user declines, or on a failure.
    bool booGenerarPaquete_KPQ(const std::string& p_strArchivoKPQ);
    // The start-up's entry: installs the package when it exists, else builds it; results are
    // dropped and nothing escapes the call.
    void GestionarArchivoKPQ(const std::string& p_strArchivoKPQ);

    // "YYYYMMDD-HHMMSS-LLLLLLLLLLLL": the file's local modification time and its length in
    // twelve digits; 1 January 2000 and 0 for a missing file.
    static std::string strHashArchivo(const std::string& p_strArchivo);

private:
    bool booPaqueteInstalado(const std::string& p_strArchivoKPQ) const;
    bool booMoverArchivo(const std::string& p_strOrigen, const std::string& p_strDestino, bool p_booBorrarOrigen);
    bool booInstalarIndice(const std::string& p_strIndice, const std::string& p_strCarpetaPaquete,
                           const std::string& p_strCarpetaNueva);
    // Puts the assembled folder in the target's place, the old contents set aside until then and
    // put back when the swap fails; false (after the box) when it failed.
    bool booSustituirCarpeta(const std::string& p_strDestino, const std::string& p_strPadre,
                             const std::string& p_strBase, std::string& p_strCarpetaNueva);

    AjustesGeneradorKPQ m_ajustes;
};

}  // namespace tools
