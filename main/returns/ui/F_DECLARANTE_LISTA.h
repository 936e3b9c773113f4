#pragma once
// The taxpayer list: a child window over the list control with the list "LST01_ITEM" of the
// working database, from which the user creates, changes and deletes taxpayers, opens a
// taxpayer's returns, changes a taxpayer's identifier under exclusive access and writes the
// attached documents of the selected taxpayer. Modify, Delete and Returns take the network lock
// "DECLARANTE" on the taxpayer; the buttons stay disabled while a detail window opened from the
// list is open.
#include <functional>
#include <string>

#include "main/returns/clsDeclaracion.h"
#include "main/returns/clsDeclarante.h"
#include "platform/ui/Formulario.h"
#include "runtime/Collection.h"

class QFrame;
class QLabel;
class QMenu;
class QAction;
class QPushButton;

namespace list {
class ctrlLista;
}

namespace returns::ui {

class F_DECLARANTE;

class F_DECLARANTE_LISTA : public platform::ui::Formulario {
    Q_OBJECT
public:
    explicit F_DECLARANTE_LISTA(QWidget* parent = nullptr);
    ~F_DECLARANTE_LISTA() override;

    std::string strIdioma = "C";
    vb::Collection Datos = vb::Collection::New();
    std::string strNif;
    bool booSeleccionar = false;
    bool booActivo = false;

    // The main window's opening of a taxpayer's returns list (taxpayer, empty return).
    std::function<void(vb::Collection& p_colDeclarante, vb::Collection& p_colDeclaracion)> ListaDeclaraciones;
    // Told after a taxpayer's identifier was changed here, so that the windows open on the old
    // one go on under the new one.
    std::function<void(const std::string& p_strNifAnterior, const std::string& p_strNifNuevo)> NifCambiado;
    // Called with each detail window the list opens, once it is shown (tests drive it).
    std::function<void(F_DECLARANTE&)> alAbrirDetalle;

    QFrame* fra = nullptr;
    QPushButton* cmd[7] = {};
    list::ctrlLista* grdDeclarantes = nullptr;
    QLabel* lblTitulo = nullptr;
    QMenu* mnuOtrasOpciones = nullptr;
    QAction* mnuDAdjuntos[4] = {};

    void cmd_Click(int p_intIndex);
    void mnuDAdjuntos_Click(int p_intIndex);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Form_Load();
    void Form_Activate();
    void grdDeclarantes_BeforePrint();
    bool booNifSeleccionado(std::string& p_strNif) const;
    std::string strTitulo() const;
    void ModificarNif(std::string& p_strNif);
    void AbrirDetalle(bool p_booModificar, const std::string& p_strNif);
    std::string strPreguntaBorrar(const std::string& p_strNif);
    void HabilitarBotones(bool p_booHabilitar);

    returns::clsDeclarante m_objDeclarante;
    returns::clsDeclaracion m_objDeclaracion;
    bool m_booPrimeraActivacion = true;
    bool m_booCargada = false;
    bool m_booOcupada = false;
};

}  // namespace returns::ui
