#pragma once
// The filing manager's windows on Qt: installed once by a windowed program (and by tests), so
// that every filing manager made afterwards creates and shows its real windows.
#include "filing/VentanasPresentacion.h"

namespace filing::ui {

class VentanasQt : public VentanasPresentacion {
public:
    std::shared_ptr<ParametrosImpresion> NuevaImpresora() override;
    void MostrarFichero(const std::string& p_strFichero, const std::string& p_strTitulo) override;
    bool booConectarNortelo(const std::string& p_strIdioma, const std::string& p_strMensajePregunta,
                            const std::string& p_strMensajeCheck, const std::string& p_strMensajeAviso,
                            const std::string& p_strFicheroConfiguracion) override;
    void Ocupado(bool p_booOcupado) override;
    std::shared_ptr<VentanaSeleccion> NuevaSeleccion(clsGesPresentacion& p_objGesPresentacion) override;
    void Esperar(int p_intMilisegundos) override;
    std::shared_ptr<Progreso> NuevoProgreso() override;
    std::shared_ptr<VentanaFormaPago> NuevoCambiarFP() override;
    std::shared_ptr<VentanaFormaPago> NuevoAvisoCartaPago() override;
};

// Installs VentanasQt as the filing manager's window layer.
void InstalarVentanas();

}  // namespace filing::ui
