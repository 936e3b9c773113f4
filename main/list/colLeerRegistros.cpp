#include "main/list/colLeerRegistros.h"

#include <type_traits>

#include "platform/ErrorTrap.h"

namespace list {

namespace {

// The fields of the current row under their names, then its position under "K_CLAVE".
vb::Collection colFila(const platform::Recordset& p_rst, long p_lngPosicion) {
    vb::Collection fila = vb::Collection::New();
    for (int i = 0; i < p_rst.fieldCount(); ++i) fila.Add(p_rst.value(i), p_rst.fieldName(i));
    fila.Add(static_cast<int32_t>(p_lngPosicion), "K_CLAVE");
    return fila;
}

template <class Resultado>
vb::Collection leer(Resultado* p_rstDatos, int32_t p_lngLimite) {
    vb::Collection resultado = vb::Collection::New();
    if (!p_rstDatos) return resultado;
    bool ok = platform::trapQuiet([&] {
        // Moving to the last row of an empty result is a failure of the engine.
        if (p_rstDatos->recordCount() == 0) vb::raise(platform::dbErrNoCurrentRecord);
        p_rstDatos->moveLast();
        p_rstDatos->moveFirst();
        if constexpr (std::is_same_v<Resultado, platform::PagedResult>) {
            if (p_lngLimite == -1) {
                // The whole result streams through one forward cursor of its own.
                auto todo = p_rstDatos->openAll();
                for (long n = 1; !todo->eof(); todo->moveNext(), ++n) resultado.Add(colFila(*todo, n));
                p_rstDatos->moveLast();
                p_rstDatos->moveNext();
                return;
            }
        }
        for (long leidas = 0; !p_rstDatos->eof() && (p_lngLimite == -1 || leidas < p_lngLimite); ++leidas) {
            resultado.Add(colFila(*p_rstDatos, p_rstDatos->absolutePosition() + 1));
            p_rstDatos->moveNext();
        }
    });
    return ok ? resultado : vb::Collection();
}

}  // namespace

vb::Collection colLeerRegistros(platform::RowSet* p_rstDatos, int32_t p_lngLimite) {
    return leer(p_rstDatos, p_lngLimite);
}

vb::Collection colLeerRegistros(platform::PagedResult* p_rstDatos, int32_t p_lngLimite) {
    return leer(p_rstDatos, p_lngLimite);
}

}  // namespace list
