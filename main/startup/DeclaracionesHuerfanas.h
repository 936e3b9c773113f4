#pragma once
// Rows of a working database whose related row is gone: returns whose taxpayer is gone (older
// designs let a taxpayer's delete leave them), and taxpayers whose person row is gone (another
// program, writing with the relationships unchecked, can leave them). Each identifier is given
// the missing rows again, without data, so that its returns stay reachable in the taxpayer list,
// and no later taxpayer of that identifier takes them over in silence; the user completes it or
// deletes it with its returns.
#include <string>

namespace platform {
class Database;
}

namespace startup {

// Gives a taxpayer and a person to every identifier of the database's returns and taxpayers that
// lacks them, inside the caller's transaction (the converter's copy of an older design's rows);
// a failure raises. The answer is the text for the user, in the program's language, naming those
// identifiers and their returns; empty when there were none.
std::string strAmpararFilasHuerfanas(platform::Database& p_db);

}  // namespace startup
