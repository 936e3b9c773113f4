/*
 * Loads and saves one record format as a section of an INI file, and uses its fields to read,
 * identify and check records. Loading fills colCampos and ends by deriving the field numbers, the
 * record length and the index of key fields. Identification works from that index, while
 * extraction and validation walk colCampos, so code that alters the fields has to derive the data
 * again. Loading, saving, extraction and validation trap errors step by step, so one bad field
 * does not stop the rest.
 */
#include "files/clsFPFormato.h"

#include "common/UTL_FINI.h"
#include "files/ModFunction.h"
#include "platform/ErrorTrap.h"
#include "runtime/Format.h"
#include "runtime/Strings.h"

namespace files {

using platform::trapShow;
using platform::trapShowOr;

clsFPFormato::clsFPFormato() : colCampos(vb::Collection::New()), m_colCamposClave(vb::Collection::New()) {}

// Number 3 gives "Formato03" and 120 gives "Formato120". Load, full save and single-field save
// share this name and so meet in the same section.
std::string clsFPFormato::strClaveFormatoINI() const { return "Formato" + vb::Format(vb::Variant(lngNumero), "00"); }

bool clsFPFormato::booGuardar(const std::string& p_strFichero, int32_t p_lngNumero) {
    const char* titulo = "Guardar Formato Personalizado";
    lngNumero = p_lngNumero;
    // The section name is built from lngNumero, so the new number has to be set first.
    std::string seccion = strClaveFormatoINI();
    // Every key is written, also after one that could not be.
    platform::TrapSteps paso(titulo);
    auto escribir = [&](const char* clave, const std::string& valor) {
        paso([&] { ModFunction::EscribirClaveINI(p_strFichero, seccion, clave, valor); });
    };
    escribir("NOMBRE", strNombre);
    escribir("DES_CAS", strDescripcionCAS);
    escribir("DES_EUS", strDescripcionEUS);
    long n = colCampos.Count();
    escribir("NUM_CAMPOS", std::to_string(n));
    // Fields are saved under their place in colCampos, from 1 to n, which is how booCargar looks
    // for them. A field reports failure by returning false, so it has to be passed on with fail().
    for (long j = 1; j <= n; ++j)
        paso([&] {
            if (!objetoEn<clsFPCampo>(colCampos, j)->booGuardar(p_strFichero, seccion, static_cast<int32_t>(j)))
                paso.fail();
        });
    return paso.ok();
}

// Writes under the numbers that the format and the field already hold, so both must be current;
// GenerarDatosCalculados sets the field's from its place in colCampos.
bool clsFPFormato::booGuardarCampo(const std::string& p_strFichero,
                                   const std::shared_ptr<clsFPCampo>& p_objCampo) const {
    return trapShowOr("Guardar Campo", false, [&] {
        return p_objCampo->booGuardar(p_strFichero, strClaveFormatoINI(), p_objCampo->lngNumero);
    });
}

bool clsFPFormato::booCargar(const std::string& p_strFichero, int32_t p_lngNumero) {
    const char* titulo = "Cargar Formato Personalizado";
    lngNumero = p_lngNumero;
    std::string seccion = strClaveFormatoINI();
    colCampos = vb::Collection::New();
    // Every field is loaded, also after one that could not be.
    platform::TrapSteps paso(titulo);
    // Stays 0 when the step below fails before reaching the count, and then no field is looked
    // for.
    int32_t campos = 0;
    auto leer = [&](const char* clave, const char* defecto) {
        return UTL_FINI::strLeerINI(p_strFichero, seccion, clave, defecto);
    };
    paso([&] {
        strNombre = leer("NOMBRE", "");
        strDescripcionCAS = leer("DES_CAS", "");
        strDescripcionEUS = leer("DES_EUS", "@");
        campos = ModFunction::lngMedidaINI(leer("NUM_CAMPOS", "0"));
    });
    for (int32_t j = 1; j <= campos; ++j) {
        auto campo = std::make_shared<clsFPCampo>();
        // A field that cannot be read is left out and makes the result false; those already read
        // stay.
        if (!campo->booCargar(p_strFichero, seccion, j)) {
            paso.fail();
            continue;
        }
        paso([&] { colCampos.Add(campo, campo->strNombre); });
    }
    GenerarDatosCalculados();
    return paso.ok();
}

// Rebuilds everything from colCampos, so it can be repeated after a change there. Items that are
// not fields take no number. The length is the furthest end, not a sum: fields ending at 10, 25
// and 18 give 25.
void clsFPFormato::GenerarDatosCalculados() {
    trapShow("Crear Indice Campos Clave", [&] {
        m_colCamposClave = vb::Collection::New();
        m_lngLongitud = 0;
        int32_t n = 0;
        for (const auto& e : colCampos) {
            auto c = clsFPCampo::de(e.value);
            if (!c) continue;
            c->lngNumero = ++n;
            if (c->lngPosicionFinal() > m_lngLongitud) m_lngLongitud = c->lngPosicionFinal();
            if (c->booClave) m_colCamposClave.Add(c, c->strNombre);
        }
    });
}

void clsFPFormato::ObtenerValores(const std::string& p_strRegistro, vb::Collection& p_colValores,
                                  bool p_booRecuperarNoImportables, bool p_booRecuperarConNombre) const {
    const char* titulo = "Obtener Valores";
    if (!trapShow(titulo, [&] {
            while (p_colValores.Count() > 0) p_colValores.Remove(1L);
        }))
        return;
    for (const auto& e : colCampos) {
        trapShow(titulo, [&] {
            auto c = objetoExigido<clsFPCampo>(e.value);
            std::string valor;
            // A field that is not wanted still gets its entry, with an empty value, so a later
            // lookup by name finds it.
            if (c->booImportable || p_booRecuperarNoImportables) valor = c->strExtraerValor(p_strRegistro);
            if (p_booRecuperarConNombre)
                p_colValores.Add(valor, c->strNombre);
            else if (c->lngContador > 0)
                p_colValores.Add(valor, "K_" + std::to_string(c->lngContador));
        });
    }
}

bool clsFPFormato::booIdentificarRegistro(const std::string& p_strRegistro) const {
    bool acepta = false;
    if (!trapShow("Identificar Registro", [&] {
            // Without key fields the loop would find no mismatch and accept every record, so such
            // a format identifies none.
            if (m_colCamposClave.Count() == 0) return;
            for (const auto& e : m_colCamposClave) {
                auto c = objetoExigido<clsFPCampo>(e.value);
                // Both sides go through strValorClave, so the record's text and the default are
                // compared in the same form. The first mismatch leaves acepta false.
                if (c->strValorClave(c->strExtraerValor(p_strRegistro)) != c->strValorClave(c->strValorDefecto)) return;
            }
            acepta = true;
        }))
        acepta = false;
    return acepta;
}

bool clsFPFormato::booValidar(const vb::Collection& p_colDatos, vb::Collection& p_colErrores,
                              bool p_booValidarCamposNoImportables, bool p_booValidarCamposObligatorios) const {
    std::string titulo = "Validar Registro Tipo '" + strNombre + "'.";
    bool valido = true;
    // All fields are checked even after a fault, so one call gathers the messages for the whole
    // record. An error raised while checking a field also makes the result false.
    for (const auto& e : colCampos) {
        if (!trapShow(titulo, [&] {
                auto c = objetoExigido<clsFPCampo>(e.value);
                if (!c->booImportable && !p_booValidarCamposNoImportables) return;
                std::string valor = vb::CStr(p_colDatos.Item(c->strNombre));
                bool obligatorio = false, tipo = false;
                if (c->booValidar(valor, obligatorio, tipo)) return;
                valido = false;
                if (p_booValidarCamposObligatorios && obligatorio)
                    p_colErrores.Add("Campo obligatorio vacío: '" + c->strNombre + "'.");
                if (tipo)
                    p_colErrores.Add("El campo '" + c->strNombre +
                                     "' es númerico, pero tiene contenido alfanumérico: '" + valor + "'.");
            }))
            valido = false;
    }
    return valido;
}

void clsFPFormato::ObtenerDatosFormato(vb::Collection& p_colDatos) const {
    trapShow("Obtener datos Formato", [&] {
        int32_t i = 0;
        for (const auto& e : colCampos) {
            auto c = clsFPCampo::de(e.value);
            if (!c) continue;
            vb::Collection fila = vb::Collection::New();
            fila.Add(strNombre);
            // The row number counts fields only, in step with the numbering of
            // GenerarDatosCalculados.
            fila.Add(++i);
            c->ObtenerDatosCampo(fila);
            p_colDatos.Add(fila);
        }
    });
}

}  // namespace files
