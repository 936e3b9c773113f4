#pragma once
// The backup contents window: the archive's path and date, the presenter line (when a presenter
// query is registered), the taxpayers the backup holds (RESUMEN_DECLARANTES of the backup's
// database) in the columns that COPIASEGURIDAD_CAMPOS of the program database describes, their
// count, and accept (with a last Yes/No question) and cancel. A header click orders the rows by
// that column: ascending, then descending, then ascending again. Only amount columns are shown
// as amounts. Modeless: BooActivo is True from loading until the window closes; closing it any
// way but through a Yes counts as a refusal, and the column widths are then remembered in
// strConfiguracion. Every step shows its own box and goes on.
#include <cstdint>
#include <string>
#include <vector>

#include "backup/clsCampoConsulta.h"
#include "backup/ui/clsListView.h"
#include "common/ui/clsManejadorControles.h"
#include "platform/Database.h"
#include "platform/ui/Formulario.h"
#include "runtime/Collection.h"

class QFrame;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace backup::ui {

class F_INFORME_CS : public platform::ui::Formulario {
    Q_OBJECT
public:
    explicit F_INFORME_CS(QWidget* parent = nullptr);

    std::string strNombre = "COPIASEGURIDAD_CAMPOS";
    bool booAceptar = false;
    std::string strBDE;
    std::string strBDL;
    std::string strConfiguracion;
    std::string strRutaCs;
    bool BooActivo = false;
    // The registered stored-query names, each under its own name.
    vb::Collection colConsultas = vb::Collection::New();

    const std::string& strIdioma() const { return m_strIdioma; }
    void strIdioma(const std::string& p_strIdioma);
    void strTituloListaElementos(const std::string& p_strTitulo) { m_strTituloListaElementos = p_strTitulo; }
    void strTituloNumElementos(const std::string& p_strTitulo) { m_strTituloNumElementos = p_strTitulo; }

    QFrame* Fra[1] = {nullptr};
    QLabel* Lbl[6] = {};
    QLabel* LblDato[3] = {};
    QFrame* Line1 = nullptr;
    QTreeWidget* LtCS = nullptr;
    QPushButton* Cmd[2] = {nullptr, nullptr};

    // A click on header p_intColumna (from 1).
    void LtCS_ColumnClick(int p_intColumna);
    void Cmd_Click(int p_intIndex);
    clsListView& objListView() { return m_objListView; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load();
    bool booInicializar();
    void CargarMensajes();
    bool booCargarCampos(const platform::DatabaseRef& p_Dtb);
    std::string strConsulta(const std::string& p_strNombre) const;
    bool booCargarPresentador(const platform::DatabaseRef& p_Dtb);
    bool booCargarDeclaraciones(const platform::DatabaseRef& p_Dtb);
    void LLenarLista();
    // Opens the window wider, as far as its screen allows, when the list's columns need it.
    void AnchoParaColumnas();
    vb::Collection FormatearImportes(const vb::Collection& p_colFila);
    std::string strTexto(int32_t p_lngNumero) const;

    std::string m_strIdioma = "C";
    std::string m_strTituloListaElementos;
    std::string m_strTituloNumElementos;
    int32_t intBaseTextos = 100;
    std::vector<clsCampoConsulta> colCampos;
    vb::Collection colFilas = vb::Collection::New();
    int intColumnaOrden = -1;
    int32_t lngDistanciaLista = 0;
    clsListView m_objListView;
    common::clsManejadorControles objManejador;
    bool m_booCargado = false;
    bool m_booAdaptable = false;
};

}  // namespace backup::ui
