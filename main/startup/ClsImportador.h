#pragma once
// Carries last year's taxpayers into this year's working database on the first start: every
// person row, and of every taxpayer its identifier and bank account (the other columns take
// their defaults). Last year's returns stay behind, and so do the persons and taxpayers whose
// identifier the taxpayer window would refuse: a box lists them with the check's message. Both
// copies are one transaction of this year's database: either every person and taxpayer taken
// arrives or nothing does.
#include <map>
#include <string>

namespace platform {
class Database;
}

namespace startup {

class ClsImportador {
public:
    std::string strNombreBaseDatosAnterior;
    std::string strBaseDestino;

    // True when there was nothing to import or both copies succeeded.
    bool booRecuperarDeclarantes();
};

// The identifiers of a working database's persons and taxpayers that the identifier check of
// the taxpayer window refuses, each with the check's message in the language (when the error
// registry is loaded; empty otherwise).
std::map<std::string, std::string> colNifsRechazados(platform::Database& p_BD, const std::string& p_strIdioma);
// Why a database's taxpayers cannot come in by a restore, in the language: the refused
// identifiers with their messages; empty when every identifier passes. Shows nothing.
std::string strFalloNifs(const std::string& p_strBD, const std::string& p_strIdioma);

// The folder offered when the user has to look for last year's database: "OLM/MOD_130/2011"
// in the user's home folder.
std::string strCarpetaAnteriorDefecto();

}  // namespace startup
