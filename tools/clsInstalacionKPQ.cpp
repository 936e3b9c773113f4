/*
 * Installs a package archive into the folder of the same name beside it, or builds the archive
 * from that folder when it does not exist; GestionarArchivoKPQ chooses. Inside a package the files
 * have numbered aliases, and an index maps each alias to its real name and sub-folder. Both
 * directions are chains of steps that stop at the first failure and work in temporary folders
 * deleted at the end. An installation finishes by storing the archive's time and size in an .ini
 * file, by which a later call knows that the package is already installed.
 */
#include "tools/clsInstalacionKPQ.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <utility>
#include <vector>

#include "common/UTL_FIC.h"
#include "common/UTL_FINI.h"
#include "common/UTL_STR.h"
#include "platform/ErrorTrap.h"
#include "platform/Files.h"
#include "platform/TempFile.h"
#include "platform/TextFile.h"
#include "platform/Texts.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"
#include "tools/clsCompresorZip.h"

#ifndef ZEPRA_KPQ_CARPETA_MARCA
#define ZEPRA_KPQ_CARPETA_MARCA ""
#endif
#ifndef ZEPRA_KPQ_INI_MARCA
#define ZEPRA_KPQ_INI_MARCA ""
#endif
#ifndef ZEPRA_KPQ_CARPETA_TRABAJO
#define ZEPRA_KPQ_CARPETA_TRABAJO ""
#endif

namespace tools {

namespace fs = std::filesystem;
using namespace UTL_FIC;

namespace {

// The index has number 0 of the alias series; packed files are numbered from 1, so none can take
// its name.
const std::string kIndice = "A00000.DAT";

void aviso(const std::string& p_strTexto) {
    platform::MsgBox(p_strTexto, platform::Buttons::OK, platform::Icon::Information);
}

// Any answer other than Yes counts as a refusal.
bool pregunta(const std::string& p_strTexto) {
    return platform::MsgBox(p_strTexto, platform::Buttons::YesNo, platform::Icon::Question) == platform::Answer::Yes;
}

// The folder a package fills: its own folder joined with its name without the extension.
std::string strCarpetaPaquete(const std::string& p_strArchivoKPQ) {
    return strComponerRuta(strExtraerRuta(p_strArchivoKPQ, false), strNombreFicheroSinExtension(p_strArchivoKPQ));
}

std::string strFicheroIniPaquete(const std::string& p_strArchivoKPQ) {
    return strCambiarExtension(p_strArchivoKPQ, "ini");
}

// The number is padded to five digits: 12 gives "A00012.DAT".
std::string strNombreAlias(int32_t p_lngNumero) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "A%05d.DAT", static_cast<int>(p_lngNumero));
    return buf;
}

// One line of the index: "A00001.DAT | foto.bmp | img\sub" is the entry A00001.DAT of the archive,
// to be installed as foto.bmp in the sub-folder img\sub. The sub-folder is empty for a file at the
// top level.
struct RegistroIndice {
    std::string alias, nombre, subruta;
};

// The three fields of an index line, split at every "|" and trimmed; false for a blank line.
bool booLeerRegistroIndice(const std::string& p_strLinea, RegistroIndice& p_reg) {
    if (vb::Trim(p_strLinea).empty()) return false;
    vb::Collection partes = vb::Collection::New();
    UTL_STR::DescomponerCadena(p_strLinea, "|", partes, 10, true, false);
    p_reg = {vb::CStr(partes.Item(1)), vb::CStr(partes.Item(2)), vb::CStr(partes.Item(3))};
    return true;
}

// A bare file name: no folder part, not "." or "..".
bool esNombreSimple(const std::string& p_strNombre) {
    return !p_strNombre.empty() && p_strNombre != "." && p_strNombre != ".." &&
           p_strNombre.find_first_of("/\\") == std::string::npos;
}

