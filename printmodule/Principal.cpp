/*
 * Carries a run of the module from start to exit code. Main finds and opens the program database,
 * hands it with the progress window to the caller's Ejecucion and turns the outcome into one of
 * three codes. An error raised on the way is shown in a box and then noted by AnotarFalloInicio in
 * the errors file that the parameters name. That note uses booMismoFichero so as not to write over
 * the run's own input.
 */
#include "printmodule/Principal.h"

#include <filesystem>
#include <memory>

#include "checks/FuncionesBasicas.h"
#include "common/UTL_ConfigRegional.h"
#include "common/UTL_FIC.h"
#include "platform/App.h"
#include "platform/ErrorTrap.h"
#include "platform/FailureCause.h"
#include "platform/Files.h"
#include "platform/IniFile.h"
#include "platform/PrintService.h"
#include "platform/TextFile.h"
#include "platform/Texts.h"
#include "printmodule/FicherosModulo.h"
#include "progress/ui/clsGestorProgreso.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"
#include "tools/clsGestorMarImpMI.h"

// The development folder of a developer's build; a release build leaves it empty and has no
// override of the database path.
#ifndef ZEPRA_STELPA_CARPETA_DESARROLLO
#define ZEPRA_STELPA_CARPETA_DESARROLLO ""
#endif

