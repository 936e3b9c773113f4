/*
 * Copies files listed in an INI file to the destinations that are still absent, resolving a
 * leading folder macro in each name first. The constructor fills the macro list that
 * strResolverFichero walks. booCompletarInstalacion sends the source and each destination through
 * that method, then hands absent destinations to CopiarFichero, whose failures stay inside it.
 */
#include "main/startup/clsInstalacion.h"

#include "common/B_Utilidades_Comun.h"
#include "common/UTL_FIC.h"
#include "main/startup/FicherosPrograma.h"
#include "platform/App.h"
#include "platform/ErrorTrap.h"
#include "platform/Files.h"
#include "runtime/Strings.h"

namespace startup {

namespace {

// The macros must stay in upper case: strResolverFichero compares them with the upper-cased start
// of the name.
constexpr const char* kAppPath = "($APPPATH)";
constexpr const char* kSysPath = "($SYSPATH)";
constexpr const char* kWinPath = "($WINPATH)";
constexpr int kMaxDestinos = 99;

std::string leer(const std::string& p_strSeccion, const std::string& p_strClave, const std::string& p_strDefecto) {
    return B_Utilidades_Comun::strLeerValorINI(platform::App::instance().path(), kFicheroINI, p_strSeccion, p_strClave,
                                               p_strDefecto);
}

}  // namespace

clsInstalacion::clsInstalacion() {
    platform::trapIgnore([&] {
        m_colMacros.Add(std::string(kAppPath));
        m_colMacros.Add(std::string(kSysPath));
        m_colMacros.Add(std::string(kWinPath));
    });
}

// Whatever is not one of the first two macros gets the Windows folder, so a macro added to the
// list needs its own branch here.
std::string clsInstalacion::strCarpetaMacro(const std::string& p_strMacro) const {
    if (p_strMacro == kAppPath) return platform::App::instance().path();
    if (p_strMacro == kSysPath) return UTL_FIC::strDirectorioSystem();
    return UTL_FIC::strDirectorioWindows();
}

std::string clsInstalacion::strResolverFichero(std::string& p_strFichero) {
    std::string resultado = vb::Trim(p_strFichero);
    platform::trapShow("Resolver Fichero", [&] {
        for (const auto& e : m_colMacros) {
            std::string macro = vb::CStr(e.value);
            if (vb::UCase(vb::Left(resultado, vb::Len(macro))) != macro) continue;
            // For "($apppath) datos.mdb" the macro takes 10 characters, so the rest is read from
            // position 11 and trimmed to "datos.mdb". The return below leaves only the lambda,
            // after a single replacement.
            std::string resto = vb::Trim(vb::Mid(resultado, vb::Len(macro) + 1));
            resultado = UTL_FIC::strComponerRuta(strCarpetaMacro(macro), resto);
            return;
        }
    });
    return resultado;
}

bool clsInstalacion::booCompletarInstalacion() {
    return platform::trapShow("Completar Instalación", [&] {
        int16_t n = vb::CInt(vb::Variant(leer("Configuracion", "ArchivosInstalacion", "0")));
        // The int counter can pass a count of 32767, which a 16-bit one could not; zero or a
        // negative count copies nothing.
        for (int i = 1; i <= n; ++i) {
            std::string seccion = "ArchivosInstalacion" + std::to_string(i);
            std::string origenINI = leer(seccion, "NombreOrigen", "");
            std::string origen = strResolverFichero(origenINI);
            for (int j = 1; j <= kMaxDestinos; ++j) {
                std::string destinoINI = leer(seccion, "NombreDestino" + std::to_string(j), "");
                // The first blank destination ends the section: with numbers 1 and 3 filled in, 3
                // is not reached.
                if (vb::Trim(destinoINI).empty()) break;
                std::string destino = strResolverFichero(destinoINI);
                if (!UTL_FIC::booExisteFichero(destino)) CopiarFichero(origen, destino);
            }
        }
    });
}

void clsInstalacion::CopiarFichero(const std::string& p_strOrigen, const std::string& p_strDestino) {
    // Ignoring the failure here keeps it from the caller's trap, which would abandon the remaining
    // files.
    platform::trapIgnore([&] { platform::copyFile(p_strOrigen, p_strDestino); });
}

}  // namespace startup
