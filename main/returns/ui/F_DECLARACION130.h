#pragma once
// The return entry window: the amounts of one instalment return in 30 bound boxes, the derived
// boxes recalculated on leaving a changed box, protected boxes disabled, and Accept (save and
// close), Print and Internet (save, then hand the return to the filing run). The filing run is
// reached through ConductorPresentacion, the main program's filing driver unless tests install
// another; the window keeps editing the stored return after a print.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "main/returns/clsDeclaracion.h"
#include "platform/ui/Formulario.h"
#include "runtime/Collection.h"

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

namespace common {
class ctlTextBox;
}

namespace returns::ui {

// What the window needs of the filing run: the selection check and the run of one return
// ("P" print, "I" internet file).
class ConductorPresentacion {
public:
    virtual ~ConductorPresentacion() = default;
    std::string strIdioma = "C";
    virtual bool booValidarSeleccion(vb::Collection& p_colDatos, const std::string& p_strTipo,
                                     vb::Collection& p_colErrores, bool p_booPantalla) = 0;
    virtual bool booRealizarPresentacion(vb::Collection& p_colDatos, const std::string& p_strTipo,
                                         bool p_booRefrescar) = 0;
    // The online-service window was shown by the run.
    virtual bool booNorteLoMostrado() const = 0;
};

// Makes the filing run's driver for one command: the main program's filing driver unless another
// is installed; an empty one: Print and Internet only save.
using FabricaConductor = std::function<std::unique_ptr<ConductorPresentacion>()>;
FabricaConductor instalarConductorPresentacion(FabricaConductor p_fabrica);

class F_DECLARACION130 : public platform::ui::Formulario {
    Q_OBJECT
public:
    explicit F_DECLARACION130(QWidget* parent = nullptr);
    ~F_DECLARACION130() override;

    std::string strIdioma = "C";
    std::string strNombre = "F_DECLARACION130";
    vb::Collection Datos = vb::Collection::New();
    std::optional<vb::Collection> DatosGrabados;
    bool booAlta = false;
    bool booAceptado = false;
    bool booActivo = false;

    static constexpr int kCajas = 37;
    common::ctlTextBox* txt[kCajas] = {};
    QCheckBox* chk[1] = {};
    QPushButton* cmd[4] = {};
    QLabel* LblDato[4] = {};
    QLabel* lblTitulo = nullptr;
    QFrame* fra[1] = {};

    // Accept (0), Cancel (1), Print (2), Internet (3).
    void cmd_Click(int p_intIndex);
    // After the working database was replaced or rewritten under the window (a restore): when its
    // stored return changed, the window reads it again, and when it is gone the window closes; a
    // box says which.
    void ComprobarRegistro();
    // After a taxpayer's identifier changed: a window on a return of the old one goes on under the
    // new one (True), what it shows kept (the stored return is the same).
    bool booCambiarNif(const std::string& p_strNifAnterior, const std::string& p_strNifNuevo);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void PAN_MEM(vb::Collection& p_colDatos);
    void MEM_PAN(const vb::Collection& p_colDatos);
    // Shows Datos' return: its period's description and its amounts worked out.
    void MostrarRegistro();
    void txt_LostFocus();
    std::string strCodigoPeriodo(const std::string& p_strDescripcion) const;
    std::string strDescripcionPeriodo(const std::string& p_strCodigo) const;

    returns::clsDeclaracion m_objDeclaracion;
    // The stored return as the window read it (or last saved it), which a save compares.
    std::string m_strHuella;
    bool m_booModificado = false;
    bool m_booCargada = false;
    bool m_booDescargada = false;
};

}  // namespace returns::ui
