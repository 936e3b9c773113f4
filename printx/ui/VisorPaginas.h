#pragma once
// The page view of the preview window and of the document viewer: a top band with the sheet
// number, the sheet description and two command buttons; the page area holding the page
// picture, which the direction pad's arrows and dragging with the left button move (without
// bounds); and a bottom band with the page buttons (first, previous, next, last, print, page
// list: indexes 0 to 4 and 6) and the page-number box ("3 / 12"). Page Up and Page Down act
// as previous and next wherever the focus is in the window; Enter in the page-number box shows
// the page of its leading number.
//
// The window that holds the view says how many pages there are and draws a page into the
// view's picture (Anfitrion); CargarPagina does the rest: the guard against a second load (and
// against closing meanwhile), the range check with its box, the page-number box, the buttons
// enabled by position and the starting place. Positions are in twips. Handlers ignore their
// own failures, except CargarPagina, which shows them under its name.
#include <QWidget>
#include <cstdint>

#include "common/ui/clsManejadorControles.h"
#include "printx/ui/PicturaImagen.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace printx::ui {

class VisorPaginas : public QWidget {
    Q_OBJECT
public:
    class Anfitrion {
    public:
        virtual ~Anfitrion() = default;
        // False when the pages could not be listed at all: no page is shown and no box either.
        virtual bool booHayPaginas() const = 0;
        virtual int32_t lngNumPaginas() const = 0;
        // Right after the guard is set, before anything else of a page load.
        virtual void AlEmpezarCarga() {}
        // Draws page n (within range) into Superficie() and fills the two labels.
        virtual void DibujarPagina(int32_t p_lngPagina) = 0;
        virtual void ImprimirPaginas() = 0;      // button 4
        virtual void MostrarListaPaginas() = 0;  // button 6
    };

    // Design size of the view, in twips; the window places it and resizes it with itself.
    static constexpr int32_t kAncho = 12000;
    static constexpr int32_t kAlto = 9000;

    VisorPaginas(Anfitrion& p_Anfitrion, QWidget* p_Ventana);
    // Sends the key presses of the window and of every control it holds now through the view.
    void InstalarTeclas();

    // Registers the resizing controls with the window's control manager.
    void RegistrarAdaptables(common::clsManejadorControles& p_Manejador);
    // After the manager has resized the controls: the bottom band centred in the window.
    void CentrarBotones(int32_t p_lngAnchoVentana);

    void CargarPagina(int32_t p_lngPagina, bool p_booCentrar);
    void ActualizarCajaPagina();
    void cmdPaginacion_Click(int p_intIndex);
    // Page Up / Page Down without modifiers act as buttons 1 / 2 when enabled; either key is
    // swallowed (the code becomes 0). p_intShift: 1 Shift, 2 Ctrl, 4 Alt.
    void Form_KeyDown(int& p_intKeyCode, int p_intShift);
    void txtPagina_KeyDown(int& p_intKeyCode);
    void txtPagina_LostFocus();
    void imgMover_Click(int p_intIndex);
    void imgMover_MouseMove(int p_intIndex);
    void imgMover_MouseDown(int p_intIndex);
    // X, Y: the mouse in the page picture, in twips.
    void IniciarArrastre(bool p_booIzquierdo, double p_dblX, double p_dblY);
    void Arrastrar(bool p_booIzquierdo, double p_dblX, double p_dblY);
    void FinalizarArrastre();
    void Form_MouseUp() { m_booArrastrando = false; }

    int32_t lngPaginaActual() const { return m_lngPaginaActual; }
    bool booCargandoPagina() const { return m_booCargandoPagina; }
    // The picture a page is drawn into, and the page picture's place in twips.
    PicturaImagen& Superficie() { return m_Superficie; }
    // Kept in twips: the picture itself sits at the nearest pixel.
    int32_t lngLeft() const { return m_lngLeft; }
    int32_t lngTop() const { return m_lngTop; }
    void PonerLeft(int32_t p_lngTwips);
    void PonerTop(int32_t p_lngTwips);

    QWidget* picArriba = nullptr;
    QLabel* lblNumHoja = nullptr;
    QLabel* lblDescripcionHoja = nullptr;
    QPushButton* cmd[2] = {nullptr, nullptr};
    QWidget* picFondo = nullptr;
    QLabel* picPagina = nullptr;
    QWidget* fraBotones = nullptr;
    QPushButton* cmdPaginacion[7] = {};  // no button 5
    QLineEdit* txtPagina = nullptr;
    QWidget* picMover = nullptr;
    QLabel* imgMover[5] = {};
    QLabel* imgAzul[5] = {};
    QLabel* picIcono = nullptr;

protected:
    bool eventFilter(QObject* p_Objeto, QEvent* p_Evento) override;

private:
    // (page area width - picture width) / 2, rounded; 0 when negative.
    int32_t lngLeftInicial() const;
    void MostrarSuperficie();

    Anfitrion& m_Anfitrion;
    QWidget* m_Ventana;
    PicturaImagen m_Superficie;
    int32_t m_lngPaginaActual = 0;
    int32_t m_lngLeft = 0, m_lngTop = 0;
    bool m_booCargandoPagina = false;
    int32_t m_lngArrastreX = 0, m_lngArrastreY = 0;
    int32_t m_lngArrastreLeft = 0, m_lngArrastreTop = 0;
    bool m_booArrastrando = false;
    bool m_booMoviendo = false;
};

}  // namespace printx::ui
