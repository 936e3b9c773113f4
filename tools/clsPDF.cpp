/*
 * Turns an origin file into barcode pictures and checks a payload read back from one. strNF_Origen
 * must come first: it stores the origin and reserves the compressed file's name. booGenerar then
 * builds the control record, writes record and data to a work file, compresses that and hands the
 * result to booCodificar, which fills m_bloques with one picture path per block. booExtraerRC goes
 * the other way, splitting a payload and rebuilding the record from the data with the same
 * strRegistroControl, so both directions depend on identical counting and layout.
 */
#include "tools/clsPDF.h"

#include <cstdio>

#include "common/UTL_FIC.h"
#include "common/UTL_FINI.h"
#include "common/UTL_STR.h"
#include "common/clsFicTemporal.h"
#include "platform/Clock.h"
#include "platform/Encoding.h"
#include "platform/ErrorTrap.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/TextFile.h"
#include "runtime/Format.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"
#include "tools/clsCompresorPkware.h"

namespace tools {

namespace {

// Nine characters, which fixes the positions read by booExtraerRC: the type starts at 10 and the
// length at 12. With the three of kFin at 98 to 100 they frame the 100-character record.
const std::string kMarca = "OLMVARMEK";
const std::string kFin = "OLM";
constexpr int kLongitudRC = 100;
// Bitmap files at 100 % scale.
constexpr int32_t kSalidaBitmap = 0x00640001;

// Pads to nine digits, so 1234 becomes "000001234". Nine is a minimum width: 1000000000 gives ten
// digits, and the length check of strConstruirRegistro then refuses the record.
std::string nueveDigitos(int64_t n) {
    char b[32];
    std::snprintf(b, sizeof b, "%09lld", static_cast<long long>(n < 0 ? -n : n));
    return b;
}

std::string tamano(uint64_t n) { return vb::Format(vb::Variant(static_cast<double>(n)), "###,###,###,##0"); }

std::string dosDigitos(int n) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", n);
    return b;
}

}  // namespace

clsPDF::clsPDF() { reset(); }

clsPDF::~clsPDF() {
    if (m_booGenerado) Borrar();
    // The compressed file is the instance's own, made when the origin was set.
    if (!m_strComprimido.empty()) platform::trapIgnore([&] { UTL_FIC::booBorrarFichero(m_strComprimido); });
}

// Forgets the blocks without deleting their files, so Borrar has to delete before it calls this.
// The list keeps one empty entry because block numbers start at 1.
void clsPDF::reset() {
    m_intNum_Bloques = 0;
    m_bloques.assign(1, std::string());
    m_intContador = 0;
    m_booGenerado = false;
}

// A blank name is ignored and the earlier origin stays. Borrar runs before the members change
// because it needs the old compressed path and the old block list. m_booIniciado is set last, so a
// first call that fails midway leaves the instance unable to encode.
void clsPDF::strNF_Origen(const std::string& v) {
    platform::trapShow("NF_ORIGEN", [&] {
        const std::string origen = vb::Trim(v);
        if (origen.empty()) return;
        Borrar();
        if (!m_strComprimido.empty()) UTL_FIC::booBorrarFichero(m_strComprimido);
        m_strNF_Origen = origen;
        m_strComprimido = common::clsFicTemporal().strCrear();
        m_booIniciado = true;
    });
}

// Checks the list's size as well as the count, because booCodificar raises the count before it
// enlarges the list. Index 0 gives an empty text like any other number outside the range.
std::string clsPDF::strNF_Bloque(int16_t p_intInd) const {
    if (p_intInd < 1 || p_intInd > m_intNum_Bloques || p_intInd >= static_cast<int>(m_bloques.size())) return {};
    return m_bloques[p_intInd];
}

