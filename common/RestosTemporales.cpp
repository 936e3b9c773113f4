#include "common/RestosTemporales.h"

#include "platform/ErrorTrap.h"
#include "platform/FolderPresence.h"
#include "platform/Folders.h"
#include "platform/TempFile.h"

namespace RestosTemporales {

namespace {

constexpr int kPrincipal = static_cast<int>(Programa::Principal);
constexpr int kModulo = static_cast<int>(Programa::ModuloImpresion);

// The work files of the suite's temporary names (twelve digits; four in earlier versions) and the
// copies their writers make before renaming them in.
const std::vector<std::string> kComunes = {"OLM????????????.TMP", "OLM????????????.TMP.??????", "OLM????.TMP",
                                           "OLM????.TMP.??????"};
const std::vector<std::string> kModuloImpresion = {"OLMBMPRBC_*.BMP", "OLMNET_??????", "OLM??????", "STELPA.lck"};

}  // namespace

void Quitar(Programa p_programa) {
    platform::trapIgnore([&] {
        const std::string carpeta = platform::tempFolder();
        platform::announcePresence(carpeta, static_cast<int>(p_programa));
        const bool otroModulo = platform::othersPresent(carpeta, kModulo);
        if (otroModulo) return;
        if (p_programa == Programa::ModuloImpresion) platform::removeLeftovers(carpeta, kModuloImpresion);
        if (!platform::othersPresent(carpeta, kPrincipal)) platform::removeLeftovers(carpeta, kComunes);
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
