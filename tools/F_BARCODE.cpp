#include "tools/F_BARCODE.h"

#include "common/UTL_FIC.h"
#include "platform/ErrorTrap.h"
#include "platform/ui/Twips.h"
#include "runtime/Strings.h"

namespace tools {

namespace {

// The control's design size, 31036 x 1244 HIMETRIC, in pixels at 96 dots per inch.
constexpr int16_t kAnchoDiseno = 1173;
constexpr int16_t kAltoDiseno = 47;

// The control as the window's design sets it up, read from the design's properties once: every
// window starts as a copy of it.
const OlmBarCodeX& ControlDiseno() {
    static const OlmBarCodeX control = [] {
        OlmBarCodeX c;
        c.ReadProperties(OlmBarCodeX::barcodeFormBag());
        c.setSize(kAnchoDiseno, kAltoDiseno);
        return c;
    }();
    return control;
}

}  // namespace

F_BARCODE::F_BARCODE() : m_olmBarCode(ControlDiseno()) {}

bool F_BARCODE::booObtenerCodigoBarras(const std::string& p_strRegistro, const std::string& p_strFichero,
                                       int32_t p_lngAncho) {
    int16_t rc = -1;
    const bool ok = platform::trapShow("booObtenerCodigoBarras", [&] {
        m_olmBarCode.setSize(static_cast<int16_t>(platform::ui::twipsToPixels(p_lngAncho)), kAltoDiseno);
        m_olmBarCode.barcode(p_strRegistro);
        // The control paints the record as it saves it, at exactly the caller's path: the ending
        // it would append could differ in letter case, which matters here.
        rc = m_olmBarCode.saveToBMPFile(vb::Trim(p_strFichero));
        // The picture not saved: why, for the step that needed it.
        if (rc != 0) vb::raise(rc, m_olmBarCode.saveError());
    });
    if (ok && rc == 0) return true;
    UTL_FIC::booBorrarFichero(p_strFichero);
    return false;
}

bool F_BARCODE::booComprobarCodigoBarras(const std::string& p_strRegistro, int32_t p_lngAncho) {
    int16_t rc = -1;
    const bool ok = platform::trapShow("booObtenerCodigoBarras", [&] {
        // No picture is kept: the symbol's width is worked out, not painted.
        m_olmBarCode.barcode(p_strRegistro);
        rc = m_olmBarCode.measureOnly(static_cast<int16_t>(platform::ui::twipsToPixels(p_lngAncho)), kAltoDiseno);
        if (rc != 0) vb::raise(rc, m_olmBarCode.saveError());
    });
    return ok && rc == 0;
}

}  // namespace tools
