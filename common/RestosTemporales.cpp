#include "common/RestosTemporales.h"

#include "platform/ErrorTrap.h"
#include "platform/FolderPresence.h"
#include "platform/Folders.h"
#include "platform/TempFile.h"
#include "runtime/Strings.h"

namespace RestosTemporales {

namespace {

constexpr int kPrincipal = static_cast<int>(Programa::Principal);
constexpr int kModulo = static_cast<int>(Programa::ModuloImpresion);

// The work files of the suite's temporary names (twelve digits; four in earlier versions), the
// copies their writers make before renaming them in, and the logs and journals the database
// engine keeps beside a temporary database.
std::vector<std::string> conSusDiarios(std::vector<std::string> p_Nombres) {
    const size_t n = p_Nombres.size();
    for (size_t i = 0; i < n; ++i)
        for (const char* fin : {"-wal", "-shm", "-journal"}) p_Nombres.push_back(p_Nombres[i] + fin);
    return p_Nombres;
}
const std::vector<std::string> kComunes =
    conSusDiarios({"OLM????????????.TMP", "OLM????????????.TMP.??????", "OLM????.TMP", "OLM????.TMP.??????"});
const std::vector<std::string> kModuloImpresion = {"OLMBMPRBC_*.BMP", "OLMNET_??????", "OLM??????", "STELPA.lck"};
// The main program's own in the temporary folder: the update wizard's private folder and the
// installer's checked copy.
const std::vector<std::string> kPrincipalTemporal = {"OLMFTP??????", "FTP??????"};
// In the working folder, beside the working database: a killed restore's work folder.
const std::vector<std::string> kPrincipalTrabajo = {"_TmpCs"};
// The working folder's folder of the databases a restore replaced, where a killed copy leaves its
// temporary database.
const char* const kCarpetaCopiasSustituidas = "_bak";

}  // namespace

void Quitar(Programa p_programa) {
    platform::trapIgnore([&] {
        const std::string carpeta = platform::tempFolder();
        platform::announcePresence(carpeta, static_cast<int>(p_programa));
        const bool otroModulo = platform::othersPresent(carpeta, kModulo);
        if (otroModulo) return;
        if (p_programa == Programa::ModuloImpresion) platform::removeLeftovers(carpeta, kModuloImpresion);
        if (platform::othersPresent(carpeta, kPrincipal)) return;
        platform::removeLeftovers(carpeta, kComunes);
        if (p_programa == Programa::Principal) platform::removeLeftovers(carpeta, kPrincipalTemporal);
    });
}

void QuitarEnCarpetaTrabajo(const std::string& p_strCarpeta) {
    platform::trapIgnore([&] {
        if (vb::Trim(p_strCarpeta).empty()) return;
        platform::announcePresence(p_strCarpeta, kPrincipal);
        if (platform::othersPresent(p_strCarpeta, kPrincipal) || platform::othersPresent(p_strCarpeta, kModulo)) return;
        platform::removeLeftovers(p_strCarpeta, kComunes);
        platform::removeLeftovers(p_strCarpeta, kPrincipalTrabajo);
        platform::removeLeftovers(p_strCarpeta + "/" + kCarpetaCopiasSustituidas, kComunes);
    });
}

void QuitarEnCarpeta(const std::string& p_strCarpeta) {
    platform::trapIgnore([&] {
        platform::announcePresence(p_strCarpeta, kModulo);
        if (!platform::othersPresent(p_strCarpeta, kModulo))
            platform::removeLeftovers(p_strCarpeta, {"OLM????????????.TMP", "OLM????.TMP"});
    });
}

}  // namespace RestosTemporales
