#pragma once
// Installs the screens component's Qt windows for its manager: the start-up window F_INICIO,
// the pick list F_LISTA and the screen's size. A windowed program calls it once at start-up.
namespace screens {

void instalarVentanasQt();

}  // namespace screens
