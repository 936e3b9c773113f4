#include "filing/RegistroPresentacion.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

#include "common/UTL_FIC.h"
#include "platform/FailureCause.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/TextFile.h"
#include "platform/Texts.h"
#include "platform/WorkFolder.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"

namespace filing {

namespace {

const char* const kCarpeta = "Presentaciones";
const size_t kTamanoMaximo = 8u << 20;  // a record of a hundred returns and its error file's lines fit

// The record's text: one "KEY=value" a line, the returns and the error file's lines one a line
// in their order.
struct Contenido {
    std::string tipo, errores, internet, apartado, recogida;
    bool marcadas = false;
    std::vector<std::string> declaraciones, lineas;

    std::string texto() const {
        std::string t = "TIPO=" + tipo + "\nERRORES=" + errores + "\nINTERNET=" + internet + "\nAPARTADO=" + apartado +
                        "\nMARCADAS=" + (marcadas ? "S" : "N") + "\n";
        for (const std::string& d : declaraciones) t += "DECLARACION=" + d + "\n";
        if (!recogida.empty()) t += "RECOGIDA=" + recogida + "\n";
        for (const std::string& l : lineas) t += "LINEA=" + l + "\n";
        return t;
    }
    static Contenido leer(const std::string& p_strTexto) {
        Contenido c;
        size_t inicio = 0;
        while (inicio < p_strTexto.size()) {
            size_t fin = p_strTexto.find('\n', inicio);
            if (fin == std::string::npos) fin = p_strTexto.size();
            const std::string linea = p_strTexto.substr(inicio, fin - inicio);
            inicio = fin + 1;
            const size_t igual = linea.find('=');
            if (igual == std::string::npos) continue;
            const std::string clave = linea.substr(0, igual), valor = linea.substr(igual + 1);
            if (clave == "TIPO") c.tipo = valor;
            if (clave == "ERRORES") c.errores = valor;
            if (clave == "INTERNET") c.internet = valor;
            if (clave == "APARTADO") c.apartado = valor;
            if (clave == "MARCADAS") c.marcadas = valor == "S";
            if (clave == "DECLARACION") c.declaraciones.push_back(valor);
            if (clave == "RECOGIDA") c.recogida = valor;
            if (clave == "LINEA") c.lineas.push_back(valor);
        }
        return c;
    }
};

const char* nombreEstado(PresentacionInterrumpida::Fichero p_Estado) {
    using F = PresentacionInterrumpida::Fichero;
    switch (p_Estado) {
    case F::Devuelto: return "DEVUELTO";
    case F::Quitado: return "QUITADO";
    case F::NoDevuelto: return "NODEVUELTO";
    case F::Ninguno: break;
    }
    return "NINGUNO";
}

PresentacionInterrumpida::Fichero estadoDe(const std::string& p_strNombre) {
    using F = PresentacionInterrumpida::Fichero;
    if (p_strNombre == "DEVUELTO") return F::Devuelto;
    if (p_strNombre == "QUITADO") return F::Quitado;
    if (p_strNombre == "NODEVUELTO") return F::NoDevuelto;
    return F::Ninguno;
}

bool escribir(platform::LockedFile& p_Fichero, const Contenido& p_Contenido) {
    return p_Fichero.write(p_Contenido.texto()) && ::fdatasync(p_Fichero.fd()) == 0;
}

// The folder of a kept file, opened without following a link and taken only when it is a private
// folder of this user's (a work folder); -1 otherwise.
int abrirCarpetaApartado(const std::string& p_strApartado) {
    const std::string carpeta = UTL_FIC::strExtraerRuta(p_strApartado, true);
    const int fd = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) {
        ::close(fd);
        errno = EPERM;
        return -1;
    }
    return fd;
}

std::string nombreDe(const std::string& p_strRuta) { return UTL_FIC::strExtraerNombreFichero(p_strRuta); }

// Puts a killed run's kept file back under the internet file's name. A kept file that is no
// longer there was put back already, or never moved: the earlier file is under its name.
PresentacionInterrumpida::Fichero devolver(const std::string& p_strApartado, const std::string& p_strInternet) {
    using F = PresentacionInterrumpida::Fichero;
    const int fd = abrirCarpetaApartado(p_strApartado);
    if (fd < 0) return errno == ENOENT ? F::Devuelto : F::NoDevuelto;
    struct stat st {};
    F estado = F::Devuelto;
    const std::string nombre = nombreDe(p_strApartado);
    if (::fstatat(fd, nombre.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        estado = S_ISREG(st.st_mode) &&
                         ::renameat(fd, nombre.c_str(), AT_FDCWD, platform::nativePath(p_strInternet).c_str()) == 0
                     ? F::Devuelto
                     : F::NoDevuelto;
    ::close(fd);
    // The killed run's work folder, now empty of what mattered, goes with the sweep of its folder.
    if (estado == F::Devuelto)
        platform::removeEndedRuns(UTL_FIC::strExtraerRuta(UTL_FIC::strExtraerRuta(p_strApartado, true), true));
    return estado;
}

// Removes a run's kept file that is no longer wanted (its run, or a later one, filed its returns).
void descartar(const std::string& p_strApartado) {
    if (p_strApartado.empty()) return;
    const int fd = abrirCarpetaApartado(p_strApartado);
    if (fd < 0) return;
    ::unlinkat(fd, nombreDe(p_strApartado).c_str(), 0);
    ::close(fd);
    platform::removeEndedRuns(UTL_FIC::strExtraerRuta(UTL_FIC::strExtraerRuta(p_strApartado, true), true));
}

std::string nuevoNombre() {
    std::random_device azar;
    const char* cifras = "0123456789abcdef";
    std::string n = "presentacion-" + std::to_string(::getpid()) + "-";
    for (int i = 0; i < 12; ++i) n += cifras[azar() % 16];
    return n + ".txt";
}

// Each record of an ended run (its lock free), held while the function looks at it.
template <class F>
void recorrer(F p_Funcion) {
    const std::string carpeta = RegistroPresentacion::strCarpeta();
    if (!platform::isFolder(carpeta)) return;
    for (const std::string& nombre : platform::listFolder(carpeta, "presentacion-*.txt", platform::EntryKind::Files)) {
        const std::string ruta = UTL_FIC::strComponerRuta(carpeta, nombre);
        platform::LockedFile f;
        if (f.open(ruta) != platform::LockedFile::Result::Held) continue;
        // Removed meanwhile: the open made a new one.
        if (f.created()) {
            ::unlink(ruta.c_str());
            continue;
        }
        p_Funcion(ruta, f, Contenido::leer(f.read(kTamanoMaximo)));
    }
}

}  // namespace

std::string RegistroPresentacion::strCarpeta() { return UTL_FIC::strComponerRuta(platform::windowsFolder(), kCarpeta); }

RegistroPresentacion::~RegistroPresentacion() = default;

void RegistroPresentacion::Empezar(const std::string& p_strTipo, const std::string& p_strErrores,
                                   const std::vector<std::string>& p_vecDeclaraciones,
                                   const std::string& p_strFicheroInternet) {
    m_tipo = p_strTipo;
    m_errores = p_strErrores;
    m_declaraciones = p_vecDeclaraciones;
    m_internet = p_strFicheroInternet;
    const std::string carpeta = strCarpeta();
    if (!platform::isFolder(carpeta)) platform::createFolder(carpeta);
    m_ruta = UTL_FIC::strComponerRuta(carpeta, nuevoNombre());
    if (m_fichero.open(m_ruta) != platform::LockedFile::Result::Held)
        vb::raise(vb::errPermissionDenied, platform::cannotCreateFile(m_ruta, m_fichero.errorNumber()));
    Guardar();
}

void RegistroPresentacion::Guardar() {
    Contenido c;
    c.tipo = m_tipo;
    c.errores = m_errores;
    c.internet = m_internet;
    c.apartado = m_apartado;
    c.marcadas = m_marcadas;
    c.declaraciones = m_declaraciones;
    errno = 0;
    if (!escribir(m_fichero, c)) vb::raise(vb::errPermissionDenied, platform::cannotWriteFile(m_ruta, errno));
}

void RegistroPresentacion::ApartarAnterior() {
    if (m_internet.empty() || !UTL_FIC::booExisteFichero(m_internet)) return;
    m_carpetaApartado = UTL_FIC::strExtraerRuta(m_internet, true);
    const platform::WorkFolder& carpeta = platform::runFolderIn(m_carpetaApartado);
    const std::string nombre = nombreDe(m_internet);
    // Named by the record before it moves: a run killed in between leaves it under its name.
    m_apartado = carpeta.shownName() + nombre;
    Guardar();
    if (::renameat(AT_FDCWD, platform::nativePath(m_internet).c_str(), carpeta.fd(), nombre.c_str()) == 0) return;
    const int error = errno;
    m_apartado.clear();
    Guardar();
    vb::raise(vb::errPermissionDenied, platform::cannotWriteInFolder(m_carpetaApartado, error));
}

void RegistroPresentacion::DevolverAnterior() {
    if (m_apartado.empty()) return;
    const platform::WorkFolder& carpeta = platform::runFolderIn(m_carpetaApartado);
    if (::renameat(carpeta.fd(), nombreDe(m_internet).c_str(), AT_FDCWD, platform::nativePath(m_internet).c_str()) != 0)
        vb::raise(vb::errPermissionDenied, platform::cannotWriteFile(m_internet, errno));
    m_apartado.clear();
    Guardar();
}

void RegistroPresentacion::AnotarMarcadas() {
    if (!m_fichero.isOpen()) return;
    m_marcadas = true;
    Guardar();
}

void RegistroPresentacion::Cerrar() {
    if (!m_fichero.isOpen()) return;
    if (m_marcadas && !m_apartado.empty()) {
        ::unlinkat(platform::runFolderIn(m_carpetaApartado).fd(), nombreDe(m_internet).c_str(), 0);
        m_apartado.clear();
    }
    // A file under the name that this run filed is not replaced by the kept file of an earlier
    // killed run that could not be put back.
    if (m_marcadas && !m_internet.empty())
        recorrer([&](const std::string& p_strRuta, platform::LockedFile&, const Contenido& c) {
            if (c.internet != m_internet) return;
            descartar(c.apartado);
            ::unlink(p_strRuta.c_str());
        });
    if (!m_apartado.empty()) {
        // The earlier file could not be put back: the record names it for the next start.
        m_fichero.close();
        return;
    }
    if (!m_carpetaApartado.empty()) platform::endRunFolderIn(m_carpetaApartado);
    ::unlink(m_ruta.c_str());
    m_fichero.close();
}

std::vector<PresentacionInterrumpida> RegistroPresentacion::Recoger() {
    using F = PresentacionInterrumpida::Fichero;
    std::vector<PresentacionInterrumpida> r;
    recorrer([&](const std::string& p_strRuta, platform::LockedFile& p_Fichero, Contenido c) {
        // A run that marked its returns was done: nothing of it is to be put back.
        if (c.marcadas) {
            descartar(c.apartado);
            ::unlink(p_strRuta.c_str());
            return;
        }
        F estado = estadoDe(c.recogida);
        if (c.recogida.empty() || estado == F::NoDevuelto) {
            if (c.recogida.empty() && !c.errores.empty()) {
                std::string bytes;
                if (platform::readFileBytes(c.errores, bytes))
                    for (const std::string& l : platform::splitLines(bytes))
                        if (!vb::Trim(l).empty()) c.lineas.push_back(l);
            }
            if (!c.apartado.empty()) {
                estado = devolver(c.apartado, c.internet);
            } else if (!c.internet.empty() && UTL_FIC::booExisteFichero(c.internet)) {
                // There was no earlier file: what is under the name is the killed run's, unmarked.
                estado = UTL_FIC::booBorrarFichero(c.internet) ? F::Quitado : F::NoDevuelto;
            }
            c.recogida = nombreEstado(estado);
            escribir(p_Fichero, c);
        }
        PresentacionInterrumpida p;
        p.registro = p_strRuta;
        p.tipo = c.tipo;
        p.declaraciones = c.declaraciones;
        p.lineasErrores = c.lineas;
        p.ficheroInternet = c.internet;
        p.apartado = c.apartado;
        p.fichero = estado;
        r.push_back(std::move(p));
    });
    return r;
}

void RegistroPresentacion::Quitar(const PresentacionInterrumpida& p_Interrumpida) {
    if (p_Interrumpida.fichero == PresentacionInterrumpida::Fichero::NoDevuelto) return;
    platform::LockedFile f;
    if (f.open(p_Interrumpida.registro) != platform::LockedFile::Result::Held) return;
    ::unlink(p_Interrumpida.registro.c_str());
}

}  // namespace filing
