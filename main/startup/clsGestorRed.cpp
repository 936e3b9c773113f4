#include "main/startup/clsGestorRed.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "common/UTL_FIC.h"
#include "common/UTL_FINI.h"
#include "main/startup/FicherosPrograma.h"
#include "platform/App.h"
#include "platform/ErrorTrap.h"
#include "platform/FailureCause.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "runtime/Strings.h"

namespace startup {

namespace {

constexpr const char* kSeccionRed = "Configuracion Red";
constexpr int kUltimoUsuario = 9999;

// A holder's name as the table gives it may only name a file of the users folder.
bool booNombreSencillo(const std::string& p_strNombre) {
    return !p_strNombre.empty() && p_strNombre != "." && p_strNombre != ".." &&
           p_strNombre.find_first_of("/\\") == std::string::npos;
}

}  // namespace

clsGestorRed::clsGestorRed() {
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
    platform::trapShow("Crear Usuario", [&] {
        for (int slot = 1; slot <= kUltimoUsuario && !creado; ++slot) {
            char nombre[32];
            std::snprintf(nombre, sizeof nombre, "Usuario_%04d.TXT", slot);
            creado = booAbrirFicheroUsuario(nombre);
        }
    });
    // No slot could be taken: the user learns why (the folder cannot be written, every slot is
    // held, ...).
    if (!creado) {
        const int error = m_fichero.errorNumber();
        platform::MsgBox(platform::inLanguage("No se ha podido registrar este puesto en la carpeta de usuarios '",
                                              "Ezin izan da postu hau erabiltzaileen karpetan erregistratu: '") +
                             m_strCarpetaUsuarios + "'" + (error != 0 ? ": " + platform::describeErrno(error) : "") +
                             ".",
                         platform::Buttons::OK, platform::Icon::Exclamation, kTituloAplicacion);
    }
    return creado;
}

bool clsGestorRed::booAbrirFicheroUsuario(const std::string& p_strFichero) {
    std::string ruta = platform::nativePath(strRutaFicheroUsuario(p_strFichero));
    if (m_fichero.open(ruta) != platform::LockedFile::Result::Held) return false;
    // A program taking over this slot may have deleted the file between our open and our lock:
    // the lock then holds a file that no longer has the name, so the slot is not ours.
    struct stat abierto {
    }, nombrado{};
    if (::fstat(m_fichero.fd(), &abierto) != 0 || ::stat(ruta.c_str(), &nombrado) != 0 ||
        abierto.st_ino != nombrado.st_ino || abierto.st_dev != nombrado.st_dev) {
        m_fichero.close();
        return false;
    }
    m_strFicheroUsuario = p_strFichero;
    return true;
}

std::string clsGestorRed::strRutaFicheroUsuario(const std::string& p_strFichero) const {
    return UTL_FIC::strComponerRuta(m_strCarpetaUsuarios, p_strFichero);
}

bool clsGestorRed::booConectarAccesoCompartido() { return booConectar(false, false); }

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
    if (m_strBD_RED.empty()) {
        platform::MsgBox("Debe establecer la propiedad strBD_RED antes de utilizar la función booConectar");
        return false;
    }
    // Every workstation writes its locks here: the rollback journal wherever the file lies.
    if (!platform::trapQuiet([&] {
            m_dtbRed =
                platform::Database::open(m_strBD_RED, p_booExclusivo, false, platform::Database::Journal::Rollback);
        })) {
        CerrarBDRed(true);
        return false;
    }
    if (p_booExclusivo)
        BorrarBloqueosUsuario("");
    else if (!p_booConservarBloqueos)
        BorrarBloqueosUsuario(m_strFicheroUsuario);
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
    if (m_fichero.isOpen() && !m_strFicheroUsuario.empty()) {
        // Deleted while still held, so no other program takes a slot whose file is going.
        ::unlink(platform::nativePath(strRutaFicheroUsuario(m_strFicheroUsuario)).c_str());
    }
    m_fichero.close();
    m_strFicheroUsuario.clear();
}

