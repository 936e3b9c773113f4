#pragma once
// Puts the installation's Qt windows behind the installation's questions; in a run without a
// user (ZEPRA_DESATENDIDO) no window opens and each question takes its window's default.
namespace startup::ui {

void instalarVentanasInstalacionQt();

}  // namespace startup::ui
