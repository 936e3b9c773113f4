#pragma once
// The preview window of a DOC file that the print engine printed in file mode: free (0),
// draft (1) or return (2) mode. The engine's previews set it up, show it without owner and not
// modal, poll booActivo and then read booImprimir: True only when the window was closed with
// its first command ("Imprimir" or "Obtener declaración"). Its page view is VisorPaginas; its
// draft printing goes through the print options dialog and prints each chosen page as a job of
// its own, copies collated, with the fields equal to the reference shown as the "BORRADOR"
// text and, in draft and return mode, the not-valid-copy stamp. The window is hidden, not
// deleted, when it closes; the engine's handle deletes it once its result has been read.
#include <cstdint>
#include <memory>
#include <string>

#include "common/clsGesMSG.h"
#include "common/ui/clsManejadorControles.h"
#include "platform/ui/Formulario.h"
#include "printx/SalidaImpresion.h"
#include "printx/ui/VisorPaginas.h"
#include "runtime/Collection.h"

namespace printx::ui {

class F_PREVIEW : public platform::ui::Formulario, public VistaPreviaDOC, public VisorPaginas::Anfitrion {
    Q_OBJECT
public:
    explicit F_PREVIEW(QWidget* parent = nullptr);
    ~F_PREVIEW() override;

    // The opener's settings (VistaPreviaDOC).
    void strImpresora(const std::string& v) override { m_strImpresora = v; }
    void strReferencia(const std::string& v) override { m_strReferencia = v; }
    void booMostrarEjemplarNoValido(bool v) override { m_booMostrarEjemplarNoValido = v; }
    void objPI(ClsProcesadorImpresion* p) override { m_objPI = p; }
    void strFichero(const std::string& v) override { m_strFichero = v; }
    void lngTipoPreview(int32_t v) override { m_lngTipoPreview = v; }
    // Shows the window without owner and returns at once.
    void Mostrar() override;
    bool booActivo() const override { return m_booActivo; }
    bool booImprimir() const override { return m_booImprimir; }

    const std::string& strImpresora() const { return m_strImpresora; }
    const std::string& strReferencia() const { return m_strReferencia; }
    bool booMostrarEjemplarNoValido() const { return m_booMostrarEjemplarNoValido; }
    int32_t lngTipoPreview() const { return m_lngTipoPreview; }
    // The page index, the DOC record and the record of the page drawn cleanly (else Nothing).
    const vb::Collection& colPaginas() const { return m_colPaginas; }
    const vb::Collection& colPaginaActual() const { return m_colPaginaActual; }

    void cmd_Click(int p_intIndex);
    // Each field whose value, trimmed and upper-cased, is the reference gets the "BORRADOR" text.
    void MarcarBorrador(vb::Collection& p_colCampos) const;

    VisorPaginas* visor = nullptr;

    // VisorPaginas::Anfitrion
    bool booHayPaginas() const override { return !m_colPaginas.isNothing(); }
    int32_t lngNumPaginas() const override;
    void AlEmpezarCarga() override { m_colPaginaActual = vb::Collection(); }
    void DibujarPagina(int32_t p_lngPagina) override;
    void ImprimirPaginas() override;
    void MostrarListaPaginas() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load();
    void Form_Activate();
    std::shared_ptr<common::clsGesMSG> objMensajes() const;
    std::string strMensaje(const char* p_strCodigo) const;

    std::string m_strImpresora, m_strReferencia, m_strFichero;
    bool m_booMostrarEjemplarNoValido = false;
    ClsProcesadorImpresion* m_objPI = nullptr;
    int32_t m_lngTipoPreview = 0;
    bool m_booImprimir = false;
    bool m_booActivo = false;
    bool m_booPrimeraVez = false;
    bool m_booCargado = false;
    std::unique_ptr<common::clsManejadorControles> m_objManejador;
    vb::Collection m_colDOC, m_colPaginas, m_colPaginaActual;
};

// Makes F_PREVIEW the window of the print engine's previews (EstablecerFabricaVistaPrevia);
// a program that previews calls it once at start.
void InstalarVistaPreviaQt();

}  // namespace printx::ui
