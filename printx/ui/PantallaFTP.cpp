/*
 * Keeps one status window for FTP retrievals and hands F_FTP three functions that show it, feed it
 * text and take it down. They share a single static record, whose window pointer decides whether
 * the labels may be touched. Showing and updating run pending events by hand, so the window can
 * repaint while the caller is still busy and has not returned to the event loop.
 */
#include "printx/ui/PantallaFTP.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include "platform/ui/Formulario.h"
#include "platform/ui/Twips.h"
#include "printx/F_FTP.h"
#include "printx/ui/IconosImpresion.h"

namespace printx::ui {

namespace {

// The labels are children of w and die with it, so they may be used only while w is set; the
// QPointer clears itself if the window is destroyed.
struct Ventana {
    QPointer<QWidget> w;
    QLabel* lblMensaje = nullptr;
    QLabel* imgProceso[2] = {nullptr, nullptr};
};

Ventana& ventana() {
    static Ventana v;
    return v;
}

void Mostrar() {
    Ventana& v = ventana();
    if (!v.w) {
        v.w = new QWidget(nullptr, Qt::Tool | Qt::WindowTitleHint);
        v.w->setWindowTitle("FTP");
        v.w->setFixedSize(platform::ui::twipsToPixels(4800), platform::ui::twipsToPixels(600));
        for (int i = 0; i < 2; ++i) {
            v.imgProceso[i] = platform::ui::nombrar(new QLabel(v.w), "imgProceso", i);
            v.imgProceso[i]->setPixmap(iconoFlecha(3, i == 1).scaled(16, 16));
            platform::ui::colocarTwips(v.imgProceso[i], 120, 150, 240, 240);
        }
        v.imgProceso[1]->hide();
        v.lblMensaje = platform::ui::nombrar(new QLabel(v.w), "lblMensaje");
        QFont f = v.lblMensaje->font();
        f.setPointSize(7);
        v.lblMensaje->setFont(f);
        platform::ui::colocarTwips(v.lblMensaje, 480, 150, 4200, 300);
    }
    v.w->show();
    QCoreApplication::processEvents();
}

void Mensaje(const std::string& p_strTexto) {
    Ventana& v = ventana();
    // An empty text leaves the last message in place, but pending events still run below.
    if (v.w && !p_strTexto.empty()) {
        // The transfer has started once it is connecting.
        if (p_strTexto.rfind("Conectando", 0) == 0) {
            v.imgProceso[0]->hide();
            v.imgProceso[1]->show();
        }
        v.lblMensaje->setText(QString::fromStdString(p_strTexto));
        v.lblMensaje->repaint();
    }
    QCoreApplication::processEvents();
}

void Descargar() {
    Ventana& v = ventana();
    // Deletion waits for the event loop, so the pointer is cleared at once and a following Mostrar
    // builds a new window.
    if (v.w) v.w->deleteLater();
    v.w = nullptr;
}

}  // namespace

void InstalarPantallaFTPQt() { F_FTP::EstablecerPantalla({Mostrar, Mensaje, Descargar}); }

std::string strMensajePantallaFTP() {
    Ventana& v = ventana();
    return v.w ? v.lblMensaje->text().toStdString() : std::string();
}

}  // namespace printx::ui
