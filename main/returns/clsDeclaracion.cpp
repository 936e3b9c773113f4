/*
 * Takes one return from a default instance or a load by key through calculation and checking to
 * its insert, update or delete. Values travel in the caller's collections, and the SQL is
 * generated from an object set holding the DEC130 and DECLARANTE instances, since the taxpayer's
 * identifier is part of the key. A save checks the texts first, then does the rest under one write
 * lock; leaving that step before the commit undoes the transaction.
 */
#include "main/returns/clsDeclaracion.h"

#include "checks/ReglasModulo.h"
#include "common/FCC.h"
#include "main/returns/Grabacion.h"
#include "main/startup/FicherosPrograma.h"
#include "main/startup/ZEPRA_MAIN.h"
#include "platform/ErrorTrap.h"
#include "platform/FailureCause.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"
#include "platform/Transaction.h"
#include "runtime/Strings.h"

namespace returns {

namespace {

namespace Z = startup::ZEPRA_MAIN;
using vb::existing;

const char* const kObjeto = "DEC130";
const char* const kConexion = "DATOS_DEC130";

}  // namespace

bool clsDeclaracion::booNueva(vb::Collection& p_colDatos) {
    return platform::trapShow("Declaración NUEVA", [&] {
        if (p_colDatos.isNothing()) p_colDatos = vb::Collection::New();
        p_colDatos.Clear();
        existing(Z::gobjGestorObjetos).booCrearObjeto(kObjeto, p_colDatos);
    });
}

bool clsDeclaracion::booBAS_MEM(vb::Collection& p_colDatos, vb::Collection& p_colDeclarante, int32_t p_lngEjercicio,
                                const std::string& p_strPeriodo, int32_t p_lngContador) {
    platform::TrapSteps paso("(cabecera declaración) BAS->MEM");
    const std::string periodo = vb::trimKey(p_strPeriodo);
    bool ok = booNueva(p_colDatos);
    vb::Collection conjunto;
    // Built only after booNueva, which may have put a new collection in place of Nothing. The set
    // shares p_colDatos, so the row read through it at the end lands in the caller's collection.
    paso([&] { conjunto = Grabacion::colConjunto({{kObjeto, p_colDatos}, {"DECLARANTE", p_colDeclarante}}); });
    if (periodo.empty() || p_lngEjercicio == 0) return ok && paso.ok();
    // The key goes into the instance before the read, because the read is given only the
    // connection's name and the set and finds its row by these values.
    paso([&] {
        auto& objetos = existing(Z::gobjGestorObjetos);
        objetos.AsignarValor(kObjeto, "EJERCICIO", p_lngEjercicio, p_colDatos);
        objetos.AsignarValor(kObjeto, "PERIODO", periodo, p_colDatos);
        objetos.AsignarValor(kObjeto, "CONTADOR", p_lngContador, p_colDatos);
    });
    if (!ok || !paso.ok()) return false;
    return Z::booRecuperarDatosConexion(kConexion, conjunto);
}

std::string clsDeclaracion::strHuella(const vb::Collection& p_colDatos) {
    auto& objetos = existing(Z::gobjGestorObjetos);
    vb::Collection declaracion = vb::Collection::from(p_colDatos.Item(kObjeto));
    vb::Collection declarante = vb::Collection::from(p_colDatos.Item("DECLARANTE"));
    vb::Variant ejercicio = int32_t(0), periodo = std::string(), contador = int32_t(0);
    objetos.RecuperarValor(kObjeto, "EJERCICIO", ejercicio, declaracion);
    objetos.RecuperarValor(kObjeto, "PERIODO", periodo, declaracion);
    objetos.RecuperarValor(kObjeto, "CONTADOR", contador, declaracion);
    // Loaded into a collection of its own, so the values waiting in p_colDatos to be saved stay
    // untouched.
    vb::Collection guardada;
    // Without a period or a year booBAS_MEM answers True with a default instance, whose text would
    // pass for that of a stored return; so the key is tested first.
    if (vb::trimKey(vb::CStr(periodo)).empty() || vb::CLng(ejercicio) == 0 ||
        !booBAS_MEM(guardada, declarante, vb::CLng(ejercicio), vb::CStr(periodo), vb::CLng(contador)))
        return {};
    return Grabacion::strHuella(guardada);
}

bool clsDeclaracion::booMEM_BAS(vb::Collection& p_colDatos, bool p_booAlta, const std::string& p_strIdioma,
                                std::string* p_strHuella) {
    platform::TrapSteps paso("(Declaración)MEM->BAS");
    bool ok = false;
    // Whatever brought the values (a window, an import), the record takes only what a window takes.
    paso([&] { ok = Grabacion::booTextosAdmisibles(p_colDatos, kObjeto, "(Declaración)MEM->BAS"); });
    if (!paso.ok() || !ok) return false;
    // Back to False, so that an early return or a raise in the step below ends as a refusal.
    ok = false;
    paso([&] {
        auto& bd = existing(Z::gobjBDEscritura);
        auto& conexiones = existing(Z::gobjGestorConexSQL);
        auto& objetos = existing(Z::gobjGestorObjetos);
        // The counter read and the insert that uses it hold the write lock together, so two
        // workstations never take the same number; so do the comparison with the return as read,
        // and the check of its taxpayer, and the write that follows them.
        platform::Transaction transaccion(Grabacion::dtbEscritura(), platform::Transaction::Kind::Immediate);
        if (!booDeclaranteExiste(p_colDatos)) return;
        vb::Collection sentencias = vb::Collection::New();
        bool generada = false;
        if (p_booAlta) {
            vb::Collection filas = vb::Collection::New();
            if (!bd.booRecuperarDatosSQL("SELECT MAX(CONTADOR) FROM [DECLARACION 130]", filas, false)) return;
            std::string mayor = filas.Count() > 0 ? vb::CStr(filas.Sub(1).Item(1)) : std::string();
            // An empty largest value counts as 0 and gives the first return 1; a largest of 41
            // gives 42.
            int32_t contador = (mayor.empty() ? 0 : vb::CLng(mayor)) + 1;
            vb::Collection declaracion = vb::Collection::from(p_colDatos.Item(kObjeto));
            // The number must be in the instance before the INSERT is generated from it. After a
            // failed insert it stays there, but a new attempt reads the maximum again and replaces
            // it.
            objetos.AsignarValor(kObjeto, "CONTADOR", contador, declaracion);
            generada = conexiones.booGenerarINSERT(kConexion, p_colDatos, objetos, sentencias);
        } else {
            // Another workstation's change made after the window read the return is never
            // written over.
            if (p_strHuella)
                if (const std::string ahora = strHuella(p_colDatos); ahora != *p_strHuella) {
                    Grabacion::AvisarRegistroCambiado(ahora, p_strIdioma);
                    return;
                }
            generada = conexiones.booGenerarUPDATE(kConexion, p_colDatos, objetos, sentencias);
        }
        if (!generada || sentencias.Count() != 1) return;
        // The last flag keeps the storage interface from showing a duplicate key itself; the
        // message for it is chosen below, in the language passed in.
        if (!Grabacion::booEjecutar(vb::CStr(sentencias.Item(1)), true, false)) {
            if (bd.booClaveDuplicada())
                platform::MsgBox(Z::varObtenerMensaje("CLS", 2, p_strIdioma), platform::Buttons::OK,
                                 platform::Icon::Information, startup::kTituloAplicacion);
            return;
        }
        // Read again before the commit, while the write lock still keeps other workstations out,
        // so the text describes this save and the window's next one can be compared against it.
        if (p_strHuella) *p_strHuella = strHuella(p_colDatos);
        transaccion.commit();
        ok = true;
    });
    return paso.ok() && ok;
}

bool clsDeclaracion::booDeclaranteExiste(const vb::Collection& p_colDatos) {
    vb::Variant nif = std::string();
    existing(Z::gobjGestorObjetos).RecuperarValor("DECLARANTE", "NIF", nif, p_colDatos.Sub("DECLARANTE"));
    const std::string clave = vb::trimKey(vb::CStr(nif));
    // Nothing is trapped here: a failing query raises into the step of booMEM_BAS, which then ends
    // without a commit.
    if (vb::CLng(Grabacion::dtbEscritura()->scalar("SELECT COUNT(*) FROM DECLARANTES WHERE NIF = ?", {clave})) > 0)
        return true;
    platform::MsgBox(platform::text(platform::Txt::DeclaranteDesaparecido, clave), platform::Buttons::OK,
                     platform::Icon::Information, startup::kTituloAplicacion);
    return false;
}

bool clsDeclaracion::booEliminar(vb::Collection& p_colDatos, vb::Collection& p_colDeclarante, const std::string&) {
    return platform::trapShowOr("(declaración) ELIMINAR", false, [&] {
        vb::Collection conjunto = Grabacion::colConjunto({{kObjeto, p_colDatos}, {"DECLARANTE", p_colDeclarante}});
        vb::Collection sentencias = vb::Collection::New();
        if (!existing(Z::gobjGestorConexSQL)
                 .booGenerarDELETE(kConexion, conjunto, existing(Z::gobjGestorObjetos), sentencias) ||
            sentencias.Count() != 1)
            return false;
        // booEjecutar does not count the rows of a DELETE, so a return that is already gone also
        // gives True.
        return Grabacion::booEjecutar(vb::CStr(sentencias.Item(1)), true, false);
    });
}

vb::Currency clsDeclaracion::curAplicarPorcentaje(vb::Currency p_curBase, vb::Currency p_curPorcentaje) {
    return platform::trapShowOr("Aplicar Porcentaje", vb::Currency(), [&] {
        double x = p_curBase.toDouble() / 100.0;
        double y = p_curPorcentaje.toDouble() * x;
        bool valido = true;
        // Going through money's four decimals first takes out the noise of the double: 100.50 at 5
        // % gives about 5.025, becomes 5.0250 and then 5.03, even if the double lies just below
        // 5.025.
        vb::Currency importe = FCC::curRedondear(vb::Currency::fromDouble(y), 2, &valido);
        if (!valido) vb::raise(vb::errOverflow);
        return importe;
    });
}

void clsDeclaracion::Calcular(vb::Collection& p_colDatos) {
    platform::TrapSteps paso("Calcular");
    auto importe = [&](const std::string& p_strPropiedad) {
        vb::Variant valor = vb::Currency();
        existing(Z::gobjGestorObjetos).RecuperarValor(kObjeto, p_strPropiedad, valor, p_colDatos);
        return vb::CCur(valor);
    };
    auto asignar = [&](const std::string& p_strPropiedad, const vb::Variant& p_valor) {
        existing(Z::gobjGestorObjetos).AsignarValor(kObjeto, p_strPropiedad, p_valor, p_colDatos);
    };
    // A percentage counts as the return files it (two decimals), whatever decimals it was stored with.
    auto importeDelPorcentaje = [&](const std::string& p_strGrupo) {
        return curAplicarPorcentaje(importe(p_strGrupo + "RENDIMIENTO"),
                                    checks::reglas_modulo::curPorcentajePresentado(importe(p_strGrupo + "PORCENTAJE")));
    };
    // The quota reads back the amount stored one step earlier, so the order counts: an income of
    // 10000 at 20 % with 500 retained gives 2000 and then 1500. A larger retention gives a
    // negative quota, which is kept.
    for (int grupo : {1, 2, 4, 5, 7}) {
        const std::string gp = "GP" + std::to_string(grupo) + "_";
        paso([&] { asignar(gp + "IMPORTE_PF", importeDelPorcentaje(gp)); });
        paso([&] { asignar(gp + "CUOTA", importe(gp + "IMPORTE_PF") - importe(gp + "RETENCION")); });
        if (grupo != 1) continue;
        // The base of group 1 belongs to the year before last.
        paso([&] {
            int32_t anio = 0;
            // Either figure is enough to need the year: a return of 2011 then gets 2009, and with
            // both at zero it gets 0. The test uses the amount just calculated, so it cannot run
            // earlier.
            if (importe("GP1_IMPORTE_PF") != vb::Currency() || importe("GP1_RETENCION") != vb::Currency()) {
                vb::Variant ejercicio = int32_t(0);
                existing(Z::gobjGestorObjetos).RecuperarValor(kObjeto, "EJERCICIO", ejercicio, p_colDatos);
                anio = vb::CLng(ejercicio) - 2;
            }
            asignar("GP1_ANIO", anio);
        });
    }
    // Group 8 has no quota here; its amount enters the total as it is.
    paso([&] { asignar("GP8_IMPORTE_PF", importeDelPorcentaje("GP8_")); });
    paso([&] {
        vb::Currency total;
        for (const char* sumando : {"GP1_CUOTA", "GP2_CUOTA", "GP4_CUOTA", "GP5_CUOTA", "GP7_CUOTA", "GP8_IMPORTE_PF"})
            total += importe(sumando);
        // Negative quotas reduce the sum, and only the final figure is held at 0: 1500 and -400
        // give 1100, -400 alone gives 0.
        if (total < vb::Currency()) total = vb::Currency();
        asignar("GP10_TOTAL", total);
    });
    // Both flags go back to N on every calculation, whatever they held.
    paso([&] { asignar("DEUDA", std::string("N")); });
    paso([&] { asignar("APLAZAMIENTO", std::string("N")); });
}

bool clsDeclaracion::booValidar(vb::Collection& p_colDatos, std::string& p_strProp, const std::string& p_strIdioma) {
    platform::TrapSteps paso("(Declarción) VALIDAR");
    bool valido = false;
    Z::ListaErroresRef lista;
    paso([&] { lista = existing(Z::gobjGestorErrores).objCrearListaErrores(); });
    paso([&] {
        vb::Collection declaracion = vb::Collection::from(p_colDatos.Item(kObjeto));
        valido = existing(Z::gobjGesVal130).booValidarDeclaracion(declaracion, lista);
    });
    // After a failed step, whose box has been shown, the findings are not shown. Otherwise the
    // answer of booMostrarHallazgos becomes the verdict.
    if (!valido && paso.ok())
        valido = Z::booMostrarHallazgos(lista, p_strIdioma, startup::kTituloAplicacion, p_strProp);
    return valido && paso.ok();
}

}  // namespace returns
