/*
 * Installs the Qt versions of the services and windows that the program's modules use, in one call
 * made before they are needed.
 */
#include "main/servicios/ui/ServiciosQt.h"

#include "attached/ui/VentanasQtDA.h"
#include "filing/ui/VentanasArbolQt.h"
#include "filing/ui/VentanasQt.h"
#include "help/ui/F_INTERNET.h"
#include "main/mdi/ui/Mdi.h"
#include "main/startup/ui/VentanasInstalacionQt.h"
#include "platform/ui/QtLinePrinter.h"
#include "platform/ui/QtMessageBox.h"
#include "printx/ui/B_PRINTER.h"
#include "printx/ui/F_DOC_OLM.h"
#include "printx/ui/F_PREVIEW.h"
#include "printx/ui/PantallaFTP.h"
#include "screens/ui/VentanasPantallas.h"

namespace programa::ui {

// The message box and line printer services in place are replaced, so a caller that wants the
// earlier ones back must keep them beforehand and set them again afterwards, as a test does.
void InstalarServiciosQt() {
    platform::ui::installQtMessageBox();
    // The system's printers and the PDF printer, for listings and the attached documents.
    platform::ui::installQtLinePrinter();
    screens::instalarVentanasQt();
    startup::ui::instalarVentanasInstalacionQt();
    filing::ui::InstalarVentanas();
    filing::ui::instalarVentanasArbol();
    printx::ui::InstalarVistaPreviaQt();
    printx::ui::InstalarImpresoraQt();
    printx::ui::InstalarVisorDocumentosQt();
    printx::ui::InstalarPantallaFTPQt();
    attached::ui::instalarVentanasDAQt();
    help::InstalarVentanaAyuda();
    mdi::ui::InstalarVentanaPrincipal();
}

}  // namespace programa::ui
