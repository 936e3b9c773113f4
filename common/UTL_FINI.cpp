/*
 * Wraps the reading and writing of INI keys so that a failure is reported instead of thrown, and
 * builds on that the search for another program's folder and the copy of the origin mark. The
 * search goes through two files: the shared "OLM.INI" gives the program's path, then the INI file
 * in that folder gives its installation type.
 */
#include "common/UTL_FINI.h"

#include "common/UTL_FIC.h"
#include "platform/App.h"
#include "platform/ErrorTrap.h"
#include "platform/IniFile.h"
#include "runtime/Strings.h"

namespace UTL_FINI {

namespace {
constexpr long kMaxValor = 255;  // the buffer of 256 characters
}

std::string strLeerINI(const std::string& p_strFichero, const std::string& p_strSeccion, const std::string& p_strClave,
                       const std::string& p_strDefecto) {
    std::string result;
    platform::trapShow(
        {},
        [&] {
            // The cut comes before the trim, so blanks in front count towards the 255 characters.
            // After an error the result is an empty text, not the default.
            result =
                vb::Trim(vb::Left(platform::iniRead(p_strFichero, p_strSeccion, p_strClave, p_strDefecto), kMaxValor));
        },
        platform::Icon::None);
    return result;
}

void EscribirINI(const std::string& p_strFichero, const std::string& p_strSeccion, const std::string& p_strClave,
                 const std::string& p_strValor) {
    platform::trapShow(
        {}, [&] { platform::iniWrite(p_strFichero, p_strSeccion, p_strClave, p_strValor); }, platform::Icon::None);
}

std::string strTipoInstalacion(const std::string& p_strFicheroINI) {
    return vb::trimKey(strLeerINI(p_strFicheroINI, "Instalacion", "TipoInstalacion", "")) == "RED" ? "RED" : "LOCAL";
}

// Paths are read whole: a folder is no ordinary value and must not be cut at the buffer's end.
std::string strCarpetaProgramaAyuda(const std::string& p_strIdPrograma, const std::string& p_strFicheroINI) {
    std::string result;
    platform::trapShow("Carpeta Red", [&] {
        std::string olm = UTL_FIC::strComponerRuta(UTL_FIC::strDirectorioWindows(), "OLM.INI");
        std::string v = vb::Trim(platform::iniRead(olm, "PROGRAMAS DE AYUDA", p_strIdPrograma));
        if (v.empty()) return;
        // The registered value is read as the path of a file: "C:/Prog/x.exe" gives "C:/Prog/",
        // where the program's INI file is then sought. A local installation returns this folder
        // with its final slash, a network one the trimmed value of "CarpetaRed".
        std::string carpeta = UTL_FIC::strExtraerRuta(v, false);
        std::string ini = UTL_FIC::strComponerRuta(carpeta, p_strFicheroINI);
        if (strTipoInstalacion(ini) == "RED")
            result = vb::Trim(platform::iniRead(ini, "Instalacion", "CarpetaRed"));
        else
            result = carpeta;
    });
    return result;
}

void GrabarMarcaOrigenPrograma(const std::string& p_strFichero) {
    platform::trapShow("GrabarMarcaOrigenPrograma", [&] {
        // Reading and writing each have a trap of their own, so an error in either does not reach
        // the one around them.
        std::string marca = strLeerINI(UTL_FIC::strComponerRuta(platform::App::instance().path(), "Instal.ini"),
                                       "Opciones", "TIPO_ORIGEN", "I");
        EscribirINI(p_strFichero, "Parametros", "TIPO_ORIGEN", marca);
    });
}

}  // namespace UTL_FINI
