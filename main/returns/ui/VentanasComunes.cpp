/*
 * Helpers that place windows in the MDI area and keep them in step with stored taxpayers. A window
 * goes in through mostrarHijo, which wraps it in a frame; activarHijo and cerrarMarco later find
 * that frame through the window's parents. The other functions guard the data: a lock before
 * acting, a comparison with the record as it was read, and the passing on of a changed identifier
 * to the taxpayer instance in memory.
 */
#include "main/returns/ui/VentanasComunes.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>

#include "main/startup/ZEPRA_MAIN.h"
#include "main/startup/clsGestorRed.h"
#include "platform/MessageBox.h"
#include "platform/ui/HijosMdi.h"
#include "runtime/Strings.h"

namespace returns::ui {

namespace {

// The MDI frame that holds the widget, if any.
QMdiSubWindow* marcoDe(QWidget* p_Widget) {
    // The search starts at the widget itself, so a frame passed in is its own answer; a null
    // widget gives null.
    for (QWidget* w = p_Widget; w; w = w->parentWidget())
        if (auto* marco = qobject_cast<QMdiSubWindow*>(w)) return marco;
    return nullptr;
}

}  // namespace

QMdiSubWindow* mostrarHijo(QWidget* p_Abridor, QWidget* p_Ventana) {
    QMdiArea* area = nullptr;
    for (QWidget* w = p_Abridor; w && !area; w = w->parentWidget()) area = qobject_cast<QMdiArea*>(w);
    if (!area) {
        p_Ventana->show();
        return nullptr;
    }
    auto* marco = new QMdiSubWindow;
    marco->setAttribute(Qt::WA_DeleteOnClose, false);
    // The frame becomes the window's parent here, which is what marcoDe and cerrarMarco rely on.
    marco->setWidget(p_Ventana);
    // Guarded pointers, since either frame may be deleted while the connection below still exists.
    QPointer<QMdiSubWindow> abridor = marcoDe(p_Abridor);
    platform::ui::abrirHijo(*area, marco, abridor);
    if (abridor) {
        QPointer<QMdiSubWindow> hijo = marco;
        // With the new frame as context, the connection ends when that frame is deleted.
        QObject::connect(area, &QMdiArea::subWindowActivated, marco, [abridor, hijo](QMdiSubWindow* activa) {
            if (!activa || activa != abridor || !hijo || !hijo->isVisible()) return;
            // After the activation has run its course, so that it does not undo this one; a
            // minimized window comes back to its size, as the one the user must deal with.
            QTimer::singleShot(0, hijo, [hijo] {
                // Checked again because the window may have been closed between the activation and
                // this deferred call.
                if (!hijo || !hijo->isVisible()) return;
                platform::ui::restaurarHijo(hijo);
            });
        });
    }
    return marco;
}

void tituloGrande(QLabel* p_Titulo) {
    QFont f = p_Titulo->font();
    f.setBold(true);
    // Relative to the present size, so it is meant for one call per label: 9 points become 12, and
    // a second call would make them 15.
    f.setPointSize(f.pointSize() + 3);
    p_Titulo->setFont(f);
}

void activarHijo(QWidget* p_Ventana) {
    platform::ui::activarHijo(marcoDe(p_Ventana));
    p_Ventana->activateWindow();
}

void cerrarMarco(QWidget* p_Ventana) {
    // Looks at the direct parent only, unlike marcoDe: a widget deeper inside a window does not
    // close the frame around it.
    if (auto* marco = qobject_cast<QMdiSubWindow*>(p_Ventana->parentWidget())) marco->close();
}

bool booBloquearDeclarante(const std::string& p_strNif, const std::string& p_strIdioma,
                           const std::string& p_strTitulo) {
    namespace Z = startup::ZEPRA_MAIN;
    // Without a network manager there is no lock to take and the action goes ahead.
    if (!Z::gobjGestorRed || Z::gobjGestorRed->booBloquear("DECLARANTE", p_strNif)) return true;
    platform::MsgBox(Z::varObtenerMensaje("PAN", 19, p_strIdioma), platform::Buttons::OK, platform::Icon::Information,
                     p_strTitulo);
    return false;
}

void AvisarRegistro(int p_intCodigo, const std::string& p_strIdioma, const std::string& p_strTitulo) {
    platform::MsgBox(startup::ZEPRA_MAIN::varObtenerMensaje("PAN", p_intCodigo, p_strIdioma), platform::Buttons::OK,
                     platform::Icon::Information, p_strTitulo);
}

bool booRegistroCambiado(QWidget& p_Ventana, const std::string& p_strAhora, const std::string& p_strLeida,
                         const std::string& p_strIdioma) {
    // An empty p_strAhora means the record is gone. False is therefore also the answer after the
    // window was closed here, and only True asks the caller to read again.
    if (p_strAhora == p_strLeida) return false;
    if (!p_strAhora.empty()) return true;
    AvisarRegistro(kRegistroBorrado, p_strIdioma, p_Ventana.windowTitle().toStdString());
    p_Ventana.close();
    return false;
}

bool booCambiarNifDeclarante(const vb::Collection& p_colDeclarante, const std::string& p_strNifAnterior,
                             const std::string& p_strNifNuevo) {
    auto& objetos = *startup::ZEPRA_MAIN::gobjGestorObjetos;
    vb::Variant nif = std::string();
    objetos.RecuperarValor("DECLARANTE", "NIF", nif, p_colDeclarante);
    const std::string actual = vb::trimKey(vb::CStr(nif));
    // Tested before the old identifier, so that a second window sharing the instance also gets
    // True. With a change from A to B, an instance at B is left alone, one at A becomes B, and one
    // at C gives False.
    if (actual == vb::trimKey(p_strNifNuevo)) return true;
    if (actual != vb::trimKey(p_strNifAnterior)) return false;
    vb::Collection declarante = p_colDeclarante;  // the same instance
    objetos.AsignarValor("DECLARANTE", "NIF", vb::trimKey(p_strNifNuevo), declarante);
    return true;
}

}  // namespace returns::ui