namespace printmodule::Principal {

namespace {
const char* const kTitulo = "STELPA";
}

// The database normally lies in the folder above the program's. Only a program folder under the
// development folder, with a STELPA.ini in it, can name another path; an ini without that entry is
// an error, not a return to the normal path.
std::string strRutaBDPrograma(const std::string& p_strCarpetaPrograma) {
    std::string ruta = UTL_FIC::strComponerRuta(UTL_FIC::strCarpetaPadre(p_strCarpetaPrograma), kBDPrograma);
    const std::string desarrollo = vb::trimKey(ZEPRA_STELPA_CARPETA_DESARROLLO);
    // Any path starts with an empty prefix, so an empty development folder has to be ruled out
    // first.
    if (desarrollo.empty() || !vb::trimKey(p_strCarpetaPrograma).starts_with(desarrollo)) return ruta;
    std::string ini = UTL_FIC::strComponerRuta(p_strCarpetaPrograma, std::string(kTitulo) + ".ini");
    if (!UTL_FIC::booExisteFichero(ini)) return ruta;
    std::string valor = checks::FuncionesBasicas::INI_strLeerString(ini, "Configuracion", "BdDesarrollo", "");
    if (vb::Trim(valor).empty())
        vb::raise(vb::errBadFileName, platform::text(platform::Txt::ModuloSinBdDesarrollo, ini));
    return valor;
}

// The command line is taken whole as the path of the parameters file. A run that returns false
// gives kSalidaErrorProceso; an error thrown anywhere inside the trap, the run included, gives
// kSalidaErrorInicio.
int Main(const std::string& p_strLineaComandos, const std::string& p_strCarpetaPrograma, const Ejecucion& p_ejecucion) {
    UTL_ConfigRegional::ComprobarConfiguracionRegional();
    int salida = kSalidaErrorInicio;
    std::string error;
    bool ok = platform::trapQuiet(
        [&] {
            auto progreso = std::make_unique<progress::clsGestorProgreso>();
            // The window says so while a job is waited for on its printer.
            struct Espera {
                Espera(progress::clsGestorProgreso& p) {
                    platform::setPrintWaitNotice([&p](const std::string& cola, int esperado, int limite) {
                        p.strProcesoEnCurso(platform::text(platform::Txt::EsperandoImpresora, cola, esperado, limite));
                        p.Refrescar();
                        return !p.booCancelado();
                    });
                }
                // Runs on a thrown error too, so the notice, which refers to this run's progress
                // window, does not stay installed after the run.
                ~Espera() { platform::setPrintWaitNotice(nullptr); }
            } espera{*progreso};
            auto marcas = std::make_unique<tools::clsGestorMarImpMI>();
            // The list is loaded for the marks file's own check; the run does not consult it.
            marcas->booCargarFicheroMarcas(p_strLineaComandos);
            std::string ruta = strRutaBDPrograma(p_strCarpetaPrograma);
            // Checked before opening so that the message can name the path that was looked for.
            if (!UTL_FIC::booExisteFichero(ruta))
                vb::raise(vb::errFileNotFound, platform::text(platform::Txt::ModuloSinBdPrograma, ruta));
            platform::DatabaseRef db = platform::Database::open(ruta, false, true);
            // Without an Ejecucion, opening the database is the whole run and counts as correct.
            bool correcto = p_ejecucion ? p_ejecucion(db, *progreso) : true;
            progreso.reset();
            marcas.reset();
            db->close();
            salida = correcto ? kSalidaCorrecta : kSalidaErrorProceso;
        },
        error);
    if (!ok) {
        platform::MsgBox(platform::text(platform::Txt::ModuloIncompleto) + vb::vbCrLf + vb::vbCrLf + error,
                         platform::Buttons::OK, platform::Icon::Critical, kTitulo);
        AnotarFalloInicio(p_strLineaComandos, error);
        return kSalidaErrorInicio;
    }
    return salida;
}

// Does nothing when there is no parameters file or no usable errors file in it. Its own errors are
// ignored, so a failed note changes neither the message already shown nor the exit code.
void AnotarFalloInicio(const std::string& p_strParametros, const std::string& p_strMotivo) {
    platform::trapIgnore([&] {
        if (vb::Trim(p_strParametros).empty() || !UTL_FIC::booExisteFichero(p_strParametros)) return;
        auto clave = [&](const char* nombre) {
            return vb::Trim(platform::iniRead(p_strParametros, "Parametros", nombre, ""));
        };
        const std::string errores = clave("FICHEROERRORES");
        // An errors path that points to the parameters or the data file is refused, because the
        // note would be written into the run's input.
        if (errores.empty() || UTL_FIC::booRutaConSaltos(errores) || booMismoFichero(errores, p_strParametros) ||
            booMismoFichero(errores, clave("FICHERODATOS")))
            return;
        // Blanks and case do not count, so " e " also selects the Basque text.
        const bool euskera = vb::trimKey(clave("IDIOMA")) == "E";
        const std::string texto = platform::textIn(euskera, platform::Txt::ModuloIncompleto) + vb::vbCrLf +
                                  p_strMotivo + vb::vbCrLf +
                                  (euskera ? "Prozesuaren amaiera. Prozesua akatsekin amaitu da."
                                           : "Fin del proceso. El proceso ha terminado con errores.") +
                                  vb::vbCrLf;
        platform::writeTextFile(errores, texto);
    });
}

bool booMismoFichero(const std::string& p_strUno, const std::string& p_strOtro) {
    if (vb::Trim(p_strUno).empty() || vb::Trim(p_strOtro).empty()) return false;
    const std::string uno = platform::nativePath(p_strUno), otro = platform::nativePath(p_strOtro);
    std::error_code ec;
    // Asks the file system first, which also recognises links. It cannot match files that do not
    // exist, so those go on to the comparison of normalised paths: "/tmp/a/../x.txt" equals
    // "/tmp/x.txt" even when neither is there.
    if (std::filesystem::equivalent(uno, otro, ec)) return true;
    // One code for each call, since a success in the second would clear the failure of the first.
    std::error_code ec1, ec2;
    auto a = std::filesystem::weakly_canonical(uno, ec1), b = std::filesystem::weakly_canonical(otro, ec2);
    return !ec1 && !ec2 && !a.empty() && a == b;
}

bool booRealizarCopia(const std::string& p_strOrigen, const std::string& p_strDestino) {
    return platform::trapShow("Realizar Copia", [&] {
        // Identical paths leave nothing to copy, and that is no failure.
        if (p_strOrigen == p_strDestino) return;
        UTL_FIC::booCopiarFichero(p_strOrigen, p_strDestino);
    });
}

}  // namespace printmodule::Principal
