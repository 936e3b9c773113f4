#pragma once
// Every Qt window service the main program's components reach through their installable
// interfaces: message boxes, screens, installation windows, filing windows and error tree, print
// preview, printer, document viewer, FTP screen and the attached documents' windows. The program
// and the tests that drive it whole install them through this one call.
namespace programa::ui {

void InstalarServiciosQt();

}  // namespace programa::ui
