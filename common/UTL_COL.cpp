/*
 * Helpers for keyed collections, and a loader that turns a separated text file into a collection
 * of records. The loader splits each line, names its values from the header through
 * IndexarValores, applies the filter, and adds the record directly or under its group. Its steps
 * run through paso, which adds failures to the caller's error list instead of showing a box. Much
 * of the code relies on a collection refusing a key it already holds.
 */
#include "common/UTL_COL.h"

#include "platform/ErrorTrap.h"
#include "runtime/Strings.h"

namespace UTL_COL {

// Takes the items out one by one from the front, so the caller keeps the same collection, now
// empty. Nothing is left as it is.
void VaciarColeccion(vb::Collection& p_col) {
    platform::trapIgnore([&] {
        if (p_col.isNothing()) return;
        while (p_col.Count() > 0) p_col.Remove(1);
    });
}

// Tests a key by trying to add an empty item under it, so it also finds items that are objects,
// which booExisteElemento reports as absent.
bool booPertenece(const std::string& p_strClave, vb::Collection& p_col) {
    bool result = false;
    platform::trapIgnore([&] {
        std::string key = vb::trimKey(p_strClave);
        // A key the collection already holds refuses the addition.
        if (!platform::trapQuiet([&] { p_col.Add(vb::Variant(std::string()), key); })) {
            result = true;
            return;
        }
        // The trial item was added at the end, so removing the last one restores the collection.
        p_col.Remove(p_col.Count());
    });
    return result;
}

void SustituirElementoConClave(vb::Collection& p_col, const std::string& p_strClave, const std::string& p_strValor) {
    const std::string titulo = "SustituirElementoConClave";
    // A place-holder marks the position while the item is out of the collection.
    const std::string temporal = "*#@_" + p_strClave + "_#*";
    // The order matters, because a key cannot be held twice. Replacing B in A B C goes through A *
    // B C, then A * C, then A B * C with the new B, and ends as A B C. Each step has its own trap,
    // so a failed one does not stop those after it.
    platform::trapShow(titulo, [&] { p_col.AddBefore(vb::Variant(std::string()), temporal, p_strClave); });
    platform::trapShow(titulo, [&] { p_col.Remove(p_strClave); });
    platform::trapShow(titulo, [&] { p_col.AddBefore(vb::Variant(p_strValor), p_strClave, temporal); });
    platform::trapShow(titulo, [&] { p_col.Remove(temporal); });
}

}  // namespace UTL_COL

#include "common/UTL_FIC.h"
#include "common/UTL_STR.h"
#include "platform/TextFile.h"

