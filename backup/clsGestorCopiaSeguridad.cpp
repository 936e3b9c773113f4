#include "backup/clsGestorCopiaSeguridad.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "backup/UTL_BAS.h"
#include "backup/UTL_FIC.h"
#include "common/UTL_FIC.h"
#include "common/clsFicTemporal.h"
#include "platform/Clock.h"
#include "platform/DatabaseFile.h"
#include "platform/Encoding.h"
#include "platform/ErrorTrap.h"
#include "platform/FailureCause.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/PkwareDcl.h"
#include "platform/StopPoint.h"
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

}  // namespace

clsGestorCopiaSeguridad::clsGestorCopiaSeguridad() = default;

// The one test of the manager's language: Basque for "E" (whatever its case and blanks), Spanish
// for anything else, as the causes of failures take it.
bool clsGestorCopiaSeguridad::booEspanol() const { return vb::UCase(vb::Trim(m_strIdioma)) != "E"; }

void clsGestorCopiaSeguridad::Reloj(bool p_booEspera) const {
    if (m_objVentanas) platform::trapIgnore([&] { m_objVentanas->Reloj(p_booEspera); });
}

void clsGestorCopiaSeguridad::AvisoCopiaNoValida(const std::string& p_strMotivo) const {
    const std::string motivo = p_strMotivo.empty() ? std::string() : vb::vbCrLf + vb::vbCrLf + p_strMotivo + ".";
    aviso(platform::textIn(!booEspanol(), platform::Txt::CopiaNoValida) + motivo,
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

bool clsGestorCopiaSeguridad::booCrearFichero(const std::vector<std::string>& p_colBloques,
                                              const std::string& p_strArchivo) {
    if (vb::Trim(p_strArchivo).empty()) return false;
    return platform::trapShow("Crear fichero", [&] {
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
        archivo.write(bytes);
        platform::stopPoint("archivo-copia-a-medias");
        for (const std::string& bloque : p_colBloques) archivo.write(bloque);
        if (!archivo.commit()) platform::raiseFromErrno(archivo.error() ? archivo.error() : EIO);
    });
}

bool clsGestorCopiaSeguridad::booRecuperarCabeceras(const std::string& p_strArchivo) {
    m_colCabeceras.clear();
    bool valida = true;
    bool clave = true;
    bool corrio = platform::trapShow("Recuperar cabeceras", [&] {
        const std::string ruta = platform::nativePath(p_strArchivo);
        const int64_t tamano = static_cast<int64_t>(platform::fileLength(ruta));
        std::ifstream in(ruta, std::ios::binary);
        if (!in) platform::raiseFromErrno(EACCES);
        std::string linea(120, '\0');
        in.read(linea.data(), 120);
        linea.resize(static_cast<size_t>(in.gcount()));
        const std::string texto = platform::fromCp1252(linea.substr(0, 118));
        if (vb::UCase(vb::Trim(vb::Mid(texto, 11, kLongitudClave))) != vb::UCase(m_strClave)) {
            clave = false;
            return;
        }
        const int64_t ficheros = linea.size() == 120 && linea.substr(118) == "\r\n" ? numero(linea.substr(112, 6)) : -1;
        const int64_t longitud = ficheros < 0 ? -1 : numero(linea.substr(0, 10));
        if (ficheros < 0 || longitud != lngLongitudCabecera(static_cast<int32_t>(ficheros)) || longitud > tamano) {
            valida = false;
            return;
        }
        int64_t datos = longitud;
        for (int64_t i = 0; i < ficheros; ++i) {
            std::string e(65, '\0');
            if (!in.read(e.data(), 65) || e.substr(63) != "\r\n") {
                valida = false;
                return;
            }
            Cabecera c{platform::fromCp1252(e.substr(0, 30)), platform::fromCp1252(e.substr(30, 15)), e.substr(45, 9),
                       e.substr(54, 9)};
            c.lngTamComp = numero(c.strTamComp);
            c.lngTamOrig = numero(c.strTamOrig);
            if (c.lngTamComp < 0 || c.lngTamOrig < 0 || !booNombreLlano(c.strSubRuta, true) ||
                !booNombreLlano(c.strNombre, false)) {
                valida = false;
                return;
            }
            datos += c.lngTamComp;
            m_colCabeceras.push_back(std::move(c));
        }
        // The blocks must all be there.
        if (datos > tamano) valida = false;
    });
    if (!corrio) return false;
    if (!clave) {
        aviso(platform::textIn(!booEspanol(), platform::Txt::CopiaClaveNoCoincide, m_strClave),
              booEspanol() ? "Restaurar copia de seguridad" : "Segurtasun kopia berreskuratu");
        return false;
    }
    if (!valida) {
        m_colCabeceras.clear();
        AvisoCopiaNoValida();
        return false;
    }
    return true;
}

bool clsGestorCopiaSeguridad::booRecomponerFicheros(const std::string& p_strArchivo, bool& p_booCancelado,
                                                    const std::string& p_strCarpetaDestino,
                                                    std::string& p_strUltimoFichero) {
    p_booCancelado = false;
    p_strUltimoFichero.clear();
    platform::TrapSteps paso("Recomponer ficheros");
    std::ifstream in;
    paso([&] {
        in.open(platform::nativePath(p_strArchivo), std::ios::binary);
        if (!in) platform::raiseFromErrno(EACCES);
        in.seekg(lngLongitudCabecera(static_cast<int32_t>(m_colCabeceras.size())));
    });
    for (const Cabecera& c : m_colCabeceras) {
        if (!paso.ok()) break;
        const std::string destino = ComponerRuta(p_strCarpetaDestino, ComponerRuta(c.strSubRuta, c.strNombre));
        std::string bloque;
        paso([&] {
            bloque.resize(static_cast<size_t>(c.lngTamComp));
            if (!in.read(bloque.data(), static_cast<std::streamsize>(bloque.size())))
                vb::raise(62, platform::text(platform::Txt::CopiaFinAntesDeDatos));
        });
        // Each block is unpacked once; the check, the contents report and the restore all use
        // that file.
        if (paso.ok() && !booDescomprimirFichero(destino, bloque, c)) paso.fail();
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
                       Buttons::YesNo, Icon::Question, "Tirvalako Foru Aldundia") == platform::Answer::No)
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
        std::vector<std::string> bloques;
        for (const Fichero& f : m_colFicheros) {
            if (!paso.ok()) break;
            const std::string ruta = ComponerRuta(m_strCarpetaTrabajo, ComponerRuta(f.strSubRuta, f.strNombre));
            int64_t original = 0;
            // A database is packed only when sound, with no connection open and its log applied.
            if (!booBaseDatosSalvable(ruta)) {
                paso.fail();
                break;
            }
            if (!paso([&] {
                    platform::settleDatabaseFile(ruta);
                    original = static_cast<int64_t>(platform::fileLength(ruta));
                }))
                break;
            if (original >= kTamMaximo) {
                demasiadoGrande(ruta);
                paso.fail();
                break;
            }
            std::string bloque;
            if (!booEmpaquetar(ruta, bloque)) {
                aviso(espanol ? "No se ha podido comprimir el fichero" : "Fitxategia ezin izan da konprimatu", "OLM");
                paso.fail();
            }
            const auto comprimido = static_cast<int64_t>(bloque.size());
            if (paso.ok() && comprimido >= kTamMaximo) {
                demasiadoGrande(ruta);
                paso.fail();
            }
            if (!booRellenarCabeceras(f.strSubRuta, f.strNombre, comprimido, original)) paso.fail();
            bloques.push_back(std::move(bloque));
        }
        // Every block was proved when it was made; the archive is written whole or not at all, so
        // a failed save leaves the chosen path as it was.
        if (paso.ok() && !booCrearFichero(bloques, p_strFichero)) {
            p_strFichero.clear();
            paso.fail();
        }
        Reloj(false);
    }
    return paso.ok();
}

