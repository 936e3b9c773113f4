#pragma once
// The two pictures stamped over a page that must not be filed: the not-valid-copy picture and
// its variant for test builds of the calling program. 209 x 137 pixels, white ground, the words
// "Ejemplar no válido para su presentación" in grey italic letters along the diagonal rising
// from the lower left corner (the test-build picture adds a parallel line "Versión en
// Desarrollo" below). Drawn on first use; drawing letters needs the application's font system,
// so without a running Qt application, or after Cerrar, a picture is a null image (Nothing).
#include <QImage>

namespace printx {

class F_IMAGENES {
public:
    QImage picEjemplarNoValido();
    void Cerrar();
    QImage picEjemplarNoValidoDesarrollo();

    static constexpr int kAncho = 209;
    static constexpr int kAlto = 137;

private:
    QImage m_picBorrador;
    QImage m_picDesarrollo;
    bool m_booCerrado = false;
};

}  // namespace printx
