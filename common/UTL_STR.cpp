/*
 * Splits, pads, searches and strips texts, with most of the work done inside traps that show a
 * failure and let the caller go on with whatever result was reached. The fixed-width helpers all
 * end in strJustificar, which trims, cuts to the width and then fills. Splitting comes in two
 * forms: one cut at the first separator, or a full pass that puts the pieces into a collection.
 */
#include "common/UTL_STR.h"

#include "common/UTL_COL.h"
#include "platform/ErrorTrap.h"
#include "runtime/Strings.h"

namespace UTL_STR {

namespace {
const std::string kTitulo = "Funciones generales de cadenas de caracteres";
}

// The separator's position is not limited to 16 bits: any position splits.
bool booDividirCadena(const std::string& p_strCadena, std::string p_strSeparador, std::string& p_strAntes,
                      std::string& p_strDespues, bool p_booTrim) {
    bool result = false;
    platform::trapShow(kTitulo + ":DividirCadena", [&] {
        if (p_strSeparador.empty()) p_strSeparador = "|";
        // Only the first character of the separator counts, so "::" splits "a::b" into "a" and
        // ":b".
        p_strSeparador = vb::Left(p_strSeparador, 1);
        size_t p = p_strCadena.find(p_strSeparador);
        if (p != std::string::npos) {
            result = true;
            p_strAntes = p_strCadena.substr(0, p);
            p_strDespues = p_strCadena.substr(p + p_strSeparador.size());
        } else if (!p_strCadena.empty()) {
            // A text without the separator still counts as divided: all of it goes before and
            // nothing after. Only an empty text gives false.
            result = true;
            p_strAntes = p_strCadena;
            p_strDespues.clear();
        } else {
            p_strAntes.clear();
            p_strDespues.clear();
        }
        if (p_booTrim) {
            p_strAntes = vb::Trim(p_strAntes);
            p_strDespues = vb::Trim(p_strDespues);
        }
    });
    return result;
}

void DescomponerCadena(const std::string& p_strCadena, const std::string& p_strSeparador, vb::Collection& p_colDestino,
                       int16_t p_intMinimo, bool p_booTrim, const bool& p_booIndexar) {
    const std::string title = kTitulo + ":DescomponerCadena";
    bool failed = false;
    // A failure to empty the collection does not stop the split; it only rules out the padding at
    // the end.
    if (!platform::trapShow(title, [&] { UTL_COL::VaciarColeccion(p_colDestino); })) failed = true;
    const std::string separador = vb::Left(p_strSeparador.empty() ? "|" : p_strSeparador, 1);
    // One pass over the text: [pos, end) is the rest still to split, trimmed in place.
    const std::string& s = p_strCadena;
    size_t pos = 0, end = s.size();
    // Nothing is added once the rest is empty, so "a||b" gives "a", "" and "b", but "a|b|" gives
    // just "a" and "b".
    while (pos < end) {
        size_t p = s.find(separador, pos);
        std::string trozo;
        // Trimming can move end back past a separator that is itself a blank, so one found at or
        // beyond end no longer belongs to the rest.
        if (p != std::string::npos && p < end) {
            trozo = s.substr(pos, p - pos);
            pos = p + separador.size();
        } else {
            trozo = s.substr(pos, end - pos);
            pos = end;
        }
        // The rest is trimmed along with the piece, so with a blank as separator a run of blanks
        // counts as one.
        if (p_booTrim) {
            trozo = vb::Trim(trozo);
            while (pos < end && s[pos] == ' ') ++pos;
            while (end > pos && s[end - 1] == ' ') --end;
        }
        // Each piece has its own trap: one the collection refuses, such as a repeated key when
        // indexing, is reported and the next pieces are still added.
        if (!platform::trapShow(title,
                                [&] { p_colDestino.Add(vb::Variant(trozo), p_booIndexar ? trozo : std::string()); }))
            failed = true;
    }
    // Padding up to p_intMinimo is done only when every step before it succeeded.
    if (failed) return;
    platform::trapShow(title, [&] {
        while (p_colDestino.Count() < p_intMinimo) p_colDestino.Add(vb::Variant(std::string()), std::string());
    });
}

std::string strJustificar(const std::string& p_strTexto, int16_t p_intTipo, int16_t p_intAlineacion,
                          int32_t p_lngAncho) {
    std::string s;
    platform::trapShow(kTitulo + ":strJustificar", [&] {
        s = vb::Trim(p_strTexto);
        // A number loses its leading sign here, since zeros are going to be put beside the digits:
        // "-12" right-aligned in 5 becomes "00012".
        if (!s.empty() && p_intTipo == kTipoNumero && (s[0] == '+' || s[0] == '-')) s = vb::Trim(s.substr(1));
        long width = p_lngAncho < 0 ? 0 : p_lngAncho;
        if (vb::Len(s) > width) {
            // Numbers keep their last digits and texts their first characters: in width 3, "12345"
            // becomes "345" and "ABCDE" becomes "ABC". The trim that follows can shorten the cut
            // text, and the gap is then filled again.
            s = p_intTipo == kTipoNumero ? vb::Right(s, width) : vb::Left(s, width);
            s = vb::Trim(s);
        }
        long gap = width - vb::Len(s);
        if (gap > 0) {
            std::string fill = p_intTipo == kTipoNumero ? "0" : " ";
            switch (p_intAlineacion) {
            case kAlinDerecha: s = vb::String(gap, fill) + s; break;
            case kAlinIzquierda: s = s + vb::String(gap, fill); break;
            // An odd gap leaves the extra place on the right: a gap of 3 puts 1 before and 2
            // after.
            case kAlinCentro: s = vb::String(gap / 2, fill) + s + vb::String(gap - gap / 2, fill); break;
            default: break;
            }
        }
    });
    return s;
}

std::string strAjustarTexto(const std::string& p_strTexto, int16_t p_intAlineacion, int32_t p_lngAncho) {
    return strJustificar(p_strTexto, kTipoTexto, p_intAlineacion, p_lngAncho);
}

int32_t lngBuscarCaracterDesdeElFinal(const std::string& p_strTexto, const std::string& p_strCaracter) {
    return platform::trapShowOr(kTitulo + ":strBurcarCaracterDesdeElFinal", 0, [&]() -> int32_t {
        if (p_strCaracter.empty() || p_strTexto.empty()) return 0;
        return static_cast<int32_t>(vb::InStrRev(p_strTexto, vb::Left(p_strCaracter, 1)));
    });
}

bool booTieneAtributo(const std::string& p_strTexto, const std::string& p_strBuscado) {
    // Without this test an empty p_strBuscado would be found at position 0 of an empty text.
    if (p_strTexto.empty()) return false;
    return p_strTexto.find(p_strBuscado) != std::string::npos;
}

}  // namespace UTL_STR

