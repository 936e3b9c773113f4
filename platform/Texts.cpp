/*
 * Picks a catalogue entry by its code, used as an index, and fills in its placeholders in one
 * pass.
 */
#include "platform/Texts.h"

namespace platform {

namespace texts_detail {

std::string compose(Txt code, std::span<const std::string> values, bool basque) {
    const CatalogueEntry& e = kEntries[static_cast<int>(code)];
    const char* s = basque ? e.eu : e.es;
    std::string out;
    for (; *s; ++s) {
        if (s[0] == '%' && s[1] >= '1' && s[1] <= '9') {
            const size_t n = static_cast<size_t>(s[1] - '1');
            // With two values "%2" takes values[1], while "%3" is dropped; a "%" without a digit
            // from 1 to 9 is copied.
            if (n < values.size()) out += values[n];
            ++s;
        } else {
            out += *s;
        }
    }
    return out;
}

}  // namespace texts_detail

std::string textOf(Txt code) { return texts_detail::compose(code, {}, causeLanguage() == "E"); }

std::span<const CatalogueEntry> catalogue() { return texts_detail::kEntries; }

}  // namespace platform
