#pragma once
// The hidden barcode window: one barcode control set up for the suite's EAN-128 pictures (module
// of two pixels, 35-pixel bars from row 2, left margin 10, check character, no text), as wide as
// the caller asks and as high as the window's design. It is never shown, so it is a plain object
// over the control; it lives for one picture.
#include <cstdint>
#include <string>

#include "tools/OlmBarCodeX.h"

namespace tools {

class F_BARCODE {
public:
    F_BARCODE();

    // Draws the record with the control p_lngAncho twips wide and saves it as a bitmap at exactly
    // the given path (any file there is replaced). False, after a box titled
    // "booObtenerCodigoBarras", when the record cannot be drawn or saved; no file is left then.
    bool booObtenerCodigoBarras(const std::string& p_strRegistro, const std::string& p_strFichero, int32_t p_lngAncho);
    // Draws the record as booObtenerCodigoBarras does and saves nothing: the same answer and box
    // for a record that cannot be drawn.
    bool booComprobarCodigoBarras(const std::string& p_strRegistro, int32_t p_lngAncho);
    // Unloads the window; it has nothing to release.
    void Cerrar() {}

    OlmBarCodeX& olmBarCode() { return m_olmBarCode; }

private:
    OlmBarCodeX m_olmBarCode;
};

}  // namespace tools
