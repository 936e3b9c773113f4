#pragma once
// The header windows of the documents: what the document concerns (tax concept, year, period)
// and the organ it goes to, F_CAB_REQ of a reply (with the request's number), F_CAB_REC of a
// rectification and F_IDENTIFICACION of an appeal (the contested act: its kind marks, number and
// amount). The concept fixes the model, the model the years, model and year the periods; the
// lists are filled by the document's periods manager. On acceptance the document validates the
// window's data and stores them through the window's connection; booAceptar tells the caller.
#include <memory>
#include <string>

#include "attached/clsDocumentoAdjunto.h"
#include "attached/ui/VentanaDA.h"

namespace attached::ui {

class VentanaCabecera : public VentanaDA, public VentanaCombos {
    Q_OBJECT
public:
    enum class Tipo { Requerimiento, Rectificacion, Identificacion };

    VentanaCabecera(Tipo p_Tipo, QWidget* parent = nullptr);

    void Inicializar(clsDocumentoAdjunto& p_objDocumento, const std::string& p_strIdioma,
                     const std::string& p_strModelo, bool p_booAlta);
    bool booAceptar = false;

    ListaCombo& cbo(int p_intIndice) override;

    QComboBox* cboLista[3];
    common::ctlTextBox* txt[5] = {};
    QCheckBox* chk[7] = {};
    QPushButton* cmd[2];

protected:
    void Form_Load() override;

private:
    void cbo_Click(int p_intIndex);
    void cmd_Click(int p_intIndex);
    void chk_Click(int p_intIndex);
    void txt_LostFocus();
    void PAN_MEM(vb::Collection& p_colDatos);
    void MEM_PAN(const vb::Collection& p_colDatos);
    std::string strObjeto() const;
    std::string strPropiedad(const std::string& p_strSufijo) const;
    bool booModeloPropio() const { return m_strModelo == "200" || m_strModelo == "220"; }
    void Organo(bool p_booForzar);

    Tipo m_Tipo;
    clsDocumentoAdjunto* m_objDocumento = nullptr;
    std::string m_strModelo;
    std::string m_strConcepto;
    std::string m_strEjercicio;
    std::string m_strPeriodo;
    bool m_booAlta = true;
    bool m_booCargando = false;
    std::unique_ptr<ListaComboQt> m_Listas[3];
    QLabel* m_lblEjercicio = nullptr;
    QLabel* m_lblPeriodo = nullptr;
    QFrame* m_fra = nullptr;
};

class F_CAB_REQ : public VentanaCabecera {
    Q_OBJECT
public:
    explicit F_CAB_REQ(QWidget* parent = nullptr) : VentanaCabecera(Tipo::Requerimiento, parent) {}
};

class F_CAB_REC : public VentanaCabecera {
    Q_OBJECT
public:
    explicit F_CAB_REC(QWidget* parent = nullptr) : VentanaCabecera(Tipo::Rectificacion, parent) {}
};

class F_IDENTIFICACION : public VentanaCabecera {
    Q_OBJECT
public:
    explicit F_IDENTIFICACION(QWidget* parent = nullptr) : VentanaCabecera(Tipo::Identificacion, parent) {}
};

}  // namespace attached::ui
