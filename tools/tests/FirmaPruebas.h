#pragma once
// A throw-away Ed25519 key pair for the update tests: its public key replaces the built-in one
// while the object lives, and descriptors are signed with its private key by the openssl tool.
#include <string>

#include "platform/tests/TestDir.h"
#include "tools/FirmaActualizacion.h"

namespace tools::testing {

class FirmaPruebas {
public:
    explicit FirmaPruebas(const platform::testing::TestDir& p_dir) : m_strPrivada(p_dir / "firma-privada.pem") {
        std::string publica = p_dir / "firma-publica.pem";
        std::system(("openssl genpkey -algorithm ed25519 -out '" + m_strPrivada +
                     "' 2>/dev/null && openssl pkey -in '" + m_strPrivada + "' -pubout -out '" + publica +
                     "' 2>/dev/null")
                        .c_str());
        m_strAnterior = FirmaActualizacion::setClavePublica(platform::testing::readFile(publica));
    }
    ~FirmaPruebas() { FirmaActualizacion::setClavePublica(m_strAnterior); }
    FirmaPruebas(const FirmaPruebas&) = delete;
    FirmaPruebas& operator=(const FirmaPruebas&) = delete;

    // Writes FILE.sig beside the file.
    void firmar(const std::string& p_strFichero) const {
        std::system(("openssl pkeyutl -sign -rawin -inkey '" + m_strPrivada + "' -in '" + p_strFichero + "' -out '" +
                     FirmaActualizacion::strRutaFirma(p_strFichero) + "' 2>/dev/null")
                        .c_str());
    }

private:
    std::string m_strPrivada;
    std::string m_strAnterior;
};

}  // namespace tools::testing
