#include "backup/clsGestorCopiaSeguridad.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>

#include "backup/UTL_BAS.h"
#include "backup/UTL_FIC.h"
#include "common/UTL_FIC.h"
#include "common/clsFicTemporal.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/DatabaseFile.h"
#include "platform/Encoding.h"
#include "platform/ErrorTrap.h"
#include "platform/FailureCause.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/OpenFolder.h"
#include "platform/PkwareDcl.h"
#include "platform/StopPoint.h"
#include "platform/SuiteTitle.h"
#include "platform/TempFile.h"
#include "platform/Texts.h"
#include "platform/WorkFolder.h"
#include "runtime/Format.h"
#include "runtime/Regional.h"
#include "runtime/Strings.h"
#include "tools/clsCompresorPkware.h"

namespace backup {

namespace {

using platform::Buttons;
using platform::Icon;
using platform::MsgBox;

// Sizes from 10^9 bytes on no longer fit the nine digits of an entry line.
constexpr int64_t kTamMaximo = 1000000000;
constexpr int32_t kLongitudClave = 40;
const std::string kCarpetaTemporal = "_TmpCs";
const std::string kExtensionCopia = ".OLM";
// The blocks' coding, as the archives have always been written.
constexpr platform::DclMode kModoCompresion = platform::DclMode::Ascii;
constexpr unsigned kDiccionario = 4096;

void aviso(const std::string& p_strTexto, const std::string& p_strTitulo = {}) {
    MsgBox(p_strTexto, Buttons::OK, Icon::Information, p_strTitulo);
}

std::string carpetaDe(const std::string& p_strRuta) {
    std::string ruta = platform::nativePath(p_strRuta);
    size_t barra = ruta.rfind('/');
    return barra == std::string::npos ? "." : ruta.substr(0, barra + 1);
}

// A text of decimal digits (blanks around them allowed) as a number; -1 when it is not one.
int64_t numero(const std::string& p_strTexto) {
    const std::string t = vb::Trim(p_strTexto);
    if (t.empty() || t.size() > 10) return -1;
    int64_t n = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

// A name of the archive that stays inside the folder it is unpacked into: no "..", no root, no
// drive; a sub-folder may be empty, a name may not.
bool booNombreLlano(const std::string& p_strTexto, bool p_booCarpeta) {
    const std::string t = vb::Trim(p_strTexto);
    if (t.empty()) return p_booCarpeta;
    if (t.find(':') != std::string::npos) return false;
    if (!p_booCarpeta && (t.find('/') != std::string::npos || t.find('\\') != std::string::npos)) return false;
    for (const std::string& parte : vb::Split(vb::Replace(t, "\\", "/"), "/"))
        if (vb::Trim(parte) == "..") return false;
    return p_booCarpeta || (t != "." && t != "..");
}

// Reads a file from its start, a piece at a time, by place through what holds it open (a
// connection's descriptor must never be closed by another: it would drop the engine's locks);
// the errno of a failed read stays in error.
struct Lector {
    int error = 0;
    // Reads the open file from its start by place, whatever its offset; the descriptor stays its
    // holder's.
    explicit Lector(int p_fdAbierto)
        : Lector([p_fdAbierto](uint64_t p_lngDesde, uint8_t* p_Datos, size_t p_lngTamano) {
              return ::pread(p_fdAbierto, p_Datos, p_lngTamano, static_cast<off_t>(p_lngDesde));
          }) {}
    explicit Lector(std::function<ptrdiff_t(uint64_t, uint8_t*, size_t)> p_fnLeerEn)
        : m_fnLeerEn(std::move(p_fnLeerEn)) {}
    Lector(const Lector&) = delete;
    Lector& operator=(const Lector&) = delete;
    ptrdiff_t leer(uint8_t* p_Datos, size_t p_lngTamano) {
        for (;;) {
            const ptrdiff_t n = m_fnLeerEn(m_lngDesde, p_Datos, p_lngTamano);
            if (n >= 0) {
                m_lngDesde += static_cast<uint64_t>(n);
                return n;
            }
            if (errno == EINTR) continue;
            error = errno;
            return -1;
        }
    }
    // Exactly that many bytes, short only at the file's end.
    size_t leerTodo(uint8_t* p_Datos, size_t p_lngTamano) {
        size_t leidos = 0;
        while (leidos < p_lngTamano) {
            const ptrdiff_t n = leer(p_Datos + leidos, p_lngTamano - leidos);
            if (n <= 0) break;
            leidos += static_cast<size_t>(n);
        }
        return leidos;
    }

private:
    std::function<ptrdiff_t(uint64_t, uint8_t*, size_t)> m_fnLeerEn;
    uint64_t m_lngDesde = 0;
};

// A descriptor this code opened, closed when it goes.
struct Descriptor {
    int fd = -1;
    Descriptor() = default;
    explicit Descriptor(int p_fd) : fd(p_fd) {}
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
};

// Reads a block of an open archive, from its place up to its recorded length, a piece at a time;
// the errno of a failed read stays in error, and corto tells that the archive ended before it.
struct LectorBloque {
    int fd;
    int64_t posicion;
    int64_t longitud;
    int64_t leidos = 0;
    int error = 0;
    bool corto = false;
    ptrdiff_t operator()(uint8_t* p_Datos, size_t p_lngTamano) {
        const size_t pedir =
            static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(p_lngTamano), longitud - leidos));
        if (pedir == 0) return 0;
        for (;;) {
            const ssize_t n = ::pread(fd, p_Datos, pedir, static_cast<off_t>(posicion + leidos));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) error = errno;
            if (n == 0) corto = true;
            if (n > 0) leidos += n;
            return n;
        }
    }
};

