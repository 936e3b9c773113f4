#pragma once
// One loaded update descriptor: the version on offer, the package it names (address, size,
// MD5 "CONTROL" and SHA-256 "SHA256" digests), its publication date and its change reports by
// language. A load never raises: it answers False with the reason in strMensajeError (a
// missing file shows a box instead). Versions compare as (major, minor, revision).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tools {

class clsActualizacion {
public:
    // The marker every descriptor of this suite carries in "CHECK"; the publishing side writes
    // the same value.
    static constexpr const char* kCheck = "4737";

    int32_t lngAppMajor = 0;
    int32_t lngAppMinor = 0;
    int32_t lngAppRevision = 0;
    std::string strFile;  // trimmed
    int32_t lngSize = 0;
    std::string strControl;
    std::string strSha256;  // 64 hexadecimal digits of the package
    std::string strDate;
    std::string strCheck;
    std::string strMensajeError;

    bool booCargarArchivoIAV(const std::string& p_strArchivo);
    // The report lines of a language; "C" stands in for a missing one, and for a missing "C"
    // the first report of the file. Empty when the file has none.
    std::vector<std::string> colInforme(const std::string& p_strIdioma) const;
    bool booHayInforme(const std::string& p_strIdioma) const;
    // "2.1", or "2.1.3" when the revision is not 0.
    std::string strDescripcionVersion_Numero() const;
    // "v2.1 " followed by the date.
    std::string strDescripcionVersion() const;
    // major × 10000 + minor × 100 + revision; 0 when that overflows 32 bits. A display number
    // only: versions are compared with intCompararVersion.
    int32_t lngVersionUnica() const;
    // -1, 0 or 1 as the version on offer is below, equal to or above the one given.
    int intCompararVersion(int32_t p_lngMajor, int32_t p_lngMinor, int32_t p_lngRevision) const;

private:
    void LeerArchivoIAV(const std::string& p_strArchivo);
    std::vector<std::pair<std::string, std::vector<std::string>>> m_colInformes;
};

}  // namespace tools
