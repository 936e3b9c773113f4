/*
 * Takes the text records of one Modelo 130 return to its printed copies and, in an internet run,
 * to its entry in the filing file and the run's summary sheet. booProcesarDeclaracion leads the
 * way: record checks, load, validation, calculated values, PDF417 payload, barcodes, printing; a
 * stage runs only while the earlier ones succeeded, and from the load on they share one collection
 * of values. Copies drawn by workers keep the return open, its outcome held in m_Cierre, until
 * EnviarCopia has handled the last and booCerrarPendiente writes the closing note. Printing must
 * precede booAcumularDeclaracionInternet, which reads the map and document it leaves.
 */
#include "printmodule/clsMI130.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <utility>
#include <vector>
#include "common/FCC.h"

#include <QCoreApplication>

#include "checks/FuncionesBasicas.h"
#include "checks/clsFicheroTemporal.h"
#include "checks/clsValNIF.h"
#include "common/UTL_FIC.h"
#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/Encoding.h"
#include "platform/ErrorTrap.h"
#include "platform/Files.h"
#include "platform/LinePrinter.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"
#include "printmodule/FicherosModulo.h"
#include "printmodule/FuncionesBasicas.h"
#include "printmodule/clsDeclaracion130.h"
#include "printmodule/clsReferencia.h"
#include "printmodule/clsTrabajosImpresion.h"
#include "printx/ClsProcesadorImpresion.h"
#include "printx/SalidaImpresion.h"
#include "printx/clsPaginaImpresion.h"
#include "progress/ui/clsGestorProgreso.h"
#include "runtime/Error.h"
#include "runtime/Format.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"
#include "tools/clsOlmCode1D.h"
#include "tools/clsPDF.h"
#include "xmlimg/clsGestor_XML.h"

using platform::trapShow;
using platform::TrapSteps;

