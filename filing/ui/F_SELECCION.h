#pragma once
// The selection window: the list of returns that the filters let through, in the current
// ordering, with drop-down filters above it and the commands below: ordering, select all, list
// print, filing runs of printed returns ("P") and of the internet filing file ("I"), change of
// the payment method of one return, exit. Runs call back into the manager's filing driver;
// while one works every control is disabled and the window refuses to close.
//
// Failures: the load, its steps, the list reload and the commands show their description under
// their titles ("Form Load", "Inicializar Pantalla", "Cargar Lista", "cmd Click", "Imprimir
// Lista") and go on; a filter choice, select all, resizing and closing pass over failures.
#include <QComboBox>
#include <QTreeWidget>
#include <memory>
#include <vector>

#include "common/ui/clsListView.h"
#include "common/ui/clsManejadorControles.h"
#include "filing/Presentacion.h"
#include "platform/ui/Formulario.h"
#include "runtime/Collection.h"

class QFrame;
class QLabel;
class QPushButton;

namespace filing {
class clsGesPresentacion;
}

namespace filing::ui {

class F_SELECCION : public platform::ui::Formulario, public VentanaSeleccion {
    Q_OBJECT
public:
    explicit F_SELECCION(QWidget* parent = nullptr);
    ~F_SELECCION() override;

    // The manager whose list the window shows; set before the load, not owned.
    clsGesPresentacion* objGesPresentacion = nullptr;

    // Captions, columns, filters and the list, as at every load.
    void Form_Load();
    void Mostrar() override;
    bool booActivo() const override { return m_booActivo; }
    void Activar() override;

    // Commands by index: 0 ordering, 1 printed run, 2 internet run, 3 payment method, 4 exit.
    void cmd_Click(int p_intIndice);
    void cmdSelAll_Click();
    // Prints the rows of the list as the list page.
    void ImprimirLista();
    // The user's choice in filter p_intIndice (0-based).
    void cboSeleccion_Click(int p_intIndice);

    QFrame* fra = nullptr;
    std::vector<QLabel*> lblCombo;
    std::vector<QComboBox*> cboSeleccion;
    QPushButton* cmdSelAll = nullptr;
    QPushButton* cmdImprimirLista = nullptr;
    QTreeWidget* lstPresentacion = nullptr;
    QLabel* lbl[5] = {};
    QPushButton* cmd[5] = {};

    bool booProcesando() const { return m_booProcesando; }
    common::clsListView& objLista() { return m_objLista; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void InicializarPantalla();
    void CargarFiltros();
    void CargarLista();
    void RecargarCombos();
    void RealizarPresentacion(const std::string& p_strTipo);
    void ModificarFormaPago();
    std::string mensaje(const char* p_strCodigo) const;
    clsGesPresentacion& gestor() const;

    bool m_booActivo = true;
    bool m_booCargando = false;
    bool m_booProcesando = false;
    bool m_booCargada = false;
    // Left and widths of the filters in twips, by index.
    std::vector<int32_t> m_lngLeftCombo{180}, m_lngAnchoCombo{1515}, m_lngAnchoEtiqueta{1605};
    vb::Collection m_colSeleccion = vb::Collection::New();
    common::clsListView m_objLista;
    common::clsManejadorControles m_objManejador;
};

}  // namespace filing::ui
