#pragma once
// The error tree window: the groups of the error tree and their error lines as a tree, a list
// of the installed printers and a print button that prints the tree as a paged, fixed-pitch
// listing of at most 110 columns with an eight-line header on every page. The window only
// reads the groups. Errors the tree refused beyond its maximum, and groups beyond the 1000 the
// window loads, are announced by a line at the end of the tree (and so of the listing).
//
// Loading failures show their description under "Form Load" and loading goes on; a listing the
// printer refuses is announced in a box, and the printing stops.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/clsGesMSG.h"
#include "platform/ui/Formulario.h"
#include "runtime/Collection.h"

class QComboBox;
class QFrame;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace filing::ui {

class F_ARBOL_ERRORES : public platform::ui::Formulario {
    Q_OBJECT
public:
    explicit F_ARBOL_ERRORES(QWidget* parent = nullptr);

    std::shared_ptr<common::clsGesMSG> objGestorMensajes;
    // The tree's groups (clsGrupoErrores), the tree's own collection.
    vb::Collection colErrores;
    std::string strModelo;
    int32_t lngTamaLetraListado = 8;
    // Errors the tree refused beyond its maximum.
    int32_t lngErroresNoMostrados = 0;
    int32_t lngNumeroMaximoErrores = 500;

    // Fills the caption, the printer list and the tree (with a progress window).
    void Cargar();
    // Prints the listing on the chosen printer.
    void cmdImprimir_Click();
    // The lines of the listing, wrapped at 110 columns, without headers.
    std::vector<std::string> LineasListado() const;
    // The eight header lines of a page.
    std::vector<std::string> ImprimirCabeceras(int32_t p_lngPagina, int32_t p_lngPaginas, const std::string& p_strFecha,
                                               const std::string& p_strHora) const;
    // The last blank at or before the width, or the width when there is none.
    static int32_t lngPosicionCorte(const std::string& p_strTexto, int32_t p_lngAncho);
    // Cuts the text into pieces of at most the width, each at a blank where there is one.
    static void SepararEnTrozos(const std::string& p_strTexto, int32_t p_lngAncho, std::vector<std::string>& p_Trozos);

    QTreeWidget* Arbol() const { return m_Arbol; }
    QComboBox* cboImpresoras() const { return m_cboImpresoras; }
    QPushButton* cmdImprimir() const { return m_cmdImprimir; }
    QPushButton* cmd() const { return m_cmd; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::string mensaje(const char* p_strCodigo) const;
    QTreeWidgetItem* AgregarNodo(QTreeWidgetItem* p_padre, const std::string& p_strTexto, int p_intImagen);
    void CargarComboImpresoras();
    void AgregarAvisos(int32_t p_lngGruposNoMostrados);

    QFrame* m_Fra = nullptr;
    QTreeWidget* m_Arbol = nullptr;
    QComboBox* m_cboImpresoras = nullptr;
    QPushButton* m_cmdImprimir = nullptr;
    QPushButton* m_cmd = nullptr;
    // The nodes in the order they were added, and the group nodes by key.
    std::vector<QTreeWidgetItem*> m_nodos;
    std::map<std::string, QTreeWidgetItem*> m_grupos;
    // Design sizes kept for resizing, in pixels.
    bool m_booMedido = false;
    QSize m_ventana, m_arbol, m_fra;
    QPoint m_cmdPos, m_imprimirPos;
    int m_cboTop = 0, m_cboAncho = 0;
};

}  // namespace filing::ui