bool clsGestorCopiaSeguridad::booEmpaquetar(const std::string& p_strRuta, std::string& p_strBloque) {
    return platform::trapShowOr("Comprobar Copia Seguridad", false, [&] {
        std::string datos;
        if (!platform::readFileBytes(p_strRuta, datos)) platform::raiseFromErrno(EACCES);
        const auto* bytes = reinterpret_cast<const uint8_t*>(datos.data());
        const std::vector<uint8_t> bloque = platform::dclImplode(bytes, datos.size(), kModoCompresion, kDiccionario);
        // The block must give back its file before it goes into the archive: compared piece by
        // piece as it unpacks.
        size_t comparados = 0;
        const platform::DclResult r =
            platform::dclExplode(bloque.data(), bloque.size(), [&](const uint8_t* p, size_t k) {
                if (k > datos.size() - comparados || !std::equal(p, p + k, bytes + comparados)) return false;
                comparados += k;
                return true;
            });
        if (r != platform::DclResult::Ok || comparados != datos.size()) return false;
        p_strBloque.assign(bloque.begin(), bloque.end());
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

bool clsGestorCopiaSeguridad::booDescomprimirFichero(const std::string& p_strDestino, const std::string& p_strBloque,
                                                     const Cabecera& p_Cabecera) {
    platform::TrapSteps paso("Descomprimir fichero");
    // Unpacked straight into the file, which is kept only whole and of the recorded size.
    std::unique_ptr<platform::WholeFileWriter> fichero;
    paso([&] { fichero = std::make_unique<platform::WholeFileWriter>(p_strDestino); });
    if (!paso.ok()) return false;
    int64_t escritos = 0;
    const platform::DclResult r = platform::dclExplode(
        reinterpret_cast<const uint8_t*>(p_strBloque.data()), p_strBloque.size(), [&](const uint8_t* p, size_t k) {
            escritos += static_cast<int64_t>(k);
            return escritos <= p_Cabecera.lngTamOrig && fichero->write(reinterpret_cast<const char*>(p), k);
        });
    if (r == platform::DclResult::WriteTarget && escritos <= p_Cabecera.lngTamOrig) {
        paso([&] { platform::raiseFromErrno(fichero->error() ? fichero->error() : EIO); });
    } else if (r != platform::DclResult::Ok && r != platform::DclResult::WriteTarget) {
        aviso(booEspanol() ? "No se ha podido descomprimir el fichero" : "Fitxategia ezin izan da deskonprimatu",
              "OLM");
        paso.fail();
    } else if (escritos != p_Cabecera.lngTamOrig) {
        AvisoCopiaNoValida();
        paso.fail();
    }
    paso([&] {
        if (!fichero->commit()) platform::raiseFromErrno(fichero->error() ? fichero->error() : EIO);
    });
    return paso.ok();
}

bool clsGestorCopiaSeguridad::booAceptarContenido(const std::string& p_strArchivo, const std::string& p_strBD) {
    bool aceptado = false;
    m_booContenidoIlegible = false;
    // Nothing that fails the check of a working database comes in.
    if (const std::string fallo = strFalloRestauracion(p_strBD); !fallo.empty()) {
        AvisoCopiaNoValida(fallo);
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
        struct Cerrar {
            int fd;
            ~Cerrar() { ::close(fd); }
        } cerrar{bak};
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
    }

    std::string desempaquetado;
    if (paso.ok() && !p_booCancelado) {
        Reloj(true);
        if (vb::Trim(archivo).empty()) {
            paso.fail();
        } else if (!booRecuperarCabeceras(archivo)) {
            paso.fail();
        } else if (m_colCabeceras.size() != 1 ||
                   (!m_strBDTrabajo.empty() &&
                    vb::UCase(vb::Trim(m_colCabeceras.front().strNombre)) != vb::UCase(m_strBDTrabajo))) {
            // Only the one working database of an archive of it comes back, and nothing else.
            AvisoCopiaNoValida();
            paso.fail();
        } else if (!booRecomponerFicheros(archivo, p_booCancelado, carpeta, desempaquetado)) {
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