namespace UTL_STR {

bool booTodoDigitos(const std::string& p_strTexto) { return vb::hasNoNonDigit(p_strTexto); }

std::string strJustificarConEspacios(const std::string& p_strTexto, int16_t p_intAlineacion, int32_t p_lngAncho) {
    return strJustificar(p_strTexto, kTipoTexto, p_intAlineacion, p_lngAncho);
}

std::string strExtraerTextoDelimitado(const std::string& p_strTexto, const std::string& p_strInicio,
                                      const std::string& p_strFin) {
    std::string result;
    platform::trapShow("strExtraerTextoDelimitado", [&] {
        size_t a = p_strTexto.find(p_strInicio);
        if (a == std::string::npos) return;
        // The closing delimiter is sought only after the opening one, so both may be the same
        // character.
        std::string resto = p_strTexto.substr(a + p_strInicio.size());
        if (resto.empty() || p_strFin.empty()) return;
        size_t b = resto.find(p_strFin);
        // A closing delimiter right after the opening one ends the search with an empty result; a
        // later one is not tried.
        if (b != std::string::npos && b > 0) result = resto.substr(0, b);
    });
    return result;
}

std::string strEliminarComillasDoblesExtremos(std::string p_strTexto) {
    // Each quote becomes a blank that Trim takes away with its neighbours, so nested quotes go one
    // per turn. A text with no quote at either end keeps its outer blanks.
    while (!p_strTexto.empty() && p_strTexto.front() == '"') {
        p_strTexto.front() = ' ';
        p_strTexto = vb::Trim(p_strTexto);
    }
    while (!p_strTexto.empty() && p_strTexto.back() == '"') {
        p_strTexto.back() = ' ';
        p_strTexto = vb::Trim(p_strTexto);
    }
    return p_strTexto;
}

}  // namespace UTL_STR
