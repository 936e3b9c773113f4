/*
 * Gathers the persons' data, shows the document's window between start-up and shut-down of the
 * library, and creates, loads, checks and stores the document through generated SQL. Names,
 * connections and titles come from m_Convenio, so one body of code serves several tables and
 * property prefixes. The persons have to be assigned before Mostrar, which completes them and
 * hands them to the window. The document's data travel in a collection holding the instance under
 * m_Convenio.strObjeto: booBAS_MEM fills it, booValidar checks it and booMEM_BAS writes it, one
 * connection per call. m_lngSecuencia is the key shared by loading and storing, and m_booNumerado
 * tells whether that number is already the document's own.
 */
#include "attached/clsDocumentoAdjunto.h"

#include <algorithm>
#include <limits>

#include "attached/PRINCIPAL.h"
#include "attached/UTL_FOR.h"
#include "attached/VARGLOBAL.h"
#include "attached/VentanasDA.h"
#include "attached/clsValidaciones.h"
#include "dbase/clsInterfazAlmacDAO36.h"
#include "messages/clsGestorMensajes.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Database.h"
#include "platform/ErrorTrap.h"
#include "platform/Texts.h"
#include "runtime/Strings.h"
#include "sqlgen/clsGestorConexSQL.h"

namespace attached {

namespace {

// Runs PRINCIPAL::Finalizar when the show member leaves, whatever way it leaves.
struct Cierre {
    ~Cierre() { PRINCIPAL::Finalizar(); }
};

}  // namespace

clsDocumentoAdjunto::clsDocumentoAdjunto(ConvenioDocumento p_Convenio) : m_Convenio(std::move(p_Convenio)) {}

clsDocumentoAdjunto::~clsDocumentoAdjunto() = default;

// The person's flag is raised before the Add, so a field that the collection refuses still marks
// that person as given, and Mostrar still completes the data. For example, AsignarNIF(true, v)
// sets m_booRepresentante and files v under "NIF" in m_colRepresentante.
void clsDocumentoAdjunto::AsignarCampo(bool p_booRepre, const std::string& p_strClave, const std::string& p_strValor,
                                       const char* p_strTitulo) {
    platform::trapShow(p_strTitulo, [&] {
        (p_booRepre ? m_booRepresentante : m_booContribuyente) = true;
        platform::trapShow("AsignarCampo",
                           [&] { (p_booRepre ? m_colRepresentante : m_colContribuyente).Add(p_strValor, p_strClave); });
    });
}

// The twelve members from here on differ only in key and box title. The keys are the contract with
// the code that reads the person collections, so a key changed here must change there too.
void clsDocumentoAdjunto::AsignarNIF(bool r, const std::string& v) { AsignarCampo(r, "NIF", v, "Asignar Nif"); }
void clsDocumentoAdjunto::AsignarNombre(bool r, const std::string& v) { AsignarCampo(r, "NOM", v, "Asignar Nombre"); }
void clsDocumentoAdjunto::AsignarDomicilio(bool r, const std::string& v) {
    AsignarCampo(r, "VIA", v, "Asignar domicilio");
}
void clsDocumentoAdjunto::AsignarNumero(bool r, const std::string& v) { AsignarCampo(r, "NUM", v, "Asignar número"); }
void clsDocumentoAdjunto::AsignarPiso(bool r, const std::string& v) { AsignarCampo(r, "PISO", v, "Asignar Piso"); }
void clsDocumentoAdjunto::AsignarEscalera(bool r, const std::string& v) {
    AsignarCampo(r, "ESC", v, "Asignar Escalera");
}
void clsDocumentoAdjunto::AsignarPuerta(bool r, const std::string& v) { AsignarCampo(r, "PTA", v, "Asignar Puerta"); }
void clsDocumentoAdjunto::AsignarCPO(bool r, const std::string& v) { AsignarCampo(r, "CPO", v, "Asignar CPO"); }
void clsDocumentoAdjunto::AsignarMunicipio(bool r, const std::string& v) {
    AsignarCampo(r, "MUN", v, "Asignar municipio");
}
void clsDocumentoAdjunto::AsignarProvincia(bool r, const std::string& v) {
    AsignarCampo(r, "PRO", v, "Asignar provincia");
}
void clsDocumentoAdjunto::AsignarTelefono(bool r, const std::string& v) {
    AsignarCampo(r, "TEL", v, "Asignar Teléfono");
}
void clsDocumentoAdjunto::AsignarEmail(bool r, const std::string& v) { AsignarCampo(r, "EMAIL", v, "Asignar email"); }

// Does nothing unless a derived class overrides it. Mostrar calls it after the number and the
// persons have been dealt with.
void clsDocumentoAdjunto::AntesDeMostrar(const std::string&) {}

void clsDocumentoAdjunto::Mostrar(const std::string& p_strIdioma, const std::string& p_strModelo, bool p_booPruebas) {
    // A start-up that fails has released what it opened; nothing is shown.
    if (!platform::trapShowOr(m_Convenio.strTituloMostrar, false, [&] {
            // A start-up that returns False and one that raises both end in False here; the second
            // shows its box first.
            return PRINCIPAL::Inicializar(p_booPruebas, m_Convenio.strCodigo, p_strIdioma, *this);
        }))
        return;
    // Declared only after a successful start-up, so Finalizar is paired with Inicializar on each
    // later way out, and is not run for a start-up that failed.
    Cierre cierre;
    platform::TrapSteps pasos(m_Convenio.strTituloMostrar);
    // This number is provisional: no row is reserved, and booMEM_BAS takes a fresh one in the
    // transaction of the first insert.
    pasos([&] { CalcularSecuencia(); });
    pasos([&] {
        // Only a person with some assigned field is completed; the collection of one never given
        // stays empty, which tells the window that there is none.
        if (m_booContribuyente) PRINCIPAL::CompletarDatosPersona(m_colContribuyente);
        if (m_booRepresentante) PRINCIPAL::CompletarDatosPersona(m_colRepresentante);
    });
    pasos([&] { AntesDeMostrar(p_strModelo); });
    pasos([&] {
        // The window is reached through a hook that may be unset, in which case nothing opens. It
        // receives just the first letter of the language, whereas Inicializar got the whole text.
        if (ventanasDA().mostrarDocumento)
            ventanasDA().mostrarDocumento(*this, m_colContribuyente, m_colRepresentante, vb::Left(p_strIdioma, 1),
                                          p_strModelo);
    });
}

int32_t clsDocumentoAdjunto::lngSiguienteNumero() {
    // A failing query raises with the engine's message: a document is never numbered 0, under
    // which it could not be loaded again.
    const vb::Variant mayor =
        vb::existing(VARGLOBAL::BDEscritura().Dtb()).scalar("SELECT MAX(SECUENCIA) FROM " + m_Convenio.strTabla);
    // MAX over a table without rows is Null, which counts as 0 and makes the first document number
    // 1. The value is held as a double so that the range can be tested before it is narrowed to 32
    // bits.
    const double ultimo = mayor.isNull() ? 0 : vb::CDbl(mayor);
    // A stored maximum of 2147483647 raises here; adding one to it as int32_t would overflow.
    if (ultimo >= std::numeric_limits<int32_t>::max())
        vb::raise(vb::errOverflow, platform::text(platform::Txt::DocumentoSinNumeros, m_Convenio.strTabla));
    // A maximum of 41 gives 42. The lower bound of 1 matters for negative maxima: -5 would give
    // -4, and becomes 1.
    return std::max<int32_t>(1, static_cast<int32_t>(ultimo) + 1);
}

void clsDocumentoAdjunto::CalcularSecuencia() {
    // Reset first, so a query that fails leaves 0, the value that booBAS_MEM refuses to load, and
    // not a number from an earlier run.
    m_lngSecuencia = 0;
    platform::trapShow("Calcular secuencia", [&] { m_lngSecuencia = lngSiguienteNumero(); });
}

// Taking out position 1 until the count is 0 empties the caller's own collection, which
// booCrearObjeto then fills. Old contents are lost even when the creation fails.
bool clsDocumentoAdjunto::booNuevo(vb::Collection& p_colDatos) {
    return platform::trapShowOr(m_Convenio.strTituloNuevo, false, [&] {
        while (p_colDatos.Count() > 0) p_colDatos.Remove(1);
        return VARGLOBAL::GestorObjetos().booCrearObjeto(m_Convenio.strObjeto, p_colDatos);
    });
}

// One statement of the connection on the working database. A person row that exists already
// is updated in place of the refused insert.
bool clsDocumentoAdjunto::booEjecutar(const vb::Collection& p_colDatos, const std::string& p_strIdioma,
                                      const std::string& p_strConexion, bool p_booAlta, bool p_booPersona) {
    auto& conexiones = VARGLOBAL::GestorConexSQL();
    auto& objetos = VARGLOBAL::GestorObjetos();
    auto& bd = VARGLOBAL::BDEscritura();
    // The kind of statement is a parameter of its own, apart from p_booAlta, so the same data can
    // be tried as an INSERT and then as an UPDATE. Each try has its own sql collection, so Item(1)
    // is the statement just generated.
    auto ejecutar = [&](bool alta) {
        vb::Collection sql = vb::Collection::New();
        bool generado = alta ? conexiones.booGenerarINSERT(p_strConexion, p_colDatos, objetos, sql)
                             : conexiones.booGenerarUPDATE(p_strConexion, p_colDatos, objetos, sql);
        // Generating no statement counts as a failure, and only the first one generated is run.
        return generado && sql.Count() > 0 && bd.booEjecutarSQL(vb::CStr(sql.Item(1)), true, false);
    };
    if (ejecutar(p_booAlta)) return true;
    // Only an INSERT refused for a duplicate key goes further; a failed UPDATE or another refusal
    // returns False without a box from this method.
    if (!p_booAlta || !bd.booClaveDuplicada()) return false;
    if (p_booPersona) return ejecutar(false);
    // Reached only by a document, not a person, whose key is taken. The False makes booMEM_BAS
    // roll back if it opened the transaction.
    platform::MsgBox(VARGLOBAL::GestorMensajes().strMensaje("CLS", 1, p_strIdioma), platform::Buttons::OK,
                     platform::Icon::Information, "OLM");
    return false;
}

bool clsDocumentoAdjunto::booMEM_BAS(const vb::Collection& p_colDatos, const std::string& p_strIdioma,
                                     const std::string& p_strConexion, bool p_booAlta, bool p_booPersona) {
    bool ok = platform::trapShowOr(m_Convenio.strTituloMEM_BAS, false, [&] {
        // The number is written through this instance, yet booEjecutar generates its SQL from
        // p_colDatos, so the instance must be the one held there and not a copy.
        vb::Collection instancia = p_colDatos.Sub(m_Convenio.strObjeto);
        // A new document takes its number with the insert that first stores it, in one
        // transaction, so that two workstations never store two documents under one number.
        const bool numerar = p_booAlta && !p_booPersona && !m_booNumerado;
        platform::Database& dtb = vb::existing(VARGLOBAL::BDEscritura().Dtb());
        if (numerar) dtb.beginTrans();
        // Kept so that a store that fails gives the document back the number it had before the
        // attempt.
        const int32_t anterior = m_lngSecuencia;
        bool hecho = false;
        platform::undoOnFailure(
            [&] {
                // If the window opened with 8 and another workstation has stored 8 since, MAX + 1
                // now gives 9, and 9 goes into the instance before the INSERT is generated.
                if (numerar) m_lngSecuencia = lngSiguienteNumero();
                hecho = VARGLOBAL::GestorObjetos().AsignarValor(m_Convenio.strObjeto, strPropiedad("SECUENCIA"),
                                                                m_lngSecuencia, instancia) &&
                        booEjecutar(p_colDatos, p_strIdioma, p_strConexion, p_booAlta, p_booPersona);
            },
            [&] {
                // This undo serves a run-time failure; a plain False is undone further down.
                // Without numbering no transaction was opened here, so there is nothing to roll
                // back.
                if (!numerar) return;
                m_lngSecuencia = anterior;
                dtb.rollback();
            });
        if (numerar) {
            if (hecho) {
                dtb.commitTrans();
                // Set only after the commit, so a failed first store is numbered again at the next
                // try, while later connections and updates reuse the stored number.
                m_booNumerado = true;
            } else {
                dtb.rollback();
                m_lngSecuencia = anterior;
            }
        }
        return hecho;
    });
    // The flag falls only when a person row has been stored, whether by INSERT or by the UPDATE
    // that replaces it; storing the document's own row leaves it alone.
    if (ok && p_booPersona) m_booPrimeraVez = false;
    return ok;
}

bool clsDocumentoAdjunto::booValidar(const vb::Collection& p_colDatos, const std::string& p_strIdioma,
                                     std::string& p_strCampo, const std::string& p_strForm) {
    return platform::trapShowOr(m_Convenio.strTituloValidar, false, [&] {
        clsValidaciones validaciones;
        vb::Collection errores = vb::Collection::New();
        const std::string& objeto = m_Convenio.strObjeto;
        const std::string titulo =
            VARGLOBAL::GestorMensajes().strMensaje("CLS", m_Convenio.lngTituloValidacion, p_strIdioma);
        const std::string ventana = vb::trimKey(p_strForm);
        // An empty p_strForm does not match the persons' window name, so the person checks below
        // belong to that window's call and not to the whole-document one.
        const bool personas = ventana == vb::trimKey(m_Convenio.strVentanaPersonas);
        // Shows the collected faults and returns the user's answer together with the property at
        // fault; with preguntar the box is a question.
        auto mostrar = [&](bool preguntar) {
            std::string campo;
            bool si = MostrarError(errores, objeto, p_strIdioma, titulo, campo, preguntar);
            return std::make_pair(si, campo);
        };
        // Common way out for a fault: one box, the property to focus in p_strCampo, and False.
        // Returning at once keeps later checks from adding to errores.
        auto fallo = [&] {
            p_strCampo = mostrar(false).second;
            return false;
        };
        // Year and period are checked by the window that edits them and for the whole document.
        auto& gestor = VARGLOBAL::GestorObjetos();
        for (const char* sufijo : {"EJERCICIO", "PERIODO"}) {
            const std::string propiedad = strPropiedad(sufijo);
            if (m_booSinEjercicioyPeriodo) break;
            // A property's tag names the window that edits it. An empty window name skips this
            // filter, so both properties are checked.
            if (!ventana.empty() && vb::trimKey(gestor.strTag(objeto, propiedad)) != ventana) continue;
            if (!validaciones.booCampoObligatorio(objeto, propiedad, p_colDatos, errores)) return fallo();
        }
        std::string prop;
        if (personas) {
            // Presence comes first, so an empty NIF is reported as missing before booNIF_Correcto
            // looks at it.
            if (!validaciones.booCampoObligatorio(objeto, strPropiedadNIF(), p_colDatos, errores)) return fallo();
            if (!validaciones.booNIF_Correcto(objeto, prop, p_colDatos, errores, true)) return fallo();
        }
        // A document without year and period is not asked for them as mandatory data either.
        std::vector<std::string> excluidas;
        if (m_booSinEjercicioyPeriodo) excluidas = {strPropiedad("EJERCICIO"), strPropiedad("PERIODO")};
        if (!validaciones.booCamposObligatorios(objeto, prop, p_strForm, p_colDatos, errores, excluidas))
            return fallo();
        if (personas) {
            if (!validaciones.booNIF_Correcto(objeto, prop, p_colDatos, errores, false)) return fallo();
            if (!validaciones.booDatosRepresentanteCorrectos(objeto, prop, p_colDatos, errores)) return fallo();
            if (m_Convenio.booRecurso && !validaciones.booDatosBancarios_Correctos(objeto, prop, p_colDatos, errores))
                return fallo();
        }
        // Applies to appeals only, from the identification window or for the whole document. It
        // does not go through fallo, so p_strCampo keeps the caller's value.
        if (m_Convenio.booRecurso && (ventana.empty() || ventana == "F_IDENTIFICACION") &&
            !validaciones.booActoRecurrido(prop, p_colDatos, errores)) {
            mostrar(false);
            return false;
        }
        // Asked only for the whole document. The user's answer is the result, so a yes lets the
        // document pass despite the fault found.
        if (ventana.empty() && !validaciones.booAlegDocRellenas(objeto, prop, p_colDatos, errores))
            return mostrar(true).first;
        return true;
    });
}

bool clsDocumentoAdjunto::booBAS_MEM(vb::Collection& p_colDatos) {
    return platform::trapShowOr(m_Convenio.strTituloBAS_MEM, false, [&] {
        vb::Collection instancia = vb::Collection::New();
        if (!booNuevo(instancia)) return false;
        // The instance goes in before anything is loaded, because both the number and the
        // connections work on p_colDatos. The key must be free, hence the empty collection that
        // callers pass.
        p_colDatos.Add(instancia, m_Convenio.strObjeto);
        auto& objetos = VARGLOBAL::GestorObjetos();
        if (!objetos.AsignarValor(m_Convenio.strObjeto, strPropiedad("SECUENCIA"), m_lngSecuencia, instancia))
            return false;
        // No document is stored under 0: one without its number has nothing to load.
        if (m_lngSecuencia <= 0) return false;
        const auto& lista = m_Convenio.colConexiones;
        // The order of colConexiones matters: the document's own connections load the NIFs that
        // are tested here. With five entries, index 3 is the taxpayer and 4 the representative; an
        // empty taxpayer NIF skips both, an empty representative NIF only the last. Leaving early
        // still counts as success. Writing i + 2 == size avoids an unsigned wrap when the list is
        // shorter than two.
        for (size_t i = 0; i < lista.size(); ++i) {
            // The persons are read only when the document names them.
            if (i + 2 == lista.size() && vb::Trim(strLeer(p_colDatos, strPropiedadNIF())).empty()) break;
            if (i + 1 == lista.size() && vb::Trim(strLeer(p_colDatos, strPropiedadNIFRepresentante())).empty()) break;
            // A failure stops the load with p_colDatos partly filled, so callers must not use it
            // after False.
            if (!PRINCIPAL::booRecuperarDatosConexion(lista[i], p_colDatos)) return false;
        }
        return true;
    });
}

std::string clsDocumentoAdjunto::strLeer(const vb::Collection& p_colDatos, const std::string& p_strPropiedad) const {
    // Preset to an empty text, the result when RecuperarValor leaves the variant untouched; its
    // return value is not looked at.
    vb::Variant valor = std::string();
    VARGLOBAL::GestorObjetos().RecuperarValor(m_Convenio.strObjeto, p_strPropiedad, valor,
                                              p_colDatos.Sub(m_Convenio.strObjeto));
    return vb::CStr(valor);
}

void clsDocumentoAdjunto::Escribir(const vb::Collection& p_colDatos, const std::string& p_strPropiedad,
                                   const std::string& p_strValor) const {
    // The change reaches the caller through the instance held in p_colDatos, although that
    // collection is const here.
    vb::Collection instancia = p_colDatos.Sub(m_Convenio.strObjeto);
    VARGLOBAL::GestorObjetos().AsignarValor(m_Convenio.strObjeto, p_strPropiedad, p_strValor, instancia);
}

void clsDocumentoAdjunto::CalcularTextosCabecera(vb::Collection& p_colDatos, const std::string& p_strIdioma,
                                                 const std::string& p_strTitulo, bool p_booOrganoSiempre,
                                                 bool p_booOrgano) {
    platform::TrapSteps pasos(p_strTitulo);
    // The text goes to PER_DES, a property of its own, so the code in PERIODO survives.
    pasos([&] {
        Escribir(p_colDatos, strPropiedad("PER_DES"),
                 PRINCIPAL::strDescripcionPeriodo(strLeer(p_colDatos, strPropiedad("PERIODO")), p_strIdioma));
    });
    pasos([&] {
        // p_booOrgano False leaves the property alone. Otherwise p_booOrganoSiempre writes the
        // name even over an empty property, and without it only a property that has some text is
        // replaced.
        if (!p_booOrgano) return;
        if (!p_booOrganoSiempre && strLeer(p_colDatos, strPropiedad("ORGANO")).empty()) return;
        Escribir(p_colDatos, strPropiedad("ORGANO"), vb::existing(m_objPeriodo).strDescripcionOrgano(p_strIdioma));
    });
    // Here source and target are the same property. Since strDescripcionConcepto recognises the
    // text in either language, running this again, even in the other language, still finds the
    // concept; an unknown text is replaced by an empty one.
    pasos([&] {
        Escribir(p_colDatos, strPropiedad("CONC_IMP"),
                 vb::existing(m_objPeriodo)
                     .strDescripcionConcepto(strLeer(p_colDatos, strPropiedad("CONC_IMP")), p_strIdioma));
    });
}

}  // namespace attached
