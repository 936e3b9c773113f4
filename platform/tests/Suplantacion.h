#pragma once
// What a colleague of the office group can do to a run in a folder that is not sticky, done at a
// moment the run stops at (platform/StopPoint.h): every work folder of the run there is renamed,
// and at its name goes a link to a folder of the colleague's whose "_TmpCs", and every name the
// run had inside, are links into the victim's private folder. The run goes on afterwards; the
// test then looks at what reached the private folder.
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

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
// `privada` (the folder itself for "_TmpCs" and every folder's name, its database ZEPRAW11.MDB for
// every file's name the swapper can see inside: none in a folder of another user's). The names
// the work folders were given.
inline std::vector<std::string> suplantarCarpetasDeTrabajo(const std::string& compartida, const std::string& ajena,
                                                           const std::string& privada) {
    namespace fs = std::filesystem;
    const std::string fichero = privada + "/ZEPRAW11.MDB";
    std::vector<std::string> robadas;
    for (const auto& e : fs::directory_iterator(compartida)) {
        const std::string nombre = e.path().filename();
        if (!nombre.starts_with("zepra-") || e.is_symlink() || !e.is_directory()) continue;
        const std::string suya = ajena + "/" + std::to_string(robadas.size());
        fs::create_directories(suya);
        fs::create_directory_symlink(privada, suya + "/_TmpCs");
        std::error_code ec;
        for (auto dentro = fs::directory_iterator(e.path(), ec); !ec && dentro != fs::directory_iterator();
             dentro.increment(ec)) {
            const std::string n = dentro->path().filename();
            if (n != "_TmpCs") fs::create_symlink(dentro->is_directory() ? privada : fichero, suya + "/" + n);
        }
        const std::string robada = compartida + "/robada-" + std::to_string(robadas.size());
        fs::rename(e.path(), robada);
        fs::create_directory_symlink(suya, e.path());
        robadas.push_back(robada);
    }
    return robadas;
}

// Swaps the file at `nombre` for a link to `privado`, as a colleague of the group can in a folder
// that is not sticky: the file is renamed beside it ("robada-0") and the link made at its name.
// The name the file was given.
inline std::vector<std::string> suplantarNombre(const std::string& nombre, const std::string& privado) {
    namespace fs = std::filesystem;
    const std::string robada = fs::path(nombre).parent_path() / "robada-0";
    fs::rename(nombre, robada);
    fs::create_symlink(privado, nombre);
    return {robada};
}

// How a run stopped at a moment ended once its work folders were swapped there.
struct RunSuplantada {
    bool alcanzada = false;  // the run reached the moment
    bool correcta = false;   // the operation answered success
    std::string mensajes;    // the boxes it showed, one a line
    std::vector<std::string> robadas;
};

// Runs the operation in a process of its own that stops at the moment, makes the swap then (which
// gives the names it gave what it moved) and lets it go on. The operation answers success; the
// boxes are recorded. comoVictima and comoColega, when given, make the operation's process and the
// process that swaps two users' (notas is then a folder both may write).
inline RunSuplantada suplantarConEn(const std::string& momento, const std::string& notas,
                                    const std::function<bool()>& operacion,
                                    const std::function<std::vector<std::string>()>& suplantar,
                                    const std::function<void()>& comoVictima = {},
                                    const std::function<void()>& comoColega = {}) {
    RunSuplantada r;
    const std::string aviso = notas + "/parada", salida = notas + "/salida", lista = notas + "/robadas";
    for (const std::string& f : {aviso, salida, lista}) std::filesystem::remove(f);
    const pid_t hijo = ::fork();
    if (hijo < 0) return r;
    if (hijo == 0) {
        if (comoVictima) comoVictima();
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
        // The swap, in a process of the colleague's when there is one.
        const pid_t colega = comoColega ? ::fork() : 0;
        if (colega == 0) {
            if (comoColega) comoColega();
            std::string nombres;
            for (const std::string& n : suplantar()) nombres += n + "\n";
            writeFile(lista, nombres);
            if (comoColega) ::_exit(0);
        }
        if (colega > 0) ::waitpid(colega, nullptr, 0);
        const std::string nombres = std::filesystem::exists(lista) ? readFile(lista) : std::string();
        for (size_t a = 0, b; (b = nombres.find('\n', a)) != std::string::npos; a = b + 1)
            r.robadas.push_back(nombres.substr(a, b - a));
        ::kill(hijo, SIGCONT);
        ::waitpid(hijo, &estado, 0);
    }
    const std::string out = std::filesystem::exists(salida) ? readFile(salida) : std::string();
    r.correcta = out.starts_with("1\n");
    r.mensajes = out.size() > 2 ? out.substr(2) : std::string();
    return r;
}