namespace printmodule {

namespace {

// Turns a missing collaborator into a raised runtime error that the surrounding trapped step can
// catch, instead of a null dereference. The reference gives no ownership.
template <class T>
T& existente(T* p) {
    if (!p) vb::raise(vb::errObjectNotSet);
    return *p;
}

// The length of the value of each box kind as the data file holds it.
int32_t lngLongitudTipoPartida(const std::string& p_strTipo) {
    static const std::pair<const char*, int32_t> tabla[] = {
        {"P00IM", 16}, {"P00N0", 15}, {"P00P2", 6}, {"P00P3", 7},  {"P00D2", 14},
        {"P00D3", 15}, {"P00MR", 1},  {"P00EP", 7}, {"P00TX", 40}, {"P00FE", 10},
    };
    for (const auto& [tipo, longitud] : tabla)
        if (p_strTipo == tipo) return longitud;
    // Zero stands for an unknown kind. booValidarLongitudPartidas then finds a mismatch for every
    // value that is not empty and notes it without the warning type.
    return 0;
}

// A value that still holds the reference to a value of the filing file ("($0001$FORMA_PAGO$)"),
// which that file resolves; on paper it is a value this return never took, printed empty.
vb::Variant varImpreso(const vb::Variant& p_varValor) {
    // Numbers, dates and other values that are not text cannot hold a reference and go through
    // unchanged.
    if (!p_varValor.isString()) return p_varValor;
    const std::string& s = p_varValor.asString();
    // The shortest prefix "($0001$" takes seven characters and the closing "$)" two, so a
    // reference with a name has at least ten. The size test comes first because the later ones
    // read s[6] and the last two characters directly. In "($0001$FORMA_PAGO$)" positions 2 to 5
    // are the digits and position 6 the separator.
    const bool referencia = s.size() > 9 && s.rfind("($", 0) == 0 && s.compare(s.size() - 2, 2, "$)") == 0 &&
                            s[6] == '$' &&
                            std::all_of(s.begin() + 2, s.begin() + 6, [](char c) { return c >= '0' && c <= '9'; });
    return referencia ? vb::Variant(std::string()) : p_varValor;
}

// A box number as the messages show it: its numeric value with at least two digits.
std::string strPartida00(const std::string& p_strPartida) {
    return vb::Format(vb::Variant(FCC::lngFIC_MEM(p_strPartida)), "00");
}

}  // namespace

clsMI130::clsMI130() = default;

clsMI130::~clsMI130() {
    // The clean-up is trapped because an exception leaving a destructor ends the program. The
    // processor may still be null, as booImprimirDeclaracion creates it for the first return that
    // gets as far as printing.
    platform::trapIgnore([&] {
        if (objProcesadorImpresion) objProcesadorImpresion->DestruirCarpetasTemporales();
    });
}

// Falls back to the program's own path while no module folder has been set. The _WMF folder and
// the kept copy of the PDF417 payload are both located from here, so they move together.
std::string clsMI130::strCarpeta() const {
    return strCarpetaModulo.empty() ? platform::App::instance().path() : strCarpetaModulo;
}

// Read from the parameters at each call and not kept, so a change of language reaches the next
// message.
std::string clsMI130::strIdioma() { return existente(clsGestorParametros).strParametro("IDIOMA"); }

// Gives the text in the run's language. Texts that need a fixed language, such as the label of the
// administration copy, are asked of the message manager directly.
std::string clsMI130::strMensaje(const std::string& p_strCodigo, const std::string& p_strTipo) {
    return existente(clsGestorMensajes).strMensaje(p_strCodigo, p_strTipo, strIdioma());
}

// Files the line under lngNumeroDeclaracionProceso, so that number must be set before a return is
// processed. Whether the line could be written is not passed on to the caller.
void clsMI130::Anotar(const std::string& p_strCodigo, const std::string& p_strTipo, const std::string& p_strTexto,
                      const std::string& p_strReferencia) {
    existente(clsGestorErrores)
        .booActualizarFicheroErrores(lngNumeroDeclaracionProceso, p_strCodigo, p_strTipo, p_strTexto, p_strReferencia);
}

// The type is a code such as R01 or R05. The record conditions compare it whole, while
// booCargarDeclaracion looks only at its first letter.
std::string clsMI130::strTipoRegistro(const std::string& p_strRegistro) {
    return existente(clsProcesadorFicheros).strFTO_ExtraerCampo(p_strRegistro, "TIPO_REG", "", 0, "");
}

// ---- Record checks --------------------------------------------------------------------------

bool clsMI130::booComprobarFormatoRegistros(vb::Collection& p_colRegistros, const std::string& p_strReferencia) {
    // These steps go on after a failure, so one pass lists the defects of every record and not
    // just those of the first bad one. Each error of a record becomes a line of its own under code
    // 050.
    TrapSteps pasos("Comprobar formato registros");
    for (long i = 1; i <= p_colRegistros.Count(); ++i) {
        pasos([&] {
            vb::Collection errores = vb::Collection::New();
            // This return ends only the step of the current record; the loop goes on with the
            // next.
            if (existente(clsProcesadorFicheros).booVerificarRegistro(vb::CStr(p_colRegistros.Item(i)), errores, true))
                return;
            pasos.fail();
            for (long e = 1; e <= errores.Count(); ++e)
                Anotar("050", "GRV", vb::CStr(errores.Item(e)), p_strReferencia);
        });
    }
    return pasos.ok();
}

// Two rules are set up. The first record must be an R01, and there must be exactly one R05
// anywhere, because a position of 0 turns a rule into a count.
bool clsMI130::booComprobarCondicionesRegistros(vb::Collection& p_colRegistros, const std::string& p_strReferencia) {
    TrapSteps pasos("Comprobar condiciones registros");
    vb::Collection condiciones = vb::Collection::New();
    pasos([&] {
        if (!booAnadirCondicion("R01", 1, 1, strMensaje("051", "GRV"), condiciones)) pasos.fail();
    });
    if (pasos.ok())
        pasos([&] {
            if (!booAnadirCondicion("R05", 0, 1, strMensaje("147", "GRV"), condiciones)) pasos.fail();
        });
    // Runs even when a condition could not be added, so that the ones gathered are still checked
    // and noted. The failed step already makes the result false.
    if (!booVerificarCondiciones(p_colRegistros, condiciones, p_strReferencia)) pasos.fail();
    return pasos.ok();
}

// A condition is a plain list read back by place in booVerificarCondiciones: type first, then
// position, number and message. The order of the four Add calls is therefore part of the contract
// between the two methods.
bool clsMI130::booAnadirCondicion(const std::string& p_strTipo, int16_t p_intPosicion, int16_t p_intNumero,
                                  const std::string& p_strMensaje, vb::Collection& p_colCondiciones) {
    return trapShow("Añadir Condición", [&] {
        vb::Collection condicion = vb::Collection::New();
        condicion.Add(p_strTipo);
        condicion.Add(int32_t{p_intPosicion});
        condicion.Add(int32_t{p_intNumero});
        condicion.Add(p_strMensaje);
        p_colCondiciones.Add(condicion);
    });
}

// Each condition is judged by itself and each one not met gets its own 148 line, ending in the
// condition's message, so a return can be told of both faults at once.
bool clsMI130::booVerificarCondiciones(vb::Collection& p_colRegistros, vb::Collection& p_colCondiciones,
                                       const std::string& p_strReferencia) {
    TrapSteps pasos("Añadir Condición");
    for (long c = 1; c <= p_colCondiciones.Count(); ++c) {
        pasos([&] {
            vb::Collection condicion = vb::Collection::from(p_colCondiciones.Item(c));
            std::string tipo = vb::CStr(condicion.Item(1));
            long posicion = vb::CLng(condicion.Item(2)), numero = vb::CLng(condicion.Item(3));
            std::string mensaje = vb::CStr(condicion.Item(4));
            bool cumple;
            // With a position above 0 the record at that place must have the type, and the number
            // plays no part. The count is compared first, so an empty list fails the rule instead
            // of asking for an absent item.
            if (posicion > 0) {
                cumple = posicion <= p_colRegistros.Count() &&
                         strTipoRegistro(vb::CStr(p_colRegistros.Item(posicion))) == tipo;
            } else {
                long cuenta = 0;
                for (long r = 1; r <= p_colRegistros.Count(); ++r)
                    if (strTipoRegistro(vb::CStr(p_colRegistros.Item(r))) == tipo) ++cuenta;
                // The number is exact and not a minimum: for R05 with number 1, no such record
                // fails the rule and two of them fail it as well.
                cumple = cuenta == numero;
            }
            if (cumple) return;
            pasos.fail();
            Anotar("148", "GRV", strMensaje("148", "GRV") + mensaje, p_strReferencia);
        });
    }
    return pasos.ok();
}

// ---- Loading --------------------------------------------------------------------------------

bool clsMI130::booCargarDeclaracion(vb::Collection& p_colRegistros, vb::Collection& p_colDeclaracion,
                                    const std::string& p_strReferencia) {
    // A record that fails, by a failure raised or a value refused, ends the load.
    TrapSteps pasos("Cargar Declaración");
    // The two flags differ in effect. A box refused for its type ends the load at once, while an
    // amount over its limit only sets falloTope, so loading continues and later amounts over their
    // limits are gathered in the same pass.
    bool falloTipo = false, falloTope = false;
    vb::Collection errores = vb::Collection::New();
    // The list is consumed from the front, so a successful load leaves the caller's collection
    // empty. Whatever else is needed from the records, such as the reference in R04, has to be
    // read before this.
    while (p_colRegistros.Count() > 0 && pasos.ok()) {
        pasos([&] {
            objects::clsgestorObjetos& gestor = existente(clsGestorObjetos);
            files::clsProcesadorFicheros& formatos = existente(clsProcesadorFicheros);
            std::string registro = vb::CStr(p_colRegistros.Item(1));
            // The first letter chooses the route: R for a record of named fields, P for a single
            // numbered box. A record of another letter is dropped without a note.
            std::string clase = vb::Left(strTipoRegistro(registro), 1);
            vb::Collection campos = vb::Collection::New();
            if (clase == "R") {
                formatos.booFTO_MAP(registro, campos);
                // Each field carries its object, property and value. The first one that cannot be
                // assigned ends the loop, and the rest of the record stays unloaded.
                while (campos.Count() > 0 && pasos.ok()) {
                    vb::Collection campo = vb::Collection::from(campos.Item(1));
                    if (!booAsignarFIC_MEM(gestor, vb::CStr(campo.Item("OBJETO")), vb::CStr(campo.Item("PROPIEDAD")),
                                           vb::CStr(campo.Item("VALOR")), p_colDeclaracion, p_strReferencia))
                        pasos.fail();
                    campos.Remove(1);
                }
            } else if (clase == "P") {
                formatos.booFTO_COL(registro, campos);
                // Column 1 is the kind of box, column 2 its number, and the columns from the third
                // on are pieces of one value, joined again here. A column that is missing counts
                // as empty text.
                std::string tipo = campos.Count() >= 1 ? vb::CStr(campos.Item(1)) : std::string();
                std::string partida = campos.Count() >= 2 ? vb::CStr(campos.Item(2)) : std::string();
                std::string valor;
                for (long i = 3; i <= campos.Count(); ++i) valor += vb::CStr(campos.Item(i));
                std::string objeto, propiedad;
                // The record knows only a box number; this finds the object and property that hold
                // it. A number that belongs to no property is noted with code 158 and ends the
                // load.
                if (gestor.booObtenerObjetoyPropiedadPorPartida(FCC::lngFIC_MEM(partida), objeto, propiedad)) {
                    std::string tipoExterno = vb::Trim(gestor.strTipoExterno(objeto, propiedad));
                    // The length has to be checked on the value as it came, before
                    // strConvertirValorFIC adds the decimal point: an amount of 16 characters has
                    // 17 afterwards.
                    if (!booValidarLongitudPartidas(valor, tipo, partida, p_strReferencia)) {
                        falloTipo = true;
                        pasos.fail();
                    }
                    valor = strConvertirValorFIC(tipo, valor);
                    if (!booValidarTipoPartidas(tipo, partida, tipoExterno, errores)) {
                        falloTipo = true;
                        pasos.fail();
                    }
                    if (pasos.ok()) {
                        // An amount over its limit is still assigned. It does not fail the step
                        // here; falloTope makes the load return false once the loop is over.
                        if (!booValidarTopesImportes(gestor, objeto, propiedad, partida, valor, tipo, errores))
                            falloTope = true;
                        if (!booAsignarFIC_MEM(gestor, objeto, propiedad, valor, p_colDeclaracion, p_strReferencia))
                            pasos.fail();
                    }
                } else {
                    Anotar("158", "GRV", strMensaje("148", "GRV") + strMensaje("158", "GRV") + strPartida00(partida),
                           p_strReferencia);
                    pasos.fail();
                }
            }
        });
        // The record handled goes, failed or not; those after a failure stay.
        if (p_colRegistros.Count() > 0) trapShow("Cargar Declaración", [&] { p_colRegistros.Remove(1); });
    }
    // errores holds the texts left by the type and limit checks, noted together here. The step
    // runs even if the loop ended in failure, since these steps do not stop after one.
    if (falloTipo || falloTope) {
        pasos([&] {
            std::string texto = strMensaje("148", "GRV");
            for (long e = 1; e <= errores.Count(); ++e)
                Anotar("148", "GRV", texto + " " + vb::CStr(errores.Item(e)), p_strReferencia);
        });
        // Needed for falloTope, which has failed no step so far; without it a return with an
        // excessive amount would count as loaded.
        pasos.fail();
    }
    return pasos.ok();
}

// Converts the text by the memory type that the object manager gives for the property, then
// assigns it to the object's instance within the return. Both routes of the load end here: the
// named fields of R records and the boxes of P records. A type other than the four known ones
// shows a box and refuses the value.
bool clsMI130::booAsignarFIC_MEM(objects::clsgestorObjetos& p_GestorObjetos, const std::string& p_strObjeto,
                                 const std::string& p_strPropiedad, const std::string& p_strValor,
                                 vb::Collection& p_colDeclaracion, const std::string& p_strReferencia) {
    return platform::trapShowOr("Asignar FIC_MEM", false, [&] {
        std::string tipo = p_GestorObjetos.strTipoMemoria(p_strObjeto, p_strPropiedad);
        vb::Variant valor;
        // Only the currency conversion reports unreadable text through this flag. For the other
        // types it stays true, and the refusal has to come from AsignarValor.
        bool leido = true;
        if (tipo == "CUR")
            valor = FCC::curFIC_MEM(p_strValor, 2, &leido);
        else if (tipo == "STR")
            valor = FCC::strFIC_MEM(p_strValor);
        else if (tipo == "LNG")
            valor = FCC::lngFIC_MEM(p_strValor);
        else if (tipo == "BOO")
            valor = FCC::booFIC_MEM(p_strValor);
        else {
            platform::MsgBox("La propiedad '" + p_strPropiedad + "' del objeto '" + p_strObjeto +
                                 "' tiene un tipo desconocido '" + tipo + "'.",
                             platform::Buttons::OK, platform::Icon::Information, "Asignar FIC_DEC");
            return false;
        }
        // A value that cannot be read or kept must not leave the default in its place unnoticed.
        vb::Collection instancia = colInstancia(p_colDeclaracion, p_strObjeto);
        if (leido && p_GestorObjetos.AsignarValor(p_strObjeto, p_strPropiedad, valor, instancia)) return true;
        Anotar("148", "GRV",
               strMensaje("148", "GRV") + p_GestorObjetos.strDescripcion(p_strObjeto, p_strPropiedad, strIdioma()) +
                   " '" + vb::Trim(p_strValor) + "'",
               p_strReferencia);
        return false;
    });
}

// Amounts come without a decimal point, their last two digits being the cents: "0000000000012345"
// becomes "00000000000123.45". Other kinds are returned as they are. An amount of fewer than two
// characters raises an error, which the trap shows before giving back the value unchanged.
std::string clsMI130::strConvertirValorFIC(const std::string& p_strTipo, const std::string& p_strValor) {
    return platform::trapShowOr("Convertir valor FIC", p_strValor, [&] {
        if (vb::trimKey(p_strTipo) != "P00IM") return p_strValor;
        if (vb::Len(p_strValor) < 2) vb::raise(vb::errInvalidCall);
        return vb::Left(p_strValor, vb::Len(p_strValor) - 2) + "." + vb::Right(p_strValor, 2);
    });
}

// ---- Box checks -----------------------------------------------------------------------------

bool clsMI130::booValidarLongitudPartidas(const std::string& p_strValor, const std::string& p_strTipo,
                                          const std::string& p_strPartida, const std::string& p_strReferencia) {
    return platform::trapShowOr("Validar longitud Partidas", false, [&] {
        // A wrong length is noted but not refused: both paths return true, and false comes only
        // from a failure raised inside, through the trap's fallback.
        int32_t longitud = lngLongitudTipoPartida(p_strTipo);
        if (vb::Len(p_strValor) == longitud) return true;
        // A kind found in the table is noted as a warning, while an unknown one, with length 0,
        // gets an empty type. For a P00IM in box 01 that is too short the text ends in "01
        // (P00IM-16)", the length being the expected one.
        std::string tipoAviso = longitud > 0 ? "AVI" : "";
        Anotar("166", tipoAviso,
               vb::Trim(strMensaje("166", "AVI")) + " " + p_strPartida + " (" + p_strTipo + "-" +
                   std::to_string(longitud) + ")",
               p_strReferencia);
        return true;
    });
}

// The kind written in the record must equal the external type declared for the property. The
// caller has already trimmed the declared one, so the comparison is exact. The text goes to
// p_colErrores and reaches the error file only when the load ends.
bool clsMI130::booValidarTipoPartidas(const std::string& p_strTipo, const std::string& p_strPartida,
                                      const std::string& p_strTipoExterno, vb::Collection& p_colErrores) {
    return platform::trapShowOr("Validar Tipo Partidas", false, [&] {
        if (p_strTipoExterno == p_strTipo) return true;
        p_colErrores.Add(vb::Trim(strMensaje("160", "GRV")) + strPartida00(p_strPartida) + " " + p_strTipo);
        return false;
    });
}

// Checks that an amount fits the size declared for its property; kinds other than P00IM pass at
// once. p_strValor must already have its decimal point, as strConvertirValorFIC leaves it.
bool clsMI130::booValidarTopesImportes(objects::clsgestorObjetos& p_GestorObjetos, const std::string& p_strObjeto,
                                       const std::string& p_strPropiedad, const std::string& p_strPartida,
                                       const std::string& p_strValor, const std::string& p_strTipo,
                                       vb::Collection& p_colErrores) {
    return platform::trapShowOr("Validar Topes Importes", false, [&] {
        if (vb::trimKey(p_strTipo) != "P00IM") return true;
        int32_t nueves = p_GestorObjetos.lngNumero(p_strObjeto, p_strPropiedad) - 2;
        // Two places of the size are for the decimals and the rest are nines. Fourteen is the most
        // that fits: the scaled limit is then just under 10 to the 18th, whereas fifteen would
        // pass the range of a 64-bit integer.
        if (nueves < 1 || nueves > 14) vb::raise(vb::errOverflow);
        int64_t enteros = 1;
        for (int32_t i = 0; i < nueves; ++i) enteros *= 10;
        // The raw value counts ten-thousandths, so 9900 is 0.99. With a size of 10 there are eight
        // nines: enteros is 100000000 and the limit 99,999,999.99.
        vb::Currency limite = vb::Currency::fromRaw((enteros - 1) * 10000 + 9900);
        vb::Currency importe = FCC::curFIC_MEM(p_strValor, 2);
        // The sign is dropped so that the same limit holds for negative amounts. An amount equal
        // to the limit is accepted.
        if (importe < vb::Currency()) importe = -importe;
        if (!(importe > limite)) return true;
        p_colErrores.Add(strMensaje("157", "GRV") + strPartida00(p_strPartida));
        return false;
    });
}

// ---- Calculated values ----------------------------------------------------------------------

namespace {
// The year of the printed form and the mask of an empty account.
const char* const kAnioImpreso = "2012";
const char* const kCuentaVacia = "00000000  0000000000";
// Takes the place of the period's name when PERIODO is not a number from 1 to 4.
const char* const kSinPeriodo = "----------------";
// The order matters: ValoresCuentaInternet reads the parts by index and joins them in this
// sequence to write the whole account.
const char* const kPartesCuenta[] = {"ENTIDAD", "SUCURSAL", "DC", "CUENTA"};

// What the steps of the calculated values share: the return's values, the run's options, the
// trapped steps and the texts one step leaves for a later one.
struct ValoresCalculados {
    // Holds references to the module and to the return's values, so it must not outlive the call
    // of booObtenerValoresCalculados that creates it.
    ValoresCalculados(clsMI130& p_mi, vb::Collection& p_colValores, bool p_booInternet, bool p_booOlm)
        : mi(p_mi), valores(p_colValores), internet(p_booInternet), olm(p_booOlm) {}
    clsMI130& mi;
    vb::Collection& valores;
    bool internet, olm;
    // One set of steps serves all the functions below, so a failure in any of them makes the final
    // result false while the remaining values are still worked out.
    TrapSteps paso{"Obtener Valores Calculados"};
    // ValoresGenerales fills sello, and ValoresCuentaInternet fills the other two for ValoresXML
    // to read. In a run that is not for the internet, textoResultado and claseResultado stay
    // empty.
    std::string sello, textoResultado, claseResultado;