// The archive to restore, opened once for reading. In a folder others may write (the working
// folder of a network installation), only the plain file the folder holds is opened, never a
// link someone put at its name. Raises, naming the file and the cause.
int fdAbrirArchivo(const std::string& p_strArchivo) {
    const std::string ruta = platform::nativePath(p_strArchivo);
    int fd = -1;
    if (platform::otherWritersOf(carpetaDe(ruta)).empty()) {
        fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
    } else {
        const platform::OpenFolder carpeta = platform::OpenFolder::holding(ruta);
        struct stat st {};
        if (carpeta.isOpen() && carpeta.stat(carpeta.fileName(), st))
            if (const std::string fallo = platform::fileFaults(st, false); !fallo.empty())
                vb::raise(vb::errPermissionDenied, platform::text(platform::Txt::BdFicheroConFallo, ruta, fallo));
        fd = carpeta.isOpen() ? carpeta.open(carpeta.fileName(), O_RDONLY) : -1;
        if (!carpeta.isOpen()) errno = carpeta.errorNumber();
    }
    if (fd < 0) {
        const int e = errno;
        vb::raise(platform::errorNumberFromErrno(e), platform::cannotReadFile(p_strArchivo, e));
    }
    return fd;
}

}  // namespace

// A file to pack, held open from its check to its packing and read only through that hold: a
// database settled and held by a connection of its own, opened exclusively (no other opener until
// the save ends); any other file by a descriptor of the plain file its folder holds. Either must
// be the file that was checked (its device and inode), so that the pack and its proof read that
// file, whatever someone puts at its name meanwhile. Raises, naming the file and the cause.
class clsGestorCopiaSeguridad::Origen {
public:
    Origen(const std::string& p_strRuta, bool p_booEspanol, const struct stat& p_Comprobado) : m_strRuta(p_strRuta) {
        try {
            retener(p_booEspanol, p_Comprobado);
        } catch (...) {
            if (m_fd >= 0) ::close(m_fd);
            throw;
        }
    }
    ~Origen() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Origen(const Origen&) = delete;
    Origen& operator=(const Origen&) = delete;

    const std::string& ruta() const { return m_strRuta; }
    uint64_t tamano() const { return m_lngTamano; }
    // A reader of the held file from its start.
    std::unique_ptr<Lector> lector() const {
        return std::make_unique<Lector>([this](uint64_t p_lngDesde, uint8_t* p_Datos, size_t p_lngTamano) {
            return m_bd ? m_bd->readHeldFile(p_lngDesde, p_Datos, p_lngTamano)
                        : ::pread(m_fd, p_Datos, p_lngTamano, static_cast<off_t>(p_lngDesde));
        });
    }

private:
    // Opens and holds the file, which must be the one checked.
    void retener(bool p_booEspanol, const struct stat& p_Comprobado) {
        struct stat st {};
        if (platform::isDatabaseFile(m_strRuta)) {
            platform::settleDatabaseFile(m_strRuta);
            m_bd = platform::Database::openAsFound(m_strRuta, true);
            st = m_bd->heldFileStatus();
        } else {
            const platform::OpenFolder carpeta = platform::OpenFolder::holding(m_strRuta);
            if (!carpeta.isOpen() || !carpeta.stat(carpeta.fileName(), st))
                falloLectura(carpeta.isOpen() ? errno : carpeta.errorNumber());
            if (const std::string fallo = platform::databaseFileFaults(st, m_strRuta); !fallo.empty())
                vb::raise(vb::errPermissionDenied,
                          platform::textIn(!p_booEspanol, platform::Txt::BdFicheroConFallo, m_strRuta, fallo));
            m_fd = carpeta.open(carpeta.fileName(), O_RDONLY);
            if (m_fd < 0 || ::fstat(m_fd, &st) != 0) falloLectura(errno);
        }
        if (st.st_dev != p_Comprobado.st_dev || st.st_ino != p_Comprobado.st_ino)
            vb::raise(vb::errPermissionDenied,
                      platform::textIn(!p_booEspanol, platform::Txt::BdFicheroConFallo, m_strRuta,
                                       platform::textIn(!p_booEspanol, platform::Txt::BdCambiaAlAbrir)));
        m_lngTamano = static_cast<uint64_t>(st.st_size);
    }
    [[noreturn]] void falloLectura(int e) const {
        vb::raise(platform::errorNumberFromErrno(e), platform::cannotReadFile(m_strRuta, e));
    }
    std::string m_strRuta;
    platform::DatabaseRef m_bd;
    int m_fd = -1;
    uint64_t m_lngTamano = 0;
};

// The save's data file: a new file in a work folder of this run beside the working database (where
// there is room for it, whatever the temporary folder is), that the blocks are appended to and
// read back from; it goes with its folder when the save ends. A failure raises, naming the file
// and the cause.
class clsGestorCopiaSeguridad::FicheroDatos {
public:
    explicit FicheroDatos(const std::string& p_strCarpeta)
        : m_Carpeta(p_strCarpeta), m_strRuta(m_Carpeta.shownName() + "datos") {
        m_fd = m_Carpeta.openAt("datos", O_RDWR | O_CREAT | O_EXCL);
        if (m_fd < 0) fallo(errno, false);
    }
    ~FicheroDatos() {
        if (m_fd >= 0) ::close(m_fd);
    }
    FicheroDatos(const FicheroDatos&) = delete;
    FicheroDatos& operator=(const FicheroDatos&) = delete;

    uint64_t tamano() const { return m_lngTamano; }
    // Appends; false (the errno kept) when it cannot be written.
    bool anadir(const uint8_t* p_Datos, size_t p_lngTamano) {
        while (p_lngTamano > 0) {
            const ssize_t n = ::write(m_fd, p_Datos, p_lngTamano);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                m_intError = n < 0 ? errno : EIO;
                return false;
            }
            p_Datos += n;
            p_lngTamano -= static_cast<size_t>(n);
            m_lngTamano += static_cast<uint64_t>(n);
        }
        return true;
    }
    [[noreturn]] void falloEscritura() const { fallo(m_intError ? m_intError : EIO, false); }
    // Reads from a place; the count read, 0 at the end. Raises when it cannot be read.
    ptrdiff_t leer(uint64_t p_lngDesde, uint8_t* p_Datos, size_t p_lngTamano) const {
        for (;;) {
            const ssize_t n = ::pread(m_fd, p_Datos, p_lngTamano, static_cast<off_t>(p_lngDesde));
            if (n >= 0) return n;
            if (errno != EINTR) fallo(errno, true);
        }
    }

