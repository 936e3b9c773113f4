#pragma once
// What the attached documents' windows share: a modal window of the suite, named after its
// screen, whose captions come from the screen definitions and whose boxes move values through
// the screen interface of that name (the library's screens manager, VARGLOBAL), with Enter
// acting as Tab. It also builds the windows' controls in twips and gives their combo boxes
// the shape the periods manager fills.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <functional>
#include <string>
#include <vector>

#include "attached/ListaCombo.h"
#include "common/ui/ctlTextBox.h"
#include "platform/ui/Formulario.h"
#include "runtime/Collection.h"

namespace attached::ui {

// A combo box as the periods manager's list: item data kept in the box's user role.
class ListaComboQt : public ListaCombo {
public:
    explicit ListaComboQt(QComboBox* p_Combo) : m_Combo(p_Combo) {}
    int32_t ListCount() const override { return m_Combo->count(); }
    void Clear() override { m_Combo->clear(); }
    void AddItem(const std::string& p_strTexto) override;
    std::string List(int32_t p_lngPosicion) const override;
    int32_t ItemData(int32_t p_lngPosicion) const override;
    void ItemData(int32_t p_lngPosicion, int32_t p_lngDato) override;
    int32_t ListIndex() const override { return m_Combo->currentIndex(); }
    void ListIndex(int32_t p_lngPosicion) override { m_Combo->setCurrentIndex(p_lngPosicion); }

private:
    QComboBox* m_Combo;
};

class VentanaDA : public platform::ui::Formulario {
    Q_OBJECT
public:
    // p_strPantalla names the window, its screen definition and its screen interface.
    VentanaDA(const std::string& p_strPantalla, int32_t p_lngAncho, int32_t p_lngAlto, QWidget* parent = nullptr);
    ~VentanaDA() override;

    const std::string& strPantalla() const { return m_strPantalla; }
    // Shows the window modally; it returns when the window is closed.
    void MostrarModal();

protected:
    void showEvent(QShowEvent* event) override;
    // A close by the title bar (or the window manager) of a window the user typed in asks
    // first; No keeps the window open with what was typed.
    void closeEvent(QCloseEvent* event) override;
    // Runs once, when the window is first shown.
    virtual void Form_Load() = 0;

    // Captions of the screen definition in the language; false when the screen has none.
    void InicializarPantalla(bool p_booCentrar);
    void InicializarInterfaz();
    bool booMEM_PAN(const vb::Collection& p_colDatos);
    bool booPAN_MEM(const vb::Collection& p_colDatos);
    void Enfocar(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    // Closes the window as its own commands do (accept, cancel, exit): no question is asked.
    void Cerrar();
    // Runs the step when the box loses the focus, after the box's own focus-loss steps.
    void alPerderFoco(common::ctlTextBox* p_Caja, std::function<void()> p_Paso);

    // Controls placed in twips (left, top, width, height) on the window or in a frame.
    QPushButton* boton(QWidget* p_Padre, const char* p_strNombre, int p_intIndice, const std::string& p_strTexto,
                       int32_t l, int32_t t, int32_t w, int32_t h);
    QLabel* etiqueta(QWidget* p_Padre, const char* p_strNombre, int p_intIndice, const std::string& p_strTexto,
                     int32_t l, int32_t t, int32_t w, int32_t h = 255);
    common::ctlTextBox* caja(QWidget* p_Padre, int p_intIndice, int32_t l, int32_t t, int32_t w, int32_t h = 285);
    QCheckBox* marca(QWidget* p_Padre, int p_intIndice, const std::string& p_strTexto, int32_t l, int32_t t, int32_t w,
                     int32_t h = 255);
    QComboBox* lista(QWidget* p_Padre, int p_intIndice, int32_t l, int32_t t, int32_t w);
    QFrame* marco(const char* p_strNombre, int p_intIndice, int32_t l, int32_t t, int32_t w, int32_t h,
                  bool p_booGris = false);

    std::string m_strPantalla;
    std::string m_strIdioma = "C";

private:
    // From the end of the load on, every edit the user makes in a box, list or check box.
    void VigilarTecleo();

    bool m_booCargada = false;
    bool m_booTecleado = false;
    bool m_booCierrePropio = false;
};

}  // namespace attached::ui
