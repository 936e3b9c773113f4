/*
 * Shows the marks for the guarantees offered with an appeal and stores the user's choice. The
 * constructor builds the controls and Inicializar hands over the appeal, which must happen before
 * the window is shown. Form_Load then puts the appeal's data on the screen, and cmd_Click takes
 * the marks back into a new instance, has the appeal validate it and stores it.
 */
#include "attached/ui/F_SOL_SUSPENSION.h"

#include "platform/ErrorTrap.h"
#include "runtime/Strings.h"

namespace attached::ui {

F_SOL_SUSPENSION::F_SOL_SUSPENSION(QWidget* parent) : VentanaDA("F_SOL_SUSPENSION", 8655, 4815, parent) {
    QFrame* fra = marco("fra", 0, 0, 0, 8655, 4215, true);
    etiqueta(fra, "lbl", 0,
             "En el supuesto de solicitar la SUSPENSIÓN DE LA EJECUCIÓN del acto administrativo que se impugna, "
             "cumplimente la siguiente información correspondiente a la GARANTIA que se aporta:_",
             240, 240, 8295, 615);
    chk[0] = marca(fra, 0, "Depósito en dinero efectivo o valores públicos en la Tesorería Foral._", 480, 840, 7605);
    chk[1] = marca(fra, 1,
                   "Aval ó fianza de carácter solidaria prestado por una entidad de crédito ó Sociedad de Garantía "
                   "Recíproca._",
                   480, 1410, 7605, 375);
    // Index 2 is skipped, so chk[2] stays null and a loop over chk must test each pointer.
    chk[3] = marca(fra, 3, "Seguro de caución._", 480, 2040, 7605);
    etiqueta(fra, "lbl", 1,
             "NOTA: Debe presentar en el Registro el documento original en el que se formalice el aval o seguro "
             "de caución_",
             720, 2640, 6915, 495);
    etiqueta(fra, "lbl", 3,
             "NO será necesario aportar garantía para suspender el procedimiento en los supuestos detallados en "
             "el artículo 11.2 del Decreto Foral 200/2002 por el que se regula el recurso de reposición previo "
             "al económico-administrativo_",
             240, 3600, 8055, 495);
    for (int i = 0; i < 2; ++i) {
        cmd[i] = boton(this, "cmd", i, i == 0 ? "Aceptar_" : "Cancelar_", i == 0 ? 6210 : 7350, 4320, 1115, 435);
        connect(cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
}

void F_SOL_SUSPENSION::Inicializar(clsRecurso& p_objRecurso, const std::string& p_strIdioma, bool p_booAlta) {
    m_objRecurso = &p_objRecurso;
    m_strIdioma = p_strIdioma;
    m_booAlta = p_booAlta;
}

void F_SOL_SUSPENSION::Form_Load() {
    platform::TrapSteps pasos("Form load");
    pasos([&] { InicializarPantalla(false); });
    pasos([&] { InicializarInterfaz(); });
    pasos([&] {
        vb::Collection datos = vb::Collection::New();
        if (!m_objRecurso) vb::raise(vb::errObjectNotSet);
        // A new appeal shows the definition's defaults.
        m_objRecurso->booBAS_MEM(datos);
        // The presence of RECURSO decides here, not the result of the read, so defaults for a new
        // appeal reach the boxes too.
        if (datos.Exists("RECURSO")) booMEM_PAN(datos);
    });
}

void F_SOL_SUSPENSION::cmd_Click(int p_intIndex) {
    platform::trapShow("cmd_click", [&] {
        if (p_intIndex == 1) {
            Cerrar();
            return;
        }
        clsRecurso& recurso = *m_objRecurso;
        vb::Collection datos = vb::Collection::New();
        vb::Collection instancia = vb::Collection::New();
        recurso.booNuevo(instancia);
        // The instance must be in the collection before booPAN_MEM runs, since that call gets
        // nothing but the collection to put the marks in.
        datos.Add(instancia, "RECURSO");
        booPAN_MEM(datos);
        std::string campo;
        // A rejected value keeps the window open. The focus moves to the field the appeal names,
        // or stays put when the name is blank.
        if (!recurso.booValidar(instancia, m_strIdioma, campo, m_strPantalla)) {
            if (!vb::Trim(campo).empty()) Enfocar("RECURSO", campo);
            return;
        }
        // booAceptar is set before closing, and a store that returns false leaves both the flag
        // and the window as they were.
        if (recurso.booMEM_BAS(datos, m_strIdioma, "RECURSO_SOLICITUD", m_booAlta, false)) {
            booAceptar = true;
            Cerrar();
        }
    });
}

}  // namespace attached::ui
