#pragma once
// The list of the stored documents of one kind (replies, rectifications or appeals), all of
// them or one taxpayer's, through the screens' grid controller. It orders by name or by NIF,
// prints the list and hands back the number of the document picked (lngSecuencia, 0 for none).
// It changes nothing in the database.
#include <memory>
#include <string>

#include "attached/clsGestorPeriodos.h"
#include "attached/ui/VentanaDA.h"
#include "screens/ui/clsControladorGrid.h"

namespace attached::ui {

class F_LISTA : public VentanaDA {
    Q_OBJECT
public:
    explicit F_LISTA(QWidget* parent = nullptr);
    ~F_LISTA() override;

    void Inicializar(bool p_booRectificacion, bool p_booRequerimiento, bool p_booRecurso, const std::string& p_strNif,
                     const std::string& p_strTitulo, const std::string& p_strIdioma);
    int32_t lngSecuencia = 0;
    // Puts the stored concepts into the list's language; without it they show as stored.
    std::shared_ptr<attached::clsGestorPeriodos> objPeriodo;

    screens::FlexGrid* grdLista;
    QPushButton* cmd[4];
    screens::clsControladorGrid& Grid() { return *m_objGrid; }
    const std::string& strOrden() const { return m_strOrden; }
    void cmd_Click(int p_intIndex);

protected:
    void Form_Load() override;

private:
    void CargarLista(int32_t p_lngSecuencia);
    void ImprimirLista();
    void TraducirConceptos();
    void AnchoBotonOrden();

    std::unique_ptr<screens::clsControladorGrid> m_objGrid;
    std::string m_strNif;
    std::string m_strTitulo;
    bool m_booRectificacion = false;
    bool m_booRequerimiento = false;
    bool m_booRecurso = false;
    std::string m_strOrden = "NOMBRE";
    std::string m_strObjeto;
};

}  // namespace attached::ui
