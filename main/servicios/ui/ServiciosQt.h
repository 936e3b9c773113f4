#pragma once
// Every Qt window service the main program's components reach through their installable
// interfaces: message boxes, the line printer (the system's printers and the PDF printer),
// screens, installation windows, filing windows and error tree, print preview, printer,
// document viewer, FTP screen, the attached documents' windows and the main window that the
// start-up hands over to. The program and the tests that drive it whole install them through
// this one call.
namespace programa::ui {

void InstalarServiciosQt();

}  // namespace programa::ui
