/*
 * Builds the anagram in stages: the name is put in capitals and cleaned, cut at blanks into up to
 * three groups, then rejoined and cut again at punctuation before the leading letters are taken.
 * booGenerarAnagrama calls booDescomponerNombre, which calls strSustituirNombres, which calls
 * strEquivalencias. Each runs in its own error trap and gives an empty text or False when it
 * fails, so a failure below also ends the calls above with False.
 */
#include "tools/clsConvAnagr.h"

#include <array>
#include <utility>

#include "common/UTL_STR.h"
#include "platform/ErrorTrap.h"
#include "runtime/Collection.h"
#include "runtime/Strings.h"

namespace tools {

namespace {

// The comparison is exact and in capitals, so w must already have been through
// strSustituirNombres.
bool esParticula(const std::string& w) {
    static const std::array<const char*, 9> kParticulas = {"Y", "DE", "LA", "DEL", "EL", "LOS", "LAS", "AL", "L@S"};
    for (const char* p : kParticulas)
        if (w == p) return true;
    return false;
}

bool esDigito(char32_t c) { return c >= U'0' && c <= U'9'; }

// Each character is replaced by the capital it stands for, in this order.
const std::vector<std::pair<std::u32string, char32_t>>& equivalencias() {
    static const std::vector<std::pair<std::u32string, char32_t>> t = {
        {U"âäàáãåÂÄÀÁÃÅ", U'A'}, {U"éêëèÉÊËÈ", U'E'}, {U"íîïìÍÎÏÌ", U'I'}, {U"ôöòóõÔÖÒÓÕ", U'O'},
        {U"ûüùúÛÜÙÚ", U'U'},     {U"ÝÿY", U'Y'},      {U"ñÑ", U'Ñ'},
    };
    return t;
}

const std::vector<std::pair<const char*, const char*>>& abreviaturas() {
    static const std::vector<std::pair<const char*, const char*>> t = {
        {"ALREZ", "ALVAREZ"},   {"DGUEZ", "DOMINGUEZ"}, {"FDEZ", "FERNANDEZ"}, {"FEDEZ", "FERNANDEZ"},
        {"GLEZ", "GONZALEZ"},   {"GRREZ", "GUTIERREZ"}, {"HDEZ", "HERNANDEZ"}, {"JNEZ", "JIMENEZ"},
        {"MNEZ", "MARTINEZ"},   {"MTNEZ", "MARTINEZ"},  {"MDEZ", "MENENDEZ"},  {"RREZ", "RAMIREZ"},
        {"RGUEZ", "RODRIGUEZ"}, {"SCHEZ", "SANCHEZ"},   {"VQUEZ", "VAZQUEZ"},  {"FCO", "FRANCISCO"},
    };
    return t;
}

}  // namespace

std::string clsConvAnagr::strEquivalencias(const std::string& p_strTexto) {
    std::string result;
    platform::trapShow("strEquivalencias", [&] {
        std::u32string s = vb::toU32(p_strTexto);
        // One pass per row is enough, since no resulting letter is in another row's list; Ñ has
        // its own row and so stays distinct from N.
        for (const auto& [de, a] : equivalencias())
            for (char32_t& c : s)
                if (de.find(c) != std::u32string::npos) c = a;
        result = vb::toUtf8(s);
    });
    return result;
}

std::string clsConvAnagr::strSustituirNombres(const std::string& p_strNombre) {
    std::string result;
    platform::trapShow("strSustituirNombres", [&] {
        static const std::u32string kEspeciales = U"#$Ï´¦|Ð¥§¯{}\\";
        std::u32string s = vb::toU32(strEquivalencias(vb::UCase(vb::LTrim(p_strNombre))));
        for (size_t i = 0; i < s.size(); ++i) {
            char32_t& c = s[i];
            // Codes below 40 are the control characters and the signs up to the apostrophe (39),
            // so "D'ORS" becomes "D ORS".
            if (kEspeciales.find(c) != std::u32string::npos || c < 40) {
                c = U' ';
            } else if (c == U'/' && i > 0) {
                // Looks at the text as changed so far: what stands before is already normalised.
                const char32_t antes = s[i - 1], despues = i + 1 < s.size() ? s[i + 1] : U'\0';
                // A slash stays between two blanks, next to a digit or in "S/N"; "PEREZ/LOPEZ"
                // becomes "PEREZ LOPEZ".
                const bool queda = (antes == U' ' && despues == U' ') || esDigito(antes) || esDigito(despues) ||
                                   (antes == U'S' && despues == U'N');
                if (!queda) c = U' ';
            }
        }
        std::string texto = vb::toUtf8(s);
        for (const auto& [abreviado, completo] : abreviaturas()) texto = vb::Replace(texto, abreviado, completo);
        result = texto;
    });
    return result;
}

// p_strGrupos must arrive with three empty texts: a group that gets no word is left as it was, and
// the swap at the end tests for empty ones.
bool clsConvAnagr::booDescomponerNombre(const std::string& p_strNombre, std::string p_strGrupos[3]) {
    bool ok = false;
    platform::trapShow("booDescomponerNombre", [&] {
        const std::string nombre = strSustituirNombres(p_strNombre);
        if (nombre.empty()) return;
        vb::Collection palabras = vb::Collection::New();
        UTL_STR::DescomponerCadena(nombre, " ", palabras, 0, true, false);
        int grupo = 1;
        for (long i = 1; i <= palabras.Count() && grupo <= 3; ++i) {
            const std::string palabra = vb::CStr(palabras.Item(i));
            // A particle is stored without moving to the next group, so the following word
            // overwrites it: "DE LA FUENTE RUIZ ANA" gives FUENTE, RUIZ and ANA.
            p_strGrupos[grupo - 1] = palabra;
            if (!esParticula(palabra)) ++grupo;
        }
        // With only two words the second one goes to the last group: "RUIZ ANA" gives RUIZ, an
        // empty group and ANA.
        if (p_strGrupos[2].empty() && !p_strGrupos[1].empty()) std::swap(p_strGrupos[1], p_strGrupos[2]);
        ok = true;
    });
    return ok;
}

bool clsConvAnagr::booGenerarAnagrama(const std::string& p_strNombre, std::string& p_strAnagrama) {
    p_strAnagrama.clear();
    bool ok = false;
    platform::trapShow("booGenerarAnagrama", [&] {
        std::string grupos[3];
        if (!booDescomponerNombre(p_strNombre, grupos)) return;
        std::string texto = grupos[0] + " " + grupos[1] + " " + grupos[2];
        // Punctuation inside a word splits it only here: "GARCIA-LOPEZ RUIZ ANA" was three groups
        // and is now four words, of which the first three give GARCLOPR.
        for (const char* sep : {"*", "-", "_", ",", ";", ".", ":", "\""}) texto = vb::Replace(texto, sep, " ");
        std::vector<std::string> palabras;
        for (const std::string& w : vb::Split(texto, " "))
            if (!w.empty() && !esParticula(w)) palabras.push_back(w);
        // Lengths go by position among the words kept, not by group: "RUIZ ANA" gives RUIZANA.
        const long largos[3] = {4, 3, 1};
        std::string anagrama;
        for (size_t i = 0; i < palabras.size() && i < 3; ++i) anagrama += vb::Left(palabras[i], largos[i]);
        p_strAnagrama = anagrama;
        ok = true;
    });
    return ok;
}

}  // namespace tools
