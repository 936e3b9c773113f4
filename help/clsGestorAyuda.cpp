#include "help/clsGestorAyuda.h"

#include <utility>

#include "common/UTL_FIC.h"
#include "platform/ErrorTrap.h"
#include "platform/Process.h"
#include "platform/Texts.h"
#include "runtime/Error.h"

namespace help {

namespace {

const std::string kTitulo = "Gestor Ayuda";

MostradorAyuda& mostrador() {
    static MostradorAyuda m;
    return m;
}

AbridorFichero& abridor() {
    static AbridorFichero a = [](const std::string& p_strFichero) {
        return platform::openWithAssociatedProgram(p_strFichero);
    };
    return a;
}

}  // namespace

MostradorAyuda setMostradorAyuda(MostradorAyuda p_mostrador) {
    return std::exchange(mostrador(), std::move(p_mostrador));
}

AbridorFichero setAbridorFichero(AbridorFichero p_abridor) { return std::exchange(abridor(), std::move(p_abridor)); }

std::string clsGestorAyuda::strFicheroPagina(const std::string& p_strRuta, const std::string& p_strNombre,
                                             const std::string& p_strIdioma, const std::string& p_strExtenFichero) {
    return UTL_FIC::strComponerRuta(p_strRuta, p_strNombre) + "_" + p_strIdioma + "." + p_strExtenFichero;
}

vb::Variant clsGestorAyuda::Ayuda(const std::string& p_strRuta, const std::string& p_strNombre,
                                  const std::string& p_strIdioma, const std::string& p_strMarcador,
                                  const std::string& p_strExtenFichero) {
    std::string fichero;
    platform::trapShow(kTitulo,
                       [&] { fichero = strFicheroPagina(p_strRuta, p_strNombre, p_strIdioma, p_strExtenFichero); });

    if (p_strExtenFichero == "HTML" || p_strExtenFichero == "HTM") {
        // No test that the page exists: the window shows its own page for one it cannot load.
        platform::trapShow(kTitulo, [&] {
            if (!mostrador()) vb::raise(vb::errObjectNotSet, platform::text(platform::Txt::AyudaNoSeMuestra));
            mostrador()(fichero + "#" + p_strMarcador, p_strIdioma);
        });
        return {};
    }

    // The file's own folder and the file itself must exist before it goes to the desktop.
    // The bookmark does not reach the desktop's program.
    platform::trapShow(kTitulo, [&] {
        const std::string carpeta = UTL_FIC::strExtraerRuta(fichero, false);
        if (!carpeta.empty() && !UTL_FIC::booExisteCarpeta(carpeta)) {
            platform::MsgBox("Path not found");
            return;
        }
        if (!UTL_FIC::booExisteFichero(fichero)) {
            platform::MsgBox("File not found");
            return;
        }
        // Nothing to open it with: said, as a missing file is.
        if (!abridor()(fichero)) platform::MsgBox("No association for file extension");
    });
    return {};
}

void clsGestorAyuda::MostrarAyuda(const std::string& p_strNombre, const std::string& p_strIdioma,
                                  const std::string& p_strMarcador, const std::string& p_strExtenFichero) {
    platform::trapIgnore([&] { Ayuda(m_strRuta, p_strNombre, p_strIdioma, p_strMarcador, p_strExtenFichero); });
}

}  // namespace help
