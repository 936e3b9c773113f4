/*
 * Checks the data of one document and answers true when a check finds nothing wrong. Values are
 * read through the shared object manager under names that depend on the document object. A failed
 * check adds a record to p_colErrores and, where p_strProp is passed by reference, leaves there
 * the property concerned. Most checks stop at their first error, so a caller gets one record per
 * call. Inside trapShowOr a run-time failure is shown and gives false without a record, so false
 * does not guarantee a new entry.
 */
#include "attached/clsValidaciones.h"

#include <algorithm>
#include <array>

#include "attached/VARGLOBAL.h"
#include "checks/clsValBanco.h"
#include "checks/clsValNIF.h"
#include "objects/clsgestorObjetos.h"
#include "platform/ErrorTrap.h"
#include "platform/Texts.h"
#include "runtime/Strings.h"

namespace attached {

namespace {

// The property names a check reads, by document object.
struct Propiedades {
    std::string nif;         // taxpayer's or appellant's identifier
    std::string prefijoRep;  // representative's fields
    std::string alegacion;
    std::string documentacion;
};

// The object name is compared without regard to case or outer blanks. An unknown one raises an
// error, which the trap of the calling check shows and turns into false.
Propiedades propiedadesDe(const std::string& p_strObjeto) {
    const std::string objeto = vb::trimKey(p_strObjeto);
    if (objeto == "CONTESTACION") return {"CONT_CON_NIF", "CONT_REP_", "CONT_CON_ALEG", "CONT_CON_DOC"};
    if (objeto == "RECTIFICACION") return {"RECT_CON_NIF", "RECT_REP_", "RECT_CON_ALEG", "RECT_CON_DOC"};
    if (objeto == "RECURSO") return {"RECU_REC_NIF", "RECU_REP_", "RECU_ALEGACION", "RECU_DOC"};
    vb::raise(vb::errInvalidCall, platform::text(platform::Txt::ObjetoNoEsDocumento, p_strObjeto));
}

// A property's value as text; one the object manager cannot supply reads as empty.
std::string strValor(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                     const vb::Collection& p_colDatos) {
    vb::Variant valor = std::string();
    VARGLOBAL::GestorObjetos().RecuperarValor(p_strObjeto, p_strPropiedad, valor, p_colDatos);
    return vb::CStr(valor);
}

bool booVacio(const std::string& p_strTexto) { return vb::Trim(p_strTexto).empty(); }

// These are the contested acts only; the guarantee marks that clsRecurso also prints are left out
// because booActoRecurrido must not count them.
const std::array<const char*, 7> kActos = {"RECU_LIQ_ING_DEV", "RECU_PROV_APRE", "RECU_EMBARGOS", "RECU_VALORACION",
                                           "RECU_COMPENSA",    "RECU_SANCION",   "RECU_OTROS"};

}  // namespace

// The codes used here are 1 for a missing value, 2 for a wrong identifier, 3 for wrong bank data,
// 4 for wrong act marks and 6 for a representative equal to the holder. The record joins the list
// only once complete, so a failure leaves no partial entry.
void clsValidaciones::AñadirError(int32_t p_lngCodigo, const std::string& p_strObjeto, const std::string& p_strTipo,
                                  vb::Collection& p_colErrores, const std::string& p_strCampo1,
                                  const std::string& p_strCampo2) {
    platform::trapShow("Añadir Error", [&] {
        vb::Collection registro = vb::Collection::New();
        registro.Add(p_lngCodigo, "COD");
        registro.Add(p_strObjeto, "OBJ");
        registro.Add(p_strCampo1, "CMP1");
        registro.Add(p_strCampo2, "CMP2");
        registro.Add(p_strTipo, "TIP");
        p_colErrores.Add(registro);
    });
}

bool clsValidaciones::booCamposObligatorios(const std::string& p_strObjeto, std::string& p_strProp,
                                            const std::string& p_strForm, const vb::Collection& p_colDatos,
                                            vb::Collection& p_colErrores) {
    return booCamposObligatorios(p_strObjeto, p_strProp, p_strForm, p_colDatos, p_colErrores, {});
}

// Walks the object's properties in the order the manager lists them and reports only the first
// required one that fails.
bool clsValidaciones::booCamposObligatorios(const std::string& p_strObjeto, std::string& p_strProp,
                                            const std::string& p_strForm, const vb::Collection& p_colDatos,
                                            vb::Collection& p_colErrores,
                                            const std::vector<std::string>& p_colExcluidas) {
    return platform::trapShowOr("Campos obligatorios", false, [&] {
        auto& gestor = VARGLOBAL::GestorObjetos();
        vb::Collection propiedades = vb::Collection::New();
        gestor.ObtenerListaPropiedades(p_strObjeto, propiedades);
        const std::string ventana = vb::trimKey(p_strForm);
        for (const auto& v : propiedades) {
            const std::string propiedad = vb::CStr(v.value);
            // Excluded names must match exactly, unlike the window name below, which ignores case
            // and outer blanks.
            if (std::find(p_colExcluidas.begin(), p_colExcluidas.end(), propiedad) != p_colExcluidas.end()) continue;
            // An empty window name checks the properties of every window; otherwise those with
            // another tag are passed over.
            if (!ventana.empty() && vb::trimKey(gestor.strTag(p_strObjeto, propiedad)) != ventana) continue;
            if (gestor.booErrorDatoObligatorio(p_strObjeto, propiedad, p_colDatos)) {
                AñadirError(1, p_strObjeto, "GRV", p_colErrores, propiedad);
                p_strProp = propiedad;
                return false;
            }
        }
        return true;
    });
}

bool clsValidaciones::booCampoObligatorio(const std::string& p_strObjeto, const std::string& p_strProp,
                                          const vb::Collection& p_colDatos, vb::Collection& p_colErrores) {
    return platform::trapShowOr("Campo obligatorio", false, [&] {
        if (!VARGLOBAL::GestorObjetos().booErrorDatoObligatorio(p_strObjeto, p_strProp, p_colDatos)) return true;
        AñadirError(1, p_strObjeto, "GRV", p_colErrores, p_strProp);
        return false;
    });
}

bool clsValidaciones::booNIF_Correcto(const std::string& p_strObjeto, std::string& p_strProp,
                                      const vb::Collection& p_colDatos, vb::Collection& p_colErrores,
                                      bool p_booContribuyente) {
    return platform::trapShowOr("NIF correcto", false, [&] {
        const Propiedades props = propiedadesDe(p_strObjeto);
        // For "RECURSO" this is "RECU_REC_NIF" or "RECU_REP_NIF".
        const std::string propiedad = p_booContribuyente ? props.nif : props.prefijoRep + "NIF";
        const std::string valor = strValor(p_strObjeto, propiedad, p_colDatos);
        // A representative is optional, so an empty identifier passes; an empty one of the holder
        // goes on to the validator.
        if (!p_booContribuyente && booVacio(valor)) return true;
        checks::clsValNIF validador;
        validador.strValor(valor);
        if (validador.booVal_Correcto()) return true;
        AñadirError(2, p_strObjeto, "GRV", p_colErrores, propiedad);
        p_strProp = propiedad;
        return false;
    });
}

// The property names are the appeal's own and don't vary with p_strObjeto.
bool clsValidaciones::booDatosBancarios_Correctos(const std::string& p_strObjeto, std::string& p_strProp,
                                                  const vb::Collection& p_colDatos, vb::Collection& p_colErrores) {
    return platform::trapShowOr("Datos bancarios correctos", false, [&] {
        const std::string entidad = strValor(p_strObjeto, "RECU_REC_CODENT", p_colDatos);
        const std::string sucursal = strValor(p_strObjeto, "RECU_REC_CODSUC", p_colDatos);
        const std::string dc = strValor(p_strObjeto, "RECU_REC_DIGCON", p_colDatos);
        const std::string cuenta = strValor(p_strObjeto, "RECU_REC_NUMCTA", p_colDatos);
        // Val reads empty text as 0, so four empty or zero parts mean that no account was given,
        // which passes. A single filled part, say entity "1234" alone, makes the sum positive and
        // the whole account must validate.
        if (vb::Val(entidad) + vb::Val(sucursal) + vb::Val(dc) + vb::Val(cuenta) <= 0) return true;
        checks::clsValBanco validador;
        validador.strEntidad(entidad);
        validador.strSucursal(sucursal);
        validador.strDC(dc);
        validador.strCuenta(cuenta);
        if (validador.booValidar()) return true;
        AñadirError(3, p_strObjeto, "GRV", p_colErrores, "RECU_REC_NUMCTA");
        p_strProp = "RECU_REC_NUMCTA";
        return false;
    });
}

// One of the two texts is enough. The record has type "AVI" where the other checks use "GRV", and
// names no field; p_strProp points to the allegations.
bool clsValidaciones::booAlegDocRellenas(const std::string& p_strObjeto, std::string& p_strProp,
                                         const vb::Collection& p_colDatos, vb::Collection& p_colErrores) {
    return platform::trapShowOr("Alegaciones/documentación rellenas", false, [&] {
        const Propiedades props = propiedadesDe(p_strObjeto);
        if (!booVacio(strValor(p_strObjeto, props.alegacion, p_colDatos)) ||
            !booVacio(strValor(p_strObjeto, props.documentacion, p_colDatos)))
            return true;
        AñadirError(1, p_strObjeto, "AVI", p_colErrores);
        p_strProp = props.alegacion;
        return false;
    });
}

// Three situations are told apart: no representative at all passes, data without an identifier is
// an error on the identifier, and an identifier demands the basic data as well.
bool clsValidaciones::booDatosRepresentanteCorrectos(const std::string& p_strObjeto, std::string& p_strProp,
                                                     const vb::Collection& p_colDatos, vb::Collection& p_colErrores) {
    return platform::trapShowOr("Datos del representante correctos", false, [&] {
        const Propiedades props = propiedadesDe(p_strObjeto);
        const std::string propNif = props.prefijoRep + "NIF";
        const std::string nifRep = strValor(p_strObjeto, propNif, p_colDatos);
        if (booVacio(nifRep)) {
            // Nothing else filled in means there is no representative.
            if (!booExisteDatoRepresentante(p_strObjeto, props.prefijoRep, p_colDatos)) return true;
            AñadirError(1, p_strObjeto, "GRV", p_colErrores, propNif);
            p_strProp = propNif;
            return false;
        }
        // Both sides lose outer blanks and case differences first, so the same identifier typed in
        // lower case still counts as equal.
        if (vb::trimKey(nifRep) == vb::trimKey(strValor(p_strObjeto, props.nif, p_colDatos))) {
            AñadirError(6, p_strObjeto, "GRV", p_colErrores, propNif);
            p_strProp = propNif;
            return false;
        }
        // These five are required once there is an identifier. "NUM", "PISO", "TEL" and "EMAIL"
        // may stay empty, though booExisteDatoRepresentante counts them as data.
        for (const char* clave : {"NOM", "VIA", "CPO", "MUN", "PRO"}) {
            const std::string propiedad = props.prefijoRep + clave;
            // The called method adds the error record itself; only the property remains to be set
            // here.
            if (booCampoRepresentanteVacio(propiedad, p_strObjeto, p_colDatos, p_colErrores)) {
                p_strProp = propiedad;
                return false;
            }
        }
        return true;
    });
}

bool clsValidaciones::booCampoRepresentanteVacio(const std::string& p_strPropiedad, const std::string& p_strObjeto,
                                                 const vb::Collection& p_colDatos, vb::Collection& p_colErrores) {
    // A value that cannot be tested counts as empty.
    bool vacio = true;
    // The type decides what empty means: blank text for "TEXTO", zero for "ENTERO". A property of
    // any other type counts as filled.
    platform::trapShow("Campo representante", [&] {
        const std::string tipo = VARGLOBAL::GestorObjetos().strTipoDato(p_strObjeto, p_strPropiedad);
        if (tipo == "TEXTO") {
            vacio = booVacio(strValor(p_strObjeto, p_strPropiedad, p_colDatos));
        } else if (tipo == "ENTERO") {
            vb::Variant valor = int32_t{0};
            VARGLOBAL::GestorObjetos().RecuperarValor(p_strObjeto, p_strPropiedad, valor, p_colDatos);
            vacio = vb::CLng(valor) == 0;
        } else {
            vacio = false;
        }
    });
    // Stands outside the trap so that a value whose test failed also gets its record.
    if (vacio) AñadirError(1, p_strObjeto, "GRV", p_colErrores, p_strPropiedad);
    return vacio;
}

// A failed reading answers true, which makes booDatosRepresentanteCorrectos ask for the identifier
// instead of taking the representative as absent.
bool clsValidaciones::booExisteDatoRepresentante(const std::string& p_strObjeto, const std::string& p_strPrefijo,
                                                 const vb::Collection& p_colDatos) {
    for (const char* clave : {"NOM", "VIA", "NUM", "PISO", "CPO", "MUN", "PRO", "TEL", "EMAIL"}) {
        // A value that cannot be tested counts as a datum present.
        bool presente = true;
        platform::trapShow("Existe dato representante", [&] {
            const std::string valor = strValor(p_strObjeto, p_strPrefijo + clave, p_colDatos);
            // "CPO" is judged by its number, so "0" counts as not filled in, while "0" in another
            // field would count as a datum.
            presente = std::string(clave) == "CPO" ? vb::Val(valor) != 0 : !booVacio(valor);
        });
        if (presente) return true;
    }
    return false;
}

bool clsValidaciones::booActoRecurrido(std::string& p_strProp, const vb::Collection& p_colDatos,
                                       vb::Collection& p_colErrores) {
    // Marks are "S" as the windows store them or "X" as printing shows them, in any case: with
    // any "S" among them exactly one "S" passes (an "X" then counts for nothing), otherwise
    // exactly one "X". A failure while reading them counts as wrong marks.
    std::string marcas;
    bool leido = platform::trapShow("Acto recurrido", [&] {
        // The marks are joined into one string and counted afterwards: "S", "N" and five empty
        // ones give "SN", with one "S".
        for (const char* acto : kActos) marcas += vb::trimKey(strValor("RECURSO", acto, p_colDatos));
    });
    const auto eses = std::count(marcas.begin(), marcas.end(), 'S');
    const auto equis = std::count(marcas.begin(), marcas.end(), 'X');
    // "S" with "X" passes on the single "S", "XX" fails, and so does an empty string. leido
    // rejects a partial reading even when it already holds one "S".
    if (leido && (eses > 0 ? eses == 1 : equis == 1)) return true;
    AñadirError(4, "RECURSO", "GRV", p_colErrores);
    // The error concerns the group of marks, so its first one is named as the place to return to.
    p_strProp = "RECU_LIQ_ING_DEV";
    return false;
}

}  // namespace attached