// Keeps the path in m_strComprimido after deleting the file, so booGenerar can write there again
// for the same origin.
void clsPDF::Borrar() {
    platform::trapIgnore([&] {
        if (m_booIniciado && !m_strComprimido.empty()) UTL_FIC::booBorrarFichero(m_strComprimido);
        if (m_booBorrarBMPsCreados)
            for (int n = 1; n <= m_intNum_Bloques && n < static_cast<int>(m_bloques.size()); ++n) {
                UTL_FIC::booBorrarFichero(m_bloques[n]);
                m_bloques[n].clear();
            }
    });
    // Outside the trap, so the state is cleared even when a deletion fails, and after the loop,
    // which still needs m_intNum_Bloques.
    reset();
}

// Writes nothing until booGenerar has read "Debug" from the settings. The file is opened and
// closed for each line, and a failure is ignored so that logging cannot stop an encoding.
void clsPDF::log(const std::string& p_strLinea) {
    if (!m_booDebug) return;
    platform::trapIgnore([&] {
        platform::TextFileWriter w;
        if (w.open(UTL_FIC::strComponerRuta(platform::windowsFolder(), "Olm.log"),
                   platform::TextFileWriter::Mode::Append)) {
            w.writeLine(p_strLinea);
            w.close();
        }
    });
}

// Each return inside the trapped block leaves only that block: the work file is still deleted
// below and m_booGenerado, cleared by reset, gives the result. That is why payload is declared
// outside.
bool clsPDF::booGenerar(bool& p_booGenerarRC) {
    reset();
    std::string payload;
    const bool ok = platform::trapShow("Generar PDF", [&] {
        const std::string ini = UTL_FIC::strRutaIniComun();
        m_booDebug = vb::trimKey(UTL_FINI::strLeerINI(ini, "PDF", "Debug", "N")) == "S";
        m_booCopiaRC = vb::trimKey(UTL_FINI::strLeerINI(ini, "PDF", "CopiaRC", "N")) == "S";
        // Any value other than "A0" counts as "A1", so the type passed on is one that
        // strConstruirRegistro knows.
        const std::string tipo = vb::trimKey(UTL_FINI::strLeerINI(ini, "PDF", "TipoRC", "A1")) == "A0" ? "A0" : "A1";
        p_booGenerarRC = true;
        if (!m_booIniciado) return;

        const vb::Date ahora = platform::Now();
        log("Proceso de codificación iniciado a las " + dosDigitos(ahora.hour()) + ":" + dosDigitos(ahora.minute()) +
            ":" + dosDigitos(ahora.second()) + " del día " + dosDigitos(ahora.day()) + "/" + dosDigitos(ahora.month()) +
            "/" + std::to_string(ahora.year()) + ".");
        log("");
        log("  Generación de registro de control (RC): Sí.");
        log("  Tipo de RC: " + tipo);

        // The payload carries the control record in front of the data; one that cannot be
        // written fails the whole encoding, so a symbol without its record is never made.
        const std::string rc = strRegistroControl(tipo, m_strNF_Origen);
        if (rc.empty()) {
            log("  Generación del RC: Error");
            return;
        }
        log("  Generación del RC: Ok");
        payload = UTL_FIC::strNombreFicheroTemporal("PDF");
        if (payload.empty() || !booAgregarRC(m_strNF_Origen, rc, payload)) {
            log("  Error: No se pudo agregar el RC al principio del fichero origen.");
            return;
        }
        log("  RC agregado correctamente.");
        const uint64_t original = platform::fileLength(m_strNF_Origen), nuevo = platform::fileLength(payload);
        log("    Tamaño del fichero original:   " + tamano(original) + " bytes.");
        log("    Tamaño del fichero nuevo:      " + tamano(nuevo) + " bytes.");
        // Cannot wrap below zero, since booAgregarRC succeeds only when the new file is exactly
        // 100 bytes longer: 1234 bytes become 1334.
        log("    Diferencia:                    " + tamano(nuevo - original) + " bytes.");

        clsCompresorPkware compresor;
        // The payload is compressed, not the origin, so the control record travels inside the
        // compressed data.
        if (!compresor.bPKWCompress(payload, m_strComprimido)) {
            log("  Error: No se pudo comprimir correctamente el fichero.");
            return;
        }
        log("  Fichero comprimido correctamente.");
        log("    Tamaño del fichero comprimido: " + tamano(platform::fileLength(m_strComprimido)) + " bytes.");

        bool preparado = false;
        // The first setting the encoder rejects ends the chain and leaves its code. booCodificar
        // uses 20 and 30 again for its own failures; the SetupEncoder line in the log tells the
        // two stages apart.
        if (m_encoder.setDimType(0) == 0)
            m_intError = 10;
        else if (m_encoder.setRowCol(m_intFormato, 0) == 0)
            m_intError = 20;
        else if (m_encoder.setEccPercent(10) == 0)
            m_intError = 30;
        else
            preparado = true;
        log(preparado ? "  Funcion SetupEncoder: Ok" : "  Funcion SetupEncoder: Error");
        if (preparado) {
            // A trap of its own turns an unexpected failure into code 200 without leaving the
            // outer block, so the result is still logged and the compressed file still deleted.
            // The flag is raised only after booCodificar has returned True.
            const bool codificado = platform::trapQuiet([&] {
                if (!booCodificar()) return;
                m_booGenerado = true;
            });
            if (!codificado) m_intError = 200;
            log(m_booGenerado ? "  Funcion Codificación: Ok" : "  Funcion Codificación: Error");
        }
        UTL_FIC::booBorrarFichero(m_strComprimido);
    });
    // Reached only by a trapped failure, not by the plain returns above.
    if (!ok) {
        m_intError = 200;
        m_booGenerado = false;
    }
    if (!payload.empty()) UTL_FIC::booBorrarFichero(payload);
    m_intContador = 0;
    log("");
    return m_booGenerado;
}

