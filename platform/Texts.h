#pragma once
// The catalogue of the suite's own texts: every text the programs build themselves (refusals,
// causes, ends of runs) in Spanish and in Basque under one code, with the same placeholders
// "%1".."%9" in both. The texts are the lines of platform/Texts.def; platform::text gives one in
// the session's language (causeLanguage) with its values put in. The message tables of the
// program database keep the fixed texts of the forms and boxes; this catalogue is for the rest.
//
//     platform::text(platform::Txt::BdFaltaTabla, tabla, ruta)
//
// A call that gives fewer or more values than its text's placeholders does not compile.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/FailureCause.h"

namespace platform {

// One code per text of the catalogue.
enum class Txt : int {
#define TEXTO(codigo, es, eu) codigo,
#include "platform/Texts.def"
#undef TEXTO
};

// A text of the catalogue as it stands in its file.
struct CatalogueEntry {
    const char* code;
    const char* es;
    const char* eu;
};

namespace texts_detail {

inline constexpr CatalogueEntry kEntries[] = {
#define TEXTO(codigo, es, eu) {#codigo, es, eu},
#include "platform/Texts.def"
#undef TEXTO
};

// The highest placeholder of a text ("%3" counts three values); 0 without any.
constexpr int highestPlaceholder(const char* s) {
    int most = 0;
    for (; *s; ++s)
        if (s[0] == '%' && s[1] >= '1' && s[1] <= '9' && s[1] - '0' > most) most = s[1] - '0';
    return most;
}

// A code checked, when the call is compiled, against the number of values the call gives.
template <int N>
struct CheckedCode {
    Txt code;
    consteval CheckedCode(Txt c) : code(c) {  // NOLINT: converts a plain code at the call
        if (highestPlaceholder(kEntries[static_cast<int>(c)].es) != N)
            throw "the call gives a different number of values than the text has placeholders";
    }
};

inline std::string value(std::string_view v) { return std::string(v); }
inline std::string value(const std::string& v) { return v; }
inline std::string value(const char* v) { return v ? std::string(v) : std::string(); }
template <class T>
requires std::is_integral_v<T> std::string value(T v) { return std::to_string(v); }

std::string compose(Txt code, std::span<const std::string> values, bool basque);

}  // namespace texts_detail

// The text of a code chosen at run time (a cause picked by a table), in the session's language;
// for texts without placeholders.
std::string textOf(Txt code);

// Every text of the catalogue, in the order of its codes.
std::span<const CatalogueEntry> catalogue();

// The text of the code in the session's language, "%1".."%9" replaced by the values in order
// (numbers in their decimal form). A value is put in as it stands: a "%1" inside it stays.
template <class... V>
std::string text(texts_detail::CheckedCode<static_cast<int>(sizeof...(V))> code, const V&... values) {
    const std::string all[sizeof...(V) + 1] = {texts_detail::value(values)..., std::string()};
    return texts_detail::compose(code.code, std::span<const std::string>(all, sizeof...(V)), causeLanguage() == "E");
}

// The same, in the language of a window or a run that has its own (Basque when basque is true),
// whatever the session's.
template <class... V>
std::string textIn(bool basque, texts_detail::CheckedCode<static_cast<int>(sizeof...(V))> code, const V&... values) {
    const std::string all[sizeof...(V) + 1] = {texts_detail::value(values)..., std::string()};
    return texts_detail::compose(code.code, std::span<const std::string>(all, sizeof...(V)), basque);
}

}  // namespace platform
