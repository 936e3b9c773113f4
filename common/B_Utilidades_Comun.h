#pragma once
// Services of the windowed programs: INI keys of a file given by folder and name, process
// launch, the Enter-as-Tab key and the version in a window's caption.
#include <cstdint>
#include <string>

namespace B_Utilidades_Comun {

// The folder ("($WINDIR)" for the Windows folder, empty for the current folder) joined with
// the file name.
std::string varRutaCompleta(std::string p_strCarpeta, const std::string& p_strFichero);
std::string strCarpetaWindows();
// The first n characters of the buffer; empty when n <= 0.
std::string strCortarBuffer(const std::string& p_strBuffer, const int32_t& p_lngLongitud);

// The value as the INI file holds it, whole; the default when absent.
std::string strLeerValorINI(const std::string& p_strCarpeta, const std::string& p_strFichero,
                            const std::string& p_strSeccion, const std::string& p_strClave,
                            const std::string& p_strDefecto);
// Both write the key and answer an empty text.
std::string strEscribirValorINI(const std::string& p_strCarpeta, const std::string& p_strFichero,
                                const std::string& p_strSeccion, const std::string& p_strClave,
                                const std::string& p_strValor);
std::string strEscribirValorINIRuta(const std::string& p_strRuta, const std::string& p_strSeccion,
                                    const std::string& p_strClave, const std::string& p_strValor);

// Starts the program of a command line (double quotes group an argument) and, when asked,
// waits until it ends. False, after a box, when it cannot start or, waited for, ends through
// a signal. The window style has no meaning here: programs show their own windows.
bool booLanzarProceso(const std::string& p_strLineaComando, bool p_booEsperar, const int32_t& p_lngEstiloVentana);
// The same, handing back the failure's description (empty on success) and, when given and
// waited for, the program's exit status and what it wrote on its standard error.
bool booLanzarProceso(const std::string& p_strLineaComando, bool p_booEsperar, const int32_t& p_lngEstiloVentana,
                      std::string& p_strError, int* p_intEstadoSalida = nullptr,
                      std::string* p_strSalidaError = nullptr);

// Moves the focus on as the Tab key would and swallows the typed key.
void EnviarTecla_Tab(int16_t& p_intKeyAscii);

// Appends " (vM.m)", or " (Test vM.m.r)" in a test build, to a caption.
void AgregarVersionTitulo(std::string& p_strTitulo);

}  // namespace B_Utilidades_Comun
