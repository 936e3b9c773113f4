#include "tools/BarFont.h"

#include <QFont>

namespace tools {

QFont BarFont::toQFont() const {
    QFont f(QString::fromStdString(name));
    f.setPointSizeF(size > 0 ? size : 8.25);
    // Weights of 1 to 1000, as the font object holds them, onto Qt's scale of the same range.
    f.setWeight(static_cast<QFont::Weight>(weight < 1 ? 1 : weight > 1000 ? 1000 : weight));
    return f;
}

}  // namespace tools
