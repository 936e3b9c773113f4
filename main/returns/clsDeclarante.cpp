/*
 * Keeps a taxpayer whose data lie in two rows, the person's and the taxpayer's, reached through
 * two connections but held in a single DECLARANTE instance. Loading reads both into that instance;
 * saving and deleting generate one statement for each, the person's first, and run them in one
 * transaction so that the rows change together. A new taxpayer whose person row already exists
 * takes a longer way through booInsertar. An import loads through connections and a storage
 * interface that its caller supplies.
 */
#include "main/returns/clsDeclarante.h"

#include "import/clsGestorMarImpPA.h"
#include "main/returns/Grabacion.h"
#include "main/startup/FicherosPrograma.h"
#include "platform/App.h"
#include "platform/ErrorTrap.h"
#include "platform/Transaction.h"
#include "rules/clsGesVal130.h"
#include "runtime/Strings.h"

namespace returns {

namespace {

namespace Z = startup::ZEPRA_MAIN;
using vb::existing;

const char* const kObjeto = "DECLARANTE";
const char* const kPersona = "DATOS_PERSONA";
const char* const kDeclarante = "DATOS_DECLARANTE";

// The index counts from 1, in the order the statements were generated.
std::string sentencia(const vb::Collection& p_col, long p_lngIndice) { return vb::CStr(p_col.Item(p_lngIndice)); }

// A new taxpayer's identifier passes the identifier check the window applies, whatever brought
// it; otherwise the check's message is shown and the answer is False.
bool booNifAdmisible(const vb::Collection& p_colDatos, const std::string& p_strIdioma) {
    vb::Variant nif = std::string();
    existing(Z::gobjGestorObjetos).RecuperarValor(kObjeto, "NIF", nif, vb::Collection::from(p_colDatos.Item(kObjeto)));
    Z::ListaErroresRef lista = existing(Z::gobjGestorErrores).objCrearListaErrores();
    const auto revision = static_cast<int16_t>(platform::App::instance().revision());
    if (existing(Z::gobjGesVal130).booValidarNif(vb::CStr(nif), existing(lista), revision)) return true;
    std::string campo;
    Z::MostrarPrimerError(lista, p_strIdioma, startup::kTituloAplicacion, campo);
    return false;
}

}  // namespace

bool clsDeclarante::booNuevo(vb::Collection& p_colDatos) {
    return platform::trapShow("NUEVO Declarante", [&] {
        if (p_colDatos.isNothing()) p_colDatos = vb::Collection::New();
        // Emptied in place, so an object set that already holds this collection sees the new
        // instance.
        p_colDatos.Clear();
        existing(Z::gobjGestorObjetos).booCrearObjeto(kObjeto, p_colDatos);
    });
}

bool clsDeclarante::booBAS_MEM(vb::Collection& p_colDatos, const std::string& p_strNif) {
    platform::TrapSteps paso("(declarante) BAS->MEM");
    const std::string nif = vb::trimKey(p_strNif);
    bool ok = booNuevo(p_colDatos);
    vb::Collection conjunto = Grabacion::colConjunto({{kObjeto, p_colDatos}});
    if (nif.empty()) return ok;
    paso([&] { existing(Z::gobjGestorObjetos).AsignarValor(kObjeto, "NIF", nif, p_colDatos); });
    // Both rows must be found. When the person is missing, the taxpayer row is not even asked for,
    // and the answer is False.
    bool leido =
        Z::booRecuperarDatosConexion(kPersona, conjunto) && Z::booRecuperarDatosConexion(kDeclarante, conjunto);
    return ok && paso.ok() && leido;
}

bool clsDeclarante::booIMPORTACION_BAS_MEM(vb::Collection& p_colDatos, const std::string& p_strNif,
                                           const vb::Collection& p_colConexion, Z::AlmacenRef& p_objInterfaz,
                                           const std::string&) {
    platform::TrapSteps paso("(declarante) BAS->MEM");
    const std::string nif = vb::trimKey(p_strNif);
    vb::Collection instancia = vb::Collection::New();
    bool ok = booNuevo(instancia);
    paso([&] {
        if (p_colDatos.isNothing()) p_colDatos = vb::Collection::New();
        // Unlike in booBAS_MEM, p_colDatos is here the object set itself and is not emptied; the
        // new instance is added beside whatever it holds.
        p_colDatos.Add(instancia, kObjeto);
    });
    if (nif.empty()) return ok && paso.ok();
    paso([&] { existing(Z::gobjGestorObjetos).AsignarValor(kObjeto, "NIF", nif, instancia); });
    long conexiones = 0;
    paso([&] { conexiones = p_colConexion.Count(); });
    // A connection that fails makes the answer False but does not end the loop, so the instance
    // can still receive what the others supply.
    for (long i = 1; i <= conexiones; ++i) {
        std::string conexion;
        if (!paso([&] { conexion = vb::CStr(p_colConexion.Item(i)); })) continue;
        if (!Z::booRecuperarDatosConexion(conexion, p_colDatos, p_objInterfaz)) ok = false;
    }
    return ok && paso.ok();
}

std::string clsDeclarante::strHuella(const std::string& p_strNif) {
    vb::Collection guardado;
    // An empty identifier has to be caught here, because booBAS_MEM answers True for it with a
    // default instance. Both rows go into the text, so a change in either is noticed.
    if (vb::trimKey(p_strNif).empty() || !booBAS_MEM(guardado, p_strNif)) return {};
    return Grabacion::strHuella(guardado);
}

int32_t clsDeclarante::lngDeclaraciones(const std::string& p_strNif) {
    // A failure is not trapped here: without an open database error 91 reaches the caller rather
    // than a count of 0.
    return vb::CLng(Grabacion::dtbEscritura()->scalar("SELECT COUNT(*) FROM [DECLARACION 130] WHERE NIF = ?",
                                                      {vb::trimKey(p_strNif)}));
}

bool clsDeclarante::booMEM_BAS(vb::Collection& p_colDatos, bool p_booAlta, const std::string& p_strIdioma, bool&,
                               std::string* p_strHuella) {
    platform::TrapSteps paso("(Declarante) MEM->BAS");
    bool ok = true;
    // Whatever brought the values (a window, an import), the record takes only what a window takes.
    paso([&] { ok = Grabacion::booTextosAdmisibles(p_colDatos, "DECLARANTE", "(Declarante) MEM->BAS"); });
    if (!paso.ok() || !ok) return false;
    // An update skips the identifier check, so a taxpayer already stored under an identifier the
    // rules refuse can still be changed.
    paso([&] { ok = !p_booAlta || booNifAdmisible(p_colDatos, p_strIdioma); });
    if (!paso.ok() || !ok) return false;
    vb::Collection sentencias = vb::Collection::New();
    paso([&] {
        auto& conexiones = existing(Z::gobjGestorConexSQL);
        auto& objetos = existing(Z::gobjGestorObjetos);
        // This order fixes the places the code below relies on: 1 is the person's statement, 2 the
        // taxpayer's.
        for (const char* conexion : {kPersona, kDeclarante}) {
            bool generada = p_booAlta ? conexiones.booGenerarINSERT(conexion, p_colDatos, objetos, sentencias)
                                      : conexiones.booGenerarUPDATE(conexion, p_colDatos, objetos, sentencias);
            ok = generada && ok;
        }
    });
    if (!paso.ok() || !ok || sentencias.Count() != 2) return false;
    ok = false;
    paso([&] {
        // Both rows or neither: a failure of the second statement undoes the first. The write lock
        // is taken at once (waiting for another workstation's save), so no read inside the
        // transaction can meet a newer write and fail as locked.
        platform::Transaction transaccion(Grabacion::dtbEscritura(), platform::Transaction::Kind::Immediate);
        std::string nif;
        if (p_strHuella) {
            vb::Variant valor = std::string();
            existing(Z::gobjGestorObjetos)
                .RecuperarValor(kObjeto, "NIF", valor, vb::Collection::from(p_colDatos.Item(kObjeto)));
            nif = vb::CStr(valor);
        }
        // Another workstation's change made after the window read the record is never written over.
        if (!p_booAlta && p_strHuella)
            if (const std::string ahora = strHuella(nif); ahora != *p_strHuella) {
                Grabacion::AvisarRegistroCambiado(ahora, p_strIdioma);
                return;
            }
        if (p_booAlta)
            ok = booInsertar(p_colDatos, sentencias, p_strIdioma);
        else
            ok = Grabacion::booEjecutar(sentencia(sentencias, 1), true, true) &&
                 Grabacion::booEjecutar(sentencia(sentencias, 2), true, true);
        // Taken after the write and still inside the transaction, so the next save is compared
        // with the record as this one left it. An insert fills it too.
        if (ok && p_strHuella) *p_strHuella = strHuella(nif);
        if (ok) transaccion.commit();
    });
    // A commit that raises leaves ok at True, so the step's own result counts as well.
    return paso.ok() && ok;
}

bool clsDeclarante::booInsertar(vb::Collection& p_colDatos, vb::Collection& p_colSentencias,
                                const std::string& p_strIdioma) {
    dbase::clsInterfazAlmacDAO36& bd = existing(Z::gobjBDEscritura);
    // The person may already be stored without being a taxpayer, so a duplicate key is no error
    // yet and is not shown. For the second statement it is one, and the last flag lets it be
    // shown.
    if (Grabacion::booEjecutar(sentencia(p_colSentencias, 1), true, false))
        return Grabacion::booEjecutar(sentencia(p_colSentencias, 2), true, true);
    // Some other failure, reported under the first flag of booEjecutar, ends the insert.
    if (!bd.booClaveDuplicada()) return false;
    // The person exists already: add the taxpayer row and bring the person row up to date.
    if (Grabacion::booEjecutar(sentencia(p_colSentencias, 2), true, false)) {
        // The UPDATE is appended behind the two INSERTs, which is why it is number 3. If it fails
        // the caller does not commit, and the new taxpayer row goes too.
        if (!existing(Z::gobjGestorConexSQL)
                 .booGenerarUPDATE(kPersona, p_colDatos, existing(Z::gobjGestorObjetos), p_colSentencias))
            return false;
        return Grabacion::booEjecutar(sentencia(p_colSentencias, 3), true, true);
    }
    // Both INSERTs met an existing key, so the taxpayer is already stored and the user is told so.
    if (bd.booClaveDuplicada())
        platform::MsgBox(Z::varObtenerMensaje("CLS", 3, p_strIdioma), platform::Buttons::OK,
                         platform::Icon::Information, startup::kTituloAplicacion);
    return false;
}

bool clsDeclarante::booEliminar(vb::Collection& p_colDatos, const std::string&) {
    platform::TrapSteps paso("(Declarante) ELIMINAR");
    bool ok = true;
    vb::Collection conjunto = Grabacion::colConjunto({{kObjeto, p_colDatos}});
    vb::Collection sentencias = vb::Collection::New();
    paso([&] {
        auto& conexiones = existing(Z::gobjGestorConexSQL);
        auto& objetos = existing(Z::gobjGestorObjetos);
        ok = conexiones.booGenerarDELETE(kPersona, conjunto, objetos, sentencias) && ok;
        ok = conexiones.booGenerarDELETE(kDeclarante, conjunto, objetos, sentencias) && ok;
    });
    if (!paso.ok() || !ok || sentencias.Count() != 2) return false;
    ok = false;
    paso([&] {
        platform::Transaction transaccion(Grabacion::dtbEscritura());
        // The second DELETE runs only after the first succeeds, and without the commit a failure
        // of either leaves both rows in place.
        ok = Grabacion::booEjecutar(sentencia(sentencias, 1), true, false) &&
             Grabacion::booEjecutar(sentencia(sentencias, 2), true, true);
        if (ok) transaccion.commit();
    });
    // The mark is touched only after a committed delete; a taxpayer that could not be deleted
    // keeps it.
    if (!paso.ok() || !ok) return false;
    // Only the mark of exactly this identifier goes; its answer does not change the delete's.
    paso([&] {
        vb::Variant nif = std::string();
        existing(Z::gobjGestorObjetos).RecuperarValor(kObjeto, "NIF", nif, p_colDatos);
        import::clsGestorMarImpPA marcas;
        marcas.booDesMarcar(vb::CStr(nif), Grabacion::dtbEscritura(), false);
    });
    return paso.ok();
}

bool clsDeclarante::booValidar(vb::Collection& p_colDatos, std::string& p_strProp, const std::string& p_strIdioma,
                               int16_t p_intAppRevision) {
    platform::TrapSteps paso("(Declarante) VALIDAR");
    bool valido = false;
    Z::ListaErroresRef lista;
    paso([&] { lista = existing(Z::gobjGestorErrores).objCrearListaErrores(); });
    paso([&] {
        vb::Collection instancia = vb::Collection::from(p_colDatos.Item(kObjeto));
        valido = existing(Z::gobjGesVal130).booValidarDeclarante(instancia, lista, p_intAppRevision);
    });
    // The findings are shown only when no step failed, since a failure has already had its box;
    // the answer of booMostrarHallazgos then becomes the verdict.
    if (!valido && paso.ok())
        valido = Z::booMostrarHallazgos(lista, p_strIdioma, startup::kTituloAplicacion, p_strProp);
    return valido && paso.ok();
}

}  // namespace returns