private:
    [[noreturn]] void fallo(int e, bool p_booLeyendo) const {
        vb::raise(platform::errorNumberFromErrno(e),
                  p_booLeyendo ? platform::cannotReadFile(m_strRuta, e) : platform::cannotWriteFile(m_strRuta, e));
    }
    platform::WorkFolder m_Carpeta;
    std::string m_strRuta;
    int m_fd = -1;
    int m_intError = 0;
    uint64_t m_lngTamano = 0;
};

clsGestorCopiaSeguridad::clsGestorCopiaSeguridad() = default;

// The one test of the manager's language: Basque for "E" (whatever its case and blanks), Spanish
// for anything else, as the causes of failures take it.
bool clsGestorCopiaSeguridad::booEspanol() const { return vb::UCase(vb::Trim(m_strIdioma)) != "E"; }

void clsGestorCopiaSeguridad::Reloj(bool p_booEspera) const {
    if (m_objVentanas) platform::trapIgnore([&] { m_objVentanas->Reloj(p_booEspera); });
}

void clsGestorCopiaSeguridad::AvisoCopiaNoValida(const std::string& p_strArchivo,
                                                 const std::string& p_strMotivo) const {
    const std::string motivo = p_strMotivo.empty() ? std::string() : vb::vbCrLf + vb::vbCrLf + p_strMotivo + ".";
    aviso(platform::textIn(!booEspanol(), platform::Txt::CopiaNoValida) + vb::vbCrLf + p_strArchivo + motivo,
          booEspanol() ? "Restaurar copia de seguridad" : "Segurtasun kopia berreskuratu");
}

// ---- The archive ------------------------------------------------------------------------------

std::string clsGestorCopiaSeguridad::strAjustar(const std::string& p_strTexto, int32_t p_lngAncho) const {
    const std::string t = vb::Trim(p_strTexto);
    if (vb::Len(t) < p_lngAncho) return t + vb::Space(p_lngAncho - vb::Len(t));
    return vb::Left(t, p_lngAncho);
}

std::string clsGestorCopiaSeguridad::ComponerRuta(const std::string& p_strCarpeta,
                                                  const std::string& p_strNombre) const {
    std::string carpeta = platform::nativePath(vb::Trim(p_strCarpeta));
    if (carpeta.empty() || carpeta.back() != '/') carpeta += '/';
    std::string nombre = platform::nativePath(vb::Trim(p_strNombre));
    if (!nombre.empty() && nombre.front() == '/') nombre.erase(0, 1);
    return carpeta + nombre;
}

bool clsGestorCopiaSeguridad::booRellenarCabeceras(const std::string& p_strSubRuta, const std::string& p_strNombre,
                                                   int64_t p_lngTamComp, int64_t p_lngTamOrig) {
    m_colCabeceras.push_back({p_strSubRuta, p_strNombre, std::to_string(p_lngTamComp), std::to_string(p_lngTamOrig),
                              p_lngTamComp, p_lngTamOrig});
    return true;
}

bool clsGestorCopiaSeguridad::booCrearFichero(const std::vector<std::unique_ptr<Origen>>& p_colOrigenes,
                                              const std::string& p_strArchivo) {
    if (vb::Trim(p_strArchivo).empty()) return false;
    bool hecho = false;
    bool corrio = platform::trapShow("Crear fichero", [&] {
        // The blocks are packed and proved in a data file of this run's work folder first, a piece
        // at a time, so that the archive is then written in one pass from its start (as every
        // stick takes it) and only once every block gives back its file.
        FicheroDatos datos(m_strCarpetaTrabajo);
        platform::stopPoint("save-work-folder-made");
        for (size_t i = 0; i < p_colOrigenes.size(); ++i) {
            int64_t comprimido = 0;
            if (!booEmpaquetar(datos, *p_colOrigenes[i], comprimido)) return;
            if (comprimido >= kTamMaximo) {
                aviso(platform::textIn(!booEspanol(), platform::Txt::CopiaDemasiadoGrande, p_colOrigenes[i]->ruta()),
                      "OLM");
                return;
            }
            booRellenarCabeceras(m_colFicheros[i].strSubRuta, m_colFicheros[i].strNombre, comprimido,
                                 static_cast<int64_t>(p_colOrigenes[i]->tamano()));
        }
        const vb::Date ahora = platform::Now();
        std::string cabecera = strAjustar("", 10) + strAjustar(m_strClave, kLongitudClave) +
                               strAjustar(vb::Format(ahora, vb::regional().shortDate), 12) +
                               strAjustar(vb::Format(ahora, "hh:nn:ss"), 10) + strAjustar("Comentario", 40) +
                               strAjustar(std::to_string(m_colFicheros.size()), 6) + vb::vbCrLf;
        for (const Cabecera& c : m_colCabeceras)
            cabecera += strAjustar(c.strSubRuta, 30) + strAjustar(c.strNombre, 15) + strAjustar(c.strTamComp, 9) +
                        strAjustar(c.strTamOrig, 9) + vb::vbCrLf;
        // One byte per character: the widths are byte positions in the file.
        std::string bytes = platform::toCp1252(cabecera);
        bytes.replace(0, 10, strAjustar(std::to_string(bytes.size()), 10));
        platform::WholeFileWriter archivo(p_strArchivo);
        const auto falloEscritura = [&] {
            const int e = archivo.error() ? archivo.error() : EIO;
            vb::raise(platform::errorNumberFromErrno(e), platform::cannotWriteFile(p_strArchivo, e));
        };
        if (!archivo.write(bytes)) falloEscritura();
        platform::stopPoint("archivo-copia-a-medias");
        std::vector<uint8_t> trozo(size_t{1} << 20);
        for (uint64_t desde = 0;;) {
            const ptrdiff_t n = datos.leer(desde, trozo.data(), trozo.size());
            if (n == 0) break;
            if (!archivo.write(reinterpret_cast<const char*>(trozo.data()), static_cast<size_t>(n))) falloEscritura();
            desde += static_cast<uint64_t>(n);
        }
        // Read back from the disk it was written to before it takes the chosen name: an archive
        // that does not give back its files never replaces what the user had there.
        const Descriptor leido(archivo.readBack());
        if (leido.fd < 0) falloEscritura();
        platform::stopPoint("archivo-copia-sin-comprobar");
        const std::vector<Cabecera> escritas = m_colCabeceras;
        if (!booComprobarCopiaSeguridad(p_strArchivo, leido.fd, escritas, p_colOrigenes)) return;
        if (!archivo.commit()) falloEscritura();
        hecho = true;
    });
    return corrio && hecho;
}

