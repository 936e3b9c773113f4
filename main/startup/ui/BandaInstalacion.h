#pragma once
// Pieces the installation windows share. The top band: a dark-blue strip with the white bold text
// "Instalación en Red" and, at its left, the suite's emblem on a white square.
#include <functional>

#include <QWidget>

class QHBoxLayout;
class QPushButton;

namespace startup::ui {

QWidget* crearBandaInstalacion(QWidget* p_padre);
// The row of "&Aceptar" (Cmd(1)) and "&Cancelar" (Cmd(2)) at the right of the window's foot;
// Cmd(0) is made by the caller. Every button of the array is named and sent to the handler.
QHBoxLayout* crearBotonesAceptarCancelar(QWidget* p_padre, QPushButton* (&p_Cmd)[3], std::function<void(int)> p_click);

}  // namespace startup::ui