// The same, swapping the work folders of `compartida` (suplantarCarpetasDeTrabajo).
inline RunSuplantada suplantarEn(const std::string& momento, const std::string& compartida, const std::string& ajena,
                                 const std::string& privada, const std::string& notas,
                                 const std::function<bool()>& operacion, const std::function<void()>& comoVictima = {},
                                 const std::function<void()>& comoColega = {}) {
    return suplantarConEn(
        momento, notas, operacion, [&] { return suplantarCarpetasDeTrabajo(compartida, ajena, privada); }, comoVictima,
        comoColega);
}

// Two users of one office group, made for the test and removed after it: the victim and a
// colleague, whose primary group is the office's, or (gruposPropios) each its own, the office
// group one more of theirs, as the usual setup makes them. motivo says why they could not be made
// (not the administrator, no useradd).
struct UsuariosDeOficina {
    std::string grupo, victima, colega, motivo;
    uid_t uidVictima = 0, uidColega = 0;
    gid_t gid = 0;  // the office group
    explicit UsuariosDeOficina(bool gruposPropios = false) {
        if (::geteuid() != 0) {
            motivo = "not run as the administrator: no users can be made";
            return;
        }
        const std::string n = std::to_string(::getpid());
        grupo = "zof" + n, victima = "zvi" + n, colega = "zco" + n;
        const std::string alta = gruposPropios ? "useradd -M -U -G " + grupo + " " : "useradd -M -N -g " + grupo + " ";
        const std::string hechos =
            capture("groupadd " + grupo + " && " + alta + victima + " && " + alta + colega + " && echo hechos 2>&1");
        const group* g = ::getgrnam(grupo.c_str());
        if (g) gid = g->gr_gid;
        const passwd* v = ::getpwnam(victima.c_str());
        if (v) uidVictima = v->pw_uid;
        const passwd* c = ::getpwnam(colega.c_str());
        if (c) uidColega = c->pw_uid;
        if (hechos.find("hechos") == std::string::npos || !v || !c || !g) motivo = "useradd failed: " + hechos;
    }
    ~UsuariosDeOficina() {
        if (!grupo.empty())
            capture("userdel " + victima + " 2>&1; userdel " + colega + " 2>&1; groupdel " + victima +
                    " 2>&1; groupdel " + colega + " 2>&1; groupdel " + grupo + " 2>&1");
    }
    UsuariosDeOficina(const UsuariosDeOficina&) = delete;
    UsuariosDeOficina& operator=(const UsuariosDeOficina&) = delete;
    // Makes this process the user's, in its primary group and the office group alone (the
    // administrator's rights gone).
    void ser(uid_t uid) const {
        const passwd* pw = ::getpwuid(uid);
        const gid_t grupos[2] = {pw ? pw->pw_gid : gid, gid};
        if (!pw || ::setgroups(grupos[0] == gid ? 1 : 2, grupos) != 0 || ::setgid(grupos[0]) != 0 || ::setuid(uid) != 0)
            ::_exit(3);
    }
    // Gives the file or folder to the user and the office group, with that mode.
    bool darA(const std::string& ruta, uid_t uid, mode_t modo) const {
        return ::chown(ruta.c_str(), uid, gid) == 0 && ::chmod(ruta.c_str(), modo) == 0;
    }
};

}  // namespace platform::testing
