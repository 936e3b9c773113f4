/*
 * Supplies the filing manager with its Qt windows through the VentanasPresentacion interface.
 * InstalarVentanas registers one shared object; the manager then asks it for windows, which come
 * back as shared pointers to interfaces, or has it run a short-lived dialog to its end. Apart from
 * the selection window, which is tied to its manager, the windows are handed out as constructed,
 * and the caller fills them in.
 */
#include "filing/ui/VentanasQt.h"

#include "filing/ui/F_AVISOFORMAPAGO.h"
#include "filing/ui/F_CAMBIARFP.h"
#include "filing/ui/F_IMPRESORA.h"
#include "filing/ui/F_MOSTRAR.h"
#include "filing/ui/F_NORTELO.h"
#include "filing/ui/F_SELECCION.h"
#include "filing/ui/frmProgreso.h"
#include "platform/ui/Hourglass.h"

#include <QApplication>
#include <QThread>

namespace filing::ui {

namespace {

// The run's progress on frmProgreso, loaded at the first showing.
class ProgresoQt : public Progreso {
public:
    void strTitulo(const std::string& p_str) override { m_ventana.strTitulo(p_str); }
    void strCancelar(const std::string& p_str) override { m_ventana.strCancelar(p_str); }
    // Increment and total are plain fields of the base, copied to the window only here. A value
    // changed after Show does not reach the window until Show is called again.
    void Show() override {
        m_ventana.lngIncremento(lngIncremento);
        m_ventana.lngTotal(lngTotal);
        m_ventana.Show();
    }
    void Avanzar(const std::string& p_strMensaje) override { m_ventana.Avanzar(p_strMensaje); }
    void Descargar() override { m_ventana.Descargar(); }
    void Visible(bool p_booVisible) override {
        // Before the window is loaded the request is dropped, not remembered: hiding it then has
        // no effect on a later Show.
        if (m_ventana.booCargado()) m_ventana.setVisible(p_booVisible);
    }

private:
    frmProgreso m_ventana;
};

}  // namespace

std::shared_ptr<ParametrosImpresion> VentanasQt::NuevaImpresora() { return std::make_shared<F_IMPRESORA>(); }

void VentanasQt::MostrarFichero(const std::string& p_strFichero, const std::string& p_strTitulo) {
    // The viewer lives only for this call, so title, file and text style are set before Mostrar.
    F_MOSTRAR visor;
    visor.strTitulo = p_strTitulo;
    visor.strFichero = p_strFichero;
    visor.EstiloTexto();
    visor.Mostrar();
}

bool VentanasQt::booConectarNortelo(const std::string& p_strIdioma, const std::string& p_strMensajePregunta,
                                    const std::string& p_strMensajeCheck, const std::string& p_strMensajeAviso,
                                    const std::string& p_strFicheroConfiguracion) {
    F_NORTELO ventana;
    return ventana.booConectarNortelo(p_strIdioma, p_strMensajePregunta, p_strMensajeCheck, p_strMensajeAviso,
                                      p_strFicheroConfiguracion);
}

void VentanasQt::Ocupado(bool p_booOcupado) { platform::ui::Hourglass(p_booOcupado); }

std::shared_ptr<VentanaSeleccion> VentanasQt::NuevaSeleccion(clsGesPresentacion& p_objGesPresentacion) {
    auto ventana = std::make_shared<F_SELECCION>();
    // The window keeps a bare pointer, so the manager must outlive it. It is set here because the
    // window's load needs it.
    ventana->objGesPresentacion = &p_objGesPresentacion;
    return ventana;
}

void VentanasQt::Esperar(int p_intMilisegundos) {
    // The sleep blocks the calling thread: with 500, no events are handled there for half a
    // second. Pending ones run afterwards, so their handlers may execute before this call returns.
    QThread::msleep(static_cast<unsigned long>(p_intMilisegundos));
    QApplication::processEvents();
}

std::shared_ptr<Progreso> VentanasQt::NuevoProgreso() { return std::make_shared<ProgresoQt>(); }

std::shared_ptr<VentanaFormaPago> VentanasQt::NuevoCambiarFP() { return std::make_shared<F_CAMBIARFP>(); }

std::shared_ptr<VentanaFormaPago> VentanasQt::NuevoAvisoCartaPago() { return std::make_shared<F_AVISOFORMAPAGO>(); }

void InstalarVentanas() { setVentanasPresentacion(std::make_shared<VentanasQt>()); }

}  // namespace filing::ui
