#pragma once
// The print options dialog of draft copies: how many copies, on which printer, and which pages
// of a document already printed to a DOC file (the page on display, all pages, or a list of
// pages and ranges such as "1, 5, 4-8", typed or checked in the page list). The opener sets
// the members marked "in", shows it modal (Mostrar) and, when booAceptar is true, reads
// strImpresora, colPaginas and lngCopias. The dialog prints nothing.
//
// Accepting needs a printer (the print engine's list, the PDF printer included) and valid
// bounds. A page list that does not read, a page on display outside the bounds and a copies
// text that reads as fewer than one copy are refused with a box: the dialog stays open and
// booAceptar stays false.
#include <cstdint>
#include <memory>
#include <string>

#include "common/clsGesMSG.h"
#include "platform/ui/Formulario.h"
#include "runtime/Collection.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace printx::ui {

class F_OPCIMP : public platform::ui::Formulario {
    Q_OBJECT
public:
    explicit F_OPCIMP(QWidget* parent = nullptr);

    int32_t lngPaginaMax = 0;                              // in
    int32_t lngPaginaMin = 0;                              // in
    int32_t lngPaginaActual = 0;                           // in
    vb::Collection colPaginasDocumento;                    // in: the page index, for the page list
    std::shared_ptr<common::clsGesMSG> objGestorMensajes;  // in
    std::string strImpresora;                              // in: proposed; out: chosen
    vb::Collection colPaginas;                             // out: page numbers in printing order
    int32_t lngCopias = 0;                                 // out
    bool booAceptar = false;                               // out

    // Shows the dialog modal; returns once it has closed.
    void Mostrar();

    void cmd_Click(int p_intIndex);
    void cmdRango_Click();
    void optOpciones_Click(int p_intIndex);
    // Reads the pages and ranges into colPaginas; false when the text is refused.
    bool booAgregarIntervalo(const std::string& p_strTexto);
    // 1, 2 or 3 for the selected option; 0 for none.
    int32_t lngOpcionPaginas() const;

    QLabel* lbl[2] = {nullptr, nullptr};
    QLineEdit* txtCopias = nullptr;
    QComboBox* cboImpresoras = nullptr;
    QRadioButton* optOpciones[3] = {nullptr, nullptr, nullptr};
    QLabel* lblRango = nullptr;
    QPushButton* cmdRango = nullptr;
    QLineEdit* txtRango = nullptr;
    QGroupBox* fra = nullptr;
    QPushButton* cmd[2] = {nullptr, nullptr};

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* p_Objeto, QEvent* p_Evento) override;

private:
    void Form_Load();
    void CargarImpresoras();
    bool booObtenerNumeroPagina(const std::string& p_strTexto, int32_t& p_lngNumero) const;
    void AgregarPaginas(int32_t p_lngPrimera, int32_t p_lngUltima);
    void Informar(const std::string& p_strCodigo) const;

    bool m_booImpresoraOK = false;
    bool m_booCargado = false;
};

}  // namespace printx::ui
