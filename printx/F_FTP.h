#pragma once
// One FTP retrieval run: the files to fetch (and the compressed library, which when registered
// is fetched alone in their place), checked against the local disk, then fetched with libcurl
// from "ftp://" + strURL. Every command waits at most lngSegundosEspera seconds on the
// monotonic clock (an exchange that takes longer is aborted and "Tiempo de espera agotado." is
// recorded). A fetched file goes to a temporary name beside its target and replaces it only
// when it arrived whole. Status texts go to the installed status display (a window of the
// program that shows them; none in a windowless run). Errors are dated lines in colErrores.
// The password never reaches a message or a line. The server is asked for an encrypted session
// (one that offers none is still used, as some only speak plain FTP).
#include <cstdint>
#include <functional>
#include <string>

#include "runtime/Collection.h"

namespace printx {

class F_FTP {
public:
    std::string strURL, strUsuario, strPassword;
    int32_t lngSegundosEspera = 30;

    // The program's status display: shown, one text at a time (an empty text only lets the
    // program's window messages run while a transfer waits), hidden. Empty: none.
    struct Pantalla {
        std::function<void()> Mostrar;
        std::function<void(const std::string&)> Mensaje;
        std::function<void()> Descargar;
    };
    static Pantalla EstablecerPantalla(Pantalla p_Pantalla);

    void Descargar();
    void Mostrar();
    const vb::Collection& colErrores();
    bool booProcesoCorrecto() { return colErrores().Count() == 0; }
    void AgregarArchivo(const std::string& p_strArchivo, const std::string& p_strSubRutaFTP,
                        const std::string& p_strRutaDestino, bool p_booComprimido);
    bool booTransferirArchivos(bool p_booForzarTransferencia, bool& p_booFTP_Realizado);

private:
    bool booEjecutar(int p_intOperacion, const std::string& p_strComando);
    // Fetches a file of the server's current folder, named as the server names it (blanks
    // included), into the local path.
    bool booRecuperar(const std::string& p_strNombre, const std::string& p_strLocal);
    void MostrarMensajeEstado(const std::string& p_strTexto);
    void AgregarErrorTransferencia(const std::string& p_strTexto);
    static std::string strRutaLocal(const vb::Collection& p_colEntrada);
    static std::string strSubRutaFTP(const vb::Collection& p_colEntrada);

    vb::Collection m_colArchivos;
    vb::Collection m_colComprimido;
    vb::Collection m_colErrores;
    bool m_booVisible = false;
    std::string m_strCarpetaServidor = "\\";
};

}  // namespace printx
