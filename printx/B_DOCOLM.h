#pragma once
// The page-image library of printable documents: under a root folder, one folder per document
// code and inside it one per version, holding the page images; the library archive of a code
// and version, CODE_VERSION.OLL, lies in the code's folder (and on the FTP server in the folder
// named by the code). Codes and versions are always taken upper-cased and trimmed, here too.
//
// Names that come from files (codes, versions, image and archive entry names) must be plain
// names: a name that is empty, "." or "..", or holds a "/" or a "\", is refused by
// booNombreSimple and the path operations then give the empty text. The path operations show
// nothing.
#include <string>

#include "runtime/Collection.h"

namespace printx {
class clsGesDocOLM;
}

namespace printx::B_DOCOLM {

// The name, trimmed, is a plain file or folder name.
bool booNombreSimple(const std::string& p_strNombre);

std::string strNombreBiblioteca(const std::string& p_strCodigo, const std::string& p_strVersion);
std::string strCarpetaBiblioteca(const std::string& p_strBiblioteca, const std::string& p_strCodigo);
std::string strSubCarpetaFTPBiblioteca(const std::string& p_strCodigo);
std::string strCarpetaVersionBiblioteca(const std::string& p_strBiblioteca, const std::string& p_strCodigo,
                                        const std::string& p_strVersion);
std::string strRutaBiblioteca(const std::string& p_strBiblioteca, const std::string& p_strCodigo,
                              const std::string& p_strVersion);
// Without a transfer, True and nothing done; else the manager's booDescomprimirCarpeta of the
// archive into the version folder.
bool booGestionarComprimidoBiblioteca(bool p_booFTP_Realizado, const std::string& p_strBiblioteca,
                                      const std::string& p_strCodigo, const std::string& p_strVersion,
                                      vb::Collection& p_colErrores, clsGesDocOLM& p_objGesDoc);

}  // namespace printx::B_DOCOLM
