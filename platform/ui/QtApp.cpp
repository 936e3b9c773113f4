#include "platform/ui/QtApp.h"

#include <sys/socket.h>
#include <unistd.h>
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/ui/Colocacion.h"
#include "platform/ui/EstiloPrograma.h"

#include "platform/ui/Iconos.h"
#include "platform/ui/TextosQt.h"

namespace platform::ui {

QApplication& ensureApplication() {
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return *app;
    static int argc = 1;
    static char name[] = "zepra";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    instalarColocacion();
    prepararAplicacion();
    return *app;
}

void prepararAplicacion() {
    ponerEstiloPrograma();
    ponerIconoSuite();
    idiomaTextosQt("C");
}

namespace {

int g_aviso[2] = {-1, -1};
bool g_booTerminando = false;
std::function<void()> g_liberar;
std::function<void()> g_fin;

void alTerminar(int) {
    const char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(g_aviso[0], &byte, 1);
}

// A dialogue or box cancelled as its Cancel (Esc) would; other windows are left as they are.
void cancelar(QWidget* p_ventana) {
    if (auto* caja = qobject_cast<QMessageBox*>(p_ventana)) {
        if (QAbstractButton* escape = caja->escapeButton()) {
            escape->click();
            return;
        }
    }
    if (auto* dialogo = qobject_cast<QDialog*>(p_ventana)) dialogo->reject();
}

// The modal windows, innermost first, then the other open dialogues.
void cancelarVentanas() {
    for (int vuelta = 0; vuelta < 50; ++vuelta) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) break;
        cancelar(modal);
        if (QApplication::activeModalWidget() == modal) break;
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && qobject_cast<QDialog*>(w)) cancelar(w);
}

// What the program holds is released and the process ends at once: waits still running in
// the windows' handlers are not waited for.
void terminar() {
    if (g_liberar) {
        try {
            g_liberar();
        } catch (...) {}
    }
    if (g_fin) {
        g_fin();
        return;
    }
    std::fflush(nullptr);
    std::_Exit(0);
}

void alPedirFin() {
    char byte;
    [[maybe_unused]] ssize_t n = ::read(g_aviso[1], &byte, 1);
    if (g_booTerminando) return;
    g_booTerminando = true;
    // Should a Cancel ask something itself, the end comes all the same.
    if (!g_fin)
        std::thread([] {
            std::this_thread::sleep_for(std::chrono::seconds(3));
            std::_Exit(0);
        }).detach();
    // The windows' own Cancel runs; what would follow their answer does not.
    cancelarVentanas();
    terminar();
}

}  // namespace

bool booTerminando() { return g_booTerminando; }

void oirPeticionDeFin() {
    if (g_aviso[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_aviso) != 0) return;
    struct sigaction accion = {};
    accion.sa_handler = alTerminar;
    sigemptyset(&accion.sa_mask);
    accion.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &accion, nullptr);
    ::sigaction(SIGINT, &accion, nullptr);
}

void terminarAlPedirlo(std::function<void()> p_liberar, std::function<void()> p_fin) {
    g_liberar = std::move(p_liberar);
    g_fin = std::move(p_fin);
    g_booTerminando = false;
    static bool oyendo = false;
    oirPeticionDeFin();
    if (oyendo || g_aviso[0] < 0) return;
    oyendo = true;
    // A request that came before this point waits in the pair and is heard at the next loop.
    auto* notificador = new QSocketNotifier(g_aviso[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notificador, &QSocketNotifier::activated, [] { alPedirFin(); });
}

namespace {

// A closed window is hidden by Qt, not by its window manager (a minimized one is, spontaneously).
class FinAlCerrarse : public QObject {
public:
    explicit FinAlCerrarse(QWidget& p_ventana) : QObject(&p_ventana), m_ventana(&p_ventana) {
        p_ventana.installEventFilter(this);
    }
    bool eventFilter(QObject* p_objeto, QEvent* p_evento) override {
        if (p_objeto == m_ventana && p_evento->type() == QEvent::Hide && !p_evento->spontaneous() &&
            m_ventana->isHidden())
            // Once the close has run to its end; a window shown again at once stays.
            QTimer::singleShot(0, QCoreApplication::instance(), [ventana = m_ventana] {
                if (!ventana || ventana->isHidden()) QCoreApplication::quit();
            });
        return false;
    }

private:
    QPointer<QWidget> m_ventana;
};

}  // namespace

void terminarAlCerrarse(QWidget& p_ventana) { new FinAlCerrarse(p_ventana); }

}  // namespace platform::ui