namespace UTL_COL {

namespace {

// Runs one step; a failure adds "Error de ejecución: <procedure>: <description>".
template <class F>
bool paso(const char* procedimiento, vb::Collection& errores, F&& f) {
    std::string descripcion;
    if (platform::trapQuiet(f, descripcion)) return true;
    // Noting the error is itself trapped, so an error list that cannot take the text does not stop
    // the caller.
    platform::trapIgnore(
        [&] { errores.Add(std::string("Error de ejecución: ") + procedimiento + ": " + descripcion); });
    return false;
}

}  // namespace

vb::Collection colCargarFicheroGenerico(const std::string& p_strFichero, const std::string& p_strSeparador,
                                        const std::string& p_strCampoGrupo, bool p_booCabecera,
                                        const std::string& p_strCampoClave, bool p_booClaveCero,
                                        const std::string& p_strCampoFiltro, const std::string& p_strValorFiltro,
                                        vb::Collection& p_colErrores) {
    const char* kProc = "colCargarFicheroGenerico";
    // Tested apart from the opening so that a missing file gets a message of its own.
    if (!UTL_FIC::booExisteFichero(p_strFichero)) {
        platform::trapIgnore(
            [&] { p_colErrores.Add(std::string(kProc) + ": No se encuentra el archivo '" + p_strFichero + "'."); });
        return {};
    }
    platform::TextFileReader fichero;
    bool error = !paso(kProc, p_colErrores, [&] {
        // open reports failure by its result; raising turns it into an error that paso can record.
        if (!fichero.open(p_strFichero)) vb::raise(vb::errPermissionDenied);
    });
    vb::Collection result = vb::Collection::New();
    vb::Collection cabecera;
    int16_t nombres = 0;
    std::string grupoAnterior;
    std::string linea;
    // The first failed step ends the reading after its line, and the result is then given up
    // below.
    while (!error && fichero.readLine(linea)) {
        if (linea.empty()) continue;
        vb::Collection registro = vb::Collection::New();
        const bool sinClave = false;
        error |= !paso(kProc, p_colErrores, [&] {
            // The number of header names goes along once a header has been read; the header line
            // itself, and files without one, pass 0.
            UTL_STR::DescomponerCadena(linea, p_strSeparador, registro, cabecera ? nombres : int16_t(0), true,
                                       sinClave);
        });
        // The first line that is not empty is the header. It is kept for the names and does not
        // become a record.
        if (p_booCabecera && !cabecera) {
            cabecera = registro;
            nombres = static_cast<int16_t>(registro.Count());
            continue;
        }
        // Must come before the filter, key and group steps, which look the values up by name.
        if (p_booCabecera) IndexarValores(registro, cabecera, p_colErrores);
        bool pasa = true;
        if (!p_strCampoFiltro.empty()) {
            error |= !paso(kProc, p_colErrores, [&] {
                // Both sides are brought to key form, so blanks around them and letter case do not
                // count.
                pasa = vb::trimKey(p_strValorFiltro) == vb::trimKey(vb::CStr(registro.Item(p_strCampoFiltro)));
            });
        }
        if (!pasa) continue;
        std::string clave;
        if (!p_strCampoClave.empty()) {
            error |= !paso(kProc, p_colErrores, [&] {
                std::string v = vb::trimKey(vb::CStr(registro.Item(p_strCampoClave)));
                // With this option a key such as "000" counts as none, and the record is added
                // without a key.
                if (p_booClaveCero && vb::Val(v) == 0) v.clear();
                // Callers must look records up with the prefix: the value 12 is stored under
                // "K_12".
                if (!v.empty()) clave = "K_" + v;
            });
        }
        error |= !paso(kProc, p_colErrores, [&] {
            if (p_strCampoGrupo.empty()) {
                result.Add(registro, clave);
                return;
            }
            // Without a header the group field is a position, so "3" means the third value of the
            // line.
            const vb::Variant& v = p_booCabecera ? registro.Item(p_strCampoGrupo)
                                                 : registro.Item(static_cast<long>(vb::Val(p_strCampoGrupo)));
            std::string grupo = "K_" + vb::trimKey(vb::CStr(v));
            // Compared with the previous record only, so the file must be ordered by group. With
            // groups A, B, A the third record tries to add "K_A" again, which is refused and fails
            // the load.
            if (grupo != grupoAnterior) {
                grupoAnterior = grupo;
                result.Add(vb::Collection::New(), grupo);
            }
            // Under groups a record key has to be unique only within its own group.
            result.Sub(grupo).Add(registro, clave);
        });
    }
    fichero.close();
    // One failed step discards all the records; the reasons are in p_colErrores.
    if (error) return {};
    return result;
}

void IndexarValores(vb::Collection& p_colValores, vb::Collection& p_colNombres, vb::Collection& p_colErrores) {
    long n = 0;
    paso("IndexarValores", p_colErrores, [&] { n = p_colValores.Count(); });
    // The values under their names, gathered aside and put in place of the unnamed ones at once.
    vb::Collection indexados = vb::Collection::New();
    for (long i = 1; i <= n; ++i) {
        paso("IndexarValores", p_colErrores, [&] {
            // Values beyond the last name are not gathered, so they are gone once the collection
            // is refilled.
            if (p_colNombres.Count() < i) return;
            std::string nombre = vb::CStr(p_colNombres.Item(i));
            if (p_colValores.Exists(nombre)) vb::raise(vb::errKeyExists);
            indexados.Add(p_colValores.Item(i), nombre);
        });
    }
    // Also reached when the count failed; the collection is then left untouched.
    if (n == 0) return;
    paso("IndexarValores", p_colErrores, [&] {
        // Emptied only now that indexados holds the values; the refill keeps their order and the
        // caller's own collection.
        p_colValores.Clear();
        for (const auto& e : indexados) p_colValores.Add(e.value, e.key);
    });
}

bool booExisteElemento(const std::string& p_strClave, vb::Collection& p_col) {
    bool result = false;
    platform::trapIgnore([&] {
        // A missing key raises an error here, which the trap swallows, leaving the result false.
        const vb::Variant& v = p_col.Item(vb::trimKey(p_strClave));
        result = !v.isObject();
    });
    return result;
}

}  // namespace UTL_COL
