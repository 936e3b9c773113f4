/*
 * Builds one window for three kinds of document and runs its steps: a click on any button reaches
 * cmd_Click, which turns the button's index and m_Tipo into the modal window to open. Accepting a
 * step may clear m_booAlta and call Habilitar to unlock later buttons; leaving it unaccepted
 * changes neither. Inicializar has to run before the window is shown, because Form_Load reads the
 * language and the steps work through the document pointer.
 */
#include "attached/ui/VentanaPrincipalDA.h"

#include <QApplication>
#include <QStyle>

#include "attached/PRINCIPAL.h"
#include "attached/SecuenciaImpresion.h"
#include "attached/clsRecurso.h"
#include "attached/ui/F_ALEG_DOCU.h"
#include "attached/ui/F_PERSONAS.h"
#include "attached/ui/F_SOL_SUSPENSION.h"
#include "attached/ui/VentanaCabecera.h"
#include "platform/ErrorTrap.h"
#include "platform/ui/Iconos.h"
#include "platform/ui/TeclaDeDibujo.h"

namespace attached::ui {

namespace {
// Takes the type as an argument because the base class is built before m_Tipo has a value. The
// appeal is the default branch, so a Tipo added without its own case would get the appeal's
// screen.
const char* pantallaDe(VentanaPrincipalDA::Tipo t) {
    switch (t) {
    case VentanaPrincipalDA::Tipo::Requerimiento: return "F_REQUER";
    case VentanaPrincipalDA::Tipo::Rectificacion: return "F_RECTIF";
    default: return "F_RECURSO";
    }
}
}  // namespace

VentanaPrincipalDA::VentanaPrincipalDA(Tipo p_Tipo, QWidget* parent)
    : VentanaDA(pantallaDe(p_Tipo), 4935, 3135, parent), m_Tipo(p_Tipo) {
    const bool recurso = p_Tipo == Tipo::Recurso;
    QFrame* fra = marco("fra", -1, 0, 0, 4935, 2535);
    const char* textos[] = {"Datos Requerimiento_", "Contribuyente y Representante_", "Alegaciones_", "Documentación_"};
    const char* textosRecurso[] = {"Recurrente y Representante_", "Identificación_", "Alegaciones_", "Documentación_",
                                   "Solicitud de suspensión_"};
    for (int i = 0; i < intPasos(); ++i) {
        // The appeal's five rows run from 360 to 360 + 360 * 4 = 1800, and the four rows of the
        // others from 480 to 1560, so both sets fit in the frame's height of 2535.
        const int32_t top = recurso ? 360 + 360 * i : 480 + 360 * i;
        cmd[i] = boton(fra, "cmd", i, "...", 360, top, 295, 295);
        // As wide as the frame allows: the Basque captions are longer than the design's.
        lbl[i] = etiqueta(fra, "lbl", i, recurso ? textosRecurso[i] : textos[i], 840, top + 60, 3975);
    }
    cmd[intLista()] = boton(this, "cmd", intLista(), "", 240, 2640, 435, 405);
    cmd[intLista()]->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmd[intImprimir()] = boton(this, "cmd", intImprimir(), "", 840, 2640, 435, 405);
    cmd[intImprimir()]->setIcon(platform::ui::iconoImpresora());
    cmd[intSalir()] = boton(this, "cmd", intSalir(), "Salir_", 3780, 2640, 1095, 405);
    // intLista() is the highest index in both layouts (7 for the appeal, 6 otherwise), so the loop
    // reaches every button. Tab follows the indexes: steps, print, exit and finally the list,
    // although the list button is drawn at the far left.
    for (int i = 0; i <= intLista(); ++i) {
        connect(cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
        if (i > 0) setTabOrder(cmd[i - 1], cmd[i]);
    }
    const char* titulos[] = {"Contestación a Requerimiento_", "Escrito de Rectificación_", "Recurso de Reposición_"};
    // Indexed by the enumerator's value, so the titles must stay in the order in which Tipo
    // declares its members.
    setWindowTitle(titulos[static_cast<int>(p_Tipo)]);
}

void VentanaPrincipalDA::Inicializar(clsDocumentoAdjunto& p_objDocumento, const vb::Collection& p_colContribuyente,
                                     const vb::Collection& p_colRepresentante, const std::string& p_strIdioma,
                                     const std::string& p_strModelo) {
    // Only the address is kept: the caller's document must outlive this window.
    m_objDocumento = &p_objDocumento;
    // Nothing becomes an empty collection here, so the list and the persons window are handed a
    // real one.
    m_colContribuyente = p_colContribuyente.isNothing() ? vb::Collection::New() : p_colContribuyente;
    m_colRepresentante = p_colRepresentante.isNothing() ? vb::Collection::New() : p_colRepresentante;
    m_strIdioma = p_strIdioma;
    m_strModelo = p_strModelo;
}

void VentanaPrincipalDA::Form_Load() {
    platform::trapShow("Form_Load", [&] { InicializarPantalla(false); });
    // The picture buttons' keys: the document's preview and its print.
    const bool eus = m_strIdioma == "E";
    platform::ui::teclaDeDibujo(*cmd[intLista()], eus ? "Aurrebista" : "Vista previa", eus ? 'a' : 'v');
    platform::ui::teclaDeDibujo(*cmd[intImprimir()], eus ? "Inprimatu" : "Imprimir", eus ? 'n' : 'i');
    // intPasos() is also the index of the print button, so the inclusive bound locks printing
    // along with the later steps: 1 to 5 for the appeal, 1 to 4 otherwise. The first step, exit
    // and the list stay usable.
    for (int i = 1; i <= intPasos(); ++i) cmd[i]->setEnabled(false);
}

// Both ends are inclusive. It only enables, so reopening an earlier step never locks a later one
// again.
void VentanaPrincipalDA::Habilitar(int p_intDesde, int p_intHasta) {
    for (int i = p_intDesde; i <= p_intHasta; ++i) cmd[i]->setEnabled(true);
}

void VentanaPrincipalDA::cmd_Click(int p_intIndex) {
    platform::trapShow("cmd_Click", [&] {
        const bool recurso = m_Tipo == Tipo::Recurso;
        if (p_intIndex == intSalir()) {
            Cerrar();
        } else if (p_intIndex == intLista()) {
            PRINCIPAL::RecuperarDatos(m_colContribuyente, m_strPantalla, windowTitle().toStdString(), lngSecuencia,
                                      *m_objDocumento, m_booAlta, m_strIdioma);
            // A sequence below 1 counts as no document picked and leaves the buttons as they
            // stand.
            if (lngSecuencia >= 1) Habilitar(1, intPasos());
        } else if (p_intIndex == intImprimir()) {
            ImprimirDocumento();
        } else if (p_intIndex == 2 || p_intIndex == 3) {
            // Indexes 2 and 3 are the texts in both layouts, so they are handled before the types
            // part. Index 4 is printing for a reply or rectification but the suspension for an
            // appeal, which the earlier intImprimir() test tells apart.
            MostrarTexto(p_intIndex == 2);
        } else if (!recurso) {
            p_intIndex == 0 ? MostrarCabecera() : MostrarDatosIdentificativos();
        } else if (p_intIndex == 0) {
            MostrarDatosIdentificativos();
        } else if (p_intIndex == 1) {
            MostrarIdentificacion();
        } else if (p_intIndex == 4) {
            MostrarSuspension();
        }
    });
}

void VentanaPrincipalDA::ImprimirDocumento() {
    SecuenciaImpresion::ImprimirDocumento(*m_objDocumento, m_objImpresion, m_strIdioma, windowTitle().toStdString(),
                                          [](bool p_booOcupado) {
                                              // Qt stacks override cursors, so each true call
                                              // needs a matching false one or the wait pointer
                                              // stays on.
                                              if (p_booOcupado)
                                                  QApplication::setOverrideCursor(Qt::WaitCursor);
                                              else
                                                  QApplication::restoreOverrideCursor();
                                          });
}

void VentanaPrincipalDA::MostrarCabecera() {
    platform::trapShow("Mostrar cabecera", [&] {
        VentanaCabecera ventana(m_Tipo == Tipo::Requerimiento ? VentanaCabecera::Tipo::Requerimiento
                                                              : VentanaCabecera::Tipo::Rectificacion);
        ventana.Inicializar(*m_objDocumento, m_strIdioma, m_strModelo, m_booAlta);
        ventana.MostrarModal();
        if (!ventana.booAceptar) return;
        m_booAlta = false;
        Habilitar(1, 1);
    });
}

void VentanaPrincipalDA::MostrarDatosIdentificativos() {
    platform::trapShow("Mostrar datos identificativos", [&] {
        const ConvenioDocumento& c = m_objDocumento->convenio();
        const std::string prefijo = c.strPrefijo;
        const std::vector<std::string>& conexiones = c.colConexiones;
        // The persons' connections close the list; the document's part is the persons window's own.
        const std::string conMod = m_Tipo == Tipo::Recurso ? conexiones[0] : conexiones[1];
        F_PERSONAS ventana;
        ventana.Inicializar(*m_objDocumento, c.strObjeto, m_strIdioma, m_booAlta, conexiones[conexiones.size() - 2],
                            conexiones.back(), conMod, c.strVentanaPersonas, prefijo + c.strTitular + "_",
                            prefijo + "REP_", m_Tipo == Tipo::Recurso, m_colContribuyente, m_colRepresentante);
        ventana.MostrarModal();
        if (!ventana.booAceptar) return;
        // Persons is the appeal's first step, so it ends the new-document state here; in the other
        // types accepting the header has already done so.
        if (m_Tipo == Tipo::Recurso) {
            m_booAlta = false;
            Habilitar(1, 1);
        } else {
            Habilitar(2, 4);
        }
    });
}

void VentanaPrincipalDA::MostrarIdentificacion() {
    platform::trapShow("Mostrar identificacion", [&] {
        VentanaCabecera ventana(VentanaCabecera::Tipo::Identificacion);
        ventana.Inicializar(*m_objDocumento, m_strIdioma, m_strModelo, m_booAlta);
        ventana.MostrarModal();
        if (!ventana.booAceptar) return;
        m_booAlta = false;
        // Opens the texts (2 and 3), the suspension (4) and printing (5) together.
        Habilitar(2, 5);
    });
}

void VentanaPrincipalDA::MostrarSuspension() {
    platform::trapShow("Mostrar suspensión", [&] {
        F_SOL_SUSPENSION ventana;
        // The reference cast throws when the document is not a clsRecurso, so this step belongs to
        // the appeal alone.
        ventana.Inicializar(dynamic_cast<clsRecurso&>(*m_objDocumento), m_strIdioma, m_booAlta);
        ventana.MostrarModal();
        if (ventana.booAceptar) m_booAlta = false;
    });
}

void VentanaPrincipalDA::MostrarTexto(bool p_booAlegacion) {
    platform::trapShow("Mostrar texto", [&] {
        const ConvenioDocumento& c = m_objDocumento->convenio();
        const bool recurso = m_Tipo == Tipo::Recurso;
        const std::string propiedad = p_booAlegacion ? (recurso ? "RECU_ALEGACION" : c.strPrefijo + "CON_ALEG")
                                                     : (recurso ? "RECU_DOC" : c.strPrefijo + "CON_DOC");
        // The two text connections follow the document's own parts in the load order.
        const size_t n = c.colConexiones.size();
        // With six connections the allegations use number 2 and the documentation number 3, just
        // before the persons' pair. The list needs at least four entries, since n is unsigned and
        // n - 4 would wrap round.
        const std::string conexion = c.colConexiones[p_booAlegacion ? n - 4 : n - 3];
        std::string texto;
        PRINCIPAL::RecuperarTexto(texto, c.strObjeto, propiedad, *m_objDocumento, m_booAlta);
        F_ALEG_DOCU ventana;
        ventana.booAlegacion = p_booAlegacion;
        ventana.booDocumentacion = !p_booAlegacion;
        ventana.strIdioma = m_strIdioma;
        ventana.strTexto = texto;
        ventana.MostrarModal();
        if (ventana.booAceptar)
            PRINCIPAL::GuardarTexto(ventana.strTexto, conexion, c.strObjeto, propiedad, *m_objDocumento, m_strIdioma,
                                    m_booAlta);
    });
}

}  // namespace attached::ui
