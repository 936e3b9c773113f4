/*
 * Collects the lines of a printed document in a data file and reworks that file when it is closed.
 * booCrear opens it and hands the property values to the generator, booEscribirRegistro is the one
 * place where a line is written, and booCerrar ends the writing and runs the passes over the file
 * by its path. m_booAbierto is the state that creating, writing, closing and copying test first.
 * m_strFichero outlives the closing, so that booCopiar and the destructor can still find the file.
 */
#include "printx/clsFicFC_XML.h"

#include <cstdio>

#include "common/UTL_FIC.h"
#include "platform/ErrorTrap.h"
#include "platform/Files.h"
#include "printx/TextoXML.h"
#include "printx/clsGenDatRein.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"

namespace printx {

namespace {

void Informar(const std::string& p_strTexto, const std::string& p_strTitulo = {}) {
    platform::MsgBox(p_strTexto, platform::Buttons::OK, platform::Icon::Information, p_strTitulo);
}

}  // namespace

// Closing comes before deleting because the passes of booCerrar work on the file by its path. Each
// step has its own trap, so a failure in the first does not keep a temporary file from being
// deleted.
clsFicFC_XML::~clsFicFC_XML() {
    platform::trapIgnore([&] { booCerrar(); });
    platform::trapIgnore([&] {
        if (m_booTemporal && UTL_FIC::booExisteFichero(m_strFichero)) UTL_FIC::booBorrarFichero(m_strFichero);
    });
}

bool clsFicFC_XML::booCrear(const std::string& p_strFichero, const vb::Collection& p_colValoresObjetoPropiedad) {
    if (m_booAbierto) {
        Informar("No puede utilizar este objeto sin cerrar previamente.");
        return false;
    }
    platform::TrapSteps paso("booCrear");
    m_booTemporal = false;
    m_booAbierto = false;
    bool nombrado = paso([&] {
        if (!p_strFichero.empty()) {
            m_strFichero = p_strFichero;
            return;
        }
        m_strFichero = UTL_FIC::strNombreFicheroTemporal("PRINTX");
        if (m_strFichero.empty()) vb::raise(vb::errPathFileAccess);
        // Set only once a temporary name was obtained, so the destructor leaves files named by the
        // caller alone.
        m_booTemporal = true;
    });
    bool abierto = nombrado && paso([&] {
                       m_Fichero.close();
                       // Clears an error state left by earlier use of the stream.
                       m_Fichero.clear();
                       m_Fichero.open(m_strFichero, std::ios::binary | std::ios::trunc);
                       if (!m_Fichero.is_open())
                           vb::raise(vb::errPathNotFound,
                                     platform::errorDescription(vb::errPathNotFound) + ": '" + m_strFichero + "'");
                       m_booAbierto = true;
                   });
    // If this step fails the result is False but the file stays open, so booCerrar is still due.
    if (abierto) paso([&] { m_objGenerador.colValoresObjetoPropiedad(p_colValoresObjetoPropiedad); });
    return nombrado && abierto && paso.ok();
}

bool clsFicFC_XML::booEscribirRegistro(const std::string& p_strRegistro) {
    if (!m_booAbierto) {
        Informar("No se puede escribir en el archivo ya que no está abierto.");
        return false;
    }
    std::string descripcion;
    bool ok = platform::trapQuiet(
        [&] {
            // The conversion runs inside the trap too, so a text that fails to convert is reported
            // like a failed write.
            std::string bytes = TextoXML::strALatin1(p_strRegistro) + "\r\n";
            if (!m_Fichero.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) vb::raise(vb::errDiskFull);
        },
        descripcion);
    if (ok) return true;
    // Without this reset the stream would stay in its error state and refuse every later record.
    m_Fichero.clear();
    Informar("Error de escritura en fichero." + vb::vbCrLf + vb::vbCrLf + "Fichero: '" + m_strFichero + "'." +
             vb::vbCrLf + vb::vbCrLf + "Error:   '" + descripcion + "'." + vb::vbCrLf + vb::vbCrLf + "Registro: '" +
             p_strRegistro + "'.");
    return false;
}

bool clsFicFC_XML::booEscribirColeccion(vb::Collection& p_colRegistros) {
    if (!p_colRegistros) return true;
    // The writing stops at the first record that fails.
    platform::TrapSteps paso("booEscribirColeccion");
    long cuenta = p_colRegistros.Count();
    for (long i = 1; i <= cuenta && paso.ok(); ++i) {
        std::string registro;
        // An item that is not a text is reported and written as an empty line.
        paso([&] { registro = vb::CStr(p_colRegistros.Item(i)); });
        // booEscribirRegistro has already shown its own box, so the failure is only marked here,
        // which ends the loop.
        if (!booEscribirRegistro(registro)) paso.fail();
    }
    return paso.ok();
}

bool clsFicFC_XML::booCerrar() {
    if (!m_booAbierto) return true;
    // The state changes before anything can fail, so a second call, such as the destructor's, does
    // not run the passes again.
    m_booAbierto = false;
    m_Fichero.close();
    // A failed close can mean that buffered lines did not reach the disk, so the passes are not
    // run on such a file.
    if (m_Fichero.fail()) {
        m_Fichero.clear();
        return false;
    }
    bool ok = true;
    if (!platform::trapQuiet([&] {
            std::string modelo = m_objGenerador.strModelo();
            // The order matters, as each pass reads what the one before wrote; the first that
            // returns False stops the rest.
            ok = m_objInfoListasXML.booGenerarDatosListas(m_strFichero, m_strBD, modelo) &&
                 booEliminarSegundasPaginasTFI(m_strFichero, 25) && m_objGenerador.booGenerarFichero(m_strFichero);
        }))
        ok = false;
    return ok;
}

bool clsFicFC_XML::booCopiar(const std::string& p_strDestino) {
    if (m_booAbierto) {
        Informar("No se puede copiar el archivo ya que se encuentra abierto." + vb::vbCrLf + vb::vbCrLf + "Fichero: '" +
                 m_strFichero + "'.");
        return false;
    }
    return platform::trapShowOr("booCopiar", false, [&] {
        if (!UTL_FIC::booExisteFichero(m_strFichero)) {
            Informar("No se encuentra el archivo '" + m_strFichero + "'");
            return false;
        }
        return UTL_FIC::booCopiarFichero(m_strFichero, p_strDestino);
    });
}

bool clsFicFC_XML::booEsPaginaNumero(const std::string& p_strLinea, int32_t p_lngNumero) {
    std::string linea = vb::trimKey(p_strLinea);
    if (linea.rfind("<PAGINA", 0) != 0) return false;
    char dos[16];
    // For page 5 the accepted forms are NUM='05' and NUM='5'; for page 25 both are the same text.
    std::snprintf(dos, sizeof dos, "%02d", p_lngNumero);
    return linea.find("NUM='" + std::string(dos) + "'") != std::string::npos ||
           linea.find("NUM='" + std::to_string(p_lngNumero) + "'") != std::string::npos;
}

bool clsFicFC_XML::booEsInicioPartida(const std::string& p_strLinea) {
    return vb::trimKey(p_strLinea).rfind("<PARTIDA>", 0) == 0;
}

bool clsFicFC_XML::booEsFinPartida(const std::string& p_strLinea) {
    return vb::trimKey(p_strLinea).rfind("</PARTIDA", 0) == 0;
}

bool clsFicFC_XML::booEsFinPagina(const std::string& p_strLinea) { return vb::trimKey(p_strLinea) == "</PAGINA>"; }

// Copies the file line by line, leaving out repeated pages and adding extra lines behind boxes.
// The result is True only after the rewrite is confirmed.
bool clsFicFC_XML::booEliminarSegundasPaginasTFI(const std::string& p_strFichero, int32_t p_lngPagina) {
    bool ok = false;
    platform::trapShow("booEliminarSegundasPaginasTFI", [&] {
        clsGenDatRein reinversion;
        reinversion.strModelo(m_objGenerador.strModelo());
        TextoXML::LectorLineas lector;
        if (!lector.booAbrir(p_strFichero)) vb::raise(vb::errFileNotFound);
        TextoXML::EscritorLineas salida(p_strFichero);
        auto escribir = [&](const std::string& l) { salida.EscribirLinea(l); };
        bool primera = false, saltando = false, enPartida = false;
        vb::Collection partida, extras;
        std::string linea;
        while (lector.booLeerLinea(linea)) {
            // The first match sets primera and each later one sets saltando. With pages 24, 25,
            // 25, 26 the second 25 is dropped from its start line to its "</PAGINA>", and 26 is
            // written again.
            if (booEsPaginaNumero(linea, p_lngPagina)) (primera ? saltando : primera) = true;
            if (!saltando) {
                if (booEsInicioPartida(linea)) {
                    partida = vb::Collection::New();
                    enPartida = true;
                } else if (booEsFinPartida(linea)) {
                    if (enPartida) {
                        enPartida = false;
                        extras = vb::Collection::New();
                        // The box's inner lines, trimmed and without its two tags, go to the
                        // reinvestment control, which may fill extras with lines to add.
                        reinversion.ControlDatosReinvesion(partida, extras);
                    }
                    partida = {};
                } else if (enPartida) {
                    partida.Add(vb::Variant(vb::Trim(linea)));
                }
                escribir(linea);
                // Written after the current line, so the added lines follow the closing tag of the
                // box instead of falling inside it.
                if (extras) {
                    for (const auto& e : extras) escribir(vb::CStr(e.value));
                    extras = {};
                }
            }
            if (booEsFinPagina(linea)) {
                saltando = false;
                // The page record is cleared at each page end, dropped pages included, so nothing
                // carries over to the next page.
                reinversion.ClearRegistroPagina();
            }
        }
        TextoXML::ConfirmarReescritura(lector, salida);
        ok = true;
    });
    return ok;
}

}  // namespace printx
