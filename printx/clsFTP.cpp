/*
 * Queues files to fetch by FTP and runs the queue through a transfer window, with a local copy of
 * the compressed library as the fallback. NuevaTransferencia clears the queue, AgregarArchivo
 * fills it, and booRecuperarArchivos shows the window, hands it the connection settings and files,
 * and unloads it. When the transfer fails, its errors go to the caller's log and are also kept
 * here, so GuardarInformeErrores can write them to a file later.
 */
#include "printx/clsFTP.h"

#include "common/UTL_FIC.h"
#include "common/UTL_FINI.h"
#include "platform/App.h"
#include "platform/ErrorTrap.h"
#include "platform/TextFile.h"
#include "printx/B_FUN_IMAGEN.h"
#include "printx/F_FTP.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"

namespace printx {

void clsFTP::NuevaTransferencia() {
    // Clears the files and the kept errors; the address, user, password and waiting time stay for
    // the next transfer.
    m_colArchivos = vb::Collection();
    m_colComprimido = vb::Collection();
    m_colErrores = vb::Collection();
}

void clsFTP::AgregarArchivo(const std::string& p_strNombreArchivo, const std::string& p_strSubCarpetaFTP,
                            const std::string& p_strCarpetaDestino, bool p_booFicheroComprimido) {
    platform::trapShow("AgregarArchivo", [&] {
        vb::Collection e = vb::Collection::New();
        e.Add(vb::Variant(p_strNombreArchivo), "ARCHIVO");
        e.Add(vb::Variant(p_strSubCarpetaFTP), "SC_FTP");
        e.Add(vb::Variant(p_strCarpetaDestino), "CARPETA_DESTINO");
        if (p_booFicheroComprimido) {
            // There is one slot for the compressed file, apart from the list: a second one
            // replaces the first, and lngNumArchivos does not count it.
            m_colComprimido = e;
            return;
        }
        if (m_colArchivos.isNothing()) m_colArchivos = vb::Collection::New();
        m_colArchivos.Add(e);
    });
}

int32_t clsFTP::lngNumArchivos() const { return m_colArchivos.isNothing() ? 0 : m_colArchivos.Count(); }

bool clsFTP::booRecuperarArchivos(bool, bool& p_booFTP_Realizado, const std::string& p_strCodigoProgramaLocal,
                                  vb::Collection& p_colErrores) {
    p_booFTP_Realizado = false;
    // An empty list counts as success, with p_booFTP_Realizado left false and no window created.
    if (lngNumArchivos() == 0) return true;
    bool ok = false;
    // Declared outside the trap so that it can still be unloaded below when a step inside fails.
    F_FTP ventana;
    platform::trapShow("booRecuperarArchivos", [&] {
        ventana.strURL = strURL;
        ventana.strUsuario = strUsuario;
        ventana.strPassword = strPassword;
        ventana.lngSegundosEspera = lngSegundosEspera;
        ventana.Mostrar();
        auto registrar = [&](const vb::Collection& e, bool comprimido) {
            ventana.AgregarArchivo(vb::CStr(e.Item("ARCHIVO")), vb::CStr(e.Item("SC_FTP")),
                                   vb::CStr(e.Item("CARPETA_DESTINO")), comprimido);
        };
        // The listed files are registered in the order they were added, and the compressed one
        // after them.
        for (const auto& e : m_colArchivos) registrar(vb::Collection::from(e.value), false);
        if (!m_colComprimido.isNothing()) registrar(m_colComprimido, true);
        if (ventana.booTransferirArchivos(false, p_booFTP_Realizado)) {
            ok = true;
            return;
        }
        B_FUN_IMAGEN::AgregarLogErrores("FTP", ventana.colErrores(), p_colErrores);
        // The retrieval's errors are also kept for GuardarInformeErrores.
        if (m_colErrores.isNothing()) m_colErrores = vb::Collection::New();
        for (const auto& l : ventana.colErrores()) m_colErrores.Add(l.value);
        // The fallback needs both a compressed file and a program code; without either the result
        // stays false. If it succeeds the result is true, though the transfer's errors remain in
        // the log.
        if (m_colComprimido.isNothing() || vb::Trim(p_strCodigoProgramaLocal).empty()) return;
        ok = booLocalizarLibreriaEnProgramaAyuda(
            p_strCodigoProgramaLocal,
            UTL_FIC::strComponerRuta(vb::CStr(m_colComprimido.Item("CARPETA_DESTINO")),
                                     vb::CStr(m_colComprimido.Item("ARCHIVO"))),
            p_colErrores);
    });
    ventana.Descargar();
    return ok;
}

void clsFTP::GuardarInformeErrores(const std::string& p_strFichero) {
    platform::trapIgnore([&] {
        // Without a path the report goes to FTP_ERR.TXT in the application's folder. A failure to
        // write it is ignored.
        std::string fichero = p_strFichero.empty()
                                  ? UTL_FIC::strComponerRuta(platform::App::instance().path(), "FTP_ERR.TXT")
                                  : p_strFichero;
        platform::TextFileWriter salida;
        if (!salida.open(fichero)) return;
        // Nothing here means that no retrieval errors were kept since the last NuevaTransferencia,
        // and no lines are written.
        if (!m_colErrores.isNothing())
            for (const auto& l : m_colErrores) salida.writeLine(vb::CStr(l.value));
        salida.close();
    });
}

bool clsFTP::booLocalizarLibreriaEnProgramaAyuda(const std::string& p_strCodigo, const std::string& p_strLibreria,
                                                 vb::Collection& p_colErrores) {
    bool ok = false;
    std::string descripcion;
    if (!platform::trapQuiet(
            [&] {
                const std::string codigo = vb::trimKey(p_strCodigo), libreria = vb::Trim(p_strLibreria);
                // Without a destination there is nothing to look for; the result is false and no
                // error is logged.
                if (libreria.empty()) return;
                const std::string nombre = UTL_FIC::strExtraerNombreFichero(libreria);
                const std::string ini = UTL_FIC::strComponerRuta(UTL_FIC::strDirectorioWindows(), "OLM.INI");
                // Folders to try, in order: the print module's folder, the folder above it, and
                // the help program's folder. For a module C:\A\B\M.EXE the library is sought in
                // C:\A\B\OLL and then in C:\A\OLL.
                std::vector<std::string> candidatas;
                std::string modulo = UTL_FINI::strLeerINI(ini, "Módulos de impresión", codigo, "");
                if (!modulo.empty()) {
                    std::string a = UTL_FIC::strExtraerRuta(modulo, true);
                    candidatas.push_back(a);
                    candidatas.push_back(UTL_FIC::strExtraerRuta(a, true));
                }
                std::string ayuda = UTL_FINI::strLeerINI(ini, "Programas de Ayuda", codigo, "");
                if (!ayuda.empty()) candidatas.push_back(UTL_FIC::strExtraerRuta(ayuda, true));
                for (const std::string& c : candidatas) {
                    // A path without a folder part gives an empty candidate, which is skipped.
                    if (c.empty()) continue;
                    const std::string carpeta = UTL_FIC::strComponerRuta(c, "OLL");
                    const std::string origen = UTL_FIC::strComponerRuta(carpeta, nombre);
                    if (!UTL_FIC::booExisteCarpeta(carpeta) || !UTL_FIC::booExisteFichero(origen)) continue;
                    // The copy counts once the library is seen at its destination; otherwise the
                    // next folder is tried.
                    if (UTL_FIC::booCopiarFichero(origen, libreria) && UTL_FIC::booExisteFichero(libreria)) {
                        ok = true;
                        return;
                    }
                }
            },
            descripcion))
        B_FUN_IMAGEN::AgregarLogError(descripcion, "booLocalizarLibreriaEnProgramaAyuda", p_colErrores, true);
    // Finding no copy gives false without a log line; a run-time failure is what gets logged
    // above.
    return ok;
}

}  // namespace printx
