#pragma once
// The help manager: composes a help page's file name from a folder, a page name, a language
// code and an extension, and shows the page: "HTML" and "HTM" pages (the extension compared
// case-sensitively) in the suite's help window, any other file with the desktop's associated
// program. It keeps nothing but the help folder and writes nothing.
//
// Failures: a failed step shows its description in an information box titled "Gestor Ayuda"
// and the call goes on; a non-HTML page whose file or folder is missing shows "File not found"
// or "Path not found" in a plain box and opens nothing; the desktop's own failure to open a
// file is not reported. `MostrarAyuda` lets nothing through.
#include <functional>
#include <string>

#include "runtime/Variant.h"

namespace help {

// Shows the help window modally at an address (a page file, "#" and a bookmark) in a
// language, and returns when the user has closed it. help/ui/F_INTERNET installs the window;
// tests install a double. Returns the previous one.
using MostradorAyuda = std::function<void(const std::string& p_strURL, const std::string& p_strIdioma)>;
MostradorAyuda setMostradorAyuda(MostradorAyuda p_mostrador);

// Hands an existing file to the desktop's associated program, not waited for; false when no
// program could take it. The default is the desktop handler of the platform layer; tests
// install a stand-in. Returns the previous one.
using AbridorFichero = std::function<bool(const std::string& p_strFichero)>;
AbridorFichero setAbridorFichero(AbridorFichero p_abridor);

class clsGestorAyuda {
public:
    const std::string& strRuta() const { return m_strRuta; }
    void strRuta(const std::string& p_strRuta) { m_strRuta = p_strRuta; }

    // Shows the page; the result is always Empty.
    vb::Variant Ayuda(const std::string& p_strRuta, const std::string& p_strNombre, const std::string& p_strIdioma,
                      const std::string& p_strMarcador = "", const std::string& p_strExtenFichero = "HTML");
    // Ayuda on strRuta; nothing escapes it.
    void MostrarAyuda(const std::string& p_strNombre, const std::string& p_strIdioma,
                      const std::string& p_strMarcador = "", const std::string& p_strExtenFichero = "HTML");

    // The page file name: the folder joined with the page name, "_", the language code, "."
    // and the extension, each unchanged.
    static std::string strFicheroPagina(const std::string& p_strRuta, const std::string& p_strNombre,
                                        const std::string& p_strIdioma, const std::string& p_strExtenFichero);

private:
    std::string m_strRuta;
};

}  // namespace help
