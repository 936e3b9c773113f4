#pragma once
// The drawing surface a DOC page is drawn into to be shown: a picture measured in twips that
// takes a picture file as its background and sizes itself to it, draws texts and pictures over
// it and keeps everything drawn as its picture. The Qt one is printx::ui::PicturaImagen.
#include <cstdint>
#include <string>

namespace printx {

struct EstiloTexto {
    std::string strFuente;
    double dblTamaño = 8;  // points
    int intRojo = 0, intVerde = 0, intAzul = 0;
    bool booNegrita = false;
    bool booTransparente = true;
};

class SuperficieImagen {
public:
    virtual ~SuperficieImagen() = default;
    // Wipes the drawing.
    virtual void Limpiar() = 0;
    // The picture file (SVG or PNG) becomes the background and the surface takes its size.
    // False when it cannot be read.
    virtual bool booCargarFondo(const std::string& p_strFichero) = 0;
    // The text with the top-left corner of its first letter at (x, y) twips.
    virtual void EscribirTexto(int32_t p_lngX, int32_t p_lngY, const std::string& p_strTexto,
                               const EstiloTexto& p_Estilo) = 0;
    // The picture file with its top-left corner at (x, y); stretched to the width and height in
    // twips when both are above 0, else at its own size. False when it cannot be read.
    virtual bool booPintarImagen(const std::string& p_strFichero, int32_t p_lngX, int32_t p_lngY, int32_t p_lngAncho,
                                 int32_t p_lngAlto) = 0;
};

}  // namespace printx
