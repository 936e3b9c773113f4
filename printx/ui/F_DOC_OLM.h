#pragma once
// The viewer of printable-document containers: one document of a container page by page (the
// page view of the preview window), a toolbar to open another container, save the shown
// document under a new name, look a page up, print chosen pages and close. The document manager
// creates it (PrevisualizarDocumento), opens a container in it, shows it without owner and
// waits while booActivo. The open and save folders are remembered in the manager's INI file
// (section "Opciones", "CarpetaAbrir" / "CarpetaGuardar"); a remembered folder that no longer
// exists reads as the home folder. A container of several documents asks which one to show.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "common/clsGesMSG.h"
#include "common/ui/clsManejadorControles.h"
#include "platform/ui/Formulario.h"
#include "printx/clsGesDocOLM.h"
#include "printx/ui/VisorPaginas.h"

class QToolBar;
class QAction;

namespace printx::ui {

class F_DOC_OLM : public platform::ui::Formulario, public VisorDocumentosOLM, public VisorPaginas::Anfitrion {
    Q_OBJECT
public:
    explicit F_DOC_OLM(clsGesDocOLM& p_objGesDoc, QWidget* parent = nullptr);
    ~F_DOC_OLM() override;

    std::string strImpresora;
    // The open (false) or save (true) dialog: the chosen path, or empty when cancelled. Starts
    // in the remembered folder; tests replace it.
    std::function<std::string(bool p_booGuardar)> DialogoArchivo;

    std::string strCarpetaAbrir() const;
    void strCarpetaAbrir(const std::string& p_strCarpeta);
    std::string strCarpetaGuardar() const;
    void strCarpetaGuardar(const std::string& p_strCarpeta);

    bool booAbrirDocumento(const std::string& p_strArchivo, bool p_booMostrar) override;
    void Mostrar() override { show(); }
    bool booActivo() const override { return m_booActivo; }

    clsDocOLM* objDocOLM() const;
    ClsProcesadorImpresion* objPI() const { return m_objGesDoc.objPI; }
    int32_t lngDocumento() const { return m_lngDocumento; }

    void Toolbar1_ButtonClick(const std::string& p_strClave);
    void cmd_Click(int p_intIndex);

    VisorPaginas* visor = nullptr;
    QToolBar* Toolbar1 = nullptr;

    // VisorPaginas::Anfitrion
    bool booHayPaginas() const override { return true; }
    int32_t lngNumPaginas() const override;
    void AlEmpezarCarga() override;
    void DibujarPagina(int32_t p_lngPagina) override;
    void ImprimirPaginas() override;
    void MostrarListaPaginas() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load();
    std::shared_ptr<common::clsGesMSG> objMensajes() const;
    std::string strMensaje(const char* p_strCodigo) const;
    vb::Collection colPropiedadesPaginas() const;
    std::string strLeerCarpeta(const char* p_strClave) const;
    void EscribirCarpeta(const char* p_strClave, const std::string& p_strCarpeta);

    clsGesDocOLM& m_objGesDoc;
    ColDocumentos m_colDocumentos;
    int32_t m_lngDocumento = 0;
    bool m_booActivo = false;
    bool m_booCargado = false;
    std::unique_ptr<common::clsManejadorControles> m_objManejador;
};

// Makes F_DOC_OLM the viewer of the document manager's previews; a host calls it once.
void InstalarVisorDocumentosQt();

}  // namespace printx::ui
