/*
 * Runs the three header windows with one class, whose type picks the layout, the screen name and
 * the storing connection. Inicializar must hand over the document before the window is shown;
 * Form_Load then reads the stored data through MEM_PAN and fills the lists. From there cbo_Click
 * keeps the chosen concept, model, year and period in members, each choice refreshing the lists
 * that depend on it. PAN_MEM joins those members with the values of the boxes, and cmd_Click
 * validates and stores the result.
 */
#include "attached/ui/VentanaCabecera.h"

#include "attached/PRINCIPAL.h"
#include "attached/UTL_FOR.h"
#include "attached/VARGLOBAL.h"
#include "objects/clsgestorObjetos.h"
#include "platform/ErrorTrap.h"
#include "platform/ui/Twips.h"
#include "runtime/Strings.h"
#include "screens/clsGestorPantallas.h"

namespace attached::ui {

namespace {

struct Medidas {
    const char* pantalla;
    int32_t ancho, alto;
};
// A free function taking the type, because the base class is built from its result before m_Tipo
// is set. The screen name returned is also the key under which the base finds the screen's
// definition and interface.
Medidas medidasDe(VentanaCabecera::Tipo t) {
    switch (t) {
    case VentanaCabecera::Tipo::Requerimiento: return {"F_CAB_REQ", 6810, 2910};
    case VentanaCabecera::Tipo::Rectificacion: return {"F_CAB_REC", 6840, 2910};
    default: return {"F_IDENTIFICACION", 7590, 5055};
    }
}

}  // namespace

// Each type fills just part of the control arrays and the rest stay null: a reply has txt 0 and 2,
// a rectification txt 0, an appeal txt 0, 1 and 4 and the seven marks. Code that walks txt or chk
// has to test for null.
VentanaCabecera::VentanaCabecera(Tipo p_Tipo, QWidget* parent)
    : VentanaDA(medidasDe(p_Tipo).pantalla, medidasDe(p_Tipo).ancho, medidasDe(p_Tipo).alto, parent), m_Tipo(p_Tipo) {
    QFrame* fra = nullptr;
    int32_t cmdLeft = 4470, cmdTop = 2400;
    // Places the concept list on one row and the year and period lists on the next. It captures
    // fra by reference, so the panel must exist before the call. For a reply, the concept goes to
    // left 240, top 1080, width 6375, the year to left 240, top 1800, width 1335, and the period
    // to left 1800, top 1800, width 3735.
    auto listas = [&](int32_t t0, int32_t w0, int32_t t1, int32_t l2, int32_t w1, int32_t w2, int32_t l0) {
        cboLista[0] = lista(fra, 0, l0, t0, w0);
        cboLista[1] = lista(fra, 1, l0, t1, w1);
        cboLista[2] = lista(fra, 2, l2, t1, w2);
    };
    switch (p_Tipo) {
    case Tipo::Requerimiento:
        fra = marco("fra", 0, 0, 0, 6825, 2295, true);
        etiqueta(fra, "lblCab", 0, "Organo_", 240, 240, 1455);
        txt[0] = caja(fra, 0, 240, 480, 4575);
        etiqueta(fra, "lblCab", 2, "NºRequerimiento_", 4920, 240, 1575);
        txt[2] = caja(fra, 2, 4920, 480, 1695);
        etiqueta(fra, "lblCab", 1, "Concepto Impositivo_", 240, 840, 1575);
        m_lblEjercicio = etiqueta(fra, "lblCab", 3, "Ejercicio_", 240, 1560, 855);
        m_lblPeriodo = etiqueta(fra, "lblCab", 4, "Período_", 1800, 1560, 1455);
        listas(1080, 6375, 1800, 1800, 1335, 3735, 240);
        break;
    case Tipo::Rectificacion:
        fra = marco("fra", 0, 0, 0, 6855, 2295, true);
        etiqueta(fra, "lblCab", 0, "Organo_", 240, 240, 1455);
        txt[0] = caja(fra, 0, 240, 480, 5055);
        etiqueta(fra, "lblCab", 1, "Concepto Impositivo_", 240, 840, 1575);
        m_lblEjercicio = etiqueta(fra, "lblCab", 2, "Ejercicio_", 240, 1560, 855);
        m_lblPeriodo = etiqueta(fra, "lblCab", 3, "Período_", 1680, 1560, 1455);
        listas(1080, 6375, 1800, 1680, 1335, 3735, 240);
        cmdLeft = 4500;
        break;
    case Tipo::Identificacion: {
        fra = marco("fra", 0, 0, 0, 7575, 4335, true);
        etiqueta(fra, "lbl", 0,
                 "Quien suscribe, cuyos datos se han consignado, y de acuerdo con lo dispuesto en los artículos 156 y "
                 "siguientes de la Norma Foral General Tributaria, mediante el presente escrito INTERPONE Recurso de "
                 "Reposición contra el siguiente acto administrativo:_",
                 120, 240, 6975, 615);
        etiqueta(fra, "lbl", 1, "Descripción:_", 360, 960, 1095);
        const char* actos[] = {"Liquidación a ingresar o devolver_",
                               "Providencia de apremio_",
                               "Embargos_",
                               "Valoración_",
                               "Compensación_",
                               "Sanción_",
                               "Otros_"};
        // Left, top and width of each mark, in the order of actos: index 3, the valuation, starts
        // the second column at 3840, 1320.
        const int32_t pos[7][3] = {{720, 1320, 3015},  {720, 1680, 3015},  {720, 2040, 3015}, {3840, 1320, 3015},
                                   {3840, 1680, 3015}, {3840, 2040, 1335}, {5880, 1320, 1335}};
        for (int i = 0; i < 7; ++i) {
            chk[i] = marca(fra, i, actos[i], pos[i][0], pos[i][1], pos[i][2]);
            connect(chk[i], &QCheckBox::stateChanged, this, [this, i] { chk_Click(i); });
        }
        etiqueta(fra, "lbl", 2, "Organo ante el que se presenta el acto:_", 360, 2520, 3615);
        txt[0] = caja(fra, 0, 360, 2760, 4335);
        // The caption no wider than its box, both clear of the panel's right edge.
        etiqueta(fra, "lbl", 3, "Nº de liquidación/expediente:_", 4800, 2520, 2535);
        txt[1] = caja(fra, 1, 4800, 2760, 2535);
        etiqueta(fra, "lbl", 4, "Concepto impositivo:_", 360, 3000, 1695);
        m_lblEjercicio = etiqueta(fra, "lbl", 5, "Ejercicio_", 360, 3600, 1455);
        m_lblPeriodo = etiqueta(fra, "lbl", 7, "Período_", 1920, 3600, 1455);
        etiqueta(fra, "lbl", 6, "Importe:_", 4800, 3720, 975);
        listas(3240, 6615, 3840, 1920, 1455, 2775, 360);
        txt[4] = caja(fra, 4, 4800, 3960, 2535);
        cmdLeft = 5205;
        cmdTop = 4560;
        break;
    }
    }
    m_fra = fra;
    for (int i = 0; i < 3; ++i) {
        m_Listas[i] = std::make_unique<ListaComboQt>(cboLista[i]);
        // currentIndexChanged also fires when code moves the selection, so cbo_Click has to cope
        // with calls that no user caused.
        connect(cboLista[i], &QComboBox::currentIndexChanged, this, [this, i] { cbo_Click(i); });
    }
    for (auto* t : txt)
        if (t) alPerderFoco(t, [this] { txt_LostFocus(); });
    for (int i = 0; i < 2; ++i) {
        // The step of 1140 leaves 25 between buttons 1115 wide: in a reply they start at 4470 and
        // 5610.
        cmd[i] = boton(this, "cmd", i, i == 0 ? "Aceptar_" : "Cancelar_", cmdLeft + i * 1140, cmdTop, 1115, 435);
        connect(cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
}

void VentanaCabecera::Inicializar(clsDocumentoAdjunto& p_objDocumento, const std::string& p_strIdioma,
                                  const std::string& p_strModelo, bool p_booAlta) {
    m_objDocumento = &p_objDocumento;
    m_strIdioma = p_strIdioma;
    m_strModelo = p_strModelo;
    m_booAlta = p_booAlta;
}

// An index outside 0 to 2 raises an error instead of reading past the array.
ListaCombo& VentanaCabecera::cbo(int p_intIndice) {
    if (p_intIndice < 0 || p_intIndice > 2) vb::raise(340);
    return *m_Listas[p_intIndice];
}

std::string VentanaCabecera::strObjeto() const {
    if (!m_objDocumento) vb::raise(vb::errObjectNotSet);
    return m_objDocumento->convenio().strObjeto;
}

// The document turns a suffix such as "ORGANO" into its own property name, which lets the same
// code serve the three kinds of document.
std::string VentanaCabecera::strPropiedad(const std::string& p_strSufijo) const {
    return m_objDocumento->strPropiedad(p_strSufijo);
}

// Writes the organ's description in the window's language and then disables the box. The exception
// is an appeal whose description is blank: its box is left alone, so that the user can fill in the
// organ.
void VentanaCabecera::Organo(bool p_booForzar) {
    const std::string organo = m_objDocumento->objPeriodo()->strDescripcionOrgano(m_strIdioma);
    PRINCIPAL::MostrarValor(formRef(), strPropiedad("ORGANO"), organo, m_strPantalla, strObjeto(), false, p_booForzar);
    if (m_Tipo != Tipo::Identificacion || !vb::Trim(organo).empty())
        VARGLOBAL::GestorPantallas().DesHabilitar(strObjeto(), strPropiedad("ORGANO"), formRef(), m_strPantalla, false);
}

void VentanaCabecera::Form_Load() {
    platform::TrapSteps pasos("Form load");
    // The order of the steps matters: the screen and its interface first, then the stored values,
    // the organ, the concept list, and last the years and periods that depend on the concept.
    m_booCargando = true;
    pasos([&] { InicializarPantalla(true); });
    pasos([&] { InicializarInterfaz(); });
    std::string conceptoGuardado;
    pasos([&] {
        vb::Collection datos = vb::Collection::New();
        if (!m_objDocumento->booBAS_MEM(datos)) return;
        vb::Variant modelo = std::string();
        VARGLOBAL::GestorObjetos().RecuperarValor(strObjeto(), strPropiedad("MODELO"), modelo, datos.Sub(strObjeto()));
        // A stored model replaces the one handed in, but an empty one does not. This comes before
        // MEM_PAN, which uses m_strModelo to show the lists' values.
        if (!vb::CStr(modelo).empty()) m_strModelo = vb::CStr(modelo);
        MEM_PAN(datos);
        // Kept apart because a selection change while the concept list is filled runs cbo_Click,
        // which overwrites m_strConcepto.
        conceptoGuardado = m_strConcepto;
    });
    pasos([&] {
        // An appeal for model 200 or 220 is left out, as there the first mark decides about the
        // organ in chk_Click. The test needs the stored model, hence its place after the read.
        if (m_Tipo != Tipo::Identificacion || !booModeloPropio()) Organo(false);
    });
    auto& periodos = *m_objDocumento->objPeriodo();
    // From here on selection changes count again, so that selecting the stored concept also sets
    // its model.
    m_booCargando = false;
    pasos([&] { periodos.CargarListaConceptos(*this, m_strModelo, m_strIdioma); });
    // The stored concept is selected as stored, in whichever language it was chosen.
    pasos([&] {
        if (conceptoGuardado.empty()) return;
        const int p = cboLista[0]->findText(
            QString::fromStdString(periodos.strDescripcionConcepto(conceptoGuardado, m_strIdioma)), Qt::MatchExactly);
        // A concept that is not in the list gives -1, and the selection then stays as the loading
        // left it.
        if (p >= 0) cboLista[0]->setCurrentIndex(p);
    });
    // Called directly for the case where no signal came with loading armed. If the selected text
    // already equals m_strConcepto it returns early, and the model stays as it was.
    pasos([&] { cbo_Click(0); });
    pasos([&] {
        if (!m_objDocumento->booSinEjercicioyPeriodo()) {
            // The years come first because the periods are loaded for the model and the year.
            periodos.CargarListaEjercicios(*this, m_strEjercicio, m_strModelo);
            periodos.CargarListaPeriodos(*this, m_strPeriodo, m_strModelo, m_strEjercicio);
            return;
        }
        for (QWidget* w : {static_cast<QWidget*>(cboLista[1]), static_cast<QWidget*>(cboLista[2]),
                           static_cast<QWidget*>(m_lblEjercicio), static_cast<QWidget*>(m_lblPeriodo)})
            w->setVisible(false);
        // An appeal keeps its height, since the amount box shares the rows of the hidden lists. In
        // the other two windows those rows are the last, so the panel shrinks to 1600, the buttons
        // move up to 1700 and the window ends at 2600.
        if (m_Tipo == Tipo::Identificacion) return;
        using platform::ui::twipsToPixels;
        m_fra->setFixedHeight(twipsToPixels(1600));
        for (auto* b : cmd) b->move(b->x(), twipsToPixels(1700));
        setFixedHeight(twipsToPixels(2600));
    });
}

// Takes over a choice and refreshes what depends on it: a concept reloads years and periods, a
// year reloads the periods, a period reloads nothing. Calls made while the stored values are being
// shown are ignored, and for concept and year an unchanged text returns early, which spares a
// reload.
void VentanaCabecera::cbo_Click(int p_intIndex) {
    if (m_booCargando || !m_objDocumento) return;
    platform::trapShow(m_Tipo == Tipo::Identificacion ? "cbo_change" : "cbo_click", [&] {
        QComboBox* c = cboLista[p_intIndex];
        // An emptied list chooses nothing.
        if (c->currentIndex() < 0) return;
        auto& periodos = *m_objDocumento->objPeriodo();
        const std::string texto = c->currentText().toStdString();
        if (p_intIndex == 0) {
            if (texto == m_strConcepto) return;
            m_strConcepto = texto;
            // The model is looked up by position, so the concept list must keep the order in which
            // the periods manager filled it.
            m_strModelo = periodos.strObtenerModeloporIndice(c->currentIndex());
            if (m_objDocumento->booSinEjercicioyPeriodo()) return;
            periodos.CargarListaEjercicios(*this, m_strEjercicio, m_strModelo);
            periodos.CargarListaPeriodos(*this, m_strPeriodo, m_strModelo, m_strEjercicio);
        } else if (p_intIndex == 1) {
            if (texto == m_strEjercicio) return;
            m_strEjercicio = texto;
            periodos.CargarListaPeriodos(*this, m_strPeriodo, m_strModelo, m_strEjercicio);
        } else {
            // The period is kept as the number attached to the item, not its text: an item with
            // data 5 gives "5", and one whose data was not set gives "0".
            m_strPeriodo = std::to_string(c->itemData(c->currentIndex()).toInt());
        }
    });
}

// Acts on the first mark alone, in an appeal for model 200 or 220: checking it writes the organ
// and locks the box, clearing it unlocks the box. It does not test m_booCargando, so a mark set
// while stored data are shown has the same effect.
void VentanaCabecera::chk_Click(int p_intIndex) {
    if (p_intIndex != 0 || m_Tipo != Tipo::Identificacion || !booModeloPropio() || !m_objDocumento) return;
    platform::trapShow("chk_click", [&] {
        if (chk[0]->isChecked())
            Organo(true);
        else
            VARGLOBAL::GestorPantallas().Habilitar(strObjeto(), strPropiedad("ORGANO"), formRef(), m_strPantalla);
    });
}

// Passes the window's values through a new instance and back, so the boxes show them as the
// document holds them. PAN_MEM must write the list choices as well, or MEM_PAN would replace the
// members with the values of a blank instance.
void VentanaCabecera::txt_LostFocus() {
    platform::trapIgnore([&] {
        vb::Collection datos = vb::Collection::New();
        PAN_MEM(datos);
        MEM_PAN(datos);
    });
}

// Fills the collection from two sources: the screen interface for the bound controls, and the
// members for concept, model, year and period. The members are written last, so they stand
// whatever the interface put there. Callers pass an empty collection, to which the new instance is
// added under the document's object name.
void VentanaCabecera::PAN_MEM(vb::Collection& p_colDatos) {
    platform::trapShow("PAN->MEM", [&] {
        vb::Collection instancia = vb::Collection::New();
        m_objDocumento->booNuevo(instancia);
        p_colDatos.Add(instancia, strObjeto());
        booPAN_MEM(p_colDatos);
        auto& objetos = VARGLOBAL::GestorObjetos();
        const std::string objeto = strObjeto();
        objetos.AsignarValor(objeto, strPropiedad("CONC_IMP"), m_strConcepto, instancia);
        objetos.AsignarValor(objeto, strPropiedad("MODELO"), m_strModelo, instancia);
        // The year is stored as a number, and MEM_PAN turns it back into text: "2005" becomes 2005
        // and then "2005".
        objetos.AsignarValor(objeto, strPropiedad("EJERCICIO"), UTL_FOR::lngBAS_VAL(m_strEjercicio), instancia);
        objetos.AsignarValor(objeto, strPropiedad("PERIODO"), m_strPeriodo, instancia);
        objetos.AsignarValor(objeto, strPropiedad("PER_DES"),
                             PRINCIPAL::strDescripcionPeriodo(m_strPeriodo, m_strIdioma), instancia);
    });
}

void VentanaCabecera::MEM_PAN(const vb::Collection& p_colDatos) {
    const char* titulo = m_Tipo == Tipo::Requerimiento   ? "(Cabecera requerimiento)MEM->PAN"
                         : m_Tipo == Tipo::Rectificacion ? "(Cabecera rectificación)MEM->PAN"
                                                         : "(Identificación)MEM->PAN";
    platform::trapShow(titulo, [&] {
        booMEM_PAN(p_colDatos);
        const std::string objeto = strObjeto();
        vb::Collection instancia = p_colDatos.Sub(objeto);
        auto& objetos = VARGLOBAL::GestorObjetos();
        vb::Variant concepto = std::string(), ejercicio = int32_t{0}, periodo = std::string();
        objetos.RecuperarValor(objeto, strPropiedad("CONC_IMP"), concepto, instancia);
        objetos.RecuperarValor(objeto, strPropiedad("EJERCICIO"), ejercicio, instancia);
        objetos.RecuperarValor(objeto, strPropiedad("PERIODO"), periodo, instancia);
        m_strConcepto = vb::CStr(concepto);
        // A year of 0 becomes "0", not an empty text.
        m_strEjercicio = std::to_string(vb::CLng(ejercicio));
        m_strPeriodo = vb::CStr(periodo);
        m_objDocumento->objPeriodo()->MostrarValoresCombo(*this, m_strModelo, m_strEjercicio, m_strPeriodo,
                                                          m_objDocumento->booSinEjercicioyPeriodo());
    });
}

void VentanaCabecera::cmd_Click(int p_intIndex) {
    platform::trapShow("cmd_click", [&] {
        if (p_intIndex == 1) {
            Cerrar();
            return;
        }
        if (p_intIndex != 0) return;
        vb::Collection datos = vb::Collection::New();
        PAN_MEM(datos);
        std::string campo;
        // A rejected value leaves the window open, with the focus on the field the document names,
        // if it names one.
        if (!m_objDocumento->booValidar(datos.Sub(strObjeto()), m_strIdioma, campo, m_strPantalla)) {
            if (!vb::Trim(campo).empty()) Enfocar(strObjeto(), campo);
            return;
        }
        const char* conexion = m_Tipo == Tipo::Requerimiento   ? "CABECERA_REQUERIMIENTO"
                               : m_Tipo == Tipo::Rectificacion ? "CABECERA_RECTIFICACION"
                                                               : "RECURSO_IDENTIFICACION";
        // The window closes as accepted only after a successful store; otherwise the data stay on
        // screen for another try.
        if (m_objDocumento->booMEM_BAS(datos, m_strIdioma, conexion, m_booAlta, false)) {
            booAceptar = true;
            Cerrar();
        }
    });
}

}  // namespace attached::ui
