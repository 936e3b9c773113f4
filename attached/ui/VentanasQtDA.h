#pragma once
// Installs the library's Qt windows as the ones its model opens: the document's main window
// and the document list.
namespace attached::ui {

void instalarVentanasDAQt();

}  // namespace attached::ui
