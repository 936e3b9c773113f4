#pragma once
// What the backup manager asks of the windows around it: the two file choice windows, the
// hourglass pointer and the contents report shown before a restore. The windowed program puts
// its windows behind these interfaces (backup/ui); tests answer them with doubles. Nothing here
// raises: a window that cannot open answers as a cancel.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace backup {

// One file type of the restore window: pattern ("*.OLM") and its descriptions.
struct TipoArchivo {
    std::string strExtension;
    std::string strDes_Cas;
    std::string strDes_Eus;
};

class VentanasCopia {
public:
    virtual ~VentanasCopia() = default;
    // The restore window: True with the chosen archive's path when the user accepted.
    virtual bool booElegirArchivo(const std::string& p_strIdioma, const std::string& p_strPathDefecto,
                                  const std::vector<TipoArchivo>& p_colExtensiones, std::string& p_strArchivo) = 0;
    // The save window: True with the archive's path (ending in ".OLM") when the user accepted.
    virtual bool booGuardarArchivo(const std::string& p_strIdioma, const std::string& p_strPathDefecto,
                                   const std::string& p_strArchivoDefecto, std::string& p_strArchivo) = 0;
    // Shows the hourglass (True) or takes it away (False); calls nest.
    virtual void Reloj(bool /*p_booEspera*/) {}
};

// The report caller: set its values, register the queries, show it, read booAceptar.
class LlamadaInforme {
public:
    virtual ~LlamadaInforme() = default;
    std::string strIdioma;
    bool booAceptar = false;
    std::string strBDE;  // the database taken out of the archive
    std::string strBDL;  // the program database
    std::string strConfiguracion;
    std::string strTituloListaElementos;
    std::string strTituloNumElementos;
    std::string strRutaCs;  // the archive
    // Registers a stored-query name; False (after a box) for one registered before.
    virtual bool booAgregarConsultas(const std::string& p_strNombreConsultas) = 0;
    // Shows the contents and returns when the user has answered, the answer in booAceptar.
    virtual void MostrarFormularioInforme() = 0;
};

using FabricaInforme = std::function<std::unique_ptr<LlamadaInforme>()>;

}  // namespace backup
