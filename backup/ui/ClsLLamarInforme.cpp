/*
 * Hands the paths, the language, the titles and the query names to a new report window, shows it
 * and pumps the program's events until the window is no longer active, then copies its answer.
 */
#include "backup/ui/ClsLLamarInforme.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <memory>

#include "backup/ui/F_INFORME_CS.h"
#include "platform/ErrorTrap.h"

namespace backup::ui {

bool ClsLLamarInforme::booAgregarConsultas(const std::string& p_strNombreConsultas) {
    return platform::trapShow("Agregar Consultas",
                              [&] { m_colConsultas.Add(p_strNombreConsultas, p_strNombreConsultas); });
}

void ClsLLamarInforme::MostrarFormularioInforme() {
    platform::trapShow("Mostrar Formulario Imforme", [&] {
        auto ventana = std::make_unique<F_INFORME_CS>();
        ventana->strBDE = strBDE;
        ventana->strBDL = strBDL;
        ventana->strConfiguracion = strConfiguracion;
        ventana->strRutaCs = strRutaCs;
        ventana->strIdioma(strIdioma);
        ventana->colConsultas = m_colConsultas;
        ventana->strTituloListaElementos(strTituloListaElementos);
        ventana->strTituloNumElementos(strTituloNumElementos);
        // Guarded: a handler of the window that destroys it ends the wait instead of crashing.
        QPointer<F_INFORME_CS> guarda(ventana.get());
        ventana->show();
        // show() has already run the window's Form_Load, which sets BooActivo; closeEvent clears
        // it, and that ends the wait.
        while (guarda && guarda->BooActivo) {
            QThread::msleep(100);
            QCoreApplication::processEvents();
        }
        if (guarda) booAceptar = guarda->booAceptar;
        // A window already destroyed must not be deleted again by the unique_ptr, so the pointer
        // is given up.
        if (!guarda) (void)ventana.release();
    });
}

}  // namespace backup::ui
