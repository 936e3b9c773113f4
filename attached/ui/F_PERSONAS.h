#pragma once
// The persons of a document: the taxpayer (the appellant of an appeal) and the representative,
// with the appellant's bank account in an appeal. A new document shows the persons handed in
// by the caller, a stored one what it holds. On acceptance the document validates the window's
// data; the persons are stored in DA_PERSONAS (inserted, or updated when the identifier is
// stored already), then the document's own part; booAceptar tells the caller.
#include <string>

#include "attached/clsDocumentoAdjunto.h"
#include "attached/ui/VentanaDA.h"

namespace attached::ui {

class F_PERSONAS : public VentanaDA {
    Q_OBJECT
public:
    explicit F_PERSONAS(QWidget* parent = nullptr);

    void Inicializar(clsDocumentoAdjunto& p_objClase, const std::string& p_strObjeto, const std::string& p_strIdioma,
                     bool p_booAlta, const std::string& p_strConPer, const std::string& p_strConRep,
                     const std::string& p_strConMod, const std::string& p_strNombre, const std::string& p_strCabPer,
                     const std::string& p_strCabRep, bool p_booDatosBancarios, const vb::Collection& p_colRecurrente,
                     const vb::Collection& p_colRepresentante);
    bool booAceptar = false;

    // A postcode as the boxes complete it when they lose the focus: "" for a value whose number is
    // 0, zeros in front up to five characters otherwise.
    static std::string strCodigoPostalPantalla(const std::string& p_strTexto);
    // A postcode as it is stored: one or two digits name a province ("8" "08000", "48" "48000"),
    // three or four digits are completed in front ("8001" "08001"); others stay as they are.
    static std::string strCodigoPostalGuardado(const std::string& p_strTexto);

    common::ctlTextBox* txt[28] = {};
    QPushButton* cmd[2];

protected:
    void Form_Load() override;

private:
    void cmd_Click(int p_intIndex);
    void txt_LostFocus(int p_intIndex);
    void MEM_PAN();
    void PAN_MEM(vb::Collection& p_colDatos);
    void CargarDatosPersona(bool p_booRepre);
    // Whether DA_PERSONAS holds the identifier; a failed query is a failure, not an absence.
    bool booExistePersona(const std::string& p_strNif, bool& p_booExiste);
    bool GuardarPersona(vb::Collection& p_colDatos);

    clsDocumentoAdjunto* m_objClase = nullptr;
    std::string m_strObjeto, m_strConPer, m_strConRep, m_strConMod, m_strCabPer, m_strCabRep;
    bool m_booAlta = true;
    bool m_booDatosBancarios = false;
    vb::Collection m_colRecurrente = vb::Collection::New();
    vb::Collection m_colRepresentante = vb::Collection::New();
    QFrame* m_fra[3] = {};
    QLabel* m_lblBanco = nullptr;
};

}  // namespace attached::ui
