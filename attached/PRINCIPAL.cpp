/*
 * Builds the calling thread's set of databases and managers in a fixed order, takes it down again,
 * and offers the shared work that documents and windows do through it. Procedures that reach a
 * manager through VARGLOBAL need a successful Inicializar first. The new-document flag travels by
 * reference: RecuperarTexto and RecuperarDatos clear it once a stored document is found, and
 * GuardarTexto passes it to the save and clears it when the save succeeds. Failures end in a box
 * inside each procedure, so callers see only a result or an unchanged argument.
 */
#include "attached/PRINCIPAL.h"

#include "attached/ConsultaDA.h"
#include "attached/FicherosDA.h"
#include "attached/VARGLOBAL.h"
#include "attached/VentanasDA.h"
#include "attached/clsDocumentoAdjunto.h"
#include "attached/clsImpresion.h"
#include "common/UTL_FIC.h"
#include "dbase/clsInterfazAlmacDAO36.h"
#include "messages/clsGestorMensajes.h"
#include "objects/clsgestorObjetos.h"
#include "platform/App.h"
#include "platform/ErrorTrap.h"
#include "platform/Texts.h"
#include "printx/ClsProcesadorImpresion.h"
#include "runtime/Strings.h"
#include "screens/clsGestorPantallas.h"
#include "sqlgen/clsGestorConexSQL.h"

