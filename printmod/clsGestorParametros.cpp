/*
 * Joins parameter definitions from a database table with values from an INI file, and serves and
 * checks the result. booCargarConfiguracion fills m_colDefiniciones, booCargar_FicParametros walks
 * it to fill m_colValores under the same names, and booValidarParametros walks it again to test
 * those values, so they are called in that order. Changes to defaults belong between the first two
 * steps. The reserved name bypasses both collections and is read from the file at
 * strFicheroParametros at each request.
 */
#include "printmod/clsGestorParametros.h"

#include <cmath>

#include "checks/FuncionesBasicas.h"
#include "common/UTL_BAS.h"
#include "common/UTL_COL.h"
#include "platform/ErrorTrap.h"
#include "platform/LinePrinter.h"
#include "platform/Texts.h"
#include "printmod/VentanaParametros.h"
#include "runtime/Strings.h"

namespace printmod {

namespace FB = checks::FuncionesBasicas;

namespace {

const char* const kTituloEstablecer = "Establecer valor Parámetro";
const char* const kReservado = "OLM";
const char* const kImpresora = "$(PRINTER)";

std::string columna(const vb::Collection& fila, const char* nombre) {
    return UTL_BAS::strTextoCampo(fila.Item(nombre));
}

}  // namespace

void clsGestorParametros::CambiarDefecto(const std::string& p_strValor, const std::string& p_strNomClave) {
    platform::trapShow(kTituloEstablecer, [&] {
        vb::Collection fila = m_colDefiniciones.Sub(p_strNomClave);
        UTL_COL::SustituirElementoConClave(fila, "VALOR_DEFECTO", p_strValor);
    });
}

// Does the same as FicheroLOGDefecto: the key passed in, not the method called, decides which
// definition changes.
void clsGestorParametros::FicheroDatosDefecto(const std::string& p_strValor, const std::string& p_strNomClave) {
    CambiarDefecto(p_strValor, p_strNomClave);
}

void clsGestorParametros::FicheroLOGDefecto(const std::string& p_strValor, const std::string& p_strNomClave) {
    CambiarDefecto(p_strValor, p_strNomClave);
}

std::string clsGestorParametros::strParametro(const std::string& p_strNombre) {
    // Tested before the collection is consulted, so a value set in memory under this name is never
    // returned.
    if (vb::trimKey(p_strNombre) == kReservado) return BooOlm() ? "S" : "N";
    std::string valor;
    platform::trapShow("strParametro", [&] { valor = vb::CStr(m_colValores.Item(p_strNombre)); });
    return valor;
}

void clsGestorParametros::strParametro(const std::string& p_strNombre, const std::string& p_strValor) {
    // Removing and adding are trapped apart, so a name without a value fails the first step and
    // still gets its value in the second. The change stays in memory, and the next load of the
    // parameters discards it.
    platform::trapShow(kTituloEstablecer, [&] { m_colValores.Remove(p_strNombre); });
    platform::trapShow(kTituloEstablecer, [&] { m_colValores.Add(vb::Variant(p_strValor), p_strNombre); });
}

int32_t clsGestorParametros::lngParametro(const std::string& p_strNombre) {
    int32_t n = 0;
    // A name without a value already shows the box of strParametro here, and the empty text it
    // returns then goes through the conversion like any other.
    std::string texto = strParametro(p_strNombre);
    platform::trapShow("lngParametro", [&] { n = vb::CLng(vb::Variant(texto)); });
    return n;
}

bool clsGestorParametros::BooOlm() {
    bool olm = false;
    // The box does not end the call: the read below is still tried, and olm stays false if it
    // raises.
    if (vb::Trim(strFicheroParametros).empty())
        platform::MsgBox("No se puede recupera Olm antes de cargar el fichero de parámetros");
    platform::trapIgnore(
        [&] { olm = vb::trimKey(FB::INI_strLeerString(strFicheroParametros, "Parametros", kReservado, "N")) == "S"; });
    return olm;
}

std::string clsGestorParametros::strParametroCont(int16_t p_intContador) {
    std::string valor;
    platform::trapShow("strParametro", [&] {
        for (const auto& e : m_colDefiniciones) {
            vb::Collection fila = vb::Collection::from(e.value);
            // Compared as numbers, so a SECUENCIA stored as "03" matches the counter 3.
            if (vb::Val(columna(fila, "SECUENCIA")) == p_intContador) {
                valor = vb::CStr(m_colValores.Item(columna(fila, "NOMBRE")));
                return;
            }
        }
    });
    return valor;
}

bool clsGestorParametros::booCargarConfiguracion(const platform::DatabaseRef& p_Dtb, const std::string& p_strTabla) {
    // A row that fails, or names the reserved parameter, fails the load; the other rows still load.
    platform::TrapSteps paso("Cargar Configuración");
    paso([&] {
        m_colDefiniciones = vb::Collection::New();
        vb::Collection filas =
            UTL_BAS::colConsultaDAO(p_Dtb, "SELECT * FROM [" + p_strTabla + "] ORDER BY [SECUENCIA]");
        if (filas.isNothing()) {
            platform::MsgBox("Error al cargar la lista de parámetros.");
            paso.fail();
            return;
        }
        for (const auto& e : filas) {
            vb::Collection fila = vb::Collection::from(e.value);
            // Declared outside the inner step because the box comes after it. If reading the name
            // raises, it stays false and the row counts as a failed step, not as a reserved name.
            bool reservado = false;
            paso([&] {
                const std::string nombre = columna(fila, "NOMBRE");
                reservado = vb::trimKey(nombre) == kReservado;
                // The name becomes the key by which values and defaults are later matched to this
                // row.
                if (!reservado) m_colDefiniciones.Add(fila, nombre);
            });
            if (reservado) {
                platform::MsgBox("No se puede utilizar OLM como parametro");
                paso.fail();
            }
        }
    });
    return paso.ok();
}

bool clsGestorParametros::booCargar_FicParametros(const std::string& p_strFichero, bool& p_booAceptado,
                                                  bool p_booValDef) {
    bool ok = true;
    bool trap = platform::trapShow("Cargar Parámetros", [&] {
        p_booAceptado = true;
        // Emptied before anything can fail, so an unsuccessful load never leaves values of an
        // earlier file behind.
        m_colValores = vb::Collection::New();
        std::string fichero = p_strFichero;
        if (fichero.empty()) {
            std::unique_ptr<VentanaParametros> ventana = crearVentanaParametros();
            if (!ventana) vb::raise(vb::errObjectNotSet, platform::text(platform::Txt::VentanaParametrosNoSeMuestra));
            ventana->booValdef(p_booValDef);
            ventana->colPlantillaForm(m_colDefiniciones);
            if (!ventana->booCrearControles()) {
                // The return leaves only the lambda and the trap sees no error, so ok has to carry
                // the failure.
                ok = false;
                return;
            }
            ventana->MostrarModal();
            // A cancel still reads the window's file: the caller learns of it by the flag alone.
            p_booAceptado = ventana->booAceptar();
            fichero = ventana->strFicheroINI();
        }
        if (fichero.empty()) {
            ok = false;
            return;
        }
        // Set before the values are read, so BooOlm looks in this file even when some of them fail
        // to load.
        strFicheroParametros = fichero;
        for (const auto& e : m_colDefiniciones) {
            // The trapped step stands left of && so that each definition is read even after one
            // has failed; the failed one simply gets no value.
            ok = platform::trapShow("Cargar Parámetros",
                                    [&] {
                                        vb::Collection fila = vb::Collection::from(e.value);
                                        std::string defecto = columna(fila, "VALOR_DEFECTO");
                                        // The system's default printer is asked for only when the
                                        // file names none.
                                        const bool impresora = vb::trimKey(defecto) == kImpresora;
                                        std::string valor = FB::INI_strLeerString(fichero, columna(fila, "SECCION_INI"),
                                                                                  columna(fila, "ENTRADA_INI"),
                                                                                  impresora ? std::string() : defecto);
                                        // With the default "A4", a key present but empty ends as
                                        // "A4" here. With "$(PRINTER)" the read was given an empty
                                        // default, so an empty result means that the file names no
                                        // printer.
                                        if (valor.empty())
                                            valor = impresora ? platform::linePrinter()->defaultPrinter() : defecto;
                                        m_colValores.Add(vb::Variant(valor), columna(fila, "NOMBRE"));
                                    }) &&
                 ok;
        }
    });
    return trap && ok;
}

std::string clsGestorParametros::strIdiomaRun() const {
    std::string idioma;
    platform::trapIgnore([&] {
        // Called while values are being checked, so a missing IDIOMA gives empty text instead of
        // an error that would hide the real finding.
        if (m_colValores.Exists("IDIOMA")) idioma = vb::trimKey(vb::CStr(m_colValores.Item("IDIOMA")));
    });
    return idioma;
}

bool clsGestorParametros::booValidarParametros(std::string& p_strError) {
    p_strError.clear();
    // A definition that cannot be examined is passed over without a box; the check then fails
    // with that failure's description, unless a later definition fails with its own message.
    std::string primerFallo;
    for (const auto& e : m_colDefiniciones) {
        std::string descripcion;
        const bool examinada = platform::trapQuiet(
            [&] {
                vb::Collection fila = vb::Collection::from(e.value);
                const std::string tipo = vb::trimKey(columna(fila, "TIPO_DATO"));
                // Compared exactly as stored, unlike the type above: only a capital "S" without
                // blanks makes the value mandatory.
                const bool obligatorio = columna(fila, "OBLIGATORIO") == "S";
                const std::string valor = vb::CStr(m_colValores.Item(columna(fila, "NOMBRE")));
                std::string fallo;
                // The order of the tests matters, since CDbl is reached only by text already found
                // numeric. An empty optional value passes all three. "0" fails only when
                // mandatory, "40000" fails either way, and "-40000" fails the second test when
                // mandatory and the third when optional.
                if (tipo == "NUM") {
                    if (!valor.empty() && !vb::IsNumeric(vb::Variant(valor)))
                        fallo = "Error en Fichero de Parámetros. No hay un dato numérico en la entrada '";
                    else if (obligatorio && (valor.empty() ? 0.0 : vb::CDbl(vb::Variant(valor))) <= 0)
                        fallo =
                            "Error en Fichero de Parámetros. Se espera un valor numérico mayor que 0 en la entrada '";
                    // A count the run keeps as an Integer: a larger one would stop the run part-way.
                    else if (!valor.empty() && std::abs(vb::CDbl(vb::Variant(valor))) > 32767)
                        fallo = platform::textIn(strIdiomaRun() == "E", platform::Txt::ModuloParametroGrande);
                } else if (tipo == "TXT" && obligatorio && valor.empty()) {
                    fallo = "Error en Fichero de Parámetros. Se espera un valor en la entrada '";
                }
                // Each text stops at an open quote, and the entry and section complete it, as in
                // "... en la entrada 'COPIAS' de la sección 'DATOS'". A text starting with
                // "Errorea" takes the Basque ending instead. The message is assigned whole, so an
                // error while building it leaves p_strError empty.
                if (!fallo.empty())
                    p_strError =
                        fallo + columna(fila, "ENTRADA_INI") +
                        (fallo.starts_with("Errorea") ? "' ('" + columna(fila, "SECCION_INI") + "' atala)"
                                                      : "' de la sección '" + columna(fila, "SECCION_INI") + "'");
            },
            descripcion);
        if (!p_strError.empty()) return false;
        // Only remembered, not returned: if the second definition cannot be examined and the fifth
        // breaks a rule, the caller gets the message of the fifth.
        if (!examinada && primerFallo.empty()) primerFallo = "Error en Fichero de Parámetros. " + descripcion;
    }
    p_strError = primerFallo;
    return primerFallo.empty();
}

}  // namespace printmod
