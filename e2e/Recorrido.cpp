#include "e2e/Recorrido.h"

#include <sys/stat.h>

#include <cstdlib>
#include <set>

#include "main/servicios/ui/ServiciosQt.h"
#include "platform/App.h"
#include "platform/ui/QtApp.h"

namespace e2e {

namespace {

// What the programs write into their folder while they run: a copy of a folder that has been
// used holds none of it, so the journey starts on a folder as the build lays it down.
bool esDeEjecucion(const fs::path& p_Ruta) {
    static const std::set<std::string> nombres = {"ZEPRA_2011.ini", "ZEPRA_2011.qsv", "_Usuarios", "PDF",
                                                  "_bak",           "_HTML",          "_TmpCs"};
    const std::string nombre = p_Ruta.filename().string();
    if (nombres.count(nombre)) return true;
    for (const char* fin : {"-wal", "-shm", ".TXT"})
        if (nombre.size() > 4 && nombre.ends_with(fin)) return true;
    return false;
}

void copiarCarpeta(const fs::path& p_Origen, const fs::path& p_Destino) {
    fs::create_directories(p_Destino);
    for (const auto& e : fs::directory_iterator(p_Origen)) {
        if (esDeEjecucion(e.path())) continue;
        const fs::path destino = p_Destino / e.path().filename();
        if (e.is_directory())
            copiarCarpeta(e.path(), destino);
        else
            fs::copy_file(e.path(), destino, fs::copy_options::overwrite_existing);
    }
}

}  // namespace

Escenario::Escenario() {
    // The usual mask of a desktop session: the programs choose their own.
    ::umask(022);
    platform::ui::ensureApplication();
    copiarCarpeta(ZEPRA_APP_DIR, programa);
    // The first working database as the build makes it: the empty template.
    fs::copy_file(programa + "/ZEPRAW11VB.mdb", programa + "/ZEPRAW11.MDB", fs::copy_options::overwrite_existing);
    if (const char* h = std::getenv("HOME")) m_home = h, m_habiaHome = true;
    ::setenv("HOME", dir.path().c_str(), 1);
    ::setenv("ZEPRA_PROGRAM_DIR", programa.c_str(), 1);
    platform::App::instance().path(programa);
    programa::ui::InstalarServiciosQt();
    // The boxes are the recorder's: the Qt boxes would wait for a user.
    m_cajasAnteriores = platform::setMessageBoxService(cajasGrabadas);
}

Escenario::~Escenario() {
    platform::setMessageBoxService(m_cajasAnteriores);
    ::unsetenv("ZEPRA_PROGRAM_DIR");
    if (m_habiaHome)
        ::setenv("HOME", m_home.c_str(), 1);
    else
        ::unsetenv("HOME");
}

std::vector<platform::Box> Escenario::cajasNuevas() { return std::exchange(cajasGrabadas->boxes, {}); }

fs::path Escenario::carpetaFotos() { return fs::path(ZEPRA_APP_DIR).parent_path() / "screens"; }

void Escenario::foto(QWidget& p_Ventana, const std::string& p_strNombre) {
    fs::create_directories(carpetaFotos());
    QApplication::processEvents();
    EXPECT_TRUE(platform::ui::saveWindowPng(p_Ventana, (carpetaFotos() / (p_strNombre + ".png")).string()))
        << p_strNombre;
}

}  // namespace e2e