bool clsGestorCopiaSeguridad::booComprobarCopiaSeguridad(const std::string& p_strArchivo, int p_fdArchivo,
                                                         const std::vector<Cabecera>& p_colEscritas,
                                                         const std::vector<std::unique_ptr<Origen>>& p_colOrigenes) {
    bool buena = false;
    const bool corrio = platform::trapShow("Comprobar Copia Seguridad", [&] {
        // The header as a restore reads it, with the key, and the entries as they were written.
        if (LeerCabeceras(p_fdArchivo, p_strArchivo) != Lectura::Valida ||
            m_colCabeceras.size() != p_colEscritas.size())
            return;
        int64_t posicion = lngLongitudCabecera(static_cast<int32_t>(m_colCabeceras.size()));
        for (size_t i = 0; i < m_colCabeceras.size(); ++i) {
            const Cabecera& c = m_colCabeceras[i];
            const Cabecera& e = p_colEscritas[i];
            if (c.lngTamComp != e.lngTamComp || c.lngTamOrig != e.lngTamOrig ||
                vb::Trim(c.strNombre) != vb::Trim(strAjustar(e.strNombre, 15)) ||
                vb::Trim(c.strSubRuta) != vb::Trim(strAjustar(e.strSubRuta, 30)))
                return;
            if (!booComprobarArchivo(p_strArchivo, p_fdArchivo, posicion, c, *p_colOrigenes[i])) return;
            posicion += c.lngTamComp;
        }
        // Nothing after the last block.
        struct stat st {};
        if (::fstat(p_fdArchivo, &st) != 0)
            vb::raise(platform::errorNumberFromErrno(errno), platform::cannotReadFile(p_strArchivo, errno));
        buena = static_cast<int64_t>(st.st_size) == posicion;
    });
    // Read whole and not as written: the disk damaged it. What had the chosen name keeps it.
    if (corrio && !buena)
        aviso(platform::textIn(!booEspanol(), platform::Txt::CopiaNoSeLeeIgual, p_strArchivo) +
                  (platform::pathExists(p_strArchivo)
                       ? vb::vbCrLf + platform::textIn(!booEspanol(), platform::Txt::CopiaSeConservaAnterior)
                       : std::string()),
              "Comprobar Copia Seguridad");
    return corrio && buena;
}

bool clsGestorCopiaSeguridad::booComprobarArchivo(const std::string& p_strArchivo, int p_fdArchivo,
                                                  int64_t p_lngPosicion, const Cabecera& p_Cabecera,
                                                  const Origen& p_Origen) {
    // The block is read from the archive a piece at a time and unpacked, each piece compared with
    // the file it was packed from, read in step through the same hold: nothing is held whole.
    const std::string& p_strRuta = p_Origen.ruta();
    const std::unique_ptr<Lector> lector = p_Origen.lector();
    Lector& origen = *lector;
    LectorBloque bloque{p_fdArchivo, p_lngPosicion, p_Cabecera.lngTamComp};
    int64_t comparados = 0;
    std::vector<uint8_t> trozo;
    const platform::DclResult r =
        platform::dclExplode([&](uint8_t* p, size_t k) { return bloque(p, k); },
                             [&](const uint8_t* p, size_t k) {
                                 trozo.resize(k);
                                 if (comparados + static_cast<int64_t>(k) > p_Cabecera.lngTamOrig ||
                                     origen.leerTodo(trozo.data(), k) != k || !std::equal(p, p + k, trozo.begin()))
                                     return false;
                                 comparados += static_cast<int64_t>(k);
                                 return true;
                             });
    if (bloque.error != 0)
        vb::raise(platform::errorNumberFromErrno(bloque.error), platform::cannotReadFile(p_strArchivo, bloque.error));
    if (origen.error != 0)
        vb::raise(platform::errorNumberFromErrno(origen.error), platform::cannotReadFile(p_strRuta, origen.error));
    // The whole file, and nothing more of it.
    uint8_t resto = 0;
    return r == platform::DclResult::Ok && comparados == p_Cabecera.lngTamOrig &&
           bloque.leidos == p_Cabecera.lngTamComp && origen.leerTodo(&resto, 1) == 0;
}

