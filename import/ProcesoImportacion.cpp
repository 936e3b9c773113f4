/*
 * Turns a data file into stored records, one line at a time. ProcesarFichero resets the run,
 * prepares the format, the host and the counters, then reads, converts, identifies and verifies
 * each line before TomarLinea takes it. TomarLinea finds the entity, gathers the ancestors' values
 * through booAsociarRegistro and keeps the record with AlmacenarDato. The messages collected on
 * the way decide at the end of the line whether it is logged as rejected. Parents are found
 * through a table of the latest key of each entity, so a parent must come before its children in
 * the file.
 */
#include "import/ProcesoImportacion.h"

#include <fstream>

#include "checks/FuncionesBasicas.h"
#include "common/FuncionesBasicas.h"
#include "common/UTL_FIC.h"
#include "common/UTL_STR.h"
#include "import/clsDatoImp.h"
#include "import/clsEntidad.h"
#include "import/clsFtoImportacion.h"
#include "import/clsGesImportacion.h"
#include "platform/App.h"
#include "platform/Encoding.h"
#include "platform/ErrorTrap.h"
#include "platform/Files.h"
#include "platform/TextFile.h"
#include "platform/Texts.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"

namespace import {

namespace {

constexpr const char* kTitulo = "Procesar Fichero";
constexpr int32_t kMaximoLog = 500;
const std::string kRechazarTodo = "No se tratan más registros debido un error graves en el fichero.";

using Contador = SeguimientoImportacion::Contador;

// Reads one line that ends at CR, LF or CR LF; false at the end of the file.
bool booLeerLinea(std::ifstream& p_Fichero, std::string& p_strLinea, int64_t& p_lngBytes) {
    p_strLinea.clear();
    p_lngBytes = 0;
    // Only an end of file before any character ends the reading: an empty line returns true, and
    // so does a last line without a line end.
    int c = p_Fichero.get();
    if (c == EOF) return false;
    while (c != EOF && c != '\r' && c != '\n') {
        p_strLinea += static_cast<char>(c);
        c = p_Fichero.get();
    }
    // The line end counts as two characters whatever its form, so "AB" gives 4. With
    // single-character ends the sum can pass the file's length, which is why ProcesarFichero caps
    // it.
    p_lngBytes = static_cast<int64_t>(p_strLinea.size()) + 2;
    // The peek keeps the first character of the next line when CR stands alone.
    if (c == '\r' && p_Fichero.peek() == '\n') p_Fichero.get();
    return true;
}

}  // namespace

ProcesoImportacion::ProcesoImportacion(clsGesImportacion& p_objGesImportacion, SeguimientoImportacion& p_objSeguimiento)
    : strFicheroLog(UTL_FIC::strComponerRuta(platform::App::instance().path(), "Importacion.Log")),
      m_objGes(p_objGesImportacion),
      m_objSeguimiento(p_objSeguimiento) {}

void ProcesoImportacion::AlmacenarDato(const vb::Collection& p_colMac, const clsEntidad& p_objEntidad,
                                       const std::string& p_strClave, const std::string& p_strClavePadre) {
    platform::trapShow("Almacenar Dato", [&] {
        auto dato = std::make_shared<clsDatoImp>();
        dato->colMac = p_colMac;
        dato->strClave = p_strClave;
        dato->strClavePadre = p_strClavePadre;
        dato->strEntidad = p_objEntidad.strNombre;
        // The record is filed under its own key, which is how objObtenerDato finds it when a later
        // record climbs to its ancestors.
        m_colDatos.Add(dato, dato->strClave);
    });
}

std::shared_ptr<clsDatoImp> ProcesoImportacion::objObtenerDato(const std::string& p_strClave) const {
    return m_colDatos.Exists(p_strClave) ? m_colDatos.Item(p_strClave).as<clsDatoImp>() : nullptr;
}

bool ProcesoImportacion::booAsociarRegistro(vb::Collection& p_colDatos, const clsEntidad& p_objEntidad,
                                            const vb::Collection& p_colMac, const vb::Collection& p_colUltimasClaves) {
    // Climbs from the record to its root. If C has parent B and B has parent A, the values of C, B
    // and A are added in that order, each under its entity's name.
    bool ok = true;
    if (!platform::trapShow("", [&] {
            p_colDatos.Add(p_colMac, p_objEntidad.strNombre);
            // The key of the most recent record of the entity's parent; empty: there is none yet.
            auto clavePadre = [&](const clsEntidad& e) {
                // An entity that is its own parent is a root. It also returns an empty key, but
                // leaves ok true, so the climb ends well; an empty key from the table means a
                // missing parent and clears ok.
                if (e.strPadre == e.strNombre) return std::string();
                std::string clave = vb::CStr(p_colUltimasClaves.Item(e.strPadre));
                if (clave.empty()) ok = false;
                return clave;
            };
            std::string clave = clavePadre(p_objEntidad);
            while (ok && !clave.empty()) {
                auto dato = objObtenerDato(clave);
                // A key without a stored record belongs to a parent that was not kept, so the
                // child cannot be linked.
                if (!dato) {
                    ok = false;
                    break;
                }
                p_colDatos.Add(dato->colMac, dato->strEntidad);
                auto entidad = m_objGes.objEntidad(dato->strEntidad);
                if (!entidad) vb::raise(vb::errSubscript);
                // Each step up takes the latest key of the parent entity from the table, not the
                // strClavePadre saved in the record.
                clave = clavePadre(*entidad);
            }
        }))
        ok = false;
    return ok;
}

void ProcesoImportacion::EscribirRegistroRechazado(int32_t p_lngNumero, const std::string& p_strRegistro,
                                                   vb::Collection& p_colMensajes) {
    // The caller counts the line before this call, so entry 500 is written and 501 is not. The
    // messages are emptied on both paths.
    if (m_lngRechazadosTotal > kMaximoLog) {
        p_colMensajes.Clear();
        return;
    }
    // The number takes seven columns and two spaces follow; the messages below are indented by
    // ten.
    std::string texto =
        UTL_STR::strJustificar(std::to_string(p_lngNumero), UTL_STR::kTipoTexto, UTL_STR::kAlinDerecha, 7) + "  " +
        p_strRegistro + vb::vbCrLf + " " + vb::vbCrLf;
    for (const auto& m : p_colMensajes) texto += std::string(10, ' ') + "* " + vb::CStr(m.value) + vb::vbCrLf;
    texto += " " + vb::vbCrLf;
    p_colMensajes.Clear();
    platform::TextFileWriter log;
    bool escrito = log.open(strFicheroLog, platform::TextFileWriter::Mode::Append);
    if (escrito) {
        log.write(texto);
        escrito = log.close();
    }
    // Lost entries are told once a run: the user would otherwise trust an incomplete log.
    if (!escrito && !m_booLogFallido) {
        m_booLogFallido = true;
        platform::MsgBox(platform::text(platform::Txt::ImportacionSinRegistroRechazos, strFicheroLog),
                         platform::Buttons::OK, platform::Icon::Exclamation, kTitulo);
    }
}

void ProcesoImportacion::TomarLinea(const std::string& p_strLinea, std::string& p_strFormato, AppImportacion& p_app,
                                    files::clsProcesadorFicheros& p_motor, vb::Collection& p_colUltimas,
                                    int32_t& p_lngSecuencia, vb::Collection& p_colMensajes,
                                    vb::Collection& p_colCorrecciones, bool& p_booEncontrada) {
    // Position of the entity from 0, as the counters and the grid expect. It advances by hand on
    // each entity skipped: with entities A, B and C, a line of B's type counts at 1. The first
    // entity with the record type takes the line, since every path after the match leaves the
    // loop.
    int32_t i = 0;
    for (const auto& e : m_objGes.colEntidades) {
        auto entidad = e.value.as<clsEntidad>();
        if (entidad->strTipoRegistro != vb::trimKey(p_strFormato)) {
            ++i;
            continue;
        }
        // Set before anything below can fail, so that the caller does not also report the format
        // as one that no entity takes.
        p_booEncontrada = true;
        m_objSeguimiento.Sumar(Contador::Procesados, i);
        // Rejected records use up a number too: if the second of three is rejected, the stored
        // keys are K_1 and K_3.
        std::string clave = "K_" + std::to_string(++p_lngSecuencia);
        std::string clavePadre;
        if (entidad->strNombre != entidad->strPadre) {
            auto padre = m_objGes.objEntidad(entidad->strPadre);
            if (!padre) vb::raise(vb::errSubscript);
            clavePadre = vb::CStr(p_colUltimas.Item(padre->strNombre));
        }
        // The key is noted before the record is judged. If the record is then rejected, its
        // children find nothing stored under that key and are rejected as well, instead of being
        // linked to an earlier parent.
        p_colUltimas.ReplaceAtEnd(entidad->strNombre, vb::Variant(clave));
        vb::Collection valores = vb::Collection::New();
        p_motor.booFTO_MAC(p_strLinea, valores, p_strFormato);
        vb::Collection datos = vb::Collection::New();
        bool rechazar = false, existe = false;
        if (!booAsociarRegistro(datos, *entidad, valores, p_colUltimas)) {
            // This counts the rejection for the entity; the message added next makes
            // ProcesarFichero count it for the file and log it.
            m_objSeguimiento.Sumar(Contador::Rechazados, i);
            p_colMensajes.Add(vb::Variant(m_objGes.objGestorMensajes.strMensaje("M_ERROR_ASOCIAR")));
            break;
        }
        bool correcto = p_app.booValidar(datos, entidad->strNombre, m_objGes, clave, clavePadre, rechazar, existe,
                                         p_colCorrecciones);
        // Rejection outweighs the host's return value: the record is not stored and counts neither
        // as correct nor as erroneous.
        if (rechazar) {
            m_objSeguimiento.Sumar(Contador::Rechazados, i);
            p_colMensajes.Add(vb::Variant(entidad->strMensajeRechazo));
            break;
        }
        if (existe) m_booDatosExistentes = true;
        // An erroneous record is stored and shown like a correct one; only its counter and
        // booListaErrores tell them apart.
        AlmacenarDato(valores, *entidad, clave, clavePadre);
        m_objSeguimiento.AgregarRegistroGrid(p_strLinea, p_strFormato, i);
        m_objSeguimiento.Sumar(correcto ? Contador::Correctos : Contador::Erroneos, i);
        if (!correcto) booListaErrores = true;
        m_booHayDatos = true;
        // A corrected line marks the error list even when the host finds the record correct.
        if (p_colCorrecciones && p_colCorrecciones.Count() > 0) booListaErrores = true;
        break;
    }
}

bool ProcesoImportacion::ProcesarFichero(const std::string& p_strFichero, int32_t p_lngFormato,
                                         const std::string& p_strJuego) {
    // A failed step ends the run; a failure inside a line lets the line's remaining steps run
    // (always) and then ends the reading.
    platform::TrapSteps paso(kTitulo, platform::AfterFailure::Stop);
    booListaErrores = false;
    lngRechazados = 0;
    m_lngRechazadosTotal = 0;
    m_booLogFallido = false;
    m_booDatosExistentes = false;
    m_booHayDatos = false;
    m_colDatos = vb::Collection::New();
    std::string tabla;
    std::shared_ptr<files::clsProcesadorFicheros> motor;
    paso([&] {
        auto formato = m_objGes.colFormatosImportacion.Item(p_lngFormato).as<clsFtoImportacion>();
        if (!formato) vb::raise(vb::errSubscript);
        tabla = formato->strFichero;
        motor = formato->objGesFicheros;
    });
    std::shared_ptr<AppImportacion> app = m_objGes.objAppImportacion;
    paso([&] {
        m_objGes.objArbolErrores.Inicializar();
        if (!app) vb::raise(vb::errObjectNotSet);
        app->CargarFormato(tabla);
    });
    int64_t longitud = 0, leidos = 0;
    paso([&] {
        // Entries are appended, so the old log must go first for the file to hold this run alone.
        UTL_FIC::booBorrarFichero(strFicheroLog);
        longitud = static_cast<int64_t>(platform::fileLength(p_strFichero));
        m_objSeguimiento.InicializarContadores();
    });
    vb::Collection ultimas = vb::Collection::New();
    int32_t secuencia = 0;
    // Every entity starts with an empty key, so looking up a parent that has not appeared yet
    // gives an empty text, which booAsociarRegistro takes as missing.
    for (const auto& e : m_objGes.colEntidades) ultimas.Add(vb::Variant(std::string()), e.key);
    // The loop uses app and motor without testing them, so a failed preparation must leave here.
    if (!paso.ok()) return false;

    std::string motivoParada;
    paso([&] {
        app->booRechazarTodo(false);
        std::ifstream fichero(platform::nativePath(p_strFichero), std::ios::binary);
        if (!fichero) vb::raise(vb::errFileNotFound);
        const bool ascii = vb::trimKey(p_strJuego) == "ASCII";
        std::string bytes;
        int64_t largo = 0;
        std::string especial;
        while (paso.ok()) {
            // Checked between lines, so a cancel never leaves a line half treated.
            if (m_objSeguimiento.booCancelarPulsado()) {
                motivoParada = platform::text(platform::Txt::ImportacionCancelada);
                break;
            }
            if (!booLeerLinea(fichero, bytes, largo)) {
                // A read error gives a reason to stop; the normal end of the file leaves it empty.
                if (fichero.bad()) motivoParada = platform::text(platform::Txt::ImportacionIncompleta);
                break;
            }
            leidos = std::min(leidos + largo, longitud);
            m_objSeguimiento.Avance(leidos, longitud);
            std::string linea = platform::fromCp1252(bytes);
            vb::Collection mensajes = vb::Collection::New();
            auto pasoLinea = [&](auto&& p_Paso) { paso.always(p_Paso); };
            bool encontrada = false;
            std::string formato;
            pasoLinea([&] {
                if (ascii) linea = checks::FuncionesBasicas::strOemToAnsi(linea);
                FuncionesBasicas::booConvertir_Cadena_HOST_Completa(linea);
            });
            bool rechazarTodo = false;
            pasoLinea([&] { rechazarTodo = app->booRechazarTodo(); });
            bool verificada = false;
            vb::Collection correcciones = vb::Collection::New();
            // Reading goes on while the host refuses everything: each such line is logged with
            // this text and, as it has no format and no entity takes it, with the
            // M_FORMATO_NO_TRATABLE_BIS message too. especial outlives the line, so an earlier
            // line's value must be cleared.
            if (rechazarTodo) {
                mensajes.Add(vb::Variant(kRechazarTodo));
                especial.clear();
            } else {
                pasoLinea([&] {
                    // The host's format name comes first; the engine is asked only when the host
                    // gives none. A False answer discards whatever the host wrote in formato.
                    if (!app->booIdentificarRegistrosEspeciales(linea, formato, false, tabla)) formato.clear();
                    especial = formato;
                    if (formato.empty()) formato = motor->strFormato(linea);
                    if (!formato.empty()) {
                        std::string corregida = motor->strCorregirErroresFormato(linea, formato, correcciones);
                        // An empty result means there is no corrected text, and the line stays as
                        // it was.
                        if (!corregida.empty()) linea = corregida;
                        verificada = motor->booVerificarRegistro_Extendida(linea, mensajes, formato);
                    }
                });
            }
            if (verificada)
                pasoLinea([&] {
                    TomarLinea(linea, formato, *app, *motor, ultimas, secuencia, mensajes, correcciones, encontrada);
                });
            if (!encontrada) {
                // The code tells who named the format: the host, the engine or nobody. A line that
                // failed verification also comes here, so this message follows those of the
                // verification.
                std::string codigo = !vb::Trim(especial).empty()  ? "M_FORMATO_NO_TRATABLE_ESPECIAL"
                                     : !vb::Trim(formato).empty() ? "M_FORMATO_NO_TRATABLE"
                                                                  : "M_FORMATO_NO_TRATABLE_BIS";
                mensajes.Add(vb::Variant(m_objGes.objGestorMensajes.strMensaje(codigo)));
            }
            // One rejection is counted for the line, however many messages it has.
            if (mensajes.Count() > 0) {
                ++lngRechazados;
                ++m_lngRechazadosTotal;
                m_objSeguimiento.Sumar(Contador::Rechazados, SeguimientoImportacion::kTotal);
                EscribirRegistroRechazado(lngRechazados, linea, mensajes);
            }
        }
        // Gives a reason when a failure ended the loop before the end of the file, so that the
        // user is asked about the records; a reason already set is kept.
        if (!paso.ok() && motivoParada.empty() && !fichero.eof())
            motivoParada = platform::text(platform::Txt::ImportacionInterrumpida);
    });
    // A reading that stopped early is told, and its records are imported only when the user says so.
    if (!motivoParada.empty() && !m_objSeguimiento.booConservarLeidos(motivoParada)) {
        // Only the records and their two flags are dropped. The counters, the log and
        // booListaErrores still describe what was read.
        m_colDatos = vb::Collection::New();
        m_booHayDatos = false;
        m_booDatosExistentes = false;
    }
    // An early stop returns false even if the user kept the records, so m_booHayDatos is what
    // tells whether any remain.
    return paso.ok() && motivoParada.empty();
}

}  // namespace import
