#include "backup/ui/GestorCopiaPrograma.h"

#include "backup/ui/VentanasCopiaQt.h"
#include "platform/MessageBox.h"

namespace backup::ui {

namespace {

// Until the contents window is there: the restore's question before the data is replaced.
class ConfirmacionRestauracion : public LlamadaInforme {
public:
    bool booAgregarConsultas(const std::string&) override { return true; }
    void MostrarFormularioInforme() override {
        const bool euskera = strIdioma == "E";
        booAceptar =
            platform::MsgBox(euskera ? "Segurtasun kopia berreskuratzen baduzu programan dituzun datu guztiak galduko "
                                       "dituzu eta haien ordez kopiakoak sartuko dituzu. Jarraitu nahi duzu?"
                                     : "Al restaurar la copia de seguridad perderá todos los datos que tiene en el "
                                       "programa en este momento, siendo sustituidos por los de la copia de "
                                       "seguridad. ¿Desea continuar?",
                             platform::Buttons::YesNo, platform::Icon::Information,
                             euskera ? "Segurtasun-kopiaren txostena" : "Informe de la Copia de Seguridad") ==
            platform::Answer::Yes;
    }
};

}  // namespace

std::unique_ptr<clsGestorCopiaSeguridad> objCrearGestorCopiaSeguridad() {
    auto gestor = std::make_unique<clsGestorCopiaSeguridad>();
    gestor->objVentanas(std::make_shared<VentanasCopiaQt>());
    gestor->fabricaInforme([] { return std::make_unique<ConfirmacionRestauracion>(); });
    return gestor;
}

}  // namespace backup::ui