clsGestorCopiaSeguridad::Lectura clsGestorCopiaSeguridad::LeerCabeceras(int p_fdArchivo,
                                                                        const std::string& p_strArchivo) {
    m_colCabeceras.clear();
    // What cannot be read says why; only what was read whole and is not a backup is "not valid".
    Lector in(p_fdArchivo);
    struct stat st {};
    if (::fstat(p_fdArchivo, &st) != 0) in.error = errno;
    const auto falloLectura = [&] {
        vb::raise(platform::errorNumberFromErrno(in.error), platform::cannotReadFile(p_strArchivo, in.error));
    };
    if (in.error != 0) falloLectura();
    const int64_t tamano = static_cast<int64_t>(st.st_size);
    std::string linea(120, '\0');
    linea.resize(in.leerTodo(reinterpret_cast<uint8_t*>(linea.data()), 120));
    if (in.error != 0) falloLectura();
    const std::string texto = platform::fromCp1252(linea.substr(0, 118));
    if (vb::UCase(vb::Trim(vb::Mid(texto, 11, kLongitudClave))) != vb::UCase(m_strClave)) return Lectura::OtraClave;
    const int64_t ficheros = linea.size() == 120 && linea.substr(118) == "\r\n" ? numero(linea.substr(112, 6)) : -1;
    const int64_t longitud = ficheros < 0 ? -1 : numero(linea.substr(0, 10));
    if (ficheros < 0 || longitud != lngLongitudCabecera(static_cast<int32_t>(ficheros)) || longitud > tamano)
        return Lectura::NoValida;
    int64_t datos = longitud;
    for (int64_t i = 0; i < ficheros; ++i) {
        std::string e(65, '\0');
        const size_t leidos = in.leerTodo(reinterpret_cast<uint8_t*>(e.data()), 65);
        if (in.error != 0) falloLectura();
        if (leidos != 65 || e.substr(63) != "\r\n") return Lectura::NoValida;
        Cabecera c{platform::fromCp1252(e.substr(0, 30)), platform::fromCp1252(e.substr(30, 15)), e.substr(45, 9),
                   e.substr(54, 9)};
        c.lngTamComp = numero(c.strTamComp);
        c.lngTamOrig = numero(c.strTamOrig);
        if (c.lngTamComp < 0 || c.lngTamOrig < 0 || !booNombreLlano(c.strSubRuta, true) ||
            !booNombreLlano(c.strNombre, false))
            return Lectura::NoValida;
        datos += c.lngTamComp;
        m_colCabeceras.push_back(std::move(c));
    }
    // The blocks must all be there.
    return datos > tamano ? Lectura::NoValida : Lectura::Valida;
}

bool clsGestorCopiaSeguridad::booRecuperarCabeceras(const std::string& p_strArchivo, int p_fdArchivo) {
    m_colCabeceras.clear();
    Lectura estado = Lectura::NoValida;
    bool corrio = platform::trapShow("Recuperar cabeceras", [&] { estado = LeerCabeceras(p_fdArchivo, p_strArchivo); });
    if (!corrio) return false;
    if (estado == Lectura::OtraClave) {
        aviso(platform::textIn(!booEspanol(), platform::Txt::CopiaClaveNoCoincide, m_strClave) + vb::vbCrLf +
                  p_strArchivo,
              booEspanol() ? "Restaurar copia de seguridad" : "Segurtasun kopia berreskuratu");
        return false;
    }
    if (estado == Lectura::NoValida) {
        m_colCabeceras.clear();
        AvisoCopiaNoValida(p_strArchivo);
        return false;
    }
    return true;
}

bool clsGestorCopiaSeguridad::booRecomponerFicheros(const std::string& p_strArchivo, int p_fdArchivo,
                                                    bool& p_booCancelado, const std::string& p_strCarpetaDestino,
                                                    std::string& p_strUltimoFichero) {
    p_booCancelado = false;
    p_strUltimoFichero.clear();
    platform::TrapSteps paso("Recomponer ficheros");
    platform::stopPoint("restore-headers-read");
    int64_t posicion = lngLongitudCabecera(static_cast<int32_t>(m_colCabeceras.size()));
    for (const Cabecera& c : m_colCabeceras) {
        if (!paso.ok()) break;
        const std::string destino = ComponerRuta(p_strCarpetaDestino, ComponerRuta(c.strSubRuta, c.strNombre));
        // Each block is unpacked once, straight from the archive; the check, the contents report
        // and the restore all use that file.
        if (!booDescomprimirFichero(destino, p_strArchivo, p_fdArchivo, posicion, c)) paso.fail();
        posicion += c.lngTamComp;
        if (paso.ok() && m_colCabeceras.size() == 1 && !booAceptarContenido(p_strArchivo, destino)) {
            if (m_booContenidoIlegible)
                paso.fail();
            else
                p_booCancelado = true;
        }
        if (paso.ok()) p_strUltimoFichero = destino;
    }
    return paso.ok();
}

// ---- Saving -----------------------------------------------------------------------------------

bool clsGestorCopiaSeguridad::booAgregarFichero(const std::string& p_strSubRuta, const std::string& p_strArchivo) {
    m_colFicheros.push_back({p_strSubRuta, p_strArchivo});
    return true;
}

std::string clsGestorCopiaSeguridad::strNombreCopiaDefecto() const {
    return (!booEspanol() ? "Segurtasun-kopia " : "Copia Seguridad ") + m_strModelo + " " +
           std::to_string(m_intEjercicio);
}

