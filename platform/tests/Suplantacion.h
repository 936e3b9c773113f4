#pragma once
// What a colleague of the office group can do to a run in a folder that is not sticky, done at a
// moment the run stops at (platform/StopPoint.h): every work folder of the run there is renamed,
// and at its name goes a link to a folder of the colleague's whose "_TmpCs", and every name the
// run had inside, are links into the victim's private folder. The run goes on afterwards; the
// test then looks at what reached the private folder.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/MessageBox.h"
#include "platform/WorkFolder.h"
#include "platform/tests/TestDir.h"

namespace platform::testing {

// The digest of every entry of a folder, by name ("" for what is no plain file).
inline std::map<std::string, std::string> huellaDe(const std::string& carpeta) {
    std::map<std::string, std::string> r;
    for (const auto& e : std::filesystem::directory_iterator(carpeta))
        r[e.path().filename()] = e.is_regular_file() && !e.is_symlink() ? md5sum(e.path()) : "";
    return r;
}

// Swaps the work folders of `compartida` for links into `ajena`, whose entries point into
// `privada` (its first plain file for each file's name, the folder itself for "_TmpCs" and every
// folder's name). The names the work folders were given.
inline std::vector<std::string> suplantarCarpetasDeTrabajo(const std::string& compartida, const std::string& ajena,
                                                           const std::string& privada) {
    namespace fs = std::filesystem;
    std::string fichero;
    for (const auto& e : fs::directory_iterator(privada))
        if (e.is_regular_file() && fichero.empty()) fichero = e.path();
    std::vector<std::string> robadas;
    for (const auto& e : fs::directory_iterator(compartida)) {
        const std::string nombre = e.path().filename();
        if (!nombre.starts_with("zepra-") || e.is_symlink() || !e.is_directory()) continue;
        const std::string suya = ajena + "/" + std::to_string(robadas.size());
        fs::create_directories(suya);
        fs::create_directory_symlink(privada, suya + "/_TmpCs");
        for (const auto& dentro : fs::directory_iterator(e.path())) {
            const std::string n = dentro.path().filename();
            if (n != "_TmpCs") fs::create_symlink(dentro.is_directory() ? privada : fichero, suya + "/" + n);
        }
        const std::string robada = compartida + "/robada-" + std::to_string(robadas.size());
        fs::rename(e.path(), robada);
        fs::create_directory_symlink(suya, e.path());
        robadas.push_back(robada);
    }
    return robadas;
}

// How a run stopped at a moment ended once its work folders were swapped there.
struct RunSuplantada {
    bool alcanzada = false;  // the run reached the moment
    bool correcta = false;   // the operation answered success
    std::string mensajes;    // the boxes it showed, one a line
    std::vector<std::string> robadas;
};

// Runs the operation in a process of its own that stops at the moment, swaps the work folders of
// `compartida` then and lets it go on. The operation answers success; the boxes are recorded.
inline RunSuplantada suplantarEn(const std::string& momento, const std::string& compartida, const std::string& ajena,
                                 const std::string& privada, const std::string& notas,
                                 const std::function<bool()>& operacion) {
    RunSuplantada r;
    const std::string aviso = notas + "/parada", salida = notas + "/salida";
    std::filesystem::remove(aviso);
    std::filesystem::remove(salida);
    const pid_t hijo = ::fork();
    if (hijo < 0) return r;
    if (hijo == 0) {
        ::setenv("ZEPRA_PARADA", momento.c_str(), 1);
        ::setenv("ZEPRA_PARADA_ACCION", "stop", 1);
        ::setenv("ZEPRA_PARADA_AVISO", aviso.c_str(), 1);
        bool ok = false;
        std::string texto;
        {
            ScopedMessageRecorder rec;
            ok = operacion();
            for (const auto& b : rec.boxes()) texto += b.title + ": " + b.text + "\n";
        }
        endRunFolders();
        writeFile(salida, (ok ? "1\n" : "0\n") + texto);
        ::_exit(0);
    }
    int estado = 0;
    ::waitpid(hijo, &estado, WUNTRACED);
    if (WIFSTOPPED(estado)) {
        r.alcanzada = true;
        r.robadas = suplantarCarpetasDeTrabajo(compartida, ajena, privada);
        ::kill(hijo, SIGCONT);
        ::waitpid(hijo, &estado, 0);
    }
    const std::string out = std::filesystem::exists(salida) ? readFile(salida) : std::string();
    r.correcta = out.starts_with("1\n");
    r.mensajes = out.size() > 2 ? out.substr(2) : std::string();
    return r;
}

}  // namespace platform::testing
