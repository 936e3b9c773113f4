/*
 * Small services for the windowed programs: building file paths, reading and writing INI keys,
 * starting programs, passing Enter on as Tab and adding the version to a caption. The INI
 * functions that take a folder and a file build their path with varRutaCompleta, then hand over to
 * the platform layer. Failures are trapped here, some silently and some with a box, so callers
 * look at the result instead of catching exceptions.
 */
#include "common/B_Utilidades_Comun.h"

#include "platform/App.h"
#include "platform/ErrorTrap.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "platform/Keys.h"
#include "platform/Process.h"
#include "runtime/Strings.h"

namespace B_Utilidades_Comun {

// The folder is taken by value because it is rewritten step by step. "/datos" and "app.ini" give
// "/datos/app.ini"; a failure on the way gives an empty text, since the result is assigned last.
std::string varRutaCompleta(std::string p_strCarpeta, const std::string& p_strFichero) {
    std::string result;
    platform::trapIgnore([&] {
        // The native form has to come first, because the test for a closing mark further down
        // looks just for '/'.
        p_strCarpeta = platform::nativePath(p_strCarpeta);
        // This replacement comes before the blank test on purpose: if the Windows folder cannot be
        // found it is empty, and the current folder is used instead.
        if (vb::trimKey(p_strCarpeta) == "($WINDIR)") p_strCarpeta = strCarpetaWindows();
        if (vb::Trim(p_strCarpeta).empty()) p_strCarpeta = platform::currentFolder();
        p_strCarpeta = vb::Trim(p_strCarpeta);
        if (!p_strCarpeta.empty() && p_strCarpeta.back() != '/') p_strCarpeta += '/';
        result = vb::Trim(p_strCarpeta + vb::Trim(platform::nativePath(p_strFichero)));
    });
    return result;
}

std::string strCarpetaWindows() {
    std::string result;
    platform::trapIgnore([&] { result = platform::windowsFolder(); });
    return result;
}

std::string strCortarBuffer(const std::string& p_strBuffer, const int32_t& p_lngLongitud) {
    if (p_lngLongitud <= 0) return {};
    return vb::Left(p_strBuffer, p_lngLongitud);
}

std::string strLeerValorINI(const std::string& p_strCarpeta, const std::string& p_strFichero,
                            const std::string& p_strSeccion, const std::string& p_strClave,
                            const std::string& p_strDefecto) {
    // The default covers an absent key. If the read itself raises, the answer is this empty text
    // and not the default.
    std::string result;
    platform::trapShow("Leer INI", [&] {
        result = platform::iniRead(varRutaCompleta(p_strCarpeta, p_strFichero), p_strSeccion, p_strClave, p_strDefecto);
    });
    return result;
}

std::string strEscribirValorINI(const std::string& p_strCarpeta, const std::string& p_strFichero,
                                const std::string& p_strSeccion, const std::string& p_strClave,
                                const std::string& p_strValor) {
    return strEscribirValorINIRuta(varRutaCompleta(p_strCarpeta, p_strFichero), p_strSeccion, p_strClave, p_strValor);
}

std::string strEscribirValorINIRuta(const std::string& p_strRuta, const std::string& p_strSeccion,
                                    const std::string& p_strClave, const std::string& p_strValor) {
    platform::trapShow("Leer INI", [&] { platform::iniWrite(p_strRuta, p_strSeccion, p_strClave, p_strValor); });
    return {};
}

bool booLanzarProceso(const std::string& p_strLineaComando, bool p_booEsperar, const int32_t& p_lngEstiloVentana) {
    // The description is dropped here, as the box has already shown it to the user.
    std::string error;
    return booLanzarProceso(p_strLineaComando, p_booEsperar, p_lngEstiloVentana, error);
}

bool booLanzarProceso(const std::string& p_strLineaComando, bool p_booEsperar, const int32_t& /*p_lngEstiloVentana*/,
                      std::string& p_strError, int* p_intEstadoSalida, std::string* p_strSalidaError) {
    // Cleared first so that an old description cannot pass for a new failure. A blank command line
    // counts as success and starts nothing.
    p_strError.clear();
    std::string linea = vb::Trim(p_strLineaComando);
    if (linea.empty()) return true;
    // The failure's description is both the box's text and the caller's.
    platform::TrapSteps paso("booLanzarProceso", platform::Icon::Information, platform::AfterFailure::Stop,
                             [&](long, const std::string& p_strDescripcion) { return p_strError = p_strDescripcion; });
    // The step answers true when nothing was raised. Raising inside it is how a failed start
    // reaches both the box and p_strError.
    return paso([&] {
        std::vector<std::string> argv = platform::splitCommandLine(linea);
        if (p_booEsperar) {
            platform::ProcessResult r =
                p_strSalidaError ? platform::runAndWaitCapturing(argv) : platform::runAndWait(argv);
            // Copied before the result is tested, so the caller gets the program's error output
            // even when the call ends in failure.
            if (p_strSalidaError) *p_strSalidaError = r.errorOutput;
            // A program that started but ended badly raises a different number from one that could
            // not start. The exit status is stored after this line, so on failure the caller's
            // variable is left as it was.
            if (!r.ok()) vb::raise(r.started ? vb::errInvalidCall : vb::errFileNotFound, r.error);
            if (p_intEstadoSalida) *p_intEstadoSalida = r.exitCode;
        } else {
            std::string error;
            // A result of 0 means the program was not started. Without waiting, nothing later
            // about the program is reported.
            if (platform::startProcess(argv, &error) == 0) vb::raise(vb::errFileNotFound, error);
        }
    });
}

void EnviarTecla_Tab(int16_t& p_intKeyAscii) {
    platform::TrapSteps("Error", platform::Icon::Information, platform::AfterFailure::Stop,
                        [](long, const std::string& p_strDescripcion) {
                            return p_strDescripcion + vb::vbCrLf + "en B_Utilidades_Comun.EnviarTecla_Tab." +
                                   vb::vbCrLf;
                        })([] { platform::sendTab(); });
    // Runs after a trapped failure too, so the typed key is swallowed whether or not the Tab could
    // be sent.
    p_intKeyAscii = 0;
}

void AgregarVersionTitulo(std::string& p_strTitulo) {
    platform::trapIgnore([&] {
        const auto& app = platform::App::instance();
        // Revision 0 marks a normal build: 2, 1, 0 gives "(v2.1)" and 2, 1, 3 gives "(Test
        // v2.1.3)". The caption is extended in one step at the end, so a failure before that
        // leaves it unchanged.
        std::string v = app.revision() == 0
                            ? "(v" + std::to_string(app.major()) + "." + std::to_string(app.minor()) + ")"
                            : "(Test v" + std::to_string(app.major()) + "." + std::to_string(app.minor()) + "." +
                                  std::to_string(app.revision()) + ")";
        p_strTitulo += " " + v;
    });
}

}  // namespace B_Utilidades_Comun
