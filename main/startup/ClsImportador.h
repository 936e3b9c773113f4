#pragma once
// Carries last year's taxpayers into this year's working database on the first start: every
// person row, and of every taxpayer its identifier and bank account (the other columns take
// their defaults). Last year's returns stay behind. Both copies are one transaction of this
// year's database: either every person and taxpayer arrives or nothing does.
#include <string>

namespace startup {

class ClsImportador {
public:
    std::string strNombreBaseDatosAnterior;
    std::string strBaseDestino;

    // True when there was nothing to import or both copies succeeded.
    bool booRecuperarDeclarantes();
};

// The folder offered when the user has to look for last year's database: "OLM/MOD_130/2011"
// in the user's home folder.
std::string strCarpetaAnteriorDefecto();

}  // namespace startup