// Encodes twice. The first pass only finds out how many blocks the data needs, so that too many
// are refused before a picture exists; the second produces one block per call to encode. When the
// input object cannot be made, the count stays 0, the loop does not run and the result is False.
bool clsPDF::booCodificar() {
    using File = platform::Pdf417Encoder::FileObject;
    if (!m_booIniciado) return false;
    m_encoder.macroEnable();
    m_encoder.macroBlockCount(-1);
    if (m_strComprimido.empty()) {
        m_intError = 40;
        return false;
    }
    File entrada, salida;
    int16_t cuenta = 0;
    if (m_encoder.makeFilenameObject(entrada, 1, m_strComprimido) == 1) {
        if (m_encoder.encode(entrada, 0) < 0) {
            m_intError = 20;
            return false;
        }
        cuenta = m_encoder.macroQueryBlockCount();
    }
    m_encoder.abort(entrada);
    // With the default limit of 1, data needing two blocks stops here with code 30; the caller has
    // to raise intNum_Maximo_Bloques beforehand to allow more.
    if (cuenta > m_intNum_Maximo_Bloques) {
        m_intError = 30;
        return false;
    }
    m_encoder.makeFilenameObject(entrada, 1, m_strComprimido);
    if (m_encoder.outputAsBitmapFiles(kSalidaBitmap, 0) != 1) return false;
    bool ok = false;
    int16_t ultimo = 0;
    common::clsFicTemporal temporal;
    for (int16_t n = 1; n <= cuenta; ++n) {
        // Counted before the block is made, so that Borrar also reaches a picture whose making
        // fails further down.
        m_intNum_Bloques = n;
        m_bloques.resize(n + 1);
        ultimo = m_encoder.encode(entrada, 0);
        // Stopping here leaves ok False, because only the last block can set it: if the third of
        // three fails to encode, the value still comes from n = 2.
        if (ultimo < 1) break;
        m_bloques[n] = temporal.strCrear();
        if (m_encoder.makeFilenameObject(salida, 2, m_bloques[n]) == 1) {
            int32_t info = 0;
            ok = m_encoder.makeImage(salida, info) == 0 && n == cuenta;
        }
    }
    if (ultimo < 0) m_intError = 20;
    m_encoder.abort(salida);
    m_encoder.abort(entrada);
    return ok;
}

