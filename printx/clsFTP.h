#pragma once
// Retrieval by FTP of what a printable document lacks on the local disk: listed files and a
// compressed page-image library, which when registered is fetched alone whenever a listed file
// is missing. When the transfer fails, the library is looked for in the "OLL" folder of another
// installed program that the shared OLM.INI names. Server, user and password are the caller's.
// Failures go into the caller's report as error lines under "FTP"; run-time failures of the
// operations show a box under the operation's name.
#include <cstdint>
#include <string>

#include "runtime/Collection.h"

namespace printx {

class clsFTP {
public:
    std::string strURL, strUsuario, strPassword;
    // Seconds each FTP command may take before the transfer is aborted.
    int32_t lngSegundosEspera = 30;

    void NuevaTransferencia();
    void AgregarArchivo(const std::string& p_strNombreArchivo, const std::string& p_strSubCarpetaFTP,
                        const std::string& p_strCarpetaDestino, bool p_booFicheroComprimido);
    bool booRecuperarArchivos(bool p_booMostrarVentana, bool& p_booFTP_Realizado,
                              const std::string& p_strCodigoProgramaLocal, vb::Collection& p_colErrores);
    int32_t lngNumArchivos() const;
    // The errors of the retrievals since NuevaTransferencia as text lines, written whole;
    // "FTP_ERR.TXT" beside the program when the name is empty.
    void GuardarInformeErrores(const std::string& p_strFichero);
    bool booLocalizarLibreriaEnProgramaAyuda(const std::string& p_strCodigo, const std::string& p_strLibreria,
                                             vb::Collection& p_colErrores);

private:
    vb::Collection m_colArchivos;
    vb::Collection m_colComprimido;
    vb::Collection m_colErrores;
};

}  // namespace printx
