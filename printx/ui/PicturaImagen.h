#pragma once
// The drawing surface a DOC page is shown on: a picture in memory at 15 twips per pixel, as the
// windows show it, that takes its size from its background picture.
#include <QImage>

#include "printx/SuperficieImagen.h"

namespace printx::ui {

class PicturaImagen : public SuperficieImagen {
public:
    void Limpiar() override;
    bool booCargarFondo(const std::string& p_strFichero) override;
    void EscribirTexto(int32_t p_lngX, int32_t p_lngY, const std::string& p_strTexto,
                       const EstiloTexto& p_Estilo) override;
    bool booPintarImagen(const std::string& p_strFichero, int32_t p_lngX, int32_t p_lngY, int32_t p_lngAncho,
                         int32_t p_lngAlto) override;

    // Everything drawn so far.
    const QImage& Picture() const { return m_Imagen; }

private:
    QImage m_Imagen;
};

}  // namespace printx::ui