bool clsPDF::booAgregarRC(const std::string& p_strOrigen, const std::string& p_strRC, const std::string& p_strDestino) {
    bool ok = false;
    platform::trapShow("booAgregarRC", [&] {
        // Only logged at this point; a record of another length is rejected by the size check
        // after the commit.
        if (vb::Len(p_strRC) != kLongitudRC) log("Error: La longitud del registro RC no es correcto.");
        UTL_FIC::booBorrarFichero(p_strDestino);
        std::string datos;
        if (!platform::readFileBytes(platform::nativePath(p_strOrigen), datos)) vb::raise(vb::errFileNotFound);
        // The payload is a work file of this encoding: never waited for on the disk.
        platform::WholeFileWriter w(platform::nativePath(p_strDestino), platform::Durability::Temporary);
        // The record is converted to one byte per character while the data goes through byte for
        // byte. The commit is tried only after both writes succeed, and a failure is raised so
        // that the trap shows it.
        if (!w.write(platform::toCp1252(p_strRC)) || !w.write(datos) || !w.commit()) vb::raise(vb::errPathFileAccess);
        if (platform::fileLength(p_strDestino) != datos.size() + kLongitudRC) {
            log("  Error: La longitud del fichero PDF codificado no es la esperada.");
            return;
        }
        ok = true;
        // The result is already settled, and the separate trap keeps a failed copy from changing
        // it.
        if (m_booCopiaRC)
            platform::trapIgnore([&] {
                const std::string w = platform::windowsFolder();
                platform::copyFile(p_strOrigen, UTL_FIC::strComponerRuta(w, "OLMPDF_SIN_RC.TXT"));
                platform::copyFile(p_strDestino, UTL_FIC::strComponerRuta(w, "OLMPDF_CON_RC.TXT"));
            });
    });
    return ok;
}

// The counts are zeroed first because strRegistroControl passes them uninitialised. Counting is by
// byte: "Casa 12" gives two vowels, two digits and one blank, while accented letters and tabs
// count as nothing. Any change here makes booExtraerRC answer "V" for A1 payloads written before
// it.
void clsPDF::lngVocales(const std::string& p_strFichero, int64_t& p_lngVocales, int64_t& p_lngDigitos,
                        int64_t& p_lngBlancos) {
    p_lngVocales = p_lngDigitos = p_lngBlancos = 0;
    platform::trapShow("lngVocales", [&] {
        std::string bytes;
        if (!platform::readFileBytes(platform::nativePath(p_strFichero), bytes)) vb::raise(vb::errFileNotFound);
        // Line ends are not counted; they are neither vowels, digits nor blanks.
        for (unsigned char c : bytes) {
            if (c == ' ')
                ++p_lngBlancos;
            else if (c >= '0' && c <= '9')
                ++p_lngDigitos;
            else if (std::string_view("AEIOUaeiou").find(static_cast<char>(c)) != std::string_view::npos)
                ++p_lngVocales;
        }
    });
}

std::string clsPDF::strConstruirRegistro(const std::string& p_strTipo, const std::string& p_strDatos) {
    std::string result;
    platform::trapShow("strConstruirRegistro", [&] {
        // Two characters of type plus nine for each number: 2 + 9 = 11 for A0 and 2 + 4 * 9 = 38
        // for A1. An unknown type gives -1, which no length equals, so it is refused.
        const long esperada = p_strTipo == "A0" ? 11 : p_strTipo == "A1" ? 38 : -1;
        if (vb::Len(p_strDatos) != esperada) {
            platform::MsgBox("Error de longitud en el área de datos al generar el registro de control.");
            return;
        }
        // Blanks fill the middle: 100 - 9 - 38 - 3 = 50 for A1 and 77 for A0.
        const std::string registro =
            kMarca + p_strDatos + vb::Space(kLongitudRC - vb::Len(kMarca) - esperada - vb::Len(kFin)) + kFin;
        if (vb::Len(registro) != kLongitudRC) {
            platform::MsgBox("Error al crear el registro de control del código de barras.");
            return;
        }
        result = registro;
    });
    return result;
}

