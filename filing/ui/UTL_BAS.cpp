/*
 * Records which controls of a window are enabled, then puts that state back or forces one state on
 * all the recorded controls. The records live in the caller's collection and nothing is kept here,
 * so the same collection must reach the later call, and a control missing from it is left as it
 * is.
 */
#include "filing/ui/UTL_BAS.h"

#include <string>

#include "common/UTL_COL.h"
#include "platform/ErrorTrap.h"

namespace filing::UTL_BAS {

using platform::trapIgnore;
using platform::trapQuiet;

void GuardarHabilitacionControles(const platform::Form& p_Form, vb::Collection& p_colEstado, bool p_booDeshabilitar) {
    trapIgnore([&] { UTL_COL::VaciarColeccion(p_colEstado); });
    std::vector<platform::ControlRef> controles;
    trapIgnore([&] { controles = p_Form.Controls(); });
    for (const auto& c : controles) {
        std::string nombre;
        bool habilitado = false;
        // Without both name and state a record could not be used later, so the control is skipped.
        if (!trapQuiet([&] {
                nombre = c->Name();
                habilitado = c->Enabled();
            }))
            continue;
        // -1 also stays when reading the index fails.
        int32_t indice = -1;
        trapIgnore([&] {
            if (c->hasIndex()) indice = c->Index();
        });
        trapIgnore([&] {
            vb::Collection registro = vb::Collection::New();
            registro.Add(vb::Variant(nombre), "NAME");
            registro.Add(vb::Variant(indice), "INDEX");
            registro.Add(vb::Variant(habilitado), "ENABLED");
            p_colEstado.Add(registro);
        });
    }
    // Disabling waits until the loop has read every state. A second call before restoring would
    // empty the collection and record the disabled states instead.
    if (p_booDeshabilitar) AplicarHabilitacionControles(p_Form, p_colEstado, kDeshabilitar);
}

void RestaurarHabilitacionControles(const platform::Form& p_Form, const vb::Collection& p_colEstado) {
    AplicarHabilitacionControles(p_Form, p_colEstado, kEstadoGuardado);
}

void AplicarHabilitacionControles(const platform::Form& p_Form, const vb::Collection& p_colEstado, int32_t p_lngModo) {
    if (p_lngModo < kHabilitar || p_lngModo > kEstadoGuardado) return;
    trapIgnore([&] {
        for (const auto& e : p_colEstado) {
            trapIgnore([&] {
                vb::Collection registro = vb::Collection::from(e.value);
                const bool guardado = vb::CBool(registro.Item("ENABLED"));
                platform::ControlRef c =
                    platform::findControl(p_Form, vb::CStr(registro.Item("NAME")), vb::CLng(registro.Item("INDEX")));
                // For a record with ENABLED false, mode 1 sets true, while modes 2 and 3 set
                // false.
                c->Enabled(p_lngModo == kHabilitar ? true : p_lngModo == kDeshabilitar ? false : guardado);
            });
        }
    });
}

}  // namespace filing::UTL_BAS
