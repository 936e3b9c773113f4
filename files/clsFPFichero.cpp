/*
 * Keeps the formats of a personalised format file in one collection keyed by name, and uses them
 * to build records from values and to get values back from records. Formats come in from an INI
 * file or by import from the processor's database formats, and GenerarDatosCalculados then numbers
 * them. m_strFichero remembers the file of the last complete load, and saving a single field
 * depends on it. Loading, saving and importing go on past an item that fails and report the
 * failure in the result.
 */
#include "files/clsFPFichero.h"

#include <algorithm>
#include <vector>

#include "common/UTL_FINI.h"
#include "files/Avisos.h"
#include "files/ClsCampo.h"
#include "files/ModFunction.h"
#include "files/clsProcesadorFicheros.h"
#include "platform/ErrorTrap.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"
#include "runtime/Strings.h"

namespace files {

using platform::trapQuiet;
using platform::trapShow;
using platform::trapShowOr;

namespace {

void aviso(const std::string& p_strTexto) {
    platform::MsgBox(p_strTexto, platform::Buttons::OK, platform::Icon::None, "");
}

}  // namespace

// Starts with an empty collection, not Nothing, so formats can be imported before any file is
// loaded.
clsFPFichero::clsFPFichero() : colFormatos(vb::Collection::New()) {}

void clsFPFichero::GenerarDatosCalculados() {
    trapShow("Crear Indice Formatos", [&] {
        int32_t n = 0;
        for (const auto& e : colFormatos) {
            auto f = objetoExigido<clsFPFormato>(e.value);
            // Numbers follow the collection's order from 1, the same ones booGuardar hands out, so
            // a change of order calls for running this again.
            f->lngNumero = ++n;
            f->GenerarDatosCalculados();
        }
    });
}

// The previous formats are dropped before reading. After a failure the formats that did load stay
// in the collection, but they are not numbered here and m_strFichero keeps its earlier value.
bool clsFPFichero::booCargar(const std::string& p_strFichero) {
    const char* titulo = "Cargar Formato";
    colFormatos = vb::Collection::New();
    // Every format is loaded, also after one that could not be.
    platform::TrapSteps paso(titulo);
    // Stays 0 when the step below fails, so the loop then has nothing to load.
    int32_t formatos = 0;
    paso([&] {
        strDescripcionCAS = UTL_FINI::strLeerINI(p_strFichero, "General", "DES_CAS", "");
        strDescripcionEUS = UTL_FINI::strLeerINI(p_strFichero, "General", "DES_EUS", "");
        // The default is the empty text, which lngMedidaINI refuses: a file without NUM_FORMATOS
        // fails to load and is not taken for a file with no formats.
        formatos = ModFunction::lngMedidaINI(UTL_FINI::strLeerINI(p_strFichero, "General", "NUM_FORMATOS", ""));
    });
    for (int32_t i = 1; i <= formatos; ++i) {
        auto f = std::make_shared<clsFPFormato>();
        if (!f->booCargar(p_strFichero, i)) {
            // booCargar answers False without raising, so the failure has to be noted by hand. The
            // format is left out of the collection.
            paso.fail();
            continue;
        }
        paso([&] { colFormatos.Add(f, f->strNombre); });
    }
    if (!paso.ok()) return false;
    GenerarDatosCalculados();
    m_strFichero = p_strFichero;
    return true;
}

bool clsFPFichero::booGuardar(const std::string& p_strFichero) {
    // Every format is saved, also after one that could not be.
    platform::TrapSteps paso("Guardar Formato");
    long n = 0;
    // Without the general keys the formats are not written at all.
    if (!paso([&] {
            ModFunction::EscribirClaveINI(p_strFichero, "General", "DES_CAS", strDescripcionCAS);
            ModFunction::EscribirClaveINI(p_strFichero, "General", "DES_EUS", strDescripcionEUS);
            n = colFormatos.Count();
            ModFunction::EscribirClaveINI(p_strFichero, "General", "NUM_FORMATOS", std::to_string(n));
        }))
        return false;
    for (long i = 1; i <= n; ++i)
        paso([&] {
            // The position in the collection becomes the format's number in the file. A False from
            // the format is turned into a failure of the whole save, while the loop goes on.
            if (!objetoEn<clsFPFormato>(colFormatos, i)->booGuardar(p_strFichero, static_cast<int32_t>(i))) paso.fail();
        });
    return paso.ok();
}

bool clsFPFichero::booGuardarCampo(const std::string& p_strFormato, const std::string& p_strCampo) {
    std::string titulo = "Guadar Campo: '" + p_strCampo + "' del Formato '" + p_strFormato + "'.";
    if (m_strFichero.empty()) {
        avisar("No se puede guardar un campo sin haber cargado antes el fichero.", titulo);
        return false;
    }
    // The section written depends on the format's key and on the field's lngNumero, so the
    // calculated data is refreshed first.
    GenerarDatosCalculados();
    return trapShowOr(titulo, false, [&] {
        auto f = objetoEn<clsFPFormato>(colFormatos, p_strFormato);
        auto c = objetoEn<clsFPCampo>(f->colCampos, p_strCampo);
        return c->booGuardar(m_strFichero, f->strClaveFormatoINI(), c->lngNumero);
    });
}

bool clsFPFichero::booModificarCampo(const std::string& p_strFormato, const std::shared_ptr<clsFPCampo>& p_objCampo) {
    const char* titulo = "Modificar Campo";
    std::shared_ptr<clsFPFormato> f;
    if (!trapShow(titulo, [&] { f = objetoEn<clsFPFormato>(colFormatos, p_strFormato); })) {
        aviso("No se pudo hallar el formato '" + p_strFormato + "'.");
        return false;
    }
    std::string nombre = p_objCampo->strNombre;
    // Only tests that the field exists and is a clsFPCampo; the object found is discarded because
    // it is about to be replaced.
    if (!trapShow(titulo, [&] { objetoEn<clsFPCampo>(f->colCampos, nombre); })) {
        aviso("No se pudo encontrar el campo '" + nombre + "' del formato '" + p_strFormato + "'.");
        return false;
    }
    bool ok = trapShow(titulo, [&] {
        // The new field must take the old one's place under the same key, and both cannot hold
        // that key at once. Replacing B in A, B, C gives A, B_BORRAR, B, C, then A, B_BORRAR, C,
        // then A, B, B_BORRAR, C and finally A, B, C. Adding it at the end would change the order
        // of the fields.
        std::string temporal = nombre + "_BORRAR";
        f->colCampos.AddBefore(p_objCampo, temporal, nombre);
        f->colCampos.Remove(nombre);
        f->colCampos.AddBefore(p_objCampo, nombre, temporal);
        f->colCampos.Remove(temporal);
    });
    // Runs after a failed swap too, so the calculated data follows whatever the collection now
    // holds, and it comes before the field is saved.
    f->GenerarDatosCalculados();
    // With no file loaded the change stays in memory and the result is still True.
    if (ok && !m_strFichero.empty() && !f->booGuardarCampo(m_strFichero, p_objCampo)) ok = false;
    return ok;
}

// p_colFormatos lists the formats wanted, by name or by position; Nothing asks for all of them. A
// format with tables is passed over with a box and does not make the result False.
bool clsFPFichero::booImportarFormato(const clsProcesadorFicheros& p_ProcesadorFicheros,
                                      const vb::Collection& p_colFormatos) {
    // Every format asked for is tried, also after one that could not be imported.
    platform::TrapSteps paso("Importar Formato");
    const vb::Collection& origen = p_ProcesadorFicheros.colFormatos();
    std::vector<vb::Variant> trabajo;
    if (!paso([&] {
            if (p_colFormatos.isNothing()) {
                // Runs from last to first, so a full import adds the formats in the reverse of
                // their order at the source.
                for (long i = origen.Count(); i >= 1; --i) trabajo.emplace_back(static_cast<int32_t>(i));
            } else {
                for (const auto& e : p_colFormatos) trabajo.push_back(e.value);
            }
        }))
        return false;
    for (const auto& clave : trabajo) {
        std::shared_ptr<ClsFormato> bd;
        if (!paso([&] {
                // A string is looked up as a name; anything else is converted to a position, so
                // the text "2" means a format called 2, not the second one.
                bd = clave.type() == vb::VarType::String
                         ? objetoEn<ClsFormato>(origen, clave.asString())
                         : objetoEn<ClsFormato>(origen, static_cast<long>(vb::CLng(clave)));
            }))
            continue;
        if (bd->booTieneTabla()) {
            aviso("No se puede importar el formato '" + bd->strNombre() + "' ya que contiene tablas.");
            continue;
        }
        // One step for the whole format: an error in any field leaves before the Add at the end,
        // so a format enters the collection complete or not at all.
        paso([&] {
            auto f = std::make_shared<clsFPFormato>();
            f->strNombre = bd->strNombre();
            for (const auto& e : bd->colCampos()) {
                auto c = objetoExigido<ClsCampo>(e.value);
                auto p = std::make_shared<clsFPCampo>();
                p->strNombre = c->strNombreCampo();
                p->booClave = c->booDefineTipo();
                p->booObligatorio = c->booObligatorio();
                p->lnglongitud = c->lngLongRealCampo();
                p->lngPosicionInicial = c->lngPosicionInicial(0);
                p->strDescripcionCAS = c->strCampoDescripcion();
                p->strDescripcionEUS = "@";
                // A field that defines the kind identifies the record's format, and another value
                // in it would make the record a different kind.
                p->booModificable = !c->booDefineTipo();
                p->booImportable = c->booImportable();
                p->strValorDefecto = c->strCampoCiego();
                p->strTag.clear();
                // Amounts in hundredths are digits, like whole numbers.
                const std::string& tipo = c->strTipoCampo();
                if (tipo == "NUM" || tipo == "CENT") {
                    p->strTipo = "NUM";
                } else if (tipo == "TXT") {
                    p->strTipo = "TXT";
                } else {
                    // The type is replaced by text and the import goes on; this does not count as
                    // a failure.
                    aviso("Campo de tipo no convertible '" + tipo + "' , se asume TEXTO." + vb::vbCrLf +
                          " Formato: " + bd->strNombre() + vb::vbCrLf + " Campo: " + c->strNombreCampo());
                    p->strTipo = "TXT";
                }
                p->lngContador = c->lngContador();
                f->colCampos.Add(p, p->strNombre);
            }
            f->GenerarDatosCalculados();
            colFormatos.Add(f, f->strNombre);
        });
    }
    return paso.ok();
}

std::string clsFPFichero::strGenerarRegistro(const std::string& p_strFormato, const vb::Collection& p_colValores) {
    std::string registro;
    bool ok = trapShow("Generar Registro", [&] {
        auto f = objetoEn<clsFPFormato>(colFormatos, vb::trimKey(p_strFormato));
        // Starts as blanks, so positions that no field covers stay blank. UTF-32 makes one element
        // per character, which lets field positions index it directly even with accented letters.
        std::u32string r(static_cast<size_t>(f->lnglongitud() > 0 ? f->lnglongitud() : 0), U' ');
        for (const auto& e : f->colCampos) {
            auto c = objetoExigido<clsFPCampo>(e.value);
            bool ajustado = true;
            std::u32string salida = vb::toU32(c->strObtenerValorSalida(p_colValores, &ajustado));
            // One value that does not fit refuses the whole record: the caller gets the empty
            // text, not a record with a gap.
            if (!ajustado)
                vb::raise(vb::errInvalidCall, platform::text(platform::Txt::CampoSinValorValido, c->strNombre));
            // Also keeps the subtractions below from wrapping round, as they are unsigned.
            if (c->lngPosicionInicial < 1 || static_cast<size_t>(c->lngPosicionInicial) > r.size())
                vb::raise(vb::errInvalidCall, platform::text(platform::Txt::CampoFueraDelRegistro, c->strNombre));
            size_t inicio = static_cast<size_t>(c->lngPosicionInicial - 1);
            // The shortest of the text, the field and the rest of the record. Position 8 and
            // length 5 in a record of 10 write 3 characters. Replacing n characters by n keeps the
            // record's length, so later fields do not shift.
            size_t n = std::min(
                {salida.size(), static_cast<size_t>(c->lnglongitud > 0 ? c->lnglongitud : 0), r.size() - inicio});
            r.replace(inicio, n, salida, 0, n);
        }
        registro = vb::toUtf8(r);
    });
    return ok ? registro : std::string();
}

// An empty p_strFormato asks for the format to be identified, and the name found is returned in
// it; a name given is used without checking that the record is of that kind. The values are
// extracted before validation, so p_colValores may be filled even when the result is False.
bool clsFPFichero::booRecuperarValoresRegistro(const std::string& p_strRegistro, vb::Collection& p_colValores,
                                               std::string& p_strFormato, bool p_booValidar,
                                               bool p_booRecuperarValoresNoImportables, vb::Collection p_colErrores,
                                               bool p_booPorContador) {
    bool ok = false;
    if (!trapShow("Validar Registro", [&] {
            // With no collection given, the messages go to a local one and end with the call.
            vb::Collection errores = p_colErrores.isNothing() ? vb::Collection::New() : p_colErrores;
            if (p_strFormato.empty()) {
                for (const auto& e : colFormatos) {
                    auto f = clsFPFormato::de(e.value);
                    // The first format that recognises the record wins, so the order of the
                    // collection decides when several would.
                    if (f && f->booIdentificarRegistro(p_strRegistro)) {
                        p_strFormato = f->strNombre;
                        break;
                    }
                }
                if (p_strFormato.empty()) {
                    errores.Add(std::string("El registro no pertenece a ninguno de los formatos posibles"));
                    // Leaves only the lambda. No error was raised, so ok is what makes the result
                    // False.
                    return;
                }
            }
            auto f = objetoEn<clsFPFormato>(colFormatos, p_strFormato);
            f->ObtenerValores(p_strRegistro, p_colValores, p_booRecuperarValoresNoImportables, !p_booPorContador);
            if (p_booValidar) {
                // Validation reads the values by field name, which values keyed by counter lack.
                vb::Collection porNombre = p_colValores;
                if (p_booPorContador) {
                    porNombre = vb::Collection::New();
                    f->ObtenerValores(p_strRegistro, porNombre, p_booRecuperarValoresNoImportables, true);
                }
                if (!f->booValidar(porNombre, errores, false, true)) return;
            }
            ok = true;
        }))
        ok = false;
    return ok;
}

// Same recovery, with the values keyed by field counter. ok stays False if an error gets as far as
// the quiet trap.
bool clsFPFichero::booFTO_MAC(const std::string& p_strRegistro, vb::Collection& p_colValores, std::string& p_strFormato,
                              bool p_booValidar, bool p_booRecuperarValoresNoImportables, vb::Collection p_colErrores) {
    bool ok = false;
    trapQuiet([&] {
        ok = booRecuperarValoresRegistro(p_strRegistro, p_colValores, p_strFormato, p_booValidar,
                                         p_booRecuperarValoresNoImportables, p_colErrores, true);
    });
    return ok;
}

void clsFPFichero::ObtenerDatosFormato(const std::string& p_strFormato, vb::Collection& p_colDatos) {
    trapShow("Obtener datos Formato",
             [&] { objetoEn<clsFPFormato>(colFormatos, p_strFormato)->ObtenerDatosFormato(p_colDatos); });
}

}  // namespace files
