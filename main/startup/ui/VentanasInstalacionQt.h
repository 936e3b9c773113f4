#pragma once
// Puts the installation's Qt windows behind the installation's questions.
namespace startup::ui {

void instalarVentanasInstalacionQt();

}  // namespace startup::ui