// A sub-folder that stays inside the package's folder: relative, and no ".." among its levels.
bool esSubrutaInterior(const std::string& p_strSubruta) {
    std::string s = platform::nativePath(p_strSubruta);
    if (!s.empty() && s.front() == '/') return false;
    // Levels are compared whole: "a/../b" is refused, while a folder called "a..b" is accepted.
    for (const auto& parte : fs::path(s))
        if (parte == "..") return false;
    return true;
}

}  // namespace

// Takes the settings fixed by the macros at build time; the other constructor lets the caller
// supply them.
clsInstalacionKPQ::clsInstalacionKPQ()
    : clsInstalacionKPQ(AjustesGeneradorKPQ{ZEPRA_KPQ_CARPETA_MARCA, ZEPRA_KPQ_INI_MARCA, ZEPRA_KPQ_CARPETA_TRABAJO}) {}

clsInstalacionKPQ::clsInstalacionKPQ(AjustesGeneradorKPQ p_ajustes) : m_ajustes(std::move(p_ajustes)) {}

// A fingerprint made of the modification time and the size, not of the contents: a rewritten file
// with the same bytes but a new time counts as different. The time is local, so it also depends on
// the time zone of the machine.
std::string clsInstalacionKPQ::strHashArchivo(const std::string& p_strArchivo) {
    std::tm t{};
    // tm counts years from 1900 and months from 0, so these values are the first of January 2000
    // at midnight. Together with length 0 they are the result for a file that is missing or cannot
    // be examined.
    t.tm_year = 100;
    t.tm_mday = 1;
    unsigned long long longitud = 0;
    struct stat st {};
    const std::string ruta = platform::nativePath(vb::Trim(p_strArchivo));
    if (platform::isFile(ruta) && ::stat(ruta.c_str(), &st) == 0) {
        localtime_r(&st.st_mtime, &t);
        longitud = static_cast<unsigned long long>(st.st_size);
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d-%012llu", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec, longitud);
    return buf;
}

// Compares the fingerprint stored by the last installation with the archive's present one; without
// an .ini file the package is not installed. The installed folder itself is not looked at.
bool clsInstalacionKPQ::booPaqueteInstalado(const std::string& p_strArchivoKPQ) const {
    const std::string ini = strFicheroIniPaquete(p_strArchivoKPQ);
    if (!booExisteFichero(ini)) return false;
    return UTL_FINI::strLeerINI(ini, "KPQ", "HASH", "") == strHashArchivo(p_strArchivoKPQ);
}

// Copies and then deletes instead of renaming, because the work folder and the target may be on
// different file systems. Anything raised on the way gives False without a box from here.
bool clsInstalacionKPQ::booMoverArchivo(const std::string& p_strOrigen, const std::string& p_strDestino,
                                        bool p_booBorrarOrigen) {
    bool ok = false;
    platform::trapQuiet([&] {
        const std::string carpeta = strExtraerRuta(p_strDestino, false);
        if (!carpeta.empty() && !booExisteCarpeta(carpeta) && !booCrearRuta(carpeta)) {
            aviso(platform::text(platform::Txt::DescargaSinCarpeta, carpeta));
            return;
        }
        // The source is deleted only after a successful copy. The result of the deletion is not
        // checked: an installation deletes the whole work folder later.
        if (!booCopiarFichero(p_strOrigen, p_strDestino)) return;
        if (p_booBorrarOrigen) booBorrarFichero(p_strOrigen);
        ok = true;
    });
    return ok;
}

// Moves every entry the index names from the unpacked package into the new folder; stops at
// the first entry that is refused or cannot be moved.
bool clsInstalacionKPQ::booInstalarIndice(const std::string& p_strIndice, const std::string& p_strCarpetaPaquete,
                                          const std::string& p_strCarpetaNueva) {
    std::string texto;
    // Raised to the caller's step, which counts it as a failed step and stops the installation.
    if (!platform::readTextFile(p_strIndice, texto)) vb::raise(vb::errPathFileAccess);
    for (const std::string& linea : platform::splitLines(texto)) {
        RegistroIndice reg;
        if (!booLeerRegistroIndice(linea, reg)) continue;
        // The index comes from the package: it may name nothing outside the two folders.
        if (!esNombreSimple(reg.alias) || !esNombreSimple(reg.nombre) || !esSubrutaInterior(reg.subruta)) {
            aviso(platform::text(platform::Txt::IndiceEntradaNoValida, p_strIndice, vb::Trim(linea)));
            return false;
        }
        const std::string origen = strComponerRuta(p_strCarpetaPaquete, reg.alias);
        // For "A00001.DAT | foto.bmp | img\sub" the file A00001.DAT of the unpacked package ends
        // as foto.bmp in img\sub under the new folder. Files moved before a failure stay in that
        // new folder, which the caller deletes.
        const std::string destino = strComponerRuta(strComponerRuta(p_strCarpetaNueva, reg.subruta), reg.nombre);
        if (!booMoverArchivo(origen, destino, true)) return false;
    }
    return true;
}

// True when the package is in place, either installed now or found unchanged since its last
// installation. The steps share the folder names declared here, so each one relies on those before
// it.
bool clsInstalacionKPQ::booInstalarPaquete_KPQ(const std::string& p_strArchivoKPQ) {
    bool yaInstalado = false;
    std::string carpetaTrabajo, carpetaNueva;
    const std::string destino = strCarpetaPaquete(p_strArchivoKPQ);
    // The installation stops at its first failed step.
    platform::TrapSteps paso("booInstalarPaquete_KPQ", platform::AfterFailure::Stop);
    paso([&] {
        if (!booExisteFichero(p_strArchivoKPQ)) {
            aviso(platform::text(platform::Txt::PaqueteNoEncontrado, p_strArchivoKPQ));
            paso.fail();
        }
        if (booPaqueteInstalado(p_strArchivoKPQ)) yaInstalado = true;
    });
    if (!yaInstalado) {
        // The package is unpacked into a folder of its own and the new contents assembled
        // beside the target (same file system, so the swap is a rename); the target is
        // touched only once everything is in place.
        std::string padre, base;
        paso([&] {
            padre = strExtraerRuta(destino, false);
            base = strExtraerNombreFichero(destino);
            if (!platform::trapQuiet([&] {
                    carpetaTrabajo = platform::makeTempFolder(strDirectorioTemporal(), "KPQ");
                    carpetaNueva = platform::makeTempFolder(padre, "." + base + ".nueva.");
                })) {
                // The work folder is created first, so an empty carpetaTrabajo means that this one
                // failed and the temporary directory is named; otherwise the folder beside the
                // target failed and its parent is named.
                aviso(platform::text(platform::Txt::PaqueteNoSeCreaCarpeta,
                                     carpetaTrabajo.empty() ? strDirectorioTemporal() : padre));
                paso.fail();
            }
        });
        paso([&] {
            clsCompresorZip zip;
            if (!zip.booDescomprimir(p_strArchivoKPQ, carpetaTrabajo)) {
                aviso(platform::text(platform::Txt::PaqueteNoSeDescomprime, p_strArchivoKPQ));
                paso.fail();
            }
        });
        paso([&] {
            const std::string indice = strComponerRuta(carpetaTrabajo, kIndice);
            if (!booExisteFichero(indice)) {
                aviso(platform::text(platform::Txt::PaqueteSinIndice, indice));
                paso.fail();
            } else if (!booInstalarIndice(indice, carpetaTrabajo, carpetaNueva)) {
                paso.fail();
            }
        });
        // On success the call empties carpetaNueva, which tells the clean-up below that nothing is
        // left to delete there.
        paso([&] {
            if (!booSustituirCarpeta(destino, padre, base, carpetaNueva)) paso.fail();
        });
    }

    // Kept outside the steps, because after a failure no further step runs and the temporary
    // folders would remain.
    for (const std::string& carpeta : {carpetaTrabajo, carpetaNueva})
        if (!carpeta.empty() && booExisteCarpeta(carpeta)) booEliminarCarpeta(carpeta, true);

    if (yaInstalado) return paso.ok();
    // The fingerprint is written only after the swap. Stored any earlier, a failed installation
    // would pass for a finished one at the next call.
    if (!paso.ok())
        aviso(platform::text(platform::Txt::PaqueteNoSeInstala, p_strArchivoKPQ));
    else
        UTL_FINI::EscribirINI(strFicheroIniPaquete(p_strArchivoKPQ), "KPQ", "HASH", strHashArchivo(p_strArchivoKPQ));
    return paso.ok();
}

// Sets the present target aside under a temporary name, renames the new folder to the target's
// name and then deletes the old contents. p_strCarpetaNueva is emptied only when the new folder
// has taken its place.
bool clsInstalacionKPQ::booSustituirCarpeta(const std::string& p_strDestino, const std::string& p_strPadre,
                                            const std::string& p_strBase, std::string& p_strCarpetaNueva) {
    std::string anterior;
    std::error_code ec;
    bool apartado = true;
    bool hecho = true;
    // symlink_status looks at a link itself, so a link that leads nowhere still counts as
    // something occupying the name.
    if (fs::exists(fs::symlink_status(platform::nativePath(p_strDestino), ec))) {
        apartado = platform::trapQuiet([&] {
            // The temporary folder reserves a free name; a rename may replace it because it is an
            // empty directory.
            anterior = platform::makeTempFolder(p_strPadre, "." + p_strBase + ".anterior.");
            fs::rename(platform::nativePath(p_strDestino), anterior);
        });
    }
    // The second rename is tried only when the target is out of the way; with no earlier target,
    // apartado is true from the start.
    if (!apartado || !platform::trapQuiet([&] { fs::rename(p_strCarpetaNueva, platform::nativePath(p_strDestino)); })) {
        // When only the second rename failed, this tries to give the old contents their name back;
        // when the first failed they never left it. The ec form reports an error without throwing.
        if (apartado && !anterior.empty()) fs::rename(anterior, platform::nativePath(p_strDestino), ec);
        aviso(platform::text(platform::Txt::PaqueteNoSeEliminaCarpeta, p_strDestino));
        hecho = false;
    } else {
        p_strCarpetaNueva.clear();
    }
    if (!anterior.empty() && booExisteCarpeta(anterior)) booEliminarCarpeta(anterior, true);
    return hecho;
}

bool clsInstalacionKPQ::booGenerarPaquete_KPQ(const std::string& p_strArchivoKPQ) {
    std::string carpetaTrabajo;
    const std::string origen =
        strComponerRuta(strExtraerRuta(p_strArchivoKPQ, true), strNombreFicheroSinExtension(p_strArchivoKPQ));
    // Packages are built only where both the mark folder and the mark .ini file exist; elsewhere
    // the call ends with False and no box.
    if (!booExisteCarpeta(m_ajustes.strCarpetaMarca) || !booExisteFichero(m_ajustes.strIniMarca)) return false;
    // The package is built step by step; the first failed step ends the build.
    platform::TrapSteps paso("booGenerarPaquete_KPQ", platform::AfterFailure::Stop);
    paso([&] {
        if (!pregunta(platform::text(platform::Txt::PaqueteGenerar, p_strArchivoKPQ, origen))) paso.fail();
    });
    paso([&] {
        const std::string raiz =
            m_ajustes.strCarpetaTrabajo.empty() ? strDirectorioTemporal() : m_ajustes.strCarpetaTrabajo;
        if (!booCrearRuta(raiz) ||
            !platform::trapQuiet([&] { carpetaTrabajo = platform::makeTempFolder(raiz, "KPQ"); })) {
            aviso(platform::text(platform::Txt::PaqueteNoSeCrea, strComponerRuta(raiz, "KPQ")));
            paso.fail();
        }
    });
    vb::Collection lista = vb::Collection::New();
    paso([&] {
        if (!booObtenerListaArchivos(origen, "*.*", lista, true, 0, true)) {
            aviso(platform::text(platform::Txt::PaqueteSinLista, origen));
            paso.fail();
        }
    });
    // One file to pack: its full path, its copy under the alias in the work folder, and the
    // sub-folder and name that the index records. The copying, the index and the archive all go
    // through the same list, so their aliases agree.
    struct Registro {
        std::string origen, destino, subruta, nombre, alias;
    };
    std::vector<Registro> registros;
    paso([&] {
        const std::string origenMayus = vb::UCase(origen);
        for (long i = 1; i <= lista.Count(); ++i) {
            const std::string ruta = vb::CStr(lista.Item(i));
            const std::string carpeta = strExtraerRuta(ruta, true);
            // The comparison ignores capitals, but the sub-folder is cut from the path as it is
            // written.
            if (vb::Left(vb::UCase(carpeta), vb::Len(origenMayus)) != origenMayus) {
                platform::MsgBox(platform::text(platform::Txt::PaqueteRutaIncorrecta, ruta));
                paso.fail();
                return;
            }
            // With origen "/p/demo" (7 characters) and carpeta "/p/demo/img", the text from
            // position 8 is "/img", and without its slash "img". A file directly in origen gets an
            // empty sub-folder.
            std::string sub = vb::Trim(vb::Mid(carpeta, vb::Len(origen) + 1));
            if (vb::Left(sub, 1) == "/") sub = vb::Trim(vb::Mid(sub, 2));
            const std::string alias = strNombreAlias(static_cast<int32_t>(i));
            registros.push_back(
                {ruta, strComponerRuta(carpetaTrabajo, alias), sub, strExtraerNombreFichero(ruta), alias});
        }
    });
    std::string indice;
    paso([&] {
        indice = strComponerRuta(carpetaTrabajo, kIndice);
        // The index keeps the packages' own form: CR LF lines, levels joined by "\".
        std::string texto;
        // The first failed copy ends the step before the index is written, so no index names a
        // file that is not in the work folder.
        for (const Registro& r : registros) {
            if (!booCopiarFichero(r.origen, r.destino)) {
                paso.fail();
                return;
            }
            texto += r.alias + " | " + r.nombre + " | " + vb::Replace(r.subruta, "/", "\\") + vb::vbCrLf;
        }
        if (!platform::writeTextFile(indice, texto)) vb::raise(vb::errPathFileAccess);
    });
    // The user is asked only once the copies and the index are ready, so a failure up to here
    // leaves the existing archive as it was. GestionarArchivoKPQ builds only when there is no
    // archive, so this matters to direct callers.
    paso([&] {
        if (!booExisteFichero(p_strArchivoKPQ)) return;
        if (!pregunta(platform::text(platform::Txt::PaqueteSobreescribir, p_strArchivoKPQ))) {
            paso.fail();
        } else if (!booBorrarFichero(p_strArchivoKPQ)) {
            aviso(platform::text(platform::Txt::PaqueteNoSeElimina, p_strArchivoKPQ));
            paso.fail();
        }
    });
    paso([&] {
        clsCompresorZip zip;
        zip.AddFile(indice);
        // Entries carry only file names, so the alias copies are packed instead of the originals:
        // a/x.bmp and b/x.bmp would both be entered as x.bmp.
        for (const Registro& r : registros) zip.AddFile(r.destino);
        if (!zip.booComprimir(p_strArchivoKPQ)) {
            aviso(platform::text(platform::Txt::PaqueteNoSeComprime, p_strArchivoKPQ));
            paso.fail();
        }
    });
    // Runs after a failed step as well; the name is still empty when the work folder was never
    // created.
    if (!carpetaTrabajo.empty() && booExisteCarpeta(carpetaTrabajo)) booEliminarCarpeta(carpetaTrabajo, true);
    return paso.ok();
}

// The result of either operation is dropped and errors are swallowed, so the caller learns nothing
// of the outcome; the user sees only the boxes shown on the way.
void clsInstalacionKPQ::GestionarArchivoKPQ(const std::string& p_strArchivoKPQ) {
    platform::trapIgnore([&] {
        if (booExisteFichero(p_strArchivoKPQ))
            booInstalarPaquete_KPQ(p_strArchivoKPQ);
        else
            booGenerarPaquete_KPQ(p_strArchivoKPQ);
    });
}

}  // namespace tools
