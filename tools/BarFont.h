#pragma once
// The font of the barcode control's human-readable text: a font object, as the control's
// property store keeps it.
#include <cstdint>
#include <string>

#include "runtime/Variant.h"

class QFont;

namespace tools {

class BarFont : public vb::Object {
public:
    std::string name = "MS Sans Serif";
    double size = 8.25;    // points
    int16_t weight = 400;  // 400 normal, 700 bold
    int16_t charset = 0;

    BarFont() = default;
    BarFont(std::string n, double s, int16_t w, int16_t c) : name(std::move(n)), size(s), weight(w), charset(c) {}

    bool operator==(const BarFont& o) const {
        return name == o.name && size == o.size && weight == o.weight && charset == o.charset;
    }

    // The drawing font; the family is matched by the system's font configuration.
    QFont toQFont() const;
};

}  // namespace tools
