/*
 * Fetches registered files by FTP into local folders, skipping those already on disk unless the
 * transfer is forced. AgregarArchivo fills the list, then booTransferirArchivos picks the entries
 * to fetch and takes them one at a time: booEjecutar notes the server folder and booRecuperar
 * joins it with strURL and the file name into the address to download. Failures become dated lines
 * in m_colErrores, and booProcesoCorrecto is true while that collection is empty. The display
 * callbacks are shared by the whole process, while the lists, the errors and the visible flag
 * belong to each object.
 */
#include "printx/F_FTP.h"

#include <chrono>
#include <memory>
#include <thread>

#include "common/UTL_FIC.h"
#include "platform/Clock.h"
#include "platform/Download.h"
#include "platform/ErrorTrap.h"
#include "platform/Files.h"
#include "platform/Texts.h"
#include "runtime/Format.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"

namespace printx {

namespace {

// Built on the first call and then kept, so F_FTP objects all report to the same display.
F_FTP::Pantalla& pantalla() {
    static F_FTP::Pantalla p;
    return p;
}

void pausa() { std::this_thread::sleep_for(std::chrono::milliseconds(100)); }

}  // namespace

// The former callbacks are copied out before the new ones move in, so a caller can restore them by
// passing the returned value back.
F_FTP::Pantalla F_FTP::EstablecerPantalla(Pantalla p_Pantalla) {
    Pantalla anterior = pantalla();
    pantalla() = std::move(p_Pantalla);
    return anterior;
}

// The callback runs only after a Mostrar; clearing the flag makes a second call do nothing.
void F_FTP::Descargar() {
    if (m_booVisible && pantalla().Descargar) pantalla().Descargar();
    m_booVisible = false;
}

// The flag is set even with no callback installed, so status texts then still cost their pause.
void F_FTP::Mostrar() {
    if (pantalla().Mostrar) pantalla().Mostrar();
    m_booVisible = true;
    pausa();
}

// Creates the collection on first request, so booProcesoCorrecto can count it before an error was
// recorded.
const vb::Collection& F_FTP::colErrores() {
    if (m_colErrores.isNothing()) m_colErrores = vb::Collection::New();
    return m_colErrores;
}

void F_FTP::AgregarArchivo(const std::string& p_strArchivo, const std::string& p_strSubRutaFTP,
                           const std::string& p_strRutaDestino, bool p_booComprimido) {
    platform::trapShow("AgregarArchivo", [&] {
        vb::Collection e = vb::Collection::New();
        e.Add(vb::Variant(p_strArchivo), "ARCHIVO");
        e.Add(vb::Variant(p_strSubRutaFTP), "SR_FTP");
        e.Add(vb::Variant(p_strRutaDestino), "RUTA_DESTINO");
        // A later compressed entry replaces the earlier one. It stays out of m_colArchivos, so
        // registered alone it starts no transfer: booTransferirArchivos returns at once while that
        // list is Nothing.
        if (p_booComprimido) {
            m_colComprimido = e;
            return;
        }
        if (m_colArchivos.isNothing()) m_colArchivos = vb::Collection::New();
        m_colArchivos.Add(e);
    });
}

std::string F_FTP::strRutaLocal(const vb::Collection& e) {
    return UTL_FIC::strComponerRuta(vb::CStr(e.Item("RUTA_DESTINO")), vb::CStr(e.Item("ARCHIVO")));
}

// Gives the folder a leading backslash: "docs" becomes "\docs", and a blank value becomes the root
// "\".
std::string F_FTP::strSubRutaFTP(const vb::Collection& e) {
    std::string s = vb::Trim(vb::CStr(e.Item("SR_FTP")));
    if (s.empty()) return "\\";
    if (s[0] != '\\') s = "\\" + s;
    return s;
}

void F_FTP::MostrarMensajeEstado(const std::string& p_strTexto) {
    // While hidden, neither the text nor the 100 ms pause happens.
    if (!m_booVisible) return;
    if (pantalla().Mensaje) pantalla().Mensaje(p_strTexto);
    pausa();
}

void F_FTP::AgregarErrorTransferencia(const std::string& p_strTexto) {
    // Called for its side effect: m_colErrores must exist before Add.
    colErrores();
    // One clock reading serves both parts, so date and time agree even around midnight.
    const vb::Variant ahora(platform::Now());
    m_colErrores.Add(
        vb::Variant(vb::Format(ahora, "yyyy-mm-dd") + "," + vb::Format(ahora, "hh:mm:ss") + " => " + p_strTexto));
}

// Returns true when nothing had to be fetched or everything arrived. p_booFTP_Realizado says that
// a transfer was attempted, not that it succeeded.
bool F_FTP::booTransferirArchivos(bool p_booForzarTransferencia, bool& p_booFTP_Realizado) {
    p_booFTP_Realizado = false;
    if (m_colArchivos.isNothing()) return true;
    platform::TrapSteps paso("booTransferirArchivos");
    vb::Collection pendientes = vb::Collection::New();
    paso([&] {
        for (const auto& item : m_colArchivos) {
            vb::Collection e = vb::Collection::from(item.value);
            if (p_booForzarTransferencia) {
                pendientes.Add(e);
                continue;
            }
            MostrarMensajeEstado("Comprobando " + UTL_FIC::strExtraerNombreFichero(strRutaLocal(e)));
            if (!UTL_FIC::booExisteFichero(strRutaLocal(e))) pendientes.Add(e);
        }
    });
    if (pendientes.Count() == 0) return paso.ok();
    p_booFTP_Realizado = true;
    pausa();
    MostrarMensajeEstado("Conectando ...");
    // Operation 1 contacts no server; an unreachable host shows up at the first booRecuperar.
    if (!booEjecutar(1, "")) paso.fail();
    // The compressed entry takes the place of the whole list: with three files missing, one
    // download is made. It is not itself checked against the disk, so it is fetched whenever at
    // least one file is pending.
    if (!m_colComprimido.isNothing()) {
        pendientes = vb::Collection::New();
        pendientes.Add(m_colComprimido);
    }
    for (const auto& item : pendientes) {
        // The first failure ends the run; later entries are not tried.
        if (!paso.ok()) break;
        paso([&] {
            vb::Collection e = vb::Collection::from(item.value);
            const std::string local = strRutaLocal(e);
            const std::string carpeta = UTL_FIC::strExtraerRuta(local, false);
            const std::string servidor = strSubRutaFTP(e);
            MostrarMensajeEstado("Recuperando " + servidor + " ...");
            // CD must come before booRecuperar, which reads the folder it stores. A wrong folder
            // is not noticed here but when the download fails.
            if (!booEjecutar(2, "CD " + servidor)) {
                paso.fail();
                return;
            }
            // The local folder has to exist before the download, which writes its temporary file
            // beside the target.
            if (!UTL_FIC::booExisteCarpeta(carpeta) && !UTL_FIC::booCrearRuta(carpeta)) {
                AgregarErrorTransferencia(platform::text(platform::Txt::DescargaSinCarpeta, carpeta));
                paso.fail();
                return;
            }
            // The old file stays until the new one has arrived whole.
            if (!booRecuperar(vb::CStr(e.Item("ARCHIVO")), local)) {
                paso.fail();
                return;
            }
            // Confirms on disk what the download reported as done.
            if (!UTL_FIC::booExisteFichero(local)) {
                AgregarErrorTransferencia(platform::text(platform::Txt::DescargaNoTransferido, local));
                paso.fail();
            }
        });
    }
    // Runs after a failure too. It changes no state, as booEjecutar acts on no verb but CD.
    booEjecutar(2, "CLOSE");
    return paso.ok();
}

bool F_FTP::booEjecutar(int p_intOperacion, const std::string& p_strComando) {
    bool ok = true;
    std::string descripcion;
    if (!platform::trapQuiet(
            [&] {
                if (p_intOperacion == 1) return;  // the connection is made by each command
                // The added blank lets a command without arguments be found: in "CLOSE " the blank
                // is at 6, so Left takes 5 characters.
                std::string verbo = vb::UCase(vb::Left(p_strComando, vb::InStr(p_strComando + " ", " ") - 1));
                // Position 4 is the first after "CD ", so "CD \docs" stores "\docs".
                if (verbo == "CD") m_strCarpetaServidor = vb::Trim(vb::Mid(p_strComando, 4));
            },
            descripcion)) {
        AgregarErrorTransferencia(descripcion);
        ok = false;
    }
    return ok;
}

bool F_FTP::booRecuperar(const std::string& p_strNombre, const std::string& p_strLocal) {
    bool ok = true;
    std::string descripcion;
    if (!platform::trapQuiet(
            [&] {
                std::string ruta = vb::Replace(m_strCarpetaServidor, "\\", "/");
                std::string url = "ftp://" + vb::Trim(strURL);
                // Drops one closing slash, as each part below brings its own.
                if (!url.empty() && url.back() == '/') url.pop_back();
                for (const std::string& parte : vb::Split(ruta, "/"))
                    if (!parte.empty()) url += "/" + platform::Download::escape(parte);
                url += "/" + platform::Download::escape(p_strNombre);
                platform::Download::Options opciones;
                opciones.protocols = "ftp";
                opciones.tryTls = true;
                opciones.user = strUsuario;
                opciones.password = strPassword;
                // One second above the total limit, so the total one runs out first: 30 gives 31
                // against 30.
                opciones.connectSeconds = static_cast<long>(lngSegundosEspera) + 1;
                opciones.totalSeconds = lngSegundosEspera;
                platform::Download descarga(opciones);
                // Between chunks the program's window messages run.
                auto entre = [](int64_t) {
                    // Calls the callback directly, since MostrarMensajeEstado would add its 100 ms
                    // pause to each chunk.
                    if (auto& f = pantalla().Mensaje; f) f({});
                    return true;
                };
                switch (descarga.run(url, p_strLocal, entre)) {
                // Leaves the lambda at once, so the ok = false after the switch is reached by the
                // failures alone.
                case platform::Download::Result::Done: return;
                case platform::Download::Result::TimedOut:
                    AgregarErrorTransferencia(platform::text(platform::Txt::DescargaTiempoAgotado));
                    break;
                case platform::Download::Result::WriteFailed:
                    AgregarErrorTransferencia(platform::text(platform::Txt::DescargaNoSeEscribe, p_strLocal));
                    break;
                case platform::Download::Result::TooLarge:
                    AgregarErrorTransferencia(platform::text(platform::Txt::DescargaMayor, p_strNombre));
                    break;
                case platform::Download::Result::Incomplete:
                    AgregarErrorTransferencia(platform::text(platform::Txt::DescargaIncompleta, p_strNombre));
                    break;
                case platform::Download::Result::Refused:
                    AgregarErrorTransferencia(
                        platform::text(platform::Txt::DescargaRechazada, p_strNombre, descarga.status()));
                    break;
                default:
                    AgregarErrorTransferencia(
                        platform::withCause(platform::text(platform::Txt::DescargaFallida, p_strNombre),
                                            descarga.error()) +
                        ".");
                }
                ok = false;
            },
            descripcion)) {
        AgregarErrorTransferencia(descripcion);
        ok = false;
    }
    return ok;
}

}  // namespace printx
