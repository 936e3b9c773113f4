#pragma once
// Returns of a working database whose taxpayer is gone (older designs let a taxpayer's delete
// leave them): each identifier that has such returns is given a taxpayer again, without data, so
// that the returns stay reachable in the taxpayer list, and no later taxpayer of that
// identifier takes them over in silence; the user completes it or deletes it with its returns.
#include <string>

namespace startup {

// Gives a taxpayer to every identifier of the database's returns that has none, in one
// transaction (all or nothing; a failure raises). The answer is the text for the user, in the
// program's language, naming those identifiers and their returns; empty when there were none.
std::string strAmpararDeclaracionesHuerfanas(const std::string& p_strBD);

}  // namespace startup
