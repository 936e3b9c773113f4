#pragma once
// What killed runs of the suite's programs leave in the temporary folder, and its removal. Each
// program marks itself at work there for the rest of its life (platform/FolderPresence.h), and
// removes the leftovers of its own names only while no other program that uses those names is
// at work in the folder:
// - the temporary files named "OLM" and twelve (four in earlier versions) hexadecimal digits ".TMP" (and the temporary
//   copies of their writers, ".TMP." and six characters), which both programs make: removed
//   when no other main program and no print module is at work there;
// - the print module's own: its barcode pictures "OLMBMPRBC_*.BMP", its folders "OLMNET_" and
//   "OLM" with six characters, and the lock file "STELPA.lck" of earlier versions: removed when
//   no other print module is at work there;
// - the main program's own: the update wizard's private folders "OLMFTP" and the installer's
//   checked copies "FTP", each with six characters.
// In the working folder (and its folder "_bak" of replaced databases), a killed upgrade's, save's
// or restore's temporary databases (with the engine's logs beside them) and the restore's work
// folder "_TmpCs" go when no other main program and no print module is at work there.
// Failures are ignored.
#include <string>

namespace RestosTemporales {

enum class Programa { Principal = 0, ModuloImpresion = 1 };

void Quitar(Programa p_programa);
// The same in another folder where the print module writes its files whole ("OLM" temporary
// files only), e.g. the internet filing folder.
void QuitarEnCarpeta(const std::string& p_strCarpeta);
// The main program's sweep of the working folder, once it knows it.
void QuitarEnCarpetaTrabajo(const std::string& p_strCarpeta);

}  // namespace RestosTemporales