bool clsGestorCopiaSeguridad::booSalvar(std::string& p_strFichero, bool& p_booCancelado) {
    platform::TrapSteps paso("Salvar fichero");
    p_booCancelado = false;

    std::string elegido;
    if (!m_objVentanas || !m_objVentanas->booGuardarArchivo(m_strIdioma, m_strCarpetaSeleccionArchivos,
                                                            strNombreCopiaDefecto(), elegido)) {
        p_booCancelado = true;
    } else {
        p_strFichero = elegido;
        if (::UTL_FIC::booExisteFichero(p_strFichero)) {
            if (MsgBox(!booEspanol() ? "Fitxategi hau badago. Gainean idatzi nahi duzu?"
                                     : "El Fichero ya existe ¿Desea sobreescribirlo?",
                       Buttons::YesNo, Icon::Question, platform::kSuiteTitle) == platform::Answer::No)
                p_booCancelado = true;
        }
        // What a killed save of this user left beside an archive there, once the user goes ahead.
        if (!p_booCancelado) platform::removeEndedRuns(carpetaDe(elegido));
    }

    // A key the archive cannot hold whole would never match again: refused before writing.
    if (!p_booCancelado && paso.ok() && (vb::Len(m_strClave) > kLongitudClave || vb::Trim(m_strClave) != m_strClave)) {
        aviso(platform::textIn(!booEspanol(), platform::Txt::CopiaClaveNoValida), "OLM");
        paso.fail();
    }

    if (!p_booCancelado && paso.ok()) {
        Reloj(true);
        const bool espanol = booEspanol();
        auto demasiadoGrande = [&](const std::string& p_strRuta) {
            aviso(platform::textIn(!espanol, platform::Txt::CopiaDemasiadoGrande, p_strRuta), "OLM");
        };
        std::vector<std::unique_ptr<Origen>> origenes;
        for (const Fichero& f : m_colFicheros) {
            const std::string ruta = ComponerRuta(m_strCarpetaTrabajo, ComponerRuta(f.strSubRuta, f.strNombre));
            // The file checked is the file held (its device and inode), and the held file is packed.
            struct stat comprobado {};
            const int noVisto = ::lstat(platform::nativePath(ruta).c_str(), &comprobado) == 0 ? 0 : errno;
            // A database is packed only when sound, with no connection open and its log applied.
            if (!booBaseDatosSalvable(ruta)) {
                paso.fail();
                break;
            }
            if (!paso([&] {
                    // A file to pack that is not there is named.
                    if (noVisto != 0)
                        vb::raise(platform::errorNumberFromErrno(noVisto), platform::cannotReadFile(ruta, noVisto));
                    origenes.push_back(std::make_unique<Origen>(ruta, espanol, comprobado));
                }))
                break;
            if (origenes.back()->tamano() >= static_cast<uint64_t>(kTamMaximo)) {
                demasiadoGrande(ruta);
                paso.fail();
                break;
            }
        }
        // Every block is proved as it is written; the archive is written whole or not at all, so
        // a failed save leaves the chosen path as it was. The path stays for the failure's box.
        if (paso.ok() && !booCrearFichero(origenes, p_strFichero)) paso.fail();
        Reloj(false);
    }
    return paso.ok();
}

bool clsGestorCopiaSeguridad::booEmpaquetar(FicheroDatos& p_Datos, const Origen& p_Origen, int64_t& p_lngComprimido) {
    const std::string& p_strRuta = p_Origen.ruta();
    return platform::trapShowOr("Comprobar Copia Seguridad", false, [&] {
        const uint64_t tamano = p_Origen.tamano();
        const auto falloLectura = [&](int e) {
            vb::raise(platform::errorNumberFromErrno(e), platform::cannotReadFile(p_strRuta, e));
        };
        // Packed from the file into the data file as it is read.
        const uint64_t inicio = p_Datos.tamano();
        {
            const std::unique_ptr<Lector> lector = p_Origen.lector();
            Lector& origen = *lector;
            const platform::DclResult r =
                platform::dclImplode([&](uint8_t* p, size_t k) { return origen.leer(p, k); },
                                     [&](const uint8_t* p, size_t k) { return p_Datos.anadir(p, k); }, kModoCompresion,
                                     kDiccionario, tamano);
            if (r == platform::DclResult::ReadSource) falloLectura(origen.error ? origen.error : EIO);
            if (r != platform::DclResult::Ok) p_Datos.falloEscritura();
        }
        const uint64_t bloque = p_Datos.tamano() - inicio;
        // The block as it stands in the data file must give back its file: read back and
        // unpacked, compared piece by piece with the file read again.
        const std::unique_ptr<Lector> lector = p_Origen.lector();
        Lector& origen = *lector;
        uint64_t leidos = 0;
        uint64_t comparados = 0;
        std::vector<uint8_t> trozo;
        const platform::DclResult r = platform::dclExplode(
            [&](uint8_t* p, size_t k) -> ptrdiff_t {
                const size_t pedir = static_cast<size_t>(std::min<uint64_t>(k, bloque - leidos));
                const ptrdiff_t n = pedir == 0 ? 0 : p_Datos.leer(inicio + leidos, p, pedir);
                leidos += static_cast<uint64_t>(n);
                return n;
            },
            [&](const uint8_t* p, size_t k) {
                trozo.resize(k);
                if (comparados + k > tamano || origen.leerTodo(trozo.data(), k) != k ||
                    !std::equal(p, p + k, trozo.begin()))
                    return false;
                comparados += k;
                return true;
            });
        if (origen.error != 0) falloLectura(origen.error);
        if (r != platform::DclResult::Ok || comparados != tamano) {
            aviso((booEspanol() ? "No se ha podido comprimir el fichero" : "Fitxategia ezin izan da konprimatu") +
                      std::string(" '") + p_strRuta + "'.",
                  "OLM");
            return false;
        }
        p_lngComprimido = static_cast<int64_t>(bloque);
        return true;
    });
}

bool clsGestorCopiaSeguridad::booBaseDatosSalvable(const std::string& p_strRuta) {
    if (!platform::isDatabaseFile(p_strRuta)) return true;
    const std::string fallo = m_objConversorBD ? m_objConversorBD->strFalloBaseDatos(p_strRuta, true)
                                               : platform::databaseFault(p_strRuta, {});
    if (fallo.empty()) return true;
    aviso(platform::textIn(!booEspanol(), platform::Txt::CopiaNoSeHace, fallo), "OLM");
    return false;
}

// ---- Restoring --------------------------------------------------------------------------------

bool clsGestorCopiaSeguridad::booExisteRuta(const std::string& p_strRuta) const {
    if (vb::Trim(p_strRuta).empty()) return false;
    return platform::trapQuietOr(false, [&] { return platform::pathExists(p_strRuta); });
}

