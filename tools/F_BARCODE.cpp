#include "tools/F_BARCODE.h"

#include <filesystem>

#include "common/UTL_FIC.h"
#include "platform/ErrorTrap.h"
#include "platform/Files.h"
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
    UTL_FIC::booBorrarFichero(p_strFichero);
    int16_t rc = -1;
    std::string escrito;
    const bool ok = platform::trapShow("booObtenerCodigoBarras", [&] {
        const std::string carpeta = UTL_FIC::strExtraerRuta(p_strFichero);
        const std::string nombre = UTL_FIC::strNombreFicheroSinExtension(p_strFichero);
        m_olmBarCode.setSize(static_cast<int16_t>(platform::ui::twipsToPixels(p_lngAncho)), kAltoDiseno);
        m_olmBarCode.barcode(p_strRegistro);
        m_olmBarCode.paintBarcode();
        const std::string base = UTL_FIC::strComponerRuta(carpeta, nombre);
        rc = m_olmBarCode.saveToBMP(base);
        // The picture not saved: why, for the step that needed it.
        if (rc != 0) vb::raise(rc, m_olmBarCode.saveError());
        // The control names its picture ".bmp"; the caller's path may spell the ending otherwise,
        // and letter case matters here.
        escrito = platform::nativePath(base + ".bmp");
        const std::string destino = platform::nativePath(vb::Trim(p_strFichero));
        if (escrito != destino) std::filesystem::rename(escrito, destino);
    });
    if (ok && rc == 0) return true;
    UTL_FIC::booBorrarFichero(p_strFichero);
    if (!escrito.empty()) UTL_FIC::booBorrarFichero(escrito);
    return false;
}

}  // namespace tools
