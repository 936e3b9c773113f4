#pragma once
// The progress window of FTP retrievals (F_FTP's status display): a small modeless window with
// the current status text and a picture that changes when the transfer starts. Installed once
// by a program that shows windows; without it a retrieval runs silently.
#include <string>

namespace printx::ui {

void InstalarPantallaFTPQt();
// The text the window shows now; empty when no window is open.
std::string strMensajePantallaFTP();

}  // namespace printx::ui