    objects::clsgestorObjetos& gestor() { return existente(mi.clsGestorObjetos); }
    vb::Variant leer(const char* objeto, const char* propiedad) {
        return varPropiedad(gestor(), valores, objeto, propiedad);
    }
    std::string texto(const char* objeto, const char* propiedad) { return vb::CStr(leer(objeto, propiedad)); }
    void poner(const char* objeto, const char* propiedad, const vb::Variant& valor) {
        AsignarPropiedad(gestor(), valores, objeto, propiedad, valor);
    }
    std::string men(const char* codigo) { return mi.strMensaje(codigo, "MEN"); }
    // A copy that names no account: its boxes empty, and no footer that says it is debited.
    void sinCuenta() {
        // ValoresCuentaInternet writes these same boxes when the account is used. A box added to
        // one place belongs in the other too, or a copy without an account could keep part of one.
        for (const char* parte : kPartesCuenta) poner("DEC130", parte, std::string());
        poner("OTROS", "PIE_PAG", std::string());
        poner("OTROS", "CUENTA_COMPLETA", std::string(kCuentaVacia));
        poner("OTROS", "DOMIC_PDF", std::string("0"));
    }
};

// The version, the reference, the result and the printed texts of the return.
void ValoresGenerales(ValoresCalculados& v) {
    // Most values have a step of their own, so a field that cannot be read spoils only what
    // depends on it. This function has to run before the other two, which use the seal and the
    // period text set here.
    TrapSteps& paso = v.paso;
    const bool internet = v.internet, olm = v.olm;
    const platform::App& app = platform::App::instance();

    paso([&] {
        v.poner("OTROS", "VERSION",
                FuncionesBasicas::strVersionPrograma(existente(v.mi.clsGestorParametros), kAnioImpreso));
    });
    // The two last digits of the form's year: "2012" gives "12".
    paso([&] { v.poner("OTROS", "EJER_PREIMP", vb::Mid(kAnioImpreso, 3, 2)); });
    paso([&] {
        v.sello = clsReferencia().strValor();
        v.poner("DEC130", "SELLO", v.sello);
    });
    vb::Currency resultado;
    // Declared outside the step so that the later ones can use it. If the total cannot be read it
    // stays at zero, and the return is treated as one with nothing to pay.
    paso([&] { resultado = v.leer("DEC130", "GP10_TOTAL").asCurrency(); });
    // A total of exactly zero is not positive: it gives entry type D and operation 1, as a
    // negative one does.
    bool positivo = resultado > vb::Currency();
    paso([&] { v.poner("OTROS", "PDF_TIPO_ENTRADA", std::string(!positivo ? "D" : internet ? "R" : "F")); });
    paso([&] {
        v.poner("OTROS", "PDF_FEC_INGRESO_8", vb::Format(platform::Today(), "yyyymmdd"));
        v.poner("OTROS", "PDF_FEC_INGRESO_6", vb::Format(platform::Today(), "yymmdd"));
    });
    paso([&] { v.poner("OTROS", "PDF_RESULTADO", resultado); });
    paso([&] { v.poner("OTROS", "PDF_TIPO_OPERACION", std::string(positivo ? "3" : "1")); });
    paso([&] {
        v.poner("OTROS", "PDF_ORIGEN_PDF", std::string(olm ? "1" : "2"));
        v.poner("OTROS", "PDF_ORIGEN_GRAB", std::string(internet ? "2" : "1"));
    });
    paso([&] {
        std::string origen = existente(v.mi.clsGestorParametros).strParametro("TIPO_ORIGEN");
        // Only C is kept; any other origin, an empty parameter included, becomes I.
        if (vb::trimKey(origen) != "C") origen = "I";
        v.poner("OTROS", "ETIQUETA", vb::UCase(origen));
    });
    paso([&] {
        v.poner("OTROS", "DAT_PDF", std::string(internet ? "" : "P"));
        v.poner("OTROS", "LEIDO_PDF", std::string(internet ? "" : "S"));
    });
    paso([&] {
        // Padding the year to four digits keeps the third and fourth in place: 2012 gives "12",
        // and a year of 0 gives "00" instead of an empty text.
        v.poner("OTROS", "PDF_EJERCICIO_GB", vb::Mid(vb::Format(v.leer("DEC130", "EJERCICIO"), "0000"), 3, 2));
    });
    paso([&] { v.poner("OTROS", "PDF_CAJA", std::string(internet ? "INTERNET" : "")); });
    paso([&] {
        // A number that does not fit stands for no phone, as an empty one does.
        double numero = vb::Val(v.texto("DECLARANTE", "TELEFONO"));
        // The range is tested before CLng, which cannot hold a larger number. Nine digits such as
        // 943000000 fit; the same number with 34 in front passes 2147483647 and is stored as 0.
        int32_t telefono = numero >= -2147483648.0 && numero <= 2147483647.0 ? vb::CLng(vb::Variant(numero)) : 0;
        v.poner("OTROS", "TELEFONO_PDF", telefono);
    });
    paso([&] {
        v.poner("DEC130", "IMP_FECHA",
                v.texto("DEC130", "DIA") + " " + v.texto("DEC130", "MES") + " " + v.texto("DEC130", "ANYO"));
    });
    paso([&] {
        // The number chooses the message by its place: 1 takes code 150, 2 takes 151 and so on up
        // to 4. Any other value, or an empty one, leaves the dashes.
        double periodo = vb::Val(v.texto("DEC130", "PERIODO"));
        const char* codigos[] = {"150", "151", "152", "153"};
        std::string literal = kSinPeriodo;
        for (int i = 0; i < 4; ++i)
            if (periodo == i + 1) literal = v.men(codigos[i]);
        v.poner("OTROS", "IMP_LIT_PERIODO", literal);
    });
    paso([&] {
        std::string literal;
        // The debt is looked at last, so its text replaces that of the deferral when both are
        // marked.
        if (v.leer("OTROS", "APLAZAM").asBool()) literal = v.men("204");
        if (v.leer("OTROS", "DEUDA").asBool()) literal = v.men("205");
        v.poner("OTROS", "IMP_LIT_APLA_DEUDA", literal);
    });
    paso([&] {
        v.poner("OTROS", "IMP_LIT_COMPLEMENTARIA",
                std::string(v.leer("OTROS", "COMPLEM").asBool() ? "COMPLEMENTARIA" : ""));
    });
    paso([&] {
        std::string telefono = v.texto("DECLARANTE", "TELEFONO");
        // Judged by its numeric value: an empty text or one of zeros prints nothing, while any
        // other prints as it was entered.
        v.poner("OTROS", "IMP_TELEFONO", vb::Val(telefono) != 0 ? telefono : std::string());
    });
    paso([&] {
        std::string idioma = v.texto("DEC130", "IDIOMA");
        if (idioma != "C" && idioma != "E") v.poner("DEC130", "IDIOMA", std::string("C"));
    });
    paso([&] {
        v.poner("OTROS", "PDF_VERSION", int32_t{app.major()});
        v.poner("OTROS", "PDF_SUBVERSION", int32_t{app.minor()});
    });
}

// The bank account and the payment of a return filed by internet.
void ValoresCuentaInternet(ValoresCalculados& v) {
    // Relies on the seal that ValoresGenerales left. The general XML variables are assigned before
    // the payment is worked out, so the values set further down are the ones that remain.
    TrapSteps& paso = v.paso;
    paso([&] {
        v.poner("XMLIMP", "XML_IDIOMA", std::string("B"));
        v.poner("XMLIMP", "XML_SELLOHOJA", v.sello);
    });
    paso([&] {
        vb::Collection xml = colInstancia(v.valores, "XMLIMP");
        v.gestor().booAsignarVariablesXML("XMLIMP", v.mi.lngNumeroDeclaracionProceso, xml);
    });
    // The parts are kept as they were read because the steps below empty or pad the boxes they
    // came from. XML_FORMA_PAGO is written from these unpadded texts.
    std::string leidas[4];
    vb::Currency suma;
    paso([&] {
        // The sum means nothing as a number; it only tells whether the account has been given. One
        // part such as 1234 with the other three empty is enough for it to be above zero.
        for (int i = 0; i < 4; ++i) {
            leidas[i] = v.texto("DEC130", kPartesCuenta[i]);
            suma += vb::CCur(vb::Val(leidas[i]));
        }
    });
    bool cuenta = suma > vb::Currency(), usada = false, carta = false;
    // These starting values are those of a total of zero or less. A positive total changes the
    // code to 3 and the form to 2 with an account or 1 without one.
    int32_t codigo = 2, forma = 3;
    paso([&] {
        vb::Currency r = v.leer("DEC130", "GP10_TOTAL").asCurrency();
        if (r > vb::Currency()) {
            v.claseResultado = "I";
            codigo = 3;
            forma = cuenta ? 2 : 1;
            // The account counts as used only when there is something to pay through it. A
            // positive total without an account takes the text of message 156 as its form of
            // payment instead.
            usada = cuenta;
            carta = !cuenta;
        }
        v.textoResultado = FCC::str_currencyMEM_PAN(r, true, 2, true);
    });
    paso([&] {
        v.poner("OTROS", "XML_RDO_XML", codigo);
        v.poner("OTROS", "XML_FP_XML", forma);
        v.poner("OTROS", "XML_IMP_TOT", v.textoResultado);
    });
    paso([&] {
        // With nothing to pay the account is removed from the printed values, even if the return
        // came with one.
        if (!usada) {
            v.sinCuenta();
            return;
        }
        std::string rellenas[4];
        for (int i = 0; i < 4; ++i) {
            // Each part is filled with zeros up to the length declared for it: "12" with a length
            // of 4 becomes "0012". The minimum of 1 keeps the mask from being empty, or its size
            // negative, when no length is declared.
            int32_t longitud = v.gestor().lngNumero("DEC130", kPartesCuenta[i]);
            rellenas[i] = vb::Format(leidas[i], std::string(static_cast<size_t>(std::max(longitud, 1)), '0'));
            v.poner("DEC130", kPartesCuenta[i], rellenas[i]);
        }
        v.poner("OTROS", "PIE_PAG", rellenas[0] + "-" + rellenas[1] + "-" + rellenas[2] + "-" + rellenas[3]);
        v.poner("OTROS", "CUENTA_COMPLETA", rellenas[0] + rellenas[1] + rellenas[2] + rellenas[3]);
        v.poner("OTROS", "DOMIC_PDF", std::string("1"));
    });
    paso([&] {
        // With a total of zero or less neither branch runs and XML_FORMA_PAGO keeps what it held.
        // If that is still a reference to the filing file, varImpreso blanks it on the summary
        // sheet.
        if (usada)
            v.poner("XMLIMP", "XML_FORMA_PAGO", leidas[0] + "-" + leidas[1] + "-" + leidas[2] + "-" + leidas[3]);
        else if (carta)
            v.poner("XMLIMP", "XML_FORMA_PAGO", v.men("156"));
    });
}

// The values of the printed internet file.
void ValoresXML(ValoresCalculados& v) {
    // Copies into the XMLIMP object what the earlier functions worked out, so it must come last.
    // The run-wide checks and the summary sheet later read the returns through these properties.
    TrapSteps& paso = v.paso;
    paso([&] { v.poner("XMLIMP", "XML_MODELO", v.texto("DEC130", "MODELO")); });
    paso([&] { v.poner("XMLIMP", "XML_EJERCICIO", v.leer("DEC130", "EJERCICIO")); });
    paso([&] { v.poner("XMLIMP", "XML_PERIODO", v.texto("OTROS", "IMP_LIT_PERIODO")); });
    paso([&] {
        v.poner("XMLIMP", "XML_NIF", v.texto("DECLARANTE", "NIF"));
        v.poner("XMLIMP", "XML_NOMBRE", v.texto("DECLARANTE", "NOMBRE"));
    });
    paso([&] { v.poner("XMLIMP", "XML_COD_PERIODO", vb::Left(v.texto("DEC130", "PERIODO"), 1)); });
    paso([&] {
        // Built from the model and year assigned just above, which is why those steps come first:
        // model 130 and year 2012 give "WEK13012".
        std::string anio = std::to_string(vb::CLng(v.leer("XMLIMP", "XML_EJERCICIO")));
        v.poner("XMLIMP", "XML_ORIGEN", "WEK" + v.texto("XMLIMP", "XML_MODELO") + vb::Right(anio, 2));
    });
    paso([&] {
        // Both texts come from ValoresCuentaInternet and are empty in other runs. The class is "I"
        // for a positive total and empty otherwise.
        v.poner("XMLIMP", "XML_RESULTADO", v.textoResultado);
        v.poner("XMLIMP", "XML_TIPO_RESULTADO", v.claseResultado);
    });
}
}  // namespace

bool clsMI130::booObtenerValoresCalculados(vb::Collection& p_colValores, bool p_booInternet, bool p_booOlm) {
    ValoresCalculados v{*this, p_colValores, p_booInternet, p_booOlm};
    ValoresGenerales(v);
    // sinCuenta has no trapped steps inside, unlike the functions around it, so it is run within
    // one here.
    if (p_booInternet)
        ValoresCuentaInternet(v);
    else
        v.paso([&] { v.sinCuenta(); });
    ValoresXML(v);
    return v.paso.ok();
}

// ---- One return --------------------------------------------------------------------------

namespace {
// The error-file note of a return whose copy its printer did not confirm either way.
constexpr const char* kSinConfirmar = "185";

// Lets the window repaint and a click on Cancel arrive while the return is being processed.
// Without a Qt application there is no event queue and nothing is done.
void ProcesarEventos() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

// While it lives, keeps the text of the last box shown and passes every box on to the service it
// replaced: what a return's failed step said (a full or read-only folder, ...) names the cause on
// the return's "099" line.
class UltimaCaja : public platform::MessageBoxService {
public:
    UltimaCaja() = default;
    platform::Answer show(const platform::Box& box) override {
        // The text is kept before the box is passed on. If no service was installed earlier, the
        // box gets its default answer and is not shown.
        texto = box.text;
        return anterior ? anterior->show(box) : platform::defaultAnswer(box.buttons, box.defaultButton);
    }
    // Shared ownership keeps the replaced service alive while this one stands in for it.
    std::shared_ptr<platform::MessageBoxService> anterior;
    std::string texto;
};

// Installs the recorder for as long as the object lives and puts the earlier service back on every
// way out of the scope. Objects of this class may be nested, provided the inner one goes first, as
// local variables do.
class CajasDeclaracion {
public:
    CajasDeclaracion() { m_caja->anterior = platform::setMessageBoxService(m_caja); }
    ~CajasDeclaracion() { platform::setMessageBoxService(m_caja->anterior); }
    // A copy would restore the earlier service a second time, possibly over one installed since.
    CajasDeclaracion(const CajasDeclaracion&) = delete;
    CajasDeclaracion& operator=(const CajasDeclaracion&) = delete;
    // The last box's text on one line.
    std::string strUltima() const {
        // Empty if no box has been shown since the object was created. Line breaks become spaces
        // because the text ends up at the close of a single line of the error file.
        std::string t = m_caja->texto;
        std::replace_if(
            t.begin(), t.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
        return vb::Trim(t);
    }

private:
    std::shared_ptr<UltimaCaja> m_caja = std::make_shared<UltimaCaja>();
};
}  // namespace

// Takes one return from its records to its copies. A true result is not always the outcome: while
// copies are still with the workers it only means that the return stays open, and
// booCerrarPendiente gives the real result later.
bool clsMI130::booProcesarDeclaracion(vb::Collection& p_colRegistros, vb::Collection& p_colValores,
                                      const std::string& p_strReferencia,
                                      progress::clsGestorProgreso& p_GestorProgreso) {
    // The steps stop at the first failure; the closing note is written in every case.
    TrapSteps paso("Procesar Declaración", platform::AfterFailure::Stop);
    std::string referencia = p_strReferencia;
    bool internet = false, olm = false;
    std::string bmpIdentificacion, bmpJustificante, bmpContables;
    auto cancelado = [&] { return p_GestorProgreso.booCancelado(); };
    // A cancellation is not a failure: the steps stay correct, the remaining stages are skipped,
    // and the closing note tells of it.
    auto guardado = [&] { return paso.ok() && !cancelado(); };
    auto anunciar = [&](const char* codigo) { p_GestorProgreso.strProcesoEnCurso(strMensaje(codigo, "MEN")); };
    // The window shows at most 100; the return's own count goes on to 120 or 150.
    vb::Currency avance;
    // Six stages add 15 each and the end adds 30, which makes 120 for a paper return. The entry in
    // the filing file adds another 30, hence 150 for the internet.
    auto sumar = [&](int n) {
        avance += vb::Currency::fromLong(n);
        p_GestorProgreso.curProgreso(avance);
    };
    platform::takePrintFailure();  // what an earlier job left is not this return's
    platform::takePrintUnconfirmed();
    m_booCopiaFallida = false;
    // Kept as a plain pointer because EnviarCopia asks it about cancellation later. The progress
    // object must therefore outlive this call, until the last copy given to the workers has been
    // handled.
    m_Progreso = &p_GestorProgreso;
    CajasDeclaracion cajas;

    paso([&] {
        p_GestorProgreso.curProgreso(avance);
        ProcesarEventos();
    });
    if (guardado())
        paso([&] {
            anunciar("115");
            if (!booComprobarFormatoRegistros(p_colRegistros, referencia))
                paso.fail();
            else
                sumar(15);
        });
    if (guardado())
        paso([&] {
            // From here on the notes carry the return's own reference, if it has one that is not
            // blank, instead of the caller's. It is taken now because the load empties the list of
            // records.
            std::string r = strReferenciaDeclaracion(p_colRegistros, "R04", "REFERENCIA");
            if (!vb::Trim(r).empty()) referencia = r;
        });
    if (guardado())
        paso([&] {
            anunciar("116");
            if (!booComprobarCondicionesRegistros(p_colRegistros, referencia))
                paso.fail();
            else
                sumar(15);
        });
    if (guardado())
        paso([&] {
            // The values have to be set up before the load, which assigns the records' fields and
            // boxes onto them.
            if (!clsDeclaracion130().booNuevo(existente(clsGestorObjetos), p_colValores)) paso.fail();
        });
    if (guardado())
        paso([&] {
            anunciar("117");
            if (!booCargarDeclaracion(p_colRegistros, p_colValores, referencia))
                paso.fail();
            else
                sumar(15);
        });
    if (guardado())
        paso([&] {
            anunciar("118");
            clsDeclaracion130 dec;
            dec.lngNumeroDeclaracionProceso(lngNumeroDeclaracionProceso);
            dec.objGestorErrores = clsGestorErrores;
            dec.objGestorObjetos = clsGestorObjetos;
            dec.objGestorMensajes = clsGestorMensajes;
            dec.objGestorParametros = clsGestorParametros;
            if (!dec.booValidar(existente(clsGestorObjetos), p_colValores))
                paso.fail();
            else
                sumar(15);
        });
    if (guardado())
        paso([&] {
            olm = checks::FuncionesBasicas::INI_strLeerString(existente(clsGestorParametros).strFicheroParametros,
                                                              "Parametros", "OLM", "N") == "S";
            // A file name in F_INTERNET is what makes this an internet run. The parameter manager
            // needs no check here because the statement above has already raised if it was
            // missing.
            internet = !clsGestorParametros->strParametro("F_INTERNET").empty();
        });
    if (guardado())
        paso([&] {
            if (!booObtenerValoresCalculados(p_colValores, internet, olm)) paso.fail();
        });
    // Declared outside the steps because the payload stored in it now is handed to
    // booAcumularDeclaracionInternet after printing.
    vb::Collection pdf = vb::Collection::New();
    if (guardado())
        paso([&] {
            anunciar("119");
            // The symbol is printed on the administration copy alone, which an internet run
            // never prints: there the payload record is all the run takes.
            std::string registro;
            bool hecho = booObtenerRegistroPDF(p_colValores, internet, olm, pdf, registro);
            if (hecho && internet)
                GuardarCopiaPDF(registro);
            else if (hecho)
                hecho = booObtenerSimboloPDF(p_colValores, registro);
            if (!hecho)
                paso.fail();
            else
                sumar(15);
        });
    if (paso.ok()) {
        if (!internet && !cancelado()) paso([&] { anunciar("144"); });
        if (guardado())
            paso([&] {
                anunciar("123");
                if (!booObtenerCodigosBarras(p_colValores, internet, bmpIdentificacion, bmpJustificante, bmpContables))
                    paso.fail();
                else
                    sumar(15);
            });
        // No copy is printed without the symbols its pages show, nor after an earlier failure.
        if (guardado())
            paso([&] {
                // Printing may take long: the window shows this step before it starts.
                anunciar("144");
                if (!internet) p_GestorProgreso.Refrescar();
                if (!booImprimirDeclaracion(p_colValores, referencia, p_GestorProgreso, internet)) paso.fail();
            });
        // The filing file takes the composed copy with the copy's own print map.
        if (internet && guardado())
            paso([&] {
                anunciar("143");
                if (!booAcumularDeclaracionInternet(pdf))
                    paso.fail();
                else
                    sumar(30);
            });
        // The copies still with the workers draw the barcodes from their files: they go with the
        // return's closing.
        m_Cierre.barras = {bmpIdentificacion, bmpJustificante, bmpContables};
        // With no copy waiting to be drawn the pictures have served their purpose and go now.
        // Otherwise the list stays in m_Cierre and booCerrarPendiente deletes them.
        if (m_intCopiasPorEnviar == 0) BorrarBarras();
        paso([&] { sumar(30); });
    }
    ProcesarEventos();
    // A copy that could not be written to the PDF folder, or that its printer did not take, is
    // reported with the cause; another failure with what its step said.
    m_Cierre.referencia = referencia;
    m_Cierre.causa = platform::takePrintFailure();
    m_Cierre.sinConfirmar = platform::takePrintUnconfirmed();
    if (m_Cierre.causa.empty() && !paso.ok()) m_Cierre.causa = cajas.strUltima();
    m_Cierre.correcto = paso.ok();
    m_curAvance = avance;
    // Copies still with the workers: the return closes once they are sent.
    if (m_intCopiasPorEnviar > 0) {
        // The error file is retained until booCerrarPendiente releases it with this number. The
        // true returned next does not speak for the return, as m_Cierre.correcto may already be
        // false.
        m_lngRetencion = existente(clsGestorErrores).lngRetener();
        return true;
    }
    bool cancelacion = false;
    // Runs even after a failure has stopped the other steps, since the closing has to know about a
    // cancellation in either case.
    paso.always([&] { cancelacion = cancelado(); });
    return booCerrar(cancelacion);
}

// Writes the last lines of a return from m_Cierre. A cancelled return gets code 111 and then 099,
// even if all that ran went well. The result is correcto alone, so the caller cannot tell a
// cancellation from it.
bool clsMI130::booCerrar(bool p_booCancelado) {
    TrapSteps paso("Procesar Declaración", platform::AfterFailure::Stop);
    const Cierre& c = m_Cierre;
    auto cerrar = [&](const char* codigo, const std::string& anadido = {}) {
        paso.always([&] { Anotar(codigo, "MEN", strMensaje(codigo, "MEN") + anadido, c.referencia); });
    };
    if (p_booCancelado) cerrar("111");
    if (!p_booCancelado && c.correcto)
        cerrar("098");
    else
        cerrar("099", c.causa.empty() ? std::string() : " " + c.causa);
    // A copy its printer did not confirm either way: the return may have printed.
    if (c.sinConfirmar)
        paso.always([&] { Anotar(kSinConfirmar, "AVI", strMensaje(kSinConfirmar, "AVI"), c.referencia); });
    return c.correcto;
}

// Ends a return that booProcesarDeclaracion left open. It must wait until m_intCopiasPorEnviar is
// back to zero: before that the workers may still need the barcode pictures, and the outcome is
// not settled.
bool clsMI130::booCerrarPendiente() {
    BorrarBarras();
    bool correcto = false;
    // The number is cleared as it is taken, so the same retention is not released twice. The
    // closing note is written inside the callback, as part of releasing it.
    const int64_t retencion = std::exchange(m_lngRetencion, 0);
    existente(clsGestorErrores).booSoltar(retencion, [&] { correcto = booCerrar(m_booCanceladoAlEnviar); });
    return correcto;
}

void clsMI130::BorrarBarras() {
    // The names are forgotten after the deletion, so a second call finds nothing to do.
    for (const std::string& f : m_Cierre.barras) UTL_FIC::booBorrarFichero(f);
    m_Cierre.barras.clear();
}

// ---- Copies handed to the run's workers ------------------------------------------------------

struct clsMI130::CopiaEncargada {
    // One copy on its way from a worker to the printer, owned jointly by the drawing job and by
    // the callback that sends it. The worker fills the result, the PDF, the title and the boxes;
    // EnviarCopia reads them once the drawing is over.
    std::shared_ptr<printx::ClsProcesadorImpresion> motor;  // the worker's, on a printer in memory
    std::shared_ptr<printx::SalidaImpresora> memoria;
    std::string doc, impresora;
    // What the drawing gave: its result, its PDF and title, and the boxes it would have shown.
    bool ok = false;
    std::string pdf, titulo;
    std::vector<platform::Box> cajas;
};

// Queues the drawing of a copy, or does it at once when it cannot be handed over: no page printer,
// a printer without an in-memory counterpart, or a processor that cannot be copied. For a queued
// copy true means only that it was accepted; its real result arrives through EnviarCopia.
bool clsMI130::booEncargarCopia(printx::ClsProcesadorImpresion& p_Motor, const std::string& p_strDoc,
                                const std::string& p_strImpresora) {
    std::string paginaAdic;
    vb::Collection datoAdic = vb::Collection::New();
    auto aqui = [&] { return p_Motor.booImprimir_DocFichero(p_strDoc, p_strImpresora, true, paginaAdic, datoAdic); };
    printx::SalidaImpresora* impresora = p_Motor.objImpresoraPaginas();
    if (!impresora) return aqui();
    // The printer is chosen and prepared before its in-memory counterpart is asked for. If that
    // fails, the copy fails here and nothing is queued.
    if (!impresora->booSeleccionarImpresora(p_strImpresora) ||
        !impresora->booInicializarImpresora(p_strImpresora, p_Motor.lngOrientacion()))
        return false;
    auto copia = std::make_shared<CopiaEncargada>();
    copia->memoria = impresora->objImpresoraEnMemoria();
    copia->motor = copia->memoria ? p_Motor.objCopiaProcesadorImpresion() : nullptr;
    if (!copia->motor) return aqui();
    // The worker's processor writes to memory alone, so the real printer is reached only from
    // EnviarCopia, one copy after another.
    copia->motor->AsignarSalida(printx::ClsProcesadorImpresion::kModoNinguno, nullptr, copia->memoria);
    copia->doc = p_strDoc;
    copia->impresora = p_strImpresora;
    // Counted before the job is queued, so that the decrement in EnviarCopia finds the copy
    // already included, however soon the callback runs.
    ++m_intCopiasPorEnviar;
    // The callback keeps this pointer and the module itself, so both the processor and the module
    // must live until every queued copy has been sent or dropped.
    printx::ClsProcesadorImpresion* motor = &p_Motor;
    objTrabajos->Encargar(
        [copia] {
            // The worker's boxes wait for the program's thread, which shows them in the run's order.
            auto cajas = std::make_shared<platform::RecordingMessageBox>();
            platform::setThreadMessageBoxService(cajas);
            std::string adic;
            vb::Collection datos = vb::Collection::New();
            copia->ok = copia->motor->booImprimir_DocFichero(copia->doc, copia->impresora, true, adic, datos);
            copia->pdf = copia->memoria->strPdfEnMemoria();
            copia->titulo = copia->memoria->strTituloTrabajo();
            // Taken off before the job ends, since the recorder belongs to this copy and the
            // thread may go on to draw another.
            platform::setThreadMessageBoxService(nullptr);
            copia->cajas = std::move(cajas->boxes);
        },
        [this, motor, copia](bool dibujada) { EnviarCopia(*motor, *copia, dibujada); });
    return true;
}

// Handles one drawn copy: sends it or drops it, and enters a failure in m_Cierre. Dropped copies
// must pass through here too, because the return can close only when the count reaches zero.
void clsMI130::EnviarCopia(printx::ClsProcesadorImpresion& p_Motor, CopiaEncargada& p_Copia, bool p_booDibujada) {
    platform::takePrintFailure();
    platform::takePrintUnconfirmed();
    CajasDeclaracion cajas;
    bool enviada = false;
    // Cancel stops the run at the next copy: one not sent yet is not sent; nor is one after a
    // copy of its return that did not print, as the return's printing stops there.
    const bool cancelada = existente(m_Progreso).booCancelado();
    if (!cancelada && p_booDibujada && !m_booCopiaFallida) {
        // The worker's boxes are shown now, through the recorder above, so that the last one can
        // serve as the cause if the copy fails.
        for (const platform::Box& caja : p_Copia.cajas) platform::MsgBox(caja);
        printx::SalidaImpresora* impresora = p_Motor.objImpresoraPaginas();
        // A drawing that failed may still have ended a job, which goes as it would have.
        const bool sinTrabajo = p_Copia.pdf.empty();
        // Without a PDF there is nothing to send and the drawing's own result decides. A PDF left
        // by a failed drawing is sent, yet the copy still counts as failed.
        enviada = (sinTrabajo || (impresora && impresora->booEnviarPdf(p_Copia.pdf, p_Copia.titulo))) && p_Copia.ok;
    }
    // The drawing's memory is freed at once rather than when the last owner of the copy lets go of
    // it.
    p_Copia.motor.reset();
    p_Copia.memoria.reset();
    p_Copia.pdf.clear();
    // Only the first copy that fails sets the cause, and only if the return was correct until
    // then, so an earlier cause is not overwritten. A copy dropped by a cancellation fails in the
    // same way, which makes the return close as not correct.
    if (!enviada && !std::exchange(m_booCopiaFallida, true) && m_Cierre.correcto) {
        m_Cierre.correcto = false;
        m_Cierre.causa = platform::takePrintFailure();
        if (m_Cierre.causa.empty()) m_Cierre.causa = cajas.strUltima();
    }
    if (platform::takePrintUnconfirmed()) m_Cierre.sinConfirmar = true;
    // The cancellation is read once, when the last copy is done. A Cancel pressed between this
    // moment and the closing does not change how the return is noted.
    if (--m_intCopiasPorEnviar == 0) m_booCanceladoAlEnviar = existente(m_Progreso).booCancelado();
}

// Looks only at the first record of the type, even if its field is empty. Without such a record,
// or after a failure, the result is empty and the caller keeps the reference it had.
std::string clsMI130::strReferenciaDeclaracion(vb::Collection& p_colRegistros, const std::string& p_strTipoRegistro,
                                               const std::string& p_strTipo) {
    std::string resultado;
    trapShow("strReferenciaDeclaracion", [&] {
        for (long i = 1; i <= p_colRegistros.Count(); ++i) {
            std::string registro = vb::CStr(p_colRegistros.Item(i));
            if (strTipoRegistro(registro) != p_strTipoRegistro) continue;
            resultado = existente(clsProcesadorFicheros).strFTO_ExtraerCampo(registro, p_strTipo, "", 0, "");
            return;
        }
    });
    return resultado;
}

// ---- PDF417 payload and barcodes ------------------------------------------------------------

namespace {
// Deletes without reporting a failure. A file that no longer exists is not an error for remove,
// and an empty name, as left by a step that never created its file, is skipped.
void BorrarFichero(const std::string& p_strFichero) {
    platform::trapQuiet([&] {
        if (!p_strFichero.empty()) std::filesystem::remove(p_strFichero);
    });
}
}  // namespace

// Joins the two halves in one call. booProcesarDeclaracion calls them separately because an
// internet run needs the record but not the symbol.
bool clsMI130::booObtenerFicheroPDF(vb::Collection& p_colDEC_Valores, bool p_booInternet, bool p_booOLM,
                                    vb::Collection& p_colPDF) {
    std::string registro;
    return booObtenerRegistroPDF(p_colDEC_Valores, p_booInternet, p_booOLM, p_colPDF, registro) &&
           booObtenerSimboloPDF(p_colDEC_Valores, registro);
}

// Builds the payload text from the return's values and leaves it both in p_strRegistro and in
// p_colPDF. The unnamed parameter has no effect on the result.
bool clsMI130::booObtenerRegistroPDF(vb::Collection& p_colDEC_Valores, bool p_booInternet, bool,
                                     vb::Collection& p_colPDF, std::string& p_strRegistro) {
    TrapSteps paso("Obtener Fichero PDF");
    vb::Collection mapa = vb::Collection::New();
    paso([&] {
        if (!clsDeclaracion130().booObtenerMAC_FIC(existente(clsGestorObjetos), p_colDEC_Valores, mapa)) paso.fail();
    });
    if (paso.ok())
        paso([&] {
            p_strRegistro = existente(clsProcesadorPDF).strMAC_FTO("PDF130", mapa);
            if (p_strRegistro.empty())
                vb::raise(vb::errInvalidCall, platform::text(platform::Txt::RegistroPdf130NoSeConstruye));
            // The conversion comes before the text is stored, so the collection and the returned
            // record agree. An internet record keeps the characters it was built with.
            if (!p_booInternet) p_strRegistro = FuncionesBasicas::strConvertir_Cadena_HOST_OEM(p_strRegistro);
            // Stored under the fixed key "1", so the collection must arrive without that key;
            // booProcesarDeclaracion passes a new one for each return.
            p_colPDF.Add(p_strRegistro, "1");
        });
    return paso.ok();
}

void clsMI130::GuardarCopiaPDF(const std::string& p_strRegistro) {
    // A line as the encoder reads it, rewritten in place at every return; like any copy of the
    // run's files, one that cannot be written does not stop the return.
    platform::trapQuiet([&] {
        platform::rewriteInPlace(UTL_FIC::strComponerRuta(strCarpeta(), kCopiaPDF),
                                 platform::toCp1252(p_strRegistro + "\r\n"));
    });
}

// Writes the record to a temporary file, has the encoder draw it and leaves the picture's name in
// OTROS, where the print map finds it. The temporary file is only the encoder's input and is
// deleted however the steps end.
bool clsMI130::booObtenerSimboloPDF(vb::Collection& p_colDEC_Valores, const std::string& p_strRegistro) {
    TrapSteps paso("Obtener Fichero PDF");
    std::string temporal;
    paso([&] {
        std::string carpeta;
        checks::clsFicheroTemporal temporales;
        temporal = temporales.strCrear(carpeta);
        // A work folder that cannot be written is named, with why.
        if (temporal.empty()) vb::raise(vb::errPathFileAccess, temporales.strFallo());
        vb::Collection lineas = vb::Collection::New();
        lineas.Add(p_strRegistro);
        bool sinSalto = false;
        if (!files::clsProcesadorFicheros().booCOL_FTX(temporal, lineas, sinSalto)) paso.fail();
    });
    // The copy takes the payload only once its file is written: otherwise it keeps the last one.
    if (paso.ok()) GuardarCopiaPDF(p_strRegistro);
    if (paso.ok())
        paso([&] {
            tools::clsPDF codificador;
            // The picture has to outlive this local encoder, because the administration copy is
            // composed later; booImprInteresadoAdministracion deletes it afterwards. One block at
            // most is asked for, which matches that method: it looks after PDF_BMP_01 alone.
            codificador.booBorrarBMPsCreados(false);
            codificador.intNum_Maximo_Bloques(1);
            codificador.intFormato(24);
            codificador.strNF_Origen(temporal);
            bool conRC = true;
            // A symbol that cannot be made leaves the copies without it: the step fails.
            if (!codificador.booGenerar(conRC)) {
                paso.fail();
                return;
            }
            for (int16_t n = 1; n <= codificador.intNum_Bloques(); ++n)
                AsignarPropiedad(existente(clsGestorObjetos), p_colDEC_Valores, "OTROS",
                                 "PDF_BMP_" + vb::Format(vb::Variant(int32_t{n}), "00"), codificador.strNF_Bloque(n));
        });
    BorrarFichero(temporal);
    return paso.ok();
}

// Gathers the return's identity and total, has the three barcodes made and stores a picture name
// and a text for each in OTROS. The picture names also go back to the caller, which has to delete
// the files once no copy needs them.
bool clsMI130::booObtenerCodigosBarras(vb::Collection& p_colValores, bool p_booInternet,
                                       std::string& p_strIdentificativo, std::string& p_strJustificante,
                                       std::string& p_strDatosContables) {
    return platform::trapShowOr("booObtenerCodigosBarras", false, [&] {
        objects::clsgestorObjetos& gestor = existente(clsGestorObjetos);
        auto leer = [&](const char* o, const char* p) { return varPropiedad(gestor, p_colValores, o, p); };
        std::string nif = vb::CStr(leer("DECLARANTE", "NIF")), nombre = vb::CStr(leer("DECLARANTE", "NOMBRE"));
        std::string modelo = vb::CStr(leer("DEC130", "MODELO")), periodo = vb::CStr(leer("DEC130", "PERIODO"));
        int32_t ejercicio = vb::CLng(leer("DEC130", "EJERCICIO"));
        vb::Currency resultado = vb::CCur(leer("DEC130", "GP10_TOTAL"));
        checks::clsValNIF validador;
        // The number has to be given to the validator before booPF is asked about it.
        validador.strValorNIF(nif);
        bool fisica = validador.booPF();
        std::string idReg, idBmp, juReg, juBmp, dcReg, dcBmp;
        // Made for the first return and kept for the ones that follow; only its mode is set again
        // each time.
        if (!objEtiquetas) objEtiquetas = std::make_shared<tools::clsOlmCode1D>();
        tools::clsOlmCode1D& etiquetas = *objEtiquetas;
        // An internet run composes its copy with pictures that are named and not read, so the
        // names are enough there.
        etiquetas.booSoloNombres(p_booInternet);
        bool hechas = etiquetas.booGenerarEtiquetas(modelo, nif, fisica, nombre, ejercicio, periodo, resultado, idReg,
                                                    idBmp, juReg, juBmp, dcReg, dcBmp);
        const std::pair<const char*, std::string*> salidas[] = {
            {"CB_BMP_IDENTIFICACION", &idBmp}, {"CB_DESC_IDENTIFICACION", &idReg}, {"CB_BMP_JUSTIFICANTE", &juBmp},
            {"CB_DESC_JUSTIFICANTE", &juReg},  {"CB_BMP_DATOS_CONTABLES", &dcBmp}, {"CB_DESC_DATOS_CONTABLES", &dcReg},
        };
        // The values are stored even when the barcodes could not be made. What keeps such a return
        // from being printed is the result given back at the end.
        for (const auto& [propiedad, valor] : salidas) {
            vb::Collection otros = colInstancia(p_colValores, "OTROS");
            gestor.AsignarValor("OTROS", propiedad, *valor, otros);
        }
        p_strIdentificativo = idBmp;
        p_strJustificante = juBmp;
        p_strDatosContables = dcBmp;
        // Copies without their barcodes must not be printed.
        return hechas;
    });
}

bool clsMI130::booAcumularDeclaracionInternet(vb::Collection& p_colPDF) {
    TrapSteps paso("Acumular Declaración Internet");
    std::string fichero;
    paso([&] {
        // Both are left by booImprimirDeclaracion when it composes the taxpayer copy of an
        // internet run, so this method depends on that having happened.
        if (m_colMapaCopia.isNothing() || m_strDocCopia.empty()) vb::raise(vb::errObjectNotSet);
        fichero = UTL_FIC::strNombreFicheroTemporal("OLM");
        if (fichero.empty()) paso.fail();
    });
    // The filing file's map is the copy's without the marks of its tagged boxes; the values the
    // copy alone changed (its barcodes, its name) are none of the file's.
    paso([&] { clsDeclaracion130::QuitarMarcas(existente(clsGestorObjetos), m_colMapaCopia); });
    paso([&] {
        vb::Collection tablas = vb::Collection::New();
        int32_t comienzo = 1;
        // The entry is given the name of the work file before the pages are there; the next step
        // moves the composed document to that name. Both steps must use the same fichero.
        existente(clsGestorXML).AddDeclaracion(m_colMapaCopia, tablas, p_colPDF, false, fichero, comienzo);
    });
    // The pages go to the run's work file that the filing file takes them from.
    paso([&] {
        if (!UTL_FIC::booMoverFicheroTemporal(m_strDocCopia, fichero)) paso.fail();
    });
    return paso.ok();
}

// ---- Copies ---------------------------------------------------------------------------------

bool clsMI130::booImprimirDeclaracion(vb::Collection& p_colValores, const std::string& p_strReferencia,
                                      progress::clsGestorProgreso& p_GestorProgreso, bool p_booInternet) {
    // Composes and prints the administration copy first and the taxpayer copies after it. That
    // order matters twice: the taxpayer copy removes the PDF417 picture, and it follows the answer
    // given in the preview of the administration copy.
    TrapSteps paso("Imprimir Declaración");
    printmod::clsGestorParametros* par = clsGestorParametros;
    int16_t copiasInteresado = 0, copiasAdministracion = 0;
    bool vista = false, unDocumento = false, solicitada = false;
    std::string impresora, idioma;
    paso([&] {
        int16_t cInt = vb::CInt(vb::Variant(existente(par).strParametro("COP_INT")));
        int16_t cAdm = vb::CInt(vb::Variant(par->strParametro("COP_ADM")));
        // An internet run always composes one taxpayer copy and no administration copy. On paper,
        // COP_INT 2 and COP_ADM 3 give two taxpayer copies and one for the administration, which
        // is never repeated.
        copiasInteresado = p_booInternet ? 1 : cInt;
        copiasAdministracion = !p_booInternet && cAdm > 0 ? 1 : 0;
        impresora = par->strParametro("IMPRESORA");
        idioma = par->strParametro("IDIOMA");
        // A collective run shows no preview, whatever the parameter says, so it does not halt at
        // each return.
        vista = vb::trimKey(par->strParametro("PREVISUALIZAR")) == "X" && !booColectiva;
        unDocumento = vb::trimKey(par->strParametro("SOLO_UN_DOC")) == "X";
    });
    if (!paso.ok()) return false;
    // The processor is created once and serves the later returns as well. It is stored only after
    // booIniciar succeeds, so a failed start leaves the member null and the next return tries
    // again.
    if (!objProcesadorImpresion)
        paso([&] {
            auto pi = std::make_shared<printx::ClsProcesadorImpresion>();
            const platform::App& app = platform::App::instance();
            if (!pi->booIniciar(objBDPrograma, idioma, "130", UTL_FIC::strComponerRuta(strCarpeta(), "_WMF"), "STELPA",
                                app.major(), app.minor(), app.revision(), "MI_DEFIMP_DOCUMENTOS", "MI_DEFIMP_PAGINAS",
                                "MI_DEFIMP_CAMPOS", "MI_DEFIMP_LISTAS", "MI_MENSAJES_PROIMP"))
                paso.fail();
            else
                objProcesadorImpresion = pi;
        });
    if (!paso.ok() || !objProcesadorImpresion) return false;
    printx::ClsProcesadorImpresion& motor = *objProcesadorImpresion;
    // An internet run's copies leave their folder as soon as they are composed: one folder
    // serves the whole run.
    if (p_booInternet) motor.booCarpetaUnica(true);
    auto imprimir = [&](const std::string& doc) {
        // Each copy a job of its own: drawn on the run's workers when it has them.
        if (objTrabajos && !unDocumento) return booEncargarCopia(motor, doc, impresora);
        // Copies that make up a single document are drawn here, one after another, since they
        // share a job that stays open until FinImpresionDocFichero. Drawing here also serves runs
        // without workers.
        std::string paginaAdic;
        vb::Collection datoAdic = vb::Collection::New();
        return motor.booImprimir_DocFichero(doc, impresora, !unDocumento, paginaAdic, datoAdic);
    };
    auto salida = [&](const char* tipo) {
        vb::Collection valores;
        return motor.objProcesadorImpresion_ModoFichero(tipo, p_strReferencia, true, "", valores);
    };
    if (paso.ok() && copiasAdministracion == 1) {
        auto adm = salida("A");
        if (!adm)
            paso.fail();
        else {
            bool compuesta = false;
            paso([&] {
                compuesta = booImprInteresadoAdministracion(true, p_colValores, p_strReferencia, p_GestorProgreso, *adm,
                                                            p_booInternet);
            });
            if (!compuesta) paso.fail();
            // A copy that lost a field or picture on its way to the page is not printed.
            paso([&] {
                if (!adm->FinalizarDocumento()) paso.fail();
            });
            if (paso.ok())
                paso([&] {
                    // The preview leaves its answer in solicitada, and without a preview the copy
                    // counts as requested. The same answer decides on the taxpayer copies below,
                    // which have no preview of their own.
                    if (vista)
                        adm->Preview_ModoDeclaracion(p_strReferencia, idioma, impresora, solicitada);
                    else
                        solicitada = true;
                    // A declined preview prints nothing: the return was not printed.
                    if (!solicitada)
                        paso.fail();
                    else if (!imprimir(adm->strFicheroDOC()))
                        paso.fail();
                });
            // With no taxpayer copy to follow, the shared document has to be ended here. Otherwise
            // it stays open and is ended after those copies.
            if (paso.ok() && copiasInteresado == 0 && unDocumento && !motor.FinImpresionDocFichero()) paso.fail();
        }
    }
    if (paso.ok() && !p_GestorProgreso.booCancelado() && copiasInteresado > 0) {
        auto interesado = salida("I");
        if (!interesado)
            paso.fail();
        else {
            // An internet run keeps the copy's text alone: its pictures are named, never read.
            interesado->booImagenesSoloNombradas(p_booInternet);
            bool compuesta = false;
            paso([&] {
                compuesta = booImprInteresadoAdministracion(false, p_colValores, p_strReferencia, p_GestorProgreso,
                                                            *interesado, p_booInternet);
            });
            if (!compuesta) paso.fail();
            // A copy that lost a field or picture on its way to the page is not printed.
            paso([&] {
                if (!interesado->FinalizarDocumento()) paso.fail();
            });
            // A copy whose composing failed is not printed.
            if (paso.ok() && !p_booInternet && (solicitada || copiasAdministracion == 0)) {
                bool impresas = true;
                // imprimir stands to the left of the && so that it is called for each copy even
                // after one has failed; the other order would skip the rest.
                for (int16_t i = 0; i < copiasInteresado; ++i)
                    impresas = imprimir(interesado->strFicheroDOC()) && impresas;
                if (!impresas) paso.fail();
            }
            if (paso.ok() && unDocumento && !motor.FinImpresionDocFichero()) paso.fail();
            // An internet run does not print this document. Its path is kept so that
            // booAcumularDeclaracionInternet can move the pages to the filing file's work file.
            if (paso.ok() && p_booInternet) m_strDocCopia = interesado->strFicheroDOC();
        }
    }
    return paso.ok();
}

// Composes the pages of one kind of copy from the shared values: sets the copy's label, builds the
// print map and draws the pages marked for that kind. It only composes; ending the document and
// printing it are left to booImprimirDeclaracion.
bool clsMI130::booImprInteresadoAdministracion(bool p_booAdministracion, vb::Collection& p_colValores,
                                               const std::string& p_strReferencia,
                                               progress::clsGestorProgreso& p_GestorProgreso,
                                               printx::ClsProcesadorImpresion& p_objProcImp, bool p_booInternet) {
    TrapSteps paso("Imprimir Declaración");
    objects::clsgestorObjetos* gestor = clsGestorObjetos;
    auto poner = [&](const char* propiedad, const std::string& valor) {
        AsignarPropiedad(existente(gestor), p_colValores, "OTROS", propiedad, valor);
    };
    // Deletes the symbol's picture and clears its name together, so that no later map points to a
    // file that is gone.
    auto quitarSimbolo = [&] {
        std::string bmp = vb::CStr(varPropiedad(existente(gestor), p_colValores, "OTROS", "PDF_BMP_01"));
        if (!bmp.empty()) BorrarFichero(bmp);
        poner("PDF_BMP_01", std::string());
    };
    vb::Collection datos = vb::Collection::New();
    paso([&] {
        printmod::clsGestorMensajes& men = existente(clsGestorMensajes);
        if (p_booAdministracion) {
            // The administration copy carries its label in both languages, C and E, whatever the
            // run's language is. The taxpayer copy has one label, in the run's language.
            poner("EJEMPLAR", vb::Trim(men.strMensaje("145", "MEN", "C")));
            poner("EJEMPLAR_ADMIN_EUS", vb::Trim(men.strMensaje("145", "MEN", "E")));
        } else {
            poner("EJEMPLAR", vb::Trim(men.strMensaje("146", "MEN", strIdioma())));
        }
    });
    // The name must be cleared before the map is built, so that the taxpayer copy shows no symbol.
    // The administration copy needs it and clears it only after its pages are composed.
    if (!p_booAdministracion) paso(quitarSimbolo);
    paso([&] {
        if (!clsDeclaracion130().booObtenerMAC_IMP(existente(gestor), p_colValores, datos, false)) paso.fail();
        // An internet run's filing file takes the taxpayer copy's map once the copy is composed.
        if (!p_booAdministracion && p_booInternet) m_colMapaCopia = datos;
    });
    if (paso.ok() && !p_GestorProgreso.booCancelado())
        paso([&] {
            const char* marca = p_booAdministracion ? "ADM" : "NET";
            // Pages are chosen by a mark and its value. The administration copy takes those with
            // ADM equal to "S"; the taxpayer copy goes by NET, "S" in an internet run and "N" on
            // paper. A page without the wanted value is passed over.
            const char* valor = p_booAdministracion ? "S" : p_booInternet ? "S" : "N";
            std::string titulo =
                p_booAdministracion ? "Mod.130 - Administración" : "Mod.130 - Interesado " + p_strReferencia;
            vb::Collection paginas = p_objProcImp.colPaginas();
            for (const auto& e : paginas) {
                auto pagina = std::dynamic_pointer_cast<printx::clsPaginaImpresion>(e.value.asObject());
                if (!pagina || pagina->strMarca(marca) != valor) continue;
                bool siempre = false, impresa = false;
                vb::Collection listas = vb::Collection::New();
                p_objProcImp.ImprimirPagina(datos, pagina->strCodigo(), titulo, siempre, listas, impresa);
            }
        });
    if (p_booAdministracion) paso(quitarSimbolo);
    return paso.ok();
}

// ---- Internet filing file of a run ---------------------------------------------------------

bool clsMI130::booValidarModeloEjercicioPeriodoXML(vb::Collection& p_colDatosInternet, vb::Collection& p_colXML) {
    // Checks that the returns of a run can share one filing file: all of model 130, with the same
    // period and year, and no NIF twice. If they can, it fills p_colXML with the file's header
    // values.
    TrapSteps paso("Validar Modelo, Ejercicio y Período");
    const int32_t numero = lngNumeroDeclaracionProceso;
    // Stands in the reference column because these checks belong to the run's file and not to the
    // records of a single return.
    const std::string sinReferencia = "-----------";
    objects::clsgestorObjetos* gestor = clsGestorObjetos;
    // Marks the run as failed without ending the current step, so one return can be noted for
    // several reasons.
    auto anotar = [&](const char* codigo, const std::string& sufijo) {
        paso.fail();
        existente(clsGestorErrores)
            .booActualizarFicheroErrores(numero, codigo, "GRV", strMensaje(codigo, "GRV") + sufijo, sinReferencia);
    };
    vb::Collection vistos = vb::Collection::New();
    bool primera = true;
    std::string periodoRef;
    int32_t ejercicioRef = 0;
    for (const auto& e : p_colDatosInternet) {
        paso([&] {
            vb::Collection valores = vb::Collection::from(e.value);
            auto leer = [&](const char* p) { return varPropiedad(existente(gestor), valores, "XMLIMP", p); };
            std::string modelo = vb::CStr(leer("XML_MODELO")), periodo = vb::CStr(leer("XML_PERIODO"));
            std::string nif = vb::CStr(leer("XML_NIF"));
            int32_t ejercicio = vb::CLng(leer("XML_EJERCICIO"));
            std::string clave = vb::trimKey(nif);
            // The collection itself finds the repeats: adding a key it already holds raises an
            // error, the quiet trap turns that into false, and the second return with the same NIF
            // is noted. The first one is not.
            if (!platform::trapQuiet([&] { vistos.Add(clave, clave); })) anotar("110", " -> " + nif);
            if (modelo != "130") anotar("005", " " + modelo);
            // The first return that can be read sets the period and year the others are compared
            // with. If a return differs, it is the later one that is noted, even if the first is
            // the odd one out.
            if (primera) {
                periodoRef = periodo;
                ejercicioRef = ejercicio;
                primera = false;
            }
            if (periodo != periodoRef) anotar("109", "");
            if (ejercicio != ejercicioRef) anotar("108", "");
        });
    }
    // After any error the method ends here, and p_colXML keeps what it had.
    if (!paso.ok()) return false;
    // Each value on its own: one that cannot be read (an empty list has no first return) is
    // reported and still added, an empty text or a year of 0, under its key.
    paso([&] { p_colXML.Clear(); });
    vb::Collection primeraDeclaracion;
    paso([&] { primeraDeclaracion = vb::Collection::from(p_colDatosInternet.Item(1)); });
    const std::pair<const char*, const char*> cabecera[] = {{"XMLIMP", "XML_MODELO"},
                                                            {"XMLIMP", "XML_EJERCICIO"},
                                                            {"XMLIMP", "XML_COD_PERIODO"},
                                                            {"XMLIMP", "XML_ORIGEN"},
                                                            {"OTROS", "VERSION"}};
    for (const auto& [objeto, propiedad] : cabecera) {
        vb::Variant valor = std::string(propiedad) == "XML_EJERCICIO" ? vb::Variant(int32_t{0}) : vb::Variant("");
        paso([&] { valor = varPropiedad(existente(gestor), primeraDeclaracion, objeto, propiedad); });
        // The key is K_ followed by the property's counter, so a counter of 57 gives K_57.
        // booCargarColeccionListado forms its keys in the same way.
        paso([&] { p_colXML.Add(valor, "K_" + std::to_string(existente(gestor).lngContador(objeto, propiedad))); });
    }
    return paso.ok();
}

// Writes the run's filing file from the header values and turns a failure into one line of the
// error file. The unnamed collection is not used: the returns themselves were given to the writer
// earlier, by booAcumularDeclaracionInternet.
bool clsMI130::booGenerarFicheroInternet(const std::string& p_strFichero, vb::Collection&, vb::Collection& p_colXML) {
    return platform::trapShowOr("Generar Fichero Internet", false, [&] {
        const int32_t n = lngNumeroDeclaracionProceso;
        const platform::App& app = platform::App::instance();
        xmlimg::clsGestor_XML& escritor = existente(clsGestorXML);
        CajasDeclaracion cajas;
        if (escritor.booGenerarFichero(p_strFichero, p_colXML, false, n, std::to_string(app.major()),
                                       std::to_string(app.minor()), std::to_string(app.revision()), true))
            return true;
        std::string error = escritor.strCodigoError();
        // E1 becomes message 105, E2 becomes 106, and anything else, an empty code included,
        // becomes 107. Only for 107 does the text of the last box serve as the cause when the
        // writer gives none.
        const char* codigo = error == "E1" ? "105" : error == "E2" ? "106" : "107";
        // The file's own failure names its cause (a full or read-only folder, ...); a failed
        // step of its body, what its box said.
        std::string causa = escritor.strCausaError();
        if (causa.empty() && std::string(codigo) == "107") causa = cajas.strUltima();
        existente(clsGestorErrores)
            .booActualizarFicheroErrores(n, codigo, "GRV",
                                         strMensaje(codigo, "GRV") + (causa.empty() ? "" : ": " + causa), "----------");
        return false;
    });
}

// Builds the list of the summary sheet, with a row for each return: its position from 1 and five
// of its internet values, under keys made from the property counters. A value that cannot be read
// is left out of its row and makes the result false, while the other rows are still built.
bool clsMI130::booCargarColeccionListado(vb::Collection& p_colDatosInternet, vb::Collection& p_colListado) {
    TrapSteps paso("Cargar Colección Listado");
    objects::clsgestorObjetos* gestor = clsGestorObjetos;
    vb::Collection filas = vb::Collection::New();
    int32_t posicion = 1;
    for (const auto& e : p_colDatosInternet) {
        vb::Collection valores = vb::Collection::from(e.value);
        vb::Collection fila = vb::Collection::New();
        auto clave = [&](const char* p) { return "K_" + std::to_string(existente(gestor).lngContador("XMLIMP", p)); };
        paso([&] { fila.Add(posicion, clave("XML_NUMERACION")); });
        // varImpreso blanks the values that are still references to the filing file, such as the
        // form of payment of a return with nothing to pay.
        for (const char* p : {"XML_NIF", "XML_NOMBRE", "XML_FORMA_PAGO", "XML_RESULTADO", "XML_TIPO_RESULTADO"})
            paso([&] { fila.Add(vb::CStr(varImpreso(varPropiedad(*gestor, valores, "XMLIMP", p))), clave(p)); });
        filas.Add(fila);
        ++posicion;
    }
    paso([&] {
        vb::Collection listado = vb::Collection::New();
        listado.Add(filas, "DATOS");
        listado.Add(vb::Collection::New(), "TOTALES");
        p_colListado.Add(listado, "LISTADO_INTERNET");
    });
    return paso.ok();
}

// Prints the sheet that sums up an internet run. It reads the size and time of the filing file, so
// that file must already have been written. The values of the sheet are added to the first return,
// whose map supplies the pages.
bool clsMI130::booImprimirHojaInternet(vb::Collection& p_colDatosInternet, printx::ClsProcesadorImpresion& p_objProcImp,
                                       const std::string& p_strReferencia) {
    TrapSteps paso("Imprimir Hoja Internet");
    CajasDeclaracion cajas;
    objects::clsgestorObjetos* gestor = clsGestorObjetos;
    printmod::clsGestorParametros* par = clsGestorParametros;
    std::vector<vb::Collection> mapas;
    std::string fichero, ajustado, version, idioma, impresora;
    bool vista = false;
    paso([&] {
        fichero = existente(par).strParametro("F_INTERNET");
        // The path is fitted to the length declared for its property; the full path is kept as
        // well, under XML_FIC_NOM.
        ajustado = FCC::str_AjustarRutaFichero(fichero, existente(gestor).lngNumero("XMLIMP", "XML_NOM_FIC_AJUSTADO"));
        version = FuncionesBasicas::strVersionPrograma(*par, kAnioImpreso);
        idioma = par->strParametro("IDIOMA");
        impresora = par->strParametro("IMPRESORA");
        vista = vb::UCase(par->strParametro("PREVISUALIZAR")) == "X";
    });
    clsDeclaracion130 dec;
    bool primera = true;
    for (const auto& e : p_colDatosInternet) {
        if (!paso.ok()) break;
        vb::Collection valores = vb::Collection::from(e.value);
        // Only the first return receives the data of the file, because the pages are drawn from
        // its map alone.
        if (primera)
            paso([&] {
                auto poner = [&](const char* p, const vb::Variant& v) {
                    AsignarPropiedad(existente(gestor), valores, "XMLIMP", p, v);
                };
                std::error_code ec;
                auto tam = std::filesystem::file_size(fichero, ec);
                auto hora = std::filesystem::last_write_time(fichero, ec);
                // File times have a clock and a starting point of their own. They have to be
                // turned into system time before their seconds can be used as a time_t and shown
                // as local time.
                auto segundos = std::chrono::duration_cast<std::chrono::seconds>(
                                    std::chrono::file_clock::to_sys(hora).time_since_epoch())
                                    .count();
                std::time_t t = static_cast<std::time_t>(segundos);
                std::tm local{};
                localtime_r(&t, &local);
                poner("XML_FIC_NOM", fichero);
                poner("XML_NOM_FIC_AJUSTADO", ajustado);
                // The C calendar counts years from 1900 and months from 0, hence the two
                // additions.
                poner(
                    "XML_FIC_FECHA",
                    vb::Format(vb::Variant(vb::Date::fromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday)),
                               "dd/mm/yyyy"));
                poner("XML_FIC_TAM", vb::Format(vb::Variant(static_cast<double>(tam)), "###,###,##0"));
                poner("XML_NUM_DEC", static_cast<int32_t>(p_colDatosInternet.Count()));
                poner("VERSION", version);
            });
        // Every return's map is built: one that cannot be fails the sheet. The pages show the
        // first return's map; the list reads the returns' internet values.
        vb::Collection mapa = vb::Collection::New();
        paso([&] {
            if (!dec.booObtenerMAC_IMP(existente(gestor), valores, mapa, true)) paso.fail();
            // References that only the filing file can resolve are blanked in the first map alone,
            // as the other maps are built only to see that they can be.
            if (primera)
                for (long i = 1; i <= mapa.Count(); ++i) mapa.ItemRef(i) = varImpreso(mapa.Item(i));
        });
        if (primera) mapas.push_back(mapa);
        primera = false;
    }
    if (paso.ok() && !mapas.empty()) {
        std::string cabecera, lista;
        paso([&] {
            // The header and list pages are found by their special mark, C or L, and not by a
            // fixed code. If several pages have the same mark, the last one is taken.
            for (const auto& e : p_objProcImp.colPaginas()) {
                auto pagina = std::dynamic_pointer_cast<printx::clsPaginaImpresion>(e.value.asObject());
                if (!pagina) continue;
                if (pagina->strEspecial() == "C") cabecera = pagina->strCodigo();
                if (pagina->strEspecial() == "L") lista = pagina->strCodigo();
            }
        });
        if (paso.ok() && !existente(clsGestorProgreso).booCancelado())
            paso([&] {
                const std::string titulo = "Modelo 130 - Hoja Intenet";
                bool siempre = false, impresa = false;
                vb::Collection sinListas = vb::Collection::New();
                // A single return fits on page 13002, which needs no list. With two or more, the
                // header page is followed by the list, which runs on to further pages as needed.
                if (p_colDatosInternet.Count() <= 1) {
                    p_objProcImp.ImprimirPagina(mapas[0], "13002", titulo, siempre, sinListas, impresa);
                } else {
                    p_objProcImp.ImprimirPagina(mapas[0], cabecera, titulo, siempre, sinListas, impresa);
                    vb::Collection listado = vb::Collection::New();
                    if (booCargarColeccionListado(p_colDatosInternet, listado))
                        p_objProcImp.booImprimirPagina_y_Anexos(lista, mapas[0], listado, false, impresa);
                    else
                        paso.fail();
                }
                if (!p_objProcImp.FinalizarDocumento()) {
                    paso.fail();
                    return;
                }
                // Without a preview the sheet is always printed. Declining it in the preview
                // leaves the result true, unlike the copy of a return, where a declined preview
                // counts as not printed.
                bool solicitada = true;
                if (vista) p_objProcImp.Preview_ModoDeclaracion(p_strReferencia, idioma, impresora, solicitada);
                if (solicitada) {
                    std::string adic;
                    vb::Collection datos = vb::Collection::New();
                    if (!p_objProcImp.booImprimir_DocFichero(p_objProcImp.strFicheroDOC(), impresora, true, adic,
                                                             datos))
                        paso.fail();
                }
            });
    }
    // A sheet that could not be printed is a line of the run naming why (its folder, its printer).
    std::string causa = platform::takePrintFailure();
    // The printer's own cause comes first, and the last box is the substitute. The cause is taken
    // even after a successful sheet, so it is not left behind for a later job.
    if (causa.empty()) causa = cajas.strUltima();
    if (!paso.ok())
        platform::trapShow("Imprimir Hoja Internet", [&] {
            Anotar("167", "GRV", strMensaje("167", "GRV") + (causa.empty() ? "" : ": " + causa), p_strReferencia);
        });
    return paso.ok();
}

}  // namespace printmodule
