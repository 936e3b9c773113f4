/*
 * Builds the names and paths of the image library and unpacks an arrived archive into it. Each
 * code or version passes through booNormalizar before it joins a path, so upper-casing and the
 * plain-name test happen in one place. The longer paths are put together from the shorter ones,
 * and an empty text at a lower step makes the step above return empty too.
 * booGestionarComprimidoBiblioteca takes both the archive path and its target folder from these
 * functions, so the two agree on code and version.
 */
#include "printx/B_DOCOLM.h"

#include "common/UTL_FIC.h"
#include "platform/ErrorTrap.h"
#include "printx/B_FUN_IMAGEN.h"
#include "printx/clsGesDocOLM.h"
#include "runtime/Strings.h"

namespace printx::B_DOCOLM {

// The tests run on the trimmed text, so " .. " is refused like "..", while the caller's own string
// stays untrimmed; a caller that goes on to use the name must trim it, as booNormalizar does.
bool booNombreSimple(const std::string& p_strNombre) {
    const std::string n = vb::Trim(p_strNombre);
    return !n.empty() && n != "." && n != ".." && n.find('/') == std::string::npos && n.find('\\') == std::string::npos;
}

namespace {

// The plain names upper-cased and trimmed; false when one of them is not plain.
bool booNormalizar(std::string& p_strA, std::string* p_strB = nullptr) {
    p_strA = vb::trimKey(p_strA);
    if (!booNombreSimple(p_strA)) return false;
    if (!p_strB) return true;
    *p_strB = vb::trimKey(*p_strB);
    return booNombreSimple(*p_strB);
}

}  // namespace

std::string strNombreBiblioteca(const std::string& p_strCodigo, const std::string& p_strVersion) {
    return platform::trapQuietOr(std::string(), [&] {
        std::string codigo = p_strCodigo, version = p_strVersion;
        // Code " ab1 " and version "2" give "AB1_2.OLL".
        return booNormalizar(codigo, &version) ? codigo + "_" + version + ".OLL" : std::string();
    });
}

std::string strCarpetaBiblioteca(const std::string& p_strBiblioteca, const std::string& p_strCodigo) {
    return platform::trapQuietOr(std::string(), [&] {
        std::string codigo = p_strCodigo;
        // The root is itself a path with separators, so it gets no plain-name test, only one for
        // blank text.
        if (vb::Trim(p_strBiblioteca).empty() || !booNormalizar(codigo)) return std::string();
        return UTL_FIC::strComponerRuta(p_strBiblioteca, codigo);
    });
}

std::string strSubCarpetaFTPBiblioteca(const std::string& p_strCodigo) {
    std::string codigo = p_strCodigo;
    return booNormalizar(codigo) ? codigo : std::string();
}

std::string strCarpetaVersionBiblioteca(const std::string& p_strBiblioteca, const std::string& p_strCodigo,
                                        const std::string& p_strVersion) {
    return platform::trapQuietOr(std::string(), [&] {
        std::string version = p_strVersion, carpeta = strCarpetaBiblioteca(p_strBiblioteca, p_strCodigo);
        if (carpeta.empty() || !booNormalizar(version)) return std::string();
        return UTL_FIC::strComponerRuta(carpeta, version);
    });
}

std::string strRutaBiblioteca(const std::string& p_strBiblioteca, const std::string& p_strCodigo,
                              const std::string& p_strVersion) {
    return platform::trapQuietOr(std::string(), [&] {
        std::string carpeta = strCarpetaBiblioteca(p_strBiblioteca, p_strCodigo);
        std::string nombre = strNombreBiblioteca(p_strCodigo, p_strVersion);
        return carpeta.empty() || nombre.empty() ? std::string() : UTL_FIC::strComponerRuta(carpeta, nombre);
    });
}

bool booGestionarComprimidoBiblioteca(bool p_booFTP_Realizado, const std::string& p_strBiblioteca,
                                      const std::string& p_strCodigo, const std::string& p_strVersion,
                                      vb::Collection& p_colErrores, clsGesDocOLM& p_objGesDoc) {
    if (!p_booFTP_Realizado) return true;
    bool ok = false;
    std::string descripcion;
    // A raised error leaves ok false and its text goes to p_colErrores as an execution error,
    // which AgregarLog keeps only while logging is on.
    if (!platform::trapQuiet(
            [&] {
                ok = p_objGesDoc.booDescomprimirCarpeta(
                    strRutaBiblioteca(p_strBiblioteca, p_strCodigo, p_strVersion),
                    strCarpetaVersionBiblioteca(p_strBiblioteca, p_strCodigo, p_strVersion), p_colErrores);
            },
            descripcion))
        B_FUN_IMAGEN::AgregarLogError(descripcion, "booGestionarComprimidoBiblioteca", p_colErrores, true);
    return ok;
}

}  // namespace printx::B_DOCOLM
