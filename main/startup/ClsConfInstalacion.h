#pragma once
// Completes the main program's installation at every start: on the first start it asks whether
// the data lives on this computer or in a shared network folder, puts the shared files there
// and records the choice in the program's INI file (section "Instalacion"); on every start it
// answers the working folder and rebuilds the working database on the template's design when
// the template's version ("T_VERSION") is higher. The questions go through the installed
// installation windows (VentanasInstalacion.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "backup/ClsConversionBD.h"
#include "platform/Database.h"
#include "runtime/Collection.h"

namespace startup {

class ClsConfInstalacion {
public:
    ClsConfInstalacion();

    std::shared_ptr<backup::ClsConversionBD> clsConverBD;
    std::string strBDVacia;
    std::string StrFicheroINI;
    int32_t lngVersionBD = 0;
    // Registers the workstation in the shared folder once that folder is accepted, before the
    // working database's upgrade; False fails the installation.
    std::function<bool()> fnRegistrarPuesto;

    // The start was refused because the shared folder cannot be shared (its mount, or a running
    // workstation's marker, shows that it does not carry the locks to the other workstations; or
    // it holds the program folder): nothing of the start may touch that folder.
    bool booCarpetaSinBloqueos() const { return m_booSinBloqueos; }
    // False only when a first-start network installation found the shared files already there.
    bool booPrimerPuesto() const { return m_booPrimerPuesto; }
    // The INI file is read again at every access; a failed read gives False or empty.
    bool booPrimeraVez() const;
    std::string strTipoInstalacion() const;
    // The program folder for a local installation, otherwise "CarpetaRed" (trimmed, its letter
    // case kept) with the program folder as default.
    std::string strCarpetaTrabajo() const;
    std::string strIdioma() const;

    // Adds a file of the program folder that a network installation places in the shared
    // folder; an empty path is ignored, a repeated key shows a box "Agregar Archivo Red".
    void AgregarArchivosRed(const std::string& p_strArchivo, const std::string& p_strkey);
    // The first-start questions, the shared folder's checks, the registration, then the version
    // check and upgrade. True when every step succeeded.
    bool booCompletarInstalacion();
    bool booAgregarTabla(const std::string& p_strTabla, bool p_booTraspasarDatos);

private:
    bool booInstalarArchivosRed(const std::string& p_strRuta);
    bool booCopiarArchivoRed(const std::string& p_strOrigen, const std::string& p_strDestino);
    bool booActualizarVersion();
    bool booComprobarVersion(bool& p_booActualizar, const std::string& p_strBD);
    bool booAsignarValoresBD(const std::string& p_strBDVacia);
    void ComunicarInstalacion() const;
    std::string strMotivoCarpetaRed(const std::string& p_strCarpeta) const;
    bool booDisposicionRed();
    static std::string strEscritoresPrograma(const std::string& p_strPrograma);
    bool booReconstruirBD(const std::string& p_strPlantilla, const std::string& p_strBD);
    platform::DatabaseRef dtbBloquearParaActualizar(const std::string& p_strBD);
    std::string strLeer(const std::string& p_strClave, const std::string& p_strDefecto,
                        const std::string& p_strSeccion = "Instalacion") const;

    vb::Collection m_colArchivosRed = vb::Collection::New();
    bool m_booPrimerPuesto = true;
    bool m_booSinBloqueos = false;
};

}  // namespace startup