// Used both to write a record and to check one, so the same type and the same bytes must give the
// same text.
std::string clsPDF::strRegistroControl(const std::string& p_strTipo, const std::string& p_strFichero) {
    std::string result;
    platform::trapShow("strRegistroControl", [&] {
        if (!UTL_FIC::booExisteFichero(p_strFichero)) {
            platform::MsgBox("No se encuentra el archivo '" + p_strFichero + "'.", platform::Buttons::OK,
                             platform::Icon::None, "strRegistroControl");
            return;
        }
        std::string datos = p_strTipo + nueveDigitos(static_cast<int64_t>(platform::fileLength(p_strFichero)));
        if (p_strTipo == "A1") {
            int64_t vocales, digitos, blancos;
            lngVocales(p_strFichero, vocales, digitos, blancos);
            datos += nueveDigitos(vocales) + nueveDigitos(digitos) + nueveDigitos(blancos);
        }
        result = strConstruirRegistro(p_strTipo, datos);
        // Also catches the empty text strConstruirRegistro returns after a failure, which
        // therefore shows a second box.
        if (vb::Len(result) != kLongitudRC) {
            platform::MsgBox("No se pudo generar el registro de control del PDF");
            result.clear();
        }
    });
    return result;
}

// The checks run from cheap to costly and the first that fails sets the code. After "F", "L" or
// "V" the split file remains under p_strFicheroSinRC; nothing here deletes it.
bool clsPDF::booExtraerRC(const std::string& p_strFicheroConRC, std::string& p_strFicheroSinRC,
                          std::string& p_strCodigoError) {
    p_strFicheroSinRC.clear();
    p_strCodigoError.clear();
    bool ok = false;
    const bool sinFallo = platform::trapShow("booExtraerRC", [&] {
        if (!UTL_FIC::booExisteFichero(p_strFicheroConRC)) {
            platform::MsgBox("No se encontró el fichero para extraer el RC: '" + p_strFicheroConRC + "'.");
            p_strCodigoError = "-";
            return;
        }
        p_strFicheroSinRC = UTL_FIC::strNombreFicheroTemporal("LPDF");
        std::string cabecera;
        if (!UTL_FIC::booExtraerCadenaFichero(p_strFicheroConRC, p_strFicheroSinRC, kLongitudRC, cabecera)) {
            p_strCodigoError = "C";
            return;
        }
        // Both ends of the record must match. Otherwise the split has cut 100 characters off real
        // data, so the whole file is copied over the result.
        if (vb::Left(cabecera, vb::Len(kMarca)) != kMarca || vb::Mid(cabecera, 98, 3) != kFin) {
            // No control record: the whole file is the data.
            if (!UTL_FIC::booCopiarFichero(p_strFicheroConRC, p_strFicheroSinRC)) {
                p_strCodigoError = "C";
                return;
            }
            ok = true;
            return;
        }
        const std::string tipo = vb::Mid(cabecera, 10, 2), longitud = vb::Mid(cabecera, 12, 9);
        // The digit check must precede std::stoull below, which throws on text that does not start
        // with a number.
        if ((tipo != "A0" && tipo != "A1") || longitud.empty() || !UTL_STR::booTodoDigitos(longitud)) {
            p_strCodigoError = "F";
            return;
        }
        if (platform::fileLength(p_strFicheroSinRC) != std::stoull(longitud)) {
            p_strCodigoError = "L";
            return;
        }
        // Compares all 100 characters, so the filler blanks are checked along with the counts.
        if (strRegistroControl(tipo, p_strFicheroSinRC) != cabecera) {
            p_strCodigoError = "V";
            return;
        }
        ok = true;
    });
    // Replaces whatever code was set before the failure.
    if (!sinFallo) {
        p_strCodigoError = "-";
        return false;
    }
    return ok;
}

}  // namespace tools