namespace attached {

namespace PRINCIPAL {

namespace {

const char* const kClavesPersona[] = {"NIF", "NOM", "VIA", "NUM",   "PISO", "CPO",
                                      "MUN", "PRO", "TEL", "EMAIL", "ESC",  "PTA"};

// The library's version: 1.00.
constexpr int32_t kVersionMayor = 1;
constexpr int32_t kVersionMenor = 0;

}  // namespace

std::string strCarpetaLibreria() { return platform::App::instance().path(); }

// The order of the steps matters: the screen, object, connection and print managers load from the
// definitions database, so it has to be open before them. Each manager is put into the thread's
// set before it is loaded, which lets Finalizar release one that failed halfway.
bool Inicializar(bool p_booPruebas, const std::string& p_strDocumento, const std::string& p_strIdioma,
                 clsDocumentoAdjunto& p_Documento) {
    auto& c = VARGLOBAL::contexto();
    // A step that raises counts as failed, one that answers False too; the first failure stops
    // what follows.
    platform::TrapSteps pasos("Inicializar", platform::AfterFailure::Stop);
    // Joins both kinds of failure: a raised error is caught by pasos itself, and a False answer is
    // turned into one by fail().
    auto paso = [&](auto&& accion) {
        pasos([&] {
            if (!accion()) pasos.fail();
        });
    };
    const std::string carpeta = strCarpetaLibreria();
    const std::string definiciones = UTL_FIC::strComponerRuta(carpeta, kBDDefinicionesDA);

    paso([&] {
        std::string trabajo = p_Documento.strBDEscrituraPA();
        // A path of blanks counts as none given, and the library's own working database is opened
        // instead.
        if (vb::Trim(trabajo).empty()) trabajo = UTL_FIC::strComponerRuta(carpeta, kBDEscrituraDA);
        c.objBDEscritura = std::make_shared<dbase::clsInterfazAlmacDAO36>();
        return c.objBDEscritura->booConectar(trabajo, false, false);
    });
    c.objBDLectura = std::make_shared<dbase::clsInterfazAlmacDAO36>();
    paso([&] { return c.objBDLectura->booConectar(definiciones, false, true); });
    paso([&] {
        c.objGestorMensajes = std::make_shared<messages::clsGestorMensajes>();
        return c.objGestorMensajes->booInicializar(definiciones, "CON", "CON");
    });
    paso([&] {
        c.objGestorPantallas = std::make_shared<screens::clsGestorPantallas>();
        return c.objGestorPantallas->booCargarGestorPantallas(*c.objBDLectura);
    });
    paso([&] {
        c.objGestorObjetos = std::make_shared<objects::clsgestorObjetos>();
        return c.objGestorObjetos->booCargarGestorObjetos(c.objBDLectura->Dtb(), "OBJETOS");
    });
    paso([&] {
        c.objGestorConexSQL = std::make_shared<sqlgen::clsGestorConexSQL>();
        return c.objGestorConexSQL->booCargarConexiones(*c.objBDLectura);
    });
    paso([&] {
        c.objProcesadorImpresion = std::make_shared<printx::ClsProcesadorImpresion>();
        return c.objProcesadorImpresion->booIniciar(
            c.objBDLectura->Dtb(), p_strIdioma, p_strDocumento, UTL_FIC::strComponerRuta(carpeta, kCarpetaWMF), "DA11",
            kVersionMayor, kVersionMenor, p_booPruebas ? 1 : 0, "MI_DEFIMP_DOCUMENTOS", "MI_DEFIMP_PAGINAS",
            "MI_DEFIMP_CAMPOS", "MI_DEFIMP_LISTAS", "MI_MENSAJES_PROIMP");
    });
    // Lists without a line width or without lines on their annex sheet cannot be printed.
    paso([&] { return clsImpresion::booDefinicionesCorrectas(*c.objProcesadorImpresion); });
    // The program database: open only while the periods manager reads it.
    platform::trapShow("Inicializar", [&] {
        // This check stands before the test of pasos.ok(), so a missing path is reported even when
        // an earlier step has already failed.
        if (vb::Trim(p_Documento.strBDProgramaAyuda()).empty()) {
            platform::MsgBox("Falta pasar el parámetro de la base de datos");
            pasos.fail();
            return;
        }
        // The connection is local to this block, so it lasts only as long as the periods manager
        // is being filled.
        dbase::clsInterfazAlmacDAO36 programa;
        if (!pasos.ok()) return;
        if (!programa.booConectar(p_Documento.strBDProgramaAyuda(), false, true)) {
            pasos.fail();
            return;
        }
        // This inner trap shows an error of the periods manager but does not mark pasos, so True
        // from Inicializar does not promise that the periods were loaded.
        platform::trapShow("Inicializar",
                           [&] { vb::existing(p_Documento.objPeriodo()).Inicializar(programa, p_strIdioma); });
    });
    // A start-up that failed leaves nothing open behind it.
    if (!pasos.ok()) Finalizar();
    return pasos.ok();
}

// Each release has a trap of its own, so one that raises does not keep the following ones from
// running. It can be called on a set that is empty or half filled, as after a failed start-up:
// resetting an empty reference does nothing, and the print processor is tested before it is used.
// Its temporary folders have to go before its reference does.
void Finalizar() {
    auto& c = VARGLOBAL::contexto();
    platform::trapIgnore([&] { c.objGestorPantallas.reset(); });
    platform::trapIgnore([&] { c.objGestorObjetos.reset(); });
    platform::trapIgnore([&] { c.objGestorConexSQL.reset(); });
    platform::trapIgnore([&] { c.objBDLectura.reset(); });
    platform::trapIgnore([&] { c.objBDEscritura.reset(); });
    platform::trapIgnore([&] {
        if (c.objProcesadorImpresion) c.objProcesadorImpresion->DestruirCarpetasTemporales();
    });
    platform::trapIgnore([&] { c.objProcesadorImpresion.reset(); });
    platform::trapIgnore([&] { c.objGestorMensajes.reset(); });
}

// The data collection is passed to the generator that builds the SELECT and then to the copy that
// loads the row into it.
bool booRecuperarDatosConexion(const std::string& p_strConexion, vb::Collection& p_colDatos) {
    return platform::trapShowOr("Recuperar datos conexion", false, [&] {
        vb::Collection sentencias = vb::Collection::New();
        if (!VARGLOBAL::GestorConexSQL().booGenerarSELECT(p_strConexion, p_colDatos, VARGLOBAL::GestorObjetos(),
                                                          sentencias))
            return false;
        vb::Collection filas = vb::Collection::New();
        // Only the first generated statement is run, and only its first row is loaded: of three
        // rows found, the second and third are ignored.
        if (!VARGLOBAL::BDEscritura().booRecuperarDatosSQL(vb::CStr(sentencias.Item(1)), filas, false)) return false;
        if (filas.Count() == 0) return false;
        // A row that cannot be copied is not loaded.
        vb::Variant copiado =
            VARGLOBAL::GestorConexSQL().booBAS_MEM(p_strConexion, filas.Sub(1), p_colDatos, VARGLOBAL::GestorObjetos());
        // An empty answer counts as not copied and is tested before the conversion to a truth
        // value.
        return !copiado.isEmpty() && vb::CBool(copiado);
    });
}

void CompletarDatosPersona(vb::Collection& p_colPersona) {
    // A collection that holds only NIF and NOM leaves with ten more keys, each an empty text, so
    // later reads by key find an entry.
    for (const char* clave : kClavesPersona)
        if (!p_colPersona.Exists(clave)) p_colPersona.Add(std::string(), clave);
}

std::string strDescripcionPeriodo(const std::string& p_strPeriodo, const std::string& p_strIdioma) {
    return platform::trapShowOr("Descripción período", std::string(), [&]() -> std::string {
        // Only "E" selects TXTEUS; any other language, an empty one included, falls to TXTCAS. The
        // column name is pasted into the statement because it is one of these two literals, while
        // the period goes in as a bound value: "03 X" is looked up as 3.
        const std::string columna = p_strIdioma == "E" ? "TXTEUS" : "TXTCAS";
        vb::Collection filas =
            colFilasSQL(VARGLOBAL::BDLectura(), "SELECT " + columna + " FROM LISTA_PERIODOS WHERE ORDEN = ?",
                        {vb::Val(p_strPeriodo)});
        // Nothing has to be tested before Count, because colFilasSQL answers Nothing when the
        // query failed.
        if (filas.isNothing() || filas.Count() == 0) return {};
        return vb::CStr(filas.Sub(1).Item(1));
    });
}

// Loading and reading have separate traps, so the property is still looked up after a failed load.
// If that lookup raises, p_strTexto keeps what the caller had in it. The flag is only ever cleared
// here, never set.
void RecuperarTexto(std::string& p_strTexto, const std::string& p_strObjeto, const std::string& p_strPropiedad,
                    clsDocumentoAdjunto& p_Documento, bool& p_booNuevo) {
    vb::Collection datos = vb::Collection::New();
    platform::trapShow("Guardar Texto", [&] {
        if (p_Documento.booBAS_MEM(datos)) p_booNuevo = false;
    });
    platform::trapShow("Guardar Texto", [&] {
        vb::Variant valor = std::string();
        VARGLOBAL::GestorObjetos().RecuperarValor(p_strObjeto, p_strPropiedad, valor, datos.Sub(p_strObjeto));
        p_strTexto = vb::CStr(valor);
    });
}

void GuardarTexto(const std::string& p_strTexto, const std::string& p_strConexion, const std::string& p_strObjeto,
                  const std::string& p_strPropiedad, clsDocumentoAdjunto& p_Documento, const std::string& p_strIdioma,
                  bool& p_booNuevo) {
    vb::Collection instancia = vb::Collection::New();
    vb::Collection datos = vb::Collection::New();
    platform::TrapSteps pasos("Guardar Texto");
    pasos([&] {
        p_Documento.booNuevo(instancia);
        datos.Add(instancia, p_strObjeto);
    });
    pasos([&] { VARGLOBAL::GestorObjetos().AsignarValor(p_strObjeto, p_strPropiedad, p_strTexto, instancia); });
    pasos([&] {
        // The flag is cleared only after a successful store; after a failed one it stays as it
        // was, so the next attempt is made in the same mode.
        if (p_Documento.booMEM_BAS(datos, p_strIdioma, p_strConexion, p_booNuevo, false)) p_booNuevo = false;
    });
}

void RecuperarDatos(const vb::Collection& p_colContribuyente, const std::string& p_strVentana,
                    const std::string& p_strCaption, int32_t& p_lngSecuencia, clsDocumentoAdjunto& p_Documento,
                    bool& p_booNuevo, const std::string& p_strIdioma) {
    platform::trapShow("Recuperar Datos", [&] {
        PeticionListaDA peticion;
        // The window's name decides the kind of document listed. At most one of the three flags
        // becomes true, and another name leaves them all false.
        const std::string ventana = vb::trimKey(p_strVentana);
        peticion.booRectificacion = ventana == "F_RECTIF";
        peticion.booRequerimiento = ventana == "F_REQUER";
        peticion.booRecurso = ventana == "F_RECURSO";
        if (!p_colContribuyente.isNothing() && p_colContribuyente.Count() > 0 && p_colContribuyente.Exists("NIF"))
            peticion.strNif = vb::CStr(p_colContribuyente.Item("NIF"));
        peticion.strTitulo = p_strCaption;
        peticion.strIdioma = p_strIdioma;
        peticion.objPeriodo = p_Documento.objPeriodo();
        // Without an installed list the request keeps its initial number 0, which then follows the
        // same path as a list closed without a choice.
        if (ventanasDA().mostrarLista) ventanasDA().mostrarLista(peticion);
        p_lngSecuencia = peticion.lngSecuencia;
        // With 0 the document and the flag stay untouched, although p_lngSecuencia has already
        // been overwritten; a picked 25 goes into both the caller's variable and the document.
        if (peticion.lngSecuencia > 0) {
            p_Documento.lngSecuencia(peticion.lngSecuencia);
            p_Documento.booPrimeraVez(false);
            p_booNuevo = false;
        }
    });
}

void MostrarValor(const std::shared_ptr<platform::Form>& p_Form, const std::string& p_strPropiedad,
                  const std::string& p_strValor, const std::string& p_strInterfaz, const std::string& p_strObjeto,
                  bool p_booForzar1, bool p_booForzar2) {
    platform::trapShow("Mostrar Valor", [&] {
        platform::ControlRef control;
        // A lookup that answers False and one that leaves the reference empty are both raised as
        // an error, so the user sees which property has no control.
        if (!VARGLOBAL::GestorPantallas().booObtenerReferenciaControl(p_Form, p_strInterfaz, p_strObjeto,
                                                                      p_strPropiedad, control) ||
            !control)
            vb::raise(vb::errObjectNotSet, platform::text(platform::Txt::AdjuntoSinControl, p_strPropiedad));
        // Text made only of blanks counts as empty and is replaced. A control that shows "A" keeps
        // it unless one of the force flags is set.
        if (vb::Trim(vb::CStr(control->get("Text"))).empty() || p_booForzar1 || p_booForzar2)
            control->set("Text", p_strValor);
    });
}

}  // namespace PRINCIPAL

// Only the first record is shown, however many the list holds. An empty CMP1 means the error
// belongs to no single property, and the message then stands alone.
bool MostrarError(const vb::Collection& p_colErrores, const std::string& p_strObjeto, const std::string& p_strIdioma,
                  const std::string& p_strTitulo, std::string& p_strCampo, bool p_booPreguntar) {
    return platform::trapShowOr("Mostrar Error", false, [&] {
        vb::Collection registro = p_colErrores.Sub(1);
        std::string texto = VARGLOBAL::GestorMensajes().strMensaje(vb::CStr(registro.Item("TIP")),
                                                                   vb::CLng(registro.Item("COD")), p_strIdioma);
        const std::string campo = vb::CStr(registro.Item("CMP1"));
        if (!campo.empty()) texto += ":\n" + VARGLOBAL::GestorObjetos().strDescripcion(p_strObjeto, campo, p_strIdioma);
        // Set before the box opens, so the caller has the property's name whatever the user
        // answers; an error raised earlier leaves the argument unchanged.
        p_strCampo = campo;
        if (p_booPreguntar)
            return platform::MsgBox(texto, platform::Buttons::YesNo, platform::Icon::Question, p_strTitulo) ==
                   platform::Answer::Yes;
        platform::MsgBox(texto, platform::Buttons::OK, platform::Icon::Information, p_strTitulo);
        return false;
    });
}

}  // namespace attached
