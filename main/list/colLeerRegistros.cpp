#include "main/list/colLeerRegistros.h"

#include "platform/ErrorTrap.h"

namespace list {

vb::Collection colLeerRegistros(platform::RowSet* p_rstDatos, int32_t p_lngLimite) {
    vb::Collection resultado = vb::Collection::New();
    if (!p_rstDatos) return resultado;
    bool ok = platform::trapQuiet([&] {
        // Moving to the last row of an empty result is a failure of the engine.
        if (p_rstDatos->recordCount() == 0) vb::raise(platform::dbErrNoCurrentRecord);
        p_rstDatos->moveLast();
        p_rstDatos->moveFirst();
        const int campos = p_rstDatos->fieldCount();
        for (long leidas = 0; !p_rstDatos->eof() && (p_lngLimite == -1 || leidas < p_lngLimite); ++leidas) {
            vb::Collection fila = vb::Collection::New();
            for (int i = 0; i < campos; ++i) fila.Add(p_rstDatos->value(i), p_rstDatos->fieldName(i));
            fila.Add(static_cast<int32_t>(p_rstDatos->absolutePosition() + 1), "K_CLAVE");
            resultado.Add(fila);
            p_rstDatos->moveNext();
        }
    });
    return ok ? resultado : vb::Collection();
}

}  // namespace list
