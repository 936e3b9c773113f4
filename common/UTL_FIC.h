#pragma once
// File and folder functions: joining and splitting paths, tests, deletion, copies, the
// folders the suite takes from the old platform, temporary files, folder chains, listings.
// Paths may use "\" or "/"; the results use "/". Paths are never case-changed.
#include <cstdint>
#include <string>

#include "runtime/Collection.h"

namespace UTL_FIC {

std::string strComponerRuta(const std::string& p_strCarpeta, const std::string& p_strFichero);
// The folder part with its final "/"; with p_booQuitarBarras, without the slashes at its ends
// (an absolute path keeps its root "/").
std::string strExtraerRuta(const std::string& p_strRuta, const bool& p_booQuitarBarras = false);
std::string strExtraerNombreFichero(const std::string& p_strRuta);
// The folder above the path: trailing slashes dropped (the text trimmed after each), then the
// text before the last slash; empty when there is none or it is the first character. Never fails.
std::string strCarpetaPadre(const std::string& p_strRuta);
std::string strExtraerExtension(const std::string& p_strRuta);
// One leading and one trailing slash removed, then trimmed.
std::string strQuitarBarrasExtremos(const std::string& p_strTexto);

bool booExisteFichero(const std::string& p_strRuta);
// A path that stays in the folder it names: not empty, no part of it "." or "..", and it does
// not end in a slash ("\" or "/").
bool booRutaSinSaltos(const std::string& p_strRuta);
// A path with a part "." or ".." (either "\" or "/" separating the parts).
bool booRutaConSaltos(const std::string& p_strRuta);
bool booExisteCarpeta(const std::string& p_strRuta);
// Clears the read-only state first; an empty path is True and touches nothing.
bool booBorrarFichero(const std::string& p_strRuta);
bool booCopiarFichero(const std::string& p_strOrigen, const std::string& p_strDestino);
// The same for a work file of the run (a picture to print): never waits for the disk, and
// within the temporary folder the copy is a second name of the same file (the run replaces its
// work files, never rewrites them in place).
bool booCopiarFicheroTemporal(const std::string& p_strOrigen, const std::string& p_strDestino);
// The same, the work file moved to the target (its first name gone).
bool booMoverFicheroTemporal(const std::string& p_strOrigen, const std::string& p_strDestino);
bool booQuitarAtributos(const std::string& p_strRuta);

std::string strDirectorioWindows();
std::string strDirectorioSystem();
// With its final "/".
std::string strDirectorioTemporal();
// A new, empty file in the temporary folder named from the prefix (upper-cased; "_$$" when
// empty); an empty text after a box when none can be made. The caller deletes it.
std::string strNombreFicheroTemporal(const std::string& p_strPrefijo);
// There are no short names: the path itself when it exists, else empty.
std::string strRutaCorta(const std::string& p_strRuta);

void CrearCarpeta(const std::string& p_strRuta);
bool booCrearCarpeta(const std::string& p_strRuta);
// Creates every missing folder of the path; True when all exist at the end.
bool booCrearRuta(const std::string& p_strRuta);

// The print component's procedures.
// Ordinary files of a folder matching a pattern ("*.*" when empty): bare names, or full paths
// with the sub-folders' files first (depth first) when recursive. A maximum above 0 ends a
// folder's listing when the list holds that many items.
bool booObtenerListaArchivos(const std::string& p_strCarpeta, std::string p_strPatron, vb::Collection& p_colLista,
                             const bool& p_booRecursivo, const int32_t& p_lngMaximo, const bool& p_booVaciarPrimero);
bool booObtenerListaCarpetas(const std::string& p_strCarpeta, vb::Collection& p_colCarpetas);
// The same with a maximum: above 0, the listing stops once the list holds that many names.
bool booObtenerListaCarpetas(const std::string& p_strCarpeta, vb::Collection& p_colCarpetas,
                             const int32_t& p_lngMaximo);
// Deletes the folder's ordinary files; stops at the first one that cannot go.
void VaciarCarpeta(const std::string& p_strCarpeta);
// Removes an empty folder; every failure is ignored.
void BorrarCarpeta(const std::string& p_strCarpeta);
std::string strNombreFicheroSinExtension(const std::string& p_strRuta);
// Appends the source's bytes to the destination.
bool booAgregarFichero(const std::string& p_strDestino, const std::string& p_strOrigen);

// The tools component's procedures.
// The folder part and the name without its extension, a dot and the new extension (both
// trimmed): "a/_HTML.KPQ" with "ini" gives "a/_HTML.ini"; a name without one gains it.
std::string strCambiarExtension(const std::string& p_strRuta, const std::string& p_strExtension);
// Deletes the folder and everything below it, deepest first; the files only when asked (a
// folder that still holds files then stays, with a box). Symbolic links are removed as links:
// neither a linked folder nor a linked file is entered or changed. Stops at the first entry that
// cannot go, after a box; what was deleted stays deleted. Hidden entries are not listed, so a
// folder holding one stays.
bool booEliminarCarpeta(const std::string& p_strCarpeta, const bool& p_booBorrarFicheros);
// Removes one empty folder; False on any failure, without a box.
bool booBorrarCarpeta(const std::string& p_strCarpeta);
// The shared INI file "OLM.INI" of the Windows folder.
std::string strRutaIniComun();
// Splits the source into its first p_lngLongitud bytes, handed back as text in p_strTexto (read
// as Windows-1252), and the rest, written to the target. A source shorter than that goes to the
// target whole and leaves the text empty; with a length of 0 the whole source is copied. The
// target is deleted first. False, after a box titled "booExtraerCadenaFichero", when the source
// cannot be read or the target cannot be written.
bool booExtraerCadenaFichero(const std::string& p_strOrigen, const std::string& p_strDestino, int32_t p_lngLongitud,
                             std::string& p_strTexto);

}  // namespace UTL_FIC
