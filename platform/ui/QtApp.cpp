#include "platform/ui/QtApp.h"

#include <sys/socket.h>
#include <unistd.h>
#include <QApplication>
#include <QSocketNotifier>
#include <csignal>

#include "platform/ui/Iconos.h"
#include "platform/ui/TextosQt.h"

namespace platform::ui {

QApplication& ensureApplication() {
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return *app;
    static int argc = 1;
    static char name[] = "zepra";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    prepararAplicacion();
    return *app;
}

void prepararAplicacion() {
    ponerIconoSuite();
    idiomaTextosQt("C");
}

namespace {

int g_aviso[2] = {-1, -1};

void alTerminar(int) {
    const char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(g_aviso[0], &byte, 1);
}

}  // namespace

void cerrarVentanasAlTerminar() {
    if (g_aviso[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_aviso) != 0) return;
    auto* notificador = new QSocketNotifier(g_aviso[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notificador, &QSocketNotifier::activated, [] {
        char byte;
        [[maybe_unused]] ssize_t n = ::read(g_aviso[1], &byte, 1);
        QApplication::closeAllWindows();
    });
    struct sigaction accion = {};
    accion.sa_handler = alTerminar;
    sigemptyset(&accion.sa_mask);
    accion.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &accion, nullptr);
    ::sigaction(SIGINT, &accion, nullptr);
}

}  // namespace platform::ui
