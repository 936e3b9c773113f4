/*
 * Holds the components that the main program shares as global pointers, and runs calls on them
 * inside platform traps. objeto checks a pointer before it is followed, so a component not yet
 * created becomes a run-time error that the surrounding trap turns into the function's failure
 * answer. Rows go from a database through the SQL manager into an object instance; validation
 * findings go from an error list through the error registry into texts for a box or the error
 * tree. The components must be loaded before these functions can give more than failure answers.
 */
#include "main/startup/ZEPRA_MAIN.h"

#include "errors/clsCampoRegError.h"
#include "errors/clsRegError.h"
#include "main/startup/clsInstalacion.h"
#include "platform/ErrorTrap.h"
#include "platform/MessageBox.h"
#include "platform/SuiteTitle.h"
#include "platform/WorkFolder.h"
#include "runtime/Strings.h"

namespace startup::ZEPRA_MAIN {

// Empty until the start-up fills them. gstrCarpetaTrabajo is plain text, owns nothing, and is the
// one global that LiberarGlobales leaves out.
std::shared_ptr<objects::clsgestorObjetos> gobjGestorObjetos;
std::shared_ptr<screens::clsGestorPantallas> gobjGestorPantallas;
std::shared_ptr<sqlgen::clsGestorConexSQL> gobjGestorConexSQL;
std::shared_ptr<rules::clsGesVal130> gobjGesVal130;
std::shared_ptr<messages::clsGestorMensajes> gobjGestorMensajes;
AlmacenRef gobjBDLectura;
AlmacenRef gobjBDEscritura;
std::shared_ptr<clsGestorRed> gobjGestorRed;
std::shared_ptr<errors::clsGestorErrores> gobjGestorErrores;
std::shared_ptr<files::clsProcesadorFicheros> gobjProcesadorFicheros;
std::shared_ptr<backup::ClsConversionBD> gobjConversionBD;
vb::Collection gcolListas;
std::string gstrCarpetaTrabajo;

namespace {

using platform::trapShow;

// The member, or a run-time error 91 as a missing object reference raises it.
template <class T>
T& objeto(const std::shared_ptr<T>& p) {
    // Raised before the dereference, because following a null pointer is undefined behaviour that
    // no trap could turn into an answer.
    if (!p) vb::raise(vb::errObjectNotSet);
    return *p;
}

// Overwrites the global with a default value, a null pointer or a collection that is Nothing,
// which drops this reference; the component lives on if someone else still holds one.
template <class T>
void liberar(T& p_global) {
    platform::trapIgnore([&] { p_global = T(); });
}

// The match is exact: "E" picks the strDesEus texts, while "e", an empty text or any other code
// falls to strDesCas.
bool booEuskera(const std::string& p_strIdioma) { return p_strIdioma == "E"; }

}  // namespace

void LiberarGlobales() {
    liberar(gobjGestorPantallas);
    liberar(gobjGestorObjetos);
    liberar(gobjGestorConexSQL);
    liberar(gobjBDLectura);
    liberar(gobjBDEscritura);
    liberar(gobjGestorRed);
    liberar(gcolListas);
    liberar(gobjGesVal130);
    liberar(gobjGestorMensajes);
    liberar(gobjProcesadorFicheros);
    liberar(gobjGestorErrores);
    liberar(gobjConversionBD);
}

void TerminarPorPeticion() {
    // Closing has to come before LiberarGlobales, which empties these pointers. Each database has
    // its own trap, so a failure on the working one does not leave the program one open.
    for (AlmacenRef* bd : {&gobjBDEscritura, &gobjBDLectura})
        platform::trapIgnore([&] {
            if (*bd) (*bd)->CerrarBD();
        });
    LiberarGlobales();
    // The program ends at once, without its static objects' destructors.
    platform::endRunFolders();
}

bool booCompletarInstalacionFicheros() {
    bool instalada = false;
    bool ok = trapShow("Completar Instalación", [&] {
        clsInstalacion instalacion;
        instalada = instalacion.booCompletarInstalacion();
    });
    // Both are needed: ok is False when the installation raised, instalada is False when it ran to
    // its end but reported failure.
    return ok && instalada;
}

bool booCargarListas() {
    struct Lista {
        const char *nombre, *cas, *eus, *tabla;
    };
    // The text columns are named per table because LISTA_PERIODOS spells them without the
    // underscore.
    static const Lista kListas[] = {{"ERRORES", "TXT_CAS", "TXT_EUS", "LISTA_ERRORES"},
                                    {"PERIODOS", "TXTCAS", "TXTEUS", "LISTA_PERIODOS"},
                                    {"MESES", "TXT_CAS", "TXT_EUS", "LISTA_MESES"}};
    // A collection that already exists is kept, so a repeated call works on the same one.
    if (gcolListas.isNothing()) gcolListas = vb::Collection::New();
    for (const Lista& l : kListas) {
        bool cargada = false;
        platform::trapIgnore([&] {
            cargada = vb::CBool(
                objeto(gobjBDLectura)
                    .booAgregarLista(l.nombre, "CODIGO", false, l.cas, l.eus, "CODIGO", l.tabla, gcolListas, false));
        });
        // Lists loaded earlier are not taken back: if "PERIODOS" fails, "ERRORES" stays in
        // gcolListas and "MESES" is never tried. A missing gobjBDLectura ends here too, as its
        // error 91 is swallowed and cargada stays False.
        if (!cargada) return false;
    }
    return true;
}

// p_colDatos works both ways: it supplies the key for the SELECT and then receives the row.
bool booRecuperarDatosConexion(const std::string& p_strConexion, vb::Collection& p_colDatos,
                               const AlmacenRef& p_objBD) {
    return platform::trapShowOr("Recuperar datos conexion", false, [&] {
        vb::Collection sentencias = vb::Collection::New();
        if (!objeto(gobjGestorConexSQL)
                 .booGenerarSELECT(p_strConexion, p_colDatos, objeto(gobjGestorObjetos), sentencias))
            return false;
        // The working database is checked only when the caller gave none, so a read from p_objBD
        // works without gobjBDEscritura.
        dbase::clsInterfazAlmacDAO36& bd = p_objBD ? *p_objBD : objeto(gobjBDEscritura);
        vb::Collection filas = vb::Collection::New();
        // Only the first statement is run, hence the one-table rule. Leaving on zero rows before
        // booBAS_MEM is what keeps the instance unchanged.
        if (!bd.booRecuperarDatosSQL(vb::CStr(sentencias.Item(1)), filas, false) || filas.Count() == 0) return false;
        gobjGestorConexSQL->booBAS_MEM(p_strConexion, filas.Sub(1), p_colDatos, *gobjGestorObjetos);
        return true;
    });
}

std::string varObtenerMensaje(const std::string& p_strObjeto, int32_t p_lngCodigo, const std::string& p_strIdioma) {
    return platform::trapShowOr("Obtener Mensaje", std::string(), [&] {
        return objeto(gobjGestorMensajes).strMensaje(p_strObjeto, p_lngCodigo, p_strIdioma);
    });
}

bool booDesHabilitarControl(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                            const std::shared_ptr<platform::Form>& p_Form, const std::string& p_strInterfaz) {
    return trapShow("DesHabilitar Control", [&] {
        objeto(gobjGestorPantallas).DesHabilitar(p_strObjeto, p_strPropiedad, p_Form, p_strInterfaz, false);
    });
}

bool booObtenerColeccion(ListaErroresRef& p_objListaErrores, std::string& p_strIdioma, vb::Collection& p_col) {
    // Each step goes on after a failure, as the entry is still worth its other texts.
    platform::TrapSteps paso("booObtenerColeccion");
    // The count is taken once, before entries are removed, and is only an upper limit. With two
    // errors, one warning and one message it is 4; the fourth pass gets no entry and breaks. A
    // null list leaves it at 0, so the loop is skipped and the failed step gives False.
    long veces = 0;
    paso([&] { veces = objeto(p_objListaErrores).colErrores().Count(); });
    for (long vez = 0; vez < veces; ++vez) {
        std::shared_ptr<errors::clsRegError> error;
        bool aviso = false;
        paso([&] {
            errors::clsListaErrores& lista = objeto(p_objListaErrores);
            // Asked again on each pass, so warnings start only once the last grave error has been
            // removed.
            aviso = !lista.booHayErroresGraves();
            error = aviso ? lista.objPrimerAviso() : lista.objPrimerError();
        });
        if (!error) break;
        const bool eus = booEuskera(p_strIdioma);
        // Object and code are copied out here because the search for the entry's position below
        // needs them as variables.
        std::string textoError, descripcionCampo, nombreCampo, valorCampo, objetoError = error->strObjeto();
        int32_t codigo = error->lngCodigo();
        paso([&] {
            const auto& def = objeto(objeto(gobjGestorErrores).objDefError(codigo));
            textoError = eus ? def.strDesEus() : def.strDesCas();
        });
        paso([&] {
            // objeto guards the first access only; the next line follows the same field without a
            // second check.
            nombreCampo = objeto(error->objCampo()).strNombre();
            valorCampo = error->objCampo()->strValor();
        });
        // A generic field ("$GENERAL", "$AVISO") stands for no field: it has no description and
        // no value.
        paso([&] {
            if (objeto(gobjGestorErrores).booCampoGenerico(nombreCampo)) {
                valorCampo.clear();
                return;
            }
            // Copies go to the registry, so that whatever it does with its arguments,
            // intPosicionError still compares the original object and field names.
            std::string obj = objetoError, campo = nombreCampo;
            const auto& def = objeto(gobjGestorErrores->objDefCampo(obj, campo));
            descripcionCampo = eus ? def.strDesEus() : def.strDesCas();
        });
        // The three texts keep their places, empty or not, so that a value is never read as a
        // field; a warning carries a fourth text, "AVISO".
        vb::Collection entrada = vb::Collection::New();
        for (const std::string* t : {&textoError, &descripcionCampo, &valorCampo}) entrada.Add(*t);
        // The number of texts tells the kinds apart: three for a grave error, four for a warning.
        if (aviso) entrada.Add(errors::clsGestorErrores::strCodigoAVISO());
        paso([&] { p_col.Add(entrada); });
        // Looked up afresh for each entry, since every removal shifts the positions behind it.
        int16_t posicion = intPosicionError(p_objListaErrores, objetoError, nombreCampo, codigo);
        paso([&] {
            vb::Collection errores = p_objListaErrores->colErrores();
            // Removal is what moves the loop on: the list hands out its first entry each time, so
            // the next pass gets the following one.
            errores.Remove(posicion);
        });
    }
    return paso.ok();
}

int16_t intPosicionError(ListaErroresRef& p_objListaErrores, std::string& p_strObjeto, std::string& p_strCampo,
                         int32_t& p_lngCodigo) {
    return platform::trapShowOr("Clave Error", int16_t(-1), [&] {
        const vb::Collection& errores = objeto(p_objListaErrores).colErrores();
        for (long i = 1; i <= errores.Count(); ++i) {
            auto error = errores.Item(i).as<errors::clsRegError>();
            // The object is compared before the field, so a field is looked at only in entries of
            // the same object. One of those without a field raises error 91, which ends the search
            // with -1.
            if (error && error->strObjeto() == p_strObjeto && objeto(error->objCampo()).strNombre() == p_strCampo &&
                error->lngCodigo() == p_lngCodigo)
                return static_cast<int16_t>(i);
        }
        return int16_t(-1);
    });
}

void MostrarPrimerError(ListaErroresRef& p_objListaErrores, const std::string& p_strIdioma,
                        const std::string& p_strTitulo, std::string& p_strCampo) {
    trapShow("Mostrar Error", [&] {
        auto error = objeto(p_objListaErrores).objPrimerError();
        // Leaves p_strCampo as the caller passed it.
        if (!error) return;
        // The field's name is filled in while the text is built, before the box opens.
        std::string texto = error->strMsgBox(gobjGestorErrores, p_strIdioma, p_strCampo);
        platform::MsgBox(texto, platform::Buttons::OK, platform::Icon::Exclamation, p_strTitulo);
    });
}

bool booMostrarHallazgos(ListaErroresRef& p_objListaErrores, const std::string& p_strIdioma,
                         const std::string& p_strTitulo, std::string& p_strCampo) {
    // Tested first because the list is followed directly below, outside a trap; without a list the
    // answer is False and no box appears.
    if (!p_objListaErrores) return false;
    if (p_objListaErrores->booHayErroresGraves()) {
        MostrarPrimerError(p_objListaErrores, p_strIdioma, p_strTitulo, p_strCampo);
        // Warnings are not shown beside a grave error: with one error and two warnings the user
        // sees just the error.
        return false;
    }
    if (!p_objListaErrores->booHayAvisos()) return false;
    trapShow(platform::kSuiteTitle, [&] {
        const vb::Collection textos = p_objListaErrores->colListadoAvisos(gobjGestorErrores, p_strIdioma);
        std::string texto;
        // The blank line goes in only once there is text before it: "A" and "B" give "A", an empty
        // line, then "B", with nothing trailing.
        for (const auto& t : textos) texto += (texto.empty() ? "" : vb::vbCrLf + vb::vbCrLf) + vb::CStr(t.value);
        platform::MsgBox(texto, platform::Buttons::OK, platform::Icon::Information, p_strTitulo);
    });
    // Rests on booHayAvisos alone, so the answer is True even if building or showing the texts
    // failed.
    return true;
}

bool booExisteDeclaracion(std::string& p_strNif, int32_t& p_lngEjercicio, std::string& p_strPeriodo) {
    return platform::trapShowOr("Existe Declaración", false, [&] {
        // The parameters bind by position, so their order follows the query (Nif, PERIODO,
        // EJERCICIO) and not this function's own parameter order.
        vb::Variant cuenta = objeto(objeto(gobjBDEscritura).Dtb())
                                 .scalar(
                                     "SELECT COUNT(*) FROM [DECLARACION 130] WHERE Nif = ? AND PERIODO = ? "
                                     "AND EJERCICIO = ?",
                                     {p_strNif, p_strPeriodo, p_lngEjercicio});
        // An Empty or Null result counts as no return and is ruled out before the conversion to a
        // number.
        return !cuenta.isEmpty() && !cuenta.isNull() && vb::CDbl(cuenta) != 0;
    });
}

}  // namespace startup::ZEPRA_MAIN