bool clsGestorCopiaSeguridad::booDescomprimirFichero(const std::string& p_strDestino, const std::string& p_strArchivo,
                                                     int p_fdArchivo, int64_t p_lngPosicion,
                                                     const Cabecera& p_Cabecera) {
    platform::TrapSteps paso("Descomprimir fichero");
    // Unpacked straight into the file, which is kept only whole and of the recorded size.
    std::unique_ptr<platform::WholeFileWriter> fichero;
    paso([&] { fichero = std::make_unique<platform::WholeFileWriter>(p_strDestino); });
    if (!paso.ok()) return false;
    // The block is read from the archive a piece at a time, up to its recorded length.
    LectorBloque bloque{p_fdArchivo, p_lngPosicion, p_Cabecera.lngTamComp};
    int64_t escritos = 0;
    const platform::DclResult r = platform::dclExplode([&](uint8_t* p, size_t k) { return bloque(p, k); },
                                                       [&](const uint8_t* p, size_t k) {
                                                           escritos += static_cast<int64_t>(k);
                                                           return escritos <= p_Cabecera.lngTamOrig &&
                                                                  fichero->write(reinterpret_cast<const char*>(p), k);
                                                       });
    const auto falloEscritura = [&] {
        const int e = fichero->error() ? fichero->error() : EIO;
        vb::raise(platform::errorNumberFromErrno(e), platform::cannotWriteFile(p_strDestino, e));
    };
    if (r == platform::DclResult::ReadSource) {
        paso([&] {
            vb::raise(platform::errorNumberFromErrno(bloque.error),
                      platform::cannotReadFile(p_strArchivo, bloque.error));
        });
    } else if (r == platform::DclResult::WriteTarget && escritos <= p_Cabecera.lngTamOrig) {
        paso(falloEscritura);
    } else if (bloque.corto) {
        // The archive ended before the block it announces: read whole, it is no backup.
        paso([&] { vb::raise(62, platform::text(platform::Txt::CopiaFinAntesDeDatos)); });
    } else if (r != platform::DclResult::Ok && r != platform::DclResult::WriteTarget) {
        aviso((booEspanol() ? "No se ha podido descomprimir el fichero" : "Fitxategia ezin izan da deskonprimatu") +
                  std::string(" '") + p_strArchivo + "'.",
              "OLM");
        paso.fail();
    } else if (escritos != p_Cabecera.lngTamOrig) {
        AvisoCopiaNoValida(p_strArchivo);
        paso.fail();
    }
    // Kept only whole: after a failure, told once, nothing is committed.
    if (paso.ok())
        paso([&] {
            if (!fichero->commit()) falloEscritura();
        });
    return paso.ok();
}

bool clsGestorCopiaSeguridad::booAceptarContenido(const std::string& p_strArchivo, const std::string& p_strBD) {
    bool aceptado = false;
    m_booContenidoIlegible = false;
    // Nothing that fails the check of a working database comes in.
    if (const std::string fallo = strFalloRestauracion(p_strBD); !fallo.empty()) {
        AvisoCopiaNoValida(p_strArchivo, fallo);
        m_booContenidoIlegible = true;
        return false;
    }
    platform::trapShow("Aceptar Contenido", [&] {
        int32_t tipo = UTL_BAS::kConsulta;
        const bool hayConsultas = m_colConsultas.Count() > 0;
        if (!UTL_BAS::booComprobarBaseDatos(p_strBD, tipo, "RESUMEN_DECLARANTES")) {
            if (!hayConsultas) {
                aceptado = true;
            } else if (booEspanol()) {
                aviso("No se recuperarán los datos por no ser una copia de seguridad de este ejercicio", "OLM");
            } else {
                aviso("Ez dira berreskuratuko datuak ez izateagaitik oraingo ekitaldikoak segurtasun-kopia", "OLM");
            }
            return;
        }
        if (!hayConsultas) {
            aceptado = true;
            return;
        }
        if (!m_fabricaInforme) return;
        Reloj(false);
        std::unique_ptr<LlamadaInforme> informe = m_fabricaInforme();
        informe->strBDL = m_strBDLectura;
        informe->strConfiguracion = m_strFIni;
        informe->strRutaCs = p_strArchivo;
        informe->strIdioma = m_strIdioma;
        informe->strBDE = p_strBD;
        for (const auto& e : m_colConsultas) informe->booAgregarConsultas(vb::CStr(e.value));
        informe->strTituloListaElementos = m_strTituloListaElementos;
        informe->strTituloNumElementos = m_strTituloNumElementos;
        informe->MostrarFormularioInforme();
        aceptado = informe->booAceptar;
        informe.reset();
        Reloj(true);
    });
    return aceptado;
}

std::string clsGestorCopiaSeguridad::strFalloRestauracion(const std::string& p_strBD) const {
    if (!m_objConversorBD) return platform::databaseFault(p_strBD, {});
    // Of the working database's design, the copy must hold its tables as the working database
    // has them; of an older one, the tables whose rows come over.
    const std::string destino = strDestinoRestauracion(p_strBD);
    const int32_t version = ClsConversionBD::lngVersionSinAviso(p_strBD);
    const bool mismoDiseno =
        platform::isFile(destino) && version != 0 && version == ClsConversionBD::lngVersionSinAviso(destino);
    std::string fallo =
        m_objConversorBD->strFalloBaseDatos(p_strBD, mismoDiseno, mismoDiseno ? destino : std::string());
    // Rows that the program's own windows would refuse do not come in either.
    if (fallo.empty() && m_objConversorBD->fnComprobarFilas())
        fallo = m_objConversorBD->fnComprobarFilas()(p_strBD, m_strIdioma);
    return fallo;
}

std::string clsGestorCopiaSeguridad::strDestinoRestauracion(const std::string& p_strDesempaquetado) const {
    return ComponerRuta(m_strCarpetaTrabajo, m_strBDTrabajo.empty()
                                                 ? ::UTL_FIC::strExtraerNombreFichero(p_strDesempaquetado)
                                                 : m_strBDTrabajo);
}

