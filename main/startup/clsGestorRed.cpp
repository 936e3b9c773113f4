#include "main/startup/clsGestorRed.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <regex>
#include <sstream>
#include <thread>
#include <vector>

#include "common/UTL_FIC.h"
#include "common/UTL_FINI.h"
#include "main/startup/FicherosPrograma.h"
#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/ErrorTrap.h"
#include "platform/FailureCause.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/MessageBox.h"
#include "platform/SharedFolder.h"
#include "platform/StopPoint.h"
#include "platform/Texts.h"
#include "runtime/Strings.h"

namespace startup {

namespace {

constexpr const char* kSeccionRed = "Configuracion Red";
constexpr int kUltimoUsuario = 9999;

// The only names a workstation writes as a holder: a marker file name of the users folder.
bool booNombreMarcador(const std::string& p_strNombre) {
    static const std::regex patron("Usuario_[0-9]{4}\\.TXT", std::regex::icase);
    return std::regex_match(p_strNombre, patron);
}

// A user's name, or its number when it has none.
std::string strNombreUsuario(uid_t p_Usuario) {
    const struct passwd* pw = ::getpwuid(p_Usuario);
    return pw ? std::string(pw->pw_name) : std::to_string(p_Usuario);
}

// A line of the program's log (its standard error) about the users folder.
void Registrar(const std::string& p_strLinea) { std::cerr << "[Red] " << p_strLinea << std::endl; }

// When a process of this machine started, in clock ticks since boot (the 22nd field of
// /proc/PID/stat): with its number it names the process whatever numbers are reused later.
// Empty when there is no such process.
std::string strInicioProceso(pid_t p_Proceso) {
    std::ifstream entrada("/proc/" + std::to_string(p_Proceso) + "/stat");
    std::string linea;
    std::getline(entrada, linea);
    const size_t cierre = linea.rfind(')');
    if (cierre == std::string::npos) return {};
    std::istringstream campos(linea.substr(cierre + 1));
    std::string campo;
    for (int n = 3; n <= 22 && campos >> campo; ++n)
        if (n == 22) return campo;
    return {};
}

// This run among every other, on any workstation: host, process with its start, and
// unpredictable bytes.
std::string strNuevaSesion() {
    return platform::computerName() + ":" + std::to_string(::getpid()) + ":" + strInicioProceso(::getpid()) + ":" +
           platform::unpredictableHex(12);
}

// The host of a run's token; empty for a token of another form. With its process and start
// when it has them (a token of an earlier version has neither).
std::string strEquipoSesion(const std::string& p_strSesion, pid_t* p_Proceso = nullptr,
                            std::string* p_strInicio = nullptr) {
    static const std::regex patron(R"(([^:]+):([0-9]+):(([0-9]+):)?[0-9a-fA-F]+)");
    std::smatch partes;
    if (!std::regex_match(p_strSesion, partes, patron)) return {};
    if (p_Proceso) *p_Proceso = static_cast<pid_t>(std::stol(partes[2].str()));
    if (p_strInicio) *p_strInicio = partes[4].str();
    return partes[1].str();
}

// A marker free to this workstation whose run is alive on this machine: its process is there,
// started when the token says.
bool booVivoEnEsteEquipo(const std::string& p_strSesion) {
    pid_t proceso = 0;
    std::string inicio;
    if (strEquipoSesion(p_strSesion, &proceso, &inicio) != platform::computerName() || inicio.empty()) return false;
    return proceso > 0 && strInicioProceso(proceso) == inicio;
}

// A token that tells by itself whether its run is alive: one of this machine with its process
// and start.
bool booSesionDeEsteEquipo(const std::string& p_strSesion) {
    std::string inicio;
    return strEquipoSesion(p_strSesion, nullptr, &inicio) == platform::computerName() && !inicio.empty();
}

// What a marker holds: its run's token on the first line, and on the second the count its
// program advances while it runs, always of the same width so that each step rewrites it in place.
std::string strContenidoMarcador(const std::string& p_strSesion, uint64_t p_lngCuenta) {
    char cuenta[32];
    std::snprintf(cuenta, sizeof cuenta, "%020llu", static_cast<unsigned long long>(p_lngCuenta));
    return p_strSesion + "\n" + cuenta + "\n";
}

// The token of a marker's contents (a marker of an earlier version holds the token alone).
std::string strSesionMarcador(const std::string& p_strContenido) {
    return p_strContenido.substr(0, p_strContenido.find('\n'));
}

// Contents of markers seen unchanged for a whole watch: their runs have ended, for a run's
// token is never used again.
std::set<std::string>& vistosParados() {
    static std::set<std::string> vistos;
    return vistos;
}

// Whether the run of a marker that this workstation can hold has ended: told by its process on
// this machine, otherwise by its contents, unchanged while watched (a running program advances
// its count every kRenovacionMarcador, whatever it is doing). The marker is read again through
// the same holder, whose lock keeps its owner's run from being replaced meanwhile.
bool booMarcadorTerminado(const platform::LockedFile& p_Marcador, const std::string& p_strContenido) {
    const std::string sesion = strSesionMarcador(p_strContenido);
    if (booSesionDeEsteEquipo(sesion)) return !booVivoEnEsteEquipo(sesion);
    if (vistosParados().count(p_strContenido)) return true;
    platform::stopPoint("red-marcador-vigilado");
    std::this_thread::sleep_for(clsGestorRed::kVigilanciaMarcador);
    if (p_Marcador.read() != p_strContenido) return false;
    vistosParados().insert(p_strContenido);
    return true;
}

}  // namespace

clsGestorRed::clsGestorRed() : m_strSesion(strNuevaSesion()) {
    m_strCarpetaUsuarios = UTL_FIC::strComponerRuta(platform::App::instance().path(), kCarpetaUsuarios);
    platform::trapIgnore([&] { LeerConfiguracionRed(); });
}

clsGestorRed::~clsGestorRed() {
    CerrarBDRed();
    CerrarFicheroUsuario();
}

bool clsGestorRed::booConectado() const { return !m_booRedHabilitada || (m_dtbRed && m_dtbRed->isOpen()); }

bool clsGestorRed::booActivo() const { return !m_booRedHabilitada || m_fichero.isOpen(); }

void clsGestorRed::LeerConfiguracionRed() {
    const std::string carpeta = platform::App::instance().path();
    for (const std::string& nombre : platform::listFolder(carpeta, "*.INI", platform::EntryKind::Files)) {
        std::string ruta = UTL_FIC::strComponerRuta(carpeta, nombre);
        std::string habilitado = vb::trimKey(UTL_FINI::strLeerINI(ruta, kSeccionRed, "Habilitado", ""));
        std::string usuarios = UTL_FINI::strLeerINI(ruta, kSeccionRed, "Carpeta Usuarios", "");
        if (habilitado == "SI" || habilitado == "NO") {
            m_booRedHabilitada = habilitado == "SI";
            if (!usuarios.empty()) m_strCarpetaUsuarios = usuarios;
            m_strFicheroConfiguracion = ruta;
            return;
        }
    }
}

bool clsGestorRed::booInicializar(std::string& p_strCarpetaUsuarios) {
    p_strCarpetaUsuarios = vb::Trim(p_strCarpetaUsuarios);
    if (!p_strCarpetaUsuarios.empty()) m_strCarpetaUsuarios = p_strCarpetaUsuarios;
    // On a network installation the workstations' users share the folder, and each may remove
    // only its own markers.
    if (platform::installation() == platform::Installation::Network) {
        // A folder found as another user made it (open to all, not sticky, a link) is refused,
        // with what is wrong; a folder that cannot be made is told by the registration below.
        std::string descripcion;
        if (!platform::trapQuiet([&] { platform::createSharedFolder(m_strCarpetaUsuarios); }, descripcion) &&
            (platform::pathExists(m_strCarpetaUsuarios) ||
             std::filesystem::is_symlink(platform::nativePath(m_strCarpetaUsuarios)))) {
            platform::MsgBox(descripcion, platform::Buttons::OK, platform::Icon::Exclamation, kTituloAplicacion);
            return false;
        }
    } else
        UTL_FIC::CrearCarpeta(m_strCarpetaUsuarios);
    if (!booCrearUsuario()) return false;
    return booActivo();
}

bool clsGestorRed::booCrearUsuario() {
    if (!m_booRedHabilitada) {
        platform::MsgBox("La Aplicación se ejecutará sin gestión de usuarios en Red." + vb::vbCrLf + vb::vbCrLf +
                             "Comprobar configuración en: '" + m_strFicheroConfiguracion + "'.",
                         platform::Buttons::OK, platform::Icon::Exclamation, kTituloAplicacion);
        return true;
    }
    bool creado = false;
    int causa = 0;  // why the folder cannot be used
    int ajenos = 0, enUso = 0;
    std::set<uid_t> duenos;  // of the other users' files met at marker names
    platform::trapShow("Crear Usuario", [&] {
        const std::string carpeta = platform::nativePath(m_strCarpetaUsuarios);
        if (!platform::isFolder(carpeta) || ::access(carpeta.c_str(), W_OK | X_OK) != 0) {
            causa = platform::isFolder(carpeta) ? errno : ENOTDIR;
            Registrar(platform::text(platform::Txt::RedCarpetaUsuariosNoSeUsa, m_strCarpetaUsuarios));
            return;
        }
        for (int slot = 1; slot <= kUltimoUsuario && !creado; ++slot) {
            char nombre[32];
            std::snprintf(nombre, sizeof nombre, "Usuario_%04d.TXT", slot);
            creado = booAbrirFicheroUsuario(nombre);
            // Why the slot was not taken: a running program holds it, or another user's file that
            // is no running program's is there.
            const std::string ruta = platform::nativePath(strRutaFicheroUsuario(nombre));
            struct stat st {};
            if (creado || ::lstat(ruta.c_str(), &st) != 0) continue;
            platform::LockedFile sonda;
            if (sonda.probe(ruta) == platform::LockedFile::Result::Busy) {
                ++enUso;
            } else if (st.st_uid != ::geteuid()) {
                ++ajenos;
                duenos.insert(st.st_uid);
            }
        }
    });
    // No slot could be taken: the user learns why (the folder cannot be written, every slot is
    // held, ...).
    if (!creado && causa == 0 && ajenos > 0 && ajenos + enUso == kUltimoUsuario)
        platform::MsgBox(strTodosOcupados(ajenos, enUso, duenos), platform::Buttons::OK, platform::Icon::Exclamation,
                         kTituloAplicacion);
    else if (!creado) {
        const int error = causa != 0 ? causa : m_fichero.errorNumber();
        platform::MsgBox(platform::text(platform::Txt::RedPuestoSinRegistrar, m_strCarpetaUsuarios) +
                             (error != 0 ? ": " + platform::describeErrno(error) : "") + ".",
                         platform::Buttons::OK, platform::Icon::Exclamation, kTituloAplicacion);
    }
    return creado;
}

// Every slot held, some or all by files of other users that this program may neither use nor
// remove: who holds them, so that an administrator can clear them.
std::string clsGestorRed::strTodosOcupados(int p_intAjenos, int p_intEnUso, const std::set<uid_t>& p_Duenos) const {
    std::string nombres;
    for (uid_t uid : p_Duenos) nombres += (nombres.empty() ? "" : ", ") + strNombreUsuario(uid);
    const std::string total = std::to_string(kUltimoUsuario), ajenos = std::to_string(p_intAjenos),
                      enUso = std::to_string(p_intEnUso);
    return p_intEnUso > 0
               ? platform::text(platform::Txt::RedPuestosOcupadosEnUso, m_strCarpetaUsuarios, total, ajenos, nombres,
                                enUso)
               : platform::text(platform::Txt::RedPuestosOcupados, m_strCarpetaUsuarios, total, ajenos, nombres);
}

// Takes a slot: its marker is a file this run creates and holds, and which holds this run's
// token. A marker left by a run that ended is replaced by a new one (its token is kept, so that
// the rows of that run go when this one connects); anything else at the name (a link, a folder,
// another user's file) is left alone and the slot skipped.
bool clsGestorRed::booAbrirFicheroUsuario(const std::string& p_strFichero) {
    PararRenovacion();
    const std::string ruta = platform::nativePath(strRutaFicheroUsuario(p_strFichero));
    std::string anterior;
    for (int intento = 0; intento < 2; ++intento) {
        switch (m_fichero.open(ruta)) {
        case platform::LockedFile::Result::Busy: return false;
        case platform::LockedFile::Result::Failed:
            Registrar(platform::text(platform::Txt::RedSeSaltaPuesto, ruta, std::strerror(m_fichero.errorNumber())));
            return false;
        case platform::LockedFile::Result::Held: break;
        }
        // A program taking over this slot may have deleted the file between our open and our
        // lock: the lock then holds a file that no longer has the name, so the slot is not ours.
        if (!m_fichero.named(ruta)) {
            m_fichero.close();
            return false;
        }
        if (m_fichero.created()) break;
        anterior = m_fichero.read();
        // A marker whose lock reached this workstation free may still be a running program's, on
        // a mount that does not carry the locks: it is replaced only when its run has ended.
        if (!booMarcadorTerminado(m_fichero, anterior)) {
            m_fichero.close();
            return false;
        }
        ::unlink(ruta.c_str());
        m_fichero.close();
    }
    if (!m_fichero.isOpen() || !m_fichero.created()) {
        m_fichero.close();
        return false;
    }
    // On a full disk the marker is held without its token: no other run takes over a held
    // marker, and rows of a run without a token are never taken over.
    m_lngCuenta = 0;
    if (!m_fichero.write(strContenidoMarcador(m_strSesion, m_lngCuenta)))
        Registrar(platform::text(platform::Txt::RedPuestoSinMarca, ruta, std::strerror(errno)));
    // Every workstation of the group must be able to probe the marker, whatever the creation
    // mask and this user's primary group; no one else reads it.
    struct stat carpeta {};
    [[maybe_unused]] const bool delGrupo = ::stat(platform::nativePath(m_strCarpetaUsuarios).c_str(), &carpeta) == 0 &&
                                           ::fchown(m_fichero.fd(), static_cast<uid_t>(-1), carpeta.st_gid) == 0;
    ::fchmod(m_fichero.fd(), 0640);
    m_strFicheroUsuario = p_strFichero;
    m_strSesionAnterior = strSesionMarcador(anterior);
    IniciarRenovacion();
    return true;
}

// The count advances in a thread of its own, so that no long work of the program (a backup, a
// filing run, a busy window) leaves the marker unchanged for longer than a watch.
void clsGestorRed::IniciarRenovacion() {
    PararRenovacion();
    m_booPararRenovacion = false;
    m_renovador = std::thread([this] {
        std::unique_lock<std::mutex> espera(m_mutexRenovacion);
        while (!m_condRenovacion.wait_for(espera, kRenovacionMarcador, [this] { return m_booPararRenovacion; })) {
            const std::string contenido = strContenidoMarcador(m_strSesion, ++m_lngCuenta);
            // Rewritten in place: a reader never sees the marker empty.
            [[maybe_unused]] ssize_t n = ::pwrite(m_fichero.fd(), contenido.data(), contenido.size(), 0);
            platform::stopPoint("marcador-renovado");
        }
    });
}

void clsGestorRed::PararRenovacion() {
    if (!m_renovador.joinable()) return;
    {
        std::lock_guard<std::mutex> guard(m_mutexRenovacion);
        m_booPararRenovacion = true;
    }
    m_condRenovacion.notify_all();
    m_renovador.join();
}

// A workstation that can take the lock of a live program's marker is on a mount whose locks do
// not reach the others: the marker's run is alive on this machine, or the marker, free to this
// workstation, changes while it is watched.
std::string clsGestorRed::strBloqueosSinAlcance(const std::string& p_strCarpetaUsuarios,
                                                std::chrono::milliseconds p_Vigilancia) {
    const std::string carpeta = platform::nativePath(p_strCarpetaUsuarios);
    auto aviso = [&](const std::string& p_strMarcador, const platform::LockedFile& p_Sonda) {
        struct stat st {};
        const std::string dueno = ::fstat(p_Sonda.fd(), &st) == 0 ? strNombreUsuario(st.st_uid) : std::string();
        return platform::text(platform::Txt::RedSinBloqueos, UTL_FIC::strCarpetaPadre(p_strCarpetaUsuarios),
                              p_strMarcador, strEquipoSesion(strSesionMarcador(p_Sonda.read())),
                              UTL_FIC::strComponerRuta(p_strCarpetaUsuarios, p_strMarcador), dueno);
    };
    struct Vigilado {
        std::string nombre, contenido;
        std::unique_ptr<platform::LockedFile> sonda;
    };
    std::vector<Vigilado> vigilados;
    if (!platform::isFolder(carpeta)) return {};
    for (const std::string& nombre : platform::listFolder(carpeta, "Usuario_*.TXT", platform::EntryKind::Files)) {
        if (!booNombreMarcador(nombre)) continue;
        auto sonda = std::make_unique<platform::LockedFile>();
        if (sonda->probe(UTL_FIC::strComponerRuta(carpeta, nombre)) != platform::LockedFile::Result::Held) continue;
        const std::string contenido = sonda->read(), sesion = strSesionMarcador(contenido);
        if (booSesionDeEsteEquipo(sesion)) {
            if (booVivoEnEsteEquipo(sesion)) return aviso(nombre, *sonda);
        } else if (!vistosParados().count(contenido)) {
            vigilados.push_back({nombre, contenido, std::move(sonda)});
        }
    }
    if (vigilados.empty()) return {};
    platform::stopPoint("red-marcador-vigilado");
    std::this_thread::sleep_for(p_Vigilancia);
    for (const Vigilado& v : vigilados) {
        if (v.sonda->read() != v.contenido) return aviso(v.nombre, *v.sonda);
        vistosParados().insert(v.contenido);
    }
    return {};
}

std::string clsGestorRed::strRutaFicheroUsuario(const std::string& p_strFichero) const {
    return UTL_FIC::strComponerRuta(m_strCarpetaUsuarios, p_strFichero);
}

// Back from exclusive access the workstation keeps the locks it held before it: the windows that
// took them are still open, and another workstation must not take those items meanwhile.
bool clsGestorRed::booConectarAccesoCompartido() { return booConectar(false, m_booExclusivo); }

bool clsGestorRed::booConectarAccesoExclusivo() {
    if (!m_booRedHabilitada) return true;
    if (booConectar(true, true)) return true;
    // Back to shared access with the locks this program held before asking.
    booConectar(false, true);
    return false;
}

bool clsGestorRed::booConectar(bool p_booExclusivo, bool p_booConservarBloqueos) {
    if (!m_booRedHabilitada) return true;
    if (!booActivo()) {
        platform::MsgBox("No se puede conectar si el usuario no está dado de alta.", platform::Buttons::OK,
                         platform::Icon::Information);
        return false;
    }
    CerrarBDRed(p_booConservarBloqueos);
    m_booExclusivo = false;
    if (m_strBD_RED.empty()) {
        platform::MsgBox("Debe establecer la propiedad strBD_RED antes de utilizar la función booConectar");
        return false;
    }
    // Every workstation writes its locks here: the rollback journal wherever the file lies.
    platform::Failure fallo;
    if (!platform::trapQuiet(
            [&] {
                m_dtbRed =
                    platform::Database::open(m_strBD_RED, p_booExclusivo, false, platform::Database::Journal::Rollback);
            },
            fallo)) {
        CerrarBDRed(true);
        // A file that cannot be opened as it is (a link or FIFO planted at its name or beside it,
        // no database) is told here, naming it; the rest is the caller's to tell.
        m_booBloqueada = fallo.number != platform::dbErrPermission && fallo.number != platform::dbErrNotDatabase;
        if (!m_booBloqueada) platform::MsgBox(fallo.description, platform::Buttons::OK, platform::Icon::Critical);
        return false;
    }
    m_booBloqueada = false;
    if (!booPrepararTabla()) {
        CerrarBDRed(true);
        return false;
    }
    // Alone on the database, every lock but this run's own is left by a program that ended.
    if (p_booExclusivo)
        EjecutarIgnorando("DELETE FROM BLOQUEOS WHERE NOT (USUARIO = ? AND SESION = ?)",
                          {m_strFicheroUsuario, m_strSesion});
    else if (!p_booConservarBloqueos)
        BorrarBloqueosPuesto();
    m_booExclusivo = p_booExclusivo;
    return true;
}

void clsGestorRed::CerrarBDRed(bool p_booConservarBloqueos) {
    if (!p_booConservarBloqueos) Desbloquear("", "");
    if (m_dtbRed) {
        platform::trapIgnore([&] { m_dtbRed->close(); });
        m_dtbRed.reset();
    }
}

void clsGestorRed::CerrarFicheroUsuario() {
    PararRenovacion();
    const std::string ruta = platform::nativePath(strRutaFicheroUsuario(m_strFicheroUsuario));
    // Deleted while still held, so no other program takes a slot whose file is going; a marker
    // that another run made after ours was deleted stays its own.
    if (m_fichero.isOpen() && !m_strFicheroUsuario.empty() && m_fichero.named(ruta)) ::unlink(ruta.c_str());
    m_fichero.close();
    m_strFicheroUsuario.clear();
}

void clsGestorRed::EjecutarIgnorando(const std::string& p_strSQL, const platform::Params& p_params) {
    if (!m_dtbRed) return;
    platform::trapIgnore([&] { m_dtbRed->execute(p_strSQL, p_params); });
}

// The token column joins the table of a network database made before workstations kept one.
bool clsGestorRed::booPrepararTabla() {
    return platform::trapQuiet([&] {
        auto rs = m_dtbRed->query("SELECT COUNT(*) FROM pragma_table_info('BLOQUEOS') WHERE name = 'SESION'");
        if (vb::CLng(rs->value(0)) == 0)
            m_dtbRed->execute("ALTER TABLE BLOQUEOS ADD COLUMN SESION TEXT NOT NULL DEFAULT ''", {});
    });
}

void clsGestorRed::BorrarBloqueosUsuario(const std::string& p_strUsuario, const std::string& p_strSesion) {
    if (p_strUsuario.empty())
        EjecutarIgnorando("DELETE FROM BLOQUEOS", {});
    else
        EjecutarIgnorando("DELETE FROM BLOQUEOS WHERE USUARIO = ? AND SESION = ?", {p_strUsuario, p_strSesion});
}

// The rows under this program's slot that no running workstation can own: its own, those of the
// run whose marker it replaced, and those of programs that kept no token.
void clsGestorRed::BorrarBloqueosPuesto() {
    EjecutarIgnorando("DELETE FROM BLOQUEOS WHERE USUARIO = ? AND SESION IN (?, ?, '')",
                      {m_strFicheroUsuario, m_strSesion, m_strSesionAnterior});
}

void clsGestorRed::Desbloquear(const std::string& p_strObjeto, const std::string& p_strValor) {
    if (!m_booRedHabilitada) return;
    std::string objeto = vb::trimKey(p_strObjeto), valor = vb::trimKey(p_strValor);
    if (objeto.empty() && valor.empty())
        BorrarBloqueosUsuario(m_strFicheroUsuario, m_strSesion);
    else if (valor.empty())
        EjecutarIgnorando("DELETE FROM BLOQUEOS WHERE OBJETO = ? AND USUARIO = ? AND SESION = ?",
                          {objeto, m_strFicheroUsuario, m_strSesion});
    else
        EjecutarIgnorando("DELETE FROM BLOQUEOS WHERE OBJETO = ? AND VALOR = ?", {objeto, valor});
}

bool clsGestorRed::booInsertarBloqueo(const std::string& p_strObjeto, const std::string& p_strValor) {
    return platform::trapQuiet([&] {
        if (!m_dtbRed) throw vb::RuntimeError(platform::dbErrClosed, "The network database is not open.");
        m_dtbRed->execute("INSERT INTO BLOQUEOS (OBJETO, VALOR, USUARIO, SESION) VALUES (?, ?, ?, ?)",
                          {p_strObjeto, p_strValor, m_strFicheroUsuario, m_strSesion});
    });
}

bool clsGestorRed::booBloquear(const std::string& p_strObjeto, const std::string& p_strValor) {
    if (!m_booRedHabilitada) return true;
    std::string objeto = vb::trimKey(p_strObjeto), valor = vb::trimKey(p_strValor);
    if (objeto.empty()) {
        platform::MsgBox("Debe especificar el Objeto que desea bloquear.", platform::Buttons::OK,
                         platform::Icon::Exclamation, "Red");
        return false;
    }
    if (valor.empty()) valor.assign(1, '-');
    if (booInsertarBloqueo(objeto, valor)) return true;
    std::string titular, sesion;
    strUsuarioBloqueo(objeto, valor, titular, sesion);
    if (titular.empty()) return false;
    // Ours only when this run wrote it: another run in the same slot is another workstation.
    if (vb::trimKey(titular) == vb::trimKey(m_strFicheroUsuario) && sesion == m_strSesion) return true;
    if (!booUsuarioEnLinea(titular, sesion)) return booInsertarBloqueo(objeto, valor);
    return false;
}

void clsGestorRed::strUsuarioBloqueo(const std::string& p_strObjeto, const std::string& p_strValor,
                                     std::string& p_strUsuario, std::string& p_strSesion) {
    p_strUsuario.clear();
    p_strSesion.clear();
    platform::trapQuiet([&] {
        if (!m_dtbRed) return;
        auto rs = m_dtbRed->query("SELECT USUARIO, SESION FROM BLOQUEOS WHERE OBJETO = ? AND VALOR = ?",
                                  {p_strObjeto, p_strValor});
        if (rs->eof()) return;
        p_strUsuario = vb::CStr(rs->value(0));
        p_strSesion = vb::CStr(rs->value(1));
    });
}

// A holder has ended only when that is shown: its marker is there, free, and holds the token
// of its rows (or its rows, of a program that kept no token, find no marker). A holder's name
// that is no marker name was written by no workstation, and names no file to look at.
bool clsGestorRed::booUsuarioEnLinea(const std::string& p_strUsuario, const std::string& p_strSesion) {
    m_strUsuarioenLinea.clear();
    const std::string nombre = vb::Trim(p_strUsuario);
    if (!booNombreMarcador(nombre)) {
        Registrar(platform::text(platform::Txt::RedBloqueosRetirados, p_strUsuario));
        BorrarBloqueosUsuario(p_strUsuario, p_strSesion);
        return false;
    }
    const std::string ruta = platform::nativePath(strRutaFicheroUsuario(nombre));
    platform::LockedFile sonda;
    bool terminado = false;
    switch (sonda.probe(ruta)) {
    case platform::LockedFile::Result::Busy: break;
    case platform::LockedFile::Result::Held: {
        const std::string contenido = sonda.read();
        terminado = strSesionMarcador(contenido) == p_strSesion && booMarcadorTerminado(sonda, contenido);
        // Removed while the shared lock keeps any new holder out; in a shared folder only its
        // owner may remove it, and another user's dead marker stays for its owner to replace.
        if (terminado && sonda.named(ruta)) ::unlink(ruta.c_str());
        break;
    }
    case platform::LockedFile::Result::Failed: terminado = sonda.errorNumber() == ENOENT && p_strSesion.empty(); break;
    }
    if (!terminado) {
        m_strUsuarioenLinea = p_strUsuario;
        return true;
    }
    BorrarBloqueosUsuario(p_strUsuario, p_strSesion);
    return false;
}

}  // namespace startup
