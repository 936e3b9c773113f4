#pragma once
// The application object of a windowed program or test: one per process, made on first use.
class QApplication;

namespace platform::ui {

QApplication& ensureApplication();

}  // namespace platform::ui
