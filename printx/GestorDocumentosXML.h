#pragma once
// What the loading of a document file of the XML kind needs of its neighbours: the FTP
// retrieval of definition files (clsFTP stands behind RecuperadorFTP) and the document manager
// with its page-image libraries (clsGesDocOLM and B_DOCOLM stand behind GestorDocumentosXML).
// Tests put doubles behind both.
#include <memory>
#include <string>

#include "runtime/Collection.h"

namespace printx {

class RecuperadorFTP {
public:
    virtual ~RecuperadorFTP() = default;
    // Server (and optional path, without the scheme), user and password of the transfers.
    virtual void strURL(const std::string& p_strURL) = 0;
    virtual void strUsuario(const std::string& p_strUsuario) = 0;
    virtual void strPassword(const std::string& p_strPassword) = 0;
    // Forgets the files registered so far.
    virtual void NuevaTransferencia() = 0;
    // Registers a file; with p_booFicheroComprimido it is the compressed library instead.
    virtual void AgregarArchivo(const std::string& p_strNombreArchivo, const std::string& p_strSubCarpetaFTP,
                                const std::string& p_strCarpetaDestino, bool p_booFicheroComprimido) = 0;
    // Fetches what is missing; p_booFTP_Realizado tells whether a connection was attempted.
    virtual bool booRecuperarArchivos(bool p_booMostrarVentana, bool& p_booFTP_Realizado,
                                      const std::string& p_strCodigoProgramaLocal, vb::Collection& p_colErrores) = 0;
};

class GestorDocumentosXML {
public:
    virtual ~GestorDocumentosXML() = default;
    // The library folder of the page images and definition files.
    virtual std::string strBiblioteca() const = 0;
    // The program's own retrieval object (its own server settings); may be null.
    virtual std::shared_ptr<RecuperadorFTP> objFTP() = 0;
    // A new retrieval object, for a document file that names its own server.
    virtual std::shared_ptr<RecuperadorFTP> objNuevoFTP() = 0;
    // After a transfer, unpacks the downloaded library archive CODE_VERSION.OLL into the
    // definition folder; without a transfer there is nothing to do.
    virtual bool booGestionarComprimidoBiblioteca(bool p_booFTP_Realizado, const std::string& p_strBiblioteca,
                                                  const std::string& p_strCodigo, const std::string& p_strVersion,
                                                  vb::Collection& p_colInforme) = 0;
};

}  // namespace printx