std::string clsGestorCopiaSeguridad::strCopiarABak(const std::string& p_strBD) {
    std::string copia;
    platform::trapShow("Restaurar", [&] {
        const std::string carpeta = ComponerRuta(m_strCarpetaTrabajo, kCarpetaBak);
        ::UTL_FIC::CrearCarpeta(carpeta);
        // The folder is held open, never reached through a link: the copy of the working database
        // goes nowhere a link at "_bak" would send it.
        const int bak = ::open(platform::nativePath(carpeta).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (bak < 0)
            vb::raise(vb::errPathFileAccess,
                      platform::text(platform::Txt::CopiaCarpetaNoEsCarpeta, carpeta, platform::describeErrno(errno)));
        const Descriptor cerrar(bak);
        const std::string nombre = ::UTL_FIC::strNombreFicheroSinExtension(
            m_colCabeceras.empty() ? p_strBD : m_colCabeceras.front().strNombre);
        std::string candidata;
        for (int16_t n = 1; n < INT16_MAX; ++n) {
            candidata = nombre + std::to_string(n) + ".BAK";
            struct stat st {};
            if (::fstatat(bak, candidata.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) break;
        }
        platform::copyDatabaseFile(p_strBD, "/proc/self/fd/" + std::to_string(bak) + "/" + candidata);
        copia = ComponerRuta(carpeta, candidata);
    });
    return copia;
}

bool clsGestorCopiaSeguridad::booRestaurar(bool& p_booCancelado, bool p_booUtilizarConversor) {
    platform::TrapSteps paso("Restaurar");
    p_booCancelado = false;
    // What killed runs of this user left in the working folder and its "_bak", and nothing else.
    platform::removeEndedRuns(m_strCarpetaTrabajo);
    platform::removeEndedRuns(m_strCarpetaTrabajo, kCarpetaBak);
    // The archive is unpacked into "_TmpCs" of this run's work folder beside the working database:
    // no one else reaches it, and it goes with the run however the run ends. The folder is reached
    // by its held name only, whatever a colleague renames or puts at its name meanwhile.
    std::unique_ptr<platform::WorkFolder> trabajo;
    std::string carpeta;
    paso([&] {
        trabajo = std::make_unique<platform::WorkFolder>(m_strCarpetaTrabajo);
        if (!trabajo->makeFolderAt(kCarpetaTemporal)) platform::raiseFromErrno(errno);
        carpeta = trabajo->heldName(kCarpetaTemporal);
    });

    std::string archivo;
    if (paso.ok()) {
        const std::vector<TipoArchivo> tipos = {{"*" + kExtensionCopia, "Copia de seguridad", "Segurtasun  kopia"}};
        if (!m_objVentanas ||
            !m_objVentanas->booElegirArchivo(m_strIdioma, m_strCarpetaSeleccionArchivos, tipos, archivo))
            p_booCancelado = true;
        m_strArchivoRestaurado = archivo;
    }

    std::string desempaquetado;
    if (paso.ok() && !p_booCancelado) {
        Reloj(true);
        // The archive is opened once: its headers and its blocks are read from that one file.
        Descriptor abierto;
        if (!vb::Trim(archivo).empty()) {
            platform::stopPoint("restore-reading-archive");
            paso([&] { abierto.fd = fdAbrirArchivo(archivo); });
        }
        if (abierto.fd < 0) {
            paso.fail();
        } else if (!booRecuperarCabeceras(archivo, abierto.fd)) {
            paso.fail();
        } else if (m_colCabeceras.size() != 1 ||
                   (!m_strBDTrabajo.empty() &&
                    vb::UCase(vb::Trim(m_colCabeceras.front().strNombre)) != vb::UCase(m_strBDTrabajo))) {
            // Only the one working database of an archive of it comes back, and nothing else.
            AvisoCopiaNoValida(archivo);
            paso.fail();
        } else if (!booRecomponerFicheros(archivo, abierto.fd, p_booCancelado, carpeta, desempaquetado)) {
            paso.fail();
        }
        platform::stopPoint("restore-unpacked");
        Reloj(false);
    }

    if (paso.ok() && !p_booCancelado) {
        std::string destino;
        if (!::UTL_FIC::booExisteFichero(desempaquetado)) {
            aviso("No se pudo completar la restauración ya que no se encontró el archivo temporal de la copia: '" +
                  platform::shownName(desempaquetado) + "'.");
            paso.fail();
        } else {
            destino = strDestinoRestauracion(desempaquetado);
            if (!::UTL_FIC::booExisteFichero(destino)) {
                aviso("No se pudo encontrar la base de datos del programa.");
                paso.fail();
            }
        }
        // The working database goes to "_bak" first, whole, and comes back when the
        // replacement fails.
        if (paso.ok()) {
            Reloj(true);
            paso([&] { platform::settleDatabaseFile(destino); });
            if (paso.ok()) {
                m_strFicheroBAK = strCopiarABak(destino);
                if (m_strFicheroBAK.empty()) paso.fail();
                platform::stopPoint("restore-kept-in-bak");
            }
            if (paso.ok()) {
                bool hecho = false;
                if (p_booUtilizarConversor)
                    hecho = m_objConversorBD && m_objConversorBD->booTranspasarDatos(desempaquetado, destino, true);
                else
                    // The unpacked file is whole and beside the target: it is renamed in.
                    hecho = platform::trapShow("Restaurar",
                                               [&] { platform::replaceDatabaseFile(desempaquetado, destino); });
                if (!hecho) {
                    paso.fail();
                    // Put back only when it changed: a disk with no room left would refuse the copy
                    // of a database that is still as it was.
                    std::string resultado, detalle;
                    if (!UTL_FIC::booCompararFicheros(m_strFicheroBAK, destino, resultado, detalle))
                        paso([&] { platform::copyDatabaseFile(m_strFicheroBAK, destino); });
                } else if (p_booUtilizarConversor && !m_objConversorBD->strAvisoFilasAmparadas().empty()) {
                    // Rows of an older copy that had lost their related row were given one.
                    aviso(m_objConversorBD->strAvisoFilasAmparadas());
                }
            }
            Reloj(false);
        }
    }

    // The work folder goes whole, and with it the carrying's temporary files.
    trabajo.reset();
    platform::endRunFolderIn(m_strCarpetaTrabajo);
    return paso.ok();
}

}  // namespace backup
