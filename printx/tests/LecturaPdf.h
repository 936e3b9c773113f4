#pragma once
// A printed PDF read back as its readers read it, with tools no one here wrote: each page drawn
// by pdftoppm at 200 dpi, its barcodes decoded by ZXingReader (the one-dimensional symbols'
// texts, the PDF417 symbols' bytes), its text by pdftotext, and the page's picture checked for
// dark pixels near its edges. Header-only, for the tests of everything that prints.
#include <algorithm>
#include <cmath>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <QImage>

#include "platform/tests/TestDir.h"

namespace printx::testing {

struct PaginaLeida {
    std::vector<std::string> codigos;  // one-dimensional barcodes, as read
    std::vector<std::string> pdf417;   // PDF417 symbols' bytes
    int pixelesOscurosEnMargen = 0;    // dark pixels within 5 mm of an edge
    int ancho = 0, alto = 0;           // the picture's size in pixels
};

// A picture of the PDF as pdfimages lists it.
struct ImagenPdf {
    int bitsPorComponente = 0;
    std::string codificacion;   // "image" (lossless), "jpeg", ...
    double ppiX = 0, ppiY = 0;  // its resolution on the page
};

struct PdfLeido {
    int paginas = 0;
    std::string texto;  // pdftotext, every page
    std::vector<PaginaLeida> pagina;
    std::vector<ImagenPdf> imagenes;
};

// True when a picture of that resolution has a whole number of dots of 1/1440 inch (twips) in
// each pixel, to the rounding of the resolution pdfimages prints.
inline bool booPixelesDePuntosEnteros(double p_dblPpi) {
    if (p_dblPpi <= 0) return false;
    const double puntos = std::round(1440.0 / p_dblPpi);
    return puntos >= 1 && std::abs(1440.0 / puntos - p_dblPpi) < 1.0;
}

// Dark pixels (below half grey) within p_dblMm millimetres of the picture's edges at p_intPuntos
// dpi. With p_booSoloTinta only those of the printed ink count (black, or the grey of its
// anti-aliased edge: without colour), not the blue-greys the page images draw in.
inline int lngOscurosEnMargen(const QImage& p_Imagen, int p_intPuntos, bool p_booSoloTinta = true,
                              double p_dblMm = 5.0) {
    const QImage rgb = p_Imagen.convertToFormat(QImage::Format_RGB32);
    const int m = static_cast<int>(p_dblMm / 25.4 * p_intPuntos + 0.5);
    int n = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* fila = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        const bool bandaVertical = y < m || y >= rgb.height() - m;
        for (int x = 0; x < rgb.width(); ++x) {
            if (!bandaVertical && x >= m && x < rgb.width() - m) continue;
            const int r = qRed(fila[x]), g = qGreen(fila[x]), b = qBlue(fila[x]);
            const bool sinColor = std::max({r, g, b}) - std::min({r, g, b}) < 24;
            if (qGray(r, g, b) < 128 && (!p_booSoloTinta || sinColor)) ++n;
        }
    }
    return n;
}

// The lines ZXingReader prints for one format, one a symbol ("-1": file, then its text escaped).
inline std::vector<std::string> textosZXing(const std::string& p_strPng, const char* p_strFormato) {
    std::vector<std::string> r;
    std::istringstream salida(platform::testing::capture("ZXingReader -format " + std::string(p_strFormato) + " -1 '" +
                                                         p_strPng + "' 2>/dev/null"));
    for (std::string l; std::getline(salida, l);) {
        // "file.png Code128 "text"" for each symbol found.
        const size_t a = l.find('"'), b = l.rfind('"');
        if (a != std::string::npos && b > a) r.push_back(l.substr(a + 1, b - a - 1));
    }
    return r;
}

// The references to a value of a file left in a printed text ("$0001$" of "($0001$FORMA_PAGO$)").
inline std::vector<std::string> marcadoresEn(const std::string& p_strTexto) {
    std::vector<std::string> r;
    const std::regex marcador(R"(\$[0-9A-Za-z_]+\$)");
    for (auto i = std::sregex_iterator(p_strTexto.begin(), p_strTexto.end(), marcador); i != std::sregex_iterator();
         ++i)
        r.push_back(i->str());
    return r;
}

// The values that the text (pdftotext -layout) does not hold apart from their neighbours: each
// value must stand somewhere with a blank, or a line's start or end, on each side, so that
// nothing printed next to it (a box number, the next box's value) runs into it.
inline std::vector<std::string> valoresNoApartados(const std::string& p_strTexto,
                                                   const std::vector<std::string>& p_Valores) {
    auto separa = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\f' || c == '\t'; };
    std::vector<std::string> r;
    for (const std::string& v : p_Valores) {
        bool aparte = false;
        for (size_t i = p_strTexto.find(v); !aparte && i != std::string::npos; i = p_strTexto.find(v, i + 1)) {
            const size_t fin = i + v.size();
            aparte = (i == 0 || separa(p_strTexto[i - 1])) && (fin == p_strTexto.size() || separa(p_strTexto[fin]));
        }
        if (!aparte) r.push_back(v);
    }
    return r;
}

inline PdfLeido leerPdf(const std::string& p_strPdf, const std::string& p_strCarpeta, bool p_booSoloTinta = true,
                        int p_intPuntos = 200) {
    using platform::testing::capture;
    PdfLeido r;
    r.texto = capture("pdftotext -layout '" + p_strPdf + "' - 2>/dev/null");
    std::istringstream lista(capture("pdfimages -list '" + p_strPdf + "' 2>/dev/null"));
    for (std::string l; std::getline(lista, l);) {
        // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
        std::istringstream campos(l);
        std::vector<std::string> c;
        for (std::string x; campos >> x;) c.push_back(x);
        if (c.size() < 14 || c[2] != "image") continue;
        r.imagenes.push_back({std::atoi(c[7].c_str()), c[8], std::atof(c[12].c_str()), std::atof(c[13].c_str())});
    }
    capture("pdftoppm -r " + std::to_string(p_intPuntos) + " -png '" + p_strPdf + "' '" + p_strCarpeta + "/p'");
    const std::string info = capture("pdfinfo '" + p_strPdf + "' 2>/dev/null | sed -n 's/^Pages: *//p'");
    r.paginas = std::atoi(info.c_str());
    for (int i = 1; i <= r.paginas; ++i) {
        // pdftoppm numbers the pictures with as many digits as the last page needs.
        std::string n = std::to_string(i);
        n = std::string(std::to_string(r.paginas).size() - n.size(), '0') + n;
        const std::string png = p_strCarpeta + "/p-" + n + ".png";
        PaginaLeida p;
        QImage imagen(QString::fromStdString(png));
        p.ancho = imagen.width();
        p.alto = imagen.height();
        p.pixelesOscurosEnMargen = imagen.isNull() ? -1 : lngOscurosEnMargen(imagen, p_intPuntos, p_booSoloTinta);
        p.codigos = textosZXing(png, "Code128");
        const std::string bytes = capture("ZXingReader -format PDF417 -bytes '" + png + "' 2>/dev/null");
        if (!bytes.empty()) p.pdf417.push_back(bytes);
        r.pagina.push_back(p);
    }
    return r;
}

}  // namespace printx::testing
