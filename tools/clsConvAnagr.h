#pragma once
// The four-letter anagram of a natural person's name (surnames first, then the given name):
// the name is normalised (capitals, accents folded, odd characters blanked, abbreviated surnames
// expanded), the particles of compound surnames are set aside, and the leading letters of the
// first three words are joined: four of the first, three of the second, one of the third.
// A procedure that fails shows a box under its own name; the anagram is then empty.
#include <string>

namespace tools {

class clsConvAnagr {
public:
    // The anagram, up to eight characters, in p_strAnagrama (emptied first). False when the name
    // normalises to nothing or a step failed; True with an empty anagram when every word of the
    // name was a particle.
    bool booGenerarAnagrama(const std::string& p_strNombre, std::string& p_strAnagrama);

private:
    std::string strSustituirNombres(const std::string& p_strNombre);
    std::string strEquivalencias(const std::string& p_strTexto);
    bool booDescomponerNombre(const std::string& p_strNombre, std::string p_strGrupos[3]);
};

}  // namespace tools
