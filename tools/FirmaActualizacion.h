#pragma once
// The checks that stand between a downloaded update and its start: the detached Ed25519
// signature of an update descriptor (the descriptor's address followed by ".sig", 64 raw
// bytes), verified with the public key built into the component, and the SHA-256 digest of a
// package. The publishing side signs with the matching private key, which the suite never holds.
#include <string>

namespace tools::FirmaActualizacion {

// The signature file that goes with a descriptor file or address.
std::string strRutaFirma(const std::string& p_strDescriptor);
// True when the signature file holds a valid signature of the descriptor file's bytes under
// the current public key; False for a missing, short or wrong signature or an unreadable file.
bool booFirmaValida(const std::string& p_strDescriptor, const std::string& p_strFirma);
// The SHA-256 digest of the file as 64 upper-case hexadecimal digits; empty when it cannot be read.
std::string strSha256Fichero(const std::string& p_strFichero);
// The public key (PEM) the signatures are checked with; tests put a throw-away key in place.
// Returns the previous key; an empty text puts the built-in key back.
std::string setClavePublica(const std::string& p_strPem);

}  // namespace tools::FirmaActualizacion
