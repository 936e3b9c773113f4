#pragma once
// The returns list of one taxpayer: a grid of the taxpayer's returns ("LST02_ITEM" over the
// connection "LISTA_DECLARACIONES") from which the user creates a return (period choice, then
// the entry window), opens, deletes or moves one to another period, and goes back to the
// taxpayer list. The buttons stay disabled while an entry window opened from the list is open.
#include <functional>
#include <memory>
#include <string>

#include "main/returns/clsDeclaracion.h"
#include "platform/ui/Formulario.h"
#include "runtime/Collection.h"

class QFrame;
class QLabel;
class QPushButton;

namespace screens {
class FlexGrid;
class clsControladorGrid;
}  // namespace screens

namespace returns::ui {

class F_DECLARACION130;
class F_PERIODO;

class F_DECLARACION_LISTA : public platform::ui::Formulario {
    Q_OBJECT
public:
    explicit F_DECLARACION_LISTA(QWidget* parent = nullptr);
    ~F_DECLARACION_LISTA() override;

    std::string strIdioma = "C";
    vb::Collection Datos = vb::Collection::New();

    // The main window's opening of the taxpayer list on this taxpayer (Salir).
    std::function<void(const vb::Collection& p_colDeclarante, bool p_booSeleccionar)> ListaDeclarantes;
    // Called with each window the list opens once it is shown (tests drive them).
    std::function<void(F_PERIODO&)> alAbrirPeriodo;
    std::function<void(F_DECLARACION130&)> alAbrirDeclaracion;

    QFrame* Fra = nullptr;
    QPushButton* cmd[5] = {};
    screens::FlexGrid* grdDEclaraciones = nullptr;
    QLabel* lblDat = nullptr;
    QLabel* lblTitulo = nullptr;

    screens::clsControladorGrid& ControlGrid() { return *m_objControlGrid; }
    void cmd_Click(int p_intIndex);
    // Reads the returns again from the working database (after it was reopened).
    void Recargar() { RefrescarLista(0, 0); }
    // After the working database was replaced (a restore): when the taxpayer is no longer there
    // the box says so (message 73 of "PAN") and the list closes, once any return window opened
    // from it has ended.
    void ComprobarDeclarante();
    // After a taxpayer's identifier changed: a list of the old one shows the returns of the new
    // one, and goes on under it (True).
    bool booCambiarNif(const std::string& p_strNifAnterior, const std::string& p_strNifNuevo);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void RefrescarLista(int32_t p_lngEjercicio, int32_t p_lngContador);
    bool booPeriodo(bool p_booAlta, const std::string& p_strNif, int32_t& p_lngEjercicio, std::string& p_strPeriodo,
                    int32_t p_lngContador);
    void AbrirDeclaracion(bool p_booAlta, vb::Collection& p_colDeclaracion, int32_t& p_lngContador);

    std::unique_ptr<screens::clsControladorGrid> m_objControlGrid;
    returns::clsDeclaracion m_objDeclaracion;
    bool m_booCargada = false;
    bool m_booOcupada = false;
    bool m_booCerrar = false;
};

}  // namespace returns::ui
