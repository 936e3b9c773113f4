/*
 * Builds the four instances of a return, derives the file map and the print map from them, and
 * validates the taxpayer and the return with the rules of checks::reglas_modulo. Work is cut into
 * TrapSteps steps that trap their own errors; later steps still run unless the code tests ok(), so
 * one pass can write several findings. A finding takes its text from strMensaje and reaches the
 * error file through Anotar, while values are read through varPropiedad in their memory type. The
 * return must be filled by booNuevo first, and the number and manager pointers set before
 * validation. Validation can blank the date and place, so maps derived afterwards take the blanked
 * values.
 */
#include "printmodule/clsDeclaracion130.h"

#include "checks/ReglasModulo.h"
#include "checks/clsValFecha.h"
#include "checks/clsValNIF.h"
#include "common/FCC.h"
#include "platform/App.h"
#include "platform/ErrorTrap.h"
#include "platform/Texts.h"
#include "runtime/Error.h"
#include "runtime/Format.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"

using platform::trapShow;
using platform::TrapSteps;

namespace printmodule {

namespace reglas = checks::reglas_modulo;

namespace {

// The order counts: instances are created, mapped for print and entered in the box table in this
// sequence. The names are also the keys of the return collection, so a change here must match the
// literals used by the reads below.
const char* const kObjetos[] = {"DECLARANTE", "DEC130", "OTROS", "XMLIMP"};

// Turns a manager pointer that was not set into a runtime error, which the trap around the caller
// can report, instead of a null dereference.
template <class T>
T& existente(T* p) {
    if (!p) vb::raise(vb::errObjectNotSet);
    return *p;
}

// Empties the caller's own collection rather than replacing it. Positions start at 1 and close up
// after a removal, so removing the first item until none is left reaches them all.
void Vaciar(vb::Collection& p_col) {
    while (p_col.Count() > 0) p_col.Remove(1);
}

// An empty variable of the property's memory type, for the object manager's typed reads.
vb::Variant varDelTipo(const std::string& p_strTipo) {
    // The type held by the variable before the read tells the object manager which type is wanted.
    // A type name other than these three falls through to text.
    if (p_strTipo == "CUR") return vb::Currency();
    if (p_strTipo == "LNG") return int32_t{0};
    if (p_strTipo == "BOO") return false;
    return std::string();
}

}  // namespace

// A declared object whose entry holds no collection raises here, before the manager is handed an
// instance that does not exist.
vb::Collection colInstancia(const vb::Collection& p_colDeclaracion, const std::string& p_strObjeto) {
    vb::Collection c = vb::Collection::from(p_colDeclaracion.Item(vb::trimKey(p_strObjeto)));
    if (c.isNothing()) vb::raise(vb::errObjectNotSet);
    return c;
}

// The number stays until the next call, so it has to be set again for each return validated;
// otherwise the error lines go out under the previous number, or under 0 if none was ever set.
void clsDeclaracion130::lngNumeroDeclaracionProceso(int32_t p_lngNumeroDeclaracion) {
    trapShow("Numero Declaración en Proceso", [&] { m_lngNumeroDeclaracion = p_lngNumeroDeclaracion; });
}

// ---- The return and its maps ----------------------------------------------------------------

bool clsDeclaracion130::booNuevo(objects::clsgestorObjetos& p_GestorObjetos, vb::Collection& p_colDeclaracion) {
    TrapSteps paso("Nuevo");
    paso([&] {
        // Stops at the first object that cannot be added. Those added before it stay in the
        // collection, so after a False the caller holds an incomplete return and should not go on
        // with it.
        for (const char* objeto : kObjetos) {
            if (!booAgregarObjeto(p_GestorObjetos, objeto, p_colDeclaracion)) {
                paso.fail();
                break;
            }
        }
    });
    return paso.ok();
}

bool clsDeclaracion130::booAgregarObjeto(objects::clsgestorObjetos& p_GestorObjetos, const std::string& p_strObjeto,
                                         vb::Collection& p_colDeclaracion) {
    return platform::trapShowOr("Agregar Objeto", false, [&] {
        std::string nombre = vb::trimKey(p_strObjeto);
        vb::Collection instancia = vb::Collection::New();
        // The instance joins the return only once the manager has filled it, so a failed creation
        // leaves no empty entry behind.
        if (!p_GestorObjetos.booCrearObjeto(nombre, instancia)) return false;
        p_colDeclaracion.Add(instancia, nombre);
        return true;
    });
}

bool clsDeclaracion130::booObtenerMAC_FIC(objects::clsgestorObjetos& p_GestorObjetos,
                                          const vb::Collection& p_colValoresDeclaracion, vb::Collection& p_colMAC_FIC) {
    TrapSteps pasos("Obtener MAC FIC");
    // Adds the texts of one object to the map. A False of the manager only marks the operation as
    // failed, without a box, while a raised error is trapped under the operation's title.
    auto mapa = [&](const char* objeto) {
        pasos([&] {
            if (!p_GestorObjetos.booObtenerMAC_FIC(colInstancia(p_colValoresDeclaracion, objeto), objeto, p_colMAC_FIC,
                                                   false))
                pasos.fail();
        });
    };
    pasos([&] { Vaciar(p_colMAC_FIC); });
    for (const char* objeto : {"DECLARANTE", "DEC130"})
        if (pasos.ok()) mapa(objeto);
    // "OTROS" is mapped on its own because the next step rewrites one of its texts, whose key
    // exists in the map only after this call.
    if (pasos.ok()) mapa("OTROS");
    pasos([&] {
        std::string clave;
        // booContador gives the map key of PDF_RESULTADO; when it finds none, the map is left as
        // it is. Otherwise the points are taken out, so that "1.234" becomes "1234". The replaced
        // item goes to the end of the map, and doing this before "XMLIMP" keeps it ahead of that
        // object's items.
        if (p_GestorObjetos.booContador("OTROS", "PDF_RESULTADO", colInstancia(p_colValoresDeclaracion, "OTROS"),
                                        clave)) {
            std::string texto = vb::CStr(p_colMAC_FIC.Item(clave));
            SustituirValor(p_colMAC_FIC, clave, strEliminarCaracter(texto, "."));
        }
    });
    if (pasos.ok()) mapa("XMLIMP");
    // The box table is gathered in a collection of its own and joins the map only if all four
    // objects gave their part, so a map never carries a partial table.
    vb::Collection tabla = vb::Collection::New();
    for (const char* objeto : kObjetos) {
        if (!pasos.ok()) break;
        pasos([&] {
            if (!p_GestorObjetos.booObtenerTablaPartidas(colInstancia(p_colValoresDeclaracion, objeto), objeto, tabla,
                                                         false))
                pasos.fail();
        });
    }
    if (pasos.ok()) pasos([&] { p_colMAC_FIC.Add(tabla, "TABLA_PARTIDAS"); });
    return pasos.ok();
}

bool clsDeclaracion130::booObtenerMAC_IMP(objects::clsgestorObjetos& p_GestorObjetos,
                                          const vb::Collection& p_colValoresDeclaracion, vb::Collection& p_colMAC_IMP,
                                          bool p_booInternet) {
    TrapSteps pasos("Obtener MAC IMP");
    pasos([&] { Vaciar(p_colMAC_IMP); });
    for (const char* objeto : kObjetos) {
        if (!pasos.ok()) break;
        pasos([&] {
            if (!p_GestorObjetos.booObtenerMAC_IMP(colInstancia(p_colValoresDeclaracion, objeto), objeto, p_colMAC_IMP,
                                                   false, "C"))
                pasos.fail();
        });
    }
    // Adds the percent sign for paper: "20,00" becomes "20,00%", while the internet map keeps
    // "20,00". The item is removed and added again in both cases, which moves it to the end, so
    // both kinds of map list their items in the same order and QuitarMarcas can turn one into the
    // other.
    pasos([&] {
        for (int32_t contador : p_GestorObjetos.lngContadoresConTag("DEC130", "%")) {
            std::string clave = "K_" + std::to_string(contador);
            std::string valor = vb::CStr(p_colMAC_IMP.Item(clave));
            // An empty value gets no sign, since a lone "%" would be printed in a blank box. It
            // also keeps its place in the map.
            if (valor.empty()) continue;
            p_colMAC_IMP.Remove(clave);
            p_colMAC_IMP.Add(p_booInternet ? valor : valor + "%", clave);
        }
    });
    return pasos.ok();
}

// Writes through a reference to the stored item instead of removing and adding it, which is what
// keeps the order. Only one final "%" is cut, so "20,00%" becomes "20,00" and a text without the
// sign is untouched. Nothing is trapped here: an error reaches the caller.
void clsDeclaracion130::QuitarMarcas(objects::clsgestorObjetos& p_GestorObjetos, vb::Collection& p_colMAC_IMP) {
    for (int32_t contador : p_GestorObjetos.lngContadoresConTag("DEC130", "%")) {
        vb::Variant& valor = p_colMAC_IMP.ItemRef("K_" + std::to_string(contador));
        const std::string texto = vb::CStr(valor);
        if (!texto.empty() && texto.back() == '%') valor = texto.substr(0, texto.size() - 1);
    }
}

// Works on the whole trimmed text, so an argument of several characters is removed as a unit and
// not letter by letter. If the replacement fails, the original text comes back after the box.
std::string clsDeclaracion130::strEliminarCaracter(const std::string& p_strTexto, const std::string& p_strCaracter) {
    std::string quitar = vb::Trim(p_strCaracter);
    if (quitar.empty()) return p_strTexto;
    return platform::trapShowOr("Eliminar Caracter", p_strTexto, [&] { return vb::Replace(p_strTexto, quitar, ""); });
}

// The removal must come first, because the key cannot be added while it is still taken. The two
// halves are trapped apart, so the new value is still added when the old one could not be removed.
void clsDeclaracion130::SustituirValor(vb::Collection& p_col, const std::string& p_strClave,
                                       const std::string& p_strValor) {
    trapShow("Sustituir Valor ", [&] { p_col.Remove(p_strClave); });
    trapShow("Sustituir Valor ", [&] { p_col.Add(p_strValor, p_strClave); });
}

// ---- Reading the return ---------------------------------------------------------------------

std::string clsDeclaracion130::strIdioma() { return existente(objGestorParametros).strParametro("IDIOMA"); }

// Looks the code up in the language of the run's parameters at each call. It needs both the
// parameters and the messages manager, and raises if either pointer is null.
std::string clsDeclaracion130::strMensaje(const std::string& p_strCodigo, const std::string& p_strTipo) {
    return existente(objGestorMensajes).strMensaje(p_strCodigo, p_strTipo, strIdioma());
}

// The result of the write is not looked at, so a False from the errors manager does not change the
// outcome of the validation. The callers mark their step as failed themselves, and a warning is
// written without doing so.
void clsDeclaracion130::Anotar(const std::string& p_strCodigo, const std::string& p_strTipo,
                               const std::string& p_strTexto, const std::string& p_strReferencia) {
    existente(objGestorErrores)
        .booActualizarFicheroErrores(m_lngNumeroDeclaracion, p_strCodigo, p_strTipo, p_strTexto, p_strReferencia);
}

vb::Variant varPropiedad(objects::clsgestorObjetos& p_gestor, const vb::Collection& p_colDeclaracion,
                         const std::string& p_strObjeto, const std::string& p_strPropiedad) {
    // The variable has to carry its type before RecuperarValor is called, since that call fills it
    // according to the type it finds.
    vb::Variant v = varDelTipo(p_gestor.strTipoMemoria(p_strObjeto, p_strPropiedad));
    if (!p_gestor.RecuperarValor(p_strObjeto, p_strPropiedad, v, colInstancia(p_colDeclaracion, p_strObjeto)))
        vb::raise(vb::errInvalidCall, platform::text(platform::Txt::PropiedadNoSeLee, p_strPropiedad, p_strObjeto));
    return v;
}

// The return is taken as const, yet it does change: the instance fetched here is shared with the
// collection, and the new value lands in it.
void AsignarPropiedad(objects::clsgestorObjetos& p_gestor, const vb::Collection& p_colDeclaracion,
                      const std::string& p_strObjeto, const std::string& p_strPropiedad, const vb::Variant& p_valor) {
    vb::Collection instancia = colInstancia(p_colDeclaracion, p_strObjeto);
    if (!p_gestor.AsignarValor(p_strObjeto, p_strPropiedad, p_valor, instancia))
        vb::raise(vb::errInvalidCall, platform::text(platform::Txt::PropiedadNoSeAsigna, p_strPropiedad, p_strObjeto));
}

// This reader and the three after it differ only in the final conversion. They raise on a null
// manager, a refused read or a failed conversion, so they must be called inside a trapped step, as
// the validations do.
std::string clsDeclaracion130::strLeer(const vb::Collection& p_colDeclaracion, const std::string& p_strObjeto,
                                       const std::string& p_strPropiedad) {
    return vb::CStr(varPropiedad(existente(objGestorObjetos), p_colDeclaracion, p_strObjeto, p_strPropiedad));
}

int32_t clsDeclaracion130::lngLeer(const vb::Collection& p_colDeclaracion, const std::string& p_strObjeto,
                                   const std::string& p_strPropiedad) {
    return vb::CLng(varPropiedad(existente(objGestorObjetos), p_colDeclaracion, p_strObjeto, p_strPropiedad));
}

vb::Currency clsDeclaracion130::curLeer(const vb::Collection& p_colDeclaracion, const std::string& p_strObjeto,
                                        const std::string& p_strPropiedad) {
    return vb::CCur(varPropiedad(existente(objGestorObjetos), p_colDeclaracion, p_strObjeto, p_strPropiedad));
}

bool clsDeclaracion130::booLeer(const vb::Collection& p_colDeclaracion, const std::string& p_strObjeto,
                                const std::string& p_strPropiedad) {
    return vb::CBool(varPropiedad(existente(objGestorObjetos), p_colDeclaracion, p_strObjeto, p_strPropiedad));
}

std::string clsDeclaracion130::strReferencia(const vb::Collection& p_colDeclaracion) {
    return strLeer(p_colDeclaracion, "OTROS", "IMP_REFERENCIA");
}

vb::Currency clsDeclaracion130::curSumaDomiciliacion(const vb::Collection& p_colDeclaracion) {
    return reglas::curSumaCuenta(
        strLeer(p_colDeclaracion, "DEC130", "ENTIDAD"), strLeer(p_colDeclaracion, "DEC130", "SUCURSAL"),
        strLeer(p_colDeclaracion, "DEC130", "DC"), strLeer(p_colDeclaracion, "DEC130", "CUENTA"));
}

// Stricter than the test in booValidarDomiciliacionBancaria, which only asks for a sum other than
// 0. With a sum of -2 the account is checked there, but here it does not count as a debit that
// lifts the internet limit.
bool clsDeclaracion130::booHayDomiciliacion(const vb::Collection& p_colDeclaracion) {
    return curSumaDomiciliacion(p_colDeclaracion) > vb::Currency();
}

// ---- Validation -----------------------------------------------------------------------------

bool clsDeclaracion130::booValidar(objects::clsgestorObjetos& p_GestorObjetos, vb::Collection& p_colDeclaracion) {
    // Both start as False, so a validation that raises before giving its answer counts as not
    // passed.
    bool declarante = false, declaracion = false;
    TrapSteps pasos("Validar");
    pasos([&] { declarante = booValidarDeclarante(p_GestorObjetos, p_colDeclaracion); });
    pasos([&] { declaracion = booValidarDeclaracion(p_GestorObjetos, p_colDeclaracion); });
    return pasos.ok() && declarante && declaracion;
}

bool clsDeclaracion130::booValidarDatosObligatorios(objects::clsgestorObjetos& p_GestorObjetos,
                                                    const vb::Collection& p_colObjeto, const std::string& p_strObjeto,
                                                    const std::string& p_strReferenciaDeclaracion) {
    TrapSteps pasos("Validar Datos Obligatorios");
    // Each property has its own step, so a failed read or a failed note does not keep the
    // remaining ones from being checked. The line joins the text of the message and the property's
    // description, both in the run's language.
    for (const std::string& propiedad : p_GestorObjetos.strPropiedadesObligatorias(p_strObjeto)) {
        pasos([&] {
            if (!p_GestorObjetos.booVacio(p_strObjeto, propiedad, p_colObjeto)) return;
            pasos.fail();
            Anotar("095", "GRV",
                   strMensaje("095", "GRV") + p_GestorObjetos.strDescripcion(p_strObjeto, propiedad, strIdioma()),
                   p_strReferenciaDeclaracion);
        });
    }
    return pasos.ok();
}

bool clsDeclaracion130::booValidarDeclarante(objects::clsgestorObjetos& p_GestorObjetos,
                                             vb::Collection& p_colDeclaracion) {
    return platform::trapShowOr("Validar Declarante", false, [&] {
        // Missing data ends the check here. The NIF and name rules run only on complete data, so
        // an empty mandatory field yields its "095" line and no second complaint about its
        // content.
        if (!booValidarDatosObligatorios(p_GestorObjetos, colInstancia(p_colDeclaracion, "DECLARANTE"), "DECLARANTE",
                                         strReferencia(p_colDeclaracion)))
            return false;
        return booValidarDatosDeclarante(p_GestorObjetos, p_colDeclaracion);
    });
}

bool clsDeclaracion130::booValidarDeclaracion(objects::clsgestorObjetos& p_GestorObjetos,
                                              vb::Collection& p_colDeclaracion) {
    TrapSteps pasos("Validar Declaración");
    // Stays False if the check raises, and the rules below are then skipped just as when a field
    // is missing.
    bool obligatorios = false;
    pasos([&] {
        obligatorios = booValidarDatosObligatorios(p_GestorObjetos, colInstancia(p_colDeclaracion, "DEC130"), "DEC130",
                                                   strReferencia(p_colDeclaracion));
    });
    if (!obligatorios) return false;
    bool ok = true;
    using Regla = bool (clsDeclaracion130::*)(objects::clsgestorObjetos&, vb::Collection&);
    // The sequence sets the order of the lines in the error file. The third rule may also write to
    // the return, blanking its date and place, so a new rule that reads those fields has to stand
    // before it.
    for (Regla regla :
         {&clsDeclaracion130::booValidarEjercicioModeloPeriodo, &clsDeclaracion130::booValidarDomiciliacionBancaria,
          &clsDeclaracion130::booValidarFechaLocalidad, &clsDeclaracion130::booValidarPorcentajes,
          &clsDeclaracion130::booValidarImportes, &clsDeclaracion130::booValidarAplazamientoDeuda}) {
        bool paso = false;
        pasos([&] { paso = (this->*regla)(p_GestorObjetos, p_colDeclaracion); });
        // The rule has already run when the results are joined, so an earlier failure never skips
        // a later rule. The flag is reset on each turn, and a rule that raises counts as failed.
        ok = paso && ok;
    }
    return ok && pasos.ok();
}

bool clsDeclaracion130::booValidarDatosDeclarante(objects::clsgestorObjetos&, vb::Collection& p_colDeclaracion) {
    TrapSteps pasos("Validar Declarante");
    std::string referencia;
    // Lives outside the steps because the second one asks the same object what kind of holder the
    // number has, even when the first one has refused the number.
    checks::clsValNIF nif;
    pasos([&] {
        referencia = strReferencia(p_colDeclaracion);
        nif.intAppRevision(static_cast<int16_t>(platform::App::instance().revision()));
        std::string texto = strLeer(p_colDeclaracion, "DECLARANTE", "NIF");
        nif.strValor(texto);
        if (reglas::booNifAceptado(nif)) return;
        pasos.fail();
        Anotar("010", "GRV", strMensaje("010", "GRV") + texto, referencia);
    });
    // The name is checked only when booPF holds. Its words are counted as separated by blanks and
    // commas, so "UNO DOS, TRES" has 3, and the minimum depends on whether the number is a
    // foreigner's, as does the code written: "013" for a foreigner, "012" otherwise.
    pasos([&] {
        if (!nif.booPF()) return;
        int16_t palabras = intObtenerNumeroPalabras(strLeer(p_colDeclaracion, "DECLARANTE", "NOMBRE"));
        const bool extranjero = reglas::booExtranjero(nif);
        if (palabras >= reglas::intPalabrasMinimas(extranjero)) return;
        pasos.fail();
        const char* codigo = extranjero ? "013" : "012";
        Anotar(codigo, "GRV", strMensaje(codigo, "GRV"), referencia);
    });
    return pasos.ok();
}

bool clsDeclaracion130::booValidarEjercicioModeloPeriodo(objects::clsgestorObjetos&, vb::Collection& p_colDeclaracion) {
    TrapSteps pasos("Validar Ejercicio Modelo Periodo");
    std::string referencia;
    // Marks the operation as failed before writing the line. The reference is captured by
    // reference because the first step fills it only later; if that read fails, the lines that
    // follow carry an empty one.
    auto falla = [&](const char* codigo, const std::string& sufijo = {}) {
        pasos.fail();
        Anotar(codigo, "GRV", strMensaje(codigo, "GRV") + sufijo, referencia);
    };
    pasos([&] {
        referencia = strReferencia(p_colDeclaracion);
        // The message ends in a colon: the model read follows it.
        const std::string modelo = strLeer(p_colDeclaracion, "DEC130", "MODELO");
        if (modelo != "130") falla("005", " " + modelo);
    });
    pasos([&] {
        if (!reglas::booPeriodoAceptado(strLeer(p_colDeclaracion, "DEC130", "PERIODO"))) falla("006");
    });
    // Remains 0 if the year cannot be read. The two comparisons below still run against it, but
    // the operation has failed by then whatever they find.
    int32_t ejercicio = 0;
    pasos([&] { ejercicio = lngLeer(p_colDeclaracion, "DEC130", "EJERCICIO"); });
    // The two years are checked apart, so the "121" line can appear twice for one return.
    for (const char* anio : {"GP1_ANIO", "GP3_ANIO"}) {
        pasos([&] {
            int32_t valor = lngLeer(p_colDeclaracion, "DEC130", anio);
            if (!reglas::booAnioDatosAceptado(valor, ejercicio)) falla("121");
        });
    }
    return pasos.ok();
}

bool clsDeclaracion130::booValidarCuentaBancaria(const std::string& p_strEntidad, const std::string& p_strSucursal,
                                                 const std::string& p_strDC, const std::string& p_strCuenta) {
    return reglas::booCuentaAceptada(p_strEntidad, p_strSucursal, p_strDC, p_strCuenta);
}

bool clsDeclaracion130::booValidarDomiciliacionBancaria(objects::clsgestorObjetos&, vb::Collection& p_colDeclaracion) {
    TrapSteps pasos("Validar Datos Domiciliación Bancaria");
    pasos([&] {
        std::string referencia = strReferencia(p_colDeclaracion);
        // Any sum but 0 brings the account in: a negative bank code is checked too.
        if (curSumaDomiciliacion(p_colDeclaracion) == vb::Currency()) return;
        if (booValidarCuentaBancaria(
                strLeer(p_colDeclaracion, "DEC130", "ENTIDAD"), strLeer(p_colDeclaracion, "DEC130", "SUCURSAL"),
                strLeer(p_colDeclaracion, "DEC130", "DC"), strLeer(p_colDeclaracion, "DEC130", "CUENTA")))
            return;
        // One line covers the whole account: the rule answers only yes or no, so the note does not
        // tell which of the four parts is wrong.
        pasos.fail();
        Anotar("025", "GRV", strMensaje("025", "GRV"), referencia);
    });
    return pasos.ok();
}

bool clsDeclaracion130::booValidarFechaLocalidad(objects::clsgestorObjetos& p_GestorObjetos,
                                                 vb::Collection& p_colDeclaracion) {
    TrapSteps pasos("Validar Datos Domiciliación Bancaria");
    const char* const campos[] = {"DIA", "MES", "ANYO", "LOCALIDAD"};
    // Blanks the four fields together, so that no partial date or place remains in the return. The
    // instance is shared, which makes the change visible to whoever uses the return next. Refusals
    // of the manager are not looked at.
    auto vaciar = [&] {
        vb::Collection dec = colInstancia(p_colDeclaracion, "DEC130");
        for (const char* campo : campos) p_GestorObjetos.AsignarValor("DEC130", campo, std::string(), dec);
    };
    // Both findings here are warnings, so neither has the return refused; the method gives False
    // only when something raises. When both apply, "028" is written before "026".
    pasos([&] {
        std::string referencia = strReferencia(p_colDeclaracion);
        std::string valores[4];
        bool incompleto = false;
        for (int i = 0; i < 4; ++i) {
            // These copies are what the date check uses further down, so blanking the fields in
            // between does not alter its outcome.
            valores[i] = strLeer(p_colDeclaracion, "DEC130", campos[i]);
            incompleto = incompleto || vb::Trim(valores[i]).empty();
        }
        if (incompleto) vaciar();
        // The month holds its name in words: only the day and the year make the date checked.
        checks::clsValFecha fecha;
        fecha.Formato(0);
        // The month is fixed at January: day "5" and year "2024" give "05012024". January has 31
        // days, so a day 31 passes whatever month the text names.
        fecha.strValor(vb::Format(valores[0], "00") + "01" + vb::Format(valores[2], "0000"));
        if (!fecha.booVal_Correcto()) {
            Anotar("028", "AVI", strMensaje("028", "AVI"), referencia);
            vaciar();
        }
        if (incompleto) Anotar("026", "AVI", strMensaje("026", "AVI"), referencia);
    });
    return pasos.ok();
}

bool clsDeclaracion130::booValidarAplazamientoDeuda(objects::clsgestorObjetos&, vb::Collection& p_colDeclaracion) {
    TrapSteps pasos("Validar Datos Domiciliación Bancaria");
    pasos([&] {
        // The parameter counts as set with any text at all, even "0"; only an empty value means
        // that the run is not for the internet.
        bool internet = !existente(objGestorParametros).strParametro("F_INTERNET").empty();
        std::string referencia = strReferencia(p_colDeclaracion);
        bool aplazamiento = booLeer(p_colDeclaracion, "OTROS", "APLAZAM");
        bool deuda = booLeer(p_colDeclaracion, "OTROS", "DEUDA");
        // Either mark is enough to refuse an internet return, and with both set there is still a
        // single "203" line. For a paper return the marks are accepted.
        if (internet && (aplazamiento || deuda)) {
            pasos.fail();
            Anotar("203", "GRV", strMensaje("203", "GRV"), referencia);
        }
    });
    return pasos.ok();
}

int16_t clsDeclaracion130::intObtenerNumeroPalabras(const std::string& p_strTexto) {
    return reglas::intNumeroPalabras(p_strTexto);
}

// ---- Percentages and amounts ----------------------------------------------------------------

bool clsDeclaracion130::booObtenerValoresPorcentajes(std::vector<vb::Currency>& p_Lista,
                                                     const vb::Collection& p_colDeclaracion) {
    // Appends to the list, so the caller must pass it empty. A read that fails ends the loop,
    // leaving the list shorter than the number of groups, with False as the result.
    return platform::trapShowOr("Obtener Valores Porcentajes", false, [&] {
        for (int grupo : reglas::kGruposPorcentaje)
            p_Lista.push_back(curLeer(p_colDeclaracion, "DEC130", "GP" + std::to_string(grupo) + "_PORCENTAJE"));
        return true;
    });
}

bool clsDeclaracion130::booObtenerValoresPartidas(std::vector<vb::Currency>& p_Lista,
                                                  const vb::Collection& p_colDeclaracion) {
    TrapSteps pasos("Obtener Valores Partidas");
    // Position n holds box n; position 0 is not used.
    p_Lista.assign(1, vb::Currency());
    // A value is pushed on every turn, 0 for a box that is not read or whose read fails. That
    // keeps the positions aligned: the list ends with 33 entries, and box 7 is at position 7 even
    // if box 6 could not be read.
    for (int32_t partida = 1; partida <= 32; ++partida) {
        vb::Currency valor;
        if (reglas::booPartidaLeida(partida)) {
            pasos([&] {
                std::string objeto, propiedad;
                existente(objGestorObjetos).booObtenerObjetoyPropiedadPorPartida(partida, objeto, propiedad);
                valor = curLeer(p_colDeclaracion, objeto, propiedad);
            });
        }
        p_Lista.push_back(valor);
    }
    return pasos.ok();
}

// Gives an empty text if the message cannot be fetched, so that the "120" line can still be tried
// without the box detail.
std::string clsDeclaracion130::strMensajeErrorPartidas(const std::string& p_strPartida) {
    return platform::trapShowOr("Mensaje error partidas", std::string(),
                                [&] { return strMensaje("164", "GRV") + " " + p_strPartida; });
}

// With 100.00 computed, a declared 100.01 agrees and 100.02 does not.
bool clsDeclaracion130::booImporteEnTolerancia(vb::Currency p_curDeclarado, vb::Currency p_curCalculado) {
    return platform::trapShowOr("Obtener Valores Partidas", false,
                                [&] { return reglas::booImporteEnTolerancia(p_curDeclarado, p_curCalculado); });
}

bool clsDeclaracion130::booValidarPorcentajes(objects::clsgestorObjetos&, vb::Collection& p_colDeclaracion) {
    TrapSteps pasos("Validar Porcentajes");
    std::string referencia;
    std::vector<vb::Currency> porcentajes;
    pasos([&] { referencia = strReferencia(p_colDeclaracion); });
    if (!booObtenerValoresPorcentajes(porcentajes, p_colDeclaracion)) pasos.fail();
    // A percentage that could not be read counts as out of range.
    if (reglas::intPorcentajeFuera(porcentajes) >= 0) {
        pasos.fail();
        pasos([&] { Anotar("122", "GRV", strMensaje("122", "GRV"), referencia); });
    }
    return pasos.ok();
}

bool clsDeclaracion130::booValidarImportes(objects::clsgestorObjetos&, vb::Collection& p_colDeclaracion) {
    TrapSteps pasos("Validar Importes");
    std::string referencia;
    pasos([&] { referencia = strReferencia(p_colDeclaracion); });
    std::vector<vb::Currency> porcentajes, p;
    bool leidos = booObtenerValoresPorcentajes(porcentajes, p_colDeclaracion);
    // The call stands before the && so that the boxes are read even when the percentages failed.
    leidos = booObtenerValoresPartidas(p, p_colDeclaracion) && leidos;
    if (!leidos) pasos.fail();
    // The comparisons are skipped when a read failed, because unread boxes hold 0 and would show
    // up as errors of arithmetic. The return is refused all the same, without a "120" line.
    if (leidos) {
        // The checks of the boxes, each run whatever the one before found; one that fails, or
        // raises, has the return refused with a note.
        TrapSteps comprobaciones("Validar Importes");
        std::string textoPartida;
        // Keeps the text of the last failing check only: if a percentage box and the total are
        // both wrong, the line names the total's box.
        auto falla = [&](int partida) {
            textoPartida = strMensajeErrorPartidas(std::to_string(partida));
            comprobaciones.fail();
        };
        // Percentage boxes, group results, the total.
        comprobaciones([&] {
            // The rules answer with the number of the wrong box, or 0 when there is none, which is
            // why position 0 of the list can stay unused.
            if (const int32_t n = reglas::lngPartidaPorcentajeErronea(porcentajes, p)) falla(n);
        });
        comprobaciones([&] {
            if (const int32_t n = reglas::lngPartidaResultadoErronea(p)) falla(n);
        });
        comprobaciones([&] {
            if (const int32_t n = reglas::lngPartidaTotalErronea(p)) falla(n);
        });
        // Gathers the outcome of the three checks into one line: the text of "120", a point, and
        // the box text, for instance that of "164" followed by " 7". If a check raised and none
        // named a box, the line ends at the point.
        if (!comprobaciones.ok()) {
            pasos.fail();
            pasos([&] { Anotar("120", "GRV", strMensaje("120", "GRV") + "." + textoPartida, referencia); });
        }
    }
    pasos([&] {
        bool internet = !existente(objGestorParametros).strParametro("F_INTERNET").empty();
        if (!internet || booHayDomiciliacion(p_colDeclaracion)) return;
        // Without a bank debit an internet return may total up to the limit; a total equal to it
        // passes and only a higher one is refused.
        if (curLeer(p_colDeclaracion, "DEC130", "GP10_TOTAL") > reglas::curTotalMaximoInternet()) {
            pasos.fail();
            Anotar("163", "GRV", vb::Trim(strMensaje("163", "GRV")), referencia);
        }
    });
    // The accounting barcode holds the total whole or the return is not printed.
    pasos([&] {
        // Applies to paper and internet returns alike, with or without a bank debit.
        if (!reglas::booTotalCabeEnCodigoBarras(curLeer(p_colDeclaracion, "DEC130", "GP10_TOTAL"))) {
            pasos.fail();
            Anotar("165", "GRV", vb::Trim(strMensaje("165", "GRV")), referencia);
        }
    });
    return pasos.ok();
}

}  // namespace printmodule
