/*
 * Splits, joins and tests paths as plain text, and wraps the file operations of the platform layer
 * so that a failure becomes a return value instead of an exception. Paths to be split are first
 * brought to the native form with "/", and the functions build on one another: the extension comes
 * from the name, a changed extension from folder and name. A trap around an operation either shows
 * a box or stays quiet, and the caller then gets the result as it stood. The recursive functions
 * take in a folder's names before acting on them, and go down into sub-folders before handling the
 * folder's own files.
 */
#include "common/UTL_FIC.h"

#include <algorithm>
#include <filesystem>

#include "common/UTL_COL.h"
#include "common/UTL_STR.h"
#include "platform/Encoding.h"
#include "platform/ErrorTrap.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/TempFile.h"
#include "platform/Texts.h"
#include "platform/WorkFolder.h"
#include "runtime/Strings.h"

namespace UTL_FIC {

namespace {

const std::string kTitulo = "Funciones generales de ficheros";

std::string trimmedPath(const std::string& p) { return vb::Trim(platform::nativePath(p)); }

}  // namespace

// One slash goes between the parts: "a" with "/b.txt" gives "a/b.txt", as does "a/" with "b.txt".
// A blank folder returns the name before its leading slash is dropped, so an absolute name stays
// absolute. A blank name returns the folder with its final slash.
std::string strComponerRuta(const std::string& p_strCarpeta, const std::string& p_strFichero) {
    std::string result;
    platform::trapShow(kTitulo + ":strComponerRuta", [&] {
        std::string carpeta = trimmedPath(p_strCarpeta), fichero = trimmedPath(p_strFichero);
        if (carpeta.empty()) {
            result = fichero;
            return;
        }
        if (carpeta.back() != '/') carpeta += '/';
        if (!fichero.empty() && fichero[0] == '/') fichero = vb::Trim(fichero.substr(1));
        result = carpeta + fichero;
    });
    return result;
}

std::string strExtraerRuta(const std::string& p_strRuta, const bool& p_booQuitarBarras) {
    std::string result;
    platform::trapShow(kTitulo + ":strExtraerRuta", [&] {
        std::string ruta = trimmedPath(p_strRuta);
        // The position counts from 1 and is 0 without a slash, so a bare name gives an empty
        // folder. "/a/b.txt" gives "/a/", or "/a" with p_booQuitarBarras; "/b.txt" gives "/" both
        // ways.
        int32_t p = UTL_STR::lngBuscarCaracterDesdeElFinal(ruta, "/");
        if (p > 0) result = vb::Trim(vb::Left(ruta, p));
        if (p_booQuitarBarras) {
            // The root "/" of an absolute path is part of the folder, not a slash to strip:
            // without it the folder would become relative to the working folder.
            bool absoluta = vb::Left(result, 1) == "/" && vb::Mid(result, 2, 1) != "/";
            result = strQuitarBarrasExtremos(result);
            if (absoluta) result = "/" + result;
        }
    });
    return result;
}

std::string strExtraerNombreFichero(const std::string& p_strRuta) {
    std::string result;
    platform::trapShow(kTitulo + ":strExtraerNombreFichero", [&] {
        std::string ruta = trimmedPath(p_strRuta);
        int32_t p = UTL_STR::lngBuscarCaracterDesdeElFinal(ruta, "/");
        // Without a slash the whole text is the name; a slash in last place, as in "a/b/", means
        // there is no name and the result stays empty.
        if (p == 0)
            result = ruta;
        else if (p < vb::Len(ruta))
            result = vb::Trim(vb::Mid(ruta, p + 1));
    });
    return result;
}

std::string strCarpetaPadre(const std::string& p_strRuta) {
    std::string ruta = trimmedPath(p_strRuta);
    while (!ruta.empty() && ruta.back() == '/') ruta = vb::Trim(ruta.substr(0, ruta.size() - 1));
    size_t p = ruta.rfind('/');
    // "a/b/" becomes "a/b" and then "a". Both "b" and "/b" give an empty text, so a caller cannot
    // tell a path directly under the root from one without a folder.
    return p == std::string::npos || p == 0 ? std::string() : ruta.substr(0, p);
}

std::string strExtraerExtension(const std::string& p_strRuta) {
    std::string result;
    platform::trapShow(kTitulo + ":strExtraerExtension", [&] {
        std::string nombre = strExtraerNombreFichero(trimmedPath(p_strRuta));
        int32_t p = UTL_STR::lngBuscarCaracterDesdeElFinal(nombre, ".");
        // The dot needs text after it: "a.tar.gz" gives "gz", while "name." gives nothing. The
        // search runs on the name alone, so the dot of a folder, as in "v1.2/leeme", is not taken
        // for an extension.
        if (p > 0 && p < vb::Len(nombre)) result = vb::Mid(nombre, p + 1);
    });
    return result;
}

std::string strQuitarBarrasExtremos(const std::string& p_strTexto) {
    std::string s = platform::nativePath(p_strTexto);
    if (s.empty()) return s;
    // The slashes are overwritten with blanks and left to the trim. A lone "/" is blanked once,
    // the second test then sees the blank, and the result is empty.
    if (s.front() == '/') s.front() = ' ';
    if (s.back() == '/') s.back() = ' ';
    return vb::Trim(s);
}

bool booExisteFichero(const std::string& p_strRuta) { return platform::isFile(trimmedPath(p_strRuta)); }

// Whole parts are compared, not characters: "a/../b" and "a\.." are True, "a..b" is False.
bool booRutaConSaltos(const std::string& p_strRuta) {
    const std::string ruta = vb::Trim(p_strRuta);
    size_t inicio = 0;
    while (inicio <= ruta.size()) {
        // Without a further separator the end of the text closes the last part; inicio then
        // becomes the size plus 1, which ends the loop.
        const size_t fin = std::min(ruta.find_first_of("/\\", inicio), ruta.size());
        const std::string parte = ruta.substr(inicio, fin - inicio);
        if (parte == "." || parte == "..") return true;
        inicio = fin + 1;
    }
    return false;
}

bool booRutaSinSaltos(const std::string& p_strRuta) {
    const std::string ruta = vb::Trim(p_strRuta);
    if (ruta.empty() || ruta.back() == '/' || ruta.back() == '\\') return false;
    return !booRutaConSaltos(ruta);
}

bool booExisteCarpeta(const std::string& p_strRuta) { return platform::isFolder(p_strRuta); }

bool booBorrarFichero(const std::string& p_strRuta) {
    std::string ruta = trimmedPath(p_strRuta);
    if (ruta.empty()) return true;
    // Attributes reset and file deleted in one look at it.
    return platform::tryRemoveFile(ruta, platform::ReadOnly::Clear) == 0;
}

namespace {

// Runs one way of copying, reporting its failure with both paths.
template <typename Copia>
bool booCopiar(const std::string& p_strOrigen, const std::string& p_strDestino, Copia&& p_Copia) {
    // The three copying functions share this step, so a failure carries the same title whichever
    // way was used. The lambda puts both paths ahead of the error text.
    platform::TrapSteps paso(kTitulo + ":booCopiarFichero", platform::Icon::Information, platform::AfterFailure::Stop,
                             [&](long, const std::string& p_strDescripcion) {
                                 return "Origen: " + p_strOrigen + vb::vbCrLf + "Destino: " + p_strDestino +
                                        vb::vbCrLf + "Error: " + p_strDescripcion;
                             });
    return paso([&] { p_Copia(p_strOrigen, p_strDestino); });
}

}  // namespace

bool booCopiarFichero(const std::string& p_strOrigen, const std::string& p_strDestino) {
    return booCopiar(p_strOrigen, p_strDestino, [](const std::string& o, const std::string& d) {
        platform::copyFile(o, d, platform::Durability::Synced);
    });
}

bool booCopiarFicheroTemporal(const std::string& p_strOrigen, const std::string& p_strDestino) {
    return booCopiar(p_strOrigen, p_strDestino, [](const std::string& o, const std::string& d) {
        platform::linkOrCopyFile(o, d, platform::Durability::Temporary);
    });
}

bool booMoverFicheroTemporal(const std::string& p_strOrigen, const std::string& p_strDestino) {
    return booCopiar(p_strOrigen, p_strDestino, [](const std::string& o, const std::string& d) {
        platform::moveWorkFile(o, d, platform::Durability::Temporary);
    });
}

// A failure shows no box. booEliminarCarpeta ignores the result, because the deletion that follows
// decides.
bool booQuitarAtributos(const std::string& p_strRuta) {
    return platform::trapQuiet([&] { platform::clearReadOnly(p_strRuta); });
}

std::string strDirectorioWindows() {
    return platform::trapShowOr(kTitulo + ":strDirectorioWindows", {},
                                [&]() -> std::string { return vb::Trim(platform::windowsFolder()); });
}

std::string strDirectorioSystem() {
    return platform::trapShowOr(kTitulo + ":strDirectorioSystem", {},
                                [&]() -> std::string { return vb::Trim(platform::systemFolder()); });
}

std::string strDirectorioTemporal() {
    return platform::trapShowOr(kTitulo + ":strDirectorioTemporal", {},
                                [&]() -> std::string { return platform::runFolderPath(); });
}

std::string strNombreFicheroTemporal(const std::string& p_strPrefijo) {
    return platform::trapShowOr({}, {}, [&]() -> std::string {
        std::string prefijo = vb::trimKey(p_strPrefijo);
        if (prefijo.empty()) prefijo = "_$$";
        return platform::makeTempFile(platform::tempFolder(), prefijo);
    });
}

std::string strRutaCorta(const std::string& p_strRuta) {
    return platform::trapShowOr(kTitulo + ":strRutaCorta", {},
                                [&]() -> std::string { return vb::Trim(platform::shortPath(p_strRuta)); });
}

void CrearCarpeta(const std::string& p_strRuta) { booCrearCarpeta(p_strRuta); }

// A blank name is no folder name.
bool booCrearCarpeta(const std::string& p_strRuta) {
    if (vb::Trim(p_strRuta).empty()) return false;
    return platform::trapQuiet([&] { platform::createFolder(p_strRuta); });
}

// The empty prefix in front of a leading "/" is the root folder, which always exists.
bool booCrearRuta(const std::string& p_strRuta) {
    // The usual case, the whole path there already, is one look.
    if (booExisteCarpeta(p_strRuta)) return true;
    std::string ruta = platform::nativePath(p_strRuta);
    // The loop acts only on slashes, so the added one makes it reach the last folder too: "/a/b"
    // becomes "/a/b/" and gives the prefixes "", "/a" and "/a/b".
    if (!ruta.empty() && ruta.back() != '/') ruta += '/';
    for (size_t i = 0; i < ruta.size(); ++i) {
        if (ruta[i] != '/') continue;
        std::string prefijo = ruta.substr(0, i);
        if (prefijo.empty() || prefijo == "/") continue;
        // Parents come before children, since a folder needs its parent to exist. The first
        // failure ends the work, and the levels made before it remain.
        if (!booExisteCarpeta(prefijo) && !booCrearCarpeta(prefijo)) return false;
    }
    return true;
}

// Sub-folders are handled by calling this function again with the same list, and only then are the
// folder's own files added. With "x.txt" and "s/y.txt" inside "a", the list receives "a/s/y.txt"
// and then "a/x.txt". A sub-folder that fails makes the result False, but the others are still
// read.
bool booObtenerListaArchivos(const std::string& p_strCarpeta, std::string p_strPatron, vb::Collection& p_colLista,
                             const bool& p_booRecursivo, const int32_t& p_lngMaximo, const bool& p_booVaciarPrimero) {
    bool result = true;
    const std::string title = kTitulo + ":Obtener lista archivos";
    if (p_strPatron.empty()) p_strPatron = "*.*";
    // A recursive search leaves the list's contents alone whatever p_booVaciarPrimero says: the
    // nested calls share the list and would throw away what earlier ones found. A caller that
    // wants a fresh list must empty it beforehand.
    if (!p_booRecursivo && p_booVaciarPrimero) UTL_COL::VaciarColeccion(p_colLista);
    if (p_booRecursivo) {
        // Each level needs a collection of its own, because booObtenerListaCarpetas empties the
        // one it is given.
        vb::Collection carpetas = vb::Collection::New();
        if (booObtenerListaCarpetas(p_strCarpeta, carpetas)) {
            while (carpetas.Count() > 0) {
                std::string sub = vb::CStr(carpetas.Item(1));
                carpetas.Remove(1);
                if (!booObtenerListaArchivos(strComponerRuta(p_strCarpeta, sub), p_strPatron, p_colLista, true,
                                             p_lngMaximo, true))
                    result = false;
            }
        }
    }
    if (!platform::trapShow(title, [&] {
            for (const auto& nombre : platform::listFolder(p_strCarpeta, p_strPatron, platform::EntryKind::Files)) {
                // A recursive list mixes files of several folders, so the bare name would not tell
                // where a file lies.
                p_colLista.Add(p_booRecursivo ? strComponerRuta(p_strCarpeta, nombre) : nombre);
                if (p_lngMaximo > 0 && p_colLista.Count() == p_lngMaximo) break;
            }
        }))
        result = false;
    return result;
}

bool booObtenerListaCarpetas(const std::string& p_strCarpeta, vb::Collection& p_colCarpetas) {
    // A maximum of 0 switches the limit off, as only values above 0 are tested.
    return booObtenerListaCarpetas(p_strCarpeta, p_colCarpetas, 0);
}

bool booObtenerListaCarpetas(const std::string& p_strCarpeta, vb::Collection& p_colCarpetas,
                             const int32_t& p_lngMaximo) {
    return platform::trapShow(kTitulo + ":Obtener lista carpetas", [&] {
        // Emptied before the folder is read, so a listing that fails does not leave the former
        // names behind as if they were its result.
        UTL_COL::VaciarColeccion(p_colCarpetas);
        for (const auto& nombre : platform::listFolder(p_strCarpeta, "*.*", platform::EntryKind::Folders)) {
            p_colCarpetas.Add(nombre);
            if (p_lngMaximo > 0 && p_colCarpetas.Count() >= p_lngMaximo) break;
        }
    });
}

void VaciarCarpeta(const std::string& p_strCarpeta) {
    vb::Collection lista = vb::Collection::New();
    // The names are collected before the first deletion, so the folder does not change under its
    // own listing. Sub-folders are not in the list and stay; when the listing fails, nothing is
    // deleted.
    if (!booObtenerListaArchivos(p_strCarpeta, "*.*", lista, false, 0, true)) return;
    // One trap surrounds the whole loop, which is why the first file that fails ends it.
    platform::trapShow("Vaciar Carpeta", [&] {
        while (lista.Count() > 0) {
            std::string nombre = vb::CStr(lista.Item(1));
            lista.Remove(1);
            platform::removeFile(strComponerRuta(p_strCarpeta, nombre));
        }
    });
}

void BorrarCarpeta(const std::string& p_strCarpeta) { booBorrarCarpeta(p_strCarpeta); }

std::string strNombreFicheroSinExtension(const std::string& p_strRuta) {
    std::string result;
    platform::trapShow(kTitulo + ":strExtraerRuta", [&] {
        std::string nombre = strExtraerNombreFichero(vb::Trim(p_strRuta));
        int32_t p = UTL_STR::lngBuscarCaracterDesdeElFinal(nombre, ".");
        // Position 0 means no dot, so the whole name counts. A dot in first place has nothing
        // before it: ".ini" gives an empty text, while "a.b.c" gives "a.b".
        if (p == 0)
            result = nombre;
        else if (p > 1)
            result = vb::Trim(vb::Left(nombre, p - 1));
    });
    return result;
}

bool booAgregarFichero(const std::string& p_strDestino, const std::string& p_strOrigen) {
    return platform::trapShow("booAgregarFichero", [&] { platform::appendFile(p_strDestino, p_strOrigen); });
}

std::string strRutaIniComun() {
    std::string result;
    // A failure passes without a box, and the caller gets an empty path.
    platform::trapIgnore([&] { result = strComponerRuta(platform::windowsFolder(), "OLM.INI"); });
    return result;
}

bool booExtraerCadenaFichero(const std::string& p_strOrigen, const std::string& p_strDestino, int32_t p_lngLongitud,
                             std::string& p_strTexto) {
    booBorrarFichero(p_strDestino);
    // Cleared before any work, so after a failure the caller does not find the text of an earlier
    // call.
    p_strTexto.clear();
    if (p_lngLongitud <= 0) return booCopiarFichero(p_strOrigen, p_strDestino);
    return platform::trapShow("booExtraerCadenaFichero", [&] {
        const std::string origen = platform::nativePath(vb::Trim(p_strOrigen));
        // Called for its error alone: a missing source raises here, which leaves the permission
        // error below for a source that exists but cannot be read.
        platform::fileLength(origen);  // 53 when there is no source
        std::string bytes;
        if (!platform::readFileBytes(origen, bytes)) vb::raise(vb::errPermissionDenied);
        const size_t n = static_cast<size_t>(p_lngLongitud);
        std::string cabecera;
        // With a length of 3, "ABCDE" splits into "ABC" and "DE", and "ABC" leaves an empty
        // target. "AB" is too short, so it is written whole and the text stays empty.
        if (bytes.size() >= n) {
            cabecera = bytes.substr(0, n);
            bytes.erase(0, n);
        }
        if (!platform::writeFileBytes(platform::nativePath(vb::Trim(p_strDestino)), bytes))
            vb::raise(vb::errPathFileAccess);
        // Handed over only once the target is written, so a failed write leaves the text empty.
        p_strTexto = platform::fromCp1252(cabecera);
    });
}

std::string strCambiarExtension(const std::string& p_strRuta, const std::string& p_strExtension) {
    std::string result;
    platform::trapShow(kTitulo + ":strCambiarExtension", [&] {
        std::string ruta = vb::Trim(p_strRuta);
        // The folder part keeps its final slash and is empty for a bare name, so no slash is added
        // here. Only the last extension is replaced: "a.b.c" with "ini" gives "a.b.ini".
        result = strExtraerRuta(ruta) + strNombreFicheroSinExtension(ruta) + "." + vb::Trim(p_strExtension);
    });
    return result;
}

namespace {

bool esEnlace(const std::string& p_strRuta) {
    std::error_code ec;
    // The status is that of the link itself, so a link whose target is gone still counts as one.
    // The error code keeps the query from throwing; a path that cannot be examined counts as no
    // link.
    return std::filesystem::is_symlink(std::filesystem::symlink_status(platform::nativePath(p_strRuta), ec));
}

void errorAlBorrar(const std::string& p_strTexto) {
    platform::MsgBox(p_strTexto, platform::Buttons::OK, platform::Icon::Critical, "");
}

}  // namespace

// Works from the bottom up, since only an empty folder can be removed: sub-folders through this
// same function, then files, then the folder itself. A failing step sets ok to False, and the
// later steps test ok first, so nothing more is deleted. A nested call has already shown its box,
// so the levels above stop without another.
bool booEliminarCarpeta(const std::string& p_strCarpeta, const bool& p_booBorrarFicheros) {
    bool ok = true;
    bool corrio = platform::trapShow("Eliminar Carpeta (Recursivamente)", [&] {
        // A link stands for itself: removing it leaves what it points to alone.
        if (esEnlace(p_strCarpeta)) {
            platform::removeFile(p_strCarpeta);
            return;
        }
        // Entry names are joined as they stand (a level may be a blank, which a trimming join
        // would drop, naming the same folder again), and hidden entries are entries too.
        const std::string carpeta = platform::nativePath(p_strCarpeta);
        // A folder that is empty or ends in a slash gets no further one, so "/" with "a" gives
        // "/a" and not "//a".
        auto dentro = [&](const std::string& nombre) {
            return carpeta.empty() || carpeta.back() == '/' ? carpeta + nombre : carpeta + "/" + nombre;
        };
        std::vector<std::string> carpetas;
        // The inner trap reports a failed listing and lets no exception through, so ok has to
        // record it; otherwise the folder would be handled as if it had no sub-folders.
        if (!platform::trapShow(kTitulo + ":Obtener lista carpetas", [&] {
                carpetas = platform::listFolder(carpeta, "*", platform::EntryKind::Folders, true);
            }))
            ok = false;
        for (size_t i = 0; ok && i < carpetas.size(); ++i)
            if (!booEliminarCarpeta(dentro(carpetas[i]), true)) ok = false;
        if (ok && p_booBorrarFicheros) {
            std::vector<std::string> ficheros;
            if (!platform::trapShow(kTitulo + ":Obtener lista archivos", [&] {
                    ficheros = platform::listFolder(carpeta, "*", platform::EntryKind::Files, true);
                }))
                ok = false;
            for (size_t i = 0; ok && i < ficheros.size(); ++i) {
                const std::string ruta = dentro(ficheros[i]);
                // A linked file's attributes are its target's: only the link is removed.
                if (!esEnlace(ruta)) booQuitarAtributos(ruta);
                // The quiet trap leaves the report to the box below, which names the file.
                if (!platform::trapQuiet([&] { platform::removeFile(ruta); })) {
                    errorAlBorrar(platform::text(platform::Txt::CarpetaNoSeBorraFichero, ruta));
                    ok = false;
                }
            }
        }
        // booBorrarCarpeta fails without a box, so it is shown here, with the path as the caller
        // wrote it.
        if (ok && !booBorrarCarpeta(carpeta)) {
            errorAlBorrar(platform::text(platform::Txt::CarpetaNoSeBorra, p_strCarpeta));
            ok = false;
        }
    });
    // ok covers the steps that report through a return value, corrio an exception that ended the
    // block early, such as a link that could not be removed.
    return ok && corrio;
}

bool booBorrarCarpeta(const std::string& p_strCarpeta) {
    return platform::trapQuiet([&] { platform::removeFolder(p_strCarpeta); });
}

}  // namespace UTL_FIC