void clsGestorRed::EjecutarIgnorando(const std::string& p_strSQL, const platform::Params& p_params) {
    if (!m_dtbRed) return;
    platform::trapIgnore([&] { m_dtbRed->execute(p_strSQL, p_params); });
}

void clsGestorRed::BorrarBloqueosUsuario(const std::string& p_strUsuario) {
    if (p_strUsuario.empty())
        EjecutarIgnorando("DELETE FROM BLOQUEOS", {});
    else
        EjecutarIgnorando("DELETE FROM BLOQUEOS WHERE USUARIO = ?", {p_strUsuario});
}

void clsGestorRed::Desbloquear(const std::string& p_strObjeto, const std::string& p_strValor) {
    if (!m_booRedHabilitada) return;
    std::string objeto = vb::trimKey(p_strObjeto), valor = vb::trimKey(p_strValor);
    if (objeto.empty() && valor.empty())
        BorrarBloqueosUsuario(m_strFicheroUsuario);
    else if (valor.empty())
        EjecutarIgnorando("DELETE FROM BLOQUEOS WHERE OBJETO = ? AND USUARIO = ?", {objeto, m_strFicheroUsuario});
    else
        EjecutarIgnorando("DELETE FROM BLOQUEOS WHERE OBJETO = ? AND VALOR = ?", {objeto, valor});
}

bool clsGestorRed::booInsertarBloqueo(const std::string& p_strObjeto, const std::string& p_strValor) {
    return platform::trapQuiet([&] {
        if (!m_dtbRed) throw vb::RuntimeError(platform::dbErrClosed, "The network database is not open.");
        m_dtbRed->execute("INSERT INTO BLOQUEOS (OBJETO, VALOR, USUARIO) VALUES (?, ?, ?)",
                          {p_strObjeto, p_strValor, m_strFicheroUsuario});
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
    std::string titular = strUsuarioBloqueo(objeto, valor);
    if (!titular.empty() && vb::trimKey(titular) == vb::trimKey(m_strFicheroUsuario)) return true;
    if (!titular.empty() && !booUsuarioEnLinea(titular)) return booInsertarBloqueo(objeto, valor);
    return false;
}

std::string clsGestorRed::strUsuarioBloqueo(const std::string& p_strObjeto, const std::string& p_strValor) {
    return platform::trapQuietOr(std::string(), [&] {
        if (!m_dtbRed) return std::string();
        return vb::CStr(
            m_dtbRed->scalar("SELECT USUARIO FROM BLOQUEOS WHERE OBJETO = ? AND VALOR = ?", {p_strObjeto, p_strValor}));
    });
}

bool clsGestorRed::booUsuarioEnLinea(const std::string& p_strUsuario) {
    m_strUsuarioenLinea.clear();
    // A name that is not a plain file name cannot be a marker file: it is never probed nor
    // deleted, and its holder counts as running.
    if (!booNombreSencillo(vb::Trim(p_strUsuario))) {
        m_strUsuarioenLinea = p_strUsuario;
        return true;
    }
    std::string ruta = platform::nativePath(strRutaFicheroUsuario(vb::Trim(p_strUsuario)));
    platform::LockedFile sonda;
    switch (sonda.open(ruta)) {
    case platform::LockedFile::Result::Busy: m_strUsuarioenLinea = p_strUsuario; return true;
    case platform::LockedFile::Result::Held:
        ::unlink(ruta.c_str());
        sonda.close();
        break;
    case platform::LockedFile::Result::Failed:
        if (sonda.errorNumber() != ENOENT) {
            m_strUsuarioenLinea = p_strUsuario;
            return true;
        }
        break;
    }
    BorrarBloqueosUsuario(p_strUsuario);
    return false;
}

}  // namespace startup
