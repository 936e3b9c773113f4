#pragma once
// The main windows of the documents, F_REQUER (reply), F_RECTIF (rectification) and F_RECURSO
// (appeal): one row per step ("..." and its label), the list of stored documents, printing and
// closing. The window holds no document data: it opens the step windows on the document, and
// unlocks the next steps as the first ones are accepted (reply, rectification: header, persons,
// then texts and printing; appeal: persons, identification, then texts, suspension and
// printing). Picking a stored document in the list unlocks every step.
#include <string>

#include "attached/clsDocumentoAdjunto.h"
#include "attached/clsImpresion.h"
#include "attached/ui/VentanaDA.h"

namespace attached::ui {

class VentanaPrincipalDA : public VentanaDA {
    Q_OBJECT
public:
    enum class Tipo { Requerimiento, Rectificacion, Recurso };

    VentanaPrincipalDA(Tipo p_Tipo, QWidget* parent = nullptr);

    void Inicializar(clsDocumentoAdjunto& p_objDocumento, const vb::Collection& p_colContribuyente,
                     const vb::Collection& p_colRepresentante, const std::string& p_strIdioma,
                     const std::string& p_strModelo);
    int32_t lngSecuencia = 0;

    QPushButton* cmd[8] = {};
    QLabel* lbl[5] = {};
    bool booAlta() const { return m_booAlta; }

protected:
    void Form_Load() override;

private:
    void cmd_Click(int p_intIndex);
    // Prints the stored document (load, check, options, pages, copies) with the busy pointer.
    void ImprimirDocumento();
    void MostrarCabecera();
    void MostrarDatosIdentificativos();
    void MostrarIdentificacion();
    void MostrarSuspension();
    void MostrarTexto(bool p_booAlegacion);
    void Habilitar(int p_intDesde, int p_intHasta);
    int intPasos() const { return m_Tipo == Tipo::Recurso ? 5 : 4; }
    int intLista() const { return m_Tipo == Tipo::Recurso ? 7 : 6; }
    int intImprimir() const { return m_Tipo == Tipo::Recurso ? 5 : 4; }
    int intSalir() const { return m_Tipo == Tipo::Recurso ? 6 : 5; }

    Tipo m_Tipo;
    clsDocumentoAdjunto* m_objDocumento = nullptr;
    vb::Collection m_colContribuyente = vb::Collection::New();
    vb::Collection m_colRepresentante = vb::Collection::New();
    std::string m_strModelo;
    bool m_booAlta = true;
    clsImpresion m_objImpresion;
};

class F_REQUER : public VentanaPrincipalDA {
    Q_OBJECT
public:
    explicit F_REQUER(QWidget* parent = nullptr) : VentanaPrincipalDA(Tipo::Requerimiento, parent) {}
};

class F_RECTIF : public VentanaPrincipalDA {
    Q_OBJECT
public:
    explicit F_RECTIF(QWidget* parent = nullptr) : VentanaPrincipalDA(Tipo::Rectificacion, parent) {}
};

class F_RECURSO : public VentanaPrincipalDA {
    Q_OBJECT
public:
    explicit F_RECURSO(QWidget* parent = nullptr) : VentanaPrincipalDA(Tipo::Recurso, parent) {}
};

}  // namespace attached::ui
