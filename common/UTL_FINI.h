#pragma once
// The general INI module: reading and writing keys, the folder of another installed program
// through the shared "OLM.INI", and the installation's origin mark.
#include <string>

namespace UTL_FINI {

// The value, trimmed, at most 255 characters; the default when the key or the file is absent.
std::string strLeerINI(const std::string& p_strFichero, const std::string& p_strSeccion, const std::string& p_strClave,
                       const std::string& p_strDefecto);
void EscribirINI(const std::string& p_strFichero, const std::string& p_strSeccion, const std::string& p_strClave,
                 const std::string& p_strValor);
// The installation type of a program's INI file, section "Instalacion", key "TipoInstalacion":
// "RED" when the value, trimmed and upper-cased, is "RED", else "LOCAL" (an absent, empty or
// other value is a local installation). The one reading of the key for every caller, so the
// settings window shows what the start-up does.
std::string strTipoInstalacion(const std::string& p_strFicheroINI);
// The folder of the program registered under the identifier in "OLM.INI" of the Windows
// folder (its network folder for a network installation); empty when it is not registered.
std::string strCarpetaProgramaAyuda(const std::string& p_strIdPrograma, const std::string& p_strFicheroINI);
// Copies "TIPO_ORIGEN" of "Instal.ini" beside the program ("I" when absent) into section
// "Parametros" of the given file.
void GrabarMarcaOrigenPrograma(const std::string& p_strFichero);

}  // namespace UTL_FINI
