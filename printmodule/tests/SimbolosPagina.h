#pragma once
// The symbols of a printed page, read back by an independent decoder (zxing-cpp) from the
// page's picture that pdftoppm draws at 300 dpi: the PDF417 symbols' bytes and the texts of
// the one-dimensional barcodes. Header-only, for the print module's tests and the journey.
#include <algorithm>
#include <string>
#include <vector>

// The decoder gives its texts as UTF-8.
#define ZX_USE_UTF8 1
#include <ReadBarcode.h>
#include <QImage>

#include "platform/tests/TestDir.h"

namespace printmodule::testing {

struct Simbolos {
    std::vector<std::string> textos;         // the one-dimensional barcodes
    std::vector<std::string> bloquesPdf417;  // the PDF417 symbols' bytes
};

// The symbols of page p_intPagina of the PDF, its picture drawn into the folder at the
// resolution given.
inline Simbolos leerSimbolos(const std::string& pdf, const std::string& carpeta, int p_intPagina = 1,
                             int p_intPuntos = 300) {
    const std::string pagina = std::to_string(p_intPagina);
    platform::testing::capture("pdftoppm -r " + std::to_string(p_intPuntos) + " -singlefile -f " + pagina + " -l " +
                               pagina + " -png '" + pdf + "' '" + carpeta + "/pagina'");
    QImage imagen(QString::fromStdString(carpeta + "/pagina.png"));
    Simbolos s;
    if (imagen.isNull()) return s;
    imagen = imagen.convertToFormat(QImage::Format_Grayscale8);
    auto leer = [&](const QImage& parte, ZXing::BarcodeFormat formato, int maximo) {
        const ZXing::ImageView vista(parte.constBits(), parte.width(), parte.height(), ZXing::ImageFormat::Lum,
                                     static_cast<int>(parte.bytesPerLine()));
        ZXing::DecodeHints hints;
        hints.setFormats(formato);
        hints.setTryHarder(true);
        hints.setMaxNumberOfSymbols(maximo);
        return ZXing::ReadBarcodes(vista, hints);
    };
    for (const ZXing::Result& r : leer(imagen, ZXing::BarcodeFormat::PDF417, 255))
        s.bloquesPdf417.emplace_back(r.bytes().begin(), r.bytes().end());
    // The one-dimensional symbols band by band, one symbol a band: the decoder's merging of one
    // symbol found twice is not to be relied on.
    const int alto = imagen.height() / 12;
    for (int y = 0; y + alto <= imagen.height(); y += alto / 2) {
        QImage banda = imagen.copy(0, y, imagen.width(), alto);
        for (const ZXing::Result& r : leer(banda, ZXing::BarcodeFormat::Code128, 1)) {
            std::string texto = r.text();
            if (std::find(s.textos.begin(), s.textos.end(), texto) == s.textos.end()) s.textos.push_back(texto);
        }
    }
    // A symbol the decoder missed at one resolution is looked for once more at a finer one (the
    // symbol's modules fall differently on the pixels).
    if (s.bloquesPdf417.empty() && p_intPuntos == 300) {
        Simbolos fino = leerSimbolos(pdf, carpeta, p_intPagina, 400);
        s.bloquesPdf417 = fino.bloquesPdf417;
    }
    return s;
}

}  // namespace printmodule::testing
