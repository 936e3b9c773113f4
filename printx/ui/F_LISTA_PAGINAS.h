#pragma once
// The page list of a DOC file's page index: one row per page (position, sheet number,
// description). In pick-one mode (the default) the opener reads lngPaginaSeleccionada, the
// position of the chosen row; in check-several mode (booModoSeleccion) colPaginasSeleccionadas,
// the positions of the checked rows in list order. The opener sets the members, shows the
// window modal (Mostrar) and reads booAceptar. Accepting without a choice shows a box and the
// window stays open; cancelling or the close box leave booAceptar false and the results as
// they were set. Nothing is read from disk.
#include <cstdint>
#include <memory>
#include <string>

#include "common/clsGesMSG.h"
#include "common/ui/clsListView.h"
#include "common/ui/clsManejadorControles.h"
#include "platform/ui/Formulario.h"
#include "runtime/Collection.h"

class QPushButton;
class QTreeWidget;

namespace printx::ui {

class F_LISTA_PAGINAS : public platform::ui::Formulario {
    Q_OBJECT
public:
    explicit F_LISTA_PAGINAS(QWidget* parent = nullptr);
    ~F_LISTA_PAGINAS() override;

    bool booModoSeleccion = false;
    // Entries in page order, each with "NUM_HOJA" and "DESCRIPCION" holding a "VALOR".
    vb::Collection colPaginas;
    std::shared_ptr<common::clsGesMSG> objGesMensajes;
    std::string strTituloAlternativo;
    int32_t lngPaginaSeleccionada = 0;
    vb::Collection colPaginasSeleccionadas;
    bool booAceptar = false;

    void Mostrar();
    void cmd_Click(int p_intIndex);
    void lvPaginas_DblClick();

    QTreeWidget* lvPaginas = nullptr;
    QPushButton* cmd[2] = {nullptr, nullptr};
    common::clsListView& objListView() { return m_objListView; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load();
    void CargarPaginas();

    std::unique_ptr<common::clsManejadorControles> m_objManejador;
    common::clsListView m_objListView;
    bool m_booCargado = false;
};

}  // namespace printx::ui
